// A slide of 40 mixed things rendered into a 200 x 150 pixel window (its pixels are a pixmap on
// the X server) through GERenderInset, scaled to fit, cleared and framed, against drawing the
// same page into the same window at the zoom the inset chooses, directly with drawScreen; each
// ended by XSync. The ratio shows what the saved context, the rendering state and the
// clearing and frame add to the drawing. Then the slide sorter of 10 and of 100 such slides
// drawn whole: every thumbnail is an inset render, so the time should grow tenfold (linear).
// Needs an X server (DISPLAY, or run under cmake/with-xvfb.sh).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/things.h"
#include "gfx.h"
#include "graphics_bench_util.h"
#include "kv/insets.h"
#include "kv/toolkit.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "pages/pages.h"
#include "render/render.h"

// Last: Xlib's macros (None, Cursor) would change the names of the headers above.
#include "bench_util.h"
#include "kvs_drawing.h"

namespace {

constexpr int kThings = 40;
// 200 x 150 pixels at the stand-in's 75 dots per inch, in window units.
constexpr int kInsetW = 2667, kInsetH = 2000;

thing* mixedThing(GFX* gfx, int i, int ox, int oy, uint32_t& seed) {
    const int x = ox + static_cast<int>(bench::nextRandom(seed) % 6900),
              y = oy + static_cast<int>(bench::nextRandom(seed) % 9400);
    const int w = 100 + static_cast<int>(bench::nextRandom(seed) % 500),
              h = 100 + static_cast<int>(bench::nextRandom(seed) % 500);
    thing* t = makeThing(gfx, i % 2 ? ELL : RECT, nullptr);
    bench::setPath(gfx, t, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}});
    if (t->type == ELL) static_cast<EllData*>(t->data)->end = 3600;
    t->box = GRect{x, y, x + w, y + h};
    Attr& a = t->attr;
    a.mask0 = A0_FILL_INDEX | A0_FILL_STYLE | A0_FILL_FG | A0_FILL_BG | A0_LINE_FILL_INDEX |
              A0_LINE_FILL_STYLE | A0_LINE_FILL_FG | A0_LINE_FILL_BG | A0_DRAW_FUNCTION;
    a.fillIndex = a.lineFillIndex = 1000;
    a.fillStyle = a.lineFillStyle = 5;
    a.fillFg = 2 + i % 5;
    a.lineFillFg = 1;
    a.drawFunction = 3;
    return t;
}

// A presentation of n slides of 40 things each on Letter pages with half-inch margins, its
// window w x h units.
GFX* presentation(int n, int w, int h) {
    GFX* gfx = bench::initGfx();
    gfx->docKind = DOC_PRESENTATION;
    gfx->optionFlags |= OF_NO_BUSY_CURSOR;
    PrintInfo& p = gfx->print;
    p.pageWidth = p.paperWidth = 8500;
    p.pageHeight = p.paperHeight = 11000;
    p.leftMargin = p.rightMargin = p.topMargin = p.bottomMargin = 500;
    gfx->winRect = GRect{0, 0, w, h};
    gfx->visRect = gfx->clipRect = gfx->docWinRect = gfx->winRect;
    if (bench::openUnmappedWindow(gfx, w, h, "inset bench") != 0) {
        bench::freeGfx(gfx);
        return nullptr;
    }
    while (gfx->pageCount < n) gAppendPage(gfx);
    uint32_t seed = 4711u;
    for (int pg = 0; pg < n; ++pg)
        for (int i = 0; i < kThings; ++i) {
            thing* t = mixedThing(gfx, i, p.pageLeft + p.leftMargin, p.pageTop + p.topMargin, seed);
            addToPage(gfx, &gfx->pages[pg], t, -1);
            calcExtents(gfx, t);
        }
    gfx->curPage = 0;
    gfx->rootGroup = &gfx->pages[0].root;
    gfx->stateFlags &= ~SF_NO_DRAWING;
    kvs::clearToolkitCalls();
    return gfx;
}

// Pixels of the window that are not white: both sides must have drawn the slide.
double inked(GFX* gfx) {
    const std::vector<uint32_t> img = kvs::windowImage(gfx->shell);
    return static_cast<double>(img.size() - std::count(img.begin(), img.end(), 0xffffffu));
}

