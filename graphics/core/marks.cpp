// Selection marks as document state: marking and unmarking, and the counters by kind.
#include "core/marks.h"

#include "core/copy.h"
#include "core/groups.h"
#include "core/images.h"
#include "core/layers.h"
#include "core/things.h"
#include "core/viewrows.h"
#include "core/walkahead.h"

namespace {

// Flag word B: the next toggle first copies every mark into SUBMARKED; something was marked,
// or unmarked, since the last selection notice.
constexpr uint32_t kSnapshotRequest = 0x800;
constexpr uint32_t kMarkedSinceNotice = 0x2000;
constexpr uint32_t kUnmarkedSinceNotice = 0x4000;

}  // namespace

int isaBoundedTextbox(GFX*, thing* t) {
    return t && t->type == TEXTBOX && t->paths && t->npaths > 0 ? 1 : 0;
}

// One control point in one path is enough to make the whole thing a curve.
int isaCurvedPoly(GFX*, thing* t) {
    if (!t || t->type != POLY || !t->paths) return 0;
    for (int i = 0; i < t->npaths; ++i)
        if (t->paths[i].nctl > 0) return 1;
    return 0;
}

int isaRoundedRect(GFX*, thing* t) {
    const auto* d = tData<RectData>(t);
    return d && (d->xRad || d->yRad) ? 1 : 0;
}

int isaRegularPoly(GFX*, thing* t) {
    const auto* d = t && (t->type == ELL || t->type == ELL2) ? static_cast<const EllData*>(t->data) : nullptr;
    return d && d->sides > 0 ? 1 : 0;
}

// Ranges come first, then single codes from 200 up; the gaps belong to no family. So 204 gives 1,
// 218 gives 2, 205 gives 3, and 150 or 202 gives 0.
int grInsetFamily(int docType) {
    if ((docType >= 0 && docType <= 50) || docType == 200 || docType == 204 || docType == 207 ||
        docType == 208 || docType == 212)
        return 1;
    if ((docType >= 51 && docType <= 99) || docType == 201 || docType == 206 || docType == 218) return 2;
    if ((docType >= 100 && docType <= 149) || docType == 203 || docType == 205) return 3;
    return 0;
}

// Classifies the thing by its state at the time of the call, so the -1 call must see the same
// type, paths and data as the +1 call did, or the counters drift until countMarks rebuilds them.
// The total, locked and associated counts are left to updateMarkCounts.
void bumpMarkCounts(GFX* gfx, thing* t, int delta) {
    if (!t) return;
    int32_t* c = gfx->markCounts;
    switch (t->type) {
        case TEXTBOX:
            c[isaBoundedTextbox(gfx, t) ? MC_BOUNDED_TEXT : MC_UNBOUNDED_TEXT] += delta;
            break;
        case IMAGE:
            c[isaColorImage(gfx, t) ? MC_COLOR_IMAGE : MC_MONO_IMAGE] += delta;
            break;
        case POLY:
            c[isaCurvedPoly(gfx, t) ? MC_CURVE : MC_POLY] += delta;
            // Counters overlap: a POLY of two paths, one with control points, adds to MC_CURVE,
            // MC_MULTIPATH and MC_SHAPEABLE.
            if (t->npaths > 1) c[MC_MULTIPATH] += delta;
            c[MC_SHAPEABLE] += delta;
            break;
        case STROKE:
            c[MC_STROKE] += delta;
            c[MC_SHAPEABLE] += delta;
            break;
        case GROUP:
            c[(t->flags & CHARTPART) ? MC_CHART : MC_GROUP] += delta;
            break;
        case LINE:
            c[MC_LINE] += delta;
            c[MC_SHAPEABLE] += delta;
            break;
        case RECT:
            c[isaRoundedRect(gfx, t) ? MC_ROUNDED_RECT : MC_RECT] += delta;
            c[MC_SHAPEABLE] += delta;
            break;
        case ELL:
        case ELL2:
            c[isaRegularPoly(gfx, t) ? MC_RPOLY : MC_ELLIPSE] += delta;
            c[MC_SHAPEABLE] += delta;
            break;
        case INSET: {
            c[MC_INSET] += delta;
            const auto* d = static_cast<const InsetData*>(t->data);
            if (!d) break;
            // A link or embed index beyond its table counts in no family.
            const int kind = insetKind(d), i = d->index;
            // Stays -1 when the index is out of range; the inset then still counts as linked or
            // embedded.
            int docType = -1;
            if (kind == INSET_LINKED) {
                c[MC_LINKED_INSET] += delta;
                if (gfx->links && i >= 0 && i < gfx->nlinks) docType = gfx->links[i].inset.docType;
            } else if (kind == INSET_EMBEDDED) {
                c[MC_EMBEDDED_INSET] += delta;
                if (gfx->embeds && i >= 0 && i < gfx->nembeds) docType = gfx->embeds[i].inset.docType;
            } else {
                break;
            }
            static const int kFamily[4] = {0, MC_FAMILY1, MC_FAMILY2, MC_FAMILY3};
            if (const int f = docType < 0 ? 0 : grInsetFamily(docType)) c[kFamily[f]] += delta;
            break;
        }
        case PLACEHOLDER:
            // The content is counted by its own kind as well: a placeholder holding a plain RECT
            // moves MC_PLACEHOLDER, MC_RECT and MC_SHAPEABLE, while markCount moves by one.
            c[MC_PLACEHOLDER] += delta;
            if (t->data)
                if (thing* content = static_cast<PlaceholderData*>(t->data)->content)
                    bumpMarkCounts(gfx, content, delta);
            break;
        case REGION:
            c[MC_REGION] += delta;
            break;
        default:
            break;
    }
}

