// Spreadsheet updates pushed into a chart through the export table by the stand-in host's
// spreadsheet side, and the chart services bound by name beside them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "core/chart_testing.h"
#include "core/cleardoc.h"
#include "core/registry.h"
#include "core/task_testing.h"
#include "face/export.h"
#include "kv/data.h"
#include "kv/tasks.h"
#include "kvs_spreadsheet.h"
#include "msgids.h"

namespace {

using charttest::zeroed;

// One graphic with one chart, "Sales", whose groups are "north" and "south". Tests push a record
// by chart and group name, then read the result straight from the chart's own memory. Since uid, g
// and chart all refer to the same live graphic, a test can compare what a call returned with what
// it changed.
class ChartUpdates : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        uid = GrCreateGFX(task, 1);
        ASSERT_NE(uid, 0);
        g = KvGetGFXfromUID(uid);
        // The helper's chart comes with two groups and the title "Title". The names set below, the
        // removal test's count and the check that an ignored title update changes nothing all
        // depend on that.
        chart = charttest::addChart(g);
        chart->flags = BG_CHART_CAT_VAL;
        std::snprintf(chart->name, sizeof chart->name, "Sales");
        std::snprintf(chart->groups[0].name, sizeof chart->groups[0].name, "north");
        std::snprintf(chart->groups[1].name, sizeof chart->groups[1].name, "south");
        // The push helpers reach the chart code through this table, so it has to be in place
        // before the first push.
        kvs::setSpreadsheetExports(GEGetExportTable());
    }
    // Data points 0 .. n-1 of a group with y = 10 + j and a label each.
    BgGroup& points(int group, int n) {
        // The old points go first, so the helper can be called again for a group that already has
        // some. The returned reference stays useful across updates because these resize the points
        // inside the group and leave the group where it is.
        BgGroup& gr = chart->groups[group];
        geFreeChartGroup(g, chart, &gr);
        gr.nData = n;
        gr.DATA = zeroed<BgDatum>(g, static_cast<size_t>(n));
        for (int j = 0; j < n; ++j) {
            gr.DATA[j].Y[0] = 10 + j;
            gr.DATA[j].nY = 1;
            gr.DATA[j].LABEL_STRING = charttest::text(g, ("p" + std::to_string(j)).c_str());
        }
        return gr;
    }
    // An entry that carries only y. Without the other flag bits an update leaves x, label and y
    // count of the point alone, which is how the tests can tell inherited values from new ones.
    static SsbgDatumEntry y(double v, double v1 = 0.0) {
        SsbgDatumEntry e{};
        e.flags = SSBG_DATUM_Y_SET;
        e.nY = 1;  // a pie takes the second y by its own rule
        e.Y[0] = v;
        e.Y[1] = v1;
        return e;
    }
    // Gives back the update's own code: 0 when it was taken, 1 when the group is unknown or the
    // entries are refused.
    int data(const std::string& group, const std::vector<SsbgDatumEntry>& entries) {
        return kvs::pushChartData(task, uid, "Sales", group, entries);
    }
    int uid = 0;
    BgChart* chart = nullptr;
};

