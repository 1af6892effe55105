// Category-value series on a hand-made chart group: the primitives, lines, bars side by side,
// league bars, stacks, custom bars and bubbles, with the slots and counters they leave.
#include "chart/series/catval.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/layout/layout.h"
#include "chart/series/primitives.h"
#include "chart/series/series_testing.h"
#include "core/chart_testing.h"
#include "core/dispose.h"
#include "core/transform.h"

namespace {

using charttest::zeroed;

using seriestest::items;
using seriestest::pointsOf;
using seriestest::str;

// A cat-val chart whose body is 10000 square from the page origin: ten categories of 1000 on
// the x axis, values 0 to 100 on the y axis (100 units of value a 1000th of the body each).
class CatVal : public seriestest::ChartDoc {
protected:
    void make(int groups, bool horizontal = false) {
        chart = charttest::slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, groups);
        if (horizontal) chart->flags |= CHART_VERTICAL;
        chart->bodyRect[0] = chart->bodyRect[1] = 0;
        chart->bodyRect[2] = chart->bodyRect[3] = 9999;
        BgAxis& x = chart->xAxes[0];
        x.flags = AXIS_CATEGORY;
        x.majorSpacing = 1000;
        x.BAR_MARGIN = 25;
        x.nSideBySide = 1;
        BgAxis& y = chart->yAxes[0];
        y.flags = AXIS_VALUE;
        y.MIN_VALUE = 0;
        y.MAX_VALUE = 100;
        for (int i = 0; i < groups; ++i) chart->groups[i].flags = 0;
        charttest::chartGroup(gfx, chart, 0);
    }
    // Series k gets the values, every one plotted unless kinds says otherwise.
    BgGroup& series(int k, int type, std::vector<double> values, std::vector<int> kinds = {}) {
        return seriestest::fillSeries(gfx, chart->groups[k], type, values, kinds);
    }
    void labels(BgGroup& g, int kind, int pos = 0) {
        g.flags = (g.flags & ~(0x1fu << GROUP_LABEL_TYPE_SHIFT)) |
                  static_cast<uint32_t>(kind) << GROUP_LABEL_TYPE_SHIFT |
                  static_cast<uint32_t>(pos) << GROUP_LABEL_ALIGNMENT_SHIFT;
    }
};

TEST_F(CatVal, BarBandSharesTheCategory) {
    struct {
        int n;
        double overlap;
        int slot, width, offset;
    } cases[] = {{1, 0, 0, 666, 166},  {2, 0, 0, 400, 500}, {2, 0, 1, 400, 100}, {2, 50, 0, 500, 375},
                 {2, 50, 1, 500, 125}, {3, 0, 0, 285, 641}, {3, 0, 1, 285, 356}, {3, 0, 2, 285, 71}};
    for (const auto& c : cases) {
        BgAxis x{};
        x.nSideBySide = c.n - 1;
        x.nStacks = 1;        // stacks take slots as bar series do
        x.BAR_MARGIN = 25.9;  // truncated
        x.BAR_OVERLAP = c.overlap;
        x.majorSpacing = 1000;
        const BgBarBand b = chBarBand(&x, c.slot);
        EXPECT_EQ(b.width, c.width) << c.n << " " << c.overlap << " " << c.slot;
        EXPECT_EQ(b.offset, c.offset) << c.n << " " << c.overlap << " " << c.slot;
    }
    BgAxis none{};
    EXPECT_EQ(chBarBand(&none, 0).width, 0);  // no bar and no gap: no division by zero
}

