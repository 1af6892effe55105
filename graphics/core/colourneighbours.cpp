// Weak stand-ins for calls into code that is built elsewhere; each real definition replaces
// its stand-in when it is linked into the library.
#include "colourneighbours.h"

#include "colormaps.h"

#define GE_WEAK __attribute__((weak))

// TODO(pending): palette of the editing tools
GE_WEAK void setPalette(GFX*, int) {}
// TODO(pending): deferred erase and redraw
GE_WEAK void hidePart(GFX*, thing*, int) {}
GE_WEAK void drawPart(GFX*, thing*, int) {}
GE_WEAK void doPicture(GFX*, int) {}
GE_WEAK void rePicture(GFX* gfx, int, const GRect*) {
    gfx->modeFlags &= ~MF_DEFER_REDRAW;
}
// TODO(pending): chart colour passes
GE_WEAK void chartValidateColors(GFX*) {}
GE_WEAK void chartCompressColor_index(GFX*, int*) {}

