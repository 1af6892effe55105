/*
 * Pins the hit tests to the exact distances at which each answer flips, using things and paths
 * built in memory. The fixture fixes the pick tolerance and the handle size, so the expected
 * limits are plain sums of those two, a half width and the geometry. Most cases probe a value just
 * inside a limit and the next one outside it, which shows whether the limit itself counts. Tests
 * change gfx and the things directly, so a later expectation in a test depends on the state the
 * earlier lines left.
 */
#include "edit/hittest.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/memory.h"
#include "core/object_testing.h"

namespace {

// Adds known tolerances to the document fixture. The base SetUp has to run first, because it
// provides the gfx written to here.
class Hit : public ObjectDoc {
protected:
    void SetUp() override {
        ObjectDoc::SetUp();
        // Document units equal device units at zoom 1000, so 90 and 70 can be read straight into
        // the expected limits: 90 for a segment, 70 + 90 = 160 for a point.
        gfx->pickTolerance = 90;
        gfx->dotTolX = gfx->dotTolY = 70;
    }
    thing* filledRect(int x0, int y0, int x1, int y1) {
        thing* t = boxThing(RECT, x0, y0, x1, y1);
        // A fill is what makes the interior count; with fillIndex and fillStyle both 0 only the
        // border can be hit.
        t->attr.fillIndex = 1;
        // The extent is set by hand to the bare box, so the limits of the extent tests follow from
        // these corners alone.
        t->extent = GRect{x0, y0, x1, y1};
        return t;
    }
};

TEST_F(Hit, FilledRectangleIsInsideOnItsLowerSideOnly) {
    thing* t = filledRect(0, 0, 200, 100);
    EXPECT_EQ(insideRect(gfx, 100, 100, t), 1);  // crossings count half-open: y = 100 is in
    EXPECT_EQ(insideRect(gfx, 100, 0, t), 0);
    EXPECT_EQ(insideRect(gfx, 100, 50, t), 1);
    EXPECT_EQ(insideRect(gfx, 0, 50, t), 0);  // on a crossing abscissa
    // A count of 0 with a valid pointer and a count of 1 with a null pointer must both answer 0.
    EXPECT_EQ(insidePath(gfx, 100, 50, 0, t->paths), 0);
    EXPECT_EQ(insidePath(gfx, 100, 50, 1, nullptr), 0);
}

TEST_F(Hit, UnfilledRectangleIsOnlyNearItsBorder) {
    thing* t = filledRect(0, 0, 400, 400);
    GPoint out{};
    EXPECT_EQ(insideThing(gfx, 200, 200, t, &out), 1);
    t->attr.fillIndex = t->attr.fillStyle = 0;
    EXPECT_EQ(insideThing(gfx, 200, 200, t, &out), 0);
    // The centre is 200 from every edge, beyond the tolerance of 90; the next point is 5 below the
    // top edge and projects onto (100, 0).
    EXPECT_EQ(nearThing(gfx, 200, 200, t, &out), 0);
    EXPECT_EQ(nearThing(gfx, 100, 5, t, &out), 1);
    EXPECT_EQ(out.x, 100);
    EXPECT_EQ(out.y, 0);
}

TEST_F(Hit, OutlineOnlyPickingLeavesOnlyTextBoxesInside) {
    gfx->optionFlags |= OF_HIT_INSIDE;
    thing* r = filledRect(0, 0, 200, 100);
    thing* e = boxThing(ELL, 0, 0, 200, 100);
    e->attr.fillIndex = 1;
    static_cast<EllData*>(e->data)->end = 3600;
    thing* p = withPath(POLY, {{0, 0}, {200, 0}, {200, 100}, {0, 0}});
    p->attr.fillIndex = 1;
    thing* img = makeThing(gfx, IMAGE, nullptr);
    img->extent = GRect{0, 0, 200, 100};
    thing* tb = makeThing(gfx, TEXTBOX, nullptr);
    tb->extent = GRect{0, 0, 200, 100};
    // The point is inside all of the shapes: the triangle's slanted side is at y = 75 where x =
    // 150, and for the ellipse 0.5² + 0.6² = 0.61 is below 1.
    GPoint pt{150, 20};
    for (thing* t : {r, e, p, img}) EXPECT_EQ(insideThing(gfx, 150, 20, t, &pt), 0) << t->type;
    EXPECT_EQ(insideThing(gfx, 150, 20, tb, &pt), 1);
    EXPECT_TRUE(gfx->optionFlags & OF_HIT_INSIDE);  // restored after the text box
    EXPECT_EQ(tb->attr.fillIndex, 0);
    // The same things at the same point now answer 1, which proves that the zeros above came from
    // the flag and not from the geometry.
    gfx->optionFlags &= ~OF_HIT_INSIDE;
    for (thing* t : {r, e, p, img}) EXPECT_EQ(insideThing(gfx, 150, 20, t, &pt), 1) << t->type;
}

TEST_F(Hit, PointToleranceIsInclusiveSegmentToleranceStrict) {
    // Point: handle size 70 + pick tolerance 90 = 160; segment: the pick tolerance only.
    GPoint out{};
    // Each axis is compared by itself: (160, -160) is about 226 away in a straight line and still
    // counts as near.
    EXPECT_EQ(nearPoint(gfx, 160, -160, 0, 0, &out), 1);
    EXPECT_EQ(nearPoint(gfx, -160, 160, 0, 0, nullptr), 1);
    EXPECT_EQ(nearPoint(gfx, 161, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(nearSeg(gfx, 500, 90, 0, 0, 1000, 0, 0, nullptr), 0);
    EXPECT_EQ(nearSeg(gfx, 500, 89, 0, 0, 1000, 0, 0, nullptr), 1);
    // Limits by zoom: at 2000 the point limit is 160 x 1000 / 2000 = 80 and the segment limit 45;
    // at 500 they double to 320 and 180.
    struct {
        int zoom, point, seg;
    } cases[] = {{1000, 160, 90}, {2000, 80, 45}, {500, 320, 180}};
    for (const auto& c : cases) {
        gfx->zoomX = gfx->zoomY = c.zoom;
        EXPECT_EQ(nearPoint(gfx, c.point, 0, 0, 0, nullptr), 1) << c.zoom;
        EXPECT_EQ(nearPoint(gfx, c.point + 1, 0, 0, 0, nullptr), 0) << c.zoom;
        EXPECT_EQ(nearSeg(gfx, 500, c.seg - 1, 0, 0, 1000, 0, 0, nullptr), 1) << c.zoom;
        EXPECT_EQ(nearSeg(gfx, 500, c.seg, 0, 0, 1000, 0, 0, nullptr), 0) << c.zoom;
    }
}

TEST_F(Hit, SegmentReportsProjectedAndClampedPoints) {
    GPoint out{};
    ASSERT_EQ(nearSeg(gfx, 300, 40, 0, 0, 1000, 0, 0, &out), 1);
    EXPECT_EQ(out, (GPoint{300, 0}));
    ASSERT_EQ(nearSeg(gfx, 40, 300, 0, 0, 0, 1000, 0, &out), 1);
    EXPECT_EQ(out, (GPoint{0, 300}));
    // The point is 50 past the end, less than the tolerance of 90, so it still hits, but the
    // reported point is held at the end of the segment.
    ASSERT_EQ(nearSeg(gfx, 1050, 10, 0, 0, 1000, 0, 0, &out), 1);  // beyond the end
    EXPECT_EQ(out, (GPoint{1000, 0}));
    // Diagonal, measured along y: error 50 at x = 500.
    ASSERT_EQ(nearSeg(gfx, 500, 550, 0, 0, 1000, 1000, 0, &out), 1);
    EXPECT_EQ(out, (GPoint{500, 500}));
    // At x = 500 the segment is at y = 500, so the error is exactly 90, and the limit is strict.
    EXPECT_EQ(nearSeg(gfx, 500, 590, 0, 0, 1000, 1000, 0, nullptr), 0);
    // Steep, measured along x: the error must stay below the tolerance.
    ASSERT_EQ(nearSeg(gfx, 589, 1000, 0, 0, 1000, 2000, 0, &out), 1);
    EXPECT_EQ(out, (GPoint{500, 1000}));
    EXPECT_EQ(nearSeg(gfx, 590, 1000, 0, 0, 1000, 2000, 0, nullptr), 0);
}

TEST_F(Hit, LongSegmentsDoNotOverflow) {
    // (y - y0) * dx reaches 6e9 here, beyond 32 bits.
    EXPECT_EQ(nearSeg(gfx, 50000, 60000, 0, 0, 100000, 120000, 0, nullptr), 1);
    EXPECT_EQ(nearSeg(gfx, 100000, 120000, 0, 0, 100000, 120000, 0, nullptr), 1);
    // The segment passes x = 50000 at y = 60000; an error of 200 is a miss, so the large products
    // must give the right distance and not just a hit.
    EXPECT_EQ(nearSeg(gfx, 50200, 60000, 0, 0, 100000, 120000, 0, nullptr), 0);
    // On this falling segment x + y = 127999, so (127000, 999) lies on it and (127000, 500) is 499
    // off.
    EXPECT_EQ(nearSeg(gfx, 127000, 999, 0, 127999, 127999, 0, 0, nullptr), 1);
    EXPECT_EQ(nearSeg(gfx, 127000, 500, 0, 127999, 127999, 0, 0, nullptr), 0);
}

TEST_F(Hit, WideLineIsNearWithinHalfItsWidth) {
    thing* t = withPath(LINE, {{0, 0}, {1000, 0}});
    // The mask bit says that the thing has a width of its own; lineWeight is ignored without it,
    // as the 0 further down shows while the field still holds 200.
    t->attr.mask0 |= A0_LINE_WEIGHT;
    t->attr.lineWeight = 200;
    EXPECT_EQ(lineHalfWidth(gfx, t), 100);
    // Half the width plus the tolerance is 100 + 90 = 190, and 190 itself is already a miss.
    EXPECT_EQ(nearLine(gfx, 500, 189, t, nullptr), 1);
    EXPECT_EQ(nearLine(gfx, 500, 190, t, nullptr), 0);
    // From the style when the set has no width of its own.
    t->attr.mask0 &= ~A0_LINE_WEIGHT;
    EXPECT_EQ(lineHalfWidth(gfx, t), 0);
    Attr style{};
    style.lineWeight = 41;
    gfx->styles = &style;
    gfx->nstyles = 1;
    t->attr.mask1 |= A1_STYLE_INDEX;
    t->attr.styleIndex = 0;
    // 41 / 2 is truncated to 20.
    EXPECT_EQ(lineHalfWidth(gfx, t), 20);
    t->attr.styleIndex = 1;  // beyond the table
    EXPECT_EQ(lineHalfWidth(gfx, t), 0);
    // The style table is a local variable, so gfx must let go of it before the test returns.
    gfx->styles = nullptr;
    gfx->nstyles = 0;
}

// A curve path of one segment from (0, 0) to (1000, 0) bulging to y = 750 at its middle.
Path arch(GFX* gfx) {
    Path p{2, 2, static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 2)),
           static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 2))};
    // With these ends and controls y = 3000 t (1 - t), which gives 0 at both ends and 750 at t =
    // 0.5.
    p.pts[0] = {0, 0};
    p.pts[1] = {1000, 0};
    p.ctl[0] = {0, 1000};
    p.ctl[1] = {1000, 1000};
    return p;
}

