#include <gtest/gtest.h>

#include <string>

#include "builtins/builtins.h"
#include "builtins/functable.h"
#include "builtins/handlers_testing.h"
#include "kvs_pointer.h"
#include "kvs_toolkit.h"
#include "msgids.h"

namespace {

class ViewToggles : public HandlerDoc {
protected:
    void SetUp() override {
        HandlerDoc::SetUp();
        openWindow();
        // Room to scroll in every direction.
        thing* wide = add(boxThing(RECT, 0, 0, 60000, 60000));
        wide->extent = wide->box;
        gfx->zoomX = gfx->zoomY = 1000;
        kvs::clearToolkitCalls();
    }
    // Paper of 8500 by 11000 with margins m, and a drawing area of two sheets each way.
    void sheets(int margin) {
        PrintInfo& p = gfx->print;
        p.pageLeft = p.pageTop = 0;
        p.paperWidth = 8500;
        p.paperHeight = 11000;
        p.pageWidth = 2 * 8500;
        p.pageHeight = 2 * 11000;
        p.leftMargin = p.topMargin = p.rightMargin = p.bottomMargin = margin;
    }
    void scrollAt(int x, int y) {
        gfx->scrollX = x;
        gfx->scrollY = y;
        gfx->winDesc.hScroll = x;
        gfx->winDesc.vScroll = y;
    }
};

TEST_F(ViewToggles, EachControlInvertsItsOptionAndTellsTheDialogs) {
    struct Case {
        int control;
        uint32_t bit;
    } cases[] = {
        {0, MF_TOOL_PALETTE}, {1, MF_COLOR_PALETTE}, {2, MF_RULERS},    {3, MF_GRID},    {4, MF_PROFILE_5365},
        {5, MF_SNAP_GRID},    {6, MF_STICKY},        {7, MF_PAGE_GRID}, {8, MF_SHADOWS}, {9, MF_GUIDES},
    };
    size_t notices = 0;
    for (const Case& c : cases) {
        const uint32_t before = gfx->modeFlags;
        EXPECT_EQ(run(grToggleControls, nums({static_cast<double>(c.control), 5})), "");
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(gfx->modeFlags ^ before, c.bit) << c.control;
        EXPECT_EQ(pokes(POKE_VIEW_SETTINGS), ++notices) << c.control;
    }
    const uint32_t before = gfx->modeFlags;
    for (DataPtr arg : {nums({10}), nums({-1}), static_cast<DataPtr>(nullptr)}) {
        run(grToggleControls, arg);
        EXPECT_EQ(gfx->modeFlags, before);
    }
    EXPECT_EQ(pokes(POKE_VIEW_SETTINGS), notices);
    EXPECT_EQ(kvs::countCalls("KvToggleGErulers"), 1u);
}

TEST_F(ViewToggles, RulersAreNoOptionOfThePixelEditor) {
    gfx->modeFlags |= MF_PIXEL_EDIT;
    run(grToggleControls, nums({2}));
    EXPECT_FALSE(gfx->modeFlags & MF_RULERS);
    EXPECT_EQ(pokes(POKE_VIEW_SETTINGS), 0u);
    EXPECT_EQ(kvs::countCalls("KvToggleGErulers"), 0u);
}

TEST_F(ViewToggles, TurningGuidesOnPlacesThemAndTurningThemOffDoesNot) {
    // The guides' offsets from the page's middle; the window's middle is far from it.
    scrollAt(20000, 20000);
    gfx->print.spareA = gfx->print.spareB = 7;
    run(grToggleControls, nums({9}));
    ASSERT_TRUE(gfx->modeFlags & MF_GUIDES);
    EXPECT_NE(gfx->print.spareA, 7);
    EXPECT_NE(gfx->print.spareB, 7);
    gfx->print.spareA = gfx->print.spareB = 7;
    run(grToggleControls, nums({9}));
    EXPECT_FALSE(gfx->modeFlags & MF_GUIDES);
    EXPECT_EQ(gfx->print.spareA, 7);
    EXPECT_EQ(gfx->print.spareB, 7);
}

TEST_F(ViewToggles, ScreenKeysScrollByTheWindow) {
    scrollAt(10000, 10000);
    run(grScreenKey, nums({0}));
    EXPECT_EQ(gfx->scrollY, 12000);
    run(grScreenKey, nums({2}));
    EXPECT_EQ(gfx->scrollY, 10000);
    run(grScreenKey, nums({3}));
    EXPECT_EQ(gfx->scrollX, 13000);
    run(grScreenKey, nums({1}));
    EXPECT_EQ(gfx->scrollX, 10000);
    // At 200 % the window covers half as much.
    gfx->zoomX = gfx->zoomY = 2000;
    run(grScreenKey, nums({0}));
    EXPECT_EQ(gfx->scrollY, 11000);

    // Other keys only redraw.
    for (double key : {8.0, -1.0}) {
        run(grScreenKey, nums({key}));
        EXPECT_EQ(gfx->scrollX, 10000);
        EXPECT_EQ(gfx->scrollY, 11000);
    }
    run(grScreenKey, nums({4}));
    EXPECT_EQ(gfx->scrollX, gfx->pageOriginX);
    EXPECT_EQ(gfx->scrollY, gfx->pageOriginY);
}

TEST_F(ViewToggles, TheOutlineViewDoesNotScrollAcross) {
    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_OUTLINER;
    scrollAt(0, 4000);
    for (double key : {1.0, 3.0}) {
        run(grScreenKey, nums({key}));
        EXPECT_EQ(gfx->scrollX, 0);
        EXPECT_EQ(gfx->scrollY, 4000);
    }
}

TEST_F(ViewToggles, SheetKeysStepThroughThePrintableArea) {
    sheets(500);
    gfx->pageOriginX = gfx->pageOriginY = 0;
    scrollAt(500, 500);
    run(grScreenKey, nums({6}));
    EXPECT_EQ(gfx->scrollX, 8000);
    EXPECT_EQ(gfx->scrollY, 500);
    // The third sheet of the row is cut by the printable area's edge.
    run(grScreenKey, nums({6}));
    EXPECT_EQ(gfx->scrollX, 15500);
    EXPECT_EQ(gfx->scrollY, 500);
    // The last sheet of the row: the next row, from the first sheet.
    run(grScreenKey, nums({6}));
    EXPECT_EQ(gfx->scrollX, 500);
    EXPECT_EQ(gfx->scrollY, 10500);
    // Back: from the first sheet of a row up a row, moved across by the printable width
    // (ox + ex - sx), then a sheet back along it, and no further than the row's start.
    run(grScreenKey, nums({7}));
    EXPECT_EQ(gfx->scrollX, 16500);
    EXPECT_EQ(gfx->scrollY, 500);
    run(grScreenKey, nums({7}));
    EXPECT_EQ(gfx->scrollX, 8000);
    EXPECT_EQ(gfx->scrollY, 500);
    run(grScreenKey, nums({7}));
    EXPECT_EQ(gfx->scrollX, 8000);
    EXPECT_EQ(gfx->scrollY, 500);
    // The end key puts the window's corner on the printable area's: the right and bottom
    // margins count.
    gfx->print.rightMargin = 700;
    gfx->print.bottomMargin = 900;
    run(grScreenKey, nums({5}));
    EXPECT_EQ(gfx->scrollX, 2 * 8500 - 700 - 3000);
    EXPECT_EQ(gfx->scrollY, 2 * 11000 - 900 - 2000);
}

TEST_F(ViewToggles, SheetKeysDoNotMoveWhenTheMarginsFillThePaper) {
    for (int margin : {4250, 6000}) {
        sheets(margin);
        scrollAt(1000, 1000);
        for (double key : {6.0, 7.0}) {
            EXPECT_EQ(run(grScreenKey, nums({key})), "");
            EXPECT_EQ(gfx->scrollX, 1000) << margin;
            EXPECT_EQ(gfx->scrollY, 1000) << margin;
        }
    }
}

TEST_F(ViewToggles, TheClientsResizeAndExposeComeInItsUnits) {
    // The window size of a thin-client task is what the client reported.
    kvs::setJavaBased(gfx->pid, true);
    kvs::setPointScale(1, 2);  // a client pixel is two window units
    // A picture sent to the client sends the attributes once; a resize asks for them again.
    thinClient();
    run(grRegen);
    ASSERT_TRUE(gfx->stateFlags & SF_JAVA_ATTRS);
    run(grJvResize, nums({800, 600}));
    EXPECT_EQ(gfx->winRect.x1, 1600);
    EXPECT_EQ(gfx->winRect.y1, 1200);
    EXPECT_EQ(gfx->javaWinW, 1600);
    EXPECT_EQ(gfx->javaWinH, 1200);
    EXPECT_FALSE(gfx->stateFlags & SF_JAVA_ATTRS);

    gfx->stateFlags &= ~SF_EXPOSED;
    run(grJvExpose, nums({10, 10, 100, 50}));
    EXPECT_TRUE(gfx->stateFlags & SF_EXPOSED);
    // The clip goes back to the window.
    EXPECT_EQ(gfx->clipRect, gfx->winRect);
    kvs::setPointScale(1, 1);
}

TEST_F(ViewToggles, AnExposeBeforeAnyResizeMarksTheWindowExposedAlsoInThePixelEditor) {
    for (bool pixel : {false, true}) {
        gfx->stateFlags &= ~SF_EXPOSED;
        gfx->modeFlags = pixel ? (gfx->modeFlags | MF_PIXEL_EDIT) : (gfx->modeFlags & ~MF_PIXEL_EDIT);
        run(grJvExpose, nums({0, 0, 10, 10}));
        EXPECT_TRUE(gfx->stateFlags & SF_EXPOSED) << pixel;
    }
}

TEST_F(ViewToggles, TheDispatcherGivesTheScrollHandlerItsId) {
    scrollAt(5000, 5000);
    DataPtr result = nullptr;
    DataPtr arg = nums({1200});
    EXPECT_EQ(grDoOrnFunc(gfx, GR_CLIENT_SCROLL_4, arg, &result), nullptr);
    EXPECT_EQ(gfx->scrollX, 1200);
    EXPECT_EQ(gfx->scrollY, 5000);
    EXPECT_EQ(grDoOrnFunc(gfx, GR_CLIENT_SCROLL_9, arg, &result), nullptr);
    EXPECT_EQ(gfx->scrollX, 1200);
    EXPECT_EQ(gfx->scrollY, 1200);
    KvFreeData(arg);
    // A line step back moves 750 units on its own axis only.
    scrollAt(5000, 5000);
    grDoOrnFunc(gfx, GR_CLIENT_SCROLL_0, nullptr, &result);
    EXPECT_EQ(gfx->scrollY, 5000);
    EXPECT_NE(gfx->scrollX, 5000);
    grDoOrnFunc(gfx, GR_CLIENT_SCROLL_5, nullptr, &result);
    EXPECT_NE(gfx->scrollY, 5000);
    EXPECT_EQ(result, nullptr);
}

}  // namespace
