// Data values to page coordinates, lengths and histogram slots.
#include "chart/layout/axismapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks the mapping functions against numbers worked out by hand on a small chart held in the
// fixture itself. SetUp links the chart to the fixture's zeroed axis and group arrays; each test
// then sets the body, axis kind and range it needs and calls the functions with a null GFX. Many
// tests change the same axis step by step, so later expectations depend on the assignments before
// them.
struct Mapping : ::testing::Test {
    // The chart keeps bare pointers into these arrays, so they live beside it in the fixture.
    BgAxis x[1]{}, y[1]{}, z[1]{};
    BgGroup groups[4]{};
    BgChart c{};
    void SetUp() override {
        c.xAxes = x;
        c.yAxes = y;
        c.zAxes = z;
        // nGroups stays 0, so a test that needs series has to raise it.
        c.nXAxes = c.nYAxes = c.nZAxes = 1;
        c.groups = groups;
    }
    // Both edges belong to the body, hence the ends in 999: 1000 to 4999 is 4000 units.
    void body(int x1, int y1, int x2, int y2) {
        c.bodyRect[0] = x1;
        c.bodyRect[1] = y1;
        c.bodyRect[2] = x2;
        c.bodyRect[3] = y2;
    }
};

TEST_F(Mapping, CategoryCentresBoundariesAndReversal) {
    body(1000, 0, 4999, 3999);
    x[0].flags = AXIS_CATEGORY;
    x[0].majorSpacing = 500;
    // 2.5 steps of 500 from the left edge at 1000 give 2250; the boundary at 2 whole steps gives
    // 2000.
    EXPECT_EQ(ch_get_coord(nullptr, &c, 0, 0, 0, 2), 2250);
    EXPECT_EQ(ch_get_coord(nullptr, &c, 0, 0, 1, 2), 2000);
    EXPECT_EQ(ch_get_coord(nullptr, &c, 7, 0, 1, 2), 2000);  // an unknown dimension is x
    EXPECT_EQ(ch_get_coord(nullptr, &c, 0, 5, 1, 2), 2000);  // an index outside the array is axis 0
    x[0].flags |= AXIS_INVERTED;
    // The same 1250 is now taken from the right edge at 4999.
    EXPECT_EQ(ch_get_coord(nullptr, &c, 0, 0, 0, 2), 3749);
    // A string axis takes no half step.
    x[0].flags = AXIS_STRING;
    EXPECT_EQ(ch_get_coord(nullptr, &c, 0, 0, 0, 2), 2000);
}

TEST_F(Mapping, ValueAndLogAxesClampIntoTheBody) {
    body(0, 1000, 2999, 3999);
    y[0].flags = AXIS_VALUE;
    y[0].MIN_VALUE = 0;
    y[0].MAX_VALUE = 100;
    // 25 percent of 3000 units is 750 up from 3999, so 3249. A value of 150 lands at -501, above
    // the body, and is held at 1000.
    struct Case {
        double value;
        int expected;
    } values[] = {{25, 3249},
                  {150, 1000},
                  {-10, 3999},
                  {1e300, 1000},
                  {-1e300, 3999},
                  {std::numeric_limits<double>::quiet_NaN(), 3999},  // the axis minimum
                  {std::numeric_limits<double>::infinity(), 1000}};
    for (const Case& k : values)
        EXPECT_EQ(ch_get_coord(nullptr, &c, 1, 0, 0, k.value), k.expected) << k.value;
    y[0].MAX_VALUE = 0;  // equal ends: 0, then clamped
    EXPECT_EQ(ch_get_coord(nullptr, &c, 1, 0, 0, 25), 1000);

    x[0].flags = AXIS_LOG;
    x[0].MIN_VALUE = 1;
    x[0].MAX_VALUE = 1000;
    // 1 to 1000 is three decades over 3000 units, so 10 lies one decade, 1000 units, in.
    EXPECT_EQ(ch_get_coord(nullptr, &c, 0, 0, 0, 10), 1000);
    EXPECT_EQ(ch_get_coord(nullptr, &c, 0, 0, 0, 0), 0);
    EXPECT_EQ(ch_get_coord(nullptr, &c, 0, 0, 0, -5), 0);
    x[0].flags |= AXIS_INVERTED;
    // Values without a logarithm follow the minimum, which inversion moves to the right edge.
    EXPECT_EQ(ch_get_coord(nullptr, &c, 0, 0, 0, 0), 2999);
    EXPECT_EQ(ch_get_coord(nullptr, &c, 0, 0, 0, -5), 2999);

    // In a horizontal chart x runs up the page and y across.
    c.flags = CHART_VERTICAL;
    // The equal-ends check left this at 0, so the range is restored first.
    y[0].MAX_VALUE = 100;
    // y now starts at the left edge, so the 750 units are added to 0.
    EXPECT_EQ(ch_get_coord(nullptr, &c, 1, 0, 0, 25), 750);
}

TEST_F(Mapping, StepsInThreeD) {
    body(0, 0, 3999, 2999);
    c.threeD = 1;
    c.bodyDepth = 999;
    x[0].flags = AXIS_STRING;
    x[0].nMajor = 1;
    EXPECT_EQ(ch_get_coord(nullptr, &c, 0, 0, 0, 3), 0);  // the start of the span
    x[0].nMajor = 5;
    // Five labels leave four steps over 4000 units.
    EXPECT_EQ(ch_get_coord(nullptr, &c, 0, 0, 0, 1), 1000);
    z[0].flags = AXIS_CATEGORY;
    z[0].nMajor = 4;  // 250 deep each, from the front
    // The centre of the second slot is 1.5 * 250 = 375, taken from the far end at 999.
    EXPECT_EQ(ch_get_coord(nullptr, &c, 2, 0, 0, 1), 624);
}

