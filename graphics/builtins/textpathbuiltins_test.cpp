#include <gtest/gtest.h>

#include "builtins/handlers.h"
#include "commands/undo.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/things.h"
#include "edit/edit.h"
#include "pages/editing_testing.h"

namespace {

class TextPathBuiltins : public EditingDoc {
protected:
    void run(char* (*h)(GFX*, DataPtr, DataPtr*)) {
        DataPtr result = nullptr;
        EXPECT_EQ(h(gfx, nullptr, &result), nullptr);
        EXPECT_EQ(result, nullptr);
    }
    thing* mark(thing* t) {
        markPart(gfx, t, 1, 0);
        return t;
    }
    thing* shape(int type) {
        thing* t = makeThing(gfx, type, &gfx->newAttr);
        onePath(gfx, t, {{3000, 3000}, {5000, 3000}, {5000, 4000}, {3000, 4000}, {3000, 3000}});
        t->box = GRect{3000, 3000, 5000, 4000};
        return onPage(t);
    }
    thing* bounded(const std::string& s) {
        thing* t = onPage(boxOf({s}, 500, 500));
        onePath(gfx, t, {{500, 500}, {2500, 500}, {2500, 1500}, {500, 1500}, {500, 500}});
        calcExtents(gfx, t);
        return t;
    }
    GroupData* root() { return tData<GroupData>(gfx->rootGroup); }
    thing* top() { return root()->items[root()->nitems - 1]; }
};

TEST_F(TextPathBuiltins, AFreeBoxFittedInARectangleIsBoundedByItsOutlineOnTop) {
    thing* box = mark(onPage(measured(boxOf({"abc"}))));
    thing* rect = mark(shape(RECT));
    thing* other = onPage(makeThing(gfx, LINE, &gfx->newAttr));
    run(grFitTextInPath);
    EXPECT_EQ(root()->nitems, 3);
    EXPECT_EQ(top(), box);
    EXPECT_EQ(root()->items[0], rect);
    EXPECT_EQ(root()->items[1], other);
    ASSERT_EQ(box->npaths, 1);
    EXPECT_EQ(box->paths[0].npts, rect->paths[0].npts);
    EXPECT_EQ(box->box.x0, 3000);
    EXPECT_EQ(box->box.y1, 4000);
    EXPECT_EQ(gfx->markCount, 1);
    EXPECT_TRUE(box->flags & MARKED);
    EXPECT_FALSE(rect->flags & MARKED);
    EXPECT_EQ(gfx->undoKind, UNDO_DATA_CHANGE);
    EXPECT_EQ(textOf(box), "abc");
}

TEST_F(TextPathBuiltins, AFreeBoxPouredIntoABoundedOneLeavesOneBoxWithBothTexts) {
    thing* into = mark(bounded("abc"));
    mark(onPage(measured(boxOf({"def"}))));
    run(grFitTextInPath);
    ASSERT_EQ(root()->nitems, 1);
    EXPECT_EQ(root()->items[0], into);
    EXPECT_EQ(textOf(into), "abcdef");
    EXPECT_EQ(gfx->undoKind, UNDO_TEXT_IN_PATH);
    EXPECT_EQ(gfx->markCount, 1);
    EXPECT_TRUE(into->flags & MARKED);
    // Undo gives both boxes back; undoing that pours them together again, and so on.
    for (int round = 0; round < 2; ++round) {
        undoLast(gfx);
        ASSERT_EQ(root()->nitems, 2) << round;
        EXPECT_EQ(gfx->undoKind, UNDO_TEXT_IN_PATH_UNDONE);
        undoLast(gfx);
        ASSERT_EQ(root()->nitems, 1) << round;
        EXPECT_EQ(textOf(root()->items[0]), "abcdef");
        EXPECT_EQ(gfx->undoKind, UNDO_TEXT_IN_PATH);
    }
}

TEST_F(TextPathBuiltins, NothingActsWithoutTheRightPairMarked) {
    struct Case {
        const char* what;
        int boxes;  // free text boxes marked
        int shapes;
    } cases[] = {{"two free boxes", 2, 0}, {"three things", 1, 2}, {"one box", 1, 0}};
    for (const Case& c : cases) {
        unMarkAll(gfx);
        while (root()->nitems > 0) removeFromGroup(gfx, gfx->rootGroup, 0);
        for (int i = 0; i < c.boxes; ++i) mark(onPage(measured(boxOf({"ab"}, 1000 * (i + 1)))));
        for (int i = 0; i < c.shapes; ++i) mark(shape(RECT));
        const int n = root()->nitems;
        setUndo(gfx, UNDO_NOTHING, 0);
        run(grFitTextInPath);
        // Two free boxes are a text and a path to the other builtin.
        if (c.boxes + c.shapes != 2) run(grFitTextToPath);
        EXPECT_EQ(root()->nitems, n) << c.what;
        EXPECT_EQ(gfx->undoKind, UNDO_NOTHING) << c.what;
        for (int i = 0; i < n; ++i) EXPECT_EQ(root()->items[i]->npaths, i < c.boxes ? 0 : 1) << c.what;
    }
}

TEST_F(TextPathBuiltins, TextFollowsAPathOnlyFromAFreeBox) {
    // A bounded box records the step and keeps its text as it was.
    thing* b = mark(bounded("abc"));
    thing* line = mark(shape(LINE));
    const GRect before = b->box;
    run(grFitTextToPath);
    EXPECT_EQ(gfx->undoKind, UNDO_DATA_CHANGE);
    EXPECT_EQ(b->box, before);
    EXPECT_EQ(textOf(b), "abc");

    // A free box is moved onto the path's first point.
    markPart(gfx, b, 1, 0);
    thing* f = mark(onPage(measured(boxOf({"xy"}))));
    setUndo(gfx, UNDO_NOTHING, 0);
    run(grFitTextToPath);
    EXPECT_EQ(gfx->undoKind, UNDO_DATA_CHANGE);
    auto* d = static_cast<TextBoxData*>(f->data);
    EXPECT_EQ(f->box.x0 + d->offx, line->paths[0].pts[0].x);
    EXPECT_EQ(f->box.y0 + d->offy, line->paths[0].pts[0].y);
}

}  // namespace
