/*
 * Checks the path builders, the outline getters and the conversion of things to polygons against
 * hand-computed points. Two path forms meet here. In segment form, which rectToPath and ellToPath
 * write into the caller's arrays, a segment has two points and two controls, so a joint between
 * neighbours appears twice. In chained form, which getEllPath and thingToPoly give, the joint is
 * stored once and n segments have n + 1 points but still 2n controls. Angles are in tenths of a
 * degree.
 */
#include "core/shapes.h"

#include "core/object_testing.h"

namespace {

using Shapes = ObjectDoc;

// A closed ring: the fifth point repeats the first. Width and height differ, so a mix-up of the
// axes shows in the expected points.
const GPoint kBox[5] = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}, {0, 0}};

struct Arc {
    int start, end, closed, npts;
};

// An arc is cut at each quadrant boundary it crosses, and each piece adds two points. 100 to 3650
// is cut at 900, 1800, 2700 and 3600: five pieces, 10 points. Closing adds two straight segments,
// 4 points more, which makes 14 and fills ELL_PATH_ROOM exactly.
TEST_F(Shapes, EllipsePointCounts) {
    const Arc cases[] = {
        {0, 3600, 0, 8},     // four quadrants
        {450, 1350, 0, 4},   // two quadrants
        {450, 1350, 1, 8},   // and the two straight segments through the centre
        {100, 3650, 0, 10},  // five segments
        {100, 3650, 1, 14},  // the full room
        {200, 700, 0, 2},    // inside one quadrant
        {200, 700, 1, 6},
    };
    for (const Arc& c : cases) {
        GPoint pts[ELL_PATH_ROOM], ctl[ELL_PATH_ROOM];
        Path out{0, 0, pts, ctl};
        ellToPath(gfx, kBox, c.start, c.end, c.closed, &out);
        EXPECT_EQ(out.npts, c.npts) << c.start << ".." << c.end << " closed " << c.closed;
        EXPECT_EQ(out.nctl, c.npts);
        // The test of npts keeps an empty result from reading pts[-1].
        if (c.closed && out.npts) {
            EXPECT_EQ(out.pts[out.npts - 1], out.pts[0]);
        }
    }
}

// Angle 0 is the top middle and angles grow clockwise, so a quadrant ends at each odd index and
// the next even index repeats that point.
TEST_F(Shapes, WholeEllipseStartsAtTheTopMiddleAndPassesTheEdgeMiddles) {
    GPoint pts[ELL_PATH_ROOM], ctl[ELL_PATH_ROOM];
    Path out{0, 0, pts, ctl};
    ellToPath(gfx, kBox, 0, 3600, 0, &out);
    ASSERT_EQ(out.npts, 8);
    EXPECT_EQ(pts[0], (GPoint{500, 0}));
    EXPECT_EQ(pts[1], (GPoint{1000, 250}));
    EXPECT_EQ(pts[3], (GPoint{500, 500}));
    EXPECT_EQ(pts[5], (GPoint{0, 250}));
    EXPECT_EQ(pts[7], (GPoint{500, 0}));
    EXPECT_EQ(ctl[1], (GPoint{1000, 112}));  // 0.55 of the way from (1000,250) to the corner (1000,0)

    thing* e = boxThing(ELL, 0, 0, 1000, 500);
    static_cast<EllData*>(e->data)->end = 3600;
    Path chain;
    getEllPath(gfx, e, &chain);
    // Four quadrants joined: 8 segment points become 5, while the 8 controls all stay.
    ASSERT_EQ(chain.npts, 5);
    EXPECT_EQ(chain.nctl, 8);
    EXPECT_EQ(chain.pts[4], chain.pts[0]);
}

TEST_F(Shapes, DegenerateBoxesGiveEmptyOutlines) {
    const GPoint flat[5] = {{0, 0}, {1000, 0}, {1000, 0}, {0, 0}, {0, 0}};
    GPoint pts[RECT_PATH_ROOM], ctl[RECT_PATH_ROOM];
    // Marker values, and counts that start at 3, show that a refused box resets the counts to 0
    // without writing a point.
    for (int i = 0; i < RECT_PATH_ROOM; ++i) pts[i] = ctl[i] = GPoint{-7, -7};
    Path out{3, 3, pts, ctl};
    rectToPath(gfx, flat, 100, 100, &out);  // stops: no division by a zero height
    EXPECT_EQ(out.npts, 0);
    EXPECT_EQ(out.nctl, 0);
    EXPECT_EQ(pts[0], (GPoint{-7, -7}));
    ellToPath(gfx, flat, 0, 3600, 1, &out);
    EXPECT_EQ(out.npts, 0);
    rpolyToPath(gfx, flat, 0, 8, &out);
    EXPECT_EQ(out.npts, 0);

    // Converting such shapes leaves their box path as it is.
    thing* r = withPath(RECT, {flat[0], flat[1], flat[2], flat[3], flat[4]});
    static_cast<RectData*>(r->data)->xRad = 100;
    EXPECT_EQ(thingToPoly(gfx, r), 1);
    EXPECT_EQ(r->paths[0].npts, 5);
    EXPECT_EQ(r->paths[0].nctl, 0);
}

