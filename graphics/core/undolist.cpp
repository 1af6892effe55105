// The undo record: starting a step, the recorders, storing things in nodes with the document
// references they hold, and releasing a step.
#include "core/undolist.h"

#include <algorithm>
#include <cstring>

#include "core/chartholders.h"
#include "core/chartrecord.h"
#include "core/cleardoc.h"
#include "core/colormaps.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/fills.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/pixedstate.h"
#include "core/tables.h"

namespace {

// Recording needs a step begun by setUndo with a nonzero kind as well as the option left on, so a
// recorder called outside a step adds nothing.
bool undoActive(GFX* gfx) {
    return !(gfx->optionFlags & OF_NO_UNDO) && gfx->undoKind != 0;
}

// A new node for a recorder, or -1 while undo is off.
int recorderNode(GFX* gfx) {
    // createUndoNode also gives -1 when memory runs out, so recorders test a single value for both
    // cases.
    return undoActive(gfx) ? createUndoNode(gfx) : -1;
}

// Appends a zeroed record to an array that the node owns; returns its index.
template <typename T>
int appendEntry(GFX* gfx, T*& array, int32_t& count) {
    // The count goes up only after the array has grown, so a failed call leaves both as they were.
    // Growing may move the array: references into it taken earlier must not be used afterwards.
    T* a = static_cast<T*>(regloc(gfx, array, sizeof(T) * (static_cast<size_t>(count) + 1)));
    if (!a) return -1;
    array = a;
    // Pointers in the new record start out null, so a record that is never filled in can still be
    // released with the rest of the node.
    std::memset(&a[count], 0, sizeof(T));
    return count++;
}

// The copy has one unit more than length for the closing zero: length 3 allocates 4 units and sets
// s[3]. A negative length counts as 0 and gives an empty string, so null means that there was no
// memory.
uint16_t* copyChars(GFX* gfx, const uint16_t* src, int length) {
    int n = length > 0 ? length : 0;
    auto* s = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (n + 1)));
    if (!s) return nullptr;
    if (src && n) std::memcpy(s, src, sizeof(uint16_t) * n);
    s[n] = 0;
    return s;
}

// The kind is a three-bit field at bits 6 to 8 of iflags, mask 0x1C0; a kind k is stored as k <<
// 6.
constexpr int32_t INSET_KIND_BITS = 7 << 6;

// Moves a document link or embed entry of an inset being taken into the node. The inset's kind
// bits stay clear until the whole thing is walked: with them set, the renumbering that removing
// a later entry starts would lower the node index of an inset already moved.
template <typename Entry>
void takeInsetEntry(GFX* gfx, InsetData* d, int kind, Entry*& table, int32_t& tableCount, Entry*& saved,
                    int32_t& savedCount, void (*reduce)(GFX*, int), UndoMapList* del) {
    // An index that names no entry leaves the inset and the tables untouched.
    int index = d->index;
    if (index < 0 || index >= tableCount || !table) return;
    int k = appendEntry(gfx, saved, savedCount);
    if (k < 0) return;
    // The plain copy hands the entry's pointers to the node, and zeroing the document's slot
    // leaves them with one owner before reduce removes that slot.
    saved[k] = table[index];
    std::memset(&table[index], 0, sizeof(Entry));
    d->iflags &= ~INSET_KIND_BITS;
    // The insets of the thing still to be moved name later entries that move down. The
    // document's renumbering reaches them only while the thing is on a page, so they are set
    // here from what they named before, whichever way it went.
    std::vector<std::pair<InsetData*, int>> rest;
    // Links and embeds are numbered separately, so just the insets of the same kind are listed.
    // Those already moved have their kind bits clear and fail the test, which keeps their node
    // indices out of the renumbering.
    for (InsetData* r : del->insets)
        if (r != d && insetKind(r) == kind) rest.emplace_back(r, r->index);
    reduce(gfx, index);
    // With entry 2 removed, an inset that named 4 now names 3 and one that named 1 keeps it.
    // Working from the old number avoids lowering it twice when reduce has already done so.
    for (auto& [r, was] : rest) r->index = was > index ? was - 1 : was;
    d->index = k;
    // The full word is worked out here but written by deleteUndoMaps, so the inset must stay in
    // place until then, and other changes made to iflags in between would be overwritten.
    del->pendingRefs.emplace_back(&d->iflags, (d->iflags & ~INSET_KIND_BITS) | (kind << 6));
}