void updateMarkCounts(GFX* gfx, thing* t, int add) {
    if (!t) return;
    const int delta = add ? 1 : -1;
    gfx->markCount += delta;
    bumpMarkCounts(gfx, t, delta);
    if (t->flags & LOCKED) gfx->markCounts[MC_LOCKED] += delta;
    if (t->assoc) gfx->markCounts[MC_ASSOCIATED] += delta;
}

// Clears the counters from MC_BOUNDED_TEXT through MC_ASSOCIATED, so a new kind must be numbered
// between those two to be reset. The MARKED flags of things stay as they are.
void clearMarkCounter(GFX* gfx) {
    gfx->markCount = 0;
    for (int i = MC_BOUNDED_TEXT; i <= MC_ASSOCIATED; ++i) gfx->markCounts[i] = 0;
}

// Rebuilds the counters from the MARKED flags, whatever they held before; firstMarked is not
// touched.
void countMarks(GFX* gfx) {
    clearMarkCounter(gfx);
    eachTop(gfx, [&](thing* t) {
        if (t->flags & MARKED) updateMarkCounts(gfx, t, 1);
    });
}

namespace {

// markPart for a thing; count: whether a toggle moves the selection counters.
void markThing(GFX* gfx, thing* t, int toggle, int draw, bool count) {
    // The snapshot has to precede the flip of MARKED below, so that SUBMARKED holds the selection
    // as it was before this toggle. The request is used up even if nothing is marked, in which
    // case old SUBMARKED flags remain, or if the thing itself is turned away by the next test.
    if ((gfx->optionFlags & kSnapshotRequest) && toggle) {
        gfx->optionFlags &= ~kSnapshotRequest;
        if (gfx->markCount > 0)
            eachTop(gfx, [&](thing* c) {
                if (tNotSelectable(gfx, c)) return;
                c->flags =
                    (c->flags & ~uint32_t{SUBMARKED}) | ((c->flags & MARKED) ? uint32_t{SUBMARKED} : 0u);
            });
    }
    // Applies to unmarking too: a marked thing whose layer has since been locked keeps its mark
    // and its counts.
    if ((t->flags & (SHOWN | UNSHOWN)) || tNotSelectable(gfx, t)) return;
    // Handles are drawn before the flag flips, so the hook still sees the old MARKED state.
    if (draw && geViewRows.drawMarks) geViewRows.drawMarks(gfx, t);
    if (toggle) {
        if (!(t->flags & MARKED)) {
            // Must be tested before updateMarkCounts raises the count from 0, or the first marked
            // thing would not be recorded.
            if (gfx->markCount == 0) gfx->firstMarked = t;
            if (count) updateMarkCounts(gfx, t, 1);
            gfx->optionFlags |= kMarkedSinceNotice;
        } else {
            t->flags &= ~POINTEDIT;
            if (count) updateMarkCounts(gfx, t, 0);
            gfx->optionFlags |= kUnmarkedSinceNotice;
        }
        t->flags ^= MARKED;
    }
}

}  // namespace

// Without a thing nothing is marked: toggle then arms the snapshot for the next real toggle, and 0
// cancels it.
void markPart(GFX* gfx, thing* t, int toggle, int draw) {
    if (!t) {
        if (toggle)
            gfx->optionFlags |= kSnapshotRequest;
        else
            gfx->optionFlags &= ~kSnapshotRequest;
        return;
    }
    markThing(gfx, t, toggle, draw, true);
}

// Clears the mark with its handles and raises the unmarked notice flag, but markCount and the
// counters by kind still include the thing until the caller adjusts or recounts them.
void unmarkUncounted(GFX* gfx, thing* t) {
    if (t && (t->flags & MARKED)) markThing(gfx, t, 1, 1, false);
}

// With toggle set, each marked item that markThing accepts loses its mark and its counts; with
// toggle 0 and draw set, the handles are drawn and the selection stays. A pending snapshot is
// taken at the first toggle, while the later items are still marked, so it covers the whole
// selection.
void noMarks(GFX* gfx, int toggle, int draw) {
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        walkAhead(g->items, i, g->nitems);
        // A marked thing's handles read its extents; one waiting to be drawn or erased has none
        // drawn.
        wholeAheadIf(g->items, i, g->nitems, MARKED, SHOWN | UNSHOWN);
        dataAheadIf(g->items, i, g->nitems, MARKED, SHOWN | UNSHOWN);
        if (thing* t = g->items[i])
            if (t->flags & MARKED) markPart(gfx, t, toggle, draw);
    }
}

// The marked-children test is not active: every thing answers none.
int hasMarkedChildren(GFX*, thing*) {
    return 0;
}
