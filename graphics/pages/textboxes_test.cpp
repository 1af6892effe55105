// Text boxes around editing: which boxes the text tools hit, new boxes of both tools, the
// pending typing attributes, the erase colour, and the chart engine's text boxes.
#include <gtest/gtest.h>

#include "core/kinds.h"
#include "core/typeattr.h"
#include "kv/drawing.h"
#include "kvs_calls.h"
#include "kvs_toolkit.h"
#include "pages/editing_testing.h"

namespace {

class TextBoxes : public EditingDoc {};

TEST_F(TextBoxes, EachTextToolSkipsTheOtherKindOfBox) {
    thing* plain = onPage(boxOf({"ab"}));
    plain->box = GRect{1000, 1000, 2000, 1400};
    thing* framed = onPage(boxOf({"cd"}));
    framed->box = GRect{3000, 1000, 4000, 1400};
    onePath(gfx, framed, {{3000, 1000}, {4000, 1000}, {4000, 1400}, {3000, 1400}, {3000, 1000}});
    const GPoint onPlain{1500, 1200}, onFramed{3500, 1200};
    gfx->tool = 1;
    EXPECT_EQ(atText(gfx, &onPlain), plain);
    EXPECT_EQ(atText(gfx, &onFramed), nullptr);
    gfx->tool = 13;
    EXPECT_EQ(atText(gfx, &onPlain), nullptr);
    EXPECT_EQ(atText(gfx, &onFramed), framed);
}

TEST_F(TextBoxes, OnlyTextPlaceholdersAreTextHits) {
    master();
    thing* chart = onPage(placeholder(4, nullptr));
    chart->box = GRect{0, 0, 2000, 2000};
    const GPoint p{500, 500};
    EXPECT_EQ(atText(gfx, &p), nullptr);
    thing* list = onPage(placeholder(2, nullptr));
    list->box = GRect{0, 0, 2000, 2000};
    thing* content = atText(gfx, &p);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(static_cast<PlaceholderData*>(list->data)->content, content);
    gfx->viewMode = VIEW_OUTLINER;
    gfx->tmpl->outline.text = chart;
    EXPECT_EQ(atText(gfx, &p), chart);  // the outline view answers its outline text
}

TEST_F(TextBoxes, AFormattedBoxHasTheSameFrameWhicheverWayItIsDragged) {
    GRect frames[2];
    const GRect drags[2] = {{1000, 1000, 3000, 2000}, {3000, 2000, 1000, 1000}};
    for (int i = 0; i < 2; ++i) {
        createNewTxtbox(gfx, 13, &drags[i]);
        thing* t = gfx->activeText;
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->npaths, 1);
        ASSERT_EQ(t->paths[0].npts, 5);
        frames[i] =
            GRect{t->paths[0].pts[0].x, t->paths[0].pts[0].y, t->paths[0].pts[2].x, t->paths[0].pts[2].y};
        EXPECT_EQ(t->box.x1, 3000);
        EXPECT_EQ(gfx->textX, 1000);
        disposeThing(gfx, t, 1);
        gfx->activeText = nullptr;
    }
    EXPECT_EQ(frames[0].x0, frames[1].x0);
    EXPECT_EQ(frames[0].y1, frames[1].y1);
    EXPECT_EQ(frames[0].x0, 1000);
    EXPECT_EQ(frames[0].y1, 2000);
}

// The pending set starts as the character's own attributes and takes in the request's words
// without changing its presence bits, so every word applies, marked present or not.
TEST_F(TextBoxes, ThePendingSetAppliesEveryWordToTheCharacterTyped) {
    thing* box = open("ab", 1, 1);
    box->attr.mask0 = box->attr.mask1 = 0;  // the box marks no word present
    const TextAttrs before = runAt(1);
    Attr req = request({{AW_bold, 1}});
    ASSERT_EQ(createTypeAttr(gfx, box, &req), 1);
    ASSERT_NE(gfx->textAttr, nullptr);
    EXPECT_FALSE(attrHas(gfx->textAttr, AW_bold));
    gfx->textSel[0] = gfx->textSel[1] = 1;
    geApplyTypeAttr(gfx);
    EXPECT_EQ(gfx->textAttr, nullptr);
    const TextAttrs after = runAt(1);
    EXPECT_EQ(after.bold, 1);
    EXPECT_EQ(after.size, before.size);  // the character's own size, taken into the set
    EXPECT_EQ(runAt(0).bold, before.bold);
    geApplyTypeAttr(gfx);  // no pending set: nothing
    EXPECT_EQ(runAt(1).bold, 1);
}