TEST_F(CatVal, BarBubbleAndLineMapping) {
    make(1);
    thing* bar = create_bg_bar(gfx, 300, 10, 100, 50, &gfx->newAttr);
    EXPECT_EQ(bar->type, RECT);
    EXPECT_TRUE(bar->flags & CHARTPART);
    EXPECT_EQ(str(pointsOf(bar)), "(300,10)(100,10)(100,50)(300,50)(300,10)");
    EXPECT_EQ(bar->box.x0, 100);
    EXPECT_EQ(bar->box.x1, 300);
    disposeThing(gfx, bar, 1);

    thing* bubble = create_bg_bubble(gfx, 500, 500, 7, &gfx->newAttr);
    EXPECT_EQ(bubble->type, ELL);
    EXPECT_EQ(bubble->box.x1 - bubble->box.x0, 6);
    EXPECT_EQ(tData<EllData>(bubble)->end, 3600);
    disposeThing(gfx, bubble, 1);
    // Corners of document-sized values are held, not wrapped.
    thing* wide = create_bg_bubble(gfx, INT32_MAX - 10, 0, 1000, &gfx->newAttr);
    EXPECT_EQ(wide->box.x1, INT32_MAX);
    EXPECT_GT(wide->box.x0, 0);
    disposeThing(gfx, wide, 1);

    // Past the maximum the line goes on beyond the body; inside both mappings agree.
    EXPECT_EQ(ch_get_coord(gfx, chart, 1, 0, 0, 150), 0);
    EXPECT_EQ(ch_get_coord_for_line(gfx, chart, 1, 0, 150, 0), 9999 - 15000);
    EXPECT_EQ(ch_get_coord_for_line(gfx, chart, 1, 0, 50, 0), ch_get_coord(gfx, chart, 1, 0, 0, 50));
    EXPECT_EQ(ch_get_coord_for_line(gfx, chart, 1, 0, 1e300, 0), INT32_MIN);
    chart->yAxes[0].flags |= AXIS_INVERTED;
    EXPECT_EQ(ch_get_coord_for_line(gfx, chart, 1, 0, 150, 0), 15000);
    chart->yAxes[0].MAX_VALUE = 0;
    EXPECT_EQ(ch_get_coord_for_line(gfx, chart, 1, 0, 50, 0), 0);  // a range of nothing
    EXPECT_EQ(ch_get_coord_for_line(gfx, chart, 0, 0, 2, 0), 2500);
    EXPECT_EQ(ch_get_coord_for_line(gfx, chart, 0, 0, 2, 1), 2000);
}

TEST_F(CatVal, LeagueBarShapes) {
    make(1);
    struct {
        int y0;
        const char *body, *head;
    } cases[] = {
        {2000, "(100,1100)(200,1200)(300,1100)(300,1900)(200,2000)(100,1900)(100,1100)",
         "(200,1000)(300,1100)(200,1200)(100,1100)(200,1000)"},
        {1150, "", "(200,1000)(300,1100)(250,1150)(150,1150)(100,1100)(200,1000)"},
        {1060, "", "(200,1000)(260,1060)(140,1060)(200,1000)"},
        {1200, "",
         "(200,1000)(300,1100)(200,1200)(200,1200)(100,1100)(200,1000)"},  // length = width: no body
    };
    for (const auto& c : cases) {
        thing* g = create_bg_lbar(gfx, chart, 100, c.y0, 300, 1000, 200, &gfx->newAttr, 0);
        GroupData* d = items(g);
        ASSERT_EQ(d->nitems, 2);
        EXPECT_EQ(str(pointsOf(d->items[0])), c.body) << c.y0;
        EXPECT_EQ(str(pointsOf(d->items[1])), c.head) << c.y0;
        EXPECT_EQ(d->items[1]->type, POLY);
        EXPECT_EQ(g->box.y0, 1000);
        disposeThing(gfx, g, 1);
    }
    // Horizontal, running left on a reversed axis: the head's order of that case.
    chart->flags |= CHART_VERTICAL;
    thing* g = create_bg_lbar(gfx, chart, 1000, 300, 1150, 100, 200, &gfx->newAttr, 1);
    EXPECT_EQ(str(pointsOf(items(g)->items[1])),
              "(1100,100)(1150,150)(1150,250)(1100,300)(1000,200)(1100,100)");
    disposeThing(gfx, g, 1);
}