TEST_F(Shapes, RoundedRectangleClampsItsRadii) {
    GPoint pts[RECT_PATH_ROOM], ctl[RECT_PATH_ROOM];
    Path out{0, 0, pts, ctl};
    rectToPath(gfx, kBox, 5000, 5000, &out);
    // Four edges and four corners make 8 segments, so 16 points. The radii are held to half the
    // box, 500 and 250, which leaves each edge with no length.
    ASSERT_EQ(out.npts, 16);
    EXPECT_EQ(pts[0], (GPoint{500, 0}));  // xRad 500: the edges shrink to their middles
    EXPECT_EQ(pts[3], (GPoint{1000, 250}));
    // One radius 0: the corner segments lie on the edges.
    rectToPath(gfx, kBox, 100, 0, &out);
    ASSERT_EQ(out.npts, 16);
    EXPECT_EQ(pts[2], (GPoint{900, 0}));
    EXPECT_EQ(pts[3], (GPoint{1000, 0}));
    EXPECT_EQ(ctl[3], (GPoint{1000, 0}));
    // No radius: the five box points.
    rectToPath(gfx, kBox, 0, 0, &out);
    EXPECT_EQ(out.npts, 5);
    EXPECT_EQ(out.nctl, 0);
}

TEST_F(Shapes, RectangleWithOneRadiusConvertsToNinePoints) {
    thing* r = boxThing(RECT, 0, 0, 1000, 500);
    static_cast<RectData*>(r->data)->xRad = 100;
    ASSERT_EQ(thingToPoly(gfx, r), 1);
    EXPECT_EQ(r->type, POLY);
    // The 8 segments of the rounded form share their joints once converted: 8 + 1 points, and two
    // controls for each segment.
    EXPECT_EQ(r->paths[0].npts, 9);
    EXPECT_EQ(r->paths[0].nctl, 16);
    EXPECT_EQ(r->paths[0].pts[8], r->paths[0].pts[0]);
}

TEST_F(Shapes, RegularPolygon) {
    GPoint pts[9];
    // There is no control array, so this holds only while rpolyToPath writes no controls.
    Path out{0, 0, pts, nullptr};
    rpolyToPath(gfx, kBox, 0, 8, &out);
    ASSERT_EQ(out.npts, 9);
    EXPECT_EQ(out.nctl, 0);
    EXPECT_EQ(pts[0], (GPoint{500, 0}));
    // Eight sides step 45 degrees each, so the second vertex after the top is the right middle.
    EXPECT_EQ(pts[2], (GPoint{1000, 250}));
    EXPECT_EQ(pts[8], pts[0]);
}

TEST_F(Shapes, PolygonSidesFromTheDocumentSizeTheTemporaries) {
    // More sides than any fixed temporary: every one of them is written and kept.
    thing* e = boxThing(ELL, 0, 0, 1000, 1000);
    static_cast<EllData*>(e->data)->sides = 40;
    Path p;
    getEllPath(gfx, e, &p);
    EXPECT_EQ(p.npts, 41);
    EXPECT_EQ(p.ctl, nullptr);
    ASSERT_EQ(thingToPoly(gfx, e), 1);
    EXPECT_EQ(e->paths[0].npts, 41);
    EXPECT_EQ(e->paths[0].pts[40], e->paths[0].pts[0]);

    // A count beyond one vertex per tenth of a degree is held to that.
    thing* huge = boxThing(ELL, 0, 0, 1000, 1000);
    static_cast<EllData*>(huge->data)->sides = 2000000000;
    getEllPath(gfx, huge, &p);
    EXPECT_EQ(p.npts, RPOLY_MAX_SIDES + 1);
}

TEST_F(Shapes, Quadrants) {
    // Whole turns drop out: 4500 is 900 past one turn, quadrant 1. A negative angle gives 0 and
    // does not wrap round to quadrant 3.
    const int cases[][2] = {{0, 0},    {899, 0},  {900, 1},  {1799, 1}, {1800, 2}, {2700, 3}, {3599, 3},
                            {3600, 0}, {4500, 1}, {5400, 2}, {6300, 3}, {7199, 3}, {7200, 0}, {-5, 0}};
    for (const auto& c : cases) EXPECT_EQ(get_quad(gfx, c[0]), c[1]) << c[0];
}

// An arc is closed only when it is both filled and partial; a null thing gives 0.
TEST_F(Shapes, ArcsCloseWhenFilledAndPartial) {
    thing* e = boxThing(ELL, 0, 0, 1000, 500);
    EllData* d = static_cast<EllData*>(e->data);
    d->start = 0;
    d->end = 1800;
    EXPECT_EQ(close_ell(gfx, e), 0);  // unfilled
    e->attr.fillStyle = 5;
    EXPECT_EQ(close_ell(gfx, e), 1);  // filled half ellipse
    d->end = 3600;
    EXPECT_EQ(close_ell(gfx, e), 0);  // whole
    EXPECT_EQ(close_ell(gfx, nullptr), 0);
}

