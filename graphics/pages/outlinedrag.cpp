// The outline view's drag of page and segment markers: the marker follows the pointer in XOR,
// snapping to the last line of a segment, and the release moves the page to another place in
// the page order or hands the segment's placeholder content to another page or position.
// Moving outline text up and down by command is pages/outlinemove.cpp.
#include <stdint.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/layers.h"
#include "core/mouse.h"
#include "core/stateguards.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/treeflags.h"
#include "core/undolist.h"
#include "edit/edit.h"
#include "kv/messages.h"
#include "kv/textoutline.h"
#include "pages/pages.h"
#include "pages/reorder.h"
#include "render/render.h"

namespace {

// handOver sets this bit on the copies it adds, and gCheckForInactiveObjects deletes a copy with
// the bit once its content is gone. Placeholders without the bit stay on the page even when empty.
constexpr uint32_t kKeptCopy = 0x1;  // placeholder word 0: a copy added by an outline drop

// The kind sits in bits 6 to 8 of iflags, so 0x100 gives 4 (slide icon) and 0x140 gives 5 (body).
// Anything that is not an inset with data gives 0, which matches none of the marker kinds.
int markerKind(const thing* t) {
    if (!t || t->type != INSET || !t->data) return 0;
    return (static_cast<const InsetData*>(t->data)->iflags >> 6) & 7;
}

// The sum is taken in 64 bits because two large int coordinates could overflow before the halving.
int middle(const thing* t) {
    return static_cast<int>((int64_t{t->box.y0} + t->box.y1) / 2);
}

// The segments, with every index from a marker or a segment checked against them.
struct Segs {
    GFX* gfx;
    OutlineState* os;
    int count() const { return os ? os->nsegs : 0; }
    bool ok(int s) const { return os && os->segs && s >= 0 && s < os->nsegs; }
    // Gives -1 for a bad segment as well as for a page number outside the page array. Callers test
    // the sign before they use the result as a page index.
    int pageOf(int s) const {
        if (!ok(s)) return -1;
        const int p = os->segs[s].page;
        return p >= 0 && p < gfx->pageCount ? p : -1;
    }
    thing* ph(int s) const { return ok(s) ? os->segs[s].placeholder : nullptr; }
    int kind(int s) const { return ok(s) ? os->segs[s].kind : -1; }
};

bool hasContent(thing* t) {
    PlaceholderData* d = tData<PlaceholderData>(t);
    return d && d->content;
}
// Only kind 1 in slot 0 or 1 counts. A kind 1 placeholder in slot 3 is treated as body content, so
// grOMoveAll takes it along.
bool isTitle(thing* t) {
    PlaceholderData* d = tData<PlaceholderData>(t);
    return d && d->kind == 1 && (d->slot == 0 || d->slot == 1);
}

// The pointer names a place in the array, not a particular page: after movePage the same pointer
// can show another page's record.
page* pageAt(GFX* gfx, int i) {
    return gfx->pages && i >= 0 && i < gfx->pageCount ? &gfx->pages[i] : nullptr;
}
int entries(page* pg) {
    GroupData* g = pg ? tData<GroupData>(&pg->root) : nullptr;
    return g ? g->nitems : 0;
}

// Page a moves to position b; the pages between shift one place toward a's old place.
void movePage(GFX* gfx, int a, int b) {
    // An index outside the array or a move onto itself changes nothing, so callers may pass a -1
    // from pageOf.
    if (!pageAt(gfx, a) || !pageAt(gfx, b) || a == b) return;
    // The record is held aside while its neighbours shift. With a = 1 and b = 3, pages 2 and 3
    // slide to 1 and 2, then the saved record goes to 3. Page numbers in the segments are not
    // adjusted; they stay stale until finishDrop rebuilds the outline.
    page saved;
    std::memcpy(&saved, &gfx->pages[a], sizeof saved);
    if (a < b)
        std::memmove(&gfx->pages[a], &gfx->pages[a + 1], sizeof(page) * (b - a));
    else
        std::memmove(&gfx->pages[b + 1], &gfx->pages[b], sizeof(page) * (a - b));
    std::memcpy(&gfx->pages[b], &saved, sizeof saved);
}

// Hands ph's content to an empty placeholder of page t, else to a kept copy of ph added at i.
void handOver(GFX* gfx, thing* ph, int t, int i) {
    page* pg = pageAt(gfx, t);
    PlaceholderData* from = tData<PlaceholderData>(ph);
    if (!pg || !from || !from->content) return;
    // An empty placeholder that is already there wins, and then the index i is not used at all.
    thing* target = checkEmptyTemplate(gfx, pg, ph, 0);
    if (!target) {
        target = tCopy(gfx, ph, 0, 0, 0, 0);
        if (!target || !tData<PlaceholderData>(target)) return;
        tData<PlaceholderData>(target)->pflags |= kKeptCopy;
        // The index is checked against the current entry count, where the count itself is still
        // valid; any other value becomes -1.
        addToPage(gfx, pg, target, i >= 0 && i <= entries(pg) ? i : -1);
    }
    tData<PlaceholderData>(target)->content = from->content;
    // The content is moved, not duplicated. Leaving the old pointer in place would make two
    // placeholders hold the same content.
    from->content = nullptr;
}

// The candidates of a drop: the markers other than m that can move, in outline order.
std::vector<thing*> candidates(GFX* gfx, const Segs& sg, thing* m) {
    std::vector<thing*> out;
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* k = g->items[i];
        const int kind = markerKind(k);
        // The dragged marker must be left out because its box already has the dropped position and
        // it would match itself. Expand controls are no drop positions either.
        if (k == m || (kind != OMARK_SLIDE_ICON && kind != OMARK_BODY) || tNotMovable(gfx, k)) continue;
        // This check lets the callers use the segment index of each candidate without testing it
        // again.
        if (!sg.ok(geOutlineMarkerSegment(gfx, k))) continue;
        out.push_back(k);
    }
    return out;
}

