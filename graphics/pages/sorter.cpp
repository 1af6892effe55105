// The slide sorter: every page a thumbnail in a grid, reordered by dragging.
#include "pages/sorter.h"

#include <cstring>
#include <vector>

#include "core/extents.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/things.h"
#include "core/undolist.h"
#include "edit/edit.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

enum { INSET_SLIDE = 3 };

// Rows fill from left to right. With three a row, gaps of 500 and cells of 2000 by 1500, j 4 is
// row 1, column 1, and lands 3000 right of and 2500 below the page origin. The far edges are
// inclusive, hence the - 1.
void placeThumb(GFX* gfx, thing* t, const Pagelist* pl, int j) {
    auto* d = static_cast<InsetData*>(t->data);
    int per = pl->perRow > 0 ? pl->perRow : 1;
    int x0 = gfx->pageOriginX + pl->hGap + (j % per) * (pl->hGap + pl->cellWidth);
    int y0 = gfx->pageOriginY + pl->vGap + (j / per) * (pl->vGap + pl->cellHeight);
    d->rect = GRect{x0, y0, x0 + pl->cellWidth - 1, y0 + pl->cellHeight - 1};
    t->box = d->rect;
    // The rectangle is also the thumbnail's path, so that extents and hits follow it.
    if (t->paths && t->npaths > 0 && t->paths[0].npts >= 5) {
        GPoint* p = t->paths[0].pts;
        p[0] = {x0, y0};
        p[1] = {d->rect.x1, y0};
        p[2] = {d->rect.x1, d->rect.y1};
        p[3] = {x0, d->rect.y1};
        p[4] = {x0, y0};
    }
    calcExtents(gfx, t);
}

// The path gets room for five points here but no positions, so placeThumb has to follow. If the
// points cannot be allocated, npts 0 makes placeThumb leave the path alone.
thing* newThumb(GFX* gfx, int pageIndex) {
    thing* t = makeThing(gfx, INSET, &gfx->newAttr);
    if (!t) return nullptr;
    auto* d = static_cast<InsetData*>(t->data);
    d->iflags = (d->iflags & ~(7 << 6)) | (INSET_SLIDE << 6);
    d->index = pageIndex;
    t->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    if (t->paths) {
        t->npaths = 1;
        t->paths[0].npts = 5;
        t->paths[0].nctl = 0;
        t->paths[0].ctl = nullptr;
        t->paths[0].pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 5));
        if (!t->paths[0].pts) t->paths[0].npts = 0;
    }
    return t;
}

}  // namespace

// The caller stores the result; null means the record or its group could not be made. Flags are
// carried over from previous by position, so its order must match the current pages.
Pagelist* gCreatePagelist(GFX* gfx, thing* previous) {
    Template* tm = gfx->tmpl;
    int n = tm && tm->savedPageCount > 0 ? tm->savedPageCount : gfx->pageCount;
    if (n < 0) n = 0;
    auto* pl = static_cast<Pagelist*>(gloc(gfx, sizeof(Pagelist)));
    if (!pl) return nullptr;
    std::memset(pl, 0, sizeof *pl);
    const PrintInfo& pi = gfx->print;
    int w = (pi.pageWidth - pi.leftMargin - pi.rightMargin) / 3;
    int h = (pi.pageHeight - pi.topMargin - pi.bottomMargin) / 3;
    int zx = gfx->zoomX > 0 ? gfx->zoomX : GE_ZOOM_ONE;
    // The window's width in page units: half the zoom shows twice as much. A tiny zoom could pass
    // the int range, where the conversion is undefined, hence the cap.
    double visible = (gfx->winRect.x1 - gfx->winRect.x0) * (double{GE_ZOOM_ONE} / zx);
    int V = visible >= 2147483647.0 ? 2147483647 : static_cast<int>(visible);
    // A window narrower than one cell still shows one thumbnail a row.
    int per = w + 500 > 0 ? (V - 250) / (w + 500) : 1;
    if (per < 1) per = 1;
    pl->dropIndex = 0;
    // 6 pages at 3 a row give 3 rows, the last one empty; pointing there still yields position 6,
    // the end, in calcSlidePos.
    pl->rows = n / per + 1;
    pl->perRow = per;
    pl->hGap = pl->vGap = 500;
    pl->cellWidth = w;
    pl->cellHeight = h;
    thing* group = makeThing(gfx, GROUP, &gfx->newAttr);
    if (!group) {
        gfree(gfx, pl);
        return nullptr;
    }
    auto* g = static_cast<GroupData*>(group->data);
    auto* pg = tData<GroupData>(previous);
    if (n > 0) g->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * n));
    for (int i = 0; g->items && i < n; ++i) {
        thing* t = newThumb(gfx, i);
        g->items[i] = t;
        if (!t) continue;
        placeThumb(gfx, t, pl, i);
        if (pg && pg->items && i < pg->nitems && pg->items[i]) t->flags = pg->items[i]->flags;
    }
    g->nitems = g->items ? n : 0;
    calcExtents(gfx, group);
    pl->group = group;
    return pl;
}

