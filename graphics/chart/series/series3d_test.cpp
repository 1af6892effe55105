// The 3-D series primitives on hand-made charts: drawing order for the view, depth slabs, the
// shading of side faces (and of the previous drawing), projected faces and bar and strata faces.
#include "chart/series/series3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/layout/layout.h"
#include "chart/series/series_testing.h"
#include "core/attr_testing.h"
#include "core/chart_testing.h"
#include "core/colormaps.h"
#include "core/dispose.h"
#include "kvs_images.h"

namespace {

using charttest::setType;
using charttest::zeroed;

using seriestest::items;
using seriestest::pointsOf;
using seriestest::str;

// Fixture for charts built by hand. A test calls make first, because projected, previous and the
// calls under test read the chart it leaves in the member. It then builds groups or faces, runs
// one primitive and compares fill words and points. Things made by the helpers are listed in owned
// and disposed at the end.
class Series3D : public AttrDoc {
protected:
    void TearDown() override {
        // The things go before the base class tears down, since disposeThing still needs gfx.
        for (thing* t : owned) disposeThing(gfx, t, 1);
        AttrDoc::TearDown();
    }
    // The default pitch of -10 and yaw of -45 show a bar's top and right faces; the tests pass a
    // yaw of 30 for a view from the left. With a depth of 600 and a gap of 25, a single depth row
    // leaves 600 * 25 / 150 = 100 free on each side.
    BgChart* make(int type, int groups, int pitch = -10, int yaw = -45) {
        chart = charttest::slotChart(gfx, type, 1, 1, 1, groups);
        chart->threeD = 1;
        chart->pitch = pitch;
        chart->yaw = yaw;
        chart->bodyRect[0] = chart->bodyRect[1] = 0;
        chart->bodyRect[2] = chart->bodyRect[3] = 9999;
        chart->bodyDepth = 600;
        chart->zAxes[0].BAR_MARGIN = 25;
        chart->yAxes[0].flags = AXIS_VALUE;
        chart->yAxes[0].MAX_VALUE = 100;
        return chart;
    }
    thing* group(int n = 0) {
        thing* g = makeThing(gfx, GROUP, &gfx->newAttr);
        for (int i = 0; i < n; ++i) chAppendChild(gfx, g, makeThing(gfx, POLY, &gfx->newAttr));
        owned.push_back(g);
        return g;
    }
    // The page points of the corners (closed by the first) through the chart's view.
    std::vector<GPoint> projected(std::vector<Point3D> q) {
        // q is a copy because bg_rotate_points works in place, so the caller's corners stay as
        // they were. The expected points come from the same rotation and projection calls as the
        // drawing code, so a comparison checks which corners a face takes and in what order, not
        // the projection arithmetic.
        q.push_back(q[0]);
        Path3D p{static_cast<int>(q.size()), 0, q.data(), nullptr};
        std::vector<GPoint> out(q.size());
        Path page{static_cast<int>(out.size()), 0, out.data(), nullptr};
        if (!chart->rightAngles) bg_rotate_points(gfx, chart, &p);
        bg_project_points(gfx, chart, &p, &page);
        return out;
    }
    thing* face(std::vector<GPoint> pts) {
        thing* t = withPath(POLY, {});
        // The array that came with the path is freed before one of the right length takes its
        // place. The fill words 7, 5 and 6 below differ from those previous gives its faces, so a
        // test can tell whose words ended up where.
        gfree(gfx, t->paths[0].pts);
        t->paths[0].pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * pts.size()));
        for (size_t i = 0; i < pts.size(); ++i) t->paths[0].pts[i] = pts[i];
        t->paths[0].npts = static_cast<int>(pts.size());
        t->attr.fillIndex = 7;
        t->attr.fillFg = 5;
        t->attr.fillBg = 6;
        owned.push_back(t);
        return t;
    }
    // A previous drawing laid out as the chart is now, with a series group of n faces in the
    // slot of kind and index.
    thing* previous(int kind, int index, int n) {
        thing* top = charttest::chartGroup(gfx, chart, 0);
        ch_save_old_state(gfx, chart);
        thing* g = group(0);
        // group has just listed g in owned, but g is about to become a child of top, which is
        // listed itself. Leaving both entries would dispose g twice.
        owned.pop_back();
        for (int i = 0; i < n; ++i) {
            thing* f = makeThing(gfx, POLY, &gfx->newAttr);
            f->attr.fillIndex = 1;
            f->attr.fillFg = 2;
            f->attr.fillBg = 3;
            chAppendChild(gfx, g, f);
        }
        charttest::inSlot(gfx, top, chart, kind, index, g);
        // previousFace starts from previousThing, so the finished group is moved there and the
        // chart is left without a current drawing.
        chart->thing = nullptr;
        chart->previousThing = top;
        owned.push_back(top);
        return g;
    }
    BgChart* chart = nullptr;
    // Top-level things only: whatever hangs below a listed thing must not be listed too.
    std::vector<thing*> owned;
};

