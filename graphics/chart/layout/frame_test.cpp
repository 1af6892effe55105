// The chart frame: the body rectangle of 2-D charts and pies, the walls and decoration edges of
// a 3-D body by view, a body without room, and the whole frame with axes and grids.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "chart/layout/layout.h"
#include "chart/layout/layout_testing.h"
#include "core/chart_testing.h"
#include "core/memory.h"
#include "pages/text_testing.h"

namespace {

using charttest::chartGroup;
using charttest::slotChart;

// These are bits of the chart's flag word, which frame.cpp shifts down by DECO_SHIFT. In 2-D the
// first four ask for one edge each, while BACK and FRONT ask for nothing. In 3-D each bit names a
// face of the body box and asks for the four edges around it.
constexpr uint32_t TOP = CHART_CLOSE_TOP, BOTTOM = CHART_CLOSE_BOTTOM, LEFT = CHART_CLOSE_LEFT,
                   RIGHT = CHART_CLOSE_RIGHT, BACK = CHART_CLOSE_BACKGROUND, FRONT = CHART_CLOSE_FOREGROUND,
                   ALL_SIX = TOP | BOTTOM | LEFT | RIGHT | BACK | FRONT;

// A test calls chart() first, then threeD() if it wants a 3-D body, then the build call, and reads
// the result through slot(). The members c and group point to the latest chart, so a second
// chart() call in the same test moves every later lookup to the new one.
class Frame : public charttest::LayoutTextDoc {
protected:
    // Body (1000, 1000)-(5000, 4000), depth 500; default attributes with a line and a fill.
    BgChart* chart(int type = BG_CHART_CAT_VAL, uint32_t decorations = BACK) {
        c = slotChart(gfx, type, 1, 1, 1, 0);
        // The bits are added to whatever flags the chart has already, and tests pass grid switches
        // through the same argument.
        c->flags |= decorations;
        const int32_t frame[4] = {0, 0, 7999, 5999}, body[4] = {1000, 1000, 5000, 4000};
        std::copy(frame, frame + 4, c->frameRect);
        std::copy(body, body + 4, c->bodyRect);
        c->bodyDepth = 500;
        c->defaultAttr = gfx->newAttr;
        // Nonzero values make inheritance visible: walls and body must drop the line weight to 0
        // and keep the fill, while edges must keep the weight and drop the fill.
        c->defaultAttr.lineWeight = 5;
        c->defaultAttr.fillIndex = 3;
        c->defaultAttr.fillStyle = 5;
        // The index is that of the last chart in gfx, so this must follow slotChart.
        group = chartGroup(gfx, c, gfx->ncharts - 1);
        return c;
    }
    // By the rows tested below, a pitch of 0 or -20 shows the floor and 20 hides it, and a yaw of
    // 30 counts as seen from the left while 0 does not.
    void threeD(int pitch, int yaw) {
        c->threeD = 1;
        c->rightAngles = 0;
        c->projection = 0;
        c->pitch = pitch;
        c->yaw = yaw;
    }
    // The position is not range-checked, so the chart group must have a slot of this kind. Null
    // means the slot was left empty.
    thing* slot(int kind) { return static_cast<GroupData*>(group->data)->items[ch_new_pos(gfx, c, kind, 0)]; }
    static thing* entry(thing* g, int i) { return static_cast<GroupData*>(g->data)->items[i]; }
    static int count(thing* g) { return static_cast<GroupData*>(g->data)->nitems; }
    // The entries of an edge group that hold an edge.
    static std::set<int> edges(thing* g) {
        // A null group gives the empty set, so a border that was not built compares equal to a row
        // without edges. The numbers are entry indexes: 0 to 3 for a flat outline, the index into
        // kEdges for a 3-D body.
        std::set<int> s;
        for (int k = 0; g && k < count(g); ++k)
            if (entry(g, k)) s.insert(k);
        return s;
    }
    // Every thing of the frame carries the chart and frame flags.
    static void expectFlagged(thing* t) {
        // Null passes, because groups keep empty entries for walls or edges the view leaves out,
        // and a border slot may be empty altogether.
        if (!t) return;
        EXPECT_EQ(t->flags & (CHARTPART | CHFRAME), uint32_t(CHARTPART | CHFRAME)) << t->type;
        if (t->type == GROUP)
            for (int i = 0; i < count(t); ++i) expectFlagged(entry(t, i));
    }
    // The page outline the view gives the 3-D points.
    std::vector<GPoint> projected(std::vector<Point3D> q) {
        // The walls are built with this same call, so comparing with it checks which corners are
        // joined and in what order, not the projection arithmetic.
        Path* p = chProjectedPath(gfx, c, q.data(), static_cast<int>(q.size()));
        std::vector<GPoint> v(p->pts, p->pts + p->npts);
        gfree(gfx, p->pts);
        gfree(gfx, p);
        return v;
    }
    static std::vector<GPoint> points(thing* t) {
        EXPECT_EQ(t->npaths, 1);
        return std::vector<GPoint>(t->paths[0].pts, t->paths[0].pts + t->paths[0].npts);
    }
    BgChart* c = nullptr;
    thing* group = nullptr;
};

// All decorations and two grid switches are on and both axes are set up, so the empty slots must
// come from the chart type: decorations() gives 0 for it, and createChartFrame returns before the
// axes.
TEST_F(Frame, PieHasOnlyAnUnframedUnfilledBody) {
    for (int threeDee : {0, 1}) {
        chart(BG_CHART_PERCENT, ALL_SIX | CHART_MAJOR_H_GRIDS | CHART_MAJOR_V_GRIDS);
        if (threeDee) threeD(0, 0);
        c->xAxes[0].flags = c->yAxes[0].flags = AXIS_VALUE;
        c->xAxes[0].MAX_VALUE = c->yAxes[0].MAX_VALUE = 10;
        ASSERT_EQ(createChartFrame(gfx, c), 0);
        thing* body = slot(CHPOS_FRAME_BG);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->type, RECT);
        EXPECT_EQ(body->attr.lineWeight, 0);
        EXPECT_EQ(body->attr.fillIndex, 0);
        EXPECT_EQ(body->attr.fillStyle, 0);
        EXPECT_EQ(body->attr.mask0, c->defaultAttr.mask0);
        auto* d = static_cast<GroupData*>(group->data);
        // The loop starts at 1 because the body is expected in entry 0 of the chart group.
        for (int i = 1; i < d->nitems; ++i) EXPECT_EQ(d->items[i], nullptr) << threeDee << " slot " << i;
    }
}

