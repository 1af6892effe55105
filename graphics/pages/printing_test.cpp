#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "core/memory.h"
#include "core/printset.h"
#include "kv/mailhost.h"
#include "kv/toolkit.h"
#include "kvs_mailhost.h"
#include "kvs_toolkit.h"
#include "pages/print_testing.h"
#include "pages/textthings.h"

namespace {

using Printing = PrintDoc;

TEST_F(Printing, APosterIsCutIntoTilesAndEmptyTilesEmitNoSheet) {
    g->print.pageWidth = 17000;
    g->print.pageHeight = 22000;
    GePrintTiles t = grPrintTiles(&g->print);
    EXPECT_EQ(t.columns, 3);  // ceil(16 / 7.5)
    EXPECT_EQ(t.rows, 3);     // ceil(21 / 10)
    // Things in the first and the last tile only.
    rect(0, 1000, 1000, 2000, 2000, red);
    rect(0, 15600, 20600, 16000, 21000, red);
    ASSERT_EQ(print(), 0) << e1 << ":" << e2;
    EXPECT_EQ(sheets(), 2u);
    // The empty tiles keep their numbers: sheet 9 is the last tile.
    ASSERT_EQ(print(print_pages, 0, 9, 9), 0);
    EXPECT_EQ(sheets(), 1u);
    ASSERT_EQ(print(print_pages, 0, 2, 8), 0);
    EXPECT_EQ(sheets(), 0u);
}

TEST_F(Printing, ATileEndsAtItsOwnRightEdge) {
    g->print.pageWidth = 17000;
    // Between the first tile's right edge and one inner margin further: the second tile's.
    rect(0, 8100, 1000, 8400, 2000, red);
    ASSERT_EQ(print(), 0);
    ASSERT_EQ(sheets(), 1u);
    g->scrollX = g->print.pageLeft;
    g->scrollY = g->print.pageTop;
    thing* t = static_cast<GroupData*>(g->pages[0].root.data)->items[0];
    EXPECT_EQ(in_print_area(g, t, &g->print), 0);
    g->scrollX = g->print.pageLeft + 7500;
    EXPECT_EQ(in_print_area(g, t, &g->print), 1);
}

TEST_F(Printing, ARangeOfOneTilePagesPrintsOnlyItsSheets) {
    for (int p = 0; p < 3; ++p) rect(p, 1000, 1000, 3000, 3000, red);
    ASSERT_EQ(print(print_pages, 0, 2, 2), 0);
    EXPECT_EQ(sheets(), 1u);
    EXPECT_EQ(pdfPages(kvs::lastPrintFile()), 1);
    ASSERT_EQ(print(print_pages, 0, 3, 1), 0);  // first after last
    EXPECT_EQ(sheets(), 0u);
    ASSERT_EQ(print(), 0);
    EXPECT_EQ(pdfPages(kvs::lastPrintFile()), 3);
}

TEST_F(Printing, MarginsAsLargeAsThePaperPrintNothing) {
    rect(0, 1000, 1000, 3000, 3000, red);
    g->print.leftMargin = g->print.rightMargin = 5000;
    EXPECT_EQ(grPrintTiles(&g->print).columns, 0);
    ASSERT_EQ(print(), 0);
    EXPECT_EQ(sheets(), 0u);
}

TEST_F(Printing, ShadowsReachingIntoTheTileCount) {
    g->scrollX = g->print.pageLeft;
    g->scrollY = g->print.pageTop;
    // Just right of the tile (its right edge is 8000 from the page corner).
    thing* t = rect(0, 8100, 1000, 8400, 2000, red);
    auto shadow = [&](int kind, int dx) {
        t->attr.mask0 |= A0_SHADOW_TYPE | A0_SHADOW_X_OFFSET | A0_SHADOW_Y_OFFSET;
        t->attr.shadowType = kind;
        t->attr.shadowXOffset = dx;
        t->attr.shadowYOffset = 0;
    };
    EXPECT_EQ(in_print_area(g, t, &g->print), 0);
    shadow(1, -200);
    EXPECT_EQ(in_print_area(g, t, &g->print), 1);
    shadow(1, 200);
    EXPECT_EQ(in_print_area(g, t, &g->print), 0);
    shadow(3, 200);  // embossed: the offset counts on both sides
    EXPECT_EQ(in_print_area(g, t, &g->print), 1);
}

TEST_F(Printing, BackShadowsLieUnderEveryThing) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    // The first thing is red; the second's shadow (blue) falls on it.
    rect(0, 1000, 1000, 3000, 3000, red);
    thing* b = rect(0, 3500, 1000, 5000, 3000, white);
    b->attr.mask0 |= A0_SHADOW_TYPE | A0_SHADOW_COLOR | A0_SHADOW_X_OFFSET | A0_SHADOW_Y_OFFSET;
    b->attr.shadowType = 1;
    b->attr.shadowColor = blue;
    b->attr.shadowXOffset = -1000;
    b->attr.shadowYOffset = 500;
    calcExtents(g, b);
    ASSERT_EQ(print(), 0);
    Raster r = rasterise(kvs::lastPrintFile(), 1);
    ASSERT_GT(r.w, 0);
    const int ox = 0, oy = 0;  // sheet corner = page corner for a one-tile page
    EXPECT_TRUE(reddish(r.at(ox + 2700, oy + 2000))) << std::hex << r.at(ox + 2700, oy + 2000);
    // The shadow shows where nothing covers it.
    const uint32_t s = r.at(ox + 3200, oy + 3300);
    EXPECT_FALSE(paper(s)) << std::hex << s;
}

