// The outline model: segments derived from the pages, the outline text assembled from them,
// the markers beside it, the view page list of the sorter and the outline view, and the
// hand-over of placeholder contents between pages and segments around an outline edit.
#include <algorithm>
#include <cstring>

#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/javastate.h"
#include "core/modified.h"
#include "core/status.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/treeflags.h"
#include "edit/edit.h"
#include "kv/texts.h"
#include "msgids.h"
#include "pages/outline.h"
#include "pages/pages.h"
#include "pages/paintlist.h"
#include "render/render.h"

namespace {

// The page array the outline shows: the parked list while one is parked, else the context's.
page* shownPages(GFX* gfx, int* count) {
    Template* tm = gfx->tmpl;
    // Both the count and the array must be there; a count without an array falls through to the
    // context's own pages.
    if (tm && tm->savedPageCount >= 1 && tm->savedPages) {
        *count = tm->savedPageCount;
        return tm->savedPages;
    }
    *count = gfx->pageCount;
    return gfx->pages;
}

// Grows the array by one element. On failure segs and n stay as they were, so the caller's list is
// still valid, only without this segment.
bool appendSeg(GFX* gfx, OutlineSeg*& segs, int& n, const OutlineSeg& s) {
    auto* a = static_cast<OutlineSeg*>(regloc(gfx, segs, sizeof(OutlineSeg) * (static_cast<size_t>(n) + 1)));
    if (!a) return false;
    segs = a;
    segs[n++] = s;
    return true;
}

// The segment gets a copy because placeOwnTextSeg later takes its strings apart, and the slide's
// text must survive that. The result is null when there is no placeholder data or no content.
thing* copyContent(GFX* gfx, thing* ph) {
    PlaceholderData* d = tData<PlaceholderData>(ph);
    return d && d->content ? tCopy(gfx, d->content, 1, 0, 1, 0) : nullptr;
}

void dropRecord(GFX* gfx) {
    Pagelist* pl = gfx->pageList;
    if (!pl) return;
    // rootGroup must leave the group before the group is disposed. It goes back to the current
    // page's root if curPage is a valid index, otherwise to null.
    if (gfx->rootGroup == pl->group && gfx->pageCount > 0 && gfx->curPage >= 0 &&
        gfx->curPage < gfx->pageCount)
        gfx->rootGroup = &gfx->pages[gfx->curPage].root;
    else if (gfx->rootGroup == pl->group)
        gfx->rootGroup = nullptr;
    disposeThing(gfx, pl->group, 1);
    gfree(gfx, pl);
    gfx->pageList = nullptr;
}

// The box that holds the whole outline text, wrapped to the window and aligned left.
thing* makeOutlineBox(GFX* gfx) {
    thing* box = makeThing(gfx, TEXTBOX, &gfx->newAttr);
    if (!box) return nullptr;
    // The text is item 0 of the outline group and has id 0; the markers take their item index,
    // from 1, as their id.
    box->id = 0;
    box->attr.hAlign = 0;
    attrSetBit(&box->attr, AW_hAlign);
    TextBoxData* bd = tData<TextBoxData>(box);
    bd->width = geOutlineWrapWidth(gfx);
    return box;
}

// A collapsed body shows nothing: an empty range at the text position, its copy dropped.
void placeCollapsedSeg(GFX* gfx, OutlineSeg& s, int p) {
    // No string is added, so the body takes up no line. With the title ending at 5, the range is
    // 5..5, and the newline still owed goes to the next segment.
    s.flags &= ~(OS_EXTRA_LF | OS_NOT_OWN);
    s.start = s.end = p;
    s.lines = 0;
    if (s.text) disposeThing(gfx, s.text, 1);
    s.text = nullptr;
}

// A list body's leading newline would open an empty line in the outline: it becomes a space,
// in the placeholder's own first string too so that the two stay alike.
void blankListLead(const OutlineSeg& s, TextData* td) {
    // Only the first character of the first string counts; newlines further on separate paragraphs
    // and stay. One character replaces another, so no length or position changes.
    if (td->len <= 0 || !td->chars || td->chars[0] != 10) return;
    td->chars[0] = 32;
    PlaceholderData* pd = tData<PlaceholderData>(s.placeholder);
    if (TextBoxData* own = pd ? tData<TextBoxData>(pd->content) : nullptr; own && own->nitems > 0) {
        thing* f = own->items[0];
        auto* fd = f ? static_cast<TextData*>(f->data) : nullptr;
        if (fd && fd->len > 0 && fd->chars[0] == 10) fd->chars[0] = 32;
    }
}

// A segment with text of its own moves its strings into the outline box; the first one opens
// with the newline that ends the segment before.
void placeOwnTextSeg(GFX* gfx, thing* box, OutlineSeg& s, int& p, bool& pending) {
    s.flags &= ~(OS_EXTRA_LF | OS_NOT_OWN);
    s.start = p;
    // The lines are counted first, because the loop below empties the box.
    s.lines = tGetNewLineCount(gfx, s.text);
    TextBoxData* d = tData<TextBoxData>(s.text);
    for (int i = 0; d->items && i < d->nitems; ++i) {
        thing* str = d->items[i];
        // The string changes owner. Its slot is cleared so that disposing the emptied box at the
        // end does not take the string with it.
        d->items[i] = nullptr;
        if (!str || str->type != TEXT || !str->data) {
            if (str) disposeThing(gfx, str, 1);
            continue;
        }
        auto* td = static_cast<TextData*>(str->data);
        if (s.kind == OSEG_LIST && i == 0) blankListLead(s, td);
        p += td->len;
        s.chars += td->len;
        // The owed newline goes into the first usable string and is counted in p but not in chars.
        // After a title ending at 5, a body of "a1", newline, "a2" has start 5 and p 10; the
        // newline makes that 6..11, with chars still 5.
        if (pending) {
            geInsertNewline(gfx, str, 0);
            ++s.start;
            ++p;
            pending = false;
        }
        addStrToTextBox(gfx, box, str, -1);
    }
    disposeThing(gfx, s.text, 1);
    s.text = nullptr;
    s.end = p;
}

// A segment without text of its own gets an empty string in the outline's style for it; a
// title's string is one line.
void placeStandInSeg(GFX* gfx, Template* tm, thing* box, OutlineSeg& s, int& p, bool pending) {
    if (s.text) disposeThing(gfx, s.text, 1);
    s.text = nullptr;
    s.flags &= ~OS_EXTRA_LF;
    // OS_NOT_OWN tells grOResetLineSpace that the range has no last character of its own to step
    // back to.
    s.flags |= OS_NOT_OWN;
    s.start = p;
    // A second text shares the title's style; only a list uses the list box style.
    const Attr* style = s.kind == OSEG_LIST ? &tm->listBoxAttr : &tm->titleBoxAttr;
    thing* str = makeThing(gfx, TEXT, style);
    if (str) {
        // A title moves p by one whether or not a newline is owed, but start moves only if one is.
        // After a segment ending at 17, an empty title is 18..18; as the very first segment it is
        // 0..1.
        if (s.kind == OSEG_TITLE) {
            geInsertNewline(gfx, str, 1);
            ++p;
            if (pending) ++s.start;
        } else if (pending) {
            geInsertNewline(gfx, str, 0);
            ++s.start;
            ++p;
        }
        addStrToTextBox(gfx, box, str, -1);
    }
    s.end = p;
    s.chars = 0;
    s.lines = s.kind == OSEG_TITLE ? 1 : 0;
}

// Lays the box out, keeps the selection inside the current segment, and moves the box to the
// outline's place on the page.
void layOutOutlineBox(GFX* gfx, OutlineState* os, thing* box) {
    OTextEdit scratch;
    tInitOTextEdit(gfx, box, &scratch, 0);
    // The layout call returns an error string that the caller must free. Work goes on with
    // whatever was laid out.
    if (char* err = constructForPrintI(&scratch)) freeErrString(err);
    // With no segments the upper bound of the clamp would be -1, below the lower one, which
    // std::clamp does not allow.
    if (os->nsegs > 0) {
        os->curSeg = std::clamp(os->curSeg, 0, os->nsegs - 1);
        const OutlineSeg& c = os->segs[os->curSeg];
        os->offset = std::max(0, os->offset);
        // A plain cursor at the segment's offset, with its column in the laid-out line.
        const int at = std::min(c.start + os->offset, c.end);
        int ws = 0, we = 0, ls = 0, le = 0;
        getWordIndicesI(&scratch, at, &ws, &we, &ls, &le);
        gfx->textSel[0] = gfx->textSel[1] = at;
        gfx->textSel[2] = std::max(0, at - ls);
    }
    grOResetLineSpace(gfx, &scratch);
    OutlineSnapshot(gfx, &scratch, box);
    dkvtextI(&scratch);
    // The shift is taken from the box as it stands after the layout. It puts the left edge 2200 to
    // the right of the page origin and the top on the origin; textX and textY move by the same
    // amount and so keep their place relative to the box.
    const int dx = gfx->pageOriginX + 2200 - box->box.x0, dy = gfx->pageOriginY - box->box.y0;
    shiftThing(gfx, box, dx, dy);
    gfx->textX += dx;
    gfx->textY += dy;
    box->flags |= TEXTBOX_MEASURED;
}

// The new box takes the old one's place in the shown group and in the page list, and the old one
// goes (its edit ended first).
void replaceOutlineText(GFX* gfx, OutlineState* os, thing* box) {
    // Every pointer to the old box handled here is changed before the box is disposed. When
    // rootGroup is the page list's group, the first test has already replaced the item and the
    // second finds nothing to do.
    if (thing* old = os->text) {
        if (gfx->activeText == old) terminateTextEdit(gfx);
        if (GroupData* g = tData<GroupData>(gfx->rootGroup); g && g->nitems > 0 && g->items[0] == old)
            g->items[0] = box;
        if (gfx->pageList && gfx->pageList->group) {
            GroupData* pg = tData<GroupData>(gfx->pageList->group);
            if (pg && pg->nitems > 0 && pg->items[0] == old) pg->items[0] = box;
        }
        disposeThing(gfx, old, 1);
    }
    os->text = box;
}

}  // namespace

