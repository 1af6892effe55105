// Combining marked shapes into one compound polygon and splitting compound polygons, the
// associations of marked things, and moving the marked things in the paint order.
#include <cstring>
#include <set>
#include <vector>

#include "commands/commands.h"
#include "commands/objlist.h"
#include "core/counts.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/shapes.h"
#include "core/stateguards.h"
#include "core/textedit.h"
#include "edit/edit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

bool composable(GFX* gfx, thing* t) {
    return objMarked(t) && !tNotSelectable(gfx, t) && is_composable(gfx, t);
}

bool decomposable(GFX* gfx, thing* t) {
    return objMarked(t) && !tNotSelectable(gfx, t) && t->type == POLY && t->npaths > 1;
}

// Moves the paths of from to the end of to's path array; from is left with none.
void movePaths(GFX* gfx, thing* to, thing* from) {
    if (from->npaths <= 0 || !from->paths) return;
    const size_t n = static_cast<size_t>(to->npaths > 0 ? to->npaths : 0);
    auto* paths = static_cast<Path*>(regloc(gfx, to->paths, sizeof(Path) * (n + from->npaths)));
    if (!paths) return;
    std::memcpy(&paths[n], from->paths, sizeof(Path) * from->npaths);
    to->paths = paths;
    to->npaths = static_cast<int32_t>(n) + from->npaths;
    gfree(gfx, from->paths);
    from->paths = nullptr;
    from->npaths = 0;
}

void eraseClean(GFX* gfx, thing* t) {
    hidePart(gfx, t, 0);
    t->flags &= ~UNSHOWN;
}

// Every thing list of the document whose things carry association numbers: the pages (also
// those parked while a master view is open), their notes, the masters and the current list.
std::vector<thing*> associationLists(GFX* gfx) {
    std::vector<thing*> lists;
    std::set<thing*> seen;
    auto add = [&](thing* g) {
        if (g && g->type == GROUP && g->data && seen.insert(g).second) lists.push_back(g);
    };
    auto addPage = [&](page* pg) {
        if (!pg) return;
        add(&pg->root);
        add(pg->notes);
    };
    for (int i = 0; gfx->pages && i < gfx->pageCount; ++i) addPage(&gfx->pages[i]);
    if (Template* tm = gfx->tmpl) {
        for (int i = 0; tm->savedPages && i < tm->savedPageCount; ++i) addPage(&tm->savedPages[i]);
        addPage(&tm->slideMaster);
        addPage(tm->titleMaster);
        addPage(&tm->handoutMaster);
        addPage(&tm->outlineMaster);
        addPage(&tm->notesMaster);
    }
    add(gfx->rootGroup);
    return lists;
}

template <typename F>
void eachAssociated(GFX* gfx, F fn) {
    for (thing* g : associationLists(gfx)) {
        auto* d = static_cast<GroupData*>(g->data);
        for (int i = 0; d->items && i < d->nitems; ++i)
            if (thing* t = d->items[i]) fn(t);
    }
}

// The common frame of the paint-order moves: the refusal, the end of text editing, the undo
// step, the move itself, and text editing resumed.
template <typename Move>
void paintOrderMove(GFX* gfx, int code, Move move) {
    if (noObjs(gfx, static_cast<short>(code))) return;
    const bool editing = geGetActiveText(gfx) != nullptr;
    thing* e = objEndTextEdit(gfx);
    setUndo(gfx, UNDO_MOVE, 1);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    move();
    doPicture(gfx, 0);
    if (editing) {
        if (e && tIsBounded(gfx, e)) {
            markPrim(gfx, TOOL_FORMATTED_TEXT, 0);
            const GPoint p{gfx->textX, gfx->textY};
            initTextEdit(gfx, &p);
        } else {
            markPrim(gfx, TOOL_TEXT, 0);
        }
    }
    markLast(gfx);
}

// One moved thing: unmarked (its handles erased), drawn at its new place, one undo node.
void moved(GFX* gfx, thing* t, int now, int before) {
    markPart(gfx, t, 1, 1);
    drawPart(gfx, t, 0);
    addShiftToUndoList(gfx, now, before);
}

