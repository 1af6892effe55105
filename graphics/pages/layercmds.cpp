// Layer questions and commands: hiding, revealing and locking things, and hiding, locking,
// marking, deleting and moving things between the layers of the current page. Layer numbers
// outside the page's layers do nothing; the master layer keeps its flags.
#include <cstring>

#include "core/counts.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/undolist.h"
#include "edit/edit.h"
#include "pages/layers.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// Gives null when there is no page array or curPage is outside it, and the helpers below then act
// as if the page had no layers.
page* currentPage(GFX* gfx) {
    if (!gfx->pages || gfx->curPage < 0 || gfx->curPage >= gfx->pageCount) return nullptr;
    return &gfx->pages[gfx->curPage];
}

// The layer entry of the current page, or none for a number outside its layers.
layer* layerAt(GFX* gfx, int n) {
    page* p = currentPage(gfx);
    if (!p || !p->layers || n < 0 || n >= p->nlayers) return nullptr;
    return &p->layers[n];
}

// Calls f(index, thing) for each non-empty slot of the current thing list.
template <typename F>
void eachThing(GFX* gfx, F f) {
    // The index given to f is the slot number, with empty slots counted, because the undo calls
    // are given that number. The group data is fetched once, so f must not replace it during the
    // walk.
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        if (thing* t = g->items[i]) f(i, t);
}

// A layer that the layer commands may change: on the page and not the master's.
layer* changeable(GFX* gfx, int n) {
    layer* l = layerAt(gfx, n);
    return l && !(l->flags & LAYER_MASTER) ? l : nullptr;
}

// Sets or clears a flag on the thing and on everything inside it.
void setTreeFlag(thing* t, uint32_t flag, int on) {
    // Empty slots inside a group or text box arrive here as null, so the loops below need no test
    // of their own.
    if (!t) return;
    if (t->type == GROUP && t->data) {
        auto* g = static_cast<GroupData*>(t->data);
        for (int i = 0; g->items && i < g->nitems; ++i) setTreeFlag(g->items[i], flag, on);
    } else if (t->type == TEXTBOX && t->data) {
        auto* d = static_cast<TextBoxData*>(t->data);
        for (int i = 0; d->items && i < d->nitems; ++i) setTreeFlag(d->items[i], flag, on);
    }
    t->flags = on ? t->flags | flag : t->flags & ~flag;
}

// Hides the marked things when unmarked is 0 and the others when it is 1. Things that are hidden
// already are passed over, so the undo list gets only what this command changes.
void hideWorker(GFX* gfx, int unmarked) {
    setUndo(gfx, UNDO_HIDE, 1);
    markPart(gfx, nullptr, 0, 0);
    eachThing(gfx, [&](int i, thing* t) {
        if (t->flags & HIDDEN) return;
        const int marked = (t->flags & MARKED) ? 1 : 0;
        // With unmarked 0, a marked thing compares 1 with 0 and goes on, while an unmarked one
        // compares 0 with 0 and is skipped. With unmarked 1 the choice is reversed.
        if (marked == unmarked) return;
        if (hiddenLayer(gfx, t) || lockedLayer(gfx, t)) return;
        if (!unmarked) markPart(gfx, t, 1, 0);
        // The thing is taken off the picture before tSetHidden sets its HIDDEN flag, and the flag
        // then goes to its contents too.
        hidePart(gfx, t, 1);
        t->flags &= ~(UNSHOWN | MARKED);
        tSetHidden(gfx, t, 1);
        addThingToUndoList(gfx, i, nullptr);
    });
}

