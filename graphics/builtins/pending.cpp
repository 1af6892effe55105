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

// TODO(pending): clearing a copied value through the inset macro "gr_clear_ins$" (builtins)
GE_PENDING DataPtr grGetInsetData(GFX*, InsetDesc* desc) {
    return desc->data;
}

// TODO(pending): the inset macro "gr_ins$" of the builtins code; until then every load fails
GE_PENDING char* gLoadInset(GFX* gfx, const char* path, const char*, int* sw, int* word, DataPtr* data) {
    char cat[1025];
    if (!path) {
        StrGet(GE_MSG_NO_INSET_FILE, cat);
    } else {
        *data = nullptr;
        *word = 0;
        *sw = 1;
        std::snprintf(cat, sizeof cat, "%s", "no inset macro");
    }
    size_t n = std::strlen(cat) + 1;
    auto* s = static_cast<char*>(gloc(gfx, n));
    if (s) std::memcpy(s, cat, n);
    return s;
}

// TODO(pending): the inset macro "gr_kill_ins$" of the builtins code; the value is freed here
GE_PENDING void grDestroyInsetData(GFX* gfx, DataPtr value) {
    if (value) KvTaskFreeData(gfx->pid, value);
}

// TODO(pending): the inset reloads of the builtins code; an entry that is read back keeps its
// data here and only loses its reload request
GE_PENDING char* grReloadEmbed(GFX*, const char*, EmbedInfo* e) {
    if (e && e->reload && (e->inset.iflags & 0x4)) {
        e->inset.iflags &= ~0x6u;
        e->reload = 0;
    }
    return nullptr;
}
GE_PENDING char* grReloadCart(GFX*, const char*, CartInfo* c) {
    if (c && c->changed && (c->info.iflags & 0x4)) {
        c->info.iflags &= ~0x6u;
        c->changed = 0;
    }
    return nullptr;
}
GE_PENDING void grGetAreaFromInset(GFX*, InsetData* inset) {
    if (!inset) return;
    inset->rect.x1 = inset->rect.x0 + 614;
    inset->rect.y1 = inset->rect.y0 + 480;
}
GE_PENDING void grUpdateClipartObject(GFX*, int, int) {}

// TODO(pending): the link and embed tables of the inset builtins; the entry is appended with
// its path or the file's bytes (as hexadecimal text) and nothing is loaded into an application
GE_PENDING char* grAddLinkInfo(GFX* gfx, DataPtr args, int* index, int* open) {
    const char* path = KvIsString(KvArrayElement(args, 0)) ? KvStrPtrFromArray(args, 0) : nullptr;
    if (!path) return grErrorString(gfx, GE_MSG_NO_INSET_FILE, "");
    gfx->links = static_cast<LinkInfo*>(regloc(gfx, gfx->links, sizeof(LinkInfo) * (gfx->nlinks + 1)));
    LinkInfo& l = gfx->links[gfx->nlinks];
    std::memset(&l, 0, sizeof l);
    l.path = geDupStr(gfx, path);
    *index = gfx->nlinks++;
    *open = 0;
    return nullptr;
}
GE_PENDING char* grAddEmbedInfo(GFX* gfx, DataPtr args, int* index, int* open) {
    const char* path = KvIsString(KvArrayElement(args, 0)) ? KvStrPtrFromArray(args, 0) : nullptr;
    if (!path) return grErrorString(gfx, GE_MSG_NO_INSET_FILE, "");
    FILE* f = std::fopen(path, "rb");
    if (!f) return grErrorString(gfx, GE_MSG_NO_INSET_FILE, path);
    std::string hex;
    for (int c; (c = std::fgetc(f)) != EOF;) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[(c >> 4) & 0xf];
        hex += digits[c & 0xf];
    }
    std::fclose(f);
    gfx->embeds = static_cast<EmbedInfo*>(regloc(gfx, gfx->embeds, sizeof(EmbedInfo) * (gfx->nembeds + 1)));
    EmbedInfo& e = gfx->embeds[gfx->nembeds];
    std::memset(&e, 0, sizeof e);
    e.data = geDupStr(gfx, hex.c_str());
    e.length = static_cast<int32_t>(hex.size() / 2);
    *index = gfx->nembeds++;
    *open = KvIsInt(KvArrayElement(args, 5)) && KvIntFromArray(args, 5) != 0;
    return nullptr;
}

// TODO(pending): rescaling the page contents between two page rectangles of the builtins;
// the call is only noted, for grLastRescale
GE_PENDING void grRescalePage(GFX*, const GRect* from, const GRect* to, PrintInfo*, int mode, int method,
                              int recordFlag) {
    grNoteRescale(GrRescaleCall{from ? *from : GRect{}, to ? *to : GRect{}, mode, method, recordFlag});
}