// The linked and embedded insets that a take walk will move, in walk order.
void collectInsets(thing* t, UndoMapList* del) {
    // The list holds borrowed pointers. It descends into groups alone, as updateWalk does, so it
    // names the insets that walk can reach.
    if (!t) return;
    if (GroupData* g = tData<GroupData>(t)) {
        for (int i = 0; g->items && i < g->nitems; ++i) collectInsets(g->items[i], del);
    } else if (t->type == INSET && t->data) {
        auto* d = static_cast<InsetData*>(t->data);
        if (insetKind(d) == INSET_LINKED || insetKind(d) == INSET_EMBEDDED) del->insets.push_back(d);
    }
}

// Walks source and saved side by side, turning document indices in saved into indices of the
// node's own arrays. When taking, both are the same thing, so source is altered too.
void updateWalk(GFX* gfx, thing* source, thing* saved, UndoNode* node, int take, int deep, UndoMapList* del) {
    if (!source || !saved) return;
    switch (source->type) {
        case GROUP: {
            GroupData* a = tData<GroupData>(source);
            GroupData* b = tData<GroupData>(saved);
            // Both counts bound the loop, so a copy with fewer items than its source is not read
            // past its end.
            for (int i = 0; a && b && a->items && b->items && i < a->nitems && i < b->nitems; ++i)
                updateWalk(gfx, a->items[i], b->items[i], node, take, deep, del);
            break;
        }
        case INSET: {
            auto* d = static_cast<InsetData*>(saved->data);
            // Link and embed entries move only with a taken thing; a copied inset keeps the index
            // and kind that tCopy gave it.
            if (!take || !d) break;
            int kind = insetKind(d);
            if (kind == INSET_LINKED)
                takeInsetEntry(gfx, d, kind, gfx->links, gfx->nlinks, node->savedLinks, node->linkCount,
                               gReduceLinked, del);
            else if (kind == INSET_EMBEDDED)
                takeInsetEntry(gfx, d, kind, gfx->embeds, gfx->nembeds, node->savedEmbeds, node->embedCount,
                               gReduceEmbed, del);
            break;
        }
        case IMAGE: {
            auto* d = static_cast<ImageData*>(saved->data);
            // Map 0 and numbers outside the table are left as they are: they get no entry in the
            // node.
            if (!d || d->cmap <= 0 || d->cmap >= gfx->ncmaps || !gfx->cmaps) break;
            const int map = d->cmap;
            // Two images of one thing may share a map: it moves into the node once.
            int entry = -1;
            // Each pair in seen is a document map and the node entry made for it. If two images
            // use map 4 and the first made entry 0, the second finds 0 here and adds nothing.
            for (auto& [docMap, nodeEntry] : del->seen)
                if (docMap == map) entry = nodeEntry;
            if (entry < 0) {
                entry = appendEntry(gfx, node->savedCmaps, node->cmapCount);
                if (entry < 0) break;
                del->seen.emplace_back(map, entry);
                if (take) {
                    // The colours change owner, and the emptied document slot stays in the table
                    // until deleteUndoMaps. Deleting it now would renumber maps that images later
                    // in the walk still name.
                    node->savedCmaps[entry] = gfx->cmaps[map];
                    gfx->cmaps[map] = Cmap{0, nullptr};
                    del->maps.push_back(map);
                } else {
                    copyCmap(gfx, &gfx->cmaps[map], &node->savedCmaps[entry]);
                }
            }
            if (take) {
                // Written once the maps are deleted, which renumbers what the page still holds.
                d->cmap = 0;
                // Node entries are stored one higher, so entry 0 is written as 1 and 0 keeps
                // meaning no map. restoreWalk takes the 1 off again.
                del->pendingRefs.emplace_back(&d->cmap, entry + 1);
            } else {
                d->cmap = entry + 1;
            }
            break;
        }
        case PLACEHOLDER:
            // tCopyForUndo passes deep as 0 for an empty prompt box. The saved placeholder then
            // stands without content, and its extents are computed again to match.
            if (!take && !deep) {
                if (PlaceholderData* p = tData<PlaceholderData>(saved)) p->content = nullptr;
                calcExtents(gfx, saved);
            }
            break;
        default:
            break;
    }
    // Chart numbers start at 1, so chart 3 reads charts[2]. A node has room for one frame: a
    // group's children are walked before this point, so the group's own chart, if it has one,
    // replaces theirs.
    if (source->chart > 0 && source->chart <= gfx->ncharts && gfx->charts)
        std::memcpy(node->chartFrame, gfx->charts[source->chart - 1].frameRect, sizeof node->chartFrame);
}

