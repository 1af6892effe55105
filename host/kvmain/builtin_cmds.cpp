// A graphics builtin called as a macro of a graphics task calls it: the task is started (on a
// document when one is given), its interpreter runs the call [ID, none, VALUE] through the
// library's builtin entry before the task takes its first message, and the task then ends as
// an idle editor does. Reports the builtin's value or the macro error it raised.
#include <string>

#include "commands.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/tasks.h"
#include "kvs_messages.h"
#include "kvstandin.h"

namespace {

// The graphics builtins' ids. The library's macro entry runs nothing for an id outside them and
// raises nothing; its message 163 refuses one with error 4124, which the command reports the same.
constexpr long long kFirstBuiltin = 7000, kLastBuiltin = 7336;
constexpr int kNotABuiltin = 4124;

using TaskEntry = void (*)(int, char**);
using BuiltinEntry = int (*)(DataPtr);
TaskEntry g_entry = nullptr;

int runEntry(int argc, char** argv) {
    g_entry(argc, argv);
    return -1;
}

struct Outcome {
    bool ran = false;
    bool raised = false;
    int code = 0;
    std::string text;
    std::string value;
};

int builtinCommand(kvm::Host& h, const kvm::Words& a) {
    long long id;
    if (!kvm::parseInt(a[1], -0x7fffffffLL - 1, 0x7fffffff, id))
        return h.usage("ID is a whole number of 32 bits, not \"" + a[1] + "\"");
    if (id < kFirstBuiltin || id > kLastBuiltin) return h.fail("error " + kvm::describeCode(kNotABuiltin));
    DataPtr value = kvm::macroValue(a[2]);
    if (!value) return h.usage("not a list: \"" + a[2] + "\"");
    if (a.size() > 3 && a[3].empty()) {
        KvFreeData(value);
        return h.usage("an empty path names no document");
    }
    if (const std::string why = a.size() > 3 ? kvm::nameRefusal(a[3], true) : ""; !why.empty()) {
        KvFreeData(value);
        return h.fail(why);
    }
    kvm::Library* lib = h.lib("graphics");
    if (!lib) {
        KvFreeData(value);
        return 1;
    }
    g_entry = kvm::bindAs<TaskEntry>(*lib, "GEpellock");
    auto builtin = kvm::bindAs<BuiltinEntry>(*lib, "OrnbGraphicFuncs");
    if (!g_entry || !builtin) {
        KvFreeData(value);
        return h.fail("libgraphics.so does not export GEpellock and OrnbGraphicFuncs");
    }
    DataPtr call = KvMakeArray(3);
    call = KvAddIntToArray(call, 0, static_cast<long>(id));
    call = KvAddDataToArray(call, 2, value);

    PID task = kvs::newTask(1, true, "graphics");
    Outcome out;
    kvs::postMacroRun(task, [&] {
        out.ran = true;
        OrnRetData = nullptr;
        try {
            builtin(call);
        } catch (const kvs::OrnAbort& e) {
            out.raised = true;
            out.code = e.code;
            out.text = e.text;
        }
        out.value = kvm::macroValueText(OrnRetData);
        if (OrnRetData) KvFreeData(OrnRetData);
        OrnRetData = nullptr;
    });
    kvm::Words words = {"graphics"};
    if (a.size() > 3) words.insert(words.end(), {"-B", "-q", "-v", a[3]});
    kvm::CommandLine args(words);
    const int code = kvs::runTask(task, runEntry, args.argc(), args.argv());
    KvFreeData(call);
    if (!out.ran)
        return h.fail("the graphics task ended before the call, with code " + kvm::describeCode(code));
    if (out.raised) {
        *h.out << "builtin " << id << " raised macro error " << out.code << ": " << out.text << "\n";
        return 1;
    }
    *h.out << "builtin " << id << " -> " << out.value << "\n";
    return code == 0 ? 0 : h.fail("the graphics task ended with code " + kvm::describeCode(code));
}

kvm::RegisterCommand builtinCmd("builtin", "ID VALUE [PATH]", 2, 3,
                                "call graphics builtin ID with the macro value VALUE (read as orb-invoke "
                                "reads its values) in a graphics task, on the document PATH when given, and "
                                "show its value or the macro error it raised",
                                builtinCommand);

}  // namespace