int segOf(GFX* gfx, thing* k) {
    return geOutlineMarkerSegment(gfx, k);
}

// The outline is rebuilt from the pages with drawing off and drawn once.
void finishDrop(GFX* gfx) {
    {
        // The inner scope ends the guard before drawScreen runs, so the rebuild is silent but the
        // final drawing is not. Callers use neither the marker nor the segments after finishDrop,
        // since the rebuild works from the changed pages.
        const FlagBitsGuard noDraw(gfx->stateFlags, SF_NO_DRAWING, FlagBitsGuard::kSet);
        grUpdatePagelist(gfx);
    }
    drawScreen(gfx);
}

// Without an anchor the position is the entry count, which means behind the last entry.
int positionIn(GFX* gfx, page* pg, thing* anchor) {
    return anchor ? tIndexInPage(gfx, pg, anchor) : entries(pg);
}

// The things a release changes: the last-marked movable children, or the marker.
std::vector<thing*> changing(GFX* gfx, thing* m) {
    std::vector<thing*> out;
    // The bit was stored at the press by initOutlineIndicator. Without it only the picked marker
    // changes, whatever else is marked.
    if (!(gfx->pickFlags & PICK_WAS_MARKED_AT_PRESS)) {
        if (!tNotMovable(gfx, m)) out.push_back(m);
        return out;
    }
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        if (thing* c = g->items[i]; c && (c->flags & SUBMARKED) && !tNotMovable(gfx, c)) out.push_back(c);
    return out;
}

void recordAreas(GFX* gfx, const std::vector<thing*>& things) {
    for (thing* t : things) {
        setUNSHOWN(gfx, t);
        // The flag is cleared right after the call, so no thing leaves this loop with UNSHOWN set.
        t->flags &= ~UNSHOWN;
    }
}

// The drop's own undo step: every page as it was, put back by undo (and again by redo).
void recordPages(GFX* gfx) {
    // Must run before the drop changes a page, as the copies are the state undo returns to. All
    // pages are copied because one move can shift every page between its two ends and also move
    // contents.
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    for (int i = 0; i < gfx->pageCount && gfx->pages; ++i) copyPageToUndoList(gfx, i, &gfx->pages[i]);
}

}  // namespace