TEST_F(TextBoxes, NoSchemeNoEraseColour) {
    int index = 7;
    EXPECT_EQ(grGetTextEraseColor(gfx, &index), nullptr);
    EXPECT_EQ(index, 0);
    master();
    gfx->viewMode = VIEW_SORTER;
    EXPECT_EQ(grGetTextEraseColor(gfx, &index), nullptr);
}

TEST_F(TextBoxes, ChartLabelMarginsFollowItsLineSpace) {
    Attr a = gfx->newAttr;
    a.fieldLineSpace = 100;
    attrSetBit(&a, AW_fieldLineSpace);
    thing* t = tCreateTextbox(gfx, 0, 0, 0, 0, "Label", &a);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->attr.leftMargin, 50);
    EXPECT_EQ(t->attr.rightMargin, 50);
    EXPECT_EQ(t->attr.topMargin, 100);
    EXPECT_EQ(t->attr.bottomMargin, 25);
    EXPECT_TRUE(t->flags & BOUNDERSET);
    EXPECT_EQ(textOf(t), "Label");
    disposeThing(gfx, t, 1);
    EXPECT_EQ(tCreateTextbox(gfx, 0, 0, 0, 0, "", &a), nullptr);
    EXPECT_EQ(tCreateTextbox(gfx, 0, 0, 0, 0, nullptr, &a), nullptr);
}

TEST_F(TextBoxes, AChartErrorTextIsAsWideAsItsWiderLine) {
    thing* one = tCreateTextGalley(gfx, "abcdefgh", &gfx->newAttr);
    thing* two = tCreateTextGalley(gfx, "ab\nabcdefgh", &gfx->newAttr);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    const int w1 = static_cast<TextBoxData*>(one->data)->width;
    EXPECT_GT(w1, 0);
    EXPECT_EQ(static_cast<TextBoxData*>(two->data)->width, w1);
    EXPECT_EQ(tCreateTextGalley(gfx, "", &gfx->newAttr), nullptr);
    disposeThing(gfx, one, 1);
    disposeThing(gfx, two, 1);
}

TEST_F(TextBoxes, TheTextPointIsTheBoxCentre) {
    thing* r = box(RECT, 1001, 2001, 3001, 4003);
    textLoc(gfx, r);
    EXPECT_EQ(gfx->textX, 500 + 1500);
    EXPECT_EQ(gfx->textY, 1000 + 2001);
    geSetTextMousePos(gfx);
    EXPECT_EQ(gfx->event.downX, gfx->textX);
    EXPECT_EQ(gfx->event.curY, gfx->textY);
    disposeThing(gfx, r, 1);
}

}  // namespace
namespace {

// A text box without paths echoes as its measured frame; when the frame's part below the first
// corner is at most 13 window units tall, without its last two points.
TEST_F(TextBoxes, AFlatFrameEchoesWithoutItsLastTwoPoints) {
    TmAmSE = 1;
    thing* b = onPage(measured(boxOf({"ab"})));
    const auto* d = static_cast<TextBoxData*>(b->data);
    ASSERT_EQ(d->xform.npts1, 7);
    const int below = d->xform.pts1[4].y - d->xform.pts1[0].y;
    ASSERT_GT(below, 13);
    b->flags |= GHOST;
    // 1000 per mille: below window units; then the zoom at which below is 13, and one less.
    const int exact = (13000 + below - 1) / below;
    for (const auto& [zoom, points] : {std::pair{1000, 7}, std::pair{exact, 5}, std::pair{2 * exact, 7}}) {
        gfx->zoomX = gfx->zoomY = zoom;
        kvs::clearToolkitCalls();
        EXPECT_NE(drawPart(gfx, b, 0), 0);
        const auto calls = kvs::callsOf<kvs::TmPolylineCall>();
        ASSERT_EQ(calls.size(), 1u) << zoom;
        EXPECT_EQ(calls[0].points, points) << zoom;
    }
    b->flags &= ~GHOST;
    TmAmSE = 0;
}

// A text box attached to a shape is placed in the shape's rectangle by its vertical alignment:
// top, centred (half the bounder's height, truncated, above the middle) or bottom.
TEST_F(TextBoxes, AnAttachedBoxIsPlacedByItsVerticalAlignment) {
    thing* b = measured(boxOf({"ab"}));
    const auto* d = static_cast<TextBoxData*>(b->data);
    const int h = d->xform.pts1[3].y - d->xform.pts1[1].y;
    const GRect r{0, 0, 2000, 1001};
    for (const auto& [align, y0] : {std::pair{0, 0}, std::pair{1, 500 - h / 2}, std::pair{2, 1001 - h}}) {
        static_cast<TextBoxData*>(b->data)->valign = align;
        geKindRow(TEXTBOX)->fit(gfx, b, &r);
        EXPECT_EQ(b->box.y0, y0) << align << " " << h;
    }
    disposeThing(gfx, b, 1);
}

}  // namespace
