// Graphics contexts as the host sees them: made, found and freed only through calls bound by
// name in the graphics library's export table.
#include <cstdlib>
#include <string>
#include <vector>

#include "commands.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/tasks.h"
#include "kvstandin.h"

namespace {

struct GFX;  // opaque to the host
using FromUid = GFX* (*)(int);
using FromPid = GFX* (*)(PID);
using PidOf = PID (*)(int);
using FreeByPid = void (*)(PID);
using MakeData = DataPtr (*)(GFX*);
using FromData = GFX* (*)(DataPtr);
using Builtin = int (*)(DataPtr);

bool number(const std::string& s, long& out) {
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && end && *end == 0;
}

// Binds name or says that the library does not export it yet.
template <class F>
F need(kvm::Host& h, kvm::Library& lib, const char* name) {
    F f = kvm::bindAs<F>(lib, name);
    if (!f) *h.out << "libgraphics.so does not export " << name << "\n";
    return f;
}

// "uid N: task P" for a context found through its uid and its handle, or "uid N: none".
void report(kvm::Host& h, kvm::Library& lib, int uid) {
    auto fromUid = need<FromUid>(h, lib, "KvGetGFXfromUID");
    auto pidOf = need<PidOf>(h, lib, "KvGetPIDfromGFX");
    auto makeData = need<MakeData>(h, lib, "KvMakeGFXData");
    auto fromData = need<FromData>(h, lib, "KvGFXFromData");
    if (!fromUid || !pidOf || !makeData || !fromData) return;
    GFX* g = fromUid(uid);
    if (!g) {
        *h.out << "uid " << uid << ": no context\n";
        return;
    }
    DataPtr handle = makeData(g);
    bool same = fromData(handle) == g;
    KvFreeData(handle);
    *h.out << "uid " << uid << ": context of task " << pidOf(uid)
           << (same ? "" : " (its handle finds another)") << "\n";
}

kvm::RegisterCommand exportsCmd("gfx-exports", "list the names libgraphics.so exports and bind each by name",
                                [](kvm::Host& h, const std::vector<std::string>&) {
                                    kvm::Library* lib = h.lib("graphics");
                                    if (!lib) return 1;
                                    size_t n = kvm::tableSize(lib->table), bound = 0;
                                    for (size_t i = 0; i < n; ++i)
                                        if (kvm::bind(*lib, lib->table[i].name) == lib->table[i].func)
                                            ++bound;
                                    *h.out << n << " names exported, " << bound << " bound by name:";
                                    for (size_t i = 0; i < n; ++i) *h.out << " " << lib->table[i].name;
                                    *h.out << "\n";
                                    return bound == n ? 0 : 1;
                                });

kvm::RegisterCommand newCmd("gfx-new", "gfx-new [TASK]: make a windowless graphics context owned by TASK",
                            [](kvm::Host& h, const std::vector<std::string>& a) {
                                kvm::Library* lib = h.lib("graphics");
                                if (!lib) return 1;
                                auto create = need<Builtin>(h, *lib, "OrnbCreateGraphic");
                                auto fromData = need<FromData>(h, *lib, "KvGFXFromData");
                                if (!create || !fromData) return 1;
                                DataPtr args = nullptr;
                                long task = 0;
                                if (a.size() > 1) {
                                    if (!number(a[1], task)) {
                                        *h.out << "not a task: " << a[1] << "\n";
                                        return 2;
                                    }
                                    args = KvAddIntToArray(KvMakeArray(1), 0, task);
                                }
                                OrnRetData = nullptr;
                                int rc;
                                try {
                                    rc = create(args);
                                } catch (const kvs::OrnAbort& e) {
                                    *h.out << "macro error " << e.code << ": " << e.text << "\n";
                                    rc = 1;
                                }
                                if (args) KvFreeData(args);
                                DataPtr handle = OrnRetData;
                                OrnRetData = nullptr;
                                if (rc || !handle) return 1;
                                int uid = static_cast<int>(KvIntFromDataPtr(handle));
                                KvFreeData(handle);
                                *h.out << "made ";
                                report(h, *lib, uid);
                                return 0;
                            });

kvm::RegisterCommand findCmd("gfx-find", "gfx-find UID...: look contexts up by uid",
                             [](kvm::Host& h, const std::vector<std::string>& a) {
                                 kvm::Library* lib = h.lib("graphics");
                                 if (!lib) return 1;
                                 for (size_t i = 1; i < a.size(); ++i) {
                                     long uid;
                                     if (!number(a[i], uid)) {
                                         *h.out << "not a uid: " << a[i] << "\n";
                                         return 2;
                                     }
                                     report(h, *lib, static_cast<int>(uid));
                                 }
                                 return 0;
                             });

kvm::RegisterCommand taskCmd("gfx-of-task", "gfx-of-task TASK: the main context of a task, by its task data",
                             [](kvm::Host& h, const std::vector<std::string>& a) {
                                 kvm::Library* lib = h.lib("graphics");
                                 if (!lib) return 1;
                                 long task;
                                 if (a.size() < 2 || !number(a[1], task)) return 2;
                                 auto fromPid = need<FromPid>(h, *lib, "KvGetGFXfromPID");
                                 if (!fromPid) return 1;
                                 *h.out << "task " << task
                                        << (fromPid(static_cast<PID>(task)) ? ": has" : ": has no")
                                        << " graphics context\n";
                                 return 0;
                             });

kvm::RegisterCommand freeCmd("gfx-free-task", "gfx-free-task TASK: free every context a task owns",
                             [](kvm::Host& h, const std::vector<std::string>& a) {
                                 kvm::Library* lib = h.lib("graphics");
                                 if (!lib) return 1;
                                 long task;
                                 if (a.size() < 2 || !number(a[1], task)) return 2;
                                 auto freeByPid = need<FreeByPid>(h, *lib, "KvFreeGFXbyPID");
                                 if (!freeByPid) return 1;
                                 freeByPid(static_cast<PID>(task));
                                 *h.out << "task " << task << " now owns "
                                        << kvs::blockCount(static_cast<PID>(task)) << " blocks\n";
                                 return 0;
                             });

}  // namespace
