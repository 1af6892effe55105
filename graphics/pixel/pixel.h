// What the pixel editor offers the other subsystems: its drawing, scrolling and gestures, the
// colours of the edited image and the image operations the builtins reach. What lower floors
// call of it is declared on their floors (the state's services in core/pixedstate.h, the
// editor's entries in core/pixelentries.h) and included here.
#ifndef GRAPHICS_PIXEL_PIXEL_H
#define GRAPHICS_PIXEL_PIXEL_H

#include "core/bitmapfill.h"
#include "core/images.h"
#include "core/pixedstate.h"
#include "core/pixelentries.h"
#include "edit/edit.h"
#include "gfx.h"
#include "render/render.h"

// The editor's resolution and colour information.
// Sets the pixel editor's zoom (tenths of a percent, held to 100 to 1400 %) in whole steps
// of 100 %.
void pxSetRez(GFX* gfx, PixedState* px, int zoom);
// 1 when the edited image was modified (its cells or the image), else 0.
int pxGetModified(GFX* gfx, PixedState* px);
// The present ones of the two colours become the foreground and background colours; the
// named entry of the image's map becomes the foreground (which 0) or background (1) colour.
void modifyColor(GFX* gfx, PixedState* px, int hasFg, int fg, int hasBg, int bg);
void pxSetColorAttr(GFX* gfx, PixedState* px, int which, const char* name);
// The edited image after entry index of its map changed, or after its whole map was replaced.
void pxModifyColor(GFX* gfx, int index);
void pxupdate_for_cmap_edit(GFX* gfx, PixedState* px);

// The builtins' services: the drawing colour (which 0) or the background index (which 1); the
// colour and connectivity of the flood tool (pixedFill, and pxFlood keeping the colour for -1);
// colour erase of the whole image or its pen (-1 the foreground or background); the mono fill
// style; the flood connectivity (returns the bit stored) and its reading; a colour pick from the
// image (which 1 the background); the spray density by level 0 to 3; the image marked modified
// and redrawn.
void pxSetColor(GFX* gfx, PixedState* px, int which, int color);
void pixedFill(GFX* gfx, PixedState* px, int color, int eightWay);
void pxFlood(GFX* gfx, PixedState* px, int color, int eightWay);
void pxColorErase(GFX* gfx, PixedState* px, int from, int to, int wholeImage);
void pxSetToolStyle(GFX* gfx, PixedState* px, int value);
int pxSetFoodStyle(GFX* gfx, PixedState* px, int value);
int pxGetStyleInfo(GFX* gfx, PixedState* px);
void pxSetColorFromImage(GFX* gfx, PixedState* px, int which);
void pxSetSprayDensity(GFX* gfx, PixedState* px, int level);
void pxUpdate(GFX* gfx, PixedState* px);

// The image operations and brushes the builtins reach, declared where the pixel editor keeps
// them as well: the editor started again on its image; softening, colour shift, inversion and
// edge finding of the edited image; a built-in brush by its number text, or one read from a
// brush bitmap file (0, or a failure code).
void pxRestart(GFX* gfx, PixedState* px);
void softenImage(GFX* gfx, PixedState* px);
void colorShift(GFX* gfx, PixedState* px, int s1, int s2, int s3);
void invertImage(GFX* gfx);
// Switches the edited image between two-colour and indexed colour.
void ConvertImageType(GFX* gfx);
void PXfindEdge(GFX* gfx);
void pxInitbrush_data(GFX* gfx, PixedState* px, const char* text);
int get_px_brush_data(GFX* gfx, PixedState* px, const char* path);

// Byte order reversed; the short's result is sign-extended.
int32_t byteOrderInt(int32_t v);
int byteOrderShort(int16_t v);

// Entries without work left to do.
void xferOutImage();
void xferInImage();
void scMtMenuCurrent();
void scMtMenuValid();
void scMtMenuInit();
void scMtMenuDefault();
void scMtMenuText();
void scMtAction();
void scMtSelects();
void scMtDevice();
void scMtBaudrate();
GE_EXPORT void GETiffToGE();

// The pixel editor's own undo, and its zoom one step in and out (the command builtins).
void pixedUndo(GFX* gfx);
void pxLarger(GFX* gfx, PixedState* px);
void pxSmaller(GFX* gfx, PixedState* px);

// The editor's own entries, the rows of gePixelEditorRows (core/pixelentries.h, whose entries of
// the same names without "Row" run them), installed by geInstallPixelEditorRows.
void editImageRow(GFX* gfx);
void subEditImageRow(GFX* gfx, thing* t);
void PXshutDownRow(GFX* gfx, PixedState* px, int keep);
void PXsaveEditRow(GFX* gfx, PixedState* px);
void PXselectToolRow(GFX* gfx, int tool);
void PXmouseActRow(GFX* gfx, PixedState* px, int x, int y, int phase);
void pxSquarifyRow(GFX* gfx, int x, int y, int square, GPoint* out, int start);
void PXdrawWindowRow(GFX* gfx, int flag);
void PXdrawDamagedWindowRow(GFX* gfx, PixedState* px, int x0, int y0, int x1, int y1);
void PXdoThumbRow(GFX* gfx, int hAction, int hValue, int vAction, int vValue);
void PXdoSizeRow(GFX* gfx, PixedState* px, int flag);
void geInstallPixelEditorRows();
// Fills every row the pixel folder owns; runs when the library is loaded.
void gePixelInstallRows();

// The pixel editor's task entry of the export table; it does nothing.
GE_EXPORT void PXpellock();

#endif
