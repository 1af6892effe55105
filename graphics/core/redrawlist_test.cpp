// The redraw list and the view's drawing rows: what core records and asks for on its own, and
// what it hands the rows once a renderer has filled them.
#include "core/redrawlist.h"

#include <gtest/gtest.h>

#include "core/groups.h"
#include "core/object_testing.h"

namespace {

// What the rows were asked for.
struct Asked {
    int draws = 0, lastShadow = -1, flushes = 0, lastMode = -1, flashes = 0;
    uint32_t modeWhileDrawing = 0;
    GRect flashed{};
};
Asked asked;

class RedrawList : public ObjectDoc {
protected:
    void SetUp() override {
        ObjectDoc::SetUp();
        saved_ = geRedrawRows;
        geRedrawRows = GeRedrawRows{};
        asked = Asked{};
        gfx->winRect = GRect{0, 0, 3000, 2000};
        gfx->visRect = gfx->winRect;
    }
    void TearDown() override {
        geRedrawRows = saved_;
        ObjectDoc::TearDown();
    }
    void fillRows() {
        geRedrawRows.drawThing = [](GFX* g, thing*, int shadow) {
            ++asked.draws;
            asked.lastShadow = shadow;
            asked.modeWhileDrawing = g->modeFlags;
            return 1;
        };
        geRedrawRows.flush = [](GFX*, int mode) {
            ++asked.flushes;
            asked.lastMode = mode;
        };
        geRedrawRows.flashArea = [](GFX*, const GRect* r) {
            ++asked.flashes;
            asked.flashed = *r;
        };
    }
    thing* onPage() {
        thing* t = boxThing(RECT, 100, 100, 400, 300);
        tAddToGroup(gfx, gfx->rootGroup, t, -1);
        return t;
    }

private:
    GeRedrawRows saved_{};
};

TEST_F(RedrawList, WithoutARendererTheListIsKeptAndNothingIsDrawn) {
    thing* t = onPage();
    EXPECT_EQ(drawPart(gfx, t, 1), 0);
    EXPECT_FALSE(t->flags & SHOWN);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    EXPECT_EQ(drawPart(gfx, t, 1), 0);
    EXPECT_TRUE(t->flags & SHOWN);
    EXPECT_EQ(gfx->drawCount, 1);
    hidePart(gfx, t);
    EXPECT_TRUE(t->flags & UNSHOWN);
    EXPECT_EQ(gfx->eraseCount, 1);
    doPicture(gfx, 0);  // no flush to run: the list waits
    EXPECT_EQ(gfx->drawCount, 1);
    gfx->shell = gfx;  // a window, but nothing to flash it with
    doBeep(gfx);
}

TEST_F(RedrawList, TheRowsDrawFlushAndFlash) {
    fillRows();
    thing* t = onPage();
    EXPECT_EQ(drawPart(gfx, t, 1), 1);
    EXPECT_EQ(asked.lastShadow, 1);
    // An XOR thing is erased by drawing it again, forced through the deferral, which stays on.
    gfx->modeFlags |= MF_DEFER_REDRAW;
    t->flags |= GHOST;
    hidePart(gfx, t);
    EXPECT_EQ(asked.draws, 2);
    EXPECT_EQ(asked.lastShadow, 0);
    EXPECT_TRUE(asked.modeWhileDrawing & MF_GHOST);
    EXPECT_FALSE(gfx->modeFlags & MF_GHOST);
    EXPECT_FALSE(t->flags & UNSHOWN);

    rePicture(gfx, 0, &gfx->winRect);
    EXPECT_EQ(asked.flushes, 1);
    EXPECT_EQ(asked.lastMode, 1);
    EXPECT_FALSE(gfx->modeFlags & MF_DEFER_REDRAW);
    EXPECT_EQ(gfx->eraseCount, 1);

    gfx->stateFlags |= SF_NO_DRAWING;  // the flush is only noted
    doPicture(gfx, 0);
    EXPECT_EQ(asked.flushes, 1);
    EXPECT_TRUE(gfx->stateFlags & SF_REDRAW_PENDING);

    doBeep(gfx);  // no window: no flash
    EXPECT_EQ(asked.flashes, 0);
    gfx->shell = gfx;
    doBeep(gfx);
    EXPECT_EQ(asked.flashes, 1);
    EXPECT_EQ(asked.flashed, gfx->winRect);
}

TEST_F(RedrawList, AnImageDocumentHasNoScreenToRepaint) {
    fillRows();
    gfx->docKind = DOC_IMAGE;
    drawScreen(gfx);
    EXPECT_EQ(asked.flushes, 0);
    gfx->docKind = 0;
    drawScreen(gfx);
    EXPECT_EQ(asked.flushes, 1);
}

}  // namespace
