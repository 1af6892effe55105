// Axis construction: where the lines of several axes of a side stand in 2-D and 3-D, which
// tick family each kind takes, what goes into the slots, floating moves and the error text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/layout/layout.h"
#include "chart/layout/layout_testing.h"
#include "core/chart_testing.h"
#include "core/memory.h"
#include "pages/text_testing.h"

namespace {

using charttest::chartGroup;
using charttest::slotChart;

class AxisBuild : public charttest::LayoutTextDoc {
protected:
    // A 2-D vertical chart, body (1000, 1000)-(5000, 4000), value axes from -10 to 10 with ticks,
    // bands 900 wide and 400 high, and series of four points.
    BgChart* chart(int nx, int ny, int series = 0, int nz = 0) {
        c = slotChart(gfx, BG_CHART_CAT_VAL, nx, ny, nz, series);
        const int32_t frame[4] = {0, 0, 7999, 5999}, body[4] = {1000, 1000, 5000, 4000};
        std::copy(frame, frame + 4, c->frameRect);
        std::copy(body, body + 4, c->bodyRect);
        c->bodyDepth = 500;
        for (int s = 0; s < series; ++s) {
            c->groups[s].nData = 4;
            c->groups[s].DATA = charttest::zeroed<BgDatum>(gfx, 4);
        }
        for (int d = 0; d < 3; ++d) {
            int* n = nullptr;
            BgAxis* axes = chAxisArray(c, d, &n);
            for (int i = 0; axes && i < *n; ++i) {
                BgAxis& a = axes[i];
                a.flags = AXIS_VALUE | 2u << AXIS_MAJOR_TIK_TYPE_SHIFT | 2u << AXIS_MINOR_TIK_TYPE_SHIFT |
                          (i == 1 ? 1u : 0u) << AXIS_POSITION_SHIFT;
                a.MIN_VALUE = -10;
                a.MAX_VALUE = 10;
                a.MAJOR_TIK_SIZE = 50;
                a.MINOR_TIK_SIZE = 20;
                a.LABEL_X_MARGIN = 900;
                a.LABEL_Y_MARGIN = 400;
                a.TIK_MARGIN = 50;
                a.lineAttr = a.tikAttr = a.labelAttr = a.tikLabelAttr = gfx->newAttr;
            }
        }
        group = chartGroup(gfx, c, gfx->ncharts - 1);
        return c;
    }
    void threeD() {
        c->threeD = 1;
        c->rightAngles = 0;  // rotated by zero angles and projected straight: the page is x, y
        c->projection = 0;
    }
    static void setPosition(BgAxis& a, int p) {
        a.flags = (a.flags & ~(7u << AXIS_POSITION_SHIFT)) | static_cast<uint32_t>(p) << AXIS_POSITION_SHIFT;
    }
    static void setKind(BgAxis& a, int k) {
        a.flags = (a.flags & ~AXIS_KIND_MASK) | static_cast<uint32_t>(k);
    }
    thing* slot(int kind, int index) {
        return static_cast<GroupData*>(group->data)->items[ch_new_pos(gfx, c, kind, index)];
    }
    static thing* child(thing* g, int i) {
        auto* d = static_cast<GroupData*>(g->data);
        return i < d->nitems ? d->items[i] : nullptr;
    }
    static thing* lineOf(thing* axisGroup) { return child(child(axisGroup, 0), 0); }
    static GPoint at(thing* line, int i) { return line->paths[0].pts[i]; }
    int xOfPath(Path* p) {
        const int x = p->pts[0].x;
        gfree(gfx, p->pts);
        gfree(gfx, p);
        return x;
    }
    BgChart* c = nullptr;
    thing* group = nullptr;
};

TEST_F(AxisBuild, AxesOfASideStandOneBandApartOutsideTheBody) {
    chart(1, 2);
    ASSERT_EQ(createChartAxes(gfx, c), 0);
    for (int i = 0; i < 2; ++i) {
        thing* g = slot(CHPOS_FG_Y_AXIS, i);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->flags & (CHARTPART | CHAXIS), uint32_t(CHARTPART | CHAXIS));
        EXPECT_EQ(lineOf(g)->type, LINE);
        EXPECT_EQ(at(lineOf(g), 0).x, i == 0 ? 1000 : 5000);
        EXPECT_EQ(slot(CHPOS_BG_Y_AXIS, i), nullptr);
        ASSERT_NE(child(g, 1), nullptr);
        EXPECT_TRUE(child(g, 1)->flags & CHAXISLABEL);  // the tick labels go with the title's role
    }
    ASSERT_NE(slot(CHPOS_FG_X_AXIS, 0), nullptr);
    EXPECT_EQ(at(lineOf(slot(CHPOS_FG_X_AXIS, 0)), 0).y, 4000);

