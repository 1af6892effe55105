// Performing the pending undo step of things on the current page. Every routine leaves the step
// turned into its inverse, so that undoing again redoes. Positions and node indices come from a
// record that other code fills, so each is checked before it is used; a bad one is skipped.
//
// A thing moves into a node in take mode (its colour maps, links and embeds go with it) and out
// of a node with its references given back, so that a thing in a node never names a document
// table entry and a thing on the page never names a node entry.
#include <cstdint>
#include <cstring>
#include <vector>

#include "commands/commands.h"
#include "commands/undo.h"
#include "core/chartrecord.h"
#include "core/colormaps.h"
#include "core/counts.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/status.h"
#include "core/treeflags.h"
#include "core/walkahead.h"
#include "edit/edit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// Gives 0 when the root group has no data or no items array, so a loop bounded by it does not
// reach a null array.
int paintCount(GFX* gfx) {
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    return g && g->items ? g->nitems : 0;
}

// An index outside the list gives null, and so does a slot that holds null, so callers test the
// result before they use it.
thing* paintAt(GFX* gfx, int i) {
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    return g && g->items && i >= 0 && i < g->nitems ? g->items[i] : nullptr;
}

// The pointer goes straight into the node array, so it is good only until setUndo or an added node
// replaces or moves that array.
UndoNode* nodeAt(GFX* gfx, int i) {
    return gfx->undoNodes && i >= 0 && i < gfx->undoCount ? &gfx->undoNodes[i] : nullptr;
}

// Takes entry i out of the paint list without freeing it; later entries move down.
thing* takeFromPaintList(GFX* gfx, int i) {
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    if (!g || !g->items || i < 0 || i >= g->nitems) return nullptr;
    thing* t = g->items[i];
    // With 5 entries and i = 1, the 3 pointers after it move down one slot. The array keeps its
    // allocation; just the count shrinks.
    std::memmove(&g->items[i], &g->items[i + 1], sizeof(thing*) * (g->nitems - 1 - i));
    g->nitems--;
    return t;
}

// Inserts at i; a position past the end (or below 0) appends. Returns the position used.
int insertIntoPaintList(GFX* gfx, thing* t, int i) {
    int n = paintCount(gfx);
    // With 3 entries, a request for 7 or for -1 becomes 3. Callers that record a position must
    // keep the returned one, not the one they asked for.
    if (i < 0 || i > n) i = n;
    tAddToPaintList(gfx, t, i, 1);
    return i;
}

void deferDraw(GFX* gfx) {
    gfx->modeFlags |= MF_DEFER_REDRAW;
}

void erase(GFX* gfx, thing* t, int mode) {
    hidePart(gfx, t, mode);
}

void eraseClean(GFX* gfx, thing* t) {
    hidePart(gfx, t, 0);
    t->flags &= ~UNSHOWN;
}

void draw(GFX* gfx, thing* t) {
    drawPart(gfx, t, 0);
}

// The counters follow with countMarks.
void setMarked(thing* t) {
    t->flags |= MARKED;
}

// setMarked sets a flag and nothing else, so the marks have to be counted here, after the things
// have been put back or taken away.
void refresh(GFX* gfx) {
    doPicture(gfx, 0);
    countMarks(gfx);
    setPalette(gfx, 0);
    gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
}

void finishRoot(GFX* gfx) {
    resizeGroup(gfx, gfx->rootGroup);
    calcExtents(gfx, gfx->rootGroup);
}

// A node's thing into the node in take mode, keeping the node's positions.
void takeIntoNode(GFX* gfx, int node, thing* t) {
    UndoNode* u = nodeAt(gfx, node);
    // The node's own positions are passed back in, so a caller that wants another position
    // recorded must set u->pos before this call, as undoUncombine does.
    if (u) tCopyForUndo(gfx, t, node, u->pos, u->pos2, 1);
}

// A node's thing out of the node, with its references given back to the document.
thing* takeOutOfNode(GFX* gfx, int node) {
    UndoNode* u = nodeAt(gfx, node);
    if (!u || !u->savedThing) return nullptr;
    thing* t = u->savedThing;
    // The node lets go before the references are given back: from here on the thing belongs to the
    // caller, who must put it in the paint list or in a node.
    u->savedThing = nullptr;
    tRestoreFromUndoList(gfx, u, t);
    return t;
}

void pokeNotesPlaceholder(GFX* gfx, thing* t) {
    if (gfx->docKind != DOC_PRESENTATION || gfx->viewMode != VIEW_NOTES) return;
    if (PlaceholderData* p = tData<PlaceholderData>(t)) {
        if (p->kind == 5) gePokeDialogs(gfx, POKE_SLIDE_IMAGE, nullptr);
        if (p->kind == 6) gePokeDialogs(gfx, POKE_SPEAKER_NOTES, nullptr);
    }
}

// The content of the placeholder at position goes into the node; the placeholder stays.
void removeContent(GFX* gfx, int node, int position) {
    thing* t = paintAt(gfx, position);
    PlaceholderData* p = tData<PlaceholderData>(t);
    if (!p) return;
    // Erased twice: here with the extents it had while it held its content, and again below with
    // the extents of the empty placeholder.
    eraseClean(gfx, t);
    thing* content = p->content;
    // Content has no paint list entry of its own, so the node records the placeholder's position.
    // restoreContent looks there to find the placeholder again.
    tCopyForUndo(gfx, content, node, position, position, 1);
    p->pref = 0;
    p->content = nullptr;
    calcExtents(gfx, t);
    eraseClean(gfx, t);
}