TEST_F(Series3D, ReorderFollowsTheViewFromTheLeft) {
    struct {
        // The 2-D test comes before the others: the last row is seen from the left and forced, yet
        // keeps its order. The third row is not seen from the left and is reversed by force alone.
        int threeD, yaw, force;
        bool reversed;
    } cases[] = {{1, -45, 0, false}, {1, 30, 0, true}, {1, -45, 1, true}, {0, 30, 1, false}};
    for (const auto& c : cases) {
        make(BG_CHART_CAT_VAL, 1, -10, c.yaw);
        chart->threeD = c.threeD;
        thing* g = group(3);
        thing* first = items(g)->items[0];
        thing* last = items(g)->items[2];
        reorder_for_3D(gfx, chart, g, c.force);
        ASSERT_EQ(items(g)->nitems, 3);
        EXPECT_EQ(items(g)->items[0], c.reversed ? last : first)
            << c.threeD << " " << c.yaw << " " << c.force;
        EXPECT_EQ(items(g)->items[2], c.reversed ? first : last);
    }
    thing* empty = group(0);
    // Even when forced, a group without children returns before a new child array is allocated.
    reorder_for_3D(gfx, chart, empty, 1);
    EXPECT_EQ(items(empty)->nitems, 0);
}

TEST_F(Series3D, StackBlocksComeInReverseKeepingTheirOrder) {
    make(BG_CHART_CAT_VAL, 1, -10, 30);
    thing* g = group(6);
    // The pointers are copied out because reordering frees the old child array and installs a new
    // one.
    std::vector<thing*> abcdef(items(g)->items, items(g)->items + 6);
    // Child i moves to 2 * (2 - i / 2) + i % 2: children 0 and 1 go to places 4 and 5, 2 and 3
    // stay, and 4 and 5 go to 0 and 1.
    reorder_stack_for_3D(gfx, chart, g, 3, 2);
    const std::vector<thing*> want = {abcdef[4], abcdef[5], abcdef[2], abcdef[3], abcdef[0], abcdef[1]};
    EXPECT_EQ(std::vector<thing*>(items(g)->items, items(g)->items + 6), want);
    // Not from the left, or blocks the group cannot hold: nothing moves.
    chart->yaw = -45;
    thing* h = group(6);
    std::vector<thing*> before(items(h)->items, items(h)->items + 6);
    reorder_stack_for_3D(gfx, chart, h, 3, 2);
    chart->yaw = 30;
    // The view is from the left again, so only the size check can stop this call: 4 blocks of 2
    // need 8 children and the group has 6.
    reorder_stack_for_3D(gfx, chart, h, 4, 2);
    EXPECT_EQ(std::vector<thing*>(items(h)->items, items(h)->items + 6), before);
}

TEST_F(Series3D, DepthSlabOfARow) {
    make(BG_CHART_CAT_VAL, 3);
    int front = -1, back = -1;
    // Three rows share the depth of 600, so a row is 200 deep and its gap is 200 * 25 / (2 * 25 +
    // 100) = 33.3. The results 233.3 and 366.7 are truncated, not rounded.
    get_z_info(gfx, chart, 1, &front, &back);
    EXPECT_EQ(front, 233);  // 200 + 33.3
    EXPECT_EQ(back, 366);   // 200 + 200 - 33.3
    // A stack of three bars is one row, which has the whole depth.
    for (int i = 0; i < 3; ++i) setType(chart->groups[i], BG_GROUP_STACKED_BAR);
    get_z_info(gfx, chart, 0, &front, &back);
    EXPECT_EQ(front, 100);
    EXPECT_EQ(back, 500);
    // No depth row at all counts as one, not as a division by zero.
    chart->nGroups = 0;
    get_z_info(gfx, chart, 0, &front, &back);
    EXPECT_EQ(front, 100);
    EXPECT_EQ(back, 500);
}