// The slide's printable area scaled to fit the window, drawn straight into it, framed.
InsetInfoRecord insetRequest() {
    InsetInfoRecord r{};
    r.destW = r.clipW = kInsetW;
    r.destH = r.clipH = kInsetH;
    r.xZoom = r.yZoom = GE_ZOOM_ONE;
    r.options = (1u << KV_IO_SCALE_SHIFT) | KV_IO_PROPORTIONAL | KV_IO_DIRECT_RENDER | KV_IO_CLEAR |
                (1u << KV_IO_BORDER_SHIFT);
    return r;
}

// Times draw, each run ended by XSync; the record of toolkit calls is emptied outside the timing.
template <class Draw>
void timeDrawing(benchmark::State& st, Draw draw) {
    for (auto _ : st) {
        draw();
        kvs::xSync();
        st.PauseTiming();
        kvs::clearToolkitCalls();
        st.ResumeTiming();
    }
}

void InsetRender(benchmark::State& st) {
    if (!kvs::xAvailable())
        return st.SkipWithError("no X server: set DISPLAY or run under cmake/with-xvfb.sh");
    GFX* gfx = presentation(1, kInsetW, kInsetH);
    if (!gfx) return st.SkipWithError("no window");
    const PrintInfo& p = gfx->print;
    InsetSource src{0x1,
                    1,
                    p.pageLeft + p.leftMargin - gfx->pageOriginX,
                    p.pageTop + p.topMargin - gfx->pageOriginY,
                    p.pageWidth - p.leftMargin - p.rightMargin,
                    p.pageHeight - p.topMargin - p.bottomMargin};
    InsetObjectInfo obj{};
    obj.graphic = gfx;
    obj.source = &src;
    timeDrawing(st, [&] {
        InsetInfoRecord info = insetRequest();
        GERenderInset(gfx, gfx->shell, &info, &obj, nullptr);
    });
    st.counters["inked"] = inked(gfx);
    bench::freeGfx(gfx);
}

void DrawDirect(benchmark::State& st) {
    if (!kvs::xAvailable())
        return st.SkipWithError("no X server: set DISPLAY or run under cmake/with-xvfb.sh");
    GFX* gfx = presentation(1, kInsetW, kInsetH);
    if (!gfx) return st.SkipWithError("no window");
    const PrintInfo& p = gfx->print;
    // The zoom the inset fits the printable area with, and the same corner.
    gfx->zoomX = gfx->zoomY = GE_ZOOM_ONE * kInsetH / (p.pageHeight - p.topMargin - p.bottomMargin);
    gfx->scrollX = p.pageLeft + p.leftMargin;
    gfx->scrollY = p.pageTop + p.topMargin;
    timeDrawing(st, [&] { drawScreen(gfx); });
    st.counters["inked"] = inked(gfx);
    bench::freeGfx(gfx);
}

// The sorter of n slides at zoom 100 in a window 26 thumbnails wide, drawn whole.
void Sorter(benchmark::State& st) {
    if (!kvs::xAvailable())
        return st.SkipWithError("no X server: set DISPLAY or run under cmake/with-xvfb.sh");
    const int n = static_cast<int>(st.range(0));
    GFX* gfx = presentation(n, 8000, 1600);
    if (!gfx) return st.SkipWithError("no window");
    gfx->viewMode = VIEW_SORTER;
    gfx->zoomX = gfx->zoomY = 100;
    gfx->scrollX = gfx->pageOriginX;
    gfx->scrollY = gfx->pageOriginY;
    gfx->pageList = gCreatePagelist(gfx, nullptr);
    if (!gfx->pageList) {
        bench::freeGfx(gfx);
        return st.SkipWithError("no sorter");
    }
    gfx->rootGroup = gfx->pageList->group;
    timeDrawing(st, [&] { drawScreen(gfx); });
    st.counters["per_thumbnail"] = bench::perItem(st, n);
    bench::freeGfx(gfx);
}

BENCHMARK(InsetRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sorter)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    kvs::reset();
    bench::runWithRatios(argc, argv,
                         {{"slide into 200 x 150, GERenderInset / drawScreen", "InsetRender", "DrawDirect"},
                          {"sorter, 100 thumbnails / 10 (linear: 10)", "Sorter/100", "Sorter/10"}});
    return 0;
}