// Puts T back as the content of the placeholder at position; false when no placeholder is there.
bool restoreContent(GFX* gfx, thing* t, int position) {
    thing* ph = paintAt(gfx, position);
    PlaceholderData* p = tData<PlaceholderData>(ph);
    if (!p) return false;
    eraseClean(gfx, ph);
    p->content = t;
    // The counterpart of removeContent, which zeroes this field: it is set again from the chart
    // number that the content itself carries.
    p->pref = t->chart;
    calcExtents(gfx, ph);
    eraseClean(gfx, ph);
    setMarked(ph);
    return true;
}

// This must not rely on t being in the paint list. tRestoreForUndo calls it after the insertion,
// but undoDelete calls it while t still waits in a run to be merged.
void restorePlain(GFX* gfx, thing* t) {
    t->flags &= ~UNSHOWN;
    t->flags |= SUBMARKED;
    draw(gfx, t);
    setMarked(t);
    pokeNotesPlaceholder(gfx, t);
}

// Removes the things of nodes [0, count) at their own positions (kind 2) or at the end of the
// list (kind 1). Positions running strictly downward name the list as it was before the first
// removal, so the entries are taken in one pass; otherwise one at a time.
void removeNodes(GFX* gfx, bool atEnd) {
    int nodes = gfx->undoCount;
    // With atEnd the recorded positions do not matter, so the one-at-a-time path is taken. Without
    // it, 5, 3, 1 counts as descending, while 1, 3 or a repeated position does not.
    bool descending = !atEnd;
    for (int i = 1; descending && i < nodes; ++i)
        if (gfx->undoNodes[i].pos >= gfx->undoNodes[i - 1].pos) descending = false;
    if (!descending) {
        for (int i = 0; i < nodes && paintCount(gfx) > 0; ++i) {
            // At the end of the list the nodes fill from the back: with a b c d and two nodes,
            // node 0 gets d from position 3 and node 1 gets c from position 2. The recorded
            // positions then fall, which undoDelete turns into a rising run.
            UndoNode& u = gfx->undoNodes[i];
            tRemoveForUndo(gfx, i, atEnd ? paintCount(gfx) - 1 : u.pos, u.contentFlag);
        }
        return;
    }
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    int n = paintCount(gfx);
    // Entries are flagged here and stay in the array until the loop is over, so the positions of
    // later nodes still name the list as it was at the start.
    std::vector<char> gone(static_cast<size_t>(n), 0);
    for (int i = 0; i < nodes; ++i) {
        UndoNode& u = gfx->undoNodes[i];
        // The thing a few nodes on is erased in its turn, which reads most of it.
        if (i + kWholeAhead < nodes) {
            const int ahead = gfx->undoNodes[i + kWholeAhead].pos;
            if (ahead >= 0 && ahead < n) wholeAhead(g->items[ahead]);
        }
        if (u.pos < 0 || u.pos >= n) continue;
        // The placeholder stays on the page and its slot is not flagged as gone; it merely loses
        // its content to the node.
        if (u.contentFlag) {
            removeContent(gfx, i, u.pos);
            continue;
        }
        thing* t = g->items[u.pos];
        if (!t) continue;
        erase(gfx, t, 1);
        tCopyForUndo(gfx, t, i, u.pos, u.pos, 1);
        pokeNotesPlaceholder(gfx, t);
        gone[u.pos] = 1;
    }
    // Closes the gaps and keeps the order: with a b c d e and positions 3 and 1 flagged, the list
    // becomes a c e and k ends at 3.
    int k = 0;
    for (int i = 0; i < n; ++i)
        if (!gone[i]) g->items[k++] = g->items[i];
    g->nitems = k;
}

// Puts the things of a list of (node, position) back, positions rising, in one merge of the
// paint list; each lands at its own position in the final list.
void insertRun(GFX* gfx, std::vector<std::pair<thing*, int>>& run) {
    if (run.empty()) return;
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    if (!g) {
        // pos is a reference into the run, so the position really used is written back for the
        // caller, as the merge below also does.
        for (auto& [t, pos] : run) pos = insertIntoPaintList(gfx, t, pos);
        return;
    }
    int n = g->nitems > 0 && g->items ? g->nitems : 0;
    int m = n + static_cast<int>(run.size());
    auto* items = static_cast<thing**>(regloc(gfx, g->items, sizeof(thing*) * m));
    if (!items) return;
    // Merge from the back so that the old entries move once.
    int old = n - 1, r = static_cast<int>(run.size()) - 1;
    // Old list A C E with run (B,1), (D,3) fills slots 4 to 0 as E, D, C, B, A. Writing from the
    // back is possible in place because out is at least as large as old, so no old entry is
    // overwritten before it has moved.
    for (int out = m - 1; out >= 0; --out) {
        // Once the old entries are used up the run takes the remaining slots, whatever it asked
        // for: with an empty list, positions 2 and 5 become 0 and 1.
        if (r >= 0 && (run[r].second >= out || old < 0)) {
            items[out] = run[r].first;
            // The slot really used replaces the one asked for, so that undoDelete can record it
            // for the redo.
            run[r].second = out;
            --r;
        } else {
            items[out] = items[old--];
        }
    }
    g->items = items;
    g->nitems = m;
    gr_set_doc_modify_flag(gfx);
}

}  // namespace

void undoNothing(GFX* gfx) {
    statMsg(gfx, GE_MSG_NOTHING_TO_UNDO, 1);
    textMsg(gfx, nullptr);
}