TEST_F(Frame, FlatBodyAndItsEdges) {
    // The default decorations (the back face only) frame nothing in 2-D.
    chart(BG_CHART_CAT_VAL, BACK | FRONT);
    ASSERT_EQ(createFrameBackground(gfx, c), 0);
    thing* body = slot(CHPOS_FRAME_BG);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->type, RECT);
    EXPECT_EQ(points(body),
              (std::vector<GPoint>{{1000, 1000}, {5000, 1000}, {5000, 4000}, {1000, 4000}, {1000, 1000}}));
    EXPECT_EQ(body->attr.lineWeight, 0);
    EXPECT_EQ(body->attr.fillIndex, 3);  // the fill stays
    EXPECT_EQ(body->attr.fillStyle, 5);
    EXPECT_EQ(body->box.x0, 1000);
    EXPECT_EQ(body->box.y1, 4000);
    EXPECT_EQ(slot(CHPOS_BG_BORDER), nullptr);
    EXPECT_EQ(slot(CHPOS_FG_BORDER), nullptr);

    chart(BG_CHART_CAT_VAL, TOP | RIGHT);
    ASSERT_EQ(createFrameBackground(gfx, c), 0);
    thing* g = slot(CHPOS_BG_BORDER);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(count(g), 4);
    // The group has four entries whatever the bits are; edges not asked for stay null, so right
    // keeps entry 3 even when bottom and left are missing.
    EXPECT_EQ(edges(g), (std::set<int>{0, 3}));
    EXPECT_EQ(g->attr.fillIndex, 0);
    EXPECT_EQ(g->attr.fillStyle, 0);
    EXPECT_EQ(g->attr.lineWeight, 5);
    EXPECT_EQ(points(entry(g, 0)), (std::vector<GPoint>{{1000, 1000}, {5000, 1000}}));
    EXPECT_EQ(points(entry(g, 3)), (std::vector<GPoint>{{5000, 1000}, {5000, 4000}}));
    EXPECT_EQ(entry(g, 3)->type, LINE);
    EXPECT_EQ(entry(g, 3)->attr.fillStyle, 0);
    EXPECT_EQ(entry(g, 3)->box.y1, 4000);
    expectFlagged(g);
    expectFlagged(slot(CHPOS_FRAME_BG));
    EXPECT_EQ(slot(CHPOS_FG_BORDER), nullptr);

    chart(BG_CHART_CAT_VAL, BOTTOM | LEFT);
    ASSERT_EQ(createFrameBackground(gfx, c), 0);
    EXPECT_EQ(edges(slot(CHPOS_BG_BORDER)), (std::set<int>{1, 2}));
    EXPECT_EQ(points(entry(slot(CHPOS_BG_BORDER), 2)), (std::vector<GPoint>{{1000, 1000}, {1000, 4000}}));
}

