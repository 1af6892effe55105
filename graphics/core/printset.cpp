// Page and print settings: defaults, the record of the current view, points and page units.
#include "core/printset.h"

#include <math.h>
#include <string.h>

#include "core/cleardoc.h"
#include "core/memory.h"
#include "core/profile.h"
#include "core/things.h"

GE_EXPORT void grInitBasePrint(GFX* gfx, PrintInfo* pi, int metric, int, int readProfile) {
    // Letter with half-inch margins, or A4 with 1 cm margins.
    int w = metric ? 8267 : 8500, h = metric ? 11692 : 11000, m = metric ? 394 : 500;
    pi->pageLeft = PRINT_PAGE_LEFT;
    pi->pageTop = PRINT_PAGE_TOP;
    pi->pageWidth = pi->paperWidth = w;
    pi->pageHeight = pi->paperHeight = h;
    pi->leftMargin = pi->rightMargin = pi->topMargin = pi->bottomMargin = m;
    pi->bleed = 0;
    pi->spareC = pi->spareD = 100;
    pi->printFlags &= ~PF_LANDSCAPE;
    if (readProfile) readPrintSetup(gfx, pi);
}

GE_EXPORT void grInitPresentationPrint(GFX* gfx, int metric, int unused, int readProfile) {
    PrintInfo** records[3] = {&gfx->notesPrint, &gfx->outlinePrint, &gfx->handoutPrint};
    for (PrintInfo** r : records) {
        if (*r) continue;
        PrintInfo* pi = static_cast<PrintInfo*>(gloc(gfx, sizeof(PrintInfo)));
        memset(pi, 0, sizeof *pi);
        grInitBasePrint(gfx, pi, metric, unused, readProfile);
        geFreeHdrFtr(gfx, pi);
        *r = pi;
    }
}

PrintInfo* grGetPrint(GFX* gfx) {
    PrintInfo* pi = nullptr;
    if (gfx->docKind == DOC_PRESENTATION && gfx->tmpl) {
        switch (gfx->tmpl->view) {
            case VIEW_HANDOUTS:
                pi = gfx->handoutPrint;
                break;
            case VIEW_OUTLINER:
            case VIEW_OUTLINE_MASTER:
                pi = gfx->outlinePrint;
                break;
            case VIEW_NOTES:
            case VIEW_NOTES_MASTER:
                pi = gfx->notesPrint;
                break;
            default:
                break;
        }
    }
    // A presentation whose view records were never made falls back on the base record.
    return pi ? pi : &gfx->print;
}

double grDotsToPoints(GFX*, int dots) {
    double t = dots * 10.0 * 72.0 / 1000.0;
    return (dots >= 0 ? floor(t + 0.5) : ceil(t - 0.5)) / 10.0;
}

int grPointsToDots(GFX*, double points) {
    double v;
    if (points < 0)
        v = ceil(points * 10) * 1000 / 72 / 10 - 0.5;
    else
        v = floor(points * 10) * 1000 / 72 / 10 + 0.5;
    // Not a number gives 0; beyond any length the drawing space holds, the nearest limit.
    return grTrunc32(v);
}