// The fourth argument depends on the kind: empty for a text of the whole chart, a group name for
// legend labels, an axis name for an axis title.
TEST_F(ChartUpdates, TextsReplaceTheirTargets) {
    EXPECT_EQ(kvs::pushChartText(task, uid, "Sales", "", SSBG_TITLE, "Q3"), 0);
    EXPECT_STREQ(chart->title, "Q3");
    EXPECT_EQ(kvs::pushChartText(task, uid, "Sales", "", SSBG_SUBTITLE, "by region"), 0);
    EXPECT_STREQ(chart->subtitle, "by region");
    EXPECT_EQ(kvs::pushChartText(task, uid, "Sales", "", SSBG_FOOTER, "source: ledger"), 0);
    EXPECT_STREQ(chart->footer, "source: ledger");
    EXPECT_EQ(kvs::pushChartText(task, uid, "Sales", "", SSBG_LEGEND_TITLE, "Regions"), 0);
    EXPECT_STREQ(chart->legendTitle, "Regions");
    EXPECT_EQ(kvs::pushChartText(task, uid, "Sales", "south", SSBG_LEGEND_LABELS, "South\nregion"), 0);
    EXPECT_STREQ(chart->groups[1].LEGEND_STRING, "South\nregion");
    EXPECT_EQ(kvs::pushChartText(task, uid, "Sales", "axis y0", SSBG_AXIS_TITLE, "Units"), 0);
    EXPECT_STREQ(chart->yAxes[0].LABEL, "Units");
    // An axis name that names no axis changes nothing and still takes the record.
    const size_t before = kvs::blockCount(task);
    // The push allocates a record and its text in the task. An equal block count afterwards shows
    // that both are released even though no axis took the text.
    EXPECT_EQ(kvs::pushChartText(task, uid, "Sales", "axis x7", SSBG_AXIS_TITLE, "none"), 0);
    EXPECT_EQ(kvs::blockCount(task), before);
    // Unknown chart, unknown group, dead graphic.
    EXPECT_EQ(kvs::pushChartText(task, uid, "Costs", "", SSBG_TITLE, "x"), GE_MSG_NO_SUCH_CHART);
    // An unknown group gives plain 1, while an unknown chart and a graphic id that is not live
    // share one message code. None of the three may leave a block behind or disturb the title set
    // earlier.
    EXPECT_EQ(kvs::pushChartText(task, uid, "Sales", "east", SSBG_LEGEND_LABELS, "x"), 1);
    EXPECT_EQ(kvs::pushChartText(task, uid + 99, "Sales", "", SSBG_TITLE, "x"), GE_MSG_NO_SUCH_CHART);
    EXPECT_EQ(kvs::blockCount(task), before);
    EXPECT_STREQ(chart->title, "Q3");
}

TEST_F(ChartUpdates, ATitleWithItsBitClearKeepsTheTitleAndTakesTheRecord) {
    // The service is called directly here because the test needs a record whose presence bit does
    // not match the kind asked for.
    auto* u = static_cast<SsbgTextUpdate*>(TaskAlloc(task, sizeof(SsbgTextUpdate)));
    u->present = SSBG_HAS_SUBTITLE;          // another kind's bit
    u->text = reinterpret_cast<char*>(0x1);  // never read nor freed
    // Counted with the record already allocated, so one block fewer means that exactly the record
    // was released.
    const size_t before = kvs::blockCount(task);
    EXPECT_EQ(ssbgChartUpdateGroup(uid, "Sales", "", SSBG_TITLE, u), 0);
    EXPECT_STREQ(chart->title, "Title");
    EXPECT_EQ(kvs::blockCount(task), before - 1);
    // A kind outside 0 to 7 changes nothing and leaves the record to its caller.
    int word = 0;
    // The record is an int on the stack: releasing it would be an invalid free, so this call also
    // shows that ownership does not pass for an unknown kind.
    EXPECT_EQ(ssbgChartUpdateGroup(uid, "Sales", "", 8, &word), 0);
}

// This record holds its text in an array of its own instead of pointing to it. With every byte
// filled, the copy must stop at the array's size and add the terminator itself, giving a title
// exactly as long as the field.
TEST_F(ChartUpdates, InlineTextsAreReadWithinTheirField) {
    auto* u = static_cast<SsbgLegendTitleUpdate*>(TaskAlloc(task, sizeof(SsbgLegendTitleUpdate)));
    u->present = SSBG_HAS_LEGEND_TITLE;
    std::memset(u->text, 'a', sizeof u->text);  // no terminator
    EXPECT_EQ(ssbgChartUpdateGroup(uid, "Sales", "", SSBG_LEGEND_TITLE, u), 0);
    EXPECT_EQ(std::strlen(chart->legendTitle), sizeof u->text);
}