    // Three y axes, 1 and 2 secondary: 2 against the body, 1 a band further out, unless 2 has
    // no room beside the body; x axes below the body likewise.
    struct {
        bool noRoom;
        int x1, x2;
    } rows[] = {{false, 5700, 5000}, {true, 5000, 5000}};
    for (const auto& r : rows) {
        chart(2, 3);
        setPosition(c->yAxes[2], 1);
        c->yAxes[2].LABEL_X_MARGIN = 700;
        if (r.noRoom) c->yAxes[2].flags |= AXIS_NO_ROOM;
        EXPECT_EQ(xOfPath(create_2D_y_axis_path(gfx, c, &c->yAxes[0], 0)), 1000);
        EXPECT_EQ(xOfPath(create_2D_y_axis_path(gfx, c, &c->yAxes[1], 1)), r.x1) << r.noRoom;
        EXPECT_EQ(xOfPath(create_2D_y_axis_path(gfx, c, &c->yAxes[2], 2)), r.x2);
    }
    setPosition(c->xAxes[1], 0);
    c->xAxes[1].LABEL_Y_MARGIN = 300;
    Path* p = create_2D_x_axis_path(gfx, c, &c->xAxes[0], 0);
    EXPECT_EQ(p->pts[0].y, 4300);
    EXPECT_EQ(p->pts[1].x, 5000);
    gfree(gfx, p->pts);
    gfree(gfx, p);
}

TEST_F(AxisBuild, ThreeDVerticalAxesMoveInwardHorizontalOnesOutward) {
    chart(2, 2);
    threeD();
    setPosition(c->yAxes[1], 0);
    setPosition(c->xAxes[1], 0);
    c->xAxes[1].flags |= AXIS_NO_ROOM;  // across the page counted all the same
    ASSERT_EQ(createChartAxes(gfx, c), 0);
    thing* y0 = lineOf(slot(CHPOS_FG_Y_AXIS, 0));
    EXPECT_EQ(y0->type, POLY);
    ASSERT_EQ(y0->paths[0].npts, 3);
    EXPECT_EQ(at(y0, 0).x, 1900);  // in by axis 1's band
    EXPECT_EQ(at(y0, 0).y, 4000);
    EXPECT_EQ(at(y0, 1).y, 1000);
    EXPECT_EQ(at(lineOf(slot(CHPOS_FG_Y_AXIS, 1)), 0).x, 1000);
    thing* x0 = lineOf(slot(CHPOS_FG_X_AXIS, 0));
    EXPECT_EQ(at(x0, 0).y, 4400);  // out by axis 1's band
    EXPECT_EQ(at(x0, 0).x, 1000);
    EXPECT_EQ(at(x0, 1).x, 5000);
    // The rear: the near depth edge and the back edge, in the background slot.
    thing* rear = slot(CHPOS_BG_Y_AXIS, 0);
    ASSERT_NE(rear, nullptr);
    EXPECT_EQ(rear->type, POLY);
    EXPECT_EQ(at(rear, 1).y, 4000);
    EXPECT_EQ(at(rear, 2).y, 1000);

    c->yAxes[1].flags |= AXIS_NO_ROOM;  // up the page an axis without room is skipped
    Path* p = create_3D_y_axis_path(gfx, c, &c->yAxes[0], 0, 1);
    EXPECT_EQ(xOfPath(p), 1000);
}

