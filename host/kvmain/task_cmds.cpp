// Starting a graphics task through the library's task entry, as the host does, and reporting
// how it ended: its exit code, the window it made, the tasks it started and what it still
// owned when it exited.
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "kv/tasks.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

using TaskEntry = void (*)(int, char**);
TaskEntry g_entry = nullptr;

int runEntry(int argc, char** argv) {
    g_entry(argc, argv);
    return -1;  // the entry ends only through the host's task exit
}

// Whether the arguments hold option letter c, by the task's own scanning rule: an argument
// that begins with '-' and has c as its second character.
bool hasOption(const kvm::Words& a, char c) {
    for (size_t i = 1; i < a.size(); ++i)
        if (a[i].size() > 1 && a[i][0] == '-' && a[i][1] == c) return true;
    return false;
}

// One line that says why the task ended, where the code alone does not.
std::string endReason(const kvm::Words& a, int code, bool madeWindow) {
    if (code != 0 && madeWindow && hasOption(a, 'E'))
        return "a batch run (-E) read its document and could not save it; nothing was written";
    if (code != 0) return "it stopped at start-up: its document could not be read, so it made no window";
    if (hasOption(a, 'P'))
        return "a paste-only run (-P) pastes the selection named by its atom and ends, with no window";
    if (hasOption(a, 'E'))
        return "a batch run (-E) reads its document, makes its window, saves the document in the file type "
               "given (a read-only one, -q, is left as it is) and ends without taking messages";
    return "nothing was sent to it: its queue stayed empty, so the host asked it to end as a closed window "
           "does";
}

// The value of each option that names a document (-v, -c, -Q) or gives its name (-N), by the
// task's rule: the rest of the argument, or the next one.
std::vector<std::string> documentNames(const kvm::Words& a) {
    std::vector<std::string> names;
    for (size_t i = 1; i < a.size(); ++i) {
        if (a[i].size() < 2 || a[i][0] != '-' || std::string("vcQN").find(a[i][1]) == std::string::npos)
            continue;
        if (a[i].size() > 2)
            names.push_back(a[i].substr(2));
        else if (i + 1 < a.size())
            names.push_back(a[++i]);
    }
    return names;
}

int taskCommand(kvm::Host& h, const kvm::Words& a) {
    for (const std::string& name : documentNames(a))
        if (const std::string why = kvm::nameRefusal(name, true); !why.empty()) return h.fail(why);
    kvm::Library* lib = h.lib("graphics");
    if (!lib) return 1;
    g_entry = kvm::bindAs<TaskEntry>(*lib, "GEpellock");
    if (!g_entry) return h.fail("libgraphics.so has no GEpellock");
    kvm::Words words = a;
    words[0] = "graphics";
    kvm::CommandLine args(std::move(words));

    kvs::clearToolkitCalls();
    size_t startedBefore = kvs::startedTasks().size();
    const kvs::WindowRec* before = kvs::lastWindow();
    PID task = kvs::newTask(1, true, "graphics");
    int code = kvs::runTask(task, runEntry, args.argc(), args.argv());

    *h.out << "graphics task " << task << " ended with code " << kvm::describeCode(code) << "\n";
    const kvs::WindowRec* w = kvs::lastWindow();
    *h.out << "  why: " << endReason(a, code, w && w != before && w->task == task) << "\n";
    if (w && w != before && w->task == task) {
        *h.out << "  window " << w->id << " \"" << w->title << "\" " << w->desc.w << " x " << w->desc.h
               << (w->open ? ", still open" : ", closed") << "\n";
        if (!w->status.empty()) *h.out << "  status line: " << kvm::statusText(w->status) << "\n";
    } else {
        *h.out << "  no window\n";
    }
    for (size_t i = startedBefore; i < kvs::startedTasks().size(); ++i)
        *h.out << "  started task " << kvs::startedTasks()[i].task << ": macro "
               << kvs::startedTasks()[i].macroId << " \"" << kvs::startedTasks()[i].args << "\"\n";
    kvs::ExitRecord e = kvs::lastExit();
    if (e.task == task)
        *h.out << "  owned at exit: " << e.blocksLeft << " blocks, " << e.bytesLeft << " bytes\n";
    else
        *h.out << "  the task did not exit through the host\n";
    return code == 0 ? 0 : 1;
}

kvm::RegisterCommand taskCmd(
    "task", "[OPTION...]", 0, kvm::kAny,
    "start a graphics task with these arguments (the options of README.md) and report "
    "how it ended; fails when it ends with an error code",
    taskCommand);

}  // namespace
