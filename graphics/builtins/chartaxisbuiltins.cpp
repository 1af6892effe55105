// The chart builtins of axes, data groups, data points and trend lines: listing, making,
// describing, changing and removing them by name, and fitting a trend line for the chart macros
// without touching the chart. Making and removing axes and groups marks the document modified
// like every other change of the record, so that closing keeps them.
#include <cstdio>
#include <cstring>
#include <vector>

#include "builtins/chartargs.h"
#include "builtins/handlers.h"
#include "chart/layout/layout.h"
#include "core/args.h"
#include "core/cleardoc.h"
#include "core/memory.h"
#include "kv/data.h"
#include "msgids.h"

namespace {

int axisCount(const BgChart* chart, int direction) {
    return direction == 0 ? chart->nXAxes : direction == 1 ? chart->nYAxes : chart->nZAxes;
}

// The axis named by element 1; 0 when there is one.
int axisArg(GFX* gfx, BgChart* chart, DataPtr arg, int* direction, int* index) {
    return extractAxisIndexFromORN(gfx, chart, grArg(arg, 1), direction, index);
}

// The chart of element 0 and its axis named by element 1; with a null chart, the error that
// names the missing one (the builtins name a missing axis in one of two ways).
struct AxisAt {
    BgChart* chart;
    int direction;
    int index;
    char* error;
};

AxisAt chartAxisArg(GFX* gfx, DataPtr arg, int noAxisMsg) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return {nullptr, 0, 0, chError(gfx, GE_MSG_NO_SUCH_CHART)};
    int direction = 0, index = 0;
    if (axisArg(gfx, chart, arg, &direction, &index) != 0) return {nullptr, 0, 0, chError(gfx, noAxisMsg)};
    return {chart, direction, index, nullptr};
}

int groupArg(GFX* gfx, BgChart* chart, DataPtr arg, int* index) {
    return extractGroupIndexFromORN(gfx, chart, grArg(arg, 1), index);
}

// The chart of element 0 and the index of its group named by element 1; with a null chart, the
// error that names the missing one. Every group builtin finds its group so, with the same errors.
struct GroupAt {
    BgChart* chart;
    int index;
    char* error;
};

GroupAt chartGroupArg(GFX* gfx, DataPtr arg) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return {nullptr, 0, chError(gfx, GE_MSG_NO_SUCH_CHART)};
    int g = 0;
    if (groupArg(gfx, chart, arg, &g) != 0) return {nullptr, 0, chError(gfx, GE_MSG_NO_SUCH_GROUP)};
    return {chart, g, nullptr};
}

DataPtr groupNames(const BgChart* chart) {
    GrResult r;
    for (int i = 0; chart->groups && i < chart->nGroups; ++i) r.addStr(chart->groups[i].name);
    return r.take();
}

typedef int (*AxisReader)(GFX*, BgChart*, int, int, DataPtr);
typedef void (*AxisWriter)(GFX*, BgChart*, int, int, DataPtr*);

// The line and label setters take what the description gives and report nothing of it.
char* setAxisPart(GFX* gfx, DataPtr arg, DataPtr* result, AxisReader read) {
    *result = nullptr;
    auto [chart, direction, index, error] = chartAxisArg(gfx, arg, GE_MSG_NO_SUCH_AXIS);
    if (!chart) return error;
    read(gfx, chart, direction, index, grArg(arg, 2));
    chChanged(gfx, POKE_CHART);
    return nullptr;
}

char* getAxisPart(GFX* gfx, DataPtr arg, DataPtr* result, AxisWriter write) {
    auto [chart, direction, index, error] = chartAxisArg(gfx, arg, GE_MSG_NO_SUCH_AXIS);
    if (!chart) return error;
    write(gfx, chart, direction, index, result);
    return nullptr;
}

}  // namespace

char* grChartGetAxes(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    createAxisListForORN(gfx, chart, result);
    return nullptr;
}