// Searches behind index for a slide icon or body marker of the given segment; an index below 0
// starts at the first item. The result is null when the segment has no such marker, as with the
// body of a collapsed slide.
thing* grOutlineGetNextObject(GFX* gfx, int index, int segment) {
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    for (int i = std::max(index + 1, 0); g && g->items && i < g->nitems; ++i) {
        thing* k = g->items[i];
        const int kind = markerKind(k);
        if (kind == 0 || kind == OMARK_EXPAND) continue;
        if (geOutlineMarkerSegment(gfx, k) == segment) return k;
    }
    return nullptr;
}

void initOutlineIndicator(GFX* gfx) {
    thing* m = gfx->pickedThing;
    if (!m) return;
    // The mark state is kept now because the release needs the state at the press, in moveOutline
    // and in changing.
    if (m->flags & MARKED)
        gfx->pickFlags |= PICK_WAS_MARKED_AT_PRESS;
    else
        gfx->pickFlags &= ~PICK_WAS_MARKED_AT_PRESS;
    // The press position is replaced by the marker's bottom edge, so calcOutlinePos picks its
    // direction by comparing the pointer with the marker, not with the point that was hit.
    gfx->event.downY = m->box.y1;
    const double w = (static_cast<double>(m->box.x1) - m->box.x0) * geZoomOf(gfx->zoomX) / GE_ZOOM_ONE;
    const double h = (static_cast<double>(m->box.y1) - m->box.y0) * geZoomOf(gfx->zoomY) / GE_ZOOM_ONE;
    // The size is scaled by the zoom and kept at 1 or more, so a tiny marker at a small zoom does
    // not vanish to 0.
    gfx->dragWidth = grTrunc32(std::max(1.0, w));
    gfx->dragHeight = grTrunc32(std::max(1.0, h));
    if (gfx->dragOutline) disposeThing(gfx, gfx->dragOutline, 1);
    gfx->dragOutline = nullptr;
}

void calcOutlinePos(GFX* gfx) {
    thing* m = gfx->pickedThing;
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    if (!m || !g || !g->items || g->nitems < 1 || !g->items[0]) return;
    const Segs sg{gfx, geOutlineState(gfx)};
    // Item 0 of the root group is the outline text. Its box bounds the snap positions, and the
    // marker loops below start at item 1 for the same reason.
    const int minY = g->items[0]->box.y0, maxY = g->items[0]->box.y1;
    const int y = gfx->event.curY, downY = gfx->event.downY;
    OTextEdit* te = geOutlineEditOf(gfx);
    // Turns a segment's last character into a page coordinate: take off the window's top, undo the
    // zoom, add the scroll position. At zoom one, an offset of 500 with a window top of 100 and a
    // scroll of 1000 gives 1400. The max keeps an empty segment at the start from asking for
    // character -1.
    auto lastY = [&](int s, int fallback) {
        if (!sg.ok(s)) return fallback;
        const int wy = kvtGetOffsetI(te, std::max(0, sg.os->segs[s].end - 1));
        return grTrunc32((static_cast<double>(wy) - gfx->winRect.y0) * (GE_ZOOM_ONE / geZoomOf(gfx->zoomY)) +
                         gfx->scrollY);
    };
    auto isMarker = [&](thing* k) {
        const int kind = markerKind(k);
        return (kind == OMARK_SLIDE_ICON || kind == OMARK_BODY) && sg.ok(segOf(gfx, k));
    };
    int newY = maxY;
    if (downY > maxY) {
        newY = maxY;
    } else if (downY <= y) {
        for (int i = 1; i < g->nitems; ++i) {
            thing* k = g->items[i];
            if (!isMarker(k)) continue;
            const int s = segOf(gfx, k);
            thing* n = grOutlineGetNextObject(gfx, i, s + 1);
            // The pointer belongs to a segment until it passes the middle of the next marker. With
            // middles at 100 and 200 and the pointer at 150, the marker at 100 matches through its
            // successor, and the drag snaps to the end of its segment.
            if (middle(k) >= y || (n && middle(n) >= y)) {
                newY = lastY(s, newY);
                break;
            }
        }
    } else {
        // Upward the scan runs from the last marker, and the first one whose middle is not below
        // the pointer wins. If none qualifies, the marker snaps to the top of the text.
        newY = minY;
        for (int i = g->nitems - 1; i >= 1; --i) {
            thing* k = g->items[i];
            if (!isMarker(k)) continue;
            const int s = segOf(gfx, k);
            if (middle(k) <= y) {
                newY = lastY(s, newY);
                break;
            }
            if (thing* n = grOutlineGetNextObject(gfx, i, s + 1); n && middle(n) <= y) {
                newY = lastY(segOf(gfx, n), newY);
                break;
            }
        }
    }
    int* f = gfx->xform;
    gfx->drawFlags &= ~DF_SCALE_X;
    gfx->drawFlags |= DF_SCALE_Y;
    f[XF_FROM_X] = f[XF_TO_X] = f[XF_FROM_Y] = 0;
    f[XF_NUM_X] = f[XF_DEN_X] = f[XF_NUM_Y] = f[XF_DEN_Y] = 1;
    // The transform is a pure vertical shift in zoomed units, measured from the marker's own top.
    // A result of 0 means the marker would stay in place, and moveOutline then drops nothing.
    f[XF_TO_Y] = grTrunc32((static_cast<double>(newY) - m->box.y0) * geZoomOf(gfx->zoomY) / GE_ZOOM_ONE);
}

