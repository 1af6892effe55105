// The macro forms of data groups, data points and trend lines, series types by name and new
// group names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "chart/chart.h"
#include "chart/model/chartforms_testing.h"
#include "kvstandin.h"

namespace {

using charttest::setType;
using charttest::slotChart;
using charttest::text;
using namespace formtest;

// The series type is a five-bit field inside the group's flags, so the shift and the mask together
// keep the neighbouring flags out of the compared number.
int typeOf(const BgGroup& g) {
    return static_cast<int>((g.flags >> GROUP_TYPE_SHIFT) & 0x1f);
}
int kindOf(const BgDatum& d) {
    return static_cast<int>(d.flags & DATUM_DISPLAY_TYPE_MASK);
}

// Gives every test a new chart in the member chart, which the helpers below read. A test that
// wants other axes or groups assigns its own chart to that member before it calls them.
class GroupForms : public FormDoc {
protected:
    void SetUp() override {
        FormDoc::SetUp();
        // With 1000 steps to the unit, an offset of 0.5 in a macro value is stored as 500 and
        // written back as 0.5.
        gfx->unitMils = 1000;
        gfx->unitDecimals = 3;
        chart = slotChart(gfx, BG_CHART_CAT_VAL, 2, 2, 1, 1);
    }
    // The record starts zeroed except for BG_DATUM_SPAN, so what a test finds in the values,
    // offsets and labels was put there by the reader.
    BgDatum datum(DataPtr in) {
        BgDatum d{};
        d.flags = BG_DATUM_SPAN;
        extractDatumFromORN(gfx, keep(in), chart, &d);
        return d;
    }
    std::string datumOut(BgDatum& d) {
        DataPtr out = nullptr;
        createDatumForORN(gfx, &d, &out);
        return show(keep(out));
    }
    std::string groupOut(BgGroup& g) {
        DataPtr out = nullptr;
        createGroupInfoForORN(gfx, chart, &g, &out);
        return show(keep(out));
    }
    // Gives the group n points, point i with y value i and the label "Li".
    void points(BgGroup& g, int n) {
        g.nData = n;
        // The points share one block while every label gets its own, so the block counts in the
        // tests below go up or down by one for each label made or freed.
        g.DATA = charttest::zeroed<BgDatum>(gfx, static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            g.DATA[i].nY = 1;
            g.DATA[i].Y[0] = i;
            g.DATA[i].LABEL_STRING = text(gfx, ("L" + std::to_string(i)).c_str());
        }
    }
    // The y values and labels of the points, and whether every label has one owner.
    std::string window(BgGroup& g) {
        std::string s;
        std::set<char*> owners;
        for (int i = 0; i < g.nData; ++i) {
            const BgDatum& d = g.DATA[i];
            s += (i ? " " : "") + (d.nY ? std::to_string(static_cast<int>(d.Y[0])) : std::string("n"));
            s += d.LABEL_STRING ? std::string("/") + d.LABEL_STRING : "";
            // The set holds pointers, not texts: two points with equal labels in separate blocks
            // pass, while two points holding the same block are marked, since freeing both would
            // free that block twice.
            if (d.LABEL_STRING && !owners.insert(d.LABEL_STRING).second) s += "(shared)";
        }
        return s;
    }
    // Builds a group value that is absent except for the new points in element 10, the window size
    // in element 16 and the -1 in element 17 that turns watch mode on.
    DataPtr watch(int buffers, DataPtr data) {
        return sized(18, {{10, data}, {16, I(buffers)}, {17, I(-1)}});
    }
    // Element 4 is given as an empty list on purpose: a point whose X is absent is read as a null
    // point, which would hide the y value the test wants to see.
    DataPtr entry(int y, const char* label = nullptr) {
        return sized(7, {{2, label ? S(label) : nullptr}, {5, A({I(y)})}, {4, A({})}, {6, A({})}});
    }
    BgChart* chart = nullptr;
};

// A name is matched by its beginning: "barn" gets the type of bar, while "a bar" begins with no
// type name and gets 0.
TEST_F(GroupForms, SeriesTypesByPrefix) {
    struct Case {
        DataPtr in;
        int type;
    } cases[] = {{S("stacked custom bar"), 11},
                 {S("stacked bar"), 10},
                 {S("percentage strata"), 19},
                 {S("pies"), 8},
                 {S("barn"), 2},
                 {S("a bar"), 0},
                 {I(2), 0},
                 {nullptr, 0}};
    for (const Case& c : cases) {
        // Type 9 is none of the expected results, so a 0 shows that an unknown name, a number or
        // an absent value clears the old type instead of leaving it. The hidden flag beside it has
        // to survive.
        uint32_t flags = GROUP_HIDDEN | (9u << GROUP_TYPE_SHIFT);
        extractDataTypeFromORN(gfx, keep(c.in), &flags);
        EXPECT_EQ(static_cast<int>((flags >> GROUP_TYPE_SHIFT) & 0x1f), c.type) << show(c.in);
        EXPECT_TRUE(flags & GROUP_HIDDEN);
    }
}

TEST_F(GroupForms, DataPointValuesAndKinds) {
    // One element that is no number spoils the whole Y list: the count becomes 0 and the point
    // null, although the 1 and 2 read before the "x" are already in Y.
    BgDatum d = datum(sized(7, {{4, A({I(1)})}, {5, A({I(1), I(2), S("x"), I(4)})}, {6, F(3)}}));
    EXPECT_EQ(d.nY, 0);
    EXPECT_EQ(kindOf(d), BG_DATUM_NULL);
    EXPECT_EQ(d.Y[0], 1.0);
    EXPECT_EQ(d.Y[1], 2.0);
    EXPECT_EQ(d.nZ, 1);
    // The same spoiled list together with the word "gap" gives a gap, so the named kind wins over
    // the null kind that a missing value causes.
    d = datum(sized(7, {{3, S("gap")}, {4, A({I(1)})}, {5, A({I(1), I(2), S("x"), I(4)})}, {6, A({})}}));
    EXPECT_EQ(kindOf(d), BG_DATUM_GAP);
    // The word "null" alone does not make a null point: with all three lists readable the point is
    // plotted.
    d = datum(sized(
        7, {{3, S("null")}, {4, A({I(1), I(2), I(3), I(4), I(5), I(6), I(7)})}, {5, A({})}, {6, A({})}}));
    EXPECT_EQ(kindOf(d), BG_DATUM_PLOT);
    EXPECT_EQ(d.nX, 5);  // five kept of seven
    EXPECT_EQ(d.nY, 0);  // an empty list is no missing value
    d = datum(sized(7, {{5, A({I(1)})}, {6, A({})}}));
    EXPECT_EQ(kindOf(d), BG_DATUM_NULL);  // X absent
    d = datum(nullptr);
    EXPECT_EQ(kindOf(d), BG_DATUM_NULL);
}

TEST_F(GroupForms, DataPointLabelsAndOffsetsRoundTrip) {
    // Only the x offset is given, so only its flag may be set; that flag is what tells an offset
    // of 0 from none.
    BgDatum d =
        datum(sized(7, {{0, F(0.5)}, {2, A({S("a"), S("b")})}, {4, A({I(1), I(2)})}, {5, F(7)}, {6, A({})}}));
    EXPECT_STREQ(d.LABEL_STRING, "a\nb");
    EXPECT_EQ(d.LABEL_X_OFFSET, 500);
    EXPECT_TRUE(d.flags & DATUM_X_OFFSET_SET);
    EXPECT_FALSE(d.flags & DATUM_Y_OFFSET_SET);
    // The output is in normal form rather than a copy of the input: the single number 7 returns as
    // the list [7], the empty Z list as an absent element, and the missing kind as 'plot'.
    EXPECT_EQ(datumOut(d), "[0.5,-,['a','b'],'plot',[1,2],[7],-]");
    // A newline at the end counts as a separator, so "end\n" is written as two lines, the second
    // one empty.
    d = datum(sized(7, {{2, S("end\n")}, {4, A({})}, {5, A({})}, {6, A({})}}));
    EXPECT_EQ(datumOut(d), "[-,-,['end',''],'plot',-,-,-]");
    // An empty array of lines gives an empty label, not a null one.
    d = datum(sized(7, {{2, A({})}, {4, A({})}, {5, A({})}, {6, A({})}}));
    EXPECT_STREQ(d.LABEL_STRING, "");
}

TEST_F(GroupForms, NewGroupNames) {
    auto name = [&](const char* given) {
        // The name comes back in a block that the caller frees; null means that the name was
        // refused.
        char* n = createNewGroupName(gfx, chart, given);
        std::string s = n ? n : "null";
        gfree(gfx, n);
        return s;
    };
    // The free number is sought from the group count plus one: with two groups 3 is tried first
    // and is taken, which gives 4. Asking for "3" outright is refused because "data 3" exists.
    BgChart* two = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 2);
    std::snprintf(two->groups[0].name, BG_NAME_SIZE, "data 1");
    std::snprintf(two->groups[1].name, BG_NAME_SIZE, "data 3");
    chart = two;
    EXPECT_EQ(name(nullptr), "data 4");
    EXPECT_EQ(name("3"), "null");
    EXPECT_EQ(name("sales"), "data sales");
    // With one group the first number tried is 2, and it is free. That "data 1" is free as well
    // does not matter.
    BgChart* one = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, 1);
    std::snprintf(one->groups[0].name, BG_NAME_SIZE, "data 3");
    chart = one;
    EXPECT_EQ(name(nullptr), "data 2");
    // The longest name that fits: five characters of "data ", BG_NAME_SIZE - 6 more and the NUL
    // fill the field exactly.
    EXPECT_EQ(name(std::string(BG_NAME_SIZE - 6, 'x').c_str()), "data " + std::string(BG_NAME_SIZE - 6, 'x'));
    EXPECT_EQ(name(std::string(BG_NAME_SIZE - 5, 'x').c_str()), "null");  // no room for its NUL
}