// Entries of a restore already given back, so that a map shared by two images returns once.
struct RestoreSeen {
    std::vector<std::pair<int, int>> maps;  // node entry, document index
};

// The reverse of updateWalk: each entry the thing names is appended to the document's table and
// the thing is given its new index there. Entries handed back are emptied in the node, which can
// then be released as usual.
void restoreWalk(GFX* gfx, UndoNode* node, thing* t, RestoreSeen* seen) {
    if (!t) return;
    if (GroupData* g = tData<GroupData>(t)) {
        for (int i = 0; g->items && i < g->nitems; ++i) restoreWalk(gfx, node, g->items[i], seen);
        return;
    }
    if (t->type == INSET && t->data) {
        auto* d = static_cast<InsetData*>(t->data);
        int kind = insetKind(d);
        if (kind == INSET_LINKED) {
            if (d->index < 0 || d->index >= node->linkCount || !node->savedLinks) {
                d->iflags &= ~INSET_KIND_BITS;  // names no entry: it must not name a document one
                return;
            }
            // The reference stays good across appendEntry because the array that grows is the
            // document's, not the node's.
            LinkInfo& e = node->savedLinks[d->index];
            int k = appendEntry(gfx, gfx->links, gfx->nlinks);
            if (k < 0) return;
            gfx->links[k] = e;
            // The document now owns these blocks. Left set, they would be freed by disposeLink
            // when clearUndoList releases the node.
            e.path = nullptr;
            e.inset.name = e.inset.text = nullptr;
            e.inset.data = nullptr;
            d->index = k;
        } else if (kind == INSET_EMBEDDED) {
            if (d->index < 0 || d->index >= node->embedCount || !node->savedEmbeds) {
                d->iflags &= ~INSET_KIND_BITS;
                return;
            }
            EmbedInfo& e = node->savedEmbeds[d->index];
            int k = appendEntry(gfx, gfx->embeds, gfx->nembeds);
            if (k < 0) return;
            gfx->embeds[k] = e;
            // As for links, the node's entry lets go of what the document's entry now owns.
            e.editPath = nullptr;
            e.data = nullptr;
            e.inset.name = e.inset.text = nullptr;
            e.inset.data = nullptr;
            d->index = k;
        }
        return;
    }
    if (t->type == IMAGE && t->data) {
        auto* d = static_cast<ImageData*>(t->data);
        // Saved maps are numbered from 1 in the thing, so anything lower means that there is none
        // to give back.
        if (d->cmap < 1) return;
        int entry = d->cmap - 1;
        // A second image on the same entry takes the document index the first one got. Without
        // this it would add the entry again, by then emptied.
        for (auto& [e, doc] : seen->maps)
            if (e == entry) {
                d->cmap = doc;
                return;
            }
        if (entry >= node->cmapCount || !node->savedCmaps) {
            d->cmap = 0;
            return;
        }
        // For example, cmap 2 names savedCmaps[1]; if addCmap returns 5, this image and any later
        // one holding 2 end up with 5.
        int doc = addCmap(gfx, &node->savedCmaps[entry]);
        node->savedCmaps[entry] = Cmap{0, nullptr};
        seen->maps.emplace_back(entry, doc);
        d->cmap = doc;
    }
}

// Whether anything but the thing being released still shows or keeps chart number n.
bool chartStillHeld(GFX* gfx, int n) {
    // A chart can be held in two ways, by a thing's own chart number or by the number kept in a
    // chart placeholder, so the visitor compares both. The number travels through the void pointer
    // because the callback captures nothing.
    return geVisitChartHolders(
        gfx,
        [](thing* t, void* number) {
            const int n = *static_cast<int*>(number);
            const int32_t* word = geChartPlaceholderNumber(t);
            return t->chart == n || (word && *word == n);
        },
        &n);
}

