// The category-value data build: which builder each series gets and with which bar slot or
// depth row, the results it passes on, the lists it builds, stack membership, and the data
// builders that draw nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/series/catval.h"
#include "chart/series/catval_testing.h"
#include "chart/series/series.h"
#include "core/memory.h"
#include "kv/tasks.h"

namespace {

// Builders that record their calls: (kind, series, the counter or row they got).
struct Call {
    char kind;  // 'l' plain 2-D, 'b' 2-D bar, 'd' 3-D
    int series, extra;
    bool operator==(const Call&) const = default;
};
std::vector<Call> calls;
std::vector<int> results;  // by series index; missing: 0

int resultOf(int series) {
    return series < static_cast<int>(results.size()) ? results[series] : 0;
}
int plain(GFX*, BgChart* chart, int series) {
    calls.push_back({'l', series, -1});
    chart->groups[series].flags |= GROUP_PASS_MARK;
    return resultOf(series);
}
int bar(GFX*, BgChart* chart, int series, int* counter) {
    calls.push_back({'b', series, *counter});
    ++*counter;
    chart->groups[series].flags |= GROUP_PASS_MARK;
    return resultOf(series);
}
int deep(GFX*, BgChart* chart, int series, int row) {
    calls.push_back({'d', series, row});
    chart->groups[series].flags |= GROUP_PASS_MARK;
    return resultOf(series);
}

// The real table's shape: bar types get the bar builder, every other type the plain one.
BgSeriesBuilderTable recordingTable() {
    BgSeriesBuilderTable t{};
    for (int i = 0; i < BG_GROUP_TYPES; ++i) {
        const bool isBar = bgSeriesBuilders[i].catValBar != nullptr;
        t[i] = {i, isBar ? nullptr : plain, isBar ? bar : nullptr, deep, nullptr};
    }
    return t;
}

std::string str(const std::vector<Call>& v) {
    std::string s;
    for (const Call& c : v)
        s += std::string(1, c.kind) + std::to_string(c.series) + ":" + std::to_string(c.extra) + " ";
    return s;
}

class CatValData : public CatValChart {
protected:
    void SetUp() override {
        CatValChart::SetUp();
        calls.clear();
        results.clear();
    }
    int dispatch() { return chCatValDispatch(gfx, chart, recordingTable()); }
    bool noMarks() {
        for (int i = 0; i < chart->nGroups; ++i)
            if (chart->groups[i].flags & GROUP_PASS_MARK) return false;
        return true;
    }
    std::vector<int> zList() {
        int* rows = create_z_list(gfx, chart);
        std::vector<int> v(rows, rows + chart->nGroups);
        gfree(gfx, rows);
        return v;
    }
};

enum {
    LINE = BG_GROUP_LINE,
    BAR = BG_GROUP_BAR,
    SBAR = BG_GROUP_STACKED_BAR,
    PBAR = BG_GROUP_PERCENTAGE_BAR,
    SSTRATA = BG_GROUP_STACKED_STRATA
};

// 2-D: last series first, bar slots counted per x axis, other types leaving the counter alone.
TEST_F(CatValData, BarSlotsPerAxisLastSeriesFirst) {
    struct {
        std::vector<int> types, xAxes;
        const char* calls;
    } cases[] = {
        {{BAR, BAR, BAR}, {0, 0, 0}, "b2:0 b1:1 b0:2 "},
        {{BAR, BAR, BAR, BAR}, {0, 1, 0, 1}, "b3:0 b2:0 b1:1 b0:1 "},
        {{BAR, LINE, BAR}, {0, 0, 0}, "b2:0 l1:-1 b0:1 "},
        {{BAR, 31, BG_GROUP_LEAGUE_BAR, BG_GROUP_CUSTOM_BAR, SBAR, PBAR, BG_GROUP_STACKED_CUSTOM_BAR},
         {0, 0, 0, 0, 0, 0, 0},
         "b6:0 b5:1 b4:2 b3:3 b2:4 l1:-1 b0:5 "},  // a type above 19 is a line
    };
    for (const auto& c : cases) {
        calls.clear();
        make(static_cast<int>(c.types.size()), false, 2);
        for (size_t i = 0; i < c.types.size(); ++i) {
            series(static_cast<int>(i), c.types[i]);
            chart->groups[i].X_AXIS = c.xAxes[i];
        }
        EXPECT_EQ(dispatch(), 0);
        EXPECT_EQ(str(calls), c.calls);
        EXPECT_TRUE(noMarks());
    }
}

// No series, all hidden, or on axes the chart lacks: no builder runs, nothing is drawn, 0.
TEST_F(CatValData, NothingToDraw) {
    for (bool threeD : {false, true}) {
        make(0, threeD);
        EXPECT_EQ(dispatch(), 0);
        EXPECT_EQ(createCatValData(gfx, chart), 0);
        make(3, threeD);
        for (int i = 0; i < 3; ++i) {
            series(i, i == 1 ? BAR : LINE, {10, 20});
            chart->groups[i].flags |= GROUP_HIDDEN;
        }
        EXPECT_EQ(dispatch(), 0);
        EXPECT_EQ(createCatValData(gfx, chart), 0);
        EXPECT_FALSE(anySlotFilled());
        // Indices from a document: the list has one counter per x axis, and a series on an
        // axis beyond the chart's is passed over.
        make(4, threeD);
        for (int i = 0; i < 4; ++i) series(i, BAR, {10, 20});
        chart->groups[0].X_AXIS = 1000000;
        chart->groups[1].Y_AXIS = -1;
        chart->groups[2].X_AXIS = 1;
        EXPECT_EQ(dispatch(), 0);
        EXPECT_EQ(str(calls), threeD ? "d3:3 " : "b3:0 ");
        EXPECT_EQ(createCatValData(gfx, chart), 0);
        EXPECT_NE(slot(CHPOS_DATAGRP, 3), nullptr);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(slot(CHPOS_DATAGRP, i), nullptr) << i;
        EXPECT_TRUE(noMarks());
        calls.clear();
    }
}

// The first failure met (the highest-index one) is the result, whatever the series below do.
TEST_F(CatValData, FirstFailureIsKept) {
    struct {
        std::vector<int> results;
        int expected;
    } cases[] = {{{0, 0, 0}, 0}, {{0, 4, 0}, 4}, {{7, 4, 0}, 4}, {{7, 0, 0}, 7}, {{0, 0, 9}, 9}};
    for (bool threeD : {false, true})
        for (const auto& c : cases) {
            make(3, threeD);
            for (int i = 0; i < 3; ++i) series(i, LINE);
            results = c.results;
            calls.clear();
            EXPECT_EQ(dispatch(), c.expected);
            EXPECT_EQ(calls.size(), 3u);  // a failure does not stop the walk
            EXPECT_TRUE(noMarks());
        }
}

// 3-D: every visible series gets its depth row; hidden ones keep theirs, empty.
TEST_F(CatValData, DepthRowsReachTheBuilders) {
    make(5, true);
    const int types[] = {LINE, SBAR, SBAR, BAR, LINE};
    for (int i = 0; i < 5; ++i) series(i, types[i]);
    chart->groups[1].STACK_ID = chart->groups[2].STACK_ID = 1;
    chart->groups[3].flags |= GROUP_HIDDEN;
    dispatch();
    EXPECT_EQ(str(calls), "d4:3 d2:1 d1:0 d0:0 ");
}

TEST_F(CatValData, DepthRowList) {
    struct {
        std::vector<int> types, stacks, xAxes;
        std::vector<int> rows;
    } cases[] = {
        {{LINE, SBAR, SBAR, BAR}, {0, 1, 1, 0}, {0, 0, 0, 0}, {0, 0, 1, 2}},
        {{SSTRATA, SSTRATA}, {1, 1}, {0, 0}, {0, 1}},                          // only bar stacks merge
        {{SBAR, PBAR, SBAR, LINE}, {1, 1, 2, 0}, {0, 0, 0, 0}, {0, 0, 1, 2}},  // stacks 1 and 2
        {{SBAR, SBAR, LINE}, {1, 1, 0}, {0, 1, 0}, {0, 1, 2}},                 // other x axis, other stack
        {{SBAR, LINE, SBAR, LINE}, {3, 0, 3, 0}, {0, 0, 0, 0}, {0, 0, 1, 2}},  // apart: as stated
        {{SBAR, SBAR}, {0, 0}, {0, 0}, {0, 0}},                                // stack id 0 stacks with 0
    };
    for (const auto& c : cases) {
        make(static_cast<int>(c.types.size()), true);
        for (size_t i = 0; i < c.types.size(); ++i) {
            series(static_cast<int>(i), c.types[i]);
            chart->groups[i].STACK_ID = c.stacks[i];
            chart->groups[i].X_AXIS = c.xAxes[i];
            chart->groups[i].flags |= GROUP_PASS_MARK;  // left over from a value-value build
        }
        EXPECT_EQ(zList(), c.rows);
        EXPECT_TRUE(noMarks());
    }
}

TEST_F(CatValData, BarSlotListHasOneCounterPerXAxis) {
    make(2, false, 3);
    chart->groups[0].X_AXIS = 1 << 30;
    chart->groups[1].flags |= GROUP_PASS_MARK;
    int* list = create_x_list(gfx, chart);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(KvSizeOfThisMemory(list), 3 * sizeof(int));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list[i], 0);
    EXPECT_TRUE(noMarks());
    gfree(gfx, list);
}

