#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "builtins/chartbuiltins_testing.h"
#include "core/attrarrays.h"
#include "core/chart_testing.h"

namespace {

class ChartPartBuiltins : public ChartDoc {
protected:
    void SetUp() override {
        ChartDoc::SetUp();
        make("c");
        run(grChartCreateAxis, A({S("c"), S("y"), A({})}));
        DataPtr group = A({S("bar")});
        run(grChartCreateGroup, A({S("c"), S("1"), group}));
        unmodify();
    }
    // The attribute array of a set holding one word.
    DataPtr attrs(int word, int32_t value) {
        Attr a;
        std::memset(&a, 0, sizeof a);
        *attrWord(&a, word) = value;
        attrSetBit(&a, word);
        DataPtr out = nullptr;
        createORNAttribute(gfx, &a, &out);
        return out;
    }
};

TEST_F(ChartPartBuiltins, PartNamesAddressAxesAndGroups) {
    BgChart* c = chart();
    const struct {
        const char* name;
        Attr* set;
    } cases[] = {
        {"line, axis x", &c->xAxes[0].lineAttr}, {"tik label, axis y1", &c->yAxes[1].tikLabelAttr},
        {"data 1", &c->groups[0].dataAttr},      {"label, data 1", &c->groups[0].labelAttr},
        {"legend box", &c->legendBoxAttr},
    };
    int colour = 2;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(run(grChartSetFormat, A({S("c"), S(k.name), attrs(AW_lineStyle, colour)})), "");
        EXPECT_EQ(k.set->lineStyle, colour);
        EXPECT_EQ(run(grChartGetFormat, A({S("c"), S(k.name)})), "");
        EXPECT_EQ(KvArraySize(result), 7);
        ++colour;
    }
    for (const char* unknown : {"line, axis y2", "data 2", "label, data 9", "grid"}) {
        EXPECT_EQ(run(grChartSetFormat, A({S("c"), S(unknown), attrs(AW_lineStyle, 1)})),
                  err(GE_MSG_NO_SUCH_CHART_PART));
        EXPECT_EQ(run(grChartGetFormat, A({S("c"), S(unknown)})), err(GE_MSG_NO_SUCH_CHART_PART));
    }
    EXPECT_EQ(run(grChartGetFormat, A({S("d"), S("title")})), err(GE_MSG_NO_SUCH_CHART));
}

TEST_F(ChartPartBuiltins, ATextSizeBringsItsParagraphAndFieldSizes) {
    run(grChartSetFormat, A({S("c"), S("title"), attrs(AW_fontSize, 720000)}));
    const Attr& t = chart()->titleAttr;
    const struct {
        int word;
        int32_t value;
    } words[] = {{AW_paraLineSpace, 1000}, {AW_fieldLineSpace, 1000}, {AW_topMargin, 1000},
                 {AW_leftMargin, 500},     {AW_rightMargin, 500},     {AW_bottomMargin, 250},
                 {AW_spaceAbove, 0},       {AW_spaceBelow, 0}};
    for (const auto& w : words) {
        SCOPED_TRACE(w.word);
        EXPECT_TRUE(attrHas(&t, w.word));
        EXPECT_EQ(*attrWord(&t, w.word), w.value);
    }
    EXPECT_EQ(t.fontSize, 720000);
}

TEST_F(ChartPartBuiltins, SettingMarksTheDocumentEvenWithoutASetAndQuietDoesNotRedraw) {
    EXPECT_EQ(run(grChartSetFormat, A({S("c"), S("title")})), "");
    EXPECT_TRUE(modified());
    EXPECT_EQ(pokes(POKE_CHART), 0u);
    thing* g = charttest::chartGroup(gfx, chart(), 0);
    tAddToPaintList(gfx, g, -1, 1);
    size_t flushes[2];
    for (long quiet : {1, 0}) {
        thinClient();
        run(grChartSetFormat, A({S("c"), S("footer"), attrs(AW_lineStyle, 3), I(quiet)}));
        flushes[quiet] = cacheFlushes();
    }
    EXPECT_LT(flushes[1], flushes[0]);
    EXPECT_EQ(chart()->thing, g);
}

