// The pixel editor's work on its state (the record is core's, core/pixedstate.h): the operations
// that enter, leave, save and restart the mode, lay out the cell view and move it, and read and
// write the cell buffers.
#ifndef GRAPHICS_PIXEL_PIXED_H
#define GRAPHICS_PIXEL_PIXED_H

#include <stdint.h>

#include "core/pixedstate.h"
#include "gfx.h"

// The edited image's colour map, or null.
Cmap* pxImageCmap(GFX* gfx, PixedState* px);

// The mode.
void initPixed(GFX* gfx, thing* image);
int init_pixed_data(GFX* gfx, PixedState* px, thing* image);
void restore_original_image(GFX* gfx, PixedState* px);
void update_orig_thing(GFX* gfx, PixedState* px);
void pxRestart(GFX* gfx, PixedState* px);
void PXScaleImage(GFX* gfx, PixedState* px);
void updateImage(GFX* gfx, thing* t);
void pxResetScrollBar(GFX* gfx);
int PXCmdStatus(int, int, int, int, int macroId);
void afterPixed(GFX* gfx, thing* image, int oldWidth, int oldHeight);
void PXdoPixedHelp();

// The cell view.
void calcSubWindows(GFX* gfx, PixedState* px);
// The whole cell pane of the magnified layout for the state's window, pitch and view.
PxRect pxMagnifiedCellPane(const PixedState* px);
void setThumb(GFX* gfx, PixedState* px);
void PXModifyWin(GFX* gfx, PixedState* px);
void fixOffs(GFX* gfx, PixedState* px, int paneW, int paneH);
void inCells(GFX* gfx, PixedState* px);
void outCells(GFX* gfx, PixedState* px);
void initCells(GFX* gfx, PixedState* px);
void scrollCells(GFX* gfx, PixedState* px, int dc, int dr, int adc, int adr);
void pxBlit(GFX* gfx, PixedState* px, int sx, int sy, int w, int h, int dx, int dy, int function);

// Units, clip and undo copies.
void PXpelToMil(GFX* gfx, int x, int y, int* outX, int* outY);
void PXmilToPel(GFX* gfx, int x, int y, int* outX, int* outY);
void setPixedClip(GFX* gfx, int x0, int y0, int x1, int y1);
void update_undo_info(GFX* gfx, PixedState* px);
void update_undo_cmap(GFX* gfx, PixedState* px);

// Drawing (pxdraw.h has the primitives).
void drawPixedImage(GFX* gfx, PixedState* px);
void locationBox(GFX* gfx, PixedState* px);
void drawCells(GFX* gfx, PixedState* px);
void updateCells(GFX* gfx, PixedState* px, int c0, int r0, int c1, int r1, int forced);

// Floating regions: ending one (placing it when place is nonzero), the selection tool's and the
// floating region's gestures in the cells, writing it into the cells, painting it and its
// exclusive-or outline.
void terminateRegionMode(GFX* gfx, PixedState* px, int place);
void PXgrabRegion(GFX* gfx, PixedState* px, int press, int release, int col, int row);
void PXdragRegion(GFX* gfx, PixedState* px, int press, int release, int col, int row);
void placeRegion(GFX* gfx, PixedState* px, int col, int row);
// Paints the hole under the region on screen where the window system's records (word 0) leave it.
void setRegionToBG(GFX* gfx, PixedState* px, int cellWord, int imageWord, int visH, int visW);
void drawRegion(GFX* gfx, PixedState* px, int col, int row);
void PXflashRegion(GFX* gfx, PixedState* px, int kind);

// Crop: applying it, the handles' drag and drawing the handles or crop lines (which -1 all).
void doCrop(GFX* gfx, PixedState* px);
void PXdoCropAction(GFX* gfx, PixedState* px, int x, int y, int phase);
void drawCrops(GFX* gfx, PixedState* px, int clearStrips, int which, int mode);
// One column handle (index 0 left, 1 right) or row handle (2 top, 3 bottom), or with mode not -1
// its crop line; and a handle's frame and arrow. All draw with exclusive or.
void xCropBox(GFX* gfx, PixedState* px, const PxRect& pane, int hw, int hh, int index, int mode);
void yCropBox(GFX* gfx, PixedState* px, const PxRect& pane, int hw, int hh, int index, int mode);
void cBox(GFX* gfx, PixedState* px, const PxRect& box, int index);

// The painting tools in the cells; the ellipse takes window pels, the others cells.
void PXdrawPixedStroke(GFX* gfx, PixedState* px, int press, int release, int col, int row);
void PXdrawPixedLine(GFX* gfx, PixedState* px, int press, int release, int col, int row);
void PXdrawPixedRect(GFX* gfx, PixedState* px, int press, int release, int col, int row);
void PXdrawPixedEllipse(GFX* gfx, PixedState* px, int press, int release, int x, int y);
void doFlood(GFX* gfx, PixedState* px, int col, int row, int unused);

#endif