// Compares by identity and goes through placeholder content as well as group items, because a
// chart may point at a drawing deep inside the saved thing.
bool treeContains(thing* root, const thing* t) {
    if (!root || !t) return false;
    if (root == t) return true;
    if (PlaceholderData* p = tData<PlaceholderData>(root)) return treeContains(p->content, t);
    if (GroupData* g = tData<GroupData>(root))
        for (int i = 0; g->items && i < g->nitems; ++i)
            if (treeContains(g->items[i], t)) return true;
    return false;
}

// A chart record must not keep pointing at a drawing that is about to be freed.
void dropChartPointers(GFX* gfx, thing* saved) {
    for (int c = 0; gfx->charts && c < gfx->ncharts; ++c) {
        BgChart& ch = gfx->charts[c];
        if (ch.thing && treeContains(saved, ch.thing)) ch.thing = nullptr;
        if (ch.previousThing && treeContains(saved, ch.previousThing)) ch.previousThing = nullptr;
    }
}

// The order matters: the thing leaves the node first so that it does not count as a holder of its
// own chart, and everything that refers to it or that it refers to is cut off before it is freed.
void releaseSavedThing(GFX* gfx, UndoNode& u) {
    thing* t = u.savedThing;
    u.savedThing = nullptr;
    if (!t) return;
    // A template text's chart record goes with it unless something else still holds the number.
    // The thing counts charts from 1 and the list from 0.
    if ((t->flags & TEMPLATETEXT) && t->chart > 0 && !chartStillHeld(gfx, t->chart))
        grDeleteChartFromList(gfx, t->chart - 1);
    dropChartPointers(gfx, t);
    // The index words in a saved thing may name node entries, and read as document indices they
    // would hit unrelated maps or links. The node's entries are released separately by
    // clearUndoList.
    tClearListRefs(gfx, t);
    disposeThing(gfx, t, 1);
}

// On entry lines is still the source's array, shared through the structure copy; on return it is a
// new one, and the source is not changed.
void copyUndoHdrFtrLines(GFX* gfx, HdrFtrString*& lines, int count) {
    if (!lines || count <= 0) {
        lines = nullptr;
        return;
    }
    // Each line is a run of HDRFTR_LINE_STRINGS strings, so the array holds count times that many.
    size_t n = static_cast<size_t>(count) * HDRFTR_LINE_STRINGS;
    auto* copy = static_cast<HdrFtrString*>(gloc(gfx, sizeof(HdrFtrString) * n));
    std::memcpy(copy, lines, sizeof(HdrFtrString) * n);
    // After the memcpy both arrays point at the same texts. Each is duplicated, since the copy's
    // texts are freed with the undo node while the print record keeps its own.
    for (size_t i = 0; i < n; ++i) copy[i].text = geDupStr(gfx, lines[i].text);
    lines = copy;
}

// The header and footer lines of a copied print record get their own strings.
void copyUndoHdrFtrPage(GFX* gfx, HdrFtrPage* hf) {
    copyUndoHdrFtrLines(gfx, hf->hLines, hf->hLineCount);
    // The count is zeroed along with a missing array, so a loop over it has nothing to read.
    if (!hf->hLines) hf->hLineCount = 0;
    copyUndoHdrFtrLines(gfx, hf->fLines, hf->fLineCount);
    if (!hf->fLines) hf->fLineCount = 0;
}

}  // namespace

// One step is kept at a time: the previous one is released before the new kind is set. With undo
// switched off nothing happens here, not even the modified flag is set. Kind 0 empties the list
// and leaves the recorders idle.
void setUndo(GFX* gfx, int kind, int modified) {
    if (gfx->optionFlags & OF_NO_UNDO) return;
    if (modified) gr_set_doc_modify_flag(gfx);
    clearUndoList(gfx);
    gfx->undoKind = kind;
}

