/*
 * Checks the state messages meant for the thin client: a test sets fields of the fixture's gfx,
 * calls the senders and reads back what was recorded. Coded messages come from javaSent, in order
 * of sending or filtered by code, and named calls from kvs::javaCalls. Values are compared slot by
 * slot, and a null slot stands for a part that was left out. A test that works in rounds clears
 * the record in between, so that its indexes start again at 0.
 */
#include <gtest/gtest.h>

#include "core/bitmapfill.h"
#include "core/counts.h"
#include "core/images.h"
#include "core/marks.h"
#include "core/ornmacro.h"
#include "core/pixedstate.h"
#include "core/pixelentries.h"
#include "core/primfix.h"
#include "gfx.h"
#include "kv/texts.h"
#include "kvs_callbyname.h"
#include "kvs_pointer.h"
#include "kvs_toolkit.h"
#include "render/java_testing.h"
#include "render/render.h"

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class JavaState : public JavaDoc {};

TEST_F(JavaState, ViewPreferencesGoOutOnEveryWindow) {
    // Without the window flag the two preference messages still go out and the zoom message does
    // not, so three calls leave two messages.
    gfx->stateFlags &= ~SF_JAVA_WINDOW;
    gfx->modeFlags = MF_RULERS | MF_GUIDES;
    gePackageViewPrefsForJava(gfx);
    gfx->modeFlags |= MF_GRID;
    gePackageViewPrefsForJava(gfx);
    geJavaZoomInfo(gfx);  // the others are not sent without a thin client
    const auto s = javaSent();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].code, JN_VIEW_PREFS);
    // Rulers and guides give 0x10 and 0x40; turning the grid on adds 0x20 to the second message.
    EXPECT_EQ(s[0].value.ints(), (std::vector<int>{0x10 | 0x40, 1000}));
    EXPECT_EQ(s[1].value[0].i, 0x10 | 0x20 | 0x40);

    // The pixel editor's resolution in place of the zoom; zoom to fit.
    gfx->stateFlags |= SF_JAVA_WINDOW;
    kvs::clearJavaMessages();
    // A zoom unlike the usual one, so that a message carrying it instead of the pixel resolution
    // would be noticed.
    gfx->zoomX = 1500;
    gfx->modeFlags = MF_PIXEL_EDIT;
    gfx->drawFlags = DF_FIT_PAGE;
    gePackageViewPrefsForJava(gfx);
    geJavaZoomInfo(gfx);
    const auto p = javaSent();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].value.ints(), (std::vector<int>{0x400 | 0x800, pxGetRez(gfx, gfx->pixed)}));
    // Zoom to fit is -1 in the second slot of the zoom message, while the preferences show it as
    // bit 0x800.
    EXPECT_EQ(p[1].value.ints(), (std::vector<int>{pxGetRez(gfx, gfx->pixed), -1}));
}

TEST_F(JavaState, SelectionSummaryAndCountsByKind) {
    // Called with nothing selected: the value shrinks to the head alone, one slot instead of 26.
    geJavaSelectionChange(gfx);
    thing* r = add(withPath(RECT, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}));
    // The corner radius is what makes this a rounded rectangle, counted in slot 12.
    static_cast<RectData*>(r->data)->xRad = 100;
    markPart(gfx, r, 1, 0);
    gfx->undoKind = 4;
    geJavaSelectionChange(gfx);
    const auto s = javaSent(JN_SELECTION);
    ASSERT_EQ(s.size(), 2u);
    ASSERT_EQ(s[0].value.size(), 1u);
    EXPECT_EQ(s[0].value[0][0].i, 0);
    EXPECT_EQ(s[0].value[0][2].i, 0);
    const JV& m = s[1].value;
    ASSERT_EQ(m.size(), 26u);
    EXPECT_EQ(m[0].ints(), (std::vector<int>{1, objKind(gfx), 4}));  // undo available
    // Kinds with no object are null rather than 0. The one object is counted twice, by its own
    // kind and by the wider class.
    for (size_t i = 1; i < 26; ++i) {
        const bool one = i == 12 || i == 24;  // rounded rectangles, primitive shapes
        EXPECT_EQ(m[i].null(), !one) << i;
        if (one) {
            EXPECT_EQ(m[i].i, 1) << i;
        }
    }
}