// The text disposes of a recorded drawing that no longer draws the chart. A drawing deleted
// by the user is held by the delete's undo step: disposing of it would free what the undo then
// puts back on the page. It is forgotten instead, and the undo brings it back whole.
TEST_F(ChartPartBuiltins, ADeletedDrawingIsForgottenNotFreedUnderItsUndoStep) {
    thing* g = charttest::chartGroup(gfx, chart(), 0);
    tAddToPaintList(gfx, g, -1, 1);
    chart()->thing = g;
    markPart(gfx, g, 1, 0);
    EXPECT_EQ(run(grDelete), "");
    EXPECT_EQ(run(grChartSetFormat, A({S("c"), S("footer"), attrs(AW_lineStyle, 3), I(1)})), "");
    EXPECT_EQ(chart()->thing, nullptr);
    EXPECT_EQ(run(grUndo), "");
    EXPECT_EQ(findChartObject(gfx, 0, nullptr), g);
    EXPECT_EQ(g->type, GROUP);
}

TEST_F(ChartPartBuiltins, NumbersAreFormattedAsLabelsAre) {
    DataPtr format = A({S("Comma"), nullptr, I(1), I(2)});
    format = KvAddStrToArray(format, 10, ",");
    format = KvAddStrToArray(format, 11, ".");
    EXPECT_EQ(run(grChartFormatNumber, A({format, F(1234.5)})), "");
    EXPECT_EQ(str(), "1,234.50");
    EXPECT_EQ(run(grChartFormatNumber, A({A({S("Percentage"), nullptr, I(1), I(0)}), F(0.25)})), "");
    EXPECT_EQ(str(), "25%");
}

// The parts reach the things of the drawing that the last build made, in its slots: a group
// added since then has no things there yet (its slot as the build saw it holds an axis behind
// the data), and the default set reaches the frame and both of its borders.
TEST_F(ChartPartBuiltins, APartReachesOnlyTheThingsTheLastBuildDrewForIt) {
    BgChart* c = chart();
    DataPtr behind = KvMakeArray(0);
    behind = KvAddIntToArray(behind, 20, -1);
    EXPECT_EQ(run(grChartSetAxisLine, A({S("c"), S("axis y1"), behind})), "");
    DataPtr decorations = KvMakeArray(0);
    for (int i = 0; i < 4; ++i) decorations = KvAddIntToArray(decorations, i, 1);
    EXPECT_EQ(run(grChartSetDecorations, A({S("c"), decorations})), "");
    EXPECT_EQ(run(grChartSet3D, A({S("c"), A({I(1)})})), "");
    DataPtr points = A({A({nullptr, nullptr, nullptr, S("plot"), A({F(0)}), A({F(2)}), A({F(0)})})});
    DataPtr data = KvMakeArray(0);
    data = KvAddDataToArray(data, 10, points);
    EXPECT_EQ(run(grChartSetGroup, A({S("c"), S("data 1"), data})), "");
    ASSERT_EQ(run(grChartDraw, A({S("c")})), "");
    ASSERT_NE(c->thing, nullptr);
    GroupData* d = tData<GroupData>(c->thing);
    auto slot = [&](int kind, int i) {
        const int s = ch_old_pos(gfx, c, kind, i);
        return s >= 0 && s < d->nitems ? d->items[s] : nullptr;
    };
    // A group passes a set on to its parts: the first part at the bottom shows it.
    auto leaf = [](thing* t) {
        while (t && t->type == GROUP) {
            GroupData* g = tData<GroupData>(t);
            thing* first = nullptr;
            for (int i = 0; !first && g->items && i < g->nitems; ++i) first = g->items[i];
            if (!first) break;
            t = first;
        }
        return t;
    };
    thing* rearAxis = slot(CHPOS_BG_Y_AXIS, 1);
    ASSERT_NE(leaf(rearAxis), nullptr);
    EXPECT_EQ(run(grChartCreateGroup, A({S("c"), S("2"), A({S("bar")})})), "");
    ASSERT_EQ(slot(CHPOS_DATAGRP, 1), rearAxis);  // where the new group would be looked for
    const int32_t before = leaf(rearAxis)->attr.lineStyle;
    EXPECT_EQ(run(grChartSetFormat, A({S("c"), S("data 2"), attrs(AW_lineStyle, 7)})), "");
    EXPECT_EQ(c->groups[1].dataAttr.lineStyle, 7);
    EXPECT_EQ(leaf(rearAxis)->attr.lineStyle, before);
    // An axis added since the build is looked for where the z axis stands.
    EXPECT_EQ(run(grChartCreateAxis, A({S("c"), S("y"), A({})})), "");
    ASSERT_EQ(ch_old_pos(gfx, c, CHPOS_FG_Y_AXIS, 2), ch_old_pos(gfx, c, CHPOS_FG_Z_AXIS, 0));
    thing* zAxis = slot(CHPOS_FG_Z_AXIS, 0);
    ASSERT_TRUE(zAxis && zAxis->type == GROUP && tData<GroupData>(zAxis)->nitems > 0);
    thing* zLine = leaf(zAxis);
    ASSERT_NE(zLine, nullptr);
    const int32_t zBefore = zLine->attr.lineStyle;
    EXPECT_EQ(run(grChartSetFormat, A({S("c"), S("line, axis y2"), attrs(AW_lineStyle, 4)})), "");
    EXPECT_EQ(c->yAxes[2].lineAttr.lineStyle, 4);
    EXPECT_EQ(zLine->attr.lineStyle, zBefore);

    EXPECT_EQ(run(grChartSetFormat, A({S("c"), S("default"), attrs(AW_lineStyle, 6)})), "");
    for (int kind : {CHPOS_FRAME_BG, CHPOS_BG_BORDER, CHPOS_FG_BORDER}) {
        SCOPED_TRACE(kind);
        ASSERT_NE(leaf(slot(kind, 0)), nullptr);
        EXPECT_EQ(leaf(slot(kind, 0))->attr.lineStyle, 6);
    }
}