void tRemoveForUndo(GFX* gfx, int node, int position, int contentFlag) {
    if (!nodeAt(gfx, node)) return;
    if (contentFlag) {
        removeContent(gfx, node, position);
        return;
    }
    // The position names the list as it stands now, after the removals of earlier nodes. One that
    // names nothing leaves the node as it was.
    thing* t = paintAt(gfx, position);
    if (!t) return;
    erase(gfx, t, 1);
    // Out of the list first: taking the thing's maps renumbers what the page holds.
    takeFromPaintList(gfx, position);
    tCopyForUndo(gfx, t, node, position, position, 1);
    pokeNotesPlaceholder(gfx, t);
}

void tRestoreForUndo(GFX* gfx, int node, int* position, int* contentFlag) {
    // Position -1 is the answer for a node that put nothing back; undoDelete leaves such nodes out
    // of the new record.
    UndoNode* u = nodeAt(gfx, node);
    *position = -1;
    *contentFlag = 0;
    if (!u || !u->savedThing) return;
    thing* t = u->savedThing;
    int pos = u->pos;
    // A thing flagged TEMPLATETEXT was the content of a placeholder, so it goes back inside the
    // one at pos instead of getting a paint list entry.
    int content = (t->flags & TEMPLATETEXT) ? 1 : 0;
    if (content) {
        if (!restoreContent(gfx, t, pos)) return;  // no placeholder there: the node keeps it
        u->savedThing = nullptr;
    } else {
        u->savedThing = nullptr;
        pos = insertIntoPaintList(gfx, t, pos);
        restorePlain(gfx, t);
    }
    // Both ways end here: the thing is on the page and the node no longer holds it when its colour
    // maps, links and embeds return to the document.
    tRestoreFromUndoList(gfx, u, t);
    *position = pos;
    *contentFlag = content;
}

void undoAppend(GFX* gfx) {
    deferDraw(gfx);
    removeNodes(gfx, true);
    finishRoot(gfx);
    // The nodes now hold the removed things with their positions, which is what undoDelete
    // expects. Undoing once more therefore leaves UNDO_INSERT, not UNDO_APPEND, and the following
    // undo goes by position.
    gfx->undoKind = UNDO_DELETE;
    refresh(gfx);
}

void undoInsert(GFX* gfx) {
    deferDraw(gfx);
    removeNodes(gfx, false);
    finishRoot(gfx);
    gfx->undoKind = UNDO_DELETE;
    refresh(gfx);
}

void undoDelete(GFX* gfx) {
    deferDraw(gfx);
    int nodes = gfx->undoCount;
    // The final positions are gathered in local vectors, indexed by node, because setUndo below
    // starts a new step and the old nodes cannot be read after it.
    std::vector<int> pos(static_cast<size_t>(nodes), -1), content(static_cast<size_t>(nodes), 0);
    // Plain things whose positions rise are gathered and merged in at once; a placeholder's
    // content, or a position out of order, first puts back what was gathered.
    std::vector<std::pair<thing*, int>> run;
    std::vector<int> runNodes;
    auto flush = [&] {
        insertRun(gfx, run);
        for (size_t k = 0; k < run.size(); ++k) pos[runNodes[k]] = run[k].second;
        run.clear();
        runNodes.clear();
    };
    // Walking from the last node back turns a record of falling positions into a rising one: nodes
    // at 5, 3, 1 are gathered as 1, 3, 5 and go in with a single merge.
    for (int n = nodes - 1; n >= 0; --n) {
        UndoNode& u = gfx->undoNodes[n];
        // The thing a few nodes on is drawn in its turn, which reads most of it.
        if (n >= kWholeAhead) wholeAhead(gfx->undoNodes[n - kWholeAhead].savedThing);
        if (n >= kDataAhead) dataAhead(gfx->undoNodes[n - kDataAhead].savedThing);
        thing* t = u.savedThing;
        if (!t) continue;
        if (t->flags & TEMPLATETEXT) {
            flush();
            tRestoreForUndo(gfx, n, &pos[n], &content[n]);
            continue;
        }
        int p = u.pos < 0 ? INT32_MAX : u.pos;  // a position below 0 appends
        // insertRun needs strictly rising positions. For an equal or lower one the gathered things
        // go in first, so that p then names the list including them.
        if (!run.empty() && p <= run.back().second) flush();
        u.savedThing = nullptr;
        tRestoreFromUndoList(gfx, &u, t);
        run.emplace_back(t, p);
        runNodes.push_back(n);
        restorePlain(gfx, t);
    }
    flush();
    refresh(gfx);
    // The new nodes are added in the old node order, so a record that fell 5, 3, 1 falls again and
    // removeNodes can take it in one pass.
    setUndo(gfx, UNDO_INSERT, 0);
    for (int i = 0; i < nodes; ++i)
        if (pos[i] >= 0) addTemplateInfoToUndoList(gfx, pos[i], content[i]);
}

