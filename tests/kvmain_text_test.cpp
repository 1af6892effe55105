// A document's UTF-8 text as a user meets it: its page picture shows the characters as Xlib
// draws them in the same font on the same server, and its print holds them as text.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "command_testing.h"
#include "kvmain_testing.h"

// Last: Xlib's macros (None, Bool) would change the names of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using kvtest::kvmain;

// "€ café — “ü”": Latin-1 characters and characters of the host's encoding beyond it.
const char kUtf8[] = "\u20ac caf\u00e9 \u2014 \u201c\u00fc\u201d";
const char16_t kChars[] = u"\u20ac caf\u00e9 \u2014 \u201c\u00fc\u201d";

// Pixels as ink (1) and paper (0), cut to the ink's bounding box.
struct Ink {
    int w = 0, h = 0;
    std::vector<uint8_t> on;
    bool operator==(const Ink&) const = default;
};
template <class Dark>
Ink inkOf(int w, int h, Dark dark) {
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (dark(x, y))
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    Ink ink;
    if (x1 < 0) return ink;
    ink.w = x1 - x0 + 1;
    ink.h = y1 - y0 + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) ink.on.push_back(dark(x, y) ? 1 : 0);
    return ink;
}

// A page picture as ink and paper.
Ink pngInk(const std::string& file) {
    png_image im{};
    im.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&im, file.c_str())) return {};
    im.format = PNG_FORMAT_GRAY;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(im));
    if (!png_image_finish_read(&im, nullptr, px.data(), 0, nullptr)) return {};
    Ink ink;
    ink.w = static_cast<int>(im.width);
    ink.h = static_cast<int>(im.height);
    for (uint8_t v : px) ink.on.push_back(v < 255 ? 1 : 0);
    return ink;
}

// Whether somewhere in the picture a box of the text's size holds exactly the text's ink,
// whatever else the page shows around it.
bool holds(const Ink& picture, const Ink& text) {
    if (text.w <= 0 || text.w > picture.w || text.h > picture.h) return false;
    int first = 0;  // the text's first ink pixel in its top row
    while (!text.on[first]) ++first;
    for (int oy = 0; oy + text.h <= picture.h; ++oy)
        for (int ox = 0; ox + text.w <= picture.w; ++ox) {
            if (!picture.on[static_cast<size_t>(oy) * picture.w + ox + first]) continue;
            bool same = true;
            for (int y = 0; y < text.h && same; ++y)
                for (int x = 0; x < text.w && same; ++x)
                    same = picture.on[static_cast<size_t>(oy + y) * picture.w + ox + x] ==
                           text.on[static_cast<size_t>(y) * text.w + x];
            if (same) return true;
        }
    return false;
}

// The characters drawn by Xlib in the font, black on white.
Ink xlibInk(Display* d, const char* font, const std::u16string& s) {
    XFontStruct* fs = XLoadQueryFont(d, font);
    if (!fs) return {};
    std::vector<XChar2b> c;
    for (char16_t ch : s)
        c.push_back(XChar2b{static_cast<unsigned char>(ch >> 8), static_cast<unsigned char>(ch)});
    const int n = static_cast<int>(c.size());
    const int w = XTextWidth16(fs, c.data(), n) + 40, h = fs->ascent + fs->descent + 40;
    Pixmap pm = XCreatePixmap(d, DefaultRootWindow(d), static_cast<unsigned>(w), static_cast<unsigned>(h),
                              static_cast<unsigned>(DefaultDepth(d, DefaultScreen(d))));
    GC gc = XCreateGC(d, pm, 0, nullptr);
    XSetForeground(d, gc, WhitePixel(d, DefaultScreen(d)));
    XFillRectangle(d, pm, gc, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XSetForeground(d, gc, BlackPixel(d, DefaultScreen(d)));
    XSetFont(d, gc, fs->fid);
    XDrawString16(d, pm, gc, 20, 20 + fs->ascent, c.data(), n);
    XImage* im =
        XGetImage(d, pm, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    const unsigned long white = WhitePixel(d, DefaultScreen(d));
    Ink ink = inkOf(w, h, [&](int x, int y) { return XGetPixel(im, x, y) != white; });
    XDestroyImage(im);
    XFreeGC(d, gc);
    XFreePixmap(d, pm);
    XFreeFont(d, fs);
    return ink;
}

struct DocumentText : kvtest::Kvmain {
    Display* d = nullptr;
    void SetUp() override {
        kvtest::Kvmain::SetUp();
        d = XOpenDisplay(nullptr);
        if (!d) GTEST_SKIP() << "no X server";
    }
    void TearDown() override {
        if (d) XCloseDisplay(d);
        kvtest::Kvmain::TearDown();
    }
};

}  // namespace

TEST_F(DocumentText, AUtf8TextShowsItsCharactersInThePagePictureAndThePrint) {
    const std::string doc = write("text.gtx", std::string("*START GRAPHICS VERSION=210\npage\n"
                                                          "text 8 61000 59500 240000 ") +
                                                  kUtf8 + "\n*END GRAPHICS\n");
    const fs::path pages = dir / "pages";
    kvtest::Outcome r = kvmain({"doc-pages", doc, pages.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    const Ink shown = pngInk((pages / "page-1.png").string());
    ASSERT_GT(shown.w, 0);
    // Somewhere in the picture the characters stand exactly as Xlib draws them in one of the
    // server's fonts of the text's family.
    bool same = false;
    std::vector<std::string> tried;
    for (const char* pattern : {"-adobe-times-medium-r-normal--*-*-*-*-*-*-iso10646-1",
                                "-adobe-helvetica-medium-r-normal--*-*-*-*-*-*-iso10646-1"}) {
        int n = 0;
        char** names = XListFonts(d, pattern, 200, &n);
        for (int i = 0; i < n && !same; ++i) {
            same = holds(shown, xlibInk(d, names[i], kChars));
            tried.push_back(names[i]);
        }
        if (names) XFreeFontNames(names);
    }
    EXPECT_TRUE(same) << "no font of " << tried.size() << " draws the picture's text";

    const std::string pdf = (dir / "text.pdf").string();
    r = kvmain({"doc-print", doc, pdf});
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string said = kvs::commandOutput("pdftotext -enc UTF-8 '" + pdf + "' -");
    for (const char* word : {"\u20ac", "caf\u00e9", "\u2014", "\u201c\u00fc\u201d"})
        EXPECT_NE(said.find(word), std::string::npos) << word << " in\n" << said;
}