// Puts the marked entries first (toBack) or last, each group in its former order, in one
// pass; the undo nodes are those of moving them one at a time.
void partitionMarked(GFX* gfx, bool toBack) {
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    const int n = objCount(gfx);
    if (n == 0) return;
    std::vector<thing*> out;
    out.reserve(static_cast<size_t>(n));
    std::vector<std::pair<int, int>> nodes;  // new, old
    int m = 0;
    for (int i = 0; i < n; ++i) m += objMarked(g->items[i]) ? 1 : 0;
    int front = toBack ? 0 : n - m;
    std::vector<thing*> rest;
    rest.reserve(static_cast<size_t>(n - m));
    std::vector<thing*> picked;
    picked.reserve(static_cast<size_t>(m));
    for (int i = 0; i < n; ++i) {
        thing* t = g->items[i];
        if (objMarked(t)) {
            picked.push_back(t);
            nodes.emplace_back(front++, i);
        } else {
            rest.push_back(t);
        }
    }
    if (toBack) {
        out = picked;
        out.insert(out.end(), rest.begin(), rest.end());
    } else {
        out = rest;
        out.insert(out.end(), picked.begin(), picked.end());
    }
    std::memcpy(g->items, out.data(), sizeof(thing*) * n);
    for (size_t k = 0; k < picked.size(); ++k) moved(gfx, picked[k], nodes[k].first, nodes[k].second);
}

}  // namespace

int is_composable(GFX*, thing* t) {
    if (!t) return 0;
    switch (t->type) {
        case POLY:
        case STROKE:
        case LINE:
        case RECT:
        case ELL:
        case ELL2:
            return 1;
        default:
            return 0;
    }
}

int composableCount(GFX* gfx, thing** first, int* firstIndex) {
    int count = 0;
    if (first) *first = nullptr;
    if (firstIndex) *firstIndex = 0;
    for (int i = 0; i < objCount(gfx); ++i) {
        thing* t = objAt(gfx, i);
        if (!composable(gfx, t)) continue;
        if (count++ == 0) {
            if (first) *first = t;
            if (firstIndex) *firstIndex = i;
        }
    }
    return count;
}

int decomposableCount(GFX* gfx) {
    int count = 0;
    for (int i = 0; i < objCount(gfx); ++i) count += decomposable(gfx, objAt(gfx, i)) ? 1 : 0;
    return count;
}

void composeMarked(GFX* gfx) {
    thing* base = nullptr;
    int baseIndex = 0;
    const int count = composableCount(gfx, &base, &baseIndex);
    if (count < 2 || !base) return;
    setUndo(gfx, UNDO_COMBINE, 1);
    addCountToUndoList(gfx, count);
    copyThingToUndoList(gfx, baseIndex, base);
    markPart(gfx, base, 1, 1);
    thingToPoly(gfx, base);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    for (int i = 0; i < objCount(gfx); ++i) {
        thing* t = objAt(gfx, i);
        if (t == base || !composable(gfx, t)) continue;
        copyThingToUndoList(gfx, i, t);
        markPart(gfx, t, 1, 1);
        thingToPoly(gfx, t);
        movePaths(gfx, base, t);
        removeFromPaintList(gfx, i);
        --i;
    }
    calcExtents(gfx, base);
    eraseClean(gfx, base);
    doPicture(gfx, 0);
    markPart(gfx, base, 1, 1);
}

