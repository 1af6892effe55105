// The text cursor: arrows over bullet TABs, up and down by column, jumps, the selection held to
// the text, hits near a box and the scroll that brings the text point into view.
#include <gtest/gtest.h>

#include "kvs_textengine.h"
#include "pages/editing_testing.h"

namespace {

class TextCursor : public EditingDoc {};

TEST_F(TextCursor, ArrowsStepOverBulletTabs) {
    open("\t\tab", 0, 0);
    EXPECT_EQ(geMoveTextCursor(gfx, TM_RIGHT), 1);
    EXPECT_EQ(te()->cursor, 2);  // before the letter
    EXPECT_EQ(geMoveTextCursor(gfx, TM_LEFT), 1);
    EXPECT_EQ(te()->cursor, 0);
    EXPECT_EQ(gfx->textSel[0], 0);
    EXPECT_EQ(geMoveTextCursor(gfx, 99), 1);  // any other code moves right
    EXPECT_EQ(te()->cursor, 2);
}

TEST_F(TextCursor, DownKeepsTheColumnPastLeadingTabs) {
    // The middle paragraph starts with its LF and one TAB; the next one with its LF alone.
    open("x\n\tabc\nefgh", 4, 4);
    ASSERT_EQ(gfx->textSel[2], 3);
    geMoveTextCursor(gfx, TM_DOWN);
    EXPECT_EQ(te()->cursor, 6 + 2);  // the next line's start + 2
    geMoveTextCursor(gfx, TM_UP);
    EXPECT_EQ(te()->cursor, 4);
}

TEST_F(TextCursor, DownOnTheLastLineStaysAndStillNotifies) {
    open("ab\ncd", 4, 4);
    const int x = gfx->textX;
    EXPECT_EQ(geMoveTextCursor(gfx, TM_DOWN), 1);
    EXPECT_EQ(te()->cursor, 4);
    EXPECT_EQ(gfx->textX, x);
    EXPECT_EQ(geMoveTextCursor(gfx, TM_RIGHT), 1);
    EXPECT_EQ(geMoveTextCursor(gfx, TM_RIGHT), 1);  // at the end: no move
    EXPECT_EQ(te()->cursor, 5);
}

TEST_F(TextCursor, NoActiveTextNoMove) {
    EXPECT_EQ(geMoveTextCursor(gfx, TM_RIGHT), 0);
    EXPECT_EQ(geSelectChars(gfx, 0, 1), 0);
}

TEST_F(TextCursor, JumpsByLineWordAndParagraph) {
    open("ab cd\nef", 4, 4);
    geTextJump(gfx, 3);
    EXPECT_EQ(te()->cursor, 3);  // start of the word
    geTextJump(gfx, 4);
    EXPECT_EQ(te()->cursor, 5);  // one past its end: the LF, which begins the next line
    geSetCursorPos(gfx, 4, 4);
    geTextJump(gfx, 0);
    EXPECT_EQ(te()->cursor, 0);
    geTextJump(gfx, 2);
    EXPECT_EQ(te()->cursor, 4);  // the line's last character
    geTextJump(gfx, 7);
    EXPECT_EQ(te()->cursor, 5);  // the paragraph's end: its LF
    geSetCursorPos(gfx, 7, 7);
    geTextJump(gfx, 6);
    EXPECT_EQ(te()->cursor, 5);  // the second paragraph starts at its LF
}

TEST_F(TextCursor, ParagraphStartOfTheSecondParagraph) {
    open("ab\ncd", 4, 4);
    geTextJump(gfx, 6);
    EXPECT_EQ(te()->cursor, 2);
}

TEST_F(TextCursor, SelectionIsHeldToTheTextAndTheEngineGetsTheCount) {
    open("0123456789", 0, 0);
    EXPECT_EQ(geSelectChars(gfx, 5, 100), 1);
    EXPECT_EQ(gfx->textSel[0], 5);
    EXPECT_EQ(gfx->textSel[1], 10);
    EXPECT_EQ(te()->cursor, 5);
    int at = 0, count = 0;
    kvs::lastHighlight(&at, &count);
    EXPECT_EQ(at, 5);
    EXPECT_EQ(count, 100);  // the engine holds the highlight to the text itself
    EXPECT_EQ(geSelectChars(gfx, -1, 2), 0);
    EXPECT_EQ(geSelectChars(gfx, 2, -2), 0);
    EXPECT_EQ(gfx->textSel[0], 5);
    EXPECT_EQ(geSelectChars(gfx, 50, 3), 1);  // a start past the end selects nothing at the end
    EXPECT_EQ(gfx->textSel[0], 10);
    EXPECT_EQ(gfx->textSel[1], 10);
}

TEST_F(TextCursor, HitsReachFiftyUnitsAroundTheBox) {
    thing* box = onPage(boxOf({"ab"}));
    box->box = GRect{1000, 1000, 2000, 1500};
    const struct {
        GPoint p;
        int hit;
    } cases[] = {{{950, 1000}, 1}, {{949, 1000}, 0}, {{2050, 1550}, 1}, {{2051, 1200}, 0}, {{1500, 1551}, 0}};
    for (const auto& c : cases) EXPECT_EQ(tTextAtPos(gfx, &c.p, box), c.hit) << c.p.x << "," << c.p.y;
    box->flags |= LOCKED;
    const GPoint in{1500, 1200};
    EXPECT_EQ(tTextAtPos(gfx, &in, box), 0);
}

TEST_F(TextCursor, ScrollShiftByWholeAndHalfViews) {
    thing* box = open("ab");
    const int w = 8000;
    const struct {
        double past;
        int dx;
    } cases[] = {{1.2, -w * 3 / 2}, {0.3, -w / 2}, {0.0, 0}};
    for (const auto& c : cases) {
        gfx->textX = gfx->scrollX + w + static_cast<int>(c.past * w);
        gfx->textY = 100;
        int dx = 7, dy = 7;
        grGetTextScroll(gfx, box, &dx, &dy);
        EXPECT_EQ(dx, c.dx) << c.past;
        EXPECT_EQ(dy, 0);
    }
    gfx->textX = -100;
    int dx = 0, dy = 0;
    grGetTextScroll(gfx, box, &dx, &dy);
    EXPECT_EQ(dx, w / 2);
    grGetTextScroll(gfx, nullptr, &dx, &dy);
    EXPECT_EQ(dx, 0);
}

}  // namespace
