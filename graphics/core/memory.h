// Memory of a document. Every block belongs to the task whose pid the context holds; a whole
// document can be handed to another task.
#ifndef GRAPHICS_CORE_MEMORY_H
#define GRAPHICS_CORE_MEMORY_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "gfx.h"

// A block of the context's task; not cleared.
GE_EXPORT void* gloc(GFX* gfx, size_t size);
// Resizes a block under the ownership rule: an ownerless block is adopted first, a block of
// another task is copied into this one and left to its owner. No block: a new one.
GE_EXPORT void* regloc(GFX* gfx, void* block, size_t size);
// Frees an own or ownerless block; a block of another task and none are left alone.
GE_EXPORT void gfree(GFX* gfx, void* block);

// Copies n bytes of a block whose counts come from a document: never more than the host says the
// block holds; the rest of the copy is zero.
void geCopyBounded(void* dst, const void* src, size_t n);
// A terminated copy of n bytes of s (read as geCopyBounded reads) in a block of the context.
char* geDupBytes(GFX* gfx, const char* s, size_t n);
// A copy of a string in a block of the context; none for none.
char* geDupStr(GFX* gfx, const char* s);

// Hands the whole context, and every block it reaches, to task.
void assignGE(GFX* gfx, PID task);
void geAssignThing(GFX* gfx, thing* t, PID task);
void geAssignTransform(GFX* gfx, transform* xf, PID task);
void geAssignPaths(GFX* gfx, Path* paths, int npaths, PID task);
void geAssignHdrFtr(GFX* gfx, PrintInfo* pi, PID task);
void geAssignHdrFtrPage(GFX* gfx, HdrFtrPage* hp, PID task);
void geAssignCmap(GFX* gfx, Cmap* map, PID task);
void geAssignUndoList(GFX* gfx, PID task);
void geAssignChart(GFX* gfx, PID task);
struct BgAxis;
void geAssignChartAxis(GFX* gfx, BgChart* chart, BgAxis* axis, PID task);
void assignPage(GFX* gfx, page* pg, PID task);

PID grGetGraphicPid(GFX* gfx);

// Releases the context and everything it holds; a registry slot that still names it is
// dropped first, so no lookup can reach the freed block. Returns 0.
int grFreeGraphic(GFX* gfx);

// Takes entry index out of a list of count entries in a block of the context: the rest move up,
// the block shrinks (a refused shrink keeps the larger block) and goes with the last entry.
template <class T>
void geRemoveEntry(GFX* gfx, T*& list, int32_t& count, int index) {
    memmove(&list[index], &list[index + 1], sizeof(T) * (count - 1 - index));
    if (--count == 0) {
        gfree(gfx, list);
        list = nullptr;
    } else if (auto* a = static_cast<T*>(regloc(gfx, list, sizeof(T) * count))) {
        list = a;
    }
}

#endif