int geOutlineWrapWidth(GFX* gfx) {
    const double per = double{GE_ZOOM_ONE} / zoomOr1000(gfx->zoomX);
    // The window's width in pixels, both edges included, is scaled by the zoom, then the margins
    // are taken off; 2200 is also the left offset layOutOutlineBox gives the box. With per at 1, a
    // width of 4000 leaves 1100, while 3000 leaves 100 and is raised to the minimum of 305.
    const int w = static_cast<int>((gfx->winRect.x1 - gfx->winRect.x0 + 1) * per - 2200 - 500 - 200);
    // A narrow window still wraps after at least one character (of the largest outline size).
    const int minimum = 440000 / 720 / 2;
    return std::max(w, minimum);
}

// ---- segments

void gResetOutlineInfo(GFX* gfx) {
    OutlineState* os = geOutlineState(gfx);
    if (!os) return;
    // Frees the segment array but only forgets the text box, which belongs to the page list's
    // group. A caller that still needs the box must keep the pointer first, as
    // gCreateOutlinePagelist does.
    if (os->nsegs > 0 || os->segs) gfree(gfx, os->segs);
    os->segs = nullptr;
    os->nsegs = 0;
    os->text = nullptr;
}

void gCreateSegs(GFX* gfx, page* pages, int n) {
    OutlineState* os = geOutlineState(gfx);
    if (!os) return;
    OutlineSeg* segs = nullptr;
    int count = 0;
    // Each page yields a title and at least one body segment, real or empty, so that there is a
    // place to type for both. Segments follow page order and, within a page, the order of the
    // group's items.
    for (int j = 0; pages && j < n; ++j) {
        page& pg = pages[j];
        bool title = false;
        int bodies = 0;
        // The page's flag is passed on to its bodies only. Titles stay visible, and a collapsed
        // slide shows as its title line.
        const uint32_t collapsed = (pg.flags & PAGE_OUTLINE_TITLE) ? static_cast<uint32_t>(OS_COLLAPSED) : 0u;
        GroupData* g = tData<GroupData>(&pg.root);
        for (int i = 0; g && g->items && i < g->nitems; ++i) {
            PlaceholderData* d = tData<PlaceholderData>(g->items[i]);
            if (!d) continue;
            OutlineSeg s;
            std::memset(&s, 0, sizeof s);
            s.page = j;
            s.placeholder = g->items[i];
            // Kind 1 is a title in slots 0 and 1 and a second text in other slots. Kinds 2 and 14
            // are lists; other kinds are left out of the outline.
            if (d->kind == 1 && (d->slot == 0 || d->slot == 1)) {
                s.kind = OSEG_TITLE;
                s.text = copyContent(gfx, g->items[i]);
                appendSeg(gfx, segs, count, s);
                title = true;
                continue;
            }
            if (d->kind != 1 && d->kind != 2 && d->kind != 14) continue;
            if (!title) {
                OutlineSeg t;
                std::memset(&t, 0, sizeof t);
                t.page = j;
                appendSeg(gfx, segs, count, t);
                title = true;
            }
            s.kind = d->kind == 1 ? OSEG_SECOND : OSEG_LIST;
            s.text = copyContent(gfx, g->items[i]);
            s.flags = collapsed;
            appendSeg(gfx, segs, count, s);
            ++bodies;
        }
        OutlineSeg e;
        std::memset(&e, 0, sizeof e);
        e.page = j;
        if (!title) appendSeg(gfx, segs, count, e);
        // appendSeg stores a copy, so e can be used again for the body after it has served as the
        // title.
        if (bodies == 0) {
            e.kind = OSEG_SECOND;
            e.flags = collapsed;
            appendSeg(gfx, segs, count, e);
        }
    }
    // The old array goes only now, when the new one is complete. The text copies stay in the new
    // segments until gCreateTxSegs uses them up.
    gfree(gfx, os->segs);
    os->segs = segs;
    os->nsegs = count;
}

