// The chart list of a graphic: appending, finding and deleting chart records, with every thing
// that holds a chart number kept in step, and the extent of a chart.
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "core/chartholders.h"
#include "core/chartrecord.h"
#include "core/cleardoc.h"
#include "core/memory.h"
#include "gfx.h"

BgChart* geChartRecordAt(GFX* gfx, int index) {
    if (!gfx || !gfx->charts || index < 0 || index >= gfx->ncharts) return nullptr;
    return &gfx->charts[index];
}

int addChartToList(GFX* gfx, BgChart* chart) {
    if (!gfx || !chart) return gfx ? gfx->ncharts : 0;
    const int n = gfx->charts ? std::max(0, gfx->ncharts) : 0;
    auto* list =
        static_cast<BgChart*>(regloc(gfx, gfx->charts, sizeof(BgChart) * (static_cast<size_t>(n) + 1)));
    if (!list) return n;
    memcpy(static_cast<void*>(&list[n]), chart, sizeof(BgChart));
    gfx->charts = list;
    gfx->ncharts = n + 1;
    return gfx->ncharts;
}

namespace {

// Number removed, or a later number that moves down one.
void renumber(int32_t& word, int removed) {
    if (word == removed)
        word = 0;
    else if (word > removed)
        --word;
}

}  // namespace

void compressChartList(GFX* gfx, int index) {
    if (!gfx || !gfx->charts || index < 0 || index >= gfx->ncharts) return;
    const int count = --gfx->ncharts;
    memmove(static_cast<void*>(&gfx->charts[index]), &gfx->charts[index + 1],
            sizeof(BgChart) * static_cast<size_t>(count - index));
    // Every holder, not only the first on a page: nested charts, masters, parts and undo copies
    // would otherwise name the wrong chart. A thing reachable from two places (a master shown
    // as the page list) is renumbered once.
    std::vector<thing*> holders;
    geVisitChartHolders(
        gfx,
        [](thing* t, void* list) {
            if (t->chart > 0 || geChartPlaceholderNumber(t))
                static_cast<std::vector<thing*>*>(list)->push_back(t);
            return false;
        },
        &holders);
    std::sort(holders.begin(), holders.end());
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    const int removed = index + 1;
    for (thing* t : holders) {
        if (t->chart > 0) renumber(t->chart, removed);
        if (int32_t* word = geChartPlaceholderNumber(t); word && *word > 0) renumber(*word, removed);
    }
}

void grDeleteChartFromList(GFX* gfx, int index) {
    // The index comes from a thing of the document: one past the list names no chart.
    if (!gfx || !gfx->charts || index < 0 || index >= gfx->ncharts) return;
    geFreeChart(gfx, &gfx->charts[index]);
    compressChartList(gfx, index);
    if (gfx->ncharts == 0) {
        gfree(gfx, gfx->charts);
        gfx->charts = nullptr;
    } else if (auto* list = static_cast<BgChart*>(
                   regloc(gfx, gfx->charts, sizeof(BgChart) * static_cast<size_t>(gfx->ncharts)))) {
        gfx->charts = list;
    }
}

int grGetChartExtent(GFX* gfx, int number, GRect* out) {
    if (!gfx || !out || number <= 0 || number > gfx->ncharts || !gfx->charts) return 0;
    const BgChart& c = gfx->charts[number - 1];
    *out = GRect{c.frameRect[0], c.frameRect[1], c.frameRect[2], c.frameRect[3]};
    return 1;
}