void calcOutlineScale(GFX* gfx, const GRect*) {
    int* f = gfx->xform;
    gfx->drawFlags &= ~DF_SCALE_X;
    gfx->drawFlags |= DF_SCALE_Y;
    f[XF_FROM_X] = f[XF_TO_X] = f[XF_FROM_Y] = 0;
    f[XF_NUM_X] = f[XF_DEN_X] = f[XF_NUM_Y] = f[XF_DEN_Y] = 1;
    // Keeps the shift left by the last calcOutlinePos and takes 50 off, so 400 becomes 350. The
    // subtraction is done in 64 bits and clamped, so a value near the int minimum cannot wrap.
    f[XF_TO_Y] = grClamp32(int64_t{f[XF_TO_Y]} - 50);
}

void moveOutlineIndicator(GFX* gfx) {
    GeEvent& ev = gfx->event;
    thing* m = gfx->pickedThing;
    if (!m) return;
    if (grHandleStill(gfx)) return;
    // The first motion only sets the ghost state, as there is no earlier ghost to remove.
    // GEV_MOVED also tells sortOutline that the release is a drop and not a click.
    if (!(ev.flags & GEV_MOVED)) {
        gfx->modeFlags |= MF_DRAGGING;
        ev.flags |= GEV_MOVED;
        m->flags |= GHOST;
        gsetSysAttrs(gfx);
    } else {
        gsetSysAttrs(gfx);
        // The old ghost must be hidden before calcOutlinePos overwrites the transform, because XOR
        // erases only when it draws at the same place again.
        hidePart(gfx, m, 0);
    }
    calcOutlinePos(gfx);
    drawPart(gfx, m, 0);
    KvNoteAllMousePoints = 0;
}

int grOutlineSort(GFX* gfx, thing* marker, const int* oldBox) {
    // Returning 0 tells moveOutline to put the marker back. For a slide icon or a body marker the
    // result is 1, even if the drop moved nothing, since the outline may have been rebuilt by
    // then.
    if (!marker || !oldBox || marker->type == TEXTBOX || marker->type != INSET) return 0;
    const int kind = markerKind(marker);
    if (kind != OMARK_SLIDE_ICON && kind != OMARK_BODY) return 0;
    // oldBox[1] is the top before the drag: an old top of 900 and a new one of 400 is a move up
    // the page order.
    if (oldBox[1] > marker->box.y0)
        grOMoveBackward(gfx, marker);
    else
        grOMoveForward(gfx, marker);
    return 1;
}

