// Stand-ins for the calls the other subsystems make into the graphics macro builtins (see
// builtins/builtins.h), and for the builtin handlers of the families not built yet: each gives
// a null result and no error.
#include "pending.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "builtins/args.h"
#include "builtins/buildrecords.h"
#include "builtins/builtins.h"
#include "builtins/functable.h"
#include "builtins/handlers.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/messages.h"
#include "kv/texts.h"
#include "msgids.h"

// TODO(pending): the charts builtins; null result until built
GE_PENDING char* grChartGetCharts(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetGroups(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetGroup(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetAxes(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartCreate(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartCreateAxis(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartCreateGroup(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetLegend(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartDestroy(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartDestroyAxis(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartDestroyGroup(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetLegend(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetType(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetOrientation(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetDecorations(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetExtent(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetMargin(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetAxis(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetTitle(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetDatum(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetTypeName(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetTypeInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetOrientation(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetDecorations(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetExtent(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetMargin(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetAxis(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetTitle(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetDatum(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetFormat(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetFormat(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetGroup(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartDraw(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetCurrent(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartRename(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetNullFormat(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetNullFormat(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartFormatNumber(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSet3D(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGet3D(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetDataLink(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetDataLink(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetAxisLine(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetAxisLine(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetAxisLabels(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetAxisLabels(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grLoadDataSource(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartNoRanges(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartDoTrend(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartCreateDataSheet(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartDestroyDataSheet(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetData(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetData(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSheetUtils(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartHasDataSheet(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetRangeStr(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetGroupName(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetGrpRange(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSetSheetHeadings(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetSheetHeadings(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartSheetDestroyPart(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartChangeType(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChartGetCoordinate(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
