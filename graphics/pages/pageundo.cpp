// The undo recorders of pages and outline text.
#include "pages/pageundo.h"

#include <cstring>

#include "core/memory.h"
#include "core/undolist.h"
#include "pages/pages.h"

namespace {

// A new node for a recorder, or -1 while undo is off (the no-undo flag set or the kind 0).
int recorderNode(GFX* gfx) {
    return !(gfx->optionFlags & OF_NO_UNDO) && gfx->undoKind != 0 ? createUndoNode(gfx) : -1;
}

}  // namespace

void addOutlineThingToUndo(GFX* gfx, int segment, int charPos, int count, thing* t) {
    int i = recorderNode(gfx);
    if (i < 0) return;
    tCopyForUndo(gfx, t, i, segment, charPos, 0);
    // A count of zero or less still allocates one character, the terminator that
    // geOutlineTextChars writes.
    int n = count > 0 ? count : 0;
    auto* text = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (n + 1)));
    if (text) geOutlineTextChars(gfx, charPos, n, text);
    UndoNode& u = gfx->undoNodes[i];
    u.textLength = count;
    u.savedText = text;
}

void copyPageToUndoList(GFX* gfx, int index, page* pg) {
    int i = recorderNode(gfx);
    if (i >= 0) pageCopyForUndo(gfx, pg, i, index, index, 0);
}

// The two indexes go into the node's pos and pos2; the other two page recorders store the same
// index in both.
void copyShiftedPageToUndoList(GFX* gfx, int index, int index2, page* pg) {
    int i = recorderNode(gfx);
    if (i >= 0) pageCopyForUndo(gfx, pg, i, index, index2, 0);
}

// Passes take = 1, so pg is emptied into the node and must not be expected to hold its things
// afterwards.
void addPageToUndoList(GFX* gfx, int index, page* pg) {
    int i = recorderNode(gfx);
    if (i >= 0) pageCopyForUndo(gfx, pg, i, index, index, 1);
}

void pageCopyForUndo(GFX* gfx, page* pg, int node, int position, int position2, int take) {
    if (node < 0 || node >= gfx->undoCount || !gfx->undoNodes) return;
    UndoNode* u = &gfx->undoNodes[node];
    // The positions are stored before the page is looked at, so a null page still leaves a node
    // that knows where it applies.
    u->pos2 = position2;
    u->pos = position;
    if (!pg) return;
    auto* copy = static_cast<page*>(gloc(gfx, sizeof(page)));
    if (!copy) return;
    if (!take) {
        geCopyPage(gfx, pg, copy);
    } else {
        // A plain byte copy hands over the pointers themselves. Each one must then be cleared in
        // pg, or the page and the undo node would both own the same block.
        std::memcpy(copy, pg, sizeof(page));
        pg->nlayers = 0;
        pg->layers = nullptr;
        pg->notes = nullptr;
        pg->attached = nullptr;
        pg->attachedSize = 0;
        // Every other block the record owns goes with the copy too, so no block has two owners.
        pg->buildList = nullptr;
        pg->buildCount = 0;
        pg->hdrFtr = nullptr;
        pg->scheme.customColors = nullptr;
        pg->scheme.customCount = 0;
        pg->root.paths = nullptr;
        pg->root.npaths = 0;
        pg->root.clip = nullptr;
        auto* gd = static_cast<GroupData*>(gloc(gfx, sizeof(GroupData)));
        std::memset(gd, 0, sizeof *gd);
        // After the byte copy, copy->root.data still points at pg's group data, so the copy gets a
        // block of its own. The item array moves across: with three things on the page, the node
        // ends up with three and pg keeps a valid group of none.
        copy->root.data = gd;
        if (GroupData* src = tData<GroupData>(&pg->root)) {
            gd->nitems = src->nitems;
            gd->items = src->items;
            src->nitems = 0;
            src->items = nullptr;
        }
    }
    u->savedPage = copy;
}