// Called when saved and current are about to trade places. Image colour maps are moved along with
// them: a saved image counts its map from 1 within the node's savedCmaps, while a current one
// holds an index into the document's table. Indices that were brought into del name document maps
// the caller has still to delete.
void tUpdateDataChange(GFX* gfx, UndoNode* node, thing* saved, thing* current, UndoMapList* del) {
    if (!saved || !current) return;
    // Groups are compared child by child, by position, up to the end of the shorter one.
    if (saved->type == GROUP && current->type == GROUP) {
        GroupData* a = tData<GroupData>(saved);
        GroupData* b = tData<GroupData>(current);
        for (int i = 0; a && b && a->items && b->items && i < a->nitems && i < b->nitems; ++i)
            tUpdateDataChange(gfx, node, a->items[i], b->items[i], del);
    } else if (saved->type == IMAGE && current->type == IMAGE && saved->data && current->data) {
        auto* s = static_cast<ImageData*>(saved->data);
        auto* v = static_cast<ImageData*>(current->data);
        // Both indices are reduced to 0 when they name no entry, so the cases below need to test
        // only for nonzero. Document map 0 counts as none here and is not moved.
        int a = s->cmap >= 1 && s->cmap <= node->cmapCount && node->savedCmaps ? s->cmap : 0;
        int b = v->cmap > 0 && v->cmap < gfx->ncmaps && gfx->cmaps ? v->cmap : 0;
        // The maps trade places and neither table changes length. With a = 2 and b = 5,
        // savedCmaps[1] and cmaps[5] are swapped, then the saved image names 5 and the current one
        // 2.
        if (a && b) {
            Cmap tmp = node->savedCmaps[a - 1];
            node->savedCmaps[a - 1] = gfx->cmaps[b];
            gfx->cmaps[b] = tmp;
            s->cmap = b;
            v->cmap = a;
        } else if (a) {
            s->cmap = addCmap(gfx, &node->savedCmaps[a - 1]);
            // The entry is blanked but cmapCount stays, so the indices other images hold into
            // savedCmaps keep their meaning.
            node->savedCmaps[a - 1] = Cmap{0, nullptr};
            v->cmap = 0;
        } else if (b) {
            Cmap* maps = static_cast<Cmap*>(
                regloc(gfx, node->savedCmaps, sizeof(Cmap) * (static_cast<size_t>(node->cmapCount) + 1)));
            if (maps) {
                node->savedCmaps = maps;
                int k = node->cmapCount++;
                maps[k] = gfx->cmaps[b];
                gfx->cmaps[b] = Cmap{0, nullptr};
                // The document entry is emptied now and its deletion put off: that would shorten
                // the table while images further on in the walk still hold indices into it.
                del->maps.push_back(b);
                s->cmap = 0;
                // Stored counting from 1: with two maps in the node, the new one lands in maps[2]
                // and the image names 3.
                v->cmap = k + 1;
            }
        } else {
            s->cmap = 0;  // a node index that names no entry must not name a document map
        }
    }
    // A chart number is one more than its index in charts, so 0 means no chart. The four frame
    // values are exchanged with the node's, which makes a second undo bring back the newer frame.
    if (saved->chart > 0 && saved->chart <= gfx->ncharts && gfx->charts) {
        int32_t* frame = gfx->charts[saved->chart - 1].frameRect;
        int32_t tmp[4];
        std::memcpy(tmp, frame, sizeof tmp);
        std::memcpy(frame, node->chartFrame, sizeof tmp);
        std::memcpy(node->chartFrame, tmp, sizeof tmp);
    }
}

void undoDataChange(GFX* gfx) {
    if (gfx->viewMode == VIEW_SORTER) {
        UndoNode* u = nodeAt(gfx, 0);
        if (u && u->savedPage) {
            // In the sorter the whole page array is exchanged with the one in node 0. The kind
            // stays as it is, since the same exchange also redoes the change.
            page* pages = gfx->pages;
            gfx->pages = u->savedPage;
            u->savedPage = pages;
            grUpdatePagelist(gfx);
            drawScreen(gfx);
        }
        return;
    }
    gfx->modeFlags &= ~MF_SHAPE_EDIT;
    deferDraw(gfx);
    for (int i = 0; i < gfx->undoCount; ++i) {
        UndoNode* u = &gfx->undoNodes[i];
        int p = u->pos;
        thing* s = u->savedThing;
        if (!s) continue;
        u->savedThing = nullptr;
        GroupData* g = tData<GroupData>(gfx->rootGroup);
        thing* v = paintAt(gfx, p);
        // The position alone is not enough: the ids must match too, or the saved version would
        // replace some unrelated thing that has come to lie there.
        if (v && v->id == s->id) {
            g->items[p] = nullptr;
            s->flags &= ~(GHOST | UNSHOWN);
            v->flags &= ~(GHOST | UNSHOWN);
            hidePart(gfx, s, 0);
            hidePart(gfx, v, 0);
            UndoMapList del;
            tUpdateDataChange(gfx, u, s, v, &del);
            // v is about to leave the page for the node, so a firstMarked that points at it has to
            // move to its replacement.
            if (gfx->firstMarked == v) gfx->firstMarked = s;
            g->items[p] = s;
            u->savedThing = v;
            // Left until s is in its slot, because removing maps renumbers what the page holds and
            // s must be among it.
            deleteUndoMaps(gfx, &del);
            // Differing positions mean the change also moved the thing. With pos 1 and pos2 4 it
            // is taken out at 1 and inserted at 4, and the swap makes the next undo carry it back.
            if (u->pos != u->pos2 && u->pos2 >= 0 && u->pos2 < paintCount(gfx)) {
                takeFromPaintList(gfx, p);
                insertIntoPaintList(gfx, s, u->pos2);
                std::swap(u->pos, u->pos2);
            }
            s->flags &= ~(GHOST | POINTEDIT);
            setMarked(s);
            draw(gfx, s);
        } else {
            // The version saved no longer matches the page: it comes back as a new thing, with
            // the maps its node kept.
            tRestoreFromUndoList(gfx, u, s);
            int at = insertIntoPaintList(gfx, s, p);
            draw(gfx, s);
            setUndo(gfx, UNDO_INSERT, 0);
            addTemplateInfoToUndoList(gfx, at, 0);
            // The loop has to end here, since setUndo has just replaced the nodes it was walking.
            break;
        }
    }
    calcExtents(gfx, gfx->rootGroup);
    doPicture(gfx, 0);
    countMarks(gfx);
    setPalette(gfx, 0);
    markPrim(gfx, TOOL_SELECTION, 0);
    gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    gePokeDialogs(gfx, POKE_MARKED, nullptr);
}

