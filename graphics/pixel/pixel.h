// What the pixel editor offers the other subsystems: its mode switches, the hand-over of its
// state, its drawing, scrolling and gestures, and the resolution and colours of the edited
// image.
#ifndef GRAPHICS_PIXEL_PIXEL_H
#define GRAPHICS_PIXEL_PIXEL_H

#include "gfx.h"

// Mode switches.
int amPixelEditor(GFX* gfx);
void PXpixedOn(GFX* gfx);
void PXpixedOff(GFX* gfx);
void PXpixedDocChanged(GFX* gfx);
int PXlockToolMode(GFX* gfx);
int PXisToolLocked(GFX* gfx);
void PXinitResolution(GFX* gfx, int* zx, int* zy);
void PXrestoreResolution(GFX* gfx, int zx, int zy);

// Hand-over of the pixel editor's state, whose record belongs to the pixel editor.
void geAssignPixed(GFX* gfx, PixedState* px, PID task);
// Frees the state of a context that goes with the mode on, and ends the mode.
void pxFreeState(GFX* gfx);

// Images, tools and the editor's resolution and colour information.
// Drops the screen copies of every image of the current page and of the parts list (of one
// thing tree), so that the next drawing scales them at the present zoom.
void rezImages(GFX* gfx);
void subRezImages(GFX* gfx, thing* t);
void editImage(GFX* gfx);
int pxGetRez(GFX* gfx, PixedState* px);
// Sets the pixel editor's zoom (tenths of a percent, held to 100 to 1400 %) in whole steps
// of 100 %.
void pxSetRez(GFX* gfx, PixedState* px, int zoom);
int pxGetColinfo(GFX* gfx, PixedState* px);
// 1 when the edited image was modified (its cells or the image), else 0.
int pxGetModified(GFX* gfx, PixedState* px);
void PXselectTool(GFX* gfx, int tool);
// The colour map of the edited image, and its current colours.
void get_cmap_id(GFX* gfx, int* map);
int pxGetColor(GFX* gfx, PixedState* px, int mode);
// The present ones of the two colours become the foreground and background colours; the
// named entry of the image's map becomes the foreground (which 0) or background (1) colour.
void modifyColor(GFX* gfx, PixedState* px, int hasFg, int fg, int hasBg, int bg);
void pxSetColorAttr(GFX* gfx, PixedState* px, int which, const char* name);
// The edited image after entry index of its map changed, or after its whole map was replaced.
void pxModifyColor(GFX* gfx, int index);
void pxupdate_for_cmap_edit(GFX* gfx, PixedState* px);

// The palette's attribute words for the pixel editor.
void pxPaletAttr(GFX* gfx, PixedState* px);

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

// Drawing, scrolling and gestures.
void PXdrawDamagedWindow(GFX* gfx, PixedState* px, int x0, int y0, int x1, int y1);
void PXdoSize(GFX* gfx, PixedState* px, int flag);
void PXdoThumb(GFX* gfx, int hAction, int hValue, int vAction, int vValue);
void PXdrawWindow(GFX* gfx, int flag);
void PXmouseAct(GFX* gfx, PixedState* px, int x, int y, int phase);
void pxSquarify(GFX* gfx, int x, int y, int square, GPoint* out, int start);
int isPxConstrainable(GFX* gfx);

// Called by the undo and selection commands.
int isaColorImage(GFX* gfx, thing* t);

// An image thing from the screen area of the dragged box (the image tools).
void captureImage(GFX* gfx);
// Unmarks all and selects the mono digitizer with its prompt.
void setDigitize(GFX* gfx);

// The fill patterns' hand-off: the bitmap editor on a file (1 when the file is missing, else the
// starter's result), and one-bit rows expanded to a byte a pixel with a map of its own added.
int bitmap_edit(GFX* gfx, const char* name, const char* path);
void mono_to_color(GFX* gfx, const uint8_t* bits, uint8_t* out, int width, int height, int* mapIndex);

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

// Opens the image thing in the pixel editor.
void subEditImage(GFX* gfx, thing* t);
// Finishes a new image thing made from its box: the digitize id, no paths, its transform from the
// box, its extents, and shown as a new thing (appended with undo, drawn and marked); the further
// arguments are not used.
void finImage(GFX* gfx, thing* t, int id, int flag, int width, int height);

// The edit into its image thing; the editor ended without keeping its edit (keep 0); the
// pending undo code of the pixel editor (0 none).
void PXsaveEdit(GFX* gfx, PixedState* px);
void PXshutDown(GFX* gfx, PixedState* px, int keep);
int pxundoCode(GFX* gfx, PixedState* px);
// The pixel editor's own undo, and its zoom one step in and out (the command builtins).
void pixedUndo(GFX* gfx);
void pxLarger(GFX* gfx, PixedState* px);
void pxSmaller(GFX* gfx, PixedState* px);

// The pixel editor's task entry of the export table; it does nothing.
GE_EXPORT void PXpellock();

#endif
