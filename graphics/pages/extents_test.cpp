/*
 * These tests pin down how things are measured and how the measurements are used. A thing is built
 * by the fixture, its geometry or attributes are set, calcExtents runs, and two rectangles are
 * compared: the box, which holds the bare geometry, and the extent, which adds line width,
 * markers, shadows, arrowheads and control points. Later tests cover the helpers for clipping
 * edges, uniting and growing rectangles and placing text bounds, then tClipped, which reads a
 * stored extent. Several tests lend local arrays to a thing and take them back before they end.
 */
#include "core/extents.h"

#include "core/groups.h"
#include "core/object_testing.h"

namespace {

using Extents = ObjectDoc;

TEST_F(Extents, RectangleGrowsByHalfItsLineWidth) {
    thing* r = boxThing(RECT, 0, 0, 1000, 500);
    // Pairs of line weight and expected growth per side. Half an odd width rounds up: 15 gives 8
    // and 1 gives 1, so a thin line is never cut.
    const int cases[][2] = {{20, 10}, {15, 8}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        r->attr.lineWeight = c[0];
        EXPECT_EQ(calcExtents(gfx, r), 1);
        EXPECT_EQ(r->box, (GRect{0, 0, 1000, 500}));
        EXPECT_EQ(r->extent, (GRect{-c[1], -c[1], 1000 + c[1], 500 + c[1]})) << "width " << c[0];
    }
}

// The marker cell replaces the half line width instead of adding to it: width 20 would give 10,
// yet the sides move by exactly 48 and 56.
TEST_F(Extents, MarkersWidenByTheirCell) {
    thing* r = boxThing(POLY, 0, 0, 1000, 500);
    r->attr.joinSymbol = 1;
    r->attr.lineWeight = 20;  // s = 6: cell 48 x 56
    calcExtents(gfx, r);
    EXPECT_EQ(r->extent, (GRect{-48, -56, 1048, 556}));
    r->attr.lineWeight = 0;  // s = 0: cell 12 x 14
    calcExtents(gfx, r);
    EXPECT_EQ(r->extent, (GRect{-12, -14, 1012, 514}));
    r->attr.lineWeight = 10;  // s = 3: cell 30 x 35, the odd height raised to 36
    calcExtents(gfx, r);
    EXPECT_EQ(r->extent, (GRect{-30, -36, 1030, 536}));
    int w = 0, h = 0;
    // A negative s is treated like 0, which gives the smallest cell, 12 x 14.
    mrkrSize(gfx, -3, &w, &h);
    EXPECT_EQ(w, 12);
    EXPECT_EQ(h, 14);
}

TEST_F(Extents, ShadowsAndEmbosses) {
    thing* r = boxThing(RECT, 0, 0, 1000, 500);
    // Type 2 is a one-sided shadow: the extent unites the box with a copy moved by the offsets.
    // With (100, -50), only the right side moves to 1100 and the top to -50; the bottom stays at
    // 500 because the copy ends at 450.
    r->attr.shadowType = 2;
    r->attr.shadowXOffset = 100;
    r->attr.shadowYOffset = -50;
    calcExtents(gfx, r);
    EXPECT_EQ(r->extent, (GRect{0, -50, 1100, 500}));
    // Type 3 is an emboss, which grows both sides by the size of each offset whatever its sign:
    // -30 and 40 give 30 left and right, 40 above and below.
    r->attr.shadowType = 3;
    r->attr.shadowXOffset = -30;
    r->attr.shadowYOffset = 40;
    calcExtents(gfx, r);
    EXPECT_EQ(r->extent, (GRect{-30, -40, 1030, 540}));
    EXPECT_EQ(tBackShadowed(gfx, r), 1);
    EXPECT_EQ(tLocalShadowed(gfx, r), 0);
    // The last argument picks the kind of emboss: 1 matches type 3, and 2 matches type 4, as the
    // next test shows.
    EXPECT_EQ(tEmbossed(gfx, r, 1), 1);
    EXPECT_EQ(tEmbossed(gfx, r, 2), 0);
}

TEST_F(Extents, ShadowTestsLookInsideContainers) {
    thing* g = makeThing(gfx, GROUP, nullptr);
    thing* child = boxThing(RECT, 0, 0, 10, 10);
    child->attr.shadowType = 4;
    tAddToGroup(gfx, g, child, -1);
    // The group has no shadow of its own, so the answer comes from the child.
    EXPECT_EQ(tShadowed(gfx, g), 1);
    EXPECT_EQ(tEmbossed(gfx, g, 2), 1);
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    ph->attr.shadowType = 1;
    static_cast<PlaceholderData*>(ph->data)->content = boxThing(RECT, 0, 0, 10, 10);
    EXPECT_EQ(tShadowed(gfx, ph), 0);  // the content decides
    EXPECT_EQ(tShadowed(gfx, nullptr), 0);
}

TEST_F(Extents, ArrowheadsJoinTheExtent) {
    thing* l = withPath(LINE, {{0, 0}, {1000, 0}});
    l->attr.lineWeight = 14;
    l->attr.finalSymbol = 1;
    calcExtents(gfx, l);
    // The box stays the bare path with zero height; the head counts in the extent alone.
    EXPECT_EQ(l->box, (GRect{0, 0, 1000, 0}));
    EXPECT_EQ(l->extent, (GRect{-7, -52, 1007, 52}));  // the head's 45, then half the width
    // Symbol words that name none of the twelve kinds add no head.
    for (int kind : {13, -1, INT32_MIN}) {
        l->attr.finalSymbol = kind;
        calcExtents(gfx, l);
        EXPECT_EQ(l->extent, (GRect{-7, -7, 1007, 7})) << kind;
    }
}

TEST_F(Extents, ControlPointsJoinTheExtentOnly) {
    thing* c = withPath(POLY, {{0, 0}, {100, 0}, {200, 0}});
    // The first control lies 300 above the line and the last 400 below it, so each vertical
    // extreme of the extent comes from a control and not from a path point.
    GPoint ctl[4] = {{0, -300}, {60, 0}, {140, 0}, {164, 400}};
    c->paths[0].ctl = ctl;
    c->paths[0].nctl = 4;
    calcExtents(gfx, c);
    EXPECT_EQ(c->box, (GRect{0, 0, 200, 0}));
    EXPECT_EQ(c->extent, (GRect{0, -300, 200, 400}));
    // The path only borrowed the local array, so it is detached here; otherwise the thing would
    // keep a pointer to a dead stack array.
    c->paths[0].ctl = nullptr;
    c->paths[0].nctl = 0;
    // Every path's controls count, each extreme from a different path.
    thing* two = withPath(POLY, {{0, 0}, {100, 0}});
    // Both entries share the points of the same path and differ in controls alone. Left -50 and
    // bottom 700 come from a, top -20 and right 400 from b, so skipping either path fails the
    // test.
    Path paths[2] = {two->paths[0], two->paths[0]};
    GPoint a[2] = {{-50, 10}, {90, 700}}, b[2] = {{20, -20}, {400, 5}};
    paths[0].ctl = a;
    paths[0].nctl = 2;
    paths[1].ctl = b;
    paths[1].nctl = 2;
    Path* own = two->paths;
    two->paths = paths;
    two->npaths = 2;
    calcExtents(gfx, two);
    EXPECT_EQ(two->extent, (GRect{-50, -20, 400, 700}));
    // The thing gets its own path back before the local array goes out of scope.
    two->paths = own;
    two->npaths = 1;
}

TEST_F(Extents, GroupsUniteTheirChildren) {
    thing* g = makeThing(gfx, GROUP, nullptr);
    g->box = GRect{1, 2, 3, 4};
    g->extent = GRect{5, 6, 7, 8};
    EXPECT_EQ(calcExtents(gfx, g), 0);  // nothing measured: unchanged
    EXPECT_EQ(g->box, (GRect{1, 2, 3, 4}));
    // A null child counts as nothing measured, so the group still returns 0 and keeps its
    // rectangles.
    tAddToGroup(gfx, g, nullptr, -1);
    EXPECT_EQ(calcExtents(gfx, g), 0);
    EXPECT_EQ(g->extent, (GRect{5, 6, 7, 8}));

    g->attr.lineWeight = 500;  // the group's own width adds nothing
    thing* a = boxThing(RECT, 0, 0, 100, 100);
    a->attr.lineWeight = 20;
    thing* inner = makeThing(gfx, GROUP, nullptr);
    thing* b = boxThing(RECT, 200, 300, 400, 500);
    b->attr.lineWeight = 2;
    tAddToGroup(gfx, inner, b, -1);
    tAddToGroup(gfx, g, a, -1);
    tAddToGroup(gfx, g, inner, -1);
    // One call measures the nested group too. Child a reaches -10 through half of 20, and b
    // reaches 401 and 501 through half of 2; the union takes both.
    EXPECT_EQ(calcExtents(gfx, g), 1);
    EXPECT_EQ(inner->box, (GRect{200, 300, 400, 500}));
    EXPECT_EQ(g->box, (GRect{0, 0, 400, 500}));
    EXPECT_EQ(g->extent, (GRect{-10, -10, 401, 501}));
}

TEST_F(Extents, UnionWithTheCallersRectangles) {
    thing* r = boxThing(RECT, 100, 100, 200, 200);
    // With a last argument of 0 the caller's values take part in the union, so even an all-zero
    // rectangle pulls the result to the origin. With 1 they are overwritten, and the extent
    // pointer may be null.
    GRect def{0, 0, 0, 0}, ext{0, 0, 0, 0};
    EXPECT_EQ(unionExtents(gfx, r, &def, &ext, 0), 1);
    EXPECT_EQ(def, (GRect{0, 0, 200, 200}));
    EXPECT_EQ(ext, (GRect{0, 0, 200, 200}));
    EXPECT_EQ(unionExtents(gfx, r, &def, nullptr, 1), 1);
    EXPECT_EQ(def, (GRect{100, 100, 200, 200}));
    EXPECT_EQ(r->box, (GRect{0, 0, 0, 0}));  // the thing itself is not changed
}

TEST_F(Extents, ClipMaskCutsTheBox) {
    thing* p = withPath(POLY, {{200, 200}, {300, 300}});
    thing* clipBox = boxThing(RECT, 0, 0, 100, 100);
    // The mask lives on the stack and borrows the paths of clipBox, so p->clip must be cleared
    // before the test ends.
    ClipMask mask{clipBox->paths, 1};
    p->clip = &mask;
    calcExtents(gfx, p);
    // Wholly outside: the cut box is inverted.
    EXPECT_GT(p->box.x0, p->box.x1);
    EXPECT_GT(p->box.y0, p->box.y1);
    p->clip = nullptr;
}

TEST_F(Extents, EdgesClippedToTheMask) {
    thing* clipBox = boxThing(RECT, 0, 0, 100, 100);
    ClipMask mask{clipBox->paths, 1};
    // Each row holds the edge's end points, then the expected ones. In the second row x moves 40
    // while y moves 160, so y = 0 is met at 20 + 30 / 4 = 27.5 and y = 100 at 52.5, cut to 27 and
    // 52.
    const int cases[][8] = {
        {-50, -50, 150, 150, 0, 0, 100, 100}, {20, -30, 60, 130, 27, 0, 52, 100},
        {10, 10, 90, 90, 10, 10, 90, 90},     {50, -20, 50, 120, 50, 0, 50, 100},  // vertical
        {-20, 50, 120, 50, 0, 50, 100, 50},                                        // horizontal
    };
    for (const auto& c : cases) {
        int x1 = c[0], y1 = c[1], x2 = c[2], y2 = c[3];
        intersect_edge_to_clip(gfx, &mask, &x1, &y1, &x2, &y2);
        EXPECT_EQ((GRect{x1, y1, x2, y2}), (GRect{c[4], c[5], c[6], c[7]})) << c[0] << "," << c[1];
    }
    // An edge that misses the rectangle ends with both points on it.
    int x1 = 200, y1 = -10, x2 = 300, y2 = 500;
    intersect_edge_to_clip(gfx, &mask, &x1, &y1, &x2, &y2);
    // Only the range is checked, since callers can rely on the points lying on the rectangle but
    // not on where.
    EXPECT_TRUE(x1 >= 0 && x1 <= 100 && y1 >= 0 && y1 <= 100);
    EXPECT_TRUE(x2 >= 0 && x2 <= 100 && y2 >= 0 && y2 <= 100);
}

TEST_F(Extents, BoxesOfTheOtherTypes) {
    thing* in = makeThing(gfx, INSET, nullptr);
    static_cast<InsetData*>(in->data)->rect = GRect{5, 6, 50, 60};
    calcExtents(gfx, in);
    EXPECT_EQ(in->box, (GRect{5, 6, 50, 60}));
    EXPECT_EQ(in->extent, (GRect{5, 6, 50, 60}));
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    static_cast<PlaceholderData*>(ph->data)->prect = GRect{1, 1, 9, 9};
    calcExtents(gfx, ph);
    EXPECT_EQ(ph->extent, (GRect{1, 1, 9, 9}));

    // Text strings and regions measure nothing: a text string keeps both rectangles, a
    // region's extent is its box.
    thing* text = makeThing(gfx, TEXT, nullptr);
    text->box = GRect{1, 2, 3, 4};
    text->extent = GRect{0, 0, 5, 6};
    EXPECT_EQ(calcExtents(gfx, text), 1);
    EXPECT_EQ(text->box, (GRect{1, 2, 3, 4}));
    EXPECT_EQ(text->extent, (GRect{0, 0, 5, 6}));
    thing* region = makeThing(gfx, REGION, nullptr);
    region->box = GRect{1, 2, 3, 4};
    region->extent = GRect{0, 0, 5, 6};
    calcExtents(gfx, region);
    EXPECT_EQ(region->box, (GRect{1, 2, 3, 4}));
    EXPECT_EQ(region->extent, (GRect{1, 2, 3, 4}));

    thing* img = makeThing(gfx, IMAGE, nullptr);
    ImageData* d = static_cast<ImageData*>(img->data);
    GPoint corners[4] = {{10, 20}, {110, 20}, {110, 220}, {10, 220}};
    // The box of an image is the bounds of its transformed corners. They are borrowed from the
    // stack here and detached at the end of the test.
    d->xform.pts1 = corners;
    d->xform.npts1 = 4;
    img->attr.lineWeight = 2;
    calcExtents(gfx, img);
    EXPECT_EQ(img->box, (GRect{10, 20, 110, 220}));
    EXPECT_EQ(img->extent, (GRect{9, 19, 111, 221}));
    d->xform.pts1 = nullptr;
    d->xform.npts1 = 0;
}

TEST_F(Extents, MeasuredTextBoxes) {
    thing* tb = makeThing(gfx, TEXTBOX, nullptr);
    TextBoxData* d = static_cast<TextBoxData*>(tb->data);
    // The last two points reach beyond the four corners, to y = 90 and y = 260, and the box must
    // take them in.
    GPoint corners[7] = {{100, 100}, {400, 100}, {400, 250}, {100, 250}, {100, 100}, {250, 90}, {250, 260}};
    d->xform.pts1 = corners;
    d->xform.npts1 = 7;
    // With this flag calcExtents leaves the stored extent alone and recomputes the box only.
    tb->flags |= BOUNDERSET;
    tb->extent = GRect{90, 80, 410, 270};  // kept by the text code
    calcExtents(gfx, tb);
    EXPECT_EQ(tb->box, (GRect{100, 90, 400, 260}));
    EXPECT_EQ(tb->extent, (GRect{90, 80, 410, 270}));
    // In a presentation's outline view the stored extent holds even while it is edited.
    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_OUTLINER;
    gfx->activeText = tb;
    calcExtents(gfx, tb);
    EXPECT_EQ(tb->extent, (GRect{90, 80, 410, 270}));
    gfx->activeText = nullptr;
    d->xform.pts1 = nullptr;
    d->xform.npts1 = 0;
}

TEST_F(Extents, TextBounderInPageUnits) {
    TextEdit te;
    std::memset(&te, 0, sizeof te);
    KvtPoint pos{100, 50};
    setPos(&te, &pos);
    kvtSetZoom(&te, 2000, 2000);
    gfx->zoomX = gfx->zoomY = 2000;
    gfx->scrollX = 60000;
    gfx->scrollY = 58000;
    GRect e{};
    // Traced for x: 10 + 100 = 110, halved by the double zoom to 55, plus the scroll 60000 gives
    // 60055. The width 400 becomes 200, hence the right edge 60255.
    grBounderToPage(gfx, &te, KvtRect{10, 20, 400, 200}, &e);
    // (10 + 100, 20 + 50) and the size taken back to 100 %, then placed at the scroll origin.
    EXPECT_EQ(e, (GRect{60055, 58035, 60255, 58135}));

    // Without a measured text the extent falls back to the defining box.
    thing* tb = makeThing(gfx, TEXTBOX, nullptr);
    const GRect d{1, 2, 3, 4};
    expandTextboxBounder(gfx, &te, tb, &d, &e);
    EXPECT_EQ(e, d);
}

TEST_F(Extents, RectangleHelpers) {
    GRect r{0, 0, 10, 10};
    // Positive amounts grow both sides and negative ones shrink them: -2 turns x from 0..10 into
    // 2..8, while 3 turns y into -3..13.
    vectModify(gfx, &r, -2, 3);
    EXPECT_EQ(r, (GRect{2, -3, 8, 13}));
    GRect u{-5, 0, 0, 20};
    unionVector(gfx, &r, &u, &u);  // out may be an input
    EXPECT_EQ(u, (GRect{-5, -3, 8, 20}));
    // Growing by 10 from one unit inside each limit would overflow plain int arithmetic and swap
    // the sides.
    GRect big{INT32_MIN + 1, 0, INT32_MAX - 1, 0};
    vectModify(gfx, &big, 10, 0);  // held at the limits
    EXPECT_EQ(big.x0, INT32_MIN);
    EXPECT_EQ(big.x1, INT32_MAX);
}

TEST_F(Extents, ClipTestTakesTheShadowAndLeavesFilledPlaceholders) {
    thing* t = boxThing(RECT, 0, 0, 100, 100);
    t->extent = GRect{0, 0, 100, 100};
    t->attr.mask0 |= A0_SHADOW_TYPE | A0_SHADOW_X_OFFSET | A0_SHADOW_Y_OFFSET;
    t->attr.shadowType = 2;
    t->attr.shadowXOffset = t->attr.shadowYOffset = 100;
    const GRect clip{150, 150, 400, 400};
    // A result of 1 means clipped. The shadow moved by 100 reaches 200 and so touches a clip that
    // starts at 150; with the last argument 0 only the stored extent counts.
    EXPECT_EQ(tClipped(gfx, &clip, t, 1), 0);
    EXPECT_EQ(tClipped(gfx, &clip, t, 0), 1);
    // An emboss shows on both sides: grown by the offsets, it reaches a clip on the other side.
    t->attr.shadowType = 4;
    const GRect before{-300, -300, -50, -50};
    EXPECT_EQ(tClipped(gfx, &before, t, 1), 0);
    EXPECT_EQ(tClipped(gfx, &before, t, 0), 1);
    // Visible only while min < clip max and max >= clip min.
    const GRect edge{100, 0, 200, 100};
    EXPECT_EQ(tClipped(gfx, &edge, t, 0), 0);
    const GRect past{101, 0, 200, 100};
    EXPECT_EQ(tClipped(gfx, &past, t, 0), 1);
    const GRect below{0, 100, 100, 200};
    EXPECT_EQ(tClipped(gfx, &below, t, 0), 0);
    const GRect pastBelow{0, 101, 100, 200};
    EXPECT_EQ(tClipped(gfx, &pastBelow, t, 0), 1);
    // A placeholder with content is never clipped.
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    ph->extent = GRect{0, 0, 5000, 5000};
    const GRect away{6000, 6000, 7000, 7000};
    // While empty, the placeholder is tested by its extent like other things.
    EXPECT_EQ(tClipped(gfx, &away, ph, 0), 1);
    static_cast<PlaceholderData*>(ph->data)->content = t;
    EXPECT_EQ(tClipped(gfx, &away, ph, 0), 0);
}

}  // namespace
