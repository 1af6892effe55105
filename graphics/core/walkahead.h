// Walks over long thing lists touch a few fields of each thing, which lie far apart in memory
// once the list outgrows the cache; asking for the thing a few places ahead keeps the walk from
// waiting on each one in turn. A hint only: it reads nothing and changes nothing.
#ifndef GRAPHICS_CORE_WALKAHEAD_H
#define GRAPHICS_CORE_WALKAHEAD_H

#include <cstddef>
#include <cstdint>

#include "gfx.h"

// How many entries ahead a walk asks for.
inline constexpr int kWalkAhead = 16;

// Hints the flags of items[i + kWalkAhead], when there is one. The flags and the type share a
// cache line whatever the block's alignment; the walks read the rest only for the few things
// they act on.
inline void walkAhead(thing* const* items, int i, int n) {
    if (i + kWalkAhead < n)
        if (const thing* p = items[i + kWalkAhead]) __builtin_prefetch(&p->flags);
}

// How many entries ahead a walk asks for the whole of a thing it will act on; by then the
// flags asked for further ahead have arrived.
inline constexpr int kWholeAhead = 4;

// Hints every cache line of t.
inline void wholeAhead(const thing* t) {
    if (!t) return;
    const char* p = reinterpret_cast<const char*>(t);
    for (size_t off = 0; off < sizeof(thing); off += 64) __builtin_prefetch(p + off);
    __builtin_prefetch(p + sizeof(thing) - 1);
}

// Hints the whole of items[i + kWholeAhead] when its flags carry any of `flags` and none of
// `unless`.
inline void wholeAheadIf(thing* const* items, int i, int n, uint32_t flags, uint32_t unless = 0) {
    if (i + kWholeAhead < n)
        if (const thing* p = items[i + kWholeAhead]; p && (p->flags & flags) && !(p->flags & unless))
            wholeAhead(p);
}

// How many entries ahead a walk asks for the type data of a thing it acts on. The thing itself
// was asked for kWholeAhead entries ahead, so its data pointer has mostly arrived by then.
inline constexpr int kDataAhead = 2;

// Hints the first bytes of t's type data; t itself is read.
inline void dataAhead(const thing* t) {
    if (t && t->data) __builtin_prefetch(t->data);
}

// Hints the type data of items[i + kDataAhead] when its flags carry any of `flags` (0: every
// thing) and none of `unless`.
inline void dataAheadIf(thing* const* items, int i, int n, uint32_t flags, uint32_t unless = 0) {
    if (i + kDataAhead < n)
        if (const thing* p = items[i + kDataAhead];
            p && (!flags || (p->flags & flags)) && !(p->flags & unless))
            dataAhead(p);
}

#endif
