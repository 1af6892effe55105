// Weak stand-ins for calls whose own code lands with other areas (see context_pending.h).
#include "context_pending.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "kv/tasks.h"
#include "kv/texts.h"
#include "kv/toolkit.h"
#include "memory.h"
#include "registry.h"

#define GE_PENDING __attribute__((weak))

namespace {
void freePairs(GFX* gfx, StrPair*& pairs, int32_t& n) {
    for (int i = 0; i < n && pairs; ++i) {
        gfree(gfx, pairs[i].key);
        gfree(gfx, pairs[i].value);
    }
    gfree(gfx, pairs);
    pairs = nullptr;
    n = 0;
}
}  // namespace

GE_PENDING void clearGE(GFX* gfx) {
    // TODO(pending): disposal of every thing, table and record of the document (disposal)
    freePairs(gfx, gfx->comments, gfx->ncomments);
    freePairs(gfx, gfx->hooks, gfx->nhooks);
    for (int i = 0; i < gfx->nfonts && gfx->fonts; ++i) gfree(gfx, gfx->fonts[i]);
    gfree(gfx, gfx->fonts);
    gfx->fonts = nullptr;
    gfx->nfonts = 0;
    for (int i = 0; i < gfx->ncmaps && gfx->cmaps; ++i) {
        for (int j = 0; j < gfx->cmaps[i].count && gfx->cmaps[i].entries; ++j)
            gfree(gfx, gfx->cmaps[i].entries[j].name);
        gfree(gfx, gfx->cmaps[i].entries);
    }
    gfree(gfx, gfx->cmaps);
    gfx->cmaps = nullptr;
    gfx->ncmaps = 0;
    for (int i = 0; i < gfx->pageCount && gfx->pages; ++i) {
        auto* root = static_cast<GroupData*>(gfx->pages[i].root.data);
        if (root) gfree(gfx, root->items);
        gfree(gfx, root);
    }
    gfree(gfx, gfx->pages);
    gfx->pages = nullptr;
    gfx->pageCount = 0;
    gfx->rootGroup = nullptr;
    for (PrintInfo** pi : {&gfx->handoutPrint, &gfx->outlinePrint, &gfx->notesPrint}) {
        gfree(gfx, *pi);
        *pi = nullptr;
    }
}

GE_PENDING void clearUndoList(GFX* gfx) {
    // TODO(pending): the saved blocks of each undo node (undo list)
    gfree(gfx, gfx->undoNodes);
    gfx->undoNodes = nullptr;
    gfx->undoCount = 0;
}

GE_PENDING void setUndo(GFX* gfx, int kind, int) {
    // TODO(pending): the modified flag and the undo kinds (undo list)
    if (gfx->optionFlags & OF_NO_UNDO) return;
    clearUndoList(gfx);
    gfx->undoKind = kind;
}

GE_PENDING int grUnlockFile(GFX*, const char*, int) {
    // TODO(pending): releasing the document file's lock and the notice to other tasks (file locks)
    return 0;
}

GE_PENDING DocInfo* geUpdateVersion(GFX*, DocInfo* doc) {
    // TODO(pending): the host's current default revision (document life cycle)
    return doc;
}

GE_PENDING void initSysAttr(GFX* gfx) {
    // TODO(pending): the system default attribute set (attribute sets)
    std::memset(&gfx->sysAttr, 0, sizeof gfx->sysAttr);
}

GE_PENDING void colormapInit(GFX*) {
    // TODO(pending): the document's default colour map (colour maps)
}

GE_PENDING int gAppendPage(GFX* gfx) {
    // TODO(pending): page defaults, layers and the undo of a page insertion (pages)
    int n = gfx->pageCount;
    auto* pages = static_cast<page*>(regloc(gfx, gfx->pages, sizeof(page) * (n + 1)));
    if (!pages) return -1;
    gfx->pages = pages;
    std::memset(&pages[n], 0, sizeof(page));
    pages[n].root.type = GROUP;
    auto* root = static_cast<GroupData*>(gloc(gfx, sizeof(GroupData)));
    std::memset(root, 0, sizeof *root);
    pages[n].root.data = root;
    gfx->pageCount = n + 1;
    return n;
}

