// The window's view as the host and a thin client hold it.
#include "core/scrollarea.h"

#include "core/extents.h"
#include "core/javastate.h"
#include "core/pageextent.h"
#include "core/printset.h"
#include "core/things.h"
#include "core/window.h"
#include "kv/interact.h"
#include "kv/messages.h"
#include "kv/toolkit.h"

namespace {

// Turns a document coordinate into an offset from the scroll area's low edge. With min -500 and
// max 1500, 0 becomes 500, -600 becomes 0 and 2000 becomes 2001, one past the last offset. The
// subtraction runs in double because the difference of two ints may not fit an int.
int scrollPos(GFX* gfx, int v, int min, int max) {
    if (gfx->modeFlags & MF_PIXEL_EDIT) return v;
    if (v < min) return 0;
    if (v > max) return grTrunc32(static_cast<double>(max) - min + 1);
    return grTrunc32(static_cast<double>(v) - min);
}

}  // namespace

// Sends the values gfx holds at this moment, so a new zoom, origin or scroll minimum must be
// stored before the call.
void geModifyWin(GFX* gfx) {
    if (!geInMainWindow(gfx)) return;
    const KvWinModify w{gfx->zoomX,      gfx->zoomY,        gfx->pageOriginX, gfx->pageOriginY,
                        gfx->scrollMinX, gfx->scrollMinY,   gfx->milsPerInch, gfx->gridMils,
                        gfx->unitMils,   gfx->unitDecimals, gfx->unitName};
    TmModify(gfx->shell, &gfx->winDesc, &w);
    gJavaSetHScroll(gfx);
    gJavaSetVScroll(gfx);
}

int geSetHScrollPos(GFX* gfx, int x) {
    return scrollPos(gfx, x, gfx->scrollMinX, gfx->scrollMaxX);
}

int geSetVScrollPos(GFX* gfx, int y) {
    return scrollPos(gfx, y, gfx->scrollMinY, gfx->scrollMaxY);
}

int updateScrollArea(GFX* gfx, const GRect* view) {
    if (!geInMainWindow(gfx)) return 0;
    // Starts as an empty box at the page origin, to which the print area, the drawing and the view
    // are joined in turn.
    GRect area{gfx->pageOriginX, gfx->pageOriginY, gfx->pageOriginX, gfx->pageOriginY};
    if (!gePresentationView(gfx, VIEW_SORTER)) {
        if (const PrintInfo* p = grGetPrint(gfx)) {
            const GRect pr{grTrunc32(static_cast<double>(p->pageLeft) + p->leftMargin),
                           grTrunc32(static_cast<double>(p->pageTop) + p->topMargin),
                           grTrunc32(static_cast<double>(p->pageLeft) + p->pageWidth - p->rightMargin),
                           grTrunc32(static_cast<double>(p->pageTop) + p->pageHeight - p->bottomMargin)};
            unionVector(gfx, &area, &pr, &area);
        }
    }
    GRect drawing{};
    getSizeOfGE(gfx, &drawing);
    // An extent of four zeros counts as no drawing and is left out.
    if (drawing.x0 || drawing.y0 || drawing.x1 || drawing.y1) unionVector(gfx, &area, &drawing, &area);
    GRect v{};
    if (view) {
        v = *view;
    } else {
        v.x0 = gfx->scrollX;
        v.y0 = gfx->scrollY;
        // Dividing by the zoom turns the window's span into page units: 800 across at twice
        // GE_ZOOM_ONE covers 400.
        v.x1 = grTrunc32(gfx->scrollX + (static_cast<double>(gfx->winRect.x1) - gfx->winRect.x0) *
                                            double{GE_ZOOM_ONE} / geZoomOf(gfx->zoomX));
        v.y1 = grTrunc32(gfx->scrollY + (static_cast<double>(gfx->winRect.y1) - gfx->winRect.y0) *
                                            double{GE_ZOOM_ONE} / geZoomOf(gfx->zoomY));
    }
    unionVector(gfx, &area, &v, &area);
    const bool vChanged = area.y0 != gfx->scrollMinY || area.y1 != gfx->scrollMaxY;
    const bool hChanged = area.x0 != gfx->scrollMinX || area.x1 != gfx->scrollMaxX;
    gfx->scrollMinX = area.x0;
    gfx->scrollMinY = area.y0;
    gfx->scrollMaxX = area.x1;
    gfx->scrollMaxY = area.y1;
    if (vChanged) {
        // Both ends count, so 0 to 999 gives a range of 1000, and a stored maximum of 1000 or more
        // drops to 999.
        const int range = grTrunc32(static_cast<double>(area.y1) - area.y0 + 1);
        if (gfx->winDesc.vScrollMax >= range) gfx->winDesc.vScrollMax = range - 1;
        KvSetVScrollMax(gfx->shell, range, area.y0);
    }
    if (hChanged) {
        const int range = grTrunc32(static_cast<double>(area.x1) - area.x0 + 1);
        if (gfx->winDesc.hScrollMax >= range) gfx->winDesc.hScrollMax = range - 1;
        KvSetHScrollMax(gfx->shell, range, area.x0);
    }
    // Comes after the range is set, because the outliner takes the host's own maximum plus one in
    // place of the value worked out above.
    if (gePresentationView(gfx, VIEW_OUTLINER)) gfx->winDesc.hScrollMax = KvGetHScrollMax(gfx->shell) + 1;
    return vChanged || hChanged ? 1 : 0;
}