TEST_F(Series3D, ShadeFindsBlackByItsInksWithoutAnUndoStep) {
    Attr a = gfx->newAttr;
    // Both masks start empty so that the checks below would notice a presence bit being set.
    a.mask0 = 0;
    a.mask1 = 0;
    Cmap* map = geCmapAt(gfx, 0);
    const int count = map->count;
    // Stored under another language's name, black is still the same colour.
    gfree(gfx, map->entries[1].name);
    map->entries[1].name = charttest::text(gfx, "Schwarz");
    gfx->undoKind = 0;
    // The last argument is not read: 4 is passed, and the background becomes 1, the index of black
    // in this map.
    ch_set_3d_shades(gfx, &a, 500, 9, 4);
    EXPECT_EQ(a.fillIndex, 500);
    EXPECT_EQ(a.fillFg, 9);
    EXPECT_EQ(a.fillBg, 1);
    EXPECT_EQ(a.mask0, 0u);  // a set without a fill word keeps its style's
    EXPECT_EQ(a.mask1, 0u);
    EXPECT_EQ(map->count, count);
    // Without black in the map it is added once, for every face after, and nothing is undone.
    gDeleteColor(gfx, 0, 1);
    // The remembered index 1 no longer holds black, so the first call searches again, finds none
    // and appends it at count - 1. The other four calls reuse that index, which is why the map
    // ends at its old size and not four entries larger.
    for (int i = 0; i < 5; ++i) ch_set_3d_shades(gfx, &a, 250, 9, 4);
    map = geCmapAt(gfx, 0);
    EXPECT_EQ(map->count, count);
    const CmapEntry* e = geCmapEntryAt(gfx, 0, a.fillBg);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(a.fillBg, count - 1);
    EXPECT_EQ(e->black, 255);
    EXPECT_EQ(e->cyan + e->magenta + e->yellow, 0);
    EXPECT_EQ(gfx->undoKind, 0);
    EXPECT_EQ(gfx->undoCount, 0);
    // Colour state 1 forces the lighter fill.
    kvs::setColorState(1);
    // The colour state overrides whatever fill is asked for, so 625 comes out as 375. Checks of a
    // requested fill have to run before the state is set.
    ch_set_3d_shades(gfx, &a, 625, 9, 4);
    EXPECT_EQ(a.fillIndex, 375);
}

