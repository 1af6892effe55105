// Typing into the outline of a presentation: each keystroke inserts into the outline text,
// carries the character into the slide's placeholder, moves the later segments, lays the
// outline out again and asks for the cursor's line. Against one layout of the same outline
// text; the time per keystroke grows with the text, linearly, from 20 to 200 slides.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_util.h"
#include "core/context.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/textedit.h"
#include "core/things.h"
#include "gfx.h"
#include "graphics_bench_util.h"
#include "kvstandin.h"
#include "pages/pages.h"

namespace {

thing* box(GFX* gfx, std::initializer_list<std::string> paras) {
    thing* b = makeThing(gfx, TEXTBOX, &gfx->newAttr);
    bool first = true;
    for (const std::string& p : paras) {
        const std::string s = (first ? "" : "\n") + p;
        first = false;
        thing* t = makeThing(gfx, TEXT, &gfx->newAttr);
        auto* d = static_cast<TextData*>(t->data);
        d->chars = static_cast<uint16_t*>(gloc(gfx, 2 * (s.size() + 1)));
        for (size_t i = 0; i < s.size(); ++i) d->chars[i] = static_cast<unsigned char>(s[i]);
        d->chars[s.size()] = 0;
        d->len = static_cast<int>(s.size());
        addStrToTextBox(gfx, b, t, -1);
    }
    return b;
}

void placeholder(GFX* gfx, page* pg, int kind, int slot, thing* content) {
    thing* t = makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
    auto* d = static_cast<PlaceholderData*>(t->data);
    d->kind = kind;
    d->slot = slot;
    d->content = content;
    d->prect = GRect{1000, 1000, 9000, 3000};
    t->box = d->prect;
    addToPage(gfx, pg, t, -1);
}

// A presentation of n slides, each a title and a list of two paragraphs, in its outline view.
GFX* outlineOf(int n) {
    GFX* gfx = bench::initGfx();
    gfx->docKind = DOC_PRESENTATION;
    grCreateTemplate(gfx);
    gfx->winRect = GRect{0, 0, 20000, 15000};
    while (gfx->pageCount < n) gAppendPage(gfx);
    for (int j = 0; j < n; ++j) {
        auto* gd = static_cast<GroupData*>(gfx->pages[j].root.data);
        while (gd && gd->nitems > 0) delThingFromPage(gfx, &gfx->pages[j], gd->items[gd->nitems - 1]);
        placeholder(gfx, &gfx->pages[j], 1, 0, box(gfx, {"Slide title " + std::to_string(j)}));
        placeholder(gfx, &gfx->pages[j], 2, 3, box(gfx, {"a first point of the slide", "and a second one"}));
    }
    gfx->viewMode = VIEW_OUTLINER;
    grUpdatePagelist(gfx);
    geInitOutlineTextEdit(gfx);
    return gfx;
}

void done(GFX* gfx) {
    dkvtextI(geOutlineEditOf(gfx));
    bench::freeGfx(gfx);
}

void BM_OutlineKeystroke(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    GFX* gfx = outlineOf(n);
    OutlineState* os = geOutlineState(gfx);
    OTextEdit* te = geOutlineEditOf(gfx);
    // The middle slide's list, after its first letter.
    const int pos = os->segs[std::min(os->nsegs - 1, n | 1)].start + 1;
    for (auto _ : state) {
        // A letter typed and taken away again keeps the text the same size.
        const uint16_t ch = 'x';
        insCharsI(te, &ch, pos, 1);
        te->cursor = pos + 1;
        grOutlineInsertChars(gfx, ch, pos);
        if (char* err = constructForPrintI(te)) freeErrString(err);
        benchmark::DoNotOptimize(kvtGetOffsetI(te, pos));
        delCharsI(te, pos, 1);
        gOutlineDelete(gfx, te, pos, 1, 0);
        if (char* err = constructForPrintI(te)) freeErrString(err);
        benchmark::DoNotOptimize(kvtGetOffsetI(te, pos));
    }
    state.counters["keystrokes"] = benchmark::Counter(2.0 * static_cast<double>(state.iterations()));
    done(gfx);
}

void BM_OutlineLayout(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    GFX* gfx = outlineOf(n);
    OTextEdit* te = geOutlineEditOf(gfx);
    int width = 0;
    kvtGetFieldWidthI(te, &width);
    for (auto _ : state) {
        // The same width again: the engine lays the whole text out anew.
        kvtSetFieldWidthI(te, width);
        if (char* err = constructForPrintI(te)) freeErrString(err);
    }
    done(gfx);
}

}  // namespace

BENCHMARK(BM_OutlineKeystroke)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OutlineLayout)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"one keystroke (half a type and erase) over one layout, 200 slides",
                           "BM_OutlineKeystroke/200", "BM_OutlineLayout/200"},
                          {"keystroke, 200 over 20 slides (10 = linear)", "BM_OutlineKeystroke/200",
                           "BM_OutlineKeystroke/20"}});
    if (auto r = reporter.ratio("BM_OutlineKeystroke/200", "BM_OutlineLayout/200"))
        std::printf("  per keystroke over one layout: %.2f\n", *r / 2.0);
    benchmark::Shutdown();
    return 0;
}
