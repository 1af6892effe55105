// Fonts of the stand-in text engine: a run's font name, weight, slant and size at a zoom map to
// a scalable URW face (fonts-urw-base35, through fontconfig and FreeType) at that exact size, the
// face the print draws in (see textfonts.cpp for the table). Measuring, the window's drawing
// and the print all use the one face, so what is measured is what is drawn at every zoom.
//
// The library's characters are host bytes widened (Windows-1252, kvs_textcode.h): they are drawn
// and measured as the characters they stand for.
//
// The X core font helpers below are the edit echo's (xedit.cpp), which draws in "fixed".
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

// A text's glyphs in an X font: each character's code in the font that draws it, fs or wide.
struct TextGlyphs {
    std::vector<XChar2b> chars;
    std::vector<XFontStruct*> fonts;
};
TextGlyphs textGlyphs(XFontStruct* fs, XFontStruct* wide, const unsigned short* s, int n);
// Draws the glyphs from (x, y) on the baseline, each font's piece after the one before; the GC's
// font is the last piece's afterwards. Returns the width drawn.
int textDrawGlyphs(Display* d, Drawable dr, GC gc, const TextGlyphs& g, int x, int y);

// Widths are kept in 64ths of a pixel, as FreeType keeps them: a face's advances at a size
// are fractions of a pixel, and rounding each to a whole pixel would make a text's width
// depend on the size (at a small zoom most letters would be a pixel, or two, wide).
constexpr int kTextSubPx = 64;

// The pixels a glyph covers, drawn once (textglyphs.cpp): a box from its origin (pixels, y down;
// w 0: none) and its rows of bits, the first pixel of each byte in its lowest bit.
struct GlyphBits {
    bool known = false;
    int x = 0, y = 0, w = 0, h = 0;
    int row = 0;  // bytes a row
    std::vector<unsigned char> bits;
};

struct TextFont {
    cairo_scaled_font_t* sf = nullptr;  // null when fontconfig found no face: metrics made up from the size
    double size = 0;                    // the em in pixels, as asked for
    int pixels = 0;                     // size rounded, at least 1
    std::string family;                 // the fontconfig family asked for (textFaceFamily)
    std::string face;                   // what was found: family and style, "Nimbus Sans Bold"
    double ascent = 0, descent = 0;     // pixels
    bool symbolic = false;              // a symbol face: characters are its own codes (Dingbats, Symbol)
    // textCharWidth and textGlyphIndex of each library character below 256, read once when the
    // font is made: layout measures every character.
    bool hasWidths = false;
    int widths[256] = {};
    unsigned long glyphs[256] = {};
    // The glyphs drawn so far, by glyph number (textGlyphPixels): a line asks for every glyph
    // it draws.
    mutable std::vector<GlyphBits> drawn;
};

// The pixels a glyph of the font covers, upright, its origin at x, y (64ths of a pixel) as
// textDrawGlyphSet draws it: columns x0 to x1 and rows y0 to y1, the ends left out; all 0 when it
// covers none (or the font has no face).
struct GlyphPixels {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// The glyph as drawn, drawn now if it is not yet (a glyph number past 0xFFFF, which no face
// has, each time); nothing without a face.
const GlyphBits& textGlyphBits(const TextFont& f, unsigned long glyph);
// cairo's rounding of a glyph's position (64ths of a pixel) to the pixel its image is drawn
// from: halves up.
inline int textGlyphPixel(unsigned sub) {
    static_assert(kTextSubPx == 64);
    return (static_cast<int>(sub) + 32) >> 6;  // an arithmetic shift: floor
}
inline GlyphPixels textGlyphPixels(const TextFont& f, unsigned long glyph, unsigned x, unsigned y) {
    if (!f.sf) return GlyphPixels{};
    const GlyphBits& b = glyph < f.drawn.size() && f.drawn[glyph].known ? f.drawn[glyph] : textGlyphBits(f, glyph);
    if (b.w == 0) return GlyphPixels{};
    const int left = textGlyphPixel(x) + b.x, top = textGlyphPixel(y) + b.y;
    return GlyphPixels{left, top, left + b.w, top + b.h};
}

// Draws n glyphs of the font, upright, onto the drawable in the colour (0xRRGGBB), within the
// clip (x, y, width, height; width -1: none): glyphs holds index, x and y of each, its origin in
// 64ths of a pixel. The pixels are those cairo draws the glyphs with; the server keeps each
// glyph once sent (textglyphs.cpp). False, drawing nothing, without a face or the render
// extension.
bool textDrawGlyphSet(Display* d, Drawable dr, const TextFont& f, unsigned long rgb, const int* clip,
                      const unsigned* glyphs, int n);

// What lies behind a text being edited, as the page was last drawn without it: w by h pixels
// of the drawable from its top left, 0xRRGGBB, row after row. Without pixels it is white paper.
struct Backdrop {
    const uint32_t* px = nullptr;
    int w = 0, h = 0;
};

// Paints the box (pixels x0 to x1 and y0 to y1, the ends left out) of the drawable as the
// backdrop has it, then the pixels of the n glyphs (as textDrawGlyphSet takes them) that fall in
// it in the colour (0xRRGGBB): the same pixels as the backdrop put and textDrawGlyphSet within
// the box, put as one image through memory shared with the X server. With the GC as it is but
// for its function, set to copy (its clip applies). False, drawing nothing, where the server
// shares no memory with the process, its pixels are not 32-bit 0xRRGGBB, the box is too large
// or reaches past the backdrop's pixels.
bool textPutGlyphBox(Display* d, Drawable dr, GC gc, const TextFont& f, unsigned long rgb,
                     const Backdrop& back, int x0, int y0, int x1, int y1, const unsigned* glyphs, int n);
// Paints the box of the drawable as the backdrop has it (white where it has no pixels): a fill
// where the box is of one colour, else its pixels put. With the GC's clip, its function set to
// copy and its colour changed.
void textPutBackdrop(Display* d, Drawable dr, GC gc, const Backdrop& back, int x0, int y0, int x1, int y1);
// Whether textPutGlyphBox can put images on the server: it shares memory with the process.
bool textSharedImages(Display* d);
// Tests: textPutGlyphBox puts nothing while off, as with a server elsewhere.
void textUseSharedImages(bool on);

// The font for a run: name (any case; see the table), bold, italic, em in pixels (a fraction
// too; at least 1, at most 2000).
const TextFont& textFont(const char* name, int bold, int italic, double pixels);
// Advance of one library character in the font, in 64ths of a pixel.
int textCharWidth(const TextFont& f, unsigned short c);
// The face's glyph of one library character (a symbol face's own code), 0 when it has none.
unsigned long textGlyphIndex(const TextFont& f, unsigned short c);
// The cairo face of the font, for the print's own scaled font; null without one.
cairo_font_face_t* textFace(const TextFont& f);
// The glyph of a symbol font's code in its face's own encoding, 0 when it has none.
unsigned long textPrintSymbolGlyph(cairo_scaled_font_t* sf, unsigned short code);
// The fontconfig family a font name maps to (see the table in textfonts.cpp).
std::string textFaceFamily(const char* name);

}  // namespace kvs

#endif
