// Stand-ins for the calls the other subsystems make into pages, text and presentations (see
// pages/pages.h).
#include "pending.h"

#include <cstdio>
#include <cstring>

#include "core/colormaps.h"
#include "core/copy.h"
#include "core/memory.h"
#include "core/schemes.h"
#include "core/typeattr.h"
#include "kv/texts.h"
#include "pages/pages.h"
#include "pixel/pixel.h"

// TODO(pending): text ranges of the pages code; a range reads as its first character, and
// setting attributes on text waits for that code.
GE_PENDING void geGetOCharAttr(GFX* gfx, OTextEdit* te, int start, int, Attr* set) {
    KvtCharAttr rec;
    std::memset(&rec, 0, sizeof rec);
    kvtAttAtPosI(te, &rec, start);
    geAttrFromCharRecord(gfx, &rec, set, 1);
}
GE_PENDING void geSetOCharAttr(GFX*, OTextEdit*, int, int, Attr*) {}
GE_PENDING void geSetOParaAttr(GFX*, OTextEdit*, int, int, Attr*, int, int) {}
GE_PENDING void geOutlineSetAttr(GFX*, Attr*, int, int, int) {}
GE_PENDING void OutlineSnapshot(GFX*, OTextEdit*, thing*) {}
GE_PENDING void grOResetLineSpace(GFX*, OTextEdit*) {}
GE_PENDING void grOutlinePageDraw(GFX*) {}
GE_PENDING void geLiftHilite(GFX*) {}
GE_PENDING void geLiftOHilite(GFX*) {}
GE_PENDING void geLiftOTextCursor(GFX*) {}

namespace {
thing* contentOf(thing* t) {
    if (t && t->type == PLACEHOLDER && t->data) {
        thing* c = static_cast<PlaceholderData*>(t->data)->content;
        if (c) return c;
    }
    return t;
}
}  // namespace

// TODO(pending): the pages code's own test of the text being edited (by thing id, through
// placeholders)
GE_PENDING int tIsActive(GFX* gfx, thing* t) {
    thing* a = contentOf(geGetActiveText(gfx));
    t = contentOf(t);
    return a && t && a->id == t->id ? 1 : 0;
}

// TODO(pending): text editing and page lists of the pages code
GE_PENDING thing* terminateTextEdit(GFX* gfx) {
    thing* t = gfx->activeText;
    gfx->activeText = nullptr;
    return t;
}
GE_PENDING void grUpdatePagelist(GFX*) {}

// TODO(pending): text editing of the pages code; only the text point is taken here
GE_PENDING void geSetTextMousePos(GFX* gfx) {
    gfx->event.downX = gfx->event.curX = gfx->textX;
    gfx->event.downY = gfx->event.curY = gfx->textY;
}
GE_PENDING void geDrawTextCursor(GFX*, TextEditRec*, int) {}
GE_PENDING void geDrawOTextCursor(GFX*, TextEditRec*, int) {}

// TODO(pending): the page code rebuilds the sorter and outline page lists and recomputes
// stale text extents; until it lands these do nothing.
GE_PENDING void grLoadPagelist(GFX*) {}
GE_PENDING void gRecomputeTextExtents(GFX*) {}

namespace {

GroupData* pendingGroupOf(thing* t) {
    return t && t->type == GROUP ? static_cast<GroupData*>(t->data) : nullptr;
}

}  // namespace

// TODO(pending): the hidden flag of the pages code; a text box's strings and a group's
// children follow their thing
GE_PENDING void tSetHidden(GFX* gfx, thing* t, int hidden) {
    if (!t) return;
    if (hidden)
        t->flags |= HIDDEN;
    else
        t->flags &= ~HIDDEN;
    if (GroupData* g = pendingGroupOf(t)) {
        for (int i = 0; g->items && i < g->nitems; ++i) tSetHidden(gfx, g->items[i], hidden);
    } else if (t->type == TEXTBOX && t->data) {
        auto* d = static_cast<TextBoxData*>(t->data);
        for (int i = 0; d->items && i < d->nitems; ++i) tSetHidden(gfx, d->items[i], hidden);
    }
}
// TODO(pending): the outline text of the pages code; blanks until it lands
GE_PENDING void geOutlineTextChars(GFX*, int, int count, uint16_t* out) {
    for (int i = 0; i < count; ++i) out[i] = ' ';
    out[count > 0 ? count : 0] = 0;
}

// TODO(pending): text editing and text display of the pages code; no text is drawn
GE_PENDING void geSnapshotTextEdit(GFX*, int) {}
GE_PENDING void tDrawNewText(GFX*, thing*) {}

// TODO(pending): the text code's scratch records and strings; the prompt's characters are kept
// in the record, nothing is laid out or measured
GE_PENDING void geGetCursorPos(GFX*, TextEdit* te, int, GPoint* out) {
    KvtPoint p{0, 0};
    if (te) kvtGetPos(te, &p);
    *out = GPoint{p.x, p.y};
}

// TODO(pending): text editing at a point and the edited text following scrolls and zooms
GE_PENDING void initTextEdit(GFX* gfx, const GPoint* point) {
    if (!point) return;
    gfx->textX = point->x;
    gfx->textY = point->y;
}

GE_PENDING void geShiftTextEdit(GFX*, int, int, int, int) {}

GE_PENDING void geZoomTextEdit(GFX*, int, int, int, int, int, int, int, int) {}

// TODO(pending): the outline model's reset; the segments go and the outline text is forgotten
// (not disposed), which is all outline printing relies on
GE_PENDING void gResetOutlineInfo(GFX* gfx) {
    Template* tm = gfx ? gfx->tmpl : nullptr;
    if (!tm) return;
    gfree(gfx, tm->outline.segs);
    tm->outline.segs = nullptr;
    tm->outline.nsegs = 0;
    tm->outline.text = nullptr;
}