TEST_F(CatVal, LineRunsSpansAndGaps) {
    enum { P = BG_DATUM_PLOT, S = BG_DATUM_SPAN, G = BG_DATUM_GAP, U = BG_DATUM_SUBSTITUTE };
    struct {
        std::vector<int> kinds;
        std::vector<std::string> lines;
    } cases[] = {
        {{S, S, P}, {"(2000,4999)"}},
        {{P, S, P}, {"(0,4999)(2000,4999)"}},
        {{P, G, P}, {"(0,4999)", "(2000,4999)"}},
        {{P, G, G, P}, {"(0,4999)", "(3000,4999)"}},
        {{P, P, G}, {"(0,4999)(1000,4999)"}},
        {{U, P}, {"(0,9999)(1000,4999)"}},  // a substitute is drawn at 0
    };
    for (const auto& c : cases) {
        make(1);
        series(0, BG_GROUP_LINE, std::vector<double>(c.kinds.size(), 50), c.kinds);
        EXPECT_EQ(createDataLine_CatVal(gfx, chart, 0), 0);
        ASSERT_EQ(count(CHPOS_DATAGRP, 0), static_cast<int>(c.lines.size()));
        for (size_t i = 0; i < c.lines.size(); ++i) {
            thing* poly = child(CHPOS_DATAGRP, 0, static_cast<int>(i));
            EXPECT_EQ(str(pointsOf(poly)), c.lines[i]);
            ASSERT_NE(poly->clip, nullptr);
            EXPECT_EQ(str(pointsOf(poly) = {poly->clip->paths[0].pts, poly->clip->paths[0].pts + 5}),
                      "(0,0)(9999,0)(9999,9999)(0,9999)(0,0)");
        }
        EXPECT_FALSE(slot(CHPOS_DATAGRP, 0)->flags & CHDATAGROUP);
        EXPECT_EQ(slot(CHPOS_DATALAB, 0), nullptr);
        EXPECT_TRUE(chart->groups[0].flags & GROUP_PASS_MARK);
        disposeThing(gfx, chart->thing, 1);
        chart->thing = nullptr;
    }
    // No datums: an empty line group and no labels; all spans and gaps: nothing at all.
    make(2);
    series(0, BG_GROUP_LINE, {});
    series(1, BG_GROUP_LINE, {1, 2}, {S, G});
    createDataLine_CatVal(gfx, chart, 0);
    createDataLine_CatVal(gfx, chart, 1);
    EXPECT_EQ(count(CHPOS_DATAGRP, 0), 0);
    EXPECT_EQ(slot(CHPOS_DATALAB, 0), nullptr);
    EXPECT_EQ(slot(CHPOS_DATAGRP, 1), nullptr);
    EXPECT_TRUE(chart->groups[1].flags & GROUP_PASS_MARK);
}

TEST_F(CatVal, LineLabelsAndCurves) {
    make(1, true);
    BgGroup& g = series(0, BG_GROUP_CURVE, {50, 80, 20});
    g.LABEL_X_OFFSET = 10;
    g.LABEL_Y_OFFSET = 20;
    labels(g, BG_LABEL_VALUE, 0);
    createDataCurve_CatVal(gfx, chart, 0);
    thing* poly = child(CHPOS_DATAGRP, 0, 0);
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->paths[0].nctl, 4);  // smoothed
    // Horizontal, on the ticks of a lines-only chart: the vertex of datum 0 is (5000, 9999); its
    // anchor moves by (-20, -10), and
    // the label starts there with its bottom 100 above it.
    thing* label = child(CHPOS_DATALAB, 0, 0);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->box.x0, 5000 - 20);
    EXPECT_EQ(label->box.y1, 9999 - 10 - 100);
    EXPECT_TRUE(slot(CHPOS_DATALAB, 0)->flags & CHDATALABEL);

    // Percentages are of the largest plotted value, not of the sum; a gap's value is no part.
    make(1);
    BgGroup& pc = series(0, BG_GROUP_LINE, {50, 100, 400}, {BG_DATUM_PLOT, BG_DATUM_PLOT, BG_DATUM_GAP});
    labels(pc, BG_LABEL_PERCENT, 0);
    createDataLine_CatVal(gfx, chart, 0);
    thing* half = create_bg_lab(gfx, 0, 0, 100.0, &pc.DATA[0], &pc, chart);
    ASSERT_TRUE(half && child(CHPOS_DATALAB, 0, 0));
    EXPECT_EQ(textOf(child(CHPOS_DATALAB, 0, 0)), textOf(half));
    disposeThing(gfx, half, 1);

    // Two-vertex runs stay straight.
    make(1);
    series(0, BG_GROUP_CURVE, {50, 80});
    createDataCurve_CatVal(gfx, chart, 0);
    EXPECT_EQ(child(CHPOS_DATAGRP, 0, 0)->paths[0].nctl, 0);
}

