/*
 * Runs segment gestures and attached lines through the editing code, then checks the points,
 * controls and path counts left in the thing. A SegEdit case builds a path and calls gesture,
 * which sets the held segment and the sub-mode, then presses, drags and releases through shapeSeg.
 * Sub-mode 0 moves the segment, 1 adds a point and 2 deletes. The Connectors case uses no gesture:
 * it ties a line to page points and calls the t_modify functions directly.
 */
#include <vector>

#include "edit/edit_testing.h"
#include "edit/pathedit.h"

namespace {

class SegEdit : public PathDoc {
protected:
    // Phase 1 is the press, 2 each move and 0 the release. The press is also stored in downX and
    // downY because a drag is measured from there. An empty move list makes a plain click.
    void gesture(int seg, int sub, GPoint down, std::vector<GPoint> moves) {
        gfx->handleVertex = seg;
        gfx->handlePath = 0;
        gfx->editSubMode = sub;
        gfx->event.downX = down.x;
        gfx->event.downY = down.y;
        at(down.x, down.y);
        shapeSeg(gfx, 1);
        for (GPoint m : moves) {
            at(m.x, m.y);
            shapeSeg(gfx, 2);
        }
        shapeSeg(gfx, 0);
    }
};

constexpr GPoint A{1000, 1000}, B{2000, 1000}, C{2000, 1800}, D{1000, 1800};
// All eight differ, so an expected list shows exactly which controls were dropped, shifted or
// reordered.
const GPoint k0{1, 1}, k1{2, 2}, k2{3, 3}, k3{4, 4}, k4{5, 5}, k5{6, 6}, k6{7, 7}, k7{8, 8};

TEST_F(SegEdit, DraggingTheOnlySegmentOfATwoPointPathMovesBothPointsAndControls) {
    thing* t = poly({A, B}, {{1200, 900}, {1800, 900}});
    // Offsets count from the press, not from the previous move: (1600 - 1500, 1200 - 1000) gives
    // (100, 200), and the middle stop adds nothing.
    gesture(1, 0, {1500, 1000}, {{1550, 1100}, {1600, 1200}});
    EXPECT_EQ(pts(t->paths[0]), (std::vector<GPoint>{{1100, 1200}, {2100, 1200}}));
    EXPECT_EQ(ctl(t->paths[0]), (std::vector<GPoint>{{1300, 1100}, {1900, 1100}}));
    EXPECT_FALSE(gfx->event.flags & GEV_MOVED);
}

TEST_F(SegEdit, DraggingTheFirstSegmentOfAClosedPathCarriesTheClosingCopy) {
    thing* t = poly({A, B, C, D, A}, {k0, k1, k2, k3, k4, k5, k6, k7});
    gesture(1, 0, {1500, 1000}, {{1500, 900}});
    const Path& p = t->paths[0];
    EXPECT_EQ(pts(p), (std::vector<GPoint>{{1000, 900}, {2000, 900}, C, D, {1000, 900}}));
    // Both controls of the segment, the outgoing one of B and the closing segment's second.
    EXPECT_EQ(ctl(p), (std::vector<GPoint>{{1, -99}, {2, -98}, {3, -97}, k3, k4, k5, k6, {8, -92}}));
}

TEST_F(SegEdit, AClickInAddModeInsertsAPointWithBothControlsOnItself) {
    thing* t = poly({A, B, C}, {k0, k1, k2, k3});
    // Segment 2 owns controls 2 and 3; the new pair goes between them, so k2 still leaves B and k3
    // still enters C.
    gesture(2, 1, {2000, 1400}, {});
    EXPECT_EQ(pts(t->paths[0]), (std::vector<GPoint>{A, B, {2000, 1400}, C}));
    EXPECT_EQ(ctl(t->paths[0]), (std::vector<GPoint>{k0, k1, k2, {2000, 1400}, {2000, 1400}, k3}));
    thing* line = poly({A, B});
    gesture(1, 1, {1400, 1000}, {{1500, 1100}, {1600, 1200}});
    EXPECT_EQ(pts(line->paths[0]), (std::vector<GPoint>{A, {1600, 1200}, B}));
    EXPECT_EQ(line->paths[0].nctl, 0);
    // Segment index 0 names no segment.
    gesture(0, 1, A, {});
    EXPECT_EQ(line->paths[0].npts, 3);
}

TEST_F(SegEdit, DeletingAnInnerSegmentOfAnOpenPathSplitsIt) {
    const GPoint E{500, 1800};
    thing* t = poly({A, B, C, D, E}, {k0, k1, k2, k3, k4, k5, k6, k7});
    // Cutting five points at 2 gives the new path 5 - 2 = 3 points and the controls from index 4
    // on. k2 and k3 shaped the deleted segment and go with it.
    gesture(2, 2, {2000, 1400}, {});
    ASSERT_EQ(t->npaths, 2);
    EXPECT_EQ(pts(t->paths[0]), (std::vector<GPoint>{A, B}));
    EXPECT_EQ(ctl(t->paths[0]), (std::vector<GPoint>{k0, k1}));
    EXPECT_EQ(pts(t->paths[1]), (std::vector<GPoint>{C, D, E}));
    EXPECT_EQ(ctl(t->paths[1]), (std::vector<GPoint>{k4, k5, k6, k7}));
}

TEST_F(SegEdit, DeletingASegmentOfAClosedPathOpensItAtTheSegmentsEnd) {
    struct Case {
        int seg;
        std::vector<GPoint> pts;
        std::vector<GPoint> ctl;
    } cases[] = {
        {1, {B, C, D, A}, {k2, k3, k4, k5, k6, k7}},
        {2, {C, D, A, B}, {k4, k5, k6, k7, k0, k1}},
        {3, {D, A, B, C}, {k6, k7, k0, k1, k2, k3}},
        {4, {A, B, C, D}, {k0, k1, k2, k3, k4, k5}},
    };
    // Segments 1 and 4 just lose an end point. For 2, points 2 to 4 are copied first and then
    // point 1, so the repeated A survives once.
    for (const Case& c : cases) {
        thing* t = poly({A, B, C, D, A}, {k0, k1, k2, k3, k4, k5, k6, k7});
        gesture(c.seg, 2, A, {});
        ASSERT_EQ(t->npaths, 1);
        EXPECT_EQ(pts(t->paths[0]), c.pts) << c.seg;
        EXPECT_EQ(ctl(t->paths[0]), c.ctl) << c.seg;
    }
}

TEST_F(SegEdit, EndSegmentsOfAnOpenPathGoAndATwoPointPathStays) {
    thing* first = poly({A, B, C});
    gesture(1, 2, A, {});
    EXPECT_EQ(pts(first->paths[0]), (std::vector<GPoint>{B, C}));
    thing* last = poly({A, B, C});
    gesture(2, 2, A, {});
    EXPECT_EQ(pts(last->paths[0]), (std::vector<GPoint>{A, B}));
    // Two points are the least a path keeps, so this release changes nothing.
    gesture(1, 2, A, {});
    EXPECT_EQ(pts(last->paths[0]), (std::vector<GPoint>{A, B}));
}

class Connectors : public EditDoc {};

TEST_F(Connectors, ALineAttachedAtBothEndsToOnePointMovesBothEnds) {
    // Point numbers count from 1: number 2 is cps[1], at (700, 800).
    GPoint cps[2] = {{500, 600}, {700, 800}};
    gfx->pages[0].connPts = cps;
    gfx->pages[0].nconnPts = 2;
    thing* l = withPath(LINE, {{0, 0}, {10, 10}});
    makeData(gfx, l, LINE);
    auto* d = static_cast<LineData*>(l->data);
    d->reserved[0] = 1;
    d->reserved[1] = d->reserved[2] = 2;
    add(l);
    int nums[2] = {7, 2};  // 7 names no point of the page and is passed over
    thing* src = withPath(RECT, {{0, 0}, {1, 1}});
    src->connPoints = nums;
    src->nconnPoints = 2;
    t_modify_lines(gfx, src);
    EXPECT_EQ(l->paths[0].pts[0], (GPoint{700, 800}));
    EXPECT_EQ(l->paths[0].pts[1], (GPoint{700, 800}));
    EXPECT_EQ(l->box, (GRect{700, 800, 700, 800}));
    // Numbers outside the page's array, and 0, change nothing.
    d->reserved[1] = 3;
    // The line now claims number 3 itself, so only the page's count of 2 rules it out.
    t_modify_line(gfx, l, 3);
    t_modify_line(gfx, l, 0);
    t_modify_line(gfx, l, -1);
    EXPECT_EQ(l->paths[0].pts[0], (GPoint{700, 800}));
    // cps is a local array, so the page must drop its address before the test returns.
    gfx->pages[0].connPts = nullptr;
}

}  // namespace
