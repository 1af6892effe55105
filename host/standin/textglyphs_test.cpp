// The text engine's own glyph drawing (the server's glyph sets) against cairo drawing the same
// glyphs on the same pixmap: the pixels must be the same, at every fraction of a pixel a glyph
// may start at, and the pixels the engine says a glyph covers are the ones it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kvstandin.h"

// Last: Xlib's macros (None, Bool) would change the names of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include "textfonts.h"
#include "xconn.h"

namespace {

constexpr int kW = 900, kH = 400;
constexpr unsigned long kInk = 0x2050A0, kWhite = 0xFFFFFF;

struct Pix {
    Display* d;
    Pixmap pm;
    GC gc;
    explicit Pix(Display* dpy) : d(dpy) {
        pm = XCreatePixmap(d, DefaultRootWindow(d), kW, kH, static_cast<unsigned>(DefaultDepth(d, DefaultScreen(d))));
        gc = XCreateGC(d, pm, 0, nullptr);
        XSetForeground(d, gc, kWhite);
        XFillRectangle(d, pm, gc, 0, 0, kW, kH);
    }
    ~Pix() {
        XFreeGC(d, gc);
        XFreePixmap(d, pm);
    }
    std::vector<uint32_t> pixels() const {
        XImage* im = XGetImage(d, pm, 0, 0, kW, kH, AllPlanes, ZPixmap);
        std::vector<uint32_t> out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) out.push_back(static_cast<uint32_t>(XGetPixel(im, x, y)) & 0xFFFFFF);
        XDestroyImage(im);
        return out;
    }
};

// Each library character of the font at its own fraction of a pixel (every 64th in turn), in
// rows: index, x and y in 64ths, as the engine encodes them.
std::vector<unsigned> glyphGrid(const kvs::TextFont& f) {
    std::vector<unsigned> g;
    const int cell = static_cast<int>(f.size * 1.2) + 2, perRow = (kW - 40) / cell;
    int i = 0;
    for (int c = 33; c < 256; ++c) {
        // A symbol face's own glyphs by number.
        const unsigned long index =
            f.symbolic ? static_cast<unsigned long>(c - 32) : kvs::textGlyphIndex(f, static_cast<unsigned short>(c));
        if (!index) continue;
        const int x = (20 + (i % perRow) * cell) * 64 + i % 64, y = (static_cast<int>(f.size) + 4 + (i / perRow) * cell) * 64;
        g.insert(g.end(), {static_cast<unsigned>(index), static_cast<unsigned>(x), static_cast<unsigned>(y)});
        ++i;
    }
    return g;
}

void cairoDraw(const Pix& p, const kvs::TextFont& f, const std::vector<unsigned>& g) {
    cairo_surface_t* s =
        cairo_xlib_surface_create(p.d, p.pm, DefaultVisual(p.d, DefaultScreen(p.d)), kW, kH);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, (kInk >> 16) / 255.0, (kInk >> 8 & 0xff) / 255.0, (kInk & 0xff) / 255.0);
    cairo_set_scaled_font(cr, f.sf);
    std::vector<cairo_glyph_t> gl;
    for (size_t k = 0; k + 2 < g.size(); k += 3)
        gl.push_back(cairo_glyph_t{g[k], static_cast<int>(g[k + 1]) / 64.0, static_cast<int>(g[k + 2]) / 64.0});
    cairo_show_glyphs(cr, gl.data(), static_cast<int>(gl.size()));
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
}

struct TextGlyphs : ::testing::Test {
    Display* d = nullptr;
    void SetUp() override {
        kvs::reset();
        if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
        d = kvs::xDisplay();
    }
    void TearDown() override { kvs::reset(); }
};

}  // namespace

TEST_F(TextGlyphs, GlyphSetsDrawCairosPixelsAtEveryFractionOfAPixel) {
    struct Case {
        const char* font;
        int bold, italic;
        double pixels;
    };
    // Small, typed, title and zoomed sizes; upright and slanted faces, a symbol face.
    const Case cases[] = {{"Helvetica", 0, 0, 7.3},  {"Helvetica", 0, 0, 13.89}, {"Times", 1, 1, 18.5},
                          {"Courier", 0, 1, 26.0},   {"Schoolbook", 1, 0, 40.25}, {"Symbol", 0, 0, 15.0},
                          {"Helvetica", 1, 1, 61.7}};
    for (const Case& c : cases) {
        const kvs::TextFont& f = kvs::textFont(c.font, c.bold, c.italic, c.pixels);
        SCOPED_TRACE(f.face + " " + std::to_string(c.pixels));
        ASSERT_NE(f.sf, nullptr);
        const std::vector<unsigned> g = glyphGrid(f);
        ASSERT_GT(g.size(), 3u * 150);
        const int n = static_cast<int>(g.size() / 3);
        Pix byCairo(d), bySet(d);
        cairoDraw(byCairo, f, g);
        ASSERT_TRUE(kvs::textDrawGlyphSet(d, bySet.pm, f, kInk, nullptr, g.data(), n));
        const std::vector<uint32_t> want = byCairo.pixels();
        ASSERT_NE(std::count(want.begin(), want.end(), kInk), 0);
        EXPECT_TRUE(bySet.pixels() == want);
    }
}
