// The name tables of the chart engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "chart/chart.h"
#include "kv/texts.h"
#include "kvstandin.h"

namespace {

template <size_t N>
void expectIdOrder(const BgNameId (&table)[N], int firstId) {
    for (size_t r = 0; r < N; ++r) EXPECT_EQ(table[r].id, firstId + static_cast<int>(r)) << table[r].name;
}

TEST(ChartNameTables, RowsInIdOrder) {
    expectIdOrder(bg_chart_types, 0);
    expectIdOrder(bg_types, 0);
    expectIdOrder(bg_datapoint_types, 0);
    expectIdOrder(bg_trend_types, 0);
    EXPECT_STREQ(bg_chart_types[BG_CHART_HISTO_HYT].name, "histo_hyt");
    EXPECT_STREQ(bg_types[BG_GROUP_PERCENTAGE_STRATA].name, "percentage strata");
    EXPECT_STREQ(bg_types[BG_GROUP_STACKED_CUSTOM_BAR].name, "stacked custom bar");
    EXPECT_STREQ(bg_datapoint_types[BG_DATUM_NULL].name, "null");
    EXPECT_STREQ(bg_trend_types[BG_TREND_MOVING_AVG].name, "moving avg");
}

// The number format names are translated once: the tables keep the language of the first call.
TEST(ChartNameTables, NumberFormatNamesAreTakenOnce) {
    init_format_strs(nullptr);
    expectIdOrder(bg_numformat_types, 0);
    expectIdOrder(bg_dateformat_types, 1);
    expectIdOrder(bg_timeformat_types, 0);
    expectIdOrder(bg_moneyformat_types, 0);
    const std::string date = bg_dateformat_types[0].name, custom = bg_numformat_types[11].name;
    EXPECT_EQ(date, "Mmmm d, yyyy");
    EXPECT_EQ(bg_dateformat_types[0].id, 1);
    EXPECT_EQ(std::string(bg_dateformat_types[19].name), XLT("yyyy mm"));
    EXPECT_EQ(std::string(bg_timeformat_types[4].name), XLT("hh:mm:ss.tss AM/PM"));
    EXPECT_EQ(std::string(bg_moneyformat_types[1].name), XLT("Trailing Symbol"));

    kvs::setTranslation("Mmmm d, yyyy", "d. Mmmm yyyy");
    kvs::setTranslation("Custom", "Benutzerdefiniert");
    init_format_strs(nullptr);
    EXPECT_EQ(bg_dateformat_types[0].name, date);
    EXPECT_EQ(bg_numformat_types[11].name, custom);
    kvs::reset();
}

// The host keeps a translation only while its language lasts: the tables hold copies, so the
// names of the first call outlive a change of language and the host's texts being freed. Run
// in a process of its own, where the tables are still unfilled.
TEST(ChartNameTables, NumberFormatNamesOutliveTheHostsTranslations) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            kvs::setTranslation("Custom", "Benutzerdefiniert");
            kvs::setTranslation("Mmmm d, yyyy", "d. Mmmm yyyy (lang)");
            init_format_strs(nullptr);
            kvs::setTranslation("Custom", "Personnalise, un texte bien plus long que l'autre");
            kvs::reset();  // the host's translations are gone
            const bool kept = std::string(bg_numformat_types[11].name) == "Benutzerdefiniert" &&
                              std::string(bg_dateformat_types[0].name) == "d. Mmmm yyyy (lang)";
            std::exit(kept ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
