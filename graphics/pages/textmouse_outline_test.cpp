// Selection by mouse in the outline view, on the outline text laid out from built slides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/echo.h"
#include "edit/edit.h"
#include "pages/textmouse.h"
#include "kv/textoutline.h"
#include "pages/outline.h"
#include "pages/outline_testing.h"

namespace {

class OutlineMouse : public Outline {
protected:
    void SetUp() override {
        Outline::SetUp();
        build({{"Alpha", {"one", "two"}}, {"Beta", {"three"}}});
        open();
    }
    void TearDown() override {
        close();
        Outline::TearDown();
    }
    OTextEdit* te() { return geOutlineEditOf(g); }
    // A point inside the character at index i, in document units: the window's point at 100 %
    // plus the view's scroll.
    GPoint of(int i) {
        KvtPoint p{};
        pointAtIndexI(te(), i, &p);
        const GPoint d{p.x + 2 + g->scrollX, p.y - 20 + g->scrollY};
        const GPoint w = geDevPoint(g, d.x, d.y);
        EXPECT_EQ(w.x, p.x + 2);
        return d;
    }
    void gesture(GPoint down, std::vector<GPoint> moves, uint32_t clicks = 0) {
        GeEvent& ev = g->event;
        ev.clickFlags = clicks;
        ev.downX = ev.curX = ev.prevX = down.x;
        ev.downY = ev.curY = ev.prevY = down.y;
        shapeOTextData(g, 1);
        for (GPoint m : moves) {
            ev.curX = m.x;
            ev.curY = m.y;
            shapeOTextData(g, 2);
            ev.prevX = m.x;
            ev.prevY = m.y;
        }
        shapeOTextData(g, 0);
    }
};

// The outline text is "Alpha/one/two/Beta/three" ('/' a line feed): "one" is 6 .. 8 after the
// line feed at 5, "two" 10 .. 12 between the line feeds at 9 and 13.
TEST_F(OutlineMouse, APressAndReleaseAtOneSpotPlacesTheCursorAtThePress) {
    ASSERT_EQ(outlineText(), "Alpha/one/two/Beta/three");
    const GPoint p = of(7);
    gesture(p, {});
    EXPECT_EQ(g->textSel[0], 7);
    EXPECT_EQ(g->textSel[1], 7);
    EXPECT_EQ(te()->cursor, 7);
    EXPECT_EQ(g->textX, p.x);
    EXPECT_EQ(g->textY, p.y);
}

TEST_F(OutlineMouse, ADragInsideOneParagraphSelectsBetweenItsEnds) {
    gesture(of(6), {of(7), of(8)});
    EXPECT_EQ(g->textSel[0], 6);
    EXPECT_EQ(g->textSel[1], 8);
    gesture(of(8), {of(7), of(6)});
    EXPECT_EQ(g->textSel[0], 6);
    EXPECT_EQ(g->textSel[1], 8);
    EXPECT_EQ(te()->cursor, 6);
}

TEST_F(OutlineMouse, ADragIntoTheNextParagraphSelectsBothWhole) {
    // Forward: from after the line feed that opens the first paragraph to the end of the second.
    gesture(of(7), {of(8), of(11)});
    EXPECT_EQ(g->textSel[0], 6);
    EXPECT_EQ(g->textSel[1], 13);
    EXPECT_EQ(te()->cursor, 6);
    // On over two paragraphs, into the slide title "Beta".
    gesture(of(7), {of(15)});
    EXPECT_EQ(g->textSel[0], 6);
    EXPECT_EQ(g->textSel[1], 18);
    // Backward: from the opening line feed of the earlier paragraph to the end of the later.
    gesture(of(11), {of(10), of(7)});
    EXPECT_EQ(g->textSel[0], 5);
    EXPECT_EQ(g->textSel[1], 13);
    EXPECT_EQ(te()->cursor, 5);
    // Into the last paragraph the walk stops at the text's end.
    gesture(of(16), {of(23)});
    EXPECT_EQ(g->textSel[0], 14);
    EXPECT_EQ(g->textSel[1], 24);
}

TEST_F(OutlineMouse, MultipleClicksSelectAWordAndAParagraph) {
    gesture(of(11), {}, 0x1);
    EXPECT_EQ(g->textSel[0], 10);
    EXPECT_EQ(g->textSel[1], 13);
    gesture(of(11), {}, 0x4);
    EXPECT_EQ(g->textSel[0], 10);
    EXPECT_EQ(g->textSel[1], 13);
    // The last paragraph ends with the text: its end is held to the length.
    gesture(of(21), {}, 0x4);
    EXPECT_EQ(g->textSel[0], 19);
    EXPECT_EQ(g->textSel[1], 24);
}

}  // namespace
