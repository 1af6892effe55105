// Tasks and memory owned by tasks. Every block is recorded with its owner so that ending a
// task frees exactly what it owns and handing a block over changes only the record.
#include "kv/tasks.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <type_traits>
#include <vector>

#include "hugepages.h"
#include "kvstandin.h"
#include "smallblocks.h"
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

// Small blocks come from the arenas of SmallBlocks, their records in the marks beside the
// arenas, and the table of the other blocks lies on huge pages; AddressSanitizer builds take each
// block and the table from the C allocator and free a block at once, so that the sanitizer still
// sees every block's edges and its quarantine catches a use after free.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// The live blocks by address that no arena holds: an open-addressed table with linear
// probing, so a look-up is one hash and, mostly, one cache line, and a block costs no node of its
// own (see home for how addresses are placed). A slot is empty when its key is null: malloc
// never gives null for a block we keep. Erasing shifts the slots after it back, so there are no
// tombstones and a miss stops at the first empty slot.
//
// The blocks of the arenas keep their records in the arenas' marks, so that outside the
// sanitizer builds the table holds only the large blocks, and a slot holds the whole record.
class BlockTable {
public:
    struct Slot {
        void* key;
        PID owner;
        size_t size;
        size_t cap;
    };

    BlockTable() { reset(); }

    Slot* find(const void* p) {
        if (!p) return nullptr;
        for (size_t i = home(p);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.key == p) return &s;
            if (!s.key) return nullptr;
        }
    }

    static BlockRec rec(const Slot& s) { return BlockRec{s.owner, s.size, s.cap}; }
    static size_t size(const Slot& s) { return s.size; }

    // The slot's record becomes r (its owner too).
    static void set(Slot& s, const BlockRec& r) {
        s.owner = r.owner;
        s.size = r.size;
        s.cap = r.cap;
    }

    // p is not in the table.
    void insert(void* p, const BlockRec& r) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        set(place(p), r);
        ++used_;
    }

    // s is what find returned, with nothing inserted or erased since.
    void erase(Slot* s) {
        size_t hole = static_cast<size_t>(s - slots_.data());
        slots_[hole].key = nullptr;
        --used_;
        for (size_t j = (hole + 1) & mask_; slots_[j].key; j = (j + 1) & mask_) {
            size_t h = home(slots_[j].key);
            // The entry at j may fill the hole unless its home lies cyclically in (hole, j].
            bool stays = hole <= j ? (hole < h && h <= j) : (hole < h || h <= j);
            if (stays) continue;
            slots_[hole] = slots_[j];
            slots_[j].key = nullptr;
            hole = j;
        }
    }

    template <class F>
    void forEach(F&& f) const {
        for (const Slot& s : slots_)
            if (s.key) f(s.key, rec(s));
    }

    // Empty again, at the starting size, so that a large run does not leave every later walk
    // over a large table.
    void reset() {
        slots_.assign(kStart, Slot{nullptr, 0, 0, 0});
        mask_ = kStart - 1;
        shift_ = 64 - kStartBits;
        used_ = 0;
    }

