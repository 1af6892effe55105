// Filled rectangles, the grey stipple, the visual bell, handles and the grid primitive.
#include "render/areafills.h"

#include <functional>

#include "kv/data.h"
#include "kvs_javanotify.h"
#include "kvs_pointer.h"
#include "render/drawing_testing.h"
#include "render/drawstate.h"

namespace {

// Starts from DrawDoc's set-up: window, visible and clip rectangles all 3000 by 2000 units, and a
// map of white, black, red and blue.
class AreaFills : public DrawDoc {};

TEST_F(AreaFills, AFillIsClampedToTheVisibleAreaAndOneOutsideItFillsNothing) {
    // geFillArea returns early on a null shell, so any non-null address lets the call reach the
    // recorder.
    static char shell[1];
    gfx->shell = shell;  // recorded only: no window of the server
    gfx->visRect = GRect{100, 100, 2000, 1500};
    gfx->drawAttr.fillFg = C_RED;
    gfx->drawAttr.fillBg = C_WHITE;
    kvs::clearToolkitCalls();
    const GRect overLeft{-50, 200, 400, 300};
    // The left edge of -50 is clamped to 100, and the other three edges already lie inside the
    // visible area.
    geFillArea(gfx, 3, &overLeft, 10, 7, 8);
    const auto c = kvs::lastCallOf<kvs::TmFillRectCall>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->x, 100);
    EXPECT_EQ(c->y, 200);
    EXPECT_EQ(c->width, 301);  // right - left + 1 after the clamp
    EXPECT_EQ(c->height, 101);
    EXPECT_EQ(c->op, 3);
    EXPECT_EQ(c->pattern, 10);
    EXPECT_EQ(c->fore, C_RED);
    EXPECT_EQ(c->originX, 7);
    kvs::clearToolkitCalls();
    // Each rectangle misses by a single unit: 2001 is past the right edge 2000, 99 is short of the
    // left edge 100, and 1501 is past the bottom 1500.
    for (const GRect& r : {GRect{2001, 200, 2400, 300}, GRect{0, 0, 99, 300}, GRect{200, 1501, 300, 1600}}) {
        geFillArea(gfx, 3, &r, 0, 0, 0);
    }
    EXPECT_EQ(kvs::countCalls("TmFillRect"), 0u);
    gfx->shell = nullptr;
    // The same rectangle was drawn above, so only the null shell can stop it now.
    geFillArea(gfx, 3, &overLeft, 0, 0, 0);
    EXPECT_EQ(kvs::countCalls("TmFillRect"), 0u);
}

TEST_F(AreaFills, AFlashInvertsTwiceAndLeavesEveryPixel) {
    if (!window()) GTEST_SKIP() << "no X server";
    const GRect r{300, 300, 1200, 900};
    geFillArea(gfx, 15, &r, 10, 0, 0);  // something to flash over
    const std::vector<uint32_t> before = kvs::windowImage(gfx->shell);
    gfx->clipRect = GRect{0, 0, 10, 10};  // the flash clips to the whole window
    kvs::clearToolkitCalls();
    grFlashArea(gfx, &gfx->winRect);
    // Exactly two inversions: an odd number would leave the area inverted.
    ASSERT_EQ(kvs::countCalls("TmFillRect"), 2u);
    const auto flash = kvs::readCall<kvs::TmFillRectCall>(kvs::toolkitCalls()[0]);
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->op, 10);
    EXPECT_EQ(flash->pattern, 0);
    EXPECT_EQ(kvs::windowImage(gfx->shell), before);
    // One call alone does invert.
    TmFillRect(gfx->shell, 1, 0, 0, 3000, 2000, 10, 0, nullptr, 0, 0, 0, 0, nullptr);
    EXPECT_EQ(at(100, 100), 0x000000u);
    EXPECT_EQ(at(2500, 1800), 0x000000u);
}

TEST_F(AreaFills, TheGreyStippleCoversAProtectedAreaInBlackOverWhatIsThere) {
    if (!window()) GTEST_SKIP() << "no X server";
    const GRect r{400, 400, 1600, 1200};  // document units at 100 %: the same window units
    kvs::clearToolkitCalls();
    grFillGreyArea(gfx, &r);
    const auto c = kvs::lastCallOf<kvs::TmPolylineCall>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rasterOp, 3);
    // The stipple takes its black from the path flags and not from a colour of the map.
    EXPECT_EQ(c->pathFlags, static_cast<long>(PA_FILL_VISIBLE | KV_PA_BLACK_FILL_FORE));
    EXPECT_EQ(c->points, 5);
    // The stipple's clear bits are transparent: half the pixels black, half still white.
    int black = 0, white = 0;
    // Pixels 40 to 47 start at about 533 window units, well inside the area that begins at 400.
    // The block has 64 pixels, so 32 and 32 leave none in a third colour.
    for (int px = 40; px < 48; ++px)
        for (int py = 40; py < 48; ++py) {
            const uint32_t v = kvs::pixelAt(gfx->shell, px, py);
            black += v == 0;
            white += v == 0xffffffu;
        }
    EXPECT_EQ(black, 32);
    EXPECT_EQ(white, 32);
}

