// Paste of another X client's clipboard: text offered by xclip as STRING becomes one text box
// per line, and one Undo takes them away.
#include <gtest/gtest.h>

#include "commands/commands.h"
#include "commands/pastewindow_testing.h"
#include "commands/undo.h"
#include "kv/toolkit.h"
#include "kv/xfer.h"
#include "kvs_selections.h"
#include "pages/editing_testing.h"
#include "xclipowner_testing.h"
#include "xsellock_testing.h"

namespace {

class PasteSelection : public PasteWindowDoc {
protected:
    void SetUp() override {
        PasteWindowDoc::SetUp();
        kvs::setXSelections(true);
    }
    kvs::XSelectionTestLock xlock_;
};

TEST_F(PasteSelection, XclipTextIsOneBoxPerLine) {
    XclipOwner owner("first line\nsecond\nthird", 2);
    ASSERT_TRUE(owner.ready());
    xPaste(gfx);
    ASSERT_EQ(list()->nitems, 3);
    EXPECT_EQ(textOf(list()->items[0]), "first line ");
    EXPECT_EQ(textOf(list()->items[2]), "third");
    EXPECT_EQ(gfx->undoKind, UNDO_APPEND);
    undoLast(gfx);
    EXPECT_EQ(list()->nitems, 0);
}

TEST_F(PasteSelection, NoOwnerPastesNothingAndKeepsTheLastStep) {
    setUndo(gfx, UNDO_DELETE, 0);
    gfx->docInfo.flags &= ~DI_MODIFIED;
    {
        XclipOwner owner("x", 1);  // taken over at once by the owner's end
    }
    xPaste(gfx);
    EXPECT_EQ(list()->nitems, 0);
    EXPECT_EQ(gfx->undoKind, UNDO_DELETE);
    EXPECT_FALSE(gfx->docInfo.flags & DI_MODIFIED);
}

}  // namespace
