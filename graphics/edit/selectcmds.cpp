// Whole-selection commands. Marks change only through markPart, which keeps the counters.
#include "edit/selectcmds.h"

#include "core/counts.h"
#include "core/images.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/status.h"
#include "core/texteditrows.h"
#include "core/treeflags.h"
#include "edit/edit.h"
#include "kv/texts.h"
#include "render/render.h"

namespace {

int listCount(GFX* gfx) {
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    return g && g->items ? g->nitems : 0;
}

// Null for an index outside the list as well as for an empty slot; selectable and marked both
// accept null and answer false.
thing* entry(GFX* gfx, int i) {
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    return g && g->items && i >= 0 && i < g->nitems ? g->items[i] : nullptr;
}

bool selectable(GFX* gfx, thing* t) {
    return t && !tNotSelectable(gfx, t);
}

bool marked(thing* t) {
    return t && (t->flags & MARKED);
}

// One walk of the list, its length taken once, marking each selectable unmarked thing that
// the test accepts.
template <typename Test>
int markKind(GFX* gfx, Test test) {
    // Counts only new marks: with three lines, one of them already marked, the result is 2.
    int n = listCount(gfx), count = 0;
    for (int i = 0; i < n; ++i) {
        thing* t = entry(gfx, i);
        // Marked things must be passed over, because markPart toggles and would take their mark
        // off. The null check comes first, so the test can read the thing freely.
        if (!t || marked(t) || !selectable(gfx, t) || !test(t)) continue;
        markPart(gfx, t, 1, 1);
        ++count;
    }
    return count;
}

}  // namespace

void markAll(GFX* gfx) {
    markSub(gfx, 1);
}

// Every selectable thing is toggled (the marking walk's mode 2, which no flag equals).
void revMark(GFX* gfx) {
    // markPart flips the mark either way, so one call per thing is enough.
    for (int i = 0; i < listCount(gfx); ++i) {
        thing* t = entry(gfx, i);
        if (selectable(gfx, t)) markPart(gfx, t, 1, 1);
    }
}

void unMarkAll(GFX* gfx) {
    geEndTextEdit(gfx);
    // The list's ghosts go in the unmarking walk when they can: on a long list each walk costs
    // a trip to memory per thing.
    const bool fused = unmarkClearingGhosts(gfx);
    // A fused walk has already taken the marks off. The same answer decides below whether just the
    // root's own ghost is left to clear.
    if (!fused) markSub(gfx, 0);
    clearMarkCounter(gfx);
    if (gfx->statusText) {
        gfree(gfx, gfx->statusText);
        // Nulled after the free, so that the next call doesn't free the same text again.
        gfx->statusText = nullptr;
    }
    gfx->modeFlags |= MF_DEFER_REDRAW;
    if (fused)
        clearOwnGhost(gfx, gfx->rootGroup);
    else
        clearGhosts(gfx, gfx->rootGroup);
    doPicture(gfx, 0);
}

void markLast(GFX* gfx) {
    // The swap itself must not take a snapshot of the selection.
    markPart(gfx, nullptr, 0, 0);
    // Swaps the two flags on each selectable thing: what is marked becomes the last selection, and
    // the last selection becomes marked. A second call swaps them back.
    for (int i = 0; i < listCount(gfx); ++i) {
        thing* t = entry(gfx, i);
        if (!selectable(gfx, t)) continue;
        // Held as a bool, the masked bit becomes 0 or 1 and can be compared with marked().
        bool last = t->flags & SUBMARKED;
        // With both flags set or both clear, there is nothing to exchange.
        if (last == marked(t)) continue;
        t->flags ^= SUBMARKED;
        markPart(gfx, t, 1, 1);
    }
}

int markType(GFX* gfx) {
    int tool = gfx->tool;
    // The tool code indexes selectFunc directly, so a negative one has to be stopped here.
    if (tool == TOOL_SELECTION || tool == TOOL_ZOOM || tool >= TOOL_FIRST_PART || tool < 0) {
        textMsg(gfx, XLT("?tSelect built-in drawing tool."));
        return 0;
    }
    doPoly(gfx, 4);
    int n = selectFunc[tool](gfx);
    // Zero also comes back when every thing of the kind was marked already, since only new marks
    // count.
    if (n == 0) {
        textMsg(gfx, XLT("?tNothing happens."));
        return 0;
    }
    return n;
}

