// The chart draw builtin: the only builtin that makes or replaces a chart's drawing. It builds a
// new chart group from the record at 100 % zoom, carries over what the user gave the previous
// drawing (unless the chart was resized, turned or marked for a rebuild), replaces that drawing
// in place (in a placeholder too), redraws, and records the state the next build compares with.
#include <cstring>
#include <optional>

#include "builtins/chartargs.h"
#include "builtins/chartdraw.h"
#include "builtins/handlers.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/dispose.h"
#include "core/groups.h"
#include "core/zoomguard.h"
#include "kv/data.h"
#include "msgids.h"
#include "render/render.h"

namespace {

void clearFills(Attr* a) {
    a->fillIndex = 0;
    a->fillStyle = 0;
}

}  // namespace

int chBuildFailureMessage(int status) {
    switch (status) {
        case 2:
            return GE_MSG_CHART_NO_ROOM;
        case 3:
            return GE_MSG_UNKNOWN_AXIS;
        case 4:
            return GE_MSG_TREND_VALUES;
        default:
            return GE_MSG_CHART_NOT_BUILT;
    }
}

void grUnpackChartDraw(GFX* gfx, DataPtr arg, ChartDrawRequest* request) {
    std::memset(request, 0, sizeof *request);
    DataPtr name = grArg(arg, 0);
    if (!name || !KvIsString(name)) return;
    if (chNameFits(name)) {
        const size_t n = static_cast<size_t>(KvStrLenFromDataPtr(name));
        std::memcpy(request->name, KvStrPtrFromDataPtr(name), n);
        request->name[n] = 0;
    }
    if (chRectIn(gfx, grArg(arg, 1), request->extent)) request->extentGiven = 1;
    if (grArgFlag(arg, 2)) request->quiet = 1;
}

char* grSubChartDraw(GFX* gfx, DataPtr nameValue, ChartDrawRequest* request) {
    BgChart* chart = nullptr;
    int index = -1;
    if (extractChartIndexFromORN(gfx, nameValue, &chart, &index) != 0)
        return chError(gfx, GE_MSG_NO_SUCH_CHART);
    const bool quiet = request->quiet != 0;

    int carryOver = 1;
    if (request->extentGiven) {
        const GRect r{request->extent[0], request->extent[1], request->extent[2], request->extent[3]};
        if (checkForChartScaling(gfx, chart, &r) == 0) carryOver = 0;
    }
    if (((chart->flags & CHART_VERTICAL) != 0) != ((chart->flags & CHART_BUILT_VERTICAL) != 0)) carryOver = 0;
    if (chart->flags2 & CHART2_NEEDS_REBUILD) {
        carryOver = 0;
        chart->flags2 &= ~CHART2_NEEDS_REBUILD;
    }

    // Text is measured at 100 %: the build runs unzoomed, and the zoom comes back after it, on
    // unwinding too.
    std::optional<ZoomGuard> unzoomed;
    unzoomed.emplace(gfx, ZoomGuard::InSavedZoom{}, gfx->zoomX != GE_ZOOM_ONE || gfx->zoomY != GE_ZOOM_ONE);
    gfx->modeFlags |= MF_DEFER_REDRAW;

    thing* previous = findChartObject(gfx, index, nullptr);
    thing* placeholder = nullptr;
    uint32_t placeholderFlags = 0;
    if (auto* ph = tData<PlaceholderData>(previous)) {
        placeholder = previous;
        placeholderFlags = previous->flags;
        previous = ph->content;
    }
    const uint32_t previousFlags = previous ? previous->flags : 0;
    chart->previousThing = previous;
    const bool presentation = gfx->docKind == DOC_PRESENTATION;
    if (presentation) clearFills(&chart->defaultAttr);

    const int status = createChart(gfx, chart, index, previous, placeholder);

    gfx->newAttr.shadowType = chart->savedShadow;
    unzoomed.reset();

    if (status != 0) {
        // The previous drawing stays as it was.
        char* text = chError(gfx, chBuildFailureMessage(status));
        chart->previousThing = nullptr;
        if (chart->sheet && (chart->flags2 & CHART2_NEVER_BUILT)) grDeleteChartFromList(gfx, index);
        if (auto* ph = tData<PlaceholderData>(placeholder)) ph->pref = 0;
        return text;
    }

    thing* drawing = findChartObject(gfx, index, nullptr);
    if (!drawing && !placeholder && !previous && chart->thing) {
        // The build leaves a chart with a data sheet on no page, for its caller: drawn here it
        // goes on the current page, or the user would see nothing and the group be nobody's.
        tAddToPaintList(gfx, chart->thing, -1, 0);
        drawing = chart->thing;
    }
    if (auto* ph = tData<PlaceholderData>(drawing)) drawing = ph->content;
    chart->thing = drawing;

    if (previous && drawing && previous != drawing) {
        placeholderFlags &= ~UNSHOWN;
        drawing->flags = previousFlags;
        copyChartAttrs(gfx, chart, previous, drawing, carryOver);
        if (!quiet) hidePart(gfx, previous, 0);
        disposeThing(gfx, previous, 1);
    }
    chart->previousThing = nullptr;

    if (auto* ph = tData<PlaceholderData>(placeholder)) {
        placeholder->flags = placeholderFlags;
        if (!quiet) {
            // Only the placeholder's frame is erased: its content is taken away meanwhile.
            thing* content = ph->content;
            ph->content = nullptr;
            hidePart(gfx, placeholder, 0);
            ph->content = content;
            drawPart(gfx, placeholder, 0);
            doPicture(gfx, 0);
        }
    } else if (drawing && !quiet) {
        hidePart(gfx, drawing, 0);
        drawPart(gfx, drawing, 0);
        doPicture(gfx, 0);
    }

    ch_save_old_state(gfx, chart);
    if (presentation) {
        chart->defaultAttr.fillIndex = gfx->newAttr.fillIndex;
        chart->defaultAttr.fillStyle = gfx->newAttr.fillStyle;
    }
    gr_set_doc_modify_flag(gfx);
    gePokeDialogs(gfx, POKE_CHART, nullptr);
    gePokeDialogs(gfx, POKE_CHART_BUILT, nullptr);
    geJavaSelectionChange(gfx);
    return nullptr;
}

char* grChartDraw(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    ChartDrawRequest request;
    grUnpackChartDraw(gfx, arg, &request);
    return grSubChartDraw(gfx, grArg(arg, 0), &request);
}
