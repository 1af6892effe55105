// X core fonts of the stand-in text engine.
//
// Font names map to XLFD families by the first entry of this table whose key the name contains
// (case ignored); a name matching none takes Helvetica:
//
//   dingbat                            -> adobe-itc zapf dingbats
//   symbol                             -> adobe-symbol
//   courier, mono, fixed, typewriter   -> adobe-courier
//   helvetica, arial, sans, swiss      -> adobe-helvetica
//   times, roman, serif                -> adobe-times
//   schoolbook, century                -> adobe-new century schoolbook
//   lucida                             -> b&h-lucida
//
// Bold is weight "bold", else "medium"; italic is slant "i" for Times, Schoolbook and Lucida
// and "o" for Courier and Helvetica. The pixel size loaded is the nearest of the family's
// bitmap sizes (xfonts-75dpi and xfonts-100dpi) so glyphs are drawn unscaled; a family that is
// not there falls back to Helvetica and then to "fixed". Rotated and sheared runs use the
// same face through an XLFD matrix name at the loaded size.
//
// Dingbats and Symbol are symbol fonts (charset adobe-fontspecific, one weight and slant): a
// character is the font's own code, drawn as it stands, not a character of the host's encoding.
// A scalable symbol font (Dingbats has no bitmaps: the URW Type 1 font of fonts-urw-base35's X
// font directory) is loaded at the pixel size asked for.
//
// Printed texts are drawn in scalable faces with the X fonts' metrics, the URW families
// (fonts-urw-base35), by the loaded font's XLFD family:
//
//   adobe-times -> Nimbus Roman      adobe-helvetica -> Nimbus Sans   adobe-courier, fixed -> Nimbus Mono PS
//   adobe-symbol -> Standard Symbols PS   adobe-new century schoolbook -> C059
//   adobe-itc zapf dingbats -> D050000L
//   b&h-lucida, or anything else -> Nimbus Sans (no URW family has Lucida's metrics)
//
// Each glyph is placed where the X font's metrics put it, so a face's own widths move nothing.
// A symbol font's codes are looked up in the face's own encoding.
//
// The families' fonts are ISO 10646 ones and hold every character of the host's encoding. The
// last fallback, "fixed", is a Latin-1 font: it draws Latin-1 and its ISO 10646 twin of the same
// face and size (xfonts-base) draws the rest, so "€" shows as itself there too.
#include "textfonts.h"

#include <X11/Xatom.h>
#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "kvs_drawing.h"
#include "kvs_textcode.h"
#include "kvstandin.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig 2.14 loses a node of its configuration while it parses its files, once a process;
// the leak is the library's, not the stand-in's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