TEST_F(Hit, CurvesAreSampledAndFlattened) {
    Path p = arch(gfx);
    int v = -1, pi = -1;
    GPoint out{};
    EXPECT_EQ(nearPath(gfx, 500, 760, 1, &p, &v, &pi, &out, 0), 1);
    // The vertex is the index of the segment's end point, so the first segment reports 1 and not
    // 0.
    EXPECT_EQ(v, 1);
    EXPECT_EQ(pi, 0);
    EXPECT_EQ(nearPath(gfx, 500, 400, 1, &p, &v, &pi, &out, 0), 0);
    EXPECT_EQ(nearPath(gfx, 500, 5000, 1, &p, &v, &pi, &out, 0), 0);  // outside the hull
    EXPECT_EQ(nearPath(gfx, 0, 0, 1, nullptr, &v, &pi, &out, 0), 0);

    int count = 0;
    GPoint* poly = nullptr;
    convertPathToPoly(gfx, 1, &p, &count, &poly);
    // One curve segment gives t = 0/25 to 25/25, both ends included: 26 points.
    ASSERT_EQ(count, 26);
    EXPECT_EQ(poly[0], (GPoint{0, 0}));
    EXPECT_EQ(poly[25], (GPoint{1000, 0}));
    // 3000 x 0.52 x 0.48 = 748.8, truncated to 748.
    EXPECT_EQ(poly[13].y, 748);  // t = 0.52
    gfree(gfx, poly);
    // The path is closed for the inside test by the straight line from its end back to its start,
    // so a point under the arch is inside.
    EXPECT_EQ(insidePath(gfx, 500, 300, 1, &p), 1);
    EXPECT_EQ(insidePath(gfx, 20, 700, 1, &p), 0);

    // A control array shorter than its count says: the segment takes its end points.
    p.nctl = 1;
    convertPathToPoly(gfx, 1, &p, &count, &poly);
    // With the end points as controls all samples lie on the base line y = 0, so the bulge is
    // gone.
    EXPECT_EQ(poly[13].y, 0);
    gfree(gfx, poly);
    // A path without points leaves its entries untouched.
    Path none{0, 0, nullptr, nullptr};
    // Marker values: if either were written for the empty path, the checks below would see it.
    count = 7;
    poly = nullptr;
    convertPathToPoly(gfx, 1, &none, &count, &poly);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(poly, nullptr);
}