// Between a change of the 3-D view and the next build the drawing keeps the slots of its own
// build: a strata chart turned 3-D orders its series forward only once it is built again.
TEST_F(ChartPartBuiltins, TheDrawingKeepsItsSlotsUntilItIsBuiltAgainIn3D) {
    BgChart* c = chart();
    EXPECT_EQ(run(grChartSetType, A({S("c"), S("strata")})), "");
    auto group = [&] {
        DataPtr points = A({A({nullptr, nullptr, nullptr, S("plot"), A({F(0)}), A({F(2)}), A({F(0)})})});
        return KvAddDataToArray(KvMakeArray(0), 10, points);
    };
    EXPECT_EQ(run(grChartSetGroup, A({S("c"), S("data 1"), group()})), "");
    EXPECT_EQ(run(grChartCreateGroup, A({S("c"), S("2"), group()})), "");
    ASSERT_EQ(run(grChartDraw, A({S("c")})), "");
    // One x, two y and one z axis, two groups: series of group 0 at 4 + 4 - 0 + 6 in reverse.
    EXPECT_EQ(ch_old_pos(gfx, c, CHPOS_DATAGRP, 0), 14);
    EXPECT_EQ(run(grChartSet3D, A({S("c"), A({I(1)})})), "");
    EXPECT_EQ(ch_new_pos(gfx, c, CHPOS_DATAGRP, 0), 12);  // forward, for the next build
    EXPECT_EQ(ch_old_pos(gfx, c, CHPOS_DATAGRP, 0), 14);
    thing* series = tData<GroupData>(c->thing)->items[14];
    while (series && series->type == GROUP && tData<GroupData>(series)->nitems > 0)
        series = tData<GroupData>(series)->items[0];
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(run(grChartSetFormat, A({S("c"), S("data 1"), attrs(AW_lineStyle, 5)})), "");
    EXPECT_EQ(series->attr.lineStyle, 5);
}

}  // namespace
