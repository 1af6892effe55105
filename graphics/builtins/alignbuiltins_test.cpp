#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "commands/undo.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/toolcodes.h"
#include "core/transform.h"
#include "edit/edit_testing.h"
#include "kv/data.h"
#include "kv/texts.h"
#include "kvs_calls.h"
#include "msgids.h"

namespace {

class AlignBuiltins : public HandlerDoc {
protected:
    void SetUp() override {
        HandlerDoc::SetUp();
        gfx->unitMils = 1000;  // inches, three decimals
        gfx->unitDecimals = 3;
        openWindow();
    }
    std::string run(Handler h, DataPtr arg = nullptr) {
        std::string s = HandlerDoc::run(h, arg);
        EXPECT_EQ(result, nullptr);
        return s;
    }
    thing* marked(thing* t) {
        add(t);
        markPart(gfx, t, 1, 0);
        return t;
    }
    thing* rect(int x0, int y0, int x1, int y1) { return marked(boxThing(RECT, x0, y0, x1, y1)); }
    std::vector<GRect> boxes() {
        std::vector<GRect> v;
        for (int i = 0; i < rootData()->nitems; ++i) v.push_back(rootData()->items[i]->box);
        return v;
    }
    static size_t pokes(long code) {
        size_t n = 0;
        for (const auto& c : kvs::callsOf<kvs::TmPokeDialogsCall>())
            if (c.code == code) ++n;
        return n;
    }
};

TEST_F(AlignBuiltins, LeftAndBottomInOneUndoStep) {
    thing* a = rect(100, 100, 300, 200);
    thing* b = rect(500, 400, 600, 900);
    EXPECT_EQ(run(grDoAligning, nums({-1, 0, 0, 0, 2})), "");
    EXPECT_EQ(a->box.x0, b->box.x0);
    EXPECT_EQ(a->box.y1, b->box.y1);
    EXPECT_EQ(gfx->undoKind, UNDO_DATA_CHANGE);
    undoLast(gfx);
    EXPECT_EQ(boxes(), (std::vector<GRect>{{100, 100, 300, 200}, {500, 400, 600, 900}}));
}

TEST_F(AlignBuiltins, AlignmentsRunAsOneUndoStepAndOnePicture) {
    rect(100, 100, 300, 200);
    rect(500, 400, 600, 900);
    rect(700, 300, 1000, 500);
    const std::vector<GRect> before = boxes();
    thinClient();
    // One operation, two, and all five: the client's cache is flushed once as the one undo step
    // marks the document modified and once for the one picture at the end.
    for (DataPtr arg : {nums({-1, 0, 0, 9, 2}), nums({-1, 0, 0, 0, 2}), nums({0, 1, 1, 0, 2})}) {
        kvs::clearJavaMessages();
        EXPECT_EQ(run(grDoAligning, arg), "");
        EXPECT_NE(boxes(), before);
        EXPECT_EQ(cacheFlushes(), 2u);
        undoLast(gfx);
        EXPECT_EQ(boxes(), before);
    }
}

TEST_F(AlignBuiltins, TooFewMarkedForSizingOrSpreading) {
    rect(100, 100, 300, 200);
    EXPECT_EQ(run(grDoAligning, nums({-1, 1})), catalogue(GE_MSG_TOO_FEW_MARKED));
    EXPECT_EQ(run(grDoAligning, nums({-1, 0, 0, 4})), catalogue(GE_MSG_TOO_FEW_MARKED));
    // Abutting needs two, but is no refusal: nothing moves.
    EXPECT_EQ(run(grDoAligning, nums({-1, 0, 0, 3})), "");
    EXPECT_EQ(boxes(), (std::vector<GRect>{{100, 100, 300, 200}}));
    // Spreading needs three: two are refused either way.
    rect(400, 100, 500, 200);
    EXPECT_EQ(run(grDoAligning, nums({-1, 0, 0, 5})), catalogue(GE_MSG_TOO_FEW_MARKED));
    EXPECT_EQ(run(grDoAligning, nums({-1, 0, 0, -1, 4})), catalogue(GE_MSG_TOO_FEW_MARKED));
}

TEST_F(AlignBuiltins, ExactScaleFactorsTravelAsFractions) {
    rect(100, 100, 300, 200);
    EXPECT_EQ(run(grScaleExact, nums({0})), catalogue(GE_MSG_FACTOR_OUT_OF_RANGE));
    EXPECT_EQ(run(grScaleExact, nums({2.0, 2.0})), "");
    EXPECT_EQ(gfx->xform[XF_NUM_X], 32767000);
    EXPECT_EQ(gfx->xform[XF_DEN_X], 16383500);
}

TEST_F(AlignBuiltins, AnExactMoveBelowOnePixelDoesNothing) {
    thing* t = rect(100, 100, 300, 200);
    gfx->zoomX = gfx->zoomY = 500;
    EXPECT_EQ(run(grMoveExact, nums({0.001, 0.0})), "");
    EXPECT_EQ(run(grMoveExact, nums({0.0, 0.0})), "");
    EXPECT_EQ(t->box.x0, 100);
    EXPECT_EQ(pokes(POKE_MARKED), 0u);
    gfx->zoomX = gfx->zoomY = 1000;
    EXPECT_EQ(run(grMoveExact, nums({0.25, -0.05})), "");
    EXPECT_EQ(t->box, (GRect{350, 50, 550, 150}));
    EXPECT_EQ(pokes(POKE_MARKED), 1u);
}

TEST_F(AlignBuiltins, ArrayDuplicateRefusesBadArguments) {
    rect(100, 100, 300, 200);
    DataPtr bad[] = {nullptr, nums({3, 1, 1, 1, 1}), nums({0, 1, 1, 1, 1, 0}), nums({-2, 1, 1, 1, 1, 0}),
                     // copies past what a list can hold
                     nums({2e9, 1, 1, 1, 1, 0}), nums({3, 1, 1, 1, 1, 0, 0})};
    for (DataPtr arg : bad) EXPECT_EQ(run(grArrayDuplicate, arg), catalogue(GE_ERR_BAD_ARRAY_DUPLICATE));
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(AlignBuiltins, ArrayDuplicateStepsEachCopyFromTheLast) {
    rect(100, 100, 300, 200);
    EXPECT_EQ(run(grArrayDuplicate, nums({3, 0.5, 0.25, 1, 1, 0})), "");
    EXPECT_EQ(
        boxes(),
        (std::vector<GRect>{
            {100, 100, 300, 200}, {600, 350, 800, 450}, {1100, 600, 1300, 700}, {1600, 850, 1800, 950}}));
    // The copies are marked, the source not, and one undo takes all three away.
    EXPECT_EQ(gfx->markCount, 3);
    EXPECT_FALSE(rootData()->items[0]->flags & MARKED);
    undoLast(gfx);
    EXPECT_EQ(boxes().size(), 1u);
}

// A copy is scaled about its top-left corner by a fraction over 32767 and turned about the
// centre of its scaled box.
TEST_F(AlignBuiltins, ArrayDuplicateScalesByTheFractionAndTurnsAboutTheCopysCentre) {
    rect(0, 0, 200, 100);
    EXPECT_EQ(run(grArrayDuplicate, nums({1, 0, 0, 1, 1, 90})), "");
    ASSERT_EQ(boxes().size(), 2u);
    const GRect turned = boxes()[1];  // (50, -50, 150, 150) but for the float turn's rounding
    EXPECT_EQ(turned.x0, 50);
    EXPECT_EQ(turned.x1, 150);
    EXPECT_NEAR(turned.y0, -50, 1);
    EXPECT_NEAR(turned.y1, 150, 1);
    undoLast(gfx);
    // 3 travels as 32767 / 10922, a shade over 3.
    rect(0, 0, 10000, 100);
    EXPECT_EQ(run(grArrayDuplicate, nums({1, 0, 0, 3, 1, 0})), "");
    ASSERT_EQ(boxes().size(), 3u);
    EXPECT_EQ(boxes()[2], (GRect{0, 0, 30001, 100}));
}

TEST_F(AlignBuiltins, ArrayDuplicateDropsDegenerateCopiesButKeepsFlatLines) {
    rect(100, 100, 300, 200);
    EXPECT_EQ(run(grArrayDuplicate, nums({3, 0.1, 0.1, 0, 1, 0})), "");
    EXPECT_EQ(boxes().size(), 1u);
    ASSERT_EQ(gfx->markCount, 0);
    marked(withPath(LINE, {{0, 500}, {400, 500}}));
    EXPECT_EQ(run(grArrayDuplicate, nums({2, 0, 0.1, 1, 0.5, 0})), "");
    ASSERT_EQ(boxes().size(), 4u);
    EXPECT_EQ(boxes()[3].y0, boxes()[3].y1);
    EXPECT_EQ(boxes()[3].y0, 700);
}

// In the slide sorter the marked slides are copied, each copy inserted behind its slide, and
// one undo takes the copies away again.
TEST_F(AlignBuiltins, ArrayDuplicateInTheSorterCopiesTheMarkedSlides) {
    // Three slides told apart by where their rectangle lies.
    for (int j = 0; j < 3; ++j) {
        if (j > 0) {
            ASSERT_EQ(run(grAddPage), "");
        }
        addToPage(gfx, &gfx->pages[j], boxThing(RECT, 100 * (j + 1), 100, 100 * (j + 1) + 50, 150), -1);
    }
    ASSERT_EQ(run(grSetPresentationMode, nums({VIEW_SORTER})), "");
    ASSERT_EQ(run(grDoMarking, nums({0})), "");  // mark every slide
    EXPECT_EQ(run(grArrayDuplicate, nums({2, 0, 0, 1, 1, 0})), "");
    ASSERT_EQ(gfx->pageCount, 9);
    auto slide = [&](int j) {
        const auto* root = tData<GroupData>(&gfx->pages[j].root);
        return root && root->nitems > 0 ? root->items[0]->box.x0 / 100 : -1;
    };
    for (int j = 0; j < 9; ++j) {
        EXPECT_EQ(slide(j), j / 3 + 1) << j;
    }
    undoLast(gfx);
    ASSERT_EQ(gfx->pageCount, 3);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(slide(j), j + 1) << j;
    }
}

TEST_F(AlignBuiltins, ArrowKeysNudgeTheMarkedThingsTenPixels) {
    thing* t = rect(100, 100, 300, 200);
    gfx->zoomX = gfx->zoomY = 2000;
    EXPECT_EQ(run(grArrowKey, nums({0})), "");
    EXPECT_EQ(t->box, (GRect{100, 105, 300, 205}));
    EXPECT_EQ(gfx->undoKind, UNDO_DATA_CHANGE);
    EXPECT_EQ(pokes(POKE_MARKED), 1u);
    // Without a text cursor to move, other codes do nothing at all.
    EXPECT_EQ(run(grArrowKey, nums({7})), "");
    EXPECT_EQ(t->box, (GRect{100, 105, 300, 205}));
    EXPECT_EQ(pokes(POKE_MARKED), 1u);
    // Each code its own way: 0 down, 1 left, 2 up, 3 right.
    struct Case {
        long code;
        GRect box;
    } cases[] = {{1, {95, 105, 295, 205}}, {2, {95, 100, 295, 200}}, {3, {100, 100, 300, 200}}};
    for (const Case& c : cases) {
        EXPECT_EQ(run(grArrowKey, nums({static_cast<double>(c.code)})), "");
        EXPECT_EQ(t->box, c.box) << c.code;
    }
    markPart(gfx, t, 1, 0);
    ASSERT_EQ(gfx->markCount, 0);
    EXPECT_EQ(run(grArrowKey, nums({1})), "");
    EXPECT_EQ(pokes(POKE_MARKED), 5u);
}

}  // namespace