void undoGroup(GFX* gfx) {
    gfx->undoKind = UNDO_UNGROUP;
    deferDraw(gfx);
    for (int i = 0; i < gfx->undoCount;) {
        // A group's node is followed by one node per child: a group of 3 at node 0 uses nodes 1 to
        // 3, and the next group is looked for at node 4. A node that does not name a group, or
        // that already holds a thing, is stepped over singly.
        UndoNode& u = gfx->undoNodes[i];
        thing* g = paintAt(gfx, u.pos);
        GroupData* gd = tData<GroupData>(g);
        if (!gd || u.savedThing) {
            ++i;
            continue;
        }
        erase(gfx, g, 1);
        takeFromPaintList(gfx, u.pos);
        gfx->undoNodes[i].savedThing = g;
        int k = 0;
        for (; gd->items && k < gd->nitems; ++k) {
            UndoNode* c = nodeAt(gfx, i + 1 + k);
            thing* child = gd->items[k];
            if (!c || !child) continue;  // no position for it: the child stays in the group
            // Children go in by their order in the group, so each recorded position names the list
            // with the earlier children already in it.
            insertIntoPaintList(gfx, child, c->pos);
            draw(gfx, child);
            setMarked(child);
            // The empty slot stays in the group that the node keeps; the child now belongs to the
            // page, and undoUngroup fills the slot again.
            gd->items[k] = nullptr;
        }
        i += 1 + k;
    }
    finishRoot(gfx);
    doPicture(gfx, 0);
    countMarks(gfx);
}

void undoUngroup(GFX* gfx) {
    gfx->undoKind = UNDO_GROUP;
    deferDraw(gfx);
    // Only the address of this byte is used, as a value that no real thing has. It stands in for
    // the children taken out, so the recorded positions of the others still hold.
    auto* marker = static_cast<thing*>(gloc(gfx, 1));
    // The groups go back in the reverse of the order in which undoGroup took them apart. Child
    // nodes hold no thing and are passed over.
    for (int i = gfx->undoCount - 1; i >= 0; --i) {
        UndoNode& u = gfx->undoNodes[i];
        thing* g = u.savedThing;
        GroupData* gd = tData<GroupData>(g);
        if (!gd) continue;
        u.savedThing = nullptr;
        int p = u.pos;
        setMarked(g);
        GroupData* pl = tData<GroupData>(gfx->rootGroup);
        int n = paintCount(gfx);
        for (int j = 0; gd->items && j < gd->nitems; ++j) {
            UndoNode* c = nodeAt(gfx, i + 1 + j);
            thing* t = c ? paintAt(gfx, c->pos) : nullptr;
            if (!t || t == marker) continue;
            if (gd->items[j] && gd->items[j] != t) {
                // A copy the ungroup record kept of the child; the child itself comes back.
                tClearListRefs(gfx, gd->items[j]);
                disposeThing(gfx, gd->items[j], 1);
            }
            gd->items[j] = t;
            t->flags &= ~UNSHOWN;
            pl->items[c->pos] = marker;
        }
        // The markers are squeezed out before the group goes in, so p names the list without the
        // children. With X a b Y, children at 1 and 2 and p = 1, the list runs X m m Y, then X Y,
        // then X G Y.
        int k = 0;
        for (int e = 0; pl && pl->items && e < n; ++e)
            if (pl->items[e] != marker) pl->items[k++] = pl->items[e];
        if (pl) pl->nitems = k;
        insertIntoPaintList(gfx, g, p);
        draw(gfx, g);
        g->flags &= ~UNSHOWN;
    }
    gfree(gfx, marker);
    finishRoot(gfx);
    doPicture(gfx, 0);
    countMarks(gfx);
}

// Hiding leaves the paint list alone, so the positions in the nodes serve both directions and only
// the kind changes.
void undoHide(GFX* gfx) {
    deferDraw(gfx);
    for (int i = 0; i < gfx->undoCount; ++i) {
        thing* t = paintAt(gfx, gfx->undoNodes[i].pos);
        if (!t) continue;
        t->flags |= SUBMARKED | MARKED;
        tSetHidden(gfx, t, 0);
        draw(gfx, t);
    }
    doPicture(gfx, 0);
    countMarks(gfx);
    countHidden(gfx);
    setPalette(gfx, 0);
    gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    gfx->undoKind = UNDO_REVEAL;
}

void undoReveal(GFX* gfx) {
    deferDraw(gfx);
    for (int i = 0; i < gfx->undoCount; ++i) {
        thing* t = paintAt(gfx, gfx->undoNodes[i].pos);
        if (!t) continue;
        // Erased while it still counts as visible; the hidden state is set after that.
        erase(gfx, t, 1);
        t->flags &= ~(UNSHOWN | MARKED);
        tSetHidden(gfx, t, 1);
    }
    doPicture(gfx, 1);
    doPicture(gfx, 0);
    countHidden(gfx);
    setPalette(gfx, 0);
    gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    gfx->undoKind = UNDO_HIDE;
}