TEST_F(JavaState, ModePageTogglesAndOutline) {
    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_SORTER;
    gfx->pages[0].flags = 0x40;
    gePackageModeForJava(gfx);
    gePackagePageInfoForJava(gfx);
    geJavaSendPaleteToggleInfo(gfx, 1, 0, 1, 0);
    geJavaOutlineInfo(gfx);
    const auto s = javaSent();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].value.ints(), (std::vector<int>{2, 3}));
    EXPECT_EQ(s[1].value.ints(), (std::vector<int>{0, 1, -1}));
    // A toggle that is on travels as -1, so 1, 0, 1, 0 arrives as -1, 0, -1, 0.
    EXPECT_EQ(s[2].value.ints(), (std::vector<int>{-1, 0, -1, 0}));
    EXPECT_EQ(s[3].value.ints(), (std::vector<int>{0, 0}));
}

// The limits and margins are sent relative to the page origin, so the origin and margins differ
// between the two axes to catch a mix-up.
TEST_F(JavaState, ScrollBarsCarryRulersAndUnitsAtIndexThree) {
    gfx->winDesc.hScroll = 10;
    gfx->winDesc.hScrollMax = 128000;
    gfx->winDesc.vScroll = 20;
    gfx->winDesc.vScrollMax = 64000;
    gfx->scrollMinX = -1000;
    gfx->scrollMaxX = 9500;
    gfx->scrollMinY = -500;
    gfx->scrollMaxY = 11000;
    gfx->pageOriginX = 500;
    gfx->pageOriginY = 250;
    gfx->print.pageLeft = 0;
    gfx->print.pageWidth = 8500;
    gfx->print.pageTop = 0;
    gfx->print.pageHeight = 11000;
    gfx->print.leftMargin = gfx->print.rightMargin = 1000;
    gfx->print.topMargin = gfx->print.bottomMargin = 500;
    gfx->zoomX = 800;
    gfx->zoomY = 900;
    gfx->milsPerInch = 1000;
    gfx->gridMils = 250;
    gfx->unitMils = 394;
    gfx->unitDecimals = 2;
    char cm[] = "cm";
    gfx->unitName = cm;
    gJavaSetHScroll(gfx);
    gJavaSetVScroll(gfx);
    // The name is a local array, so the pointer is taken back before the array goes out of scope.
    gfx->unitName = nullptr;
    const auto s = javaSent();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].code, JN_HSCROLL);
    EXPECT_EQ(s[0].value[0].i, 10);
    EXPECT_EQ(s[0].value[1].i, 128000);
    // With the origin at 500: -1000 - 500 = -1500 and 9500 - 500 = 9000 for the range, then 1000 -
    // 500 = 500 and 8500 - 1000 - 500 = 7000 for the margins.
    EXPECT_EQ(s[0].value[2].ints(), (std::vector<int>{800, -1500, 9000, 500, 7000}));
    EXPECT_EQ(s[1].code, JN_VSCROLL);
    EXPECT_EQ(s[1].value.size(), 4u);
    // The same sums with the origin at 250: -750 and 10750 for the range, 500 - 250 = 250 and
    // 11000 - 500 - 250 = 10250 for the margins.
    EXPECT_EQ(s[1].value[2].ints(), (std::vector<int>{900, -750, 10750, 250, 10250}));
    for (const auto& m : s) {
        const JV& u = m.value[3];
        // The fifth unit slot is text, so the four numbers are compared apart from it.
        EXPECT_EQ((std::vector<int>{u[0].i, u[1].i, u[2].i, u[3].i}), (std::vector<int>{1000, 250, 394, 2}));
        EXPECT_EQ(u[4].s, "cm");
    }
}

