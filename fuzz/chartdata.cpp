// Fuzz target: the data a chart takes from outside. A document in the converter's text form
// (its chart records) is read, then changed by a run of the spreadsheet's updates
// (ssbgChartUpdateGroup through the stand-in host's pusher, every kind, with texts, labels and
// data points from the input) and of the data sheet builtins (the sheet, its headings, parts,
// ranges and link), each on a chart and item named by the input. Every chart is then built
// again, so the layout and series builders see what was read and pushed. The document is
// written out, cleared, read from what was written, built again and written again: the two
// texts must be the same.
//
// Input: a flag byte (bit 0: no build before the changes), the length (two octets) and bytes of
// the run of changes, then the document text. A text without charts gets one made by the chart
// builtin.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "builtins/builtins.h"
#include "builtins/functable.h"
#include "chart/chart.h"
#include "cleardoc.h"
#include "docopen.h"
#include "face/export.h"
#include "fuzz_input.h"
#include "graphics_fuzzing.h"
#include "kv/converter.h"
#include "kv/data.h"
#include "kv/ssbg.h"
#include "kv/tasks.h"
#include "kvs_files.h"
#include "kvs_messages.h"
#include "kvs_spreadsheet.h"
#include "kvstandin.h"
#include "memory.h"
#include "registry.h"

