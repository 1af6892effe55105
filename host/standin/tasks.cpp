// Tasks and memory owned by tasks. Every block is recorded with its owner so that ending a
// task frees exactly what it owns and handing a block over changes only the record.
#include "kv/tasks.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "kvstandin.h"
#include "standin_internal.h"

namespace {

struct TaskRec {
    PID parent = 0;
    bool graphics = false;
    std::string name;
    void* data = nullptr;
    KvTaskDataFree freeFn = nullptr;
    KvTaskDataPid pidFn = nullptr;
    KvAbortHandler abortHandler = nullptr;
    // Set by KvMakeMeTopLevelTask: the task is its own top task although the host started it
    // under another; its parent is kept so that turning this off puts the task back.
    bool topLevel = false;
};

// A block keeps spare room past its size so that a list grown one entry at a time is not
// copied on every step; the spare room is poisoned for AddressSanitizer, so reads and writes
// past the size are still caught.
struct BlockRec {
    PID owner;
    size_t size;
    size_t cap;
};

#if defined(__SANITIZE_ADDRESS__)
#define KV_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define KV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define KV_POISON(p, n) ((void)(p), (void)(n))
#define KV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

void releaseBlock(void* p, const BlockRec& r) {
    KV_UNPOISON(p, r.cap ? r.cap : 1);
    std::free(p);
}

struct State {
    std::map<PID, TaskRec> tasks;
    std::unordered_map<void*, BlockRec> blocks;
    PID running = 1;
    PID nextPid = 2;
    kvs::ExitRecord lastExit;
    std::vector<void*> handOvers;
    State() { tasks[1] = TaskRec{0, false, "main"}; }
};

State& st() {
    static State s;
    return s;
}

}  // namespace

namespace kvs {

PID newTask(PID parent, bool graphics, const std::string& name) {
    PID p = st().nextPid++;
    TaskRec r;
    r.parent = parent;
    r.graphics = graphics;
    r.name = name;
    st().tasks[p] = r;
    return p;
}

void setRunningTask(PID task) {
    st().running = task;
}

bool taskAlive(PID task) {
    return st().tasks.count(task) != 0;
}

void endTask(PID task) {
    auto it = st().tasks.find(task);
    if (it == st().tasks.end()) return;
    kvs::detail::selectionsTaskGone(task);
    PID was = st().running;
    st().running = task;
    KvFreeTaskData(task);
    st().running = was;
    for (auto b = st().blocks.begin(); b != st().blocks.end();) {
        if (b->second.owner == task) {
            releaseBlock(b->first, b->second);
            b = st().blocks.erase(b);
        } else {
            ++b;
        }
    }
    detail::freeValuesOf(task);
    if (task != 1) st().tasks.erase(task);
    if (st().running == task) st().running = 1;
}

int runTask(PID task, int (*fn)(int, char**), int argc, char** argv) {
    PID was = st().running;
    st().running = task;
    int code;
    try {
        code = fn(argc, argv);
    } catch (const TaskExit& e) {
        code = e.code;
    }
    st().running = was;
    return code;
}

KvAbortHandler abortHandlerOf(PID task) {
    auto it = st().tasks.find(task);
    return it == st().tasks.end() ? nullptr : it->second.abortHandler;
}

ExitRecord lastExit() {
    return st().lastExit;
}

const std::vector<void*>& handOvers() {
    return st().handOvers;
}
void clearHandOvers() {
    st().handOvers.clear();
}

size_t blockCount(PID task) {
    size_t n = 0;
    for (auto& b : st().blocks)
        if (b.second.owner == task) ++n;
    return n + detail::valueCount(task);
}

size_t bytesOwned(PID task) {
    size_t n = 0;
    for (auto& b : st().blocks)
        if (b.second.owner == task) n += b.second.size;
    return n;
}

namespace detail {
void setTopLevel(PID task, bool on) {
    auto it = st().tasks.find(task);
    if (it != st().tasks.end()) it->second.topLevel = on;
}

void resetTasks() {
    for (auto& b : st().blocks) releaseBlock(b.first, b.second);
    st().blocks.clear();
    st().tasks.clear();
    st().tasks[1] = TaskRec{0, false, "main"};
    st().running = 1;
    st().nextPid = 2;
    st().lastExit = ExitRecord{};
    st().handOvers.clear();
}
}  // namespace detail

}  // namespace kvs