void undoMove(GFX* gfx) {
    GroupData* pl = tData<GroupData>(gfx->rootGroup);
    int n = paintCount(gfx);
    if (!pl || n == 0) return;
    auto* marker = static_cast<thing*>(gloc(gfx, 1));
    // The new order is built in a second array, so that u.pos goes on naming the old list and
    // u.pos2 the new one, however many things have moved.
    auto* items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * n));
    if (!marker || !items) {
        gfree(gfx, marker);
        gfree(gfx, items);
        return;
    }
    for (int i = 0; i < n; ++i) items[i] = marker;
    deferDraw(gfx);
    for (int i = 0; i < gfx->undoCount; ++i) {
        UndoNode& u = gfx->undoNodes[i];
        // The thing a few nodes on is drawn in its turn, which reads most of it.
        if (i + kWholeAhead < gfx->undoCount) {
            const int ahead = gfx->undoNodes[i + kWholeAhead].pos;
            if (ahead >= 0 && ahead < n) wholeAhead(pl->items[ahead]);
        }
        if (i + kDataAhead < gfx->undoCount) {
            const int ahead = gfx->undoNodes[i + kDataAhead].pos;
            if (ahead >= 0 && ahead < n && pl->items[ahead] != marker) dataAhead(pl->items[ahead]);
        }
        if (u.pos < 0 || u.pos >= n || u.pos2 < 0 || u.pos2 >= n) continue;
        thing* t = pl->items[u.pos];
        // Skipped when the thing has already moved or its target is taken, so one thing cannot
        // land twice and none is overwritten.
        if (t == marker || items[u.pos2] != marker) continue;
        items[u.pos2] = t;
        pl->items[u.pos] = marker;
        if (t) {
            setMarked(t);
            draw(gfx, t);
        }
        // After the swap the same step describes the opposite move, which is why the kind is left
        // at UNDO_MOVE.
        std::swap(u.pos, u.pos2);
    }
    // Things without a node fill the free slots in their old order: a b c d with a move from 3 to
    // 0 gives d a b c. Each move used up one old and one new slot, so there are as many free slots
    // as things left over and the search for one ends inside the array.
    for (int i = 0, free = 0; i < n; ++i) {
        if (pl->items[i] == marker) continue;
        while (items[free] != marker) ++free;
        items[free] = pl->items[i];
    }
    gfree(gfx, pl->items);
    pl->items = items;
    gfree(gfx, marker);
    doPicture(gfx, 0);
}

void undoPartInsert(GFX* gfx) {
    for (int i = 0; i < gfx->undoCount; ++i) {
        int j = gfx->undoNodes[i].pos;
        if (j < 0 || j >= gfx->nparts || !gfx->parts) continue;
        // A copy of the table entry, because its thing and name are still needed for the node
        // while the entry itself is about to be removed.
        part pt = gfx->parts[j];
        tCopyForUndo(gfx, pt.thing, i, j, j, 1);
        UndoNode& u = gfx->undoNodes[i];
        u.savedText = pt.name;
        u.textLength = pt.nameLength;
        // Just the lowest flag bit is kept, and undoPartDelete puts back that bit alone, leaving
        // the thing's other flags as they are.
        u.savedFlags = pt.thing ? (pt.thing->flags & 1u) : 0;
        geRemoveEntry(gfx, gfx->parts, gfx->nparts, j);
    }
    gfx->undoKind = UNDO_PART_DELETE;
    setPalette(gfx, 1);
    markPrim(gfx, TOOL_SELECTION, 0);
    gePokeDialogs(gfx, POKE_TOOL, nullptr);
}

void undoPartDelete(GFX* gfx) {
    int tool = TOOL_SELECTION;
    for (int i = 0; i < gfx->undoCount; ++i) {
        UndoNode& u = gfx->undoNodes[i];
        int n = gfx->nparts > 0 && gfx->parts ? gfx->nparts : 0;
        // Clamped into the table: with 3 parts, -1 becomes 0 and 7 becomes 3, which appends.
        int j = u.pos < 0 ? 0 : u.pos > n ? n : u.pos;
        auto* a = static_cast<part*>(regloc(gfx, gfx->parts, sizeof(part) * (static_cast<size_t>(n) + 1)));
        if (!a) continue;
        std::memmove(&a[j + 1], &a[j], sizeof(part) * (n - j));
        thing* t = u.savedThing;
        a[j] = part{t, u.textLength, static_cast<uint16_t*>(u.savedText)};
        gfx->parts = a;
        gfx->nparts = n + 1;
        if (t) t->flags = (t->flags & ~1u) | (u.savedFlags & 1u);
        tRestoreFromUndoList(gfx, &u, t);
        // Thing and name belong to the table again, so the node must forget both.
        u.savedThing = nullptr;
        u.savedText = nullptr;
        u.textLength = 0;
        tool = TOOL_FIRST_PART + j;
    }
    gfx->undoKind = UNDO_PART_INSERT;
    setPalette(gfx, 1);
    markPrim(gfx, tool, 0);
    gePokeDialogs(gfx, POKE_TOOL, nullptr);
}

void undoPartModify(GFX* gfx) {
    int tool = TOOL_SELECTION;
    for (int i = 0; i < gfx->undoCount; ++i) {
        UndoNode& u = gfx->undoNodes[i];
        int j = u.pos;
        if (j < 0 || j >= gfx->nparts || !gfx->parts) continue;
        part& pt = gfx->parts[j];
        // Length, name and flags are all swapped with the node, so the step is its own inverse and
        // the kind stays the same.
        std::swap(pt.nameLength, u.textLength);
        uint16_t* name = pt.name;
        pt.name = static_cast<uint16_t*>(u.savedText);
        u.savedText = name;
        if (pt.thing) std::swap(pt.thing->flags, u.savedFlags);
        tool = TOOL_FIRST_PART + j;
    }
    setPalette(gfx, 1);
    markPrim(gfx, tool, 0);
    gePokeDialogs(gfx, POKE_TOOL, nullptr);
}

void undoPartMove(GFX* gfx) {
    undoNothing(gfx);
}