TEST_F(CatVal, PlainAndLeagueBars) {
    make(1);
    BgGroup& g = series(0, BG_GROUP_BAR, {50, -0.0, 80});
    g.DATA[1].flags = BG_DATUM_GAP;
    int counter = 0;
    createDataBar_CatVal(gfx, chart, 0, &counter);
    EXPECT_EQ(counter, 1);
    ASSERT_EQ(count(CHPOS_DATAGRP, 0), 2);
    EXPECT_TRUE(slot(CHPOS_DATAGRP, 0)->flags & CHDATAGROUP);
    thing* bar = child(CHPOS_DATAGRP, 0, 0);
    EXPECT_EQ(str(pointsOf(bar)), "(166,9999)(832,9999)(832,4999)(166,4999)(166,9999)");
    // A marked group: nothing again, the counter stays.
    createDataBar_CatVal(gfx, chart, 0, &counter);
    EXPECT_EQ(counter, 1);

    // No plotted datum: nothing stored, the counter advances.
    make(1);
    series(0, BG_GROUP_BAR, {5}, {BG_DATUM_SPAN});
    counter = 3;
    createDataBar_CatVal(gfx, chart, 0, &counter);
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(slot(CHPOS_DATAGRP, 0), nullptr);

    // The base by the category axis's position: floating at its value, secondary at the top.
    struct {
        uint32_t position;
        double value;
        int base;
    } bases[] = {{2, 25, 7499}, {1, 0, 0}, {0, 0, 9999}};
    for (const auto& b : bases) {
        make(1);
        chart->xAxes[0].flags |= b.position << AXIS_POSITION_SHIFT;
        chart->xAxes[0].VALUE = b.value;
        series(0, BG_GROUP_BAR, {50});
        createDataBar_CatVal(gfx, chart, 0, &counter);
        EXPECT_EQ(pointsOf(child(CHPOS_DATAGRP, 0, 0))[0].y, b.base) << b.position;
    }

    // Labels: a positive bar's one label height above its end, a negative one's below.
    make(1);
    chart->yAxes[0].MIN_VALUE = -100;
    BgGroup& l = series(0, BG_GROUP_BAR, {50, -50});
    labels(l, BG_LABEL_VALUE, 1);
    counter = 0;
    createDataBar_CatVal(gfx, chart, 0, &counter);
    thing* up = child(CHPOS_DATALAB, 0, 0);
    thing* down = child(CHPOS_DATALAB, 0, 1);
    ASSERT_TRUE(up && down);
    const int hu = up->box.y1 - up->box.y0, hd = down->box.y1 - down->box.y0;
    EXPECT_EQ(up->box.y1, 2499 - hu);
    EXPECT_EQ(down->box.y0, 7499 + hd);
    EXPECT_NEAR((up->box.x0 + up->box.x1) / 2, 166 + 333, 1);

    // League bars stand their labels on the anchor; a reversed axis hands them flag 1.
    make(1);
    BgGroup& lb = series(0, BG_GROUP_LEAGUE_BAR, {50});
    labels(lb, BG_LABEL_VALUE, 1);
    counter = 0;
    createDataLBar_CatVal(gfx, chart, 0, &counter);
    thing* league = child(CHPOS_DATAGRP, 0, 0);
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->type, GROUP);
    EXPECT_EQ(league->box.y0, 4999);
    EXPECT_EQ(child(CHPOS_DATALAB, 0, 0)->box.y1, 4999);
}

