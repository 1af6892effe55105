// Another document's chart loaded onto this one's: a document without a chart first gets one
// that starts from the defaults the layout gives a new chart.
#include <cstring>

#include "chart/chart.h"
#include "core/memory.h"
#include "core/undolist.h"

int grLoadChart(GFX* source, GFX* target) {
    if (source->ncharts <= 0 || !source->charts) return 1;
    setUndo(target, 0, 1);
    if (target->ncharts <= 0 || !target->charts) {
        auto* one = static_cast<BgChart*>(regloc(target, target->charts, sizeof(BgChart)));
        if (!one) return 1;
        std::memset(static_cast<void*>(one), 0, sizeof *one);
        target->charts = one;
        target->ncharts = 0;
        // A new chart starts from the defaults, as one made by the chart builtins does, so the
        // settings the copy does not carry are sound.
        bgGetUniqueChartName(target, one);
        setChartDefaults(target, one);
        target->ncharts = 1;
    }
    bgCopyChart(source, target, &source->charts[0], &target->charts[target->ncharts - 1]);
    return 0;
}