TEST_F(JavaState, PaletteParts) {
    KvPaletteRecord rec{};
    rec.tool = 8;
    rec.lineWidth = 1, rec.lineStyle = 2, rec.fill = 3, rec.lineFill = 4;
    rec.startArrow = 5, rec.endArrow = 6, rec.lineStyle2 = 7;
    rec.fillFore = 8, rec.fillBack = 9, rec.lineFore = 10, rec.lineBack = 11, rec.shadowColor = 12;
    gJavaSetPalette(gfx, &rec, 1, 1, 1);  // no part list
    char* none[1] = {nullptr};
    rec.parts = none;
    gJavaSetPalette(gfx, &rec, 1, 0, 0);  // a list with no names
    char a[] = "arrow", b[] = "star";
    // The list ends at a null pointer, so two names need three cells.
    char* two[3] = {a, b, nullptr};
    rec.parts = two;
    gJavaSetPalette(gfx, &rec, 1, 1, 0);
    // While this is set the call sends nothing, hence three messages from four calls. It is a
    // global and is put back at once so that other tests are not affected.
    TmAmSE = 1;
    gJavaSetPalette(gfx, &rec, 1, 1, 1);
    TmAmSE = 0;
    const auto s = javaSent(JN_PALETTE);
    ASSERT_EQ(s.size(), 3u);
    // No part list at all goes out as an empty array, while a list whose first name is null goes
    // out as a null slot.
    EXPECT_EQ(s[0].value[0].kind, 5);
    EXPECT_EQ(s[0].value[0].size(), 0u);
    EXPECT_EQ(s[0].value[1].i, 8);
    EXPECT_TRUE(s[0].value[2].null());
    EXPECT_EQ(s[0].value[3].ints(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(s[0].value[4].size(), 7u);
    EXPECT_TRUE(s[1].value[0].null());
    EXPECT_TRUE(s[1].value[1].null());
    EXPECT_TRUE(s[1].value[3].null());
    ASSERT_EQ(s[2].value[0].size(), 2u);
    EXPECT_EQ(s[2].value[0][1].s, "star");
}

TEST_F(JavaState, RibbonColours) {
    char n0[] = "Red", n1[] = "None", k0[] = "gp_color", k1[] = "gp_ncolr";
    char* names[2] = {n0, n1};
    char* kinds[2] = {k0, k1};
    unsigned int c1[2] = {0x010000ffu, 0}, c2[2] = {0x01ff0000u, 0x01000000u};
    // Expected as the first value of slot 3, which shows that the current settings travel along
    // with the colours.
    gfx->paletteAttr.settings[2] = 5;  // the width cell
    gJavaSetColors(gfx, 2, names, kinds, c1, c2);
    const auto s = javaSent(JN_PALETTE);
    ASSERT_EQ(s.size(), 1u);
    const JV& v = s[0].value;
    EXPECT_TRUE(v[0].null() && v[1].null() && v[4].null());
    EXPECT_EQ(v[2][0][0].s, "Red");
    EXPECT_EQ(v[2][1][1].s, "gp_ncolr");
    // The red and blue bytes change places and a top byte of 1 becomes 0xff: 0x010000ff turns into
    // 0xffff0000 and 0x01ff0000 into 0xff0000ff. A word of 0 stays 0.
    EXPECT_EQ(v[2][2].ints(), (std::vector<int>{static_cast<int>(0xffff0000u), 0}));
    EXPECT_EQ(v[2][3].ints(),
              (std::vector<int>{static_cast<int>(0xff0000ffu), static_cast<int>(0xff000000u)}));
    EXPECT_EQ(v[3][0].i, 5);
}

TEST_F(JavaState, RightButtonMenu) {
    const char* labels[2] = {"Undo", "Cut"};
    const char* macros[2] = {"GR_UNDO@", "GR_CUT@"};
    const char* extra[2] = {nullptr, nullptr};
    const int enabled[2] = {1, 0};
    gJavaSetRmInfo(gfx, 2, labels, macros, extra, enabled);
    const auto s = javaSent(JN_RM_INFO);
    ASSERT_EQ(s.size(), 1u);
    ASSERT_EQ(s[0].value.size(), 2u);
    const JV& cut = s[0].value[1];
    EXPECT_EQ(cut[0].s, "Cut");
    EXPECT_EQ(cut[1].s, "GR_CUT@");
    // A null extra string is kept as a null slot, so the enabled state stays at index 3.
    EXPECT_TRUE(cut[2].null());
    EXPECT_EQ(cut[3].i, 0);
    EXPECT_EQ(s[0].value[0][3].i, 1);
}

TEST_F(JavaState, MenuLabels) {
    kvs::setMacroByName("grUpdate@", 0, "Update");
    kvs::setMacroByName("grSave_As@", 3, "never");  // fails: the item stays as it was
    geJavaSetDlgLabels(gfx);
    // Reads the record afresh at each use, so it stays valid after the messages are cleared.
    auto items = [] {
        std::vector<std::vector<std::string>> v;
        for (const auto& c : kvs::javaCalls())
            if (c.name == "JVSetMenuItem") v.push_back(c.texts);
        return v;
    };
    // All ten label macros are tried, but only the one that succeeds here changes a menu item.
    EXPECT_EQ(kvs::macrosCalledByName().size(), 10u);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0], (std::vector<std::string>{"GR_SAVE_DLG@", "Update", "Update"}));

    // Either flag alone must add the delete item. The macro results outlast the clearing, so the
    // update item is still first and the delete item second.
    for (uint32_t flag : {DI_READONLY, DI_CHILD_T}) {
        kvs::clearJavaMessages();
        gfx->docInfo.flags = flag;
        geJavaSetDlgLabels(gfx);
        ASSERT_EQ(items().size(), 2u);
        EXPECT_EQ(items()[1], (std::vector<std::string>{"GR_DELETE_DOC_DLG@", XLT("Delete"), "(null)"}));
        EXPECT_EQ(kvs::javaCalls().back().ints, (std::vector<long>{1}));
    }
}

