// The library's binding to the host: one table of exported functions, bound by name.
//
// To export a function: include the header that declares it and add its pair in byte order of
// the names (upper-case letters sort before lower-case). A name enters only once its function
// exists, so the host never binds a call that goes nowhere. The table holds the host's names
// and no others (export_test.cpp keeps the list); a service outside it that a caller finds by
// its symbol is declared GE_EXPORT instead.
#include "face/export.h"

#include "builtins/builtins.h"
#include "builtins/install.h"
#include "chart/chart.h"
#include "commands/commands.h"
#include "core/cleardoc.h"
#include "core/colorconv.h"
#include "core/colormaps.h"
#include "core/dispose.h"
#include "core/docopen.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/helpers.h"
#include "core/memory.h"
#include "core/partnames.h"
#include "core/printset.h"
#include "core/registry.h"
#include "core/rotatedrect.h"
#include "core/shapes.h"
#include "core/status.h"
#include "core/task.h"
#include "core/things.h"
#include "core/units.h"
#include "edit/edit.h"
#include "gfx.h"
#include "pages/pages.h"
#include "pixel/pixel.h"
#include "render/render.h"

// clang-format off
#define GE_FN(name) {#name, reinterpret_cast<void*>(&name)}
// clang-format on

namespace {
int g_importsDone = 0;
int g_importHookRuns = 0;

const KvExportEntry GEexp_fntable[] = {
    GE_FN(CvtAttrText),
    GE_FN(GECmdStatus),
    GE_FN(GEDeletePieGroup),
    GE_FN(GEIsPieChart),
    GE_FN(GEMenuBarInfoModified),
    GE_FN(GEOrnInstall),
    GE_FN(GEOrnMacroId),
    GE_FN(GETiffToGE),
    GE_FN(GEUpdateMenuBarInfo),
    GE_FN(GEpellock),
    GE_FN(GetWashoutColor),
    GE_FN(GrGetDocLinksInfo),
    GE_FN(GrLocalizeDocLinks),
    GE_FN(GrSetDocLinksInfo),
    GE_FN(GrSetRmInfo),
    GE_FN(KvFreeGFXbyPID),
    GE_FN(KvGFXFromData),
    GE_FN(KvGetGFXfromPID),
    GE_FN(KvGetGFXfromUID),
    GE_FN(KvGetPIDfromGFX),
    GE_FN(KvMakeGFXData),
    GE_FN(KvRenderIconObject),
    GE_FN(OrnbAssignGraphic),
    GE_FN(OrnbCreateGraphic),
    GE_FN(OrnbDestroyGraphic),
    GE_FN(OrnbGetGraphic),
    GE_FN(OrnbGraphicFuncs),
    GE_FN(OrnbLoadGraphic),
    GE_FN(OrnbReadGraphicBuffer),
    GE_FN(OrnbReadGraphicFile),
    GE_FN(OrnbReadRasterInfo),
    GE_FN(OrnbWriteGraphicBuffer),
    GE_FN(OrnbWriteGraphicFile),
    GE_FN(PXpellock),
    GE_FN(addStrToTextBox),
    GE_FN(badAssert),
    GE_FN(calcExtents),
    GE_FN(clearGE),
    GE_FN(colormapInit),
    GE_FN(convertPath),
    GE_FN(createToolString),
    GE_FN(cvtInsertNewLines),
    GE_FN(disposePaths),
    GE_FN(disposeThing),
    GE_FN(ellToPath),
    GE_FN(extractChartIndexFromORN),
    GE_FN(extractSizeAndAngle),
    GE_FN(foundCmap),
    GE_FN(freeCmap),
    GE_FN(gClearPage),
    GE_FN(gInstantiateTxt),
    GE_FN(gJavaCursor),
    GE_FN(gJavaFillrect),
    GE_FN(gJavaMaskBits),
    GE_FN(gResetPage),
    GE_FN(geFilterDocToCurRev),
    GE_FN(geVerifyPNameCollision),
    GE_FN(gematherr),
    GE_FN(getEllPath),
    GE_FN(getGroupIndex),
    GE_FN(getTextInfo),
    GE_FN(get_page_info_from_ge),
    GE_FN(gfree),
    GE_FN(gloc),
    GE_FN(grApplyTemplateToChild),
    GE_FN(grCreateInsetImageGraphic),
    GE_FN(grInitBasePrint),
    GE_FN(grInitPresentationPrint),
    GE_FN(grMeasureInsetObject),
    GE_FN(grMeasureInsetObjectArea),
    GE_FN(grMouseDotsToUnits),
    GE_FN(grPackageInsetObject),
    GE_FN(grPackageMouseData),
    GE_FN(grRenderAssociatedGraphic),
    GE_FN(grUnitsToDots),
    GE_FN(initDefaultMapWithDefaults),
    GE_FN(isRectForm),
    GE_FN(kvtNeedBullet),
    GE_FN(loadCmapEntry),
    GE_FN(makeData),
    GE_FN(makePrim),
    GE_FN(makeThing),
    GE_FN(name_from_scheme),
    GE_FN(regloc),
    GE_FN(removeFromGroup),
    GE_FN(ssbgChartUpdateGroup),
    GE_FN(tAddToGroup),
    GE_FN(tAddToPaintList),
    GE_FN(textMsg),
    GE_FN(unionExtents),
    {nullptr, nullptr},
};
}  // namespace

// Every host call is linked directly, so there is nothing to bind here.
extern "C" void InitShlibImportFuncPtrs() {
    ++g_importHookRuns;
}

GE_EXPORT const KvExportEntry* GEGetExportTable() {
    if (!g_importsDone) {
        InitShlibImportFuncPtrs();
        g_importsDone = 1;
    }
    return GEexp_fntable;
}

int geImportHookRuns() {
    return g_importHookRuns;
}
