// Around the build: the charts marked for a rebuild redrawn after a read, a chart laid out again
// in a new rectangle, the file behind a chart's data source, and the maths-error hook.
#include <stdint.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "chart/chart.h"
#include "chart/layout/build.h"
#include "commands/commands.h"
#include "core/dispose.h"
#include "core/memory.h"
#include "core/zoomguard.h"
#include "gfx.h"
#include "kv/files.h"
#include "msgids.h"
#include "thing.h"

namespace {

// The chart's drawing as findChartObject finds it: a chart placeholder gives its content, and
// itself as the placeholder.
thing* drawnChart(GFX* gfx, int index, thing** placeholder) {
    int page = -1;
    thing* t = findChartObject(gfx, index, &page);
    *placeholder = nullptr;
    if (t && t->type == PLACEHOLDER) {
        *placeholder = t;
        t = t->data ? static_cast<PlaceholderData*>(t->data)->content : nullptr;
    }
    return t;
}

int hexDigit(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

// The bytes of an embedded object, which the document keeps as hexadecimal text; false when the
// text is shorter than its byte count says or holds anything but hexadecimal digits.
bool embeddedBytes(const EmbedInfo& e, std::vector<unsigned char>* out) {
    if (!e.data || e.length < 0) return false;
    const size_t n = static_cast<size_t>(e.length);
    if (std::strlen(e.data) < 2 * n) return false;
    out->resize(n);
    for (size_t i = 0; i < n; ++i) {
        const int hi = hexDigit(e.data[2 * i]), lo = hexDigit(e.data[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        (*out)[i] = static_cast<unsigned char>(hi << 4 | lo);
    }
    return true;
}

}  // namespace

void gRedrawChartsRow(GFX* gfx) {
    if (!gfx) return;
    for (int i = 0; gfx->charts && i < gfx->ncharts; ++i) {
        BgChart* chart = &gfx->charts[i];
        if (!(chart->flags2 & CHART2_NEEDS_REBUILD)) continue;
        {
            // Text is measured at 100 %: the zoom waits in savedZoomX and savedZoomY for the
            // build and comes back after it.
            const ZoomGuard zoom(gfx, ZoomGuard::InSavedZoom{},
                                 gfx->zoomX != GE_ZOOM_ONE || gfx->zoomY != GE_ZOOM_ONE);
            thing* placeholder = nullptr;
            thing* old = drawnChart(gfx, i, &placeholder);
            if (createChart(gfx, chart, i, old, placeholder) == 0) {
                ch_save_old_state(gfx, chart);
                // The new group took the old one's place; nothing else holds the old one.
                if (old && chart->thing && chart->thing != old) disposeThing(gfx, old, 1);
            }
        }
        chart->flags2 &= ~CHART2_NEEDS_REBUILD;
    }
}

int checkForChartScaling(GFX* gfx, BgChart* chart, const GRect* rect) {
    int32_t* f = chart->frameRect;
    if (rect->x0 == f[0] && rect->y0 == f[1] && rect->x1 == f[2] && rect->y1 == f[3]) return 1;
    const bool sameSize = int64_t{rect->x1} - rect->x0 == int64_t{f[2]} - f[0] &&
                          int64_t{rect->y1} - rect->y0 == int64_t{f[3]} - f[1];
    if (!sameSize) {
        const GRect frame{f[0], f[1], f[2], f[3]};
        double oldScale = 1.0, newScale = 1.0;
        getChartScale(gfx, chart, &frame, &oldScale);
        getChartScale(gfx, chart, rect, &newScale);
        rescaleChart(gfx, chart, oldScale, newScale);
    }
    f[0] = rect->x0, f[1] = rect->y0, f[2] = rect->x1, f[3] = rect->y1;
    return sameSize ? 1 : 0;
}

int updateChartObjectRow(GFX* gfx, thing* object, const GRect* rect) {
    if (!gfx || !object || !rect || !gfx->charts) return 0;
    const int index = object->chart - 1;
    if (index < 0 || index >= gfx->ncharts) return 0;  // the number names no chart
    BgChart* chart = &gfx->charts[index];
    const int sameSize = checkForChartScaling(gfx, chart, rect);
    thing* placeholder = nullptr;
    chart->previousThing = drawnChart(gfx, index, &placeholder);

    // A presentation's chart is built without the background fill of its default set; the
    // set's own fill comes back whatever the build gives.
    const bool presentation = gfx->docKind == 2;
    const auto fillIndex = chart->defaultAttr.fillIndex;
    const auto fillStyle = chart->defaultAttr.fillStyle;
    if (presentation) {
        chart->defaultAttr.fillIndex = 0;
        chart->defaultAttr.fillStyle = 0;
    }
    const int r = createChart(gfx, chart, index, chart->previousThing, placeholder);
    if (presentation) {
        chart->defaultAttr.fillIndex = fillIndex;
        chart->defaultAttr.fillStyle = fillStyle;
    }
    if (r != 0) {
        chart->previousThing = nullptr;  // the previous drawing stays as it was
        return r;
    }
    thing* previous = chart->previousThing;
    if (previous && chart->thing && chart->thing != previous) {
        copyChartAttrs(gfx, chart, previous, chart->thing, sameSize);
        disposeThing(gfx, previous, 1);
    }
    chart->previousThing = nullptr;
    ch_save_old_state(gfx, chart);
    chart->flags2 &= ~CHART2_NEEDS_REBUILD;
    gePokeDialogs(gfx, POKE_CHART, nullptr);
    return 0;
}

int grChartGetPathname(GFX* gfx, BgChart* chart, char** path, int* temporary) {
    *path = nullptr;
    *temporary = 0;
    if (chart->sourceKind == CHART_SOURCE_LINK) {
        const char* name = getNameFromLinkList(gfx, chart->sourceIndex - 1);
        if (!name) return 1;
        const size_t n = std::strlen(name) + 1;
        *path = static_cast<char*>(gloc(gfx, n));
        std::memcpy(*path, name, n);
        return 0;
    }
    if (chart->sourceKind != CHART_SOURCE_EMBED || !gfx->embeds || chart->sourceIndex < 0 ||
        chart->sourceIndex >= gfx->nembeds)
        return 0;
    std::vector<unsigned char> bytes;
    if (!embeddedBytes(gfx->embeds[chart->sourceIndex], &bytes)) return 1;
    char* name = static_cast<char*>(gloc(gfx, KV_PATH_SIZE));
    name[0] = 0;
    if (!KvTempFile("ch%%%%%%%%%%", name)) {
        gfree(gfx, name);
        return 1;
    }
    bool ok = false;
    if (FILE* f = KFfopen(name, "wb")) {
        const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        ok = KFfclose(name, 0, f) == 0 && written;
    }
    if (!ok) {
        // A file cut short is no data source: it goes, and nothing is handed on.
        KvDeleteTempfile(name);
        gfree(gfx, name);
        return 1;
    }
    *path = name;
    *temporary = 1;
    return 0;
}

void gematherr() {}

void geInstallChartRedrawRows() {
    geChartRows.gRedrawCharts = gRedrawChartsRow;
    geChartRows.updateChartObject = updateChartObjectRow;
}
