// X core fonts of the stand-in text engine: a run's font name, weight, slant and size at a zoom
// map to a loaded XLFD font (see textfonts.cpp for the table and its fallbacks). Measuring and
// drawing both use the loaded font, so what is measured is what is drawn.
#ifndef KVS_TEXTFONTS_H
#define KVS_TEXTFONTS_H

#include <X11/Xlib.h>

#include <string>

namespace kvs {

struct TextFont {
    XFontStruct* fs = nullptr;    // null without an X server: metrics are made up from the size
    int pixels = 0;               // pixel size loaded
    std::string xlfd;             // the name that was loaded
    int ascent = 0, descent = 0;  // pixels
};

// The font for a run: name (any case; see the table), bold, italic, pixel size wanted.
const TextFont& textFont(const char* name, int bold, int italic, int pixels);
// Width in pixels of one 16-bit character in the font.
int textCharWidth(const TextFont& f, unsigned short c);
// A font of the same face drawn under the 2x2 matrix {a b; c d} of pixel sizes (XLFD matrix
// names, y up), for rotated and sheared text; null when none could be loaded.
XFontStruct* textMatrixFont(const TextFont& f, double a, double b, double c, double d);
// The XLFD family a name maps to.
std::string textFamilyOf(const char* name);

}  // namespace kvs

#endif