TEST_F(AxisBuild, FloatingXAxisMovesToTheCrossingWithThePartsThatFollow) {
    // Fixed, the x axis sits at the body's bottom; floating at 0.0 its line goes to the page y
    // of 0 on the first y axis, with its labels when tightTiks and its title when tightLabel.
    chart(1, 1);
    c->xAxes[0].MIN_VALUE = 0;
    c->xAxes[0].MAX_VALUE = 100;
    c->xAxes[0].LABEL = charttest::text(gfx, "Time");
    ASSERT_EQ(createChartAxes(gfx, c), 0);
    thing* fixed = slot(CHPOS_FG_X_AXIS, 0);
    const GRect labels0 = child(fixed, 1)->box, title0 = child(fixed, 2)->box;
    const int crossing = ch_get_coord(gfx, c, 1, 0, 1, 0.0);
    EXPECT_NEAR(crossing, 2500, 1);
    struct {
        bool tightLabel, tightTiks;
    } rows[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tightLabel * 2 + r.tightTiks);
        chart(1, 1);
        c->xAxes[0].MIN_VALUE = 0;
        c->xAxes[0].MAX_VALUE = 100;
        c->xAxes[0].LABEL = charttest::text(gfx, "Time");
        setPosition(c->xAxes[0], 2);
        c->xAxes[0].VALUE = 0.0;
        if (r.tightLabel) c->xAxes[0].flags |= AXIS_TIGHT_LABEL;
        if (r.tightTiks) c->xAxes[0].flags |= AXIS_TIGHT_TIKS;
        ASSERT_EQ(createChartAxes(gfx, c), 0);
        thing* g = slot(CHPOS_FG_X_AXIS, 0);
        const int dy = crossing - 4000;
        EXPECT_EQ(at(lineOf(g), 0).y, crossing);
        EXPECT_EQ(child(g, 1)->box.y0, labels0.y0 + (r.tightTiks ? dy : 0));
        EXPECT_EQ(child(g, 2)->box.y0, title0.y0 + (r.tightLabel ? dy : 0));
        EXPECT_LE(g->box.y0, std::min(child(g, 1)->box.y0, lineOf(g)->box.y0));  // extents redone
    }
    // 3-D: the depth end of the line goes to the crossing at the back, and the rear follows.
    chart(1, 1);
    threeD();
    setPosition(c->xAxes[0], 2);
    ASSERT_EQ(createChartAxes(gfx, c), 0);
    EXPECT_EQ(at(lineOf(slot(CHPOS_FG_X_AXIS, 0)), 2).y, crossing);
    EXPECT_EQ(at(slot(CHPOS_BG_X_AXIS, 0), 0).y, crossing);
}

TEST_F(AxisBuild, TickFamiliesByKindAndHiddenAxes) {
    // A log axis over data not above zero: line and title, no ticks or labels.
    chart(1, 1);
    setKind(c->xAxes[0], AXIS_LOG);
    c->xAxes[0].MIN_VALUE = 0;
    c->xAxes[0].LABEL = charttest::text(gfx, "Dose");
    ASSERT_EQ(create_x_axis(gfx, c, 0), 0);
    thing* g = slot(CHPOS_FG_X_AXIS, 0);
    ASSERT_NE(g, nullptr);
    EXPECT_NE(lineOf(g), nullptr);
    EXPECT_EQ(child(child(g, 0), 1), nullptr);
    EXPECT_EQ(child(g, 1), nullptr);
    ASSERT_NE(child(g, 2), nullptr);
    EXPECT_TRUE(child(g, 2)->flags & CHAXISLABEL);

    // Kind 6 takes category ticks under a first percentage bar, else string ticks (across the
    // page: 1000 a category, 4001 / 3 a string interval); a y axis of kind 0 over lines is never
    // the pure-category family.
    struct {
        int dimension, kind, series, firstType;
        int nMajor;
        double spacing;
    } rows[] = {
        {0, AXIS_CENT_CATEGORY, 2, BG_GROUP_PERCENTAGE_BAR, 4, 1000},
        {0, AXIS_CENT_CATEGORY, 2, BG_GROUP_BAR, 4, 4001.0 / 3},
        {0, AXIS_CENT_CATEGORY, 0, 0, 0, 4001},
        {0, AXIS_CATEGORY, 2, BG_GROUP_LINE, 3, 4000.0 / 3},  // points on the ticks
        {1, AXIS_CATEGORY, 2, BG_GROUP_LINE, 4, 750},         // intervals up the page
        {1, AXIS_CENT_CATEGORY, 2, BG_GROUP_BAR, 4, 750},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.dimension * 100 + r.kind * 10 + r.firstType);
        chart(1, 1, r.series);
        for (int s = 0; s < r.series; ++s) charttest::setType(c->groups[s], r.firstType);
        BgAxis& a = r.dimension == 0 ? c->xAxes[0] : c->yAxes[0];
        setKind(a, r.kind);
        ASSERT_EQ(r.dimension == 0 ? create_x_axis(gfx, c, 0) : create_y_axis(gfx, c, 0), 0);
        EXPECT_EQ(a.nMajor, r.nMajor);
        EXPECT_DOUBLE_EQ(a.majorSpacing, r.spacing);
    }

    // Hidden: no slot filled, and a floating hidden axis is not looked for.
    chart(1, 1);
    threeD();
    c->xAxes[0].flags |= AXIS_HIDDEN;
    setPosition(c->xAxes[0], 2);
    ASSERT_EQ(createChartAxes(gfx, c), 0);
    EXPECT_EQ(slot(CHPOS_FG_X_AXIS, 0), nullptr);
    EXPECT_EQ(slot(CHPOS_BG_X_AXIS, 0), nullptr);
    EXPECT_NE(slot(CHPOS_FG_Y_AXIS, 0), nullptr);

    // Behind the data in 2-D: the background slot.
    chart(1, 1);
    c->yAxes[0].flags |= AXIS_BEHIND_DATA;
    setPosition(c->yAxes[0], 2);
    ASSERT_EQ(createChartAxes(gfx, c), 0);
    EXPECT_EQ(slot(CHPOS_FG_Y_AXIS, 0), nullptr);
    ASSERT_NE(slot(CHPOS_BG_Y_AXIS, 0), nullptr);
    EXPECT_EQ(at(lineOf(slot(CHPOS_BG_Y_AXIS, 0)), 0).x, ch_get_coord(gfx, c, 0, 0, 1, 0.0));
}