TEST_F(Shapes, ConversionRefusals) {
    thing* r = boxThing(RECT, 0, 0, 100, 100);
    r->flags |= BGOBJ;
    EXPECT_EQ(thingToPoly(gfx, r), 0);
    EXPECT_EQ(r->type, RECT);
    thing* e2 = boxThing(ELL2, 0, 0, 100, 100);
    EXPECT_EQ(thingToPoly(gfx, e2), 0);
    thing* img = makeThing(gfx, IMAGE, nullptr);
    EXPECT_EQ(thingToPoly(gfx, img), 0);
    thing* line = withPath(LINE, {{0, 0}, {10, 10}});
    EXPECT_EQ(thingToPoly(gfx, line), 1);
    EXPECT_EQ(line->type, POLY);
    // The line is already a POLY by now, and converting it again still counts as success.
    EXPECT_EQ(thingToPoly(gfx, line), 1);

    // A shape with an attached text box keeps its type: a polygon has no place for the text.
    for (int type : {int{RECT}, int{ELL}}) {
        thing* s = boxThing(type, 0, 0, 100, 100);
        thing* text = makeThing(gfx, TEXTBOX, nullptr);
        if (type == RECT)
            static_cast<RectData*>(s->data)->textbox = text;
        else
            static_cast<EllData*>(s->data)->textbox = text;
        EXPECT_EQ(thingToPoly(gfx, s), 0) << type;
        EXPECT_EQ(s->type, type);
    }
}

TEST_F(Shapes, ConvertPathToSegmentForm) {
    thing* t = withPath(POLY, {{0, 0}, {100, 0}, {200, 0}});
    addCurveToThing(gfx, t);
    Path seg;
    convertPath(gfx, &t->paths[0], &seg);
    // The inner point is doubled, so 3 chained points become 2 * (3 - 1) = 4.
    ASSERT_EQ(seg.npts, 4);
    ASSERT_EQ(seg.nctl, 4);
    EXPECT_EQ(seg.pts[0], (GPoint{0, 0}));
    EXPECT_EQ(seg.pts[1], (GPoint{100, 0}));
    EXPECT_EQ(seg.pts[2], (GPoint{100, 0}));
    EXPECT_EQ(seg.pts[3], (GPoint{200, 0}));
    EXPECT_EQ(seg.ctl[3], (GPoint{164, 0}));
    // Counts that disagree stay inside the arrays (the sanitizers check).
    t->paths[0].npts = 3;
    // Two controls serve one segment, so the result is cut to that segment's 2 points, though 3
    // points alone would give 4.
    t->paths[0].nctl = 2;
    convertPath(gfx, &t->paths[0], &seg);
    EXPECT_EQ(seg.npts, 2);
}

TEST_F(Shapes, OutlinesByType) {
    Path p;
    thing* tb = makeThing(gfx, TEXTBOX, nullptr);
    tb->box = GRect{10, 20, 30, 40};
    ASSERT_EQ(extractPath(gfx, tb, &p), 1);
    // A text box's outline is two opposite corners of its box, not a closed ring.
    ASSERT_EQ(p.npts, 2);
    EXPECT_EQ(p.pts[1], (GPoint{30, 40}));

    thing* img = makeThing(gfx, IMAGE, nullptr);
    ImageData* d = static_cast<ImageData*>(img->data);
    d->xform.npts1 = 4;
    d->xform.pts1 = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 4));
    const GPoint corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::memcpy(d->xform.pts1, corners, sizeof corners);
    ASSERT_EQ(extractPath(gfx, img, &p), 1);
    // The four corners of the image, then the first again to close the ring.
    EXPECT_EQ(p.npts, 5);
    EXPECT_EQ(p.pts[4], (GPoint{0, 0}));

    EXPECT_EQ(extractPath(gfx, makeThing(gfx, GROUP, nullptr), &p), 0);
    EXPECT_EQ(extractPath(gfx, makeThing(gfx, ELL2, nullptr), &p), 0);
}

TEST_F(Shapes, PolyOutlineIsClippedToItsMask) {
    thing* t = withPath(POLY, {{-50, -50}, {150, 150}, {20, -30}, {60, 130}});
    t->clip = static_cast<ClipMask*>(gloc(gfx, sizeof(ClipMask)));
    thing* box = boxThing(RECT, 0, 0, 100, 100);
    t->clip->paths = box->paths;  // borrowed: the thing is not disposed here
    t->clip->npaths = 1;
    Path p;
    getPolyPath(gfx, t, &p);
    ASSERT_EQ(p.npts, 4);
    EXPECT_EQ(p.pts[0], (GPoint{0, 0}));
    EXPECT_EQ(p.pts[1], (GPoint{100, 100}));
    // Points move along their segment to the mask's edge. From (20, -30) to (60, 130), y reaches
    // 100 after 130/160 of the way, where x is 20 + 32.5, cut to 52. Limiting the coordinates
    // alone would give (60, 100).
    EXPECT_EQ(p.pts[3], (GPoint{52, 100}));
}

}  // namespace
