// Axis titles and tick labels: layout widths by angle, growth over empty slots, the side of a
// vertical axis, the distance from the line, and value labels.
#include <gtest/gtest.h>

#include <string>

#include "chart/layout/layout.h"
#include "chart/layout/layout_testing.h"
#include "core/chart_testing.h"
#include "core/dispose.h"
#include "edit/edit.h"
#include "pages/text_testing.h"

namespace {

// Every test places boxes against this one value axis, so the expected edges and widths are sums
// of the numbers set here: a label margin of 900 by 400, a tick margin of 50 and a major spacing
// of 1000. A change to any of them moves the expectations of all the tests below.
class TickLabels : public charttest::LayoutTextDoc {
protected:
    void SetUp() override {
        LayoutTextDoc::SetUp();
        chart = charttest::slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 0);
        a = &chart->yAxes[0];
        a->LABEL_X_MARGIN = 900;
        a->LABEL_Y_MARGIN = 400;
        a->TIK_MARGIN = 50;
        a->majorSpacing = 1000;
        a->nMajor = 5;
        a->tikLabelAttr = a->labelAttr = gfx->newAttr;
        group = makePrim(gfx, GROUP);
    }
    // A nullptr in the list leaves its slot null, while "" stores an empty text; the growth and
    // filter tests depend on the difference. The number of slots is the length of the list, nulls
    // included.
    void labels(std::initializer_list<const char*> texts) {
        a->nLabels = static_cast<int>(texts.size());
        a->TIK_LABELS = charttest::zeroed<char*>(gfx, texts.size());
        int i = 0;
        for (const char* t : texts) {
            if (t) a->TIK_LABELS[i] = charttest::text(gfx, t);
            ++i;
        }
    }
    // Replaces the whole flag word, so a bit set earlier is lost. The one alignment goes to the
    // tick labels and to the axis title alike.
    void flags(int position, int major, int minor, int align) {
        a->flags = static_cast<uint32_t>(position) << AXIS_POSITION_SHIFT |
                   static_cast<uint32_t>(major) << AXIS_MAJOR_TIK_TYPE_SHIFT |
                   static_cast<uint32_t>(minor) << AXIS_MINOR_TIK_TYPE_SHIFT |
                   static_cast<uint32_t>(align) << AXIS_TIK_ALIGNMENT_SHIFT |
                   static_cast<uint32_t>(align) << AXIS_LABEL_ALIGNMENT_SHIFT;
    }
    GroupData* placed() { return tData<GroupData>(group); }
    // Needs at least one entry in the group. The entry itself may be null, since a slot without a
    // label appends one.
    thing* last() { return placed()->items[placed()->nitems - 1]; }
    // The width the text was laid out on, not the measured width of its box, so it shows which
    // area the layout chose.
    static int wrap(thing* box) { return tData<TextBoxData>(box)->width; }
    BgChart* chart = nullptr;
    BgAxis* a = nullptr;
    thing* group = nullptr;
};

