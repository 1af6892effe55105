#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "builtins/builtins.h"
#include "builtins/handlers_testing.h"
#include "core/groups.h"
#include "core/marks.h"
#include "core/memory.h"
#include "core/toolcodes.h"
#include "edit/tools.h"
#include "edit/viewwin.h"
#include "kv/data.h"
#include "kv/texts.h"
#include "kvs_calls.h"
#include "kvs_toolkit.h"
#include "msgids.h"

namespace {

class ViewBuiltins : public HandlerDoc {
protected:
    void SetUp() override {
        HandlerDoc::SetUp();
        gfx->unitMils = 1000;
        gfx->unitDecimals = 3;
    }
};

TEST_F(ViewBuiltins, TheZoomIsTakenInPercentWithItsFloorAndDefault) {
    openWindow();
    struct Case {
        DataPtr arg;
        int zx, zy;
    } cases[] = {
        {nums({5}), 100, 1000},
        {KvMakeArray(0), 1000, 1000},
        {nullptr, 1000, 1000},
        {nums({150.05, 300}), 1500, 3000},
        // Macro numbers past 32 bits are held at the int range; NaN takes the default.
        {nums({1e12, -1e12}), INT32_MAX, 100},
        {nums({std::nan(""), std::numeric_limits<double>::infinity()}), 1000, INT32_MAX},
    };
    for (const Case& c : cases) {
        gfx->drawFlags |= DF_FIT_PAGE;
        EXPECT_EQ(run(grSetRez, c.arg), "");
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(gfx->zoomX, c.zx);
        EXPECT_EQ(gfx->zoomY, c.zy);
        EXPECT_FALSE(gfx->drawFlags & DF_FIT_PAGE);
    }
}

TEST_F(ViewBuiltins, TheZoomKeepsTheViewCentredAndWithinTheDocumentSpace) {
    openWindow();  // 3000 by 2000 units
    gfx->scrollX = 1000;
    gfx->scrollY = 1000;
    EXPECT_EQ(run(grSetRez, nums({200, 200})), "");
    // The centre (2500, 2000) stays; the view is half as wide.
    EXPECT_EQ(gfx->scrollX, 1750);
    EXPECT_EQ(gfx->scrollY, 1500);
    EXPECT_EQ(gfx->winDesc.hScrollMax, 1500);
    EXPECT_EQ(gfx->winDesc.vScrollMax, 1000);

    // Near the right edge the position is the space's end minus the visible width (a drawing
    // across the whole space keeps the scroll area from holding it back).
    thing* wide = boxThing(RECT, 0, 0, GE_DOC_SPACE, 1000);
    wide->extent = wide->box;
    int winW = 0, winH = 0;
    grGetWindowSize(gfx, &winW, &winH);  // the window's own size, as the scroll bars see it
    gfx->winRect = GRect{0, 0, winW, winH};
    gfx->scrollX = 126000;
    gfx->scrollY = 0;
    gfx->zoomX = gfx->zoomY = 1000;
    EXPECT_EQ(run(grSetRez, nums({100, 100})), "");
    EXPECT_EQ(gfx->scrollMinX, 0);
    // The scroll bars renewed last may hold the view a little further inside their area.
    EXPECT_LE(gfx->winDesc.hScroll, GE_DOC_SPACE - winW);
    EXPECT_GE(gfx->winDesc.hScroll, GE_DOC_SPACE - winW - 64);
    EXPECT_EQ(gfx->winDesc.vScroll, 0);
}

TEST_F(ViewBuiltins, TheZoomEndsTextEditingExceptInTheOutline) {
    openWindow();
    markPrim(gfx, TOOL_TEXT, 1);
    run(grSetRez, nums({50}));
    EXPECT_EQ(gfx->tool, TOOL_SELECTION);

    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_OUTLINER;
    markPrim(gfx, TOOL_FORMATTED_TEXT, 1);
    kvs::clearToolkitCalls();
    run(grSetRez, nums({80}));
    EXPECT_EQ(gfx->tool, TOOL_FORMATTED_TEXT);
    // The outline view hands its scroll bars to the host.
    EXPECT_EQ(kvs::countCalls("KvUpdateScrollbars"), 1u);
}

TEST_F(ViewBuiltins, GuidesReportFlagsAsOneOrZeroAndTheGridStepCode) {
    gfx->modeFlags |= MF_RULERS | MF_SNAP_GRID | MF_PAGE_GRID;
    gfx->gridMils = 394;
    EXPECT_EQ(run(grGetGuides), "");
    ASSERT_TRUE(KvIsArray(result));
    EXPECT_EQ(KvArraySize(result), 9);
    EXPECT_EQ(ints(), (std::vector<long>{1, 0, 0, 1, 0, 1, 0, 5, 0}));
    EXPECT_EQ(KvArrayElement(result, 8), nullptr);
    gfx->gridMils = 200;
    run(grGetGuides);
    EXPECT_EQ(ints()[7], -1);
    const int steps[] = {63, 100, 125, 250, 500, 394, 39, 83, 14};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(grGridStepCode(steps[i]), i) << steps[i];
    for (int s : {0, -63, 1000, 62}) EXPECT_EQ(grGridStepCode(s), -1) << s;
}

TEST_F(ViewBuiltins, AnInvalidToolIsRefusedAndChangesNothing) {
    openWindow();
    markPrim(gfx, TOOL_LINE, 1);
    DataPtr arg = KvAddStrToArray(KvMakeArray(0), 0, "99");
    EXPECT_EQ(run(grPaletteEvent, arg), XLT("Invalid Tool"));
    EXPECT_EQ(gfx->tool, TOOL_LINE);
    EXPECT_EQ(run(grPaletteEvent, KvMakeArray(0)), XLT("Invalid Tool"));
    EXPECT_EQ(gfx->tool, TOOL_LINE);

    // Names: a tool's; one that is neither a tool nor a part reads as the number 0.
    EXPECT_EQ(run(grPaletteEvent, KvAddStrToArray(KvMakeArray(0), 0, "zoom_tool")), "");
    EXPECT_EQ(gfx->tool, TOOL_ZOOM);
    EXPECT_EQ(run(grPaletteEvent, KvAddStrToArray(KvMakeArray(0), 0, "no_such_tool")), "");
    EXPECT_EQ(gfx->tool, TOOL_SELECTION);

    arg = KvAddIntToArray(KvAddIntToArray(KvMakeArray(0), 0, TOOL_RECTANGLE), 1, -1);
    EXPECT_EQ(run(grPaletteEvent, arg), "");
    EXPECT_EQ(gfx->tool, TOOL_RECTANGLE);
    EXPECT_TRUE(gfx->optionFlags & OF_TOOL_STAYS);
    arg = KvAddIntToArray(KvAddIntToArray(KvMakeArray(0), 0, TOOL_ELLIPSE), 1, 0);
    EXPECT_EQ(run(grPaletteEvent, arg), "");
    EXPECT_EQ(gfx->tool, TOOL_ELLIPSE);
    EXPECT_FALSE(gfx->optionFlags & OF_TOOL_STAYS);
}

TEST_F(ViewBuiltins, PixelEditingIsReportedAsZeroOneOrTwo) {
    struct Case {
        bool pixel;
        int kind;
        long n;
    } cases[] = {
        {false, DOC_DRAWING, 0}, {true, DOC_DRAWING, 1}, {false, DOC_IMAGE, 1}, {true, DOC_IMAGE, 2}};
    for (const Case& c : cases) {
        gfx->modeFlags = c.pixel ? uint32_t{MF_PIXEL_EDIT} : 0u;
        gfx->docKind = c.kind;
        run(grEdittingPix);
        EXPECT_EQ(ints(), std::vector<long>{c.n});
    }
}

TEST_F(ViewBuiltins, TheNewestPartOrItsError) {
    char text[1025];
    StrGet(GE_MSG_NO_NEWEST_PART, text);
    EXPECT_EQ(run(grGetNewestPart), text);
    EXPECT_EQ(ints(), std::vector<long>{0});
    thing* t = boxThing(RECT, 0, 0, 100, 100);
    t->id = 42;
    gfx->newestPart = t;
    EXPECT_EQ(run(grGetNewestPart), "");
    EXPECT_EQ(ints(), std::vector<long>{42});
}

TEST_F(ViewBuiltins, ABlendNeedsTwoMarkedShapes) {
    // Shapes on the page, marked as a click marks them.
    auto shape = [&](int x0, int x1) {
        thing* t = boxThing(RECT, x0, x0, x1, x1);
        tAddToGroup(gfx, gfx->rootGroup, t, -1);
        markPart(gfx, t, 1, 1);
    };
    shape(0, 100);
    ASSERT_EQ(gfx->markCount, 1);
    const int before = rootData()->nitems;
    EXPECT_EQ(run(grLerp, nums({3})), "");
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(rootData()->nitems, before);

    // Two marked: the first marked one blends into the other, never into itself.
    shape(500, 900);
    ASSERT_EQ(gfx->markCount, 2);
    EXPECT_EQ(run(grLerp, nums({3})), "");
    // The two shapes and the steps between them become one group.
    ASSERT_EQ(rootData()->nitems, 1);
    EXPECT_EQ(rootData()->items[0]->type, GROUP);
}

TEST_F(ViewBuiltins, TheSmallReports) {
    EXPECT_EQ(run(grIsBg), "");
    EXPECT_EQ(ints(), std::vector<long>{0});
    for (Handler h : {grLegend, grBgIsPrinting}) {
        EXPECT_EQ(run(h, nums({1})), "");
        EXPECT_EQ(result, nullptr);
    }
    run(grUdoInfo);
    ASSERT_TRUE(KvIsArray(result));
    EXPECT_EQ(KvArrayElement(result, 0), nullptr);
    EXPECT_EQ(KvIntFromArray(result, 1), 0);

    gfx->modeFlags |= MF_PIXEL_EDIT;
    run(grGetColorAttrs);
    EXPECT_EQ(KvArraySize(result), 6);
    EXPECT_EQ(ints()[2], 0);
    gfx->modeFlags &= ~MF_PIXEL_EDIT;
    gfx->newAttr.fillFg = C_RED;
    gfx->newAttr.fillBg = C_BLUE;
    gfx->newAttr.lineFillFg = C_BLACK;
    gfx->newAttr.lineFillBg = C_WHITE;
    gfx->newAttr.shadowColor = C_BLUE;
    run(grGetColorAttrs);
    EXPECT_EQ(ints(), (std::vector<long>{C_RED, C_BLUE, C_BLACK, C_WHITE, C_BLUE, 0}));
}

}  // namespace
