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

// Pairs a library's short name, as h.lib takes it, with the export that installs its macro
// modules. The table also decides which names install-modules accepts, so a new row needs the same
// name added to the usage and help texts, which spell the names out.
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

int installModules(kvm::Host& h, const kvm::Words& a) {
    for (size_t i = 1; i < a.size(); ++i) {
        // All names are checked before an installer runs, so a misspelt last name installs
        // nothing.
        bool known = false;
        for (auto& in : kInstallers) known = known || a[i] == in.lib;
        if (!known)
            return h.usage("no library with macro modules called \"" + a[i] +
                           "\" (one of: graphics mail macros query)");
    }
    int rc = 0;
    for (auto& in : kInstallers) {
        // The loop follows the table and not the arguments, so the order is fixed and a name given
        // twice runs its installer once. With no names given, the test is passed over and all rows
        // run.
        if (a.size() > 1 && std::find(a.begin() + 1, a.end(), in.lib) == a.end()) continue;
        kvm::Library* l = h.lib(in.lib);
        if (!l) {
            // A library that does not load or lacks its installer makes the final status 1, but
            // the remaining ones still get their turn.
            rc = 1;
            continue;
        }
        auto fn = kvm::bindAs<void (*)()>(*l, in.fn);
        if (!fn) {
            *h.err << "lib" << in.lib << ".so does not export " << in.fn << "\n";
            rc = 1;
            continue;
        }
        // These lists outlast a single installer, so their sizes are noted before the call and
        // whatever lies beyond them afterwards is its work: 5 modules before and 8 after are
        // printed as 3 new ones.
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
    // Unlike the lines per library, these totals cover every module on the list, including those
    // that an earlier command installed.
    int macros = 0;
    for (auto& m : kvs::installedModules()) macros += m.macros;
    *h.out << kvs::installedModules().size() << " modules installed, " << macros << " macro records, "
           << kvs::moduleErrors().size() << " refused\n";
    return rc;
}

kvm::RegisterCommand installCmd("install-modules", "[LIB...]", 0, kvm::kAny,
                                "run the macro module installers (of graphics, mail, macros, query, or "
                                "all) and check every module handed over",
                                installModules);

kvm::RegisterCommand modulesCmd("modules", "", 0, 0,
                                "list the installed macro modules with their first macro ids",
                                [](kvm::Host& h, const kvm::Words&) {
                                    if (kvs::installedModules().empty())
                                        *h.out << "no modules installed (install-modules installs them)\n";
                                    for (auto& m : kvs::installedModules())
                                        *h.out << "  " << m.name << " start " << m.startInd << ", "
                                               << m.macros << " macros, " << m.codeBytes << " code bytes\n";
                                    return 0;
                                });

using MailBltins = void (*)(DataPtr, DataPtr, DataPtr, DataPtr, DataPtr);
using DayArray = void (*)(int, int);

// MAIL_BLTINS$ operation op on one text argument: the digest text, or "" when none came back.
bool mailDigest(kvm::Host& h, int op, const std::string& arg, std::string& digest) {
    kvm::Library* l = h.lib("mail");
    if (!l) return false;
    auto fn = kvm::bindAs<MailBltins>(*l, "OrnbMailBltins");
    if (!fn) {
        h.fail("libmail.so does not export OrnbMailBltins");
        return false;
    }
    DataPtr o = KvMakeIntData(op), s = KvMakeStrData(-1, arg.c_str());
    // Clearing the global first keeps an older result from being taken for this digest if the
    // builtin sets none.
    OrnRetData = nullptr;
    fn(o, s, nullptr, nullptr, nullptr);
    const char* d = OrnRetData ? KvStrPtrFromDataPtr(OrnRetData) : nullptr;
    // d comes from data that the loop below frees, so the text has to be copied into digest before
    // that.
    digest = d ? d : "";
    // The braces copy the three pointers, so freeing through v leaves OrnRetData itself unchanged.
    // It is set to null after the loop so that nothing reads the freed result.
    for (DataPtr v : {o, s, OrnRetData})
        if (v) KvFreeData(v);
    OrnRetData = nullptr;
    // True means only that the builtin was called. The callers judge the digest themselves:
    // mail-md5 wants exactly 32 characters, mail-md5-file accepts any text that is not empty.
    return true;
}

kvm::RegisterCommand md5Cmd("mail-md5", "TEXT", 1, 1,
                            "the MD5 digest of TEXT through MAIL_BLTINS$ operation 3 (one argument: "
                            "quote a text with blanks)",
                            [](kvm::Host& h, const kvm::Words& a) {
                                // mailDigest passes on c_str() and not the real length, so a text
                                // with a NUL inside could not be handed over whole.
                                if (a[1].find('\0') != std::string::npos)
                                    return h.usage("a text holds no NUL");
                                std::string digest;
                                if (!mailDigest(h, 3, a[1], digest)) return 1;
                                // An MD5 digest has 128 bits, which makes 32 hexadecimal digits.
                                if (digest.size() != 32) return h.fail("no digest came back");
                                *h.out << "md5 \"" << a[1] << "\" = " << digest << "\n";
                                return 0;
                            });

kvm::RegisterCommand md5FileCmd(
    "mail-md5-file", "PATH", 1, 1,
    "the MD5 digest of a file through MAIL_BLTINS$ operation 4, as md5sum prints it",
    [](kvm::Host& h, const kvm::Words& a) {
        if (a[1].empty()) return h.usage("an empty path names no file");
        // Operation 4 opens what it is given and says nothing of why it cannot: a directory
        // would give the empty text's digest. The host reads the file first for the reason.
        std::string content, why;
        // The content read here is not used for the digest; the builtin opens the path itself. The
        // read serves to fail early with a reason in why.
        if (!kvm::readWholeFile(a[1], content, why)) return h.fail("cannot read " + a[1] + ": " + why);
        std::string digest;
        if (!mailDigest(h, 4, a[1], digest)) return 1;
        if (digest.empty()) return h.fail("cannot read " + a[1]);
        *h.out << digest << "  " << a[1] << "\n";
        return 0;
    });

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

kvm::RegisterCommand monthCmd(
    "mail-month", "MONTH YEAR", 2, 2,
    "the month grid of the mail macros' calendar (MONTH 1-12, YEAR 1-9999, as cal takes them)",
    [](kvm::Host& h, const kvm::Words& a) {
        long long month, year;
        if (!kvm::parseInt(a[1], 1, 12, month))
            return h.usage("MONTH is a whole number from 1 to 12, not \"" + a[1] + "\"");
        if (!kvm::parseInt(a[2], 1, 9999, year))
            return h.usage("YEAR is a whole number from 1 to 9999, not \"" + a[2] + "\"");
        kvm::Library* l = h.lib("mail");
        if (!l) return 1;
        auto fn = kvm::bindAs<DayArray>(*l, "OrnbDayArray");
        if (!fn) return h.fail("libmail.so does not export OrnbDayArray");
        try {
            fn(static_cast<int>(month), static_cast<int>(year));
        } catch (const kvs::OrnAbort& e) {
            return h.fail("macro error " + std::to_string(e.code) + ": " + e.text + " " + e.detail);
        }
        // The grid is 20 columns wide: seven cells of two and six blanks between them. "May 2024"
        // has 8 characters and gets (20 - 8) / 2 = 6 blanks in front. The longest title, such as
        // "September 2024", has 14, so the unsigned subtraction cannot wrap.
        std::string title = std::string(kMonths[month - 1]) + " " + std::to_string(year);
        *h.out << std::string((20 - title.size()) / 2, ' ') << title << "\n"
               << "Su Mo Tu We Th Fr Sa\n";
        // Six rows are needed for a month of 31 days that begins on a Saturday: it fills cells 6
        // to 36, and five rows end at cell 34.
        for (int r = 0; r < 6; ++r) {
            std::string row;
            for (int c = 0; c < 7; ++c) {
                // The array is flat with seven elements to a week, so row 2, column 3 is element
                // 17. A null element prints as two blanks and a one-digit day gets one in front,
                // which keeps the columns aligned.
                DataPtr e = KvArrayElement(OrnRetData, r * 7 + c);
                std::string cell = e ? std::to_string(KvIntFromDataPtr(e)) : "";
                row += (c ? " " : "") + std::string(cell.size() < 2 ? 2 - cell.size() : 0, ' ') + cell;
            }
            // In a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so erase
            // empties the row and the next line skips it. Other rows lose only their trailing
            // blanks.
            row.erase(row.find_last_not_of(' ') + 1);
            if (!row.empty()) *h.out << row << "\n";
        }
        // The loop reads elements out of this array and frees none of them, so the array must stay
        // whole until the last row is printed.
        KvFreeData(OrnRetData);
        OrnRetData = nullptr;
        return 0;
    });

}  // namespace
