// Insets and placeholders: the outline controls' geometry, the layout diagram, commits of each
// inset kind, the master-slide image fitted to the page, empty placeholders on a page and their
// shadows.
#include "core/dispose.h"
#include "core/pictures_testing.h"
#include "core/transform.h"
#include "pages/boxkinds.h"
#include "pages/pages.h"
#include "render/drawing_testing.h"
#include "render/render.h"

namespace {

class Insets : public DrawDoc {
protected:
    static std::vector<kvs::TmFillRectCall> fills() { return kvs::callsOf<kvs::TmFillRectCall>(); }
    thing* inset(int kind, GRect r, int index = 0) {
        thing* t = makeThing(gfx, INSET, &gfx->newAttr);
        auto* d = static_cast<InsetData*>(t->data);
        d->rect = r;
        d->iflags = kind << 6;
        d->index = index;
        t->box = r;
        return t;
    }
    // A pending move by (dx, dy) document units at 100 %.
    void moveBy(int dx, int dy) {
        gfx->drawFlags |= DF_SCALE_X | DF_SCALE_Y;
        int* x = gfx->xform;
        x[XF_FROM_X] = x[XF_FROM_Y] = 0;
        x[XF_TO_X] = dx;
        x[XF_TO_Y] = dy;
        x[XF_NUM_X] = x[XF_NUM_Y] = x[XF_DEN_X] = x[XF_DEN_Y] = 1;
    }
};

TEST_F(Insets, TheCollapseBoxMinusBarAndPlusUpright) {
    static char shell[1];
    gfx->shell = shell;
    kvs::clearToolkitCalls();
    scaleOutlineControl(gfx, 1000, 200, 1099, 299, 0);
    auto f = fills();
    ASSERT_EQ(f.size(), 1u);
    // (x0 + 5, y0 + 35) to (x0 + 95, y0 + 65).
    EXPECT_EQ(f[0].x, 1005);
    EXPECT_EQ(f[0].y, 235);
    EXPECT_EQ(f[0].width, 91);
    EXPECT_EQ(f[0].height, 31);
    EXPECT_EQ(f[0].op, 15);
    gfx->pages[0].flags |= 0x10;  // collapsed
    kvs::clearToolkitCalls();
    scaleOutlineControl(gfx, 1000, 200, 1099, 299, 0);
    f = fills();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[1].x, 1035);
    EXPECT_EQ(f[1].y, 205);
    // Layout 9 gives the page number and the frame only; layout 8 four blocks after the title.
    gfx->pages[0].layout = 9;
    kvs::clearToolkitCalls();
    scaleSelfInset2(gfx, 0, 0, 1399, 999, 0);
    EXPECT_EQ(fills().size(), 2u);
    gfx->pages[0].layout = 8;
    kvs::clearToolkitCalls();
    scaleSelfInset2(gfx, 0, 0, 1399, 999, 0);
    EXPECT_EQ(fills().size(), 2u + 1 + 4);
    gfx->shell = nullptr;
}

TEST_F(Insets, AThumbnailKeepsItsRectangleALinkTakesTheNewBoxACollapseBoxStaysPut) {
    thing* thumb = inset(3, GRect{100, 100, 600, 500});
    thing* link = inset(1, GRect{100, 100, 600, 500});
    moveBy(200, 50);
    scaleInset(gfx, thumb, 0, 1);
    EXPECT_EQ(static_cast<InsetData*>(thumb->data)->rect.x0, 100);
    scaleInset(gfx, link, 0, 1);
    const GRect r = static_cast<InsetData*>(link->data)->rect;
    EXPECT_EQ(r.x0, 300);
    EXPECT_EQ(r.y0, 150);
    EXPECT_EQ(r.x1, 800);
    EXPECT_EQ(r.y1, 550);
    // A collapse box switches the pending move, scale and rotation off and keeps its place.
    thing* box = inset(6, GRect{100, 100, 200, 200});
    gfx->drawFlags |= DF_SHEAR;
    scaleInset(gfx, box, 0, 1);
    EXPECT_EQ(gfx->drawFlags & (DF_SHEAR | DF_SCALE_X | DF_SCALE_Y), 0u);
    EXPECT_EQ(static_cast<InsetData*>(box->data)->rect.x0, 100);
    for (thing* t : {thumb, link, box}) disposeThing(gfx, t, 1);
}

TEST_F(Insets, AMasterSlideImageTakesThePageProportionsWhenCommitted) {
    gfx->docKind = DOC_PRESENTATION;
    PrintInfo& p = gfx->print;
    p.pageWidth = 10000;
    p.pageHeight = 7500;
    p.leftMargin = p.rightMargin = p.topMargin = p.bottomMargin = 0;
    thing* t = makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
    auto* d = static_cast<PlaceholderData*>(t->data);
    d->kind = 10;
    d->prect = GRect{0, 0, 3999, 3999};
    scaleTemplate(gfx, t, 0, 1);
    EXPECT_EQ(d->prect.x0, 0);
    EXPECT_EQ(d->prect.y0, 500);
    EXPECT_EQ(d->prect.x1, 4000);
    EXPECT_EQ(d->prect.y1, 3500);
    // Outside a presentation a placeholder is neither drawn nor committed.
    gfx->docKind = DOC_DRAWING;
    d->prect = GRect{0, 0, 3999, 3999};
    scaleTemplate(gfx, t, 0, 1);
    EXPECT_EQ(d->prect.y0, 0);
    disposeThing(gfx, t, 1);
}