void gCreateTxSegs(GFX* gfx) {
    OutlineState* os = geOutlineState(gfx);
    Template* tm = gfx->tmpl;
    if (!os || !tm) return;
    thing* box = makeOutlineBox(gfx);
    if (!box) return;
    // p is the length of the outline text so far, and pending says that a newline is owed before
    // the next string. It is false for the first segment alone, so the text does not begin with a
    // separator.
    int p = 0;
    bool pending = false;
    for (int k = 0; k < os->nsegs; ++k) {
        OutlineSeg& s = os->segs[k];
        s.flags &= ~OS_SPARE;
        s.chars = 0;
        if (s.kind != OSEG_TITLE && (s.flags & OS_COLLAPSED))
            placeCollapsedSeg(gfx, s, p);
        else if (s.placeholder && s.text && tData<TextBoxData>(s.text))
            placeOwnTextSeg(gfx, box, s, p, pending);
        else
            placeStandInSeg(gfx, tm, box, s, p, pending);
        pending = true;
    }
    layOutOutlineBox(gfx, os, box);
    // Tells gUpdateOutlineMarkers that a running edit belongs to the old box and must be started
    // again on the new one.
    os->flags |= OL_REBUILT;
    replaceOutlineText(gfx, os, box);
}

void gCreateSegInfo(GFX* gfx, page* pages, int count) {
    gCreateSegs(gfx, pages, count);
    gCreateTxSegs(gfx);
}