GE_PENDING int grCreateTemplate(GFX*) {
    // TODO(pending): blank presentation masters (masters)
    return 0;
}

GE_PENDING const char* GEFetchUserName(void) {
    // TODO(pending): the profile settings of the editor (profile)
    const char* p = GetProfileByCode(5205);
    if (p && *p) return p;
    return Kgetuser();
}

GE_PENDING double grDotsToUnits(GFX* gfx, int dots) {
    // TODO(pending): unit conversion (units)
    double e = std::pow(10.0, gfx->unitDecimals);
    int mils = gfx->unitMils ? gfx->unitMils : 1000;
    return std::floor(dots * e / mils + 0.5) / e;
}

GE_PENDING void geAssignBuildInfo(GFX*, BuildInfo* build, PID task) {
    // TODO(pending): the blocks a placeholder's build information holds (slide-show builds)
    if (build) KvReallocToAnotherTask(build, task);
}

GE_PENDING void geReleaseHostImages(GFX*, ImageData* image) {
    // TODO(pending): free_java_image and free_sys_image of the host's image area
    for (void*& img : image->javaimages) img = nullptr;
    for (void*& img : image->sysimages) img = nullptr;
}

GE_PENDING void geAssignPixed(GFX*, PixedState* px, PID task) {
    // TODO(pending): the bitmaps and maps of the pixel editor's state (pixel editor)
    if (px) KvReallocToAnotherTask(px, task);
}

namespace {

// Defaults of a new context (inch units), the metric replacements and the derived values.
enum { SCRATCH_CAPACITY = 256 };

void setUnitName(GFX* gfx, const char* text) {
    const char* t = XLT2("Measurement unit", text);
    if (!t) t = text;
    size_t n = std::strlen(t) + 1;
    char* p = static_cast<char*>(regloc(gfx, gfx->unitName, n));
    if (!p) return;
    std::memcpy(p, t, n);
    gfx->unitName = p;
}

// Base print settings a context is created with; the document's own come from printsetupInit.
void basePrintDefaults(PrintInfo* pi) {
    pi->printFlags &= ~PF_LANDSCAPE;
    pi->pageLeft = 59750;
    pi->pageTop = 58000;
    pi->pageWidth = pi->paperWidth = 8500;
    pi->pageHeight = pi->paperHeight = 11000;
    pi->printerLanguage = 1;
    pi->bleed = 0;
    pi->leftMargin = pi->topMargin = pi->rightMargin = pi->bottomMargin = 500;
    pi->spareC = pi->spareD = 100;
    pi->hdrFtrFlags = 0;
    std::memset(pi->hdrFtr, 0, sizeof pi->hdrFtr);
}

void makeScratchPath(GFX* gfx) {
    auto* path = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    if (!path) return;
    path->npts = path->nctl = 0;
    path->pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * SCRATCH_CAPACITY));
    path->ctl = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * SCRATCH_CAPACITY));
    gfx->scratchPath = path;
    gfx->scratchPathCount = 1;
}