TEST_F(ChartUpdates, AxisLabels) {
    // A null label becomes an empty string and still takes its place, so "Mar" and "Apr" keep
    // positions 2 and 3.
    EXPECT_EQ(kvs::pushAxisLabels(task, uid, "Sales", "axis x0", {"Jan", nullptr, "Mar", "Apr"}), 0);
    const BgAxis& x = chart->xAxes[0];
    ASSERT_EQ(x.nLabels, 4);
    EXPECT_STREQ(x.TIK_LABELS[0], "Jan");
    EXPECT_STREQ(x.TIK_LABELS[1], "");
    EXPECT_STREQ(x.TIK_LABELS[3], "Apr");
    EXPECT_EQ(x.TIK_FLAGS[3], 0);
    EXPECT_EQ(kvs::pushAxisLabels(task, uid, "Sales", "axis x0", {}), 0);
    EXPECT_EQ(chart->xAxes[0].nLabels, 0);
    // With no labels the count is 0 but the array pointer is still set, so the count is what tells
    // whether there are labels.
    EXPECT_NE(chart->xAxes[0].TIK_LABELS, nullptr);

    // Directions are 0 for x, 1 for y and 2 for z. The number after the letter must be present and
    // name an existing axis: "axis x", "axis x7" and "axis x-1" fail. A suffix that is not a
    // number reads as 0, so "axis yq" finds y axis 0.
    struct Name {
        const char* name;
        int rc, direction, index;
    } names[] = {{"axis x", 1, 0, 0},  {"axis x0", 0, 0, 0},  {"axis x1", 0, 0, 1},
                 {"axis x7", 1, 0, 0}, {"axis x-1", 1, 0, 0}, {"axis yq", 0, 1, 0},
                 {"axis z0", 0, 2, 0}, {"axis w0", 1, 0, 0},  {"", 1, 0, 0}};
    for (const Name& n : names) {
        // The -1 values show whether the outputs were written: after a failure the direction must
        // still be -1.
        int d = -1, i = -1;
        EXPECT_EQ(getAxisIndex(g, chart, n.name, &d, &i), n.rc) << n.name;
        if (n.rc == 0) {
            EXPECT_EQ(d, n.direction) << n.name;
            EXPECT_EQ(i, n.index) << n.name;
        } else {
            EXPECT_EQ(d, -1) << n.name;
        }
    }
}

TEST_F(ChartUpdates, ReplaceModeResizesTheGroup) {
    // Growing 2 to 4 points: the new ones start as point 1 without its label.
    BgGroup& gr = points(0, 2);
    // Point 1 is the last of the two and so the pattern for the added ones. No entry below sets x,
    // so the 7 found in point 3 can only have been copied from here.
    gr.DATA[1].X[0] = 7;
    ASSERT_EQ(data("north", {y(1), y(2), y(3), y(4)}), 0);
    ASSERT_EQ(gr.nData, 4);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(gr.DATA[j].Y[0], j + 1.0);
    EXPECT_EQ(gr.DATA[3].X[0], 7);
    // The pattern's label is not copied along, because two points holding one pointer would
    // release it twice.
    EXPECT_EQ(gr.DATA[2].LABEL_STRING, nullptr);
    EXPECT_STREQ(gr.DATA[1].LABEL_STRING, "p1");
    EXPECT_EQ(gr.DATA[1].nY, 1);  // no bit 3: the kind and y count stay

    // Shrinking drops points with their labels; no entries empty a group of a non-pie chart.
    const size_t before = kvs::blockCount(task);
    // Going from four points to one drops points 1 to 3, and the label "p1" goes with them, hence
    // fewer blocks than before.
    ASSERT_EQ(data("north", {y(9)}), 0);
    EXPECT_EQ(gr.nData, 1);
    EXPECT_LT(kvs::blockCount(task), before);
    ASSERT_EQ(data("north", {}), 0);
    EXPECT_EQ(gr.nData, 0);

    // An unknown group gives 1; counts outside 0 to 5 are refused, the group untouched.
    EXPECT_EQ(data("east", {y(1)}), 1);
    BgGroup& south = points(1, 3);
    SsbgDatumEntry bad = y(5);
    bad.nY = 6;
    // The valid entry stands before the bad one, yet point 0 keeps its 10: the counts are checked
    // before anything is written, so an update is taken whole or not at all.
    EXPECT_EQ(data("south", {y(1), bad}), 1);
    bad.nY = -1;
    EXPECT_EQ(data("south", {bad}), 1);
    EXPECT_EQ(south.nData, 3);
    EXPECT_EQ(south.DATA[0].Y[0], 10);
}