TEST_F(CatVal, StacksByRunningEnds) {
    make(4);
    chart->yAxes[0].MIN_VALUE = -10;
    chart->yAxes[0].MAX_VALUE = 10;  // 500 a unit; 0 at 4999
    series(0, BG_GROUP_LINE, {1});
    series(1, BG_GROUP_STACKED_BAR, {4});
    series(2, BG_GROUP_STACKED_BAR, {-2});
    series(3, BG_GROUP_STACKED_BAR, {3});
    chart->groups[2].flags |= GROUP_HIDDEN;  // drawn with its stack all the same
    int counter = 0;
    createDataStackedBar_CatVal(gfx, chart, 1, &counter);
    EXPECT_EQ(counter, 1);
    auto ends = [&](int k) {
        std::vector<GPoint> p = pointsOf(child(CHPOS_DATAGRP, k, 0));
        return std::to_string(p[0].y) + ".." + std::to_string(p[2].y);
    };
    EXPECT_EQ(ends(3), "4999..3499");  // 0..3, the highest index first
    EXPECT_EQ(ends(2), "4999..5999");  // 0..-2
    EXPECT_EQ(ends(1), "3499..1499");  // 3..7
    EXPECT_EQ(slot(CHPOS_DATAGRP, 0), nullptr);
    EXPECT_TRUE(chart->groups[1].flags & GROUP_PASS_MARK);
    // Called again for another member: done already.
    createDataStackedBar_CatVal(gfx, chart, 2, &counter);
    EXPECT_EQ(counter, 1);

    // A sum past the range ends at the body's edge.
    make(2);
    series(0, BG_GROUP_STACKED_BAR, {70});
    series(1, BG_GROUP_STACKED_BAR, {60});
    createDataStackedBar_CatVal(gfx, chart, 0, &counter);
    EXPECT_EQ(pointsOf(child(CHPOS_DATAGRP, 0, 0))[2].y, 0);

    // Percentage bars: 25 of 200 is 12.5; a total of 0 draws nothing.
    make(1);
    BgGroup& p = series(0, BG_GROUP_PERCENTAGE_BAR, {25, 25});
    p.DATA[0].stackTotal = 200;
    p.DATA[1].stackTotal = 0;
    createDataStackedBar_CatVal(gfx, chart, 0, &counter);
    ASSERT_EQ(count(CHPOS_DATAGRP, 0), 1);
    EXPECT_EQ(pointsOf(child(CHPOS_DATAGRP, 0, 0))[2].y, 9999 - 1250);
}

TEST_F(CatVal, BubblesAndTheirLabels) {
    make(1);
    chart->yAxes[0].majorSpacing = 1000;  // the page size of a bubble's range
    BgGroup& g = series(0, BG_GROUP_BUBBLE, {50, 50, 50});
    for (int i : {0, 2}) {
        g.DATA[i].nY = 2;
        g.DATA[i].Y[1] = 10;  // a tenth of the 1000 of a category
    }
    labels(g, BG_LABEL_VALUE, 0);
    createDataBubble_CatVal(gfx, chart, 0);
    ASSERT_EQ(count(CHPOS_DATAGRP, 0), 2);  // one y value: no bubble
    thing* b = child(CHPOS_DATAGRP, 0, 0);
    EXPECT_EQ(b->box.x0, 450);
    EXPECT_EQ(b->box.y0, 4949);
    ASSERT_EQ(count(CHPOS_DATALAB, 0), 2);
    EXPECT_EQ(child(CHPOS_DATALAB, 0, 0)->box.x0, 500 + 100);
    EXPECT_TRUE(chart->groups[0].flags & GROUP_PASS_MARK);

    make(1, true);
    chart->yAxes[0].majorSpacing = 1000;
    BgGroup& h = series(0, BG_GROUP_BUBBLE, {50});
    h.DATA[0].nY = 2;
    h.DATA[0].Y[1] = 10;
    h.LABEL_X_OFFSET = 10;
    h.LABEL_Y_OFFSET = 20;
    labels(h, BG_LABEL_VALUE, 2);
    createDataBubble_CatVal(gfx, chart, 0);
    thing* l = child(CHPOS_DATALAB, 0, 0);
    ASSERT_NE(l, nullptr);
    // Centre (5000, 9499); the offsets move the anchor as given; the label ends a diameter left.
    EXPECT_EQ(l->box.x1, 5000 + 10 - 100);
    EXPECT_NEAR((l->box.y0 + l->box.y1) / 2, 9499 + 20, 1);
}

