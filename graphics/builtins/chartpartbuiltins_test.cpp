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

}  // namespace
