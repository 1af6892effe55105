// The slide sorter's drag: a drop indicator (a bar with a triangle above and below) jumps in
// exclusive-or to the gap where the dragged page would go, and the release re-sorts the pages.
#include "pages/reorder.h"

#include <stdint.h>

#include <algorithm>

#include "core/dispose.h"
#include "core/extents.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/mouse.h"
#include "core/things.h"
#include "core/transform.h"
#include "edit/edit.h"
#include "kv/messages.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// A polyline or line of the indicator: one path through the points, drawn in XOR.
thing* indicatorPart(GFX* gfx, int type, std::initializer_list<GPoint> pts) {
    thing* t = makeThing(gfx, type, &gfx->sysAttr);
    if (!t) return nullptr;
    auto* p = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    auto* q = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * pts.size()));
    // Path and points go in together or not at all: when one allocation fails the other is given
    // back and the part stays without a path.
    if (p && q) {
        std::copy(pts.begin(), pts.end(), q);
        *p = Path{static_cast<int32_t>(pts.size()), 0, q, nullptr};
        t->paths = p;
        t->npaths = 1;
    } else {
        gfree(gfx, p);
        gfree(gfx, q);
    }
    t->flags |= GHOST;
    calcExtents(gfx, t);
    return t;
}

// The indicator for the gap left of the first thumbnail of the first row.
thing* makeSlideIndicator(GFX* gfx, const Pagelist* pl) {
    // The bar is centred in the gap: with hGap 500 it starts 125 in and is 250 wide. calcSlidePos
    // later shifts it from here by whole thumbnail pitches.
    const int w = pl->hGap / 2;
    gfx->dragWidth = w;
    gfx->dragHeight = pl->cellHeight;
    const int x0 = grClamp32(int64_t{gfx->pageOriginX} + pl->hGap / 4);
    const int y0 = grClamp32(int64_t{gfx->pageOriginY} + pl->vGap);
    const int x1 = grClamp32(int64_t{x0} + w - 1), y1 = grClamp32(int64_t{y0} + pl->cellHeight - 1);
    const int xm = static_cast<int>((int64_t{x0} + x1) / 2);
    // Dividing by the zoom keeps the triangles the same size on screen while the thumbnails shrink
    // or grow.
    const int h = grTrunc32((w / 2) * double{GE_ZOOM_ONE} / geZoomOf(gfx->zoomX));
    thing* g = makeThing(gfx, GROUP, &gfx->sysAttr);
    if (!g) return nullptr;
    auto* d = static_cast<GroupData*>(g->data);
    auto** items = d ? static_cast<thing**>(gloc(gfx, sizeof(thing*) * 3)) : nullptr;
    if (items) {
        items[0] = indicatorPart(
            gfx, POLY, {{x0, grClamp32(int64_t{y0} - h)}, {xm, y0}, {x1, grClamp32(int64_t{y0} - h)}});
        items[1] = indicatorPart(
            gfx, POLY, {{x0, grClamp32(int64_t{y1} + h)}, {xm, y1}, {x1, grClamp32(int64_t{y1} + h)}});
        items[2] = indicatorPart(
            gfx, LINE, {{xm, grClamp32(int64_t{y0} + h / 2)}, {xm, grClamp32(int64_t{y1} - h / 2)}});
        // Parts that could not be made are closed up, so nitems counts only real things.
        int n = 0;
        for (int i = 0; i < 3; ++i)
            if (items[i]) items[n++] = items[i];
        d->items = items;
        d->nitems = n;
    }
    g->flags |= GHOST;
    calcExtents(gfx, g);
    return g;
}

// Erasing is a second drawing in exclusive-or, so erase may be true only while the indicator is on
// screen; otherwise it would be painted instead.
void dropIndicator(GFX* gfx, bool erase) {
    thing* t = gfx->dragOutline;
    if (!t) return;
    if (erase) {
        gsetSysAttrs(gfx);
        hidePart(gfx, t, 0);
    }
    disposeThing(gfx, t, 1);
    gfx->dragOutline = nullptr;
}

}  // namespace

void initSlideIndicator(GFX* gfx) {
    // The mark is noted at the press because moveSlideIndicator chooses by it how to clear the
    // marks at the first move.
    thing* picked = gfx->pickedThing;
    if (picked && (picked->flags & MARKED))
        gfx->pickFlags |= PICK_WAS_MARKED_AT_PRESS;
    else
        gfx->pickFlags &= ~PICK_WAS_MARKED_AT_PRESS;
    // An indicator left over from an earlier gesture is not drawn; it is only released.
    dropIndicator(gfx, false);
    if (gfx->pageList) gfx->dragOutline = makeSlideIndicator(gfx, gfx->pageList);
}