void geContextDefaults(GFX* gfx) {
    gfx->docKind = DOC_DRAWING;
    gfx->docInfo.fileType = 11;
    gfx->winDesc.kind = 2;
    gfx->winDesc.menuBar = 2;
    gfxDeviceInit(gfx);
    GeEvent& ev = gfx->event;
    ev.flags = (ev.flags & ~(GEV_MOUSE_STATE | GEV_PREV_MOUSE_STATE)) | MOUSE_NONE | (MOUSE_NONE << 4);
    ev.scrollStep = 750;
    ev.waitMs = 32767;
    ev.autosaveWaitMs = 32767;
    ev.strokeMoves = 1;
    basePrintDefaults(&gfx->print);
    gfx->pickTolerance = 90;
    gfx->dragEchoLimit = 5;
    gfx->smoothPasses = 1;
    static const int32_t widths[4] = {28, 42, 56, 70};
    std::memcpy(gfx->lineWidths, widths, sizeof widths);
    gfx->milsPerInch = 1000;
    gfx->gridMils = 250;
    gfx->unitDecimals = 3;
    gfx->unitMils = 1000;
    setUnitName(gfx, "in.");
    gfx->nextThingId = 0;
    gfx->tool = gfx->toolArg = 0;
    gfx->curLayer = 0;
    static const int32_t trans[4] = {0, 0, -1, 1};
    std::memcpy(gfx->transDefaults, trans, sizeof trans);
    gfx->layoutDefaults[4] = -1;
    gfx->layoutDefaults[7] = 1;
    gfx->layoutDefaults[10] = 50;
    gfx->slideShow[0] = 3;
    gfx->viewMode = VIEW_NONE;
    gfx->cmdStatusKey = -1;
    gfx->zoomX = gfx->zoomY = 1000;
    makeScratchPath(gfx);
}

void geMetricDefaults(GFX* gfx) {
    gfx->modeFlags |= MF_METRIC;
    setUnitName(gfx, "cm");
    gfx->unitMils = 394;
    gfx->unitDecimals = 2;
    gfx->gridMils = 394;
    // The print settings record's own metric page (A4, 1 cm margins) holds from the start.
    PrintInfo& pi = gfx->print;
    pi.pageWidth = pi.paperWidth = 8267;
    pi.pageHeight = pi.paperHeight = 11692;
    pi.leftMargin = pi.rightMargin = pi.topMargin = pi.bottomMargin = 394;
}

void geDerivedDefaults(GFX* gfx) {
    gfx->pageOriginX = gfx->print.pageLeft + gfx->print.leftMargin;
    gfx->pageOriginY = gfx->print.pageTop + gfx->print.topMargin;
    const int16_t minW = static_cast<int16_t>(1000 * 5.5), minH = static_cast<int16_t>(1000 * 5.2);
    gfx->winDesc.minW = minW;
    gfx->winDesc.minH = minH;
    gfx->winDesc.x = gfx->winDesc.y = 0;
    gfx->winDesc.w = minW;
    gfx->winDesc.h = minH;
    gfx->scrollMinX = gfx->scrollMaxX = gfx->scrollX = gfx->pageOriginX;
    gfx->scrollMinY = gfx->scrollMaxY = gfx->scrollY = gfx->pageOriginY;
    gfx->winRect = GRect{0, 0, minW, minH};
    gfx->visRect = gfx->winRect;
    double zx = gfx->zoomX ? gfx->zoomX : 1000, zy = gfx->zoomY ? gfx->zoomY : 1000;
    int cx = static_cast<int>(std::trunc((minW / 2) * (1000.0 / zx) + gfx->scrollX));
    int cy = static_cast<int>(std::trunc((minH / 2) * (1000.0 / zy) + gfx->scrollY));
    gfx->event.downX = gfx->textX = cx;
    gfx->event.downY = gfx->textY = cy;
}

}  // namespace

GE_PENDING GFX* grMainInit(PID pid, int mainFlag, int uid) {
    // TODO(pending): the abort handler, the profile settings and autosave (task start-up)
    auto* gfx = static_cast<GFX*>(TaskAlloc(pid, sizeof(GFX)));
    if (!gfx) return nullptr;
    std::memset(static_cast<void*>(gfx), 0, sizeof(GFX));
    if (mainFlag) {
        KvSetTaskData(pid, reinterpret_cast<void*>(static_cast<intptr_t>(uid)), KvFreeGFXbyPID,
                      KvGetPIDfromGFX);
        gfx->stateFlags |= SF_MAIN;
        KvMakeMeTopLevelTask(1);
    }
    gfx->uid = uid;
    gfx->pid = pid;
    geContextDefaults(gfx);
    if (KvMetric) geMetricDefaults(gfx);
    geDerivedDefaults(gfx);
    return gfx;
}
