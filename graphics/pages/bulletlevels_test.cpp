// Bullet levels and paragraph units: promoting and demoting by one leading TAB with the level
// style, paragraph numbers, and the units a build reveals.
#include <gtest/gtest.h>

#include "pages/editing_testing.h"

namespace {

class BulletLevels : public EditingDoc {
protected:
    // A scratch record of the text, laid out.
    TextEdit* laid(const std::string& s) {
        TextEdit* r = record();
        thing* box = boxOf({s});
        tInitTextEdit(gfx, box, r, 1, 0);
        if (char* err = constructForPrint(r)) freeErrString(err);
        disposeThing(gfx, box, 1);
        return r;
    }
};

TEST_F(BulletLevels, PromotingOneLetterInsertsATab) {
    openList("a", 1);
    EXPECT_EQ(grSetBulletLevel(gfx, 1), 1);
    EXPECT_EQ(chars(), "\ta");
    EXPECT_EQ(te()->cursor, 2);
    EXPECT_EQ(runAt(1).size, levelSize(1));
    EXPECT_EQ(grSetBulletLevel(gfx, 0), 1);
    EXPECT_EQ(chars(), "a");
    EXPECT_EQ(te()->cursor, 1);
    EXPECT_EQ(grSetBulletLevel(gfx, 0), 0);  // level 0 goes no higher
}

TEST_F(BulletLevels, SixTabsPromotedGiveSevenAndLevelFour) {
    openList("\t\t\t\t\t\tb", 0);
    EXPECT_EQ(grSetBulletLevel(gfx, 1), 1);
    EXPECT_EQ(chars(), "\t\t\t\t\t\t\tb");
    EXPECT_EQ(runAt(7).size, levelSize(4));
    EXPECT_EQ(te()->cursor, 1);  // a cursor at the paragraph's start moves with the new TAB
    EXPECT_EQ(grSetBulletLevel(gfx, 0), 1);
    EXPECT_EQ(chars(), "\t\t\t\t\t\tb");
    EXPECT_EQ(runAt(6).size, levelSize(4));
    EXPECT_EQ(te()->cursor, 0);
}

// Demoting removes the paragraph's first TAB: a cursor before it stays where it was, one after
// it moves one place left.
TEST_F(BulletLevels, DemotingMovesOnlyACursorAfterTheTab) {
    struct Case {
        int cursor, after;
    } cases[] = {{2, 2}, {3, 2}, {4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        openList("a\n\tb", c.cursor);
        EXPECT_EQ(grSetBulletLevel(gfx, 0), 1);
        EXPECT_EQ(chars(), "a\nb");
        EXPECT_EQ(te()->cursor, c.after);
        EXPECT_EQ(gfx->textSel[0], c.after);
        terminateTextEdit(gfx);
    }
}

TEST_F(BulletLevels, ACursorOnALineBreakChangesTheParagraphItEnds) {
    openList("a\nb", 1);
    EXPECT_EQ(grSetBulletLevel(gfx, 1), 1);
    EXPECT_EQ(chars(), "\ta\nb");
}

TEST_F(BulletLevels, OnlyListAndNotesTextChangeLevel) {
    EXPECT_EQ(grSetBulletLevel(gfx, 1), 0);  // nothing open
    open("a");
    EXPECT_EQ(grSetBulletLevel(gfx, 1), 0);
    terminateTextEdit(gfx);
    openList("a", 0, 1);
    EXPECT_EQ(grSetBulletLevel(gfx, 1), 0);
    terminateTextEdit(gfx);
    openList("", 0, 6);
    EXPECT_EQ(grSetBulletLevel(gfx, 1), 1);
    EXPECT_EQ(chars(), "\t");
}

TEST_F(BulletLevels, NumberedParagraphsTakeTheirDigit) {
    openList("a\nb", 3, 14);
    EXPECT_EQ(grSetBulletLevel(gfx, 1), 1);
    TextAttrs* runs = nullptr;
    int n = 0;
    getTextAttrs(te(), 3, 1, &runs, &n);
    ASSERT_GT(n, 0);
    ASSERT_NE(runs[0].bullet, nullptr);
    EXPECT_EQ(runs[0].bullet->character, '2');
    freeTextAttrs(runs, n);
}

TEST_F(BulletLevels, ParagraphNumbers) {
    TextEdit* r = laid("ab\ncd\nef");
    EXPECT_EQ(grGetParaIndex(gfx, r, 0), 0);
    EXPECT_EQ(grGetParaIndex(gfx, r, 2), 1);  // the second paragraph's start
    EXPECT_EQ(grGetParaIndex(gfx, r, 4), 2);  // inside it: one more
    EXPECT_EQ(grGetParaIndex(gfx, r, 5), 2);
}

TEST_F(BulletLevels, UnitsAtADepth) {
    thing* tb = boxOf({"A\n\tB\n\t\tC\nD"});
    BuildSettings b{};
    b.rule = 1;
    EXPECT_EQ(tGetParaLevels(gfx, tb, &b), 2);
    b.rule = 0;
    EXPECT_EQ(tGetParaLevels(gfx, tb, &b), 4);
    thing* pic = box(RECT, 0, 0, 10, 10);
    EXPECT_EQ(tGetParaLevels(gfx, pic, &b), 1);
    EXPECT_EQ(grGetNumOfBulletLevel(gfx, tb), 2);

    TextEdit* r = laid("A\n\tB\n\t\tC\nD");
    int s = 0, e = 0;
    grGetParagraphBounderies(gfx, r, 1, 1, &s, &e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 8);  // A with its two deeper paragraphs
    grGetParagraphBounderies(gfx, r, 2, 1, &s, &e);
    EXPECT_EQ(s, 8);
    EXPECT_EQ(e, 10);
    int ps = 0, pe = 1, deep = -1, counter = 1;
    grGetNextParagraph(gfx, r, &ps, &pe, &deep, &counter, 1);
    EXPECT_EQ(ps, 8);
    EXPECT_EQ(deep, 8);
    EXPECT_EQ(counter, 2);
    disposeThing(gfx, tb, 1);
    disposeThing(gfx, pic, 1);
}

}  // namespace
