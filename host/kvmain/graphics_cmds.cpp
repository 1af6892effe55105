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

// The host handles only pointers to this type, so it needs no definition. The aliases below must
// match the exported functions exactly: bindAs casts an untyped pointer, so neither the compiler
// nor need() notices a wrong signature.
struct GFX;  // opaque to the host
using FromUid = GFX* (*)(int);
using FromPid = GFX* (*)(PID);
using PidOf = PID (*)(int);
using FreeByPid = void (*)(PID);
using MakeData = DataPtr (*)(GFX*);
using FromData = GFX* (*)(DataPtr);
using Builtin = int (*)(DataPtr);

// Binds name or says that the library does not export it yet.
template <class F>
F need(kvm::Host& h, kvm::Library& lib, const char* name) {
    F f = kvm::bindAs<F>(lib, name);
    // The null still goes back to the caller, which must test it before calling through it. report
    // and gfx-new bind all the names they need before they test them, so one run tells of each
    // missing name.
    if (!f) *h.err << "libgraphics.so does not export " << name << "\n";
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
    // A round trip checks the handle: makeData wraps g, and fromData must lead back to the same
    // pointer. The handle exists only for this check, so it is freed once the comparison is
    // stored; g itself is left alone.
    DataPtr handle = makeData(g);
    bool same = fromData(handle) == g;
    KvFreeData(handle);
    *h.out << "uid " << uid << ": context of task " << pidOf(uid)
           << (same ? "" : " (its handle finds another)") << "\n";
}

// A task number: a whole number from 1 to the largest task id.
bool taskArg(kvm::Host& h, const std::string& text, PID& task, int& rc) {
    long long v;
    // Only one of the two out parameters is written: task on success, rc on failure, so a caller
    // must return its rc at once when this gives false. "0" and "2147483648" both lie just outside
    // the range and end in the usage error.
    if (kvm::parseInt(text, 1, 0x7fffffff, v)) {
        task = static_cast<PID>(v);
        return true;
    }
    rc = h.usage("TASK is a task number (a whole number from 1), not \"" + text + "\"");
    return false;
}

kvm::RegisterCommand exportsCmd("gfx-exports", "", 0, 0,
                                "list the names libgraphics.so exports and bind each by name",
                                [](kvm::Host& h, const kvm::Words&) {
                                    kvm::Library* lib = h.lib("graphics");
                                    if (!lib) return 1;
                                    size_t n = kvm::tableSize(lib->table), bound = 0;
                                    // Each name goes through the same search that need() relies on
                                    // and must lead back to its own entry. Two entries with one
                                    // name but different functions leave bound below n, and a
                                    // table out of byte order can do so too; the command then
                                    // returns 1.
                                    for (size_t i = 0; i < n; ++i)
                                        if (kvm::bind(*lib, lib->table[i].name) == lib->table[i].func)
                                            ++bound;
                                    *h.out << n << " names exported, " << bound << " bound by name:";
                                    for (size_t i = 0; i < n; ++i) *h.out << " " << lib->table[i].name;
                                    *h.out << "\n";
                                    return bound == n ? 0 : 1;
                                });

// gfx-new runs the builtin that makes a context without a task; the library exports it only
// once its builtins are built.
std::string newUnavailable(kvm::Host& h) {
    kvm::Library* lib = h.lib("graphics", true);
    // The two texts keep apart a library that does not load and one that loads but lacks the
    // builtin.
    if (!lib) return "libgraphics.so cannot be loaded";
    if (!kvm::bind(*lib, "OrnbCreateGraphic"))
        return "it needs the graphics builtins, and libgraphics.so does not export OrnbCreateGraphic yet";
    return "";
}

