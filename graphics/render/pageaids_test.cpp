// The page and its aids: intersections, print modes, guides, the grids' geometry and limits, and
// a drawing page painted on the server and checked at sample pixels.
#include "core/pictures_testing.h"
#include "render/drawing_testing.h"
#include "render/render.h"

namespace {

class PageAids : public DrawDoc {
protected:
    void SetUp() override {
        DrawDoc::SetUp();
        PrintInfo& p = gfx->print;
        p.pageLeft = 0;
        p.pageTop = 0;
        p.pageWidth = 2000;
        p.pageHeight = 1500;
        p.leftMargin = p.topMargin = p.rightMargin = p.bottomMargin = 200;
        p.paperWidth = 1200;
        p.paperHeight = 900;
        gfx->gridMils = 250;
    }
};

TEST_F(PageAids, RectanglesIntersectWhenTheyTouchAndPrintModesChooseTheirSettings) {
    const GRect a{0, 0, 10, 10};
    GRect out{-1, -1, -1, -1};
    const GRect touching{10, 10, 20, 20};
    EXPECT_EQ(vectorsIntersect(gfx, &a, &touching, &out), 1);
    EXPECT_EQ(out.x0, 10);
    EXPECT_EQ(out.y0, 10);
    EXPECT_EQ(out.x1, 10);
    EXPECT_EQ(out.y1, 10);
    const GRect apart{11, 0, 20, 10};
    EXPECT_EQ(vectorsIntersect(gfx, &a, &apart, &out), 0);
    EXPECT_EQ(out.x0, 10);  // unchanged

    PrintInfo handouts{}, outline{}, notes{};
    gfx->handoutPrint = &handouts;
    gfx->outlinePrint = &outline;
    gfx->notesPrint = &notes;
    gfx->docKind = DOC_PRESENTATION;
    Template tm{};
    tm.view = VIEW_NOTES;
    gfx->tmpl = &tm;
    EXPECT_EQ(getPrintInfoFromMode(gfx, 9), &gfx->print);
    EXPECT_EQ(getPrintInfoFromMode(gfx, 4), &handouts);
    EXPECT_EQ(getPrintInfoFromMode(gfx, 6), &outline);
    EXPECT_EQ(getPrintInfoFromMode(gfx, 10), getPrintInfoFromMode(gfx, -1));
    EXPECT_EQ(getPrintInfoFromMode(gfx, 10), &notes);
    gfx->tmpl = nullptr;
}

TEST_F(PageAids, GuidesMoveByTheirOffsetsAndCentreInTheWindow) {
    EXPECT_EQ(gr_get_x_guide(gfx), 1000);
    EXPECT_EQ(gr_get_y_guide(gfx), 750);
    gr_set_guides(gfx, 100, 0);
    gr_set_guides(gfx, 100, 0);
    EXPECT_EQ(gr_get_x_guide(gfx), 1200);
    EXPECT_EQ(gr_get_y_guide(gfx), 750);
    // The middle of a 3000 by 2000 window at 100 %: (0 + 3000) div 2, (0 + 2000) div 2.
    gr_init_guides(gfx);
    EXPECT_EQ(gr_get_x_guide(gfx), 1500);
    EXPECT_EQ(gr_get_y_guide(gfx), 1000);
    const int32_t x = gfx->print.spareA, y = gfx->print.spareB;
    gr_init_guides(gfx);  // already centred: nothing changes
    EXPECT_EQ(gfx->print.spareA, x);
    EXPECT_EQ(gfx->print.spareB, y);
}

TEST_F(PageAids, TheDottedGridRunsOneStepBeyondTheAreaAndStopsShortOfThePrintableEdge) {
    static char shell[1];
    gfx->shell = shell;
    kvs::clearToolkitCalls();
    const GRect print{0, 0, 1799, 1299};
    const GRect area{0, 0, 1000, 500};
    drawDottedGrid(gfx, &area, &print);
    auto dots = kvs::callsOf<kvs::KvDrawPointsCall>();
    ASSERT_EQ(dots.size(), 1u);
    // Columns 0, 250, ..., 1250 and rows 0, 250, 500, 750.
    EXPECT_EQ(dots[0].count, 6 * 4);
    // The left and top lie on the printable edge, 20 units in.
    EXPECT_EQ(dots[0].left, 20);
    EXPECT_EQ(dots[0].right, 1000);
    EXPECT_EQ(dots[0].top, 20);
    EXPECT_EQ(dots[0].bottom, 500);
    gfx->shell = nullptr;
}

TEST_F(PageAids, TheSolidGridIsOnePolylineOfTwiceRowsPlusTwiceColumnsLessOne) {
    static char shell[1];
    gfx->shell = shell;
    gfx->gridMils = 500;
    kvs::clearToolkitCalls();
    const GRect print{-100, -100, 5000, 5000};
    const GRect area{0, 0, 200, 600};  // snapped to 0 and (0, 500): columns 0, 500; rows 0, 500, 1000
    drawSolidGrid(gfx, &area, &print);
    auto lines = kvs::callsOf<kvs::KvDrawLinesCall>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].count, 9);
    gfx->shell = nullptr;
}