// Growing may move the whole array, so a node is known by its index and pointers to earlier nodes
// must be fetched again. Without an array the count is taken as 0, whatever it says.
int createUndoNode(GFX* gfx) {
    int n = gfx->undoCount > 0 && gfx->undoNodes ? gfx->undoCount : 0;
    auto* nodes =
        static_cast<UndoNode*>(regloc(gfx, gfx->undoNodes, sizeof(UndoNode) * (static_cast<size_t>(n) + 1)));
    if (!nodes) return -1;
    // Recorders fill in just the fields they need, and clearUndoList relies on the others being
    // zero.
    std::memset(&nodes[n], 0, sizeof(UndoNode));
    gfx->undoNodes = nodes;
    gfx->undoCount = n + 1;
    return n;
}

// The blank node still takes up a position in the list.
void incrementUndoCounter(GFX* gfx) {
    recorderNode(gfx);
}

void copyThingToUndoList(GFX* gfx, int position, thing* t) {
    int i = recorderNode(gfx);
    if (i >= 0) tCopyForUndo(gfx, t, i, position, position, 0);
}

void copyShiftedThingToUndoList(GFX* gfx, int position, int position2, thing* t) {
    int i = recorderNode(gfx);
    if (i >= 0) tCopyForUndo(gfx, t, i, position, position2, 0);
}

// The node takes t itself instead of a copy, and clearUndoList will dispose of it. While undo is
// off nothing is taken and t stays with the caller.
void addThingToUndoList(GFX* gfx, int position, thing* t) {
    int i = recorderNode(gfx);
    if (i >= 0) tCopyForUndo(gfx, t, i, position, position, 1);
}

void copyOutlineThingToUndoList(GFX* gfx, int segment, int charPos, int count, thing* t) {
    int i = recorderNode(gfx);
    if (i < 0) return;
    // The segment goes into pos and the character position into pos2.
    tCopyForUndo(gfx, t, i, segment, charPos, 0);
    gfx->undoNodes[i].textLength = count;
}

void slideSortercopyPageToUndoList(GFX* gfx, int index, page* pages) {
    int i = recorderNode(gfx);
    if (i < 0) return;
    UndoNode& u = gfx->undoNodes[i];
    u.pos = u.pos2 = index;
    u.savedPage = pages;
    // The node owns the array block but not what its pages hold, so clearUndoList frees the array
    // without clearing the pages.
    u.sharedPages = 1;
}

void copyCmapToUndoList(GFX* gfx, int map, Cmap* cmap) {
    int i = recorderNode(gfx);
    if (i < 0) return;
    UndoNode& u = gfx->undoNodes[i];
    u.pos = map;
    if (!cmap) return;
    int k = appendEntry(gfx, u.savedCmaps, u.cmapCount);
    if (k >= 0) copyCmap(gfx, cmap, &u.savedCmaps[k]);
}

// Takes over t and name as they are and copies the flags by value. name is later released with
// gfree, so it must be a block from the same allocator; with undo off both remain the caller's.
void addUDOtoUndoList(GFX* gfx, int index, thing* t, uint32_t* flags, uint16_t* name, int length) {
    int i = recorderNode(gfx);
    if (i < 0) return;
    tCopyForUndo(gfx, t, i, index, index, 1);
    UndoNode& u = gfx->undoNodes[i];
    u.savedFlags = flags ? *flags : 0;
    u.savedText = name;
    u.textLength = length;
}

void addFillInfoToUndoList(GFX* gfx, int index, UDFill* fill) {
    int i = recorderNode(gfx);
    if (i < 0) return;
    UndoNode& u = gfx->undoNodes[i];
    u.pos = index;
    if (!fill) return;
    auto* f = static_cast<UDFill*>(gloc(gfx, sizeof(UDFill)));
    if (!f) return;
    *f = *fill;
    // The structure copy shares the fill's pointers, so the name and then the bitmap are replaced
    // with the copy's own before the node gets it.
    f->name = copyChars(gfx, fill->name, fill->nameLength);
    // The size is bytes per row times rows: 4 bytes over 8 rows make 32. A height of 0 or less
    // gives no bitmap.
    size_t bytes = fill->height > 0 ? static_cast<size_t>(geFillRowBytes(fill)) * fill->height : 0;
    // Cleared first, so that an empty bitmap or a failed allocation does not leave the copy
    // holding the document's block.
    f->bitmap = nullptr;
    if (bytes && fill->bitmap) {
        f->bitmap = static_cast<uint8_t*>(gloc(gfx, bytes));
        if (f->bitmap) std::memcpy(f->bitmap, fill->bitmap, bytes);
    }
    u.savedFill = f;
    // The colours are copied into the node's first map entry, while the saved fill's cmapIndex
    // keeps the document's number.
    if (fill->cmapIndex > 0 && fill->cmapIndex < gfx->ncmaps && gfx->cmaps) {
        int k = appendEntry(gfx, u.savedCmaps, u.cmapCount);
        if (k >= 0) copyCmap(gfx, &gfx->cmaps[fill->cmapIndex], &u.savedCmaps[k]);
    }
}

