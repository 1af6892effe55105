// Background and local drop shadows and embossing.
#include "render/shadows.h"

#include "core/colormaps.h"
#include "render/drawing_testing.h"
#include "render/drawstate.h"
#include "render/redraw.h"

namespace {

class Shadows : public DrawDoc {
protected:
    thing* rect(int x0, int y0, int x1, int y1, int fill) {
        thing* r = add(boxThing(RECT, x0, y0, x1, y1));
        solid(r, fill);
        return r;
    }
};

TEST_F(Shadows, ZeroOffsetsDrawNothingEvenForAnEmboss) {
    TmAmSE = 1;
    for (int kind : {1, 3}) {
        thing* r = rect(200, 200, 800, 600, C_RED);
        shadow(r, kind, C_BLUE, 0, 0);
        kvs::clearToolkitCalls();
        EXPECT_EQ(drawBackShadow(gfx, r), 0) << kind;
        EXPECT_EQ(kvs::countCalls("TmPolyline"), 0u) << kind;
    }
}

TEST_F(Shadows, ABackgroundEmbossIsASolidShadowAndAWashedOutCopyOpposite) {
    if (!window()) GTEST_SKIP() << "no X server";
    thing* r = rect(800, 800, 1600, 1400, C_RED);
    shadow(r, 3, C_BLACK, 200, 200);
    const int entries = gfx->cmaps[0].count;
    EXPECT_NE(drawBackShadow(gfx, r), 0);
    EXPECT_EQ(at(1700, 1500), 0x000000u);  // +dx, +dy: solid shadow colour
    const uint32_t hi = at(700, 700);      // -dx, -dy: the washed-out black, a grey
    EXPECT_NE(hi, 0x000000u);
    EXPECT_NE(hi, 0xffffffu);
    EXPECT_EQ(hi & 0xff, (hi >> 8) & 0xff);
    EXPECT_EQ(at(500, 500), 0xffffffu);
    EXPECT_EQ(gfx->cmaps[0].count, entries);  // the temporary entry is gone
    EXPECT_EQ(gfx->shadowOn, 0);
}

TEST_F(Shadows, AShadowColourOutsideTheMapDrawsNoHighlightAndAddsNoEntry) {
    TmAmSE = 1;
    thing* r = rect(800, 800, 1600, 1400, C_RED);
    shadow(r, 3, 99, 200, 200);
    const int entries = gfx->cmaps[0].count;
    kvs::clearToolkitCalls();
    drawBackShadow(gfx, r);
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 1u);  // the shadow only
    EXPECT_EQ(gfx->cmaps[0].count, entries);
}

TEST_F(Shadows, OperationSevenWithABuiltInLineFillCastsNoLine) {
    TmAmSE = 1;
    struct Case {
        int op, lineStyle;
        bool line;
    } cases[] = {{3, 0, true}, {7, 0, false}, {13, 0, false}, {7, 1, true}};
    for (const Case& c : cases) {
        thing* p = add(withPath(POLY, {{100, 100}, {900, 100}, {900, 700}}));
        solid(p, C_RED);
        p->attr.drawFunction = c.op;
        p->attr.lineFillStyle = c.lineStyle;
        p->attr.lineFillIndex = 1;
        shadow(p, 1, C_BLUE, 100, 100);
        kvs::clearToolkitCalls();
        drawBackShadow(gfx, p);
        const auto call = kvs::lastCallOf<kvs::TmPolylineCall>();
        ASSERT_TRUE(call);
        EXPECT_EQ((call->pathFlags & KV_PA_LINE) != 0, c.line) << c.op << " " << c.lineStyle;
    }
}

// At zoom 4000 an offset of 2^30 + 100 is 2^32 + 400 window units: wrapped to 32 bits it would
// be 400 and cast the shadow and its highlight onto the window beside the thing. Held at the
// limits, both are drawn far outside the window. (An emboss is drawn whatever its offset; a
// plain shadow that far off is clipped before it is drawn.)
TEST_F(Shadows, HugeOffsetsAreHeldAtTheThirtyTwoBitLimits) {
    if (!window()) GTEST_SKIP() << "no X server";
    gfx->zoomX = gfx->zoomY = 4000;
    const int wraps = (1 << 30) + 100;
    for (const int dx : {wraps, -wraps}) {
        thing* r = rect(100, 100, 300, 300, C_RED);
        shadow(r, 3, C_BLUE, dx, dx);
        kvs::clearToolkitCalls();
        EXPECT_NE(drawBackShadow(gfx, r), 0) << dx;
        EXPECT_EQ(kvs::countCalls("TmPolyline"), 2u) << dx;  // the shadow and the highlight
        kvs::xSync();
        for (uint32_t px : kvs::windowImage(gfx->shell)) ASSERT_EQ(px, 0xffffffu) << dx;
        EXPECT_EQ(gfx->shadowDX, 0);  // the offsets last only while the shadow is drawn
        EXPECT_EQ(gfx->shadowDY, 0);
    }
}

