// Paste of another X client's clipboard: text offered by xclip as STRING becomes one text box
// per line, and one Undo takes them away.
#include <gtest/gtest.h>

#include "commands/commands.h"
#include "commands/pastewindow_testing.h"
#include "commands/undo.h"
#include "kv/toolkit.h"
#include "kv/xfer.h"
#include "kvs_calls.h"
#include "kvs_getselection.h"
#include "kvs_selections.h"
#include "kvs_toolkit.h"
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

// A paste of data just under the bound takes it; just over it, the transfer is ended, nothing is
// pasted, and the bell and the status line say why (xPaste keeps the text).
TEST_F(PasteSelection, ASelectionOverThePasteBoundRingsTheBellAndSaysWhy) {
    kvs::setSelectionTimeout(120000);  // the size, not the time, is what is tested
    const std::string why = "!The selection is larger than a paste takes (64 MiB): nothing was pasted.";
    auto status = [] {
        const auto c = kvs::lastCallOf<kvs::KvDirectInfoMessageCall>();
        return c ? c->text : std::string("<none>");
    };
    for (const size_t size : {size_t{kvs::kMaxPasteBytes}, size_t{kvs::kMaxPasteBytes} + 1}) {
        const bool over = size > size_t{kvs::kMaxPasteBytes};
        // A graphics document that does not convert: the data comes whole and pastes nothing,
        // cheaply.
        XclipOwner owner(std::string(size, '#'), 2, "_KV_GE_FILE");
        ASSERT_TRUE(owner.ready());
        kvs::clearToolkitCalls();
        xPaste(gfx);
        EXPECT_EQ(list()->nitems, 0);
        EXPECT_EQ(kvs::countCalls("RingTheBell"), over ? 1u : 0u) << size;
        if (over)
            EXPECT_EQ(status(), why);
        else
            EXPECT_NE(status(), why);
    }
}

}  // namespace
