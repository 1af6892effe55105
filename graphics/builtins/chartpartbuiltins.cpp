// The chart builtins of the parts' attribute sets, read and set by part name (a new set reaches
// the drawing at once), and the number formatting chart labels use.
#include <cstring>
#include <initializer_list>

#include "builtins/chartargs.h"
#include "builtins/handlers.h"
#include "core/args.h"
#include "core/attrarrays.h"
#include "core/memory.h"
#include "kv/data.h"
#include "kv/numformat.h"
#include "msgids.h"

namespace {

enum { CH_NUMBER_TEXT_SIZE = 1025, CH_REFERENCE_SIZE = 720000 };

// A text size brings the sizes of its paragraph and field along: the height h (thousandths of
// an inch) of a text of size s (ten-thousandths of a point) as line space, field line space and
// top margin, half of it as the side margins, a quarter as the bottom margin.
void deriveTextWords(Attr* a) {
    if (!attrHas(a, AW_fontSize)) return;
    const double h = static_cast<double>(static_cast<int64_t>(a->fontSize) * 1000 / CH_REFERENCE_SIZE);
    const struct {
        int word;
        double value;
    } kWords[] = {
        {AW_spaceAbove, 0},     {AW_spaceBelow, 0},      {AW_paraLineSpace, h}, {AW_fieldLineSpace, h},
        {AW_leftMargin, h / 2}, {AW_rightMargin, h / 2}, {AW_topMargin, h},     {AW_bottomMargin, h / 4},
    };
    for (const auto& w : kWords) {
        *attrWord(a, w.word) = static_cast<int32_t>(w.value);
        attrSetBit(a, w.word);
    }
}

}  // namespace

char* grChartSetFormat(GFX* gfx, DataPtr arg, DataPtr*) {
    int index = -1;
    BgChart* chart = chChartArg(gfx, arg, 0, &index);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    int part = 0, number = 0;
    if (extractChartPartFromORN(gfx, chart, grArg(arg, 1), &part, &number) != 0)
        return chError(gfx, GE_MSG_NO_SUCH_CHART_PART);
    const bool quiet = grArgFlag(arg, 3);
    DataPtr array = grArg(arg, 2);
    if (array && KvIsArray(array)) {
        Attr a;
        std::memset(&a, 0, sizeof a);
        extractAttributeFromORNArray(gfx, &a, array);
        // The recorded drawing follows the thing that draws the chart now. One it no longer
        // finds is forgotten, not disposed: it may be held elsewhere (an undo step) or gone.
        thing* found = findChartObject(gfx, index, nullptr);
        if (auto* ph = tData<PlaceholderData>(found)) found = ph->content;
        chart->thing = found;
        deriveTextWords(&a);
        updateChartPartAttr(gfx, chart, index, part, number, &a, quiet ? 1 : 0);
    }
    chChanged(gfx, 0);
    return nullptr;
}

char* grChartGetFormat(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgChart* chart = chChartArg(gfx, arg, 0);
    if (!chart) return chError(gfx, GE_MSG_NO_SUCH_CHART);
    int part = 0, number = 0;
    if (extractChartPartFromORN(gfx, chart, grArg(arg, 1), &part, &number) != 0)
        return chError(gfx, GE_MSG_NO_SUCH_CHART_PART);
    Attr a;
    std::memset(&a, 0, sizeof a);
    extractChartPartAttr(gfx, chart, part, number, &a);
    createORNAttribute(gfx, &a, result);
    return nullptr;
}

char* grChartFormatNumber(GFX* gfx, DataPtr arg, DataPtr* result) {
    BgNumberFormat format;
    std::memset(&format, 0, sizeof format);
    extractNumberFormatFromORN(gfx, &format, grArg(arg, 0));
    char text[CH_NUMBER_TEXT_SIZE];
    text[0] = 0;
    FormatNumber(grArgFloat(arg, 1, 0.0), &format, text, sizeof text);
    for (char* owned :
         {format.PREFIX, format.SUFFIX, format.AM_STR, format.PM_STR, format.TRUE_STR, format.FALSE_STR})
        gfree(gfx, owned);
    *result = KvMakeStrData(-1, text);
    return nullptr;
}
