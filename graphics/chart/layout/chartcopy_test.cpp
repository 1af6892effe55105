// Chart copies: duplicates under a new name, another graphic's chart loaded onto the last
// chart, and charts carried into another document with their references rewritten there.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/chart.h"
#include "core/chart_testing.h"
#include "core/life_testing.h"
#include "core/merge.h"
#include "msgids.h"
#include "pages/pagelist.h"

namespace {

using charttest::fillChart;
using charttest::zeroed;

class ChartCopy : public LifeDoc {
protected:
    void SetUp() override {
        LifeDoc::SetUp();
        src = newDoc();
    }
    // A full chart (two x axes, groups with labels, a data sheet) named as given.
    BgChart* chart(GFX* g, const char* name) {
        BgChart* c = charttest::addChart(g);
        std::snprintf(c->name, sizeof c->name, "%s", name);
        return c;
    }
    static std::string groupType(const BgGroup& g) {
        return std::to_string((g.flags >> GROUP_TYPE_SHIFT) & 0x1f);
    }
    thing* showing(GFX* g, int number) {
        thing* t = makeThing(g, GROUP, nullptr);
        t->chart = number;
        return t;
    }
    void addPart(GFX* g, const char* name) {
        g->parts = static_cast<part*>(regloc(g, g->parts, sizeof(part) * (g->nparts + 1)));
        part& p = g->parts[g->nparts++];
        p.thing = nullptr;
        p.nameLength = static_cast<int32_t>(std::strlen(name));
        p.name = static_cast<uint16_t*>(gloc(g, sizeof(uint16_t) * (p.nameLength + 1)));
        for (int i = 0; i <= p.nameLength; ++i) p.name[i] = static_cast<unsigned char>(name[i]);
    }
    GFX* src = nullptr;
};

TEST_F(ChartCopy, DuplicateTakesTheFirstFreeNameAndSharesNothing) {
    struct Case {
        std::vector<const char*> names;
        const char* copy;
    } cases[] = {{{"Chart", "Chart2"}, "Chart3"}, {{"Chart2", "Chart3"}, "Chart"}, {{"Sales"}, "Chart"}};
    for (const Case& k : cases) {
        GFX* g = newDoc();
        for (const char* n : k.names) chart(g, n);
        const int from = static_cast<int>(k.names.size());
        const size_t before = owned();
        ASSERT_EQ(grDuplicateChart(g, from), from + 1);
        EXPECT_STREQ(g->charts[from].name, k.copy);
        EXPECT_STREQ(g->charts[from - 1].name, k.names.back());
        // Releasing the copy gives back every block it made, and only those: it shares none.
        BgChart& copy = g->charts[from];
        EXPECT_STREQ(copy.groups[1].CUSTOM_PART_NAME, "star");
        EXPECT_STREQ(copy.groups[0].DATA[2].LABEL_STRING, "last");
        EXPECT_STREQ(copy.xAxes[0].TIK_LABELS[2], "Q3");
        EXPECT_STREQ(copy.sheet->parts[1]->element.children[2]->children[0]->string, "B2");
        EXPECT_EQ(copy.xAxes[0].stackIds, nullptr);
        geFreeChart(g, &copy);
        EXPECT_EQ(owned(), before);
        EXPECT_STREQ(g->charts[from - 1].title, "Title");
    }
    // A number that names no chart copies nothing.
    EXPECT_EQ(grDuplicateChart(src, 1), 0);
    EXPECT_EQ(src->ncharts, 0);
}

TEST_F(ChartCopy, CopiedPagePlaceholderGetsAChartOfItsOwn) {
    chart(gfx, "Chart");
    thing* drawn = makeThing(gfx, GROUP, nullptr);
    drawn->flags |= CHARTPART;
    drawn->chart = 1;
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    auto* d = static_cast<PlaceholderData*>(ph->data);
    d->kind = 4;
    d->pref = 1;
    d->content = drawn;
    add(ph);
    gDuplicatePage(gfx, 0);
    ASSERT_EQ(gfx->pageCount, 2);
    auto* root = tData<GroupData>(&gfx->pages[1].root);
    ASSERT_EQ(root->nitems, 1);
    auto* cd = static_cast<PlaceholderData*>(root->items[0]->data);
    EXPECT_EQ(cd->pref, 2);
    EXPECT_EQ(cd->content->chart, 2);
    EXPECT_EQ(gfx->ncharts, 2);
    EXPECT_STREQ(gfx->charts[1].name, "Chart2");
}

TEST_F(ChartCopy, MergedChartTakesAFreeNameAndForgetsItsSourceDrawing) {
    struct Case {
        const char* name;
        std::vector<const char*> inTarget;
        std::string want;
    } cases[] = {
        {"Chart", {"Chart", "Chart+", "Chart++"}, "Chart+++"},
        {"Sales", {"Chart"}, "Sales"},
        // "+" would not fit: numbered like a new chart instead.
        {nullptr, {nullptr}, "Chart"},
    };
    const std::string longName(BG_NAME_SIZE - 1, 'n');
    for (const Case& k : cases) {
        GFX* from = newDoc();
        GFX* to = newDoc();
        BgChart* c = chart(from, k.name ? k.name : longName.c_str());
        c->previousThing = makeThing(from, GROUP, nullptr);
        for (const char* n : k.inTarget) chart(to, n ? n : longName.c_str());
        thing* t = showing(from, 1);
        const int n = to->ncharts;
        EXPECT_EQ(mergeChart(from, to, t), n + 1);
        ASSERT_EQ(to->ncharts, n + 1);
        const BgChart& m = to->charts[n];
        EXPECT_EQ(m.name, k.want);
        EXPECT_EQ(m.previousThing, nullptr);
        EXPECT_EQ(m.thing, t);
        EXPECT_NE(m.title, from->charts[0].title);
        EXPECT_STREQ(m.title, "Title");
    }
    // A thing without a chart leaves the target's table alone.
    GFX* to = newDoc();
    EXPECT_EQ(mergeChart(src, to, showing(src, 0)), 0);
    EXPECT_EQ(to->ncharts, 0);
}

TEST_F(ChartCopy, MergedReferencesNameTheTargetsEntries) {
    // One source colour on a grid, an axis line and a series maps to one target colour.
    loadCmapEntry(gfx, 0, "extra", 0, 0, 1, 1, 1, 1);
    const int teal = loadCmapEntry(src, 0, "Teal", 0, 0, 90, 10, 40, 5);
    const int colours = gfx->cmaps[0].count;
    BgChart* c = chart(src, "Chart");
    for (Attr* a : {&c->majorXGridAttr, &c->xAxes[0].lineAttr, &c->groups[0].dataAttr}) {
        a->mask0 |= A0_FILL_FG;
        a->fillFg = teal;
    }
    // Link number 2 of the source (its second entry); the target holds one link already.
    addLink("/a", src);
    addLink("/b", src);
    addLink("/mine");
    c->sourceKind = CHART_SOURCE_LINK;
    c->sourceIndex = 2;
    // Tick flags: a filter of 0 shows every label whatever the flags held.
    c->xAxes[0].TIK_FILTER = 0;
    c->yAxes[0].TIK_FILTER = 2;
    c->yAxes[0].TIK_FLAGS[1] = 5;

    ASSERT_EQ(mergeChart(src, gfx, showing(src, 1)), 1);
    const BgChart& m = gfx->charts[0];
    EXPECT_LE(gfx->cmaps[0].count, colours + 1);
    const int mapped = m.majorXGridAttr.fillFg;
    EXPECT_EQ(m.xAxes[0].lineAttr.fillFg, mapped);
    EXPECT_EQ(m.groups[0].dataAttr.fillFg, mapped);
    EXPECT_STREQ(gfx->cmaps[0].entries[mapped].name, "Teal");
    ASSERT_EQ(gfx->nlinks, 2);
    EXPECT_EQ(m.sourceIndex, 2);
    EXPECT_STREQ(gfx->links[1].path, "/b");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.xAxes[0].TIK_FLAGS[i], 1);
    EXPECT_EQ(m.yAxes[0].TIK_FLAGS[1], 5);
    EXPECT_EQ(m.yAxes[0].TIK_FLAGS[0], 0);

