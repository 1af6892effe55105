// The stand-in text engine's drawing: lines of runs in the fonts' faces through cairo into a
// window's pixmap or onto the open print sheet's page, bullets through the library, the highlight
// in exclusive-or and the cursor over the window's picture.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "kv/drawing.h"
#include "kv/toolkit.h"
#include "kvs_drawing.h"
#include "kvs_textcode.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "standin_internal.h"
#include "textengine_internal.h"

using namespace kvs::te;

namespace {

unsigned long rgbOfPacked(unsigned cmyk) {
    int cc = cmyk >> 24 & 255, m = cmyk >> 16 & 255, y = cmyk >> 8 & 255, k = cmyk & 255;
    int rr = 255 - std::min(255, cc + k), gg = 255 - std::min(255, m + k), bb = 255 - std::min(255, y + k);
    return static_cast<unsigned long>(rr << 16 | gg << 8 | bb);
}

struct Canvas {
    Display* d = nullptr;
    Pixmap pix = 0;
    GC gc = nullptr;
    int w = 0, h = 0;  // the pixmap's size
    bool ok() const { return d && pix && gc; }
};
// The engine's own GC and the clip it was last given (only the engine draws with it): a display
// after another with the same clip, as typing makes them, sends no clip again.
struct EngineGC {
    Display* owner = nullptr;
    GC gc = nullptr;
    bool clipped = false;
    XRectangle clip{};
};
EngineGC& egc() {
    static EngineGC g;
    return g;
}
GC engineGC(Display* d) {
    EngineGC& g = egc();
    if (g.owner != d || !g.gc) {
        g = EngineGC{};
        g.gc = XCreateGC(d, DefaultRootWindow(d), 0, nullptr);
        g.owner = d;
    }
    return g.gc;
}
// Sets the engine GC's clip to the rectangle, or to none.
void clipEngineGC(Display* d, GC gc, const XRectangle* r) {
    EngineGC& g = egc();
    if (!r) {
        if (g.clipped) XSetClipMask(d, gc, None);
        g.clipped = false;
        return;
    }
    if (g.clipped && g.clip.x == r->x && g.clip.y == r->y && g.clip.width == r->width && g.clip.height == r->height)
        return;
    XSetClipRectangles(d, gc, 0, 0, const_cast<XRectangle*>(r), 1, Unsorted);
    g.clipped = true;
    g.clip = *r;
}
Canvas canvasOf(void* w) {
    Canvas cv;
    // A print sheet takes the drawing of a windowless graphic too.
    if ((!w && !(TmAmSE && kvs::detail::xSheetOpen())) || !kvs::xAvailable()) return cv;
    cv.d = kvs::xDisplay();
    cv.pix = kvs::detail::xEnginePixmap(w, &cv.w, &cv.h);
    if (cv.pix) cv.gc = engineGC(cv.d);
    return cv;
}

int toPxX(double u) {
    return static_cast<int>(std::floor(u / unitsPerPxX()));
}
int toPxY(double u) {
    return static_cast<int>(std::floor(u / unitsPerPxY()));
}

// A run on the print sheet's page, in its font's face. Each word starts and ends where the engine
// measured it, so lines break and sit as in a window; the letters between keep the face's own
// advances (the engine's, but for the rounding to window units), the difference spread evenly
// over them, so a reader of the file finds whole words. The text goes with the glyphs, to be
// searched and copied.
void printRun(cairo_t* pc, TextEdit* r, Engine* e, const kvs::TextFont& f, unsigned long pixel, int k, int m,
              int hoff, int by, double c, double s, double sh, bool straight) {
    cairo_font_face_t* face = kvs::textFace(f);
    if (!face) return;
    const double upx = unitsPerPxX(), upy = unitsPerPxY();
    cairo_save(pc);
    cairo_set_operator(pc, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgb(pc, (pixel >> 16 & 0xff) / 255.0, (pixel >> 8 & 0xff) / 255.0,
                         (pixel & 0xff) / 255.0);
    cairo_set_font_face(pc, face);
    const double p = f.size;
    cairo_matrix_t fm;
    cairo_matrix_init_scale(&fm, p, p);
    cairo_set_font_matrix(pc, &fm);
    auto isSpace = [&](int q) { return e->text[q] <= 32; };
    std::string utf8;
    for (int q = k; q < m; ++q) {
        char32_t ch = isSpace(q) ? U' ' : kvs::textCharCode(e->text[q]);
        if (ch >= 0xd800 && ch < 0xe000) ch = 0xfffd;  // a lone surrogate half
        kvs::appendUtf8(utf8, ch);
    }
    cairo_scaled_font_t* sf = cairo_get_scaled_font(pc);
    if (f.symbolic) {
        // A symbol font's codes are no text: each glyph from the face's own encoding, where the
        // engine measured it.
        std::vector<cairo_glyph_t> gl;
        for (int q = k; q < m; ++q) {
            if (isSpace(q)) continue;
            const unsigned long index = kvs::textPrintSymbolGlyph(sf, e->text[q]);
            if (!index) continue;
            double ox = e->table[q].x + hoff, oy = by;
            if (!straight) mapPt(c, s, sh, e->table[q].x + hoff, by, &ox, &oy);
            gl.push_back(cairo_glyph_t{index, (r->posX + ox) / upx, (r->posY + oy) / upy});
        }
        if (!straight) {
            cairo_matrix_init(&fm, p * c, -p * s, p * (sh * c + s), p * (c - sh * s), 0, 0);
            cairo_set_font_matrix(pc, &fm);
        }
        if (!gl.empty()) cairo_show_glyphs(pc, gl.data(), static_cast<int>(gl.size()));
        cairo_restore(pc);
        return;
    }
    cairo_glyph_t* glyphs = nullptr;
    cairo_text_cluster_t* clusters = nullptr;
    int ng = 0, nc = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo_scaled_font_text_to_glyphs(sf, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &ng,
                                         &clusters, &nc, &flags) == CAIRO_STATUS_SUCCESS) {
        // Along the baseline in engine units, from the line's start.
        std::vector<double> u(static_cast<size_t>(ng));
        if (ng == m - k) {
            cairo_text_extents_t last;
            cairo_scaled_font_glyph_extents(sf, &glyphs[ng - 1], 1, &last);
            auto natural = [&](int q) { return q < m ? glyphs[q - k].x : glyphs[ng - 1].x + last.x_advance; };
            for (int i = k; i < m;) {
                if (isSpace(i)) {
                    u[i - k] = e->table[i].x;
                    ++i;
                    continue;
                }
                int j = i;
                while (j < m && !isSpace(j)) ++j;
                const double measured = (e->table[j - 1].x + e->table[j - 1].advance - e->table[i].x) / upx;
                const double extra = (measured - (natural(j) - natural(i))) / (j - i);
                for (int q = i; q < j; ++q)
                    u[q - k] = e->table[i].x + (natural(q) - natural(i) + extra * (q - i)) * upx;
                i = j;
            }
        } else {  // not one glyph a character: the run from its measured start
            for (int i = 0; i < ng; ++i) u[i] = e->table[k].x + glyphs[i].x * upx;
        }
        for (int i = 0; i < ng; ++i) {
            double ox = u[i] + hoff, oy = by;
            if (!straight) mapPt(c, s, sh, u[i] + hoff, by, &ox, &oy);
            glyphs[i].x = (r->posX + ox) / upx;
            glyphs[i].y = (r->posY + oy) / upy;
        }
        if (!straight) {
            // The X matrix name's {a b; c d}, y up, as cairo's y down.
            cairo_matrix_init(&fm, p * c, -p * s, p * (sh * c + s), p * (c - sh * s), 0, 0);
            cairo_set_font_matrix(pc, &fm);
        }
        cairo_show_text_glyphs(pc, utf8.data(), static_cast<int>(utf8.size()), glyphs, ng, clusters, nc,
                               flags);
    }
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
    cairo_restore(pc);
}

// A line's window drawing as encoded requests, sent by sendOps.
enum Op : unsigned { kFg, kGlyphs, kWidth, kSeg };
constexpr int kAllRows = INT_MAX / 2;

// A glyph's place in an encoded line: its origin in 64ths of a pixel.
struct GlyphAt {
    unsigned long index;
    int x, y;
};

unsigned bitsOf(float v) {
    unsigned u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}
float floatOf(unsigned u) {
    float v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

struct OpSink {
    DrawnLine* line;
    void put(unsigned v) { line->ops.push_back(v); }
    void puti(int v) { line->ops.push_back(static_cast<unsigned>(v)); }
    // Glyphs of a font under the font matrix {xx yx xy yy} (cairo's): the font's address names
    // it (fonts are never freed).
    // The glyphs follow (glyph), then their count is put in (endGlyphs).
    size_t beginGlyphs(const kvs::TextFont* f, const double m[4]) {
        const auto p = reinterpret_cast<uintptr_t>(f);
        put(kGlyphs);
        put(static_cast<unsigned>(p));
        put(static_cast<unsigned>(static_cast<uint64_t>(p) >> 32));
        for (int i = 0; i < 4; ++i) put(bitsOf(static_cast<float>(m[i])));
        put(0);
        return line->ops.size() - 1;
    }
    void glyph(const GlyphAt& g) {
        put(static_cast<unsigned>(g.index));
        puti(g.x);
        puti(g.y);
    }
    void endGlyphs(size_t count) { line->ops[count] = static_cast<unsigned>((line->ops.size() - count - 1) / 3); }
};
constexpr size_t kGlyphsHead = 8;  // op, font, matrix, count

const kvs::TextFont* fontIn(const std::vector<unsigned>& ops, size_t i) {
    return reinterpret_cast<const kvs::TextFont*>(
        static_cast<uintptr_t>(static_cast<uint64_t>(ops[i + 2]) << 32 | ops[i + 1]));
}
bool upright(const std::vector<unsigned>& ops, size_t i) {
    return floatOf(ops[i + 4]) == 0 && floatOf(ops[i + 5]) == 0 && floatOf(ops[i + 3]) > 0 &&
           floatOf(ops[i + 6]) > 0;
}

// The pixels a line's requests may touch: each upright glyph's, each ruling's with its width; a
// turned glyph may touch any.
void extentOf(DrawnLine& l) {
    l.y0 = l.x0 = kAllRows;
    l.y1 = l.x1 = -kAllRows;
    const std::vector<unsigned>& ops = l.ops;
    int thick = 1;
    auto at = [&](size_t i) { return static_cast<int>(ops[i]); };
    auto box = [&](int x0, int y0, int x1, int y1) {
        l.x0 = std::min(l.x0, x0), l.y0 = std::min(l.y0, y0);
        l.x1 = std::max(l.x1, x1), l.y1 = std::max(l.y1, y1);
    };
    for (size_t i = 0; i < ops.size();) {
        switch (ops[i]) {
            case kFg:
                i += 2;
                break;
            case kGlyphs: {
                const int n = at(i + 7);
                const kvs::TextFont* f = fontIn(ops, i);
                if (!upright(ops, i) || !f->sf) {
                    box(-kAllRows, -kAllRows, kAllRows, kAllRows);
                } else {
                    for (int k = 0; k < n; ++k) {
                        const size_t q = i + kGlyphsHead + 3 * static_cast<size_t>(k);
                        const kvs::GlyphPixels px = kvs::textGlyphPixels(*f, ops[q], ops[q + 1], ops[q + 2]);
                        if (px.y1 > px.y0) box(px.x0, px.y0, px.x1, px.y1 - 1);
                    }
                }
                i += kGlyphsHead + 3 * static_cast<size_t>(n);
                break;
            }
            case kWidth:
                thick = at(i + 1);
                i += 2;
                break;
            default:  // kSeg, its ends drawn
                box(std::min(at(i + 1), at(i + 3)) - thick - 1, std::min(at(i + 2), at(i + 4)) - thick - 1,
                    std::max(at(i + 1), at(i + 3)) + thick + 2, std::max(at(i + 2), at(i + 4)) + thick + 1);
                i += 5;
                break;
        }
    }
}

// The cairo context the glyphs are drawn with on the window's pixmap, made when a line with
// glyphs is first sent, with the display's clip; its requests are out before the next Xlib one.
struct GlyphCanvas {
    const Canvas& cv;
    const int* clip;  // x, y, width, height; width -1: none
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    cairo_t* get() {
        if (cr) return cr;
        surface = cairo_xlib_surface_create(cv.d, cv.pix, DefaultVisual(cv.d, DefaultScreen(cv.d)), cv.w, cv.h);
        cr = cairo_create(surface);
        if (clip[2] >= 0) {
            cairo_rectangle(cr, clip[0], clip[1], clip[2], clip[3]);
            cairo_clip(cr);
        }
        return cr;
    }
    ~GlyphCanvas() {
        if (cr) cairo_destroy(cr);
        if (surface) {
            cairo_surface_flush(surface);
            cairo_surface_destroy(surface);
        }
    }
};

void sendOps(const Canvas& cv, GlyphCanvas& gc, const std::vector<unsigned>& ops) {
    std::vector<cairo_glyph_t> glyphs;
    unsigned long fg = 0;
    auto at = [&](size_t i) { return static_cast<int>(ops[i]); };
    for (size_t i = 0; i < ops.size();) {
        switch (ops[i]) {
            case kFg:  // the GC's colour is set for the segments only: glyphs need none
                fg = ops[i + 1];
                i += 2;
                break;
            case kGlyphs: {
                const int n = at(i + 7);
                const kvs::TextFont* f = fontIn(ops, i);
                if (!f->sf || n == 0) {
                    // nothing to draw
                } else if (upright(ops, i) && kvs::textDrawGlyphSet(cv.d, cv.pix, *f, fg, gc.clip, &ops[i + kGlyphsHead], n)) {
                    // drawn from the server's copies of the glyphs
                } else {
                    glyphs.resize(static_cast<size_t>(n));
                    for (int k = 0; k < n; ++k) {
                        const size_t q = i + kGlyphsHead + 3 * static_cast<size_t>(k);
                        glyphs[static_cast<size_t>(k)] = cairo_glyph_t{ops[q], at(q + 1) / double(kvs::kTextSubPx),
                                                                       at(q + 2) / double(kvs::kTextSubPx)};
                    }
                    cairo_t* cr = gc.get();
                    cairo_set_source_rgb(cr, (fg >> 16 & 0xff) / 255.0, (fg >> 8 & 0xff) / 255.0,
                                         (fg & 0xff) / 255.0);
                    if (upright(ops, i)) {
                        cairo_set_scaled_font(cr, f->sf);
                    } else {
                        // The font's face and options under the turned matrix.
                        cairo_font_options_t* o = cairo_font_options_create();
                        cairo_scaled_font_get_font_options(f->sf, o);
                        cairo_matrix_t m;
                        cairo_matrix_init(&m, floatOf(ops[i + 3]), floatOf(ops[i + 4]), floatOf(ops[i + 5]),
                                          floatOf(ops[i + 6]), 0, 0);
                        cairo_set_font_face(cr, kvs::textFace(*f));
                        cairo_set_font_matrix(cr, &m);
                        cairo_set_font_options(cr, o);
                        cairo_font_options_destroy(o);
                    }
                    cairo_show_glyphs(cr, glyphs.data(), n);
                    cairo_surface_flush(gc.surface);
                }
                i += kGlyphsHead + 3 * static_cast<size_t>(n);
                break;
            }
            case kWidth:
                XSetLineAttributes(cv.d, cv.gc, ops[i + 1], LineSolid, CapButt, JoinMiter);
                i += 2;
                break;
            default:  // kSeg
                XSetForeground(cv.d, cv.gc, fg);
                XSetFunction(cv.d, cv.gc, GXcopy);
                XDrawLine(cv.d, cv.pix, cv.gc, at(i + 1), at(i + 2), at(i + 3), at(i + 4));
                i += 5;
                break;
        }
    }
}

// Draws the line on the print sheet's page, or encodes its window drawing into *out.
void drawLine(TextEdit* r, Engine* e, const Line& l, RunWalk& walk, DrawnLine* out) {
    OpSink sink{out};
    if (out) out->ops.clear();
    cairo_t* pc = kvs::detail::xPrintContext();
    const double upx = unitsPerPxX(), upy = unitsPerPxY();
    for (int k = l.start; k < l.end;) {
        const Run& run = walk.at(k);
        int m = std::min(l.end, walk.end());
        for (int q = k; q < m; ++q)
            if (e->text[q] == 10) {
                m = q;
                break;
            }
        if (m == k) {
            ++k;
            continue;
        }
        const kvs::TextFont& f = fontOf(r, run);
        unsigned long pixel =
            run.useFg ? static_cast<unsigned long>(run.a.fgPixel) : rgbOfPacked(run.a.colour);
        if (!pc) {
            sink.put(kFg);
            sink.put(static_cast<unsigned>(pixel));
        }
        double c, s, sh;
        turn(e, run, &c, &s, &sh);
        const bool straight = std::fabs(s) < 1e-9 && std::fabs(sh) < 1e-9 && c > 0;
        const int voff = zoomed(run.a.vOffset, zy(r)), hoff = zoomed(run.a.hOffset, zx(r));
        const int by = l.baseline - voff;
        if (pc) {
            printRun(pc, r, e, f, pixel, k, m, hoff, by, c, s, sh, straight);
        } else if (f.sf) {
            // Each glyph where the engine measured it, turned about the position with its face
            // under the same matrix (y down, as the print's).
            const double p = f.size;
            const double mx[4] = {p * c, -p * s, p * (sh * c + s), p * (c - sh * s)};
            const size_t count = sink.beginGlyphs(&f, mx);
            // An upright line's baseline on a whole row, so that its glyphs' rows are known.
            const int straightY = static_cast<int>(roundAway((r->posY + static_cast<double>(by)) / upy) * kvs::kTextSubPx);
            for (int q = k; q < m; ++q) {
                const unsigned short ch = e->text[q];
                if (ch <= 32) continue;
                double ox = e->table[q].x + hoff, oy = by;
                if (!straight) mapPt(c, s, sh, e->table[q].x + hoff, by, &ox, &oy);
                sink.glyph(GlyphAt{kvs::textGlyphIndex(f, ch),
                                   static_cast<int>(roundAway((r->posX + ox) / upx * kvs::kTextSubPx)),
                                   straight ? straightY : static_cast<int>(roundAway((r->posY + oy) / upy * kvs::kTextSubPx))});
            }
            sink.endGlyphs(count);
        }
        // Ruling and strike-through along the baseline.
        int x0u = e->table[k].x + hoff, x1u = e->table[m - 1].x + e->table[m - 1].advance + hoff;
        double ys[3];
        int nys = 0;
        int thick = std::max(1, f.pixels / 14);
        if ((run.a.ruling & 3) != 0) ys[nys++] = by + 2 * upy;
        if ((run.a.ruling & 3) == 2) ys[nys++] = by + (2 + 2 * thick) * upy;
        if (run.a.flags & 4u) ys[nys++] = by - f.ascent * upy / 3;
        if (!pc) {
            sink.put(kWidth);
            sink.put(static_cast<unsigned>(thick));
        }
        for (int y = 0; y < nys; ++y) {
            const double yy = ys[y];
            double ax, ay, bx, byy;
            mapPt(c, s, sh, x0u, yy, &ax, &ay);
            mapPt(c, s, sh, x1u, yy, &bx, &byy);
            if (pc) {
                // On the pixel rows the window's line covers.
                const double off = (thick % 2) * 0.5;
                cairo_set_operator(pc, CAIRO_OPERATOR_OVER);
                cairo_set_source_rgb(pc, (pixel >> 16 & 0xff) / 255.0, (pixel >> 8 & 0xff) / 255.0,
                                     (pixel & 0xff) / 255.0);
                cairo_set_line_width(pc, thick);
                cairo_set_line_cap(pc, CAIRO_LINE_CAP_BUTT);
                cairo_move_to(pc, toPxX(r->posX + ax) + off, toPxY(r->posY + ay) + off);
                cairo_line_to(pc, toPxX(r->posX + bx) + off, toPxY(r->posY + byy) + off);
                cairo_stroke(pc);
                continue;
            }
            const int sx0 = toPxX(r->posX + ax), sy0 = toPxY(r->posY + ay), sx1 = toPxX(r->posX + bx),
                      sy1 = toPxY(r->posY + byy);
            sink.put(kSeg);
            sink.puti(sx0);
            sink.puti(sy0);
            sink.puti(sx1);
            sink.puti(sy1);
        }
        k = m;
    }
}

// Each value a line's window drawing is made of, in order, to the sink: the display's scale and
// the text's position, the line's baseline, and each run's piece of it (its font, colour, turn,
// offsets, ruling) with its characters and their layout entries (where they were placed, how
// wide). Two lines that give the same values encode to the same requests. Stops at the first
// value the sink refuses.
struct Scale {
    double upx, upy;  // window units a pixel
    // Each run's font, found once a display: every line's inputs name it.
    mutable std::vector<const kvs::TextFont*> fonts;
    const kvs::TextFont& fontOf(TextEdit* r, Engine* e, const RunWalk& walk, const Run& run) const {
        if (e->runs.empty() || walk.i >= e->runs.size()) return kvs::te::fontOf(r, run);
        if (fonts.size() != e->runs.size()) fonts.assign(e->runs.size(), nullptr);
        const kvs::TextFont*& f = fonts[walk.i];
        if (!f) f = &kvs::te::fontOf(r, run);
        return *f;
    }
};
template <class Sink>
bool lineInputs(TextEdit* r, Engine* e, const Line& l, RunWalk& walk, const Scale& sc, Sink& sink) {
    const auto halves = [&](uint64_t v) {
        return sink(static_cast<unsigned>(v)) && sink(static_cast<unsigned>(v >> 32));
    };
    uint64_t ux, uy;
    std::memcpy(&ux, &sc.upx, sizeof ux);
    std::memcpy(&uy, &sc.upy, sizeof uy);
    if (!halves(ux) || !halves(uy) || !sink(static_cast<unsigned>(r->posX)) || !sink(static_cast<unsigned>(r->posY)) ||
        !sink(static_cast<unsigned>(l.baseline)) || !sink(static_cast<unsigned>(l.end - l.start)))
        return false;
    // Each run's piece with its characters, line ends among them (the drawing breaks its pieces
    // there), each where it was laid out and as wide.
    for (int k = l.start; k < l.end;) {
        const Run& run = walk.at(k);
        const int m = std::min(l.end, walk.end());
        const kvs::TextFont& f = sc.fontOf(r, e, walk, run);
        const unsigned long pixel =
            run.useFg ? static_cast<unsigned long>(run.a.fgPixel) : rgbOfPacked(run.a.colour);
        if (!sink(static_cast<unsigned>(m - k)) || !halves(reinterpret_cast<uintptr_t>(&f)) ||
            !sink(static_cast<unsigned>(pixel)) || !sink(static_cast<unsigned>(e->field[0] + run.a.angle)) ||
            !sink(static_cast<unsigned>(e->field[3] + run.a.shear)) ||
            !sink(static_cast<unsigned>(zoomed(run.a.vOffset, zy(r)))) ||
            !sink(static_cast<unsigned>(zoomed(run.a.hOffset, zx(r)))) || !sink(static_cast<unsigned>(run.a.ruling)) ||
            !sink(static_cast<unsigned>(run.a.flags)) || !sink.chars(e->text.data() + k, e->table.data() + k, m - k))
            return false;
        k = m;
    }
    return true;
}

// A piece of a line's characters in a key: the layout's entries as they are (a line moved
// down or up differs in its line numbers and is encoded again), then the characters, two to a
// value.
constexpr size_t entryWords = sizeof(KvtLayoutEntry) / sizeof(unsigned);
static_assert(sizeof(KvtLayoutEntry) % sizeof(unsigned) == 0);
inline size_t charWords(int n) {
    return entryWords * static_cast<size_t>(n) + (static_cast<size_t>(n) + 1) / 2;
}

// Writes a line's inputs (a key); takes every value.
struct KeyWriter {
    std::vector<unsigned>& key;
    bool operator()(unsigned v) {
        key.push_back(v);
        return true;
    }
    bool chars(const unsigned short* text, const KvtLayoutEntry* at, int n) {
        const size_t from = key.size();
        key.resize(from + charWords(n), 0);
        std::memcpy(key.data() + from, at, sizeof(KvtLayoutEntry) * static_cast<size_t>(n));
        std::memcpy(key.data() + from + entryWords * static_cast<size_t>(n), text, sizeof(unsigned short) * static_cast<size_t>(n));
        return true;
    }
};
// Reads a key back against a line's inputs; refuses the first value that differs.
struct KeyReader {
    const std::vector<unsigned>& key;
    size_t i = 0;
    bool operator()(unsigned v) { return i < key.size() && key[i++] == v; }
    bool chars(const unsigned short* text, const KvtLayoutEntry* at, int n) {
        const size_t words = charWords(n);
        if (key.size() - i < words) return false;
        const unsigned* p = key.data() + i;
        i += words;
        return std::memcmp(p, at, sizeof(KvtLayoutEntry) * static_cast<size_t>(n)) == 0 &&
               std::memcmp(p + entryWords * static_cast<size_t>(n), text, sizeof(unsigned short) * static_cast<size_t>(n)) == 0;
    }
};

// The line's window drawing: the one of the last display when a line of it had the same inputs
// (typing changes a line or two; the others are only moved along the text), taken from then,
// else encoded anew. from: the first line of then not yet looked at, lines staying in order.
// Returns the line of then taken, or -1.
long long encodeLine(TextEdit* r, Engine* e, const Line& l, RunWalk& walk, const Scale& sc,
                     std::vector<DrawnLine>& then, size_t& from, DrawnLine* out) {
    for (size_t j = from; j < then.size(); ++j) {
        if (then[j].key.empty()) continue;
        KeyReader read{then[j].key};
        if (lineInputs(r, e, l, walk, sc, read) && read.i == then[j].key.size()) {
            std::swap(*out, then[j]);
            then[j].ops.clear();
            then[j].key.clear();
            then[j].onPaper = false;
            from = j + 1;
            return static_cast<long long>(j);
        }
    }
    drawLine(r, e, l, walk, out);
    extentOf(*out);
    out->key.clear();
    KeyWriter write{out->key};
    lineInputs(r, e, l, walk, sc, write);
    return -1;
}

void drawBullet(void* w, TextEdit* r, Engine* e, const Line& l) {
    const Run& pr = runAt(e, l.para);
    if (!pr.hasBullet || !pr.bullet.draw) return;
    TextBullet b = pr.bullet;
    std::vector<unsigned char> attr = pr.battr;
    b.attr = attr.empty() ? nullptr : attr.data();
    KvtParagraph para{static_cast<int>(pr.a.size * 1000LL / 720000), &b, r, l.para};
    KvColorEntry colour{};
    colour.cyan = static_cast<uint8_t>(pr.a.colour >> 24);
    colour.magenta = static_cast<uint8_t>(pr.a.colour >> 16);
    colour.yellow = static_cast<uint8_t>(pr.a.colour >> 8);
    colour.black = static_cast<uint8_t>(pr.a.colour);
    // The bullet's top on its paragraph font's ascent above the baseline: a line made taller by
    // a larger character (or its spacing) lowers the text, and the bullet with it.
    const int ascent = static_cast<int>(std::lround(fontOf(r, pr).ascent * unitsPerPxY()));
    KvtPoint at{r->posX + l.bulletX, r->posY + std::max(l.top, l.baseline - ascent)};
    (void)w;
    b.draw(&para, &colour, &at, 0, pr.useFg ? 1 : 0);
}

// Pixels of the pixmap: x0 to x1 and y0 to y1, the ends left out.
struct PixelBox {
    int x0, y0, x1, y1;
};

// Where a line of one run's upright glyphs, and nothing else, has its glyphs in its requests
// ([kFg fg] [kGlyphs ...] [kWidth t]); 0 for any other line.
size_t simpleGlyphs(const std::vector<unsigned>& ops) {
    constexpr size_t g = 2;
    if (ops.size() < g + kGlyphsHead + 2 || ops[0] != kFg || ops[g] != kGlyphs) return 0;
    const size_t end = g + kGlyphsHead + 3 * static_cast<size_t>(ops[g + 7]);
    if (end + 2 != ops.size() || ops[end] != kWidth || !upright(ops, g) || !fontIn(ops, g)->sf) return 0;
    return g;
}

// A line changed where only it and the line it replaces touch their rows, as most lines a
// keystroke changes are: only its pixels from the leftmost column of a glyph that differs from
// the old line's (old or new) need be made again. They are cleared from there (x) and drawn by
// the glyphs that reach them (from `from` on). To the left the pixmap has the glyphs the two
// lines share, which the glyphs drawn again may cover once more: the same pixels.
struct Tail {
    int from = 0;  // the first glyph drawn
    int x = 0;     // the first pixel column cleared
};
bool tailOf(const std::vector<unsigned>& now, const std::vector<unsigned>& old, Tail* t) {
    const size_t g = simpleGlyphs(now);
    if (!g || simpleGlyphs(old) != g || !std::equal(now.begin(), now.begin() + g + 7, old.begin())) return false;
    const int nn = static_cast<int>(now[g + 7]), no = static_cast<int>(old[g + 7]);
    const kvs::TextFont& f = *fontIn(now, g);
    auto glyph = [&](int k) { return g + kGlyphsHead + 3 * static_cast<size_t>(k); };
    auto pixels = [&](const std::vector<unsigned>& ops, int k) {
        const size_t q = glyph(k);
        return kvs::textGlyphPixels(f, ops[q], ops[q + 1], ops[q + 2]);
    };
    int d = 0;
    while (d < nn && d < no && std::equal(now.begin() + glyph(d), now.begin() + glyph(d) + 3, old.begin() + glyph(d)))
        ++d;
    if (d == nn && d == no) return false;
    int x = INT_MAX;
    for (int k = d; k < nn; ++k)
        if (const kvs::GlyphPixels p = pixels(now, k); p.x1 > p.x0) x = std::min(x, p.x0);
    for (int k = d; k < no; ++k)
        if (const kvs::GlyphPixels p = pixels(old, k); p.x1 > p.x0) x = std::min(x, p.x0);
    if (x == INT_MAX) return false;  // what differs covers no pixel
    int from = d;
    for (int k = 0; k < d; ++k)
        if (const kvs::GlyphPixels p = pixels(now, k); p.x1 > x) {
            from = k;
            break;
        }
    t->from = from;
    t->x = x;
    return true;
}

// The line's requests with only its glyphs from `from` on.
std::vector<unsigned> tailOps(const std::vector<unsigned>& ops, int from) {
    const size_t g = simpleGlyphs(ops);
    const int n = static_cast<int>(ops[g + 7]);
    std::vector<unsigned> out(ops.begin(), ops.begin() + static_cast<long>(g + kGlyphsHead));
    out[g + 7] = static_cast<unsigned>(n - from);
    out.insert(out.end(), ops.begin() + static_cast<long>(g + kGlyphsHead + 3 * static_cast<size_t>(from)), ops.end());
    return out;
}

// What sendChanged found of each line, now and then; kept from one display to the next, as the
// lines are.
struct LineMarks {
    std::vector<char> keep;          // now: not sent again
    std::vector<char> thenKept;      // then: a line of now is it
    std::vector<char> paired;        // then: a Tail replaces it
    std::vector<char> inTail;        // then: as paired, for the clearing
    std::vector<long long> partner;  // now: the line of then its Tail replaces, or -1
    std::vector<Tail> tails;
    std::vector<char> put;  // now: its tail put as an image, drawn already
};

// The steps of sendChanged, in order.
struct LineSender {
    const Canvas& cv;
    const int* clip;
    const PixelBox* paper;
    const kvs::Backdrop& back;
    std::vector<DrawnLine>& now;
    std::vector<DrawnLine>& then;
    LineMarks& m;

    void start() {
        m.keep.assign(now.size(), 0);
        m.put.assign(now.size(), 0);
        m.thenKept.assign(then.size(), 0);
        m.partner.assign(now.size(), -1);
        m.tails.assign(now.size(), Tail{});
    }

    // Lines stay in order: each is matched with the first unmatched equal line of then.
    void keepUnchanged(const std::vector<long long>& taken) {
        size_t from = 0;
        for (size_t i = 0; i < now.size(); ++i) {
            if (taken[i] >= 0) {  // the line of then itself, rows and all
                m.thenKept[static_cast<size_t>(taken[i])] = 1;
                m.keep[i] = 1;
                from = static_cast<size_t>(taken[i]) + 1;
                continue;
            }
            for (size_t j = from; j < then.size(); ++j) {
                if (then[j].ops.size() == now[i].ops.size() && then[j].ops == now[i].ops) {
                    m.thenKept[j] = 1;
                    m.keep[i] = 1;
                    now[i].y0 = then[j].y0, now[i].y1 = then[j].y1;
                    now[i].onPaper = then[j].onPaper;
                    from = j + 1;
                    break;
                }
            }
        }
    }

    // Every line of now and the lines of then not drawn again, by their first row; a kept line
    // that shares a row with any other is sent.
    void sendSharingRows() {
        struct Span {
            int y0, y1;
            long long line;  // index into now, or -1
        };
        static std::vector<Span> spans;
        spans.clear();
        for (size_t i = 0; i < now.size(); ++i)
            if (!now[i].ops.empty()) spans.push_back(Span{now[i].y0, now[i].y1, static_cast<long long>(i)});
        for (size_t j = 0; j < then.size(); ++j)
            if (!m.thenKept[j] && !then[j].ops.empty()) spans.push_back(Span{then[j].y0, then[j].y1, -1});
        std::sort(spans.begin(), spans.end(), [](const Span& x, const Span& y) { return x.y0 < y.y0; });
        int reach = -kAllRows - 1;  // the lowest row reached by the spans before
        for (size_t k = 0; k < spans.size(); ++k) {
            const bool shared =
                reach >= spans[k].y0 || (k + 1 < spans.size() && spans[k + 1].y0 <= spans[k].y1);
            if (shared && spans[k].line >= 0) m.keep[static_cast<size_t>(spans[k].line)] = 0;
            reach = std::max(reach, spans[k].y1);
        }
    }

    // Each line sent that replaces one of then on rows of their own, from where the two differ.
    void pairTails() {
        m.paired.assign(then.size(), 0);
        auto meets = [](const DrawnLine& l, int y0, int y1) {
            return !l.ops.empty() && l.y0 <= y1 && y0 <= l.y1;
        };
        for (size_t i = 0; i < now.size(); ++i) {
            if (m.keep[i]) continue;
            for (size_t j = 0; j < then.size(); ++j) {
                if (m.thenKept[j] || m.paired[j] || !then[j].onPaper || !meets(then[j], now[i].y0, now[i].y1))
                    continue;
                // Within the old line's rows (the rows the paper was last cleared on for it).
                Tail t;
                if (now[i].y0 < then[j].y0 || now[i].y1 > then[j].y1 || !tailOf(now[i].ops, then[j].ops, &t))
                    break;
                // On rows of their own: no other line, now or then, meets the two's.
                const int y0 = std::min(now[i].y0, then[j].y0), y1 = std::max(now[i].y1, then[j].y1);
                bool alone = true;
                for (size_t k = 0; alone && k < now.size(); ++k) alone = k == i || !meets(now[k], y0, y1);
                for (size_t k = 0; alone && k < then.size(); ++k)
                    alone = k == j || m.thenKept[k] || !meets(then[k], y0, y1);
                if (alone) {
                    m.partner[i] = static_cast<long long>(j);
                    m.tails[i] = t;
                    m.paired[j] = 1;
                }
                break;
            }
        }
    }

    // The paper's part of the box as what lies behind the text (the end x1 left out).
    void fill(int x0, int y0, int y1, int x1 = INT_MAX) const {
        x0 = std::max(x0, paper->x0);
        x1 = std::min(x1, paper->x1);
        if (x1 > x0) kvs::textPutBackdrop(cv.d, cv.pix, cv.gc, back, x0, y0, x1, y1);
    }

    // A tail's rows cleared from its first changed column, with its glyphs put as one image in
    // the same request where it is all on the paper within the clip (then drawn already).
    void clearTail(size_t i) {
        const DrawnLine& o = then[static_cast<size_t>(m.partner[i])];
        const int top = std::min(now[i].y0, o.y0), bottom = std::max(now[i].y1, o.y1) + 1;
        const int y0 = std::max(top, paper->y0), y1 = std::min(bottom, paper->y1);
        if (y1 <= y0) return;
        // The pixels a tail's image may cover: the paper's, within the display's clip and the
        // pixmap (x0, y0, x1, y1).
        int limit[4] = {std::max(paper->x0, 0), std::max(paper->y0, 0), std::min(paper->x1, cv.w),
                        std::min(paper->y1, cv.h)};
        if (clip[2] >= 0) {
            limit[0] = std::max(limit[0], clip[0]), limit[1] = std::max(limit[1], clip[1]);
            limit[2] = std::min(limit[2], clip[0] + clip[2]), limit[3] = std::min(limit[3], clip[1] + clip[3]);
        }
        // Past the ink of both the paper is already clear: the old line was drawn on it.
        const int right = std::max(now[i].x1, o.x1);
        // The glyphs drawn from the left reach no further than the cleared part.
        const std::vector<unsigned>& ops = now[i].ops;
        const size_t g = simpleGlyphs(ops);
        const Tail& t = m.tails[i];
        if (top >= limit[1] && bottom <= limit[3] && t.x >= limit[0] && right <= limit[2] &&
            kvs::textPutGlyphBox(cv.d, cv.pix, cv.gc, *fontIn(ops, g), ops[1], back, t.x, y0, right, y1,
                                 &ops[g + kGlyphsHead + 3 * static_cast<size_t>(t.from)],
                                 static_cast<int>(ops[g + 7]) - t.from)) {
            m.put[i] = 1;
            return;
        }
        fill(t.x, y0, y1, right);
    }

    // A character deleted, or moved along by one typed before it, leaves nothing behind. Each
    // row is cleared once: a line sent mostly stands where the one it replaces stood.
    void clearPaper(bool same, bool oldRows) {
        static std::vector<std::pair<int, int>> rows;  // [y0, y1)
        rows.clear();
        m.inTail.assign(then.size(), 0);
        for (size_t i = 0; i < now.size(); ++i)
            if (m.partner[i] >= 0) m.inTail[static_cast<size_t>(m.partner[i])] = 1;
        auto clear = [&](const DrawnLine& l) {
            const int y0 = std::max(l.y0, paper->y0), y1 = std::min(l.y1 + 1, paper->y1);
            if (!l.ops.empty() && y1 > y0) rows.emplace_back(y0, y1);
        };
        for (size_t j = 0; j < then.size(); ++j)
            if (((same && !m.thenKept[j]) || (!same && oldRows)) && !m.inTail[j]) clear(then[j]);
        for (size_t i = 0; i < now.size(); ++i) {
            if (m.keep[i]) continue;
            if (m.partner[i] < 0)
                clear(now[i]);
            else
                clearTail(i);
        }
        std::sort(rows.begin(), rows.end());
        for (size_t k = 0; k < rows.size();) {
            const int y0 = rows[k].first;
            int y1 = rows[k].second;
            for (++k; k < rows.size() && rows[k].first <= y1; ++k) y1 = std::max(y1, rows[k].second);
            fill(paper->x0, y0, y1);
        }
    }

    // The lines not kept, a tail from its first glyph drawn again, but those put already.
    void send(GlyphCanvas& gc) {
        for (size_t i = 0; i < now.size(); ++i)
            if (!m.keep[i]) {
                const bool tail = m.partner[i] >= 0;
                if (!m.put[i]) sendOps(cv, gc, tail ? tailOps(now[i].ops, m.tails[i].from) : now[i].ops);
                now[i].onPaper = paper != nullptr;
                ++g().linesSent;
                if (tail) ++g().tailsSent;
                if (m.put[i]) ++g().tailsPut;
            }
    }
};

// Sends the lines just encoded (e->drawing). With the pixmap as the last display left it (same),
// a line encoded exactly as then is not sent again when no other line, now or then, may touch
// its rows: its pixels are already those its requests make, whatever the order. With paper, the
// rows of the lines sent and of the lines of then not drawn again (those of every line of then
// when oldRows) are first cleared within it to what lies behind the text (back: white paper
// without a backdrop); a line that replaces one of then on its own rows, where the last display
// left the paper as now, is cleared and drawn only from where it differs (Tail): the pixels are
// the same as if the whole line were.
void sendChanged(const Canvas& cv, Engine* e, const std::vector<long long>& taken, bool same, const int* clip,
                 const PixelBox* paper, const kvs::Backdrop& back, bool oldRows, bool samePaper) {
    static LineMarks marks;
    LineSender s{cv, clip, paper, back, e->drawing, e->drawn, marks};
    s.start();
    if (same) {
        s.keepUnchanged(taken);
        s.sendSharingRows();
        if (paper && samePaper) s.pairTails();
    }
    if (paper && paper->x1 > paper->x0) s.clearPaper(same, oldRows);
    GlyphCanvas gc{cv, clip};
    s.send(gc);
}

// What the page holds behind the edited text, from the pixmap the library's redraw has just drawn
// the page into, the text not yet on it: within the display's clip, or the whole pixmap when
// there is no backdrop yet (the text stood nowhere else: the redraw that starts an edit clears
// the text's area). None where the pixmap's pixels are not 32-bit 0xRRGGBB.
void takeBackdrop(const Canvas& cv, Engine* e, const int* clip) {
    const bool anew =
        !e->backdropOk || e->backdropPix != cv.pix || e->backdropW != cv.w || e->backdropH != cv.h;
    int x0 = 0, y0 = 0, x1 = cv.w, y1 = cv.h;
    if (!anew && clip[2] >= 0) {
        x0 = std::max(x0, clip[0]), y0 = std::max(y0, clip[1]);
        x1 = std::min(x1, clip[0] + clip[2]), y1 = std::min(y1, clip[1] + clip[3]);
    }
    if (x1 <= x0 || y1 <= y0) return;
    XImage* img = XGetImage(cv.d, cv.pix, x0, y0, static_cast<unsigned>(x1 - x0),
                            static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap);
    // A pixmap's image names no colour masks: the screen's visual has them.
    const Visual* v = DefaultVisual(cv.d, DefaultScreen(cv.d));
    const bool rgb = img && img->bits_per_pixel == 32 && v->red_mask == 0xff0000 && v->green_mask == 0xff00 &&
                     v->blue_mask == 0xff && img->byte_order == LSBFirst &&
                     std::endian::native == std::endian::little;
    if (rgb) {
        if (anew) e->backdrop.assign(static_cast<size_t>(cv.w) * static_cast<size_t>(cv.h), 0xffffffu);
        for (int y = y0; y < y1; ++y) {
            const auto* from = reinterpret_cast<const uint32_t*>(img->data + static_cast<size_t>(y - y0) *
                                                                                 img->bytes_per_line);
            uint32_t* to = e->backdrop.data() + static_cast<size_t>(y) * static_cast<size_t>(cv.w) + x0;
            for (int x = 0; x < x1 - x0; ++x) to[x] = from[x] & 0xffffffu;
        }
        e->backdropPix = cv.pix, e->backdropW = cv.w, e->backdropH = cv.h;
    }
    e->backdropOk = rgb;
    if (img) XDestroyImage(img);
}

// Inverts the boxes of the pixmap, as a highlight is shown and lifted.
void invert(const Canvas& cv, const std::vector<XRectangle>& boxes) {
    kvs::detail::xDrew();  // over the lines: the next display sends them all
    clipEngineGC(cv.d, cv.gc, nullptr);
    XSetFunction(cv.d, cv.gc, GXxor);
    XSetForeground(cv.d, cv.gc, 0xFFFFFF);
    if (!boxes.empty())
        XFillRectangles(cv.d, cv.pix, cv.gc, const_cast<XRectangle*>(boxes.data()),
                        static_cast<int>(boxes.size()));
    XSetFunction(cv.d, cv.gc, GXcopy);
}

// A highlight still shown over a text whose layout has changed since is lifted before the text
// is drawn again, where it was shown: left on, what is left of it beside the lines drawn again
// would stay on the window after the selection went.
void liftStaleHilites(const Canvas& cv, Engine* e) {
    for (size_t i = 0; i < e->hilites.size();) {
        if (e->hilites[i].serial == e->layoutSerial) {
            ++i;
            continue;
        }
        invert(cv, e->hilites[i].boxes);
        e->hilites.erase(e->hilites.begin() + static_cast<long>(i));
    }
}

// The area the text covered since the edit began grows to hold the box (window units).
void showArea(Engine* e, int x0, int y0, int x1, int y1) {
    if (!e->shownAny) {
        e->shown[0] = x0, e->shown[1] = y0, e->shown[2] = x1, e->shown[3] = y1;
    } else {
        e->shown[0] = std::min(e->shown[0], x0), e->shown[1] = std::min(e->shown[1], y0);
        e->shown[2] = std::max(e->shown[2], x1), e->shown[3] = std::max(e->shown[3], y1);
    }
    e->shownAny = true;
}

// Shows the record's cursor on w's window: a line down its line at the record's cursor.
void showCursor(void* w, TextEdit* r, Engine* e) {
    layout(r);
    KvtPoint p{};
    pointAtIndex(r, r->cursor, &p);
    int top = 0, bot = 0;
    if (!e->lines.empty()) {
        const int n = static_cast<int>(e->text.size());
        // The text's end is on the last line: after a final line feed, the empty line it begins.
        const int li = r->cursor < n && !e->table.empty() ? e->table[std::max(r->cursor, 0)].line
                                                          : static_cast<int>(e->lines.size()) - 1;
        const Line& l = e->lines[static_cast<size_t>(std::clamp<int>(li, 0, static_cast<int>(e->lines.size()) - 1))];
        top = l.top, bot = l.bottom;
    }
    kvs::detail::xSetCaret(w, true, toPxX(p.x), toPxY(r->posY + top), toPxY(r->posY + bot) - 2);
    e->cursorOn = true;
    e->cursorShell = w;
    e->cursorRecord = r;
    g().lastCursor = e;
}

// The area the text has covered since the edit started grows to hold it where it is now, the
// glyphs' pixels and the bullets with it.
void growShownArea(TextEdit* r, Engine* e) {
    // A text shown somewhere else in the window (the view scrolled, and was drawn again) stands
    // only where it is now: the area it covered starts again.
    if (r->posX != e->shownAt[0] || r->posY != e->shownAt[1]) {
        // What lay behind it is elsewhere in the window too.
        e->shownAny = false;
        e->backdropOk = false;
    }
    e->shownAt[0] = r->posX, e->shownAt[1] = r->posY;
    {
        KvtRect b{};
        boundsOf(r, 0, -1, &b);
        if (b.w > 0 || b.h > 0) {
            // Glyphs snap to whole pixels: the area grows by one pixel each way to hold them.
            const int px = static_cast<int>(std::ceil(unitsPerPxX())),
                      py = static_cast<int>(std::ceil(unitsPerPxY()));
            const int x0 = r->posX + b.x - px, y0 = r->posY + b.y - py, x1 = r->posX + b.x + b.w + px,
                      y1 = r->posY + b.y + b.h + py;
            showArea(e, x0, y0, x1, y1);
        }
        // And the bullets beside the lines: the rows a display clears reach over them, and a
        // bullet whose paragraph went is cleared with them.
        const int px = static_cast<int>(std::ceil(unitsPerPxX())),
                  py = static_cast<int>(std::ceil(unitsPerPxY()));
        for (const Line& l : e->lines)
            if (l.bullet)
                showArea(e, r->posX + l.bulletX - px, r->posY + l.top - py,
                         r->posX + std::max(l.x, l.bulletX) + px, r->posY + l.bottom + py);
    }
}

// Encodes the lines for the window's pixmap and sends those that changed since the last display
// (sendChanged), over what lies behind the text in an edit.
void displayInWindow(const Canvas& cv, TextEdit* r, Engine* e, RunWalk& walk, const int* clipNow) {
    e->drawing.resize(e->lines.size());
    size_t from = 0;
    const Scale sc{unitsPerPxX(), unitsPerPxY(), {}};
    std::vector<long long> taken(e->lines.size());
    for (size_t i = 0; i < e->lines.size(); ++i)
        taken[i] = encodeLine(r, e, e->lines[i], walk, sc, e->drawn, from, &e->drawing[i]);
    // The area grows to what the lines draw: a glyph reaching past its advance, a ruling
    // under the blanks that end a line.
    for (const DrawnLine& l : e->drawing) {
        if (l.ops.empty() || l.x1 <= l.x0 || l.x0 <= -kAllRows || l.x1 >= kAllRows) continue;
        const int x0 = static_cast<int>(std::floor(l.x0 * sc.upx)),
                  y0 = static_cast<int>(std::floor(l.y0 * sc.upy)),
                  x1 = static_cast<int>(std::ceil(l.x1 * sc.upx)),
                  y1 = static_cast<int>(std::ceil((l.y1 + 1) * sc.upy));
        showArea(e, x0, y0, x1, y1);
    }
    const bool same = e->drawnValid && e->drawnPix == cv.pix &&
                      e->drawnGen == kvs::detail::xDrawGeneration() &&
                      std::equal(clipNow, clipNow + 4, e->drawnClip);
    // The text's area since the edit started, as the edit's close redraws it.
    const PixelBox paper{toPxX(e->shown[0]), toPxY(e->shown[1]), toPxX(e->shown[2]), toPxY(e->shown[3])};
    const bool samePaper = paper.x0 == e->drawnPaper[0] && paper.y0 == e->drawnPaper[1] &&
                           paper.x1 == e->drawnPaper[2] && paper.y1 == e->drawnPaper[3];
    if (e->editing && e->pageRedrawn) {
        takeBackdrop(cv, e, clipNow);
        e->hilites.clear();  // the page's redraw took them
    }
    e->pageRedrawn = false;
    liftStaleHilites(cv, e);
    const bool backdrop = e->editing && e->backdropOk && e->backdropPix == cv.pix && e->backdropW == cv.w &&
                          e->backdropH == cv.h;
    const kvs::Backdrop back{backdrop ? e->backdrop.data() : nullptr, cv.w, cv.h};
    sendChanged(cv, e, taken, same, clipNow,
                e->editing && (e->erasePaper || backdrop) && e->shownAny ? &paper : nullptr, back,
                e->drawnPix == cv.pix, samePaper);
    e->drawnPaper[0] = paper.x0, e->drawnPaper[1] = paper.y0, e->drawnPaper[2] = paper.x1,
    e->drawnPaper[3] = paper.y1;
    std::swap(e->drawn, e->drawing);
    std::copy(clipNow, clipNow + 4, e->drawnClip);
    e->drawnPix = cv.pix;
}

}  // namespace

void kvs::te::pageRedrawn(TextEdit* r) {
    if (r && r->engine) eng(r)->pageRedrawn = true;
}

void kvs::te::hideCursor(Engine* e) {
    if (!e || !e->cursorOn) return;
    kvs::detail::xSetCaret(e->cursorShell, false, 0, 0, 0);
    e->cursorOn = false;
}

void kvs::showTextCursorAgain() {
    Engine* e = g().lastCursor;
    if (!e || !live().count(e) || !e->cursorShell || !e->cursorRecord || e->cursorRecord->engine != e ||
        !kvs::xAvailable())
        return;
    showCursor(e->cursorShell, e->cursorRecord, e);
}

bool kvs::textOfCursor(int winId, CursorText* out) {
    Engine* e = g().lastCursor;
    if (!e || !live().count(e) || !e->cursorShell || !e->cursorRecord || e->cursorRecord->engine != e ||
        WindowIdFromShellWidget(e->cursorShell) != winId)
        return false;
    TextEdit* r = e->cursorRecord;
    layout(r);
    out->text = e->text;
    out->lines.clear();
    for (const Line& l : e->lines) out->lines.emplace_back(l.start, l.end);
    return true;
}

extern "C" {

char* dispTx(void* w, TextEdit* r, const KvtRect* rect) {
    ++g().displayCalls;
    if (!r || !r->engine) return nullptr;
    layout(r);
    Engine* e = eng(r);
    // On a print sheet the texts go to its page, not its pixmap.
    cairo_t* pc = kvs::xAvailable() ? kvs::detail::xPrintContext() : nullptr;
    Canvas cv = pc ? Canvas{} : canvasOf(w);
    if (!pc && !cv.ok()) return nullptr;
    int clipNow[4] = {0, 0, -1, 0};
    if (rect && rect->w > 0 && rect->h > 0) {
        // As the toolkit clips the page's drawing: from the pixel of the first unit to just past
        // that of the last, so that a text drawn again after an erase of the rectangle covers
        // every pixel the erase cleared.
        const int x0 = std::clamp(toPxX(rect->x), -30000, 30000),
                  y0 = std::clamp(toPxY(rect->y), -30000, 30000);
        const int x1 = std::clamp(toPxX(static_cast<double>(rect->x) + rect->w - 1) + 1, x0, 30000),
                  y1 = std::clamp(toPxY(static_cast<double>(rect->y) + rect->h - 1) + 1, y0, 30000);
        XRectangle clip{static_cast<short>(x0), static_cast<short>(y0), static_cast<unsigned short>(x1 - x0),
                        static_cast<unsigned short>(y1 - y0)};
        if (pc) {
            cairo_save(pc);
            cairo_rectangle(pc, clip.x, clip.y, clip.width, clip.height);
            cairo_clip(pc);
        } else {
            clipEngineGC(cv.d, cv.gc, &clip);
            clipNow[0] = clip.x, clipNow[1] = clip.y, clipNow[2] = clip.width, clipNow[3] = clip.height;
        }
    } else if (pc) {
        cairo_save(pc);
    } else {
        clipEngineGC(cv.d, cv.gc, nullptr);
    }
    r->stateFlags |= 0x10;
    growShownArea(r, e);
    RunWalk walk{e};
    bool bullets = false;
    for (const Line& l : e->lines) bullets = bullets || l.bullet;
    if (pc) {
        e->drawnValid = false;
        for (const Line& l : e->lines) drawLine(r, e, l, walk, nullptr);
        cairo_restore(pc);
    } else {
        displayInWindow(cv, r, e, walk, clipNow);
    }
    // Bullets draw through the library, which displays them as texts of their own.
    if (bullets) {
        // A copy: the library's drawing may lay the text out again.
        std::vector<Line> lines = e->lines;
        for (const Line& l : lines)
            if (l.bullet) drawBullet(w, r, e, l);
    }
    if (!pc) {
        // What the bullets drew is no line of ours: the next display then sends every line.
        kvs::detail::xDrew();
        e->drawnGen = kvs::detail::xDrawGeneration();
        e->drawnValid = !bullets;
        // The cursor shown stays at the record's cursor, after the character typed.
        if (e->cursorOn && e->cursorShell == w) showCursor(w, r, e);
    }
    return nullptr;
}

void kvtDrawTextCursor(void* w, TextEdit* r, int, int cursor, int anchor, int) {
    if (!r) return;
    r->cursor = cursor;
    r->anchor = anchor;
    if (!w || !r->engine || !kvs::xAvailable()) return;
    Engine* e = eng(r);
    if (e->cursorOn && e->cursorShell != w) hideCursor(e);
    showCursor(w, r, e);
}

void kvtLiftTextCursor(void*, TextEdit* r) {
    if (r && r->engine) hideCursor(eng(r));
}

void kvtHiliteText(void* w, TextEdit* r, int at, int n) {
    g().hiliteAt = at;
    g().hiliteCount = n;
    if (!r || !w || !r->engine) return;
    layout(r);
    Engine* e = eng(r);
    const int count = static_cast<int>(e->text.size());
    at = std::clamp(at, 0, count);
    n = std::clamp(n, 0, count - at);
    if (n == 0) return;
    Canvas cv = canvasOf(w);
    if (!cv.ok()) return;
    // A highlight shown is lifted by the same call: the pixels it inverted then are inverted
    // again, whatever the layout is now.
    const auto shown = std::find_if(e->hilites.begin(), e->hilites.end(),
                                    [&](const Engine::Hilite& h) { return h.at == at && h.n == n; });
    if (shown != e->hilites.end()) {
        invert(cv, shown->boxes);
        e->hilites.erase(shown);
        return;
    }
    Engine::Hilite h{at, n, e->layoutSerial, {}};
    for (const Line& l : e->lines) {
        int s = std::max(at, l.start), t = std::min(at + n, l.end);
        if (t <= s) continue;
        int x0 = e->table[s].x, x1 = e->table[t - 1].x + e->table[t - 1].advance;
        int px0 = toPxX(r->posX + x0), px1 = toPxX(r->posX + x1);
        int py0 = toPxY(r->posY + l.top), py1 = toPxY(r->posY + l.bottom);
        if (px1 > px0 && py1 > py0)
            h.boxes.push_back(XRectangle{static_cast<short>(std::clamp(px0, -30000, 30000)),
                                         static_cast<short>(std::clamp(py0, -30000, 30000)),
                                         static_cast<unsigned short>(std::min(px1 - px0, 30000)),
                                         static_cast<unsigned short>(std::min(py1 - py0, 30000))});
    }
    invert(cv, h.boxes);
    e->hilites.push_back(std::move(h));
}

void kvtStartEdit(TextEdit* r, int, int, int eraseColour) {
    if (!r || !r->engine) return;
    Engine* e = eng(r);
    e->shownAny = false;
    e->editing = true;
    e->backdropOk = false;
    // A colour the edit erases with is the document's, which the engine does not know: without
    // a backdrop only the paper is cleared to.
    e->erasePaper = eraseColour == 0;
}
}  // extern "C"