TEST_F(Printing, NotesOfAPageWithoutNotesPrintItsThings) {
    rect(0, 1000, 1000, 3000, 3000, red);
    g->pages[0].notes = nullptr;
    ASSERT_EQ(print(print_notes), 0);
    EXPECT_EQ(sheets(), 1u);
}

struct Handouts : PrintDoc {
    void SetUp() override {
        PrintDoc::SetUp();
        g->docKind = DOC_PRESENTATION;
        grCreateTemplate(g);
        grInitPresentationPrint(g, 0, 0, 0);
        ASSERT_NE(g->handoutPrint, nullptr);
        letter(g->handoutPrint);
        while (g->pageCount < 7) gAppendPage(g);
    }
};

TEST_F(Handouts, SheetsFollowTheClampedRange) {
    const struct {
        int kind, all, first, last;
        size_t sheets;
    } cases[] = {
        {print_handouts_3, 1, 0, 0, 3},  // 3 + 3 + 1
        {print_handouts_3, 0, 2, 4, 1},
        {print_handouts_3, 0, 6, 9, 1},  // slides 6 and 7; nothing past the
                                         // last page
        {print_handouts_6, 1, 0, 0, 2},
        {print_handouts_2, 1, 0, 0, 4},
        {print_handouts_3, 0, 9, 12, 0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(print(c.kind, c.all, c.first, c.last), 0);
        EXPECT_EQ(sheets(), c.sheets) << c.kind << " " << c.first << ".." << c.last;
    }
}

TEST_F(Handouts, CellsOfSixAndScaling) {
    GRect cells[6];
    ASSERT_EQ(grHandoutCells(6, 7501, 10001, 7500, 10000, cells), 6);
    EXPECT_GT(cells[1].x0, cells[0].x1);  // second right of the first
    EXPECT_EQ(cells[1].y0, cells[0].y0);
    EXPECT_EQ(cells[2].x0, cells[0].x0);  // third below the first
    EXPECT_GT(cells[2].y0, cells[0].y1);
    // A slide twice as wide as high in a square cell: its width fills the cell, centred down.
    GRect one[2];
    ASSERT_EQ(grHandoutCells(2, 1000, 2223, 2000, 1000, one), 2);
    const int ch = (2223 - 222) / 2;  // gap trunc(H / 10)
    EXPECT_EQ(one[0].x1 - one[0].x0, 1000);
    EXPECT_EQ(one[0].y1 - one[0].y0, 500);
    EXPECT_EQ(one[0].y0, (ch - 500) / 2);
    EXPECT_EQ(grHandoutCells(3, 0, 0, 2000, 1000, one), 0);  // no room: no cell, no division
}

TEST_F(Handouts, OutlineFromTheSlideViewLeavesTheViewAsItWas) {
    ASSERT_NE(g->outlinePrint, nullptr);
    g->viewMode = VIEW_SLIDES;
    g->loadedView = VIEW_SLIDES;
    rect(0, 1000, 1000, 2000, 2000, red);
    const uint32_t state = g->stateFlags, options = g->optionFlags;
    const int marks = g->markCount;
    ASSERT_EQ(print(print_outline), 0);
    EXPECT_EQ(g->markCount, marks);
    EXPECT_EQ(g->activeText, nullptr);
    EXPECT_EQ(g->viewMode, VIEW_SLIDES);
    EXPECT_EQ(g->loadedView, VIEW_SLIDES);
    EXPECT_EQ(g->stateFlags, state);
    EXPECT_EQ(g->optionFlags, options);
}

TEST_F(Printing, StateIsPutBackAndTheFinisherGetsTheJob) {
    rect(0, 1000, 1000, 3000, 3000, red);
    g->zoomX = g->zoomY = 2500;
    g->scrollX = 1234;
    g->modeFlags |= MF_SHADOWS;
    const PrintInfo before = g->print;
    const uint32_t a = g->modeFlags, b = g->optionFlags, c = g->stateFlags;
    ASSERT_EQ(print(), 0);
    EXPECT_EQ(g->zoomX, 2500);
    EXPECT_EQ(g->scrollX, 1234);
    EXPECT_EQ(g->modeFlags, a);
    // The drawing state is only marked for rebuilding.
    EXPECT_EQ(g->optionFlags & ~OF_DRAW_CONTEXT, b & ~OF_DRAW_CONTEXT);
    EXPECT_EQ(g->stateFlags, c);
    EXPECT_EQ(TmAmSE, 0);
    EXPECT_EQ(std::memcmp(&before, &g->print, sizeof before), 0);
    ASSERT_EQ(kvs::printFinishes().size(), 1u);
    const kvs::PrintFinish& f = kvs::printFinishes()[0];
    EXPECT_EQ(f.target, "lp");
    EXPECT_EQ(f.fileName, kvs::lastPrintFile());
    EXPECT_NE(f.fileName.find("/zzprtse"), std::string::npos);
    EXPECT_EQ(access(f.fileName.c_str(), R_OK), 0);
}

TEST_F(Printing, AFailedTempFileLeavesTheTextEditAlone) {
    thing* t = rect(0, 1000, 1000, 3000, 3000, red);
    g->activeText = t;
    kvs::setTempfileFailure(true);
    const short st = print();
    EXPECT_EQ(st, static_cast<short>(kvs::kErrnoBase + EACCES));
    EXPECT_STREQ(e1, "job one");
    EXPECT_STREQ(e2, KvGetStr(st));
    EXPECT_EQ(g->activeText, t);
    EXPECT_TRUE(kvs::printFinishes().empty());
    EXPECT_EQ(g->stateFlags & SF_PRINTING, 0u);
}

TEST_F(Printing, AFailingStreamSkipsTheFinisherAndRemovesTheFile) {
    rect(0, 1000, 1000, 3000, 3000, red);
    kvs::setPrintTermFailure(10777);
    EXPECT_EQ(print(), 10777);
    EXPECT_STREQ(e1, "job one");
    EXPECT_TRUE(kvs::printFinishes().empty());
    EXPECT_NE(access(kvs::lastPrintFile().c_str(), F_OK), 0);
    kvs::setPrintTermFailure(0);
    kvs::setPrintInitFailure(10778);
    EXPECT_EQ(print(), 10778);
    EXPECT_TRUE(kvs::printFinishes().empty());
    EXPECT_EQ(TmAmSE, 0);
}

TEST_F(Printing, ThePrintedSheetShowsTheThingsAndTheHeader) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    rect(0, 2000, 3000, 5000, 6000, red);
    pageHeader();
    ASSERT_EQ(print(), 0) << e1 << ":" << e2;
    Raster r = rasterise(kvs::lastPrintFile(), 1);
    ASSERT_EQ(r.w, 638);  // 8.5 inches at 75 pixels an inch
    // Things sit at their document offsets from the page corner.
    EXPECT_TRUE(reddish(r.at(3500, 4500))) << std::hex << r.at(3500, 4500);
    EXPECT_TRUE(dark(r.at(2000, 4500)) || dark(r.at(2014, 4500)));  // the outline
    EXPECT_TRUE(paper(r.at(6000, 8000)));
    int ink = 0;
    for (int y = 500; y < 1200; y += 13)
        for (int x = 500; x < 3000; x += 13) ink += dark(r.at(x, y)) ? 1 : 0;
    EXPECT_GT(ink, 5);
}