// Clears HIDDEN on each hidden thing and, if mark is set, selects those whose layer is neither
// hidden nor locked. A thing on a hidden layer loses its own flag and gets its undo entry, but it
// is neither drawn nor marked.
void revealWorker(GFX* gfx, int mark) {
    setUndo(gfx, UNDO_REVEAL, 1);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    int drawn = 0;
    eachThing(gfx, [&](int i, thing* t) {
        if (!(t->flags & HIDDEN)) return;
        tSetHidden(gfx, t, 0);
        t->flags &= ~(UNSHOWN | MARKED | SUBMARKED);
        if (!hiddenLayer(gfx, t)) {
            if (mark && !lockedLayer(gfx, t)) {
                // MARKED is set directly here and not through markPart, so the first marked thing
                // and the counts are kept by hand. The test for an empty selection has to come
                // before updateMarkCounts counts this thing.
                if (!gfx->firstMarked && gfx->markCount == 0) gfx->firstMarked = t;
                gfx->optionFlags |= OF_NOTIFY_MARK1;
                updateMarkCounts(gfx, t, 1);
                t->flags |= MARKED;
            }
            drawPart(gfx, t, 0);
            ++drawn;
        }
        addThingToUndoList(gfx, i, nullptr);
    });
    // One doPicture serves all the things drawn above. When there were none it is not called, so
    // the deferral flag set at the start has to be taken off here.
    if (drawn)
        doPicture(gfx, 0);
    else
        gfx->modeFlags &= ~MF_DEFER_REDRAW;
}

// Locks (on) or unlocks the things that choose picks, handles erased and drawn again.
template <typename F>
void lockWorker(GFX* gfx, int on, F choose) {
    // Locking keeps no undo entries: the record is set to UNDO_NOTHING and no thing is added to
    // it.
    setUndo(gfx, UNDO_NOTHING, 1);
    eachThing(gfx, [&](int, thing* t) {
        if (!choose(t)) return;
        markPart(gfx, t, 0, 1);
        tSetLock(gfx, t, on);
        markPart(gfx, t, 0, 1);
    });
}

