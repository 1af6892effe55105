/*
 * Runs the chart macros' axis, group, data point and trend handlers on a real chart record and
 * checks three things: the error text, the value handed back and what changed in the document.
 * Each test calls a handler through run, which gives the error as a string (empty for none) and
 * leaves the value in result. The modified mark and the count of dialog notices build up during a
 * test, so unmodify is called before a step whose own mark is to be seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/chartbuiltins_testing.h"

namespace {

// Each test starts with a chart "c" that has one axis of each direction (x0, y0, z0) and no
// groups.
class ChartAxisBuiltins : public ChartDoc {
protected:
    void SetUp() override {
        ChartDoc::SetUp();
        make("c");
    }
    // A group description of the series type with data points of these x and y values.
    static DataPtr groupOf(const char* type, std::vector<std::pair<double, double>> points,
                           const char* trend = nullptr) {
        // Only the elements the tests need are filled: 0 the type, 10 the points, 15 the trend. In
        // a point, element 3 is the kind, 4 the list of x values and 5 the list of y values.
        DataPtr data = KvMakeArray(0);
        long i = 0;
        for (auto [x, y] : points)
            data =
                KvAddDataToArray(data, i++, A({nullptr, nullptr, nullptr, S("plot"), A({F(x)}), A({F(y)})}));
        DataPtr g = A({S(type)});
        g = KvAddDataToArray(g, 10, data);
        if (trend) g = KvAddDataToArray(g, 15, A({S(trend), I(2)}));
        return g;
    }
    // Gives back the name the group was stored under, not the one passed in: "Sales" comes back as
    // "data Sales". Later lookups need that full name.
    std::string addGroup(const char* name, DataPtr description) {
        EXPECT_EQ(run(grChartCreateGroup, A({S("c"), name ? S(name) : nullptr, description})), "");
        return str();
    }
};

// The number is read as a value, so x00 finds axis 0, while x1 fails because the chart has only
// x0. Both handlers look the axis up in the same way but report a missing one with different
// messages.
TEST_F(ChartAxisBuiltins, AxisNamesNeedANumberInRange) {
    const struct {
        const char* name;
        bool known;
    } cases[] = {{"axis x", false}, {"axis x-1", false}, {"axis x1", false}, {"axis w0", false},
                 {"axis x0", true}, {"axis x00", true},  {"axis y0", true},  {"axis z0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(grChartGetAxis, A({S("c"), S(c.name)})), c.known ? "" : err(GE_MSG_NO_SUCH_AXIS));
        // An empty description is accepted and changes nothing that matters here; leaving it out
        // would give GE_MSG_BAD_AXIS for the known names.
        EXPECT_EQ(run(grChartSetAxis, A({S("c"), S(c.name), A({})})),
                  c.known ? "" : err(GE_MSG_UNKNOWN_AXIS));
    }
    EXPECT_EQ(run(grChartGetAxis, A({S("c"), S("axis x0")})), "");
    EXPECT_EQ(KvArraySize(result), 37);
    // The chart is looked up before the axis, so an unknown chart is reported even with a good
    // axis name.
    EXPECT_EQ(run(grChartGetAxis, A({S("d"), S("axis x0")})), err(GE_MSG_NO_SUCH_CHART));
}

TEST_F(ChartAxisBuiltins, CreateAxisGoesByTheKindsFirstCharacter) {
    EXPECT_EQ(run(grChartCreateAxis, A({S("c"), S("w"), A({})})), err(GE_MSG_BAD_AXIS_KIND));
    // A number is no text, so it counts as a missing kind.
    EXPECT_EQ(run(grChartCreateAxis, A({S("c"), I(1), A({})})), err(GE_MSG_BAD_AXIS_KIND));
    EXPECT_EQ(run(grChartCreateAxis, A({S("c")})), err(GE_MSG_BAD_AXIS_KIND));
    // The kind is checked before anything is made, so the three refusals leave both the axis count
    // and the modified mark alone.
    EXPECT_EQ(chart()->nXAxes, 1);
    EXPECT_FALSE(modified());
    EXPECT_EQ(run(grChartCreateAxis, A({S("c"), S("xylophone"), A({})})), "");
    // The number in the name is the new count less one: two x axes give x1.
    EXPECT_EQ(str(), "axis x1");
    EXPECT_EQ(chart()->nXAxes, 2);
    EXPECT_TRUE(modified());
    // A missing description is refused, and the axis stays.
    EXPECT_EQ(run(grChartCreateAxis, A({S("c"), S("y")})), err(GE_MSG_BAD_AXIS));
    EXPECT_EQ(chart()->nYAxes, 2);
    run(grChartGetAxes, A({S("c")}));
    EXPECT_EQ(texts(KvArrayElement(result, 0)), (std::vector<std::string>{"axis x0", "axis x1"}));
    EXPECT_EQ(texts(KvArrayElement(result, 1)), (std::vector<std::string>{"axis y0", "axis y1"}));
    EXPECT_EQ(texts(KvArrayElement(result, 2)), (std::vector<std::string>{"axis z0"}));
}

// The handler compares the axis count before and after. When the last axis of a direction is kept,
// the count stays 1, so there is no error and no modified mark, and the list still comes back.
TEST_F(ChartAxisBuiltins, DestroyingTheOnlyAxisOfAKindKeepsIt) {
    EXPECT_EQ(run(grChartDestroyAxis, A({S("c"), S("axis y0")})), "");
    EXPECT_EQ(chart()->nYAxes, 1);
    EXPECT_EQ(texts(KvArrayElement(result, 1)), (std::vector<std::string>{"axis y0"}));
    EXPECT_FALSE(modified());
    run(grChartCreateAxis, A({S("c"), S("y"), A({})}));
    // Making the axis marked the document; clearing that lets the check below see the mark of the
    // removal alone.
    unmodify();
    EXPECT_EQ(run(grChartDestroyAxis, A({S("c"), S("axis y1")})), "");
    EXPECT_EQ(chart()->nYAxes, 1);
    EXPECT_TRUE(modified());
    EXPECT_EQ(run(grChartDestroyAxis, A({S("c"), S("axis y1")})), err(GE_MSG_UNKNOWN_AXIS));
}

// The full setter returns its error before it reports a change. The line and label setters ignore
// their reader's answer, so even a missing description counts as a change.
TEST_F(ChartAxisBuiltins, AxisSettersMarkAndNotifyAndOnlySetAxisRejects) {
    EXPECT_EQ(run(grChartSetAxis, A({S("c"), S("axis x0")})), err(GE_MSG_BAD_AXIS));
    EXPECT_FALSE(modified());
    for (auto h : {grChartSetAxisLine, grChartSetAxisLabels}) {
        unmodify();
        EXPECT_EQ(run(h, A({S("c"), S("axis x0")})), "");
        EXPECT_EQ(result, nullptr);
        EXPECT_TRUE(modified());
        EXPECT_EQ(run(h, A({S("c"), S("axis x9")})), err(GE_MSG_NO_SUCH_AXIS));
    }
    // One notice from each of the two successful calls; the refused SetAxis and the two calls for
    // x9 return before any is sent.
    EXPECT_EQ(pokes(POKE_CHART), 2u);
    const struct {
        Handler h;
        long size;
    } getters[] = {{grChartGetAxisLine, 23}, {grChartGetAxisLabels, 15}};
    for (const auto& g : getters) {
        EXPECT_EQ(run(g.h, A({S("c"), S("axis y0")})), "");
        EXPECT_EQ(KvArraySize(result), g.size);
        EXPECT_EQ(run(g.h, A({S("c"), S("axis")})), err(GE_MSG_NO_SUCH_AXIS));
    }
}

TEST_F(ChartAxisBuiltins, GroupNamesAreMadeFromTheGivenNameOrCountedOn) {
    EXPECT_EQ(addGroup("Sales", groupOf("bar", {{0, 1}})), "data Sales");
    EXPECT_TRUE(modified());
    // The clash is between the made names: a second "Sales" would also become "data Sales".
    EXPECT_EQ(run(grChartCreateGroup, A({S("c"), S("Sales"), groupOf("bar", {})})),
              err(GE_MSG_GROUP_NAME_USED));
    EXPECT_EQ(chart()->nGroups, 1);
    // Removed so that the numbering below starts from groups 1 and 3 alone.
    run(grChartDestroyGroup, A({S("c"), S("data Sales")}));
    addGroup("1", groupOf("bar", {}));
    addGroup("3", groupOf("bar", {}));
    // A group without a name counts on from the highest number: with 1 and 3 in use it becomes 4,
    // although 2 is free.
    EXPECT_EQ(addGroup(nullptr, groupOf("bar", {})), "data 4");
    // Without a description nothing is made.
    EXPECT_EQ(run(grChartCreateGroup, A({S("c"), S("none")})), "");
    EXPECT_EQ(chart()->nGroups, 3);
    run(grChartGetGroups, A({S("c")}));
    EXPECT_EQ(texts(), (std::vector<std::string>{"data 1", "data 3", "data 4"}));
}

// The handler sets the buffer count before it reads the description, which may replace it, but
// copies the chart's default attributes afterwards. This description gives no buffer count, so 50
// stays.
TEST_F(ChartAxisBuiltins, ANewGroupStartsUnbuiltWithTheDefaultSets) {
    chart()->defaultAttr.fillFg = 9;
    // The mask bit goes with the value and marks fillFg as set in the chart's defaults.
    chart()->defaultAttr.mask0 |= 1u << AW_fillFg;
    addGroup("g", groupOf("line", {{0, 1}, {1, 2}}));
    const BgGroup& g = chart()->groups[0];
    EXPECT_EQ(g.builtIndex, -1);
    EXPECT_TRUE(g.flags & GROUP_CHANGED);
    EXPECT_EQ((g.flags >> GROUP_LABEL_ALIGNMENT_SHIFT) & 3, 1u);
    EXPECT_EQ(g.NUM_BUFFERS, 50);
    EXPECT_EQ(g.dataAttr.fillFg, 9);
    EXPECT_EQ(g.labelAttr.fillFg, 9);
    EXPECT_EQ(g.nData, 2);
    EXPECT_EQ(run(grChartGetGroup, A({S("c"), S("data g")})), "");
    EXPECT_EQ(KvArraySize(result), 18);
    // The buffer count is element 16 of the group's report.
    EXPECT_EQ(KvIntFromArray(result, 16), 50);
    // The short name given at creation does not find the group; its stored name is "data g".
    EXPECT_EQ(run(grChartGetGroup, A({S("c"), S("g")})), err(GE_MSG_NO_SUCH_GROUP));
}

// The text leaves a destroyed group (and a made or destroyed axis) unmarked, so closing the
// document would lose the change; each marks the document here.
TEST_F(ChartAxisBuiltins, SetAndDestroyGroupMarkTheDocument) {
    addGroup("a", groupOf("bar", {}));
    addGroup("b", groupOf("bar", {}));
    unmodify();
    EXPECT_EQ(run(grChartSetGroup, A({S("c"), S("data a"), A({S("line")})})), "");
    EXPECT_EQ((chart()->groups[0].flags >> GROUP_TYPE_SHIFT) & 0x1f, static_cast<uint32_t>(BG_GROUP_LINE));
    EXPECT_TRUE(modified());
    // Only the setter sends a chart notice; making and destroying groups marks the document
    // without one.
    EXPECT_EQ(pokes(POKE_CHART), 1u);
    EXPECT_EQ(run(grChartSetGroup, A({S("c"), S("data z")})), err(GE_MSG_NO_SUCH_GROUP));
    unmodify();
    EXPECT_EQ(run(grChartDestroyGroup, A({S("c"), S("data a")})), "");
    EXPECT_EQ(texts(), (std::vector<std::string>{"data b"}));
    EXPECT_TRUE(modified());
    run(grChartDestroyGroup, A({S("c"), S("data b")}));
    EXPECT_EQ(chart()->nGroups, 0);
    // Removing the last group frees the array and clears the pointer, and the lookup that follows
    // must cope with a chart without groups.
    EXPECT_EQ(chart()->groups, nullptr);
    EXPECT_EQ(run(grChartDestroyGroup, A({S("c"), S("data b")})), err(GE_MSG_NO_SUCH_GROUP));
}

TEST_F(ChartAxisBuiltins, DataPointIndexesAreCheckedBothWays) {
    addGroup("g", groupOf("line", {{0, 1}, {1, 2}}));
    unmodify();
    // Two points make 0 and 1 the valid indexes, so 2 is the first one past the end.
    EXPECT_EQ(run(grChartSetDatum, A({S("c"), S("data g"), I(2), A({})})), err(GE_MSG_DATUM_RANGE));
    EXPECT_EQ(run(grChartSetDatum, A({S("c"), S("data g"), I(-1), A({})})), err(GE_MSG_DATUM_RANGE));
    // The getter refuses the same index with a different message from the setter's.
    EXPECT_EQ(run(grChartGetDatum, A({S("c"), S("data g"), I(2)})), err(GE_MSG_CHART_NO_TITLE));
    EXPECT_EQ(run(grChartGetDatum, A({S("c"), S("data h"), I(0)})), err(GE_MSG_NO_SUCH_GROUP));
    EXPECT_FALSE(modified());
    EXPECT_EQ(run(grChartSetDatum, A({S("c"), S("data g"), I(1),
                                      A({nullptr, nullptr, nullptr, S("plot"), A({F(5)}), A({F(7)})})})),
              "");
    EXPECT_DOUBLE_EQ(chart()->groups[0].DATA[1].Y[0], 7);
    EXPECT_TRUE(modified());
    // A changed point marks the document but sends no dialog notice, unlike a changed group.
    EXPECT_EQ(pokes(POKE_CHART), 0u);
    EXPECT_EQ(run(grChartGetDatum, A({S("c"), S("data g"), I(1)})), "");
    EXPECT_EQ(KvArraySize(result), 7);
}

// A value that is not a number (or a list of values not given) makes the point null unless a
// kind of its own (gap, span, substitute) is named; "plot" and "null" name none.
TEST_F(ChartAxisBuiltins, APointWithAValueMissingIsNullUnlessItsKindIsNamed) {
    addGroup("g", groupOf("line", {{0, 1}}));
    const struct {
        const char* given;
        bool missing;
        const char* kind;
    } cases[] = {{"plot", true, "null"},
                 {"null", true, "null"},
                 {"gap", true, "gap"},
                 {"null", false, "plot"},
                 {"span", false, "span"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.given) + (c.missing ? " missing" : ""));
        // One text among the y values spoils the whole list: nY becomes 0, not 1, though the first
        // value is a number.
        DataPtr y = c.missing ? A({F(1), S("x")}) : A({F(1), F(2)});
        DataPtr point = A({nullptr, nullptr, nullptr, S(c.given), A({F(5)}), y, A({F(0)})});
        EXPECT_EQ(run(grChartSetDatum, A({S("c"), S("data g"), I(0), point})), "");
        EXPECT_EQ(chart()->groups[0].DATA[0].nY, c.missing ? 0 : 2);
        run(grChartGetDatum, A({S("c"), S("data g"), I(0)}));
        EXPECT_STREQ(KvStrPtrFromArray(result, 3), c.kind);
    }
}

// Each axis element of a group names an axis of its own direction; another direction's name is
// ignored rather than taken as an index.
TEST_F(ChartAxisBuiltins, AGroupTakesOnlyAxisNamesOfEachElementsDirection) {
    // A second x axis makes index 1 valid, so that a kept 1 can be told from a 0 taken by mistake.
    EXPECT_EQ(run(grChartCreateAxis, A({S("c"), S("x"), A({})})), "");
    addGroup("g", groupOf("line", {{0, 1}}));
    // Gives elements 3 and 4 only, the x and y axis names.
    auto setAxes = [&](const char* x, const char* y) {
        DataPtr g = KvMakeArray(0);
        g = KvAddStrToArray(g, 3, x);
        g = KvAddStrToArray(g, 4, y);
        EXPECT_EQ(run(grChartSetGroup, A({S("c"), S("data g"), g})), "");
    };
    setAxes("axis x1", "axis y0");
    EXPECT_EQ(chart()->groups[0].X_AXIS, 1);
    // Taken as bare indexes, these names would set X_AXIS to 0 and Y_AXIS to 1; the old 1 and 0
    // must stay.
    setAxes("axis y0", "axis x1");
    EXPECT_EQ(chart()->groups[0].X_AXIS, 1);
    EXPECT_EQ(chart()->groups[0].Y_AXIS, 0);
    setAxes("axis x2", "axis y1");  // no such axes
    EXPECT_EQ(chart()->groups[0].X_AXIS, 1);
    // Shows that a valid name still moves the group back, so the 1 above was kept and not stuck.
    setAxes("axis x0", "axis y0");
    EXPECT_EQ(chart()->groups[0].X_AXIS, 0);
}

TEST_F(ChartAxisBuiltins, TrendFitsOverIndexesOrOverXValuesByClass) {
    // y = x at the points' positions, not at their own x values.
    const std::vector<std::pair<double, double>> points{{1, 1}, {4, 2}, {9, 3}};
    const struct {
        int type;
        bool exact;
    } cases[] = {{BG_CHART_CAT_VAL, true}, {BG_CHART_VAL_VAL, false}, {BG_CHART_CENT_VAL, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Replaces the type bits only and keeps the chart's other flags.
        chart()->flags = (chart()->flags & ~CHART_TYPE_MASK) | static_cast<uint32_t>(c.type);
        EXPECT_EQ(run(grChartDoTrend, A({S("c"), groupOf("trendline", points, "linear")})), "");
        ASSERT_TRUE(result && KvIsArray(result));
        EXPECT_STREQ(KvStrPtrFromArray(result, 0), "linear");
        const double r2 = KvFloatFromArray(result, 2);
        if (c.exact) {
            EXPECT_NEAR(r2, 1.0, 1e-9);
        } else {
            EXPECT_LT(r2, 0.99);
        }
    }
    // The fit works on a temporary group that is freed afterwards, so none is added to the chart.
    EXPECT_EQ(chart()->nGroups, 0);
    // Any group type but a trend line is passed over: no value and no error.
    EXPECT_EQ(run(grChartDoTrend, A({S("c"), groupOf("line", points, "linear")})), "");
    EXPECT_EQ(result, nullptr);
    // The negative y makes the exponential fit fail, and the handler turns that into its own
    // message.
    EXPECT_EQ(run(grChartDoTrend, A({S("c"), groupOf("trendline", {{0, -1}, {1, 2}}, "exponential")})),
              err(GE_MSG_TREND_VALUES));
}

// A crossing value follows the minimum up only when the form stored a minimum; an automatic
// minimum leaves the crossing where it was.
TEST_F(ChartAxisBuiltins, TheCrossingFollowsOnlyAMinimumTheFormStored) {
    // Elements 3 and 5 say whether the minimum and the crossing are automatic; 4 and 6 carry their
    // values.
    auto line = [&](long autoMin, double min, long autoBas, double bas) {
        DataPtr a = KvMakeArray(0);
        a = KvAddIntToArray(a, 3, autoMin);
        a = KvAddFloatToArray(a, 4, min);
        a = KvAddIntToArray(a, 5, autoBas);
        a = KvAddFloatToArray(a, 6, bas);
        EXPECT_EQ(run(grChartSetAxisLine, A({S("c"), S("axis y0"), a})), "");
    };
    BgAxis& y = chart()->yAxes[0];
    line(0, 10, 0, 0);  // a fixed minimum of 10, a fixed crossing at 0
    // A fixed crossing is not raised, although it lies below the stored minimum of 10.
    EXPECT_EQ(y.BAS_VALUE, 0.0);
    line(1, 20, 1, 0);  // both automatic: no minimum stored
    // The 20 came with the automatic flag on, so it was not stored and the earlier 10 remains.
    EXPECT_EQ(y.MIN_VALUE, 10.0);
    EXPECT_EQ(y.BAS_VALUE, 0.0);
    line(0, 5, 1, 0);  // a stored minimum above the automatic crossing moves it
    EXPECT_EQ(y.BAS_VALUE, 5.0);
}

// Only the labels form turns label filtering off for a missing label; the full description keeps
// the filter it is given.
TEST_F(ChartAxisBuiltins, AMissingTickLabelTurnsFilteringOffOnlyInTheLabelsForm) {
    DataPtr labels = A({S("a"), nullptr, S("c")});
    DataPtr full = KvMakeArray(37);
    full = KvAddIntToArray(full, 22, 2);
    full = KvAddDataToArray(full, 23, labels);
    EXPECT_EQ(run(grChartSetAxis, A({S("c"), S("axis x0"), full})), "");
    // The second label is missing here too, yet the filter of 2 given in element 22 stays.
    EXPECT_EQ(chart()->xAxes[0].TIK_FILTER, 2);
    EXPECT_EQ(chart()->xAxes[0].nLabels, 3);
    DataPtr form = KvMakeArray(15);
    // The labels form carries the labels in element 9, where the full description has them in 23.
    form = KvAddDataToArray(form, 9, A({S("a"), nullptr, S("c")}));
    EXPECT_EQ(run(grChartSetAxisLabels, A({S("c"), S("axis x0"), form})), "");
    EXPECT_EQ(chart()->xAxes[0].TIK_FILTER, 0);
}

// The tick-count flags of the line form take the lowest bit, so 2 turns them off; the show flags
// keep one entry per label, new labels shown; a custom pattern goes out only when it is whole.
TEST_F(ChartAxisBuiltins, TickFlagsTakeBitZeroShowFlagsFollowTheLabelsAndPatternsGoOutWhole) {
    DataPtr line = KvMakeArray(23);
    // 2 is non-zero but its lowest bit is clear, so a plain test for non-zero would wrongly turn
    // the flag on.
    line = KvAddIntToArray(line, 11, 2);  // AUTO_N_MINOR_TIKS
    line = KvAddIntToArray(line, 12, 3);
    EXPECT_EQ(run(grChartSetAxisLine, A({S("c"), S("axis x0"), line})), "");
    const BgAxis& x = chart()->xAxes[0];
    EXPECT_FALSE(x.flags & AXIS_AUTO_N_MINOR_TIKS);
    // The count is kept one higher than the form gives it: 3 is stored as 4.
    EXPECT_EQ(x.nMinor, 4);

    DataPtr full = KvMakeArray(37);
    full = KvAddIntToArray(full, 22, -1);
    full = KvAddDataToArray(full, 23, A({S("a"), S("b")}));
    full = KvAddDataToArray(full, 24, A({I(0), I(1)}));
    EXPECT_EQ(run(grChartSetAxis, A({S("c"), S("axis x0"), full})), "");
    DataPtr labels = KvMakeArray(15);
    // Three labels now, but no show flags with them; the stored list has to grow from two entries
    // to three.
    labels = KvAddDataToArray(labels, 9, A({S("a"), S("b"), S("c")}));
    EXPECT_EQ(run(grChartSetAxisLabels, A({S("c"), S("axis x0"), labels})), "");
    EXPECT_EQ(run(grChartGetAxisLabels, A({S("c"), S("axis x0")})), "");
    DataPtr flags = KvArrayElement(result, 13);
    ASSERT_TRUE(flags && KvIsArray(flags));
    ASSERT_EQ(KvArraySize(flags), 3);
    // The first label stays hidden as set before, and the added third one starts shown.
    EXPECT_EQ(KvIntFromArray(flags, 0), 0);
    EXPECT_EQ(KvIntFromArray(flags, 2), 1);

    // A pattern with a period of 0 is not whole, so element 14 of the report is absent; with 5 it
    // is there.
    for (long period : {0L, 5L}) {
        DataPtr custom = KvMakeArray(15);
        custom = KvAddIntToArray(custom, 12, -2);
        custom = KvAddDataToArray(custom, 14, A({I(2), I(period)}));
        EXPECT_EQ(run(grChartSetAxisLabels, A({S("c"), S("axis x0"), custom})), "");
        EXPECT_EQ(run(grChartGetAxisLabels, A({S("c"), S("axis x0")})), "");
        EXPECT_EQ(KvArrayElement(result, 14) != nullptr, period > 0) << period;
    }
}

}  // namespace
