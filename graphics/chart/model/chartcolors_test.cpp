// The chart colour passes, the stock box colours and the tick-label skip test.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "chart/chart.h"
#include "core/chart_testing.h"
#include "core/colorcheck.h"
#include "core/object_testing.h"

namespace {

using charttest::slotChart;
using charttest::zeroed;

// Checks the passes that clamp and renumber a chart's colour words, the lookup of an attribute set
// by part number, the stock box colours and the tick-label skip. setFiveWords gives one value to
// the five colour words the passes touch, and everySet gathers the chart's sets through
// getChartAttrFromIndex, so a part missed by a pass shows up as a wrong value. StockColors adds a
// drawn stock series to the same fixture, with its old state saved after the data is in place.
void setFiveWords(Attr* a, int v) {
    a->fillFg = a->fillBg = a->lineFillFg = a->lineFillBg = a->shadowColor = v;
}

class ChartColors : public ObjectDoc {
protected:
    void mapOf(int n) {
        // The document gets one colour map of n entries, so the highest index that clamping lets
        // through is n - 1: 7 for a map of 8.
        gfx->ncmaps = 1;
        gfx->cmaps = zeroed<Cmap>(gfx);
        gfx->cmaps[0].count = n;
        gfx->cmaps[0].entries = zeroed<CmapEntry>(gfx, static_cast<size_t>(n));
    }
    // Every attribute set of the chart, by part and number.
    std::vector<Attr*> everySet(BgChart* c) {
        std::vector<Attr*> out;
        for (int p = 0; p < BG_PART_COUNT; ++p) {
            int n = 1;
            // Axis parts come in runs of four, one run for x, y and z in turn, so the offset
            // divided by four picks the count: with the x line at 7, part 12 gives 5 / 4 = 1, the
            // y axes.
            if (p >= BG_PART_X_LINE && p <= BG_PART_Z_TIK_LABEL) {
                const int counts[] = {c->nXAxes, c->nYAxes, c->nZAxes};
                n = counts[(p - BG_PART_X_LINE) / 4];
            } else if (p == BG_PART_DATA || p == BG_PART_DATA_LABEL) {
                n = c->nGroups;
            }
            for (int i = 0; i < n; ++i) out.push_back(getChartAttrFromIndex(gfx, c, p, i));
        }
        return out;
    }
};

TEST_F(ChartColors, ClampingKeepsIndicesInsideTheMap) {
    mapOf(8);
    BgChart* c = slotChart(gfx, BG_CHART_CAT_VAL, 2, 1, 1, 1);
    // 8 is the first index past a map of 8 entries and becomes 7. Clamping has an upper bound and
    // no lower one, so -1 stays.
    const struct { int in, out; } cases[] = {{8, 7}, {20, 7}, {7, 7}, {-1, -1}, {0, 0}};
    for (const auto& k : cases) {
        for (Attr* a : everySet(c)) setFiveWords(a, k.in);
        chartValidateColors(gfx);
        for (Attr* a : everySet(c)) {
            EXPECT_EQ(a->fillFg, k.out) << k.in;
            EXPECT_EQ(a->fillBg, k.out);
            EXPECT_EQ(a->lineFillFg, k.out);
            EXPECT_EQ(a->lineFillBg, k.out);
            EXPECT_EQ(a->shadowColor, k.out);
        }
    }
    // Words outside the five colours are not colours.
    c->titleAttr.fontIndex = 30;
    chartValidateColors(gfx);
    EXPECT_EQ(c->titleAttr.fontIndex, 30);
}

TEST_F(ChartColors, CompactionRenumbersEveryPartOnceAndLeavesWordsOutsideTheTable) {
    BgChart* c = slotChart(gfx, BG_CHART_CAT_VAL, 2, 1, 1, 1);
    // A table that moves each index one down: a part visited twice would move two.
    int table[10];
    for (int i = 0; i < 10; ++i) table[i] = i - 1;
    // With 5 going to 2, a set visited a second time would read table[2] and end at 1, so the
    // checks for 2 catch it.
    table[5] = 2;
    for (Attr* a : everySet(c)) setFiveWords(a, 5);
    c->xAxes[1].tikAttr.fillFg = 9;
    c->groups[0].labelAttr.lineFillBg = 10;  // past the table
    c->defaultAttr.shadowColor = -3;         // before it
    chartCompressColor_index(gfx, table, 10);
    // The loop compares fillBg and lineFillFg, since each of the other three colour words was
    // given a special value in one set above.
    for (Attr* a : everySet(c)) {
        EXPECT_EQ(a->fillBg, 2);
        EXPECT_EQ(a->lineFillFg, 2);
    }
    EXPECT_EQ(c->xAxes[1].tikAttr.fillFg, 8);
    EXPECT_EQ(c->groups[0].labelAttr.lineFillBg, 10);
    EXPECT_EQ(c->defaultAttr.shadowColor, -3);
    // Through the core's compaction of the whole document as well.
    gfx->ncmaps = 0;
    compress_color_index(gfx, table, 10);
    // The first pass turned 5 into 2; this second one reads table[2], which is 1.
    EXPECT_EQ(c->titleAttr.fillFg, 1);
}

TEST_F(ChartColors, PartsOfTheRecordByIndex) {
    BgChart* c = slotChart(gfx, BG_CHART_CAT_VAL, 2, 1, 1, 1);
    // Part numbers without a set of their own, here -1 and 27, fall back to the default set, as 0
    // does.
    const std::pair<int, Attr*> cases[] = {
        {-1, &c->defaultAttr},        {0, &c->defaultAttr},           {27, &c->defaultAttr},
        {1, &c->minorXGridAttr},      {2, &c->majorXGridAttr},        {3, &c->minorYGridAttr},
        {4, &c->majorYGridAttr},      {5, &c->minorZGridAttr},        {6, &c->majorZGridAttr},
        {21, &c->titleAttr},          {22, &c->subtitleAttr},         {23, &c->footerAttr},
        {24, &c->legendBoxAttr},      {25, &c->legendTitleAttr},      {26, &c->legendLabelsAttr},
        {19, &c->groups[0].dataAttr}, {20, &c->groups[0].labelAttr},  {12, &c->yAxes[0].tikAttr},
        {17, &c->zAxes[0].labelAttr}, {10, &c->xAxes[0].tikLabelAttr}};
    for (const auto& [part, set] : cases) EXPECT_EQ(getChartAttrFromIndex(gfx, c, part, 0), set) << part;
    EXPECT_EQ(getChartAttrFromIndex(gfx, c, 7, 1), &c->xAxes[1].lineAttr);
    // A number past the axes or groups names no set rather than memory beyond them.
    EXPECT_EQ(getChartAttrFromIndex(gfx, c, 11, 1), nullptr);
    EXPECT_EQ(getChartAttrFromIndex(gfx, c, 19, 1), nullptr);
    EXPECT_EQ(getChartAttrFromIndex(gfx, c, 8, -1), nullptr);
}

TEST_F(ChartColors, StockKinds) {
    const std::pair<int, int> cases[] = {{6, 1},  {13, 1}, {9, 2}, {14, 2}, {16, 3},
                                         {17, 3}, {0, 0},  {2, 0}, {19, 0}};
    for (const auto& [type, kind] : cases) EXPECT_EQ(is_hilo(gfx, nullptr, type), kind) << type;
}

TEST_F(ChartColors, SkippedTickLabels) {
    BgAxis a{};
    int32_t flags[3] = {1, 0, 1};
    a.TIK_FLAGS = flags;
    a.nLabels = 3;
    // A non-zero filter puts the flags in force; with 0, as in the last check, a zero flag hides
    // nothing.
    a.TIK_FILTER = -1;
    EXPECT_EQ(ch_skip_tik(gfx, &a, 1), 1);
    EXPECT_EQ(ch_skip_tik(gfx, &a, 0), 0);
    // Indices at or past the flags (the builders go up to the interval count) are drawn.
    EXPECT_EQ(ch_skip_tik(gfx, &a, 3), 0);
    EXPECT_EQ(ch_skip_tik(gfx, &a, -1), 0);
    for (int kind : {AXIS_VALUE, AXIS_LOG}) {
        a.flags = static_cast<uint32_t>(kind);
        EXPECT_EQ(ch_skip_tik(gfx, &a, 1), 0) << kind;
    }
    a.flags = AXIS_CATEGORY;
    a.TIK_FILTER = 0;
    EXPECT_EQ(ch_skip_tik(gfx, &a, 1), 0);
}

TEST_F(ChartColors, DataAttrNormalisesTheLineStyle) {
    Attr src{};
    src.lineWeight = 0;
    src.firstSymbol = src.finalSymbol = src.joinSymbol = 4;
    src.fillFg = 9;
    Attr dst{};
    set_data_attr(gfx, &dst, &src);
    EXPECT_EQ(dst.fillFg, 9);
    EXPECT_EQ(dst.lineWeight, 1);
    EXPECT_EQ(dst.firstSymbol + dst.finalSymbol + dst.joinSymbol, 0);
    // dst started with no mask bits, so these four, 10 to 13, are the ones set_data_attr adds for
    // the line weight and the three symbols.
    EXPECT_EQ(dst.mask0 & 0x3c00u, 0x3c00u);
    // A positive weight is kept, whereas zero or less becomes 1.
    src.lineWeight = 30;
    set_data_attr(gfx, &src, &src);  // in place
    EXPECT_EQ(src.lineWeight, 30);
    EXPECT_EQ(src.joinSymbol, 0);
}

// A rendered stock chart: group 0 is a hlco2 series of two points, drawn as one figure each
// with its box in child 3.
class StockColors : public ChartColors {
protected:
    void SetUp() override {
        ChartColors::SetUp();
        c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 1);
        charttest::setType(c->groups[0], BG_GROUP_HLCO2);
        // Type and point count must be set before ch_save_old_state, because set_hilo_colors takes
        // the kind of series and the number of drawn points from the saved groups.
        c->groups[0].nData = 2;
        c->groups[0].DATA = zeroed<BgDatum>(gfx, 2);
        c->groups[0].dataAttr.fillFg = 11;
        c->groups[0].dataAttr.fillBg = 12;
        drawing = charttest::chartGroup(gfx, c, 0);
        ch_save_old_state(gfx, c);
        thing* series = group(2);
        thing* figures = group(2);
        // For this kind the figures are looked up in child 1 of the series, which must have at
        // least two children.
        items(series)[1] = figures;
        for (int j = 0; j < 2; ++j) {
            thing* fig = group(4);
            for (int k = 0; k < 4; ++k) items(fig)[k] = makeThing(gfx, RECT, nullptr);
            items(fig)[0]->attr.lineWeight = -2;
            if (j == 0) firstLine = items(fig)[0];
            items(figures)[j] = fig;
            boxes[j] = items(fig)[3];
        }
        items(drawing)[ch_old_pos(gfx, c, CHPOS_DATAGRP, 0)] = series;
    }
    thing* group(int n) { return charttest::partGroup(gfx, n); }
    static thing** items(thing* t) { return tData<GroupData>(t)->items; }
    void fiveYs(int j, double y3, double y4) {
        // A point needs 3 or 5 values to count as marked; the zeroed point has none, so it would
        // be passed over and take no figure. With 5 values, Y[3] greater than Y[4] makes a falling
        // box.
        BgDatum& d = c->groups[0].DATA[j];
        d.nY = 5;
        d.Y[3] = y3;
        d.Y[4] = y4;
    }
    BgChart* c = nullptr;
    thing* drawing = nullptr;
    thing* boxes[2] = {};
    thing* firstLine = nullptr;
};

