// Printing a document of 100 pages of 40 mixed things each (rectangles, ellipses, lines and
// polygons) into the print stream's PDF file, against drawing the same 100 pages with
// drawScreen into an unmapped window's pixmap on the X server, each page ended by XSync. The
// ratio shows what the print state, the tile tests, reading each sheet back and the PDF stream
// add to the drawing itself. Needs an X server (DISPLAY, or run under cmake/with-xvfb.sh).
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

uint32_t next(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

void setPath(GFX* gfx, thing* t, const std::vector<GPoint>& pts) {
    t->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    t->npaths = 1;
    Path& p = t->paths[0];
    std::memset(&p, 0, sizeof p);
    p.npts = static_cast<int>(pts.size());
    p.pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * pts.size()));
    std::memcpy(p.pts, pts.data(), sizeof(GPoint) * pts.size());
}

// A thing somewhere in the printable part of the page (origin ox, oy; 7.5 by 10 inches).
thing* mixedThing(GFX* gfx, int i, int ox, int oy, uint32_t& seed) {
    const int x = ox + static_cast<int>(next(seed) % 6900), y = oy + static_cast<int>(next(seed) % 9400);
    const int w = 100 + static_cast<int>(next(seed) % 500), h = 100 + static_cast<int>(next(seed) % 500);
    static const int kinds[] = {RECT, ELL, LINE, POLY};
    const int type = kinds[i % 4];
    thing* t = makeThing(gfx, type, nullptr);
    switch (type) {
        case LINE:
            setPath(gfx, t, {{x, y}, {x + w, y + h}});
            break;
        case POLY:
            setPath(gfx, t, {{x, y}, {x + w, y}, {x + w / 2, y + h}, {x, y + h / 2}, {x, y}});
            break;
        default:
            setPath(gfx, t, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}});
            if (type == ELL) static_cast<EllData*>(t->data)->end = 3600;
    }
    t->box = GRect{x, y, x + w, y + h};
    Attr& a = t->attr;
    a.mask0 = A0_FILL_INDEX | A0_FILL_STYLE | A0_FILL_FG | A0_FILL_BG | A0_LINE_FILL_INDEX |
              A0_LINE_FILL_STYLE | A0_LINE_FILL_FG | A0_LINE_FILL_BG | A0_DRAW_FUNCTION | A0_LINE_WEIGHT;
    a.fillIndex = type == LINE ? 0 : 1000;
    a.fillStyle = type == LINE ? 0 : 5;
    a.fillFg = 2 + i % 5;
    a.fillBg = 0;
    a.lineFillIndex = 1000;
    a.lineFillStyle = 5;
    a.lineFillFg = 1;
    a.lineFillBg = 0;
    a.drawFunction = 3;
    a.lineWeight = 14 * (1 + i % 3);
    return t;
}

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
            thing* t = mixedThing(gfx, i, p.pageLeft + p.leftMargin, p.pageTop + p.topMargin, seed);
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
