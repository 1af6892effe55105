// The macro forms of an axis: its full description, its line and its labels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/chart.h"
#include "chart/model/chartforms_testing.h"

namespace {

using charttest::slotChart;
using namespace formtest;

int kindOf(const BgAxis& a) {
    return static_cast<int>(a.flags & AXIS_KIND_MASK);
}
// k is not masked, so a value wider than AXIS_KIND_MASK would spill into the other flag bits,
// which this keeps.
void setKind(BgAxis& a, int k) {
    a.flags = (a.flags & ~AXIS_KIND_MASK) | static_cast<uint32_t>(k);
}

// The tests feed a form to an extract function, then check the BgAxis fields or the form a create
// function writes back. The full description has 37 slots, the line form 23 and the labels form
// 15, and one property can sit at different indexes: the maximum is slot 3 in the full form but
// slot 2 in the line form.
class AxisForms : public FormDoc {
protected:
    // The base set-up comes first because gfx is used straight after it. With unitMils at 1000, a
    // margin of 0.2 is stored as 200, which MarginsAskForARebuild relies on.
    void SetUp() override {
        FormDoc::SetUp();
        gfx->unitMils = 1000;
        gfx->unitDecimals = 3;
        chart = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 1, 0);
    }
    // Any direction other than 0 or 1 means z. The chart must have an axis in each direction a
    // test asks for.
    BgAxis& axis(int d) { return d == 0 ? chart->xAxes[0] : d == 1 ? chart->yAxes[0] : chart->zAxes[0]; }
    int info(int d, DataPtr in) { return extractAxisInfoFromORN(gfx, chart, d, 0, keep(in)); }
    int labels(int d, DataPtr in) { return extractAxisLabelsFromORN(gfx, chart, d, 0, keep(in)); }
    DataPtr out(void (*create)(GFX*, BgChart*, int, int, DataPtr*), int d) {
        DataPtr r = nullptr;
        create(gfx, chart, d, 0, &r);
        return keep(r);
    }
    std::string flags(const BgAxis& a) {
        std::string s;
        for (int i = 0; a.TIK_FLAGS && i < a.nLabels; ++i)
            s += (i ? "," : "") + std::to_string(a.TIK_FLAGS[i]);
        return s;
    }
    DataPtr labelTexts(int n) {
        DataPtr a = KvMakeArray(n);
        for (int i = 0; i < n; ++i) a = KvAddStrToArray(a, i, ("L" + std::to_string(i)).c_str());
        return a;
    }
    BgChart* chart = nullptr;
};

// In the rows where after is a plain number it equals before: there the form leaves the kind
// alone. On a value axis a LOG10 of -1 or 1 gives the logarithmic kind, while 0 or an absent one
// gives the value kind.
TEST_F(AxisForms, KindFollowsTheChartClass) {
    struct Case {
        int chartType, direction, before;
        long log10;  // -9: LOG10 absent
        int after;
    } cases[] = {
        {BG_CHART_CAT_VAL, 0, 1, -1, AXIS_CATEGORY},
        {BG_CHART_CAT_VAL, 1, 0, -1, AXIS_LOG},
        {BG_CHART_CAT_VAL, 1, 2, 0, AXIS_VALUE},
        {BG_CHART_CAT_VAL, 1, 2, -9, AXIS_VALUE},
        {BG_CHART_PERCENT, 1, 3, -1, 3},
        {BG_CHART_VAL_VAL, 0, 0, 1, AXIS_LOG},
        {BG_CHART_VAL_VAL, 2, 1, 1, AXIS_CATEGORY},
        {BG_CHART_HISTO_HYT, 0, 3, 1, 3},
        {BG_CHART_SPIDER, 1, 0, 1, 0},
        {BG_CHART_STRATA, 0, 0, 1, AXIS_STRING},
        {BG_CHART_SURFACE, 2, 0, 1, AXIS_STRING},
        {BG_CHART_CENT_VAL, 0, 0, 1, AXIS_CENT_CATEGORY},
        {BG_CHART_NEG_STRATA, 1, 5, 0, 5},
    };
    for (const Case& c : cases) {
        chart->flags = static_cast<uint32_t>(c.chartType);
        setKind(axis(c.direction), c.before);
        DataPtr in = c.log10 == -9 ? sized(37, {}) : sized(37, {{1, I(c.log10)}});
        ASSERT_EQ(info(c.direction, in), 0);
        EXPECT_EQ(kindOf(axis(c.direction)), c.after) << c.chartType << " " << c.direction;
    }
}

