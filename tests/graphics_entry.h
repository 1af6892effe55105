// The graphics library's task entry, bound by name as the host binds it, and a run of it as a
// task of the stand-in host.
#ifndef TESTS_GRAPHICS_ENTRY_H
#define TESTS_GRAPHICS_ENTRY_H

#include <string>
#include <vector>

#include "kv/tasks.h"
#include "kvstandin.h"
#include "loaded_library.h"

namespace kvt {

using GraphicsEntry = void (*)(int, char**);

// The entry last bound; null until bindGraphicsEntry.
inline GraphicsEntry& graphicsEntry() {
    static GraphicsEntry entry = nullptr;
    return entry;
}

// Binds the entry of the loaded graphics library; null when it is missing.
inline GraphicsEntry bindGraphicsEntry() {
    return graphicsEntry() = kvm::bindAs<GraphicsEntry>(loadedLibrary("graphics"), "GEpellock");
}

// Runs the bound entry as task with the arguments after "graphics"; the task's exit code. The
// entry ends only through PELLexit, so falling out of it reports -1.
inline int runGraphics(PID task, std::vector<std::string> args) {
    args.insert(args.begin(), "graphics");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    const int argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);
    return kvs::runTask(
        task,
        [](int n, char** v) {
            graphicsEntry()(n, v);
            return -1;
        },
        argc, argv.data());
}

}  // namespace kvt

#endif
