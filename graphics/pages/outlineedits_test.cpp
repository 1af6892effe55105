/*
 * Edits a two-slide outline through its text and checks that the slides, the segments and the
 * cursor follow. The fixture builds the slides and opens the outline; a test then types, erases or
 * changes a level and compares outlineText, which shows what the outline holds, with pageTexts,
 * which shows what the slides hold. Both print a line feed as a slash and a TAB as ">", and
 * pageTexts puts a semicolon between title and body. Some tests call rebuild before they read the
 * outline again. The last test needs no open outline: it types into a segment built by hand.
 */
#include <gtest/gtest.h>

#include "kvs_masters.h"
#include "pages/outline_testing.h"
#include "pages/textediting.h"

namespace {

struct OutlineEdits : Outline {
    void SetUp() override {
        Outline::SetUp();
        // The positions in the tests count from this text: Alpha 0 to 4, line feed 5, a1 from 6,
        // line feed 8, a2 from 9, line feed 11, Beta 12 to 15, line feed 16, b1 from 17.
        build({{"Alpha", {"a1", "a2"}}, {"Beta", {"b1"}}});
        open();
    }
    void TearDown() override {
        close();
        Outline::TearDown();
    }
    // A plain cursor, placed as a click or the arrow keys place it.
    void select(int at) { geSetOCursorPos(g, at, at); }
};

using Pages = std::vector<std::string>;

TEST_F(OutlineEdits, TheOutlineTextShowsEverySlide) {
    EXPECT_EQ(outlineText(), "Alpha/a1/a2/Beta/b1");
    // The segments are title 0..5, list 6..11, title 12..16 and list 17..19. An end is exclusive,
    // and the line feed between two segments belongs to neither of them.
    ASSERT_EQ(os()->nsegs, 4);
    EXPECT_EQ(os()->segs[1].start, 6);
    EXPECT_EQ(os()->segs[1].end, 11);
}

TEST_F(OutlineEdits, TypingGoesIntoThePlaceholderAndMovesLaterSegments) {
    type('x', 7);  // a|1
    // One letter lengthens the list from 6..11 to 6..12, and Beta's title moves from 12 to 13.
    EXPECT_EQ(os()->segs[1].end, 12);
    EXPECT_EQ(os()->segs[2].start, 13);
    EXPECT_EQ(pageTexts(), (Pages{"Alpha;ax1/a2", "Beta;b1"}));
    type('!', 5);  // at the end of the title: appended to it
    EXPECT_EQ(pageTexts()[0], "Alpha!;ax1/a2");
}

TEST_F(OutlineEdits, ReturnInATitleMakesANewSlide) {
    type('\n', 2);  // Al|pha
    // Segment 0 is the title Al, 1 the empty body of that slide and 2 the title pha, so the cursor
    // is before the p.
    EXPECT_EQ(os()->curSeg, 2);
    EXPECT_EQ(os()->offset, 0);
    EXPECT_TRUE(os()->flags & OL_REBUILD_PAGES);
    EXPECT_EQ(pageTexts(), (Pages{"Al;", "pha;a1/a2", "Beta;b1"}));
    rebuild();
    // Two line feeds follow Al because a slide without a body still gets an empty body segment,
    // which opens with a line feed of its own.
    EXPECT_EQ(outlineText(), "Al//pha/a1/a2/Beta/b1");
}

TEST_F(OutlineEdits, ReturnAtTheEndOfATitleGivesAnEmptyNewTitle) {
    type('\n', 5);
    EXPECT_EQ(pageTexts(), (Pages{"Alpha;", ";a1/a2", "Beta;b1"}));
}

TEST_F(OutlineEdits, ReturnInAListOnlySplitsTheParagraph) {
    type('\n', 7);  // a|1
    EXPECT_EQ(g->pageCount, 2);
    EXPECT_EQ(pageTexts(), (Pages{"Alpha;a/1/a2", "Beta;b1"}));
}

TEST_F(OutlineEdits, DeletingTheLineFeedBeforeATitleMergesItsSlide) {
    // Position 11 lies between the list's end and Beta. Without it the second slide has no title
    // line left: Beta joins the paragraph a2, and b1 follows in the same body.
    erase(11, 1);
    EXPECT_EQ(g->pageCount, 1);
    EXPECT_EQ(pageTexts(), (Pages{"Alpha;a1/a2Beta/b1"}));
    rebuild();
    EXPECT_EQ(outlineText(), "Alpha/a1/a2Beta/b1");
}

TEST_F(OutlineEdits, DeletingTheLineFeedAfterATitleAppendsTheFirstParagraphToIt) {
    erase(5, 1);
    EXPECT_TRUE(os()->flags & OL_REBUILD_PAGES);
    EXPECT_EQ(pageTexts(), (Pages{"Alphaa1;a2", "Beta;b1"}));
}

TEST_F(OutlineEdits, DeletingInsideAParagraph) {
    erase(6, 3);  // "a1/" of the list
    EXPECT_EQ(pageTexts(), (Pages{"Alpha;a2", "Beta;b1"}));
    // Three characters fewer: the list shrinks from 6..11 to 6..8 and Beta's title moves from 12
    // to 9.
    EXPECT_EQ(os()->segs[1].end, 8);
    EXPECT_EQ(os()->segs[2].start, 9);
}

TEST_F(OutlineEdits, DeletingAWholeSlideAcrossSegments) {
    erase(11, 8);  // "/Beta/b1"
    rebuild();
    EXPECT_EQ(outlineText(), "Alpha/a1/a2");
    EXPECT_EQ(g->pageCount, 1);
}

TEST_F(OutlineEdits, TabOnTheFirstTitleDoesNothingOnAnotherItBecomesAListItem) {
    select(2);
    EXPECT_EQ(tInsertOutlineTab(g, 1), 0);
    EXPECT_EQ(g->pageCount, 2);
    select(13);  // B|eta
    tInsertOutlineTab(g, 1);
    // The second slide goes, and its title and paragraph end the first slide's body. The outline
    // text stays the same, since this Tab changes the kind of the line and adds no TAB character.
    EXPECT_EQ(g->pageCount, 1);
    EXPECT_EQ(pageTexts(), (Pages{"Alpha;a1/a2/Beta/b1"}));
    EXPECT_EQ(outlineText(), "Alpha/a1/a2/Beta/b1");
}

TEST_F(OutlineEdits, TabDeepensAListParagraphUpToLevelFour) {
    select(9);  // a|2
    EXPECT_EQ(tInsertOutlineTab(g, 1), 1);
    EXPECT_EQ(outlineText(), "Alpha/a1/>a2/Beta/b1");
    EXPECT_EQ(pageTexts()[0], "Alpha;a1/>a2");
    // The level is held as TAB characters in the text, so one step deeper moves Beta's title from
    // 12 to 13.
    EXPECT_EQ(os()->segs[2].start, 13);
    for (int i = 0; i < 3; ++i) tInsertOutlineTab(g, 1);
    EXPECT_EQ(pageTexts()[0], "Alpha;a1/>>>>a2");
    EXPECT_EQ(tInsertOutlineTab(g, 1), 0);  // level 4 stays
    EXPECT_EQ(pageTexts()[0], "Alpha;a1/>>>>a2");
    EXPECT_EQ(tInsertOutlineTab(g, 0), 1);
    EXPECT_EQ(pageTexts()[0], "Alpha;a1/>>>a2");
}

TEST_F(OutlineEdits, ShiftTabAtLevelZeroMakesASlideOfTheRest) {
    close();
    build({{"T", {"p1", "p2", "p3"}}, {"B", {}}});
    open();
    EXPECT_EQ(outlineText(), "T/p1/p2/p3/B/");
    select(6);  // p|2
    EXPECT_EQ(tInsertOutlineTab(g, 0), 1);
    // p1 stays where it was, p2 becomes the title of a new slide and p3 its body. The segments are
    // then T, p1, p2 and so on, which makes segment 2 a title.
    EXPECT_EQ(g->pageCount, 3);
    EXPECT_EQ(pageTexts(), (Pages{"T;p1", "p2;p3", "B;"}));
    EXPECT_EQ(outlineText(), "T/p1/p2/p3/B/");
    EXPECT_EQ(os()->segs[2].kind, OSEG_TITLE);
}

// Tab and Shift-Tab as the keys give them, on a selection the cursor setter made, and then a
// typed "x": the level changes, the selection moves with the text and the typing lands at the
// cursor (or replaces the selection) and loses nothing.
TEST_F(OutlineEdits, LevelChangesKeepTheSelectionAndTheNextTyping) {
    const std::vector<Slide> plain{{"Alpha", {"a1", "a2"}}, {"Beta", {"b1"}}},
        tabbed{{"Alpha", {"a1", "\ta2"}}, {"Beta", {"b1"}}},
        deep{{"Alpha", {"a1", "\t\t\t\ta2"}}, {"Beta", {"b1"}}};
    // s and e are the selection before the key, indent is 1 for Tab and 0 for Shift-Tab. On the
    // selection 9..11, which covers a2, the new TAB at 9 moves it to 10..12, and the typed x then
    // replaces a2.
    struct Case {
        const char* what;
        std::vector<Slide> doc;
        int s, e, indent, result;
        const char* outline;    // after the key
        int selS, selE;         // the selection after the key
        const char* afterType;  // after "x" is typed
    } cases[] = {
        {"Tab at a paragraph's start", plain, 9, 9, 1, 1, "Alpha/a1/>a2/Beta/b1", 10, 10,
         "Alpha/a1/>xa2/Beta/b1"},
        {"Tab inside a paragraph", plain, 10, 10, 1, 1, "Alpha/a1/>a2/Beta/b1", 11, 11,
         "Alpha/a1/>ax2/Beta/b1"},
        {"Tab on a line feed", plain, 8, 8, 1, 1, "Alpha/>a1/a2/Beta/b1", 9, 9, "Alpha/>a1x/a2/Beta/b1"},
        {"Tab on a selection", plain, 9, 11, 1, 1, "Alpha/a1/>a2/Beta/b1", 10, 12, "Alpha/a1/>x/Beta/b1"},
        {"Tab at level four", deep, 13, 13, 1, 0, "Alpha/a1/>>>>a2/Beta/b1", 13, 13,
         "Alpha/a1/>>>>xa2/Beta/b1"},
        {"Shift-Tab after the TAB", tabbed, 10, 10, 0, 1, "Alpha/a1/a2/Beta/b1", 9, 9,
         "Alpha/a1/xa2/Beta/b1"},
        {"Shift-Tab before the TAB", tabbed, 9, 9, 0, 1, "Alpha/a1/a2/Beta/b1", 9, 9, "Alpha/a1/xa2/Beta/b1"},
        {"Shift-Tab on a selection", tabbed, 10, 12, 0, 1, "Alpha/a1/a2/Beta/b1", 9, 11,
         "Alpha/a1/x/Beta/b1"},
        {"Shift-Tab on a title", plain, 13, 13, 0, 0, "Alpha/a1/a2/Beta/b1", 13, 13, "Alpha/a1/a2/Bxeta/b1"},
        {"Tab on the first title", plain, 2, 2, 1, 0, "Alpha/a1/a2/Beta/b1", 2, 2, "Alxpha/a1/a2/Beta/b1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document for each case keeps the TABs and letters of one from shifting the
        // positions of the next. SetUp or the case before left an outline open, so it is closed
        // first.
        close();
        build(c.doc);
        open();
        geSetOCursorPos(g, c.s, c.e);
        EXPECT_EQ(grSetBulletLevel(g, c.indent), c.result);
        EXPECT_EQ(outlineText(), c.outline);
        EXPECT_EQ(g->textSel[0], c.selS);
        EXPECT_EQ(g->textSel[1], c.selE);
        geInsertTextChar(g, 'x');
        EXPECT_EQ(outlineText(), c.afterType);
        rebuild();
        EXPECT_EQ(outlineText(), c.afterType);  // the slides hold what the outline shows
    }
}

// The rebuild after a new slide leaves a plain cursor at the new title.
TEST_F(OutlineEdits, ReturnAtTheEndOfASecondTitleThenTypingFillsTheNewTitle) {
    select(16);  // Beta|
    geInsertTextChar(g, '\n');
    EXPECT_EQ(outlineText(), "Alpha/a1/a2/Beta///b1");
    // Beta ends at 16, the empty body of its slide is at 17 and the new title at 18, in front of
    // the line feed that leads to b1.
    EXPECT_EQ(g->textSel[0], 18);
    EXPECT_EQ(g->textSel[1], 18);
    EXPECT_EQ(g->textSel[2], 0);
    geInsertTextChar(g, 'x');
    EXPECT_EQ(outlineText(), "Alpha/a1/a2/Beta//x/b1");
    EXPECT_EQ(pageTexts(), (Pages{"Alpha;a1/a2", "Beta;", "x;b1"}));
}

TEST_F(OutlineEdits, ShiftTabOnASecondTextMakesItATitleTabDoesNothing) {
    close();
    clearPage(0);
    ph(0, 1, 0, boxOf({"T"}));
    // Kind 1 in slot 3 gives a second text, not a title, when the segments are made. It starts at
    // 2, after T and the line feed, so the cursor at 3 is inside it.
    ph(0, 1, 3, boxOf({"sub"}));
    open();
    select(3);
    EXPECT_EQ(tInsertOutlineTab(g, 1), 0);
    EXPECT_EQ(tInsertOutlineTab(g, 0), 1);
    ASSERT_GE(g->pageCount, 2);
    EXPECT_EQ(pageTexts()[1], "sub;");
}

TEST_F(OutlineEdits, AttributesApplyToTheSegmentsInTheRange) {
    Attr bold;
    std::memset(&bold, 0, sizeof bold);
    bold.bold = 1;
    attrSetBit(&bold, AW_bold);
    // The range 6..8 covers a1 alone. The change has to show in the content the placeholder holds,
    // with the text itself unaltered.
    EXPECT_EQ(geOutlineSetAttr(g, &bold, 6, 8, 3), 1);
    EXPECT_TRUE(os()->flags & OL_MOVE_MARKERS);
    auto* ph1 = static_cast<PlaceholderData*>(os()->segs[1].placeholder->data);
    auto* d = static_cast<TextBoxData*>(ph1->content->data);
    ASSERT_GE(d->nitems, 1);
    EXPECT_EQ(d->items[0]->attr.bold, 1);
    EXPECT_EQ(plain(ph1->content), "a1/a2");
}

TEST_F(OutlineEdits, DefaultFormatAttributesAreTheOutlinesOwn) {
    os()->flags |= OL_DEFAULT_FORMAT;
    Attr a;
    std::memset(&a, 0, sizeof a);
    a.bullet = 2;
    a.fontSize = 100000;
    a.bold = 1;
    attrSetBit(&a, AW_bullet);
    attrSetBit(&a, AW_fontSize);
    attrSetBit(&a, AW_bold);
    grOutlineAttrs(g, geOutlineEditOf(g), &a, 6, 8);
    Attr got;
    std::memset(&got, 0, sizeof got);
    geGetOCharAttr(g, geOutlineEditOf(g), 6, 7, &got);
    // Neither the size 100000 nor the bold asked for above comes back: with OL_DEFAULT_FORMAT set,
    // the outline shows its own format.
    EXPECT_EQ(got.fontSize, 320000);
    EXPECT_EQ(got.bold, 0);
}

}  // namespace

namespace {

TEST_F(Outline, TypingAtAStringsEndAppendsToItWithThePendingAttributes) {
    OutlineSeg seg{};
    seg.kind = OSEG_LIST;
    // No slide holds this box, so the test disposes it at the end. textOf closes each string with
    // a bar, which shows that x joined the first string.
    seg.text = boxOf({"ab", "\ncd"});
    tInsertChars(g, &seg, 1, 'x', 0, 2);
    EXPECT_EQ(textOf(seg.text), "abx|\ncd|");
    g->textAttr = static_cast<Attr*>(gloc(g, sizeof(Attr)));
    std::memset(g->textAttr, 0, sizeof(Attr));
    g->textAttr->bold = 1;
    attrSetBit(g->textAttr, AW_bold);
    tInsertChars(g, &seg, 1, 'y', 0, 0);
    EXPECT_EQ(plain(seg.text), "yabx/cd");
    auto* d = static_cast<TextBoxData*>(seg.text->data);
    EXPECT_EQ(d->items[0]->attr.bold, 1);  // the typed letter's run
    EXPECT_EQ(d->items[d->nitems - 1]->attr.bold, 0);
    EXPECT_FALSE(g->textAttr->mask0 & A0_CHAR_H_SCALE);
    disposeThing(g, seg.text, 1);
}

}  // namespace