TEST_F(ChartUpdates, APieKeepsOnePoint) {
    // The type bits are cleared before the pie type is set, and the other flags stay as they were.
    chart->flags = (chart->flags & ~CHART_TYPE_MASK) | BG_CHART_PERCENT;
    BgGroup& gr = points(0, 3);
    // Three entries go in and only the first is used. Its second y is -1, which is not positive,
    // so 0 is stored; the 2.5 pushed next is kept although the entry's y count is 1.
    ASSERT_EQ(data("north", {y(5, -1.0), y(6), y(7)}), 0);
    ASSERT_EQ(gr.nData, 1);
    EXPECT_EQ(gr.DATA[0].Y[0], 5);
    EXPECT_EQ(gr.DATA[0].Y[1], 0);  // the second y only when positive
    ASSERT_EQ(data("north", {y(8, 2.5)}), 0);
    EXPECT_EQ(gr.DATA[0].Y[1], 2.5);
    // A pie update must bring an entry.
    EXPECT_EQ(data("north", {}), 1);
    EXPECT_EQ(gr.nData, 1);
    EXPECT_EQ(GEIsPieChart(uid, "Sales"), 1);
}

// The group starts with y 10 to 14 and labels p0 to p4. Two entries shift it by two: 12, 13, 14,
// then 100 and 101, with labels moving along and none on the new points. Seven entries exceed the
// five places: the first five, 100 to 104, are taken, 105 and 106 are dropped, and the labels stay
// put.
TEST_F(ChartUpdates, WatchModeScrollsAndEveryLabelKeepsOneOwner) {
    struct Case {
        int entries;
        std::vector<double> want;  // y of points 0 .. 4
        std::vector<const char*> labels;
    } cases[] = {
        {2, {12, 13, 14, 100, 101}, {"p2", "p3", "p4", nullptr, nullptr}},
        {7, {100, 101, 102, 103, 104}, {"p0", "p1", "p2", "p3", "p4"}},
    };
    for (const Case& k : cases) {
        BgGroup& gr = points(0, 5);
        gr.ENABLE_WATCH = 1;
        // Equal to the number of points, so the group keeps its size and only the scrolling is
        // tested.
        gr.NUM_BUFFERS = 5;
        std::vector<SsbgDatumEntry> e;
        for (int i = 0; i < k.entries; ++i) e.push_back(y(100 + i));
        ASSERT_EQ(data("north", e), 0);
        ASSERT_EQ(gr.nData, 5);
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(gr.DATA[j].Y[0], k.want[j]) << j;
            if (k.labels[j]) {
                EXPECT_STREQ(gr.DATA[j].LABEL_STRING, k.labels[j]) << j;
            } else {
                EXPECT_EQ(gr.DATA[j].LABEL_STRING, nullptr) << j;
            }
        }
    }
    // The buffer count sizes the group first; 0 empties it.
    BgGroup& gr = points(0, 3);
    gr.ENABLE_WATCH = 1;
    gr.NUM_BUFFERS = 0;
    ASSERT_EQ(data("north", {y(1)}), 0);
    EXPECT_EQ(gr.nData, 0);
    // Releasing the chart afterwards frees each label once (a shared one would fail here).
    geFreeChart(g, chart);
}

