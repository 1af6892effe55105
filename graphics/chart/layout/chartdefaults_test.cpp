// A new chart's defaults, rescaling, new axes and the 2-D/3-D series styling.
#include "chart/layout/chartdefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "chart/layout/layout_testing.h"
#include "core/chart_testing.h"
#include "core/object_testing.h"
#include "kvstandin.h"

namespace {

using charttest::axisPosition;
using charttest::slotChart;

// Gives each test a record that has just been through setChartDefaults, in a frame of a chosen
// size.
class ChartDefaults : public charttest::LayoutDoc {
protected:
    // A fresh record of frame w x h, as the builtins hand it over.
    BgChart* fresh(int w, int h) {
        BgChart* c = slotChart(gfx, 0, 0, 0, 0, 0);
        // The corners are inclusive, so a width of 8000 ends at 7999.
        c->frameRect[2] = w - 1;
        c->frameRect[3] = h - 1;
        // A recognisable value in the default set, which lets a test see that the text sets are
        // copied from it.
        c->defaultAttr.lineWeight = 3;
        setChartDefaults(gfx, c);
        return c;
    }
};

// The second frame gives half scale. Margins halve exactly, but text sizes are stepped: the
// title's 90000 becomes 100000 and the subtitle's 70000 becomes 80000. The title height then
// follows from the stepped size, 100000 * 1000 / 720000 = 138.
TEST_F(ChartDefaults, NewRecordAtFullAndHalfScale) {
    struct Case {
        int w, h;
        int margin, legendMargin, title, subtitle, other, titleHeight, labelXMargin;
    } cases[] = {{8000, 6000, 250, 100, 180000, 140000, 100000, 250, 1000},
                 {2000, 3000, 125, 50, 100000, 80000, 50000, 138, 500}};
    for (const Case& k : cases) {
        BgChart* c = fresh(k.w, k.h);
        SCOPED_TRACE(k.w);
        EXPECT_EQ(c->flags & CHART_TYPE_MASK, uint32_t(BG_CHART_VAL_VAL));
        EXPECT_FALSE(c->flags & CHART_VERTICAL);
        EXPECT_EQ((c->flags >> CHART_NULL_KIND_SHIFT) & 3, 1u);
        EXPECT_TRUE(c->flags2 & CHART2_NEVER_BUILT);
        // One axis in each direction gives 1 + 10 + 100 = 111, and on a failure the digits tell
        // which count is off.
        EXPECT_EQ(c->nXAxes + c->nYAxes * 10 + c->nZAxes * 100, 111);
        EXPECT_EQ(c->nGroups, 0);
        EXPECT_EQ(c->sheet, nullptr);
        EXPECT_EQ(c->xAxes[0].flags & AXIS_KIND_MASK, uint32_t(AXIS_CATEGORY));
        EXPECT_EQ(axisPosition(c->xAxes[0]), 2);
        EXPECT_EQ(c->xAxes[0].VALUE, 0.0);
        EXPECT_EQ(c->yAxes[0].labelAttr.charAngle, 900000);
        EXPECT_EQ(c->xAxes[0].LABEL_X_MARGIN, k.labelXMargin);
        for (int m : c->margins) EXPECT_EQ(m, k.margin);
        EXPECT_EQ(c->legendMarginTop, k.legendMargin);
        EXPECT_EQ(c->legendMarginColumn, k.legendMargin);
        EXPECT_EQ(c->titleAttr.fontSize, k.title);
        EXPECT_EQ(c->titleAttr.fieldLineSpace, k.titleHeight);
        EXPECT_EQ(c->subtitleAttr.fontSize, k.subtitle);
        EXPECT_EQ(c->footerAttr.fontSize, k.other);
        EXPECT_EQ(c->legendTitleAttr.fontSize, k.other);
        EXPECT_EQ(c->legendLabelsAttr.fontSize, k.other);
        EXPECT_EQ(c->titleAttr.bold, 1);
        EXPECT_EQ(c->footerAttr.italic, 1);
        EXPECT_EQ(c->titleAttr.lineWeight, 3);  // a copy of the default set
        EXPECT_EQ(c->barMargin, 25.0);
        EXPECT_EQ(c->yaw, -45);
        EXPECT_EQ(c->pitch, -10);
        EXPECT_EQ(c->built3D[3], 50);
        EXPECT_TRUE(c->flags & CHART_CLOSE_BACKGROUND);
        EXPECT_FALSE(c->flags & CHART_MAJOR_H_GRIDS);
    }
    // A size too small to give a height still gets one.
    BgChart* tiny = fresh(20, 15);  // footer about 500
    // Below 720 the division in textLines yields 0, so a line space of 1 can come only from its
    // lower limit. The bound of 400 shows that the size itself did not collapse.
    EXPECT_LT(tiny->footerAttr.fontSize, 720);
    EXPECT_GT(tiny->footerAttr.fontSize, 400);
    EXPECT_EQ(tiny->footerAttr.paraLineSpace, 1);
}

// The printer choice is read when the defaults are filled in, so the setting has to be in place
// before fresh() runs.
TEST_F(ChartDefaults, PrinterFonts) {
    kvs::setProfileStr("kvPrintDefaultType", "PCL5");
    BgChart* c = fresh(8000, 6000);
    EXPECT_EQ(font(c->titleAttr), "CGTimes");
    EXPECT_EQ(font(c->footerAttr), "Univers");
    EXPECT_EQ(font(c->xAxes[0].tikLabelAttr), "Univers");
    kvs::reset();  // frees the chart list and the font table
    // The pointers would otherwise lead to freed blocks, and the counts must go to 0 with them,
    // because the next fresh() adds its chart and fonts to these lists. The reset drops the
    // profile setting as well, hence the Times faces expected below.
    gfx->charts = nullptr;
    gfx->ncharts = 0;
    gfx->fonts = nullptr;
    gfx->nfonts = 0;
    c = fresh(8000, 6000);
    EXPECT_EQ(font(c->titleAttr), "Times");
    EXPECT_EQ(font(c->legendLabelsAttr), "Helvetica");
}

// The steps share one chart and build on each other, so their order matters: the sizes left by one
// call are the input of the next.
TEST_F(ChartDefaults, RescalingFollowsTheRatioAndTheSizeSteps) {
    BgChart* c = fresh(8000, 6000);
    // Equal scales return before the rebuild mark is set.
    rescaleChart(gfx, c, 1.0, 1.0);
    EXPECT_FALSE(c->flags2 & CHART2_NEEDS_REBUILD);
    EXPECT_EQ(c->margins[0], 250);

    // The ratio is 0.5: margins go from 250 to 125, and the title's 90000 is stepped to 100000,
    // whose height is 138.
    rescaleChart(gfx, c, 1.0, 0.5);
    EXPECT_TRUE(c->flags2 & CHART2_NEEDS_REBUILD);
    EXPECT_EQ(c->margins[3], 125);
    EXPECT_EQ(c->legendMarginRow, 50);
    EXPECT_EQ(c->titleAttr.fontSize, 100000);
    EXPECT_EQ(c->titleAttr.paraLineSpace, 138);
    EXPECT_EQ(c->yAxes[0].LABEL_X_MARGIN, 500);
    EXPECT_EQ(c->yAxes[0].tikLabelAttr.fontSize, 50000);
    // The ratio of 2 applies to the stepped size, so the title goes from 100000 to 200000 and is
    // stepped to 240000. The margins lost nothing on the way and return to 250.
    rescaleChart(gfx, c, 0.5, 1.0);
    EXPECT_EQ(c->margins[0], 250);
    EXPECT_EQ(c->titleAttr.fontSize, 240000);  // not back to 180000

    // An old scale of 0 would divide by zero, and a scale that is not a number would zero every
    // size: nothing changes.
    c->flags2 &= ~CHART2_NEEDS_REBUILD;
    // The rounds give an infinite ratio, then NaN from the old scale, then NaN from the new one.
    // All three must stop at the isfinite test.
    for (double old : {0.0, std::nan(""), 1.0}) {
        rescaleChart(gfx, c, old, old == 1.0 ? std::nan("") : 1.0);
        EXPECT_EQ(c->margins[0], 250) << old;
        EXPECT_EQ(c->titleAttr.fontSize, 240000) << old;
        EXPECT_FALSE(c->flags2 & CHART2_NEEDS_REBUILD) << old;
    }

    // Rescaling drops a height below one page unit to 0.
    BgChart* tiny = fresh(20, 15);
    // The same small text had line spacing 1 from setChartDefaults; rescaleText applies no lower
    // limit.
    rescaleChart(gfx, tiny, 1.0, 0.9);
    EXPECT_LT(tiny->footerAttr.fontSize, 720);
    EXPECT_EQ(tiny->footerAttr.paraLineSpace, 0);
}

// The first part checks the kind an x axis gets from the chart type. The second appends several
// axes to one vertical chart, where position, kind and label angle depend on the axes already
// there.
TEST_F(ChartDefaults, NewAxes) {
    struct Case {
        int type, kind;
    } kinds[] = {{BG_CHART_NEG_STRATA, AXIS_CATEGORY}, {BG_CHART_VAL_STRATA, AXIS_CATEGORY},
                 {BG_CHART_STRATA, AXIS_STRING},       {BG_CHART_VAL_VAL, AXIS_VALUE},
                 {BG_CHART_HISTO_HYT, AXIS_HISTOGRAM}, {BG_CHART_CAT_VAL, AXIS_CATEGORY}};
    for (const Case& k : kinds) {
        // The chart starts without axes, as an existing x axis would pass on its kind and the type
        // would not be consulted.
        BgChart* c = slotChart(gfx, k.type, 0, 0, 0, 0);
        ch_create_axis(gfx, c, 0);
        ASSERT_EQ(c->nXAxes, 1);
        EXPECT_EQ(int(c->xAxes[0].flags & AXIS_KIND_MASK), k.kind) << k.type;
    }

    BgChart* c = slotChart(gfx, BG_CHART_CAT_VAL, 0, 0, 0, 0);
    // With this flag the x axes are the vertical ones, so they get the turned label angles and the
    // y axes do not.
    c->flags |= CHART_VERTICAL;
    ch_create_axis(gfx, c, 0);
    ch_create_axis(gfx, c, 0);
    ch_create_axis(gfx, c, 1);
    ch_create_axis(gfx, c, 1);
    ch_create_axis(gfx, c, 2);
    ch_create_axis(gfx, c, 5);  // no such direction
    ASSERT_EQ(c->nXAxes, 2);
    ASSERT_EQ(c->nYAxes, 2);
    EXPECT_EQ(c->nZAxes, 1);
    EXPECT_EQ(axisPosition(c->xAxes[0]), 2);  // a first category axis floats
    EXPECT_EQ(axisPosition(c->xAxes[1]), 1);
    EXPECT_EQ(c->xAxes[0].labelAttr.charAngle, 900000);
    // The second x axis was put at position 1 before its angle was chosen, hence 2700000 and not
    // 900000.
    EXPECT_EQ(c->xAxes[1].labelAttr.charAngle, 2700000);
    EXPECT_EQ(int(c->xAxes[1].flags & AXIS_KIND_MASK), AXIS_CATEGORY);  // the first one's kind
    // y axes run across a horizontal chart: their token angle stays.
    EXPECT_EQ(axisPosition(c->yAxes[1]), 1);
    // The value left by setAxisDefaults shows that the angle branch was not entered, although this
    // axis is at position 1 too.
    EXPECT_EQ(c->yAxes[1].labelAttr.charAngle, 90);
    EXPECT_EQ(int(c->yAxes[0].flags & AXIS_KIND_MASK), AXIS_VALUE);
}

// The three series stand for the three cases in resetAttrsFor3D: line-like, stock, and neither.
TEST_F(ChartDefaults, SeriesRestyledForThreeDAndBack) {
    BgChart* c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 1, 3);
    const int types[] = {BG_GROUP_LINE, BG_GROUP_HLCO2, BG_GROUP_BAR};
    for (int i = 0; i < 3; ++i) {
        // Assigning the whole word leaves only the type bits set.
        c->groups[i].flags = uint32_t(types[i]) << GROUP_TYPE_SHIFT;
        Attr& a = c->groups[i].dataAttr;
        a.firstSymbol = a.finalSymbol = a.joinSymbol = 4;
        // 9 is neither of the weights the function can write, so a series it skipped would show.
        a.lineWeight = 9;
        a.fillStyle = 0;
        a.fillIndex = 12;
    }
    // The chart just made is the last in the list.
    const int index = gfx->ncharts - 1;
    c->threeD = 1;
    resetAttrsFor3D(gfx, c, index);
    for (int i = 0; i < 3; ++i) {
        const Attr& a = c->groups[i].dataAttr;
        EXPECT_EQ(a.firstSymbol + a.finalSymbol + a.joinSymbol, 0);
        EXPECT_EQ(a.lineWeight, 1);
    }
    EXPECT_EQ(c->groups[0].dataAttr.fillStyle, 5);
    EXPECT_EQ(c->groups[0].dataAttr.fillIndex, 1000);
    EXPECT_EQ(c->groups[1].dataAttr.fillIndex, 1000);
    EXPECT_EQ(c->groups[2].dataAttr.fillIndex, 12);  // a bar keeps its fill

    // Only the flag is changed before the second call, as the function reads the look from it. The
    // fills become 0 here, not the 12 the series began with.
    c->threeD = 0;
    resetAttrsFor3D(gfx, c, index);
    EXPECT_EQ(c->groups[0].dataAttr.fillStyle, 0);
    EXPECT_EQ(c->groups[0].dataAttr.fillIndex, 0);
    EXPECT_EQ(c->groups[0].dataAttr.lineWeight, 1);
    EXPECT_EQ(c->groups[1].dataAttr.lineWeight, 0);  // stock series
    EXPECT_EQ(c->groups[2].dataAttr.fillIndex, 12);
}

}  // namespace