// Moves the marked thumbnails, or the picked one, to dropIndex and rebuilds the page array to
// match. Until the copy loop renumbers it, a thumbnail's index still names its page in the old
// array.
void grPageSort(GFX* gfx) {
    Pagelist* pl = gfx->pageList;
    if (gfx->docKind != DOC_PRESENTATION || gfx->viewMode != VIEW_SORTER || !pl || !pl->group) return;
    int n = gfx->pageCount;
    int d = pl->dropIndex;
    if (d < 0 || d > n || !gfx->pages) return;
    auto* g = static_cast<GroupData*>(pl->group->data);
    if (!g) return;
    setUndo(gfx, 4, 1);
    // Room for twice the page count: every entry can move up once.
    std::vector<thing*> work(2 * static_cast<size_t>(n) + 2, nullptr);
    int used = g->nitems < n ? g->nitems : n;
    for (int i = 0; i < used; ++i) work[i] = g->items[i];
    int len = used;
    int lo = -1, hi = -1;
    // Leaves a null hole at from and inserts at d. A B C D with from 0 and d 3 becomes _ B C A D;
    // the copy loop skips the hole, giving B C A D.
    auto takeTo = [&](int from) {
        thing* t = work[from];
        work[from] = nullptr;
        for (int k = len; k > d; --k) work[k] = work[k - 1];
        ++len;
        work[d] = t;
    };
    auto touch = [&](int a) {
        if (lo < 0 || a < lo) lo = a;
        if (a > hi) hi = a;
    };
    bool multi = (gfx->pickFlags & PICK_MULTI_DRAG) != 0;
    if (multi) {
        // Going from the end and inserting at the same d keeps the marked pages in order: from A B
        // C D with B and D marked and d 0, D goes in first, then B before it, giving B D A C.
        // THUMB_MOVED keeps an entry from being taken twice.
        for (int i = len - 1; i >= 0; --i) {
            thing* t = work[i];
            if (!t || !(t->flags & SUBMARKED) || (t->flags & THUMB_MOVED) || tNotMovable(gfx, t) || i == d)
                continue;
            touch(i);
            touch(d);
            takeTo(i);
            t->flags |= THUMB_MOVED;
            if (d < i) ++i;  // the scan position moved up with the entries
        }
    } else if (thing* picked = gfx->pickedThing; picked && !tNotMovable(gfx, picked)) {
        int from = -1;
        for (int i = 0; i < len; ++i)
            if (work[i] == picked) from = i;
        if (from >= 0) {
            takeTo(from);
            // d names a gap, so a page moved towards the end lands at d - 1 once its hole is gone:
            // from 0 to gap 3 changes positions 0 to 2.
            if (from < d) {
                lo = from;
                hi = d - 1;
            } else {
                lo = d;
                hi = from;
            }
        }
    }
    // Pages are read from their old positions while the new order is written, so this needs a
    // second array; the old one goes to the undo list.
    auto* pages = static_cast<page*>(gloc(gfx, sizeof(page) * (n > 0 ? n : 1)));
    if (!pages) return;
    gfx->modeFlags |= MF_DEFER_REDRAW;
    int j = 0;
    bool queued = false;
    for (int i = 0; i < len && j < n; ++i) {
        thing* t = work[i];
        if (!t || !t->data) continue;
        t->flags &= ~THUMB_MOVED;
        auto* id = static_cast<InsetData*>(t->data);
        int from = id->index >= 0 && id->index < n ? id->index : j;
        std::memcpy(&pages[j], &gfx->pages[from], sizeof(page));
        id->index = j;
        placeThumb(gfx, t, pl, j);
        g->items[j] = t;
        // A lo below 0 means that nothing moved, and then every thumbnail is drawn.
        if (lo < 0 || (j >= lo && j <= hi)) {
            drawPart(gfx, t, 0);
            queued = true;
        }
        ++j;
    }
    page* old = gfx->pages;
    slideSortercopyPageToUndoList(gfx, 0, old);
    gfx->pages = pages;
    // savedPages has to follow, or it would keep naming the array handed to the undo list.
    if (gfx->tmpl && gfx->tmpl->savedPageCount != 0) gfx->tmpl->savedPages = pages;
    if (queued)
        doPicture(gfx, 0);
    else
        gfx->modeFlags &= ~MF_DEFER_REDRAW;
    if (multi) markLast(gfx);
}

// Holds the pointer to whole thumbnail steps from the press point. With a pitch of 100, a press at
// 40 and the pointer at 275, 235 / 100 gives 2 and curX becomes 240; a move short of one pitch
// goes back to 40.
GE_EXPORT void grUpdatePageBackground(GFX* gfx) {
    Pagelist* pl = gfx->pageList;
    if (!gfx || gfx->docKind != DOC_PRESENTATION || gfx->viewMode != VIEW_SORTER || !pl) return;
    int px = static_cast<int>(static_cast<int64_t>(pl->hGap + pl->cellWidth) * gfx->zoomX / GE_ZOOM_ONE);
    int py = static_cast<int>(static_cast<int64_t>(pl->vGap + pl->cellHeight) * gfx->zoomY / GE_ZOOM_ONE);
    GeEvent& e = gfx->event;
    // A pitch below one pixel leaves the point where it is rather than dividing by zero.
    if (px > 0) e.curX = e.downX + ((e.curX - e.downX) / px) * px;
    if (py > 0) e.curY = e.downY + ((e.curY - e.downY) / py) * py;
}
