// Fonts of the stand-in text engine.
//
// Font names map to fontconfig families of the URW faces (fonts-urw-base35) by the first entry
// of this table whose key the name contains (case ignored); a name matching none takes Nimbus
// Sans:
//
//   dingbat, d050000l                  -> D050000L (Zapf Dingbats' metrics)
//   symbol                             -> Standard Symbols PS (Symbol's)
//   courier, mono, fixed, typewriter   -> Nimbus Mono PS (Courier's)
//   helvetica, arial, sans, swiss      -> Nimbus Sans (Helvetica's)
//   times, roman, serif                -> Nimbus Roman (Times')
//   schoolbook, century, c059          -> C059 (New Century Schoolbook's)
//
// Lucida and any other name take Nimbus Sans: no URW face has Lucida's metrics. Bold asks for
// fontconfig's bold weight, italic for its italic slant (the oblique faces answer for Courier
// and Helvetica). The face is scaled to the size asked for, a fraction of a pixel too, without
// hinting the advances, so a text is as wide at every zoom in proportion and as the print,
// which draws the same face. The outlines are hinted lightly (vertically only: widths stay as
// they are) and drawn without antialiasing, whatever the machine's fontconfig settings say, so
// every machine draws the same pixels, and each pixel is ink or not, as an X font's: a line
// drawn again over itself changes nothing, which lets the engine send only the lines that
// changed (grey edges would darken at each drawing).
//
// The X server's core fonts do not serve: its URW fonts (the Type 1 fonts of fonts-urw-base35's
// X font directory) are Latin-1, Latin-2 and Latin-9 ones, without the curly quotes, dashes
// and bullet of the host's encoding, and its ISO 10646 fonts are bitmaps of a few sizes.
//
// Dingbats and Symbol are symbol faces (one weight and slant): a character is the face's own
// code, looked up in the face's own encoding, not a character of the host's encoding.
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
// the leak is the library's, not the stand-in's. Weak, so that a test program with suppressions
// of its own (the CORBA peers' for omniORB) keeps them, naming fontconfig's leak too.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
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
    int bold, italic, size;  // size in 64ths of a pixel
    bool operator<(const Key& o) const {
        return std::tie(fam, bold, italic, size) < std::tie(o.fam, o.bold, o.italic, o.size);
    }
};

struct Recent {
    std::string name;
    int bold = 0, italic = 0, size = 0;
    TextFont* font = nullptr;
};

struct FontState {
    std::map<Key, TextFont> fonts;
    std::map<std::tuple<std::string, int, int>, cairo_font_face_t*> faces;  // by family, bold, italic
    std::map<Font, XFontStruct*> wide;  // an 8-bit X font's ISO 10646 twin, by its id
    Recent recent[8];                   // the fonts last asked for, by name
    int nextRecent = 0;
};

// Never destroyed, nor emptied by the stand-in's reset: the faces are the machine's, the same for
// every document and run of one process, so they stay loaded until the process ends, as a
// host's do. (Loaded anew after each reset, the first text laid out in a run waited on the
// loading of every font it used.) A map torn down at exit would leave them unreachable rather
// than freed.
FontState& fst() {
    static FontState* s = new FontState;
    return *s;
}

std::string lower(const char* s) {
    std::string r = s ? s : "";
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool symbolFamily(const std::string& fam) {
    return fam == "D050000L" || fam == "Standard Symbols PS";
}

// The face of a family in its weight and slant, found with fontconfig; null when none is.
cairo_font_face_t* faceOf(const std::string& family, int bold, int italic) {
    auto key = std::make_tuple(family, bold, italic);
    auto it = fst().faces.find(key);
    if (it != fst().faces.end()) return it->second;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    cairo_font_face_t* face = nullptr;
    if (match) {
        // The machine's rendering settings would override the font options set below.
        for (const char* prop : {FC_ANTIALIAS, FC_HINTING, FC_HINT_STYLE, FC_AUTOHINT, FC_RGBA, FC_LCD_FILTER,
                                 FC_EMBEDDED_BITMAP})
            FcPatternDel(match, prop);
        face = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
        if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(face);
            face = nullptr;
        }
    }
    fst().faces[key] = face;
    return face;
}

cairo_scaled_font_t* scaledFont(cairo_font_face_t* face, double size) {
    if (!face) return nullptr;
    cairo_matrix_t fm, ctm;
    cairo_matrix_init_scale(&fm, size, size);
    cairo_matrix_init_identity(&ctm);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* sf = cairo_scaled_font_create(face, &fm, &ctm, opt);
    cairo_font_options_destroy(opt);
    if (cairo_scaled_font_status(sf) != CAIRO_STATUS_SUCCESS) {
        cairo_scaled_font_destroy(sf);
        return nullptr;
    }
    return sf;
}

}  // namespace

std::string textFaceFamily(const char* name) {
    static const std::vector<std::pair<std::vector<const char*>, const char*>> table = {
        {{"dingbat", "d050000l"}, "D050000L"},
        {{"symbol"}, "Standard Symbols PS"},
        {{"courier", "mono", "fixed", "typewriter"}, "Nimbus Mono PS"},
        {{"helvetica", "arial", "sans", "swiss"}, "Nimbus Sans"},
        {{"times", "roman", "serif"}, "Nimbus Roman"},
        {{"schoolbook", "century", "c059"}, "C059"},
    };
    std::string n = lower(name);
    for (const auto& [keys, fam] : table)
        for (const char* k : keys)
            if (n.find(k) != std::string::npos) return fam;
    return "Nimbus Sans";
}

namespace {
TextFont& loadFont(const Key& key);
}  // namespace

