// Paste of plain text as text boxes, into the edited text and into the outline's characters;
// the text boxes of a pasted document into the edited text.
#include <gtest/gtest.h>

#include "commands/commands.h"
#include "commands/paste.h"
#include "commands/paste_testing.h"
#include "commands/undo.h"
#include "core/extents.h"
#include "core/textedit.h"
#include "pages/editing_testing.h"

namespace {

class PasteText : public EditingDoc {
protected:
    void SetUp() override {
        EditingDoc::SetUp();
        gfx->event.curX = 2000;
        gfx->event.curY = 3000;
    }
    void TearDown() override {
        clearUndoList(gfx);
        EditingDoc::TearDown();
    }
    int count() { return static_cast<GroupData*>(gfx->rootGroup->data)->nitems; }
    thing* at(int i) { return static_cast<GroupData*>(gfx->rootGroup->data)->items[i]; }
    void paste(const std::string& bytes) {
        XferRequest r = requestWith(bytes);
        asciiPaste(gfx, &r);
    }
};

TEST_F(PasteText, LinesBecomeMarkedBoxesStackedBelowThePointer) {
    paste("abc\nde");
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(textOf(at(0)), "abc ");
    EXPECT_EQ(textOf(at(1)), "de");
    const GRect a = at(0)->box, b = at(1)->box;
    EXPECT_EQ(a.x0, 2000);
    EXPECT_EQ(a.y0, 3000);
    EXPECT_TRUE(at(0)->flags & MARKED);
    EXPECT_TRUE(at(1)->flags & MARKED);
    // The frame: seven points around the measured box, the baseline offset in words 6 and 7;
    // the next line starts one box height lower.
    auto* d = static_cast<TextBoxData*>(at(0)->data);
    ASSERT_EQ(d->xform.npts1, 7);
    const GPoint far = d->xform.pts1[3];
    const int h = far.y - a.y0, base = d->offy;
    EXPECT_GT(h, 0);
    EXPECT_EQ(b.y0, a.y0 + h);
    EXPECT_EQ(d->xform.pts1[0], (GPoint{a.x0, a.y0 + base}));
    EXPECT_EQ(d->xform.pts1[1], (GPoint{a.x0, a.y0}));
    EXPECT_EQ(d->xform.pts1[6], (GPoint{far.x, a.y0 + base}));
    // One undo step takes both away.
    EXPECT_EQ(gfx->undoKind, UNDO_APPEND);
    undoLast(gfx);
    EXPECT_EQ(count(), 0);
}

TEST_F(PasteText, LongLinesAreCutAtEightyAndBytesFollowTheRules) {
    paste(std::string(200, 'x'));
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(textOf(at(0)).size(), 80u);
    EXPECT_EQ(textOf(at(1)).size(), 80u);
    EXPECT_EQ(textOf(at(2)).size(), 40u);

    paste(
        std::string("a\tb\x96"
                    "c\xe9"));
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(textOf(at(3)), std::string("a b c\xe9"));

    // The edges of the two ranges that become spaces: 0 to 31 and 127 to 159.
    paste(std::string("\x1f\x20\x7e\x7f\x9f\xa0", 6));
    ASSERT_EQ(count(), 5);
    EXPECT_EQ(textOf(at(4)), std::string("  ~  \xa0"));
}

TEST_F(PasteText, AnEmptyOrMissingFileKeepsTheLastStep) {
    setUndo(gfx, UNDO_DELETE, 0);
    gfx->docInfo.flags &= ~DI_MODIFIED;
    paste("");
    XferRequest missing = requestWith("x");
    std::strcpy(missing.file, "no-such-file");
    asciiPaste(gfx, &missing);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(gfx->undoKind, UNDO_DELETE);
    EXPECT_FALSE(gfx->docInfo.flags & DI_MODIFIED);
}

TEST_F(PasteText, IntoTheEditedTextIsOneStep) {
    open("xy", 1, 1);
    paste("ab\ncd\nef");
    EXPECT_EQ(chars(), "xab \ncd \nefy");
    EXPECT_EQ(count(), 1);
    // Undo brings the text back as it was before the whole paste.
    EXPECT_EQ(gfx->undoKind, UNDO_DATA_CHANGE);
    terminateTextEdit(gfx);
    undoLast(gfx);
    EXPECT_EQ(textOf(at(0)), "xy");
}

// The step is taken once the file is open, before any line: an empty file leaves the edited
// text's step holding the text as it was; a file that does not open leaves the last step.
TEST_F(PasteText, AnEmptyFileIntoTheEditedTextStillSavesTheText) {
    open("xy", 1, 1);
    setUndo(gfx, UNDO_DELETE, 0);
    XferRequest missing = requestWith("x");
    std::strcpy(missing.file, "no-such-file");
    asciiPaste(gfx, &missing);
    EXPECT_EQ(gfx->undoKind, UNDO_DELETE);
    paste("");
    EXPECT_EQ(chars(), "xy");
    EXPECT_EQ(gfx->undoKind, UNDO_DATA_CHANGE);
    EXPECT_GT(gfx->undoCount, 0);
    terminateTextEdit(gfx);
    undoLast(gfx);
    EXPECT_EQ(textOf(at(0)), "xy");
}

TEST_F(PasteText, FieldEditingKeepsTheNewline) {
    open("", 0, 0);
    te()->stateFlags |= KVT_FIELD_EDITING;
    paste("ab\nc");
    EXPECT_EQ(chars(), "ab \nc");
}

// A document's text boxes go into the edited text: by position when other things come too,
// newlines as line breaks, never as inserted characters of their own.
TEST_F(PasteText, DocumentBoxesGoIntoTheEditedText) {
    GFX* src = bareContext(gfx->pid);
    onePage(src);
    colormapInit(src);
    thing* lower = boxOf({"B"}, 1000, 5000);
    thing* upper = boxOf({"\nA"}, 1000, 1000);
    for (thing* t : {lower, upper}) {
        calcExtents(gfx, t);
        tAddToPaintList(src, t, -1, 0);
    }
    thing* rect = makeThing(src, RECT, nullptr);
    onePath(src, rect, {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    tAddToPaintList(src, rect, -1, 0);

    open("", 0, 0);
    geXferInDivertText(gfx, src);
    EXPECT_EQ(chars(), "\nAB");
    EXPECT_EQ(count(), 1);  // the rectangle stays for the caller's merge
    std::free(src);
}

}  // namespace
