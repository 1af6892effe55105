// Legend samples: the sample each series type gets in each chart class, the geometry and
// attribute rules of every sample, the custom object scaled into the cell, and the parts
// re-derived from a changed sample.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/layout/legend.h"
#include "core/chart_testing.h"
#include "core/dispose.h"
#include "core/transform.h"
#include "pages/text_testing.h"

namespace {

using charttest::setType;
using charttest::slotChart;

// Each test builds a one-series chart with chart(), makes its sample through createLegSample and
// hands it to keep(), then checks either the geometry, printed as a string by shape(), or the
// attribute sets of the parts reached through child(). The fixture gives the series attributes
// that no sample rule would produce, so a part shows by its values whether it was copied, altered
// or left alone. Samples and named parts share the document's gfx and live until TearDown, so
// references into them stay good for the whole test.
class LegendSamples : public TextDoc {
protected:
    // The order matters: samples and part objects are disposed through gfx, so the base teardown
    // has to come last.
    void TearDown() override {
        for (thing* t : made) disposeThing(gfx, t, 1);
        for (int i = 0; i < gfx->nparts; ++i) disposeThing(gfx, gfx->parts[i].thing, 1);
        // The part things are gone by now; a count of zero keeps the base teardown from reaching
        // them through the table.
        gfx->nparts = 0;
        TextDoc::TearDown();
    }
    // The values are picked to be told apart from what applyRule writes: width 7 is neither 0 nor
    // 1, the three marks are non-zero and differ from each other, and fill 0 / 3 differs from the
    // box rule's 5 / 1000. fillFg is written by no rule, so its 9 shows up in every derived part.
    BgChart* chart(int chartType, int seriesType, bool threeD = false) {
        BgChart* c = slotChart(gfx, chartType, 0, 0, 0, 1);
        c->threeD = threeD;
        setType(c->groups[0], seriesType);
        Attr& a = c->groups[0].dataAttr;
        // Replaces the whole set, so it must come before the single fields below.
        a = gfx->newAttr;
        a.lineWeight = 7;
        a.lineStyle = 2;
        a.joinSymbol = 4;
        a.firstSymbol = 5;
        a.finalSymbol = 6;
        a.fillStyle = 0;
        a.fillIndex = 3;
        a.fillFg = 9;
        return c;
    }
    // Records the sample before the caller checks it, so that a failing ASSERT, which leaves the
    // test at once, still gets it disposed in TearDown.
    thing* keep(thing* t) {
        made.push_back(t);
        return t;
    }
    // A part named name: a group holding the rectangle (x0, y0)-(x1, y1).
    thing* addPart(const char* name, int x0, int y0, int x1, int y1) {
        thing* g = makeThing(gfx, GROUP, nullptr);
        GroupData* d = tData<GroupData>(g);
        d->nitems = 1;
        d->items = charttest::zeroed<thing*>(gfx, 1);
        d->items[0] = box(RECT, x0, y0, x1, y1);
        // The group's box comes from its child, so this waits until the item is in place;
        // createLegS3 later takes its scale from the copied box.
        calcExtents(gfx, g);
        // The array may move when it grows, so the reference to the new entry is taken only
        // afterwards.
        gfx->parts = static_cast<part*>(regloc(gfx, gfx->parts, sizeof(part) * (gfx->nparts + 1)));
        part& p = gfx->parts[gfx->nparts++];
        p.thing = g;
        // The length leaves out the terminator, because extractUDOThing compares it with strlen of
        // the wanted name before it looks at any character.
        p.nameLength = static_cast<int32_t>(std::strlen(name));
        p.name = charttest::zeroed<uint16_t>(gfx, std::strlen(name) + 1);
        // For ASCII names this gives the same 16-bit values as the sign extension in
        // extractUDOThing.
        for (size_t i = 0; name[i]; ++i) p.name[i] = static_cast<unsigned char>(name[i]);
        return g;
    }
    std::vector<thing*> made;
};

// The sample's geometry: L for a line, R a rectangle, E an ellipse, each with its path; G[...]
// a group of those.
std::string shape(const thing* t) {
    if (!t) return "null";
    if (t->type == GROUP) {
        std::string s = "G[";
        auto* d = static_cast<const GroupData*>(t->data);
        for (int i = 0; i < d->nitems; ++i) s += (i ? " " : "") + shape(d->items[i]);
        return s + "]";
    }
    std::string s = t->type == LINE ? "L(" : t->type == RECT ? "R(" : t->type == ELL ? "E(" : "?(";
    // Points are printed only for a thing with exactly one path; any other count gives empty
    // brackets, which match no expected string.
    for (int i = 0; t->npaths == 1 && i < t->paths[0].npts; ++i)
        s += (i ? " " : "") + std::to_string(t->paths[0].pts[i].x) + "," +
             std::to_string(t->paths[0].pts[i].y);
    return s + ")";
}

// Nothing is checked here: g must be a group and i below its nitems.
thing* child(const thing* g, int i) {
    return static_cast<const GroupData*>(g->data)->items[i];
}

// For s = 12 the rectangle has five points, the last repeating the first to close it.
const std::string kBox = "R(0,0 12,0 12,12 0,12 0,0)";
// The second line has both ends at the centre (h = 6): it has no length and is there to carry the
// marks.
const std::string kLine = "G[L(0,6 12,6) L(6,6 6,6)]";

// With 12 the units all come out whole and different: q = 3, t = 4, h = 6, 2t = 8, 3q = 9. A
// mixed-up unit in a sample table therefore changes the printed string.
TEST_F(LegendSamples, EachSeriesTypeGetsItsSampleInACellOf12) {
    struct Case {
        int chartType, seriesType;
        bool threeD;
        std::string expect;
    } cases[] = {
        {BG_CHART_CAT_VAL, BG_GROUP_LINE, false, kLine},
        {BG_CHART_CAT_VAL, BG_GROUP_CURVE, false, kLine},
        {BG_CHART_VAL_VAL, BG_GROUP_TRENDLINE, false, kLine},
        {BG_CHART_CAT_VAL, BG_GROUP_LINE, true, kBox},  // every 3-D chart shows boxes
        {BG_CHART_CAT_VAL, BG_GROUP_HLCO2, true, kBox},
        {BG_CHART_PERCENT, BG_GROUP_LINE, false, kBox},
        {BG_CHART_HISTOGRAM, BG_GROUP_LINE, false, kBox},
        {BG_CHART_STRATA, BG_GROUP_LINE, false, kBox},
        {BG_CHART_SURFACE, BG_GROUP_LINE, false, kBox},
        {BG_CHART_HISTO_HYT, BG_GROUP_LINE, false, kBox},
        {BG_CHART_CAT_VAL, BG_GROUP_BAR, false, kBox},
        {BG_CHART_CAT_VAL, BG_GROUP_LEAGUE_BAR, false, kBox},
        {BG_CHART_CAT_VAL, BG_GROUP_STRATA, false, kBox},
        {BG_CHART_CAT_VAL, BG_GROUP_PIE, false, kBox},
        {BG_CHART_CAT_VAL, BG_GROUP_STACKED_BAR, false, kBox},
        {BG_CHART_CAT_VAL, BG_GROUP_STACKED_STRATA, false, kBox},
        {BG_CHART_CAT_VAL, BG_GROUP_PERCENTAGE_BAR, false, kBox},
        {BG_CHART_CAT_VAL, BG_GROUP_PERCENTAGE_STRATA, false, kBox},
        {BG_CHART_CAT_VAL, BG_GROUP_HILO3, false, kBox},       // not a stock mark
        {BG_CHART_CAT_VAL, 25, false, kBox},                   // a type beyond the table
        {BG_CHART_CAT_VAL, BG_GROUP_CUSTOM_BAR, false, kBox},  // no object name
        {BG_CHART_CAT_VAL, BG_GROUP_BUBBLE, false, "E(0,0 12,0 12,12 0,12 0,0)"},
        {BG_CHART_CAT_VAL, BG_GROUP_HILO1, false, "G[L(6,0 6,12) L(3,0 6,0) L(6,12 9,12)]"},
        {BG_CHART_CAT_VAL, BG_GROUP_HILO2, false, "G[L(6,0 6,12) L(3,0 9,0) L(3,12 9,12)]"},
        {BG_CHART_CAT_VAL, BG_GROUP_HLCO1, false, "G[L(6,0 6,12) L(3,3 6,3) L(6,9 9,9)]"},
        {BG_CHART_CAT_VAL, BG_GROUP_HLCO2, false,
         "G[L(6,0 6,12) L(3,0 9,0) L(3,12 9,12) R(3,4 9,4 9,8 3,8 3,4)]"},
        {BG_CHART_SPIDER, BG_GROUP_HLCO3, false, "G[L(6,0 6,12) R(3,4 9,4 9,8 3,8 3,4)]"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.chartType) + "/" + std::to_string(k.seriesType) +
                     (k.threeD ? " 3-D" : ""));
        BgChart* c = chart(k.chartType, k.seriesType, k.threeD);
        thing* t = keep(createLegSample(gfx, c, 0, 12));
        EXPECT_EQ(shape(t), k.expect);
        // Stops the test before the dereferences below; the mismatch with the expected shape has
        // been reported by then.
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->flags & CHARTPART);
        if (t->type == GROUP) {
            EXPECT_TRUE(t->flags & SOLIDGROUP);
            EXPECT_EQ(t->attr.lineWeight, 7);  // the group carries the series' own set
            for (int i = 0; i < tData<GroupData>(t)->nitems; ++i) EXPECT_TRUE(child(t, i)->flags & CHARTPART);
        }
        if (t->type == ELL) {
            EXPECT_EQ(tData<EllData>(t)->end, 3600);
        }
    }
    // The chart has one series, so index 1 is turned down by seriesOf before anything is made, and
    // there is nothing to keep.
    EXPECT_EQ(createLegSample(gfx, chart(BG_CHART_CAT_VAL, 0), 1, 12), nullptr);  // no such series
}

