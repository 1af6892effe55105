/*
 * Checks the messages that the drawing calls queue for a thin client, value by value. A typical
 * test fills a PathAttr from the fixture, calls a sender on gfx, then takes the queued messages
 * with javaSent and compares their codes and nested values. The attribute record depends on
 * history: gfx keeps what went out before, so a second record holds only the differences, and the
 * order of calls within a test matters. Lengths and positions also depend on the scale given to
 * setPointScale, which tests set before they draw.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "face/export.h"
#include "kv/data.h"
#include "kv/images.h"
#include "kv/javanotify.h"
#include "kvs_images.h"
#include "kvs_pointer.h"
#include "render/java_testing.h"

namespace {

// A one-bit image body of 8 by 2 pixels over the stored bytes.
KvImageBody monoBody(uint8_t* stored) {
    // The body points at the caller's bytes without copying them, so that array must outlive it.
    // Zeroing leaves the javaimages slots empty, and tests that need client images fill and free
    // them by hand.
    KvImageBody body{};
    body.height = 2;
    body.width = 8;
    body.depth = 1;
    body.pixels = stored;
    return body;
}

CmapEntry cmyk(int c, int m, int y, int k, bool transparent = false) {
    // Zeroing also covers value and name, which the colour comparison below must ignore. All inks
    // at 0 give white, and black at 255 gives black.
    CmapEntry e{};
    e.cyan = static_cast<uint8_t>(c);
    e.magenta = static_cast<uint8_t>(m);
    e.yellow = static_cast<uint8_t>(y);
    e.black = static_cast<uint8_t>(k);
    e.transparent = transparent ? 1 : 0;
    return e;
}

TEST(JavaColours, PackingOfEntriesAndRibbonValues) {
    const struct {
        CmapEntry e;
        uint32_t packed;
    } cases[] = {
        {cmyk(200, 0, 0, 100), 0xff009b9bu},    // red 255 - 300 clamps at 0
        {cmyk(1, 2, 3, 4, true), 0x00ffffffu},  // transparent whatever the inks
        {cmyk(0, 0, 0, 0), 0xffffffffu},       {cmyk(0, 0, 0, 255), 0xff000000u},
        {cmyk(0, 255, 255, 0), 0xffff0000u},
    };
    // Each channel is 255 minus its ink minus the black. In the first case green and blue are 255
    // - 0 - 100 = 155, which is 0x9b, under a top byte of 0xff for an opaque colour.
    for (const auto& c : cases) EXPECT_EQ(pack_java_rgb(&c.e), c.packed);
    // The swap exchanges the lowest and third bytes, so 0x332211 becomes 0x112233. A top byte of 1
    // turns into 0xff, while a top byte of 0 makes the whole result 0, whatever the colour bytes
    // hold.
    EXPECT_EQ(swap_java_rgb(0x01332211u), 0xff112233u);
    EXPECT_EQ(swap_java_rgb(0x00332211u), 0u);

    CmapEntry a = cmyk(1, 2, 3, 4), b = a;
    // Entries that differ only in value and name still count as the same colour; a difference in
    // transparent alone separates them.
    b.value = 77;
    b.name = const_cast<char*>("other");
    EXPECT_EQ(same_color(&a, &b), 1);
    b.transparent = 1;
    EXPECT_EQ(same_color(&a, &b), 0);
}

// Holds the bitmaps and the map as members, so their addresses stay the same through a test. That
// matters because the record code notices a new bitmap by its pointer, not by its bytes.
class JavaDraw : public JavaDoc {
protected:
    // Each row takes 2 bytes, the second being padding: 0x80 reads as pixels 1, 0, 0 and 0x40 as
    // 0, 1, 0.
    uint8_t lineBits[4] = {0x80, 0, 0x40, 0};  // 2 rows of a 3-pixel, one-bit pattern
    // Rows are 4 bytes for 3 pixels, so the fourth byte of each is padding and must not reach the
    // client.
    uint8_t fillBits[2 * 4] = {0, 1, 2, 0, 3, 4, 5, 0};
    CmapEntry fillColours[2] = {cmyk(0, 0, 0, 255), cmyk(0, 0, 0, 0)};
    Cmap fillMap{2, fillColours};

    // Sets enough of the attributes for a first record to carry all its fields, with both bitmaps
    // non-empty. The result points into the fixture, so changing bytes through it changes the
    // fixture's arrays too.
    PathAttr full() {
        PathAttr a{};
        a.rasterOp = 3;
        a.pathFlags = 0x7;
        a.lineFore = cmyk(0, 0, 0, 255);
        a.lineBack = cmyk(0, 0, 0, 0);
        a.fillFore = cmyk(0, 255, 255, 0);
        a.fillBack = cmyk(0, 0, 0, 0);
        a.shadowKind = 2;
        a.shadowColor = cmyk(0, 0, 0, 128);
        a.shadowX = 40;
        a.shadowY = -40;
        a.lineStyle = 2;
        a.lineWidth = 30;
        a.lineFillStyle = 1;
        a.lineBitmap = lineBits;
        a.lineBitmapHeight = 2;
        a.lineBitmapWidth = 3;
        a.lineBitmapDepth = 1;
        a.fillStyle = 1;
        a.fillBitmap = fillBits;
        a.fillBitmapHeight = 2;
        a.fillBitmapWidth = 3;
        a.fillBitmapDepth = 8;
        a.fillCmap = &fillMap;
        return a;
    }
    JavaAttrReader reader;
    // In a polyline message item 0 is the list of paths, item 1 the attribute record and item 2
    // the clip.
    JavaAttrReader::Record attrOf(const JavaMsg& m) { return reader.read(m.value[1]); }
};

TEST_F(JavaDraw, FirstRecordCarriesEveryFieldAndTheSameAttributesAgainNone) {
    PathAttr a = full();
    GPoint pts[2] = {{0, 0}, {100, 100}};
    const Path p{2, 0, pts, nullptr};
    const int clip[4] = {0, 0, 3000, 2000};
    gJavaPolyline(gfx, 1, &a, &p, clip);
    // The same call again, with nothing changed, must still send a message, but one whose
    // attribute record is empty.
    gJavaPolyline(gfx, 1, &a, &p, clip);
    const auto sent = javaSent(JN_POLYLINE);
    ASSERT_EQ(sent.size(), 2u);
    const auto first = attrOf(sent[0]);
    EXPECT_FALSE(first.bad);
    // F has one bit for each field present, and here all 31 low bits are set.
    EXPECT_EQ(first.F, 0x7fffffffu);
    EXPECT_EQ(first.fields.at(0x1), 3u);
    // Field 0x8 only tells that there is a shadow, so it is 1 although the kind is 2; the kind
    // itself travels in field 0x10000000.
    EXPECT_EQ(first.fields.at(0x8), 1u);
    EXPECT_EQ(first.fields.at(0x40), 30u);
    EXPECT_EQ(first.fields.at(0x80), 0xff000000u);
    EXPECT_EQ(first.fields.at(0x20000), 0xffff0000u);
    EXPECT_EQ(first.fields.at(0x10000000), 2u);
    // Negative offsets travel as 32-bit two's complement, so the expected value is cast the same
    // way.
    EXPECT_EQ(first.fields.at(0x40000000), static_cast<uint32_t>(-40));
    // Without a map: 4 zero bytes, then 1 or 0 a pixel; with one: the packed entries and the
    // stored bytes, row after row.
    EXPECT_EQ(first.bitmaps.at(0x10000), (std::vector<uint8_t>{1, 0, 0, 0, 1, 0}));
    // The first eight bytes are the two packed entries, black then white, and the last six are the
    // pixels with the padding dropped. Pixels 2 to 5 lie past the two-entry map and still go out
    // unchanged.
    EXPECT_EQ(first.bitmaps.at(0x4000000),
              (std::vector<uint8_t>{0xff, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0, 1, 2, 3, 4, 5}));
    const auto again = attrOf(sent[1]);
    EXPECT_EQ(again.F, 0u);
    EXPECT_EQ(again.length, 0u);

    // A resize makes the next record complete again.
    gfx->stateFlags &= ~SF_JAVA_ATTRS;
    // Clearing the flag makes the sender disregard what it sent before, so unchanged attributes go
    // out in full.
    gJavaPolyline(gfx, 1, &a, &p, clip);
    EXPECT_EQ(attrOf(javaSent(JN_POLYLINE).back()).F, 0x7fffffffu);
}

TEST_F(JavaDraw, ABitmapWithAZeroSideIsNotSent) {
    PathAttr a = full();
    a.lineBitmapWidth = 0;
    a.fillBitmapHeight = 0;
    DataPtr rec = java_make_attr(gfx, &a, 1);
    // The record is encoded before it is freed, and the reader then works on the bytes alone.
    std::vector<uint8_t> bytes = kvs::encodeJavaValue(rec);
    KvFreeData(rec);
    JavaReader r{bytes};
    const auto d = reader.read(r.value());
    EXPECT_FALSE(d.bad);
    // Just the two bitmap fields are missing, which leaves 0x7bfeffff; the other fields are sent
    // as usual.
    EXPECT_EQ(d.F, 0x7fffffffu & ~0x10000u & ~0x4000000u);
}

TEST_F(JavaDraw, OnlyChangedFieldsFollowAndABitmapOnlyWhenItsPointerChanges) {
    PathAttr a = full();
    // This first record is thrown away: it only sets the state against which the first case is
    // compared.
    DataPtr v = java_make_attr(gfx, &a, 0);
    KvFreeData(v);
    const struct {
        const char* what;
        void (*change)(PathAttr&);
        uint32_t F;
    } cases[] = {
        {"colour", [](PathAttr& x) { x.fillFore.magenta = 0; }, 0x20000},
        {"forcing bit", [](PathAttr& x) { x.pathFlags |= 0x80; }, 0x80},
        // The presence byte goes with any change of the kind, as the kind is what it compares.
        {"shadow kind", [](PathAttr& x) { x.shadowKind = 1; }, 0x8 | 0x10000000},
        {"line style", [](PathAttr& x) { x.lineStyle = 0; }, 0x20},
        {"bitmap bytes in place", [](PathAttr& x) { x.fillBitmap[0] = 9; }, 0},
        {"gradient words", [](PathAttr& x) { x.lineGradient1 = 5, x.fillGradient3 = 6; }, 0x1000 | 0x200000},
        // Record bit 0x2 (the fill paints) is field 0x4, bit 0x4 (the line paints) field 0x2.
        {"fill stops painting", [](PathAttr& x) { x.pathFlags &= ~0x2u; }, 0x4},
    };
    // The changes pile up in one PathAttr, and each record is compared with the one before it, so
    // the order of the cases matters. The forcing bit sends the unchanged line colour, field 0x80,
    // just once: the next case expects no 0x80.
    for (const auto& c : cases) {
        c.change(a);
        DataPtr rec = java_make_attr(gfx, &a, 0);
        const std::vector<uint8_t> bytes = kvs::encodeJavaValue(rec);
        KvFreeData(rec);
        JavaReader r{bytes};
        const auto d = reader.read(r.value());
        EXPECT_FALSE(d.bad) << c.what;
        EXPECT_EQ(d.F, c.F) << c.what;
        if (c.F == 0x4) {
            EXPECT_EQ(d.fields.at(0x4), 0u);  // the line still paints
        }
    }
    // Only the address is new to the record code, as size, depth and map are unchanged, so the
    // fill bitmap's field comes alone.
    uint8_t other[8] = {};
    a.fillBitmap = other;
    DataPtr rec = java_make_attr(gfx, &a, 0);
    const std::vector<uint8_t> bytes = kvs::encodeJavaValue(rec);
    KvFreeData(rec);
    JavaReader r{bytes};
    EXPECT_EQ(reader.read(r.value()).F, 0x4000000u);
}

TEST_F(JavaDraw, LineWidthIsConverted) {
    kvs::setPointScale(1, 100);
    const struct {
        int width;
        // A thin line must not vanish: at 1 to 100 a width of 50 is half a unit and arrives as 1,
        // while zero and negative widths both arrive as 0.
        uint32_t sent;
    } cases[] = {{0, 0}, {-3, 0}, {50, 1}, {500, 5}};
    PathAttr a = full();
    for (const auto& c : cases) {
        a.lineWidth = c.width;
        DataPtr rec = java_make_attr(gfx, &a, 1);
        const std::vector<uint8_t> bytes = kvs::encodeJavaValue(rec);
        KvFreeData(rec);
        JavaReader r{bytes};
        EXPECT_EQ(reader.read(r.value()).fields.at(0x40), c.sent) << c.width;
    }
}

TEST_F(JavaDraw, NothingWithoutAThinClientAndNoDrawingWhileTheHostRendersAlone) {
    const int r[4] = {1, 2, 3, 4};
    const GRect area{0, 0, 10, 10};
    auto all = [&] {
        gJavaFillrect(gfx, r, 0, 3, 1, 2, 0, 0, nullptr);
        gJavaDot(gfx, 1, 2, 0, nullptr);
        gJavaClearDots(gfx, &area);
        gJavaFlushDisplayCache(gfx);
    };
    // Without this flag none of the four calls may queue a message, not even the cache flush.
    gfx->stateFlags &= ~SF_JAVA_WINDOW;
    all();
    EXPECT_TRUE(kvs::javaMessages().empty());
    gfx->stateFlags |= SF_JAVA_WINDOW;
    // With the window flag back and this set, the three drawing calls stay silent and only the
    // flush goes out, with a null value.
    TmAmSE = 1;
    all();
    const auto sent = javaSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, JN_FLUSH_CACHE);
    EXPECT_TRUE(sent[0].value.null());
}

TEST_F(JavaDraw, RectangleHandlesAndClearedHandles) {
    // Only the clear area shows this scale: 100, 200, 300, 400 arrives as 10, 20, 30, 40. The
    // fill's rectangle, the handle's point and their clips go out as given.
    kvs::setPointScale(1, 10);
    const int r[4] = {10, 20, 30, 40}, clip[4] = {0, 0, 300, 200};
    gJavaFillrect(gfx, r, 10, 3, 0xff000000u, 0xffffffffu, 7, 8, clip);
    gJavaFillrect(gfx, r, 0, 3, 1, 2, 0, 0, nullptr);
    gJavaDot(gfx, 5, 6, 2, clip);
    const GRect area{100, 200, 300, 400};
    gJavaClearDots(gfx, &area);
    gJavaClearDots(gfx, nullptr);
    const auto s = javaSent();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].code, JN_FILLRECT);
    EXPECT_EQ(s[0].value[0].ints(), (std::vector<int>{10, 20, 30, 40}));
    // The colours come first, then the 10 and the 3; the arguments 7 and 8 do not appear here.
    EXPECT_EQ(s[0].value[1].ints(), (std::vector<int>{static_cast<int>(0xff000000u), -1, 10, 3}));
    EXPECT_EQ(s[0].value[2].ints(), (std::vector<int>{0, 0, 300, 200}));
    // A fill without a clip keeps a null in the clip's place, whereas a cursor or image message
    // drops the item.
    EXPECT_TRUE(s[1].value[2].null());
    EXPECT_EQ(s[2].code, JN_CURSOR);
    EXPECT_EQ(s[2].value[0].ints(), (std::vector<int>{5, 6}));
    EXPECT_EQ(s[2].value[1].i, 2);
    EXPECT_EQ(s[3].value.ints(), (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(s[4].code, JN_CLEAR_DOTS);
    EXPECT_EQ(s[4].value.kind, 5);
    // A null area still sends the message, with an empty value instead of a rectangle.
    EXPECT_EQ(s[4].value.size(), 0u);
}

// On a thin-client window a handle goes out moved by its alignment (9 pixels before the point,
// 1 after it, 4 to centre it), and a fill of operation 0 or 15 in white and black.
TEST_F(JavaDraw, HandlesAreAlignedAndClearAndSetFillsAreWhiteAndBlack) {
    if (!window()) GTEST_SKIP() << "no X server";
    kvs::setPointScale(1, 1);
    // Alignment 0 moves by -9, 1 by +1 and 2 by -4, so x = 100 - 9 = 91 and y = 200 + 1 = 201. The
    // next call gives 100 - 4 = 96 and 200 - 9 = 191.
    gDot(gfx, 100, 200, 0, 1, 2);
    gDot(gfx, 100, 200, 2, 0, 1);
    const int clip[4] = {0, 0, 300, 200};
    GrFillRect(gfx, 0, 1, 2, 3, 4, 0, 10, gfx->cmaps, C_RED, C_BLUE, 0, 0, clip);
    GrFillRect(gfx, 0, 1, 2, 3, 4, 15, 10, gfx->cmaps, C_RED, C_BLUE, 0, 0, clip);
    const auto dots = javaSent(JN_CURSOR);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0].value[0].ints(), (std::vector<int>{91, 201}));
    EXPECT_EQ(dots[1].value[0].ints(), (std::vector<int>{96, 191}));
    EXPECT_EQ(dots[1].value[1].i, 2);
    const auto fills = javaSent(JN_FILLRECT);
    ASSERT_EQ(fills.size(), 2u);
    // Red and blue are ignored and the operation goes out as 3 both times; only the order of white
    // and black tells operation 0 from 15.
    EXPECT_EQ(fills[0].value[1].ints(), (std::vector<int>{-1, static_cast<int>(0xff000000u), 10, 3}));
    EXPECT_EQ(fills[1].value[1].ints(), (std::vector<int>{static_cast<int>(0xff000000u), -1, 10, 3}));
}

TEST_F(JavaDraw, PolylineEntries) {
    kvs::setPointScale(1, 10);
    GPoint line[2] = {{100, 200}, {300, 400}};
    GPoint curve[2] = {{0, 0}, {1000, 0}}, ctl[2] = {{100, 500}, {900, 500}};
    const Path paths[3] = {{2, 0, line, nullptr}, {0, 0, nullptr, nullptr}, {2, 2, curve, ctl}};
    const int clip[4] = {100, 200, 3000, 2000};
    PathAttr a = full();
    gJavaPolyline(gfx, 3, &a, paths, clip);
    const auto s = javaSent(JN_POLYLINE);
    ASSERT_EQ(s.size(), 1u);
    const JV& list = s[0].value[0];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0][0].ints(), (std::vector<int>{10, 20, 30, 40}));
    EXPECT_TRUE(list[0][1].null());
    // A path without points keeps its place as null, so the paths after it keep their index.
    EXPECT_TRUE(list[1].null());
    EXPECT_EQ(list[2][1].ints(), (std::vector<int>{10, 50, 90, 50}));
    EXPECT_EQ(s[0].value[2].ints(), (std::vector<int>{10, 20, 300, 200}));
}

// Every point, width and height of a polyline's and an image's message, the clip's and the
// line width included, goes through the host's pair conversion in mode 1.
TEST_F(JavaDraw, PolylineAndImageConversionsAreAllModeOne) {
    kvs::setPointScale(1, 10);
    GPoint line[2] = {{100, 200}, {300, 400}};
    const Path path{2, 0, line, nullptr};
    const int clip[4] = {100, 200, 3000, 2000}, at[2] = {100, 200};
    uint8_t stored[4] = {};
    KvImageBody body = monoBody(stored);
    // The test owns this client image and frees it after the loop, since both cases use the same
    // body.
    body.javaimages[0] = kvs::makeJavaImageBytes(8, 4, std::vector<uint8_t>(4, 0xaa));
    const struct {
        const char* what;
        std::function<void()> draw;
        size_t conversions;
    } cases[] = {
        // the points, the clip's corner and size, the line width
        {"polyline",
         [&] {
             PathAttr a = full();
             gJavaPolyline(gfx, 1, &a, &path, clip);
         },
         5},
        // the clip's two corners, the image's place, the line width
        {"image",
         [&] {
             PathAttr a = full();
             gJavaPutImage(gfx, at, &body, &a, nullptr, 1.0, 1.0, &fillMap, clip);
         },
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both logs are emptied before each case, so that only the conversions of this one draw
        // are counted.
        kvs::clearJavaMessages();
        kvs::clearPointModes();
        c.draw();
        EXPECT_FALSE(kvs::javaMessages().empty());
        // The expected vector is that many ones, so a missing or extra conversion fails just as a
        // wrong mode does.
        EXPECT_EQ(kvs::pointModes(), std::vector<int>(c.conversions, 1));
    }
    free_java_image(body.javaimages[0]);
}

TEST_F(JavaDraw, ImagePaletteIsAlways1024Bytes) {
    uint8_t mask[2 * 2] = {0xff, 0xff, 0xc0, 0xc0};
    uint8_t pixels[10 * 2] = {};
    std::vector<CmapEntry> entries(300, cmyk(0, 0, 0, 255));
    entries[0] = cmyk(0, 0, 0, 0);
    PathAttr a = full();
    // 300 entries exceed the 256 that fit in 1024 bytes at 4 bytes each, and 3 entries fill only
    // 12 bytes, so one run tests the cut and the other the zero filling.
    for (int n : {300, 3}) {
        const Cmap map{n, entries.data()};
        java_put_image(gfx, 1, 2, 10, 2, mask, pixels, &map, &a, nullptr);
    }
    java_put_image(gfx, 1, 2, 10, 2, mask, pixels, nullptr, &a, nullptr);
    const auto s = javaSent(JN_IMAGE);
    ASSERT_EQ(s.size(), 3u);
    for (int k = 0; k < 2; ++k) {
        const JV& img = s[k].value[0];
        // The items are x, y, width, height, mask, pixels and palette; an image of mask only stops
        // after the fifth.
        ASSERT_EQ(img.size(), 7u);
        EXPECT_EQ(img[4].s.size(), 4u);  // 2 rows of (10 + 7) div 8 bytes
        EXPECT_EQ(img[5].s.size(), 20u);
        const std::vector<uint8_t> pal = img[6].bytes();
        ASSERT_EQ(pal.size(), 1024u);
        EXPECT_EQ((std::vector<uint8_t>(pal.begin(), pal.begin() + 8)),
                  (std::vector<uint8_t>{0xff, 0xff, 0xff, 0xff, 0xff, 0, 0, 0}));
        const size_t coloured = k == 0 ? 1024 : 12;
        for (size_t i = coloured; i < pal.size(); ++i) ASSERT_EQ(pal[i], 0) << i;
        if (k == 0) {
            EXPECT_EQ(pal[1020], 0xffu);  // entry 255 is black
            EXPECT_EQ(pal[1023], 0u);
        }
    }
    EXPECT_EQ(s[2].value[0].size(), 5u);  // pixels without a palette: the mask only
    EXPECT_EQ(s[2].value.size(), 2u);     // no clip
}

TEST_F(JavaDraw, ImageThingsSendTheirClientImages) {
    kvs::setPointScale(1, 10);
    uint8_t stored[4] = {};
    // The body is 2 rows high but its client image has 4, which shows below that the size sent is
    // the client image's.
    KvImageBody body = monoBody(stored);
    const std::vector<uint8_t> maskBytes(4 * 1, 0xaa), pixelBytes(4 * 8, 7);
    body.javaimages[0] = kvs::makeJavaImageBytes(8, 4, maskBytes);
    PathAttr a = full();
    const int at[2] = {100, 200}, clip[4] = {0, 0, 100, 50};

    // One bit deep with both fill colours transparent: nothing.
    a.fillFore.transparent = a.fillBack.transparent = 1;
    gJavaPutImage(gfx, at, &body, &a, nullptr, 1.0, 1.0, nullptr, clip);
    EXPECT_TRUE(kvs::javaMessages().empty());
    a = full();

    gJavaPutImage(gfx, at, &body, &a, nullptr, 1.0, 1.0, &fillMap, clip);
    // A second client image: the first is then the pixels and the second the mask.
    free_java_image(body.javaimages[0]);
    body.javaimages[0] = kvs::makeJavaImageBytes(8, 4, pixelBytes);
    body.javaimages[1] = kvs::makeJavaImageBytes(8, 4, maskBytes);
    gJavaPutImage(gfx, at, &body, &a, nullptr, 1.0, 1.0, &fillMap, clip);
    // No image data: nothing.
    body.pixels = nullptr;
    gJavaPutImage(gfx, at, &body, &a, nullptr, 1.0, 1.0, &fillMap, clip);
    free_java_image(body.javaimages[0]);
    free_java_image(body.javaimages[1]);

    const auto s = javaSent(JN_IMAGE);
    ASSERT_EQ(s.size(), 2u);
    const JV& maskOnly = s[0].value[0];
    EXPECT_EQ(maskOnly.size(), 5u);
    EXPECT_EQ((std::vector<int>{maskOnly[0].i, maskOnly[1].i, maskOnly[2].i, maskOnly[3].i}),
              (std::vector<int>{10, 20, 8, 4}));
    EXPECT_EQ(maskOnly[4].bytes(), maskBytes);
    // Clip corners (0, 0) and (99, 49) converted: 0..9 and 0..4.
    EXPECT_EQ(s[0].value[2].ints(), (std::vector<int>{0, 0, 10, 5}));
    const JV& both = s[1].value[0];
    ASSERT_EQ(both.size(), 7u);
    // The mask comes before the pixels in the message, although it is the second client image in
    // the body.
    EXPECT_EQ(both[4].bytes(), maskBytes);
    EXPECT_EQ(both[5].bytes(), pixelBytes);
}

TEST_F(JavaDraw, MaskBitsAndInsetImages) {
    uint8_t bits[3] = {0x80, 0x40, 0x20};
    PathAttr a = full();
    gJavaMaskBits(gfx, 5, 6, 3, 3, bits, &a);
    gJavaMaskBits(gfx, 5, 6, -3, 3, bits, &a);  // a bad size from the host: nothing
    DataPtr image = KvMakeStrData(-1, "rendered");
    const int rect[4] = {1, 2, 3, 4};
    geJavaSendInsetImage(gfx, image, rect);
    KvFreeData(image);  // the renderer's own value
    // The messages are read after the renderer's value was freed, so the sent message must hold
    // its own copy of the string.
    const auto s = javaSent(JN_IMAGE);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].value.size(), 3u);
    EXPECT_EQ(s[0].value[0][4].bytes(), (std::vector<uint8_t>{0x80, 0x40, 0x20}));
    EXPECT_TRUE(s[0].value[2].null());
    EXPECT_EQ(s[1].value[0].s, "rendered");
    EXPECT_EQ(s[1].value[2].ints(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(JavaDraw, TheHostCallsTheExportedPrimitivesByName) {
    const KvExportEntry* t = GEGetExportTable();
    void* cursor = nullptr;
    // The table ends at an entry with a null name.
    for (; t->name; ++t)
        if (std::strcmp(t->name, "gJavaCursor") == 0) cursor = t->func;
    // Stops the test before a missing entry could be called through a null pointer.
    ASSERT_NE(cursor, nullptr);
    const int pts[4] = {1, 2, 3, 4}, clip[4] = {0, 0, 9, 9};
    // The table's pointer carries no type, so the cast must match the function's real signature; a
    // mismatch would be undefined behaviour.
    reinterpret_cast<void (*)(GFX*, int, const int*, const int*)>(cursor)(gfx, 2, pts, clip);
    reinterpret_cast<void (*)(GFX*, int, const int*, const int*)>(cursor)(gfx, -1, pts, nullptr);
    const auto s = javaSent(JN_CURSOR);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].value[0].ints(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(s[0].value[1].i, 0);
    EXPECT_EQ(s[0].value[2].ints(), (std::vector<int>{0, 0, 9, 9}));
    // A count of -1 still sends a message, with an empty list of points and no clip item.
    EXPECT_EQ(s[1].value.size(), 2u);
    EXPECT_EQ(s[1].value[0].size(), 0u);
}

TEST_F(JavaDraw, DisplayCacheClearOnlyWhenPending) {
    gJavaClearDisplayCache(gfx);
    EXPECT_TRUE(kvs::javaMessages().empty());
    gfx->stateFlags |= SF_JAVA_CACHE_CLEARED;
    gJavaClearDisplayCache(gfx);
    // The first call after setting the flag sends the message and resets the flag, so this one
    // finds nothing pending.
    gJavaClearDisplayCache(gfx);
    ASSERT_EQ(javaSent(JN_CLEAR_CACHE).size(), 1u);
    EXPECT_FALSE(gfx->stateFlags & SF_JAVA_CACHE_CLEARED);
}

TEST_F(JavaDraw, TheClientsImageForTheDigitizer) {
    KvImageBody out{};
    Cmap map{0, nullptr};
    gfx->stateFlags &= ~SF_JAVA_WINDOW;
    EXPECT_EQ(gJavaGetImage(gfx, 1, &out, &map), 0);
    gfx->stateFlags |= SF_JAVA_WINDOW;
    EXPECT_EQ(gJavaGetImage(gfx, 1, &out, &map), 1);  // none pending: nothing converted
    EXPECT_EQ(out.pixels, nullptr);
    // Two pixels of four bytes, alpha first: opaque black, then opaque white.
    uint8_t argb[2 * 4] = {0xff, 0, 0, 0, 0xff, 0xff, 0xff, 0xff};
    gfx->javaImage = argb;
    gfx->javaImageW = 2;
    gfx->javaImageH = 1;
    EXPECT_EQ(gJavaGetImage(gfx, 0, &out, &map), 1);
    // The pointer refers to a local array, so it is reset before the assertion below, which could
    // leave the test early.
    gfx->javaImage = nullptr;
    ASSERT_NE(out.pixels, nullptr);
    EXPECT_EQ(out.depth, 1);
    // The left pixel is the highest bit, and black is stored as 1 and white as 0.
    EXPECT_EQ(out.pixels[0], 0x80);  // black, then white
    const auto& c = kvs::javaCalls().back();
    EXPECT_EQ(c.name, "java_gimage");
    EXPECT_EQ(c.ints, (std::vector<long>{gfx->pid, 0, 2, 1}));
}

}  // namespace
