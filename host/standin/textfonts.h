// X core fonts of the stand-in text engine: a run's font name, weight, slant and size at a zoom
// map to a loaded XLFD font (see textfonts.cpp for the table and its fallbacks). Measuring and
// drawing both use the loaded font, so what is measured is what is drawn.
#ifndef KVS_TEXTFONTS_H
#define KVS_TEXTFONTS_H

#include <X11/Xlib.h>
#include <cairo.h>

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
// The scalable face a printed run of the font is drawn in: the metric-compatible family of the
// X font's (Nimbus Roman for Times, Nimbus Sans for Helvetica, Nimbus Mono PS for Courier,
// Standard Symbols PS for Symbol, C059 for New Century Schoolbook), found with fontconfig, in
// its weight and slant; null without a font loaded.
cairo_font_face_t* textPrintFace(const TextFont& f);
// The fontconfig family textPrintFace asks for, by the X font's name.
std::string textPrintFamily(const std::string& xlfd);
// The XLFD family a name maps to.
std::string textFamilyOf(const char* name);

}  // namespace kvs

#endif
