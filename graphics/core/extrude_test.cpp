#include "core/extrude.h"

#include <algorithm>
#include <cmath>

#include "core/life_testing.h"

using Extrude = LifeDoc;

namespace {
bool closedFive(const thing* t) {
    if (t->type != POLY || t->npaths != 1 || t->paths[0].npts != 5) return false;
    const GPoint* p = t->paths[0].pts;
    return p[0].x == p[4].x && p[0].y == p[4].y;
}
}  // namespace

TEST_F(Extrude, RectangleGivesFourSideFacesAndTheMovedPolygon) {
    thing* r = rect(0, 0, 1000, 1000);
    r->flags |= MARKED;
    gfx->markCount = 1;
    add(r);
    gfx->nextThingId = 10;
    extrudeSelected(gfx, 100, 100, 100, 100);
    thing* g = tData<GroupData>(gfx->rootGroup)->items[0];
    ASSERT_EQ(g->type, GROUP);
    GroupData* d = tData<GroupData>(g);
    ASSERT_EQ(d->nitems, 5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(closedFive(d->items[i])) << i;
        EXPECT_EQ(d->items[i]->paths[0].nctl, 0);
        EXPECT_EQ(d->items[i]->id, 10 + i);
    }
    EXPECT_EQ(g->id, 14);
    EXPECT_EQ(d->items[4], r);
    EXPECT_EQ(r->type, POLY);
    EXPECT_EQ(r->paths[0].pts[0].x, 100);
    EXPECT_EQ(r->paths[0].pts[2].y, 1100);
    // Faces by decreasing key (smallest corner projected on the offset); ties keep outline order:
    // the right side, the bottom side, then the top and the left.
    const GPoint* f0 = d->items[0]->paths[0].pts;
    EXPECT_EQ(f0[0].x, 1000);
    EXPECT_EQ(f0[0].y, 0);
    EXPECT_EQ(f0[2].x, 1100);
    EXPECT_EQ(f0[2].y, 1100);
    EXPECT_EQ(d->items[1]->paths[0].pts[0].y, 1000);
    EXPECT_EQ(d->items[2]->paths[0].pts[1].x, 1000);
    EXPECT_EQ(d->items[3]->paths[0].pts[0].y, 1000);
    EXPECT_EQ(d->items[3]->paths[0].pts[1].y, 0);
    // The group has the selection; the document is changed.
    EXPECT_TRUE(g->flags & MARKED);
    EXPECT_FALSE(r->flags & MARKED);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    EXPECT_EQ(g->box.x1, 1100);
}

TEST_F(Extrude, CurveIsCutOnlyWhereItTurnsAcrossTheOffset) {
    // An arch from (0,0) to (1000,0) through controls above it.
    Path p{2, 2, nullptr, nullptr};
    GPoint pts[2] = {{0, 0}, {1000, 0}};
    GPoint ctl[2] = {{0, -1000}, {1000, -1000}};
    p.pts = pts;
    p.ctl = ctl;
    PathSegment* s = nullptr;
    // Symmetric, its top step is level: a side value of exactly 0 between the rise and the fall
    // prevents the cut.
    int n = segmentPath(gfx, &p, 1, 1000, 0, &s);
    EXPECT_EQ(n, 1);
    gfree(gfx, s);
    // Sideways offset: the arch rises then falls across it, so it is cut once near the top.
    ctl[1].y = -900;
    n = segmentPath(gfx, &p, 1, 1000, 0, &s);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(s[0].curved, 1);
    EXPECT_EQ(s[0].start.x, 0);
    EXPECT_EQ(s[0].end.x, s[1].start.x);
    EXPECT_EQ(s[0].end.y, s[1].start.y);
    EXPECT_NEAR(s[0].end.x, 500, 40);
    EXPECT_EQ(s[1].end.x, 1000);
    gfree(gfx, s);
    // Upward offset: x only grows, so the segment stays whole with its own controls.
    n = segmentPath(gfx, &p, 1, 0, -1000, &s);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(s[0].control1.y, -1000);
    EXPECT_EQ(s[0].control2.x, 1000);
    gfree(gfx, s);
    // A straight path: one piece a segment; a one-point path: none.
    Path line{3, 0, nullptr, nullptr};
    GPoint lp[3] = {{0, 0}, {5, 0}, {5, 5}};
    line.pts = lp;
    n = segmentPath(gfx, &line, 1, 1, 1, &s);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(s[1].curved, 0);
    gfree(gfx, s);
    line.npts = 1;
    EXPECT_EQ(segmentPath(gfx, &line, 1, 1, 1, &s), 0);
    // Too few controls for the points, as a file may hold: taken as straight.
    Path shortCtl{2, 1, pts, ctl};
    n = segmentPath(gfx, &shortCtl, 1, 1000, 0, &s);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(s[0].curved, 0);
    gfree(gfx, s);
}

