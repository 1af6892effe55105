// 3-D category-value series: ribbons broken and bridged by point kinds with their labels moved
// into the ribbon, boxes from the base value over the category extent, and stacks with their
// side faces pruned for the view, drawn through the data build and on their own.
#include "chart/series/catval3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/series/catval_testing.h"
#include "chart/series/primitives.h"
#include "chart/series/series.h"
#include "chart/series/series3d.h"
#include "core/dispose.h"
#include "edit/edit.h"

namespace {

enum { P = BG_DATUM_PLOT, U = BG_DATUM_SUBSTITUTE, S = BG_DATUM_SPAN, G = BG_DATUM_GAP };

using seriestest::pointsOf;
using seriestest::str;

double area(const thing* t) {
    const std::vector<GPoint> v = pointsOf(t);
    double a = 0;
    for (size_t i = 0; i + 1 < v.size(); ++i) a += double(v[i].x) * v[i + 1].y - double(v[i + 1].x) * v[i].y;
    return a / 2;
}

class CatVal3D : public CatValChart {
protected:
    // A 3-D chart of n series seen from the right and from below: no group is reversed for
    // the view, and rotation moves the back of a ribbon sideways.
    void make3D(int n, bool horizontal = false) {
        make(n, true, 1, horizontal);
        chart->pitch = 20;
        chart->yaw = -30;
    }
    // The faces ch_create_3D_bar2 makes of the box: the front face's points and the pair.
    std::string box(const Point3D& c0, const Point3D& c1, int series = 0) {
        thing* front = makePrim(gfx, GROUP);
        thing* side = makePrim(gfx, GROUP);
        const Point3D bar[2] = {c0, c1};
        ch_create_3D_bar2(gfx, chart, &chart->groups[series], front, side, bar,
                          &chart->groups[series].dataAttr, series);
        const std::string s = str(pointsOf(items(front)->items[0]));
        disposeThing(gfx, front, 1);
        disposeThing(gfx, side, 1);
        return s;
    }
    int zFront(int row) {
        int f = 0, b = 0;
        get_z_info(gfx, chart, row, &f, &b);
        return f;
    }
    int zBack(int row) {
        int f = 0, b = 0;
        get_z_info(gfx, chart, row, &f, &b);
        return b;
    }
    int y(double v) { return ch_get_coord(gfx, chart, 1, 0, 0, v); }
};

// Faces by point kinds: one per pair of neighbouring drawn points, a depth edge where a run
// ends before the last point.
TEST_F(CatVal3D, RibbonFacesByPointKind) {
    const double nan = std::nan("");
    struct {
        std::vector<double> values;
        std::vector<int> kinds;
        int faces;  // -1: nothing in the slot
    } cases[] = {
        {{50, 60, 70, 80}, {}, 3},
        {{50, 150, 50, 50}, {}, 2},  // above the maximum: a gap, the run before it an edge
        {{50, -1, 50}, {}, 1},       // below the minimum likewise
        {{50, nan, 50}, {}, 1},      // no number: likewise
        {{50, 0, 50}, {P, S, P}, 1},
        {{50, 0, 50}, {P, G, P}, 1},
        {{50, 60, 0}, {P, P, S}, 2},  // spans at the end: the last drawn point's edge
        {{50, 0}, {P, U}, 1},
        {{50}, {}, -1},
        {{}, {}, -1},
    };
    for (const auto& c : cases) {
        make3D(1);
        series(0, BG_GROUP_LINE, c.values, c.kinds);
        EXPECT_EQ(createDataLine_3DCatVal(gfx, chart, 0, 0), 0);
        EXPECT_EQ(count(CHPOS_DATAGRP, 0), c.faces) << c.values.size();
        EXPECT_EQ(slot(CHPOS_DATALAB, 0), nullptr);
        EXPECT_EQ(slot(CHPOS_3D_DATA, 0), nullptr);
        EXPECT_TRUE(chart->groups[0].flags & GROUP_PASS_MARK);
        if (c.faces > 0) {
            thing* grp = slot(CHPOS_DATAGRP, 0);
            EXPECT_EQ(grp->flags & (CHARTPART | CHDATAGROUP), CHARTPART | CHDATAGROUP);
            EXPECT_EQ(child(CHPOS_DATAGRP, 0, 0)->type, POLY);
            EXPECT_EQ(pointsOf(child(CHPOS_DATAGRP, 0, 0)).size(), 5u);
        }
    }
    // The edge that ends a one-point run has no area; a face between two points has.
    make3D(1);
    series(0, BG_GROUP_LINE, {50, 150, 50, 50});
    createDataLine_3DCatVal(gfx, chart, 0, 0);
    EXPECT_EQ(area(child(CHPOS_DATAGRP, 0, 0)), 0);
    EXPECT_NE(area(child(CHPOS_DATAGRP, 0, 1)), 0);
}

// Upright and horizontal: the face runs from the previous point at the front through this one
// to the back, as rotated for the view.
TEST_F(CatVal3D, RibbonFaceGeometry) {
    for (bool horizontal : {false, true}) {
        make3D(1, horizontal);
        series(0, BG_GROUP_LINE, {20, 80});
        createDataLine_3DCatVal(gfx, chart, 0, 1);
        const int pure = is_pure_cat_axis(gfx, chart);
        Point3D q[5];
        for (int j = 0; j < 2; ++j) {
            const int cc = ch_get_coord_for_line(gfx, chart, 0, 0, j, pure);
            const int vc = ch_get_coord_for_line(gfx, chart, 1, 0, j ? 80 : 20, pure);
            const int x = horizontal ? vc : cc, yy = horizontal ? cc : vc;
            q[j == 0 ? 0 : 1] = {x, yy, zFront(1), 0};
            q[j == 0 ? 3 : 2] = {x, yy, zBack(1), 0};
        }
        q[4] = q[0];
        Path3D path{5, 0, q, nullptr};
        bg_rotate_points(gfx, chart, &path);
        std::vector<GPoint> expected;
        for (const Point3D& p : q) expected.push_back({p.x, p.y});
        EXPECT_EQ(str(pointsOf(child(CHPOS_DATAGRP, 0, 0))), str(expected)) << horizontal;
    }
}

// Labels: each made at the front of its point; from the second point of a run on moved by half
// the rotated depth offset, the label found at the point's own index.
TEST_F(CatVal3D, RibbonLabelsMoveIntoTheRibbon) {
    struct {
        std::vector<int> kinds;
        std::vector<bool> moved;  // by label child
        bool horizontal;
    } cases[] = {
        {{P, P, P}, {false, true, true}, false},
        {{P, P, P}, {false, true, true}, true},
        // After a gap the children no longer sit at their points' indices: nothing more moves.
        {{P, P, G, P, P}, {false, true, false, false}, false},
        {{P, S, P, P}, {false, false, false}, false},  // a span makes no label: none moves after it
    };
    for (const auto& c : cases) {
        make3D(1, c.horizontal);
        BgGroup& g = series(0, BG_GROUP_LINE, std::vector<double>(c.kinds.size(), 50), c.kinds);
        labels(g, BG_LABEL_VALUE);
        createDataLine_3DCatVal(gfx, chart, 0, 0);
        ASSERT_EQ(count(CHPOS_DATALAB, 0), static_cast<int>(c.moved.size()));
        EXPECT_EQ(slot(CHPOS_DATALAB, 0)->flags & (CHARTPART | CHDATALABEL), CHARTPART | CHDATALABEL);
        // Where each label stood before any move, and how far the depth offset takes it.
        thing* front = makePrim(gfx, GROUP);
        std::vector<int> shown;
        for (size_t j = 0; j < c.kinds.size(); ++j)
            if (c.kinds[j] == P) shown.push_back(static_cast<int>(j));
        const int pure = is_pure_cat_axis(gfx, chart);
        for (size_t i = 0; i < shown.size(); ++i) {
            const int cc = ch_get_coord_for_line(gfx, chart, 0, 0, shown[i], pure);
            const int vc = ch_get_coord_for_line(gfx, chart, 1, 0, 50, pure);
            const int x = c.horizontal ? vc : cc, yy = c.horizontal ? cc : vc;
            create_line_dlabel(gfx, chart, &g, &g.DATA[shown[i]], x, yy, zFront(0), 0.0, front);
            Point3D pq[2] = {{x, yy, zFront(0), 0}, {x, yy, zBack(0), 0}};
            Path3D path{2, 0, pq, nullptr};
            bg_rotate_points(gfx, chart, &path);
            const int dx = c.horizontal ? 0 : (pq[1].x - pq[0].x) / 2;
            const int dy = c.horizontal ? (pq[0].y - pq[1].y) / 2 : 0;
            ASSERT_TRUE(dx || dy);
            const thing* before = items(front)->items[i];
            const thing* after = child(CHPOS_DATALAB, 0, static_cast<int>(i));
            const int mx = c.moved[i] ? dx : 0, my = c.moved[i] ? dy : 0;
            EXPECT_EQ(after->box.x0, before->box.x0 + mx) << i;
            EXPECT_EQ(after->box.y0, before->box.y0 + my) << i;
        }
        disposeThing(gfx, front, 1);
    }
}

// Boxes: from the base value, over the category extent (a gap, the bar, a gap), in the row's
// depth; what is not plotted draws nothing.
TEST_F(CatVal3D, BoxesFromTheBaseOverTheCategory) {
    struct {
        double gap;
        int position;  // the x axis' position kind
        double floating;
        bool reversed;
        int width, offset;
        double base;
    } cases[] = {
        {25, 0, 0, false, 666, 166, 0},  // two thirds of the category
        {0, 0, 0, false, 1000, 0, 0},     {100, 0, 0, false, 333, 333, 0},
        {-50, 0, 0, false, 1000, 0, 0},  // below 0: no gap
        {25, 1, 0, false, 666, 166, 100}, {25, 2, 40, false, 666, 166, 40},
        {25, 0, 0, true, 666, 166, 0},
    };
    for (const auto& c : cases) {
        make3D(1);
        BgAxis& x = chart->xAxes[0];
        x.BAR_MARGIN = c.gap;
        x.flags |= static_cast<uint32_t>(c.position) << AXIS_POSITION_SHIFT;
        if (c.reversed) x.flags |= AXIS_INVERTED;
        x.VALUE = c.floating;
        series(0, BG_GROUP_BAR, {70, 60, 50}, {P, U, P});
        EXPECT_EQ(createDataBar_3DCatVal(gfx, chart, 0, 1), 0);
        ASSERT_EQ(count(CHPOS_DATAGRP, 0), 2) << c.gap;  // no box for the substitute
        EXPECT_EQ(count(CHPOS_3D_DATA, 0), 2);
        EXPECT_TRUE(slot(CHPOS_DATAGRP, 0)->flags & CHDATAGROUP);
        EXPECT_TRUE(slot(CHPOS_3D_DATA, 0)->flags & CHDATAGROUP);
        for (int j : {0, 1}) {
            const int cat = j ? 2 : 0;
            const int edge = ch_get_coord(gfx, chart, 0, 0, 0, cat - 0.5);
            const int a0 = c.reversed ? edge - c.offset : edge + c.offset;
            const int a1 = c.reversed ? a0 - c.width : a0 + c.width;
            EXPECT_EQ(str(pointsOf(child(CHPOS_DATAGRP, 0, j))),
                      box({a0, y(c.base), zFront(1), 0}, {a1, y(cat ? 50 : 70), zBack(1), 0}))
                << c.gap << " " << c.position << " " << j;
        }
        EXPECT_TRUE(chart->groups[0].flags & GROUP_PASS_MARK);
        // A marked series is not drawn again.
        disposeThing(gfx, chart->thing, 1);
        charttest::chartGroup(gfx, chart, 0);
        EXPECT_EQ(createDataBar_3DCatVal(gfx, chart, 0, 1), 0);
        EXPECT_EQ(slot(CHPOS_DATAGRP, 0), nullptr);
    }
}

TEST_F(CatVal3D, BoxBelowTheMinimumIsFlat) {
    for (bool horizontal : {false, true}) {
        make3D(1, horizontal);
        series(0, BG_GROUP_BAR, {-10});
        createDataBar_3DCatVal(gfx, chart, 0, 0);
        ASSERT_EQ(count(CHPOS_DATAGRP, 0), 1);
        EXPECT_EQ(area(child(CHPOS_DATAGRP, 0, 0)), 0) << horizontal;
        const int edge = ch_get_coord(gfx, chart, 0, 0, 0, horizontal ? 0.5 : -0.5);
        const int v = y(0);  // the body edge
        if (horizontal) {
            EXPECT_EQ(str(pointsOf(child(CHPOS_DATAGRP, 0, 0))),
                      box({v, edge + 166, zFront(0), 0}, {v, edge + 832, zBack(0), 0}));
        }
    }
}

// A stack's side faces: a grid of categories by members, filled where members have points.
TEST_F(CatVal3D, StackGridOfCategoriesByMembers) {
    make3D(2);
    series(0, BG_GROUP_STACKED_BAR, {10, 20, 30, 40, 50});
    series(1, BG_GROUP_STACKED_BAR, {10, 20, 30});
    chart->groups[0].STACK_ID = chart->groups[1].STACK_ID = 1;
    EXPECT_EQ(createDataStackedBar_3DCatVal(gfx, chart, 1, 0), 0);
    ASSERT_EQ(count(CHPOS_3D_DATA, 1), 10);
    EXPECT_EQ(slot(CHPOS_3D_DATA, 0), nullptr);
    for (int j = 0; j < 5; ++j) {
        EXPECT_NE(child(CHPOS_3D_DATA, 1, 2 * j), nullptr) << j;
        EXPECT_EQ(child(CHPOS_3D_DATA, 1, 2 * j + 1) != nullptr, j < 3) << j;
    }
    EXPECT_EQ(count(CHPOS_DATAGRP, 1), 3);
    EXPECT_EQ(count(CHPOS_DATAGRP, 0), 5);
    EXPECT_TRUE(slot(CHPOS_DATAGRP, 0)->flags & CHDATAGROUP);
    EXPECT_TRUE(chart->groups[0].flags & chart->groups[1].flags & GROUP_PASS_MARK);
    // The other member's call does nothing more.
    thing* before = slot(CHPOS_DATAGRP, 0);
    EXPECT_EQ(createDataStackedBar_3DCatVal(gfx, chart, 0, 0), 0);
    EXPECT_EQ(slot(CHPOS_DATAGRP, 0), before);
    // Segments lie on each other: member 0 starts where member 1 ended.
    const int edge = ch_get_coord(gfx, chart, 0, 0, 0, -0.5);
    EXPECT_EQ(str(pointsOf(child(CHPOS_DATAGRP, 1, 0))),
              box({edge + 166, y(0), zFront(0), 0}, {edge + 832, y(10), zBack(0), 0}, 1));
    EXPECT_EQ(str(pointsOf(child(CHPOS_DATAGRP, 0, 0))),
              box({edge + 166, y(10), zFront(0), 0}, {edge + 832, y(10) + y(10) - y(0), zBack(0), 0}));
}

// Which member keeps its end face, by the y axis' direction, the chart's and the view.
TEST_F(CatVal3D, StackPruningTable) {
    struct {
        bool reversed, horizontal, left, top, positive;
    } rows[] = {
        {false, true, true, false, false}, {false, true, false, false, true},
        {false, false, false, true, true}, {false, false, false, false, false},
        {true, true, true, false, true},   {true, true, false, false, false},
        {true, false, false, true, false}, {true, false, false, false, true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(chStackKeepsPositive(r.reversed, r.horizontal, r.left, r.top), r.positive)
            << r.reversed << r.horizontal << r.left << r.top;
    // Upright, seen from above: the positive segment keeps its end face, the negative one only
    // its long side; segments grow apart from the base.
    make3D(2);
    chart->pitch = -20;
    chart->yAxes[0].MIN_VALUE = -100;
    series(0, BG_GROUP_STACKED_BAR, {-30});
    series(1, BG_GROUP_STACKED_BAR, {40});
    chart->groups[0].STACK_ID = chart->groups[1].STACK_ID = 2;
    createDataStackedBar_3DCatVal(gfx, chart, 1, 0);
    ASSERT_EQ(count(CHPOS_3D_DATA, 1), 2);
    thing* first = child(CHPOS_3D_DATA, 1, 0);   // member 1, positive
    thing* second = child(CHPOS_3D_DATA, 1, 1);  // member 0, negative
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->type, GROUP);
    EXPECT_EQ(items(first)->nitems, 2);
    EXPECT_EQ(second->type, POLY);
    const int edge = ch_get_coord(gfx, chart, 0, 0, 0, -0.5);
    const int zf = zFront(0), zb = zBack(0);
    EXPECT_EQ(str(pointsOf(child(CHPOS_DATAGRP, 1, 0))),
              box({edge + 166, y(-100), zf, 0}, {edge + 832, y(-100) + y(40) - y(0), zb, 0}, 1));
    EXPECT_EQ(str(pointsOf(child(CHPOS_DATAGRP, 0, 0))),
              box({edge + 166, y(-100), zf, 0}, {edge + 832, y(-100) + y(-30) - y(0), zb, 0}));
}

// Percentage bars are shares of the category total, labelled against it; a total of 0 gives
// a share of 0.
TEST_F(CatVal3D, PercentageStack) {
    make3D(2);
    BgGroup& a = series(0, BG_GROUP_PERCENTAGE_BAR, {10, 5, 7});
    BgGroup& b = series(1, BG_GROUP_PERCENTAGE_BAR, {30, -5, std::nan("")});
    a.STACK_ID = b.STACK_ID = 1;
    for (BgGroup* g : {&a, &b}) {
        g->DATA[0].stackTotal = 80;
        g->DATA[1].stackTotal = 0;
        g->DATA[2].stackTotal = 7;
        labels(*g, BG_LABEL_PERCENT);
    }
    createDataStackedBar_3DCatVal(gfx, chart, 1, 0);
    const int edge = ch_get_coord(gfx, chart, 0, 0, 0, -0.5);
    const int zf = zFront(0), zb = zBack(0);
    EXPECT_EQ(str(pointsOf(child(CHPOS_DATAGRP, 1, 0))),
              box({edge + 166, y(0), zf, 0}, {edge + 832, y(37.5), zb, 0}, 1));
    EXPECT_EQ(str(pointsOf(child(CHPOS_DATAGRP, 0, 0))),
              box({edge + 166, y(37.5), zf, 0}, {edge + 832, y(37.5) + y(12.5) - y(0), zb, 0}));
    EXPECT_EQ(area(child(CHPOS_DATAGRP, 1, 1)), 0);
    EXPECT_EQ(area(child(CHPOS_DATAGRP, 0, 1)), 0);
    // A value that is no number is passed over like a gap.
    EXPECT_EQ(count(CHPOS_DATAGRP, 1), 2);
    EXPECT_EQ(count(CHPOS_DATAGRP, 0), 3);
    EXPECT_NE(child(CHPOS_3D_DATA, 1, 4), nullptr);
    EXPECT_EQ(child(CHPOS_3D_DATA, 1, 5), nullptr);
    // Each label is a percentage of its category's total.
    for (int k : {0, 1})
        for (int j : {0, 1}) {
            BgGroup& g = chart->groups[k];
            thing* want = create_bg_lab(gfx, 0, 0, g.DATA[j].stackTotal, &g.DATA[j], &g, chart);
            ASSERT_NE(want, nullptr);
            EXPECT_EQ(textOf(child(CHPOS_DATALAB, k, j)), textOf(want)) << k << " " << j;
            disposeThing(gfx, want, 1);
        }
    thing* wrong = create_bg_lab(gfx, 0, 0, 30.0, &b.DATA[0], &b, chart);
    EXPECT_NE(textOf(child(CHPOS_DATALAB, 1, 0)), textOf(wrong));  // not of the largest value
    disposeThing(gfx, wrong, 1);
}

// Axis indices from a document that name no axis of the chart: nothing drawn, marks set.
TEST_F(CatVal3D, SeriesOnMissingAxesDrawNothing) {
    BgCatVal3DBuilder builders[] = {createDataLine_3DCatVal, createDataBar_3DCatVal,
                                    createDataStackedBar_3DCatVal};
    for (BgCatVal3DBuilder build : builders)
        for (int bad : {-1, 1, 1 << 30}) {
            make3D(2);
            for (int k = 0; k < 2; ++k) series(k, BG_GROUP_STACKED_BAR, {10, 20});
            chart->groups[1].Y_AXIS = bad;
            EXPECT_EQ(build(gfx, chart, 1, 0), 0);
            EXPECT_FALSE(anySlotFilled()) << bad;
            EXPECT_TRUE(chart->groups[1].flags & GROUP_PASS_MARK);
        }
}

// Through the data build: the stack drawn once in its row, ribbons for every type that is not
// a bar, a hidden top member drawn by the next one in that one's row.
TEST_F(CatVal3D, DataBuildPicksTheBuilders) {
    make3D(4);
    series(0, BG_GROUP_LINE, {10, 20});
    series(1, BG_GROUP_STACKED_BAR, {10, 20});
    series(2, BG_GROUP_STACKED_BAR, {10, 20});
    series(3, BG_GROUP_BAR, {10, 20});
    chart->groups[1].STACK_ID = chart->groups[2].STACK_ID = 1;
    EXPECT_EQ(createCatValData(gfx, chart), 0);
    EXPECT_EQ(count(CHPOS_DATAGRP, 0), 1);  // a ribbon
    EXPECT_EQ(count(CHPOS_3D_DATA, 2), 4);  // the stack's grid, in its top's slot
    EXPECT_EQ(slot(CHPOS_3D_DATA, 1), nullptr);
    EXPECT_EQ(count(CHPOS_3D_DATA, 3), 2);
    const std::string stackFace = str(pointsOf(child(CHPOS_DATAGRP, 2, 0)));
    const std::string barFace = str(pointsOf(child(CHPOS_DATAGRP, 3, 0)));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(chart->groups[i].flags & GROUP_PASS_MARK);
    // The same stack drawn on its own in row 1, and the bar in row 2.
    make3D(4);
    series(0, BG_GROUP_LINE, {10, 20});
    series(1, BG_GROUP_STACKED_BAR, {10, 20});
    series(2, BG_GROUP_STACKED_BAR, {10, 20});
    series(3, BG_GROUP_BAR, {10, 20});
    chart->groups[1].STACK_ID = chart->groups[2].STACK_ID = 1;
    createDataStackedBar_3DCatVal(gfx, chart, 2, 1);
    createDataBar_3DCatVal(gfx, chart, 3, 2);
    EXPECT_EQ(str(pointsOf(child(CHPOS_DATAGRP, 2, 0))), stackFace);
    EXPECT_EQ(str(pointsOf(child(CHPOS_DATAGRP, 3, 0))), barFace);

    // A hidden top member: the next member draws the whole stack in its own row (0 here).
    make3D(3);
    series(0, BG_GROUP_LINE, {10, 20});
    series(1, BG_GROUP_STACKED_BAR, {10, 20});
    series(2, BG_GROUP_STACKED_BAR, {10, 20});
    chart->groups[1].STACK_ID = chart->groups[2].STACK_ID = 1;
    chart->groups[2].flags |= GROUP_HIDDEN;
    createCatValData(gfx, chart);
    EXPECT_EQ(count(CHPOS_3D_DATA, 2), 4);
    EXPECT_EQ(count(CHPOS_DATAGRP, 2), 2);
    const std::string hiddenTop = str(pointsOf(child(CHPOS_DATAGRP, 1, 0)));
    make3D(3);
    series(1, BG_GROUP_STACKED_BAR, {10, 20});
    series(2, BG_GROUP_STACKED_BAR, {10, 20});
    chart->groups[1].STACK_ID = chart->groups[2].STACK_ID = 1;
    createDataStackedBar_3DCatVal(gfx, chart, 1, 0);
    EXPECT_EQ(str(pointsOf(child(CHPOS_DATAGRP, 1, 0))), hiddenTop);
}

// The 3-D builder of each series type: boxes for the bars, stacked boxes for stacked and
// percentage bars, ribbons for the rest.
TEST(CatVal3DRows, EachTypeHasItsBuilder) {
    for (int t = 0; t < BG_GROUP_TYPES; ++t) {
        BgCatVal3DBuilder want = createDataLine_3DCatVal;
        if (t == BG_GROUP_BAR || t == BG_GROUP_LEAGUE_BAR || t == BG_GROUP_CUSTOM_BAR ||
            t == BG_GROUP_STACKED_CUSTOM_BAR)
            want = createDataBar_3DCatVal;
        if (t == BG_GROUP_STACKED_BAR || t == BG_GROUP_PERCENTAGE_BAR) want = createDataStackedBar_3DCatVal;
        EXPECT_EQ(bgSeriesBuilders[t].catVal3D, want) << t;
    }
}

TEST_F(CatVal3D, TypesThatAreNotBarsBecomeRibbons) {
    for (int type : {int(BG_GROUP_CURVE), int(BG_GROUP_BUBBLE), int(BG_GROUP_HLCO1), int(BG_GROUP_HILO2),
                     int(BG_GROUP_TRENDLINE), int(BG_GROUP_STACKED_STRATA), 31}) {
        make3D(1);
        series(0, type, {10, 20, 30});
        EXPECT_EQ(createCatValData(gfx, chart), 0);
        ASSERT_EQ(count(CHPOS_DATAGRP, 0), 2) << type;
        EXPECT_EQ(child(CHPOS_DATAGRP, 0, 0)->type, POLY);
    }
    // Above 19 in 2-D: a line.
    make(1);
    series(0, 31, {10, 20, 30});
    createCatValData(gfx, chart);
    ASSERT_EQ(count(CHPOS_DATAGRP, 0), 1);
    EXPECT_EQ(pointsOf(child(CHPOS_DATAGRP, 0, 0)).size(), 3u);
}

}  // namespace
