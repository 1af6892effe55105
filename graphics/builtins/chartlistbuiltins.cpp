// The chart builtins of the chart list: its names, the charts of the marked things, and making,
// renaming, removing and resetting a chart. A new or reset chart has its defaults and no drawing
// until the draw builtin builds one.
#include <cstdio>
#include <cstring>
#include <string>

#include "builtins/chartargs.h"
#include "builtins/handlers.h"
#include "chart/layout/layout.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/cleardoc.h"
#include "core/dispose.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "kv/data.h"
#include "msgids.h"
#include "render/render.h"

namespace {

bool nameInUse(GFX* gfx, const char* name) {
    for (int i = 0; gfx->charts && i < gfx->ncharts; ++i)
        if (std::strcmp(gfx->charts[i].name, name) == 0) return true;
    return false;
}

// "Chart", else "Chart%d" counting up from the number of charts + 1; every clash starts the scan
// again from the first chart, so an earlier chart may take a later candidate. Of the first
// ncharts + 1 candidates, all different, one is free: the scan never needs more.
std::string defaultName(GFX* gfx) {
    std::string candidate = "Chart";
    int n = gfx->ncharts + 1;
    for (int tries = 0; tries <= gfx->ncharts && nameInUse(gfx, candidate.c_str()); ++tries) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Chart%d", n++);
        candidate = buf;
    }
    return candidate;
}

// The fill words of a presentation chart's default set are cleared: its parts take the
// scheme's fills.
void presentationFills(GFX* gfx, BgChart* chart) {
    if (gfx->docKind != DOC_PRESENTATION) return;
    chart->defaultAttr.fillIndex = 0;
    chart->defaultAttr.fillStyle = 0;
}

// Takes the chart's drawing out of its page: on the current page hidden first and the picture
// flushed after; quietly, or on another page, only removed.
void removeDrawing(GFX* gfx, int index, bool quiet) {
    int pageIndex = -1;
    thing* t = findChartObject(gfx, index, &pageIndex);
    if (!t || pageIndex < 0 || pageIndex >= gfx->pageCount) return;
    page* pg = &gfx->pages[pageIndex];
    if (quiet) {
        delChartObject(gfx, pg, t);
        return;
    }
    gfx->modeFlags |= MF_DEFER_REDRAW;
    if (pageIndex == gfx->curPage) {
        hidePart(gfx, t, 0);
        delChartObject(gfx, pg, t);
        doPicture(gfx, 0);
    } else {
        delChartObject(gfx, pg, t);
    }
}

}  // namespace

char* grChartGetCharts(GFX* gfx, DataPtr, DataPtr* result) {
    GrResult r;
    for (int i = 0; gfx->charts && i < gfx->ncharts; ++i) r.addStr(gfx->charts[i].name);
    *result = r.take();
    return nullptr;
}

char* grChartGetCurrent(GFX* gfx, DataPtr, DataPtr* result) {
    GrResult r;
    auto* root = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; root && root->items && i < root->nitems; ++i) {
        thing* t = root->items[i];
        if (!t || !(t->flags & MARKED) || tHidden(gfx, t)) continue;
        if (auto* ph = tData<PlaceholderData>(t); ph && ph->kind == 4 && ph->content) t = ph->content;
        if (t->type == GROUP && t->chart > 0 && t->chart <= gfx->ncharts)
            r.addStr(gfx->charts[t->chart - 1].name);
    }
    *result = r.take();
    return nullptr;
}

