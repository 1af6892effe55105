// The slide sorter: the thumbnail grid of a presentation's pages, reordering pages after a
// drag, and snapping a drag to whole cells.
#ifndef GRAPHICS_PAGES_SORTER_H
#define GRAPHICS_PAGES_SORTER_H

#include "gfx.h"

// pickFlags bit: several thumbnails are being dragged.
enum : uint32_t { PICK_MULTI_DRAG = 0x4 };
// Thumbnail flag of a thumbnail already moved by this reorder.
enum : uint32_t { THUMB_MOVED = 0x1 };

Pagelist* gCreatePagelist(GFX* gfx, thing* previous);
void grPageSort(GFX* gfx);
GE_EXPORT void grUpdatePageBackground(GFX* gfx);

#endif