void addLayerToUndoList(GFX* gfx, int index, layer* ly) {
    int i = recorderNode(gfx);
    if (i < 0) return;
    UndoNode& u = gfx->undoNodes[i];
    u.pos = index;
    if (!ly) return;
    auto* l = static_cast<layer*>(gloc(gfx, sizeof(layer)));
    if (!l) return;
    l->flags = ly->flags;
    // A negative length is stored as 0, in step with the empty string that copyChars makes of it.
    l->nameLength = ly->nameLength > 0 ? ly->nameLength : 0;
    l->name = copyChars(gfx, ly->name, l->nameLength);
    u.savedLayer = l;
}

void addTemplateInfoToUndoList(GFX* gfx, int position, int contentFlag) {
    int i = recorderNode(gfx);
    if (i < 0) return;
    gfx->undoNodes[i].pos = position;
    gfx->undoNodes[i].contentFlag = contentFlag;
}

void addPositionToUndoList(GFX* gfx, int position) {
    int i = recorderNode(gfx);
    if (i >= 0) gfx->undoNodes[i].pos = position;
}

void addCountToUndoList(GFX* gfx, int count) {
    int i = recorderNode(gfx);
    if (i >= 0) gfx->undoNodes[i].groupCount = count;
}

// The later position goes into pos and the earlier one into pos2.
void addShiftToUndoList(GFX* gfx, int after, int before) {
    int i = recorderNode(gfx);
    if (i < 0) return;
    gfx->undoNodes[i].pos = after;
    gfx->undoNodes[i].pos2 = before;
}

void addPageLayoutToUndoList(GFX* gfx, page* pg) {
    int i = recorderNode(gfx);
    // The node has been made by this point, so a null page still leaves a blank one in the list.
    if (i < 0 || !pg) return;
    int32_t* w = gfx->undoNodes[i].layoutWords;
    // Word 0 holds the layout and words 1 to 4 the four slot kinds.
    w[0] = pg->layout;
    for (int k = 0; k < 4; ++k) w[k + 1] = pg->slotKinds[k];
}

// The node takes the template over: clearUndoList clears and frees it.
void addTemplateToUndoList(GFX* gfx, Template* tmpl) {
    int i = recorderNode(gfx);
    if (i >= 0) gfx->undoNodes[i].savedTemplate = tmpl;
}

void copyPrintInfoToUndoList(GFX* gfx, PrintInfo* pi, int mode, int value) {
    int i = recorderNode(gfx);
    if (i < 0) return;
    UndoNode& u = gfx->undoNodes[i];
    // Mode and value are recorded even when there is no print record to copy.
    u.printMode = mode;
    u.printArg = value;
    if (!pi) return;
    auto* copy = static_cast<PrintInfo*>(gloc(gfx, sizeof(PrintInfo)));
    if (!copy) return;
    *copy = *pi;
    // Until this loop has run, the copy shares its header and footer lines with the original, and
    // geFreeHdrFtr will later free whatever the copy holds.
    for (HdrFtrPage& hf : copy->hdrFtr) copyUndoHdrFtrPage(gfx, &hf);
    u.savedPrintInfo = copy;
}