// Marks move one selectable place up; absent or unselectable entries passed since the last move
// are skipped over, so a mark lands on the entry that many places further up.
void markNext(GFX* gfx) {
    int n = listCount(gfx);
    if (n == 0) return;
    // A mark at the top has nowhere to go and is dropped, not wrapped round. This also frees the
    // place: markPart toggles, so moving the next mark up onto a marked entry would clear it.
    if (marked(entry(gfx, n - 1))) markPart(gfx, entry(gfx, n - 1), 1, 1);
    int skipped = 0;
    // Going down from the top empties each place before the mark below moves in. With entries 0
    // and 1 of four marked, 1 moves to 2 first and then 0 to 1; the other order would toggle entry
    // 1 off.
    for (int i = n - 1; i >= 1; --i) {
        thing* above = entry(gfx, i);
        thing* below = entry(gfx, i - 1);
        if (!selectable(gfx, above)) {
            ++skipped;
            continue;
        }
        if (below && marked(below)) {
            markPart(gfx, entry(gfx, i + skipped) ? entry(gfx, i + skipped) : above, 1, 1);
            markPart(gfx, below, 1, 1);
        }
        skipped = 0;
    }
}

void markPrev(GFX* gfx) {
    int n = listCount(gfx);
    if (n == 0) return;
    // Mirror of markNext: the mark at the bottom is dropped to free its place.
    if (marked(entry(gfx, 0))) markPart(gfx, entry(gfx, 0), 1, 1);
    int skipped = 0;
    // This walk rises for the same reason that markNext falls. With entries 1 and 2 of three
    // marked, 1 moves to 0 and then 2 to 1.
    for (int j = 0; j <= n - 2; ++j) {
        thing* here = entry(gfx, j);
        thing* above = entry(gfx, j + 1);
        if (!selectable(gfx, here)) {
            ++skipped;
            continue;
        }
        if (above && marked(above)) {
            markPart(gfx, entry(gfx, j - skipped) ? entry(gfx, j - skipped) : here, 1, 1);
            markPart(gfx, above, 1, 1);
        }
        skipped = 0;
    }
}

// Marks nothing, but holds the first place in selectFunc so that the later entries stay at their
// tool codes.
int markPointerType(GFX*) {
    return 0;
}
int markTextType(GFX* gfx) {
    return markKind(gfx, [&](thing* t) { return t->type == TEXTBOX && !isaBoundedTextbox(gfx, t); });
}
int markLineType(GFX* gfx) {
    return markKind(gfx, [](thing* t) { return t->type == LINE; });
}
// Poly and curve split the POLY things by one test and its negation, so a thing is counted by
// exactly one of them. Text, rectangle, ellipse and image are paired in the same way. The type is
// compared first, so the isa test runs only on things of its own type.
int markPolyType(GFX* gfx) {
    return markKind(gfx, [&](thing* t) { return t->type == POLY && !isaCurvedPoly(gfx, t); });
}
int markRectType(GFX* gfx) {
    return markKind(gfx, [&](thing* t) { return t->type == RECT && !isaRoundedRect(gfx, t); });
}
int markEllType(GFX* gfx) {
    return markKind(gfx, [&](thing* t) { return t->type == ELL && !isaRegularPoly(gfx, t); });
}
int markStrokeType(GFX* gfx) {
    return markKind(gfx, [](thing* t) { return t->type == STROKE; });
}
int markImageType(GFX* gfx) {
    return markKind(gfx, [&](thing* t) { return t->type == IMAGE && !isaColorImage(gfx, t); });
}
int markRoundedRectType(GFX* gfx) {
    return markKind(gfx, [&](thing* t) { return t->type == RECT && isaRoundedRect(gfx, t); });
}
int markRegularPolyType(GFX* gfx) {
    return markKind(gfx, [&](thing* t) { return t->type == ELL && isaRegularPoly(gfx, t); });
}
int markCurveType(GFX* gfx) {
    return markKind(gfx, [&](thing* t) { return t->type == POLY && isaCurvedPoly(gfx, t); });
}
int markColorImageType(GFX* gfx) {
    return markKind(gfx, [&](thing* t) { return t->type == IMAGE && isaColorImage(gfx, t); });
}
int markZoomType(GFX*) {
    return 0;
}
int markTextboxType(GFX* gfx) {
    return markKind(gfx, [&](thing* t) { return t->type == TEXTBOX && isaBoundedTextbox(gfx, t); });
}

// The position is the tool code: index 4 marks plain rectangles and 8 rounded ones. Reordering
// rows would make tools select the wrong kind, and raising SELECT_FUNC_COUNT without adding a row
// would leave a null pointer at the end.
SelectFunc selectFunc[SELECT_FUNC_COUNT] = {
    markPointerType, markTextType,       markLineType,  markPolyType,        markRectType,
    markEllType,     markStrokeType,     markImageType, markRoundedRectType, markRegularPolyType,
    markCurveType,   markColorImageType, markZoomType,  markTextboxType,
};