TEST_F(AxisBuild, AxisCountsFromTheDocumentAreCheckedAndFarCoordinatesHold) {
    chart(1, 1);
    BgAxis* xs = c->xAxes;
    c->nXAxes = 3;  // a count without its array
    c->xAxes = nullptr;
    c->nYAxes = -2;
    EXPECT_EQ(createChartAxes(gfx, c), 0);
    EXPECT_EQ(create_x_axis(gfx, c, 5), 0);
    adjust_y_axis_pos(gfx, c, 7);
    for (int s = 0; s < static_cast<GroupData*>(group->data)->nitems; ++s)
        EXPECT_EQ(static_cast<GroupData*>(group->data)->items[s], nullptr);
    c->xAxes = xs;
    c->nXAxes = 1;
    c->nYAxes = 1;

    // A body near the end of the int range: the band sums are formed in 64 bits and held.
    chart(1, 3);
    c->bodyRect[2] = INT32_MAX - 10;
    for (int i = 1; i < 3; ++i) {
        setPosition(c->yAxes[i], 1);
        c->yAxes[i].LABEL_X_MARGIN = INT32_MAX;
    }
    EXPECT_EQ(xOfPath(create_2D_y_axis_path(gfx, c, &c->yAxes[1], 1)), INT32_MAX);
}

TEST_F(AxisBuild, TheErrorTextIsACentredCopyInTheErrorSlot) {
    chart(1, 1);
    addErrStringToChart(gfx, c, nullptr);
    addErrStringToChart(gfx, c, "");
    EXPECT_EQ(slot(CHPOS_ERROR, 0), nullptr);
    char* mine = static_cast<char*>(gloc(gfx, 64));
    std::strcpy(mine, "Log axis needs values\nabove zero");
    addErrStringToChart(gfx, c, mine);
    gfree(gfx, mine);  // the caller's to free
    thing* t = slot(CHPOS_ERROR, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->flags & CHARTPART);
    EXPECT_GT(t->box.y1 - t->box.y0, 0);
    EXPECT_NEAR((t->box.x0 + t->box.x1) / 2.0, 3999.5, 1);
    EXPECT_NEAR((t->box.y0 + t->box.y1) / 2.0, 2999.5, 1);
    EXPECT_NE(textOf(t).find("above zero"), std::string::npos);
    BgChart loose{};
    addErrStringToChart(gfx, &loose, "no drawing");  // no chart group: nothing
}

}  // namespace
