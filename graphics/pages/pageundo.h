// The undo recorders of pages and of outline text: copying a page is pages' own work, and the
// outline's characters are the outline editor's.
#ifndef GRAPHICS_PAGES_PAGEUNDO_H
#define GRAPHICS_PAGES_PAGEUNDO_H

#include "gfx.h"

// Like copyOutlineThingToUndoList, and keeps count outline characters from charPos.
void addOutlineThingToUndo(GFX* gfx, int segment, int charPos, int count, thing* t);
void copyPageToUndoList(GFX* gfx, int index, page* pg);
void copyShiftedPageToUndoList(GFX* gfx, int index, int index2, page* pg);
void addPageToUndoList(GFX* gfx, int index, page* pg);
// Stores a page (take: the page's contents themselves, leaving it empty; else a copy) in node
// `node`.
void pageCopyForUndo(GFX* gfx, page* pg, int node, int position, int position2, int take);

#endif