// The sheet is vectors: the header is text in an embedded URW face, the things paths, and the
// file holds no image.
TEST_F(Printing, TheHeaderIsTextInAnEmbeddedFaceAndTheThingsArePaths) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    rect(0, 2000, 3000, 5000, 6000, red);
    pageHeader();
    ASSERT_EQ(print(), 0) << e1 << ":" << e2;
    const std::string file = "'" + kvs::lastPrintFile() + "'";
    const std::string fonts = outputOf("pdffonts " + file);
    EXPECT_NE(fonts.find("+Nimbus"), std::string::npos) << fonts;
    EXPECT_EQ(fonts.find(" no "), std::string::npos) << "every face embedded\n" << fonts;
    EXPECT_NE(outputOf("pdftotext " + file + " -").find("Page 1 of 1"), std::string::npos);
    const std::string images = outputOf("pdfimages -list " + file);
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;
}

// A pattern fill is a repeating cell of 8 by 8 device pixels, the window's, not a picture of the
// filled figure.
TEST_F(Printing, APatternFillRepeatsItsCellAtTheDevicesPixels) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    thing* t = rect(0, 2000, 3000, 5000, 6000, red);
    t->attr.fillStyle = 0;
    t->attr.fillIndex = 9;  // a hatch of diagonal lines
    ASSERT_EQ(print(), 0) << e1 << ":" << e2;
    Raster r = rasterise(kvs::lastPrintFile(), 1);
    ASSERT_EQ(r.w, 638);
    // Inside the figure, away from its outline, in sheet pixels.
    const int x0 = 2000 * 75 / 1000 + 4, x1 = 5000 * 75 / 1000 - 4;
    const int y0 = 3000 * 75 / 1000 + 4, y1 = 6000 * 75 / 1000 - 12;
    int fore = 0, back = 0, differ = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t c = r.px[static_cast<size_t>(y) * r.w + x];
            fore += reddish(c) ? 1 : 0;
            back += c == 0xffffff ? 1 : 0;
            differ += c != r.px[static_cast<size_t>(y + 8) * r.w + x] ? 1 : 0;
        }
    EXPECT_GT(fore, 0);
    EXPECT_GT(back, fore);  // a hatch: mostly the clear cells' white
    EXPECT_EQ(differ, 0) << "every row is the one 8 below it";
    // The only image is the cell.
    std::istringstream images(outputOf("pdfimages -list '" + kvs::lastPrintFile() + "'"));
    std::string line;
    for (int n = 0; std::getline(images, line); ++n) {
        if (n < 2) continue;
        int page = 0, num = 0, w = 0, h = 0;
        char type[32] = "";
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %31s %d %d", &page, &num, type, &w, &h), 5) << line;
        EXPECT_LE(w, 8) << line;
        EXPECT_LE(h, 8) << line;
    }
}

}  // namespace
