// The re-check of a chart's drawing after an attribute change: legend samples and series, the
// frame background, and the 3-D grids and faces.
#include <gtest/gtest.h>

#include "chart/chart.h"
#include "core/chart_testing.h"
#include "core/groups.h"
#include "core/object_testing.h"

namespace {

using charttest::setType;
using charttest::slotChart;
using charttest::zeroed;

// Sets the mask bit along with the colour and leaves all else zero, so two results compare alike
// exactly when their colours match.
Attr filled(int colour) {
    Attr a{};
    a.mask0 = A0_FILL_FG;
    a.fillFg = colour;
    return a;
}

// Call build first, since put, child and validate work on the chart, drawing and legend it sets.
// Parts then go into their slots with put, validate runs the re-check, and the test reads the
// attributes back from the same things.
class ChartValidate : public ObjectDoc {
protected:
    // A chart of the class with n groups of the series type, built (with its 3-D state) and shown
    // on the page; the legend holds a sample per group.
    void build(int cls, int type, int n, bool threeD = false) {
        c = slotChart(gfx, cls, 1, 1, 0, n);
        for (int i = 0; i < n; ++i) setType(c->groups[i], type);
        c->threeD = threeD;
        // The chart lies in the document's own array, so pointer difference gives its index, which
        // validateChartAttrs takes beside the chart.
        index = static_cast<int>(c - gfx->charts);
        drawing = charttest::chartGroup(gfx, c, index);
        ch_save_old_state(gfx, c);
        // Kept apart from threeD so that a test can clear it alone and have the drawing count as
        // flat.
        c->built3D[0] = threeD;
        tAddToGroup(gfx, gfx->rootGroup, drawing, -1);
        // Three children come before the samples, so series i has its sample at child 3 + i; with
        // n = 0 there are no samples.
        legend = group(3 + n, RECT);
        put(CHPOS_LEGEND, 0, legend);
    }
    thing* group(int n, int childType) { return charttest::partGroup(gfx, n, childType); }
    // The parameter index hides the member of that name: here it numbers the part within its kind,
    // such as the series. The slot's former pointer is simply overwritten.
    void put(int kind, int index, thing* t) {
        tData<GroupData>(drawing)->items[ch_old_pos(gfx, c, kind, index)] = t;
    }
    static thing* child(thing* g, int i) { return tData<GroupData>(g)->items[i]; }
    void validate() { validateChartAttrs(gfx, c, index); }
    BgChart* c = nullptr;
    int index = 0;
    thing* drawing = nullptr;
    thing* legend = nullptr;
};

// The sample says 6 while the bars still have colour 0. The colour must reach all three bars and
// the series' dataAttr, mask bit included, or the record would hold a colour not marked as set.
TEST_F(ChartValidate, ANewSampleColourGoesToTheSeriesAndTheRecord) {
    build(BG_CHART_CAT_VAL, BG_GROUP_BAR, 1);
    thing* series = group(3, RECT);
    put(CHPOS_DATAGRP, 0, series);
    child(legend, 3)->attr = filled(6);
    validate();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(child(series, i)->attr.fillFg, 6) << i;
    EXPECT_EQ(c->groups[0].dataAttr.fillFg, 6);
    EXPECT_TRUE(c->groups[0].dataAttr.mask0 & A0_FILL_FG);
}

// Sample, series group and bars 0 and 2 agree on 2; only bar 1 differs. The record starts at 4, a
// colour used nowhere else, so any write from sample or bar would show.
TEST_F(ChartValidate, OneRecolouredBarChangesNothingElse) {
    build(BG_CHART_CAT_VAL, BG_GROUP_BAR, 1);
    thing* series = group(3, RECT);
    series->attr = filled(2);
    for (int i = 0; i < 3; ++i) child(series, i)->attr = filled(2);
    child(series, 1)->attr.fillFg = 9;
    child(legend, 3)->attr = filled(2);
    c->groups[0].dataAttr = filled(4);
    put(CHPOS_DATAGRP, 0, series);
    validate();
    EXPECT_EQ(child(series, 1)->attr.fillFg, 9);
    EXPECT_EQ(child(series, 0)->attr.fillFg, 2);
    EXPECT_EQ(c->groups[0].dataAttr.fillFg, 4);
}

TEST_F(ChartValidate, DisabledLegendsAndCustomBarsAreNotSynchronised) {
    // -1 stands for an ordinary bar series with its legend disabled; the other two are real series
    // types with the legend left on.
    for (int type : {-1, int{BG_GROUP_CUSTOM_BAR}, int{BG_GROUP_STACKED_CUSTOM_BAR}}) {
        build(BG_CHART_CAT_VAL, type < 0 ? BG_GROUP_BAR : type, 1);
        if (type < 0) c->legendFlags |= LEGEND_DISABLED;
        thing* series = group(2, RECT);
        put(CHPOS_DATAGRP, 0, series);
        // Differs from the series' colour 0, so a synchronisation that wrongly ran would turn the
        // bars 6, as in the first test.
        child(legend, 3)->attr = filled(6);
        thing* frame = makeThing(gfx, RECT, nullptr);
        frame->attr.lineWeight = 4;
        put(CHPOS_FRAME_BG, 0, frame);
        validate();
        EXPECT_EQ(child(series, 0)->attr.fillFg, 0) << type;
        EXPECT_EQ(c->groups[0].dataAttr.fillFg, 0);
        EXPECT_EQ(frame->attr.lineWeight, 0);  // the background step still runs
    }
}

TEST_F(ChartValidate, FrameBackgroundLosesItsLineAndInPiesItsFill) {
    for (int cls : {BG_CHART_PERCENT, BG_CHART_CAT_VAL}) {
        build(cls, BG_GROUP_BAR, 0);
        thing* frame = group(1, RECT);
        for (thing* t : {frame, child(frame, 0)}) {
            t->attr.lineWeight = 3;
            t->attr.fillStyle = 5;
            t->attr.fillIndex = 1000;
        }
        put(CHPOS_FRAME_BG, 0, frame);
        validate();
        const bool pie = cls == BG_CHART_PERCENT;
        for (thing* t : {frame, child(frame, 0)}) {
            EXPECT_EQ(t->attr.lineWeight, 0) << cls;
            EXPECT_EQ(t->attr.fillStyle, pie ? 0 : 5) << cls;
            EXPECT_EQ(t->attr.fillIndex, pie ? 0 : 1000) << cls;
        }
    }
}

// Faces pair with data points by position: face 1 takes the 9 of bar 1, and face 0 keeps the 0 of
// bar 0. The legend is disabled so that its sample plays no part in the colours.
TEST_F(ChartValidate, ThreeDBarFacesFollowTheirDataPointsAndGridsLoseTheirFill) {
    build(BG_CHART_CAT_VAL, BG_GROUP_BAR, 1, true);
    c->legendFlags |= LEGEND_DISABLED;
    thing* series = group(2, RECT);
    thing* faces = group(2, RECT);
    child(series, 1)->attr = filled(9);
    put(CHPOS_DATAGRP, 0, series);
    put(CHPOS_3D_DATA, 0, faces);
    thing* minor = group(1, RECT);
    thing* major = group(1, RECT);
    for (thing* t : {minor, major, child(minor, 0), child(major, 0)})
        t->attr.fillStyle = t->attr.fillIndex = 5;
    put(CHPOS_MINOR_X_GRID, 0, minor);
    put(CHPOS_MAJOR_X_GRID, 0, major);
    validate();
    EXPECT_EQ(child(faces, 1)->attr.fillFg, 9);
    EXPECT_EQ(child(faces, 0)->attr.fillFg, 0);
    EXPECT_EQ(child(minor, 0)->attr.fillStyle, 0);
    EXPECT_EQ(child(minor, 0)->attr.fillIndex, 0);
    EXPECT_EQ(minor->attr.fillStyle, 5);  // the minor horizontal grid keeps its own
    EXPECT_EQ(major->attr.fillStyle, 0);

    // Drawn flat, nothing of this is touched.
    child(series, 1)->attr = filled(3);
    // threeD stays true here, so it is built3D that decides. Bar 1 is now 3, yet its face must
    // keep the 9 from the earlier pass.
    c->built3D[0] = 0;
    validate();
    EXPECT_EQ(child(faces, 1)->attr.fillFg, 9);
}

// A face's assoc picks the series and its position picks the data point. Face 0 (assoc 1) reads
// point 0 of top, 8; face 1 (assoc 0) reads point 1 of bottom, 9. Going by the slot's series alone
// would give face 1 the 0 of top's point 1.
TEST_F(ChartValidate, ThreeDStackFacesFollowTheDataPointsOfTheirMembers) {
    build(BG_CHART_CAT_VAL, BG_GROUP_STACKED_BAR, 2, true);
    c->legendFlags |= LEGEND_DISABLED;
    // The stack's faces lie in the 3-D slot of its last member, each marked with its series.
    thing* faces = group(2, RECT);
    child(faces, 0)->assoc = 1;
    child(faces, 1)->assoc = 0;
    put(CHPOS_3D_DATA, 1, faces);
    thing* top = group(2, RECT);
    child(top, 0)->attr = filled(8);
    thing* bottom = group(2, RECT);
    child(bottom, 1)->attr = filled(9);
    put(CHPOS_DATAGRP, 1, top);
    put(CHPOS_DATAGRP, 0, bottom);
    validate();
    EXPECT_EQ(child(faces, 0)->attr.fillFg, 8);
    EXPECT_EQ(child(faces, 1)->attr.fillFg, 9);
}

TEST_F(ChartValidate, ThreeDStrataFacesFollowTheSeriesOfTheirNumber) {
    build(BG_CHART_STRATA, BG_GROUP_STRATA, 2, true);
    c->legendFlags |= LEGEND_DISABLED;
    // Three faces for two series: faces 1 and 2 share series 1, so position cannot stand in for
    // assoc.
    thing* faces = group(3, RECT);
    child(faces, 0)->assoc = 0;
    child(faces, 1)->assoc = 1;
    child(faces, 2)->assoc = 1;
    for (int k = 0; k < 2; ++k) {
        // Each strata series is a single shape, not a group of points, so its faces take the
        // colour of the whole thing.
        thing* s = makeThing(gfx, RECT, nullptr);
        s->attr = filled(10 + k);
        put(CHPOS_DATAGRP, k, s);
    }
    put(CHPOS_3D_DATA, 1, faces);
    validate();
    EXPECT_EQ(child(faces, 0)->attr.fillFg, 10);
    EXPECT_EQ(child(faces, 1)->attr.fillFg, 11);
    EXPECT_EQ(child(faces, 2)->attr.fillFg, 11);
}

TEST_F(ChartValidate, AlikeSeriesParts) {
    thing* s = makeThing(gfx, GROUP, nullptr);
    auto* d = tData<GroupData>(s);
    d->nitems = 3;
    d->items = zeroed<thing*>(gfx, 3);
    for (int i = 0; i < 3; ++i) d->items[i] = makeThing(gfx, RECT, nullptr);
    int changed = 1;
    // Parts that are all alike yield the second one as their representative, and changed ends as
    // 1.
    EXPECT_EQ(has_grp_changed(gfx, nullptr, s, &changed), d->items[1]);
    EXPECT_EQ(changed, 1);
    d->items[2]->attr = filled(4);
    d->items[1]->attr = filled(3);
    EXPECT_EQ(has_grp_changed(gfx, nullptr, s, &changed), nullptr);
    EXPECT_EQ(changed, 0);
    // The call before cleared the flag, so it is set again; otherwise the 0 expected below would
    // prove nothing about the null part.
    changed = 1;
    d->items[1] = nullptr;
    EXPECT_EQ(has_grp_changed(gfx, nullptr, s, &changed), nullptr);
    EXPECT_EQ(changed, 0);
    changed = 1;
    // With a single part there is nothing to compare: the result is null, but changed ends as 1,
    // unlike the null returned for differing or missing parts.
    d->nitems = 1;
    EXPECT_EQ(has_grp_changed(gfx, nullptr, s, &changed), nullptr);
    EXPECT_EQ(changed, 1);
}

}  // namespace