TEST_F(GroupForms, GroupSettingsInAndOut) {
    BgGroup& g = chart->groups[0];
    DataPtr in = sized(18, {{0, S("custom bar")},
                            {1, I(0)},
                            {3, S("axis x1")},
                            {4, S("axis x0")},
                            {5, S("axis z0")},
                            {6, F(0.25)},
                            {8, S("value & percent")},
                            {11, A({S("Sales"), S("East")})},
                            {12, I(7)},
                            {14, I(3)},
                            {16, I(12)},
                            {17, I(-1)}});
    // Set beforehand so that the check after the read proves the reader cleared it.
    g.flags |= GROUP_PASS_MARK;
    ASSERT_EQ(extractGroupInfoFromORN(gfx, keep(in), chart, &g), 0);
    EXPECT_EQ(typeOf(g), BG_GROUP_BAR);  // custom bar without a part name
    // The record counts stacks from 1 and macros from 0: the 0 in element 1 is stored as 1 and
    // written as 0 again. A stored 0 means no stack and is written as an absent element, as the
    // end of this test shows.
    EXPECT_EQ(g.STACK_ID, 1);
    EXPECT_EQ(g.X_AXIS, 1);
    EXPECT_EQ(g.Y_AXIS, 0);  // an x axis named for y changes nothing
    EXPECT_EQ(g.ENABLE_WATCH, 1);
    EXPECT_FALSE(g.flags & GROUP_PASS_MARK);
    // Not every setting returns as it went in: element 12 goes in as 7 and comes out as 3, and
    // element 14 goes in as 3 and comes out as 1.
    EXPECT_EQ(groupOut(g),
              "['bar',0,-,'axis x1','axis y0','axis z0',0.25,0,'value & "
              "percent',['Unstyled',-,0,0,-,-,-,-,-,-,-,-,0,0],[],"
              "['Sales','East'],3,-,1,-,12,-1]");

    BgGroup& h = chart->groups[0];
    // This is the same record as g, so the read works on top of the settings above. The part name
    // in element 2 is what makes the type a custom bar this time.
    extractGroupInfoFromORN(gfx, keep(sized(18, {{0, S("custom bar")}, {2, S("star")}, {8, S("pie")}})),
                            chart, &h);
    EXPECT_EQ(typeOf(h), BG_GROUP_CUSTOM_BAR);
    EXPECT_EQ((h.flags >> GROUP_LABEL_TYPE_SHIFT) & 7, 0u);  // an unknown label kind: none
    setType(h, BG_GROUP_STACKED_BAR);
    h.STACK_ID = 0;
    extractGroupInfoFromORN(gfx, keep(sized(18, {})), chart, &h);
    EXPECT_EQ(h.STACK_ID, 1);  // a stacked bar always has a stack
    h.STACK_ID = 0;
    h.ENABLE_WATCH = 1;
    DataPtr out = nullptr;
    createGroupInfoForORN(gfx, chart, &h, &out);
    EXPECT_EQ(show(KvArrayElement(keep(out), 1)), "-");
    EXPECT_EQ(show(KvArrayElement(out, 17)), "-1");
    // A value that is no array is refused with 1.
    EXPECT_EQ(extractGroupInfoFromORN(gfx, keep(S("no array")), chart, &h), 1);
}