TEST_F(Extrude, SideValueAndControlFit) {
    EXPECT_DOUBLE_EQ(getInflectionVal(gfx, GPoint{3, 4}, GPoint{0, 0}, GPoint{1, 0}), -4.0 / 5.0);
    EXPECT_DOUBLE_EQ(getInflectionVal(gfx, GPoint{2, 2}, GPoint{2, 2}, GPoint{1, 0}), 0.0);
    // Samples of a straight Bezier fit its own controls back.
    GPoint bez[4] = {{0, 0}, {0, 0}, {300, 0}, {900, 0}};
    GPoint samples[4] = {{0, 0}, {300, 0}, {600, 0}, {900, 0}};
    getNewControlPoint(gfx, bez, samples, 4, 1);
    EXPECT_EQ(bez[1].y, 0);
    GPoint one[4] = {{1, 1}, {5, 5}, {6, 6}, {9, 9}};
    getNewControlPoint(gfx, one, samples, 1, 2);
    EXPECT_EQ(one[2].x, 9) << "with fewer than two samples only the end point is taken";
}

TEST_F(Extrude, UnconvertibleThingsStayAndLoseTheirSelection) {
    thing* tb = makeThing(gfx, TEXTBOX, nullptr);
    tb->flags |= MARKED;
    gfx->markCount = 1;
    add(tb);
    EXPECT_EQ(extrudeThing(gfx, tb, 10, 10), nullptr);
    extrudeSelected(gfx, 10, 10, 100, 100);
    EXPECT_EQ(tData<GroupData>(gfx->rootGroup)->items[0], tb);
    EXPECT_FALSE(tb->flags & MARKED);
    EXPECT_FALSE(gfx->docInfo.flags & DI_MODIFIED);
    EXPECT_FALSE(gfx->modeFlags & MF_DEFER_REDRAW);
    // A zero offset still makes (flat) faces.
    thing* r = rect(0, 0, 10, 10);
    thing* g = extrudeThing(gfx, r, 0, 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(tData<GroupData>(g)->nitems, 5);
    disposeThing(gfx, g, 1);
}

TEST_F(Extrude, ThreeDimensionalEffectFacesAndProjection) {
    thing* r = rect(100, 100, 200, 200);
    thing* flat = add_3D_to_thing(gfx, r, 0, 0, 0, 0);
    GroupData* d = tData<GroupData>(flat);
    ASSERT_EQ(d->nitems, 5);
    EXPECT_EQ(d->items[4], r);
    EXPECT_EQ(r->paths[0].pts[0].x, 100) << "the thing itself is not moved";
    const GPoint* f = d->items[0]->paths[0].pts;
    // Straight on: front and back coincide.
    EXPECT_EQ(f[0].x, 100);
    EXPECT_EQ(f[1].x, 200);
    EXPECT_EQ(f[2].x, 200);
    EXPECT_EQ(f[3].x, 100);
    tData<GroupData>(flat)->nitems = 4;
    disposeThing(gfx, flat, 1);
    // Full perspective: the back outline is mirrored through the page origin.
    thing* persp = add_3D_to_thing(gfx, r, 0, 0, 100, 0);
    const GPoint* q = tData<GroupData>(persp)->items[0]->paths[0].pts;
    EXPECT_EQ(q[0].x, 100);
    EXPECT_EQ(q[0].y, 100);
    EXPECT_EQ(q[3].x, -100);
    EXPECT_EQ(q[3].y, -100);
    EXPECT_EQ(q[2].x, -200);
    // A rotation about the vertical axis far from the origin stays within range.
    thing* far = rect(120000, 120000, 127000, 127000);
    thing* turned = add_3D_to_thing(gfx, far, 300, 200, 50, 0);
    EXPECT_EQ(tData<GroupData>(turned)->nitems, 5);
    // Angles and perspective are the caller's: values at the ends of the int range neither
    // overflow nor change the result of an angle that is a whole number of turns.
    thing* whole = add_3D_to_thing(gfx, rect(100, 100, 200, 200), 1800000000, 0, 0, 0);
    EXPECT_EQ(tData<GroupData>(whole)->items[0]->paths[0].pts[1].x, 200);
    thing* wild = add_3D_to_thing(gfx, rect(100, 100, 200, 200), 1, -2000000000, -INT32_MAX, 0);
    EXPECT_EQ(tData<GroupData>(wild)->nitems, 5);
    // A thing without paths: a group of itself.
    thing* tb = makeThing(gfx, TEXTBOX, nullptr);
    thing* only = add_3D_to_thing(gfx, tb, 10, 10, 50, 0);
    ASSERT_EQ(tData<GroupData>(only)->nitems, 1);
    EXPECT_EQ(tData<GroupData>(only)->items[0], tb);
}

TEST_F(Extrude, ThreeDimensionalEffectOnSelectionMarksTheDocument) {
    thing* r = rect(0, 0, 10, 10);
    r->flags |= MARKED;
    gfx->markCount = 1;
    add(r);
    add_3d_to_selected(gfx, 100, 100, 50, 0);
    EXPECT_EQ(tData<GroupData>(tData<GroupData>(gfx->rootGroup)->items[0])->items[4], r);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
}

TEST_F(Extrude, PowersOfTen) {
    EXPECT_EQ(grExp10(0), 1);
    EXPECT_EQ(grExp10(3), 1000);
    EXPECT_EQ(grExp10(-2), 1);
    EXPECT_EQ(grExp10(9), 1000000000);
}

TEST_F(Extrude, CurvedOutlineGivesFacesWithEightControls) {
    thing* e = makeThing(gfx, ELL, nullptr);
    static_cast<EllData*>(e->data)->end = 3600;
    e->npaths = 1;
    e->paths = path({{0, 0}, {1000, 0}, {1000, 600}, {0, 600}, {0, 0}});
    thing* g = extrudeThing(gfx, e, 200, 50);
    ASSERT_NE(g, nullptr);
    GroupData* d = tData<GroupData>(g);
    ASSERT_GE(d->nitems, 5);
    EXPECT_EQ(d->items[d->nitems - 1], e);
    EXPECT_EQ(e->type, POLY);
    for (int i = 0; i + 1 < d->nitems; ++i) {
        const Path& p = d->items[i]->paths[0];
        EXPECT_EQ(p.npts, 5);
        ASSERT_EQ(p.nctl, 8) << i;
        // The straight sides run along the offset.
        EXPECT_EQ(p.ctl[3].x - p.ctl[2].x, 200);
        EXPECT_EQ(p.ctl[3].y - p.ctl[2].y, 50);
    }
    // Faces by decreasing key.
    auto key = [](const thing* f) {
        int mx = f->paths[0].pts[0].x, my = f->paths[0].pts[0].y;
        for (int j = 1; j < 5; ++j) {
            mx = std::min(mx, f->paths[0].pts[j].x);
            my = std::min(my, f->paths[0].pts[j].y);
        }
        return static_cast<int>(mx * 200 / std::hypot(200.0, 50.0) + my * 50 / std::hypot(200.0, 50.0));
    };
    for (int i = 1; i + 1 < d->nitems; ++i) EXPECT_GE(key(d->items[i - 1]), key(d->items[i])) << i;
    disposeThing(gfx, g, 1);
}

TEST_F(Extrude, ARectangleWithAttachedTextStaysAndKeepsItsText) {
    thing* r = rect(0, 0, 1000, 1000);
    thing* text = makeThing(gfx, TEXTBOX, nullptr);
    static_cast<RectData*>(r->data)->textbox = text;
    r->flags |= MARKED;
    gfx->markCount = 1;
    add(r);
    size_t before = owned();
    extrudeSelected(gfx, 100, 100, 100, 100);
    EXPECT_EQ(tData<GroupData>(gfx->rootGroup)->items[0], r);
    EXPECT_EQ(r->type, RECT);
    EXPECT_EQ(static_cast<RectData*>(r->data)->textbox, text);
    EXPECT_EQ(owned(), before);
}