char* grChartCreateAxis(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    // Only the first character of the kind counts.
    const char* kind = grArgString(arg, 1, nullptr);
    const char* kinds = "xyz";
    const char* at = kind && *kind ? std::strchr(kinds, kind[0]) : nullptr;
    if (!at) return chError(gfx, GE_MSG_BAD_AXIS_KIND);
    const int direction = static_cast<int>(at - kinds);
    ch_create_axis(gfx, chart, direction);
    chChanged(gfx, 0);
    const int index = axisCount(chart, direction) - 1;
    char name[32];
    std::snprintf(name, sizeof name, "axis %c%d", kinds[direction], index);
    *result = KvMakeStrData(-1, name);
    // A rejected description keeps the new axis with its defaults.
    if (extractAxisInfoFromORN(gfx, chart, direction, index, grArg(arg, 2)) != 0)
        return chError(gfx, GE_MSG_BAD_AXIS);
    return nullptr;
}

char* grChartDestroyAxis(GFX* gfx, DataPtr arg, DataPtr* result) {
    auto [chart, direction, index, error] = chartAxisArg(gfx, arg, GE_MSG_UNKNOWN_AXIS);
    if (!chart) return error;
    const int before = axisCount(chart, direction);
    ch_destroy_axis(gfx, chart, direction, index);
    if (axisCount(chart, direction) != before) chChanged(gfx, 0);
    createAxisListForORN(gfx, chart, result);
    return nullptr;
}

char* grChartSetAxis(GFX* gfx, DataPtr arg, DataPtr*) {
    auto [chart, direction, index, error] = chartAxisArg(gfx, arg, GE_MSG_UNKNOWN_AXIS);
    if (!chart) return error;
    if (extractAxisInfoFromORN(gfx, chart, direction, index, grArg(arg, 2)) != 0)
        return chError(gfx, GE_MSG_BAD_AXIS);
    chChanged(gfx, POKE_CHART);
    return nullptr;
}

char* grChartGetAxis(GFX* gfx, DataPtr arg, DataPtr* result) {
    return getAxisPart(gfx, arg, result, createAxisInfoForORN);
}

char* grChartSetAxisLine(GFX* gfx, DataPtr arg, DataPtr* result) {
    return setAxisPart(gfx, arg, result, extractAxisLineFromORN);
}

char* grChartGetAxisLine(GFX* gfx, DataPtr arg, DataPtr* result) {
    return getAxisPart(gfx, arg, result, createAxisLineForORN);
}

char* grChartSetAxisLabels(GFX* gfx, DataPtr arg, DataPtr* result) {
    return setAxisPart(gfx, arg, result, extractAxisLabelsFromORN);
}

char* grChartGetAxisLabels(GFX* gfx, DataPtr arg, DataPtr* result) {
    return getAxisPart(gfx, arg, result, createAxisLabelsForORN);
}

char* grChartGetGroups(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    *result = groupNames(chart);
    return nullptr;
}

char* grChartGetGroup(GFX* gfx, DataPtr arg, DataPtr* result) {
    auto [chart, g, error] = chartGroupArg(gfx, arg);
    if (!chart) return error;
    createGroupInfoForORN(gfx, chart, &chart->groups[g], result);
    return nullptr;
}

char* grChartCreateGroup(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    DataPtr given = grArg(arg, 1);
    char* name =
        createNewGroupName(gfx, chart, given && KvIsString(given) ? KvStrPtrFromDataPtr(given) : nullptr);
    if (!name) return chError(gfx, GE_MSG_GROUP_NAME_USED);
    // Without a description no group is made, and its name goes nowhere.
    DataPtr description = grArg(arg, 2);
    if (!description) {
        gfree(gfx, name);
        return nullptr;
    }
    auto* groups = static_cast<BgGroup*>(regloc(gfx, chart->groups, sizeof(BgGroup) * (chart->nGroups + 1)));
    if (!groups) {
        gfree(gfx, name);
        return nullptr;
    }
    chart->groups = groups;
    BgGroup* group = &groups[chart->nGroups++];
    std::memset(static_cast<void*>(group), 0, sizeof *group);
    group->flags = 1u << GROUP_LABEL_ALIGNMENT_SHIFT;
    group->NUM_BUFFERS = 50;
    extractGroupInfoFromORN(gfx, description, chart, group);
    group->dataAttr = chart->defaultAttr;
    group->labelAttr = chart->defaultAttr;
    group->builtIndex = -1;
    group->flags |= GROUP_CHANGED;
    std::snprintf(group->name, sizeof group->name, "%s", name);
    gfree(gfx, name);
    chChanged(gfx, 0);
    *result = KvMakeStrData(-1, group->name);
    return nullptr;
}