void grOResetLineSpace(GFX* gfx, OTextEdit* te) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || !te) return;
    Attr a;
    std::memset(&a, 0, sizeof a);
    a.spaceBelow = 500;
    attrSetBit(&a, AW_spaceBelow);
    for (int k = 0; k < os->nsegs; ++k) {
        const OutlineSeg& s = os->segs[k];
        const int b = s.end, from = (s.flags & OS_NOT_OWN) ? s.end : s.end - 1;
        geSetOParaAttr(gfx, te, std::max(0, from), b, &a, 0, 0);
    }
}

// ---- the view page list and the markers

Pagelist* gCreateOutlinePagelist(GFX* gfx, int hadList) {
    OutlineState* os = geOutlineState(gfx);
    if (!os) return nullptr;
    textMsg(gfx, XLT("?tLoading Outline Information..."));
    int n = 0;
    page* pages = shownPages(gfx, &n);
    // Read here because OL_REBUILD_PAGES is cleared further down.
    const bool rebuildEdit = (os->flags & OL_REBUILD_PAGES) || !hadList;
    // The reset forgets the text box. Putting the pointer back lets replaceOutlineText find the
    // old box, end its edit and dispose it.
    thing* keepText = os->text;
    gResetOutlineInfo(gfx);
    os->text = keepText;
    if (hadList && gfx->activeText) geSetActiveText(gfx, nullptr);
    if (rebuildEdit) {
        dkvtextI(geOutlineEditOf(gfx));
        std::memset(geOutlineEditOf(gfx), 0, sizeof(OTextEdit));
    }
    gCreateSegInfo(gfx, pages, n);
    os->flags &= ~OL_REBUILD_PAGES;
    // The markers are only requested here: geOutlinePageMarkers makes them and
    // geOutlineSetMarkerPos places them, once the page list is in the context.
    os->flags |= OL_MAKE_MARKERS | OL_MOVE_MARKERS;
    thing* g = makeThing(gfx, GROUP, &gfx->newAttr);
    auto* pl = static_cast<Pagelist*>(gloc(gfx, sizeof(Pagelist)));
    // Either allocation may have failed, so whichever succeeded is released. On null
    // grLoadPagelist leaves the existing list in place.
    if (!g || !pl) {
        if (g) disposeThing(gfx, g, 1);
        gfree(gfx, pl);
        return nullptr;
    }
    GroupData* gd = tData<GroupData>(g);
    gd->items = static_cast<thing**>(gloc(gfx, sizeof(thing*)));
    if (gd->items) {
        gd->items[0] = os->text;
        gd->nitems = 1;
    }
    resizeGroup(gfx, g);
    calcExtents(gfx, g);
    std::memset(pl, 0, sizeof *pl);
    pl->group = g;
    pl->rows = n;
    pl->perRow = 1;
    return pl;
}

