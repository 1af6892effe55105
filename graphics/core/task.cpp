// Graphics task start-up and exit.
#include "core/task.h"

#include <unistd.h>

#include <cstring>

#include "core/memory.h"
#include "core/options.h"
#include "core/profile.h"
#include "core/registry.h"
#include "kv/interp.h"
#include "kv/tasks.h"
#include "kv/texts.h"
#include "kv/toolkit.h"
#include "msgids.h"

namespace {

// Euclid's algorithm on the absolute values: for 40 and 6 the remainders are 4, 2 and 0, so the
// result is 2. Two zeros give 0, so a caller that divides by the result must pass at least one
// nonzero number.
int gcdOf(int a, int b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b) {
        int t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// The size counts the terminating zero. A null old gets a new block, any other is resized, so the
// caller must store the returned pointer in place of old. Null means that nothing was copied.
char* copyText(GFX* gfx, char* old, const char* text) {
    size_t n = std::strlen(text) + 1;
    char* p = static_cast<char*>(old ? regloc(gfx, old, n) : gloc(gfx, n));
    if (p) std::memcpy(p, text, n);
    return p;
}

// The page and paper of a new context are those of a new document's print settings, so that
// a context holds the same page before and after its document is set up.
void basePrintDefaults(PrintInfo& p, bool metric) {
    // The sizes below are upright, narrower than they are high in both cases, so the landscape bit
    // must be off to agree with them.
    p.printFlags &= ~PF_LANDSCAPE;
    p.pageLeft = 59750;
    p.pageTop = 58000;
    p.pageWidth = p.paperWidth = metric ? 8267 : 8500;
    p.pageHeight = p.paperHeight = metric ? 11692 : 11000;
    p.printerLanguage = 1;
    p.bleed = 0;
    int m = metric ? 394 : 500;
    p.leftMargin = p.topMargin = p.rightMargin = p.bottomMargin = m;
    p.spareC = p.spareD = 100;
}

// Relies on grMainInit having zeroed the context: a field not named here stays 0. It must run
// before setMetric, which resizes the unit name allocated here.
void setDefaults(GFX* gfx) {
    gfx->docKind = DOC_DRAWING;
    gfx->docInfo.fileType = 11;
    gfx->winDesc.kind = WIN_KIND_DEFAULT;
    gfx->winDesc.menuBar = 2;
    // These are the results grDeviceInit would derive from a ratio of 40 to 3: 40 / 3 + 1 = 14
    // whole, and 5 * 14 = 70 for the tolerance.
    gfx->dotMilsX = gfx->dotMilsY = 40;
    gfx->dotDivX = gfx->dotDivY = 3;
    gfx->dotWholeX = gfx->dotWholeY = 14;
    gfx->dotTolX = gfx->dotTolY = 70;
    GeEvent& ev = gfx->event;
    ev.flags = (MOUSE_NONE << 4) | MOUSE_NONE;
    ev.scrollStep = 750;
    ev.waitMs = 32767;
    ev.autosaveWaitMs = 32767;
    ev.strokeMoves = 1;
    basePrintDefaults(gfx->print, false);
    gfx->pickTolerance = 90;
    gfx->dragEchoLimit = 5;
    gfx->smoothPasses = 1;
    static const int widths[4] = {28, 42, 56, 70};
    std::memcpy(gfx->lineWidths, widths, sizeof widths);
    gfx->milsPerInch = 1000;
    gfx->gridMils = 250;
    gfx->unitDecimals = 3;
    gfx->unitMils = 1000;
    gfx->unitName = copyText(gfx, nullptr, XLT2("Measurement unit", "in."));
    gfx->transDefaults[2] = -1;
    gfx->transDefaults[3] = 1;
    gfx->layoutDefaults[4] = -1;
    gfx->layoutDefaults[7] = 1;
    gfx->layoutDefaults[10] = 50;
    gfx->slideShow[0] = 3;
    gfx->zoomX = gfx->zoomY = GE_ZOOM_ONE;
    gfx->cmdStatusKey = -1;
    gfx->modeFlags |= MF_SNAP_POINTER;
    gfx->optionFlags |= OF_HANDLES_VALID;
    // The renderer's path buffer: one entry, subpath 0, with room for 256 points and 256
    // control points; no subpath used.
    gfx->scratchPathCount = 1;
    gfx->pathUsed = 0;
    gfx->scratchPath = static_cast<PathEntry*>(gloc(gfx, sizeof(PathEntry)));
    if (gfx->scratchPath) {
        PathEntry& e = gfx->scratchPath[0];
        e.path.npts = 0;
        e.path.nctl = 0;
        e.path.pts = static_cast<GPoint*>(gloc(gfx, 256 * sizeof(GPoint)));
        e.path.ctl = static_cast<GPoint*>(gloc(gfx, 256 * sizeof(GPoint)));
        // Each capacity follows its own allocation, so a failed buffer counts as having no room
        // instead of 256 points.
        e.ptCap = e.path.pts ? 256 : 0;
        e.ctlCap = e.path.ctl ? 256 : 0;
    } else {
        gfx->scratchPathCount = 0;
    }
}

// Overrides only the defaults that depend on the unit. One centimetre is 1000 / 2.54 = 393.7 mils,
// rounded to 394.
void setMetric(GFX* gfx) {
    gfx->modeFlags |= MF_METRIC;
    gfx->unitName = copyText(gfx, gfx->unitName, XLT2("Measurement unit", "cm"));
    gfx->unitMils = 394;
    gfx->unitDecimals = 2;
    gfx->gridMils = 394;
    basePrintDefaults(gfx->print, true);
}

// Runs last in grMainInit because it uses the margins and zoom, which have to be final. With the
// inch defaults the page origin is 59750 + 500 = 60250 across and 58000 + 500 = 58500 down.
void setDerived(GFX* gfx) {
    gfx->pageOriginX = gfx->print.pageLeft + gfx->print.leftMargin;
    gfx->pageOriginY = gfx->print.pageTop + gfx->print.topMargin;
    const short minW = 5500, minH = 5200;
    KvWinDesc& wd = gfx->winDesc;
    wd.minW = minW;
    wd.minH = minH;
    wd.x = wd.y = 0;
    wd.w = minW;
    wd.h = minH;
    // Lower limit, upper limit and position all start at the page origin, so the scroll range is a
    // single point at first.
    gfx->scrollMinX = gfx->scrollMaxX = gfx->scrollX = gfx->pageOriginX;
    gfx->scrollMinY = gfx->scrollMaxY = gfx->scrollY = gfx->pageOriginY;
    gfx->winRect = GRect{0, 0, minW, minH};
    gfx->visRect = gfx->winRect;
    // The middle of the window in page units. At GE_ZOOM_ONE with the inch defaults this is 2750 +
    // 60250 = 63000; at twice that zoom the window shows half as much, and the offset is 1375.
    int cx = static_cast<int>((minW / 2) * (double{GE_ZOOM_ONE} / gfx->zoomX) + gfx->scrollX);
    int cy = static_cast<int>((minH / 2) * (double{GE_ZOOM_ONE} / gfx->zoomY) + gfx->scrollY);
    gfx->event.downX = gfx->textX = cx;
    gfx->event.downY = gfx->textY = cy;
}

}  // namespace

GFX* grMainInit(PID pid, int mainContext, int uid) {
    GFX* gfx = static_cast<GFX*>(TaskAlloc(pid, sizeof(GFX)));
    if (!gfx) return nullptr;
    std::memset(gfx, 0, sizeof(GFX));
    if (mainContext) {
        // The data handed over is the uid itself packed into a pointer, not an address, so it must
        // not be dereferenced.
        KvSetTaskData(pid, reinterpret_cast<void*>(static_cast<intptr_t>(uid)), KvFreeGFXbyPID,
                      KvGetPIDfromGFX);
        gfx->stateFlags |= SF_MAIN;
        KvMakeMeTopLevelTask(1);
        KvSetOrnAbortHandler(grOrnAbortHandler);
    }
    gfx->uid = uid;
    gfx->pid = pid;
    setDefaults(gfx);
    // The metric defaults come before the profile read, so that they cannot overwrite what the
    // profile sets.
    if (KvMetric) setMetric(gfx);
    grReadProfile(gfx, mainContext);
    // The flag is derived from the interval once the profile has been read; zero or a negative
    // number of seconds turns autosave off.
    if (gfx->autosaveSecs > 0)
        gfx->optionFlags |= OF_AUTOSAVE;
    else
        gfx->optionFlags &= ~OF_AUTOSAVE;
    setDerived(gfx);
    return gfx;
}

void grDeviceInit(GFX* gfx) {
    // Starting from zeros means that a record the host leaves unfilled fails the test below and
    // gets the fixed ratios.
    short rec[KV_DC_WORDS] = {};
    TmDchar(rec);
    int xn = rec[KV_DC_XNUM], xd = rec[KV_DC_XDEN], yn = rec[KV_DC_YNUM], yd = rec[KV_DC_YDEN];
    if (xn <= 0 || xd <= 0 || yn <= 0 || yd <= 0) {
        // No display: the fixed ratios of a windowless context.
        xn = yn = 40;
        xd = yd = 3;
    }
    // Reduces both ratios to lowest terms: 80 over 6 has the divisor 2 and becomes 40 over 3. The
    // test above keeps the divisors from being 0.
    int gx = gcdOf(xn, xd), gy = gcdOf(yn, yd);
    gfx->dotMilsX = xn / gx;
    gfx->dotDivX = xd / gx;
    gfx->dotMilsY = yn / gy;
    gfx->dotDivY = yd / gy;
    // The quotient is cut to an integer and one is added, so the result exceeds the true ratio
    // even when the division is exact: 10 over 1 gives 11.
    gfx->dotWholeX = gfx->dotMilsX / gfx->dotDivX + 1;
    gfx->dotWholeY = gfx->dotMilsY / gfx->dotDivY + 1;
    gfx->dotTolX = 5 * gfx->dotWholeX;
    gfx->dotTolY = 5 * gfx->dotWholeY;
}

void grReadModel(GFX*) {}

void adjustKindAndView(GFX* gfx, bool fromFile) {
    if (gfx->tmpl) {
        if (fromFile) gfx->drawFlags |= DF_FIT_PAGE;
        // Depends on the order of the view constants: modes before VIEW_SLIDES are raised to it,
        // later ones are kept.
        if (gfx->viewMode < VIEW_SLIDES) gfx->viewMode = VIEW_SLIDES;
        gfx->tmpl->view = gfx->viewMode;
        if (gfx->docKind != DOC_PRESENTATION) {
            gfx->docKind = DOC_PRESENTATION;
            if (fromFile) KvReloadMenuBar(gfx->shell);
        }
    } else if (gfx->docKind == DOC_PRESENTATION) {
        gfx->viewMode = VIEW_NONE;
        gfx->docKind = DOC_DRAWING;
        if (fromFile) KvReloadMenuBar(gfx->shell);
    }
}

void grExit(GFX* gfx, int code) {
    if (code == 0 && (gfx->modeFlags & MF_DELETE_AT_EXIT)) {
        char path[DOC_NAME_SIZE];
        // The length is bounded, so a stored path that fills its array without a terminator is cut
        // to fit and terminated here.
        size_t n = strnlen(gfx->docInfo.path, sizeof path - 1);
        std::memcpy(path, gfx->docInfo.path, n);
        path[n] = 0;
        // An empty path is skipped, and the dialogs are told only once the document has really
        // been removed.
        if (n && unlink(path) == 0) TmPokeDialogs(nullptr, POKE_DOC_DELETED, path);
    }
    if (gfx->shell) TmTerm(WindowIdFromShellWidget(gfx->shell));
    gfx->shell = nullptr;
    // Taken out first, because the context that holds it is gone after the next call.
    PID pid = gfx->pid;
    // Frees the task's contexts, this one included.
    KvFreeTaskData(pid);
    PELLexit(code);
}

void grOrnAbortHandler(short code) {
    OrnRetErr(code);
}

int ge_is_pixable(GFX* gfx) {
    thing* root = gfx ? gfx->rootGroup : nullptr;
    // Each pointer is tested before it is followed, so a missing context, root or group data
    // answers 0.
    if (!root || root->type != GROUP || !root->data) return 0;
    GroupData* g = static_cast<GroupData*>(root->data);
    return g->nitems == 1 && g->items && g->items[0] && g->items[0]->type == IMAGE ? 1 : 0;
}
