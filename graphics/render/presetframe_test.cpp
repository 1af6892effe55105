// The preset-shape frame: the index of numbers, the prologue's checks, the mapping onto the
// page (a turned frame), the epilogue's text box, attributes and modes.
#include <gtest/gtest.h>

#include <set>

#include "kv/drawing.h"
#include "kvs_calls.h"
#include "kvs_toolkit.h"
#include "render/drawstate.h"
#include "render/preset_testing.h"
#include "render/scaledraw.h"

namespace {

// Fixture for drawing without a window: SetUp fixes a 3000 by 2000 view and the system attributes,
// and the toolkit records what is drawn. Tests that count calls clear the record just before the
// call they check, so the counts hold that call alone.
class PresetFrame : public PresetDoc {
protected:
    void SetUp() override {
        PresetDoc::SetUp();
        gfx->winRect = GRect{0, 0, 3000, 2000};
        gfx->visRect = gfx->clipRect = gfx->winRect;
        Attr& a = gfx->sysAttr;
        a.mask0 = 0x3ff;
        a.fillFg = 2;
        a.fillBg = 1;
        a.lineFillIndex = 1000;
        a.lineFillStyle = 5;
        a.lineFillFg = 2;
        // Differs from the 3 that shaped gives its things, so AGhostDrawsInXor can tell the two
        // raster operations apart.
        a.drawFunction = 6;
        a.lineWeight = 1;
        TmAmSE = 1;  // draw without a window; every call is recorded
    }
    void TearDown() override {
        // Undoes the switch made in SetUp, so the setting does not outlast the test.
        TmAmSE = 0;
        PresetDoc::TearDown();
    }
    // A shaped rectangle on the page box (x0, y0)-(x1, y1).
    thing* shaped(int shape, int x0, int y0, int x1, int y1, std::initializer_list<int> adj = {}) {
        thing* t = boxThing(RECT, x0, y0, x1, y1);
        auto* d = static_cast<RectData*>(t->data);
        d->shape = shape;
        int i = 0;
        // Fills the adjust words from index 0 without a bound of its own; the longest list used
        // here has eight values. Words not listed stay as boxThing left them.
        for (int v : adj) d->adjust[i++] = v;
        // The mask bit marks the draw function as set on the thing itself; the value alone would
        // not say so.
        t->attr.mask0 |= 1u << AW_drawFunction;
        t->attr.drawFunction = 3;
        return t;
    }
    thing* attachText(thing* r, int width) {
        thing* tb = makeThing(gfx, TEXTBOX, nullptr);
        // The tests pass widths such as 7 or 1 that no frame here has, so a wrap width that was
        // rewritten shows at once. A width of 0 is a case of its own and has to stay 0.
        static_cast<TextBoxData*>(tb->data)->width = width;
        static_cast<RectData*>(r->data)->textbox = tb;
        return tb;
    }
};

// The index: each number's family as the geometry tables list them.
TEST_F(PresetFrame, EveryNumberGoesToExactlyOneGeometry) {
    // Expands inclusive ranges, so {1, 2} gives two numbers and {4, 4} one.
    auto nums = [](std::initializer_list<std::pair<int, int>> ranges) {
        std::set<int> out;
        for (auto [lo, hi] : ranges)
            for (int n = lo; n <= hi; ++n) out.insert(n);
        return out;
    };
    const std::pair<std::set<int>, SShapeBuild> families[] = {
        {nums({{1, 2},
               {4, 4},
               {15, 15},
               {19, 21},
               {25, 41},
               {76, 76},
               {96, 96},
               {100, 101},
               {108, 109},
               {130, 130},
               {202, 202}}),
         grSShapeNothing},
        {nums({{0, 0},
               {3, 3},
               {5, 14},
               {16, 18},
               {22, 22},
               {24, 24},
               {110, 112},
               {118, 118},
               {120, 120},
               {128, 128},
               {177, 177},
               {203, 203}}),
         grSShapeBasic},
        {nums({{42, 53}, {179, 182}}), grSShapeLineCallout},
        {nums({{54, 55}}), grSShapeRibbon},
        {nums({{56, 60}}), grSShapeBadge},
        {nums({{67, 71}, {77, 84}, {90, 92}, {94, 95}, {102, 106}}), grSShapeBlockArrow},
        {nums({{61, 66}, {72, 75}, {85, 89}, {93, 93}, {97, 99}, {190, 190}}), grSShapeSymbol},
        {nums({{23, 23}, {107, 107}, {113, 117}, {119, 119}, {121, 127}, {129, 129}, {131, 176}, {178, 178}}),
         grSShapeOutline},
        {nums({{183, 189}}), grSShapeCurves},
        {nums({{191, 201}}), grSShapeButton},
    };
    size_t total = 0;
    for (const auto& [set, fn] : families) {
        // The lookup below proves that each listed number has the right geometry; the sum proves
        // that none was left out. A number listed under two families would fail the lookup for one
        // of them.
        total += set.size();
        for (int n : set) EXPECT_EQ(grSShapeTable[n], fn) << n;
    }
    EXPECT_EQ(total, 204u);
}

TEST_F(PresetFrame, ShapeZeroWithoutTextBoxAllocatesNothing) {
    thing* r = shaped(0, 100, 100, 1100, 600);
    const size_t before = kvs::blockCount(gfx->pid);
    kvs::clearToolkitCalls();
    EXPECT_EQ(scaleSShape(gfx, r, r->flags, 0), 0);
    EXPECT_EQ(kvs::blockCount(gfx->pid), before);
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 0u);
}