namespace {
thing* makeMarker(GFX* gfx, int kind, int seg, int id, int x0, int x1, int h) {
    thing* m = makeThing(gfx, INSET, &gfx->newAttr);
    if (!m) return nullptr;
    auto* d = static_cast<InsetData*>(m->data);
    if (d) {
        // The kind sits in bits 6 to 8, which markerKind reads back, so it must lie in 0 to 7:
        // kind 3 is stored as 192. The other bits are kept.
        d->iflags = (d->iflags & ~(7 << 6)) | (kind << 6);
        d->index = seg;
        // The x range is final, but the y range is provisional until geOutlineSetMarkerPos has the
        // laid-out lines.
        d->rect = GRect{gfx->pageOriginX + x0, gfx->pageOriginY, gfx->pageOriginX + x1, gfx->pageOriginY + h};
    }
    m->id = id;
    calcExtents(gfx, m);
    return m;
}
int markerKind(thing* t) {
    if (!t || t->type != INSET || !t->data) return 0;
    return (static_cast<InsetData*>(t->data)->iflags >> 6) & 7;
}
}  // namespace

int geOutlineMarkerSegment(GFX* gfx, thing* marker) {
    OutlineState* os = geOutlineState(gfx);
    const int k = markerKind(marker);
    if (!os || k < OMARK_SLIDE_ICON || k > OMARK_EXPAND) return -1;
    const int s = static_cast<InsetData*>(marker->data)->index;
    // The index was stored when the marker was made, and the segments may have changed since, so
    // one out of range also gives -1.
    return s >= 0 && s < os->nsegs ? s : -1;
}

