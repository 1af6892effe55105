// Charts in documents: the host's text form carries the chart table (the chart, its axes,
// series, points, build summary and data sheet) through save and open unchanged, refuses a bad
// chart line by its number and word, and every chart read is built again at the open.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "chart/layout/chartdefaults.h"
#include "core/attr.h"
#include "core/chart_testing.h"
#include "core/cleardoc.h"
#include "core/everykind_testing.h"
#include "core/groups.h"
#include "core/pathattr.h"
#include "kv/converter.h"

namespace {

class ChartDoc : public EveryKindDoc {
protected:
    // The document emptied, then read back from the saved text.
    void reopen(const std::string& text) {
        clearGE(g);
        setPath(file("charts.gtx", text));
        ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    }
};

TEST_F(ChartDoc, AChartTableComesBackUnchanged) {
    setPath(dir + "/new.gtx");
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    BgChart* ch = charttest::addChart(g);
    std::snprintf(ch->name, sizeof ch->name, "Chart");
    ch->barMargin = 12.5;
    ch->viewScale[0] = 0.1;  // a real without a short exact decimal
    ch->depthPercent = 40;
    ch->xAxes[0].MIN_VALUE = -1e-7;
    ch->xAxes[0].TIK_FLAGS[1] = 1;
    ch->groups[1].DATA[1].nY = 2;
    ch->groups[1].DATA[1].Y[0] = -3.25;
    ch->groups[1].DATA[1].Y[1] = 1e300;
    ch->groups[1].TREND.R_SQUARED = 0.75;
    ch->oldGroups[1] = BgOldGroup{4, 3, 10, 2, 1};
    ch->sheet->cells[0][1]->number = -2.5;  // a negative number is a number, not a text word
    ch->flags2 |= CHART2_NEEDS_REBUILD;  // the session's own mark is not written
    // Its drawing (no room to build in the empty frame: the open keeps it as it is).
    thing* drawing = makeThing(g, GROUP, &g->newAttr);
    drawing->chart = 1;
    drawing->flags |= CHARTPART;
    tAddToPaintList(g, drawing, -1, 1);
    ch->thing = drawing;

    const std::string first = save();
    EXPECT_NE(first.find("\nchart =4368617274\nwords 0 0 "), std::string::npos) << first;
    EXPECT_NE(first.find("\npage\nthing 6 0 131072 0 0 1 "), std::string::npos) << first;  // its place
    ASSERT_NO_FATAL_FAILURE(reopen(first));
    EXPECT_EQ(save(), first);

    ASSERT_EQ(g->ncharts, 1);
    ch = &g->charts[0];
    EXPECT_STREQ(ch->name, "Chart");
    EXPECT_EQ(ch->thing, top(0));  // the chart knows its drawing
    EXPECT_EQ(ch->barMargin, 12.5);
    EXPECT_EQ(ch->viewScale[0], 0.1);
    ASSERT_EQ(ch->nXAxes, 2);
    EXPECT_STREQ(ch->xAxes[0].LABEL, "Axis\ntitle");
    EXPECT_EQ(ch->xAxes[0].MIN_VALUE, -1e-7);
    ASSERT_EQ(ch->xAxes[0].nLabels, 3);
    EXPECT_STREQ(ch->xAxes[0].TIK_LABELS[2], "Q3");
    EXPECT_EQ(ch->xAxes[0].TIK_LABELS[1], nullptr);
    EXPECT_EQ(ch->xAxes[0].TIK_FLAGS[1], 1);
    EXPECT_STREQ(ch->xAxes[0].TIK_FORMAT.PREFIX, "$");
    EXPECT_EQ(ch->xAxes[0].TIK_FORMAT.SUFFIX, nullptr);
    ASSERT_EQ(ch->nGroups, 2);
    EXPECT_STREQ(ch->groups[1].CUSTOM_PART_NAME, "star");
    ASSERT_EQ(ch->groups[1].nData, 3);
    EXPECT_EQ(ch->groups[1].DATA[1].Y[0], -3.25);
    EXPECT_EQ(ch->groups[1].DATA[1].Y[1], 1e300);
    EXPECT_STREQ(ch->groups[1].DATA[2].LABEL_STRING, "last");
    EXPECT_EQ(ch->groups[1].TREND.R_SQUARED, 0.75);
    ASSERT_EQ(ch->nOldGroups, 2);
    EXPECT_EQ(ch->oldGroups[1].type, 10);
    EXPECT_STREQ(ch->legendTitle, "Legend");
    ASSERT_NE(ch->sheet, nullptr);
    const BgSheet& s = *ch->sheet;
    ASSERT_EQ(s.nRows, 3);
    EXPECT_STREQ(s.firstHeadings[1], "B");
    EXPECT_EQ(s.secondHeadings[0], nullptr);
    EXPECT_STREQ(s.secondHeadings[1], "row 2");
    EXPECT_STREQ(s.cells[2][0]->text, "cell");
    EXPECT_EQ(s.cells[1][1]->number, 1.0);
    ASSERT_EQ(s.cells[0][1]->kind, CELL_NUMBER);
    EXPECT_EQ(s.cells[0][1]->number, -2.5);
    EXPECT_EQ(s.cells[2][1], nullptr);
    ASSERT_EQ(s.nParts, 2);
    EXPECT_STREQ(s.parts[0]->element.string, "A1:B2");
    EXPECT_EQ(s.parts[0]->element.count, 1);  // a leaf keeps its count
    const BgElement& tree = s.parts[1]->element;
    ASSERT_EQ(tree.count, 3);
    EXPECT_EQ(tree.children[1], nullptr);
    EXPECT_STREQ(tree.children[2]->children[0]->string, "B2");
}

// The form takes finite reals only: a point, an axis end or a fit that is not finite is written
// as 0, so the document still opens (and saves the same again); a subnormal reads back as itself.
TEST_F(ChartDoc, RealsThatAreNotFiniteAreWrittenAsZero) {
    setPath(dir + "/new.gtx");
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    BgChart* ch = charttest::addChart(g);
    std::snprintf(ch->name, sizeof ch->name, "Chart");
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    ch->groups[1].DATA[1].nY = 2;
    ch->groups[1].DATA[1].Y[0] = nan;
    ch->groups[1].DATA[1].Y[1] = -inf;
    ch->groups[1].DATA[1].Z[4] = inf;
    ch->groups[1].DATA[1].X[2] = std::numeric_limits<double>::denorm_min();  // kept: it is finite
    ch->xAxes[0].MAX_VALUE = inf;
    ch->groups[0].TREND.R_SQUARED = nan;
    const std::string first = save();
    EXPECT_EQ(first.find("nan"), std::string::npos);
    EXPECT_EQ(first.find("inf"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(reopen(first));
    EXPECT_EQ(save(), first);
    ASSERT_EQ(g->ncharts, 1);
    ch = &g->charts[0];
    const BgDatum& d = ch->groups[1].DATA[1];
    EXPECT_EQ(d.nY, 2);
    EXPECT_EQ(d.Y[0], 0.0);
    EXPECT_EQ(d.Y[1], 0.0);
    EXPECT_EQ(d.Z[4], 0.0);
    EXPECT_EQ(d.X[2], std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(ch->groups[0].TREND.R_SQUARED, 0.0);
}

// A small valid chart block, a line each: one x axis, one series of one point.
std::vector<std::string> chartBlock() {
    auto attr = [](int part) {
        std::string l = "attr " + std::to_string(part) + " 0 0";
        for (int k = 0; k < AW_COUNT; ++k) l += " 0";
        return l;
    };
    std::string words = "words";
    for (int k = 0; k < 71; ++k) words += k == 4 || k == 34 ? " 1" : " 0";  // one x axis, one series
    std::vector<std::string> b{"chart =4368617274", words, "reals 25 0 1 1"};
    for (int p : {0, 1, 2, 3, 4, 5, 6, 21, 22, 23, 24, 25, 26}) b.push_back(attr(p));
    b.push_back("texts - - - -");
    b.push_back("axis 0 0 25 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 - 0");
    b.push_back("format 1 0 0 0 1 2 44 46 - - - - - -");
    for (int p = 7; p <= 10; ++p) b.push_back(attr(p));
    b.push_back("group 0 -1 0 0 0 0 0 0 0 0 - - =64617461 1");
    b.push_back("format 1 0 0 0 1 2 44 46 - - - - - -");
    b.push_back(attr(19));
    b.push_back(attr(20));
    b.push_back("trend 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    b.push_back("datum 0 0 0 0 1 0 0 0 0 0 0 5 0 0 0 0 0 0 0 0 0 -");
    b.push_back("end");
    return b;
}

// Word k of a line put as w.
std::string withWord(const std::string& line, size_t k, const std::string& w) {
    std::vector<std::string> words;
    for (size_t at = 0; at != std::string::npos;) {
        const size_t e = line.find(' ', at);
        words.push_back(line.substr(at, e == std::string::npos ? e : e - at));
        at = e == std::string::npos ? e : e + 1;
    }
    words[k] = w;
    std::string out;
    for (const std::string& x : words) out += (out.empty() ? "" : " ") + x;
    return out;
}

// Each bad chart line refuses the document with the line (the block starts on line 2) and the
// word refused; the good block opens, its chart marked and built at the open.
TEST_F(ChartDoc, BadChartLinesRefuseTheDocumentNamingTheirLineAndWord) {
    const std::vector<std::string> good = chartBlock();
    const size_t words = 1, reals = 2, firstAttr = 3, texts = 16, axis = 17, group = 23, trend = 27,
                 datum = 28;
    const struct {
        size_t line;
        std::string text;  // the line as it is put; empty: the line is left out
        std::string error;
    } cases[] = {
        {words, withWord(good[words], 50, "101"), "the text form does not allow \"101\""},  // depth percent
        {words, withWord(good[words], 5, "256"), "the text form does not allow \"256\""},   // x axes
        {words, withWord(good[words], 36, "-1"), "the text form does not allow \"-1\""},    // old series
        {words, withWord(good[words], 68, "3"), "the text form does not allow \"3\""},      // source kind
        {words, withWord(good[words], 71, "2"), "the text form does not allow \"2\""},      // sheet flag
        {words, good[words].substr(0, good[words].size() - 2),
         "the \"words\" line ends before its last word"},
        {reals, "reals 25 nan 1 1", "the text form does not allow \"nan\""},
        {reals, "reals 25 0 1 0x1p3", "the text form does not allow \"0x1p3\""},
        {reals, "reals 25 0 1 1e999", "the text form does not allow \"1e999\""},
        {firstAttr + 1, withWord(good[firstAttr + 1], 1, "2"), "the text form does not allow \"2\""},
        {texts, "texts - - =4 -", "the text form does not allow \"=4\""},
        {texts, "texts - - - - -", "the text form does not allow \"-\""},
        {axis, withWord(good[axis], 1, "1"), "the text form does not allow \"1\""},  // a y axis first
        {axis, withWord(good[axis], 20, "100001"), "the text form does not allow \"100001\""},  // labels
        {group, withWord(good[group], 5, "1"), "the text form does not allow \"1\""},  // no second x axis
        {group, withWord(good[group], 14, "x"), "the text form does not allow \"x\""},
        {trend, withWord(good[trend], 3, "14"), "the text form does not allow \"14\""},
        {datum, withWord(good[datum], 5, "6"), "the text form does not allow \"6\""},  // six y values
        {datum, withWord(good[datum], 12, "inf"), "the text form does not allow \"inf\""},
        {datum, "group 0 -1 0 0 0 0 0 0 0 0 - - - 0", "the text form does not allow \"group\""},
        {good.size() - 1, "", "the text form does not allow \"page\""},  // no end line
    };
    auto doc = [](const std::vector<std::string>& block) {
        std::string t = "*START GRAPHICS VERSION=210\n";
        for (const std::string& l : block) t += l + "\n";
        return t + "page\n*END GRAPHICS\n";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> block = good;
        if (c.text.empty())
            block.erase(block.begin() + static_cast<long>(c.line));
        else
            block[c.line] = c.text;
        setPath(file("bad.gtx", doc(block)));
        EXPECT_EQ(GEOpenDoc(g, &g->docInfo, 0), KV_CVT_BAD_TEXT);
        EXPECT_EQ(kvs::converterError(), "line " + std::to_string(c.line + 2) + ": " + c.error);
        clearGE(g);
    }
    // The good block: a chart read is marked for building, and knows no drawing before one is
    // built.
    std::string text = doc(good);
    DocInfo in{};
    in.text = text.data();
    in.textLength = static_cast<int32_t>(text.size());
    ASSERT_EQ(GCpellock(g, &in, 0, 0), 0) << kvs::converterError();
    ASSERT_EQ(g->ncharts, 1);
    EXPECT_NE(g->charts[0].flags2 & CHART2_NEEDS_REBUILD, 0u);
    EXPECT_EQ(g->charts[0].thing, nullptr);
    ASSERT_EQ(g->charts[0].nGroups, 1);
    EXPECT_STREQ(g->charts[0].groups[0].name, "data");
    EXPECT_EQ(g->charts[0].groups[0].DATA[0].Y[0], 5.0);
}

// The charts sample holds chart records only: the open builds each onto the page, and a save
// writes the records and each drawing's place, which open as the same document again.
TEST_F(ChartDoc, TheChartsSampleIsBuiltAtTheOpenAndSavedAsItsRecords) {
    setPath(file("charts.gtx", read(std::string(KV_GRAPHICS_DIR) + "/../host/kvmain/samples/charts.gtx")));
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0) << kvs::converterError();
    ASSERT_EQ(g->ncharts, 3);
    ASSERT_EQ(topCount(), 3);
    auto expectBuilt = [this] {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const BgChart& c = g->charts[i];
            EXPECT_EQ(top(i), c.thing);
            EXPECT_EQ(top(i)->chart, i + 1);
            EXPECT_GT(static_cast<GroupData*>(top(i)->data)->nitems, 0);
            EXPECT_EQ(c.flags2 & (CHART2_NEEDS_REBUILD | CHART2_NEVER_BUILT), 0u);
            EXPECT_GE(top(i)->extent.x0, c.frameRect[0]);
            EXPECT_LE(top(i)->extent.x1, c.frameRect[2]);
        }
    };
    expectBuilt();
    const std::string first = save();
    size_t places = 0;
    for (size_t at = first.find("\nthing "); at != std::string::npos; at = first.find("\nthing ", at + 1))
        ++places;
    EXPECT_EQ(places, 3u) << first;
    clearGE(g);
    setPath(file("again.gtx", first));
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0) << kvs::converterError();
    expectBuilt();
    EXPECT_EQ(save(), first);

    // A drawing's place keeps its page: the line chart's on a second page is built there.
    std::string twoPages = first;
    const size_t third = twoPages.rfind("\nthing ");
    const size_t attrs = twoPages.rfind("\nattrs ", third);
    twoPages.insert(
        (attrs != std::string::npos && twoPages.find('\n', attrs + 1) == third ? attrs : third) + 1,
        "page\n");
    clearGE(g);
    setPath(file("two.gtx", twoPages));
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0) << kvs::converterError();
    ASSERT_EQ(topCount(0), 2);
    ASSERT_EQ(topCount(1), 1);
    EXPECT_EQ(top(0, 1), g->charts[2].thing);
    EXPECT_GT(static_cast<GroupData*>(top(0, 1)->data)->nitems, 0);
}

// The boxes of a drawing and of every thing in it, depth first.
std::vector<GRect> boxesOf(const thing* t) {
    std::vector<GRect> v;
    std::vector<const thing*> todo{t};
    while (!todo.empty()) {
        const thing* u = todo.back();
        todo.pop_back();
        if (!u) continue;
        v.push_back(u->box);
        if (u->type == GROUP && u->data)
            for (int i = 0; i < static_cast<const GroupData*>(u->data)->nitems; ++i)
                todo.push_back(static_cast<const GroupData*>(u->data)->items[i]);
    }
    return v;
}

// A chart is drawn as its document says, whatever the session that reads it knew: one drawn in a
// session whose font list its defaults have grown (its sans-serif face), saved and read as a
// task reads a document (the system set made again first), into a new context or one whose
// list holds another face first, is built again with the boxes it had and its texts' faces.
TEST_F(ChartDoc, AReopenedChartIsBuiltWithTheBoxesItWasDrawnWith) {
    setPath(dir + "/new.gtx");
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    g->charts = static_cast<BgChart*>(regloc(g, g->charts, sizeof(BgChart)));
    BgChart* c = &g->charts[g->ncharts++];
    std::memset(static_cast<void*>(c), 0, sizeof *c);
    c->frameRect[0] = 60000, c->frameRect[1] = 59000, c->frameRect[2] = 63999, c->frameRect[3] = 61999;
    setChartDefaults(g, c);
    c->flags = (c->flags & ~CHART_TYPE_MASK) | BG_CHART_CAT_VAL;
    c->title = charttest::text(g, "Sales");
    c->subtitle = charttest::text(g, "by quarter");
    c->footer = charttest::text(g, "Figures in thousands");
    ASSERT_EQ(createChart(g, c, 0, nullptr, nullptr), 0);
    ASSERT_GT(g->nfonts, 2);  // the defaults' faces are beyond a new document's two
    const std::vector<GRect> drawn = boxesOf(c->thing);
    auto face = [this](int i) { return i >= 0 && i < g->nfonts ? std::string(g->fonts[i]) : "<none>"; };
    const std::string subtitleFace = face(c->subtitleAttr.fontIndex);
    const std::string text = save();
    for (const char* otherFirst : {"", "Courier"}) {
        SCOPED_TRACE(otherFirst);
        clearGE(g);
        if (*otherFirst) GetFontIndex(g, otherFirst);
        initAttrFlags(g, &g->newAttr);
        initSysAttr(g);
        setPath(file("chart.gtx", text));
        ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0) << kvs::converterError();
        ASSERT_EQ(g->ncharts, 1);
        c = &g->charts[0];
        ASSERT_NE(c->thing, nullptr);
        EXPECT_EQ(c->flags2 & CHART2_NEEDS_REBUILD, 0u);
        EXPECT_EQ(face(c->subtitleAttr.fontIndex), subtitleFace);
        const std::vector<GRect> rebuilt = boxesOf(c->thing);
        ASSERT_EQ(rebuilt.size(), drawn.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rebuilt[i].x0, drawn[i].x0);
            EXPECT_EQ(rebuilt[i].y0, drawn[i].y0);
            EXPECT_EQ(rebuilt[i].x1, drawn[i].x1);
            EXPECT_EQ(rebuilt[i].y1, drawn[i].y1);
        }
    }
}

}  // namespace
