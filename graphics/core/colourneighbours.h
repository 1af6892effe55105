// Calls the colour code makes into the undo, drawing, palette, dialog, chart and life-cycle
// code. Until each of those lands, colourneighbours.cpp supplies a weak stand-in that the real
// function replaces at link time.
#ifndef GRAPHICS_CORE_COLOURNEIGHBOURS_H
#define GRAPHICS_CORE_COLOURNEIGHBOURS_H

#include "gfx.h"

// Undo: start a pending undo of kind (marking the document modified when asked) and keep
// copies of what an edit replaces.
void setUndo(GFX* gfx, int kind, int modified);
void copyCmapToUndoList(GFX* gfx, int map, Cmap* cmap);
void addFillInfoToUndoList(GFX* gfx, int index, UDFill* fill);
// Dialog notices (10204 attributes, 10211 colour map, 10213 fills).
void gePokeDialogs(GFX* gfx, int code, const char* arg);
void geQuietPokeDialogs(GFX* gfx, int code, const char* arg);
// Palette and colour ribbon.
void setPalette(GFX* gfx, int palette);
void loadColormapIntoRibbon(GFX* gfx);
// Drawing.
void hidePart(GFX* gfx, thing* t, int flag);
int drawPart(GFX* gfx, thing* t, int withLocalShadow);
void doPicture(GFX* gfx, int mode);
void rePicture(GFX* gfx, int mode, const GRect* rect);
// Charts.
void chartValidateColors(GFX* gfx);
void chartCompressColor_index(GFX* gfx, int* table);
// Top-level index in the paint list of the thing, the placeholder holding it or the group
// holding it directly; the count when none.
int objIndex(GFX* gfx, thing* t);
// Renumbers every stored reference of a kind (2: colour maps) after entry index was removed.
void compressRefCount(GFX* gfx, int kind, int index);

#endif