void geOutlinePageMarkers(GFX* gfx, page* pages) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || !(os->flags & OL_MAKE_MARKERS) || !gfx->pageList) return;
    GroupData* g = tData<GroupData>(gfx->pageList->group);
    if (!g) return;
    // One place for the text, two for each title and one for each other segment: title, list,
    // title, list needs 7. Hidden bodies make this an upper bound, and nitems is set from the
    // markers really made.
    int want = 1;
    for (int k = 0; k < os->nsegs; ++k) want += os->segs[k].kind == OSEG_TITLE ? 2 : 1;
    // Starts at 1 because item 0 is the outline text, which stays.
    for (int i = 1; i < g->nitems; ++i) disposeThing(gfx, g->items[i], 1);
    auto** items = static_cast<thing**>(regloc(gfx, g->items, sizeof(thing*) * want));
    if (!items) return;
    g->items = items;
    int made = 1, pageIx = -1;
    for (int k = 0; k < os->nsegs; ++k) {
        const OutlineSeg& s = os->segs[k];
        if (s.kind == OSEG_TITLE) {
            ++pageIx;
            if (thing* m = makeMarker(gfx, OMARK_SLIDE_ICON, k, made, 500, 1548, 784)) items[made++] = m;
            if (thing* m = makeMarker(gfx, OMARK_EXPAND, k, made, 1576, 1800, 224)) items[made++] = m;
        } else {
            const int pj = std::max(pageIx, 0);
            // A body hidden on a collapsed page gets no marker. Without a page array every body
            // gets one.
            if (pages && (pages[std::min(pj, std::max(0, s.page))].flags & PAGE_OUTLINE_TITLE)) continue;
            if (thing* m = makeMarker(gfx, OMARK_BODY, k, made, 1248, 1548, 300)) items[made++] = m;
        }
    }
    g->nitems = made;
    resizeGroup(gfx, gfx->pageList->group);
    // The new markers all stand at the page origin, so a move is requested. With OL_MAKE_MARKERS
    // cleared, another call does nothing until the segments are built again.
    os->flags |= OL_MOVE_MARKERS;
    os->flags &= ~OL_MAKE_MARKERS;
}

void geOutlineSetMarkerPos(GFX* gfx) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || !(os->flags & OL_MOVE_MARKERS) || !gfx->pageList) return;
    OTextEdit* te = geOutlineEditOf(gfx);
    // The spacing changes where lines fall, so it is set and the text laid out before any offset
    // is read below.
    grOResetLineSpace(gfx, te);
    if (char* err = constructForPrintI(te)) freeErrString(err);
    GroupData* g = tData<GroupData>(gfx->pageList->group);
    const double per = double{GE_ZOOM_ONE} / zoomOr1000(gfx->zoomY);
    for (int i = 1; g && i < g->nitems; ++i) {
        thing* m = g->items[i];
        const int s = geOutlineMarkerSegment(gfx, m);
        if (s < 0) continue;
        const int wy = kvtGetOffsetI(te, std::max(0, os->segs[s].start - 1));
        // Turns a window position into a page position. With wy 120, a window top of 20, per 2 and
        // scrollY 300, y is 500.
        const int y = static_cast<int>((wy - gfx->winRect.y0) * per + gfx->scrollY);
        auto* d = static_cast<InsetData*>(m->data);
        switch (markerKind(m)) {
            case OMARK_SLIDE_ICON:
                // The icon and the body marker stand with their lower edge on y, the expand marker
                // level with the icon's top. For y 1000 the icon spans 216..1000, the body marker
                // 700..1000 and the expand marker 216..440.
                d->rect.y1 = y, d->rect.y0 = y - 784;
                break;
            case OMARK_BODY:
                d->rect.y1 = y, d->rect.y0 = y - 300;
                break;
            default:
                d->rect.y0 = y - 784, d->rect.y1 = d->rect.y0 + 224;
                break;
        }
        calcExtents(gfx, m);
    }
    calcExtents(gfx, gfx->pageList->group);
    os->flags &= ~OL_MOVE_MARKERS;
}

void gCreateOutlineMarkers(GFX* gfx, page* pages) {
    // The order matters: making markers sets OL_MOVE_MARKERS, which the second call acts on. Each
    // call returns at once when its own flag is not set.
    geOutlinePageMarkers(gfx, pages);
    geOutlineSetMarkerPos(gfx);
}

