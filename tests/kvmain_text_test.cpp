// A document's UTF-8 text as a user meets it: its page picture shows the characters as cairo
// draws them in the text's face, and its print holds them as text.
#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "command_testing.h"
#include "kvmain_testing.h"
#include "textfonts.h"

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

// The text's ink as cairo lays it down in the font's face (a coverage mask), from x pixels (a
// fraction of one too) on a whole row's baseline.
Ink cairoInk(const kvs::TextFont& f, const char* utf8, double x) {
    cairo_text_extents_t ext;
    cairo_scaled_font_text_extents(f.sf, utf8, &ext);
    const int w = static_cast<int>(ext.x_advance) + 40, h = static_cast<int>(f.size * 2) + 40;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);  // clear
    cairo_t* cr = cairo_create(mask);
    cairo_set_scaled_font(cr, f.sf);
    cairo_move_to(cr, 20 + x, 20 + static_cast<int>(f.size));
    cairo_show_text(cr, utf8);
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    Ink ink = inkOf(w, h, [&](int xx, int yy) { return data[static_cast<size_t>(yy) * stride + xx] != 0; });
    cairo_surface_destroy(mask);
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
    // Somewhere in the picture the characters stand exactly as cairo draws them in the text's
    // face (the host's serif, Times: Nimbus Roman) at 24 points (25 pixels), from a start at
    // one of the fractions of a pixel the text may start at.
    const kvs::TextFont& f = kvs::textFont("Times", 0, 0, 25);
    ASSERT_NE(f.sf, nullptr);
    bool same = false;
    for (int eighth = 0; eighth < 8 && !same; ++eighth) same = holds(shown, cairoInk(f, kUtf8, eighth / 8.0));
    EXPECT_TRUE(same) << "the face does not draw the picture's text";
    // The comparison sees the difference: "€" and the dash as Latin-1 bytes would not match.
    EXPECT_FALSE(holds(shown, cairoInk(f, "\xc2\x80 caf\xc3\xa9 \xc2\x97 \xc2\x93\xc3\xbc\xc2\x94", 0)));

    const std::string pdf = (dir / "text.pdf").string();
    r = kvmain({"doc-print", doc, pdf});
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string said = kvs::commandOutput("pdftotext -enc UTF-8 '" + pdf + "' -");
    for (const char* word : {"\u20ac", "caf\u00e9", "\u2014", "\u201c\u00fc\u201d"})
        EXPECT_NE(said.find(word), std::string::npos) << word << " in\n" << said;
}
