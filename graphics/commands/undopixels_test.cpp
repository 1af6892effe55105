// Undo and redo seen on the X server: the window shows exactly what it showed before the edit.
#include "commands/undo.h"
#include "render/drawing_testing.h"
#include "render/redraw.h"

namespace {

class UndoPixels : public DrawDoc {
protected:
    thing* shape(int type, int x0, int y0, int x1, int y1, int fill) {
        thing* t = add(boxThing(type, x0, y0, x1, y1));
        solid(t, fill);
        calcExtents(gfx, t);
        return t;
    }
    thing* at(int i) { return static_cast<GroupData*>(gfx->rootGroup->data)->items[i]; }
    // The page as drawn, without the selection's handles (the marks are the editor's, not
    // the document's).
    std::vector<uint32_t> picture() {
        gfx->optionFlags |= OF_NO_HANDLES;
        drawScreen(gfx);
        return kvs::windowImage(gfx->shell);
    }
};

TEST_F(UndoPixels, DrawingAndAttributeChangeUndoToTheSamePixels) {
    if (!window()) GTEST_SKIP() << "no X server";
    shape(RECT, 200, 200, 1200, 900, C_RED);
    shape(ELL, 1400, 300, 2600, 1200, C_BLUE);
    const auto before = picture();

    // Drawing a thing (kind 1): undo takes it off the window, redo puts it back.
    shape(RECT, 600, 1100, 2200, 1800, C_BLACK);
    setUndo(gfx, UNDO_APPEND, 1);
    incrementUndoCounter(gfx);
    const auto drawn = picture();
    ASSERT_NE(drawn, before);
    undoLast(gfx);
    EXPECT_EQ(picture(), before);
    undoLast(gfx);
    EXPECT_EQ(picture(), drawn);

    // An attribute change (kind 5).
    setUndo(gfx, UNDO_ATTR_CHANGE, 1);
    copyThingToUndoList(gfx, 0, at(0));
    at(0)->attr.fillFg = C_BLUE;
    const auto changed = picture();
    ASSERT_NE(changed, drawn);
    undoLast(gfx);
    EXPECT_EQ(picture(), drawn);
    undoLast(gfx);
    EXPECT_EQ(picture(), changed);
}

}  // namespace