void undoTextInPath(GFX* gfx) {
    // Nodes 0 and 1 hold the two things that were combined, and node 2 the position of the result.
    // All of this is checked before the page is touched, so an incomplete record changes nothing.
    UndoNode* a = nodeAt(gfx, 0);
    UndoNode* b = nodeAt(gfx, 1);
    UndoNode* c = nodeAt(gfx, 2);
    if (!a || !b || !c || !a->savedThing || !b->savedThing) return;
    thing* combined = paintAt(gfx, c->pos);
    if (!combined) return;
    // The combined thing leaves first: the positions of the two originals name the list without
    // it.
    takeFromPaintList(gfx, c->pos);
    deferDraw(gfx);
    erase(gfx, combined, 0);
    thing* restored[2] = {};
    for (int k = 0; k < 2; ++k) {
        UndoNode* u = k ? b : a;
        int pos = u->pos;
        thing* t = takeOutOfNode(gfx, k);
        t->flags &= ~UNSHOWN;
        insertIntoPaintList(gfx, t, pos);
        erase(gfx, t, 0);
        draw(gfx, t);
        restored[k] = t;
    }
    finishRoot(gfx);
    for (thing* t : restored) setMarked(t);
    doPicture(gfx, 0);
    countMarks(gfx);
    gfx->undoKind = UNDO_TEXT_IN_PATH_UNDONE;
    // Node 2 gave only a position until now; with the combined thing in it, redoTextInPath has
    // what it needs.
    takeIntoNode(gfx, 2, combined);
}

void redoTextInPath(GFX* gfx) {
    UndoNode* a = nodeAt(gfx, 0);
    UndoNode* b = nodeAt(gfx, 1);
    UndoNode* c = nodeAt(gfx, 2);
    // Equal positions would name one thing twice, so such a record is left alone.
    if (!a || !b || !c || !c->savedThing || a->pos == b->pos) return;
    // Both are looked up before either is removed, since a removal would shift the other's
    // position.
    thing* second = paintAt(gfx, b->pos);
    thing* first = paintAt(gfx, a->pos);
    if (!first || !second) return;
    // The higher position goes first, so that both stay valid.
    takeFromPaintList(gfx, b->pos > a->pos ? b->pos : a->pos);
    takeFromPaintList(gfx, b->pos > a->pos ? a->pos : b->pos);
    deferDraw(gfx);
    erase(gfx, first, 0);
    erase(gfx, second, 0);
    int pos = c->pos;
    thing* combined = takeOutOfNode(gfx, 2);
    insertIntoPaintList(gfx, combined, pos);
    combined->flags &= ~UNSHOWN;
    setMarked(combined);
    erase(gfx, combined, 0);
    draw(gfx, combined);
    finishRoot(gfx);
    doPicture(gfx, 0);
    countMarks(gfx);
    gfx->undoKind = UNDO_TEXT_IN_PATH;
    takeIntoNode(gfx, 0, first);
    takeIntoNode(gfx, 1, second);
}

void undoCombine(GFX* gfx) {
    // A combine needs at least a header node and one shape, so a shorter record is dropped and
    // there is nothing left to undo.
    if (gfx->undoCount < 2) {
        setUndo(gfx, UNDO_NOTHING, 0);
        return;
    }
    deferDraw(gfx);
    int r = 0;
    // A header with groupCount n is followed by n nodes: the first for the shape that became the
    // combined one, the others for the shapes absorbed into it. Blocks are undone last to first,
    // and a block that runs past the end of the record is skipped.
    for (int i = gfx->undoCount - 1; i >= 0; --i) {
        int n = gfx->undoNodes[i].groupCount;
        if (n <= 0 || i + n >= gfx->undoCount) continue;
        for (int j = i + n; j >= i + 2; --j) {
            int pos = gfx->undoNodes[j].pos;
            thing* t = takeOutOfNode(gfx, j);
            if (!t) continue;
            insertIntoPaintList(gfx, t, pos);
            erase(gfx, t, 0);
            t->flags &= ~UNSHOWN;
            ++r;
        }
        UndoNode& target = gfx->undoNodes[i + 1];
        thing* combined = paintAt(gfx, target.pos);
        if (!target.savedThing || !combined) continue;
        int pos = target.pos;
        thing* old = takeOutOfNode(gfx, i + 1);
        eraseClean(gfx, old);
        old->flags |= SUBMARKED;
        draw(gfx, old);
        setMarked(old);
        // The old shape takes over the slot of the combined one, so no other position shifts.
        tData<GroupData>(gfx->rootGroup)->items[pos] = old;
        takeIntoNode(gfx, i + 1, combined);
    }
    doPicture(gfx, 0);
    countMarks(gfx);
    setPalette(gfx, 0);
    gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    gfx->undoKind = UNDO_UNCOMBINE;
    // The split pieces of the redo lie where the combined shapes were put back.
    int b = r;
    for (int h = 0; h < gfx->undoCount;) {
        int n = gfx->undoNodes[h].groupCount;
        if (n <= 0) {
            ++h;
            continue;
        }
        if (UndoNode* t = nodeAt(gfx, h + 1)) t->pos += r - b;
        for (int i = 2; i <= n; ++i) {
            if (UndoNode* u = nodeAt(gfx, h + i)) u->pos += r - b;
            --b;
        }
        h += n + 1;
    }
}