namespace {

// Every chart built again from its record, as after an open.
void rebuildAll(GFX* g) {
    for (int i = 0; g->charts && i < g->ncharts; ++i) g->charts[i].flags2 |= CHART2_NEEDS_REBUILD;
    gRedrawCharts(g);
}

double real(FuzzInput& in) {
    static const double edges[] = {0.0,
                                   -0.0,
                                   1.0,
                                   -1.0,
                                   0.5,
                                   100.0,
                                   1e-300,
                                   1e300,
                                   -1e300,
                                   2147483648.0,
                                   std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity()};
    const uint8_t pick = in.byte();
    if (pick < 128) return static_cast<int8_t>(in.byte()) * 10.0;
    if (pick < 192) return edges[pick % (sizeof edges / sizeof edges[0])];
    uint64_t bits = static_cast<uint64_t>(in.u32()) << 32 | in.u32();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

DataPtr str(const std::string& s) {
    return KvMakeStrData(static_cast<long>(s.size()), s.c_str());
}

// A macro value for the sheet builtins: a cell, or arrays of them (a sheet is rows of cells).
DataPtr value(FuzzInput& in, int depth) {
    switch (in.byte() % 8) {
        case 0:
            return KvMakeNullData();
        case 1:
            return KvMakeIntData(static_cast<long>(in.i32()));
        case 2:
            return KvMakeFloatData(real(in));
        case 3:
            return str(in.text());
        case 4:
            return str(std::string(1025, 'c'));
        default: {
            if (depth <= 0) return KvMakeIntData(in.byte());
            const long count = in.byte() % 13;
            DataPtr arr = KvMakeArray(count);
            for (long i = 0; i < count; ++i) arr = KvAddDataToArray(arr, i, value(in, depth - 1));
            return arr;
        }
    }
}

// A chart name: one of the document's, or a text of the input.
std::string chartName(FuzzInput& in, GFX* g) {
    const uint8_t pick = in.byte();
    if (pick < 240 && g->ncharts > 0) return g->charts[pick % g->ncharts].name;
    return in.text(40);
}

// An item: a series name of the chart, an axis name, or a text of the input.
std::string itemName(FuzzInput& in, GFX* g, const std::string& chart) {
    const uint8_t pick = in.byte();
    BgChart* c = nullptr;
    for (int i = 0; g->charts && i < g->ncharts; ++i)
        if (chart == g->charts[i].name) c = &g->charts[i];
    if (pick < 128 && c && c->nGroups > 0 && c->groups) return c->groups[pick % c->nGroups].name;
    if (pick < 224) return std::string("axis ") + "xyz"[pick % 3] + std::to_string(pick / 3 % 3);
    return in.text(40);
}

SsbgDatumEntry entry(FuzzInput& in) {
    SsbgDatumEntry e{};
    const uint8_t f = in.byte();
    e.flags = static_cast<uint32_t>(f & 0x0f) << 3 | (f & 0x80 ? in.u32() : 0);
    e.kind = f & 0x40 ? in.i32() : in.byte() % 8;
    // Counts 0 to 5 mostly; now and then one the update must refuse.
    auto count = [&]() {
        return static_cast<int32_t>(f & 0x20 ? static_cast<int8_t>(in.byte()) : in.byte() % 6);
    };
    e.nX = count(), e.nY = count(), e.nZ = count();
    const int values = in.byte() % 16;
    double* slots[15];
    for (int k = 0; k < 5; ++k) slots[k] = &e.X[k], slots[5 + k] = &e.Y[k], slots[10 + k] = &e.Z[k];
    for (int k = 0; k < values; ++k) *slots[(k * 5 + k / 3) % 15] = real(in);
    return e;
}

// One builtin of the data sheet on a chart, with its arguments from the input.
void sheetBuiltin(FuzzInput& in, GFX* g) {
    static const int ids[] = {
        GR_CHART_CREATE_DATA_SHEET, GR_CHART_SET_DATA,           GR_CHART_SET_SHEET_HEADINGS,
        GR_CHART_SHEET_UTILS,       GR_CHART_SHEET_DESTROY_PART, GR_CHART_DESTROY_DATA_SHEET,
        GR_CHART_NO_RANGES,         GR_CHART_SET_DATA_LINK,      GR_CHART_GET_DATA};
    const int id = ids[in.byte() % (sizeof ids / sizeof ids[0])];
    const std::string name = chartName(in, g);
    DataPtr arg = KvMakeArray(0);
    long n = 0;
    if (id == GR_CHART_SHEET_UTILS) arg = KvAddIntToArray(arg, n++, 1 + in.byte() % 3);
    arg = KvAddDataToArray(arg, n++, str(name));
    const int extra = 1 + in.byte() % 3;
    for (int k = 0; k < extra; ++k) arg = KvAddDataToArray(arg, n++, value(in, 3));
    DataPtr result = nullptr;
    (void)grDoOrnFunc(g, id, arg, &result);  // an error text is an outcome
    KvFreeData(result);
    KvFreeData(arg);
}

void change(FuzzInput& in, PID task, int uid, GFX* g) {
    const uint8_t op = in.byte() % 11;
    if (op <= SSBG_AXIS_TITLE) {
        const std::string chart = chartName(in, g), item = itemName(in, g, chart);
        (void)kvs::pushChartText(task, uid, chart, item, op, in.text16());
    } else if (op == SSBG_AXIS_LABELS) {
        const std::string chart = chartName(in, g), item = itemName(in, g, chart);
        const int n = in.byte() % 24;
        std::vector<std::string> texts(static_cast<size_t>(n));
        std::vector<const char*> labels(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            texts[k] = in.text(64);
            labels[k] = texts[k].empty() && (k & 1) ? nullptr : texts[k].c_str();
        }
        (void)kvs::pushAxisLabels(task, uid, chart, item, labels);
    } else if (op == SSBG_DATA_GROUP) {
        const std::string chart = chartName(in, g), item = itemName(in, g, chart);
        const int n = in.byte() % 32;
        std::vector<SsbgDatumEntry> entries;
        for (int k = 0; k < n; ++k) entries.push_back(entry(in));
        (void)kvs::pushChartData(task, uid, chart, item, entries);
    } else if (op == 8) {
        sheetBuiltin(in, g);
    } else if (op == 9) {
        const std::string chart = chartName(in, g), item = itemName(in, g, chart);
        (void)GEDeletePieGroup(uid, chart.c_str(), item.c_str());
    } else {
        // A build between changes: later updates meet a chart with a drawing.
        rebuildAll(g);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Text is measured with the stand-in's own metrics, as the target is fuzzed without an X
    // server, so that a saved case replays alike under the tests' server and on any machine's
    // fonts.
    unsetenv("DISPLAY");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t flags = in.byte();
    const std::string changes = in.text16();
    const std::string text = in.rest();

    kvs::reset();
    grResetRegistry();
    kvs::setIdleLimit(0);
    kvs::setConverterExports(GEGetExportTable());
    kvs::setSpreadsheetExports(GEGetExportTable());
    const PID task = kvs::newTask(0, true, "graphics");
    kvs::setRunningTask(task);
    const int uid = GrCreateGFX(task, 1);
    GFX* g = KvGetGFXfromUID(uid);
    FUZZ_ASSERT(g != nullptr);

    const int rc = readText(g, text);
    FUZZ_ASSERT(rc == KV_CVT_OK || rc == KV_CVT_BAD_TEXT || rc == KV_CVT_NO_MEMORY);
    if (rc == KV_CVT_OK) {
        // Built as an open builds it, or changed before the first build.
        if (!(flags & 1)) rebuildAll(g);
        if (g->ncharts == 0) {
            // Made and drawn as a macro makes a chart: the draw gives back the shadow kind that
            // the create held back from things drawn meanwhile.
            DataPtr none = KvMakeArray(0), result = nullptr;
            FUZZ_ASSERT(grDoOrnFunc(g, GR_CHART_CREATE, none, &result) == nullptr);
            KvFreeData(result);
            KvFreeData(none);
            DataPtr name = KvAddStrToArray(KvMakeArray(1), 0, g->charts[0].name);
            result = nullptr;
            FUZZ_ASSERT(grDoOrnFunc(g, GR_CHART_DRAW, name, &result) == nullptr);
            KvFreeData(result);
            KvFreeData(name);
        }
        FuzzInput run(reinterpret_cast<const uint8_t*>(changes.data()), changes.size());
        for (int k = 0; k < 24 && !run.empty(); ++k) change(run, task, uid, g);
        rebuildAll(g);
        const std::string first = writeText(g);
        clearGE(g);
        FUZZ_ASSERT(readText(g, first) == KV_CVT_OK);
        rebuildAll(g);
        const std::string second = writeText(g);
        FUZZ_ASSERT(first == second);
    }
    kvs::setSpreadsheetExports(nullptr);
    kvs::setConverterExports(nullptr);
    grResetRegistry();
    kvs::reset();
    return 0;
}