TEST_F(PresetFrame, ShapeZeroWithTextBoxDrawsTheFrameAndLaysTheTextInIt) {
    thing* r = shaped(0, 100, 100, 1100, 600);
    thing* tb = attachText(r, 7);
    kvs::clearToolkitCalls();
    EXPECT_EQ(scaleSShape(gfx, r, r->flags, 0), 1);
    const auto polylines = kvs::callsOf<kvs::TmPolylineCall>();
    ASSERT_FALSE(polylines.empty());
    EXPECT_EQ(polylines[0].points, 5);  // the closed five points
    // Laid out in the whole frame: it starts at the frame's corner and wraps at its width (the
    // box then holds the measured text).
    EXPECT_EQ(tb->box.x0, 100);
    EXPECT_EQ(tb->box.y0, 100);
    // The 7 given above became the frame's width, 1100 - 100.
    EXPECT_EQ(tData<TextBoxData>(tb)->width, 1000);
}

TEST_F(PresetFrame, NumbersThatBuildNothingUpdateTheWrapWidthOnly) {
    // The first three lie inside the table but have no geometry, 204 is the first number past its
    // end, and the rest lie far beyond it or below zero.
    for (int n : {1, 41, 202, 204, 100000, -1, -100000}) {
        thing* r = shaped(n, 100, 100, 700, 600);
        thing* tb = attachText(r, 7);
        kvs::clearToolkitCalls();
        EXPECT_EQ(scaleSShape(gfx, r, r->flags, 0), 0) << n;
        EXPECT_EQ(tData<TextBoxData>(tb)->width, 600) << n;
        EXPECT_EQ(tb->box, (GRect{0, 0, 0, 0})) << n;  // not drawn here
        EXPECT_EQ(kvs::countCalls("TmPolyline"), 0u) << n;
    }
    // A zero wrap width stays zero.
    thing* r = shaped(5, 100, 100, 700, 600);
    thing* tb = attachText(r, 0);
    EXPECT_EQ(scaleSShape(gfx, r, r->flags, 0), 1);
    EXPECT_EQ(tData<TextBoxData>(tb)->width, 0);
}

TEST_F(PresetFrame, CommitBuildsNothingForAnyNumber) {
    for (int n = -1; n <= 205; ++n) {
        thing* r = shaped(n, 100, 100, 1100, 600, {5400, 5400, 5400, 5400});
        attachText(r, 7);
        // Counted after the thing and its text box exist, so a difference can come from
        // scaleSShape alone.
        const size_t before = kvs::blockCount(gfx->pid);
        kvs::clearToolkitCalls();
        EXPECT_EQ(scaleSShape(gfx, r, r->flags, 1), 0) << n;
        EXPECT_EQ(kvs::blockCount(gfx->pid), before) << n;
        EXPECT_EQ(kvs::countCalls("TmPolyline"), 0u) << n;
    }
}

TEST_F(PresetFrame, DrawingEveryNumberLeavesNothingAllocated) {
    // The things are made before any counting, so their own blocks do not disturb the comparison
    // in the second loop.
    std::vector<thing*> things;
    for (int n = 0; n < SSHAPE_COUNT; ++n)
        things.push_back(shaped(n, 100, 100, 1100, 600, {5400, 5400, 16200, 5400, 10800, 10800, 2000, 2000}));
    for (thing* r : things) scaleSShape(gfx, r, r->flags, 0);  // the path buffer's entries grow once
    for (int n = 0; n < SSHAPE_COUNT; ++n) {
        thing* r = things[n];
        const size_t before = kvs::blockCount(gfx->pid);
        scaleSShape(gfx, r, r->flags, 0);
        EXPECT_EQ(kvs::blockCount(gfx->pid), before) << n;
    }
}

// The corners are copied without a count of their own: fewer than four points, or a frame
// without area, leave the thing to the plain rectangle code.
TEST_F(PresetFrame, ShortOrFlatFramesReturnZero) {
    // Three points: one short of the four corners a frame needs.
    thing* r = withPath(RECT, {{0, 0}, {100, 0}, {100, 100}});
    static_cast<RectData*>(r->data)->shape = 5;
    attachText(r, 7);
    EXPECT_EQ(scaleSShape(gfx, r, r->flags, 0), 0);
    r->paths[0].npts = 0;
    EXPECT_EQ(scaleSShape(gfx, r, r->flags, 0), 0);
    // The second and third corners coincide, so the frame has a width of 100 and no height.
    thing* flat = withPath(RECT, {{0, 0}, {100, 0}, {100, 0}, {0, 0}, {0, 0}});
    static_cast<RectData*>(flat->data)->shape = 5;
    EXPECT_EQ(scaleSShape(gfx, flat, flat->flags, 0), 0);
    // Both sides are 100 long here but run along the same line. A check of the side lengths alone
    // would let this frame through; its area is still zero.
    thing* line = withPath(RECT, {{0, 0}, {100, 0}, {200, 0}, {100, 0}, {0, 0}});
    static_cast<RectData*>(line->data)->shape = 5;
    EXPECT_EQ(scaleSShape(gfx, line, line->flags, 0), 0);
}