TEST_F(Hit, RoundedAndEllipticOutlines) {
    thing* r = filledRect(0, 0, 1000, 1000);
    static_cast<RectData*>(r->data)->xRad = static_cast<RectData*>(r->data)->yRad = 400;
    EXPECT_EQ(insideRect(gfx, 500, 500, r), 1);
    // The corner arc has its centre at (400, 400) and radius 400; (30, 30) is about 523 from that
    // centre, so it is outside by 123, which is also beyond the tolerance of 90 for the border
    // test.
    EXPECT_EQ(insideRect(gfx, 30, 30, r), 0);  // cut off by the rounded corner
    EXPECT_EQ(nearRect(gfx, 30, 30, r, nullptr), 0);
    EXPECT_EQ(nearRect(gfx, 500, 20, r, nullptr), 1);
    thing* e = boxThing(ELL, 0, 0, 1000, 1000);
    e->attr.fillIndex = 1;
    static_cast<EllData*>(e->data)->end = 3600;
    e->extent = GRect{0, 0, 1000, 1000};
    EXPECT_EQ(insideEll(gfx, 500, 500, e), 1);
    EXPECT_EQ(insideEll(gfx, 60, 60, e), 0);
    EXPECT_EQ(nearEll(gfx, 500, 20, e, nullptr), 1);
    EXPECT_EQ(nearEll(gfx, 60, 60, e, nullptr), 0);
    // A regular polygon (a square on its corner) through the same box.
    static_cast<EllData*>(e->data)->sides = 4;
    EXPECT_EQ(insideEll(gfx, 500, 500, e), 1);
    EXPECT_EQ(insideEll(gfx, 150, 150, e), 0);
    // No outline at all: the extent box decides.
    e->paths[0].npts = 2;
    EXPECT_EQ(insideEll(gfx, 150, 150, e), 1);
}

