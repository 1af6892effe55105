// Operations on the whole edited image and its colour map, and the editor's one-level undo of
// them and of cell edits: each undo step swaps the saved copy with the current data, so that a
// second undo redoes.
#ifndef GRAPHICS_PIXEL_PXIMAGE_H
#define GRAPHICS_PIXEL_PXIMAGE_H

#include "pixel/pixed.h"

// What the undo holds (PixedState::undoKind).
enum : int { PX_UNDO_NONE = 0, PX_UNDO_CELLS = 1, PX_UNDO_IMAGE = 2, PX_UNDO_CMAP = 3, PX_UNDO_TYPE = 4 };

// The index of the map's entry nearest the colour (folded CMY, sum of distances); transparent
// entries are skipped, and a map without any other gives 0.
int find_nearest_pixel(GFX* gfx, PixedState* px, int c, int m, int y, int k, const Cmap* map);
// The entry a pixel index stands for: an index at or past the map's count is entry 0; null for
// an empty map.
const CmapEntry* pxEntryOf(const Cmap* map, int index);

void pxupdate_for_cmap_edit(GFX* gfx, PixedState* px);
void modifyColor(GFX* gfx, PixedState* px, int setFg, int fg, int setBg, int bg);
void changeColorAtoB(GFX* gfx, PixedState* px, int a, int b);
// The amounts are held to -1000..1000.
void colorShift(GFX* gfx, PixedState* px, int s1, int s2, int s3);
void ConvertImageType(GFX* gfx);
void invertImage(GFX* gfx);
// Both filters leave an image narrower or lower than 2 pixels as it is.
void softenImage(GFX* gfx, PixedState* px);
void PXfindEdge(GFX* gfx);

void undoBufferConversion(GFX* gfx, PixedState* px);
void undoFileAction(GFX* gfx, PixedState* px);
void undoCmapConversion(GFX* gfx, PixedState* px);
void undoImageConversion(GFX* gfx, PixedState* px);

#endif