void uncomposeMarked(GFX* gfx) {
    if (decomposableCount(gfx) < 1) return;
    setUndo(gfx, UNDO_UNCOMBINE, 0);
    const FlagBitsGuard keep(gfx->event.flags, GEV_EXTEND, FlagBitsGuard::kSet);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    const int n = objCount(gfx);
    for (int i = 0; i < n; ++i) {
        thing* t = objAt(gfx, i);
        if (!decomposable(gfx, t)) continue;
        markPart(gfx, t, 1, 0);
        const int k = objIndex(gfx, t);
        addCountToUndoList(gfx, t->npaths);
        copyThingToUndoList(gfx, k, objAt(gfx, k));
        for (int j = 1; j < t->npaths; ++j) {
            thing* piece = makePrim(gfx, POLY);
            if (!piece) continue;
            piece->attr = t->attr;
            auto* path = static_cast<Path*>(gloc(gfx, sizeof(Path)));
            if (!path) {
                disposeThing(gfx, piece, 1);
                continue;
            }
            *path = t->paths[j];
            t->paths[j] = Path{};
            disposePaths(gfx, piece->npaths, piece->paths);
            piece->paths = path;
            piece->npaths = 1;
            calcExtents(gfx, piece);
            markPart(gfx, piece, 1, 0);
            tAddToPaintList(gfx, piece, -1, 0);
            gfx->lastPrim = nullptr;
            eraseClean(gfx, piece);
            addPositionToUndoList(gfx, objCount(gfx) - 1);
        }
        // The moved entries were emptied above; only path 0 is left to keep.
        if (auto* p = static_cast<Path*>(regloc(gfx, t->paths, sizeof(Path)))) t->paths = p;
        t->npaths = 1;
        calcExtents(gfx, t);
        markPart(gfx, t, 1, 0);
        eraseClean(gfx, t);
    }
    doPicture(gfx, 0);
}

void updateAssociations(GFX* gfx) {
    const int count = gfx->groupCount;
    if (count <= 0) return;
    // The count is the document's, so the numbers in use are gathered from every list of it:
    // renumbering from the current page alone would merge or split other pages' associations.
    std::vector<char> used(static_cast<size_t>(count) + 1, 0);
    eachAssociated(gfx, [&](thing* t) {
        if (t->assoc >= 1 && t->assoc <= count) used[t->assoc] = 1;
    });
    std::vector<int> renumbered(static_cast<size_t>(count) + 1, 0);
    int next = 0;
    for (int a = 1; a <= count; ++a)
        if (used[a]) renumbered[a] = ++next;
    if (next == count) return;
    // A number past the count names no association that is kept; it is left as it is.
    eachAssociated(gfx, [&](thing* t) {
        if (t->assoc >= 1 && t->assoc <= count) t->assoc = renumbered[t->assoc];
    });
    gfx->groupCount = next;
}

int associateMarked(GFX* gfx) {
    updateAssociations(gfx);
    const int number = gfx->groupCount + 1;
    int got = 0;
    for (int i = 0; i < objCount(gfx); ++i) {
        thing* t = objAt(gfx, i);
        if (!objMarked(t) || tNotSelectable(gfx, t)) continue;
        t->assoc = number;
        ++got;
    }
    if (got == 0) return 0;
    gfx->groupCount = number;
    countMarks(gfx);
    return number;
}

void unassociateMarked(GFX* gfx) {
    for (int i = 0; i < objCount(gfx); ++i) {
        thing* t = objAt(gfx, i);
        if (objMarked(t) && !tNotSelectable(gfx, t) && t->assoc) t->assoc = 0;
    }
    updateAssociations(gfx);
    countMarks(gfx);
}

void markBackward(GFX* gfx) {
    paintOrderMove(gfx, 0, [&] {
        GroupData* g = tData<GroupData>(gfx->rootGroup);
        const int n = objCount(gfx);
        for (int i = 1; i < n; ++i) {
            thing* t = g->items[i];
            if (!objMarked(t)) continue;
            g->items[i] = g->items[i - 1];
            g->items[i - 1] = t;
            moved(gfx, t, i - 1, i);
        }
    });
}

void markFrontward(GFX* gfx) {
    paintOrderMove(gfx, 0, [&] {
        GroupData* g = tData<GroupData>(gfx->rootGroup);
        const int n = objCount(gfx);
        for (int i = n - 2; i >= 0; --i) {
            thing* t = g->items[i];
            if (!objMarked(t)) continue;
            g->items[i] = g->items[i + 1];
            g->items[i + 1] = t;
            moved(gfx, t, i + 1, i);
        }
    });
}

void markToBack(GFX* gfx) {
    paintOrderMove(gfx, GE_MSG_NOTHING_TO_BACK, [&] { partitionMarked(gfx, true); });
}

void markToFront(GFX* gfx) {
    paintOrderMove(gfx, GE_MSG_NOTHING_TO_FRONT, [&] { partitionMarked(gfx, false); });
}