char* grChartSetGroup(GFX* gfx, DataPtr arg, DataPtr*) {
    auto [chart, g, error] = chartGroupArg(gfx, arg);
    if (!chart) return error;
    if (DataPtr description = grArg(arg, 2))
        extractGroupInfoFromORN(gfx, description, chart, &chart->groups[g]);
    chChanged(gfx, POKE_CHART);
    return nullptr;
}

char* grChartDestroyGroup(GFX* gfx, DataPtr arg, DataPtr* result) {
    auto [chart, g, error] = chartGroupArg(gfx, arg);
    if (!chart) return error;
    geFreeChartGroup(gfx, chart, &chart->groups[g]);
    std::memmove(static_cast<void*>(&chart->groups[g]), &chart->groups[g + 1],
                 sizeof(BgGroup) * static_cast<size_t>(chart->nGroups - g - 1));
    if (--chart->nGroups == 0) {
        gfree(gfx, chart->groups);
        chart->groups = nullptr;
    } else if (auto* shrunk =
                   static_cast<BgGroup*>(regloc(gfx, chart->groups, sizeof(BgGroup) * chart->nGroups))) {
        chart->groups = shrunk;
    }
    chChanged(gfx, 0);
    *result = groupNames(chart);
    return nullptr;
}

char* grChartSetDatum(GFX* gfx, DataPtr arg, DataPtr*) {
    auto [chart, g, error] = chartGroupArg(gfx, arg);
    if (!chart) return error;
    BgGroup* group = &chart->groups[g];
    const int i = grArgInt(arg, 2, -1);
    if (i < 0 || i >= group->nData || !group->DATA) return chError(gfx, GE_MSG_DATUM_RANGE);
    extractDatumFromORN(gfx, grArg(arg, 3), chart, &group->DATA[i]);
    chChanged(gfx, 0);
    return nullptr;
}

char* grChartGetDatum(GFX* gfx, DataPtr arg, DataPtr* result) {
    auto [chart, g, error] = chartGroupArg(gfx, arg);
    if (!chart) return error;
    BgGroup* group = &chart->groups[g];
    const int i = grArgInt(arg, 2, -1);
    if (i < 0 || i >= group->nData || !group->DATA) return chError(gfx, GE_MSG_CHART_NO_TITLE);
    createDatumForORN(gfx, &group->DATA[i], result);
    return nullptr;
}

char* grChartDoTrend(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    auto* group = static_cast<BgGroup*>(gloc(gfx, sizeof(BgGroup)));
    if (!group) return nullptr;
    std::memset(static_cast<void*>(group), 0, sizeof *group);
    extractGroupInfoFromORN(gfx, grArg(arg, 1), chart, group);
    char* error = nullptr;
    if (((group->flags >> GROUP_TYPE_SHIFT) & 0x1f) == BG_GROUP_TRENDLINE) {
        std::vector<double> observed(static_cast<size_t>(group->nData > 0 ? group->nData : 0) + 1);
        for (int i = 0; group->DATA && i < group->nData; ++i)
            observed[static_cast<size_t>(i)] = group->DATA[i].Y[0];
        // A value-value chart fits over the points' own x; every other class over their
        // positions, as a category chart does.
        const int useIndex = (chart->flags & CHART_TYPE_MASK) == BG_CHART_VAL_VAL ? 0 : 1;
        if (bg_compute_trendvals(gfx, chart, group, useIndex, observed.data()) != 0)
            error = chError(gfx, GE_MSG_TREND_VALUES);
        else
            createTrendFormatForORN(gfx, result, &group->TREND);
    }
    geFreeChartGroup(gfx, chart, group);
    gfree(gfx, group);
    return error;
}
