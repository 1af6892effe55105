// Axis defaults, deletion with the series renumbered, group tidying and the axis predicates.
#include "chart/layout/axes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "chart/layout/layout_testing.h"
#include "core/chart_testing.h"
#include "core/object_testing.h"
#include "kvstandin.h"

namespace {

using charttest::axisPosition;
using charttest::slotChart;
using charttest::text;
using charttest::zeroed;

class AxisRecords : public charttest::LayoutDoc {
protected:
    // A val-val chart with frame w x h and a zeroed x, y and z axis.
    BgChart* chart(int w, int h) {
        BgChart* c = slotChart(gfx, BG_CHART_VAL_VAL, 2, 1, 1, 0);
        c->frameRect[2] = w - 1;
        c->frameRect[3] = h - 1;
        c->baseLabelMarginX = 1000;
        c->baseLabelMarginY = 600;
        c->barMargin = 25;
        return c;
    }
};

TEST_F(AxisRecords, DefaultsOfPrimaryAndSecondaryAxes) {
    BgChart* c = chart(2000, 1500);  // half the reference chart
    c->defaultAttr.lineWeight = 7;
    setAxisDefaults(gfx, c, 0, 0, AXIS_VALUE);
    setAxisDefaults(gfx, c, 1, 0, AXIS_VALUE);
    BgAxis& x = c->xAxes[0];
    EXPECT_EQ(axisPosition(x), 2);  // floating
    EXPECT_EQ(axisPosition(c->yAxes[0]), 0);
    EXPECT_EQ(x.flags & AXIS_KIND_MASK, uint32_t(AXIS_VALUE));
    EXPECT_TRUE(x.flags & AXIS_AUTO_N_MAJOR_TIKS);
    EXPECT_EQ(x.LABEL_X_MARGIN, 500);
    EXPECT_EQ(x.LABEL_Y_MARGIN, 300);
    EXPECT_EQ(x.BAR_MARGIN, 25);
    EXPECT_EQ(x.lineAttr.lineWeight, 7);
    EXPECT_STREQ(x.TIK_FORMAT.AM_STR, "AM");
    EXPECT_STREQ(x.TIK_FORMAT.FALSE_STR, "False");
    EXPECT_EQ(x.TIK_FORMAT.RADIX_PLACES, 2);
    EXPECT_EQ(x.TIK_FORMAT.THOUSANDS_SEPERATOR, ',');
    EXPECT_EQ(x.tikLabelAttr.fontSize, 50000);
    EXPECT_EQ(x.tikLabelAttr.paraLineSpace, 69);
    EXPECT_EQ(x.tikLabelAttr.fieldLineSpace, 69);
    EXPECT_EQ(x.labelAttr.fontSize, 60000);
    // The title angle is a token one: the caller turning the axis sets the real angle.
    EXPECT_EQ(x.labelAttr.charAngle, 0);
    EXPECT_EQ(c->yAxes[0].labelAttr.charAngle, 90);

    setAxisDefaults(gfx, c, 0, 1, AXIS_CATEGORY);
    BgAxis& second = c->xAxes[1];
    EXPECT_EQ(axisPosition(second), 1);
    EXPECT_EQ(second.LABEL_X_MARGIN, 500);
    EXPECT_EQ(second.tikLabelAttr.fontSize, 50000);
    EXPECT_NE(second.TIK_FORMAT.AM_STR, x.TIK_FORMAT.AM_STR);  // its own copy
}

TEST_F(AxisRecords, TinyTextStillHasHeightOne) {
    BgChart* c = chart(40, 30);  // scale 0.01: 1000 ten-thousandths of a point
    setAxisDefaults(gfx, c, 0, 0, AXIS_VALUE);
    EXPECT_EQ(c->xAxes[0].tikLabelAttr.fontSize, 1000);
    EXPECT_EQ(c->xAxes[0].tikLabelAttr.paraLineSpace, 1);
}

TEST_F(AxisRecords, PrinterFontsOnlyForTheirProfileValue) {
    struct Case {
        const char* value;  // null: key not set
        const char* ticks;
        const char* titles;
    } cases[] = {{"PCL5", "Univers", "CGTimes"},
                 {"PCL", "Helvetica", "Times"},
                 {"", "Helvetica", "Times"},
                 {nullptr, "Helvetica", "Times"}};
    for (const Case& k : cases) {
        kvs::reset();  // frees the chart list and the font table
        gfx->charts = nullptr;
        gfx->ncharts = 0;
        gfx->fonts = nullptr;
        gfx->nfonts = 0;
        if (k.value) kvs::setProfileStr("kvPrintDefaultType", k.value);
        BgChart* c = chart(8000, 6000);
        setAxisDefaults(gfx, c, 1, 0, AXIS_VALUE);
        EXPECT_EQ(font(c->yAxes[0].tikLabelAttr), k.ticks) << (k.value ? k.value : "(none)");
        EXPECT_EQ(font(c->yAxes[0].labelAttr), k.titles);
        EXPECT_EQ(c->yAxes[0].tikLabelAttr.fontSize, 100000);  // full scale keeps the size
    }
}

TEST_F(AxisRecords, DeletingAnAxisRenumbersTheSeries) {
    BgChart* c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 3, 1, 3);
    for (int i = 0; i < 3; ++i) {
        c->yAxes[i].MIN_VALUE = i;
        c->groups[i].Y_AXIS = i;
    }
    c->yAxes[1].LABEL = text(gfx, "gone");
    ch_destroy_axis(gfx, c, 1, 1);
    ASSERT_EQ(c->nYAxes, 2);
    EXPECT_EQ(c->yAxes[1].MIN_VALUE, 2);
    EXPECT_EQ(c->groups[0].Y_AXIS, 0);
    EXPECT_EQ(c->groups[1].Y_AXIS, 0);
    EXPECT_EQ(c->groups[2].Y_AXIS, 1);

