/*
 * Runs the page settings builtins on a real document and checks the record, the page origin, the
 * pending undo step and the toolkit calls they leave behind. Most tests build a settings array,
 * pass it through a handler and then read the fields directly or through the matching query.
 * Rescaling is also tested by calling grRescalePage itself with known rectangles. The fixture sets
 * up the print record and the origin afresh for each test, and tests that loop over cases reset
 * what the previous case changed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "commands/undo.h"
#include "core/dispose.h"
#include "core/memory.h"
#include "core/printset.h"
#include "kv/data.h"
#include "kvs_calls.h"
#include "kvs_masters.h"
#include "msgids.h"
#include "pages/pages.h"
#include "pages/templates.h"

namespace {

class PageSetup : public HandlerDoc {
protected:
    // The origin is computed here as the builtins compute it, so a later move comes from the
    // settings under test and not from a mismatch at the start.
    void SetUp() override {
        HandlerDoc::SetUp();
        openWindow();
        grInitBasePrint(gfx, &gfx->print, 0, 0, 0);
        gfx->pageOriginX = gfx->print.pageLeft + gfx->print.leftMargin;
        gfx->pageOriginY = gfx->print.pageTop + gfx->print.topMargin;
    }
    // [mode, view, settings]
    static DataPtr setting(long mode, DataPtr settings) {
        // Each add call returns the array to use from then on, so its result is assigned back.
        DataPtr a = KvMakeArray(0);
        a = KvAddIntToArray(a, 0, mode);
        a = KvAddIntToArray(a, 1, 1);
        return KvAddDataToArray(a, 2, settings);
    }
    // A settings array with element i set to v and the rest missing.
    static DataPtr only(long i, double v) { return KvAddFloatToArray(KvMakeArray(0), i, v); }
    // Counts the polylines sent to the toolkit so far, as a sign of drawing; only a difference
    // between two readings means anything.
    static size_t pictures() { return kvs::callsOf<kvs::TmPolylineCall>().size(); }
};

TEST_F(PageSetup, ANewLetterDrawingReportsItsDefaults) {
    // No argument is passed, so the current view's record is reported.
    run(grGetPrintInfo);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(KvArraySize(result), 16);
    EXPECT_DOUBLE_EQ(KvFloatFromArray(result, 0), 11.0);
    EXPECT_DOUBLE_EQ(KvFloatFromArray(result, 1), 8.5);
    EXPECT_STREQ(KvStrPtrFromArray(result, 11), "PostScript");
    EXPECT_DOUBLE_EQ(KvFloatFromArray(result, 12), 0.0);
    EXPECT_DOUBLE_EQ(KvFloatFromArray(result, 13), 0.0);
    EXPECT_DOUBLE_EQ(KvFloatFromArray(result, 14), 8.5);
    EXPECT_DOUBLE_EQ(KvFloatFromArray(result, 15), 11.0);
    // The flags must come back as integers, unlike the lengths around them.
    for (long i : {7, 8, 9, 10}) EXPECT_TRUE(KvIsInt(KvArrayElement(result, i))) << i;
}

// The new margins are a layout change, so the origin moves and the screen is redrawn, but method 0
// leaves the box and records no print settings step.
TEST_F(PageSetup, MarginsMoveTheOriginWithoutRescalingInModeZero) {
    thing* box = add(boxThing(RECT, 60000, 60000, 61000, 61000));
    const GRect before = box->box;
    const int32_t x = gfx->print.pageLeft, y = gfx->print.pageTop;
    const size_t drawn = pictures();
    DataPtr s = KvMakeArray(0);
    long i = 0;
    // The order is paper height, paper width, then top, bottom, left and right margins; 2.0 inches
    // is stored as 2000.
    for (double v : {11.0, 8.5, 2.0, 2.0, 2.0, 2.0}) s = KvAddFloatToArray(s, i++, v);
    EXPECT_EQ(run(grSetPrintInfo, setting(0, s)), "");
    EXPECT_EQ(gfx->print.topMargin, 2000);
    EXPECT_EQ(gfx->pageOriginX, x + 2000);
    EXPECT_EQ(gfx->pageOriginY, y + 2000);
    EXPECT_EQ(box->box, before);
    EXPECT_NE(gfx->undoKind, UNDO_PRINT_INFO_MODIFY);
    EXPECT_GT(pictures(), drawn);  // the screen was drawn again
    EXPECT_EQ(pokes(POKE_PRINT), 1u);
}

// Each row sets a single element. Values that fit are stored in document units, with the page
// position counted from its default corner; the others must leave the old value.
TEST_F(PageSetup, ValuesAreConvertedAndOutOfRangeOnesSkipped) {
    const PrintInfo was = gfx->print;
    struct Case {
        long index;
        double value;
        int32_t PrintInfo::*field;
        int32_t stored;
    } cases[] = {
        {12, 200.0, &PrintInfo::pageLeft, was.pageLeft},  // beyond the drawing space
        {12, -1.0, &PrintInfo::pageLeft, 58750},
        {13, 0.5, &PrintInfo::pageTop, 58500},
        {0, -2.0, &PrintInfo::paperHeight, was.paperHeight},  // below 0
        {1, 1e300, &PrintInfo::paperWidth, was.paperWidth},   // past the int range
        {6, 1.25, &PrintInfo::bleed, 1250},
        {14, 129.0, &PrintInfo::pageWidth, was.pageWidth},
    };
    for (const Case& c : cases) {
        // Starting again from the saved record keeps one case's value from hiding a failure in the
        // next.
        gfx->print = was;
        EXPECT_EQ(run(grSetPrintInfo, setting(0, only(c.index, c.value))), "");
        EXPECT_EQ(gfx->print.*(c.field), c.stored) << c.index << " " << c.value;
    }
    gfx->print = was;
    // The settings are a plain integer here and not an array, which is the one input answered with
    // an error.
    EXPECT_EQ(run(grSetPrintInfo, setting(0, KvMakeIntData(3))), catalogue(GE_MSG_NOT_PRINT_SETTINGS));
    // Language and flags.
    DataPtr s = KvAddStrToArray(KvMakeArray(0), 11, "PCL5");
    // Any number but 0 turns a flag on; it reads back below as 1, not 5.
    s = KvAddIntToArray(s, 7, 5);
    EXPECT_EQ(run(grSetPrintInfo, setting(0, s)), "");
    EXPECT_EQ(gfx->print.printerLanguage, 3);
    EXPECT_TRUE(gfx->print.printFlags & PF_LANDSCAPE);
    run(grGetPrintInfo, ints({1}));
    EXPECT_STREQ(KvStrPtrFromArray(result, 11), "PCL5");
    EXPECT_EQ(KvIntFromArray(result, 7), 1);
    // Elements 8, 9 and 10 are flag bits 1, 2 and 0, each alone.
    const struct {
        long index;
        uint32_t bit;
    } flags[] = {{8, PF_CROP_MARKS}, {9, PF_REG_MARKS}, {10, PF_BORDER}};
    for (const auto& f : flags) {
        gfx->print = was;
        EXPECT_EQ(run(grSetPrintInfo, setting(0, only(f.index, 1))), "");
        // Masked to these three bits, so the orientation does not matter, and equality shows that
        // the other two stayed off.
        EXPECT_EQ(gfx->print.printFlags & (PF_CROP_MARKS | PF_REG_MARKS | PF_BORDER), f.bit) << f.index;
        run(grGetPrintInfo, ints({1}));
        for (const auto& g : flags) EXPECT_EQ(KvIntFromArray(result, g.index), g.index == f.index) << f.index;
    }
    // A margin past the drawing area is cut back to it.
    gfx->print = was;
    // 20 inches is 20000, cut to the page width of 8500; that leaves no room for the right margin.
    EXPECT_EQ(run(grSetPrintInfo, setting(0, only(4, 20.0))), "");
    EXPECT_EQ(gfx->print.leftMargin, gfx->print.pageWidth);
    EXPECT_EQ(gfx->print.rightMargin, 0);
}

TEST_F(PageSetup, TheSameValuesDropTheUndoAndRebuildNoMasters) {
    thing* box = add(boxThing(RECT, 60000, 60000, 61000, 61000));
    (void)box;
    // A pending step is needed first, or its removal could not be seen.
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    const size_t masters = kvs::mastersCalls().size();
    run(grGetPrintInfo);
    // The query's own output goes back in as settings, which also proves that every value survives
    // the trip through inches. Method 3 would stretch the contents if any layout field differed.
    DataPtr same = KvCopyData(result);
    EXPECT_EQ(run(grSetPrintInfo, setting(3, same)), "");
    EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);
    EXPECT_EQ(kvs::mastersCalls().size(), masters);
}

// Of the four print flags only the orientation changes the page layout: it alone keeps the
// pending step and rebuilds a presentation's masters.
TEST_F(PageSetup, OnlyTheOrientationFlagIsALayoutChange) {
    gfx->docKind = DOC_PRESENTATION;
    // Masters are rebuilt only when the document has a template.
    grCreateTemplate(gfx);
    for (long i : {7L, 8L, 9L, 10L}) {
        SCOPED_TRACE(i);
        const bool layout = i == 7;
        // Turning the flag on and then off changes it both times, so the orientation must count as
        // a layout change in both passes.
        for (long on : {1L, 0L}) {
            setUndo(gfx, UNDO_DATA_CHANGE, 1);
            const size_t masters = kvs::mastersCalls().size();
            EXPECT_EQ(run(grSetPrintInfo, setting(3, KvAddIntToArray(KvMakeArray(0), i, on))), "");
            EXPECT_EQ(gfx->undoKind != UNDO_NOTHING, layout) << on;
            EXPECT_EQ(kvs::mastersCalls().size() > masters, layout) << on;
            // Clears the step so that the next pass starts with none pending.
            setUndo(gfx, UNDO_NOTHING, 0);
        }
    }
}

// The old rectangle is 1000 by 500 and the new one 4000 by 3000. Method 1 keeps the size at the
// top left, and 2 centres it: (4000 - 1000) / 2 = 1500. Method 3 stretches each axis by itself.
// Method 4 uses the smaller ratio, 4, giving 4000 by 2000 centred from y 500; 5 uses the larger,
// 6, giving 6000 by 3000 from x -1000. Method 6 matches 4 for these sizes.
TEST_F(PageSetup, RescaleModesPlaceTheOldRectangleInTheNewOne) {
    const GRect from{1000, 1000, 1999, 1499}, to{0, 0, 3999, 2999};
    struct Case {
        int method;
        GRect target;
    } cases[] = {
        {1, {0, 0, 999, 499}},     {2, {1500, 1250, 2499, 1749}}, {3, {0, 0, 3999, 2999}},
        {4, {0, 500, 3999, 2499}}, {5, {-1000, 0, 4999, 2999}},   {6, {0, 500, 3999, 2499}},
    };
    for (const Case& c : cases) {
        thing* box = add(boxThing(RECT, from.x0, from.y0, from.x1, from.y1));
        PrintInfo old = gfx->print;
        grRescalePage(gfx, &from, &to, &old, 1, c.method, 1);
        // Points map by the sizes' ratio: the far corner lands one scaled unit inside.
        const double sx = (c.target.x1 - c.target.x0 + 1) / 1000.0,
                     sy = (c.target.y1 - c.target.y0 + 1) / 500.0;
        EXPECT_NEAR(box->box.x0, c.target.x0, 2) << c.method;
        EXPECT_NEAR(box->box.y0, c.target.y0, 2) << c.method;
        // With method 3 the ratio is 4, so the right edge is expected at 999 * 4 = 3996 and not at
        // 3999; the tolerance of 2 allows for rounding.
        EXPECT_NEAR(box->box.x1, c.target.x0 + 999 * sx, 2) << c.method;
        EXPECT_NEAR(box->box.y1, c.target.y0 + 499 * sy, 2) << c.method;
        EXPECT_EQ(gfx->undoKind, UNDO_PRINT_INFO_MODIFY);
        ASSERT_NE(gfx->undoNodes, nullptr);
        setUndo(gfx, UNDO_NOTHING, 0);
        disposeThing(gfx, box, 1);
        // Empties the list by hand after the box is disposed of, so the next method works on its
        // own box alone.
        rootData()->nitems = 0;
    }
    // Mode 0, and an old rectangle without width: nothing moves and nothing is recorded.
    thing* box = add(boxThing(RECT, 1000, 1000, 1999, 1499));
    // Corners are inclusive, so a right edge one below the left means a width of 0; rescaleRect
    // gives such a rectangle when the margins fill the page.
    const GRect flat{1000, 1000, 999, 1499};
    for (auto [r, method] : {std::pair{from, 0}, std::pair{flat, 4}, std::pair{flat, 5}}) {
        PrintInfo old = gfx->print;
        grRescalePage(gfx, &r, &to, &old, 1, method, 1);
        EXPECT_EQ(box->box.x1, 1999);
        EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);
    }
}

TEST_F(PageSetup, RescaleModeBelowZeroStretches) {
    thing* box = add(boxThing(RECT, 60000, 59000, 60999, 59999));
    // Method -1 is taken as 3, and only the page width is given, so the box should widen.
    EXPECT_EQ(run(grSetPrintInfo, setting(-1, only(14, 17.0))), "");
    EXPECT_EQ(gfx->print.pageWidth, 17000);
    EXPECT_EQ(gfx->undoKind, UNDO_PRINT_INFO_MODIFY);
    // The printable width doubled (17000 less the margins against 8500 less them).
    EXPECT_GT(box->box.x1 - box->box.x0, 1500);
    // A mode above 6 is mode 0: the layout changes and nothing is rescaled.
    const GRect stretched = box->box;
    // The width goes back to 8500, which is a layout change again, yet method 7 counts as 0 and
    // the box keeps its stretched size.
    EXPECT_EQ(run(grSetPrintInfo, setting(7, only(14, 8.5))), "");
    EXPECT_EQ(gfx->print.pageWidth, 8500);
    EXPECT_EQ(box->box, stretched);
}

TEST_F(PageSetup, HeadersAndFootersGoWithOnlyTheFlags) {
    PrintInfo& p = gfx->print;
    p.hdrFtr[HF_FIRST].hLineCount = 1;
    // Allocated with the library's own calls, since the handler under test will free these lines.
    p.hdrFtr[HF_FIRST].hLines =
        static_cast<HdrFtrString*>(gloc(gfx, sizeof(HdrFtrString) * HDRFTR_LINE_STRINGS));
    std::memset(p.hdrFtr[HF_FIRST].hLines, 0, sizeof(HdrFtrString) * HDRFTR_LINE_STRINGS);
    p.hdrFtr[HF_FIRST].hLines[0].text = geDupStr(gfx, "Title");
    DataPtr arg = KvAddIntToArray(KvMakeArray(0), 0, 1);
    // Only the three flags are given and no sets, so the old title must be gone and every set must
    // end up empty.
    arg = KvAddDataToArray(arg, 1, ints({1, 0, 1}));
    EXPECT_EQ(run(grSetHdrFtrInfo, arg), "");
    for (const HdrFtrPage& set : p.hdrFtr) {
        EXPECT_EQ(set.hLineCount, 0);
        EXPECT_EQ(set.fLineCount, 0);
    }
    EXPECT_EQ(p.hdrFtrFlags, HFF_EVEN_ODD | HFF_FINAL);
    EXPECT_EQ(gfx->undoKind, UNDO_PRINT_INFO_MODIFY);
    run(grGetHdrFtrInfo, ints({1}));
    ASSERT_GE(KvArraySize(result), 3);
    EXPECT_EQ(KvIntFromArray(result, 0), 1);
    EXPECT_EQ(KvIntFromArray(result, 1), 0);
    EXPECT_EQ(KvIntFromArray(result, 2), 1);
    // No array: the headers and footers stay.
    EXPECT_EQ(run(grSetHdrFtrInfo, ints({1, 5})), "");
    EXPECT_EQ(p.hdrFtrFlags, HFF_EVEN_ODD | HFF_FINAL);
}

}  // namespace