extern "C" {

PID PELLpid(void) {
    return st().running;
}

PID PellTopPidFromPid(PID task) {
    PID t = task;
    for (int guard = 0; guard < 1000; ++guard) {
        auto it = st().tasks.find(t);
        if (it == st().tasks.end() || it->second.parent == 0 || it->second.topLevel) return t;
        t = it->second.parent;
    }
    return t;
}

int KvIsGraphicsTask(PID task) {
    auto it = st().tasks.find(task);
    return it != st().tasks.end() && it->second.graphics;
}

void* TaskAlloc(PID task, size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) return nullptr;
    st().blocks[p] = BlockRec{task, size, size};
    return p;
}

void* TaskRealloc(PID task, void* block, size_t size) {
    if (!block) return TaskAlloc(task, size);
    auto it = st().blocks.find(block);
    if (it == st().blocks.end()) return nullptr;
    BlockRec r = it->second;
    if (size <= r.cap) {  // fits the room the block has: it stays where it is
        KV_UNPOISON(block, r.cap ? r.cap : 1);
        if (r.cap > size) KV_POISON(static_cast<char*>(block) + size, r.cap - size);
        it->second.size = size;
        return block;
    }
    size_t cap = size < r.cap * 2 ? r.cap * 2 : size;  // grows geometrically
    st().blocks.erase(it);
    KV_UNPOISON(block, r.cap ? r.cap : 1);
    void* p = std::realloc(block, cap);
    if (!p) {
        if (r.cap > r.size) KV_POISON(static_cast<char*>(block) + r.size, r.cap - r.size);
        st().blocks[block] = r;
        return nullptr;
    }
    if (cap > size) KV_POISON(static_cast<char*>(p) + size, cap - size);
    st().blocks[p] = BlockRec{r.owner, size, cap};
    return p;
}

void TaskFree(PID owner, void* block) {
    if (!block) return;
    auto it = st().blocks.find(block);
    if (it == st().blocks.end() || it->second.owner != owner) return;
    BlockRec r = it->second;
    st().blocks.erase(it);
    releaseBlock(block, r);
}

void* TaskCopy(void* block, PID task) {
    auto it = st().blocks.find(block);
    if (it == st().blocks.end()) return nullptr;
    void* p = TaskAlloc(task, it->second.size);
    if (p && it->second.size) std::memcpy(p, block, it->second.size);
    return p;
}

PID KvOwnerOfThisMemory(void* block) {
    auto it = st().blocks.find(block);
    return it == st().blocks.end() ? 0 : it->second.owner;
}

int KvReallocToAnotherTask(void* block, PID task) {
    auto it = st().blocks.find(block);
    if (it == st().blocks.end()) return -1;
    it->second.owner = task;
    st().handOvers.push_back(block);
    return 0;
}

void* TrueRealloc(void* block, size_t size) {
    return std::realloc(block, size ? size : 1);
}

size_t KvSizeOfThisMemory(void* block) {
    auto it = st().blocks.find(block);
    return it == st().blocks.end() ? 0 : it->second.size;
}

void* PELLpid_alloc(size_t size) {
    return TaskAlloc(PELLpid(), size);
}

void* PELLpid_realloc(void* block, size_t size) {
    PID owner = block ? KvOwnerOfThisMemory(block) : PELLpid();
    return TaskRealloc(owner ? owner : PELLpid(), block, size);
}

void PELLpid_free(void* block) {
    if (!block) return;
    TaskFree(KvOwnerOfThisMemory(block), block);
}

int KvSetTaskData(PID task, void* data, KvTaskDataFree freeFn, KvTaskDataPid pidFn) {
    auto it = st().tasks.find(task);
    if (it == st().tasks.end()) return -1;
    it->second.data = data;
    it->second.freeFn = freeFn;
    it->second.pidFn = pidFn;
    return 0;
}

void* KvGetTaskData(PID task) {
    auto it = st().tasks.find(task);
    return it == st().tasks.end() ? nullptr : it->second.data;
}

void KvFreeTaskData(PID task) {
    auto it = st().tasks.find(task);
    if (it == st().tasks.end() || !it->second.data) return;
    KvTaskDataFree fn = it->second.freeFn;
    it->second.data = nullptr;
    it->second.freeFn = nullptr;
    if (fn) fn(task);
}

void KvSetOrnAbortHandler(KvAbortHandler handler) {
    auto it = st().tasks.find(PELLpid());
    if (it != st().tasks.end()) it->second.abortHandler = handler;
}

void PELLexit(int code) {
    PID t = PELLpid();
    // What the task still owns here is what it failed to free itself.
    st().lastExit = kvs::ExitRecord{t, code, kvs::blockCount(t), kvs::bytesOwned(t)};
    kvs::endTask(t);
    throw kvs::TaskExit{code};
}

}  // extern "C"
