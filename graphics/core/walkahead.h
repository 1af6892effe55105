// Walks over long thing lists touch a few fields of each thing, which lie far apart in memory
// once the list outgrows the cache; asking for the thing a few places ahead keeps the walk from
// waiting on each one in turn. A hint only: it reads nothing and changes nothing.
#ifndef GRAPHICS_CORE_WALKAHEAD_H
#define GRAPHICS_CORE_WALKAHEAD_H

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

#endif
