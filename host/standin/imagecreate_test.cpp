// Blank images for new image things are X images of the server's formats: what the editor
// writes into their rows the server draws as it stands.
#include <gtest/gtest.h>

// After the test framework, whose names Xlib's macros would take.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

#include "kv/imagefile.h"
#include "kv/tasks.h"
#include "kvs_images.h"
#include "kvstandin.h"
#include "xconn.h"

namespace {

class ImageCreate : public ::testing::Test {
protected:
    void SetUp() override {
        kvs::reset();
        if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    }
    void TearDown() override { kvs::reset(); }
};

TEST_F(ImageCreate, TheServerDrawsTheRowsAsTheLibraryWritesThem) {
    Display* d = kvs::xDisplay();
    const int scr = DefaultScreen(d);
    for (int colour : {0, 1}) {
        SCOPED_TRACE(colour);
        const int rect[4] = {0, 0, 21, 5};
        KvImageRecord rec{};
        KvCmap map{};
        ASSERT_EQ(TmCreateImage(nullptr, 1, rect, colour, &rec, &map), 0);
        const KvXImage& im = rec.image;
        ASSERT_EQ(im.depth, colour ? 8 : 1);
        EXPECT_EQ(im.bytes_per_line, colour ? 22 : 4);  // rows rounded up to an even byte count
        EXPECT_EQ(im.format, colour ? ZPixmap : XYPixmap);
        // Pixel (x, y) is set where x == 3 * y: the top bit is the leftmost pixel.
        auto* rows = reinterpret_cast<unsigned char*>(im.data);
        for (int y = 0; y < 5; ++y) {
            const int x = 3 * y;
            if (colour)
                rows[y * im.bytes_per_line + x] = 1;
            else
                rows[y * im.bytes_per_line + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
        // The record as the server's image, put on a pixmap of its depth and read back.
        XImage* xi = XCreateImage(d, DefaultVisual(d, scr), static_cast<unsigned>(im.depth), im.format, 0,
                                  im.data, static_cast<unsigned>(im.width), static_cast<unsigned>(im.height),
                                  im.bitmap_pad, im.bytes_per_line);
        ASSERT_NE(xi, nullptr);
        xi->bitmap_bit_order = im.bitmap_bit_order ? MSBFirst : LSBFirst;
        xi->byte_order = im.byte_order;
        Pixmap pm = XCreatePixmap(d, RootWindow(d, scr), 21, 5, static_cast<unsigned>(im.depth));
        GC gc = XCreateGC(d, pm, 0, nullptr);
        XPutImage(d, pm, gc, xi, 0, 0, 0, 0, 21, 5);
        XImage* back = XGetImage(d, pm, 0, 0, 21, 5, AllPlanes, ZPixmap);
        ASSERT_NE(back, nullptr);
        int wrong = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 21; ++x) wrong += (XGetPixel(back, x, y) != 0) != (x == 3 * y);
        EXPECT_EQ(wrong, 0);
        XDestroyImage(back);
        XFreeGC(d, gc);
        XFreePixmap(d, pm);
        xi->data = nullptr;
        XDestroyImage(xi);
        TaskFree(1, im.data);
        for (int i = 0; i < map.count; ++i) TaskFree(1, map.entries[i].name);
        if (map.entries) TaskFree(1, map.entries);
    }
}

TEST_F(ImageCreate, ASideTheServerCannotTakeIsRefused) {
    const int rect[4] = {0, 0, 40000, 2};
    KvImageRecord rec{};
    EXPECT_NE(TmCreateImage(nullptr, 1, rect, 1, &rec, nullptr), 0);
    EXPECT_EQ(rec.image.data, nullptr);
}

}  // namespace
