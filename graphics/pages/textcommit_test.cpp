// Committing a pending transform to text boxes: their text follows the frame.
#include "pages/textcommit.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/rotatedrect.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "core/xform_testing.h"
#include "pages/text_testing.h"

namespace {

// Each test sets up a pending transform, commits it through updatePart and then reads the box's
// attributes, width or points.
class TextCommit : public TextDoc {
protected:
    void SetUp() override {
        TextDoc::SetUp();
        // With the window's origin at 0,0, only scroll and zoom separate window units from
        // document units.
        gfx->winRect = GRect{0, 0, 20000, 15000};
    }
    // A measured free text box on the page.
    thing* freeBox() {
        thing* t = onPage(boxOf({"Text"}));
        calcExtents(gfx, t);
        return t;
    }
    // A measured master-text box of wrap width 3000 inside a placeholder on the page.
    thing* placeholderBox(const char* text) {
        // The text box becomes the placeholder's content and only the placeholder is put on the
        // page. The width is set before calcExtents so that the measured frame already reflects
        // it.
        thing* t = boxOf({text});
        thing* ph = makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
        static_cast<PlaceholderData*>(ph->data)->content = t;
        t->flags |= TEMPLATETEXT;
        onPage(ph);
        tData<TextBoxData>(t)->width = 3000;
        calcExtents(gfx, t);
        return t;
    }
    // The vertical defaults are a ratio of 1/1, so a test that names only the horizontal values
    // leaves the height alone.
    void scale(int fromX, int numX, int denX, int fromY = 0, int numY = 1, int denY = 1) {
        pendingScale(gfx, fromX, numX, denX, fromY, numY, denY);
    }
    void move(int dx, int dy) { pendingMove(gfx, dx, dy); }
    // Measures the frame from corners 1 to 4 as the commit does, so a test compares like with
    // like.
    static int width(thing* t) {
        const GPoint* c = tData<TextBoxData>(t)->xform.pts1;
        int w = 0, h = 0;
        double s, co, sl;
        extractSizeAndAngle(nullptr, &c[1].x, &c[2].x, &c[3].x, &c[4].x, &w, &h, &s, &co, &sl);
        return w;
    }
    static void expectRect(const GRect& r, int x0, int y0, int x1, int y1) {
        EXPECT_EQ(r.x0, x0);
        EXPECT_EQ(r.y0, y0);
        EXPECT_EQ(r.x1, x1);
        EXPECT_EQ(r.y1, y1);
    }
};

TEST_F(TextCommit, FreeTextBoxTwiceAsWideDoublesItsHorizontalCharacterScale) {
    thing* t = freeBox();
    // The width ratio is 2 and the height ratio 1, so 10000 becomes 20000 horizontally and stays
    // 10000 vertically.
    scale(t->box.x0, 2, 1);
    updatePart(gfx, t, 0);
    EXPECT_EQ(t->attr.fieldHScale, 20000);
    EXPECT_EQ(t->attr.fieldVScale, 10000);
    EXPECT_EQ(t->attr.fieldAngle, 0);
    EXPECT_EQ(t->attr.fieldShear, 0);
    EXPECT_EQ(textOf(t), "Text");
}

TEST_F(TextCommit, PlaceholderBoxKeepsItsScalesAndTakesTheNewWidthAsWrapWidth) {
    thing* t = placeholderBox("Placeholder text");
    // Taken before the commit, which overwrites the corners. At 500 or more, the tripled width is
    // also above the limit below which the wrap width is kept.
    const int w0 = width(t);
    ASSERT_GE(w0, 500);
    scale(t->box.x0, 3, 1);
    updatePart(gfx, t, 0);
    EXPECT_EQ(t->attr.fieldHScale, 10000);
    EXPECT_EQ(t->attr.fieldVScale, 10000);
    // Plain left-aligned text has no offset in its field.
    EXPECT_NEAR(tData<TextBoxData>(t)->width, 3 * w0, 3);
}

TEST_F(TextCommit, PlaceholderBoxNarrowerThan500KeepsItsWrapWidth) {
    thing* t = placeholderBox("Text");
    // A hundredth of the width falls below 500, so neither of the commit's two checks replaces the
    // 3000 set by the helper.
    scale(t->box.x0, 1, 100);
    updatePart(gfx, t, 0);
    EXPECT_EQ(tData<TextBoxData>(t)->width, 3000);
}

// The angle follows the top edge from corner 1 to corner 2 (document y grows downward).
TEST_F(TextCommit, AngleFollowsTheFramesTopEdge) {
    struct Case {
        GPoint c[4];
        int angle;
    } cases[] = {
        {{{1000, 1000}, {2000, 1000}, {2000, 1500}, {1000, 1500}}, 0},
        {{{1000, 1000}, {1000, 0}, {1500, 0}, {1500, 1000}}, 900000},       // straight above
        {{{1000, 1000}, {1000, 2000}, {500, 2000}, {500, 1000}}, 2700000},  // straight below
        {{{1000, 1000}, {0, 1000}, {0, 500}, {1000, 500}}, 1800000},        // upside down
    };
    // Every case is a 1000 by 500 frame with its corners in the same turning sense, so only the
    // direction differs. In the second, the top edge runs from y 1000 to y 0, which is a quarter
    // turn, 900000.
    for (const Case& k : cases) {
        thing* t = freeBox();
        GPoint* c = tData<TextBoxData>(t)->xform.pts1;
        for (int i = 0; i < 4; ++i) c[i + 1] = k.c[i];
        c[0] = k.c[0];
        // Without a pending scale the frame measures the same before and after, so the character
        // scale must stay at 10000 while the angle is read from the new corners.
        gfx->drawFlags &= ~(DF_SCALE_X | DF_SCALE_Y);
        updatePart(gfx, t, 0);
        EXPECT_EQ(t->attr.fieldAngle, k.angle) << k.c[1].x << "," << k.c[1].y;
        EXPECT_EQ(t->attr.fieldHScale, 10000);
    }
}

TEST_F(TextCommit, DegenerateFreeBoxIsLeftAsItWasInDocumentUnits) {
    thing* t = freeBox();
    GPoint* c = tData<TextBoxData>(t)->xform.pts1;
    // Corners 1 and 2 coincide, so the measured width is 0 and the commit stops before dividing by
    // it.
    c[2] = c[1];  // no width
    // A scroll other than zero makes window and document coordinates differ, so a box left in
    // window units would fail the comparison.
    gfx->scrollX = 400;
    gfx->scrollY = 300;
    const GRect box = t->box, extent = t->extent;
    const Attr a = t->attr;
    scale(t->box.x0, 2, 1);
    updatePart(gfx, t, 0);
    expectRect(t->box, box.x0, box.y0, box.x1, box.y1);
    expectRect(t->extent, extent.x0, extent.y0, extent.x1, extent.y1);
    // Compares the whole attribute record, so even a presence bit set on the way out would show.
    EXPECT_EQ(std::memcmp(&t->attr, &a, sizeof a), 0);
    EXPECT_EQ(c[2].x, c[1].x);
}

TEST_F(TextCommit, BoundedTextBoxTakesItsPathAndKeepsItsText) {
    thing* t = boxOf({"Text"});
    onePath(gfx, t, {{1000, 1000}, {3000, 1000}, {3000, 2000}, {1000, 2000}, {1000, 1000}});
    onPage(t);
    calcExtents(gfx, t);
    // The path's first point goes from 1000 to 1500 in x and its third from 2000 to 2250 in y. The
    // box is expected to match the moved path exactly, not the extent of the short text inside it.
    move(500, 250);
    updatePart(gfx, t, 0);
    EXPECT_EQ(t->paths[0].pts[0].x, 1500);
    EXPECT_EQ(t->paths[0].pts[2].y, 2250);
    EXPECT_EQ(textOf(t), "Text");
    expectRect(t->box, 1500, 1250, 3500, 2250);
}

}  // namespace