TEST_F(JavaState, WindowAnnouncementAndReload) {
    // With a scale of 1 to 10, the size 3000 by 2000 must arrive as 300 by 200.
    kvs::setPointScale(1, 10);
    kvs::clearPointModes();
    GEJavaNewWindow(gfx, "Drawing", -2, 3000, 2000);
    EXPECT_EQ(kvs::pointModes(), std::vector<int>{1});  // the size goes as a pair, mode 1
    GEJavaReloadWindow(gfx, "Drawing", 7, 100, 50);
    std::vector<std::string> names;
    for (const auto& c : kvs::javaCalls()) names.push_back(c.name);
    // The display information is set for a new window only; a reload sends the menu bar and the
    // notice.
    EXPECT_EQ(names,
              (std::vector<std::string>{"JavaXmitMenuBar", "KvSetJavaDisplayInfo", "KvJavaInitOrReloadNotify",
                                        "JavaXmitMenuBar", "KvJavaInitOrReloadNotify"}));
    const auto& c = kvs::javaCalls();
    EXPECT_EQ(c[0].ints, (std::vector<long>{-2, 0}));
    EXPECT_EQ(c[1].ints, (std::vector<long>{PELLpid(), 1}));
    EXPECT_EQ(c[2].ints, (std::vector<long>{-2, GEOrnMacroId(0), 300, 200, 0, 15, 0}));
    EXPECT_EQ(c[2].texts[0], "Drawing");
    // The last number of the notice tells the two apart: 0 for a new window, 1 for a reload.
    EXPECT_EQ(c[4].ints.back(), 1);
    EXPECT_EQ(kvs::macrosCalledByName(), (std::vector<std::string>{"POST_GE_IMAGES$", "POST_GE_IMAGES$"}));
}

TEST_F(JavaState, WindowSizeWhenTheTaskRunsForTheClient) {
    gfx->javaWinW = 640;
    gfx->javaWinH = 480;
    int w = 0, h = 0;
    // Before the process is marked as running for the client, the call returns 0 and leaves the
    // outputs alone, although the sizes are already stored.
    EXPECT_EQ(gJavaGetWindowSize(gfx, &w, &h), 0);
    EXPECT_EQ(w, 0);
    kvs::setJavaBased(gfx->pid, true);
    EXPECT_EQ(gJavaGetWindowSize(gfx, &w, &h), 1);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
}

}  // namespace