TEST_F(AreaFills, AStrokedAreaDrawsWithTheSystemSetAndPutsItsWordsBack) {
    // DrawDoc's TearDown sets this back to 0 for the next test.
    TmAmSE = 1;
    kvs::clearToolkitCalls();
    const GRect r{100, 100, 500, 400};
    geStrokeArea(gfx, 3, &r, 2, 7);
    const auto c = kvs::lastCallOf<kvs::TmPolylineCall>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rasterOp, 3);
    EXPECT_EQ(c->points, 5);
    // The drawing state still holds the style it stroked with, while the system attributes are
    // back at their starting values; 6 and 1 are the ones DrawDoc sets.
    EXPECT_EQ(gfx->drawAttr.lineStyle, 2);
    EXPECT_EQ(gfx->sysAttr.drawFunction, 6);
    EXPECT_EQ(gfx->sysAttr.lineStyle, 0);
    EXPECT_EQ(gfx->sysAttr.lineWeight, 1);
}

TEST_F(AreaFills, HandlesAreDrawnOnlyWhileShownAndASecondDrawingRemovesThem) {
    if (!window()) GTEST_SKIP() << "no X server";
    // Kept as the reference for both removal checks below.
    const std::vector<uint32_t> blank = kvs::windowImage(gfx->shell);
    kvs::clearToolkitCalls();
    // Each condition is set alone and cleared before the next, so each has to suppress the handle
    // by itself.
    gfx->optionFlags |= RB_NO_HANDLES;
    gDot(gfx, 1000, 1000, 0, 0, 0);
    gfx->optionFlags &= ~RB_NO_HANDLES;
    gfx->stateFlags |= RC_DRAWING_OFF;
    gDot(gfx, 1000, 1000, 0, 0, 0);
    gfx->stateFlags &= ~RC_DRAWING_OFF;
    EXPECT_EQ(kvs::countCalls("KvDrawHandle"), 0u);
    gDot(gfx, 1000, 1000, 0, 1, 2);
    const auto c = kvs::lastCallOf<kvs::KvDrawHandleCall>();
    ASSERT_TRUE(c);
    EXPECT_EQ((std::vector<long>{c->x, c->y, c->kind, c->hAlign, c->vAlign}),
              (std::vector<long>{1000, 1000, 0, 1, 2}));
    // Before the point across, after it down: pixel (75, 75) is the point.
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 72, 77), 0x000000u);
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 76, 77), 0xffffffu);
    // Same arguments as the first drawing: the handle inverts what it covers, so repeating it
    // restores the blank window. Different arguments would leave traces.
    gDot(gfx, 1000, 1000, 0, 1, 2);
    EXPECT_EQ(kvs::windowImage(gfx->shell), blank);
    gDot(gfx, 1000, 1000, 2, 0, 0);  // a control point's handle is hollow
    // The rim at 73 is black while the centre at 75 keeps the background.
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 73, 73), 0x000000u);
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 75, 75), 0xffffffu);
    gDot(gfx, 1000, 1000, 2, 0, 0);
    EXPECT_EQ(kvs::windowImage(gfx->shell), blank);
}