TEST_F(LegendSamples, PartsFollowTheLineAndBoxRules) {
    BgChart* c = chart(BG_CHART_CAT_VAL, BG_GROUP_LINE);
    thing* line = keep(createLegSample(gfx, c, 0, 12));
    const Attr& l0 = child(line, 0)->attr;
    const Attr& l1 = child(line, 1)->attr;
    // The line keeps its width and pattern but loses its marks; the marker part keeps the marks.
    EXPECT_EQ(l0.lineWeight, 7);
    EXPECT_EQ(l0.lineStyle, 2);
    EXPECT_EQ(l0.joinSymbol + l0.firstSymbol + l0.finalSymbol, 0);
    EXPECT_EQ(l1.lineWeight, 0);
    EXPECT_EQ(l1.joinSymbol, 4);
    EXPECT_EQ(l1.firstSymbol, 5);
    EXPECT_EQ(l1.finalSymbol, 6);

    setType(c->groups[0], BG_GROUP_HLCO2);
    thing* stock = keep(createLegSample(gfx, c, 0, 12));
    for (int i = 0; i < 4; ++i) {
        const Attr& a = child(stock, i)->attr;
        EXPECT_EQ(a.lineWeight, 1);
        EXPECT_EQ(a.lineStyle, 0);
        EXPECT_EQ(a.joinSymbol + a.firstSymbol + a.finalSymbol, 0);
        // No rule writes fillFg, so the series' value has to come through to lines and rectangle
        // alike.
        EXPECT_EQ(a.fillFg, 9);
        // Only the last part, the rectangle, follows the box rule; the three lines keep the
        // series' fill of 0 / 3.
        EXPECT_EQ(a.fillStyle, i == 3 ? 5 : 0);
        EXPECT_EQ(a.fillIndex, i == 3 ? 1000 : 3);
    }
}