// The checks and undo record every layer command begins with.
layer* beginLayerChange(GFX* gfx, int n) {
    // A null result means that nothing was touched, not even the undo record. Otherwise the layer
    // is recorded before the caller changes its flags, so callers must come through here first.
    layer* l = changeable(gfx, n);
    if (!l) return nullptr;
    setUndo(gfx, UNDO_LAYER_MODIFY, 1);
    addLayerToUndoList(gfx, n, l);
    return l;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Questions.

int countHiddenLayers(GFX* gfx, int* count) {
    // The count is both returned and, if count is not null, stored there. It is 0 when there is no
    // current page.
    int n = 0;
    if (page* p = currentPage(gfx))
        for (int i = 0; p->layers && i < p->nlayers; ++i) n += (p->layers[i].flags & LAYER_HIDDEN) ? 1 : 0;
    if (count) *count = n;
    return n;
}

// A number outside the page's layers answers 0 here, so it counts as not hidden; layerIsLocked
// answers the same way.
int layerIsHidden(GFX* gfx, int n) {
    const layer* l = layerAt(gfx, n);
    return l && (l->flags & LAYER_HIDDEN) ? 1 : 0;
}

int layerIsLocked(GFX* gfx, int n) {
    const layer* l = layerAt(gfx, n);
    return l && (l->flags & LAYER_LOCKED) ? 1 : 0;
}

int layerIsTemplate(GFX* gfx, int n) {
    const layer* l = layerAt(gfx, n);
    return l && (l->flags & LAYER_MASTER) ? 1 : 0;
}

int layerNotSelectable(GFX* gfx, int n) {
    return layerIsHidden(gfx, n) || layerIsLocked(gfx, n) ? 1 : 0;
}

// No thing at all counts as printable. A thing whose layer number is outside the page does not,
// although getLayerInfo reports such a layer as printable.
int tPrintable(GFX* gfx, thing* t) {
    if (!t) return 1;
    if (tHidden(gfx, t)) return 0;
    const layer* l = layerAt(gfx, t->layer);
    return l && (l->flags & LAYER_PRINTABLE) ? 1 : 0;
}

// Each output pointer may be null. For a number outside the page the name is empty, the count,
// locked and hidden are 0, and printable is 1.
void getLayerInfo(GFX* gfx, int n, uint16_t* name, int nameRoom, int* length, int* locked, int* hidden,
                  int* count, int* printable) {
    const layer* l = layerAt(gfx, n);
    int len = 0;
    if (l && l->name) {
        len = l->nameLength > 0 ? l->nameLength : 0;
        // nameRoom counts 16-bit units and includes the closing zero. With room for 8 and a name
        // of 12, 7 units are copied, name[7] becomes 0 and the length reported is 7. Without a
        // buffer the full 12 is reported.
        if (name && nameRoom > 0 && len > nameRoom - 1) len = nameRoom - 1;
        if (name && nameRoom > 0 && len) std::memcpy(name, l->name, sizeof(uint16_t) * len);
    }
    if (name && nameRoom > 0) name[len] = 0;
    if (length) *length = len;
    if (locked) *locked = l && (l->flags & LAYER_LOCKED) ? 1 : 0;
    if (hidden) *hidden = l && (l->flags & LAYER_HIDDEN) ? 1 : 0;
    if (count) *count = l ? countInLayer(gfx, n) : 0;
    if (printable) *printable = !l || (l->flags & LAYER_PRINTABLE) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Commands on things.

void tSetHidden(GFX*, thing* t, int on) {
    setTreeFlag(t, HIDDEN, on);
}

void tSetLock(GFX*, thing* t, int on) {
    setTreeFlag(t, LOCKED, on);
}

// Gives the thing and everything nested in it the same number, whatever numbers the contents had.
// The number is not checked here, so callers must pass one that exists on the page.
void tChangeLayer(GFX* gfx, thing* t, int n) {
    if (!t) return;
    if (t->type == PLACEHOLDER && t->data) {
        tChangeLayer(gfx, static_cast<PlaceholderData*>(t->data)->content, n);
    } else if (t->type == TEXTBOX && t->data) {
        auto* d = static_cast<TextBoxData*>(t->data);
        for (int i = 0; d->items && i < d->nitems; ++i) tChangeLayer(gfx, d->items[i], n);
    } else if (t->type == GROUP && t->data) {
        auto* g = static_cast<GroupData*>(t->data);
        for (int i = 0; g->items && i < g->nitems; ++i) tChangeLayer(gfx, g->items[i], n);
    }
    t->layer = n;
}

void hideMarked(GFX* gfx) {
    // Ending a text edit can hand back the thing that was edited. It is marked if it was not yet,
    // since hideWorker chooses by the MARKED flag.
    if (thing* edited = terminateTextEdit(gfx))
        if (!(edited->flags & MARKED)) markPart(gfx, edited, 1, 0);
    hideWorker(gfx, 0);
}

void hideUnMarked(GFX* gfx) {
    hideWorker(gfx, 1);
}

void revealAll(GFX* gfx) {
    revealWorker(gfx, 0);
}

void markReveal(GFX* gfx) {
    // The old selection goes first, so that the marks set by revealWorker are those of the
    // revealed things.
    noMarks(gfx, 1, 1);
    revealWorker(gfx, 1);
    markPrim(gfx, TOOL_SELECTION, 0);
}

void lockMarked(GFX* gfx) {
    terminateTextEdit(gfx);
    lockWorker(gfx, 1, [](thing* t) { return (t->flags & MARKED) && !(t->flags & LOCKED); });
}

void unlockMarked(GFX* gfx) {
    lockWorker(gfx, 0, [](thing* t) { return (t->flags & MARKED) && (t->flags & LOCKED); });
}

void unlockAll(GFX* gfx) {
    // The flag is tested on top-level things, and tSetLock then clears it throughout each chosen
    // group or text box.
    lockWorker(gfx, 0, [](thing* t) { return (t->flags & LOCKED) != 0; });
}

// ---------------------------------------------------------------------------------------------
// Commands on layers.

void setHiddenLayer(GFX* gfx, int n, int on) {
    layer* l = beginLayerChange(gfx, n);
    if (!l) return;
    if (on) {
        // The flag must be set before the loop, because hiddenLayer is what picks the things
        // there. Their own HIDDEN flags are not touched, which keeps hiding a layer apart from
        // hiding single things.
        l->flags |= LAYER_HIDDEN;
        markPart(gfx, nullptr, 0, 0);
        eachThing(gfx, [&](int i, thing* t) {
            if (!hiddenLayer(gfx, t)) return;
            if (t->flags & MARKED) markPart(gfx, t, 1, 1);
            hidePart(gfx, t, 1);
            t->flags &= ~(UNSHOWN | MARKED);
            addThingToUndoList(gfx, i, nullptr);
        });
        // The loop clears MARKED directly on the things, so the selection counts are made again
        // from the flags.
        countMarks(gfx);
        doPicture(gfx, 1);
    } else {
        // The layer has to be visible again before its things are drawn. They are picked by layer
        // number here, since hiddenLayer no longer answers for this layer.
        l->flags &= ~LAYER_HIDDEN;
        gfx->modeFlags |= MF_DEFER_REDRAW;
        int drawn = 0;
        eachThing(gfx, [&](int i, thing* t) {
            if (t->layer != n) return;
            drawPart(gfx, t, 0);
            ++drawn;
            addThingToUndoList(gfx, i, nullptr);
        });
        if (drawn)
            doPicture(gfx, 0);
        else
            gfx->modeFlags &= ~MF_DEFER_REDRAW;
    }
    countHidden(gfx);
    setPalette(gfx, 0);
}

void hideLayer(GFX* gfx, int n) {
    setHiddenLayer(gfx, n, 1);
}

void showLayer(GFX* gfx, int n) {
    setHiddenLayer(gfx, n, 0);
}

void setLockedLayer(GFX* gfx, int n, int on) {
    layer* l = beginLayerChange(gfx, n);
    if (!l) return;
    if (on) {
        markPart(gfx, nullptr, 0, 0);
        eachThing(gfx, [&](int i, thing* t) {
            if (t->layer != n) return;
            addThingToUndoList(gfx, i, nullptr);
            if (t->flags & MARKED) markPart(gfx, t, 1, 1);
        });
        // Set only after the loop, so that the marks are taken off while the layer is still
        // unlocked.
        l->flags |= LAYER_LOCKED;
    } else {
        l->flags &= ~LAYER_LOCKED;
    }
    setPalette(gfx, 0);
}

void lockLayer(GFX* gfx, int n) {
    setLockedLayer(gfx, n, 1);
}

void unlockLayer(GFX* gfx, int n) {
    setLockedLayer(gfx, n, 0);
}

void setPrintableLayer(GFX* gfx, int n, int on) {
    layer* l = beginLayerChange(gfx, n);
    if (!l) return;
    // Only the flag changes: nothing is drawn again, and the undo record holds the layer without
    // any things.
    l->flags = on ? l->flags | LAYER_PRINTABLE : l->flags & ~LAYER_PRINTABLE;
}

void printableLayer(GFX* gfx, int n) {
    setPrintableLayer(gfx, n, 1);
}

void nonprintableLayer(GFX* gfx, int n) {
    setPrintableLayer(gfx, n, 0);
}

void markLayer(GFX* gfx, int n) {
    if (!layerAt(gfx, n)) return;
    eachThing(gfx, [&](int, thing* t) {
        // Things already marked must be left out, because the same markPart call is used elsewhere
        // in these commands to take a mark off.
        if (t->layer == n && !(t->flags & MARKED) && !tNotSelectable(gfx, t)) markPart(gfx, t, 1, 1);
    });
}

void deleteLayer(GFX* gfx, int n) {
    page* p = currentPage(gfx);
    // Layer 0 cannot be deleted, as it takes in the things of a deleted layer.
    if (n <= 0 || !layerAt(gfx, n)) return;
    const bool wasHidden = layerIsHidden(gfx, n), baseHidden = layerIsHidden(gfx, 0);
    setUndo(gfx, UNDO_LAYER_DELETE, 1);
    addLayerToUndoList(gfx, n, &p->layers[n]);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    int drawn = 0;
    eachThing(gfx, [&](int i, thing* t) {
        // Numbers above n close the gap. With n 2, a thing on layer 4 goes to 3 and one on layer 2
        // goes to 0. Each is copied to the undo list before its number changes.
        if (static_cast<uint32_t>(t->layer) > static_cast<uint32_t>(n)) {
            copyThingToUndoList(gfx, i, t);
            tChangeLayer(gfx, t, t->layer - 1);
        } else if (t->layer == n) {
            // The things of the deleted layer go to layer 0 with their own flags, so that they
            // stay on a layer that exists and prints.
            if (t->flags & MARKED) markPart(gfx, t, 1, 1);
            t->flags &= ~(MARKED | SUBMARKED);
            copyThingToUndoList(gfx, i, t);
            tChangeLayer(gfx, t, 0);
            // The picture changes only if the two layers differ in visibility. From a hidden layer
            // to a visible layer 0 the thing is drawn; from a visible layer to a hidden layer 0 it
            // is only erased.
            if (wasHidden != baseHidden) {
                hidePart(gfx, t, 1);
                if (!baseHidden) {
                    drawPart(gfx, t, 1);
                    ++drawn;
                }
            }
        }
    });
    // A current layer above the deleted one follows its layer down, like the things on it.
    if (gfx->curLayer >= n) gfx->curLayer = gfx->curLayer == n ? n - 1 : gfx->curLayer - 1;
    // The page's own current layer moves by the same rule: with n 2, 2 becomes 1, 3 becomes 2 and
    // 1 stays. As n is at least 1, the result cannot fall below 0.
    if (p->curLayer >= n) p->curLayer = p->curLayer == n ? n - 1 : p->curLayer - 1;
    gfree(gfx, p->layers[n].name);
    // With 5 layers and n 2, 5 - 2 - 1 = 2 entries move down one place, taking their name pointers
    // along. The deleted name is freed first, because the move overwrites its entry.
    std::memmove(&p->layers[n], &p->layers[n + 1], sizeof(layer) * (p->nlayers - n - 1));
    --p->nlayers;
    // If regloc returns null, the old pointer stays in use with one spare entry at its end. At
    // least layer 0 remains, so the size asked for is not zero.
    if (auto* shrunk = static_cast<layer*>(regloc(gfx, p->layers, sizeof(layer) * p->nlayers)))
        p->layers = shrunk;
    if (drawn)
        doPicture(gfx, 0);
    else
        gfx->modeFlags &= ~MF_DEFER_REDRAW;
    countMarks(gfx);
    countHidden(gfx);
    setPalette(gfx, 0);
}

// With a selection, the marked things move to layer n; without one, n becomes the current layer
// for the context. Either way the document is flagged as modified.
void gChangeLayer(GFX* gfx, int n) {
    if (!layerAt(gfx, n)) return;
    if (gfx->markCount > 0) {
        setUndo(gfx, UNDO_ATTR_CHANGE, 1);
        gfx->modeFlags |= MF_DEFER_REDRAW;
        eachThing(gfx, [&](int i, thing* t) {
            if (!(t->flags & MARKED)) return;
            copyThingToUndoList(gfx, i, t);
            // Kept because tChangeLayer overwrites the number, and the old layer's visibility
            // decides whether the thing must be drawn again.
            const int old = t->layer;
            tChangeLayer(gfx, t, n);
            if (layerIsHidden(gfx, old) != layerIsHidden(gfx, n)) {
                hidePart(gfx, t, 1);
                drawPart(gfx, t, 1);
            }
        });
        doPicture(gfx, 0);
    } else {
        gfx->curLayer = n;
    }
    gfx->docInfo.flags |= DI_MODIFIED;
}