TEST_F(Shadows, AColourImageCastsASolidRectangleOverItsFrame) {
    if (!window()) GTEST_SKIP() << "no X server";
    thing* im = makeThing(gfx, IMAGE, nullptr);
    auto* d = static_cast<ImageData*>(im->data);
    ASSERT_NE(d, nullptr);
    d->depth = 8;
    d->width = d->height = 2;
    d->xform.npts1 = 5;
    d->xform.pts1 = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 5));
    const GPoint frame[5] = {{400, 400}, {1000, 400}, {1000, 1000}, {400, 1000}, {400, 400}};
    std::memcpy(d->xform.pts1, frame, sizeof frame);
    im->box = im->extent = GRect{400, 400, 1000, 1000};
    tAddToGroup(gfx, gfx->rootGroup, im, -1);
    shadow(im, 1, C_BLUE, 300, 300);
    im->attr.mask0 |= A0_DRAW_FUNCTION;
    im->attr.drawFunction = 3;
    EXPECT_NE(drawBackShadow(gfx, im), 0);
    EXPECT_EQ(at(1200, 1200), 0x0000ffu);
    EXPECT_EQ(at(800, 800), 0x0000ffu);
    EXPECT_EQ(at(600, 500), 0xffffffu);  // only the displaced frame is shadow
    EXPECT_EQ(im->type, IMAGE);
    EXPECT_EQ(im->npaths, 0);
}

TEST_F(Shadows, AGroupOfKindTwoShadowsEveryChildButOneDraggedInXor) {
    TmAmSE = 1;
    thing* g = makeThing(gfx, GROUP, nullptr);
    thing* kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = boxThing(RECT, 100 + 600 * i, 100, 500 + 600 * i, 500);
        solid(kids[i], C_RED);
        shadow(kids[i], 0, C_BLUE, 100, 100);  // offsets, but no shadow of their own
        calcExtents(gfx, kids[i]);
        tAddToGroup(gfx, g, kids[i], -1);
    }
    shadow(g, 2, C_BLUE, 100, 100);
    add(g);
    kvs::clearToolkitCalls();
    drawMainLocalGroupShadow(gfx, g);
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 3u);
    kids[1]->flags |= GHOST | MARKED;
    kvs::clearToolkitCalls();
    drawMainLocalGroupShadow(gfx, g);
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 2u);
    EXPECT_TRUE(kids[1]->flags & MARKED);
    kids[1]->flags &= ~GHOST;
    kids[0]->flags |= MARKED;
    drawMainLocalGroupShadow(gfx, g);
    EXPECT_TRUE(kids[0]->flags & MARKED);  // marks come back after the shadow
    // The group's own draw gives the shadows before the children.
    kvs::clearToolkitCalls();
    drawPart(gfx, g, 0);
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 6u);
}

TEST_F(Shadows, PlaceholdersAndInsetsCastNoBackgroundShadowOfTheirOwn) {
    TmAmSE = 1;
    for (int type : {PLACEHOLDER, INSET}) {
        thing* t = add(boxThing(type, 100, 100, 500, 500));
        shadow(t, 1, C_BLUE, 100, 100);
        EXPECT_EQ(drawBackShadow(gfx, t), 0) << type;
    }
    thing* r = rect(100, 100, 500, 500, C_RED);
    shadow(r, 2, C_BLUE, 100, 100);
    r->flags |= SHADOWCOPY;  // its local shadow was already drawn
    EXPECT_EQ(drawLocalShadow(gfx, r), 0);
    r->flags &= ~SHADOWCOPY;
    EXPECT_EQ(drawLocalShadow(gfx, r), 1);
}

// A slide show's earlier build steps: the thing drawn once in one colour, fill and line alike,
// and left as it was.
TEST_F(Shadows, ADimmedThingIsDrawnInOneColourAndKeepsItsOwn) {
    if (!window()) GTEST_SKIP() << "no X server";
    thing* r = rect(400, 400, 1200, 1000, C_RED);
    r->attr.lineWeight = 60;
    calcExtents(gfx, r);
    const int things = tData<GroupData>(gfx->rootGroup)->nitems;
    drawDimObject(gfx, nullptr, C_BLUE);
    drawDimObject(gfx, r, C_BLUE);
    EXPECT_EQ(at(800, 700), 0x0000ffu);  // the fill
    EXPECT_EQ(at(400, 700), 0x0000ffu);  // the line
    EXPECT_EQ(at(1400, 700), 0xffffffu);
    EXPECT_EQ(r->attr.fillFg, C_RED);
    EXPECT_EQ(r->attr.lineFillFg, C_BLACK);
    EXPECT_EQ(tData<GroupData>(gfx->rootGroup)->nitems, things);
}

}  // namespace