TEST_F(LegendSamples, NoSampleCopiesTheSeriesShadow) {
    // One type gives a single rectangle, the other a group of four parts, so both ways of copying
    // the series' set are covered.
    for (int type : {BG_GROUP_BAR, BG_GROUP_HLCO2}) {
        BgChart* c = chart(BG_CHART_CAT_VAL, type);
        c->groups[0].dataAttr.shadowType = 2;
        thing* t = keep(createLegSample(gfx, c, 0, 12));
        EXPECT_EQ(t->attr.shadowType, 0);
        for (int i = 0; t->type == GROUP && i < 4; ++i) EXPECT_EQ(child(t, i)->attr.shadowType, 0);
        // createLegSample zeroes the field while the sample is made, so this checks that it is put
        // back.
        EXPECT_EQ(c->groups[0].dataAttr.shadowType, 2);
    }
}

// Integer division takes 2 / 4 and 2 / 3 to 0, so ticks and body shrink to single points, yet all
// four parts must still be there for a later reset, which refuses a group with too few.
TEST_F(LegendSamples, ACellOfTwoStillMakesEveryMark) {
    BgChart* c = chart(BG_CHART_CAT_VAL, BG_GROUP_HLCO2);
    // h = 1, q = 0, t = 0.
    EXPECT_EQ(shape(keep(createLegSample(gfx, c, 0, 2))),
              "G[L(1,0 1,2) L(0,0 0,0) L(0,2 0,2) R(0,0 0,0 0,0 0,0 0,0)]");
    setType(c->groups[0], BG_GROUP_LINE);
    EXPECT_EQ(shape(keep(createLegSample(gfx, c, 0, 2))), "G[L(0,1 2,1) L(1,1 1,1)]");
}