int grOMoveForward(GFX* gfx, thing* m) {
    const Segs sg{gfx, geOutlineState(gfx)};
    const int S = segOf(gfx, m), pm = sg.pageOf(S), count = sg.count();
    // Leaves before finishDrop, so a marker without a valid page causes no rebuild.
    if (pm < 0) return 0;
    const std::vector<thing*> cand = candidates(gfx, sg, m);
    thing *k = nullptr, *prev = nullptr;
    for (size_t i = 0; i < cand.size(); ++i)
        if (cand[i]->box.y0 >= m->box.y0) {
            // The drop lies between prev and k, the first candidate at or below the marker's new
            // top. When k is the very first candidate, prev is k itself.
            k = cand[i];
            prev = i > 0 ? cand[i - 1] : k;
            break;
        }
    const int last = gfx->pageCount - 1;
    if (k) {
        const int sk = segOf(gfx, k), sp = segOf(gfx, prev);
        if (markerKind(m) == OMARK_SLIDE_ICON) {
            if (markerKind(k) == OMARK_SLIDE_ICON) {
                // The page takes the place of the page that prev belongs to. Page 0 dropped just
                // above the icon of page 3 goes to place 2, and pages 1 and 2 move up by one.
                const int to = sg.pageOf(sp);
                if (to > pm) movePage(gfx, pm, to);
            } else {
                // Dropped in front of a body, the page splits that slide: it moves behind it and
                // takes over the contents from that body onward.
                const int pk = sg.pageOf(sk);
                if (hasContent(sg.ph(sk)) && pk > pm) grOFMoveObject(gfx, sg.ph(sk), pk, pm, -1);
            }
        } else if (hasContent(sg.ph(S))) {
            const int to = sg.pageOf(sp);
            if (to >= 0 && to != pm) {
                thing* anchor = sk < count - 1 ? sg.ph(sk) : nullptr;
                handOver(gfx, sg.ph(S), to, positionIn(gfx, pageAt(gfx, to), anchor));
                // The source may have been a kept copy that is now empty, and the target page may
                // have a free placeholder for its copies, so both pages are tidied.
                gCheckForInactiveObjects(gfx, pm);
                gCheckForInactiveObjects(gfx, to);
            } else if (to == pm && markerKind(prev) == OMARK_BODY &&
                       (markerKind(k) != OMARK_SLIDE_ICON || sp < count - 1)) {
                grOReArrangeObjects(gfx, sg.ph(S), sg.ph(sp), pm);
            }
        }
    } else if (markerKind(m) == OMARK_SLIDE_ICON) {
        // With no candidate below, the page goes to the end; a body goes to the last page instead.
        if (pm < last) movePage(gfx, pm, last);
    } else if (hasContent(sg.ph(S)) && pm != last) {
        grOBMoveObject(gfx, sg.ph(S), pm, last, -1);
    }
    finishDrop(gfx);
    // Reports whether a candidate lay at or below the marker, not whether anything moved.
    return k ? 1 : 0;
}