kvm::RegisterCommand newCmd(
    "gfx-new", "[TASK]", 0, 1, "make a windowless graphics context owned by TASK",
    [](kvm::Host& h, const kvm::Words& a) {
        kvm::Library* lib = h.lib("graphics");
        if (!lib) return 1;
        auto create = need<Builtin>(h, *lib, "OrnbCreateGraphic");
        auto fromData = need<FromData>(h, *lib, "KvGFXFromData");
        if (!create || !fromData) return 1;
        DataPtr args = nullptr;
        PID task = 0;
        int bad = 0;
        // a[0] is the command's own name, so a size above 1 means that TASK was given. Without it
        // args stays null, and the builtin is called with that null.
        if (a.size() > 1) {
            if (!taskArg(h, a[1], task, bad)) return bad;
            // The builtin takes the task as macros know it, by its host uid.
            args = KvAddIntToArray(KvMakeArray(1), 0, PellUIDPid(task));
        }
        // The builtin hands its result back through this global. It is cleared first so that an
        // older result cannot be taken for the new handle.
        OrnRetData = nullptr;
        int rc;
        // A macro error leaves the builtin as an exception. Turning it into rc 1 here lets control
        // go on to the lines that free args and clear OrnRetData, which a return from the handler
        // would skip.
        try {
            rc = create(args);
        } catch (const kvs::OrnAbort& e) {
            *h.err << "macro error " << e.code << ": " << e.text << "\n";
            rc = 1;
        }
        if (args) KvFreeData(args);
        // The result now belongs to handle. The global is emptied so that no later command reads
        // or frees the same data.
        DataPtr handle = OrnRetData;
        OrnRetData = nullptr;
        if (rc || !handle) return 1;
        // The uid must be read before the handle is freed. report() then looks the context up
        // afresh by that uid, which shows that it can be found and not merely that the builtin
        // returned.
        int uid = static_cast<int>(KvIntFromDataPtr(handle));
        KvFreeData(handle);
        *h.out << "made ";
        report(h, *lib, uid);
        return 0;
    },
    newUnavailable);

kvm::RegisterCommand findCmd("gfx-find", "UID...", 1, kvm::kAny, "look graphics contexts up by their uids",
                             [](kvm::Host& h, const kvm::Words& a) {
                                 // All the uids are checked before the library is asked for, so a
                                 // bad third argument prints nothing for the first two. Zero is
                                 // accepted here, unlike in a task number.
                                 std::vector<int> uids;
                                 for (size_t i = 1; i < a.size(); ++i) {
                                     long long uid;
                                     if (!kvm::parseInt(a[i], 0, 0x7fffffff, uid))
                                         return h.usage("UID is a whole number from 0, not \"" + a[i] + "\"");
                                     uids.push_back(static_cast<int>(uid));
                                 }
                                 kvm::Library* lib = h.lib("graphics");
                                 if (!lib) return 1;
                                 for (int uid : uids) report(h, *lib, uid);
                                 return 0;
                             });

kvm::RegisterCommand taskCmd("gfx-of-task", "TASK", 1, 1,
                             "whether a task has a main graphics context, found by its task data",
                             [](kvm::Host& h, const kvm::Words& a) {
                                 PID task;
                                 int bad = 0;
                                 if (!taskArg(h, a[1], task, bad)) return bad;
                                 kvm::Library* lib = h.lib("graphics");
                                 if (!lib) return 1;
                                 auto fromPid = need<FromPid>(h, *lib, "KvGetGFXfromPID");
                                 if (!fromPid) return 1;
                                 *h.out << "task " << task << (fromPid(task) ? ": has" : ": has no")
                                        << " graphics context\n";
                                 // Having no context is an answer and not a failure, so the status
                                 // is 0 either way.
                                 return 0;
                             });

kvm::RegisterCommand freeCmd("gfx-free-task", "TASK", 1, 1, "free every graphics context a task owns",
                             [](kvm::Host& h, const kvm::Words& a) {
                                 PID task;
                                 int bad = 0;
                                 if (!taskArg(h, a[1], task, bad)) return bad;
                                 // Freeing nothing would read as success.
                                 if (!kvs::taskAlive(task))
                                     return h.fail("no task " + std::to_string(task) + " is running");
                                 kvm::Library* lib = h.lib("graphics");
                                 if (!lib) return 1;
                                 auto freeByPid = need<FreeByPid>(h, *lib, "KvFreeGFXbyPID");
                                 if (!freeByPid) return 1;
                                 // The call returns nothing to test. The block count is read after
                                 // it, so the line printed shows what the task still owns.
                                 freeByPid(task);
                                 *h.out << "task " << task << " now owns " << kvs::blockCount(task)
                                        << " blocks\n";
                                 return 0;
                             });

}  // namespace