// A part of two children, a 100 x 200 rectangle with a 100 x 20 cap on top, named as the
// document names parts.
class CustomBars : public CatVal {
protected:
    thing* addPart(const std::vector<uint16_t>& name) {
        thing* g = makeThing(gfx, GROUP, nullptr);
        GroupData* d = tData<GroupData>(g);
        d->nitems = 2;
        d->items = zeroed<thing*>(gfx, 2);
        d->items[0] = create_bg_bar(gfx, 0, 0, 99, 199, &gfx->newAttr);
        d->items[1] = create_bg_bar(gfx, 0, 0, 99, 19, &gfx->newAttr);
        calcExtents(gfx, g);
        gfx->parts = static_cast<part*>(regloc(gfx, gfx->parts, sizeof(part) * (gfx->nparts + 1)));
        part& p = gfx->parts[gfx->nparts++];
        p.thing = g;
        p.nameLength = static_cast<int32_t>(name.size());
        p.name = zeroed<uint16_t>(gfx, name.size() + 1);
        for (size_t i = 0; i < name.size(); ++i) p.name[i] = name[i];
        return g;
    }
    void TearDown() override {
        for (int i = 0; i < gfx->nparts; ++i) disposeThing(gfx, gfx->parts[i].thing, 1);
        gfx->nparts = 0;
        CatVal::TearDown();
    }
};

TEST_F(CustomBars, NamesMatchAsWidened) {
    thing* star = addPart({'s', 't', 'a', 'r'});
    thing* signExtended = addPart({0xffe9});
    addPart({0x00e8});
    EXPECT_EQ(extractUDOThing(gfx, "star"), star);
    EXPECT_EQ(extractUDOThing(gfx, "sta"), nullptr);
    EXPECT_EQ(extractUDOThing(gfx, "\xe9"), signExtended);
    EXPECT_EQ(extractUDOThing(gfx, "\xe8"), nullptr);  // widened otherwise
    EXPECT_EQ(extractUDOThing(gfx, nullptr), nullptr);
    const std::string longName(5000, 'x');  // past any fixed buffer
    thing* longPart = addPart(std::vector<uint16_t>(5000, 'x'));
    EXPECT_EQ(extractUDOThing(gfx, longName.c_str()), longPart);
}

