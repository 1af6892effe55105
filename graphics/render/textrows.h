// The text the renderer draws through the text floor: a string at a point (gText) and the
// page's header and footer under the things (the page background). The text floor lays text
// out and fills these rows when the library is loaded; an empty row draws nothing.
#ifndef GRAPHICS_RENDER_TEXTROWS_H
#define GRAPHICS_RENDER_TEXTROWS_H

#include "gfx.h"

struct GeTextDrawRows {
    // The string of length bytes whose right edge lies 20 units left of pt, in the attributes a.
    void (*drawString)(GFX* gfx, const int* pt, const char* text, int length, const Attr* a, int fgPixel);
    // The header and footer of page pageIndex of pageCount (printing: on the paper's span).
    void (*drawHdrFtr)(GFX* gfx, int pageIndex, int pageCount, int printing);
};
extern constinit GeTextDrawRows geTextDrawRows;

#endif