const TextFont& textFont(const char* name, int bold, int italic, double pixels) {
    // Below a pixel a face would measure its text as nothing: an em of one pixel at least.
    const int size = static_cast<int>(std::lround(std::clamp(pixels, 1.0, 2000.0) * kTextSubPx));
    bold = bold ? 1 : 0;
    italic = italic ? 1 : 0;
    // A text asks for the same few fonts run after run: the last ones asked for are found by
    // their name as given, before the name is mapped to its family.
    FontState& st = fst();
    const char* given = name ? name : "";
    for (const Recent& m : st.recent)
        if (m.font && m.bold == bold && m.italic == italic && m.size == size && m.name == given)
            return *m.font;
    Key key{textFaceFamily(name), bold, italic, size};
    if (symbolFamily(key.fam)) key.bold = key.italic = 0;
    auto it = st.fonts.find(key);
    TextFont& f = it != st.fonts.end() ? it->second : loadFont(key);
    Recent& slot = st.recent[st.nextRecent];
    st.nextRecent = (st.nextRecent + 1) % static_cast<int>(std::size(st.recent));
    slot = Recent{given, bold, italic, size, &f};
    return f;
}

namespace {
int advanceOf(const TextFont& f, unsigned long glyph, unsigned short c) {
    if (!f.sf) {  // made up from the size
        const double w = c == 32 ? f.size / 3 : f.size * 3 / 5;
        return static_cast<int>(std::lround(w * kTextSubPx));
    }
    cairo_glyph_t g{glyph, 0, 0};
    cairo_text_extents_t ext;
    cairo_scaled_font_glyph_extents(f.sf, &g, 1, &ext);
    return static_cast<int>(std::lround(ext.x_advance * kTextSubPx));
}

TextFont& loadFont(const Key& key) {
    TextFont& f = fst().fonts[key];
    f.size = static_cast<double>(key.size) / kTextSubPx;
    f.pixels = std::max(1, static_cast<int>(std::lround(f.size)));
    f.family = key.fam;
    f.symbolic = symbolFamily(key.fam);
    f.sf = scaledFont(faceOf(key.fam, key.bold, key.italic), f.size);
    if (f.sf) {
        cairo_font_extents_t fe;
        cairo_scaled_font_extents(f.sf, &fe);
        f.ascent = fe.ascent;
        f.descent = fe.descent;
        if (FT_Face face = cairo_ft_scaled_font_lock_face(f.sf)) {
            f.face = std::string(face->family_name ? face->family_name : key.fam.c_str()) + " " +
                     (face->style_name ? face->style_name : "");
            // No higher than the face's tallest glyph: D050000L's line metrics reach a quarter of
            // an em above it, which would set a bullet of it lower than its line's text.
            if (face->units_per_EM > 0)
                f.ascent = std::min(f.ascent, face->bbox.yMax * f.size / face->units_per_EM);
            if (!f.symbolic)
                for (int c = 0; c < 256; ++c) f.glyphs[c] = FT_Get_Char_Index(face, textCharCode(static_cast<unsigned short>(c)));
            cairo_ft_scaled_font_unlock_face(f.sf);
        }
        if (f.symbolic)  // the lookup locks the face itself
            for (int c = 0; c < 256; ++c) f.glyphs[c] = textPrintSymbolGlyph(f.sf, static_cast<unsigned short>(c));
    } else {  // no face: made-up metrics from the size
        f.ascent = f.size * 4 / 5;
        f.descent = f.size - f.ascent;
    }
    for (int c = 0; c < 256; ++c) f.widths[c] = advanceOf(f, f.glyphs[c], static_cast<unsigned short>(c));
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
}  // namespace

TextGlyphs textGlyphs(XFontStruct* fs, XFontStruct* wide, const unsigned short* s, int n) {
    TextGlyphs g;
    g.chars.resize(static_cast<size_t>(std::max(n, 0)));
    g.fonts.resize(g.chars.size());
    // An 8-bit font hands a character beyond its byte to its wide twin (without one, the byte
    // as the font has it); a 16-bit font draws every character itself.
    const bool eight = fs && fs->min_byte1 == 0 && fs->max_byte1 == 0;
    const char32_t* codes = lowCodes().data();
    for (size_t i = 0; i < g.chars.size(); ++i) {
        const unsigned short c = s[i];
        char32_t u = c <= 0xFF ? codes[c] : c;
        XFontStruct* f = fs;
        if (u > 0xFF && eight) {
            if (wide)
                f = wide;
            else
                u = c;
        }
        g.chars[i] = XChar2b{static_cast<unsigned char>(u >> 8 & 0xFF), static_cast<unsigned char>(u & 0xFF)};
        g.fonts[i] = f;
    }
    return g;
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

unsigned long textGlyphIndex(const TextFont& f, unsigned short c) {
    if (c < 256 && f.hasWidths) return f.glyphs[c];
    if (!f.sf) return 0;
    if (f.symbolic) return textPrintSymbolGlyph(f.sf, c);
    FT_Face face = cairo_ft_scaled_font_lock_face(f.sf);
    if (!face) return 0;
    const unsigned long g = FT_Get_Char_Index(face, textCharCode(c));
    cairo_ft_scaled_font_unlock_face(f.sf);
    return g;
}

int textCharWidth(const TextFont& f, unsigned short c) {
    return c < 256 && f.hasWidths ? f.widths[c] : advanceOf(f, textGlyphIndex(f, c), c);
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

cairo_font_face_t* textFace(const TextFont& f) {
    return f.sf ? cairo_scaled_font_get_font_face(f.sf) : nullptr;
}

}  // namespace kvs