TEST_F(Mapping, LengthsAlongAnAxis) {
    body(0, 0, 3999, 2999);
    int size = -1;
    x[0].flags = AXIS_VALUE;
    x[0].MIN_VALUE = 0;
    x[0].MAX_VALUE = 10;
    getSizeFromAxisVal(nullptr, &c, 0, 0, 2.5, &size, 0);
    // A quarter of the 0 to 10 range over 4000 units.
    EXPECT_EQ(size, 1000);
    c.nGroups = 1;
    groups[0].flags = BG_GROUP_BUBBLE << GROUP_TYPE_SHIFT;
    x[0].majorSpacing = 400.7;  // a bubble measures by the category width
    getSizeFromAxisVal(nullptr, &c, 0, 0, 2.5, &size, 0);
    // 400.7 is cut to 400 before scaling, and a quarter of that is 100.
    EXPECT_EQ(size, 100);
    // Equal ends, or a log end at or below 0, give no length.
    x[0].MAX_VALUE = 0;
    getSizeFromAxisVal(nullptr, &c, 0, 0, 2.5, &size, 0);
    EXPECT_EQ(size, 0);
    x[0].flags = AXIS_LOG;
    x[0].MAX_VALUE = 100;
    // Resetting to -1 shows that the 0 is really written rather than left over.
    size = -1;
    getSizeFromAxisVal(nullptr, &c, 0, 0, 10, &size, 0);
    EXPECT_EQ(size, 0);
    x[0].MIN_VALUE = 1;
    // Series 3 is outside the single group, so the full 4000 applies: 10 is one of two decades,
    // 2000 units. As a bubble it would be measured by the category width.
    getSizeFromAxisVal(nullptr, &c, 0, 0, 10, &size, 3);
    EXPECT_EQ(size, 2000);
    x[0].flags = AXIS_HISTOGRAM;
    // The sentinel must survive, as a histogram axis has no length to give.
    size = -7;
    getSizeFromAxisVal(nullptr, &c, 0, 0, 10, &size, 3);
    EXPECT_EQ(size, -7);
}

TEST_F(Mapping, HistogramSlots) {
    body(0, 0, 3999, 999);
    BgDatum d[4]{};
    const double xs[] = {1, 2, 0, 1};  // the third, at 0, is no bar
    c.nGroups = 4;
    for (int i = 0; i < 4; ++i) {
        d[i].X[0] = xs[i];
        groups[i].flags = BG_GROUP_BAR << GROUP_TYPE_SHIFT;
        groups[i].DATA = &d[i];
        groups[i].nData = 1;
    }
    x[0].flags = AXIS_HISTOGRAM;
    c.barMargin = 25;
    // Indexes 2 and 9 match no counted bar, so both get the end of the last one, 2856 + 857.14 cut
    // to 3713, with no width.
    struct Case {
        int index, position, width;
    } across[] = {{0, 285, 857}, {1, 1142, 1714}, {3, 2856, 857}, {2, 3713, 0}, {9, 3713, 0}};
    for (const Case& k : across) {
        int p = -1, w = -1;
        ch_get_histo_info(nullptr, &c, k.index, &p, &w);
        EXPECT_EQ(p, k.position) << k.index;
        EXPECT_EQ(w, k.width) << k.index;
    }
    // Bars up the page: each above the one before.
    c.flags = CHART_VERTICAL;
    body(0, 0, 999, 3999);
    int p = 0, w = 0;
    ch_get_histo_info(nullptr, &c, 1, &p, &w);
    EXPECT_EQ(p, 2855);  // 3713.3, then 857.1 higher, truncated at each step
    EXPECT_EQ(w, 1714);
    // Nothing to share out: the span start, no width.
    c.nGroups = 0;
    // With no bars and no margin the total is 0, the case that must not be divided by.
    c.barMargin = 0;
    ch_get_histo_info(nullptr, &c, 0, &p, &w);
    // The start of an upward run is the bottom edge.
    EXPECT_EQ(p, 3999);
    EXPECT_EQ(w, 0);
    x[0].flags = AXIS_CATEGORY;
    ch_get_histo_info(nullptr, &c, 0, &p, &w);
    // The fallback for other axis kinds reports the low edge even when bars would run upward.
    EXPECT_EQ(p, 0);
    EXPECT_EQ(w, 4000);
}

TEST_F(Mapping, StrataAndCentValValues) {
    c.nGroups = 3;
    c.flags = BG_CHART_NEG_STRATA;
    EXPECT_EQ(get_new_strata_val(nullptr, &c, -3, 0), 3);
    // Index 2 is the last of three groups, the one that keeps its sign.
    EXPECT_EQ(get_new_strata_val(nullptr, &c, -3, 2), -3);
    c.flags = BG_CHART_VAL_STRATA;
    EXPECT_EQ(get_new_strata_val(nullptr, &c, -3, 0), -3);
    c.flags = BG_CHART_STRATA;
    EXPECT_EQ(get_new_strata_val(nullptr, &c, -3, 2), 3);

    BgDatum d{};
    d.Y[1] = -4;
    groups[0].flags = BG_GROUP_PERCENTAGE_STRATA << GROUP_TYPE_SHIFT;
    c.flags = BG_CHART_CENT_VAL;
    EXPECT_EQ(ch_y_val(nullptr, &c, &groups[0], &d, 1), 4);
    // The second group's flags are still zero, so it isn't a percentage strata and keeps its sign.
    EXPECT_EQ(ch_y_val(nullptr, &c, &groups[1], &d, 1), -4);
    c.flags = BG_CHART_CAT_VAL;
    // The series type alone is not enough: the chart must be cent-val as well.
    EXPECT_EQ(ch_y_val(nullptr, &c, &groups[0], &d, 1), -4);
}

}  // namespace