// A quarter-turned thing: the outline is built upright and turned with it, and so is its
// text rectangle.
TEST_F(PresetFrame, ATurnedFrameTurnsTheOutlineAndTheTextRectangle) {
    // The top side runs down the page from (600, 100) to (600, 1100), which makes W 1000, and the
    // next side runs left by 500, which makes H 500. An upright point u along and v down lands at
    // (600 - v, 100 + u).
    thing* r = withPath(RECT, {{600, 100}, {600, 1100}, {100, 1100}, {100, 100}, {600, 100}});
    auto* d = static_cast<RectData*>(r->data);
    d->shape = 7;  // right triangle; text (L, T + H/2)-(R - W/4, B)
    GRect text{};
    ASSERT_TRUE(grSShapePlace(gfx, r, s, &text));
    EXPECT_EQ(s.W, 1000);
    EXPECT_EQ(s.H, 500);
    EXPECT_EQ(pts(0), (std::vector<GPoint>{{600, 100}, {100, 1100}, {100, 100}, {600, 100}}));
    // Upright, the text runs from (0, 250) to (750, 500), which the turn takes to (350, 100) and
    // (100, 850). The corners are not sorted afterwards, so x0 is larger than x1 here.
    EXPECT_EQ(text, (GRect{350, 100, 100, 850}));
    thing* tb = attachText(r, 1);
    EXPECT_EQ(scaleSShape(gfx, r, r->flags, 0), 1);
    EXPECT_EQ(tb->box.x0, 350);
    EXPECT_EQ(tb->box.y0, 100);
    // The wrap width is the distance across the page, 350 - 100, and not the upright 750.
    EXPECT_EQ(tData<TextBoxData>(tb)->width, 250);
}

TEST_F(PresetFrame, AGhostDrawsInXor) {
    thing* r = shaped(5, 100, 100, 1100, 600);
    kvs::clearToolkitCalls();
    ASSERT_EQ(scaleSShape(gfx, r, r->flags, 0), 1);
    ASSERT_TRUE(kvs::lastCallOf<kvs::TmPolylineCall>());
    EXPECT_EQ(kvs::lastCallOf<kvs::TmPolylineCall>()->rasterOp, 3);
    // The same thing is drawn again with just this flag added, so the flag alone accounts for the
    // change from 3 to 6.
    r->flags |= GHOST;
    ASSERT_EQ(scaleSShape(gfx, r, r->flags, 0), 1);
    EXPECT_EQ(kvs::lastCallOf<kvs::TmPolylineCall>()->rasterOp, 6);
}

TEST_F(PresetFrame, OutlinesKeepTheirArrowheadsUnlikeThePlainRectangle) {
    thing* r = shaped(42, 100, 100, 1100, 600, {-8288, 24500, -1800, 4000});
    r->attr.mask0 |= 1u << AW_firstSymbol | 1u << AW_finalSymbol;
    r->attr.firstSymbol = 3;
    r->attr.finalSymbol = 4;
    auto arrowheads = [] {
        // Counts calls that carry the arrowhead flag, whatever else the same draw put on record.
        size_t n = 0;
        for (const auto& c : kvs::callsOf<kvs::TmPolylineCall>())
            if (c.pathFlags & KV_PA_ARROWHEAD) ++n;
        return n;
    };
    kvs::clearToolkitCalls();
    ASSERT_EQ(scaleSShape(gfx, r, r->flags, 0), 1);
    EXPECT_GT(arrowheads(), 0u);
    static_cast<RectData*>(r->data)->shape = 0;
    kvs::clearToolkitCalls();
    // Shape 0 without a text box is declined by scaleSShape, so this goes through the plain
    // rectangle code. The check after it shows that the arrowheads are left out of the drawing
    // while the attribute keeps its value.
    scaleRect(gfx, r, r->flags, 0);
    EXPECT_EQ(arrowheads(), 0u);
    EXPECT_EQ(r->attr.firstSymbol, 3);
}

TEST_F(PresetFrame, PointEditDrawsSegmentBySegment) {
    thing* r = shaped(5, 100, 100, 1100, 600);  // the diamond: four sides
    r->flags |= POINTEDIT;
    kvs::clearToolkitCalls();
    ASSERT_EQ(scaleSShape(gfx, r, r->flags, 0), 1);
    // One call for each side of the diamond; without the flag the closed outline goes out in a
    // single call, as checked below.
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 4u);
    r->flags &= ~static_cast<uint32_t>(POINTEDIT);
    kvs::clearToolkitCalls();
    scaleSShape(gfx, r, r->flags, 0);
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 1u);
}

}  // namespace