void copyPrintScaleInfoToUndoList(GFX* gfx, int mode, int value, const GRect* from, const GRect* to) {
    int i = recorderNode(gfx);
    if (i < 0) return;
    UndoNode& u = gfx->undoNodes[i];
    u.printMode = mode;
    u.printArg = value;
    // A missing rectangle leaves its four words zero, as the new node had them.
    if (from) {
        u.scaleFrom[0] = from->x0;
        u.scaleFrom[1] = from->y0;
        u.scaleFrom[2] = from->x1;
        u.scaleFrom[3] = from->y1;
    }
    if (to) {
        u.scaleTo[0] = to->x0;
        u.scaleTo[1] = to->y0;
        u.scaleTo[2] = to->x1;
        u.scaleTo[3] = to->y1;
    }
}

void tCopyForUndo(GFX* gfx, thing* t, int node, int position, int position2, int take) {
    if (node < 0 || node >= gfx->undoCount || !gfx->undoNodes) return;
    UndoNode* u = &gfx->undoNodes[node];
    // The positions are stored before anything can fail, so a null thing or a failed copy leaves a
    // node that still says where it belongs.
    u->pos2 = position2;
    u->pos = position;
    if (!t) return;
    int deep = 1;
    thing* saved = t;
    if (!take) {
        // A placeholder showing only its empty prompt box keeps nothing worth copying.
        if (PlaceholderData* p = tData<PlaceholderData>(t); p && p->content && p->content->type == TEXTBOX) {
            auto* tb = static_cast<TextBoxData*>(p->content->data);
            // A text box without items makes the copy shallow; one with a single item is copied in
            // full.
            if (!tb || tb->nitems <= 0) deep = 0;
        }
        saved = tCopy(gfx, t, deep, 0, 1, 0);
        if (!saved) return;
    }
    u->savedThing = saved;
    // The list gathers what must wait until the walk is over. Its pending writes point into the
    // saved thing, so deleteUndoMaps has to run while that thing exists.
    UndoMapList del;
    tUpdateUndoList(gfx, t, saved, u, take, deep, &del);
    deleteUndoMaps(gfx, &del);
}

void tUpdateUndoList(GFX* gfx, thing* source, thing* saved, UndoNode* node, int take, int deep,
                     UndoMapList* del) {
    // The insets are gathered before the walk because moving one entry renumbers those still to
    // come. On return maps and pendingRefs are still filled, and the caller must finish with
    // deleteUndoMaps.
    if (take) collectInsets(saved, del);
    updateWalk(gfx, source, saved, node, take, deep, del);
    del->insets.clear();
}

void deleteUndoMaps(GFX* gfx, UndoMapList* del) {
    // Each deletion lowers the indices above it, so the highest goes first.
    std::sort(del->maps.begin(), del->maps.end(), [](int a, int b) { return a > b; });
    // A map listed twice would, the second time, delete whichever map had moved into its place.
    // unique drops neighbours only, so it depends on the sort above.
    del->maps.erase(std::unique(del->maps.begin(), del->maps.end()), del->maps.end());
    // With maps 2 and 5, deleting 5 first leaves 2 where it was; the other way round, 5 would have
    // become 4.
    for (int map : del->maps) deleteCMap(gfx, map);
    del->maps.clear();
    // Writes the node's map numbers and puts back the inset kind bits, now that no renumbering can
    // mistake them for document indices.
    for (auto& [ref, value] : del->pendingRefs) *ref = value;
    del->pendingRefs.clear();
}

void tRestoreFromUndoList(GFX* gfx, UndoNode* node, thing* t) {
    if (!node) return;
    // Shared maps are recognised within one call, so images that share one must be restored as
    // parts of the same t.
    RestoreSeen seen;
    restoreWalk(gfx, node, t, &seen);
}

// Cuts the references without freeing the entries they name. Unlike the walks that move entries,
// it also goes into a placeholder's content.
void tClearListRefs(GFX* gfx, thing* t) {
    if (!t) return;
    if (t->type == IMAGE && t->data) {
        static_cast<ImageData*>(t->data)->cmap = 0;
    } else if (t->type == INSET && t->data) {
        static_cast<InsetData*>(t->data)->iflags &= ~INSET_KIND_BITS;
    } else if (PlaceholderData* p = tData<PlaceholderData>(t)) {
        tClearListRefs(gfx, p->content);
    } else if (GroupData* g = tData<GroupData>(t)) {
        for (int i = 0; g->items && i < g->nitems; ++i) tClearListRefs(gfx, g->items[i]);
    }
}