private:
    static constexpr unsigned kRunBits = 7;
    static constexpr unsigned kStartBits = 10;
    static constexpr size_t kStart = size_t{1} << kStartBits;

    // The blocks of one 4 KiB page share a run of 128 slots, in address order (a slot for each
    // 32 bytes: two 16-byte blocks side by side share a home, and the probe takes the next),
    // and the page picks the run by a multiplicative hash. Blocks made or freed one after
    // another are mostly neighbours in memory, so their slots share cache lines; a hash of the
    // whole address sends each to its own miss in a large table.
    size_t home(const void* p) const {
        uintptr_t a = reinterpret_cast<uintptr_t>(p);
        size_t run = static_cast<size_t>(((a >> 12) * UINT64_C(0x9E3779B97F4A7C15)) >> (shift_ + kRunBits));
        return (run << kRunBits) | ((a >> 5) & ((size_t{1} << kRunBits) - 1));
    }

    // The empty slot p goes to, keyed.
    Slot& place(void* p) {
        size_t i = home(p);
        while (slots_[i].key) i = (i + 1) & mask_;
        slots_[i].key = p;
        return slots_[i];
    }

    void grow() {
        Slots old(slots_.size() * 2, Slot{nullptr, 0, 0, 0});
        old.swap(slots_);
        mask_ = slots_.size() - 1;
        --shift_;
        for (const Slot& s : old)
            if (s.key) {
                Slot& to = place(s.key);
                to = s;
            }
    }

    // A large table is read at random: it goes on huge pages with the arenas.
    using Slots =
        std::vector<Slot,
                    std::conditional_t<kPooled, kvs::detail::HugePageAllocator<Slot>, std::allocator<Slot>>>;
    Slots slots_;
    size_t mask_ = 0;
    unsigned shift_ = 0;
    size_t used_ = 0;
};

#if defined(__SANITIZE_ADDRESS__)
#define KV_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define KV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define KV_POISON(p, n) ((void)(p), (void)(n))
#define KV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