void geInitOutlineTextEdit(GFX* gfx) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || !os->text) return;
    gfx->tool = TOOL_TEXT;
    gfx->toolArg = TOOL_TEXT;
    setPaletteTool(gfx, TOOL_TEXT);
    OTextEdit* te = geOutlineEditOf(gfx);
    // The edit structure is reused, so what it held is released before it is set up on the current
    // box.
    dkvtextI(te);
    tInitOTextEdit(gfx, os->text, te, (os->flags & OL_COLOUR) ? 0 : 1);
    // The cursor and selection of the context (the engine draws them when editing starts).
    geSetOCursorPos(gfx, gfx->textSel[0], gfx->textSel[1]);
    geSetActiveText(gfx, os->text);
    if (os->flags & OL_DEFAULT_FORMAT) geSetOutlineDefAtts(gfx);
    OutlineSnapshot(gfx, te, os->text);
    if (!(os->text->flags & MARKED)) markPart(gfx, os->text, 1, 0);
    geJavaOutlineInfo(gfx);
}

int gUpdateOutlineMarkers(GFX* gfx) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || !geInOutliner(gfx)) return 0;
    textMsg(gfx, XLT("?tUpdating marker position..."));
    // An edit that is still running on the current box is left alone, with its cursor. It is
    // restarted only if no text is active or the box was replaced.
    if (!gfx->activeText || (os->flags & OL_REBUILT)) {
        os->flags &= ~OL_REBUILT;
        terminateTextEdit(gfx);
        if (os->text) {
            geInitOutlineTextEdit(gfx);
            geQuietPokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
        }
    }
    int n = 0;
    page* pages = shownPages(gfx, &n);
    // Comes after the edit has been set up, since the marker positions are read from that edit's
    // layout.
    gCreateOutlineMarkers(gfx, pages);
    textMsg(gfx, XLT("?tDone!"));
    textMsg(gfx, "");
    return 1;
}

void grLoadPagelist(GFX* gfx) {
    Template* tm = gfx->tmpl;
    if (gfx->docKind != DOC_PRESENTATION || !tm) {
        dropRecord(gfx);
        return;
    }
    // Both overview modes build the new list first and remove the old one afterwards, so a failed
    // build changes neither pageList nor rootGroup here.
    if (gfx->viewMode == VIEW_SORTER || gfx->viewMode == VIEW_OUTLINER) {
        Pagelist* old = gfx->pageList;
        thing* oldGroup = old ? old->group : nullptr;
        Pagelist* pl = gfx->viewMode == VIEW_SORTER ? gCreatePagelist(gfx, oldGroup)
                                                    : gCreateOutlinePagelist(gfx, oldGroup ? 1 : 0);
        if (!pl) return;
        if (old) {
            if (gfx->rootGroup == oldGroup) gfx->rootGroup = pl->group;
            GroupData* og = tData<GroupData>(oldGroup);
            GroupData* ng = tData<GroupData>(pl->group);
            // replaceOutlineText has put the new box into the old group as well. Its slot there is
            // cleared, or disposing the old group would take the box the new one shows.
            if (og && ng && og->nitems > 0 && ng->nitems > 0 && og->items[0] == ng->items[0])
                og->items[0] = nullptr;
            // The outline text disposed by the rebuild leaves no dangling child behind.
            if (og && og->nitems > 0 && gfx->viewMode == VIEW_OUTLINER && og->items[0] != nullptr &&
                og->items[0]->type == TEXTBOX && og->items[0] != (ng ? ng->items[0] : nullptr))
                og->items[0] = nullptr;
            disposeThing(gfx, oldGroup, 1);
            gfree(gfx, old);
        }
        if (tm->savedPageCount <= 0) grSavePageInfo(gfx);
        tm->savedPageList = pl;
        gfx->pageList = pl;
        return;
    }
    if (gfx->pageList) {
        dropRecord(gfx);
        // The outline text went with the group in dropRecord, so the segments and the pointer to
        // it are forgotten too.
        if (gfx->loadedView == VIEW_OUTLINER) gResetOutlineInfo(gfx);
        if (tm->savedPageCount <= 0) grSavePageInfo(gfx);
        tm->savedPageList = nullptr;
    }
}

void grUpdatePagelist(GFX* gfx) {
    // The list comes first because the markers are added to its group; the last call does nothing
    // outside the outliner.
    grLoadPagelist(gfx);
    grLoadPaintlist(gfx);
    gUpdateOutlineMarkers(gfx);
}

// ---- hand-over of contents