TEST_F(CustomBars, StretchedMirroredAndTiled) {
    addPart({'p'});
    gfx->scrollX = 11;
    gfx->pageOriginX = 22;
    gfx->xform[XF_NUM_X] = 33;
    gfx->drawFlags |= DF_SCALE_Y;
    // Rising: the cap stays on top; hanging (a negative value): mirrored upside down.
    thing* up = create_bg_cbar(gfx, 1000, 2000, 1099, 1001, "p", 0, 0);
    ASSERT_EQ(up->type, GROUP);
    EXPECT_EQ(up->box.x0, 1000);
    EXPECT_EQ(up->box.y1, 2000);
    EXPECT_NEAR(up->box.y1 - up->box.y0, 999, 10);
    EXPECT_LT(items(up)->items[1]->box.y0, up->box.y0 + 10);
    EXPECT_FALSE(up->flags & BGOBJ);
    EXPECT_TRUE(up->flags & SOLIDGROUP);
    thing* down = create_bg_cbar(gfx, 1000, 2000, 1099, 2999, "p", 0, 0);
    EXPECT_EQ(down->box.y0, 2000);
    EXPECT_GT(items(down)->items[1]->box.y1, down->box.y1 - 10);
    // Horizontal, running left: mirrored left to right, its right edge on the base.
    thing* left = create_bg_cbar(gfx, 2000, 100, 1001, 199, "p", 0, 1);
    EXPECT_EQ(left->box.x1, 2000);
    EXPECT_EQ(left->box.y0, 100);
    for (thing* t : {up, down, left}) disposeThing(gfx, t, 1);
    // The context's scaling words are as they were.
    EXPECT_EQ(gfx->scrollX, 11);
    EXPECT_EQ(gfx->pageOriginX, 22);
    EXPECT_EQ(gfx->xform[XF_NUM_X], 33);
    EXPECT_EQ(gfx->drawFlags & (DF_SCALE_X | DF_SCALE_Y), DF_SCALE_Y);

    // Tiles 100 wide keep their 1:2 proportion: 200 long each.
    struct {
        int length;
        std::vector<int> tiles;
    } cases[] = {{600, {200, 200, 200}}, {700, {200, 200, 300}}, {150, {150}}};
    for (const auto& c : cases) {
        thing* t = create_bg_cbar(gfx, 0, 5000, 99, 5000 - c.length + 1, "p", 1, 0);
        GroupData* d = items(t);
        ASSERT_EQ(d->nitems, static_cast<int>(c.tiles.size())) << c.length;
        int bottom = 5000;
        for (int i = 0; i < d->nitems; ++i) {
            const GRect& b = d->items[i]->box;
            EXPECT_NEAR(b.y1 - b.y0 + 1, c.tiles[i], 5) << c.length << " tile " << i;
            EXPECT_NEAR(b.y1, bottom, 5) << c.length << " tile " << i;
            bottom = b.y0 - 1;
        }
        disposeThing(gfx, t, 1);
    }
    // A thin bar with a flat tile: no more than a thousand copies.
    thing* thin = create_bg_cbar(gfx, 0, 100000, 0, 0, "p", 1, 0);
    EXPECT_EQ(items(thin)->nitems, 1000);
    disposeThing(gfx, thin, 1);
}

TEST_F(CustomBars, BuildersAndPlainFallbacks) {
    make(1);
    BgGroup& g = series(0, BG_GROUP_CUSTOM_BAR, {50});
    g.CUSTOM_PART_NAME = charttest::text(gfx, "gone");
    int counter = 0;
    createDataCBar_CatVal(gfx, chart, 0, &counter);  // no such part: a plain bar
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(child(CHPOS_DATAGRP, 0, 0)->type, RECT);

    // A part without a first child cannot be tiled: a plain bar again.
    thing* empty = makeThing(gfx, GROUP, nullptr);
    gfx->parts = static_cast<part*>(regloc(gfx, gfx->parts, sizeof(part)));
    gfx->parts[0] = {empty, 4, zeroed<uint16_t>(gfx, 5)};
    for (int i = 0; i < 4; ++i) gfx->parts[0].name[i] = static_cast<uint16_t>("gone"[i]);
    gfx->nparts = 1;
    make(1);
    BgGroup& s = series(0, BG_GROUP_STACKED_CUSTOM_BAR, {50});
    s.CUSTOM_PART_NAME = charttest::text(gfx, "gone");
    labels(s, BG_LABEL_VALUE, 1);
    createDataStackedCBar_CatVal(gfx, chart, 0, &counter);
    EXPECT_EQ(child(CHPOS_DATAGRP, 0, 0)->type, RECT);
    EXPECT_EQ(child(CHPOS_DATALAB, 0, 0)->box.y1, 4999);  // the label stands on the anchor
}

}  // namespace
