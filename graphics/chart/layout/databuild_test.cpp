#include <gtest/gtest.h>

#include "chart/layout/layout.h"

namespace {

// What the fake builder was called with.
BgChart* g_chart;
int g_calls;

int fakeCatVal(GFX*, BgChart* chart) {
    g_chart = chart;
    ++g_calls;
    return 4;  // a failure code, passed through as it is
}

// Every row present but empty, and the category-value row the fake.
BgDataBuilderTable fakeTable() {
    BgDataBuilderTable t{};
    for (int i = 0; i < BG_CHART_TYPES; ++i) t[i].chartType = i;
    t[BG_CHART_CAT_VAL].build = fakeCatVal;
    return t;
}

TEST(ChartDataBuilders, TheClassReachesItsRowAndOnlyIt) {
    const BgDataBuilderTable t = fakeTable();
    BgChart chart{};
    g_calls = 0;
    EXPECT_EQ(chBuildSeries(nullptr, &chart, BG_CHART_CAT_VAL, t), 4);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_chart, &chart);
    // A cent-val chart has no row of its own; the build names the class it is built as.
    EXPECT_EQ(chBuildSeries(nullptr, &chart, BG_CHART_CENT_VAL, t), 0);
    EXPECT_EQ(g_calls, 1);
}

TEST(ChartDataBuilders, MissingRowDrawsNothingAndUnknownClassIsOne) {
    const BgDataBuilderTable t = fakeTable();
    BgChart chart{};
    g_calls = 0;
    EXPECT_EQ(chBuildSeries(nullptr, &chart, BG_CHART_VAL_VAL, t), 0);
    for (int type : {-1, int(BG_CHART_TYPES), 15})
        EXPECT_EQ(chBuildSeries(nullptr, &chart, type, t), 1) << type;
    EXPECT_EQ(g_calls, 0);
}

}  // namespace
