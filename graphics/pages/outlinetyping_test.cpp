// Typing and the delete keys in the outline view, carried into the slides' placeholders.
#include <gtest/gtest.h>

#include "core/javastate.h"
#include "kvs_javanotify.h"
#include "pages/outline.h"
#include "pages/outline_testing.h"
#include "pages/textediting.h"
#include "render/java_testing.h"

namespace {

struct OutlineTyping : Outline {
    void SetUp() override {
        Outline::SetUp();
        build({{"Alpha", {"a1", "a2"}}, {"Beta", {"b1"}}});
        open();
    }
    void TearDown() override {
        close();
        Outline::TearDown();
    }
    // The cursor or selection as a click, Shift and the arrow keys leave it.
    void at(int s, int e) { geSetOCursorPos(g, s, e); }
};

using Pages = std::vector<std::string>;

TEST_F(OutlineTyping, TheOutlineTextIsTheActiveText) {
    ASSERT_NE(g->activeText, nullptr);
    EXPECT_EQ(outlineText(), "Alpha/a1/a2/Beta/b1");
}

// A thin client hears the outline's display options when its edit starts, as it does when
// they change.
TEST_F(OutlineTyping, StartingTheEditTellsTheThinClientTheOutlineOptions) {
    close();
    g->stateFlags |= SF_JAVA_WINDOW;
    kvs::clearJavaMessages();
    open();
    const auto sent = javaSent(JN_OUTLINE);
    ASSERT_FALSE(sent.empty());
    const uint32_t f = g->tmpl->outline.flags;
    EXPECT_EQ(sent.back().value.ints(), (std::vector<int>{(f & 0x20) ? -1 : 0, (f & 0x40) ? -1 : 0}));
    g->stateFlags &= ~SF_JAVA_WINDOW;
}

TEST_F(OutlineTyping, ACharacterLandsInItsSegmentsPlaceholder) {
    at(7, 7);  // a|1
    geInsertTextChar(g, 'x');
    EXPECT_EQ(outlineText(), "Alpha/ax1/a2/Beta/b1");
    EXPECT_EQ(pageTexts(), (Pages{"Alpha;ax1/a2", "Beta;b1"}));
    EXPECT_EQ(geOutlineEditOf(g)->cursor, 8);
    EXPECT_EQ(g->textSel[0], 8);
    EXPECT_EQ(os()->segs[2].start, 13);  // the next title moved on
    at(17, 17);                          // Beta|
    geInsertTextChar(g, '!');
    EXPECT_EQ(pageTexts(), (Pages{"Alpha;ax1/a2", "Beta!;b1"}));
    EXPECT_TRUE(g->docInfo.flags & DI_MODIFIED);
}

TEST_F(OutlineTyping, TypingOverASelectionReplacesItAndKeepsALeadingLineBreak) {
    at(6, 8);  // "a1"
    geInsertTextChar(g, 'z');
    EXPECT_EQ(outlineText(), "Alpha/z/a2/Beta/b1");
    EXPECT_EQ(pageTexts(), (Pages{"Alpha;z/a2", "Beta;b1"}));
    EXPECT_EQ(g->textSel[0], 7);
    EXPECT_EQ(g->textSel[1], 7);
    at(7, 10);  // "/a2": the line break at the start stays
    geInsertTextChar(g, 'q');
    EXPECT_EQ(outlineText(), "Alpha/z/q/Beta/b1");
    EXPECT_EQ(pageTexts(), (Pages{"Alpha;z/q", "Beta;b1"}));
}

TEST_F(OutlineTyping, TabIsRefusedAfterALetter) {
    at(8, 8);  // a1|
    geInsertTextChar(g, 9);
    EXPECT_EQ(outlineText(), "Alpha/a1/a2/Beta/b1");
}

TEST_F(OutlineTyping, DeleteKeyRemovesTheCharacterAtTheCursor) {
    at(6, 6);
    geDeleteTextKey(g, 2);
    EXPECT_EQ(outlineText(), "Alpha/1/a2/Beta/b1");
    EXPECT_EQ(pageTexts(), (Pages{"Alpha;1/a2", "Beta;b1"}));
    EXPECT_EQ(geOutlineEditOf(g)->cursor, 6);
}

TEST_F(OutlineTyping, DeleteKeyAtALineFeedMergesTheParagraphs) {
    at(8, 8);  // a1|/a2
    geDeleteTextKey(g, 2);
    EXPECT_EQ(outlineText(), "Alpha/a1a2/Beta/b1");
    EXPECT_EQ(pageTexts(), (Pages{"Alpha;a1a2", "Beta;b1"}));
}

TEST_F(OutlineTyping, BackspaceOverTheLineFeedBeforeATitleMergesTheSlides) {
    at(12, 12);  // |Beta
    geDeleteTextKey(g, 4);
    EXPECT_EQ(g->pageCount, 1);
    EXPECT_EQ(pageTexts(), (Pages{"Alpha;a1/a2Beta/b1"}));
    EXPECT_EQ(outlineText(), "Alpha/a1/a2Beta/b1");
}

TEST_F(OutlineTyping, DeleteKeysTable) {
    struct Case {
        int kind, s, e;
        const char* text;
    } cases[] = {
        {2, 6, 8, "Alpha/a2/Beta/b1"},     // the selection and the character after it, a line break
        {4, 0, 0, "Alpha/a1/a2/Beta/b1"},  // Backspace at 0: nothing
        {4, 9, 9, "Alpha/a1a2/Beta/b1"},   // the LF before the cursor
        {1, 7, 7, "Alpha/a2/Beta/b1"},     // the whole line
        {9, 7, 7, "Alpha/a1/a2/Beta/b1"},  // unknown kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        close();
        build({{"Alpha", {"a1", "a2"}}, {"Beta", {"b1"}}});
        open();
        at(c.s, c.e);
        geDeleteTextKey(g, c.kind);
        EXPECT_EQ(outlineText(), c.text);
    }
}

}  // namespace