TEST_F(TickLabels, TitlesLayOutByTheirAngleBeyondTheBand) {
    EXPECT_EQ(createAxisLabel(gfx, 1000, 1000, 1000, 4000, 900, 3001, a, 1), nullptr);
    a->LABEL = charttest::text(gfx, "");
    EXPECT_EQ(createAxisLabel(gfx, 1000, 1000, 1000, 4000, 900, 3001, a, 1), nullptr);
    a->LABEL = charttest::text(gfx, "Sales");
    flags(0, 2, 2, 1);
    // Turned, the title is laid out on the height of 3001 instead of the width of 900. Its left
    // edge is the line less the label margin, 1000 - 900 = 100, and it is centred between 1000 and
    // 4000.
    a->labelAttr.charAngle = 900000;
    thing* t = createAxisLabel(gfx, 1000, 1000, 1000, 4000, 900, 3001, a, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(wrap(t), 3001);
    EXPECT_EQ(t->box.x0, 100);
    EXPECT_NEAR((t->box.y0 + t->box.y1) / 2.0, 2500, 1);
    EXPECT_TRUE(t->flags & CHARTPART);
    a->labelAttr.charAngle = 0;
    // Position 1 puts the title on the right, ending at 1000 + 900 = 1900. Start alignment of an
    // axis up the page is its lower end, y = 4000, because y grows downward.
    flags(1, 2, 2, 0);
    t = createAxisLabel(gfx, 1000, 1000, 1000, 4000, 900, 3001, a, 1);
    EXPECT_EQ(wrap(t), 900);
    EXPECT_EQ(t->box.x1, 1900);
    EXPECT_EQ(t->box.y1, 4000);
    flags(0, 2, 2, 2);  // across the page: right edge at the end, bottom edge below the band
    t = createAxisLabel(gfx, 1000, 5000, 5000, 5000, 4001, 400, a, 0);
    EXPECT_EQ(t->box.x1, 5000);
    EXPECT_EQ(t->box.y1, 5400);
}

TEST_F(TickLabels, TurnedLabelsExchangeTheirArea) {
    labels({"Q1"});
    // The exchange begins just past 450000, so the bound itself still wraps at the 900 margin and
    // 450001 wraps at the major spacing of 1000. The half turn at 1800000 is back to the plain
    // width, and a negative angle does not exchange.
    struct {
        int angle;
        bool exchanged;
    } cases[] = {{0, false},       {450000, false}, {450001, true},
                 {1800000, false}, {2250001, true}, {-900000, false}};
    for (const auto& k : cases) {
        a->tikLabelAttr.charAngle = k.angle;
        createVertTikLabel(gfx, chart, group, a, 2000, 2000, 0, 0, 0);
        EXPECT_EQ(wrap(last()), k.exchanged ? 1000 : 900) << k.angle;
    }
}

TEST_F(TickLabels, LabelsGrowOverEmptyNeighbours) {
    flags(0, 2, 2, 1);
    // A centred label at slot 2 grows only when the slots on both sides are empty. In the first
    // case 1 and 3 are free, giving 2000, and the labels in 0 and 4 stop it there; in the second,
    // the label in slot 1 prevents growth although slot 3 is free.
    struct Case {
        std::initializer_list<const char*> texts;
        int grownWidth;
    } cases[] = {
        {{"a", nullptr, "c", nullptr, "e"}, 2000},  // slots 1 and 3 empty: once
        {{"a", "b", "c", nullptr, "e"}, 1000},      // slot 1 labelled
        {{"a", "", "c", nullptr, "e"}, 2000},       // across the page an empty text is no label
    };
    for (const Case& k : cases) {
        labels(k.texts);
        createHorzTikLabel(gfx, group, a, 3000, 5000, 2, 1);
        EXPECT_EQ(wrap(last()), k.grownWidth);
    }
    a->tikLabelAttr.charAngle = 900000;  // up the page the empty text counts: no growth
    // Runs on the texts the last case left behind, with "" in slot 1, so it has to follow the loop
    // directly.
    createVertTikLabel(gfx, chart, group, a, 2000, 3000, 2, 1, 0);
    EXPECT_EQ(wrap(last()), 1000);
    a->tikLabelAttr.charAngle = 0;
    flags(0, 2, 2, 0);  // start alignment grows toward the later slots
    labels({"a", nullptr, "c", nullptr, nullptr});
    // Slots 3 and 4 are both free, so the width is three spacings, 3000. The empty slot 1 adds
    // nothing, as it lies before the label.
    createHorzTikLabel(gfx, group, a, 3000, 5000, 2, 1);
    EXPECT_EQ(wrap(last()), 3000);
}

TEST_F(TickLabels, SidesAndDistancesFromTheLine) {
    labels({"Q1", "Q2"});
    // In these cases position 1 is on the right, and on the left when the chart is seen from the
    // left; otherSide then swaps the side. The gap is the longest reach of an outside tick plus
    // the tick margin, 80 + 50 = 130.
    struct Case {
        int position, major, minor;
        bool leftView, otherSide, left;
        int gap;
    } cases[] = {
        {0, 3, 2, false, false, true, 130},  // major 50 crossing, minor 80 outside, margin 50
        {0, 1, 0, false, false, true, 50},   // inside ticks take no room
        {0, 2, 2, false, true, false, 130},  {2, 2, 2, true, false, false, 130},
        {1, 2, 2, false, false, false, 130}, {1, 2, 2, true, false, true, 130},
        {1, 2, 2, true, true, false, 130},
    };
    a->MAJOR_TIK_SIZE = 50;
    a->MINOR_TIK_SIZE = 80;
    for (const Case& k : cases) {
        flags(k.position, k.major, k.minor, 1);
        // The left view takes both a 3-D chart and a yaw, so both are set again for each case and
        // none inherits the view of the one before.
        chart->threeD = k.leftView;
        chart->yaw = k.leftView ? 20 : 0;
        createVertTikLabel(gfx, chart, group, a, 2000, 3000, 1, 0, k.otherSide);
        const GRect& b = last()->box;
        // The gap runs from the line at x = 2000 to the nearer edge of the box, which is x1 on the
        // left and x0 on the right.
        EXPECT_EQ(k.left ? 2000 - b.x1 : b.x0 - 2000, k.gap) << k.position << k.leftView << k.otherSide;
        EXPECT_NEAR((b.y0 + b.y1) / 2.0, 3000, 1);
    }
    // Across the page: below a primary axis, above a secondary one.
    flags(0, 3, 2, 0);
    createHorzTikLabel(gfx, group, a, 3000, 5000, 0, 0);
    EXPECT_EQ(last()->box.y0, 5130);
    EXPECT_EQ(last()->box.x0, 3000);
    // End alignment puts the right edge on the tick, and the secondary side mirrors the distance:
    // 5000 - 80 - 50 = 4870.
    flags(1, 3, 2, 2);
    createHorzTikLabel(gfx, group, a, 3000, 5000, 0, 0);
    EXPECT_EQ(last()->box.y1, 4870);
    EXPECT_EQ(last()->box.x1, 3000);
}

TEST_F(TickLabels, EmptyAndFilteredSlotsAppendANullEntry) {
    labels({"Q1", nullptr, "", "Q4"});
    // With the filter on, a slot needs a nonzero flag as well as a text: slot 0 has "Q1" but a
    // zero flag and stays null.
    a->TIK_FILTER = 1;
    a->TIK_FLAGS = charttest::zeroed<int32_t>(gfx, 4);
    a->TIK_FLAGS[3] = 1;
    for (int i = 0; i < 4; ++i) createVertTikLabel(gfx, chart, group, a, 2000, 3000, i, 1, 0);
    ASSERT_EQ(placed()->nitems, 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(placed()->items[i], nullptr) << i;
    EXPECT_NE(placed()->items[3], nullptr);
    // The returned count includes the null entries: four from the loop and this one.
    EXPECT_EQ(createHorzTikLabel(gfx, group, a, 0, 0, 0, 0), 5);
}

TEST_F(TickLabels, ValueLabels) {
    a->TIK_FORMAT.STYLE = KV_NUM_FIXED;
    a->TIK_FORMAT.RADIX_PLACES = 1;
    flags(0, 0, 2, 1);
    createMajVertTikLabel(gfx, chart, a, group, 2000, 3000, 12.5);
    createMajHorzTikLabel(gfx, chart, a, group, 5000, 2000, 12.5);
    EXPECT_EQ(placed()->nitems, 0);  // no major ticks: no value labels
    flags(0, 2, 0, 1);
    // Minor ticks are now off, so the distance is the major size plus the margin, 50 + 50 = 100:
    // the box ends at 1900 beside the line and begins at 5100 below it.
    a->MAJOR_TIK_SIZE = 50;
    createMajVertTikLabel(gfx, chart, a, group, 2000, 3000, 12.5);
    ASSERT_EQ(placed()->nitems, 1);
    EXPECT_EQ(textOf(last()), "12.5");
    EXPECT_EQ(wrap(last()), 900);
    EXPECT_EQ(last()->box.x1, 1900);
    // The tick at (2000, 5000) is passed y first.
    createMajHorzTikLabel(gfx, chart, a, group, 5000, 2000, -3);
    EXPECT_EQ(textOf(last()), "-3.0");
    // Across the page the value is laid out on 100000 units instead of the label margin, yet its
    // box is still centred on the tick.
    EXPECT_EQ(wrap(last()), 100000);
    EXPECT_EQ(last()->box.y0, 5100);
    EXPECT_NEAR((last()->box.x0 + last()->box.x1) / 2.0, 2000, 1);
}

}  // namespace
