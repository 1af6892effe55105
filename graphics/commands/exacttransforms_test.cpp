/*
 * Checks smoothing, exact scaling and exact rotation against a document fixture, from the bare
 * arithmetic up to whole commands. The arithmetic is driven by tables of inputs and expected
 * results, with both sides of the limits among them. The tests that go through undo mark things
 * first and take the page as text, then run the command, undo it and expect the same text again.
 */
#include "commands/exacttransforms.h"

#include <cmath>
#include <limits>
#include <vector>

#include "commands/undo_testing.h"
#include "core/extents.h"
#include "core/transform.h"
#include "msgids.h"

using ExactTransforms = UndoDoc;

namespace {

// Must equal the larger term that scaleExact writes. It divides evenly by 2 and 4, so the expected
// terms below are exact.
constexpr int32_t M = 32767 * 1000;

}  // namespace

// In the first case the two segments measure about 141 each, so the weight is 282 / 16 = 17. The
// midpoint of the neighbours is (100, 0), and the middle point keeps 17/128 of its height above
// it: 1700 / 128 = 13. Two points have no inner point, and a point already at the midpoint reports
// no move.
TEST_F(ExactTransforms, SmoothingPullsInnerPointsAndNeverTheEnds) {
    struct Case {
        std::vector<GPoint> in, out;
        int moved;
    } cases[] = {
        {{{0, 0}, {100, 100}, {200, 0}}, {{0, 0}, {100, 13}, {200, 0}}, 1},
        {{{0, 0}, {100, 100}}, {{0, 0}, {100, 100}}, 0},
        // Segments 2048 long together or more leave the point alone.
        {{{0, 0}, {1024, 0}, {2048, 1}}, {{0, 0}, {1024, 0}, {2048, 1}}, 0},
        {{{0, 0}, {10, 0}, {20, 0}}, {{0, 0}, {10, 0}, {20, 0}}, 0},
    };
    for (auto& c : cases) {
        std::vector<GPoint> p = c.in;
        EXPECT_EQ(smooth(gfx, p.data(), static_cast<int>(p.size())), c.moved);
        EXPECT_EQ(p, c.out);
    }
}

TEST_F(ExactTransforms, SmoothingStrokesMovesPointsNotControlsAndUndoes) {
    thing* t = withPath(POLY, {{0, 0}, {100, 100}, {200, 0}, {300, 100}});
    Path& p = t->paths[0];
    p.nctl = 6;
    p.ctl = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 6));
    // Distinct values make any change to a control point show.
    for (int i = 0; i < 6; ++i) p.ctl[i] = GPoint{i, i};
    t->id = 5;
    tAddToPaintList(gfx, t, -1, 0);
    // Marked as well, but neither a polygon nor a stroke, so the undo count stays at 1.
    thing* line = add(LINE, 0);
    markPart(gfx, t, 1, 0);
    markPart(gfx, line, 1, 0);
    gfx->smoothPasses = 2;
    const std::string before = page();
    smoothStrokes(gfx);
    EXPECT_EQ(gfx->undoKind, UNDO_DATA_CHANGE);
    EXPECT_EQ(gfx->undoCount, 1);
    EXPECT_NE(p.pts[1], (GPoint{100, 100}));
    EXPECT_EQ(p.pts[0], (GPoint{0, 0}));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.ctl[i], (GPoint{i, i}));
    undoLast(gfx);
    EXPECT_EQ(page(), before);
}

TEST_F(ExactTransforms, ScaleFactorsBecomeExactTermsOrAreRefused) {
    struct Case {
        double f;
        int result;
        int32_t num, den;
    } cases[] = {
        {2, 0, M, M / 2},
        {0.5, 0, M / 2, M},
        {1, 0, M, M},
        {-1.0 / 32767, 0, -1000, M},
        {-4, 0, M, -M / 4},
        {32767, 0, M, 1000},
        {0, GE_MSG_FACTOR_OUT_OF_RANGE, 0, 0},
        {1.0 / 40000, GE_MSG_FACTOR_OUT_OF_RANGE, 0, 0},
        {32768, GE_MSG_FACTOR_OUT_OF_RANGE, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), GE_MSG_FACTOR_OUT_OF_RANGE, 0, 0},
        {std::numeric_limits<double>::infinity(), GE_MSG_FACTOR_OUT_OF_RANGE, 0, 0},
    };
    for (auto& c : cases) {
        // Zeroed for each case, so a refused factor also shows that nothing was written before the
        // range check.
        gfx->xform[XF_NUM_X] = gfx->xform[XF_DEN_X] = 0;
        EXPECT_EQ(scaleExact(gfx, c.f, 1), c.result) << c.f;
        EXPECT_EQ(gfx->xform[XF_NUM_X], c.num) << c.f;
        EXPECT_EQ(gfx->xform[XF_DEN_X], c.den) << c.f;
    }
    // The vertical factor is checked too, even when the horizontal one is good.
    EXPECT_EQ(scaleExact(gfx, 1, 0), GE_MSG_FACTOR_OUT_OF_RANGE);
}

TEST_F(ExactTransforms, ScalingMarkedThingsUndoes) {
    thing* t = add(RECT, 0);
    markPart(gfx, t, 1, 0);
    const std::string before = page();
    ASSERT_EQ(scaleExact(gfx, 2, 0.5), 0);
    EXPECT_EQ(t->box.x1 - t->box.x0, 200);
    EXPECT_EQ(t->box.y1 - t->box.y0, 50);
    undoLast(gfx);
    EXPECT_EQ(page(), before);
}

TEST_F(ExactTransforms, RotationSetsTheExactFlagOnlyForNinetyAndClearsItAfter) {
    grSetExactRotation(gfx, 90);
    EXPECT_TRUE(gfx->drawFlags & DF_EXACT_90);
    EXPECT_TRUE(gfx->drawFlags & DF_ROTATION_ON);
    EXPECT_FLOAT_EQ(gfx->rotSin, 1.0f);
    EXPECT_EQ(gfx->rotNorm, 1.0f);
    // The flag needs exact equality with 90, so a near angle clears it again.
    grSetExactRotation(gfx, 90.0001);
    EXPECT_FALSE(gfx->drawFlags & DF_EXACT_90);

    thing* t = add(RECT, 0);
    markPart(gfx, t, 1, 0);
    EXPECT_EQ(rotateExact(gfx, std::numeric_limits<double>::quiet_NaN()), GE_MSG_TOO_LARGE_TO_ROTATE);
    EXPECT_EQ(rotateExact(gfx, 90), 0);
    // The direct calls above left rotation on; the successful rotateExact clears both bits once
    // the alignment is done.
    EXPECT_FALSE(gfx->drawFlags & (DF_EXACT_90 | DF_ROTATION_ON));
    EXPECT_EQ(gfx->undoKind, UNDO_DATA_CHANGE);
}

TEST_F(ExactTransforms, SelectionsWiderThan23000DoNotRotate) {
    struct {
        int width, result;
    } cases[] = {{23000, 0}, {23001, GE_MSG_TOO_LARGE_TO_ROTATE}};
    for (auto c : cases) {
        // A fresh document for each width keeps the previous marked rectangle out of the measured
        // size. The limit is inclusive: 23000 rotates and 23001 does not.
        TearDown();
        SetUp();
        thing* t = boxThing(RECT, 0, 0, c.width, 100);
        calcExtents(gfx, t);
        tAddToPaintList(gfx, t, -1, 0);
        markPart(gfx, t, 1, 0);
        EXPECT_EQ(rotateExact(gfx, 30), c.result) << c.width;
    }
}
