/*
 * Checks the default page settings, the profile values laid over them, the separate records of a
 * presentation's views and the conversions between points and page units. The tests share the
 * LifeDoc fixture, whose gfx context they change directly to set up each case. Expected values are
 * literal page units, a thousandth of an inch each, so a changed constant in the settings code
 * shows up here.
 */
#include "core/printset.h"

#include <cmath>

#include "core/life_testing.h"

using PrintSettings = LifeDoc;

TEST_F(PrintSettings, LetterAndMetricDefaultsWithTheirPageOrigin) {
    struct Case {
        // originX and originY are the page corner plus the margin: 59750 + 500 = 60250 across and
        // 58000 + 500 = 58500 down for Letter, 59750 + 394 = 60144 for A4.
        int metric, w, h, m, originX, originY;
    } cases[] = {{0, 8500, 11000, 500, 60250, 58500}, {1, 8267, 11692, 394, 60144, 58394}};
    for (const Case& c : cases) {
        PrintInfo pi{};
        pi.printFlags = PF_LANDSCAPE | PF_CROP_MARKS;
        pi.printerLanguage = 3;
        grInitBasePrint(gfx, &pi, c.metric, 0, 0);
        EXPECT_EQ(pi.pageWidth, c.w);
        EXPECT_EQ(pi.paperWidth, c.w);
        EXPECT_EQ(pi.pageHeight, c.h);
        EXPECT_EQ(pi.paperHeight, c.h);
        EXPECT_EQ(pi.leftMargin, c.m);
        EXPECT_EQ(pi.rightMargin, c.m);
        EXPECT_EQ(pi.topMargin, c.m);
        EXPECT_EQ(pi.bottomMargin, c.m);
        EXPECT_EQ(pi.pageLeft + pi.leftMargin, c.originX);
        EXPECT_EQ(pi.pageTop + pi.topMargin, c.originY);
        EXPECT_EQ(pi.spareC, 100);
        EXPECT_EQ(pi.spareD, 100);
        EXPECT_EQ(pi.printFlags, PF_CROP_MARKS) << "only the landscape bit is cleared";
        EXPECT_EQ(pi.printerLanguage, 3) << "not written";
    }
}

TEST_F(PrintSettings, ProfileOverridesWhenAsked) {
    kvs::setProfile(5300, "8.27");
    kvs::setProfile(5304, "9");  // not less than the paper width: ignored
    kvs::setProfile(5306, "0.3");
    PrintInfo pi{};
    // Without readProfile the stored settings must have no effect, so the width stays 8500.
    grInitBasePrint(gfx, &pi, 0, 0, 0);
    EXPECT_EQ(pi.paperWidth, 8500);
    grInitBasePrint(gfx, &pi, 0, 0, 1);
    // 8.27 inches becomes 8270. The left margin of 9000 is then compared with this new width and
    // refused, which leaves the default 500.
    EXPECT_EQ(pi.paperWidth, 8270);
    EXPECT_EQ(pi.leftMargin, 500);
    EXPECT_EQ(pi.hdrFtr[HF_FINAL].hDistance, 300);
}

TEST_F(PrintSettings, PresentationRecordsAreMadeOnce) {
    grInitPresentationPrint(gfx, 1, 0, 0);
    ASSERT_NE(gfx->notesPrint, nullptr);
    ASSERT_NE(gfx->outlinePrint, nullptr);
    ASSERT_NE(gfx->handoutPrint, nullptr);
    EXPECT_EQ(gfx->notesPrint->pageWidth, 8267);
    EXPECT_EQ(gfx->notesPrint->printerLanguage, 0);
    // grInitBasePrint writes no header distance when the profile is not read, so the 250 comes
    // from geFreeHdrFtr.
    EXPECT_EQ(gfx->notesPrint->hdrFtr[HF_BASE].hDistance, 250);
    EXPECT_EQ(gfx->notesPrint->hdrFtr[HF_ODD].fDistance, 250);
    PrintInfo* notes = gfx->notesPrint;
    // An impossible width serves as a marker: had the second call, now with Letter defaults,
    // touched the record, it would read 8500.
    notes->pageWidth = 1;
    size_t blocks = owned();
    grInitPresentationPrint(gfx, 0, 0, 0);
    EXPECT_EQ(gfx->notesPrint, notes);
    EXPECT_EQ(notes->pageWidth, 1);
    EXPECT_EQ(owned(), blocks);
}

TEST_F(PrintSettings, RecordOfTheCurrentView) {
    grInitPresentationPrint(gfx, 0, 0, 0);
    EXPECT_EQ(grGetPrint(gfx), &gfx->print) << "a drawing";
    gfx->docKind = DOC_PRESENTATION;
    Template tm{};
    gfx->tmpl = &tm;
    struct Case {
        int view;
        PrintInfo* expect;
    } cases[] = {
        {VIEW_SLIDES, &gfx->print},         {VIEW_SLIDE_MASTER, &gfx->print},
        {VIEW_SORTER, &gfx->print},         {VIEW_HANDOUTS, gfx->handoutPrint},
        {VIEW_OUTLINER, gfx->outlinePrint}, {VIEW_OUTLINE_MASTER, gfx->outlinePrint},
        {VIEW_NOTES, gfx->notesPrint},      {VIEW_NOTES_MASTER, gfx->notesPrint},
    };
    for (const Case& c : cases) {
        tm.view = c.view;
        EXPECT_EQ(grGetPrint(gfx), c.expect) << c.view;
    }
    // The loop ended on VIEW_NOTES_MASTER, so the view still asks for the notes record that is now
    // missing.
    gfx->notesPrint = nullptr;  // never made: the base record serves
    EXPECT_EQ(grGetPrint(gfx), &gfx->print);
    // tm is a local of this test; the context must not point at it once the fixture tears down.
    gfx->tmpl = nullptr;
}

TEST_F(PrintSettings, PointsAndPageUnitsRoundAsTheAttributesDo) {
    struct D {
        int dots;
        double points;
    } dots[] = {{7, 0.5}, {-7, -0.5}, {1000, 72.0}, {14, 1.0}, {-14, -1.0}, {0, 0.0}};
    for (const D& d : dots) EXPECT_DOUBLE_EQ(grDotsToPoints(gfx, d.dots), d.points) << d.dots;
    // 0.75 points is first cut to 7 tenths, which is 9.72 units and rounds to 10; rounding it up
    // to 8 tenths would have given 11. 0.05 is cut to nothing, while 0.1 is 1.39 units and gives
    // 1.
    struct P {
        double points;
        int dots;
    } pts[] = {{0.75, 10}, {1.0, 14}, {72.0, 1000}, {-1.0, -14},
               {0.05, 0},  {0.1, 1},  {NAN, 0},     {1e300, INT32_MAX}};
    for (const P& p : pts) EXPECT_EQ(grPointsToDots(gfx, p.points), p.dots) << p.points;
}
