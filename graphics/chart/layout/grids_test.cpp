// Grids: the dispatch by axis kind, the lines of the category and log routines in 2-D, the
// y axis's offsets, skipped ticks, the depth grid, and the 2- and 3-point lines of a 3-D body.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "chart/layout/layout.h"
#include "core/chart_testing.h"
#include "pages/text_testing.h"

namespace {

using charttest::chartGroup;
using charttest::slotChart;

class Grids : public TextDoc {
protected:
    void SetUp() override {
        TextDoc::SetUp();
        gfx->event.flags |= GEV_EXTEND;
    }
    // A 2-D chart of one x and one y axis (and nz z axes) with body (1000, 1000)-(5000, 4000),
    // depth 500; every axis of value kind without intervals.
    BgChart* chart(int nz = 0, int type = BG_CHART_CAT_VAL) {
        c = slotChart(gfx, type, 1, 1, nz, 0);
        const int32_t body[4] = {1000, 1000, 5000, 4000};
        std::copy(body, body + 4, c->bodyRect);
        c->bodyDepth = 500;
        for (BgAxis* a : {&c->xAxes[0], &c->yAxes[0]}) a->flags = AXIS_VALUE;
        if (nz) c->zAxes[0].flags = AXIS_VALUE;
        c->majorXGridAttr.lineWeight = 7;
        c->minorXGridAttr.lineWeight = 3;
        group = chartGroup(gfx, c, gfx->ncharts - 1);
        return c;
    }
    // Seen straight on: rotated by no angle and projected flat, so the page is x and y; from above.
    void threeD(int pitch = 0, int yaw = 0) {
        c->threeD = 1;
        c->rightAngles = 0;
        c->projection = 0;
        c->pitch = pitch;
        c->yaw = yaw;
    }
    static void axis(BgAxis& a, int kind, int nMajor, double spacing, int nMinor) {
        a.flags = (a.flags & ~AXIS_KIND_MASK) | static_cast<uint32_t>(kind);
        a.nMajor = nMajor;
        a.majorSpacing = spacing;
        a.nMinor = nMinor;
    }
    void grids(uint32_t flags, uint32_t flags2 = 0) {
        c->flags |= flags;
        c->flags2 |= flags2;
        createFrameGrids(gfx, c);
    }
    thing* slot(int kind) { return static_cast<GroupData*>(group->data)->items[kind]; }
    std::vector<thing*> lines(int kind) {
        std::vector<thing*> v;
        thing* g = slot(kind);
        if (!g) return v;
        EXPECT_EQ(g->flags & (CHARTPART | CHFRAME), uint32_t(CHARTPART | CHFRAME));
        auto* d = static_cast<GroupData*>(g->data);
        for (int i = 0; i < d->nitems; ++i) {
            thing* t = d->items[i];
            EXPECT_NE(t, nullptr);
            EXPECT_EQ(t->type, POLY);
            EXPECT_EQ(t->flags & (CHARTPART | CHFRAME), uint32_t(CHARTPART | CHFRAME));
            v.push_back(t);
        }
        return v;
    }
    // Where the lines of a grid cross the axis: x of lines across a horizontal axis, else y.
    std::vector<int> at(int kind, bool vertical = false) {
        std::vector<int> v;
        for (thing* t : lines(kind)) v.push_back(vertical ? t->paths[0].pts[0].y : t->paths[0].pts[0].x);
        return v;
    }
    BgChart* c = nullptr;
    thing* group = nullptr;
};

TEST_F(Grids, DispatchTableByAxisKind) {
    struct Call {
        BgGridRoutine routine;
        int kind;
        BgLogGridRoutine log;
    };
    const Call none{nullptr, 0, nullptr};
    const struct {
        Call x, y, z;
    } expected[8] = {
        {{create_x_cat_grids, 0, nullptr},
         {create_y_cat_grids, 0, nullptr},
         {create_z_cat_grids, 0, nullptr}},
        {{create_x_val_grids, 1, nullptr},
         {create_y_val_grids, 1, nullptr},
         {create_z_val_grids, 1, nullptr}},
        {{nullptr, 0, create_x_log_grids},
         {nullptr, 0, create_y_log_grids},
         {nullptr, 0, create_z_log_grids}},
        {{create_x_hst_grids, 3, nullptr}, {create_y_hst_grids, 3, nullptr}, none},
        {{create_x_str_grids, 4, nullptr},
         {create_y_str_grids, 4, nullptr},
         {create_z_str_grids, 4, nullptr}},
        {{create_x_val_grids, 1, nullptr},
         {create_y_val_grids, 1, nullptr},
         {create_z_val_grids, 1, nullptr}},
        {{create_x_cat_grids, 1, nullptr},
         {create_y_val_grids, 1, nullptr},
         {create_z_val_grids, 1, nullptr}},
        {none, none, none},
    };
    for (int k = 0; k < 8; ++k) {
        const BgGridCall* got[3] = {&bgGridDispatch[k].x, &bgGridDispatch[k].y, &bgGridDispatch[k].z};
        const Call* want[3] = {&expected[k].x, &expected[k].y, &expected[k].z};
        for (int d = 0; d < 3; ++d) {
            EXPECT_EQ(got[d]->routine, want[d]->routine) << k << " " << d;
            EXPECT_EQ(got[d]->routine ? got[d]->kind : 0, want[d]->kind) << k << " " << d;
            EXPECT_EQ(got[d]->logRoutine, want[d]->log) << k << " " << d;
        }
    }
}

// Two intervals of 2000 with four minor intervals each, on a value and a category x axis.
TEST_F(Grids, CategoryRoutineLinesByWhichGridsAreOn) {
    const struct {
        int kind;
        uint32_t on;
        std::vector<int> major, minor;
    } rows[] = {
        {AXIS_VALUE,
         CHART_MAJOR_H_GRIDS | CHART_MINOR_H_GRIDS,
         {1000, 3000, 5000},
         {1500, 2000, 2500, 3500, 4000, 4500}},
        {AXIS_VALUE, CHART_MAJOR_H_GRIDS, {1000, 3000, 5000}, {}},
        // Only the minor grid: a value axis has minor lines at its majors and a closing one.
        {AXIS_VALUE, CHART_MINOR_H_GRIDS, {}, {1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000}},
        {AXIS_CATEGORY, CHART_MINOR_H_GRIDS, {}, {1500, 2000, 2500, 3500, 4000, 4500}},
        {AXIS_CATEGORY, 0, {}, {}},
    };
    for (const auto& r : rows) {
        chart();
        axis(c->xAxes[0], r.kind, 2, 2000, 4);
        grids(r.on);
        EXPECT_EQ(at(CHPOS_MAJOR_X_GRID), r.major) << r.kind << " " << r.on;
        EXPECT_EQ(at(CHPOS_MINOR_X_GRID), r.minor) << r.kind << " " << r.on;
        EXPECT_EQ(slot(CHPOS_MAJOR_Y_GRID), nullptr);  // the y grids are off
        for (thing* t : lines(CHPOS_MAJOR_X_GRID)) {
            EXPECT_EQ(t->attr.lineWeight, 7);
            ASSERT_EQ(t->paths[0].npts, 2);
            EXPECT_EQ(t->paths[0].pts[0].y, 1000);
            EXPECT_EQ(t->paths[0].pts[1].y, 4000);
        }
        for (thing* t : lines(CHPOS_MINOR_X_GRID)) EXPECT_EQ(t->attr.lineWeight, 3);
    }

    // Five intervals: six major lines, the last at x2; m - 1 minor lines after each of the five.
    chart();
    axis(c->xAxes[0], AXIS_VALUE, 5, 790, 4);
    grids(CHART_MAJOR_H_GRIDS | CHART_MINOR_H_GRIDS);
    EXPECT_EQ(at(CHPOS_MAJOR_X_GRID), (std::vector<int>{1000, 1790, 2580, 3370, 4160, 5000}));
    EXPECT_EQ(lines(CHPOS_MINOR_X_GRID).size(), 15u);
    // Only the major grid: the last line lies at P(N) from the step.
    chart();
    axis(c->xAxes[0], AXIS_VALUE, 5, 790, 4);
    grids(CHART_MAJOR_H_GRIDS);
    EXPECT_EQ(at(CHPOS_MAJOR_X_GRID), (std::vector<int>{1000, 1790, 2580, 3370, 4160, 4950}));
}

// Ticks from y2 - 100 up in steps of 1400, two minor intervals each.
TEST_F(Grids, VerticalYAxisDrawsItsMajorLinesLower) {
    const struct {
        bool horizontalChart;
        uint32_t on;
        std::vector<int> major, minor;
    } rows[] = {
        {false, CHART_MAJOR_V_GRIDS | CHART_MINOR_V_GRIDS, {3902, 2502, 1000}, {3202, 1802}},
        {false, CHART_MAJOR_V_GRIDS, {3901, 2501, 1101}, {}},
        {false, CHART_MINOR_V_GRIDS, {}, {3900, 3200, 2500, 1800, 1000}},
        // A horizontal chart: the x axis stands up the page and has no offset.
        {true, CHART_MAJOR_H_GRIDS | CHART_MINOR_H_GRIDS, {3900, 2500, 1000}, {3200, 1800}},
        {true, CHART_MAJOR_H_GRIDS, {3900, 2500, 1100}, {}},
    };
    for (const auto& r : rows) {
        chart();
        if (r.horizontalChart) c->flags |= CHART_VERTICAL;
        BgAxis& a = r.horizontalChart ? c->xAxes[0] : c->yAxes[0];
        axis(a, AXIS_VALUE, 2, 1400, 2);
        a.firstTickOffset = 100;
        grids(r.on);
        const int major = r.horizontalChart ? CHPOS_MAJOR_X_GRID : CHPOS_MAJOR_Y_GRID;
        EXPECT_EQ(at(major, true), r.major) << r.horizontalChart << " " << r.on;
        EXPECT_EQ(at(major - 1, true), r.minor) << r.horizontalChart << " " << r.on;
        for (thing* t : lines(major)) {
            EXPECT_EQ(t->paths[0].pts[0].x, 1000);
            EXPECT_EQ(t->paths[0].pts[1].x, 5000);
        }
    }
}

TEST_F(Grids, SkippedCategoryTicks) {
    // Tick 1 skipped; tick 3 (the closing one) skipped when the list reaches it, drawn when not.
    for (int nLabels : {4, 3}) {
        chart();
        BgAxis& a = c->xAxes[0];
        axis(a, AXIS_CATEGORY, 3, 1000, 2);
        a.TIK_FILTER = -1;
        a.nLabels = nLabels;
        a.TIK_FLAGS = charttest::zeroed<int32_t>(gfx, 4);
        a.TIK_FLAGS[0] = a.TIK_FLAGS[2] = 1;
        grids(CHART_MAJOR_H_GRIDS | CHART_MINOR_H_GRIDS);
        EXPECT_EQ(at(CHPOS_MAJOR_X_GRID),
                  nLabels == 4 ? (std::vector<int>{1000, 3000}) : (std::vector<int>{1000, 3000, 5000}));
        EXPECT_EQ(at(CHPOS_MINOR_X_GRID), (std::vector<int>{1500, 3500}));
    }
    // Only the major grid: ticks 0 to N, those past the list drawn.
    chart();
    axis(c->xAxes[0], AXIS_CATEGORY, 3, 1000, 2);
    c->xAxes[0].TIK_FILTER = -1;
    c->xAxes[0].nLabels = 2;
    c->xAxes[0].TIK_FLAGS = charttest::zeroed<int32_t>(gfx, 2);
    c->xAxes[0].TIK_FLAGS[0] = 1;
    grids(CHART_MAJOR_H_GRIDS);
    EXPECT_EQ(at(CHPOS_MAJOR_X_GRID), (std::vector<int>{1000, 3000, 4000}));
    // The depth makes its major line at a skipped tick and leaves out only its minor lines.
    chart(1);
    threeD();
    BgAxis& z = c->zAxes[0];
    axis(z, AXIS_CATEGORY, 2, 0, 2);
    z.TIK_FILTER = -1;
    z.nLabels = 2;
    z.TIK_FLAGS = charttest::zeroed<int32_t>(gfx, 2);
    z.TIK_FLAGS[0] = 1;
    grids(CHART_MAJOR_Z_GRIDS, CHART2_MINOR_Z_GRIDS);
    EXPECT_EQ(lines(CHPOS_MAJOR_Z_GRID).size(), 3u);
    EXPECT_EQ(lines(CHPOS_MINOR_Z_GRID).size(), 1u);
    chart(1);
    threeD();
    axis(c->zAxes[0], AXIS_CATEGORY, 2, 0, 2);
    grids(CHART_MAJOR_Z_GRIDS, CHART2_MINOR_Z_GRIDS);
    EXPECT_EQ(lines(CHPOS_MAJOR_Z_GRID).size(), 3u);
    EXPECT_EQ(lines(CHPOS_MINOR_Z_GRID).size(), 2u);
}

TEST_F(Grids, CountsOfIntervals) {
    // A string x axis has one interval fewer than its nMajor, one at least; kind 6 takes the
    // category routine without that.
    const struct {
        int kind, nMajor;
        std::vector<int> major;
    } rows[] = {
        {AXIS_STRING, 1, {1000, 2000}},
        {AXIS_STRING, 3, {1000, 2000, 3000}},
        {AXIS_CENT_CATEGORY, 3, {1000, 2000, 3000, 4000}},
        {7, 3, {}},
    };
    for (const auto& r : rows) {
        chart();
        axis(c->xAxes[0], r.kind, r.nMajor, 1000, 0);
        grids(CHART_MAJOR_H_GRIDS);
        EXPECT_EQ(at(CHPOS_MAJOR_X_GRID), r.major) << r.kind;
    }
    // A count from a document beyond what an axis is given stops at the tick layout's bound.
    chart();
    axis(c->xAxes[0], AXIS_VALUE, INT_MAX, 1000, INT_MAX);
    grids(CHART_MAJOR_H_GRIDS);
    EXPECT_EQ(at(CHPOS_MAJOR_X_GRID), (std::vector<int>{1000, 2000, 3000, 4000, 5000}));
    // Below one interval the 3-D y step and the depth step still divide by one.
    chart(1);
    threeD();
    axis(c->yAxes[0], AXIS_VALUE, -2, 0, 2);
    c->yAxes[0].firstTickOffset = 100;
    axis(c->zAxes[0], AXIS_VALUE, -2, 0, 0);
    grids(CHART_MAJOR_V_GRIDS | CHART_MINOR_V_GRIDS | CHART_MAJOR_Z_GRIDS);
    EXPECT_EQ(at(CHPOS_MAJOR_Y_GRID, true), (std::vector<int>{3902, 1000}));
    EXPECT_EQ(at(CHPOS_MINOR_Y_GRID, true), (std::vector<int>{2401}));
    EXPECT_EQ(lines(CHPOS_MAJOR_Z_GRID).size(), 2u);  // at the back and at the front
}

// Each count is held to the tick bound, and their product too: the minor intervals are cut so
// that all the major intervals together have at most BG_MAX_MINOR_LINES of them.
TEST_F(Grids, MinorLinesOfAllIntervalsTogetherAreBounded) {
    const struct {
        int nMajor, nMinor, held;
    } counts[] = {{0, 5, 5},          {2, 4, 4},           {100, 1000, 1000}, {1000, 1000, 100},
                  {3, 100000, 33333}, {100000, 100000, 1}, {100000, 0, 0}};
    for (const auto& r : counts)
        EXPECT_EQ(chMinorPerMajor(r.nMajor, r.nMinor), r.held) << r.nMajor << " " << r.nMinor;

    // One interval of 4000 spans the body: its minor lines show the count that was kept.
    const struct {
        int nMajor, nMinor;
        size_t lines;
        int first, last;
    } rows[] = {
        {100, 1000, 999, 1004, 4996},  // at the bound: kept
        {1000, 1000, 99, 1040, 4960},  // ten times over: 100 intervals
        {INT_MAX, INT_MAX, 0, 0, 0},   // 10^10 asked: one interval, no minor lines
    };
    for (const auto& r : rows) {
        chart();
        axis(c->xAxes[0], AXIS_VALUE, r.nMajor, 4000, r.nMinor);
        grids(CHART_MAJOR_H_GRIDS | CHART_MINOR_H_GRIDS);
        const std::vector<int> minor = at(CHPOS_MINOR_X_GRID);
        ASSERT_EQ(minor.size(), r.lines) << r.nMajor << " " << r.nMinor;
        if (r.lines) {
            EXPECT_EQ(minor.front(), r.first);
            EXPECT_EQ(minor.back(), r.last);
        }
        EXPECT_EQ(at(CHPOS_MAJOR_X_GRID).front(), 1000);
    }
}

TEST_F(Grids, WhichAxesGetGrids) {
    const uint32_t all = CHART_MAJOR_H_GRIDS | CHART_MINOR_H_GRIDS | CHART_MAJOR_V_GRIDS |
                         CHART_MINOR_V_GRIDS | CHART_MAJOR_Z_GRIDS;
    auto prepare = [&](int zKind) {
        for (BgAxis* a : {&c->xAxes[0], &c->yAxes[0]}) axis(*a, AXIS_VALUE, 2, 2000, 2);
        if (c->nZAxes) axis(c->zAxes[0], zKind, 2, 0, 2);
    };
    // x axes without y axes: no x grid either.
    chart();
    prepare(0);
    c->nYAxes = 0;
    grids(all);
    EXPECT_EQ(slot(CHPOS_MAJOR_X_GRID), nullptr);
    EXPECT_EQ(slot(CHPOS_MINOR_X_GRID), nullptr);
    // A 2-D chart never has a depth grid; nor has a histogram depth axis.
    chart(1);
    prepare(AXIS_VALUE);
    grids(all, CHART2_MINOR_Z_GRIDS);
    EXPECT_FALSE(lines(CHPOS_MAJOR_X_GRID).empty());
    EXPECT_FALSE(lines(CHPOS_MAJOR_Y_GRID).empty());
    EXPECT_EQ(slot(CHPOS_MAJOR_Z_GRID), nullptr);
    chart(1);
    threeD();
    prepare(AXIS_HISTOGRAM);
    grids(all, CHART2_MINOR_Z_GRIDS);
    EXPECT_FALSE(lines(CHPOS_MAJOR_X_GRID).empty());
    EXPECT_EQ(slot(CHPOS_MAJOR_Z_GRID), nullptr);
    EXPECT_EQ(slot(CHPOS_MINOR_Z_GRID), nullptr);
    chart(1);
    threeD();
    prepare(AXIS_VALUE);
    grids(all, CHART2_MINOR_Z_GRIDS);
    EXPECT_EQ(lines(CHPOS_MAJOR_Z_GRID).size(), 3u);
    EXPECT_EQ(lines(CHPOS_MINOR_Z_GRID).size(), 2u);
}

// A log x axis over the body's 4001 units, its decades counted by the tick layout.
TEST_F(Grids, LogRoutineDecadesAndMantissas) {
    struct Row {
        double min;
        uint32_t on;
        std::vector<int> major;
        size_t minors;
        int firstMinor;
    };
    const Row rows[] = {
        // 1 to 1000: three decades, majors at the origin and each decade end, minors 2 to 9.
        {1, CHART_MAJOR_H_GRIDS | CHART_MINOR_H_GRIDS, {1000, 2332, 3666, 5000}, 24, 1400},
        {1, CHART_MAJOR_H_GRIDS, {1000, 2332, 3666, 5000}, 0, 0},
        // Only minor lines: mantissa 1 from the second decade on (the first's lies one unit
        // before the start), and one more at the end.
        {1, CHART_MINOR_H_GRIDS, {}, 8 + 9 + 9 + 1, 1400},
        // From 20 the origin lies before the start: neither its major line nor the first
        // minor line (one unit before the start) is made.
        {20, CHART_MAJOR_H_GRIDS | CHART_MINOR_H_GRIDS, {2645, 5000}, 7 + 8, 1413},
        // Ends at or below 0 have no logarithm: no lines.
        {-5, CHART_MAJOR_H_GRIDS | CHART_MINOR_H_GRIDS, {}, 0, 0},
        {0, CHART_MAJOR_H_GRIDS, {}, 0, 0},
    };
    for (const Row& r : rows) {
        chart();
        BgAxis& a = c->xAxes[0];
        axis(a, AXIS_LOG, 0, 0, 1);
        a.flags |= AXIS_AUTO_N_MAJOR_TIKS;
        a.MIN_VALUE = r.min;
        a.MAX_VALUE = 1000;
        grids(r.on);
        std::vector<int> major = at(CHPOS_MAJOR_X_GRID);
        // The last decade end may come out a unit short in floating point.
        if (!major.empty() && major.back() == 4999) major.back() = 5000;
        EXPECT_EQ(major, r.major) << r.min << " " << r.on;
        const std::vector<int> minor = at(CHPOS_MINOR_X_GRID);
        EXPECT_EQ(minor.size(), r.minors) << r.min << " " << r.on;
        if (!minor.empty()) {
            EXPECT_EQ(minor.front(), r.firstMinor) << r.min;
            for (int x : minor) EXPECT_TRUE(x >= 1000 && x <= 5000) << x;
        }
    }
    // The minor count only switches the log minor grid on.
    chart();
    axis(c->xAxes[0], AXIS_LOG, 0, 0, 0);
    c->xAxes[0].flags |= AXIS_AUTO_N_MAJOR_TIKS;
    c->xAxes[0].MIN_VALUE = 1;
    c->xAxes[0].MAX_VALUE = 1000;
    grids(CHART_MINOR_H_GRIDS);
    EXPECT_EQ(slot(CHPOS_MINOR_X_GRID), nullptr);
}

TEST_F(Grids, ThreeDLinesRunOnToTheFloorOrTheSideWall) {
    const struct {
        int pitch, yaw;
        size_t xPoints, yPoints, zPoints;
    } rows[] = {
        {0, 0, 3, 3, 3},     // from above: across the floor
        {20, 0, 2, 3, 2},    // from below: x lines stay on the back wall
        {-20, 30, 3, 3, 3},  // from above and the left
        {20, 30, 2, 3, 2},
    };
    for (const auto& r : rows) {
        chart(1);
        threeD(r.pitch, r.yaw);
        for (BgAxis* a : {&c->xAxes[0], &c->yAxes[0], &c->zAxes[0]}) axis(*a, AXIS_VALUE, 2, 0, 2);
        grids(CHART_MAJOR_H_GRIDS | CHART_MINOR_H_GRIDS | CHART_MAJOR_V_GRIDS | CHART_MINOR_V_GRIDS |
                  CHART_MAJOR_Z_GRIDS,
              CHART2_MINOR_Z_GRIDS);
        const struct {
            int slot;
            size_t points;
        } checks[] = {{CHPOS_MAJOR_X_GRID, r.xPoints},
                      {CHPOS_MAJOR_Y_GRID, r.yPoints},
                      {CHPOS_MAJOR_Z_GRID, r.zPoints}};
        for (const auto& k : checks) {
            const std::vector<thing*> v = lines(k.slot);
            EXPECT_FALSE(v.empty()) << k.slot;
            for (thing* t : v)
                EXPECT_EQ(static_cast<size_t>(t->paths[0].npts), k.points) << r.pitch << " " << k.slot;
        }
    }
    // Seen straight from above, an x line at 3000 runs down the back wall and on across the
    // floor; the 3-D step of 4001 / 2 puts the last tick one unit past the body.
    chart(1);
    threeD();
    axis(c->xAxes[0], AXIS_VALUE, 2, 0, 0);
    grids(CHART_MAJOR_H_GRIDS);
    const Path& p = lines(CHPOS_MAJOR_X_GRID)[1]->paths[0];
    EXPECT_EQ(p.pts[0].x, 3000);
    EXPECT_EQ(p.pts[0].y, 1000);
    EXPECT_EQ(p.pts[2].y, 4000);
}

}  // namespace
