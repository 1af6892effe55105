// Macro modules and mail builtins as the host reaches them: the installers of the graphics,
// mail, macro and query libraries, bound by name, hand over their module tables; a few mail
// builtins run through the mail library's table.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kvs_modules.h"
#include "kvstandin.h"

namespace {

struct Installer {
    const char* lib;
    const char* fn;
};
const Installer kInstallers[] = {
    {"graphics", "GEOrnInstall"},
    {"mail", "MailOrnInstall"},
    {"macros", "OrnInstallLibModules"},
    {"query", "DBOrnInstall"},
};

int installModules(kvm::Host& h, const std::vector<std::string>& a) {
    int rc = 0;
    for (auto& in : kInstallers) {
        if (a.size() > 1 && std::find(a.begin() + 1, a.end(), in.lib) == a.end()) continue;
        kvm::Library* l = h.lib(in.lib);
        if (!l) {
            rc = 1;
            continue;
        }
        auto fn = kvm::bindAs<void (*)()>(*l, in.fn);
        if (!fn) {
            *h.out << "lib" << in.lib << ".so does not export " << in.fn << "\n";
            continue;
        }
        size_t calls = kvs::installCalls().size(), errors = kvs::moduleErrors().size(),
               known = kvs::installedModules().size();
        fn();
        *h.out << "lib" << in.lib << ".so " << in.fn << ": tables of";
        for (size_t i = calls; i < kvs::installCalls().size(); ++i) *h.out << " " << kvs::installCalls()[i];
        *h.out << " modules; " << kvs::installedModules().size() - known << " new modules installed\n";
        for (size_t i = errors; i < kvs::moduleErrors().size(); ++i) {
            *h.out << "  refused: " << kvs::moduleErrors()[i] << "\n";
            rc = 1;
        }
    }
    int macros = 0;
    for (auto& m : kvs::installedModules()) macros += m.macros;
    *h.out << kvs::installedModules().size() << " modules installed, " << macros << " macro records, "
           << kvs::moduleErrors().size() << " refused\n";
    return rc;
}

kvm::RegisterCommand installCmd(
    "install-modules", "install-modules [LIB...]: run the module installers and report what the host took in",
    installModules);

kvm::RegisterCommand modulesCmd("modules",
                                "modules: list the installed macro modules with their first macro ids",
                                [](kvm::Host& h, const std::vector<std::string>&) {
                                    for (auto& m : kvs::installedModules())
                                        *h.out << "  " << m.name << " start " << m.startInd << ", "
                                               << m.macros << " macros, " << m.codeBytes << " code bytes\n";
                                    return 0;
                                });

using MailBltins = void (*)(DataPtr, DataPtr, DataPtr, DataPtr, DataPtr);
using DayArray = void (*)(int, int);

kvm::RegisterCommand md5Cmd("mail-md5", "mail-md5 TEXT: MD5 of a text through MAIL_BLTINS$ operation 3",
                            [](kvm::Host& h, const std::vector<std::string>& a) {
                                kvm::Library* l = h.lib("mail");
                                if (!l) return 1;
                                auto fn = kvm::bindAs<MailBltins>(*l, "OrnbMailBltins");
                                if (!fn) return 1;
                                std::string text;
                                for (size_t i = 1; i < a.size(); ++i) text += (i > 1 ? " " : "") + a[i];
                                DataPtr op = KvMakeIntData(3), s = KvMakeStrData(-1, text.c_str());
                                fn(op, s, nullptr, nullptr, nullptr);
                                *h.out << "md5 \"" << text << "\" = " << KvStrPtrFromDataPtr(OrnRetData)
                                       << "\n";
                                for (DataPtr v : {op, s, OrnRetData}) KvFreeData(v);
                                OrnRetData = nullptr;
                                return 0;
                            });

kvm::RegisterCommand monthCmd("mail-month", "mail-month MONTH YEAR: the calendar grid of the mail macros",
                              [](kvm::Host& h, const std::vector<std::string>& a) {
                                  if (a.size() < 3) return 2;
                                  kvm::Library* l = h.lib("mail");
                                  if (!l) return 1;
                                  auto fn = kvm::bindAs<DayArray>(*l, "OrnbDayArray");
                                  if (!fn) return 1;
                                  try {
                                      fn(std::atoi(a[1].c_str()), std::atoi(a[2].c_str()));
                                  } catch (const kvs::OrnAbort& e) {
                                      *h.out << "macro error " << e.code << ": " << e.text << " " << e.detail
                                             << "\n";
                                      return 1;
                                  }
                                  for (int r = 0; r < 6; ++r) {
                                      std::string row;
                                      for (int c = 0; c < 7; ++c) {
                                          DataPtr e = KvArrayElement(OrnRetData, r * 7 + c);
                                          std::string cell = e ? std::to_string(KvIntFromDataPtr(e)) : "";
                                          row += std::string(3 - cell.size(), ' ') + cell;
                                      }
                                      *h.out << row << "\n";
                                  }
                                  KvFreeData(OrnRetData);
                                  OrnRetData = nullptr;
                                  return 0;
                              });

}  // namespace
