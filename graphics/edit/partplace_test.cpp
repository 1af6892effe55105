#include <gtest/gtest.h>

#include "core/transform.h"
#include "core/undolist.h"
#include "edit/drawtools.h"
#include "edit/edit.h"
#include "edit/edit_testing.h"
#include "edit/viewwin.h"
#include "gfx.h"
#include "msgids.h"

namespace {

class PartPlace : public EditDoc {
protected:
    // Part 0 of the parts list: a rectangle of the box, or a group holding it.
    thing* addPart(GRect box, bool keepsSize, bool inGroup) {
        thing* r = boxThing(RECT, box.x0, box.y0, box.x1, box.y1);
        r->extent = r->box = box;
        thing* t = r;
        if (inGroup) {
            t = makeThing(gfx, GROUP, nullptr);
            tAddToGroup(gfx, t, r, -1);
            t->extent = t->box = box;
        }
        if (keepsSize) t->flags |= BGOBJ;
        gfx->nparts = 1;
        gfx->parts = static_cast<part*>(gloc(gfx, sizeof(part)));
        gfx->parts[0] = part{t, 0, nullptr};
        gfx->tool = gfx->toolArg = TOOL_FIRST_PART;
        return t;
    }
    void place(int x0, int y0, int x1, int y1) {
        at(x0, y0);
        doUDO(gfx, TP_DOWN);
        gfx->event.downX = x0;
        gfx->event.downY = y0;
        at(x1, y1);
        doUDO(gfx, TP_UP);
    }
    thing* last() { return rootData()->nitems ? rootData()->items[rootData()->nitems - 1] : nullptr; }
};

TEST_F(PartPlace, AKeptSizePartSnapsItsCornerToTheGrid) {
    addPart(GRect{0, 0, 1000, 400}, true, false);
    gfx->modeFlags |= MF_SNAP_GRID;
    gfx->gridMils = 250;
    place(3130, 1000, 3130, 1000);
    thing* t = last();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->box.x0, 2750);
    EXPECT_EQ(t->box.x1, 3750);
    EXPECT_EQ(t->box.y0, 750);  // 1000 - 200 = 800, remainder 50: down to 750
    EXPECT_EQ(gfx->undoKind, UNDO_APPEND);
    EXPECT_FALSE(t->flags & MARKED);  // only an unwrapped child is selected
    EXPECT_EQ(gfx->tool, TOOL_SELECTION);
    EXPECT_EQ(t->flags & BGOBJ, 0u);  // the copy's flags are cleared
    // Exactly half-way between two grid lines goes to the lower one: 3125 - 500 = 2625.
    markPrim(gfx, TOOL_FIRST_PART, 1);
    place(3125, 1000, 3125, 1000);
    ASSERT_NE(last(), t);
    EXPECT_EQ(last()->box.x0, 2500);
}

TEST_F(PartPlace, WithoutAGridStepTheKeptSizePartIsCentred) {
    addPart(GRect{0, 0, 1000, 400}, true, false);
    gfx->modeFlags |= MF_SNAP_GRID;
    gfx->gridMils = 0;
    place(3130, 1000, 3130, 1000);
    EXPECT_EQ(last()->box, (GRect{2630, 800, 3630, 1200}));
}

TEST_F(PartPlace, AScaledPartDraggedBackwardsIsMirrored) {
    addPart(GRect{0, 0, 1000, 400}, false, false);
    place(3000, 500, 1000, 1300);
    thing* t = last();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(gfx->xform[XF_NUM_X], -2000);
    EXPECT_EQ(gfx->xform[XF_DEN_X], 1000);
    EXPECT_EQ(gfx->xform[XF_NUM_Y], 800);
    const Path& p = t->paths[0];
    // The part's left edge (x 0) lands at the press, its right edge at the release.
    EXPECT_EQ(p.pts[0].x, 3000);
    EXPECT_EQ(p.pts[1].x, 1000);
    EXPECT_EQ(p.pts[2].y, 1300);
    EXPECT_EQ(gfx->textX, 2000);
}

TEST_F(PartPlace, AOneThingGroupIsPlacedAsItsChildOnTheCurrentLayer) {
    addPart(GRect{0, 0, 1000, 400}, false, true);
    gfx->curLayer = 3;
    place(0, 0, 2000, 800);
    thing* t = last();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->type, RECT);
    EXPECT_EQ(t->layer, 3);
    EXPECT_TRUE(t->flags & MARKED);
}

