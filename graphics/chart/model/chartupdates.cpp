// Updates a spreadsheet pushes into a chart (titles, legend and axis texts, data points), and
// the small chart services the host binds by name: a group by name, whether a chart is a pie,
// a group's removal. The updates change the chart record only; the drawing follows elsewhere.
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "chart/chart.h"
#include "core/cleardoc.h"
#include "core/memory.h"
#include "core/registry.h"
#include "kv/data.h"
#include "kv/ssbg.h"
#include "msgids.h"
#include "thing.h"

namespace {

constexpr uint32_t kDisplayTypeMask = DATUM_DISPLAY_TYPE_MASK;

bool isPie(const BgChart* chart) {
    return static_cast<int>(chart->flags & CHART_TYPE_MASK) == BG_CHART_PERCENT;
}

// The chart of a graphic by name; null for a dead uid or an unknown name.
BgChart* chartNamed(GFX* gfx, const char* name) {
    if (!gfx || !name) return nullptr;
    DataPtr value = KvMakeStrData(-1, name);
    BgChart* chart = nullptr;
    int index = 0;
    const int rc = extractChartIndexFromORN(gfx, value, &chart, &index);
    KvFreeData(value);
    return rc == 0 ? chart : nullptr;
}

// Replaces an owned text by a copy of at most n bytes of text.
void replaceText(GFX* gfx, char*& target, const char* text, size_t n) {
    char* copy = geDupBytes(gfx, text, strnlen(text, n));
    if (!copy) return;
    gfree(gfx, target);
    target = copy;
}

int titleUpdate(GFX* gfx, BgChart* chart, void* record, uint32_t bit, char* BgChart::*field) {
    auto* u = static_cast<SsbgTextUpdate*>(record);
    if ((u->present & bit) && u->text) {
        replaceText(gfx, chart->*field, u->text, strlen(u->text));
        gfree(gfx, u->text);
    }
    gfree(gfx, record);
    return 0;
}

BgAxis* axisNamed(GFX* gfx, BgChart* chart, const char* name) {
    int direction = 0, index = 0;
    if (getAxisIndex(gfx, chart, name, &direction, &index) != 0) return nullptr;
    BgAxis* axes[] = {chart->xAxes, chart->yAxes, chart->zAxes};
    return &axes[direction][index];
}

// A count the host gives for the values of a data point: 0 to 5.
bool countOk(int32_t n) {
    return n >= 0 && n <= BG_MAX_VALUES;
}

// Applies one entry to one data point (watch: the group scrolls).
void applyEntry(const BgChart* chart, const SsbgDatumEntry& u, BgDatum& d, bool watch) {
    if ((u.flags & SSBG_DATUM_X_SET) && u.nX > 0) {
        for (int k = 0; k < u.nX; ++k) d.X[k] = u.X[k];
        d.nX = u.nX;
    }
    if ((u.flags & SSBG_DATUM_Y_SET) && u.nY > 0) {
        for (int k = 0; k < u.nY; ++k) d.Y[k] = u.Y[k];
        if (isPie(chart) && (watch || u.Y[1] > 0.0)) d.Y[1] = u.Y[1];
        if (u.flags & SSBG_DATUM_KIND_SET) {
            d.flags = (d.flags & ~kDisplayTypeMask) | (static_cast<uint32_t>(u.kind) & kDisplayTypeMask);
            d.nY = u.nY;
        }
    }
    if ((u.flags & SSBG_DATUM_Z_SET) && u.nZ > 0) {
        for (int k = 0; k < u.nZ; ++k) d.Z[k] = u.Z[k];
        if (!watch) d.nZ = u.nZ;
    }
}

// Resizes the group's data points to n: the points from n on go with their labels, new ones are
// zero. False when the block cannot be had (nothing changed then).
bool resizeData(GFX* gfx, BgGroup* group, int n) {
    const int have = group->DATA ? group->nData : 0;
    if (n == have) return true;
    if (n == 0) {
        for (int j = 0; j < have; ++j) gfree(gfx, group->DATA[j].LABEL_STRING);
        gfree(gfx, group->DATA);
        group->DATA = nullptr;
        group->nData = 0;
        return true;
    }
    if (n < have)
        for (int j = n; j < have; ++j) {
            gfree(gfx, group->DATA[j].LABEL_STRING);
            group->DATA[j].LABEL_STRING = nullptr;
        }
    auto* data = static_cast<BgDatum*>(regloc(gfx, group->DATA, sizeof(BgDatum) * static_cast<size_t>(n)));
    if (!data) {
        group->nData = std::min(have, n);
        return false;
    }
    for (int j = have; j < n; ++j) memset(static_cast<void*>(&data[j]), 0, sizeof(BgDatum));
    group->DATA = data;
    group->nData = n;
    return true;
}

}  // namespace