TEST_F(Series3D, CategoryValueFacesShadeByTheirFirstEdge) {
    struct {
        // The face starts at (0, 0), so s1 is the slope to p1 and s2 the slope to p2; only a
        // difference above 0 leaves it unshaded. With both points straight below the start,
        // infinity minus infinity is not a number, the comparison fails and the face is shaded.
        GPoint p1, p2;
        bool shaded;
    } cases[] = {
        {{10, 10}, {10, 0}, false},  // s1 - s2 = 1
        {{10, 0}, {10, 10}, true},   // -1
        {{10, 0}, {20, 0}, true},    // 0
        {{0, 10}, {10, 0}, false},   // infinite
        {{0, 10}, {0, 20}, true},    // undefined
    };
    for (const auto& c : cases) {
        make(BG_CHART_CAT_VAL, 2);
        thing* old = previous(CHPOS_DATAGRP, 1, 3);
        // Five points are the fewest a category-value face needs to be considered at all.
        thing* f = face({{0, 0}, c.p1, c.p2, {5, 5}, {0, 0}});
        ch_create_3d_shades(gfx, chart, 1, 2, f);
        const Attr& o = items(old)->items[2]->attr;
        const std::string what = str({c.p1, c.p2});
        if (c.shaded) {
            EXPECT_EQ(f->attr.fillIndex, 500) << what;
            EXPECT_EQ(f->attr.fillFg, 5) << what;
            EXPECT_EQ(f->attr.fillBg, 1) << what;
            EXPECT_EQ(o.fillIndex, 500) << what;
            EXPECT_EQ(o.fillFg, 2) << what;  // its own foreground
            EXPECT_EQ(o.fillBg, 1) << what;
        } else {
            EXPECT_EQ(f->attr.fillIndex, 7) << what;
            EXPECT_EQ(o.fillIndex, 7) << what;  // the previous drawing takes the face's words
            EXPECT_EQ(o.fillFg, 5) << what;
            EXPECT_EQ(o.fillBg, 6) << what;
        }
        // Only the child at the face's own place is touched; its neighbour keeps the fill it was
        // made with.
        EXPECT_EQ(items(old)->items[1]->attr.fillIndex, 1) << what;
    }
    // Four points, a child the previous group lacks, another chart class: nothing, no fault.
    thing* four = face({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    ch_create_3d_shades(gfx, chart, 1, 2, four);
    EXPECT_EQ(four->attr.fillIndex, 7);
    thing* f = face({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 0}});
    // The previous group has three children, so place 9 finds no counterpart and the new face is
    // shaded alone.
    ch_create_3d_shades(gfx, chart, 1, 9, f);
    EXPECT_EQ(f->attr.fillIndex, 500);
    // Plain assignment replaces the class held in the flags, and a class that is neither
    // category-value nor percent leaves the face alone.
    chart->flags = BG_CHART_STRATA;
    thing* s = face({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 0}});
    ch_create_3d_shades(gfx, chart, 1, 0, s);
    EXPECT_EQ(s->attr.fillIndex, 7);
}

TEST_F(Series3D, PieFacesAlwaysShadeWithThePreviousSideFaces) {
    make(BG_CHART_PERCENT, 3);
    thing* old = previous(CHPOS_3D_DATA, 2, 2);  // the side faces of all slices: index nGroups - 1
    // Three points with a slope difference of 1 would stay unshaded in a category-value chart. A
    // percent chart tests neither the point count nor the slope. The series passed below is 0, yet
    // the counterpart is found in the slot of index 2.
    thing* f = face({{0, 0}, {10, 10}, {10, 0}});
    ch_create_3d_shades(gfx, chart, 0, 1, f);
    EXPECT_EQ(f->attr.fillIndex, 500);
    EXPECT_EQ(items(old)->items[1]->attr.fillIndex, 500);
    EXPECT_EQ(items(old)->items[1]->attr.fillFg, 2);
    EXPECT_EQ(items(old)->items[0]->attr.fillIndex, 1);
}

TEST_F(Series3D, EdgeProjectsTheRotatedOutline) {
    make(BG_CHART_PERCENT, 1);
    thing* g = group(1);
    std::vector<Point3D> q = {
        {1000, 1000, 0, 0}, {2000, 1000, 0, 0}, {2000, 1000, 600, 0}, {1000, 1000, 600, 0}};
    // Taken before the call, which rotates q in place, and before q is closed, since projected
    // adds the closing point itself.
    const std::vector<GPoint> want = projected(q);
    q.push_back(q[0]);
    std::vector<Point3D> rotated = q;
    Path3D rp{5, 0, rotated.data(), nullptr};
    bg_rotate_points(gfx, chart, &rp);
    Path3D p{5, 0, q.data(), nullptr};
    // The group already holds one child, so the new face is the second and the returned count is
    // 2.
    EXPECT_EQ(ch_create_3D_edge(gfx, chart, g, &p, &gfx->newAttr, 0), 2);
    thing* f = items(g)->items[1];
    EXPECT_EQ(f->type, POLY);
    EXPECT_TRUE(f->flags & CHARTPART);
    EXPECT_EQ(str(pointsOf(f)), str(want));
    EXPECT_EQ(q[2].x, rotated[2].x);  // the caller's outline is rotated in place
    EXPECT_EQ(q[2].z, rotated[2].z);
    EXPECT_EQ(f->attr.fillIndex, 500);  // a pie face is shaded
    int minX = want[0].x;
    for (const GPoint& w : want) minX = std::min(minX, w.x);
    EXPECT_EQ(f->box.x0, minX);  // measured
    // Room the caller gave the child array stays for what it fills by index later.
    thing* roomy = group(0);
    // The array has four entries while the child count is still 0. append must use that room: a
    // replaced array would take away the places a caller means to fill by index.
    items(roomy)->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * 4));
    thing** room = items(roomy)->items;
    std::vector<Point3D> r = q;
    Path3D rp2{5, 0, r.data(), nullptr};
    EXPECT_EQ(ch_create_3D_edge(gfx, chart, roomy, &rp2, &gfx->newAttr, 0), 1);
    EXPECT_EQ(items(roomy)->items, room);
    // In a strata chart the face keeps its attributes.
    chart->flags = BG_CHART_STRATA;
    std::vector<Point3D> s = q;
    Path3D sp{5, 0, s.data(), nullptr};
    EXPECT_EQ(ch_create_3D_edge(gfx, chart, g, &sp, &gfx->newAttr, 0), 3);
    EXPECT_EQ(items(g)->items[2]->attr.fillIndex, gfx->newAttr.fillIndex);
}