namespace kvs {
namespace {

struct Key {
    std::string fam;
    int bold, italic, px;
    bool operator<(const Key& o) const {
        return std::tie(fam, bold, italic, px) < std::tie(o.fam, o.bold, o.italic, o.px);
    }
};

struct Recent {
    std::string name;
    int bold = 0, italic = 0, px = 0;
    TextFont* font = nullptr;
};

struct FontState {
    std::map<Key, TextFont> fonts;
    std::map<std::string, std::vector<int>> sizes;  // family pattern -> bitmap pixel sizes
    std::map<std::string, XFontStruct*> matrix;
    std::map<std::string, cairo_font_face_t*> faces;  // by XLFD
    std::map<Font, XFontStruct*> wide;                // an 8-bit font's ISO 10646 twin, by its id
    std::set<const XFontStruct*> symbolic;            // the loaded symbol fonts
    Recent recent[8];                                 // the fonts last asked for, by name
    int nextRecent = 0;
};

// Never destroyed, nor emptied by the stand-in's reset: the fonts are the server's, the same for
// every document and run of one process, so they stay loaded on the display until the process
// ends, as a host's do. (Loaded anew after each reset, the first text laid out in a run waited on
// the server's round trips for every font it used.) A map torn down at exit would leave them
// unreachable rather than freed.
FontState& fst() {
    static FontState* s = new FontState;
    return *s;
}

std::string lower(const char* s) {
    std::string r = s ? s : "";
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

const char* slantOf(const std::string& fam, int italic) {
    if (!italic) return "r";
    return fam.find("courier") != std::string::npos || fam.find("helvetica") != std::string::npos ? "o" : "i";
}

bool symbolFamily(const std::string& fam) {
    return fam == "adobe-itc zapf dingbats" || fam == "adobe-symbol";
}

std::string pattern(const std::string& fam, int bold, int italic, const std::string& px) {
    char b[256];
    if (symbolFamily(fam))
        std::snprintf(b, sizeof b, "-%s-medium-r-normal-*-%s-*-*-*-*-*-adobe-fontspecific", fam.c_str(),
                      px.c_str());
    else
        std::snprintf(b, sizeof b, "-%s-%s-%s-normal-*-%s-*-*-*-*-*-iso10646-1", fam.c_str(),
                      bold ? "bold" : "medium", slantOf(fam, italic), px.c_str());
    return b;
}

std::vector<int>& sizesOf(Display* d, const std::string& pat) {
    auto it = fst().sizes.find(pat);
    if (it != fst().sizes.end()) return it->second;
    std::vector<int>& v = fst().sizes[pat];
    int n = 0;
    char** names = XListFonts(d, pat.c_str(), 2000, &n);
    for (int i = 0; i < n; ++i) {
        // -fndry-fam-wght-slant-set-add-PX-...: the pixel size is field 7.
        const char* s = names[i];
        int dashes = 0;
        while (*s && dashes < 7) dashes += *s++ == '-';
        int px = std::atoi(s);
        if (px >= 0 && *s >= '0' && *s <= '9') v.push_back(px);  // 0: the font is scalable
    }
    if (names) XFreeFontNames(names);
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

bool load(Display* d, const std::string& fam, int bold, int italic, int px, TextFont& out) {
    std::vector<int>& v = sizesOf(d, pattern(fam, bold, italic, "*"));
    if (v.empty()) return false;
    // The nearest bitmap size; a symbol font that is scalable at the size asked for.
    int best = symbolFamily(fam) && v.front() == 0 ? px : 0;
    for (int s : v)
        if (s > 0 && (best == 0 || std::abs(s - px) < std::abs(best - px))) best = s;
    if (best == 0) return false;
    std::string name = pattern(fam, bold, italic, std::to_string(best));
    XFontStruct* fs = XLoadQueryFont(d, name.c_str());
    if (!fs) return false;
    out.fs = fs;
    out.wide = fs;
    out.pixels = best;
    out.xlfd = name;
    out.ascent = fs->ascent;
    out.descent = fs->descent;
    out.symbolic = symbolFamily(fam);
    if (out.symbolic) fst().symbolic.insert(fs);
    return true;
}

}  // namespace

std::string textFamilyOf(const char* name) {
    static const std::vector<std::pair<std::vector<const char*>, const char*>> table = {
        {{"dingbat"}, "adobe-itc zapf dingbats"},
        {{"symbol"}, "adobe-symbol"},
        {{"courier", "mono", "fixed", "typewriter"}, "adobe-courier"},
        {{"helvetica", "arial", "sans", "swiss"}, "adobe-helvetica"},
        {{"times", "roman", "serif"}, "adobe-times"},
        {{"schoolbook", "century"}, "adobe-new century schoolbook"},
        {{"lucida"}, "b&h-lucida"},
    };
    std::string n = lower(name);
    for (const auto& [keys, fam] : table)
        for (const char* k : keys)
            if (n.find(k) != std::string::npos) return fam;
    return "adobe-helvetica";
}

namespace {
TextFont& loadFont(const Key& key);
int measuredWidth(const TextFont& f, unsigned short c);
}  // namespace

const TextFont& textFont(const char* name, int bold, int italic, int pixels) {
    pixels = std::clamp(pixels, 1, 2000);
    bold = bold ? 1 : 0;
    italic = italic ? 1 : 0;
    // A text asks for the same few fonts run after run: the last ones asked for are found by
    // their name as given, before the name is mapped to its family.
    FontState& st = fst();
    const char* given = name ? name : "";
    for (const Recent& m : st.recent)
        if (m.font && m.bold == bold && m.italic == italic && m.px == pixels && m.name == given)
            return *m.font;
    Key key{textFamilyOf(name), bold, italic, pixels};
    auto it = st.fonts.find(key);
    TextFont& f = it != st.fonts.end() ? it->second : loadFont(key);
    Recent& slot = st.recent[st.nextRecent];
    st.nextRecent = (st.nextRecent + 1) % static_cast<int>(std::size(st.recent));
    slot = Recent{given, bold, italic, pixels, &f};
    return f;
}

namespace {
TextFont& loadFont(const Key& key) {
    const int pixels = key.px;
    TextFont& f = fst().fonts[key];
    Display* d = xAvailable() ? xDisplay() : nullptr;
    if (d && !load(d, key.fam, key.bold, key.italic, pixels, f) &&
        !load(d, "adobe-helvetica", key.bold, key.italic, pixels, f)) {
        if (XFontStruct* fs = XLoadQueryFont(d, "fixed")) {
            f.fs = fs;
            f.wide = textWideFont(d, fs);
            f.pixels = fs->ascent + fs->descent;
            f.xlfd = "fixed";
            f.ascent = fs->ascent;
            f.descent = fs->descent;
        }
    }
    if (!f.fs) {  // no server: made-up metrics from the size
        f.pixels = pixels;
        f.ascent = (pixels * 4 + 2) / 5;
        f.descent = pixels - f.ascent;
    }
    for (int c = 0; c < 256; ++c) f.widths[c] = measuredWidth(f, static_cast<unsigned short>(c));
    f.hasWidths = true;
    return f;
}
}  // namespace

char32_t textCharCode(unsigned short c) {
    return c <= 0xFF ? hostCharToUnicode(static_cast<unsigned char>(c)) : c;
}

XFontStruct* textWideFont(Display* d, XFontStruct* fs) {
    if (!fs || !d) return nullptr;
    if (fs->min_byte1 != 0 || fs->max_byte1 != 0) return fs;
    auto it = fst().wide.find(fs->fid);
    if (it != fst().wide.end()) return it->second;
    XFontStruct*& twin = fst().wide[fs->fid];
    // The font's full name (an alias such as "fixed" names it only through this property),
    // whose last two fields, the charset, become ISO 10646's.
    unsigned long atom = 0;
    if (!XGetFontProperty(fs, XA_FONT, &atom)) return twin;
    char* full = XGetAtomName(d, static_cast<Atom>(atom));
    if (!full) return twin;
    std::string name = full;
    XFree(full);
    size_t at = 0;
    for (int i = 0; i < 13 && at != std::string::npos; ++i) at = name.find('-', at + (i ? 1 : 0));
    if (at == std::string::npos || name.compare(0, 1, "-") != 0 ||
        lower(name.c_str() + at + 1) != "iso8859-1")
        return twin;
    name.replace(at + 1, std::string::npos, "iso10646-1");
    twin = XLoadQueryFont(d, name.c_str());
    return twin;
}

namespace {
// textCharCode of the characters below 256, for the loops that convert a text a character
// at a time.
const std::array<char32_t, 256>& lowCodes() {
    static const auto codes = [] {
        std::array<char32_t, 256> t{};
        for (int i = 0; i < 256; ++i) t[i] = textCharCode(static_cast<unsigned short>(i));
        return t;
    }();
    return codes;
}
// Each code as it stands, for a symbol font.
const std::array<char32_t, 256>& ownCodes() {
    static const auto codes = [] {
        std::array<char32_t, 256> t{};
        for (int i = 0; i < 256; ++i) t[i] = static_cast<char32_t>(i);
        return t;
    }();
    return codes;
}
bool isSymbolic(const XFontStruct* fs) {
    return fs && fst().symbolic.count(fs) != 0;
}
const char32_t* codesFor(const XFontStruct* fs) {
    return isSymbolic(fs) ? ownCodes().data() : lowCodes().data();
}
// One character's code in the font that draws it: fs, or for a character beyond an 8-bit
// font's (eight) its wide twin (without one, the byte as the font has it).
inline XFontStruct* glyphOf(XFontStruct* fs, bool eight, XFontStruct* wide, const char32_t* codes,
                            unsigned short c, XChar2b& out) {
    char32_t u = c <= 0xFF ? codes[c] : c;
    XFontStruct* f = fs;
    if (u > 0xFF && eight) {
        if (wide)
            f = wide;
        else
            u = c;
    }
    out = XChar2b{static_cast<unsigned char>(u >> 8 & 0xFF), static_cast<unsigned char>(u & 0xFF)};
    return f;
}
bool eightBit(const XFontStruct* fs) {
    return fs && fs->min_byte1 == 0 && fs->max_byte1 == 0;
}
}  // namespace

TextGlyphs textGlyphs(XFontStruct* fs, XFontStruct* wide, const unsigned short* s, int n) {
    TextGlyphs g;
    textGlyphsInto(g, fs, wide, s, n);
    return g;
}

void textGlyphsInto(TextGlyphs& g, XFontStruct* fs, XFontStruct* wide, const unsigned short* s, int n) {
    g.chars.resize(static_cast<size_t>(std::max(n, 0)));
    g.fonts.resize(g.chars.size());
    const bool eight = eightBit(fs);
    const char32_t* codes = codesFor(fs);
    if (!eight) {  // a 16-bit font draws every character itself
        std::fill(g.fonts.begin(), g.fonts.end(), fs);
        for (size_t i = 0; i < g.chars.size(); ++i) glyphOf(fs, false, wide, codes, s[i], g.chars[i]);
        return;
    }
    for (size_t i = 0; i < g.chars.size(); ++i)
        g.fonts[i] = glyphOf(fs, eight, wide, codes, s[i], g.chars[i]);
}

int textDrawGlyphs(Display* d, Drawable dr, GC gc, const TextGlyphs& g, int x, int y) {
    const int x0 = x;
    for (size_t i = 0; i < g.chars.size();) {
        size_t j = i;
        while (j < g.chars.size() && g.fonts[j] == g.fonts[i]) ++j;
        if (XFontStruct* f = g.fonts[i]) {
            const int n = static_cast<int>(j - i);
            XSetFont(d, gc, f->fid);
            XDrawString16(d, dr, gc, x, y, &g.chars[i], n);
            x += XTextWidth16(f, &g.chars[i], n);
        }
        i = j;
    }
    return x - x0;
}

namespace {
int measuredWidth(const TextFont& f, unsigned short c) {
    if (!f.fs) return c == 32 ? f.pixels / 3 : (f.pixels * 3 + 2) / 5;
    XChar2b ch;
    XFontStruct* font = glyphOf(f.fs, eightBit(f.fs), f.wide, codesFor(f.fs), c, ch);
    return XTextWidth16(font, &ch, 1);
}
}  // namespace

int textCharWidth(const TextFont& f, unsigned short c) {
    return c < 256 && f.hasWidths ? f.widths[c] : measuredWidth(f, c);
}

XFontStruct* textMatrixFont(const TextFont& f, double a, double b, double c, double d) {
    if (!f.fs || f.xlfd == "fixed") return nullptr;
    // XLFD matrices write minus as a tilde.
    auto num = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s%.2f", v < 0 ? "~" : "", std::fabs(v));
        return std::string(buf);
    };
    char mbuf[160];
    std::snprintf(mbuf, sizeof mbuf, "[%s %s %s %s]", num(a).c_str(), num(b).c_str(), num(c).c_str(),
                  num(d).c_str());
    const std::string m = mbuf;
    // Field 7 (pixel size) of the loaded name becomes the matrix.
    std::string name = f.xlfd;
    size_t pos = 0;
    for (int i = 0; i < 6 && pos != std::string::npos; ++i) pos = name.find('-', pos + 1);
    size_t end = pos == std::string::npos ? pos : name.find('-', pos + 1);
    if (pos == std::string::npos || end == std::string::npos) return nullptr;
    std::string turned;
    turned.reserve(name.size() + m.size());
    turned.append(name, 0, pos + 1);
    turned.append(m);
    turned.append(name, end, std::string::npos);
    name.swap(turned);
    auto it = fst().matrix.find(name);
    if (it != fst().matrix.end()) return it->second;
    XFontStruct* fs = XLoadQueryFont(xDisplay(), name.c_str());
    fst().matrix[name] = fs;
    return fs;
}

namespace {
// Field i (from 1) of an XLFD name, "" when it has fewer.
std::string xlfdField(const std::string& xlfd, int i) {
    size_t pos = 0;
    for (int k = 0; k < i; ++k) {
        pos = xlfd.find('-', pos);
        if (pos == std::string::npos) return "";
        ++pos;
    }
    return xlfd.substr(pos, xlfd.find('-', pos) - pos);
}
}  // namespace

std::string textPrintFamily(const std::string& xlfd) {
    const std::string fam = lower(xlfdField(xlfd, 2).c_str());
    if (fam == "times") return "Nimbus Roman";
    if (fam == "courier" || xlfd == "fixed") return "Nimbus Mono PS";
    if (fam == "symbol") return "Standard Symbols PS";
    if (fam == "itc zapf dingbats") return "D050000L";
    if (fam == "new century schoolbook") return "C059";
    return "Nimbus Sans";
}

unsigned long textPrintSymbolGlyph(cairo_scaled_font_t* sf, unsigned short code) {
    FT_Face face = sf ? cairo_ft_scaled_font_lock_face(sf) : nullptr;
    if (!face) return 0;
    // The face's built-in encoding (a Type 1 or CFF font's own), else a TrueType symbol map,
    // whose codes sit at 0xF000 on; the map cairo uses is put back.
    FT_CharMap keep = face->charmap, own = nullptr;
    FT_ULong base = 0;
    for (FT_Int i = 0; i < face->num_charmaps && !own; ++i)
        if (face->charmaps[i]->encoding == FT_ENCODING_ADOBE_CUSTOM ||
            face->charmaps[i]->encoding == FT_ENCODING_ADOBE_STANDARD)
            own = face->charmaps[i];
    for (FT_Int i = 0; i < face->num_charmaps && !own; ++i)
        if (face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL) own = face->charmaps[i], base = 0xF000;
    unsigned long glyph = 0;
    if (own && FT_Set_Charmap(face, own) == 0) {
        glyph = FT_Get_Char_Index(face, base + code);
        if (keep) FT_Set_Charmap(face, keep);
    }
    cairo_ft_scaled_font_unlock_face(sf);
    return glyph;
}

cairo_font_face_t* textPrintFace(const TextFont& f) {
    auto it = fst().faces.find(f.xlfd);
    if (it != fst().faces.end()) return it->second;
    const std::string family = textPrintFamily(f.xlfd);
    const bool bold = xlfdField(f.xlfd, 3) == "bold";
    const std::string slant = xlfdField(f.xlfd, 4);
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT,
                        slant == "i"   ? FC_SLANT_ITALIC
                        : slant == "o" ? FC_SLANT_OBLIQUE
                                       : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    cairo_font_face_t* face = nullptr;
    if (match) {
        face = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
        if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(face);
            face = nullptr;
        }
    }
    fst().faces[f.xlfd] = face;
    return face;
}

}  // namespace kvs