TEST_F(LegendSamples, TheCustomObjectIsScaledIntoTheCell) {
    // The object lies away from the origin and is not square, so both the final shift and the
    // separate scale of each axis show in the result.
    thing* object = addPart("star", 1000, 2000, 1400, 2200);  // 400 x 200
    object->flags |= BGOBJ;
    struct Case {
        int s;
        GRect box;
    } cases[] = {
        {100, {0, 0, 100, 100}},  // by 100 / 401 and 100 / 201
        {802, {0, 0, 800, 798}},  // by 802 / 401 and 802 / 201: 2 and 3.99
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.s);
        BgChart* c = chart(BG_CHART_CAT_VAL, BG_GROUP_STACKED_CUSTOM_BAR);
        c->groups[0].CUSTOM_PART_NAME = charttest::text(gfx, "star");
        gfx->drawFlags = uint32_t(DF_SHEAR) | DF_FIT_PAGE;
        // A different value in each slot, so a slot that is lost or swapped on restoring is
        // noticed.
        for (int i = 0; i < 15; ++i) gfx->xform[i] = 100 + i;
        gfx->savedZoomX = 777;
        gfx->savedZoomY = 778;
        thing* t = keep(createLegSample(gfx, c, 0, k.s));
        ASSERT_EQ(t->type, GROUP);
        EXPECT_EQ(t->flags & (CHARTPART | SOLIDGROUP), uint32_t(CHARTPART | SOLIDGROUP));
        EXPECT_EQ(t->attr.lineWeight, 7);
        ASSERT_EQ(tData<GroupData>(t)->nitems, 1);
        thing* copy = child(t, 0);
        // The sample must own a copy: TearDown disposes both the sample and the part's object.
        ASSERT_NE(copy, object);
        EXPECT_EQ(copy->flags & BGOBJ, 0u);
        EXPECT_EQ(copy->box.x0, k.box.x0);
        EXPECT_EQ(copy->box.y0, k.box.y0);
        EXPECT_EQ(copy->box.x1, k.box.x1);
        EXPECT_EQ(copy->box.y1, k.box.y1);
        EXPECT_EQ(std::memcmp(&copy->attr, &object->attr, sizeof(Attr)), 0);  // the copy keeps its own set
        // The editor's pending transform is as it was; the object is untouched.
        EXPECT_EQ(gfx->drawFlags, uint32_t(uint32_t(DF_SHEAR) | DF_FIT_PAGE));
        for (int i = 0; i < 15; ++i) EXPECT_EQ(gfx->xform[i], 100 + i);
        EXPECT_EQ(gfx->zoomX, 1000);
        EXPECT_EQ(gfx->savedZoomX, 777);
        EXPECT_EQ(gfx->savedZoomY, 778);
        EXPECT_EQ(object->box.x0, 1000);
        EXPECT_EQ(object->box.x1, 1400);
        EXPECT_TRUE(object->flags & BGOBJ);
    }
    // A name no part has gets the box.
    BgChart* c = chart(BG_CHART_CAT_VAL, BG_GROUP_CUSTOM_BAR);
    // The same length as "star", so the lookup gets past the length check and has to reject the
    // name by its characters.
    c->groups[0].CUSTOM_PART_NAME = charttest::text(gfx, "moon");
    EXPECT_EQ(shape(keep(createLegSample(gfx, c, 0, 12))), kBox);
}