int getGroupIndex(GFX*, BgChart* chart, const char* name, int* index) {
    if (!name || !chart) return 1;
    for (int i = 0; chart->groups && i < chart->nGroups; ++i) {
        if (strncmp(chart->groups[i].name, name, BG_NAME_SIZE) == 0) {
            *index = i;
            return 0;
        }
    }
    return 1;
}

int getAxisIndex(GFX*, BgChart* chart, const char* name, int* direction, int* index) {
    if (!name || !*name || !chart) return 1;
    static const char* const kNames[] = {"axis x", "axis y", "axis z"};
    const int counts[] = {chart->xAxes ? chart->nXAxes : 0, chart->yAxes ? chart->nYAxes : 0,
                          chart->zAxes ? chart->nZAxes : 0};
    for (int d = 0; d < 3; ++d) {
        if (strncmp(name, kNames[d], 6) != 0 || strlen(name) <= 6) continue;
        const int k = atoi(name + 6);
        if (k < 0 || k >= counts[d]) return 1;
        *direction = d;
        *index = k;
        return 0;
    }
    return 1;
}

int ssbgChartUpdateTitle(GFX* gfx, BgChart* chart, const char*, void* record) {
    return titleUpdate(gfx, chart, record, SSBG_HAS_TITLE, &BgChart::title);
}
int ssbgChartUpdateSubtitle(GFX* gfx, BgChart* chart, const char*, void* record) {
    return titleUpdate(gfx, chart, record, SSBG_HAS_SUBTITLE, &BgChart::subtitle);
}
int ssbgChartUpdateFooter(GFX* gfx, BgChart* chart, const char*, void* record) {
    return titleUpdate(gfx, chart, record, SSBG_HAS_FOOTER, &BgChart::footer);
}

int ssbgChartUpdateLegendTitle(GFX* gfx, BgChart* chart, const char*, void* record) {
    auto* u = static_cast<SsbgLegendTitleUpdate*>(record);
    if (u->present & SSBG_HAS_LEGEND_TITLE) replaceText(gfx, chart->legendTitle, u->text, sizeof u->text);
    gfree(gfx, record);
    return 0;
}

int ssbgChartUpdateLegendLabels(GFX* gfx, BgChart* chart, const char* item, void* record) {
    int g = 0;
    if (getGroupIndex(gfx, chart, item, &g) != 0) return 1;
    auto* u = static_cast<SsbgLegendLabelsUpdate*>(record);
    if (u->present & SSBG_HAS_LEGEND_LABELS)
        replaceText(gfx, chart->groups[g].LEGEND_STRING, u->text, sizeof u->text);
    gfree(gfx, record);
    return 0;
}

int ssbgChartUpdateAxisTitle(GFX* gfx, BgChart* chart, const char* item, void* record) {
    auto* u = static_cast<SsbgAxisTitleUpdate*>(record);
    BgAxis* axis = axisNamed(gfx, chart, item);
    if (axis && (u->present & SSBG_HAS_AXIS_TITLE)) replaceText(gfx, axis->LABEL, u->text, sizeof u->text);
    gfree(gfx, record);
    return 0;
}

int ssbgChartUpdateAxisLabel(GFX* gfx, BgChart* chart, const char* item, void* record) {
    auto* u = static_cast<SsbgAxisLabelsUpdate*>(record);
    // A count below zero, or labels promised without their array, is refused whole.
    if ((u->present & SSBG_HAS_AXIS_LABELS) && (u->count < 0 || (u->count > 0 && !u->labels))) return 1;
    BgAxis* axis = axisNamed(gfx, chart, item);
    if (axis && (u->present & SSBG_HAS_AXIS_LABELS)) {
        const int n = u->count;
        char** labels = nullptr;
        if (n > 0) {
            labels = static_cast<char**>(gloc(gfx, sizeof(char*) * static_cast<size_t>(n)));
            if (!labels) return 1;
            for (int j = 0; j < n; ++j) labels[j] = geDupStr(gfx, u->labels[j] ? u->labels[j] : "");
        }
        const int old = axis->TIK_LABELS ? axis->nLabels : 0;
        for (int j = 0; j < old; ++j) gfree(gfx, axis->TIK_LABELS[j]);
        gfree(gfx, axis->TIK_LABELS);
        // An empty array for no labels, as the label count says.
        axis->TIK_LABELS = labels ? labels : static_cast<char**>(gloc(gfx, sizeof(char*)));
        axis->nLabels = n;
        // The show flags follow the labels they flag, new ones clear.
        if (axis->TIK_FLAGS) {
            auto* flags =
                static_cast<int32_t*>(regloc(gfx, axis->TIK_FLAGS, sizeof(int32_t) * (n > 0 ? n : 1)));
            if (flags) {
                for (int j = old; j < n; ++j) flags[j] = 0;
                axis->TIK_FLAGS = flags;
            } else {
                gfree(gfx, axis->TIK_FLAGS);
                axis->TIK_FLAGS = nullptr;
            }
        }
    }
    gfree(gfx, record);
    return 0;
}