TEST_F(PartPlace, AScaledPartNeedsADragAndAMissingPartDoesNothing) {
    addPart(GRect{0, 0, 1000, 400}, false, false);
    place(500, 500, 500, 500);
    EXPECT_EQ(rootData()->nitems, 0);
    gfx->tool = TOOL_FIRST_PART + 1;
    place(500, 500, 900, 900);
    EXPECT_EQ(rootData()->nitems, 0);
}

class ZoomTool : public EditDoc {
protected:
    void SetUp() override {
        EditDoc::SetUp();
        gfx->winRect = GRect{0, 0, 600, 400};
        gfx->tool = TOOL_ZOOM;
    }
    void click(int x, int y) {
        at(x, y);
        gfx->event.downX = x;
        gfx->event.downY = y;
        gfx->event.flags &= ~GEV_MOVED;
        doZoom(gfx, TP_DOWN);
        doZoom(gfx, TP_UP);
    }
    void dragBox(int x0, int y0, int x1, int y1) {
        at(x0, y0);
        gfx->event.downX = x0;
        gfx->event.downY = y0;
        doZoom(gfx, TP_DOWN);
        at(x1, y1);
        gfx->event.flags |= GEV_MOVED;
        doZoom(gfx, TP_UP);
    }
    static size_t pokes(long code) {
        size_t n = 0;
        for (const auto& c : kvs::callsOf<kvs::TmPokeDialogsCall>())
            if (c.code == code) ++n;
        return n;
    }
};

TEST_F(ZoomTool, AClickHalvesTheZoomAroundTheClick) {
    struct {
        int zoom, want;
    } cases[] = {{1000, 500}, {150, 100}, {100, 100}, {10000, 5000}};
    for (auto& c : cases) {
        gfx->zoomX = gfx->zoomY = c.zoom;
        gfx->drawFlags |= DF_FIT_PAGE;
        click(5000, 4000);
        EXPECT_EQ(gfx->zoomX, c.want) << c.zoom;
        EXPECT_EQ(gfx->zoomY, c.want) << c.zoom;
        EXPECT_EQ(gfx->tool, TOOL_SELECTION);
        gfx->tool = TOOL_ZOOM;
    }
    gfx->zoomX = gfx->zoomY = 1000;
    click(5000, 4000);
    EXPECT_EQ(gfx->winDesc.hScrollMax, 1200);
    EXPECT_EQ(gfx->scrollX, 4400);
    EXPECT_EQ(gfx->scrollY, 3600);
    EXPECT_FALSE(gfx->drawFlags & DF_FIT_PAGE);
    // Every click tells the dialogs, also one at the limit; a drag does not.
    EXPECT_EQ(pokes(POKE_ZOOM), 5u);
    gfx->zoomX = gfx->zoomY = 1000;
    click(100, 100);
    EXPECT_EQ(gfx->scrollX, 0);  // raised to 0 near the page's edge
}

TEST_F(ZoomTool, ADragFillsTheViewWithinTheLimits) {
    gfx->zoomX = gfx->zoomY = 1000;
    gfx->winDesc.hScrollMax = 600;
    gfx->winDesc.vScrollMax = 400;
    // Half the visible width and relatively wider than the window: the zoom doubles.
    dragBox(1000, 1000, 1300, 1050);
    EXPECT_EQ(gfx->zoomX, 2000);
    EXPECT_EQ(gfx->zoomY, 2000);
    EXPECT_EQ(gfx->scrollX, 1000);
    EXPECT_EQ(gfx->tool, TOOL_SELECTION);

    // A release at the press after a move gives no factor: the zoom stays.
    gfx->tool = TOOL_ZOOM;
    dragBox(1000, 1000, 1000, 1000);
    EXPECT_EQ(gfx->zoomX, 2000);
    EXPECT_EQ(gfx->tool, TOOL_SELECTION);

    // A box far larger than the view stops at 100.
    gfx->winDesc.hScrollMax = 300;
    gfx->winDesc.vScrollMax = 200;
    dragBox(0, 0, 120000, 80000);
    EXPECT_EQ(gfx->zoomX, 100);
    // A tiny box stops at 10000.
    gfx->zoomX = gfx->zoomY = 1000;
    gfx->winDesc.hScrollMax = 600;
    gfx->winDesc.vScrollMax = 400;
    dragBox(1000, 1000, 1001, 1001);
    EXPECT_EQ(gfx->zoomX, 10000);
    EXPECT_EQ(pokes(POKE_ZOOM), 0u);
}

}  // namespace