    // The last axis, an index at or past the count, or below 0 change nothing.
    for (auto [dim, index] : {std::pair{0, 0}, {1, 2}, {1, -1}, {2, 0}}) {
        ch_destroy_axis(gfx, c, dim, index);
        EXPECT_EQ(c->nXAxes + c->nYAxes + c->nZAxes, 4);
    }
    EXPECT_EQ(c->groups[2].Y_AXIS, 1);
}

TEST_F(AxisRecords, TidyingGroups) {
    thing* empty = makeThing(gfx, GROUP, nullptr);
    auto* d = static_cast<GroupData*>(empty->data);
    d->nitems = 3;
    d->items = zeroed<thing*>(gfx, 3);
    EXPECT_EQ(tCleanupGroup(gfx, empty), nullptr);

    thing* g = makeThing(gfx, GROUP, nullptr);
    d = static_cast<GroupData*>(g->data);
    d->nitems = 2;
    d->items = zeroed<thing*>(gfx, 2);
    d->items[1] = makeThing(gfx, GROUP, nullptr);
    EXPECT_EQ(tCleanupGroup(gfx, g), g);
    EXPECT_EQ(d->items[0], nullptr);  // empty slots keep their places

    thing* box = makeThing(gfx, TEXTBOX, nullptr);
    EXPECT_EQ(tCleanupGroup(gfx, box), box);
    EXPECT_EQ(tCleanupGroup(gfx, nullptr), nullptr);
}

TEST_F(AxisRecords, Predicates) {
    BgChart* c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 1, 0);
    EXPECT_EQ(is_pure_cat_axis(gfx, c), 0);  // no series
    EXPECT_EQ(catAxisNGroups(gfx, c), 0);

    slotChart(gfx, BG_CHART_CENT_VAL, 1, 1, 1, 2);
    c = &gfx->charts[0];  // the list has moved
    BgChart* mixed = &gfx->charts[1];
    mixed->groups[1].flags = BG_GROUP_BAR << GROUP_TYPE_SHIFT;
    mixed->groups[0].nData = 4;
    mixed->groups[1].nData = 6;
    EXPECT_EQ(is_pure_cat_axis(gfx, mixed), 0);
    mixed->groups[1].flags = (BG_GROUP_CURVE << GROUP_TYPE_SHIFT) | GROUP_HIDDEN;
    EXPECT_EQ(is_pure_cat_axis(gfx, mixed), 1);
    EXPECT_EQ(catAxisNGroups(gfx, mixed), 6);

    mixed->yAxes[0].flags = AXIS_VALUE;
    EXPECT_EQ(is_cent_axis(gfx, mixed, 1, 0), 1);
    EXPECT_EQ(is_cent_axis(gfx, mixed, 1, 7), 1);  // an index outside the array takes axis 0
    EXPECT_EQ(is_cent_axis(gfx, c, 1, 0), 0);

    BgAxis cat{};
    cat.nLabels = 2;
    cat.TIK_LABELS = zeroed<char*>(gfx, 2);
    cat.TIK_LABELS[0] = text(gfx, "");
    EXPECT_EQ(has_tik_labels(gfx, c, &cat), 0);
    cat.TIK_LABELS[1] = text(gfx, "Q2");
    EXPECT_EQ(has_tik_labels(gfx, c, &cat), 1);
    BgAxis value{};
    value.flags = AXIS_VALUE;
    EXPECT_EQ(has_tik_labels(gfx, c, &value), 1);

    // Dimensions: an unknown one is x.
    EXPECT_EQ(is_vert_axis(gfx, c, 1), 1);
    EXPECT_EQ(is_vert_axis(gfx, c, 9), 0);
    c->flags |= CHART_VERTICAL;
    EXPECT_EQ(is_vert_axis(gfx, c, 0), 1);
    EXPECT_EQ(is_vert_axis(gfx, c, 9), 1);
    EXPECT_EQ(is_vert_axis(gfx, c, 2), 0);

    // The depth axis hides with the primary axis across the page, whatever axis is passed.
    c->yAxes[0].flags = AXIS_HIDDEN;
    EXPECT_EQ(ch_axis_is_hidden(gfx, c, &c->zAxes[0], 2), 1);
    EXPECT_EQ(ch_axis_is_hidden(gfx, c, &c->zAxes[0], 1), 0);
    c->flags &= ~CHART_VERTICAL;
    EXPECT_EQ(ch_axis_is_hidden(gfx, c, &c->yAxes[0], 2), 0);
    EXPECT_EQ(ch_axis_is_hidden(gfx, c, &c->yAxes[0], 1), 1);
}

}  // namespace