void calcSlidePos(GFX* gfx) {
    Pagelist* pl = gfx->pageList;
    if (!pl) return;
    const int64_t cols = std::max(pl->perRow, 1), rows = std::max(pl->rows, 0);
    const int64_t pitchX = int64_t{pl->hGap} + pl->cellWidth, pitchY = int64_t{pl->vGap} + pl->cellHeight;
    // The switch from one gap to the next lies at a thumbnail's middle. With origin 0, hGap 500,
    // cellWidth 2000 and three columns, xFirst is 1500, the pitch 2500 and xLast 6500, so x 4200
    // gives 2700 / 2500 + 1 = 2, the gap before the third thumbnail.
    const int64_t xFirst = int64_t{gfx->pageOriginX} + pl->hGap + pl->cellWidth / 2;
    const int64_t xLast = xFirst + std::max<int64_t>(cols - 1, 0) * pitchX;
    const int64_t yFirst = int64_t{gfx->pageOriginY} + pl->vGap + pl->cellHeight + pl->vGap / 2;
    const int64_t yLast = yFirst + std::max<int64_t>(rows - 1, 0) * pitchY;
    const int64_t x = gfx->event.curX, y = gfx->event.curY;
    int64_t col = x < xFirst ? 0 : x >= xLast ? cols : (pitchX > 0 ? (x - xFirst) / pitchX + 1 : 0);
    int64_t row = y <= yFirst ? 0 : y > yLast ? rows : (pitchY > 0 ? (y - yFirst - 1) / pitchY + 1 : 0);
    const int64_t n = std::max(gfx->pageCount, 0);
    // With 5 pages in 3 columns, row 1 and column 3 would be position 6, so the column becomes 2.
    // In row 2 it becomes -1, which the next step turns into row 1, column 2.
    if (col + row * cols > n) col = n - row * cols;
    // Below the row that holds the end the column would be negative; the indicator then shows
    // the end gap itself.
    if (col < 0) {
        row = n / cols;
        col = n - row * cols;
    }
    pl->dropIndex = static_cast<int32_t>(std::clamp<int64_t>(col + row * cols, 0, n));
    // The indicator stays built at the first gap; only this shift places it, in zoomed units and
    // at a scale of 1.
    int* f = gfx->xform;
    gfx->drawFlags |= DF_SCALE_X | DF_SCALE_Y;
    f[XF_FROM_X] = f[XF_FROM_Y] = 0;
    f[XF_NUM_X] = f[XF_NUM_Y] = f[XF_DEN_X] = f[XF_DEN_Y] = 1;
    f[XF_TO_X] = grTrunc32(static_cast<double>(col) * pitchX * geZoomOf(gfx->zoomX) / GE_ZOOM_ONE);
    f[XF_TO_Y] = grTrunc32(static_cast<double>(row) * pitchY * geZoomOf(gfx->zoomY) / GE_ZOOM_ONE);
}

void moveSlideIndicator(GFX* gfx) {
    GeEvent& ev = gfx->event;
    if (grHandleStill(gfx)) return;
    thing* ind = gfx->dragOutline;
    // Nothing is on screen before the first move, so the indicator is drawn without a hide.
    // GEV_MOVED also tells the release that this was a drag.
    if (!(ev.flags & GEV_MOVED)) {
        gfx->modeFlags |= MF_DRAGGING;
        ev.flags |= GEV_MOVED;
        if (!(gfx->pickFlags & PICK_WAS_MARKED_AT_PRESS)) {
            unMarkAll(gfx);
        } else if (gfx->markCount > 0) {
            gfx->pickFlags |= PICK_HAD_MARKS;
            noMarks(gfx, 1, 1);
        }
        gsetSysAttrs(gfx);
        calcSlidePos(gfx);
        if (ind) drawPart(gfx, ind, 0);
    } else {
        gsetSysAttrs(gfx);
        // The hide must come before calcSlidePos replaces the shift, or the exclusive-or would
        // land at the new gap and leave the old image behind.
        if (ind) hidePart(gfx, ind, 0);
        gsetSysAttrs(gfx);
        calcSlidePos(gfx);
        if (ind) drawPart(gfx, ind, 0);
    }
    KvNoteAllMousePoints = 0;
}

void moveSlides(GFX* gfx) {
    // The erase goes first, while the shift from the last move is still in force. grPageSort then
    // works from the dropIndex which that move left.
    dropIndicator(gfx, true);
    thing* picked = gfx->pickedThing;
    if (picked && !tNotMovable(gfx, picked) && !mouse_is_a_pick(gfx)) grPageSort(gfx);
    gfx->modeFlags &= ~(MF_CONSTRAIN2 | MF_CONSTRAIN | MF_DRAGGING);
    gfx->event.flags &= ~GEV_MOVED;
    gfx->drawFlags &= ~(DF_SCALE_Y | DF_SCALE_X);
}

// Phase 1 is the press, 2 a move and 0 the release; other values are ignored.
void sortSlides(GFX* gfx, int phase) {
    switch (phase) {
        case 1:
            initSlideIndicator(gfx);
            break;
        case 2:
            moveSlideIndicator(gfx);
            break;
        case 0:
            if (gfx->event.flags & GEV_MOVED) {
                moveSlides(gfx);
                break;
            }
            // A click never drew the indicator; it goes now rather than at the next press.
            dropIndicator(gfx, false);
            doClick(gfx);
            break;
        default:
            break;
    }
}

void geInstallReorderRows() {
    geDragRows.sorter = sortSlides;
    geDragRows.outline = sortOutline;
}