// A ghost page marker (kind 4) echoes as a line across the window from its left edge, a ghost
// segment marker (kind 5) as one to an eighth of the window's right coordinate.
TEST_F(Insets, AGhostSegmentMarkerEchoesAsALineToAnEighthOfTheWindow) {
    if (!window()) GTEST_SKIP() << "no X server";
    for (const auto& [kind, y] : {std::pair{4, 400}, std::pair{5, 1000}}) {
        thing* t = inset(kind, GRect{100, y, 200, y + 100});
        kvs::clearToolkitCalls();
        scaleInset(gfx, t, GHOST, 0);
        EXPECT_EQ(kvs::countCalls("TmPolyline"), 1u);
        EXPECT_NE(at(gfx->winRect.x1 / 16, y), 0xffffffu) << kind;
        EXPECT_EQ(at(gfx->winRect.x1 / 2, y) != 0xffffffu, kind == 4) << kind;
        disposeThing(gfx, t, 1);
    }
}

TEST_F(Insets, APresentationPageShowsItsEmptyPlaceholdersFramed) {
    if (!window()) GTEST_SKIP() << "no X server";
    gfx->docKind = DOC_PRESENTATION;
    thing* t = makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
    auto* d = static_cast<PlaceholderData*>(t->data);
    d->kind = 2;
    d->prect = GRect{300, 300, 2700, 900};
    t->box = d->prect;
    t->attr.mask0 |= A0_LINE_FILL_FG | A0_LINE_FILL_BG | A0_LINE_FILL_INDEX | A0_LINE_FILL_STYLE |
                     A0_LINE_STYLE | A0_LINE_WEIGHT | A0_DRAW_FUNCTION;
    t->attr.lineFillIndex = 1000;
    t->attr.lineFillStyle = 5;
    t->attr.drawFunction = 3;
    t->attr.lineWeight = 1;
    t->attr.lineFillFg = C_BLUE;
    scaleTemplate(gfx, t, 0, 0);
    expectPicture(gfx->shell, "render", "empty-placeholder.png");
    // The frame at the placeholder's left edge; its inside stays white.
    EXPECT_NE(at(300, 600), 0xffffffu);
    EXPECT_EQ(at(1500, 850), 0xffffffu);
    disposeThing(gfx, t, 1);
}

// The shadow of a placeholder keeps the placeholder's own rectangle: a master-slide image is
// not fitted to the page, and a move commits as it does for any other kind.
TEST_F(Insets, APlaceholderShadowCommitsItsOwnRectangle) {
    gfx->docKind = DOC_PRESENTATION;
    gfx->print.pageWidth = 10000;
    gfx->print.pageHeight = 7500;
    thing* t = makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
    auto* d = static_cast<PlaceholderData*>(t->data);
    d->kind = 10;
    d->prect = GRect{0, 0, 3999, 3999};
    moveBy(200, 50);
    scaleTemplateShadow(gfx, t, 0, 1);
    EXPECT_EQ(d->prect, (GRect{200, 50, 4199, 4049}));
    EXPECT_EQ(t->box, d->prect);
    gfx->docKind = DOC_DRAWING;  // outside a presentation: left alone
    scaleTemplateShadow(gfx, t, 0, 1);
    EXPECT_EQ(d->prect, (GRect{200, 50, 4199, 4049}));
    disposeThing(gfx, t, 1);
}

// Drawn, an empty placeholder's shadow is its prompt alone, without the frame; a ghost is the
// outline alone.
TEST_F(Insets, APlaceholderShadowShowsThePromptOrTheGhostOutline) {
    gfx->docKind = DOC_PRESENTATION;
    grCreateTemplate(gfx);  // before the window, which it would paint
    solidInks(gfx->tmpl->listLevelAttr[0], C_BLACK, C_BLACK, C_WHITE);  // the prompt's ink
    if (!window()) GTEST_SKIP() << "no X server";
    auto list = [&](GRect r) {
        thing* t = makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
        auto* d = static_cast<PlaceholderData*>(t->data);
        d->kind = 2;
        d->prect = t->box = r;
        return t;
    };
    // Ink sampled inside the rectangle, clear of its edges.
    auto inkIn = [&](GRect r) {
        int n = 0;
        for (int y = r.y0 + 20; y < r.y1 - 20; y += 13)
            for (int x = r.x0 + 20; x < r.x1 - 20; x += 13) n += at(x, y) != 0xffffffu;
        return n;
    };
    const GRect a{300, 300, 2700, 900}, b{300, 1100, 2700, 1700};
    thing* prompt = list(a);
    thing* ghost = list(b);
    kvs::clearToolkitCalls();
    scaleTemplateShadow(gfx, prompt, 0, 0);
    EXPECT_GT(inkIn(a), 0);
    EXPECT_EQ(at(300, 600), 0xffffffu);  // no frame
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 0u);
    EXPECT_EQ(gfx->pathUsed, 0);  // the undrawn rectangle is not left for the next thing
    kvs::clearToolkitCalls();
    scaleTemplateShadow(gfx, ghost, GHOST, 0);
    EXPECT_EQ(inkIn(b), 0);
    EXPECT_NE(at(300, 1400), 0xffffffu);
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 1u);
    for (thing* t : {prompt, ghost}) disposeThing(gfx, t, 1);
}

