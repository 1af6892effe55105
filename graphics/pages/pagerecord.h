// The page record: making, emptiness, copying and the layers a page starts with.
#ifndef GRAPHICS_PAGES_PAGERECORD_H
#define GRAPHICS_PAGES_PAGERECORD_H

#include "gfx.h"

// Zeroes and initialises a page; with-master 1 also gives it the master's notes group, flags
// and scheme (document pages), 0 leaves those (master pages).
void gInitPage(GFX* gfx, page* pg, int withMaster);
// 1 when the page holds nothing the user made.
int is_empty_page(GFX* gfx, page* pg);
// dst := a deep copy of src, with its own layers, things, builds, override and custom colours.
void geCopyPage(GFX* gfx, page* src, page* dst);

// Finds the page's layer named name (length characters) or appends one, printable only;
// withUndo records the insertion (kind 15). Returns the layer number, also in *number.
int setLayerName(GFX* gfx, page* pg, int* number, const uint16_t* name, int length, int withUndo);

#endif