TEST_F(StockColors, FallingBoxesSwapTheDataColours) {
    fiveYs(0, 5, 4);
    fiveYs(1, 4, 4);  // equal is not falling
    set_hilo_colors(gfx, c, drawing);
    EXPECT_EQ(boxes[0]->attr.fillFg, 12);
    EXPECT_EQ(boxes[0]->attr.fillBg, 11);
    EXPECT_EQ(boxes[1]->attr.fillFg, 11);
    EXPECT_EQ(boxes[1]->attr.fillBg, 12);
    EXPECT_EQ(boxes[0]->attr.fillStyle, 5);
    EXPECT_EQ(boxes[0]->attr.fillIndex, 1000);
    // Every line of a figure is drawn one unit wide.
    EXPECT_EQ(firstLine->attr.lineWeight, 1);
    EXPECT_TRUE(firstLine->attr.mask0 & A0_LINE_WEIGHT);
}

TEST_F(StockColors, PointsNotDrawnOrNotReadableAndNewGroupsAreLeft) {
    fiveYs(0, 5, 4);
    fiveYs(1, 5, 4);
    // Fewer points now than at the build: the second figure has no data to read.
    c->groups[0].nData = 1;
    set_hilo_colors(gfx, c, drawing);
    EXPECT_EQ(boxes[0]->attr.fillFg, 12);
    EXPECT_EQ(boxes[1]->attr.fillFg, 0);
    EXPECT_EQ(boxes[1]->attr.fillStyle, 0);

    c->groups[0].nData = 2;
    c->groups[0].builtIndex = -1;  // added since the build
    // Reset to 0, so that a pass that recoloured the skipped group would be seen.
    boxes[0]->attr.fillFg = 0;
    set_hilo_colors(gfx, c, drawing);
    EXPECT_EQ(boxes[0]->attr.fillFg, 0);
}

}  // namespace
