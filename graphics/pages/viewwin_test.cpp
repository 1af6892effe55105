/*
 * Checks the window side of the view: fitting the page, scrolling within the document space,
 * scroll bar positions and ranges, what the window is told, and ending modes. The tests set fields
 * of the context directly, call one function and compare the fields or the toolkit's record
 * afterwards. Sizes are chosen so that a limit, a margin or the window decides the result.
 */
#include "edit/viewwin.h"

#include <gtest/gtest.h>

#include "edit/edit_testing.h"
#include "kv/toolkit.h"

namespace {

// The window is wider than the page but less high, so a fit is decided by the height.
struct View : EditDoc {
    void SetUp() override {
        EditDoc::SetUp();
        openWindow(10000, 8000);
        gfx->print.pageLeft = 0;
        gfx->print.pageTop = 0;
        gfx->print.pageWidth = 8500;
        gfx->print.pageHeight = 11000;
    }
};

TEST_F(View, ZoomToFitKeepsTheZoomInRange) {
    // The smaller ratio wins: 8000 * 1000 / 11000 is 727, while the width alone would allow 1176.
    // The huge page would need 40 and stops at 100; the tiny one would need 20000 and stops at
    // 10000. The last row shows that a starting zoom of 0 does no harm.
    struct {
        int width, height, zoom, want;
    } cases[] = {{8500, 11000, 1000, 727},
                 {200000, 200000, 1000, 100},
                 {500, 400, 1000, 10000},
                 {8500, 11000, 0, 727}};
    for (auto& c : cases) {
        gfx->print.pageWidth = c.width;
        gfx->print.pageHeight = c.height;
        gfx->zoomX = gfx->zoomY = c.zoom;
        grZoomToFit(gfx, 0, 0);
        EXPECT_EQ(gfx->zoomX, c.want) << c.width;
        EXPECT_EQ(gfx->zoomY, c.want) << c.width;
        EXPECT_GE(gfx->scrollX, 0);
        EXPECT_GE(gfx->scrollY, 0);
    }
}

TEST_F(View, ZoomToFitWithoutSizesDividesByNothing) {
    // A page without size leaves the zoom as it was, while an empty window below takes it to the
    // minimum of 100.
    gfx->print.pageWidth = gfx->print.pageHeight = 0;
    gfx->zoomX = gfx->zoomY = 1000;
    grZoomToFit(gfx, 0, 0);
    EXPECT_EQ(gfx->zoomX, 1000);
    gfx->winRect = GRect{0, 0, 0, 0};
    gfx->print.pageWidth = gfx->print.pageHeight = 1000;
    grZoomToFit(gfx, 0, 0);
    EXPECT_EQ(gfx->zoomX, 100);
}

TEST_F(View, ScrollingStopsAtTheEndsOfTheDocumentSpace) {
    gfx->zoomX = gfx->zoomY = 1000;
    gfx->scrollX = gfx->scrollY = 1000;
    // Positive amounts move towards 0, and the result tells whether the view moved. From 1000 the
    // first call stops at 0 and returns 1; the second has nowhere to go and returns 0.
    EXPECT_EQ(vpCtl(gfx, 5000, 0), 1);
    EXPECT_EQ(gfx->scrollX, 0);
    EXPECT_EQ(vpCtl(gfx, 5000, 0), 0);
    EXPECT_EQ(vpCtl(gfx, -200000, -200000), 1);
    const int L = GE_DOC_SPACE - 10000 - 2 * gfx->dotWholeX;
    EXPECT_EQ(gfx->scrollX, L - 1);
    EXPECT_EQ(gfx->scrollY, GE_DOC_SPACE - 8000 - 2 * gfx->dotWholeY - 1);
    EXPECT_EQ(gfx->winDesc.hScroll, geSetHScrollPos(gfx, L - 1));
    // One unit further would reach the limit itself: the view stays.
    EXPECT_EQ(vpCtl(gfx, -1, 0), 0);
    EXPECT_EQ(gfx->scrollX, L - 1);
    EXPECT_EQ(vpCtl(gfx, 0, 0), 0);
    EXPECT_FALSE(gfx->modeFlags & MF_VIEWPORT);
}

TEST_F(View, TheOutlineViewKeepsBelowThePageOrigin) {
    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_OUTLINER;
    gfx->pageOriginX = 500;
    gfx->pageOriginY = 700;
    // Moving 5000 from 2000 would pass 0, but in this view the page origin is the lower limit, not
    // 0.
    gfx->scrollX = gfx->scrollY = 2000;
    vpCtl(gfx, 5000, 5000);
    EXPECT_EQ(gfx->scrollX, 500);
    EXPECT_EQ(gfx->scrollY, 700);
}

TEST_F(View, ScrollPositionsWithinTheArea) {
    gfx->scrollMinX = 100;
    gfx->scrollMaxX = 900;
    // Positions count from scrollMinX: 50 lies before it and gives 0, 400 gives 300, and 5000 is
    // held at 900 - 100 + 1 = 801. In pixel editing the value passes through unchanged.
    EXPECT_EQ(geSetHScrollPos(gfx, 50), 0);
    EXPECT_EQ(geSetHScrollPos(gfx, 400), 300);
    EXPECT_EQ(geSetHScrollPos(gfx, 5000), 801);
    gfx->modeFlags |= MF_PIXEL_EDIT;
    EXPECT_EQ(geSetHScrollPos(gfx, 5000), 5000);
}

TEST_F(View, TheAreaHoldsPrintAreaDrawingAndView) {
    gfx->pageOriginX = gfx->pageOriginY = 0;
    gfx->print.pageLeft = 1000;
    gfx->print.pageTop = 2000;
    gfx->print.pageWidth = 8000;
    gfx->print.pageHeight = 9000;
    gfx->print.leftMargin = gfx->print.topMargin = gfx->print.rightMargin = gfx->print.bottomMargin = 500;
    gfx->scrollX = gfx->scrollY = 0;
    gfx->scrollMinX = gfx->scrollMinY = gfx->scrollMaxX = gfx->scrollMaxY = 0;
    // The result is 1 when the area changed, so the same call at the end returns 0. Across, the
    // view's 10000 exceeds the print area's right edge, 1000 + 8000 - 500 = 8500. Down, 2000 +
    // 9000 - 500 = 10500 exceeds the view's 8000. The bar ranges are one more.
    EXPECT_EQ(updateScrollArea(gfx, nullptr), 1);
    EXPECT_EQ(gfx->scrollMaxX, 10000);  // the view at zoom 1000
    EXPECT_EQ(gfx->scrollMaxY, 10500);  // the print area's bottom
    const kvs::ScrollMax m = kvs::scrollMaxOf(gfx->shell);
    EXPECT_EQ(m.vRange, 10501);
    EXPECT_EQ(m.hRange, 10001);
    EXPECT_EQ(updateScrollArea(gfx, nullptr), 0);
}

TEST_F(View, TheWindowIsToldZoomUnitsAndScrollState) {
    gfx->zoomX = 1500;
    gfx->zoomY = 1200;
    gfx->gridMils = 250;
    gfx->unitName = const_cast<char*>("in.");
    gfx->winDesc.hScroll = 77;
    geModifyWin(gfx);
    const kvs::WinModify m = kvs::lastModify(gfx->shell);
    ASSERT_TRUE(m.set);
    EXPECT_EQ(m.words.zoomX, 1500);
    EXPECT_EQ(m.words.zoomY, 1200);
    EXPECT_EQ(m.words.gridStep, 250);
    EXPECT_EQ(m.unitName, "in.");
    int hs = 0;
    TmInq(WindowIdFromShellWidget(gfx->shell), nullptr, nullptr, nullptr, nullptr, &hs, nullptr, nullptr,
          nullptr);
    EXPECT_EQ(hs, 77);
}

TEST_F(View, KillModeCountsTheModesItEnds) {
    gfx->modeFlags |= MF_ROTATE | MF_CONSTRAIN;
    // Pointer snapping is switched off first to show that ending the modes turns it back on,
    // without adding to the count of 2.
    gfx->modeFlags &= ~MF_SNAP_POINTER;
    EXPECT_EQ(killMode(gfx), 2);
    EXPECT_FALSE(gfx->modeFlags & (MF_ROTATE | MF_CONSTRAIN));
    EXPECT_TRUE(gfx->modeFlags & MF_SNAP_POINTER);
    EXPECT_EQ(killMode(gfx), 0);
    // The two flags and the forced handle make three, and the handle is reset to 0.
    gfx->modeFlags |= MF_SHAPE_EDIT | MF_CONSTRAIN2;
    gfx->forcedHandle = 10;
    EXPECT_EQ(killMode(gfx), 3);
    EXPECT_EQ(gfx->forcedHandle, 0);
}

TEST_F(View, NewScrollBarsFollowTheWindowsSize) {
    // The size is changed in the toolkit alone, so winRect and visRect can match it just by
    // newScrollBars asking the window. The chosen tool must survive the call.
    kvs::setWindowSize(WindowIdFromShellWidget(gfx->shell), 6000, 4000);
    gfx->zoomX = gfx->zoomY = 1000;
    gfx->tool = 4;
    newScrollBars(gfx, 0, 1);
    EXPECT_EQ(gfx->winRect.x1, 6000);
    EXPECT_EQ(gfx->winRect.y1, 4000);
    EXPECT_EQ(gfx->visRect.x1, 6000);
    EXPECT_EQ(gfx->tool, 4);
    EXPECT_LE(gfx->winDesc.hScrollMax, 6000);
}

}  // namespace
