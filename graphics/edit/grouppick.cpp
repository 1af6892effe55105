// Click actions and group picks.
#include "edit/grouppick.h"

#include "core/copy.h"
#include "edit/edit.h"
#include "edit/marks.h"
#include "edit/pointer.h"

namespace {

// The chart roles in the order they are asked for, with the part kind each gives.
struct ChartRole {
    uint32_t flag;
    // The kinds in the table start at 2, so 0 is free to mean no role.
    int kind;
};
// The order decides for a thing with several roles. CHFRAME stands before CHBODY, so a thing with
// both gives 11 and not 10.
const ChartRole kChartRoles[] = {
    {CHTITLE, 2},     {CHSUBTITLE, 3},  {CHFOOTER, 4},    {CHLEGEND, 5}, {CHAXIS, 6},
    {CHAXISLABEL, 7}, {CHDATAGROUP, 8}, {CHDATALABEL, 9}, {CHFRAME, 11}, {CHBODY, 10},
};

// The roles that make a thing a chart part a click selects: bits 18, 19, 21 to 25 and 27.
constexpr uint32_t kPartRoles =
    CHTITLE | CHSUBTITLE | CHFOOTER | CHLEGEND | CHAXIS | CHAXISLABEL | CHDATAGROUP | CHFRAME;

// The picked child of a marked group; an index beyond its children counts as none.
thing* pickedChild(thing* t) {
    if (!t || t->type != GROUP || !(t->flags & MARKED) || !t->data) return nullptr;
    const GroupData* g = static_cast<const GroupData*>(t->data);
    const int k = g->pickedChild();
    // Picks count from 1 and 0 means none: a pick of 2 gives items[1].
    if (k < 1 || k > g->nitems || !g->items) return nullptr;
    return g->items[k - 1];
}

// The callback a thing's attribute set names; an index beyond the table counts as none.
Callback* callbackOf(GFX* gfx, const thing* t) {
    if (!t || !(t->attr.mask1 & A1_CALLBACK_INDEX)) return nullptr;
    const int i = t->attr.callbackIndex;
    // Callback indices also count from 1, so index 2 names callbacks[1].
    if (i < 1 || i > gfx->ncallbacks || !gfx->callbacks) return nullptr;
    return &gfx->callbacks[i - 1];
}

// The place tested is the event record's current point, not the point handed to the click
// functions, so their caller must set it first. The flags are those of t even when target is the
// content of a placeholder.
bool hit(GFX* gfx, thing* t, thing* target) {
    int h = 0, v = 0, p = 0;
    GPoint pt{gfx->event.curX, gfx->event.curY};
    return pointedAt(gfx, target, t->flags, &h, &v, &p, &pt, 1) != 0;
}

}  // namespace

// The result is null only for a null t; a group without a usable pick is itself the end of the
// chain.
thing* getSmallestChild(GFX*, thing* t) {
    while (thing* c = pickedChild(t)) t = c;
    return t;
}

int getSmallestChartType(GFX*, thing* t) {
    if (!t) return 0;
    for (const ChartRole& r : kChartRoles)
        if (t->flags & r.flag) return r.kind;
    return 0;
}

// Climbs from the smallest child and tests group itself last. Data labels and chart bodies are not
// in kPartRoles, so the climb passes over them. The result is null when nothing on the way has a
// part role.
thing* getParentOfSmallestChild(GFX* gfx, thing* group) {
    thing* s = getSmallestChild(gfx, group);
    if (!s || (s->flags & kPartRoles)) return s;
    for (thing* p = getParent(gfx, group, s); p; p = getParent(gfx, group, p)) {
        if (p->flags & kPartRoles) return p;
        if (p == group) break;
    }
    return nullptr;
}

void clearUDOChildren(GFX* gfx, thing* group) {
    if (!group || group->type != GROUP || !group->data) return;
    auto* g = static_cast<GroupData*>(group->data);
    // Unmarked groups are entered too, since a marked group may lie inside one. A null child
    // returns at the check above.
    for (int i = 0; g->items && i < g->nitems; ++i) clearUDOChildren(gfx, g->items[i]);
    if (group->flags & MARKED) g->setPickedChild(0);
}

int geExecInset(GFX* gfx, thing* inset) {
    if (!inset || inset->type != INSET || !inset->data) return 0;
    const auto* d = static_cast<const InsetData*>(inset->data);
    // This index counts from 0, unlike picks and callback indices.
    const int kind = insetKind(d), i = d->index;
    bool open = false;
    if (kind == INSET_LINKED)
        open = gfx->links && i >= 0 && i < gfx->nlinks && (gfx->links[i].inset.iflags & 1u);
    else if (kind == INSET_EMBEDDED)
        open = gfx->embeds && i >= 0 && i < gfx->nembeds && (gfx->embeds[i].inset.iflags & 1u);
    if (!open) return 0;
    doInsetDoubleClick(gfx, inset);
    return 1;
}

// A result of 1 means the click is used up, which ends the search in geExecSlideshowButton even if
// nothing ran.
int geExecSingleClick(GFX* gfx, thing* t, thing* target, const GPoint* point) {
    if (!t || !target || !hit(gfx, t, target)) return 0;
    Callback* cb = callbackOf(gfx, target);
    if (!cb) return geExecInset(gfx, target);
    // Bit 4 answers a single click and bit 2 a double click. With both set, a single click runs
    // the callback and never reaches the inset.
    if (cb->cflags & 4u) {
        geRunCallback(gfx, cb, point, point, target->id, 1);
        return 1;
    }
    // The callback waits for a double click. The single click may still open an inset, and it is
    // used up whether or not one opens.
    if (cb->cflags & 2u) {
        geExecInset(gfx, target);
        return 1;
    }
    return 0;
}

int geExecDoubleClick(GFX* gfx, thing* t, thing* target, const GPoint* point) {
    if (!t || !target || !hit(gfx, t, target)) return 0;
    Callback* cb = callbackOf(gfx, target);
    if (!cb || !(cb->cflags & 2u)) return 0;
    geRunCallback(gfx, cb, point, point, target->id, 2);
    return 1;
}

GE_EXPORT int geExecSlideshowButton(GFX* gfx, const GPoint* point, int kind) {
    if (!point || !gfx->rootGroup || gfx->rootGroup->type != GROUP || !gfx->rootGroup->data) return 0;
    GeEvent& ev = gfx->event;
    // The hit test reads the current point from the event record, so the click point is put there
    // for the search. The loop has no early return, so the saved point comes back on every path.
    const int saveX = ev.curX, saveY = ev.curY;
    ev.curX = point->x;
    ev.curY = point->y;
    const GroupData* g = static_cast<const GroupData*>(gfx->rootGroup->data);
    int done = 0;
    // From the bottom up: the lowest thing under the click acts.
    for (int i = 0; g->items && i < g->nitems && !done; ++i) {
        thing* t = g->items[i];
        if (!t) continue;
        thing* target = t;
        if (t->type == PLACEHOLDER && t->data)
            if (thing* c = static_cast<PlaceholderData*>(t->data)->content) target = c;
        done =
            kind == 2 ? geExecDoubleClick(gfx, t, target, point) : geExecSingleClick(gfx, t, target, point);
    }
    ev.curX = saveX;
    ev.curY = saveY;
    return done;
}
