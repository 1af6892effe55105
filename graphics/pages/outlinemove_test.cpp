/*
 * Runs the move commands on small outlines and checks which paragraphs end up on which page. Each
 * test builds slides, opens the outline, sets a selection by character offsets and calls the up or
 * down command. Expected pages are written as the title, a semicolon and the body's paragraphs
 * parted by slashes. Offsets count one character for each line feed between paragraphs and
 * segments, so they must be worked out again when a test's slides change.
 */
#include <gtest/gtest.h>

#include "pages/outline_testing.h"
#include "pages/textediting.h"

namespace {

using Pages = std::vector<std::string>;

struct OutlineMoves : Outline {
    // The outline is closed before the base fixture tears down what it was opened on.
    void TearDown() override {
        close();
        Outline::TearDown();
    }
    void start(const std::vector<Slide>& slides) {
        build(slides);
        open();
    }
    // The selection as the cursor setter makes it (a click, Shift and the arrow keys).
    void select(int a, int b) { geSetOCursorPos(g, a, b); }
    int up(int a, int b) {
        select(a, b);
        return geOutlineTextMoveUp(g);
    }
    int down(int a, int b) {
        select(a, b);
        return geOutlineTextMoveDown(g);
    }
};

// "A/a1/a2/B/b1": A 0..1, list 2..7, B 8..9, b1 10..12.
TEST_F(OutlineMoves, AWholeListMovedDownGoesInFrontOfTheNextBody) {
    start({{"A", {"a1", "a2"}}, {"B", {"b1"}}});
    EXPECT_EQ(down(2, 7), 1);
    EXPECT_EQ(pageTexts(), (Pages{"A;", "B;a1/a2/b1"}));
    // Segments are A, its list, B and its list, so 3 is the body that received the paragraphs.
    EXPECT_EQ(os()->curSeg, 3);
    rebuild();
    // The emptied list still takes a line, hence the double slash after A.
    EXPECT_EQ(outlineText(), "A//B/a1/a2/b1");
}

TEST_F(OutlineMoves, TheFirstSlidesWholeBodyMovedUpHeadsTheOutlineUnderAnEmptyTitle) {
    start({{"A", {"a1", "a2"}}, {"B", {"b1"}}});
    // 2..7 is exactly the list's range, so the whole-body mover runs and, finding no earlier body,
    // opens a slide.
    up(2, 7);
    EXPECT_EQ(pageTexts(), (Pages{";a1/a2", "A;", "B;b1"}));
    rebuild();
    EXPECT_EQ(outlineText(), "//a1/a2/A//B/b1");  // the empty title is a line of its own
}

TEST_F(OutlineMoves, TheFirstParagraphOfTheFirstBodyMovedUpKeepsTheOthers) {
    start({{"A", {"a1", "a2", "a3"}}, {"B", {"b1"}}});
    // Offset 1 lies in paragraph 0; the two paragraphs left over keep the old title on the second
    // page.
    up(3, 3);  // a|1
    EXPECT_EQ(pageTexts(), (Pages{";a1", "A;a2/a3", "B;b1"}));
}

TEST_F(OutlineMoves, AParagraphMovedUpInsideAListSwapsWithTheOneAbove) {
    start({{"A", {"a1", "a2", "a3"}}});
    // The list starts at 2 and a2 at 5, so 6 is column 1 of the second paragraph.
    up(6, 6);  // a|2
    EXPECT_EQ(pageTexts()[0], "A;a2/a1/a3");
    down(3, 3);  // a|2, now first: goes behind a1
    EXPECT_EQ(pageTexts()[0], "A;a1/a2/a3");
}

TEST_F(OutlineMoves, TheFirstParagraphOfABodyMovedUpJoinsThePreviousBody) {
    start({{"A", {"a1"}}, {"B", {"b1", "b2"}}});
    // "A/a1/B/b1/b2": b1 at 7
    up(7, 7);
    EXPECT_EQ(pageTexts(), (Pages{"A;a1/b1", "B;b2"}));
}

TEST_F(OutlineMoves, TheLastParagraphMovedDownGoesToTheNextBody) {
    start({{"A", {"a1", "a2"}}, {"B", {"b1"}}});
    // a2 is the last paragraph of its list, so it leaves the body instead of passing a sibling.
    down(6, 6);  // a|2
    EXPECT_EQ(pageTexts(), (Pages{"A;a1", "B;a2/b1"}));
}

TEST_F(OutlineMoves, ATitleMovedUpPassesThePreviousSlidesLastParagraph) {
    start({{"A", {"a1", "a2"}}, {"B", {"b1"}}});
    // 9 is the line feed after B; the start steps back to 8, which makes the range exactly the
    // title's.
    up(9, 9);  // B|
    EXPECT_EQ(pageTexts(), (Pages{"A;a1", "B;a2/b1"}));
}

TEST_F(OutlineMoves, ATitleMovedUpPastATitleOnlySlideExchangesTheTitles) {
    start({{"A", {}}, {"B", {"b1"}}});
    // "A//B/b1": B at 3
    up(3, 4);
    EXPECT_EQ(pageTexts(), (Pages{"B;", "A;b1"}));
    EXPECT_EQ(os()->curSeg, 0);
}

TEST_F(OutlineMoves, ATitleMovedDownPassesTheNextParagraphUp) {
    start({{"A", {"a1"}}, {"B", {"b1", "b2"}}});
    down(5, 6);  // B
    EXPECT_EQ(pageTexts(), (Pages{"A;a1/b1", "B;b2"}));
}

TEST_F(OutlineMoves, NoNeighbourNothingMoves) {
    start({{"A", {"a1"}}});
    // The command itself would return 1 here in any case, so the mover is also called directly
    // below to check its own result.
    down(2, 4);
    EXPECT_EQ(pageTexts(), (Pages{"A;a1"}));
    EXPECT_EQ(gOMoveListDown(g, &os()->segs[1], 1), 1);
}

TEST_F(OutlineMoves, ABareLineFeedOnASegmentBoundaryBelongsToTheSegmentBefore) {
    start({{"A", {"a1", "a2"}}, {"B", {"b1"}}});
    // 7 is the line feed after the list: the list's last paragraph moves.
    down(7, 7);
    EXPECT_EQ(pageTexts(), (Pages{"A;a1", "B;a2/b1"}));
}

// Each of the four movers in each direction, chosen by what the selection covers.
TEST_F(OutlineMoves, EachMoverInEachDirection) {
    // The range decides the mover: 2..7 is the whole list in the first outline, but only a1 and a2
    // in the third, where the list runs to 10.
    const std::vector<Slide> ab{{"A", {"a1", "a2"}}, {"B", {"b1"}}};         // "A/a1/a2/B/b1"
    const std::vector<Slide> ab2{{"A", {"a1"}}, {"B", {"b1", "b2"}}};        // "A/a1/B/b1/b2"
    const std::vector<Slide> abc{{"A", {"a1", "a2", "a3"}}, {"B", {"b1"}}};  // "A/a1/a2/a3/B/b1"
    struct Case {
        const char* what;
        std::vector<Slide> doc;
        int s, e;
        bool up;
        Pages pages;
    } cases[] = {
        {"whole body down", ab, 2, 7, false, {"A;", "B;a1/a2/b1"}},
        {"whole body up", ab2, 7, 12, true, {"A;b1/b2/a1", "B;"}},
        {"title down", ab2, 5, 6, false, {"A;a1/b1", "B;b2"}},
        {"title up", ab, 8, 9, true, {"A;a1", "B;a2/b1"}},
        {"paragraphs down", abc, 2, 7, false, {"A;a3/a1/a2", "B;b1"}},
        {"paragraphs up", abc, 5, 10, true, {"A;a2/a3/a1", "B;b1"}},
        {"across segments down", ab, 5, 11, false, {"A;a1/b1/a2", "B;"}},
        {"across segments up", ab, 5, 11, true, {"A;a1/b1/a2", "B;"}},
    };
    bool opened = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An outline from the previous case must be closed before the next is built; the last one
        // is left to TearDown.
        if (opened) close();
        opened = true;
        start(c.doc);
        EXPECT_EQ(c.up ? up(c.s, c.e) : down(c.s, c.e), 1);
        EXPECT_EQ(pageTexts(), c.pages);
        EXPECT_EQ(g->textSel[1], g->textSel[0]);  // the selection end became its start
    }
}

TEST_F(OutlineMoves, NoSegmentsResultZero) {
    // Without segments both commands leave before touching the undo list or the selection.
    gResetOutlineInfo(g);
    EXPECT_EQ(geOutlineTextMoveUp(g), 0);
    EXPECT_EQ(geOutlineTextMoveDown(g), 0);
}

}  // namespace