TEST_F(Series3D, BarShowsFrontAndTheSidesTheViewSees) {
    // Bar box from base (1000, 5000) to value end (2000, 3000), depth 100 to 400.
    const int xlo = 1000, xhi = 2000, ylo = 3000, yhi = 5000, zlo = 100, zhi = 400;
    // The corners are given with the larger values first, since barFaces sorts each coordinate and
    // must not depend on their order. The smaller y is the upper edge, so a view from the top
    // shows the face at ylo.
    const Point3D bar[2] = {{xhi, yhi, zhi, 0}, {xlo, ylo, zlo, 0}};
    struct {
        // A horizontal bar exchanges the two roles: the face across its length, the cap, is then
        // the upright one at xhi, and the long side is the one at ylo.
        bool horizontal;
        int pitch, yaw;
        const char* what;
        std::vector<Point3D> side, cap;
    } cases[] = {
        {false,
         -10,
         -45,
         "top, not left: right face, top face",
         {{xhi, ylo, zlo, 0}, {xhi, yhi, zlo, 0}, {xhi, yhi, zhi, 0}, {xhi, ylo, zhi, 0}},
         {{xlo, ylo, zlo, 0}, {xhi, ylo, zlo, 0}, {xhi, ylo, zhi, 0}, {xlo, ylo, zhi, 0}}},
        {false,
         10,
         30,
         "not top, left: left face, bottom face",
         {{xlo, ylo, zlo, 0}, {xlo, yhi, zlo, 0}, {xlo, yhi, zhi, 0}, {xlo, ylo, zhi, 0}},
         {{xlo, yhi, zlo, 0}, {xhi, yhi, zlo, 0}, {xhi, yhi, zhi, 0}, {xlo, yhi, zhi, 0}}},
        {true,
         -10,
         -45,
         "horizontal: top face along, right face the cap",
         {{xlo, ylo, zlo, 0}, {xhi, ylo, zlo, 0}, {xhi, ylo, zhi, 0}, {xlo, ylo, zhi, 0}},
         {{xhi, ylo, zlo, 0}, {xhi, yhi, zlo, 0}, {xhi, yhi, zhi, 0}, {xhi, ylo, zhi, 0}}},
    };
    for (const auto& c : cases) {
        make(BG_CHART_CAT_VAL, 1, c.pitch, c.yaw);
        if (c.horizontal) chart->flags |= CHART_VERTICAL;
        Attr a = gfx->newAttr;
        a.fillIndex = 7;
        a.fillFg = 5;
        // front starts with a child and side without one, so the returned 2 can only be the child
        // count of front.
        thing* front = group(1);
        thing* side = group(0);
        EXPECT_EQ(ch_create_3D_bar2(gfx, chart, &chart->groups[0], front, side, bar, &a, 3), 2) << c.what;
        thing* f = items(front)->items[1];
        EXPECT_EQ(
            str(pointsOf(f)),
            str(projected({{xlo, ylo, zlo, 0}, {xhi, ylo, zlo, 0}, {xhi, yhi, zlo, 0}, {xlo, yhi, zlo, 0}})))
            << c.what;
        EXPECT_EQ(f->attr.fillIndex, 7);
        EXPECT_EQ(f->assoc, 0);
        // Each bar adds one entry to side, the pair, so an entry there stands for a whole bar and
        // not for a single face.
        ASSERT_EQ(items(side)->nitems, 1);
        thing* pair = items(side)->items[0];
        EXPECT_EQ(pair->type, GROUP);
        EXPECT_EQ(pair->assoc, 3);
        ASSERT_EQ(items(pair)->nitems, 2);
        thing* s = items(pair)->items[0];
        thing* cap = items(pair)->items[1];
        EXPECT_EQ(str(pointsOf(s)), str(projected(c.side))) << c.what;
        EXPECT_EQ(str(pointsOf(cap)), str(projected(c.cap))) << c.what;
        for (thing* t : {s, cap}) {
            EXPECT_EQ(t->attr.fillIndex, 500) << c.what;
            EXPECT_EQ(t->attr.fillFg, 5);
            EXPECT_EQ(t->attr.fillBg, 1);
            EXPECT_EQ(t->attr.mask0, a.mask0);
            EXPECT_EQ(t->assoc, 3);
        }
        // The plain form: front, long side, cap, none shaded.
        thing* plain = group(0);
        ch_create_3D_bar(gfx, chart, plain, bar, &a);
        ASSERT_EQ(items(plain)->nitems, 1);
        GroupData* d = items(items(plain)->items[0]);
        ASSERT_EQ(d->nitems, 3);
        EXPECT_EQ(str(pointsOf(d->items[0])), str(pointsOf(f)));
        EXPECT_EQ(str(pointsOf(d->items[1])), str(pointsOf(s)));
        EXPECT_EQ(str(pointsOf(d->items[2])), str(pointsOf(cap)));
        EXPECT_EQ(d->items[2]->attr.fillIndex, 7);
    }
    kvs::setColorState(1);
    thing* front = group(0);
    thing* side = group(0);
    // The series argument is not read, so null will do here.
    ch_create_3D_bar2(gfx, chart, nullptr, front, side, bar, &gfx->newAttr, 0);
    EXPECT_EQ(items(items(side)->items[0])->items[0]->attr.fillIndex, 375);
}