// Blocks over 1 KiB come from the C allocator. With the small ones in the arenas, a large block
// freed is often the top of the heap, which the C allocator would give back to the system at once
// and make anew, page by page, at the next request of its size. So the heap keeps 32 MiB at its
// top, and blocks below 32 MiB (the C allocator's own bound for the choice) come from the heap,
// not from a mapping of their own.
void tuneHeap() {
    if (!kPooled) return;
    mallopt(M_TOP_PAD, 32 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

// Every block passes here: the pool is made once, out of line, and then reached through a
// pointer that is constant-initialised, so any static initialiser may already take a block.
kvs::detail::SmallBlocks* g_smallBlocks = nullptr;

[[gnu::noinline]] kvs::detail::SmallBlocks& makeSmallBlocks() {
    static auto* s = (tuneHeap(), new kvs::detail::SmallBlocks);  // still there for late frees at exit
    g_smallBlocks = s;
    return *s;
}

inline kvs::detail::SmallBlocks& smallBlocks() {
    return g_smallBlocks ? *g_smallBlocks : makeSmallBlocks();
}

// Where a live block's record is: its mark beside an arena, or its slot in the table.
struct Place {
    kvs::detail::BlockMark* mark = nullptr;
    BlockTable::Slot* slot = nullptr;
    explicit operator bool() const { return mark || slot; }
};

// The live blocks: an arena block's record is its mark, any other block's a slot of the table.
// Whether small blocks come from the arenas is chosen when no block is out (the sanitizer
// builds take every block from the C allocator, but for the tests of the arenas' records).
class Blocks {
public:
    void* take(PID owner, size_t size) {
        void* p = pooled_ ? smallBlocks().take(size) : std::malloc(size ? size : 1);
        if (p) insert(p, BlockRec{owner, size, size});
        return p;
    }

    Place find(const void* p) {
        if (!p) return {};
        if (pooled_)
            if (kvs::detail::BlockMark* m = smallBlocks().mark(p))
                return m->live() ? Place{m, nullptr} : Place{};
        return Place{nullptr, table_.find(p)};
    }

    BlockRec rec(const Place& at) const {
        if (at.mark)
            return BlockRec{static_cast<PID>(at.mark->owner), at.mark->size, at.mark->room - size_t{1}};
        return table_.rec(*at.slot);
    }
    PID owner(const Place& at) const { return at.mark ? static_cast<PID>(at.mark->owner) : at.slot->owner; }
    size_t size(const Place& at) const { return at.mark ? at.mark->size : table_.size(*at.slot); }
    void setOwner(const Place& at, PID owner) {
        if (at.mark)
            at.mark->owner = static_cast<uint32_t>(owner);
        else
            at.slot->owner = owner;
    }
    // The block's record becomes r; an arena block keeps a room its mark can hold (its grain).
    void set(const Place& at, const BlockRec& r) {
        if (at.mark)
            *at.mark = mark(r);
        else
            table_.set(*at.slot, r);
    }

    // p, not live, with its record r.
    void insert(void* p, const BlockRec& r) {
        if (pooled_)
            if (kvs::detail::BlockMark* m = smallBlocks().mark(p)) {
                *m = mark(r);
                return;
            }
        table_.insert(p, r);
    }

    // at is what find returned, with nothing inserted or erased since.
    void erase(const Place& at) {
        if (at.mark)
            *at.mark = kvs::detail::BlockMark{};
        else
            table_.erase(at.slot);
    }

    // p, just erased, back to where it came from.
    void release(void* p, const BlockRec& r) {
        KV_UNPOISON(p, r.cap ? r.cap : 1);
        if (pooled_)
            smallBlocks().give(p, r.cap);
        else
            std::free(p);
    }

    // The block found at at, its record r, erased and released.
    void free(void* p, const Place& at, const BlockRec& r) {
        if (!at.mark) {
            table_.erase(at.slot);
            release(p, r);
            return;
        }
        KV_UNPOISON(p, r.cap ? r.cap : 1);
        smallBlocks().give(p, r.cap, at.mark);  // empties the mark
    }

    // A block grown past its room; an arena's moves, as the C allocator cannot resize it.
    void* grow(void* block, const BlockRec& r, size_t cap) {
        return pooled_ ? smallBlocks().grow(block, r.size, r.cap, cap) : std::realloc(block, cap);
    }

    template <class F>
    void forEach(F&& f) const {
        table_.forEach(f);
        if (pooled_)
            smallBlocks().forEachMark([&](void* p, const kvs::detail::BlockMark& m) {
                f(p, BlockRec{static_cast<PID>(m.owner), m.size, m.room - size_t{1}});
            });
    }

    // Every block freed, the table empty and the arenas drained.
    void reset() {
        table_.forEach([&](void* p, const BlockRec& r) { release(p, r); });
        table_.reset();
        if (!pooled_) return;
        smallBlocks().forEachMark([&](void* p, const kvs::detail::BlockMark& m) {
            const BlockRec r{static_cast<PID>(m.owner), m.size, m.room - size_t{1}};
            release(p, r);  // empties the mark
        });
        smallBlocks().drain();
    }

    bool pooled() const { return pooled_; }
    // Only while no block is out.
    bool choosePooled(bool on) {
        bool empty = true;
        forEach([&](void*, const BlockRec&) { empty = false; });
        if (empty) pooled_ = on;
        return empty;
    }

private:
    static kvs::detail::BlockMark mark(const BlockRec& r) {
        return kvs::detail::BlockMark{static_cast<uint32_t>(r.owner), static_cast<uint16_t>(r.size),
                                      static_cast<uint16_t>(r.cap + 1)};
    }

    BlockTable table_;
    bool pooled_ = kPooled;
};

struct State {
    std::map<PID, TaskRec> tasks;
    Blocks blocks;
    PID running = 1;
    PID nextPid = 2;
    kvs::ExitRecord lastExit;
    std::vector<void*> handOvers;
    State() { tasks[1] = TaskRec{0, false, "main"}; }
};

// As the pool: made once out of line, then one load.
State* g_state = nullptr;

[[gnu::noinline]] State& makeState() {
    static State s;
    g_state = &s;
    return s;
}

inline State& st() {
    return g_state ? *g_state : makeState();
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
    std::vector<void*> owned;
    st().blocks.forEach([&](void* p, const BlockRec& r) {
        if (r.owner == task) owned.push_back(p);
    });
    for (void* p : owned) {
        const Place at = st().blocks.find(p);
        st().blocks.free(p, at, st().blocks.rec(at));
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

namespace {
size_t g_refuseOver = 0;
bool refused(size_t size) {
    return g_refuseOver && size > g_refuseOver;
}
}  // namespace

void refuseBlocksOver(size_t bytes) {
    g_refuseOver = bytes;
}

size_t blockCount(PID task) {
    size_t n = 0;
    st().blocks.forEach([&](void*, const BlockRec& r) { n += r.owner == task; });
    return n + detail::valueCount(task);
}

size_t bytesOwned(PID task) {
    size_t n = 0;
    st().blocks.forEach([&](void*, const BlockRec& r) {
        if (r.owner == task) n += r.size;
    });
    return n;
}

namespace detail {
void setTopLevel(PID task, bool on) {
    auto it = st().tasks.find(task);
    if (it != st().tasks.end()) it->second.topLevel = on;
}

bool poolSmallBlocks(bool on) {
    return st().blocks.choosePooled(on);
}

bool smallBlocksPooled() {
    return st().blocks.pooled();
}

void resetTasks() {
    st().blocks.reset();
    st().tasks.clear();
    st().tasks[1] = TaskRec{0, false, "main"};
    st().running = 1;
    st().nextPid = 2;
    st().lastExit = ExitRecord{};
    st().handOvers.clear();
    g_refuseOver = 0;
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
    if (kvs::refused(size)) return nullptr;
    return st().blocks.take(task, size);
}

void* TaskRealloc(PID task, void* block, size_t size) {
    if (!block) return TaskAlloc(task, size);
    if (kvs::refused(size)) return nullptr;
    auto& blocks = st().blocks;
    const Place it = blocks.find(block);
    if (!it) return nullptr;
    BlockRec r = blocks.rec(it);
    if (size <= r.cap) {  // fits the room the block has: it stays where it is
        KV_UNPOISON(block, r.cap ? r.cap : 1);
        if (r.cap > size) KV_POISON(static_cast<char*>(block) + size, r.cap - size);
        blocks.set(it, BlockRec{r.owner, size, r.cap});
        return block;
    }
    size_t cap = size < r.cap * 2 ? r.cap * 2 : size;  // grows geometrically
    KV_UNPOISON(block, r.cap ? r.cap : 1);
    void* p = blocks.grow(block, r, cap);
    if (!p) {
        if (r.cap > r.size) KV_POISON(static_cast<char*>(block) + r.size, r.cap - r.size);
        return nullptr;
    }
    if (cap > size) KV_POISON(static_cast<char*>(p) + size, cap - size);
    if (p == block) {
        blocks.set(it, BlockRec{r.owner, size, cap});
    } else {
        blocks.erase(it);
        blocks.insert(p, BlockRec{r.owner, size, cap});
    }
    return p;
}

void TaskFree(PID owner, void* block) {
    auto& blocks = st().blocks;
    const Place it = blocks.find(block);
    if (!it || blocks.owner(it) != owner) return;
    blocks.free(block, it, blocks.rec(it));
}

void* TaskCopy(void* block, PID task) {
    auto& blocks = st().blocks;
    const Place it = blocks.find(block);
    if (!it) return nullptr;
    size_t size = blocks.size(it);  // the look-up does not outlive the insert below
    void* p = TaskAlloc(task, size);
    if (p && size) std::memcpy(p, block, size);
    return p;
}

PID KvOwnerOfThisMemory(void* block) {
    auto& blocks = st().blocks;
    const Place it = blocks.find(block);
    return it ? blocks.owner(it) : 0;
}

int KvReallocToAnotherTask(void* block, PID task) {
    auto& blocks = st().blocks;
    const Place it = blocks.find(block);
    if (!it) return -1;
    blocks.setOwner(it, task);
    st().handOvers.push_back(block);
    return 0;
}

void* TrueRealloc(void* block, size_t size) {
    return std::realloc(block, size ? size : 1);
}

size_t KvSizeOfThisMemory(void* block) {
    auto& blocks = st().blocks;
    const Place it = blocks.find(block);
    return it ? blocks.size(it) : 0;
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
