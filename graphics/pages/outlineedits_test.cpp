#include <gtest/gtest.h>

#include "kvs_masters.h"
#include "pages/outline_testing.h"

namespace {

struct OutlineEdits : Outline {
    void SetUp() override {
        Outline::SetUp();
        build({{"Alpha", {"a1", "a2"}}, {"Beta", {"b1"}}});
        open();
    }
    void TearDown() override {
        close();
        Outline::TearDown();
    }
    void select(int at) {
        g->textSel[0] = g->textSel[2] = at;
        geOutlineEditOf(g)->cursor = at;
    }
};

using Pages = std::vector<std::string>;

TEST_F(OutlineEdits, TheOutlineTextShowsEverySlide) {
    EXPECT_EQ(outlineText(), "Alpha/a1/a2/Beta/b1");
    ASSERT_EQ(os()->nsegs, 4);
    EXPECT_EQ(os()->segs[1].start, 6);
    EXPECT_EQ(os()->segs[1].end, 11);
}

TEST_F(OutlineEdits, TypingGoesIntoThePlaceholderAndMovesLaterSegments) {
    type('x', 7);  // a|1
    EXPECT_EQ(os()->segs[1].end, 12);
    EXPECT_EQ(os()->segs[2].start, 13);
    EXPECT_EQ(pageTexts(), (Pages{"Alpha;ax1/a2", "Beta;b1"}));
    type('!', 5);  // at the end of the title: appended to it
    EXPECT_EQ(pageTexts()[0], "Alpha!;ax1/a2");
}

TEST_F(OutlineEdits, ReturnInATitleMakesANewSlide) {
    type('\n', 2);  // Al|pha
    EXPECT_EQ(os()->curSeg, 2);
    EXPECT_EQ(os()->offset, 0);
    EXPECT_TRUE(os()->flags & OL_REBUILD_PAGES);
    EXPECT_EQ(pageTexts(), (Pages{"Al;", "pha;a1/a2", "Beta;b1"}));
    rebuild();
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
    EXPECT_EQ(g->pageCount, 1);
    EXPECT_EQ(pageTexts(), (Pages{"Alpha;a1/a2/Beta/b1"}));
    EXPECT_EQ(outlineText(), "Alpha/a1/a2/Beta/b1");
}

TEST_F(OutlineEdits, TabDeepensAListParagraphUpToLevelFour) {
    select(9);  // a|2
    EXPECT_EQ(tInsertOutlineTab(g, 1), 1);
    EXPECT_EQ(outlineText(), "Alpha/a1/>a2/Beta/b1");
    EXPECT_EQ(pageTexts()[0], "Alpha;a1/>a2");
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
    EXPECT_EQ(g->pageCount, 3);
    EXPECT_EQ(pageTexts(), (Pages{"T;p1", "p2;p3", "B;"}));
    EXPECT_EQ(outlineText(), "T/p1/p2/p3/B/");
    EXPECT_EQ(os()->segs[2].kind, OSEG_TITLE);
}

TEST_F(OutlineEdits, ShiftTabOnASecondTextMakesItATitleTabDoesNothing) {
    close();
    clearPage(0);
    ph(0, 1, 0, boxOf({"T"}));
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
    EXPECT_EQ(got.fontSize, 320000);
    EXPECT_EQ(got.bold, 0);
}

}  // namespace

namespace {

TEST_F(Outline, TypingAtAStringsEndAppendsToItWithThePendingAttributes) {
    OutlineSeg seg{};
    seg.kind = OSEG_LIST;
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
