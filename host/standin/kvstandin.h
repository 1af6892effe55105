// Control surface of the stand-in host, for kvmain and tests only. The libraries never
// include this: they see the host through host/include/kv.
#ifndef KV_STANDIN_H
#define KV_STANDIN_H

#include <cstddef>
#include <string>
#include <vector>

#include "kv/kvdefs.h"
#include "kv/tasks.h"

namespace kvs {

// Thrown by OrnStrAbort: the interpreter unwinds the running builtin.
struct OrnAbort {
    int code;
    std::string text;
    std::string detail;
};

// Thrown by PELLexit: the task's entry (runTask) catches it.
struct TaskExit {
    int code;
};

// Puts the whole stand-in back as at start-up: no tasks but the main task 1, no memory,
// no profile or catalogue overrides.
void reset();

// Tasks. The main task 1 always exists.
PID newTask(PID parent = 0, bool graphics = false, const std::string& name = "");
void setRunningTask(PID task);
bool taskAlive(PID task);
// Ends a task as the host would: its task data is freed through its callback, then every
// block and value it still owns.
void endTask(PID task);
// Runs fn as the entry of task (switching to it), catching TaskExit. Returns the exit code,
// or `normal` when fn returned.
int runTask(PID task, int (*fn)(int, char**), int argc, char** argv);

// The abort handler a task registered.
KvAbortHandler abortHandlerOf(PID task);

// The last PELLexit: the task, its code, and the blocks and bytes it still owned when it
// called it (before the host freed them).
struct ExitRecord {
    PID task = 0;
    int code = 0;
    size_t blocksLeft = 0;
    size_t bytesLeft = 0;
};
ExitRecord lastExit();

// Accounting of task memory.
size_t blockCount(PID task);
size_t bytesOwned(PID task);
// TaskAlloc and TaskRealloc refuse (null) any block over the given size, as a full heap would;
// 0, the state at reset, refuses none.
void refuseBlocksOver(size_t bytes);
// Blocks handed to another task with KvReallocToAnotherTask, in order, since the last reset
// or clearHandOvers().
const std::vector<void*>& handOvers();
void clearHandOvers();

// Catalogue and profile.
void loadCatalogue(const std::string& path);
void setCatalogueText(int id, const std::string& text);
void setTranslation(const std::string& from, const std::string& to);
void setProfile(int code, const std::string& value);
void clearProfile(int code);
void setProfileStr(const std::string& key, const std::string& value);
void loadProfile(const std::string& path);

// Each stand-in area registers how it puts itself back; reset() runs them all.
struct OnReset {
    explicit OnReset(void (*fn)());
};
// What an area keeps of a command's work only while the command runs (the records of ended
// tasks, closed windows, finished prints, the toolkit's calls) it forgets when the command ends:
// a host that runs commands one after another (kvmain's script) calls commandEnded() after each,
// so that a long run keeps no more than a short one.
struct OnCommandEnd {
    explicit OnCommandEnd(void (*fn)());
};
void commandEnded();

// Interpreter: result of the last builtin, and the last error raised with OrnRetErr.
int lastRetErr();
void clearRetErr();
// The text of the last error raised with OrnRetStrErr ("" after any other or none).
const std::string& lastRetErrText();
// Calls builtin `id` of a library's builtin entry (such as OrnbGraphicFuncs) on the running
// task's own context, as a macro calls it, and takes over arg: the builtin's result, which the
// caller frees, and the text of a raised macro error ("refused" when it has none) in *error. One
// form of the call for kvmain and the window's keys and menus alike.
DataPtr callEntryBuiltin(int (*entry)(DataPtr), int id, DataPtr arg, std::string* error);

}  // namespace kvs

#endif