void grOutlinePageInit(GFX* gfx) {
    OutlineState* os = geOutlineState(gfx);
    if (!os) return;
    // Moves each placeholder's content into its segment for the time of an edit. The pages hold no
    // text for these placeholders until grOutlinePageUpdate gives it back, so the two calls belong
    // together.
    for (int k = 0; k < os->nsegs; ++k) {
        OutlineSeg& s = os->segs[k];
        if (PlaceholderData* d = tData<PlaceholderData>(s.placeholder)) {
            if (s.text && s.text != d->content) disposeThing(gfx, s.text, 1);
            // A placeholder that names itself as its content counts as empty, so the segment never
            // owns the placeholder.
            s.text = d->content == s.placeholder ? nullptr : d->content;
            d->content = nullptr;
        }
    }
}

void grOutlinePageUpdate(GFX* gfx) {
    OutlineState* os = geOutlineState(gfx);
    if (!os) return;
    for (int k = 0; k < os->nsegs; ++k) {
        OutlineSeg& s = os->segs[k];
        if (!s.text || s.start < 0 || s.end < 0) continue;
        PlaceholderData* d = tData<PlaceholderData>(s.placeholder);
        // Text with no placeholder to go to, or whose segment was deleted, is disposed here, as
        // nothing else would hold it.
        if (!d || (s.flags & OS_DELETED)) {
            disposeThing(gfx, s.text, 1);
        } else {
            if (d->content && d->content != s.text && d->content != s.placeholder)
                disposeThing(gfx, d->content, 1);
            d->content = s.text;
            s.text->flags |= TEMPLATETEXT;
        }
        // The segment lets go on both paths, which leaves the text with one owner or none.
        s.text = nullptr;
    }
}

namespace {
// A segment's text is laid out in the list box style when it is a list, else the title's.
const Attr* segBoxStyle(const Template* tm, const OutlineSeg* seg) {
    return seg->kind == OSEG_LIST ? &tm->listBoxAttr : &tm->titleBoxAttr;
}
}  // namespace

void tCreateOutlineTextBox(GFX* gfx, OutlineSeg* seg) {
    // Gives a segment an empty box to type into. seg->text is overwritten without being disposed,
    // so the segment must not hold a text of its own when this is called.
    Template* tm = gfx ? gfx->tmpl : nullptr;
    if (!tm || !seg) return;
    const Attr* style = segBoxStyle(tm, seg);
    GPoint pt{0, 0};
    grGetTextPos(gfx, style, seg->placeholder, &pt);
    thing* box = makeThing(gfx, TEXTBOX, style);
    if (!box) return;
    box->box = GRect{pt.x, pt.y, pt.x, pt.y};
    if (TextBoxData* d = tData<TextBoxData>(box)) {
        if (PlaceholderData* pd = tData<PlaceholderData>(seg->placeholder))
            d->width = pd->prect.x1 - pd->prect.x0 + 1;
        d->fixx = pt.x;
        d->fixy = pt.y;
    }
    seg->text = box;
    seg->flags |= OS_NOT_OWN;
    // With OS_DELETED still set, grOutlinePageUpdate would dispose the new box instead of handing
    // it to the placeholder.
    seg->flags &= ~OS_DELETED;
}

GE_EXPORT void grOutlineTextExtent(GFX* gfx, OutlineSeg* seg, int* x, int* y, int* width) {
    const Template* tm = gfx ? gfx->tmpl : nullptr;
    PlaceholderData* pd = seg ? tData<PlaceholderData>(seg->placeholder) : nullptr;
    // Without a master or a placeholder there is no place to type: all three are 0.
    GPoint pt{0, 0};
    int w = 0;
    if (tm && pd) {
        grGetTextPos(gfx, segBoxStyle(tm, seg), seg->placeholder, &pt);
        // Both edges count, so 100..599 is 500 wide. The subtraction is done in 64 bits because
        // edges far apart, such as -2000000000 and 2000000000, would overflow an int.
        w = grClamp32(static_cast<int64_t>(pd->prect.x1) - pd->prect.x0 + 1);
    }
    if (x) *x = pt.x;
    if (y) *y = pt.y;
    if (width) *width = w;
}