TEST_F(Series3D, StrataSlabDropsItsEdgesToTheZeroLine) {
    for (int yaw : {-45, 30}) {
        make(BG_CHART_STRATA, 1, -10, yaw);
        // The same axis lookup the slab code makes, so the expected faces end on the line it drops
        // them to.
        const int zero = ch_get_coord(gfx, chart, 1, 0, 0, 0.0);
        Point3D g[5] = {
            {1000, 3000, 100, 0}, {2000, 2500, 100, 0}, {2000, 2500, 400, 0}, {1000, 3000, 400, 0}};
        // The outline needs five points, the last repeating the first; with fewer the function
        // draws nothing.
        g[4] = g[0];
        Path3D path{5, 0, g, nullptr};
        thing* out = group(0);
        ch_create_3D_strata(gfx, chart, &chart->groups[0], out, &path, &gfx->newAttr);
        EXPECT_EQ(g[1].x, 2000);  // the outline is the caller's, unrotated
        GroupData* d = items(items(out)->items[0]);
        ASSERT_EQ(d->nitems, 3);
        // Mirrors the corner order of the drop faces: along the edge from a to b, then back from b
        // to a at the zero line. Only y is replaced, as the value axis is upright in this chart.
        auto down = [&](const Point3D& a, const Point3D& b) {
            return projected({a, b, {b.x, zero, b.z, 0}, {a.x, zero, a.z, 0}});
        };
        EXPECT_EQ(str(pointsOf(d->items[0])), str(down(g[0], g[1])));
        // The second drop face is on the side the viewer sees: below g0-g3 from the left,
        // otherwise below g1-g2. The slab comes last in the group, after both drop faces.
        EXPECT_EQ(str(pointsOf(d->items[1])), str(yaw > 0 ? down(g[0], g[3]) : down(g[1], g[2])));
        EXPECT_EQ(str(pointsOf(d->items[2])), str(projected({g[0], g[1], g[2], g[3]})));
        EXPECT_EQ(d->items[0]->attr.fillIndex, gfx->newAttr.fillIndex);
    }
}

}  // namespace
