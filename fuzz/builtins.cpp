// Fuzz target: the macro builtin entry (OrnbGraphicFuncs) called with ids of the dispatcher's
// table, and some outside it, and an argument built from the input, on a graphic holding a
// small document: shapes and a text, an image, a chart, made a presentation page unless the
// input says otherwise. A raised macro error is an outcome; a crash, a leak or a sanitizer
// report is not.
//
// Texts of the arguments never name a directory: '/', '~' and '$' become '_', and the one path
// an argument may give is a file of the scratch directory, the process's working directory, so
// that a builtin that writes, renames or deletes files touches no other.
#include "builtins/builtins.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "builtins/functable.h"
#include "core/colormaps.h"
#include "core/context.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/things.h"
#include "docopen.h"
#include "face/export.h"
#include "fuzz_input.h"
#include "kv/converter.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/tasks.h"
#include "kvs_files.h"
#include "kvs_messages.h"
#include "kvstandin.h"
#include "registry.h"
#include "scratch_file.h"

namespace {

const char kDoc[] =
    "*START GRAPHICS VERSION=210\n"
    "rect 1 100 100 900 600\n"
    "ellipse 2 1000 100 1600 700\n"
    "line 3 0 0 2000 1500\n"
    "text 4 200 800 120000 Hello\n"
    "*END GRAPHICS\n";

std::string safeText(std::string s) {
    for (char& c : s)
        if (c == '/' || c == '~' || c == '$') c = '_';
    return s;
}

DataPtr str(const std::string& s) {
    return KvMakeStrData(static_cast<long>(s.size()), s.c_str());
}

// A macro value with the edge values a builtin's argument checks must take.
DataPtr value(FuzzInput& in, int depth) {
    static const long ints[] = {0,
                                1,
                                -1,
                                INT32_MAX,
                                INT32_MIN,
                                2147483648L,
                                -2147483649L,
                                std::numeric_limits<long>::max(),
                                std::numeric_limits<long>::min(),
                                7000,
                                65535};
    static const double floats[] = {std::numeric_limits<double>::quiet_NaN(),
                                    std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(),
                                    -0.0,
                                    2147483648.0,
                                    -2147483649.0,
                                    1e308,
                                    4.9e-324,
                                    0.5,
                                    1e19};
    switch (in.byte() % 10) {
        case 0:
            return KvMakeNullData();
        case 1:
            return KvMakeIntData(static_cast<long>(in.i32()));
        case 2:
            return KvMakeIntData(ints[in.byte() % (sizeof ints / sizeof ints[0])]);
        case 3: {
            uint64_t bits = static_cast<uint64_t>(in.u32()) << 32 | in.u32();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return KvMakeFloatData(d);
        }
        case 4:
            return KvMakeFloatData(floats[in.byte() % (sizeof floats / sizeof floats[0])]);
        case 5:
            return str(safeText(in.text()));
        case 6:
            switch (in.byte() % 6) {
                case 0:
                    return str("");
                case 1:
                    return str(std::string(1025, 'n'));
                case 2:
                    return str(std::string(1024, 'n'));
                case 3:
                    return str(std::string(256, 'n'));
                case 4:
                    return str(fuzzScratchDir() + "/" + safeText(in.text(32)));
                default:
                    return str("Chart1");
            }
        case 7:
        case 8: {
            if (depth <= 0) return KvMakeIntData(in.byte());
            const long count = in.byte() % 17;
            DataPtr arr = KvMakeArray(count);
            for (long i = 0; i < count; ++i) arr = KvAddDataToArray(arr, i, value(in, depth - 1));
            return arr;
        }
        default: {
            // A long array of one kind of element.
            const long count = 1 + in.byte() * 4;
            const int kind = in.byte() % 3;
            DataPtr arr = KvMakeArray(count);
            for (long i = 0; i < count; ++i)
                arr = kind == 0   ? KvAddIntToArray(arr, i, i)
                      : kind == 1 ? KvAddFloatToArray(arr, i, i * 0.5)
                                  : KvAddStrToArray(arr, i, "x");
            return arr;
        }
    }
}

// The document: read from the text form, an image thing added, a chart made, then a
// presentation of one page.
void buildDocument(GFX* g, bool presentation) {
    DocInfo doc{};
    std::string text = kDoc;
    doc.text = text.data();
    doc.textLength = static_cast<int32_t>(text.size());
    FUZZ_ASSERT(GCpellock(g, &doc, 0, 0) == KV_CVT_OK);
    std::snprintf(g->docInfo.path, sizeof g->docInfo.path, "%s/doc.gtx", fuzzScratchDir().c_str());
    // A 3 by 2 colour image of a map of its own.
    Cmap m{0, nullptr};
    const int map = addCmap(g, &m);
    loadCmapEntry(g, map, "Ink", 0, 0, 1, 2, 3, 4);
    loadCmapEntry(g, map, "None", 1, 0, 0, 0, 0, 0);
    thing* img = makeThing(g, IMAGE, &g->newAttr);
    auto* id = static_cast<ImageData*>(img->data);
    id->height = 2, id->width = 3, id->depth = 8, id->rowbytes = 4, id->maskrowbytes = 2, id->cmap = map;
    id->pixels = static_cast<uint8_t*>(gloc(g, 8));
    for (int i = 0; i < 8; ++i) id->pixels[i] = static_cast<uint8_t>(i & 1);
    id->mask = static_cast<uint8_t*>(gloc(g, 4));
    std::memset(id->mask, 0xff, 4);
    id->xform.npts1 = 4;
    id->xform.pts1 = static_cast<GPoint*>(gloc(g, sizeof(GPoint) * 4));
    const GPoint corners[4] = {{2000, 100}, {2300, 100}, {2300, 300}, {2000, 300}};
    std::memcpy(id->xform.pts1, corners, sizeof corners);
    calcExtents(g, img);
    tAddToPaintList(g, img, -1, 1);
    DataPtr result = nullptr;
    DataPtr none = KvMakeArray(0);
    char* err = grDoOrnFunc(g, GR_CHART_CREATE, none, &result);
    FUZZ_ASSERT(err == nullptr);
    KvFreeData(none);
    KvFreeData(result);
    result = nullptr;
    if (presentation) {
        DataPtr view = KvAddIntToArray(KvMakeArray(1), 0, 1);
        err = grDoOrnFunc(g, GR_SET_PRESENTATION_MODE, view, &result);
        FUZZ_ASSERT(err == nullptr);
        KvFreeData(view);
        KvFreeData(result);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Relative paths of the builtins land in the scratch directory.
    if (chdir(fuzzScratchDir().c_str()) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    kvs::reset();
    grResetRegistry();
    kvs::setIdleLimit(0);
    kvs::setConverterExports(GEGetExportTable());
    const PID task = kvs::newTask(0, true, "graphics");
    kvs::setRunningTask(task);
    const int uid = GrCreateGFX(task, 1);
    GFX* g = KvGetGFXfromUID(uid);
    FUZZ_ASSERT(g != nullptr);
    const uint8_t flags = in.byte();
    buildDocument(g, !(flags & 1));
    const int calls = 1 + in.byte() % 4;
    for (int c = 0; c < calls && !in.empty(); ++c) {
        const uint8_t pick = in.byte();
        const uint32_t sel = in.byte() << 8 | in.byte();
        const long id = pick % 32 == 31 ? static_cast<long>(in.i32())
                                        : GR_FUNC_FIRST + static_cast<long>(sel % GR_FUNC_COUNT);
        DataPtr call = KvMakeArray(3);
        call = KvAddIntToArray(call, 0, id);
        switch (in.byte() % 4) {
            case 0:
                break;  // no handle: the caller's context
            case 1:
                call = KvAddDataToArray(call, 1, KvMakeNullData());
                break;
            default:
                call = KvAddDataToArray(call, 1, KvMakeGFXData(g));
        }
        if (in.byte() % 4) call = KvAddDataToArray(call, 2, value(in, 4));
        OrnRetData = nullptr;
        try {
            (void)OrnbGraphicFuncs(call);
        } catch (const kvs::OrnAbort&) {
        }
        KvFreeData(OrnRetData);
        OrnRetData = nullptr;
        KvFreeData(call);
        // A builtin that ended the editor or the document leaves nothing to call.
        if (!KvGetGFXfromUID(uid)) break;
    }
    kvs::setConverterExports(nullptr);
    grResetRegistry();
    kvs::reset();
    return 0;
}