int ssbgChartUpdateDataGroup(GFX* gfx, BgChart* chart, const char* item, void* record) {
    int gi = 0;
    if (getGroupIndex(gfx, chart, item, &gi) != 0) return 1;
    auto* u = static_cast<SsbgDataGroupUpdate*>(record);
    int n = u->count;
    // Counts the host cannot mean are refused, the group and the record untouched.
    if (n < 0 || (n > 0 && !u->entries)) return 1;
    for (int k = 0; k < n; ++k)
        if (!countOk(u->entries[k].nX) || !countOk(u->entries[k].nY) || !countOk(u->entries[k].nZ)) return 1;
    BgGroup* group = &chart->groups[gi];
    if (group->ENABLE_WATCH) {
        const int w = group->NUM_BUFFERS > 0 ? group->NUM_BUFFERS : 0;
        if (!resizeData(gfx, group, w)) return 1;
        const int count = group->nData;
        const int m = std::min(n, count);
        if (n < count) {
            // The points at the front leave with their labels; the slots refilled at the end
            // held copies of moved points, so they keep no label.
            for (int j = 0; j < n; ++j) gfree(gfx, group->DATA[j].LABEL_STRING);
            memmove(static_cast<void*>(group->DATA), group->DATA + n,
                    sizeof(BgDatum) * static_cast<size_t>(count - n));
            for (int j = count - n; j < count; ++j) group->DATA[j].LABEL_STRING = nullptr;
        }
        for (int k = 0; k < m; ++k) applyEntry(chart, u->entries[k], group->DATA[count - m + k], true);
    } else {
        // A pie keeps one data point and takes the first entry only.
        if (isPie(chart)) {
            if (n < 1) return 1;
            n = 1;
        }
        const int have = group->DATA ? group->nData : 0;
        if (!resizeData(gfx, group, n)) return 1;
        for (int j = have; j < n; ++j)
            if (j > 0) {
                group->DATA[j] = group->DATA[j - 1];
                group->DATA[j].LABEL_STRING = nullptr;
            }
        for (int k = 0; k < n; ++k) applyEntry(chart, u->entries[k], group->DATA[k], false);
        group->nData = n;
    }
    gfree(gfx, u->entries);
    gfree(gfx, record);
    return 0;
}

int ssbgChartUpdateGroup(int uid, const char* chartName, const char* item, int kind, void* record) {
    GFX* gfx = KvGetGFXfromUID(uid);
    BgChart* chart = chartNamed(gfx, chartName);
    if (!chart) return GE_MSG_NO_SUCH_CHART;
    if (!record) return 0;
    typedef int (*Update)(GFX*, BgChart*, const char*, void*);
    static const Update kUpdates[] = {ssbgChartUpdateTitle,        ssbgChartUpdateSubtitle,
                                      ssbgChartUpdateFooter,       ssbgChartUpdateLegendTitle,
                                      ssbgChartUpdateLegendLabels, ssbgChartUpdateAxisTitle,
                                      ssbgChartUpdateAxisLabel,    ssbgChartUpdateDataGroup};
    if (kind < 0 || kind > SSBG_DATA_GROUP) return 0;
    return kUpdates[kind](gfx, chart, item, record);
}

int GEIsPieChart(int uid, const char* chartName) {
    BgChart* chart = chartNamed(KvGetGFXfromUID(uid), chartName);
    if (!chart) return GE_MSG_NO_SUCH_CHART;
    return isPie(chart) ? 1 : 0;
}

int GEDeletePieGroup(int uid, const char* chartName, const char* groupName) {
    GFX* gfx = KvGetGFXfromUID(uid);
    BgChart* chart = chartNamed(gfx, chartName);
    if (!chart) return GE_MSG_NO_SUCH_CHART;
    int g = 0;
    DataPtr value = KvMakeStrData(-1, groupName ? groupName : "");
    const int rc = groupName ? extractGroupIndexFromORN(gfx, chart, value, &g) : 1;
    KvFreeData(value);
    if (rc != 0) return GE_MSG_NO_SUCH_GROUP;
    geFreeChartGroup(gfx, chart, &chart->groups[g]);
    const int rest = chart->nGroups - g - 1;
    if (rest > 0)
        memmove(static_cast<void*>(&chart->groups[g]), &chart->groups[g + 1],
                sizeof(BgGroup) * static_cast<size_t>(rest));
    --chart->nGroups;
    if (chart->nGroups == 0) {
        gfree(gfx, chart->groups);
        chart->groups = nullptr;
    } else {
        auto* groups = static_cast<BgGroup*>(
            regloc(gfx, chart->groups, sizeof(BgGroup) * static_cast<size_t>(chart->nGroups)));
        if (groups) chart->groups = groups;  // a refused shrink keeps the larger block
    }
    return 0;
}