// Slot 0 takes a name or a number, and 2 acts like log10. The name category keeps a kind of 3 but
// turns 0 into AXIS_VALUE on this chart; 9 or a missing type leaves the kind as it was.
TEST_F(AxisForms, LineFormTypeNames) {
    chart->flags = BG_CHART_VAL_VAL;
    struct Case {
        DataPtr type;
        int before, after;
    } cases[] = {{S("log10"), 0, AXIS_LOG},
                 {S("value"), 2, AXIS_VALUE},
                 {S("category"), 3, 3},
                 {S("category"), 0, AXIS_VALUE},
                 {I(2), 0, AXIS_LOG},
                 {I(9), 5, 5},
                 {nullptr, 3, 3}};
    for (const Case& c : cases) {
        setKind(axis(1), c.before);
        extractAxisLineFromORN(gfx, chart, 1, 0, keep(sized(23, {{0, c.type}})));
        EXPECT_EQ(kindOf(axis(1)), c.after) << show(c.type);
    }
    // On this chart type the full form turned direction 0 into AXIS_CATEGORY; the line form
    // without a type must not.
    chart->flags = BG_CHART_CAT_VAL;
    setKind(axis(0), AXIS_VALUE);
    extractAxisLineFromORN(gfx, chart, 0, 0, keep(sized(23, {})));
    EXPECT_EQ(kindOf(axis(0)), AXIS_VALUE);  // no TYPE: no kind rule
    for (int kind : {0, 1, 2, 3, 5, 7}) {
        setKind(axis(1), kind);
        const char* expect = kind == 1 ? "'value'" : kind == 2 || kind == 5 ? "'log10'" : "'category'";
        EXPECT_EQ(show(KvArrayElement(out(createAxisLineForORN, 1), 0)), expect) << kind;
        EXPECT_EQ(show(KvArrayElement(out(createAxisLabelsForORN, 1), 0)), expect) << kind;
        // The full form has two numeric slots in place of a name: kind 5 gives -1 in both, kind 1
        // gives -1 then 0, and kind 7 leaves both absent.
        DataPtr full = out(createAxisInfoForORN, 1);
        EXPECT_EQ(show(KvArrayElement(full, 0)), kind == 7                             ? "-"
                                                 : kind == 1 || kind == 2 || kind == 5 ? "-1"
                                                                                       : "0");
        EXPECT_EQ(show(KvArrayElement(full, 1)), kind == 7 ? "-" : kind == 2 || kind == 5 ? "-1" : "0");
    }
}