TEST_F(Hit, PlaceholderIsTestedAsItsContent) {
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    ph->extent = GRect{0, 0, 5000, 5000};
    GPoint pt{};
    EXPECT_EQ(insideThing(gfx, 4000, 4000, ph, &pt), 1);
    // Once there is content, the placeholder's own 5000 box no longer counts: the same point
    // misses the 200 x 100 rectangle.
    static_cast<PlaceholderData*>(ph->data)->content = filledRect(0, 0, 200, 100);
    EXPECT_EQ(insideThing(gfx, 4000, 4000, ph, &pt), 0);
    EXPECT_EQ(insideThing(gfx, 100, 50, ph, &pt), 1);
}

TEST_F(Hit, DirectionAlongAPath) {
    Path p{3, 0, static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 3)), nullptr};
    p.pts[0] = {0, 0};
    p.pts[1] = {100, 0};
    p.pts[2] = {100, 100};
    double c = 0, s = 0;
    findAngleAtOffset(gfx, 0, &p, &c, &s);
    EXPECT_DOUBLE_EQ(c, 1.0);
    EXPECT_DOUBLE_EQ(s, 0.0);
    findAngleAtOffset(gfx, 150, &p, &c, &s);
    EXPECT_DOUBLE_EQ(c, 0.0);
    EXPECT_DOUBLE_EQ(s, 1.0);
    // The running length starts at 1: 100 still lies on the first chord, 101 on the second.
    findAngleAtOffset(gfx, 100, &p, &c, &s);
    EXPECT_DOUBLE_EQ(c, 1.0);
    findAngleAtOffset(gfx, 101, &p, &c, &s);
    EXPECT_DOUBLE_EQ(c, 0.0);
    findAngleAtOffset(gfx, 5000, &p, &c, &s);
    EXPECT_DOUBLE_EQ(c, 1.0);
    EXPECT_DOUBLE_EQ(s, 0.0);
    // A first chord of no length is skipped rather than divided by.
    p.pts[1] = {0, 0};
    findAngleAtOffset(gfx, 0, &p, &c, &s);
    EXPECT_FALSE(std::isnan(c));
    // The first usable chord runs from (0, 0) to (100, 100). Its length, 141.42, is held as the
    // whole number 141, so the cosine is 100 / 141 and not exactly the root of one half.
    EXPECT_DOUBLE_EQ(c, 1.0 * 100 / 141);
    EXPECT_DOUBLE_EQ(s, 1.0 * 100 / 141);
    gfree(gfx, p.pts);
}

TEST_F(Hit, InkAndHullGrowByTheTolerance) {
    thing* t = filledRect(0, 0, 100, 100);
    // 100 + 90 = 190 is the last x that counts; an extra of 1 moves the limit to 191.
    EXPECT_EQ(insideInk(gfx, 190, 50, t, 0, 0), 1);
    EXPECT_EQ(insideInk(gfx, 191, 50, t, 0, 0), 0);
    EXPECT_EQ(insideInk(gfx, 191, 50, t, 1, 0), 1);  // extras as they are
    const GRect box{0, 0, 100, 100};
    // Half width and tolerance add up: 100 + 10 + 90 = 200, edge included.
    EXPECT_EQ(insideHull(gfx, 200, 50, 10, &box), 1);
    EXPECT_EQ(insideHull(gfx, 201, 50, 10, &box), 0);
}

}  // namespace