TEST_F(PageAids, NoGridForAStepThatIsNotPositiveOrFinerThanADevicePixelOrInTheSorter) {
    static char shell[1];
    gfx->shell = shell;
    gfx->modeFlags |= MF_GRID | MF_DOTTED_GRID;
    for (int step : {0, -250, 1}) {
        gfx->gridMils = step;
        kvs::clearToolkitCalls();
        drawForeground(gfx, &gfx->winRect);
        EXPECT_EQ(kvs::countCalls("KvDrawPoints"), 0u) << step;
    }
    gfx->gridMils = 250;
    kvs::clearToolkitCalls();
    drawForeground(gfx, &gfx->winRect);
    EXPECT_EQ(kvs::countCalls("KvDrawPoints"), 1u);
    // Far off at a high zoom every grid place needs more than 16 bits: nothing wraps back.
    gfx->zoomX = gfx->zoomY = 64000;
    gfx->scrollX = 1000;
    gfx->scrollY = 1000;
    gfx->print.pageWidth = gfx->print.pageHeight = 128000;
    kvs::clearToolkitCalls();
    drawForeground(gfx, &gfx->winRect);
    for (const auto& c : kvs::callsOf<kvs::KvDrawPointsCall>()) EXPECT_GT(c.count, 0);
    gfx->zoomX = gfx->zoomY = 1000;
    gfx->scrollX = gfx->scrollY = 0;
    gfx->print.pageWidth = 2000;
    gfx->print.pageHeight = 1500;
    gfx->modeFlags |= MF_PAGE_GRID | MF_GUIDES;
    gfx->docKind = DOC_PRESENTATION;
    for (int view : {VIEW_SORTER, VIEW_OUTLINER}) {
        gfx->viewMode = view;
        kvs::clearToolkitCalls();
        drawForeground(gfx, &gfx->winRect);
        drawGuides(gfx, &gfx->winRect, 1, 1, 0, 0);
        EXPECT_EQ(kvs::toolkitCalls().size(), 0u) << view;
    }
    gfx->shell = nullptr;
}

TEST_F(PageAids, ADrawingPageShowsDeskBorderMarginsGridPrintGridAndGuides) {
    if (!window()) GTEST_SKIP() << "no X server";
    gfx->print.pageLeft = 200;
    gfx->print.pageTop = 100;
    gfx->modeFlags |= MF_GRID | MF_DOTTED_GRID | MF_PAGE_GRID | MF_GUIDES;
    gfx->pageOriginX = 200;
    gfx->pageOriginY = 100;
    drawBackground(gfx, &gfx->winRect);
    drawForeground(gfx, &gfx->winRect);
    expectPicture(gfx->shell, "render", "page-aids-dotted.png");
    const uint32_t white = 0xffffffu;
    // The desk right of and below the page is not white; the page inside the margins is.
    EXPECT_NE(at(2600, 1800), white);
    EXPECT_EQ(at(700, 500), white);
    // The page border (set, 27 wide) at the page's left edge.
    EXPECT_EQ(at(205, 800), 0x000000u);
    // A grid dot at a grid point inside the printable area: (200 + 250 × 3, 100 + 250 × 2).
    EXPECT_EQ(at(950, 600), kvs::kGridDotColor);
    // The vertical guide at the page centre x = 1200 is drawn over the white page.
    EXPECT_NE(at(1200, 450), white);

    // The solid grid instead draws grid lines.
    gfx->modeFlags &= ~(MF_DOTTED_GRID | MF_PAGE_GRID | MF_GUIDES);
    drawBackground(gfx, &gfx->winRect);
    drawForeground(gfx, &gfx->winRect);
    expectPicture(gfx->shell, "render", "page-aids-solid.png");
    EXPECT_EQ(at(700, 600), kvs::kGridLineColor);
    EXPECT_EQ(at(825, 650), white);
}

}  // namespace
