/*
 * The tests call the chart setters and getters through run() with an argument array, then check
 * three things: the fields of the chart struct, whether the document is marked modified, and how
 * many pokes of a kind were sent. The fixture gives each test a fresh chart "c" and clears the
 * modified mark after making it. Values are mostly set by one builtin and read back by its getter.
 * Axis kinds, frames and label angles are also checked in the struct, since other builtins and the
 * drawing depend on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/chartbuiltins_testing.h"
#include "chart/layout/layout.h"
#include "core/chart_testing.h"

namespace {

class ChartSettingBuiltins : public ChartDoc {
protected:
    void SetUp() override {
        ChartDoc::SetUp();
        // The frame is 4 by 3 units. Lengths are stored at 1000 to the unit, so the bottom edge 3
        // becomes 3000 in frameRect, which the extent test relies on.
        make("c", A({F(0), F(0), F(4), F(3)}));
        // Several tests expect modified() to be false before their first real change, so the mark
        // has to be cleared after the chart is made.
        unmodify();
    }
    int kind(BgAxis& a) { return static_cast<int>(a.flags & AXIS_KIND_MASK); }
    // The old kind bits are cleared first, because or-ing alone would mix two kinds. The value k
    // is not masked, so it must fit in AXIS_KIND_MASK.
    void setKind(BgAxis& a, int k) { a.flags = (a.flags & ~AXIS_KIND_MASK) | static_cast<uint32_t>(k); }
    // A copy of the four edges in the order left x, first y, right x, second y, so that one
    // comparison shows them all.
    std::vector<int32_t> frame() { return {chart()->frameRect, chart()->frameRect + 4}; }
};

// The first half shows how names are stored, the second how a type decides the kind of each axis.
// "Pie" reads back as "cat-val", just as an absent name does, and neither is an error.
TEST_F(ChartSettingBuiltins, TypeNamesAndTheAxisKindsTheyGive) {
    const struct {
        DataPtr name;
        const char* stored;
    } names[] = {{S("Pie"), "cat-val"},
                 {nullptr, "cat-val"},
                 {S("histo_hyt"), "histo_hyt"},
                 {S("percent"), "percent"}};
    for (const auto& n : names) {
        EXPECT_EQ(run(grChartSetType, A({S("c"), n.name})), "");
        run(grChartGetTypeName, A({S("c")}));
        EXPECT_EQ(str(), n.stored);
    }
    EXPECT_TRUE(modified());
    // One poke for each of the four calls, including the two that ended at "cat-val".
    EXPECT_EQ(pokes(POKE_CHART), 4u);

    BgChart* c = chart();
    run(grChartSetType, A({S("c"), S("cat-val")}));
    // The y axis is made logarithmic by hand to show that the next type change moves x from
    // category to value but leaves a log axis alone.
    setKind(c->yAxes[0], AXIS_LOG);
    EXPECT_EQ(kind(c->xAxes[0]), AXIS_CATEGORY);
    // The type info has a gap in the middle: 30 and 7 come back in their places and the missing
    // element reads as 0.
    run(grChartSetType, A({S("c"), S("val-val"), A({I(30), nullptr, I(7)})}));
    EXPECT_EQ(kind(c->xAxes[0]), AXIS_VALUE);
    EXPECT_EQ(kind(c->yAxes[0]), AXIS_LOG);
    EXPECT_EQ(kind(c->zAxes[0]), AXIS_CATEGORY);
    run(grChartGetTypeInfo, A({S("c")}));
    ASSERT_EQ(KvArraySize(result), 4);
    EXPECT_DOUBLE_EQ(KvFloatFromArray(result, 0), 30.0);
    EXPECT_DOUBLE_EQ(KvFloatFromArray(result, 1), 0.0);
    EXPECT_EQ(KvIntFromArray(result, 2), 7);
    run(grChartSetType, A({S("c"), S("surface")}));
    EXPECT_EQ(kind(c->xAxes[0]), AXIS_STRING);
    EXPECT_EQ(kind(c->zAxes[0]), AXIS_STRING);
    EXPECT_EQ(run(grChartSetType, A({S("d"), S("surface")})), err(GE_MSG_NO_SUCH_CHART));
}

// Changing the chart type can make a series type illegal. Here a bar series in a "cat-val" chart
// has to become a pie once the chart is "percent".
TEST_F(ChartSettingBuiltins, SettingTheTypeKeepsEachSeriesLegalInTheClass) {
    charttest::slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 1, 1);
    // The builtins find a chart by its name, so the chart put straight into slot 1 needs one
    // before it can be addressed.
    std::snprintf(gfx->charts[1].name, BG_NAME_SIZE, "pies");
    BgChart* c = chart(1);
    charttest::setType(c->groups[0], BG_GROUP_BAR);
    run(grChartSetType, A({S("pies"), S("percent")}));
    // The series type is a five-bit field inside the group flags, hence the shift and the 0x1f
    // mask.
    EXPECT_EQ((c->groups[0].flags >> GROUP_TYPE_SHIFT) & 0x1f, static_cast<uint32_t>(BG_GROUP_PIE));
}

TEST_F(ChartSettingBuiltins, TurningTheChartTurnsItsAxisLabelsRecordAndDrawing) {
    BgChart* c = chart();
    run(grChartCreateAxis, A({S("c"), S("x"), A({})}));  // a secondary x axis
    // The angles start at 0 with their presence bits off. Attribute words from 32 on have their
    // bits in mask1, which is why 32 is taken from the word number.
    for (BgAxis* a : {&c->xAxes[0], &c->xAxes[1], &c->yAxes[0]}) {
        a->labelAttr.fieldAngle = 0;
        a->labelAttr.mask1 &= ~(1u << (AW_fieldAngle - 32));
    }
    // The drawing: each x axis's group holds three children, the third its labels.
    thing* g = charttest::chartGroup(gfx, c, 0);
    tAddToPaintList(gfx, g, -1, 1);
    std::vector<thing*> labels;
    for (int i = 0; i < 2; ++i) {
        thing* axis = makeThing(gfx, GROUP, nullptr);
        auto* d = tData<GroupData>(axis);
        d->nitems = 3;
        d->items = charttest::zeroed<thing*>(gfx, 3);
        for (int k = 0; k < 3; ++k) d->items[k] = makeThing(gfx, RECT, nullptr);
        labels.push_back(d->items[2]);
        // The axis group must sit in the slot that getAxisPos names, or the builtin would not find
        // the labels it has to turn.
        tData<GroupData>(g)->items[getAxisPos(gfx, c, 0, i)] = axis;
    }
    unmodify();

    // The chart is already horizontal, so asking for it again must neither mark the document nor
    // send a poke. The integer passed next in place of a name has no effect either.
    EXPECT_EQ(run(grChartSetOrientation, A({S("c"), S("horizontal")})), "");
    EXPECT_FALSE(modified());
    EXPECT_EQ(pokes(POKE_CHART_ORIENTATION), 0u);
    EXPECT_EQ(run(grChartSetOrientation, A({S("c"), I(1)})), "");
    EXPECT_FALSE(modified());

    EXPECT_EQ(run(grChartSetOrientation, A({S("c"), S("vertical")})), "");
    // The two x axes turn to different angles: the first takes 900000, the second 2700000 like the
    // y axis. The labels already drawn must carry the same angle as the record of their own axis.
    EXPECT_EQ(c->xAxes[0].labelAttr.fieldAngle, 900000);
    // The turned angle is present: a word without its presence bit means nothing to the
    // layout, which would draw the labels unturned.
    EXPECT_TRUE(attrHas(&c->xAxes[0].labelAttr, AW_fieldAngle));
    EXPECT_EQ(c->xAxes[1].labelAttr.fieldAngle, 2700000);
    EXPECT_EQ(c->yAxes[0].labelAttr.fieldAngle, 2700000);
    EXPECT_EQ(labels[0]->attr.fieldAngle, 900000);
    EXPECT_EQ(labels[1]->attr.fieldAngle, 2700000);
    EXPECT_TRUE(modified());
    EXPECT_EQ(pokes(POKE_CHART_ORIENTATION), 1u);
    run(grChartGetOrientation, A({S("c")}));
    EXPECT_EQ(str(), "vertical");
    // "across" is neither of the names used above, yet it turns the chart back and returns the
    // angles to 0.
    run(grChartSetOrientation, A({S("c"), S("across")}));
    EXPECT_EQ(c->xAxes[0].labelAttr.fieldAngle, 0);
    EXPECT_EQ(c->xAxes[1].labelAttr.fieldAngle, 0);
    EXPECT_EQ(c->yAxes[0].labelAttr.fieldAngle, 0);
}

TEST_F(ChartSettingBuiltins, DecorationsGoToTheirBitsInTheirOrder) {
    // Element i of the argument sets bit bits[i] of flags. The order is not ascending: element 7
    // goes to bit 30, element 8 to 26 and element 9 to 25. The twelfth element has no place here
    // because it lives in flags2.
    const int bits[11] = {21, 22, 23, 24, 27, 28, 29, 30, 26, 25, 31};
    BgChart* c = chart();
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // The eleven decorations fill bits 21 to 31. Keeping the low 21 bits clears what the
        // previous round set, so the check below can demand exactly one bit.
        c->flags &= 0x1fffffu;
        c->flags2 &= ~CHART2_MINOR_Z_GRIDS;
        DataPtr flags = KvMakeArray(12);
        for (int k = 0; k < 12; ++k) flags = KvAddIntToArray(flags, k, k == i ? 1 : 0);
        run(grChartSetDecorations, A({S("c"), flags}));
        if (i < 11) {
            EXPECT_EQ(c->flags & ~0x1fffffu, 1u << bits[i]);
        } else {
            EXPECT_EQ(c->flags2 & CHART2_MINOR_Z_GRIDS, CHART2_MINOR_Z_GRIDS);
        }
        run(grChartGetDecorations, A({S("c")}));
        std::vector<long> want(12, 0);
        // The setter was given 1, but the getters report a set flag as -1.
        want[static_cast<size_t>(i)] = -1;
        EXPECT_EQ(ints(), want);
    }
    // Missing elements leave their flags; the document is marked all the same.
    unmodify();
    run(grChartSetDecorations, A({S("c"), A({})}));
    // The last round of the loop left this flag set, and an empty array must not clear it.
    EXPECT_EQ(c->flags2 & CHART2_MINOR_Z_GRIDS, CHART2_MINOR_Z_GRIDS);
    EXPECT_TRUE(modified());
}

TEST_F(ChartSettingBuiltins, ExtentEdgesMoveOneByOneAndRescaleOnAChange) {
    // With the page origin at 100, a stored edge is the argument times 1000 plus 100, so the frame
    // from 100 to 4100 is the extent from 0 to 4.
    gfx->pageOriginX = 100;
    BgChart* c = chart();
    c->frameRect[0] = 100;
    c->frameRect[2] = 4100;
    c->margins[0] = 250;
    EXPECT_EQ(run(grChartSetExtent, A({S("c"), nullptr, nullptr, F(4), F(3)})), "");
    EXPECT_FALSE(modified());  // unchanged: nothing sent
    EXPECT_EQ(pokes(POKE_CHART), 0u);
    // Only the right edge is given: 2 * 1000 + 100 = 2100. The width falls from 4000 to 2000, and
    // the margin is scaled with it.
    run(grChartSetExtent, A({S("c"), nullptr, nullptr, F(2)}));
    EXPECT_EQ(frame(), (std::vector<int32_t>{100, 0, 2100, 3000}));
    EXPECT_EQ(c->margins[0], 125);  // half the scale
    EXPECT_TRUE(modified());
    EXPECT_EQ(pokes(POKE_CHART), 1u);
    // The edges arrive the wrong way round, left 3 and right 1. They are stored in order, as 1100
    // and 3100, and read back as 1 and 3.
    run(grChartSetExtent, A({S("c"), F(3), nullptr, F(1)}));
    EXPECT_EQ(frame(), (std::vector<int32_t>{1100, 0, 3100, 3000}));
    run(grChartGetExtent, A({S("c")}));
    EXPECT_EQ(floats(), (std::vector<double>{1, 0, 3, 3}));
}

TEST_F(ChartSettingBuiltins, MarginsInUnits) {
    run(grChartSetMargin, A({S("c"), F(0.5), nullptr, F(0.25)}));
    EXPECT_EQ(chart()->margins[0], 500);
    EXPECT_EQ(chart()->margins[2], 250);
    EXPECT_TRUE(modified());
    run(grChartGetMargin, A({S("c")}));
    // Both 0.5 and 0.25 are exact in binary, so the round trip through 500 and 250 can be compared
    // without a tolerance.
    EXPECT_EQ(floats()[0], 0.5);
    EXPECT_EQ(floats()[2], 0.25);
}

TEST_F(ChartSettingBuiltins, TitlesTakeOnlyTheElementsGiven) {
    BgChart* c = chart();
    // A call without a title array is refused before anything is stored, so the document stays
    // unmarked.
    EXPECT_EQ(run(grChartSetTitle, A({S("c")})), err(GE_MSG_CHART_NO_TITLE));
    EXPECT_FALSE(modified());
    const uint32_t flags = c->flags;
    EXPECT_EQ(run(grChartSetTitle, A({S("c"), A({S("Sales")})})), "");
    EXPECT_STREQ(c->title, "Sales");
    EXPECT_EQ(c->flags, flags);
    EXPECT_TRUE(modified());
    EXPECT_EQ(pokes(POKE_CHART), 1u);
    // The elements are title lines, title alignment, the expand flag, the x and y offsets, then
    // subtitle lines and subtitle alignment. The 9 does not fit the two-bit alignment, so the
    // subtitle keeps the one it had.
    run(grChartSetTitle, A({S("c"), A({A({S("two"), S("lines")}), I(2), I(0), F(0.5), F(1), A({}), I(9)})}));
    EXPECT_STREQ(c->title, "two\nlines");
    EXPECT_STREQ(c->subtitle, "");  // an empty array of lines
    EXPECT_EQ((c->flags >> CHART_TITLE_ALIGN_SHIFT) & 3, 2u);
    EXPECT_EQ((c->flags >> CHART_SUBTITLE_ALIGN_SHIFT) & 3, (flags >> CHART_SUBTITLE_ALIGN_SHIFT) & 3);
    EXPECT_FALSE(c->flags & CHART_EXPAND_FOR_TITLE);
    EXPECT_EQ(c->titleOffsetX, 500);
    EXPECT_EQ(c->titleOffsetY, 1000);

    // The subtitle is freed and set to null to show that the getter turns a null text into a
    // single empty line.
    gfree(gfx, c->subtitle);
    c->subtitle = nullptr;
    run(grChartGetTitle, A({S("c")}));
    ASSERT_EQ(KvArraySize(result), 15);
    EXPECT_EQ(texts(KvArrayElement(result, 0)), (std::vector<std::string>{"two", "lines"}));
    EXPECT_EQ(KvIntFromArray(result, 1), 2);
    EXPECT_EQ(KvIntFromArray(result, 2), 0);
    EXPECT_EQ(texts(KvArrayElement(result, 5)), (std::vector<std::string>{""}));
    EXPECT_EQ(KvIntFromArray(result, 7), -1);
}

TEST_F(ChartSettingBuiltins, NullFormatsAndLegend) {
    const struct {
        DataPtr name;
        const char* stored;
    } cases[] = {{S("span"), "span"}, {S("gap"), "gap"}, {S("Gap"), "zero"}, {nullptr, "zero"}};
    // Names are matched by case: "gap" is stored, while "Gap" falls back to "zero" as an absent
    // name does.
    for (const auto& c : cases) {
        run(grChartSetNullFormat, A({S("c"), c.name}));
        run(grChartGetNullFormat, A({S("c")}));
        EXPECT_EQ(str(), c.stored);
    }
    EXPECT_TRUE(modified());
    // Unlike the title or the legend, a null format marks the document without sending a chart
    // poke.
    EXPECT_EQ(pokes(POKE_CHART), 0u);

    DataPtr legend = KvMakeArray(0);
    // Only element 5 has a value. Zero entries per line is not accepted and becomes 1.
    legend = KvAddIntToArray(legend, 5, 0);
    EXPECT_EQ(run(grChartSetLegend, A({S("c"), legend})), "");
    EXPECT_EQ(chart()->legendPerLine, 1);
    EXPECT_EQ(pokes(POKE_CHART), 1u);
    run(grChartGetLegend, A({S("c")}));
    EXPECT_EQ(KvIntFromArray(result, 5), 1);
}

TEST_F(ChartSettingBuiltins, ThreeDViewIsStoredAndAsksForARebuild) {
    run(grChartGet3D, A({S("c")}));
    EXPECT_EQ(ints(), (std::vector<long>{0, -45, -10, 0, 50, -1}));
    // The first element is a flag: 5 is stored as 1 and read back as -1. The missing third element
    // keeps its earlier value, -10.
    EXPECT_EQ(run(grChartSet3D, A({S("c"), A({I(5), I(30), nullptr, I(2), I(60), I(0)})})), "");
    run(grChartGet3D, A({S("c")}));
    EXPECT_EQ(ints(), (std::vector<long>{-1, 30, -10, 2, 60, 0}));
    EXPECT_EQ(chart()->threeD, 1);
    EXPECT_TRUE(chart()->flags2 & CHART2_NEEDS_REBUILD);
    EXPECT_TRUE(modified());
    EXPECT_EQ(pokes(POKE_CHART_3D), 1u);
    chart()->flags2 &= ~CHART2_NEEDS_REBUILD;
    // Even without an array of values the call asks for a rebuild and sends a poke, so the flag is
    // cleared first to show it being set again.
    run(grChartSet3D, A({S("c")}));
    EXPECT_TRUE(chart()->flags2 & CHART2_NEEDS_REBUILD);
    EXPECT_EQ(pokes(POKE_CHART_3D), 2u);
}

}  // namespace