int grOMoveBackward(GFX* gfx, thing* m) {
    const Segs sg{gfx, geOutlineState(gfx)};
    const int S = segOf(gfx, m), pm = sg.pageOf(S), count = sg.count();
    if (pm < 0) return 0;
    const std::vector<thing*> cand = candidates(gfx, sg, m);
    const bool pageMarker = markerKind(m) == OMARK_SLIDE_ICON;
    bool decided = false;
    thing* prev = nullptr;
    // Runs from the last candidate upward. The loop's step also executes on continue, so prev is
    // the candidate just below k, or null on the first round.
    for (size_t i = cand.size(); i-- > 0 && !decided; prev = cand[i]) {
        thing* k = cand[i];
        if (k->box.y0 > m->box.y0) continue;
        const int sk = segOf(gfx, k), pk = sg.pageOf(sk);
        if (!pageMarker) {
            // For a body, the nearest candidate above settles the drop even when there is no
            // content to move, which keeps the fallback after the loop from running.
            decided = true;
            if (!hasContent(sg.ph(S)) || pk < 0) break;
            if (pk != pm) {
                thing* anchor = sk < count - 1 ? sg.ph(sk + 1) : nullptr;
                handOver(gfx, sg.ph(S), pk, positionIn(gfx, pageAt(gfx, pk), anchor));
                gCheckForInactiveObjects(gfx, pm);
                gCheckForInactiveObjects(gfx, pk);
            } else if (prev && markerKind(prev) == OMARK_BODY && segOf(gfx, prev) < count - 1) {
                grOReArrangeObjects(gfx, sg.ph(S), sg.ph(segOf(gfx, prev)), pm);
            }
            break;
        }
        if (markerKind(k) == OMARK_SLIDE_ICON) {
            if (pk >= 0 && pk <= pm) {
                // The page was dropped between another slide's title and its bodies, so it is
                // placed right behind that slide and receives those bodies.
                grOMoveAll(gfx, pk, pm, 0);
                decided = true;
            }
            continue;
        }
        const int n = sk + 1;
        if (!sg.ok(n)) continue;
        const int pn = sg.pageOf(n);
        // Behind the last body of a slide comes the next title, and the page takes that title's
        // place. Page 3 dropped after the last body of page 0 becomes page 1.
        if (sg.kind(n) == OSEG_TITLE) {
            if (pn >= 0 && pn <= pm) {
                movePage(gfx, pm, pn);
                decided = true;
            }
        } else if (hasContent(sg.ph(n)) && pn >= 0) {
            if (pn != pm)
                grOBMoveObject(gfx, sg.ph(n), pn, pm, entries(pageAt(gfx, pm)));
            else
                grOReArrangeObjects(gfx, sg.ph(n), sg.ph(sk), pn);
            decided = true;
        }
    }
    if (!decided) {
        bool any = false;
        // Separates a drop above all candidates, which goes to the first page, from a drop that
        // had candidates above it but found no fitting move. In the latter case the pages stay as
        // they are and only the outline is rebuilt.
        for (thing* k : cand) any = any || k->box.y0 <= m->box.y0;
        if (!any) {
            if (pageMarker)
                movePage(gfx, pm, 0);
            else if (hasContent(sg.ph(S)) && pm != 0)
                grOBMoveObject(gfx, sg.ph(S), pm, 0, -1);
        }
    }
    finishDrop(gfx);
    return decided ? 1 : 0;
}

void grOBMoveObject(GFX* gfx, thing* ph, int from, int to, int index) {
    page* pf = pageAt(gfx, from);
    if (!pf || !pageAt(gfx, to) || from == to) return;
    // The place is read first; grAddObjToPage then starts there, skips the placeholder just
    // emptied and carries over the contents behind it.
    const int p = tIndexInPage(gfx, pf, ph);
    handOver(gfx, ph, to, index);
    grAddObjToPage(gfx, from, to, p);
    gCheckForInactiveObjects(gfx, from);
    gCheckForInactiveObjects(gfx, to);
}

void grOFMoveObject(GFX* gfx, thing* ph, int from, int to, int index) {
    page* pf = pageAt(gfx, from);
    if (!pf || !pageAt(gfx, to) || to >= from) return;
    // Has to be read before movePage, since pf points at place from, which holds a different page
    // afterwards.
    const int p = tIndexInPage(gfx, pf, ph);
    // With to = 0 and from = 2 the order becomes 1, 2, 0: the page holding ph is now at place 1
    // and its contents go to place 2.
    movePage(gfx, to, from);
    // The page that held ph is now at from - 1, the moved page at from.
    handOver(gfx, ph, from, index);
    grAddObjToPage(gfx, from - 1, from, p);
    gCheckForInactiveObjects(gfx, from);
    gCheckForInactiveObjects(gfx, from - 1);
}