TEST_F(AxisForms, TickCountsFallBackToAutomatic) {
    BgAxis& a = axis(1);
    // A count of 0 turns automatic on even though slots 12 and 16 say 0. The minor count is stored
    // one higher than given, so 0 becomes 1.
    info(1, sized(37, {{12, I(0)}, {13, I(0)}, {16, I(0)}, {17, I(0)}}));
    EXPECT_EQ(a.nMinor, 1);
    EXPECT_TRUE(a.flags & AXIS_AUTO_N_MINOR_TIKS);
    EXPECT_EQ(a.nMajor, 0);
    EXPECT_TRUE(a.flags & AXIS_AUTO_N_MAJOR_TIKS);
    // Minor 3 is stored as 4 and major 5 as 4, and writing undoes both shifts. The value 2 is read
    // in two ways: slot 16 looks at bit 0, slot 2 at any nonzero value.
    info(1, sized(37, {{12, I(0)}, {13, I(3)}, {16, I(2)}, {17, I(5)}, {2, I(2)}}));
    EXPECT_EQ(a.nMinor, 4);
    EXPECT_FALSE(a.flags & AXIS_AUTO_N_MINOR_TIKS);
    EXPECT_FALSE(a.flags & AXIS_AUTO_N_MAJOR_TIKS);  // 2: bit 0 clear
    EXPECT_EQ(a.nMajor, 4);
    EXPECT_TRUE(a.flags & AXIS_AUTO_MAX);  // 2: nonzero
    DataPtr full = out(createAxisInfoForORN, 1);
    EXPECT_EQ(show(KvArrayElement(full, 13)), "3");
    EXPECT_EQ(show(KvArrayElement(full, 17)), "5");
    // The line form leaves an unread count; the full form resets it.
    extractAxisLineFromORN(gfx, chart, 1, 0, keep(sized(23, {})));
    EXPECT_EQ(a.nMinor, 4);
    info(1, sized(37, {}));
    EXPECT_EQ(a.nMinor, 0);
    EXPECT_TRUE(a.flags & AXIS_AUTO_N_MINOR_TIKS);
    // Adding one to the largest int would overflow, so the count stays at the limit.
    info(1, sized(37, {{12, I(0)}, {13, I(INT32_MAX)}}));
    EXPECT_EQ(a.nMinor, INT32_MAX);
}

TEST_F(AxisForms, ScaleOrder) {
    BgAxis& a = axis(1);
    // A maximum of 5 below a minimum of 10 is raised to it, leaving both at 10.
    info(1, sized(37, {{2, I(0)}, {3, F(5)}, {4, I(0)}, {5, F(10)}}));
    EXPECT_EQ(a.MAX_VALUE, 10.0);
    EXPECT_EQ(a.MIN_VALUE, 10.0);
    a.BAS_VALUE = 2;
    extractAxisLineFromORN(gfx, chart, 1, 0,
                           keep(sized(23, {{1, I(0)}, {2, F(50)}, {3, I(0)}, {4, F(20)}, {5, I(1)}})));
    EXPECT_EQ(a.BAS_VALUE, 20.0);  // an automatic base follows a fixed minimum above it
    EXPECT_EQ(a.MAX_VALUE, 50.0);
    extractAxisLineFromORN(gfx, chart, 1, 0, keep(sized(23, {{1, I(1)}, {2, F(1)}, {3, I(0)}, {4, F(NAN)}})));
    EXPECT_EQ(a.MAX_VALUE, 50.0);  // automatic maximum not read; NaN changes nothing
    EXPECT_EQ(a.BAS_VALUE, 20.0);
}

TEST_F(AxisForms, TitlesAsLines) {
    BgAxis& a = axis(0);
    info(0, sized(37, {{25, A({S("Sales"), S("in $")})}}));
    EXPECT_STREQ(a.LABEL, "Sales\nin $");
    EXPECT_EQ(show(KvArrayElement(out(createAxisInfoForORN, 0), 25)), "['Sales','in $']");
    labels(0, sized(15, {}));
    EXPECT_STREQ(a.LABEL, "Sales\nin $");  // the labels form keeps it
    // A single string is accepted as well as a list. Its trailing newline starts a second, empty
    // line, hence two elements on the way back.
    labels(0, sized(15, {{2, S("end\n")}}));
    EXPECT_EQ(show(KvArrayElement(out(createAxisLabelsForORN, 0), 2)), "['end','']");
    info(0, sized(37, {}));
    EXPECT_EQ(a.LABEL, nullptr);  // the full form removes it
    // No title is an absent slot in the full form but a one-element list holding nothing in the
    // labels form.
    EXPECT_EQ(show(KvArrayElement(out(createAxisInfoForORN, 0), 25)), "-");
    EXPECT_EQ(show(KvArrayElement(out(createAxisLabelsForORN, 0), 2)), "[-]");
    labels(0, sized(15, {{2, A({})}}));
    EXPECT_STREQ(a.LABEL, "");
}