// Membership tests the type, then the stack id, then the x axis.
TEST_F(CatValData, StackMembership) {
    struct {
        int type, stack, xAxis;
        int expected;
    } cases[] = {
        {SBAR, 2, 1, 1}, {PBAR, 2, 1, 1}, {BAR, 2, 1, 0},  {SSTRATA, 2, 1, 0},
        {SBAR, 3, 1, 0}, {SBAR, 2, 0, 0}, {LINE, 3, 0, 0}, {BG_GROUP_STACKED_CUSTOM_BAR, 2, 1, 0},
    };
    for (const auto& c : cases) {
        BgGroup g{};
        charttest::setType(g, c.type);
        g.STACK_ID = c.stack;
        g.X_AXIS = c.xAxis;
        EXPECT_EQ(grp_is_stacked(gfx, nullptr, &g, 1, 2), c.expected)
            << c.type << " " << c.stack << " " << c.xAxis;
    }
    BgGroup none{};
    charttest::setType(none, SBAR);
    EXPECT_EQ(grp_is_stacked(gfx, nullptr, &none, 0, 0), 1);
}

// The real table: bars side by side in their slots, stock series not drawn yet.
TEST_F(CatValData, RealBuildersFillTheirSlots) {
    make(4);
    for (int i = 0; i < 3; ++i) series(i, BAR, {50});
    series(3, BG_GROUP_HLCO1, {50});
    chart->xAxes[0].nSideBySide = 3;
    EXPECT_EQ(createCatValData(gfx, chart), 0);
    int left[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(count(CHPOS_DATAGRP, i), 1) << i;
        left[i] = child(CHPOS_DATAGRP, i, 0)->box.x0;
        EXPECT_EQ(left[i], chBarBand(&chart->xAxes[0], 2 - i).offset) << i;  // slot 2 - i
    }
    EXPECT_EQ(slot(CHPOS_DATAGRP, 3), nullptr);
    EXPECT_EQ(slot(CHPOS_DATALAB, 3), nullptr);
    EXPECT_TRUE(noMarks());
}

TEST_F(CatValData, SpiderAndSurfaceDrawNothing) {
    make(2);
    series(0, BAR, {10});
    series(1, LINE, {10});
    EXPECT_EQ(createSpiderData(gfx, chart), 0);
    EXPECT_EQ(createSurfaceData(gfx, chart), 0);
    EXPECT_FALSE(anySlotFilled());
    EXPECT_EQ(bgDataBuilders[BG_CHART_SPIDER].build, createSpiderData);
    EXPECT_EQ(bgDataBuilders[BG_CHART_SURFACE].build, createSurfaceData);
    EXPECT_EQ(bgDataBuilders[BG_CHART_CAT_VAL].build, createCatValData);
}

}  // namespace