    // An embedded source takes the appended embed's position.
    addEmbed("0a", src);
    addEmbed("1b", src);
    c = &src->charts[0];
    c->sourceKind = CHART_SOURCE_EMBED;
    c->sourceIndex = 1;
    const int embeds = gfx->nembeds;
    ASSERT_EQ(mergeChart(src, gfx, showing(src, 1)), 2);
    EXPECT_EQ(gfx->charts[1].sourceIndex, embeds);
    EXPECT_STREQ(gfx->embeds[embeds].data, "1b");
}

TEST_F(ChartCopy, CustomPartNamesFollowThePartsOfBothDocuments) {
    struct Case {
        const char* name;
        bool inTarget, inSource;
        const char* want;  // null: none
        bool bar;
    } cases[] = {
        {"star", true, false, "star", false},
        {"star", false, true, "star", false},
        {"star", false, false, nullptr, true},
        {"", false, false, nullptr, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GFX* from = newDoc();
        GFX* to = newDoc();
        BgChart* c = chart(from, "Chart");
        charttest::setType(c->groups[1], BG_GROUP_LINE);
        gfree(from, c->groups[1].CUSTOM_PART_NAME);
        c->groups[1].CUSTOM_PART_NAME = str(k.name, from);
        if (k.inTarget) addPart(to, k.name);
        if (k.inSource) addPart(from, k.name);
        const int parts = to->nparts;
        ASSERT_EQ(mergeChart(from, to, showing(from, 1)), 1);
        const BgGroup& g = to->charts[0].groups[1];
        if (k.want)
            EXPECT_STREQ(g.CUSTOM_PART_NAME, k.want);
        else
            EXPECT_EQ(g.CUSTOM_PART_NAME, nullptr);
        EXPECT_EQ(groupType(g), std::to_string(k.bar ? BG_GROUP_BAR : BG_GROUP_LINE));
        EXPECT_EQ(to->nparts, parts + (k.inSource && !k.inTarget ? 1 : 0));
        EXPECT_EQ(groupType(to->charts[0].groups[0]), "0");  // no custom name: unchanged
        // Loaded onto the target's chart, an empty name is no name: the group keeps its type.
        ASSERT_EQ(grLoadChart(from, to), 0);
        const BgGroup& l = to->charts[0].groups[1];
        if (k.want)
            EXPECT_STREQ(l.CUSTOM_PART_NAME, k.want);
        else
            EXPECT_EQ(l.CUSTOM_PART_NAME, nullptr);
        EXPECT_EQ(groupType(l), std::to_string(k.bar && *k.name ? BG_GROUP_BAR : BG_GROUP_LINE));
    }
}

TEST_F(ChartCopy, LoadCopiesOntoTheLastChart) {
    // A source without charts changes nothing.
    GFX* empty = newDoc();
    chart(gfx, "Mine");
    EXPECT_EQ(grLoadChart(empty, gfx), 1);
    EXPECT_EQ(gfx->ncharts, 1);

    // Two x axes and two y axes onto one of each: the counts follow the source, so the groups'
    // axis numbers stay within the axes.
    BgChart* from = chart(src, "Theirs");
    from->nYAxes = 2;
    from->yAxes = zeroed<BgAxis>(src, 2);
    charttest::fillAxis(src, from->yAxes[0], true);
    from->yAxes[0].TIK_FLAGS[2] = 4;
    from->groups[1].X_AXIS = 1;
    from->groups[1].Y_AXIS = 1;
    BgChart& to = gfx->charts[0];
    gfree(gfx, to.xAxes[1].LABEL);
    geFreeChartAxis(gfx, &to, &to.xAxes[1]);
    to.nXAxes = 1;
    to.yAxes[0].flags |= AXIS_INVERTED;
    to.yAxes[0].nMinor = 7;
    to.xAxes[0].flags |= AXIS_INVERTED;
    to.sheetOrientation = 0;
    ASSERT_EQ(grLoadChart(src, gfx), 0);
    const BgChart& c = gfx->charts[0];
    EXPECT_STREQ(c.name, "Mine");
    EXPECT_EQ(c.sheetOrientation, 0);
    EXPECT_EQ(c.nXAxes, 2);
    EXPECT_EQ(c.nYAxes, 2);
    EXPECT_LT(c.groups[1].X_AXIS, c.nXAxes);
    EXPECT_TRUE(c.xAxes[0].flags & AXIS_INVERTED);   // x keeps what the copy does not carry
    EXPECT_FALSE(c.yAxes[0].flags & AXIS_INVERTED);  // y starts from zero
    EXPECT_EQ(c.yAxes[0].nMinor, 0);
    EXPECT_EQ(c.yAxes[1].TIK_FORMAT.THOUSANDS_SEPERATOR, 0);
    // Tick labels: the count and flags, no texts.
    ASSERT_EQ(c.yAxes[0].nLabels, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.yAxes[0].TIK_LABELS[i], nullptr);
    EXPECT_EQ(c.yAxes[0].TIK_FLAGS[2], 4);
    EXPECT_STREQ(c.yAxes[0].TIK_FORMAT.PREFIX, "$");
    // Data points come without their labels.
    EXPECT_EQ(c.groups[0].DATA[2].LABEL_STRING, nullptr);
    EXPECT_STREQ(c.groups[0].LEGEND_STRING, "Sales");
    EXPECT_EQ(gfx->undoKind, 0);

    // Loading again replaces what the first load gave: the same blocks, no more.
    const size_t before = owned();
    ASSERT_EQ(grLoadChart(src, gfx), 0);
    EXPECT_EQ(owned(), before);

    // A target without charts gets one with the defaults of a new chart, then the copy.
    GFX* fresh = newDoc();
    ASSERT_EQ(grLoadChart(src, fresh), 0);
    ASSERT_EQ(fresh->ncharts, 1);
    EXPECT_STREQ(fresh->charts[0].name, "Chart");
    EXPECT_EQ(fresh->charts[0].nXAxes, 2);
    EXPECT_EQ(fresh->charts[0].legendPerLine, 1);
    EXPECT_STREQ(fresh->charts[0].title, "Title");
}

}  // namespace

TEST(ChartEngineRows, TheLibraryInstallsTheModelsRowsInCoresTable) {
    const GeChartRows& r = geChartRows;
    EXPECT_EQ(r.validateChartAttrs, validateChartAttrsRow);
    EXPECT_EQ(r.chartValidateColors, chartValidateColorsRow);
    EXPECT_EQ(r.chartCompressColor_index, chartCompressColor_indexRow);
    EXPECT_EQ(r.mergeChart, mergeChartRow);
    EXPECT_EQ(r.grDuplicateChart, grDuplicateChartRow);
}
