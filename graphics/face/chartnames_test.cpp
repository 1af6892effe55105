// Charts, data groups and axes by name, the axis names handed to macros, and axis positions.
#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "core/chart_testing.h"
#include "core/object_testing.h"
#include "face/export.h"
#include "kv/data.h"

namespace {

using charttest::slotChart;

// A string value, freed at the end of the statement's scope.
struct Value {
    // Both constructors make the object the owner of the data. A temporary passed to a call lives
    // until the whole expression ends, so the data outlasts the call.
    explicit Value(const std::string& s) : v(KvMakeStrData(static_cast<long>(s.size()), s.data())) {}
    explicit Value(DataPtr d) : v(d) {}
    ~Value() { KvFreeData(v); }
    // A copy would free the same data a second time.
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    operator DataPtr() const { return v; }
    DataPtr v;
};

class ChartNames : public ObjectDoc {
protected:
    // Adds a chart to the document and names it. The charts take the slots of gfx->charts in the
    // order of the calls, which the expected indexes rely on.
    BgChart* named(const char* n) {
        BgChart* c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 2, 0, 2);
        std::snprintf(c->name, sizeof c->name, "%s", n);
        return c;
    }
    // The result of an axis lookup: {result, direction, index}.
    std::vector<int> axis(const std::string& name) {
        // Values that no lookup returns, so a refused name shows as outputs still at -5.
        int d = -5, i = -5;
        Value v(name);
        const int r = extractAxisIndexFromORN(gfx, &gfx->charts[0], v, &d, &i);
        return {r, d, i};
    }
};

TEST_F(ChartNames, ChartsAndGroupsByName) {
    named("Sales");
    named("Costs");
    BgChart* out = nullptr;
    int index = -1;
    EXPECT_EQ(extractChartIndexFromORN(gfx, Value("Costs"), &out, &index), 0);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(out, &gfx->charts[1]);
    int g = -1;
    // Group names count from 0, so this is the second group, and "data 2" below is one past the
    // end.
    EXPECT_EQ(extractGroupIndexFromORN(gfx, out, Value("data 1"), &g), 0);
    EXPECT_EQ(g, 1);

    // Refusals leave the outputs alone.
    out = nullptr;
    index = g = -7;
    const std::string tooLong(1025, 'x');
    // With such a name stored, the refusal of tooLong further down comes from the limit on length
    // and not merely from the absence of a match.
    std::snprintf(gfx->charts[0].name, BG_NAME_SIZE, "%s", tooLong.c_str());  // a stored name that long
    Value number(KvMakeIntData(1));
    // Neither a null value nor a number can be a name.
    for (DataPtr v : {static_cast<DataPtr>(nullptr), number.v}) {
        EXPECT_EQ(extractChartIndexFromORN(gfx, v, &out, &index), 1);
        EXPECT_EQ(extractGroupIndexFromORN(gfx, &gfx->charts[1], v, &g), 1);
    }
    // Names match exactly: another case, a trailing blank and an empty string are all refused.
    for (const char* s : {"costs", "Costs ", "", "data 2"}) {
        EXPECT_EQ(extractChartIndexFromORN(gfx, Value(s), &out, &index), 1) << s;
        EXPECT_EQ(extractGroupIndexFromORN(gfx, &gfx->charts[1], Value(s), &g), 1) << s;
    }
    EXPECT_EQ(extractChartIndexFromORN(gfx, Value(tooLong), &out, &index), 1);
    // The explicit length of 7 keeps the zero byte inside the string. A comparison that stopped at
    // that byte would see "Costs" and wrongly find the second chart.
    EXPECT_EQ(extractChartIndexFromORN(gfx, Value(std::string("Costs\0x", 7)), &out, &index), 1);
    // Checked once after all the refusals, so any one of them that wrote an output would show
    // here.
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(index, -7);
    EXPECT_EQ(g, -7);
    // A name of 1024 characters is still a name.
    const std::string longest(1024, 'y');
    std::snprintf(gfx->charts[0].name, BG_NAME_SIZE, "%s", longest.c_str());
    EXPECT_EQ(extractChartIndexFromORN(gfx, Value(longest), &out, &index), 0);
    EXPECT_EQ(index, 0);
}

TEST_F(ChartNames, TheHostFindsAChartThroughTheExportTable) {
    named("Sales");
    using Lookup = int (*)(GFX*, DataPtr, BgChart**, int*);
    Lookup lookup = nullptr;
    // The table ends at the entry whose name is null. The cast is valid only while Lookup has the
    // function's exact signature.
    for (const KvExportEntry* e = GEGetExportTable(); e->name; ++e)
        if (std::string(e->name) == "extractChartIndexFromORN") lookup = reinterpret_cast<Lookup>(e->func);
    // An assertion, because the call below would otherwise go through a null pointer.
    ASSERT_NE(lookup, nullptr);
    int index = -1;
    BgChart* out = nullptr;
    EXPECT_EQ(lookup(gfx, Value("Sales"), &out, &index), 0);
    EXPECT_EQ(index, 0);
}