void undoUncombine(GFX* gfx) {
    deferDraw(gfx);
    int d = 0;
    for (int h = 0; h < gfx->undoCount;) {
        int n = gfx->undoNodes[h].groupCount;
        if (n <= 0) {
            ++h;
            continue;
        }
        if (UndoNode* t = nodeAt(gfx, h + 1); t && t->savedThing) {
            // d is the number of pieces already removed, so pos - d is where the shape lies now.
            int p = t->pos - d;
            if (thing* cur = paintAt(gfx, p)) {
                thing* s = takeOutOfNode(gfx, h + 1);
                tData<GroupData>(gfx->rootGroup)->items[p] = s;
                eraseClean(gfx, s);
                // Set before takeIntoNode, which records the node's own positions; undoCombine
                // will read this one.
                t->pos = p;
                takeIntoNode(gfx, h + 1, cur);
            }
        }
        for (int i = 2; i <= n; ++i) {
            UndoNode* u = nodeAt(gfx, h + i);
            if (!u) break;
            int q = u->pos - d;
            thing* piece = paintAt(gfx, q);
            if (!piece) continue;
            takeFromPaintList(gfx, q);
            // The position is stored with the earlier removals already taken off, as undoCombine
            // needs it when it inserts the piece again.
            u->pos = q;
            takeIntoNode(gfx, h + i, piece);
            ++d;
        }
        h += n + 1;
    }
    doPicture(gfx, 0);
    countMarks(gfx);
    setPalette(gfx, 0);
    gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    gfx->undoKind = UNDO_COMBINE;
}

// Returns 1 when at least one page was swapped and 0 otherwise, in which case undoInOutliner goes
// on to the outliner's own data change. Nodes whose page is marked as shared are left alone.
int undoOutlinePages(GFX* gfx) {
    bool any = false;
    for (int i = 0; gfx->undoNodes && i < gfx->undoCount; ++i) {
        UndoNode& u = gfx->undoNodes[i];
        if (!u.savedPage || u.sharedPages || !gfx->pages || u.pos < 0 || u.pos >= gfx->pageCount) continue;
        // Swapped in place: whatever points at a page record keeps pointing at its place.
        page tmp;
        std::memcpy(&tmp, &gfx->pages[u.pos], sizeof tmp);
        std::memcpy(&gfx->pages[u.pos], u.savedPage, sizeof tmp);
        std::memcpy(u.savedPage, &tmp, sizeof tmp);
        any = true;
    }
    if (!any) return 0;
    grUpdatePagelist(gfx);
    drawScreen(gfx);
    return 1;
}

namespace {

// The outliner's own undo: its page swaps, inserts, deletes and data changes.
void undoInOutliner(GFX* gfx, int kind) {
    // A data change in the outliner may be recorded as whole pages, so that is tried first and the
    // ordinary step is run only if no page was swapped.
    if (kind == UNDO_DATA_CHANGE && undoOutlinePages(gfx))
        return;
    else if (kind == UNDO_INSERT)
        undoOutlineInsert(gfx);
    else if (kind == UNDO_DELETE)
        undoOutlineDelete(gfx);
    else if (kind == UNDO_DATA_CHANGE)
        undoOutlineDataChange(gfx);
    else
        undoNothing(gfx);
}

using UndoStep = void (*)(GFX* gfx);
// Pairs a kind with its step. A data change and an attribute change share one step, since both
// swap the saved version with the current one.
struct UndoRow {
    int kind;
    UndoStep step;
};
// What undoes each kind of the last change; a kind with no row undoes nothing.
const UndoRow kUndoRows[] = {
    {UNDO_APPEND, undoAppend},
    {UNDO_INSERT, undoInsert},
    {UNDO_DELETE, undoDelete},
    {UNDO_DATA_CHANGE, undoDataChange},
    {UNDO_ATTR_CHANGE, undoDataChange},
    {UNDO_GROUP, undoGroup},
    {UNDO_UNGROUP, undoUngroup},
    {UNDO_HIDE, undoHide},
    {UNDO_REVEAL, undoReveal},
    {UNDO_MOVE, undoMove},
    {UNDO_PART_INSERT, undoPartInsert},
    {UNDO_PART_DELETE, undoPartDelete},
    {UNDO_PART_MODIFY, undoPartModify},
    {UNDO_PART_MOVE, undoPartMove},
    {UNDO_LAYER_INSERT, undoLayerInsert},
    {UNDO_LAYER_DELETE, undoLayerDelete},
    {UNDO_LAYER_MODIFY, undoLayerModify},
    {UNDO_CMAP_MODIFY, undoCmapModify},
    {UNDO_PRINT_INFO_MODIFY, undoPrintInfoModify},
    {UNDO_TEXT_IN_PATH, undoTextInPath},
    {UNDO_TEXT_IN_PATH_UNDONE, redoTextInPath},
    {UNDO_COMBINE, undoCombine},
    {UNDO_UNCOMBINE, undoUncombine},
    {UNDO_FILL_APPEND, undoFillAppend},
    {UNDO_FILL_DELETE, undoFillDelete},
    {UNDO_FILL_MODIFY, undoFillModify},
    {UNDO_PAGE_INSERT, undoPageInsert},
    {UNDO_PAGE_DELETE, undoPageDelete},
    {UNDO_PAGE_LAYOUT, undoPageLayout},
    {UNDO_TEMPLATE, undoTemplate},
};

// The result is a callable step for an unknown kind too, so undoLast calls it without a test.
UndoStep undoStepOf(int kind) {
    for (const UndoRow& r : kUndoRows)
        if (r.kind == kind) return r.step;
    return undoNothing;
}

}  // namespace

void undoLast(GFX* gfx) {
    const int kind = gfx->undoKind;
    if (gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_OUTLINER) {
        undoInOutliner(gfx, kind);
        return;
    }
    // Marks go first because the steps mark what they bring back, and those things should end up
    // as the selection. The outliner branch above leaves the marks as they are.
    unMarkAll(gfx);
    undoStepOf(kind)(gfx);
}