void grAddObjToPage(GFX* gfx, int from, int to, int start) {
    page* pf = pageAt(gfx, from);
    if (!pf || !pageAt(gfx, to) || from == to) return;
    GroupData* g = pf ? tData<GroupData>(&pf->root) : nullptr;
    // Only contents move, one by one and in order; the emptied placeholders stay in the group, so
    // its indices hold during the loop. A negative start takes the whole page.
    for (int i = std::max(start, 0); g && g->items && i < g->nitems; ++i)
        if (hasContent(g->items[i])) handOver(gfx, g->items[i], to, -1);
}

// Puts page b directly behind page a and gives it the body placeholders of a. With a = 1 and b =
// 4, page 4 becomes page 2, old pages 2 and 3 become 3 and 4, and the bodies of page 1 land on the
// new page 2.
void grOMoveAll(GFX* gfx, int a, int b, int) {
    page* pa = pageAt(gfx, a);
    GroupData* g = pa ? tData<GroupData>(&pa->root) : nullptr;
    if (!g || !g->items) return;
    std::vector<thing*> taken;
    int kept = 0;
    for (int i = 0; i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (tData<PlaceholderData>(t) && !isTitle(t))
            taken.push_back(t);
        else
            g->items[kept++] = t;
    }
    g->nitems = kept;
    resizeGroup(gfx, &pa->root);
    // Only places from a + 1 on are shifted, so pa still points to page a afterwards.
    if (a + 1 < b) movePage(gfx, b, a + 1);
    page* dest = pageAt(gfx, a + 1);
    // Placeholders with content are put on a page again; empty ones are disposed, as they were
    // already taken out of the group and nothing else here would release them.
    for (thing* t : taken) {
        if (hasContent(t) && dest)
            addToPage(gfx, dest, t, -1);
        else if (hasContent(t))
            addToPage(gfx, pa, t, -1);  // no page to take the body: it stays
        else
            disposeThing(gfx, t, 1);
    }
}

void grOReArrangeObjects(GFX* gfx, thing* ph, thing* anchor, int pageIndex) {
    page* pg = pageAt(gfx, pageIndex);
    GroupData* g = pg ? tData<GroupData>(&pg->root) : nullptr;
    if (!g || !g->items || !ph) return;
    const int n = g->nitems;
    const int p = tIndexInPage(gfx, pg, ph);
    // Confirms that the index really names ph before the array is closed over it; otherwise
    // another thing would be dropped from the page.
    if (p >= n || g->items[p] != ph) return;
    // Taken before ph is removed, which decides the side it lands on. In T, A, B, C, moving A to
    // anchor B gives index 2 and T, B, A, C; moving C to anchor A gives index 1 and T, C, A, B.
    const int at = anchor ? tIndexInPage(gfx, pg, anchor) : n;
    std::memmove(&g->items[p], &g->items[p + 1], sizeof(thing*) * (n - p - 1));
    g->nitems = n - 1;
    // Without an anchor the index is the old count, one more than the shortened group has, so it
    // is limited to the new count.
    addToPage(gfx, pg, ph, std::min(at, g->nitems));
}

void gCheckForInactiveObjects(GFX* gfx, int pageIndex) {
    page* pg = pageAt(gfx, pageIndex);
    GroupData* g = pg ? tData<GroupData>(&pg->root) : nullptr;
    if (!g || !g->items) return;
    // The first pass moves contents out of kept copies into free placeholders, and the second
    // deletes the copies left empty. Copies that found no free placeholder keep their content and
    // stay.
    for (int i = 0; i < g->nitems; ++i) {
        PlaceholderData* d = tData<PlaceholderData>(g->items[i]);
        if (!d || !(d->pflags & kKeptCopy) || !d->content) continue;
        if (thing* target = checkEmptyTemplate(gfx, pg, g->items[i], 1)) {
            tData<PlaceholderData>(target)->content = d->content;
            d->content = nullptr;
        }
    }
    // Runs backward because a deletion shifts the later entries down, and a forward loop would
    // skip the one after it.
    for (int i = g->nitems - 1; i >= 0; --i) {
        PlaceholderData* d = tData<PlaceholderData>(g->items[i]);
        if (d && (d->pflags & kKeptCopy) && !d->content) delThingFromPage(gfx, pg, g->items[i]);
    }
}