// Frees whatever the nodes still own; entries that went back to the document were emptied by
// restoreWalk. undoKind is left alone, so the step stays open for recorders until setUndo changes
// it.
void clearUndoList(GFX* gfx) {
    for (int i = 0; gfx->undoNodes && i < gfx->undoCount; ++i) {
        UndoNode& u = gfx->undoNodes[i];
        releaseSavedThing(gfx, u);
        for (int k = 0; u.savedLinks && k < u.linkCount; ++k) disposeLink(gfx, &u.savedLinks[k]);
        gfree(gfx, u.savedLinks);
        u.savedLinks = nullptr;
        u.linkCount = 0;
        for (int k = 0; u.savedEmbeds && k < u.embedCount; ++k) disposeEmbed(gfx, &u.savedEmbeds[k]);
        gfree(gfx, u.savedEmbeds);
        u.savedEmbeds = nullptr;
        u.embedCount = 0;
        if (u.cmapCount > 0 && u.savedCmaps)
            for (int k = 0; k < u.cmapCount; ++k) freeCmap(gfx, &u.savedCmaps[k]);
        gfree(gfx, u.savedCmaps);
        u.savedCmaps = nullptr;
        u.cmapCount = 0;
        if (u.savedLayer) {
            gfree(gfx, u.savedLayer->name);
            gfree(gfx, u.savedLayer);
            u.savedLayer = nullptr;
        }
        if (u.savedFill) {
            gfree(gfx, u.savedFill->name);
            gfree(gfx, u.savedFill->bitmap);
            gfree(gfx, u.savedFill);
            u.savedFill = nullptr;
        }
        if (u.savedPrintInfo) {
            // Frees the header and footer strings that copyPrintInfoToUndoList duplicated, before
            // the record that leads to them.
            geFreeHdrFtr(gfx, u.savedPrintInfo);
            gfree(gfx, u.savedPrintInfo);
            u.savedPrintInfo = nullptr;
        }
        if (u.savedPage) {
            if (!u.sharedPages) gClearPage(gfx, u.savedPage, 1);
            gfree(gfx, u.savedPage);
            u.savedPage = nullptr;
        }
        gfree(gfx, u.savedText);
        u.savedText = nullptr;
        if (u.savedTemplate) {
            gClearTemplate(gfx, u.savedTemplate);
            gfree(gfx, u.savedTemplate);
            u.savedTemplate = nullptr;
        }
    }
    gfx->undoCount = 0;
    gfree(gfx, gfx->undoNodes);
    gfx->undoNodes = nullptr;
}

void reverseUndoList(GFX* gfx) {
    int n = gfx->undoCount;
    if (!gfx->undoNodes) return;
    // Stopping at the middle keeps pairs from being swapped back. With 5 nodes, 4 and 3 change
    // places with 0 and 1 and node 2 is skipped; with 4 nodes, 3 and 2 change with 0 and 1.
    for (int i = n - 1; i >= n / 2; --i) {
        int j = n - 1 - i;
        if (i == j) continue;
        // The nodes are swapped as plain structures, so what they own moves along and nothing is
        // copied or freed.
        UndoNode tmp = gfx->undoNodes[i];
        gfx->undoNodes[i] = gfx->undoNodes[j];
        gfx->undoNodes[j] = tmp;
    }
}

void reduceRefCountInUndoList(GFX* gfx, int kind, int index) {
    for (int i = gfx->undoCount - 1; gfx->undoNodes && i >= 0; --i) {
        UndoNode& u = gfx->undoNodes[i];
        // The pages of a shared page array are the document's, renumbered with the document.
        if (u.savedPage && !u.sharedPages) reduceRefCountInPage(gfx, u.savedPage, kind, index);
    }
}

int geUndoIsActive(GFX* gfx) {
    // Pixel editing keeps its own undo state, so while that mode is on the document's step is not
    // consulted.
    if (gfx->modeFlags & MF_PIXEL_EDIT) return pxundoCode(gfx, gfx->pixed) ? 1 : 0;
    return gfx->undoKind != 0 ? 1 : 0;
}
