// The window's colour palette and colour ribbon: the colours in force (the edited image's map,
// the page's colour scheme or the document map) with the selection's current colour. The tool
// palette is edit/palette.h.
#ifndef GRAPHICS_CORE_RIBBON_H
#define GRAPHICS_CORE_RIBBON_H

#include "gfx.h"

// Rebuilds the palette, the ribbon and the thin client's colour list.
void loadColormapIntoRibbon(GFX* gfx);
// Follows a change of the palette's mode when the host reports that same mode.
void updateRibbon(GFX* gfx, int map, int mode);

// Display colour word of an entry: 0x01000000 + red + green * 256 + blue * 65536.
unsigned int geDisplayColorWord(const CmapEntry* e);
// The word of the selection's attribute set the ribbon shows for a palette mode.
int geRibbonWordOfMode(int mode);

#endif
