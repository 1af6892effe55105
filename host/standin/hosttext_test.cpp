// Host text, Windows-1252 bytes widened, drawn and measured as its characters by the text engine
// and by the toolkit's exclusive-or texts: the pictures are compared with cairo drawing the same
// characters in the engine's face, and with Xlib drawing them in the exclusive-or texts' font.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kv/drawing.h"
#include "kv/interact.h"
#include "kv/textengine.h"
#include "kv/toolkit.h"
#include "kvs_drawing.h"
#include "kvs_textcode.h"
#include "kvs_textengine.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "textfonts.h"

// Last: Xlib's macros (None, Bool) would change the names of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// "€ café — “ü”" in the host's encoding, and as the characters it stands for.
const char kHost[] = "\x80 caf\xe9 \x97 \x93\xfc\x94";
const char16_t kChars[] = u"\u20ac caf\u00e9 \u2014 \u201c\u00fc\u201d";

struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
};

// The ink (every pixel that is not white) cut to its bounding box, as 1 and 0.
Picture inkOf(const Picture& p) {
    int x0 = p.w, y0 = p.h, x1 = -1, y1 = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.px[static_cast<size_t>(y) * p.w + x] != 0xFFFFFF)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    Picture ink;
    if (x1 < 0) return ink;
    ink.w = x1 - x0 + 1;
    ink.h = y1 - y0 + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) ink.px.push_back(p.px[static_cast<size_t>(y) * p.w + x] != 0xFFFFFF);
    return ink;
}

bool operator==(const Picture& a, const Picture& b) {
    return a.w == b.w && a.h == b.h && a.px == b.px;
}

std::vector<XChar2b> xchars(const std::u16string& s) {
    std::vector<XChar2b> v;
    for (char16_t c : s)
        v.push_back(XChar2b{static_cast<unsigned char>(c >> 8), static_cast<unsigned char>(c)});
    return v;
}

// The characters drawn by Xlib in black on white in the font, at (x, y) of a w by h pixmap.
Picture xlibDrawn(const std::string& font, const std::u16string& s, int w, int h, int x, int y) {
    Display* d = kvs::xDisplay();
    Picture p;
    XFontStruct* fs = XLoadQueryFont(d, font.c_str());
    if (!fs) return p;
    Pixmap pm = XCreatePixmap(d, DefaultRootWindow(d), static_cast<unsigned>(w), static_cast<unsigned>(h),
                              static_cast<unsigned>(DefaultDepth(d, DefaultScreen(d))));
    GC gc = XCreateGC(d, pm, 0, nullptr);
    XSetForeground(d, gc, 0xFFFFFF);
    XFillRectangle(d, pm, gc, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XSetForeground(d, gc, 0);
    XSetFont(d, gc, fs->fid);
    std::vector<XChar2b> c = xchars(s);
    XDrawString16(d, pm, gc, x, y, c.data(), static_cast<int>(c.size()));
    XImage* im =
        XGetImage(d, pm, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    p.w = w;
    p.h = h;
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            p.px.push_back(static_cast<uint32_t>(XGetPixel(im, xx, yy)) & 0xFFFFFF);
    XDestroyImage(im);
    XFreeGC(d, gc);
    XFreePixmap(d, pm);
    XFreeFont(d, fs);
    return p;
}

std::string utf8Of(const std::u16string& s) {
    std::string u;
    for (char16_t c : s) kvs::appendUtf8(u, c);
    return u;
}

// The characters drawn by cairo in black on white in the font's face, each from its x (pixels)
// on the baseline y of a w by h picture.
Picture cairoDrawn(const kvs::TextFont& f, const std::u16string& s, int w, int h, const std::vector<double>& xs,
                   double y) {
    Picture p;
    cairo_surface_t* im = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(im);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_scaled_font(cr, f.sf);
    for (size_t i = 0; i < s.size() && i < xs.size(); ++i) {
        cairo_move_to(cr, xs[i], y);
        cairo_show_text(cr, utf8Of(s.substr(i, 1)).c_str());
    }
    cairo_destroy(cr);
    cairo_surface_flush(im);
    p.w = w;
    p.h = h;
    const unsigned char* data = cairo_image_surface_get_data(im);
    const int stride = cairo_image_surface_get_stride(im);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            uint32_t v;
            std::memcpy(&v, data + static_cast<size_t>(yy) * stride + 4 * static_cast<size_t>(xx), sizeof v);
            p.px.push_back(v & 0xFFFFFF);
        }
    cairo_surface_destroy(im);
    return p;
}

double cairoWidth(const kvs::TextFont& f, const std::u16string& s) {
    cairo_text_extents_t ext;
    cairo_scaled_font_text_extents(f.sf, utf8Of(s).c_str(), &ext);
    return ext.x_advance;
}

// The same characters widened byte by byte, as if each host byte were its Latin-1 character.
std::u16string byteByByte(const char* s) {
    std::u16string u;
    for (; *s; ++s) u.push_back(static_cast<unsigned char>(*s));
    return u;
}

struct HostText : ::testing::Test {
    void* shell = nullptr;
    void SetUp() override {
        kvs::reset();
        if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
        newWindow();
    }
    void TearDown() override { kvs::reset(); }
    void newWindow() {
        KvWinDesc desc{};
        desc.flags = KV_WF_UNMAPPED;
        desc.w = 6000;
        desc.h = 1500;
        desc.title = "host text";
        short id = 0;
        ASSERT_EQ(TmCreate(&id, &shell, &desc), 0);
    }
    Picture window() {
        kvs::xSync();
        Picture p;
        EXPECT_TRUE(kvs::windowPixels(shell, &p.w, &p.h));
        p.px = kvs::windowImage(shell);
        return p;
    }
};

}  // namespace