TEST_F(Frame, WallsAndEdgesByView) {
    enum Wall { NONE, BACK_WALL, SIDE_X1, SIDE_X2, FLOOR };
    // To derive a row, collect the edges of the chosen faces and split them by kFrontEdges. FRONT
    // at 0, 0 borders edges 2, 6, 9 and 10; from above and not from the left the front list is 2,
    // 3 and 10, so 2 and 10 go in front and 6 and 9 behind.
    const struct {
        uint32_t bits;
        int pitch, yaw;
        Wall walls[3];
        std::set<int> rear;
        std::set<int> front;  // empty: no front group
    } rows[] = {
        // The defaults: the outline of the back wall behind the data, nothing in front.
        {BACK, 0, 0, {BACK_WALL, SIDE_X1, FLOOR}, {0, 4, 8, 11}, {}},
        {BACK, 20, 0, {BACK_WALL, NONE, SIDE_X1}, {0, 4, 8, 11}, {}},
        {BACK, -20, 30, {BACK_WALL, FLOOR, SIDE_X2}, {0, 4, 8, 11}, {}},
        {BACK, 20, 30, {BACK_WALL, SIDE_X2, NONE}, {0, 4, 8, 11}, {}},
        {ALL_SIX, -20, 30, {BACK_WALL, FLOOR, SIDE_X2}, {0, 3, 4, 5, 6, 7, 8, 10, 11}, {1, 2, 9}},
        {ALL_SIX, 20, 30, {BACK_WALL, SIDE_X2, NONE}, {0, 1, 2, 3, 4, 7, 8, 10, 11}, {5, 6, 9}},
        {FRONT, 0, 0, {BACK_WALL, SIDE_X1, FLOOR}, {6, 9}, {2, 10}},
        // Seen from the left, the left face is the side at x2.
        {LEFT, 0, 30, {BACK_WALL, FLOOR, SIDE_X2}, {5, 8}, {1, 9}},
        {LEFT, 0, 0, {BACK_WALL, SIDE_X1, FLOOR}, {7, 11}, {3, 10}},
        {0, 0, 0, {BACK_WALL, SIDE_X1, FLOOR}, {}, {}},
    };
    const int32_t x1 = 1000, y1 = 1000, x2 = 5000, y2 = 4000, D = 500;
    for (const auto& r : rows) {
        chart(BG_CHART_CAT_VAL, r.bits);
        threeD(r.pitch, r.yaw);
        ASSERT_EQ(createFrameBackground(gfx, c), 0);
        thing* w = slot(CHPOS_FRAME_BG);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->type, GROUP);
        ASSERT_EQ(count(w), 3);
        expectFlagged(w);
        for (int i = 0; i < 3; ++i) {
            thing* t = entry(w, i);
            std::vector<Point3D> q;
            switch (r.walls[i]) {
                case NONE:
                    EXPECT_EQ(t, nullptr) << r.bits << " " << r.pitch << " " << r.yaw << " entry " << i;
                    // This continues the loop over the entries, not just the switch, so the checks
                    // below do not touch the null thing.
                    continue;
                case BACK_WALL:
                    q = {{x1, y1, D, 0}, {x2, y1, D, 0}, {x2, y2, D, 0}, {x1, y2, D, 0}, {x1, y1, D, 0}};
                    break;
                case SIDE_X1:
                case SIDE_X2: {
                    const int32_t xs = r.walls[i] == SIDE_X1 ? x1 : x2;
                    q = {{xs, y1, 0, 0}, {xs, y1, D, 0}, {xs, y2, D, 0}, {xs, y2, 0, 0}, {xs, y1, 0, 0}};
                    break;
                }
                case FLOOR:
                    q = {{x1, y2, 0, 0}, {x1, y2, D, 0}, {x2, y2, D, 0}, {x2, y2, 0, 0}, {x1, y2, 0, 0}};
                    break;
            }
            ASSERT_NE(t, nullptr) << r.pitch << " " << r.yaw << " entry " << i;
            EXPECT_EQ(t->type, POLY);
            EXPECT_EQ(t->attr.lineWeight, 0);
            EXPECT_EQ(t->attr.fillIndex, 3);
            EXPECT_EQ(points(t), projected(q)) << r.pitch << " " << r.yaw << " entry " << i;
        }
        EXPECT_EQ(edges(slot(CHPOS_BG_BORDER)), r.rear) << r.bits << " " << r.pitch << " " << r.yaw;
        EXPECT_EQ(edges(slot(CHPOS_FG_BORDER)), r.front) << r.bits << " " << r.pitch << " " << r.yaw;
        expectFlagged(slot(CHPOS_BG_BORDER));
        expectFlagged(slot(CHPOS_FG_BORDER));
    }
    // An edge runs between the projections of its two corners; straight on, edge 0 is the top
    // of the back wall, edge 9 the right side of the front face and edge 2 its top, in front.
    chart(BG_CHART_CAT_VAL, ALL_SIX);
    threeD(0, 0);
    ASSERT_EQ(createFrameBackground(gfx, c), 0);
    // Straight on, depth does not move a point on the page, so edges 0 and 2 have the same
    // coordinates and differ just in the group that holds them.
    EXPECT_EQ(points(entry(slot(CHPOS_BG_BORDER), 0)), (std::vector<GPoint>{{1000, 1000}, {5000, 1000}}));
    // The points run from bottom to top because the table lists the y2 corner of edge 9 first.
    EXPECT_EQ(points(entry(slot(CHPOS_BG_BORDER), 9)), (std::vector<GPoint>{{5000, 4000}, {5000, 1000}}));
    EXPECT_EQ(points(entry(slot(CHPOS_FG_BORDER), 2)), (std::vector<GPoint>{{1000, 1000}, {5000, 1000}}));
    EXPECT_EQ(entry(slot(CHPOS_FG_BORDER), 2)->attr.fillIndex, 0);
    chart(BG_CHART_CAT_VAL, ALL_SIX);
    threeD(20, -30);
    ASSERT_EQ(createFrameBackground(gfx, c), 0);
    // From below and not from the left, edge 7 belongs to the front list. It runs along the depth,
    // from D to 0 at the lower left corner.
    EXPECT_EQ(points(entry(slot(CHPOS_FG_BORDER), 7)), projected({{x1, y2, D, 0}, {x1, y2, 0, 0}}));

    // In the right-angle view the outlines are projected without being turned first.
    chart(BG_CHART_CAT_VAL, BACK);
    threeD(-20, 30);
    // This has to come after threeD(), which resets rightAngles to 0.
    c->rightAngles = 1;
    // The box holds the larger value before the smaller one for x, y and depth in turn.
    const int32_t box[6] = {x2, x1, y2, y1, D, 0};
    std::copy(box, box + 6, c->viewBox);
    c->viewScale[0] = c->viewScale[1] = 0.5;
    ASSERT_EQ(createFrameBackground(gfx, c), 0);
    Point3D back[5] = {{x1, y1, D, 0}, {x2, y1, D, 0}, {x2, y2, D, 0}, {x1, y2, D, 0}, {x1, y1, D, 0}};
    Path3D path{5, 0, back, nullptr};
    GPoint out[5] = {};
    Path page{5, 0, out, nullptr};
    bg_project_points(gfx, c, &path, &page);
    EXPECT_EQ(points(entry(slot(CHPOS_FRAME_BG), 0)), std::vector<GPoint>(out, out + 5));
}

