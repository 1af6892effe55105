// The body between the axes' label bands, and the room the titles take off the layout.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "chart/layout/chartextent.h"
#include "chart/layout/layout_testing.h"
#include "core/chart_testing.h"
#include "core/object_testing.h"
#include "kvstandin.h"

namespace {

using charttest::chartGroup;
using charttest::inSlot;
using charttest::slotChart;
using charttest::text;

using charttest::Rect;
using charttest::rectOf;
using charttest::setRect;

class BodyFit : public charttest::LayoutDoc {
protected:
    // Two x, two y and one z axis with distinct bands; the second of x and y on the secondary side.
    BgChart* chart(int type) {
        BgChart* c = slotChart(gfx, type, 2, 2, 1, 0);
        const int32_t bands[5][2] = {{100, 200}, {300, 400}, {500, 600}, {700, 800}, {900, 1000}};
        BgAxis* axes[5] = {&c->xAxes[0], &c->xAxes[1], &c->yAxes[0], &c->yAxes[1], &c->zAxes[0]};
        for (int i = 0; i < 5; ++i) {
            axes[i]->LABEL_X_MARGIN = bands[i][0];
            axes[i]->LABEL_Y_MARGIN = bands[i][1];
        }
        c->xAxes[1].flags |= 1u << AXIS_POSITION_SHIFT;
        c->yAxes[1].flags |= 1u << AXIS_POSITION_SHIFT;
        c->xAxes[0].flags |= 2u << AXIS_POSITION_SHIFT;  // floating counts as the primary side
        setRect(c->layoutRect, start);
        setRect(c->bodyRect, start);
        return c;
    }
    const Rect start{1000, 1000, 8999, 6999};
};

TEST_F(BodyFit, BandsByOrientationSideAndView) {
    enum View { FLAT, FROM_RIGHT, FROM_LEFT };
    struct Case {
        const char* what;
        int type;
        bool horizontal;
        View view;
        bool hidden;
        Rect body;
    } cases[] = {
        // y bands from the sides (first left, second right), x bands from bottom and top.
        {"vertical 2-D", BG_CHART_CAT_VAL, false, FLAT, false, {1500, 1400, 8299, 6799}},
        {"horizontal 2-D", BG_CHART_CAT_VAL, true, FLAT, false, {1100, 1800, 8699, 6399}},
        {"pie", BG_CHART_PERCENT, false, FLAT, false, {1000, 1000, 8999, 6999}},
        {"every axis without room", BG_CHART_VAL_VAL, false, FLAT, true, {1000, 1000, 8999, 6999}},
        {"3-D from the right: depth band right",
         BG_CHART_CAT_VAL,
         false,
         FROM_RIGHT,
         false,
         {1500, 1400, 7399, 6799}},
        {"3-D from the left: sides swapped, depth left",
         BG_CHART_CAT_VAL,
         false,
         FROM_LEFT,
         false,
         {2600, 1400, 8499, 6799}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BgChart* c = chart(k.type);
        if (k.horizontal) c->flags |= CHART_VERTICAL;
        c->threeD = k.view != FLAT;
        c->yaw = k.view == FROM_LEFT ? 30 : -30;
        if (k.hidden)
            for (BgAxis* a : {&c->xAxes[0], &c->xAxes[1], &c->yAxes[0], &c->yAxes[1], &c->zAxes[0]})
                a->flags |= AXIS_NO_ROOM;
        adjustBodyWidth(gfx, c);
        adjustBodyHeight(gfx, c);
        EXPECT_EQ(rectOf(c->bodyRect), k.body);
        EXPECT_EQ(rectOf(c->layoutRect), start);  // no titles
    }
}

TEST_F(BodyFit, AHugeBandHoldsTheEdgeAtTheIntRange) {
    BgChart* c = chart(BG_CHART_CAT_VAL);
    setRect(c->bodyRect, Rect{2000000000, -2000000000, 2100000000, 2000000000});
    c->yAxes[0].LABEL_X_MARGIN = 2000000000;
    c->yAxes[1].LABEL_X_MARGIN = INT_MAX;
    c->xAxes[0].LABEL_Y_MARGIN = INT_MAX;
    c->xAxes[1].LABEL_Y_MARGIN = -INT_MAX;
    adjustBodyWidth(gfx, c);
    adjustBodyHeight(gfx, c);
    EXPECT_EQ(rectOf(c->bodyRect), (Rect{INT_MAX, INT_MIN, 2100000000 - INT_MAX, 2000000000 - INT_MAX}));
}

TEST_F(BodyFit, TitlesWithoutTheirBoxesReserveRoom) {
    struct Case {
        const char* what;
        const char *title, *subtitle, *footer;
        int32_t titleSize, subtitleSize;
        uint32_t expand;
        int32_t top, bottom;  // layout moves
    } cases[] = {
        // h = 125: 3h, then h more under the last title.
        {"an 18-point title", "Sales", nullptr, nullptr, 180000, 0, ~0u, 500, 0},
        // 375, then hs + 2 * 140000 / 1440 = 97 + 194, then hs = 97.
        {"title and subtitle", "Sales", "1996", nullptr, 180000, 140000, ~0u, 763, 0},
        {"an empty title is none", "", "1996", nullptr, 180000, 140000, ~0u, 388, 0},
        {"subtitle without the title's expansion", "Sales", "1996", nullptr, 180000, 140000,
         ~CHART_EXPAND_FOR_TITLE, 0, 0},
        {"a negative size takes nothing", "Sales", nullptr, nullptr, -180000, 0, ~0u, 0, 0},
        // 4 * trunc(100000 / 1440) = 276.
        {"a 10-point footer", nullptr, nullptr, "Source", 0, 0, ~0u, 0, 276},
        {"a footer without expansion", nullptr, nullptr, "Source", 0, 0, ~CHART_EXPAND_FOR_FOOTER, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BgChart* c = chart(BG_CHART_PERCENT);
        c->flags |= (CHART_EXPAND_FOR_TITLE | CHART_EXPAND_FOR_SUBTITLE | CHART_EXPAND_FOR_FOOTER) & k.expand;
        c->title = k.title ? text(gfx, k.title) : nullptr;
        c->subtitle = k.subtitle ? text(gfx, k.subtitle) : nullptr;
        c->footer = k.footer ? text(gfx, k.footer) : nullptr;
        c->titleAttr.fontSize = k.titleSize;
        c->subtitleAttr.fontSize = k.subtitleSize;
        c->footerAttr.fontSize = 100000;
        chartGroup(gfx, c, gfx->ncharts - 1);  // empty slots
        adjustBodyHeight(gfx, c);
        EXPECT_EQ(rectOf(c->layoutRect), (Rect{1000, 1000 + k.top, 8999, 6999 - k.bottom}));
        EXPECT_EQ(rectOf(c->bodyRect), start);  // a pie: no bands, and no box moved the body
    }
}

TEST_F(BodyFit, BuiltTitleBoxesGiveTheRoomAndTheBodyEdges) {
    BgChart* c = chart(BG_CHART_CAT_VAL);
    c->flags |= CHART_EXPAND_FOR_TITLE | CHART_EXPAND_FOR_SUBTITLE | CHART_EXPAND_FOR_FOOTER;
    c->title = text(gfx, "Sales");
    c->subtitle = text(gfx, "1996");
    c->footer = text(gfx, "Source");
    c->titleAttr.fontSize = 180000;
    c->subtitleAttr.fontSize = 140000;
    c->footerAttr.fontSize = 100000;
    thing* g = chartGroup(gfx, c, gfx->ncharts - 1);
    auto box = [&](int kind, int height) {
        thing* t = makeThing(gfx, TEXTBOX, nullptr);
        t->box = GRect{0, 0, 500, height};
        inSlot(gfx, g, c, kind, 0, t);
    };
    box(CHPOS_TITLE, 300);
    box(CHPOS_SUBTITLE, 250);
    box(CHPOS_FOOTER, 200);
    adjustBodyHeight(gfx, c);
    // Title 300 - 2 * 125, subtitle 250 - 194, no gap under a built box; footer 200 + 2 * 69.
    EXPECT_EQ(c->layoutRect[1], 1000 + 50 + 56);
    EXPECT_EQ(c->layoutRect[3], 6999 - 338);
    // The title edges replace the bands the x axes took from top and bottom.
    EXPECT_EQ(rectOf(c->bodyRect), (Rect{1000, 1106, 8999, 6661}));
}

TEST_F(BodyFit, ATitleThatWouldReachTheOtherEdgeTakesNothing) {
    BgChart* c = chart(BG_CHART_PERCENT);
    c->flags |= CHART_EXPAND_FOR_TITLE | CHART_EXPAND_FOR_FOOTER;
    c->title = text(gfx, "Sales");
    c->footer = text(gfx, "Source");
    c->titleAttr.fontSize = 180000;
    c->footerAttr.fontSize = 100000;
    thing* g = chartGroup(gfx, c, gfx->ncharts - 1);
    for (int kind : {CHPOS_TITLE, CHPOS_FOOTER}) {
        thing* t = makeThing(gfx, TEXTBOX, nullptr);
        t->box = GRect{0, 0, 500, 7000};
        inSlot(gfx, g, c, kind, 0, t);
    }
    adjustBodyHeight(gfx, c);
    EXPECT_EQ(rectOf(c->layoutRect), start);
    EXPECT_EQ(rectOf(c->bodyRect), start);  // the edges follow the layout's, kept where they were
    // Without boxes: 3h = 375 fits in a layout 400 high, the gap of 125 more would not.
    c = chart(BG_CHART_PERCENT);
    c->flags |= CHART_EXPAND_FOR_TITLE;
    c->title = text(gfx, "Sales");
    c->titleAttr.fontSize = 180000;
    setRect(c->layoutRect, Rect{0, 0, 1000, 400});
    adjustHeightForTitles(gfx, c);
    EXPECT_EQ(c->layoutRect[1], 375);
    // In a layout 375 high the 3h reaches the bottom and is taken back; the gap of h then fits.
    setRect(c->layoutRect, Rect{0, 0, 1000, 375});
    adjustHeightForTitles(gfx, c);
    EXPECT_EQ(c->layoutRect[1], 125);
}

}  // namespace