char* grChartCreate(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    if (!arg || !KvIsArray(arg)) return chError(gfx, GE_MSG_CHART_NOT_ARRAY);
    std::string name;
    if (DataPtr given = grArg(arg, 0)) {
        // A name longer than the record holds is refused rather than cut, before anything changes.
        if (!chNameFits(given)) return chError(gfx, GE_MSG_CHART_NAME_NOT_TEXT);
        name.assign(KvStrPtrFromDataPtr(given), static_cast<size_t>(KvStrLenFromDataPtr(given)));
        if (name.find('\0') != std::string::npos) return chError(gfx, GE_MSG_CHART_NAME_NOT_TEXT);
        if (nameInUse(gfx, name.c_str())) return chError(gfx, GE_MSG_CHART_NAME_USED);
    } else {
        name = defaultName(gfx);
    }

    thing* placeholder = nullptr;
    if (DataPtr id = grArg(arg, 2)) placeholder = bgGetTemplateThingFromId(gfx, grIntOf(id, 0));
    int32_t frame[4] = {0, 0, 4000, 4000};
    if (auto* ph = tData<PlaceholderData>(placeholder)) {
        frame[0] = ph->prect.x0;
        frame[1] = ph->prect.y0;
        frame[2] = ph->prect.x1;
        frame[3] = ph->prect.y1;
    } else if (!chRectIn(gfx, grArg(arg, 1), frame)) {
        frame[0] += gfx->pageOriginX;
        frame[1] += gfx->pageOriginY;
        frame[2] += gfx->pageOriginX;
        frame[3] += gfx->pageOriginY;
    }

    auto* table = static_cast<BgChart*>(regloc(gfx, gfx->charts, sizeof(BgChart) * (gfx->ncharts + 1)));
    if (!table) return nullptr;
    gfx->charts = table;
    const int index = gfx->ncharts++;
    BgChart* chart = &table[index];
    std::memset(static_cast<void*>(chart), 0, sizeof *chart);
    std::memcpy(chart->name, name.c_str(), name.size() + 1);
    std::memcpy(chart->frameRect, frame, sizeof frame);

    // New things drawn meanwhile get no shadow; the draw builtin gives the kind back.
    chart->savedShadow = gfx->newAttr.shadowType;
    gfx->newAttr.shadowType = 0;
    chart->defaultAttr = gfx->newAttr;
    presentationFills(gfx, chart);
    setChartDefaults(gfx, chart);
    chart->thing = nullptr;

    if (auto* ph = tData<PlaceholderData>(placeholder)) {
        ph->pref = index + 1;
        // Whatever the placeholder held is no chart's drawing any more.
        if (ph->content) disposeThing(gfx, ph->content, 1);
        ph->content = nullptr;
    }
    *result = KvMakeStrData(-1, chart->name);
    return nullptr;
}

char* grChartRename(GFX* gfx, DataPtr arg, DataPtr*) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    DataPtr given = grArg(arg, 1);
    if (!chNameFits(given)) return chError(gfx, GE_MSG_CHART_NAME_NOT_TEXT);
    const std::string name(KvStrPtrFromDataPtr(given), static_cast<size_t>(KvStrLenFromDataPtr(given)));
    if (name.find('\0') != std::string::npos) return chError(gfx, GE_MSG_CHART_NAME_NOT_TEXT);
    if (nameInUse(gfx, name.c_str())) return chError(gfx, GE_MSG_CHART_NAME_USED);
    std::memcpy(chart->name, name.c_str(), name.size() + 1);
    chChanged(gfx, 0);
    return nullptr;
}

char* grChartDestroy(GFX* gfx, DataPtr arg, DataPtr*) {
    int index = -1;
    if (!chChartArg(gfx, arg, 0, &index)) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    removeDrawing(gfx, index, grArgFlag(arg, 1));
    grDeleteChartFromList(gfx, index);
    gePokeDialogs(gfx, POKE_MARKED, nullptr);
    return nullptr;
}

char* grChartChangeType(GFX* gfx, DataPtr arg, DataPtr*) {
    int index = -1;
    BgChart* chart = chChartArg(gfx, arg, 0, &index);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    removeDrawing(gfx, index, false);
    char name[BG_NAME_SIZE];
    std::memcpy(name, chart->name, sizeof name);
    int32_t frame[4];
    std::memcpy(frame, chart->frameRect, sizeof frame);
    const int32_t shadow = chart->savedShadow;
    geFreeChart(gfx, chart);
    std::memset(static_cast<void*>(chart), 0, sizeof *chart);
    std::memcpy(chart->name, name, sizeof name);
    std::memcpy(chart->frameRect, frame, sizeof frame);
    chart->savedShadow = shadow;
    chart->defaultAttr = gfx->newAttr;
    presentationFills(gfx, chart);
    setChartDefaults(gfx, chart);
    chart->thing = nullptr;
    return nullptr;
}