TEST_F(AreaFills, TheGridDrawsLinesOrDotsAndSendsItsMessageEvenWithoutPoints) {
    if (!window()) GTEST_SKIP() << "no X server";
    gfx->stateFlags |= RC_THIN_CLIENT;
    kvs::clearToolkitCalls();
    const GRect clip{0, 0, 2000, 1000};
    // No points: the message goes with an empty point array and the toolkit is asked to draw.
    gDrawGrid(gfx, 1, 0, nullptr, &clip);
    const int16_t none[2] = {0, 0};
    gDrawGrid(gfx, 0, 0, none, &clip);
    EXPECT_EQ(kvs::countCalls("KvDrawLines"), 1u);
    EXPECT_EQ(kvs::countCalls("KvDrawPoints"), 1u);
    ASSERT_EQ(kvs::javaMessages().size(), 2u);
    for (const kvs::JavaMessage& m : kvs::javaMessages()) {
        EXPECT_EQ(m.code, 807);
        ASSERT_EQ(KvArraySize(m.value), 3);
        // The point array is present but empty, so the message keeps its three elements.
        EXPECT_EQ(KvArraySize(KvArrayElement(m.value, 0)), 0);
        EXPECT_EQ(KvArraySize(KvArrayElement(m.value, 2)), 4);
    }
    // Without clearing both records, the counts of 1 and 2 below would include the empty drawings.
    kvs::clearJavaMessages();
    kvs::clearToolkitCalls();
    // A line across y 400 from x 0 to 2800, clipped at x 2000; dots at (400, 800), (2400, 800).
    const int16_t line[4] = {0, 400, 2800, 400};
    gDrawGrid(gfx, 1, 2, line, &clip);
    EXPECT_EQ(at(1000, 400), kvs::kGridLineColor);
    // The line runs on to 2800, but the toolkit stops it at the right edge of the clip, 2000.
    EXPECT_EQ(at(2400, 400), 0xffffffu);
    const int16_t dots[4] = {400, 800, 2400, 800};
    gDrawGrid(gfx, 0, 2, dots, &clip);
    EXPECT_EQ(at(400, 800), kvs::kGridDotColor);
    EXPECT_EQ(at(2400, 800), 0xffffffu);
    EXPECT_EQ(kvs::countCalls("KvDrawLines"), 1u);
    EXPECT_EQ(kvs::countCalls("KvDrawPoints"), 1u);
    // Each drawing went to the thin client as message 807: points, lines flag, clip.
    ASSERT_EQ(kvs::javaMessages().size(), 2u);
    // The second message is the one for the dots; the first, for the line, is checked last for its
    // flag.
    const kvs::JavaMessage& m = kvs::javaMessages()[1];
    EXPECT_EQ(m.code, 807);
    ASSERT_EQ(KvArraySize(m.value), 3);
    DataPtr pts = KvArrayElement(m.value, 0);
    ASSERT_EQ(KvArraySize(pts), 4);
    // Element 2 is the second point's x. It is sent although that dot lies outside the clip: the
    // message carries the points unclipped, with the box beside them.
    EXPECT_EQ(KvIntFromDataPtr(KvArrayElement(pts, 2)), 2400);
    EXPECT_EQ(KvIntFromDataPtr(KvArrayElement(m.value, 1)), 0);
    DataPtr box = KvArrayElement(m.value, 2);
    EXPECT_EQ(KvIntFromDataPtr(KvArrayElement(box, 2)), 2000);
    EXPECT_EQ(KvIntFromDataPtr(KvArrayElement(box, 3)), 1000);
    EXPECT_EQ(KvIntFromDataPtr(KvArrayElement(kvs::javaMessages()[0].value, 1)), 1);
}

// Points, widths and heights, clips included, reach the thin client through the host's pair
// conversion, mode 1.
TEST_F(AreaFills, ThinClientRectanglesClipsPointsAndGridsAreConvertedInModeOne) {
    if (!window()) GTEST_SKIP() << "no X server";
    gfx->stateFlags |= RC_THIN_CLIENT;
    // One client pixel for ten units, so converted values are easy to tell from raw ones: 50, 60,
    // 700, 800 become 5, 6, 70, 80.
    kvs::setPointScale(1, 10);
    const int clip[4] = {100, 200, 3000, 4000};
    const GRect box{0, 0, 2000, 1000};
    const int16_t pts[4] = {0, 400, 2800, 400};
    // Conversions are counted in pairs. The fill has position, size and the two halves of the
    // clip, 4; the handle has its point and the clip, 3; the grid has two points, the box corner
    // and the box size, 4. The handle's 1000 becomes 100 and the centring shift of -4 makes it 96.
    const struct {
        const char* what;
        std::function<void()> draw;
        size_t conversions;
        std::vector<long> sent;  // element 0 of the message (the rectangle or the points)
    } cases[] = {
        {"fill",
         [&] { GrFillRect(gfx, 1, 50, 60, 700, 800, 3, 0, gfx->cmaps, 1, 0, 0, 0, clip); },
         4,
         {5, 6, 70, 80}},
        {"handle", [&] { gDot(gfx, 1000, 1000, 0, 0, 0); }, 3, {96, 96}},
        {"grid", [&] { gDrawGrid(gfx, 1, 2, pts, &box); }, 4, {0, 40, 280, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kvs::clearJavaMessages();
        // The modes gather from call to call, so they are emptied before each case.
        kvs::clearPointModes();
        c.draw();
        // One comparison checks both the number of conversions and that each used mode 1.
        EXPECT_EQ(kvs::pointModes(), std::vector<int>(c.conversions, 1));
        ASSERT_FALSE(kvs::javaMessages().empty());
        DataPtr first = KvArrayElement(kvs::javaMessages().back().value, 0);
        std::vector<long> got;
        for (long i = 0; i < KvArraySize(first); ++i)
            got.push_back(KvIntFromDataPtr(KvArrayElement(first, i)));
        EXPECT_EQ(got, c.sent);
    }
}

}  // namespace