// Printed, an empty placeholder shows nothing but a current-slide image's.
TEST_F(Insets, AnEmptyPlaceholderPrintsOnlyAsACurrentSlideImage) {
    TmAmSE = 1;
    gfx->docKind = DOC_PRESENTATION;
    for (const auto& [kind, printed] : {std::pair{2, 0}, std::pair{5, 1}, std::pair{10, 0}}) {
        thing* t = makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
        auto* d = static_cast<PlaceholderData*>(t->data);
        d->kind = kind;
        d->prect = t->box = t->extent = GRect{300, 300, 2700, 900};
        EXPECT_EQ(drawTemplate(gfx, t, &t->flags), 1) << kind;
        gfx->optionFlags |= OF_DRAW_MASTERS;  // as the print and inset renderings set it
        EXPECT_EQ(drawTemplate(gfx, t, &t->flags), printed) << kind;
        gfx->optionFlags &= ~OF_DRAW_MASTERS;
        disposeThing(gfx, t, 1);
    }
    TmAmSE = 0;
}

// A placeholder's content is drawn with the placeholder's marks (a ghost echoes it in XOR) and
// covered with the grey stipple when the placeholder is protected.
TEST_F(Insets, AProtectedPlaceholderGreysItsContent) {
    TmAmSE = 1;
    gfx->docKind = DOC_PRESENTATION;
    thing* t = makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
    auto* d = static_cast<PlaceholderData*>(t->data);
    d->kind = 2;
    d->prect = t->box = GRect{300, 300, 2700, 900};
    thing* r = boxThing(RECT, 300, 300, 2700, 900);
    solid(r, C_RED);
    calcExtents(gfx, r);
    d->content = r;
    calcExtents(gfx, t);
    for (const auto& [pflags, marks, calls, op] : {std::tuple{0, 0u, 1u, 3L}, std::tuple{0x2, 0u, 2u, 3L},
                                                   std::tuple{0, static_cast<unsigned>(GHOST), 1u, 6L}}) {
        d->pflags = pflags;
        t->flags = (t->flags & ~GHOST) | marks;
        kvs::clearToolkitCalls();
        EXPECT_NE(drawPart(gfx, t, 0), 0);
        const auto lines = kvs::callsOf<kvs::TmPolylineCall>();
        ASSERT_EQ(lines.size(), calls) << pflags;
        EXPECT_EQ(lines[0].rasterOp, op) << pflags;
        EXPECT_FALSE(r->flags & GHOST);
    }
    t->flags &= ~GHOST;
    disposeThing(gfx, t, 1);
    TmAmSE = 0;
}

// The edited text's framed box is cleared to the text's erase colour where the slide background
// gives one; without one (a drawing, or no background) what lies under it stays.
TEST_F(Insets, AFramedTextBoxIsClearedToTheBackgroundsEraseColour) {
    gfx->docKind = DOC_PRESENTATION;
    grCreateTemplate(gfx);  // before the window, which it would paint
    if (!window()) GTEST_SKIP() << "no X server";
    gfx->viewMode = VIEW_SLIDES;
    thing* under = boxThing(RECT, 0, 0, 2000, 1500);
    solid(under, C_RED);
    calcExtents(gfx, under);
    thing* t = boxThing(TEXTBOX, 400, 400, 1200, 1000);
    const GPoint frame[5] = {{400, 400}, {1200, 400}, {1200, 1000}, {400, 1000}, {400, 400}};
    t->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    t->paths[0] = Path{5, 0, static_cast<GPoint*>(gloc(gfx, sizeof frame)), nullptr};
    std::memcpy(t->paths[0].pts, frame, sizeof frame);
    t->npaths = 1;
    ColorScheme& bg = gfx->tmpl->slideMaster.scheme;  // as a document's scheme gives it
    for (const auto& [style, index, inside] : {std::tuple{0, 0, 0xff0000u}, std::tuple{5, 1000, 0x0000ffu}}) {
        bg.bgFillStyle = style;
        bg.bgFillIndex = index;
        bg.color10 = C_BLUE;
        drawPart(gfx, under, 0);
        drawTextBounder(gfx, t, 1);
        EXPECT_EQ(at(800, 700), inside) << style;
    }
    EXPECT_EQ(gfx->optionFlags & RB_BLACK_ONLY, 0u);
    disposeThing(gfx, t, 1);
    disposeThing(gfx, under, 1);
}

}  // namespace
