// Image things the tools make, and the palette while the pixel editor is on.
#ifndef GRAPHICS_EDIT_PIXELIMAGE_H
#define GRAPHICS_EDIT_PIXELIMAGE_H

#include "gfx.h"

// An image thing from the screen area of the dragged box (the image tools).
void captureImage(GFX* gfx);
// Finishes a new image thing made from its box: the digitize id, no paths, its transform from the
// box, its extents, and shown as a new thing (appended with undo, drawn and marked); the further
// arguments are not used.
void finImage(GFX* gfx, thing* t, int id, int flag, int width, int height);
// Unmarks all and selects the mono digitizer with its prompt.
void setDigitize(GFX* gfx);
// The palette's attribute words for the pixel editor.
void pxPaletAttr(GFX* gfx, PixedState* px);

#endif
