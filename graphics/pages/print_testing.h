// Fixture of the print tests: a document with the core's colours and Letter print settings,
// filled rectangles on pages, a print call with the usual request, and the printed file read
// back through pdftoppm at the stream's resolution.
#ifndef GRAPHICS_PAGES_PRINT_TESTING_H
#define GRAPHICS_PAGES_PRINT_TESTING_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "command_testing.h"
#include "core/colormaps.h"
#include "core/context.h"
#include "core/docs_testing.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/object_testing.h"
#include "core/things.h"
#include "kv/drawing.h"
#include "kvs_drawing.h"
#include "kvs_print.h"
#include "pages/pages.h"
#include "pages/printing.h"

struct PrintDoc : DocFixture {
    int red = 0, black = 0, white = 0, blue = 0;
    char e1[GE_PRINT_BUFFER] = "", e2[GE_PRINT_BUFFER] = "";

    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
        red = getColormapEntryByName(g, 0, "Red");
        black = getColormapEntryByName(g, 0, "Black");
        white = getColormapEntryByName(g, 0, "White");
        blue = getColormapEntryByName(g, 0, "Blue");
        ASSERT_GE(red, 0);
        ASSERT_GE(black, 0);
        ASSERT_GE(white, 0);
        letter(&g->print);
    }
    void TearDown() override {
        TmAmSE = 0;
        DocFixture::TearDown();
    }
    // 8.5 by 11 inch paper and page with half-inch margins.
    static void letter(PrintInfo* p) {
        p->pageWidth = p->paperWidth = 8500;
        p->pageHeight = p->paperHeight = 11000;
        p->leftMargin = p->rightMargin = p->topMargin = p->bottomMargin = 500;
        p->bleed = 0;
        p->printFlags = 0;
    }
    // One header line of text, at the left, half an inch down, 24 points, in black.
    void pageHeader(const char* text = "Page #g of #c") {
        HdrFtrPage& set = g->print.hdrFtr[HF_BASE];
        set.hDistance = 500;
        set.hLineCount = 1;
        set.hLines = static_cast<HdrFtrString*>(gloc(g, sizeof(HdrFtrString) * 3));
        std::memset(set.hLines, 0, sizeof(HdrFtrString) * 3);
        set.hLines[0].text = static_cast<char*>(gloc(g, std::strlen(text) + 1));
        std::strcpy(set.hLines[0].text, text);
        set.hLines[0].size = 240000;
        set.hLines[0].color = black;
    }
    // A rectangle of page pg at document offsets from the printable corner, filled with fill.
    thing* rect(int pg, int x0, int y0, int x1, int y1, int fill) {
        while (g->pageCount <= pg) gAppendPage(g);
        thing* t = makeThing(g, RECT, &g->newAttr);
        const int ox = g->print.pageLeft, oy = g->print.pageTop;
        onePath(g, t,
                {{ox + x0, oy + y0},
                 {ox + x1, oy + y0},
                 {ox + x1, oy + y1},
                 {ox + x0, oy + y1},
                 {ox + x0, oy + y0}});
        t->box = GRect{ox + x0, oy + y0, ox + x1, oy + y1};
        solidInks(t->attr, fill, black, white);
        addToPage(g, &g->pages[pg], t, -1);
        calcExtents(g, t);
        return t;
    }
    short print(int kind = print_pages, int all = 1, int first = 0, int last = 0) {
        return GEPrintDoc(g, "lp", 1, "job one", nullptr, 1, 0, all, first, last, nullptr, kind, e1, e2);
    }
    size_t sheets() const { return kvs::printSheets().size(); }

    // The PDF's page count (pdfinfo), -1 when it cannot be read.
    static int pdfPages(const std::string& file) {
        std::string cmd = "pdfinfo '" + file + "' 2>/dev/null";
        FILE* f = popen(cmd.c_str(), "r");
        if (!f) return -1;
        char line[512];
        int n = -1;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "Pages: %d", &n) == 1) break;
        pclose(f);
        return n;
    }

    // What a command (pdffonts, pdftotext, pdfimages) prints on its standard output.
    static std::string outputOf(const std::string& cmd) { return kvs::commandOutput(cmd); }

    // One page of a printed file as pixels, 0xRRGGBB rows, at the stream's resolution.
    struct Raster {
        int w = 0, h = 0;
        std::vector<uint32_t> px;
        // The pixel of sheet point (x, y) in thousandths of an inch.
        uint32_t at(int x, int y) const {
            const int px_ = x * 75 / 1000, py = y * 75 / 1000;
            if (px_ < 0 || py < 0 || px_ >= w || py >= h) return 0xff000000u;
            return px[static_cast<size_t>(py) * w + px_];
        }
    };
    Raster rasterise(const std::string& file, int pageNo) const { return rasteriseIn(dir, file, pageNo); }
    // The same with the scratch files in directory scratch.
    static Raster rasteriseIn(const std::string& scratch, const std::string& file, int pageNo) {
        Raster r;
        const std::string out = scratch + "/sheet";
        std::string cmd = "pdftoppm -r 75 -f " + std::to_string(pageNo) + " -l " + std::to_string(pageNo) +
                          " -singlefile '" + file + "' '" + out + "' 2>/dev/null";
        if (std::system(cmd.c_str()) != 0) return r;
        std::ifstream in(out + ".ppm", std::ios::binary);
        std::string magic;
        int maxv = 0;
        in >> magic >> r.w >> r.h >> maxv;
        in.get();
        if (magic != "P6" || maxv != 255 || r.w <= 0 || r.h <= 0) return Raster{};
        std::vector<unsigned char> b(static_cast<size_t>(r.w) * r.h * 3);
        in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
        r.px.resize(static_cast<size_t>(r.w) * r.h);
        for (size_t i = 0; i < r.px.size(); ++i)
            r.px[i] = (b[i * 3] << 16) | (b[i * 3 + 1] << 8) | b[i * 3 + 2];
        return r;
    }
    static bool reddish(uint32_t c) {
        return ((c >> 16) & 0xff) > 180 && ((c >> 8) & 0xff) < 90 && (c & 0xff) < 90;
    }
    static bool dark(uint32_t c) {
        return ((c >> 16) & 0xff) < 110 && ((c >> 8) & 0xff) < 110 && (c & 0xff) < 110;
    }
    static bool paper(uint32_t c) { return c == 0xffffff; }
};

#endif