TEST_F(HostText, TheTextEngineDrawsAndMeasuresHostBytesAsTheirCharacters) {
    struct Case {
        const char* font;
        int bold, italic, size;
    };
    const Case cases[] = {{"Helvetica", 0, 0, 240000}, {"Times", 1, 1, 180000}, {"Courier", 0, 0, 140000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        kvs::reset();
        newWindow();
        TextEdit te;
        std::memset(&te, 0, sizeof te);
        TextAttrs a{};
        a.font = c.font;
        a.bold = c.bold;
        a.italic = c.italic;
        a.size = c.size;
        a.hScale = 10000;
        a.colour = 255;  // black
        setDefaultTextAttrs(&te, &a, KVT_FONT | KVT_BOLD | KVT_ITALIC | KVT_SIZE | KVT_HSCALE | KVT_COLOUR);
        std::vector<unsigned short> chars;
        for (const char* p = kHost; *p; ++p) chars.push_back(static_cast<unsigned char>(*p));
        insChars(&te, chars.data(), 0, static_cast<int>(chars.size()));
        KvtPoint at{500, 800};
        setPos(&te, &at);
        ASSERT_EQ(dispTx(shell, &te, nullptr), nullptr);
        const Picture drawn = window();

        int xn, xd, yn, yd;
        kvs::displayDots(&xn, &xd, &yn, &yd);
        const kvs::TextFont& f = kvs::textFont(c.font, c.bold, c.italic, c.size / 720.0 * yd / yn);
        ASSERT_NE(f.sf, nullptr);
        // Each character where the engine laid it out, on the baseline of the position (800 units).
        int n = 0;
        const KvtLayoutEntry* t = kvs::layoutTable(&te, &n);
        ASSERT_EQ(n, static_cast<int>(std::u16string(kChars).size()));
        std::vector<double> xs;
        for (int i = 0; i < n; ++i) xs.push_back(std::lround((500.0 + t[i].x) * xd / xn * 64) / 64.0);
        const double y = std::lround(800.0 * yd / yn);
        const Picture ref = cairoDrawn(f, kChars, drawn.w, drawn.h, xs, y);
        EXPECT_TRUE(inkOf(drawn) == inkOf(ref)) << f.face;
        // The comparison sees the difference: byte by byte, "€" and the dash would be missing.
        EXPECT_FALSE(inkOf(cairoDrawn(f, byteByByte(kHost), drawn.w, drawn.h, xs, y)) == inkOf(ref));

        // Measured as drawn: the line is as wide as the face's advances of the characters.
        KvtRect b{};
        ASSERT_EQ(getOverallBounder(&te, 0, -1, &b), nullptr);
        EXPECT_NEAR(b.w * static_cast<double>(xd) / xn, cairoWidth(f, kChars), 0.5) << f.face;
        dkvtext(&te);
    }
}

TEST_F(HostText, ExclusiveOrTextsShowHostBytesAsTheirCharactersAndUndoThemselves) {
    const Picture blank = window();
    KvPoint at{500, 800};
    const char text[] = "\x80 \xe9\x97";
    ppText(shell, &at, text, 4);
    const Picture drawn = window();
    // "fixed" draws Latin-1; its ISO 10646 twin of the same face and size the rest.
    const Picture ref = xlibDrawn("-misc-fixed-medium-r-semicondensed--13-120-75-75-c-60-iso10646-1",
                                  u"\u20ac \u00e9\u2014", drawn.w, drawn.h, 20, drawn.h / 2);
    ASSERT_FALSE(ref.px.empty());
    EXPECT_TRUE(inkOf(drawn) == inkOf(ref));
    ppText(shell, &at, text, 4);
    EXPECT_TRUE(window() == blank);
}
