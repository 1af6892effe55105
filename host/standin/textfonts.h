// X core fonts of the stand-in text engine: a run's font name, weight, slant and size at a zoom
// map to a loaded XLFD font (see textfonts.cpp for the table and its fallbacks). Measuring and
// drawing both use the loaded font, so what is measured is what is drawn.
//
// The library's characters are host bytes widened (Windows-1252, kvs_textcode.h): they are drawn
// and measured as the characters they stand for, in the ISO 10646 font of the family, or, where
// the font loaded is a Latin-1 one, in it for Latin-1 and in its ISO 10646 twin for the rest.
#ifndef KVS_TEXTFONTS_H
#define KVS_TEXTFONTS_H

#include <X11/Xlib.h>
#include <cairo.h>

#include <string>
#include <vector>

namespace kvs {

// The character a library character stands for: a host byte through the host's encoding; a
// value above a byte's is taken as the character of that number.
char32_t textCharCode(unsigned short c);

// The ISO 10646 font of the same face and size as fs, for the characters an 8-bit font lacks:
// fs itself when it is a 16-bit font; null when fs is an 8-bit font of another charset than
// Latin-1 or its twin is not on the server. Loaded once; freed with the text fonts.
XFontStruct* textWideFont(Display* d, XFontStruct* fs);

// A text's glyphs in a font: each character's code in the font that draws it, fs or wide.
struct TextGlyphs {
    std::vector<XChar2b> chars;
    std::vector<XFontStruct*> fonts;
};
TextGlyphs textGlyphs(XFontStruct* fs, XFontStruct* wide, const unsigned short* s, int n);
// The same into g, reusing its room.
void textGlyphsInto(TextGlyphs& g, XFontStruct* fs, XFontStruct* wide, const unsigned short* s, int n);
// Draws the glyphs from (x, y) on the baseline, each font's piece after the one before; the GC's
// font is the last piece's afterwards. Returns the width drawn.
int textDrawGlyphs(Display* d, Drawable dr, GC gc, const TextGlyphs& g, int x, int y);

struct TextFont {
    XFontStruct* fs = nullptr;    // null without an X server: metrics are made up from the size
    XFontStruct* wide = nullptr;  // textWideFont of fs
    int pixels = 0;               // pixel size loaded
    std::string xlfd;             // the name that was loaded
    int ascent = 0, descent = 0;  // pixels
    bool symbolic = false;        // a symbol font: characters are its own codes (Dingbats, Symbol)
    // textCharWidth of each library character below 256, read once when the font is loaded:
    // layout measures every character, and asking Xlib each time was most of its cost.
    bool hasWidths = false;
    int widths[256] = {};
};

// The font for a run: name (any case; see the table), bold, italic, pixel size wanted.
const TextFont& textFont(const char* name, int bold, int italic, int pixels);
// Width in pixels of one library character in the font, as textGlyphs draws it.
int textCharWidth(const TextFont& f, unsigned short c);
// A font of the same face drawn under the 2x2 matrix {a b; c d} of pixel sizes (XLFD matrix
// names, y up), for rotated and sheared text; null when none could be loaded.
XFontStruct* textMatrixFont(const TextFont& f, double a, double b, double c, double d);
// The scalable face a printed run of the font is drawn in: the metric-compatible family of the
// X font's (Nimbus Roman for Times, Nimbus Sans for Helvetica, Nimbus Mono PS for Courier,
// Standard Symbols PS for Symbol, D050000L for Dingbats, C059 for New Century Schoolbook), found with fontconfig, in
// its weight and slant; null without a font loaded.
cairo_font_face_t* textPrintFace(const TextFont& f);
// The fontconfig family textPrintFace asks for, by the X font's name.
std::string textPrintFamily(const std::string& xlfd);
// The glyph of a symbol font's code in its print face's own encoding, 0 when it has none.
unsigned long textPrintSymbolGlyph(cairo_scaled_font_t* sf, unsigned short code);
// The XLFD family a name maps to.
std::string textFamilyOf(const char* name);

}  // namespace kvs

#endif