TEST_F(Frame, BodyWithoutRoomMakesNothing) {
    // The three cases are zero width, a right side left of the left side, and zero height.
    const int32_t bodies[][4] = {
        {5000, 1000, 5000, 4000}, {6000, 1000, 5000, 4000}, {1000, 4000, 5000, 4000}};
    for (const auto& b : bodies) {
        for (int threeDee : {0, 1}) {
            chart(BG_CHART_CAT_VAL, ALL_SIX | CHART_MAJOR_H_GRIDS);
            if (threeDee) threeD(0, 0);
            std::copy(b, b + 4, c->bodyRect);
            // The 2 comes from createFrameBackground before anything is stored, and
            // createChartFrame passes it on without trying axes or grids, so even entry 0 stays
            // null.
            EXPECT_EQ(createChartFrame(gfx, c), 2);
            auto* d = static_cast<GroupData*>(group->data);
            for (int i = 0; i < d->nitems; ++i) EXPECT_EQ(d->items[i], nullptr) << i;
        }
    }
}

// A 2-D value chart: the axes are laid out and drawn, and the grids follow their ticks.
TEST_F(Frame, WholeFrameFollowsTheTickLayout) {
    // The H switches govern the grids of the x axis and the V switches those of the y axis. The
    // minor V switch is left out on purpose for the last slot check.
    chart(BG_CHART_CAT_VAL, TOP | CHART_MAJOR_H_GRIDS | CHART_MINOR_H_GRIDS | CHART_MAJOR_V_GRIDS);
    for (BgAxis* a : {&c->xAxes[0], &c->yAxes[0]}) {
        a->flags = uint32_t(AXIS_VALUE) | AXIS_AUTO_N_MAJOR_TIKS | AXIS_AUTO_N_MINOR_TIKS |
                   2u << AXIS_MAJOR_TIK_TYPE_SHIFT;
        a->MIN_VALUE = 0;
        a->MAX_VALUE = 10;
        a->MAJOR_TIK_SIZE = 50;
        a->lineAttr = a->tikAttr = a->labelAttr = a->tikLabelAttr = gfx->newAttr;
    }
    ASSERT_EQ(createChartFrame(gfx, c), 0);
    EXPECT_NE(slot(CHPOS_FRAME_BG), nullptr);
    EXPECT_NE(slot(CHPOS_BG_BORDER), nullptr);
    EXPECT_NE(static_cast<GroupData*>(group->data)->items[ch_new_pos(gfx, c, CHPOS_FG_X_AXIS, 0)], nullptr);
    const BgAxis& x = c->xAxes[0];
    ASSERT_GT(x.nMajor, 0);
    thing* major = slot(CHPOS_MAJOR_X_GRID);
    ASSERT_NE(major, nullptr);
    // There is one line at the start of each major interval and one that closes the last interval.
    ASSERT_EQ(count(major), x.nMajor + 1);
    for (int i = 0; i < x.nMajor; ++i)
        EXPECT_EQ(entry(major, i)->paths[0].pts[0].x, static_cast<int>(1000 + i * x.majorSpacing)) << i;
    // The closing line is placed on the body edge itself, not at 1000 + nMajor * majorSpacing, so
    // a rounded spacing cannot push it past the body, where create_grid would drop it.
    EXPECT_EQ(entry(major, x.nMajor)->paths[0].pts[0].x, 5000);
    ASSERT_GT(x.nMinor, 1);
    ASSERT_NE(slot(CHPOS_MINOR_X_GRID), nullptr);
    // A major interval cut into nMinor parts has nMinor - 1 lines inside it, since the major lines
    // cover its ends: 5 major intervals of 4 parts would give 5 * 3 = 15. With nMinor at 1 there
    // would be no lines and the slot would be empty, hence the check above.
    EXPECT_EQ(count(slot(CHPOS_MINOR_X_GRID)), x.nMajor * (x.nMinor - 1));
    EXPECT_NE(slot(CHPOS_MAJOR_Y_GRID), nullptr);
    EXPECT_EQ(slot(CHPOS_MINOR_Y_GRID), nullptr);  // switched off
    for (int k : {CHPOS_MAJOR_X_GRID, CHPOS_MINOR_X_GRID, CHPOS_MAJOR_Y_GRID}) expectFlagged(slot(k));
}

}  // namespace