TEST_F(ChartUpdates, PieQueriesAndGroupRemoval) {
    EXPECT_EQ(GEIsPieChart(uid, "Sales"), 0);
    EXPECT_EQ(GEIsPieChart(uid, "Costs"), GE_MSG_NO_SUCH_CHART);
    EXPECT_EQ(GEDeletePieGroup(uid, "Costs", "north"), GE_MSG_NO_SUCH_CHART);
    EXPECT_EQ(GEDeletePieGroup(uid, "Sales", "east"), GE_MSG_NO_SUCH_GROUP);
    EXPECT_EQ(GEDeletePieGroup(uid, "Sales", "north"), 0);  // not a pie: removed all the same
    // Once "north" is gone "south" moves down to index 0, so an index kept from before a removal
    // no longer fits. The lookup wants the whole name: "sout" is not found, and a null name gives
    // 1 as well.
    ASSERT_EQ(chart->nGroups, 1);
    EXPECT_STREQ(chart->groups[0].name, "south");
    int index = -1;
    EXPECT_EQ(getGroupIndex(g, chart, "south", &index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(getGroupIndex(g, chart, "sout", &index), 1);
    EXPECT_EQ(getGroupIndex(g, chart, nullptr, &index), 1);
}

TEST_F(ChartUpdates, ChartExtentIsTheFrame) {
    chart->frameRect[0] = 100;
    chart->frameRect[1] = 200;
    chart->frameRect[2] = 3100;
    chart->frameRect[3] = 2200;
    GRect r{};
    // Charts are numbered from 1 here, and 1 means found. That is the reverse of the update
    // services, where 0 is success.
    ASSERT_EQ(grGetChartExtent(g, 1, &r), 1);
    EXPECT_EQ(r.x0, 100);
    EXPECT_EQ(r.y1, 2200);
    EXPECT_EQ(grGetChartExtent(g, 2, &r), 0);
    EXPECT_EQ(grGetChartExtent(g, 0, &r), 0);
}

// Z values scroll into a watched group without changing its z count; a replaced point takes the
// count the entry brings.
TEST_F(ChartUpdates, AWatchedPointKeepsItsZCountAReplacedOneTakesTheEntrys) {
    // A point in array form. Slot 6 holds two z values, which is where the z count of 2 checked
    // below comes from.
    auto point = [] {
        DataPtr p = KvMakeArray(7);
        p = KvAddDataToArray(p, 4, KvAddFloatToArray(KvMakeArray(1), 0, 0.0));
        p = KvAddDataToArray(p, 5, KvAddFloatToArray(KvMakeArray(1), 0, 1.0));
        DataPtr z = KvAddFloatToArray(KvMakeArray(2), 0, 7.0);
        return KvAddDataToArray(p, 6, KvAddFloatToArray(z, 1, 8.0));
    };
    // Slot 17 switches watching: -1 turns it on, so the next push scrolls, and 0 turns it off, so
    // the next push replaces. The array stays the caller's and is released here after reading.
    auto settings = [&](bool withData, long watch) {
        DataPtr a = KvMakeArray(18);
        if (withData) {
            DataPtr d = KvMakeArray(3);
            for (int i = 0; i < 3; ++i) d = KvAddDataToArray(d, i, point());
            a = KvAddDataToArray(a, 10, d);
        }
        a = KvAddIntToArray(a, 16, 3);
        a = KvAddIntToArray(a, 17, watch);
        EXPECT_EQ(extractGroupInfoFromORN(g, a, chart, &chart->groups[0]), 0);
        KvFreeData(a);
    };
    settings(true, -1);
    BgGroup& gr = chart->groups[0];
    ASSERT_EQ(gr.nData, 3);
    ASSERT_EQ(gr.DATA[2].nZ, 2);
    SsbgDatumEntry e{};
    e.flags = SSBG_DATUM_Z_SET;
    e.nZ = 1;
    e.Z[0] = 9;
    ASSERT_EQ(data("north", {e}), 0);
    // In watch mode the single entry lands in the last of three points. Its z count of 1 is
    // ignored and the point keeps 2; the same entry in replace mode leaves one point with count 1.
    EXPECT_EQ(gr.DATA[2].Z[0], 9.0);
    EXPECT_EQ(gr.DATA[2].nZ, 2);
    settings(false, 0);
    ASSERT_EQ(data("north", {e}), 0);
    ASSERT_EQ(gr.nData, 1);
    EXPECT_EQ(gr.DATA[0].Z[0], 9.0);
    EXPECT_EQ(gr.DATA[0].nZ, 1);
}

}  // namespace
