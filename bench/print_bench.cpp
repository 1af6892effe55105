// Printing a document of 100 pages of 40 mixed things each (rectangles, ellipses, lines and
// polygons) into the print stream's PDF file, against drawing the same 100 pages with
// drawScreen into an unmapped window's pixmap on the X server, each page ended by XSync. The
// ratio shows what the print state, the tile tests and the PDF stream's vectors add to the
// drawing itself. Needs an X server (DISPLAY, or run under cmake/with-xvfb.sh).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/colormaps.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/things.h"
#include "gfx.h"
#include "graphics_bench_util.h"
#include "kv/drawing.h"
#include "kv/toolkit.h"
#include "kvs_print.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "pages/pages.h"
#include "render/render.h"

// Last: Xlib's macros (None, Cursor) would change the names of the headers above.
#include "bench_util.h"
#include "kvs_drawing.h"

namespace {

constexpr int kPages = 100, kThings = 40;

// The document: Letter pages and paper with half-inch margins, shown at 1:1 in an unmapped
// window as large as a sheet.
GFX* g_doc = nullptr;
bool g_tried = false;

GFX* makeDocument() {
    if (g_tried) return g_doc;
    g_tried = true;
    if (!kvs::xAvailable()) return nullptr;
    GFX* gfx = bench::initGfx();
    PrintInfo& p = gfx->print;
    p.pageWidth = p.paperWidth = 8500;
    p.pageHeight = p.paperHeight = 11000;
    p.leftMargin = p.rightMargin = p.topMargin = p.bottomMargin = 500;
    p.bleed = 0;
    p.printFlags = 0;
    gfx->winRect = GRect{0, 0, p.paperWidth, p.paperHeight};
    gfx->visRect = gfx->clipRect = gfx->winRect;
    gfx->optionFlags |= OF_NO_BUSY_CURSOR;  // the busy cursor is not part of the drawing
    if (bench::openUnmappedWindow(gfx, p.paperWidth, p.paperHeight, "print bench") != 0) return nullptr;
    uint32_t seed = 4711u;
    while (gfx->pageCount < kPages) gAppendPage(gfx);
    for (int pg = 0; pg < kPages; ++pg)
        for (int i = 0; i < kThings; ++i) {
            // Within the printable 7.5 by 10 inches.
            thing* t = bench::mixedThing(gfx, i, p.pageLeft + p.leftMargin, p.pageTop + p.topMargin, 6900,
                                         9400, seed);
            addToPage(gfx, &gfx->pages[pg], t, -1);
            calcExtents(gfx, t);
        }
    gfx->curPage = 0;
    gfx->rootGroup = &gfx->pages[0].root;
    kvs::clearToolkitCalls();
    g_doc = gfx;
    return g_doc;
}

void PrintToPdf(benchmark::State& st) {
    GFX* gfx = makeDocument();
    if (!gfx) return st.SkipWithError("no X server: set DISPLAY or run under cmake/with-xvfb.sh");
    char e1[GE_PRINT_BUFFER], e2[GE_PRINT_BUFFER];
    for (auto _ : st) {
        const short status =
            GEPrintDoc(gfx, "lp", 1, "bench", nullptr, 1, 0, 1, 0, 0, nullptr, print_pages, e1, e2);
        st.PauseTiming();
        if (status != 0 || kvs::printSheets().size() != kPages) st.SkipWithError("the job did not print");
        unlink(kvs::lastPrintFile().c_str());
        kvs::clearToolkitCalls();
        st.ResumeTiming();
    }
    st.counters["sheets"] = static_cast<double>(kvs::printSheets().size());
}

void DrawToPixmap(benchmark::State& st) {
    GFX* gfx = makeDocument();
    if (!gfx) return st.SkipWithError("no X server: set DISPLAY or run under cmake/with-xvfb.sh");
    const int32_t sx = gfx->scrollX, sy = gfx->scrollY;
    gfx->scrollX = gfx->print.pageLeft;
    gfx->scrollY = gfx->print.pageTop;
    for (auto _ : st) {
        for (int pg = 0; pg < kPages; ++pg) {
            gfx->curPage = pg;
            gfx->rootGroup = &gfx->pages[pg].root;
            drawScreen(gfx);
            kvs::xSync();
        }
        st.PauseTiming();
        kvs::clearToolkitCalls();
        st.ResumeTiming();
    }
    gfx->curPage = 0;
    gfx->rootGroup = &gfx->pages[0].root;
    gfx->scrollX = sx;
    gfx->scrollY = sy;
}

BENCHMARK(PrintToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawToPixmap)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    kvs::reset();
    bench::runWithRatios(argc, argv,
                         {{"100 pages, print to PDF / draw into a pixmap", "PrintToPdf", "DrawToPixmap"}});
    if (g_doc) bench::freeGfx(g_doc);
    return 0;
}