void moveOutline(GFX* gfx) {
    thing* m = gfx->pickedThing;
    GeEvent& ev = gfx->event;
    if (!m) return;
    const bool marked = gfx->pickFlags & PICK_WAS_MARKED_AT_PRESS;
    if (marked) {
        GroupData* g = tData<GroupData>(gfx->rootGroup);
        for (int i = 0; g && g->items && i < g->nitems; ++i)
            if (thing* c = g->items[i]; c && (c->flags & SUBMARKED) && !tNotMovable(gfx, c)) {
                hidePart(gfx, c, 0);
                // With GHOST cleared here, the block below does not hide the same marker a second
                // time, which in XOR would draw it again.
                c->flags &= ~GHOST;
            }
    }
    // The marker itself was drawn as the ghost, whether or not it carries the last mark.
    if (m->flags & GHOST) {
        if (!tNotMovable(gfx, m)) hidePart(gfx, m, 0);
        m->flags &= ~GHOST;
    }
    const std::vector<thing*> things = changing(gfx, m);
    // A press that ends without a real shift gets no undo step and no rebuild.
    if (!tNotMovable(gfx, m) && mouse_displaced(gfx) && gfx->xform[XF_TO_Y] != 0) {
        gfx->eraseCount = 0;
        // Areas and pages are recorded while everything still has its old state, before updateAll
        // applies the shift.
        recordAreas(gfx, things);
        recordPages(gfx);
        GRect box{0, 0, 0, 0};
        tGetScaleExtent(gfx, m, &box);
        calcOutlineScale(gfx, &box);
        auto* d = static_cast<InsetData*>(m->data);
        // The saved values serve twice: to restore the horizontal position after the shift, and to
        // undo it completely if grOutlineSort refuses the marker.
        const GRect savedBox = m->box, savedExtent = m->extent;
        const GRect savedRect = d ? d->rect : GRect{0, 0, 0, 0};
        updateAll(gfx, m, marked ? 1 : 0);
        // Only the vertical position changes.
        m->box.x0 = savedBox.x0;
        m->box.x1 = savedBox.x1;
        if (d) {
            d->rect.x0 = savedRect.x0;
            d->rect.x1 = savedRect.x1;
        }
        gfx->drawFlags &= ~(DF_SCALE_Y | DF_SCALE_X);
        gfx->modeFlags &= ~MF_CONSTRAIN2;
        const int old[4] = {savedBox.x0, savedBox.y0, savedBox.x1, savedBox.y1};
        // Only a result of 0 touches the marker again. After a drop the outline has been rebuilt,
        // so m is left alone on that path.
        if (grOutlineSort(gfx, m, old) == 0) {
            m->box = savedBox;
            m->extent = savedExtent;
            if (d) d->rect = savedRect;
            recordAreas(gfx, things);
            doPicture(gfx, 1);
            if (marked) markLast(gfx);
        }
    }
    gfx->modeFlags &= ~(MF_DRAGGING | MF_CONSTRAIN);
    // Cleared on every path past the null check, so that a following press and release without
    // motion counts as a click.
    ev.flags &= ~GEV_MOVED;
}

void sortOutline(GFX* gfx, int phase) {
    if (!gfx->pickedThing) return;
    // Phase 1 is the press, 2 the motion and 0 the release; other values do nothing. The press
    // must come first, as it stores the mark state and the start position the other two read.
    switch (phase) {
        case 1:
            initOutlineIndicator(gfx);
            break;
        case 2:
            moveOutlineIndicator(gfx);
            break;
        case 0:
            if (gfx->event.flags & GEV_MOVED)
                moveOutline(gfx);
            else
                doClick(gfx);
            break;
        default:
            break;
    }
}