TEST_F(ChartNames, AxesByName) {
    named("c");  // one x axis, two y axes, no z axis
    // Each row gives a name and the expected {result, direction, index}. The number is read
    // leniently: a blank or a plus before it and letters after it are accepted, and "axis yz"
    // counts as index 0. 4294967297 is 2^32 + 1, which would wrap to the valid index 1 in 32 bits,
    // so it has to be refused.
    struct Case {
        const char* name;
        std::vector<int> result;
    } cases[] = {
        {"axis x0", {0, 0, 0}},
        {"axis x1", {1, -5, -5}},
        {"axis x", {1, -5, -5}},
        {"axis x-1", {1, -5, -5}},
        {"axis y 1", {0, 1, 1}},
        {"axis y1abc", {0, 1, 1}},
        {"axis y+1", {0, 1, 1}},
        {"axis yz", {0, 1, 0}},
        {"axis z0", {1, -5, -5}},
        {"axis w0", {1, -5, -5}},
        {"Axis x0", {1, -5, -5}},
        {"axis y4294967297", {1, -5, -5}},
        {"axis y99999999999999999999", {1, -5, -5}},
    };
    for (const Case& c : cases) EXPECT_EQ(axis(c.name), c.result) << c.name;
    int d = -5, i = -5;
    EXPECT_EQ(extractAxisIndexFromORN(gfx, &gfx->charts[0], Value(std::string(1025, ' ') + "1"), &d, &i), 1);
    EXPECT_EQ(extractAxisIndexFromORN(gfx, &gfx->charts[0], nullptr, &d, &i), 1);
}

TEST_F(ChartNames, TheAxisList) {
    BgChart* c = named("c");
    c->nXAxes = 2;  // two x axes, one y axis, no z axis
    c->nYAxes = 1;
    DataPtr list = nullptr;
    createAxisListForORN(gfx, c, &list);
    // Frees the whole list at the end of the test. The elements fetched from it below belong to
    // the list and so get no Value of their own.
    Value owned(list);
    ASSERT_TRUE(KvIsArray(list));
    // One element for each direction, present even where the chart has no such axis; the empty z
    // direction is a null element.
    EXPECT_EQ(KvArraySize(list), 3);
    DataPtr x = KvArrayElement(list, 0), y = KvArrayElement(list, 1);
    ASSERT_TRUE(x && KvIsArray(x));
    EXPECT_EQ(KvArraySize(x), 2);
    EXPECT_STREQ(KvStrPtrFromArray(x, 0), "axis x0");
    EXPECT_STREQ(KvStrPtrFromArray(x, 1), "axis x1");
    ASSERT_TRUE(y && KvIsArray(y));
    EXPECT_EQ(KvArraySize(y), 1);
    EXPECT_STREQ(KvStrPtrFromArray(y, 0), "axis y0");
    EXPECT_EQ(KvArrayElement(list, 2), nullptr);
}

TEST_F(ChartNames, AxisPositions) {
    BgAxis a{};
    // Starts at position 1 with another flag set, so the first row has to change the position, and
    // the loop can show that the neighbouring flag survives.
    a.flags = AXIS_AUTO_MAX | (1u << AXIS_POSITION_SHIFT);
    struct Case {
        const char* in;
        int position;
        const char* out;
    } cases[] = {
        {"fixed", 0, "fixed, primary"},
        {"fixed, primary", 0, "fixed, primary"},
        {"fixed, secondary", 1, "fixed, secondary"},
        {"floating", 2, "floating"},
        {"Floating", 2, "floating"},  // unknown: unchanged
    };
    Value value(KvMakeFloatData(2.5));
    // The rows share one axis and depend on their order: "Floating" is not recognised and expects
    // 2 because the row before it left 2 there.
    for (const Case& c : cases) {
        // Cleared on each pass, so the 2.5 found below was stored by this call.
        a.VALUE = 0;
        extractAxisPositionFromORN(gfx, Value(c.in), value, &a);
        EXPECT_EQ((a.flags >> AXIS_POSITION_SHIFT) & 7, static_cast<uint32_t>(c.position)) << c.in;
        EXPECT_TRUE(a.flags & AXIS_AUTO_MAX);
        EXPECT_EQ(a.VALUE, 2.5) << c.in;  // stored whatever the position
        DataPtr pos = nullptr, val = nullptr;
        createAxisPositionForORN(gfx, &a, &pos, &val);
        // Takes ownership of the two new values, which are freed at the end of each pass.
        Value p(pos), v(val);
        EXPECT_STREQ(KvStrPtrFromDataPtr(pos), c.out) << c.in;
        EXPECT_EQ(KvFloatFromDataPtr(val), 2.5);
    }
    // The unused codes read back as primary; a value that is no number leaves VALUE.
    a.flags = 5u << AXIS_POSITION_SHIFT;
    DataPtr pos = nullptr, val = nullptr;
    createAxisPositionForORN(gfx, &a, &pos, &val);
    Value p(pos), v(val);
    EXPECT_STREQ(KvStrPtrFromDataPtr(pos), "fixed, primary");
    // A null position leaves the code at 5, just as the string "high" leaves the number.
    extractAxisPositionFromORN(gfx, nullptr, Value("high"), &a);
    EXPECT_EQ(a.VALUE, 2.5);
    EXPECT_EQ((a.flags >> AXIS_POSITION_SHIFT) & 7, 5u);
}

}  // namespace