// TODO(pending): the document and view state builtins; null result until built
GE_PENDING char* grGetModified(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grRename(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetDocInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grWriteTheFile(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetGraphInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grDocStr(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grHitModify(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetSetUp(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPutSetup(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grEndEdits(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grWriteLocal(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grNextPasteisImport(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the pixel editor builtins; null result until built
GE_PENDING char* grSetPixColor(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grToggleColorPix(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPxFlood(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPxColorErase(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPxFill(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPxRestart(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPxSoften(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPxColorShift(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPxSetTool(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPxSetToolStyle(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPxInvertImage(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPxFloodStyle(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPxgetpxinfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPxSetcolorfromimage(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPxFindedges(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPxpenDensity(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPxmodified(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the object editing builtins; null result until built
GE_PENDING char* grSetColor(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetBitmapFill(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetIndexedFill(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetPos(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetGradient(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grExtrude(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the colour map builtins; null result until built
GE_PENDING char* grGetColorIndex(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetNinCmap(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetColorInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grDeleteColor(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grEditColor(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grNewColor(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the sessions builtins; null result until built
GE_PENDING char* grGetSessionParent(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the keys builtins; null result until built
// TODO(pending): the redraw and undo builtins; null result until built
// TODO(pending): the text path, tags, fills, ribbon builtins; null result until built
GE_PENDING char* grFitTextToPath(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetTag(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetFillName(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetNumFills(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetRibbonInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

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

// TODO(pending): the text path, colour map builtins; null result until built
GE_PENDING char* grFitTextInPath(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grLoadColormapFile(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the printing, headers and footers builtins; null result until built
GE_PENDING char* grSetPrintInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetPrintInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetHdrFtrInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetHdrFtrInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the query, selection by handle, attributes builtins; null result until built
GE_PENDING char* grQuery(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetAreaByHandle(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grToggleSelectByHandle(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grDrawByHandle(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetAtts(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetAtts(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grClearArea(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the callbacks builtins; null result until built
GE_PENDING char* grCreateCallback(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grDestroyCallback(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChangeCallback(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetCallbacks(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetCallback(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetCallback(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the fills and tags builtins; null result until built
GE_PENDING char* grDestroyFill(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grRenameFill(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetTag(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the shape information builtins; null result until built
GE_PENDING char* grGetEllInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetEllInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetRectInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetRectInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetImInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetImInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetRPolyInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetRPolyInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetPercentFill(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the images, dropper, text selection builtins; null result until built
GE_PENDING char* grCreateNewImage(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grAttrToDropper(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grAttrFromDropper(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the object type, image toggle, merge builtins; null result until built
GE_PENDING char* grType(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPXToggleImage(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grMergeFile(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the zoom, hooks builtins; null result until built
GE_PENDING char* grSetHook(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetHook(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the structured comments builtins; null result until built
GE_PENDING char* grGetStructuredComments(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetStructuredComment(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetStructuredComment(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the insets, colour map, patterns, handles builtins; null result until built
GE_PENDING char* grConvertInset(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetColorMap(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grEditPattern(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetSelectionHandles(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the bounds, colours builtins; null result until built
GE_PENDING char* grGetUniqueColors(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the edit mode builtins; null result until built
GE_PENDING char* grSetEditMode(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the presentation builtins; null result until built
GE_PENDING char* grSetDisplaySlideBg(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetDisplaySlideBg(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetDisplayTemplateBg(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetDisplayTemplateBg(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetDisplaySlideObjs(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetDisplaySlideObjs(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetDisplayTemplateObjs(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetDisplayTemplateObjs(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetSlideCScheme(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetSlideCScheme(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetTemplateCScheme(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetTemplateCScheme(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grCreateGfxFromPart(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetSlideTransition(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetSlideTransition(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the fill style, drawing, presentation mode builtins; null result until built
GE_PENDING char* grGetFillStyle(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSupressDrawing(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the child mode, mouse position builtins; null result until built
GE_PENDING char* grInChildMode(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the files, presentation builtins; null result until built
GE_PENDING char* grFileOperation(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grLoadFromGfx(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetColorScheme(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the gradients builtins; null result until built
GE_PENDING char* grGetGradient(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetNumGradients(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grDeleteGradient(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grChangeGradient(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grCreateGradient(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the text builtins; null result until built
GE_PENDING char* grBulletLevel(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the slide show and audio builtins; null result until built
GE_PENDING char* grSetPageAudioInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetPageAudioInfo(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the text ranges builtins; null result until built
GE_PENDING char* grGetTextStrings(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetTextRange(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetTextWordRange(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the colour schemes builtins; null result until built
GE_PENDING char* grAddCustomColorScheme(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the insets builtins; null result until built
GE_PENDING char* grLinkToInset(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grEmbedInset(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetIns(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetIns(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetInsProps(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetInsProps(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grEmbedLink(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grLinkEmbed(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the build records of the transition and page-sound builtins (transitions,
// dim colours and sounds by name); here only the build flag and build values 1-3 are read and
// made
GE_PENDING int grExtractBuildInfo(GFX*, DataPtr value, BuildInfo* info) {
    if (!value || !KvIsArray(value) || !info) return 0;
    if (DataPtr v = grArg(value, 1)) info->flags = grIntOf(v, 0) ? (info->flags | 1) : (info->flags & ~1);
    int32_t* values[3] = {&info->rule, &info->size, &info->delay};
    for (long i = 0; i < 3; ++i)
        if (DataPtr v = grArg(value, i + 2)) *values[i] = grIntOf(v, 0);
    return 1;
}
GE_PENDING DataPtr grCreateBuildForOrN(GFX*, const BuildInfo* info, int full) {
    DataPtr a = KvMakeArray(12);
    if (!info) return a;
    a = KvAddIntToArray(a, 1, (info->flags & 1) ? -1 : 0);
    if (full) {
        a = KvAddIntToArray(a, 2, info->rule);
        a = KvAddIntToArray(a, 3, info->size);
        a = KvAddIntToArray(a, 4, info->delay);
    }
    return a;
}