TEST_F(GroupForms, WatchModeScrollsWithOneOwnerPerLabel) {
    BgGroup& g = chart->groups[0];
    points(g, 5);
    // Macro values are blocks of the same task: made before counting.
    DataPtr two = keep(watch(5, A({entry(10, "new"), entry(11)})));
    DataPtr seven =
        keep(watch(5, A({entry(20), entry(21), nullptr, entry(23), entry(24), entry(25), entry(26)})));
    const size_t blocks = kvs::blockCount(gfx->pid);
    extractGroupInfoFromORN(gfx, two, chart, &g);
    // Five points and two new ones exceed the window of five by two, so the two oldest leave at
    // the front and the new ones join at the end.
    EXPECT_EQ(window(g), "2/L2 3/L3 4/L4 10/new 11");
    EXPECT_EQ(kvs::blockCount(gfx->pid), blocks - 1);  // L0 and L1 freed, "new" made

    extractGroupInfoFromORN(gfx, seven, chart, &g);
    EXPECT_EQ(window(g), "20 21 n 23 24");  // nothing moves; entries 5 and 6 not used
    // The second read frees the four labels still there, L2, L3, L4 and "new", and makes none: 1 +
    // 4 = 5 blocks fewer than at the count.
    EXPECT_EQ(kvs::blockCount(gfx->pid), blocks - 5);
}