// rederive needs at least as many children as the spec has parts, and leaves any surplus alone. An
// hlco1 sample (3 children) reset as hlco2 (4 parts) is thus untouched, while an hlco2 sample
// reset as hilo1 has its first three children derived again and keeps its fourth.
TEST_F(LegendSamples, ResetRederivesPartsOfTheExpectedShape) {
    struct Case {
        int made, reset;
        int rederived;  // children taken from the group's set again
    } cases[] = {
        {BG_GROUP_HLCO2, BG_GROUP_HLCO2, 4},
        {BG_GROUP_HLCO1, BG_GROUP_HLCO2, 0},  // 3 children
        {BG_GROUP_LINE, BG_GROUP_LINE, 2},
        {BG_GROUP_LINE, BG_GROUP_CURVE, 2},
        {BG_GROUP_HILO1, BG_GROUP_HILO1, 3},
        {BG_GROUP_HILO2, BG_GROUP_HILO2, 3},
        {BG_GROUP_HLCO1, BG_GROUP_HLCO1, 3},
        {BG_GROUP_HLCO2, BG_GROUP_HILO1, 3},
        {BG_GROUP_LINE, BG_GROUP_TRENDLINE, 0},  // trend-line and hlco3 samples stay as made
        {BG_GROUP_HLCO3, BG_GROUP_HLCO3, 0},
        {BG_GROUP_HLCO2, BG_GROUP_BAR, 0},
        {BG_GROUP_BAR, BG_GROUP_HLCO2, 0},  // not a group
        {BG_GROUP_HLCO2, -1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.made) + " reset as " + std::to_string(k.reset));
        BgChart* c = chart(BG_CHART_CAT_VAL, k.made);
        thing* t = keep(createLegSample(gfx, c, 0, 12));
        // These go to the group only, as if the series had been edited; the children still hold
        // the old set until the reset.
        t->attr.lineWeight = 3;
        t->attr.joinSymbol = 8;
        t->attr.fillStyle = 2;
        t->attr.fillFg = 11;
        // A box sample has no children, so for it the loops below check nothing beyond the reset
        // returning normally.
        const int n = t->type == GROUP ? tData<GroupData>(t)->nitems : 0;
        std::vector<Attr> before;
        for (int i = 0; i < n; ++i) before.push_back(child(t, i)->attr);
        resetLegAttr(gfx, c, k.reset, t);
        for (int i = 0; i < n; ++i) {
            const Attr& a = child(t, i)->attr;
            // fillFg is the witness, since no rule writes it: 11 can only have come from the
            // group's changed set.
            if (i < k.rederived)
                EXPECT_EQ(a.fillFg, 11) << i;
            else
                EXPECT_EQ(std::memcmp(&a, &before[i], sizeof a), 0) << i;
        }
        if (k.rederived == 4) {
            const Attr& body = child(t, 3)->attr;
            EXPECT_EQ(body.fillStyle, 5);
            EXPECT_EQ(body.fillIndex, 1000);
            EXPECT_EQ(body.lineWeight, 1);
            // The line rule leaves the fill alone, so the stem takes the group's 2, but it forces
            // the width to 1 over the group's 3.
            EXPECT_EQ(child(t, 0)->attr.fillStyle, 2);
            EXPECT_EQ(child(t, 0)->attr.lineWeight, 1);
        }
        // The two halves of a line sample split the new set: the line takes width 3 and drops the
        // marks, the marker part takes mark 8 and drops the width.
        if (k.rederived == 2) {
            EXPECT_EQ(child(t, 0)->attr.lineWeight, 3);
            EXPECT_EQ(child(t, 0)->attr.joinSymbol, 0);
            EXPECT_EQ(child(t, 1)->attr.lineWeight, 0);
            EXPECT_EQ(child(t, 1)->attr.joinSymbol, 8);
        }
    }
    // A missing part is passed over; no sample at all is nothing to do.
    BgChart* c = chart(BG_CHART_CAT_VAL, BG_GROUP_HLCO2);
    thing* t = keep(createLegSample(gfx, c, 0, 12));
    disposeThing(gfx, child(t, 1), 1);
    // Clearing the slot keeps the disposed child from being reached again by the reset or by
    // TearDown.
    tData<GroupData>(t)->items[1] = nullptr;
    t->attr.fillFg = 11;
    resetLegAttr(gfx, c, BG_GROUP_HLCO2, t);
    // Child 2 lies after the gap, so its new colour shows that the loop went on past the empty
    // slot.
    EXPECT_EQ(child(t, 2)->attr.fillFg, 11);
    resetLegAttr(gfx, c, BG_GROUP_HLCO2, nullptr);
}

}  // namespace
