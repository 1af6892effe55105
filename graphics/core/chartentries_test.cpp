/*
 * Checks that each entry in chartentries.h forwards to its own row and copes with an empty one.
 * The rows are replaced by small lambdas that either log to g_calls or return a telling number,
 * and the fixture saves and restores the shared table around each test.
 */
#include "core/chartentries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Global because the rows are plain function pointers, and a lambda that captures can't convert to
// one.
std::string g_calls;

// Puts the table back as the library installed it, whatever a test leaves in it.
class ChartRows : public ::testing::Test {
protected:
    void SetUp() override {
        // Copies the whole table before the test body changes it.
        saved_ = geChartRows;
        g_calls.clear();
    }
    void TearDown() override { geChartRows = saved_; }

private:
    GeChartRows saved_{};
};

}  // namespace

TEST_F(ChartRows, WithoutTheChartEngineEveryEntryDoesNothingAndGivesZero) {
    geChartRows = GeChartRows{};
    validateChartAttrs(nullptr, nullptr, 0);
    chartValidateColors(nullptr);
    chartCompressColor_index(nullptr, nullptr, 0);
    gRedrawCharts(nullptr);
    EXPECT_EQ(mergeChart(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(grDuplicateChart(nullptr, 1), 0);
    EXPECT_EQ(updateChartObject(nullptr, nullptr, nullptr), 0);
}

TEST_F(ChartRows, EachEntryRunsItsOwnRowAndGivesItsResult) {
    GeChartRows& r = geChartRows;
    r.validateChartAttrs = [](GFX*, BgChart*, int index) {
        g_calls += "validate" + std::to_string(index) + ";";
    };
    r.chartValidateColors = [](GFX*) { g_calls += "colors;"; };
    r.chartCompressColor_index = [](GFX*, int*, int length) {
        g_calls += "compress" + std::to_string(length) + ";";
    };
    r.gRedrawCharts = [](GFX*) { g_calls += "redraw;"; };
    // The results 4, id + 1 and 7 differ, so an entry wired to the wrong row would show.
    r.mergeChart = [](GFX*, GFX*, thing*) { return 4; };
    r.grDuplicateChart = [](GFX*, int id) { return id + 1; };
    r.updateChartObject = [](GFX*, thing*, const GRect*) { return 7; };
    validateChartAttrs(nullptr, nullptr, 2);
    chartValidateColors(nullptr);
    chartCompressColor_index(nullptr, nullptr, 5);
    gRedrawCharts(nullptr);
    EXPECT_EQ(g_calls, "validate2;colors;compress5;redraw;");
    EXPECT_EQ(mergeChart(nullptr, nullptr, nullptr), 4);
    EXPECT_EQ(grDuplicateChart(nullptr, 2), 3);
    EXPECT_EQ(updateChartObject(nullptr, nullptr, nullptr), 7);
}
