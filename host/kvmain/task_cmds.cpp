// Starting a graphics task through the library's task entry, as the host does, and reporting
// how it ended: its exit code, the window it made, the tasks it started and what it still
// owned when it exited.
#include <string>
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

int taskCommand(kvm::Host& h, const std::vector<std::string>& a) {
    kvm::Library* lib = h.lib("graphics");
    if (!lib) return 1;
    g_entry = kvm::bindAs<TaskEntry>(*lib, "GEpellock");
    if (!g_entry) {
        *h.out << "libgraphics.so has no GEpellock\n";
        return 1;
    }
    std::vector<std::string> args(a.begin(), a.end());
    args[0] = "graphics";
    std::vector<char*> argv;
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);

    kvs::clearToolkitCalls();
    size_t startedBefore = kvs::startedTasks().size();
    const kvs::WindowRec* before = kvs::lastWindow();
    PID task = kvs::newTask(1, true, "graphics");
    int code = kvs::runTask(task, runEntry, static_cast<int>(args.size()), argv.data());

    *h.out << "graphics task " << task << " ended with code " << code << "\n";
    const kvs::WindowRec* w = kvs::lastWindow();
    if (w && w != before && w->task == task) {
        *h.out << "  window " << w->id << " \"" << w->title << "\" " << w->desc.w << " x " << w->desc.h
               << (w->open ? ", still open" : ", closed") << "\n";
        if (!w->status.empty()) *h.out << "  status line: " << w->status << "\n";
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
    return 0;
}

kvm::RegisterCommand taskCmd("task",
                             "task [OPTION...]: start a graphics task with these arguments and report how it "
                             "ended",
                             taskCommand);

}  // namespace
