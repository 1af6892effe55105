#include <gtest/gtest.h>

#include "chart/series/series.h"

namespace {

// Rows sit at the index of their type, so a look-up by type is an index.
TEST(ChartBuilderTables, EachRowAtItsType) {
    for (int i = 0; i < BG_CHART_TYPES; ++i) EXPECT_EQ(bgDataBuilders[i].chartType, i);
    // A cent-val chart is built with the category-value or the strata row.
    EXPECT_EQ(bgDataBuilders[BG_CHART_CENT_VAL].build, nullptr);
    for (int i = 0; i < BG_GROUP_TYPES; ++i) {
        const BgSeriesBuilderRow& row = bgSeriesBuilders[i];
        EXPECT_EQ(row.groupType, i);
        EXPECT_FALSE(row.catVal && row.catValBar) << "type " << i << " has a plain and a bar builder";
    }
}

TEST(ChartBuilderTables, TypesPastTheTableTakeTheLastRow) {
    for (int i = 0; i < BG_GROUP_TYPES; ++i) EXPECT_EQ(&bgSeriesBuilderRow(i), &bgSeriesBuilders[i]);
    for (int type : {20, 31, -1, 1 << 20})
        EXPECT_EQ(&bgSeriesBuilderRow(type), &bgSeriesBuilders[BG_GROUP_PERCENTAGE_STRATA]) << type;
}

}  // namespace