TEST_F(GroupForms, WatchWindowGrowsWithUnlabelledCopiesAndShrinks) {
    BgGroup& g = chart->groups[0];
    points(g, 3);
    extractGroupInfoFromORN(gfx, keep(watch(6, A({}))), chart, &g);
    // The three added places repeat the old points from the start. The copies carry no label,
    // because a label block may belong to one point only.
    EXPECT_EQ(window(g), "0/L0 1/L1 2/L2 0 1 2");
    extractGroupInfoFromORN(gfx, keep(watch(6, A({entry(9)}))), chart, &g);
    EXPECT_EQ(window(g), "1/L1 2/L2 0 1 2 9");
    DataPtr shrink = keep(watch(2, A({})));
    const size_t blocks = kvs::blockCount(gfx->pid);
    extractGroupInfoFromORN(gfx, shrink, chart, &g);
    // Shrinking cuts at the end: the first two points stay, and the newest, 9, is among the four
    // dropped.
    EXPECT_EQ(window(g), "1/L1 2/L2");
    EXPECT_EQ(kvs::blockCount(gfx->pid), blocks);  // no label among those dropped
    extractGroupInfoFromORN(gfx, keep(watch(-3, A({entry(5, "x")}))), chart, &g);
    EXPECT_EQ(window(g), "5/x");  // no window: replace mode
}

TEST_F(GroupForms, ReplaceModeReleasesEveryOldLabel) {
    BgGroup& g = chart->groups[0];
    points(g, 4);
    // Element 17 is absent, so watch mode stays off and the two entries replace all four points
    // instead of joining them.
    DataPtr in = keep(sized(18, {{10, A({entry(7, "x"), nullptr})}}));
    const size_t blocks = kvs::blockCount(gfx->pid);
    extractGroupInfoFromORN(gfx, in, chart, &g);
    ASSERT_EQ(g.nData, 2);
    EXPECT_EQ(window(g), "7/x n");
    EXPECT_EQ(kindOf(g.DATA[1]), BG_DATUM_NULL);
    // Four old labels are freed and one, "x", is made.
    EXPECT_EQ(kvs::blockCount(gfx->pid), blocks - 3);
}

TEST_F(GroupForms, TrendFormatsKeepThirteenCoefficients) {
    BgGroup& g = chart->groups[0];
    // A sentinel: storing all fifteen coefficients would write beyond the array of thirteen, and
    // damage to this field would show it.
    g.LEGEND_STRING = text(gfx, "after the trend record");
    DataPtr many = KvMakeArray(15);
    for (int i = 0; i < 15; ++i) many = KvAddFloatToArray(many, i, i + 0.5);
    ASSERT_EQ(extractTrendFormatFromORN(gfx, &g.TREND, keep(A({S("polynomial"), I(3), F(0.9), many}))), 0);
    EXPECT_EQ(g.TREND.nCorrelations, 13);
    EXPECT_EQ(g.TREND.CORRELATIONS[12], 12.5);
    EXPECT_STREQ(g.LEGEND_STRING, "after the trend record");
    // An unknown type and absent elements leave the stored type, 3 and 0.9 as they were; the
    // coefficient list that is given replaces the old one completely.
    extractTrendFormatFromORN(gfx, &g.TREND, keep(A({S("cubic"), nullptr, nullptr, A({F(2), F(3)})})));
    EXPECT_EQ(g.TREND.TYPE, BG_TREND_POLYNOMIAL);
    DataPtr out = nullptr;
    createTrendFormatForORN(gfx, &out, &g.TREND);
    EXPECT_EQ(show(keep(out)), "['polynomial',3,0.9,[2,3]]");
    // With no coefficients the element is written as absent, not as an empty list.
    g.TREND.nCorrelations = 0;
    createTrendFormatForORN(gfx, &out, &g.TREND);
    EXPECT_EQ(show(keep(out)), "['polynomial',3,0.9,-]");
    // The group form carries the trend record in element 15 once the group is a trend line; for
    // the bar group tested above that element is absent.
    setType(g, BG_GROUP_TRENDLINE);
    createGroupInfoForORN(gfx, chart, &g, &out);
    EXPECT_EQ(show(KvArrayElement(keep(out), 15)), "['polynomial',3,0.9,-]");
    EXPECT_EQ(extractTrendFormatFromORN(gfx, &g.TREND, nullptr), 1);
}

}  // namespace
