// The outline view's cursor, selection, moves and jumps on the outline record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvs_textengine.h"
#include "pages/editing_testing.h"
#include "pages/outline.h"

namespace {

// Puts the document into the outline view with one page box as active text. A test clears
// activeText itself when it wants the refusal path.
class OutlineEditing : public EditingDoc {
protected:
    void SetUp() override {
        EditingDoc::SetUp();
        presentation();
        gfx->viewMode = VIEW_OUTLINER;
        gfx->activeText = onPage(measured(boxOf({"outline"})));
    }
    void TearDown() override {
        // The outline text goes first, while the gfx that ote() looks it up in is still there.
        dkvtextI(ote());
        EditingDoc::TearDown();
    }
    OTextEdit* ote() { return geOutlineEditOf(gfx); }
    void load(const std::string& s) {
        // Widens one char to one 16-bit unit, so an index into a test's literal is the same index
        // in the outline text.
        std::vector<unsigned short> u(s.begin(), s.end());
        insCharsI(ote(), u.data(), 0, static_cast<int>(u.size()));
        kvtSetZoomI(ote(), 1000, 1000);
        if (char* err = constructForPrintI(ote())) freeErrString(err);
    }
};

TEST_F(OutlineEditing, SetCursorHoldsIndicesToTheTextAndKeepsTheColumn) {
    load("ab\ncdef");
    geSetOCursorPos(gfx, 5, 99);
    EXPECT_EQ(ote()->cursor, 5);
    EXPECT_EQ(gfx->textSel[0], 5);
    EXPECT_EQ(gfx->textSel[1], 7);
    EXPECT_EQ(gfx->textSel[2], 3);  // the LF begins the second line
    geSetOCursorPos(gfx, -3, -1);
    // Negative arguments are held to 0, as 99 was held to the length 7 above.
    EXPECT_EQ(ote()->cursor, 0);
    EXPECT_EQ(gfx->textSel[1], 0);
}

TEST_F(OutlineEditing, SelectionIsHeldToTheText) {
    load("0123456789");
    EXPECT_EQ(geSelectChars(gfx, 5, 100), 1);  // dispatched to the outline twin
    EXPECT_EQ(gfx->textSel[0], 5);
    EXPECT_EQ(gfx->textSel[1], 10);
    int at = 0, count = 0;
    kvs::lastHighlight(&at, &count);
    EXPECT_EQ(at, 5);
    // The highlight call gets the count as asked, 100, while textSel[1] is held to the length 10.
    EXPECT_EQ(count, 100);
    EXPECT_EQ(geSelectOChars(gfx, 50, 3), 1);  // a start past the end: the cursor at the end
    EXPECT_EQ(gfx->textSel[0], 10);
    EXPECT_EQ(gfx->textSel[1], 10);
    EXPECT_EQ(geSelectOChars(gfx, -1, 2), 0);
    gfx->activeText = nullptr;
    EXPECT_EQ(geSelectOChars(gfx, 1, 2), 0);
}

TEST_F(OutlineEditing, ArrowsStepOverTabsAndLinesKeepTheColumn) {
    load("x\t\ty\nabcdef");
    geSetOCursorPos(gfx, 1, 1);
    EXPECT_EQ(geMoveTextCursor(gfx, TM_RIGHT), 1);
    EXPECT_EQ(ote()->cursor, 3);  // before the letter
    EXPECT_EQ(geMoveOTextCursor(gfx, TM_LEFT), 1);
    // From 3, left passes both tabs and the x in one step.
    EXPECT_EQ(ote()->cursor, 0);
    geSetOCursorPos(gfx, 7, 7);  // column 3 of the second line
    geMoveOTextCursor(gfx, TM_UP);
    int ws = 0, we = 0, ls = 0, le = 0;
    getWordIndicesI(ote(), ote()->cursor, &ws, &we, &ls, &le);
    EXPECT_EQ(ls, 0);
    geMoveOTextCursor(gfx, TM_DOWN);
    getWordIndicesI(ote(), ote()->cursor, &ws, &we, &ls, &le);
    // The line feed at 4 counts as the first character of the second line.
    EXPECT_EQ(ls, 4);
    gfx->activeText = nullptr;
    EXPECT_EQ(geMoveOTextCursor(gfx, TM_DOWN), 0);
}

TEST_F(OutlineEditing, JumpsByLineWordAndParagraph) {
    load("one two\nthree");
    // The text has 13 characters with its line feed at 7. From 9, code 6 lands on 7, the line feed
    // that opens the second paragraph; from 13, code 5 has nowhere to go and stays.
    struct Case {
        int from, code, to;
    } cases[] = {{5, 0, 0}, {5, 3, 4}, {5, 4, 7}, {1, 1, 0}, {1, 5, 2}, {9, 6, 7}, {2, 7, 7}, {13, 5, 13}};
    for (const Case& c : cases) {
        geSetOCursorPos(gfx, c.from, c.from);
        geOTextJump(gfx, c.code);
        EXPECT_EQ(ote()->cursor, c.to) << "from " << c.from << " code " << c.code;
    }
}

TEST_F(OutlineEditing, LineCheckScrollsALineOutOfViewToTheTop) {
    load("a");
    EXPECT_EQ(gCheckOutlineScroll(gfx, 0), 1);
    KvtPoint far{0, 100000};
    setPosI(ote(), &far);
    EXPECT_EQ(gCheckOutlineScroll(gfx, 0), 0);  // below the view: scrolls and says so
}

}  // namespace