TEST_F(AxisForms, ShowFlagsFromFilterListOrPattern) {
    BgAxis& a = axis(0);
    // A filter of 3 shows each third label from the first: indexes 0 and 3 out of 5.
    info(0, sized(37, {{22, I(3)}, {23, labelTexts(5)}}));
    EXPECT_EQ(flags(a), "1,0,0,1,0");
    EXPECT_TRUE(a.flags & AXIS_LABELS_CHANGED);
    DataPtr full = out(createAxisInfoForORN, 0);
    EXPECT_EQ(show(KvArrayElement(full, 23)), "[['L0'],['L1'],['L2'],['L3'],['L4']]");
    EXPECT_EQ(show(KvArrayElement(full, 24)), "[1,0,0,1,0]");

    a.flags &= ~AXIS_LABELS_CHANGED;
    // Filter -1 takes the flags from the list in slot 13. It covers two of the five labels, and
    // the rest are shown.
    labels(0, sized(15, {{9, labelTexts(5)}, {12, I(-1)}, {13, A({I(1), I(0)})}}));
    EXPECT_EQ(flags(a), "1,0,1,1,1");
    EXPECT_TRUE(a.flags & AXIS_LABELS_CHANGED);  // filter and flags differ
    a.flags &= ~AXIS_LABELS_CHANGED;
    labels(0, sized(15, {{9, labelTexts(5)}, {12, I(-1)}, {13, A({I(1), I(0)})}}));
    EXPECT_FALSE(a.flags & AXIS_LABELS_CHANGED);  // the same again

    // Filter -2 repeats the pattern in slot 14: 2 shown in each run of 5, so indexes 0, 1, 5, 6,
    // 10 and 11 of 12.
    labels(0, sized(15, {{9, labelTexts(12)}, {12, I(-2)}, {14, A({I(2), I(5)})}}));
    EXPECT_EQ(flags(a), "1,1,0,0,0,1,1,0,0,0,1,1");
    EXPECT_EQ(show(KvArrayElement(out(createAxisLabelsForORN, 0), 14)), "[2,5]");

    // An empty middle label turns filtering off.
    labels(0, sized(15, {{9, A({S("a"), nullptr, S("c")})}}));
    EXPECT_EQ(a.TIK_FILTER, 0);
    EXPECT_EQ(a.customShown, 0);
    EXPECT_EQ(show(KvArrayElement(out(createAxisLabelsForORN, 0), 9)), "[['a'],-,['c']]");
    EXPECT_EQ(flags(a), "1,1,0");  // the flags follow the label count
}

TEST_F(AxisForms, LineFormRoundTrip) {
    chart->flags = BG_CHART_VAL_VAL;
    DataPtr in =
        A({S("log10"), I(0), F(100), I(0), F(1), I(1),  F(0),     S("floating"), F(2.5), I(7), F(0.05), I(0),
           I(4),       I(1), F(0.1), I(0), I(6), I(30), F(-20.5), I(1),          I(0),   I(5), I(0)});
    ASSERT_EQ(extractAxisLineFromORN(gfx, chart, 1, 0, keep(in)), 0);
    // Some slots come back changed: the automatic base in slot 6 goes from 0 to the minimum 1, the
    // 7 in slot 9 becomes 3, -20.5 loses its fraction, and the 1 in slot 19 and the 5 in slot 21
    // return as -1.
    EXPECT_EQ(show(out(createAxisLineForORN, 1)),
              "['log10',0,100,0,1,1,1,'floating',2.5,3,0.05,0,4,1,0.1,0,6,30,-20,-1,0,-1,0]");
    EXPECT_EQ(extractAxisLineFromORN(gfx, chart, 1, 0, keep(S("x"))), 1);
    EXPECT_EQ(extractAxisInfoFromORN(gfx, chart, 1, 3, keep(sized(37, {}))), 1);  // no such axis
}

TEST_F(AxisForms, MarginsAskForARebuild) {
    labels(1, sized(15, {{3, F(0.2)}}));
    EXPECT_EQ(axis(1).LABEL_X_MARGIN, 200);
    EXPECT_TRUE(chart->flags2 & CHART2_NEEDS_REBUILD);
}

}  // namespace
