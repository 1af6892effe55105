// Strata charts in 3-D on a hand-made chart group: slabs of plain series, stacks with their
// surfaces and side panels, the views that turn them, and the walls two stacks leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/layout/layout.h"
#include "chart/series/series.h"
#include "chart/series/series3d.h"
#include "chart/series/series_testing.h"
#include "chart/series/strata.h"
#include "core/chart_testing.h"
#include "core/dispose.h"
#include "kvstandin.h"

namespace {

using seriestest::items;
using seriestest::str;

thing* childOf(thing* t, int i) {
    GroupData* d = items(t);
    return d && i >= 0 && i < d->nitems ? d->items[i] : nullptr;
}

int countOf(thing* t) {
    GroupData* d = items(t);
    return d ? d->nitems : -1;
}

// A 3-D strata chart, body 10000 square and 1000 deep, seen from the right and from below: ten
// categories on the string x axis, values -100 to 100.
class Strata3D : public seriestest::ChartDoc {
protected:
    void make(int cls, int groups) {
        drop();
        chart = charttest::slotChart(gfx, cls, 1, 1, 1, groups);
        chart->threeD = 1;
        chart->pitch = 10;
        chart->yaw = -30;
        chart->bodyRect[0] = chart->bodyRect[1] = 0;
        chart->bodyRect[2] = chart->bodyRect[3] = 9999;
        chart->bodyDepth = 1000;
        BgAxis& x = chart->xAxes[0];
        x.flags = AXIS_STRING | 2u << AXIS_POSITION_SHIFT;
        x.nMajor = 10;
        BgAxis& y = chart->yAxes[0];
        y.flags = AXIS_VALUE;
        y.MIN_VALUE = -100;
        y.MAX_VALUE = 100;
        chart->zAxes[0].BAR_MARGIN = 25;
        for (int i = 0; i < groups; ++i) chart->groups[i].flags = 0;
        charttest::chartGroup(gfx, chart, 0);
    }
    BgGroup& series(int k, int type, std::vector<double> values, std::vector<int> kinds = {}, int stack = 1) {
        BgGroup& g = seriestest::fillSeries(gfx, chart->groups[k], type, values, kinds);
        g.STACK_ID = stack;
        g.dataAttr.fillFg = 3 + k;
        return g;
    }
    bool marked(int k) const { return chart->groups[k].flags & GROUP_PASS_MARK; }
    // The 3-D point of (category c, value v) at depth z, as the builders place it.
    Point3D at(int c, double v, int z) {
        const GPoint p = chStrataPosition(gfx, chart, &chart->groups[0], c, v);
        return {p.x, p.y, z, 0};
    }
    // The face the projection makes of the outline.
    std::string face(std::vector<Point3D> pts) {
        Path3D path{static_cast<int>(pts.size()), 0, pts.data(), nullptr};
        std::vector<GPoint> out(pts.size());
        Path flat{static_cast<int>(pts.size()), 0, out.data(), nullptr};
        bg_rotate_points(gfx, chart, &path);
        bg_project_points(gfx, chart, &path, &flat);
        std::string s;
        for (const GPoint& p : out) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
        return s;
    }
    std::string quad(Point3D a, Point3D b, int back) {
        Point3D bb = b, ab = a;
        bb.z = ab.z = back;
        return face({a, b, bb, ab, a});
    }
};

TEST_F(Strata3D, SlabOfAPlainSeries) {
    make(BG_CHART_STRATA, 1);
    series(0, BG_GROUP_STRATA, {7, 9, 5, 4, 2},
           {BG_DATUM_SPAN, BG_DATUM_GAP, BG_DATUM_PLOT, BG_DATUM_GAP, BG_DATUM_PLOT});
    chart->groups[0].flags |= BG_LABEL_VALUE << GROUP_LABEL_TYPE_SHIFT;
    EXPECT_EQ(createStrValData(gfx, chart), 0);
    int f = 0, b = 0;
    get_z_info(gfx, chart, 0, &f, &b);
    thing* slab = slot(CHPOS_DATAGRP, 0);
    ASSERT_EQ(countOf(slab), 5);
    EXPECT_TRUE(slab->flags & CHDATAGROUP);
    const double base = 0.0;  // the x axis floats at 0.0
    // The start cap at category 2, top faces 2 to 3 (the gap at 0.0) and 3 to 4, the end cap.
    EXPECT_EQ(str(childOf(slab, 0)),
              face({at(2, base, f), at(2, 5, f), at(2, 5, b), at(2, base, b), at(2, base, f)}));
    EXPECT_EQ(str(childOf(slab, 1)), face({at(2, 5, f), at(3, 0, f), at(3, 0, b), at(2, 5, b), at(2, 5, f)}));
    EXPECT_EQ(str(childOf(slab, 2)), face({at(3, 0, f), at(4, 2, f), at(4, 2, b), at(3, 0, b), at(3, 0, f)}));
    EXPECT_EQ(str(childOf(slab, 3)),
              face({at(4, base, f), at(4, 2, f), at(4, 2, b), at(4, base, b), at(4, base, f)}));
    EXPECT_EQ(str(childOf(slab, 4)), face({at(2, base, f), at(2, 5, f), at(2, 5, f), at(3, 0, f), at(4, 2, f),
                                           at(4, base, f), at(2, base, f)}));
    EXPECT_EQ(countOf(slot(CHPOS_DATALAB, 0)), 3);  // the points from the first plotted one
    EXPECT_TRUE(marked(0));
    EXPECT_EQ(chChartType(chart), BG_CHART_STRATA);
}

TEST_F(Strata3D, SlabEndsAndEmptySeries) {
    // Ending on a span: a degenerate face at the last point drawn, then the end cap there.
    make(BG_CHART_STRATA, 1);
    series(0, BG_GROUP_STRATA, {5, 3, 8}, {BG_DATUM_PLOT, BG_DATUM_PLOT, BG_DATUM_SPAN});
    createStrValData(gfx, chart);
    int f = 0, b = 0;
    get_z_info(gfx, chart, 0, &f, &b);
    thing* slab = slot(CHPOS_DATAGRP, 0);
    ASSERT_EQ(countOf(slab), 5);
    EXPECT_EQ(str(childOf(slab, 2)), face({at(1, 3, f), at(1, 3, f), at(1, 3, b), at(1, 3, b), at(1, 3, f)}));
    EXPECT_EQ(str(childOf(slab, 3)), face({at(1, 0, f), at(1, 3, f), at(1, 3, b), at(1, 0, b), at(1, 0, f)}));
    EXPECT_EQ(childOf(slab, 4)->paths[0].npts, 6);  // start edge, two points, baseline, back to the start

    // A single plotted point: the start cap alone.
    make(BG_CHART_STRATA, 1);
    series(0, BG_GROUP_STRATA, {5});
    createStrValData(gfx, chart);
    EXPECT_EQ(countOf(slot(CHPOS_DATAGRP, 0)), 1);

    // Nothing plotted: both slots stay empty.
    make(BG_CHART_STRATA, 1);
    series(0, BG_GROUP_STRATA, {5, 6}, {BG_DATUM_GAP, BG_DATUM_SUBSTITUTE});
    createStrValData(gfx, chart);
    EXPECT_EQ(slot(CHPOS_DATAGRP, 0), nullptr);
    EXPECT_EQ(slot(CHPOS_DATALAB, 0), nullptr);
    EXPECT_TRUE(marked(0));
}

TEST_F(Strata3D, StackFrontFacesSurfacesAndPanels) {
    struct {
        int cls;
        int pitch, yaw;
        bool reversed;
    } cases[] = {
        {BG_CHART_STRATA, 10, -30, false},     {BG_CHART_STRATA, -10, -30, false},
        {BG_CHART_STRATA, 10, 30, false},      {BG_CHART_STRATA, 10, -30, true},
        {BG_CHART_NEG_STRATA, 10, -30, false}, {BG_CHART_VAL_STRATA, 10, -30, false},
    };
    for (const auto& c : cases) {
        make(c.cls, 2);
        chart->pitch = c.pitch;
        chart->yaw = c.yaw;
        if (c.reversed) chart->xAxes[0].flags |= AXIS_INVERTED;
        series(1, BG_GROUP_STACKED_STRATA, {10, -20, 30});  // drawn as magnitudes in every class
        series(0, BG_GROUP_PIE, {5, 5, 5});
        createStrValData(gfx, chart);
        EXPECT_EQ(chChartType(chart), c.cls);  // the class comes back after the pass
        int f = 0, b = 0;
        get_z_info(gfx, chart, 0, &f, &b);
        const double lead[3] = {10, 20, 30}, top[3] = {15, 25, 35};
        for (int k : {0, 1}) {
            thing* g = slot(CHPOS_DATAGRP, k);
            ASSERT_EQ(countOf(g), 1) << c.cls;
            EXPECT_TRUE(g->flags & CHDATAGROUP);
            const double* hi = k == 1 ? lead : top;
            std::vector<Point3D> outline;
            for (int i = 0; i < 3; ++i) outline.push_back(at(i, hi[i], f));
            for (int i = 2; i >= 0; --i) outline.push_back(at(i, k == 1 ? 0.0 : lead[i], f));
            outline.push_back(outline.front());
            EXPECT_EQ(str(childOf(g, 0)), face(outline)) << c.cls << " " << k;
            EXPECT_TRUE(marked(k));
        }
        thing* walls = slot(CHPOS_3D_DATA, 1);
        ASSERT_EQ(countOf(walls), 4);
        const bool topView = c.pitch <= 0;
        thing* t = childOf(walls, topView ? 1 : 0);
        thing* bottom = childOf(walls, topView ? 0 : 1);
        ASSERT_EQ(countOf(t), 2);
        ASSERT_EQ(countOf(bottom), 2);
        EXPECT_EQ(t->assoc, 0);
        EXPECT_EQ(bottom->assoc, 1);
        // A seen-from-the-left or reversed chart draws the surfaces' faces in reverse order.
        const bool turned = c.yaw > 0 || c.reversed;
        EXPECT_EQ(str(childOf(t, turned ? 1 : 0)), quad(at(0, 15, f), at(1, 25, f), b));
        EXPECT_EQ(str(childOf(bottom, turned ? 0 : 1)), quad(at(1, 0, f), at(2, 0, f), b));
        Attr shaded = chart->groups[0].dataAttr;
        ch_set_3d_shades(gfx, &shaded, 250, shaded.fillFg, shaded.fillBg);
        EXPECT_EQ(childOf(t, 0)->attr.fillIndex, shaded.fillIndex);
        EXPECT_EQ(childOf(t, 0)->attr.fillBg, shaded.fillBg);
        // Side panels, lead first, at the last category (the first when turned).
        const int s = turned ? 0 : 2;
        const double sLead = lead[s], sTop = top[s];
        Point3D p0 = at(s, sLead, f), p1 = at(s, 0, f), p2 = p1, p3 = p0;
        p2.z = p3.z = b;
        EXPECT_EQ(str(childOf(walls, 2)), face({p0, p1, p2, p3, p0})) << c.cls;
        EXPECT_EQ(childOf(walls, 2)->assoc, 1);
        EXPECT_EQ(childOf(walls, 3)->assoc, 0);
        Point3D q0 = at(s, sTop, f), q1 = at(s, sLead, f), q2 = q1, q3 = q0;
        q2.z = q3.z = b;
        EXPECT_EQ(str(childOf(walls, 3)), face({q0, q1, q2, q3, q0}));
        Attr panel = chart->groups[0].dataAttr;
        ch_set_3d_shades(gfx, &panel, 625, panel.fillFg, panel.fillBg);
        EXPECT_EQ(childOf(walls, 3)->attr.fillIndex, panel.fillIndex);
    }
}

TEST_F(Strata3D, StackOfOneCategoryDrawsNothing) {
    make(BG_CHART_STRATA, 2);
    series(1, BG_GROUP_STACKED_STRATA, {10});
    series(0, BG_GROUP_STACKED_STRATA, {5});
    createStrValData(gfx, chart);
    for (int k : {0, 1}) {
        EXPECT_EQ(slot(CHPOS_DATAGRP, k), nullptr);
        EXPECT_EQ(slot(CHPOS_DATALAB, k), nullptr);
        EXPECT_FALSE(marked(k));
    }
    EXPECT_EQ(slot(CHPOS_3D_DATA, 1), nullptr);
}

TEST_F(Strata3D, TwoStacksLeaveTheWallsOfTheLastInTheSlot) {
    // Interleaved stacks {0, 2} and {1, 3}: the second is drawn first (from series 3, row 1), the
    // first last (from series 2, row 0), so the slot holds the first stack's walls.
    make(BG_CHART_STRATA, 4);
    series(3, BG_GROUP_STACKED_STRATA, {10, 20}, {}, 2);
    series(2, BG_GROUP_STACKED_STRATA, {10, 20}, {}, 1);
    series(1, BG_GROUP_STACKED_STRATA, {1, 2}, {}, 2);
    series(0, BG_GROUP_STACKED_STRATA, {3, 4}, {}, 1);
    const size_t before = kvs::blockCount(gfx->pid);
    createStrValData(gfx, chart);
    thing* walls = slot(CHPOS_3D_DATA, 3);
    ASSERT_EQ(countOf(walls), 4);  // two surfaces and a panel per member
    EXPECT_EQ(childOf(walls, 0)->assoc, 0);  // the top surface, over series 0
    EXPECT_EQ(childOf(walls, 1)->assoc, 2);
    EXPECT_EQ(childOf(walls, 2)->assoc, 2);
    EXPECT_EQ(childOf(walls, 3)->assoc, 0);
    // Both stacks keep their front faces, each in its row: the leads' bands here.
    int f0 = 0, f1 = 0, b = 0;
    get_z_info(gfx, chart, 0, &f0, &b);
    get_z_info(gfx, chart, 1, &f1, &b);
    EXPECT_EQ(str(childOf(slot(CHPOS_DATAGRP, 2), 0)),
              face({at(0, 10, f0), at(1, 20, f0), at(1, 0, f0), at(0, 0, f0), at(0, 10, f0)}));
    EXPECT_EQ(str(childOf(slot(CHPOS_DATAGRP, 3), 0)),
              face({at(0, 10, f1), at(1, 20, f1), at(1, 0, f1), at(0, 0, f1), at(0, 10, f1)}));
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(marked(k)) << k;
    // The walls of the stack drawn first are disposed of when the later ones take the slot:
    // emptying the slots gives back every block the build took.
    for (int i = 0; i < countOf(chart->thing); ++i) {
        disposeThing(gfx, childOf(chart->thing, i), 1);
        items(chart->thing)->items[i] = nullptr;
    }
    EXPECT_EQ(kvs::blockCount(gfx->pid), before);
}

}  // namespace
