// The pixel editor's entries that the lower floors reach: entering the mode on an image,
// leaving it, saving the edit, choosing a tool, the gestures in the cells, and the drawing,
// sizing and scrolling of its window. Core holds them as one table whose rows the pixel folder
// fills when the library is loaded, and each entry below runs its row; an empty row (a program
// without the pixel editor) does nothing, and pxSquarify then gives the point as it came.
#ifndef GRAPHICS_CORE_PIXELENTRIES_H
#define GRAPHICS_CORE_PIXELENTRIES_H

#include "gfx.h"

struct GePixelEditorRows {
    void (*editImage)(GFX* gfx);
    void (*subEditImage)(GFX* gfx, thing* t);
    void (*shutDown)(GFX* gfx, PixedState* px, int keep);
    void (*saveEdit)(GFX* gfx, PixedState* px);
    void (*selectTool)(GFX* gfx, int tool);
    void (*mouseAct)(GFX* gfx, PixedState* px, int x, int y, int phase);
    void (*squarify)(GFX* gfx, int x, int y, int square, GPoint* out, int start);
    void (*drawWindow)(GFX* gfx, int flag);
    void (*drawDamagedWindow)(GFX* gfx, PixedState* px, int x0, int y0, int x1, int y1);
    void (*doThumb)(GFX* gfx, int hAction, int hValue, int vAction, int vValue);
    void (*doSize)(GFX* gfx, PixedState* px, int flag);
};

// Zero until the pixel folder installs its rows.
extern GePixelEditorRows gePixelEditorRows;

// Opens the first marked, movable image of the page in the pixel editor (a status message when
// there is none), or the given image thing.
void editImage(GFX* gfx);
void subEditImage(GFX* gfx, thing* t);
// The editor ended without keeping its edit (keep 0), or with it; the edit into its image thing.
void PXshutDown(GFX* gfx, PixedState* px, int keep);
void PXsaveEdit(GFX* gfx, PixedState* px);
void PXselectTool(GFX* gfx, int tool);
// Drawing, scrolling and gestures.
void PXmouseAct(GFX* gfx, PixedState* px, int x, int y, int phase);
void pxSquarify(GFX* gfx, int x, int y, int square, GPoint* out, int start);
void PXdrawWindow(GFX* gfx, int flag);
void PXdrawDamagedWindow(GFX* gfx, PixedState* px, int x0, int y0, int x1, int y1);
void PXdoThumb(GFX* gfx, int hAction, int hValue, int vAction, int vValue);
void PXdoSize(GFX* gfx, PixedState* px, int flag);

#endif
