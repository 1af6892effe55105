// Typing and deleting: Return copies the list level (at most 4) with the level style, the TAB
// rule, the first character's style, paragraph merges that keep the first one's attributes,
// and the delete keys.
#include <gtest/gtest.h>

#include "pages/editing_testing.h"

namespace {

class Typing : public EditingDoc {};

TEST_F(Typing, ReturnCopiesTheListLevelWithItsStyle) {
    const std::string s = "a\n\t\tb";
    openList(s, static_cast<int>(s.size()));
    insertTextChar(gfx, 10);
    EXPECT_EQ(chars(), s + "\n\t\t");
    EXPECT_EQ(te()->cursor, 8);
    EXPECT_EQ(runAt(6).size, levelSize(2));
}

// Return at a paragraph's start (after its TABs), middle and end, with another paragraph of a
// different level after it or none: the new paragraph has the level of the one Return was
// typed in, and its style. At the end the cursor is on the line break that ends the paragraph.
TEST_F(Typing, ReturnKeepsTheLevelOfTheParagraphItIsTypedIn) {
    for (int level = 0; level <= 2; ++level)
        for (bool another : {false, true})
            for (int at = 0; at <= 2; ++at) {  // start, middle, end of "xy"
                const std::string tabs(static_cast<size_t>(level), '\t');
                const std::string next = level == 0 ? "\n\t\tz" : "\nz";
                const std::string s = "p\n" + tabs + "xy" + (another ? next : "");
                const int cur = 2 + level + at;
                SCOPED_TRACE("level " + std::to_string(level) + (another ? ", a paragraph after" : "") +
                             ", at " + std::to_string(at));
                openList(s, cur);
                insertTextChar(gfx, 10);
                const std::string want = s.substr(0, static_cast<size_t>(cur)) + "\n" + tabs + s.substr(cur);
                EXPECT_EQ(chars(), want);
                EXPECT_EQ(te()->cursor, cur + 1 + level);
                EXPECT_EQ(runAt(cur + level).size, levelSize(level));
                terminateTextEdit(gfx);
            }
}

TEST_F(Typing, ReturnAfterSixTabsCopiesFour) {
    openList("\t\t\t\t\t\tb", 7);
    insertTextChar(gfx, 10);
    EXPECT_EQ(chars(), "\t\t\t\t\t\tb\n\t\t\t\t");
    EXPECT_EQ(runAt(9).size, levelSize(4));
}

TEST_F(Typing, ReturnInAPlainBoxIsALineBreakAlone) {
    open("ab", 2, 2);
    const int size = runAt(0).size;
    insertTextChar(gfx, 10);
    EXPECT_EQ(chars(), "ab\n");
    EXPECT_EQ(runAt(2).size, size);
    insertTextChar(gfx, 9);  // TAB outside a list placeholder is refused
    EXPECT_EQ(chars(), "ab\n");
}

TEST_F(Typing, ReturnWithoutAnOpenTextMovesTheTextPoint) {
    gfx->newAttr.fieldLineSpace = 250;
    gfx->textY = 1000;
    tInsertReturn(gfx, 0);
    EXPECT_EQ(gfx->textY, 1300);
    tInsertReturn(gfx, -1);  // the builtin's default moves up
    EXPECT_EQ(gfx->textY, 1000);
}

TEST_F(Typing, TabRule) {
    const struct {
        std::string text;
        int cursor;
        std::string after;
        int level;  // the style's level, -1: nothing inserted
    } cases[] = {
        {"a\nb", 2, "a\n\tb", 1},           // at a paragraph's start
        {"\t\t\tb", 3, "\t\t\t\tb", 4},     // after three TABs
        {"\t\t\t\tb", 4, "\t\t\t\tb", -1},  // after four
        {"ab", 1, "ab", -1},                // after a letter
    };
    for (const auto& c : cases) {
        openList(c.text, c.cursor);
        insertTextChar(gfx, 9);
        EXPECT_EQ(chars(), c.after) << c.text;
        if (c.level >= 0) {
            EXPECT_EQ(runAt(c.cursor).size, levelSize(c.level)) << c.text;
        }
        terminateTextEdit(gfx);
    }
}

TEST_F(Typing, TheFirstCharacterOfAnEmptyListTakesLevelZero) {
    openList("", 0);
    insertTextChar(gfx, 'x');
    EXPECT_EQ(chars(), "x");
    EXPECT_EQ(runAt(0).size, levelSize(0));
}

TEST_F(Typing, NumberedListStylesCarryOneDigit) {
    openList("a", 1, 14);
    bool owned = false;
    Attr* tenth = geLevelStyle(gfx, static_cast<GroupData*>(gfx->rootGroup->data)->items[0], 0, 9, &owned);
    ASSERT_TRUE(owned);
    EXPECT_EQ(tenth->bulletChar, '0');  // one digit: item 10 shows 0
    gfree(gfx, tenth);
}

TEST_F(Typing, APromptTakesNoTyping) {
    thing* t = openList("Prompt", 0, 9);
    t->flags |= PROMPTTEXT;
    insertTextChar(gfx, 'x');
    EXPECT_EQ(chars(), "Prompt");
    deleteTextChars(gfx, 0, 2);
    EXPECT_EQ(chars(), "Prompt");
}

TEST_F(Typing, DeletingALineBreakTakesTheBulletTabsAndKeepsTheFirstParagraph) {
    open("ab\n\t\tcd");
    Attr ind{};
    ind.leftIndent1 = 300;
    attrSetBit(&ind, AW_leftIndent1);
    geSetParaAttr(gfx, te(), 0, 2, &ind, 1);
    if (char* err = constructForPrint(te())) freeErrString(err);
    ASSERT_EQ(firstIndentAt(0), 300);
    ASSERT_NE(firstIndentAt(5), 300);
    int s = 2, e = 2;
    EXPECT_NE(geDelChars(gfx, &s, &e), 0);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(e, 4);
    EXPECT_EQ(chars(), "abcd");
    EXPECT_EQ(firstIndentAt(3), 300);
}

TEST_F(Typing, DeletingAtTheTabsTakesTheLineBreakBefore) {
    open("ab\n\t\tcd");
    int s = 3, e = 3;
    adjustDeleteIndices(gfx, &s, &e);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(e, 4);
    int bad = -1, end = 2;
    EXPECT_EQ(geDelChars(gfx, &bad, &end), 0);
}

TEST_F(Typing, DeleteKeys) {
    const struct {
        std::string text;
        int s0, s1, kind;
        std::string after;
    } cases[] = {
        {"abcdef", 2, 4, 2, "abf"},     // the selection and the character after it
        {"abcdef", 2, 2, 2, "abdef"},   // no selection: the character at the cursor
        {"abcdef", 0, 0, 4, "abcdef"},  // Backspace at the start
        {"abcdef", 3, 3, 4, "abdef"},
        {"abcdef", 1, 4, 4, "aef"},       // Backspace with a selection: the selection
        {"ab cd ef", 4, 4, 1, "ab  ef"},  // the word
        {"ab cd ef", 4, 4, 3, "ab ef"},   // the word and the blank after it
        {"ab cd\nef", 1, 1, 0, "a\nef"},  // to the line's end
        {"abcdef", 0, 0, 9, "abcdef"},
    };
    for (const auto& c : cases) {
        open(c.text, c.s0, c.s1);
        geDeleteTextKey(gfx, c.kind);
        EXPECT_EQ(chars(), c.after) << c.text << " kind " << c.kind;
        EXPECT_EQ(gfx->textSel[0], gfx->textSel[1]);
        terminateTextEdit(gfx);
    }
}

// The Delete key of kind 2 takes the selection and the character after it (both ends of its
// range count); Backspace (kind 4) takes exactly the selection.
TEST_F(Typing, DeleteKeyWithASelectionTakesTheCharacterAfterItBackspaceExactlyTheSelection) {
    const struct {
        std::string text;
        int s0, s1;
        std::string afterDelete, afterBackspace;
    } cases[] = {
        {"abcdef", 2, 4, "abf", "abef"},  // "cd" selected: Delete takes the 'e' too
        {"abcdef", 0, 6, "", ""},         // up to the text's end: nothing lies after it
        {"ab\ncd", 1, 3, "ad", "acd"},   // across the line break
    };
    for (const auto& c : cases) {
        for (int kind : {2, 4}) {
            open(c.text, c.s0, c.s1);
            geDeleteTextKey(gfx, kind);
            EXPECT_EQ(chars(), kind == 2 ? c.afterDelete : c.afterBackspace)
                << c.text << " " << c.s0 << ".." << c.s1 << " kind " << kind;
            EXPECT_EQ(gfx->textSel[0], c.s0);
            EXPECT_EQ(gfx->textSel[1], c.s0);
            terminateTextEdit(gfx);
        }
    }
}

TEST_F(Typing, TypingWithNothingOpenOpensABoxAtThePointer) {
    gfx->tool = 1;
    gfx->event.curX = gfx->event.downX = 2000;
    gfx->event.curY = gfx->event.downY = 2000;
    insertTextChar(gfx, 10);  // a line break opens nothing
    EXPECT_EQ(gfx->activeText, nullptr);
    insertTextChar(gfx, 'h');
    insertTextChar(gfx, 'i');
    ASSERT_NE(gfx->activeText, nullptr);
    EXPECT_EQ(chars(), "hi");
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    EXPECT_TRUE(listed(gfx->activeText));  // the first character put it on the page
    thing* t = terminateTextEdit(gfx);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(textOf(t), "hi");
}

TEST_F(Typing, TypingOverASelectionReplacesIt) {
    open("abcdef", 1, 5);
    insertTextChar(gfx, 'X');
    EXPECT_EQ(chars(), "aXf");
    EXPECT_EQ(te()->cursor, 2);
}

}  // namespace
