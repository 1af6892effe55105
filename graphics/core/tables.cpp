// The document's shared tables (linked, embedded and clip-art entries): freeing an entry,
// removing it, and renumbering every stored reference to the later entries.
#include "core/tables.h"

#include <string.h>

#include "core/chartrecord.h"
#include "core/children.h"
#include "core/colormaps.h"
#include "core/copy.h"
#include "core/groups.h"
#include "core/insettables.h"
#include "core/memory.h"
#include "core/undolist.h"
#include "kv/data.h"

namespace {

// The inset data value of a table entry goes with the entry. A plain copy that never passed the
// inset macro is not the macro's to release, but it is still the entry's and is freed here.
void releaseInsetValue(GFX* gfx, InsetDesc* d) {
    if (!d->data) return;
    if (d->iflags & 2u)
        KvTaskFreeData(gfx->pid, d->data);
    else
        grDestroyInsetData(gfx, d->data);
    d->data = nullptr;
}

void freeInsetStrings(GFX* gfx, InsetDesc* d) {
    gfree(gfx, d->name);
    gfree(gfx, d->text);
    d->name = d->text = nullptr;
}

// Removes entry i of a table of records of size `size`: later entries move down, the count
// drops and the array shrinks (an emptied table holds no array).
bool removeEntry(void** array, int32_t* count, size_t size, int i) {
    if (i < 0 || i >= *count || !*array) return false;
    char* a = static_cast<char*>(*array);
    memmove(a + size * i, a + size * (i + 1), size * (*count - i - 1));
    (*count)--;
    return true;
}

void shrink(GFX* gfx, void** array, int32_t count, size_t size) {
    if (count <= 0) {
        gfree(gfx, *array);
        *array = nullptr;
    } else {
        *array = regloc(gfx, *array, size * count);
    }
}

// A stored 0-based index into a table from which entry i was removed: only references to later
// entries move, so no holder ends up naming a different entry than before.
void lowerAbove(int32_t* ref, int i) {
    if (*ref > i) (*ref)--;
}

// A page's two sound records: the page's own and that of its build settings.
void reduceSoundRecord(uint32_t flags, int32_t* entry, int kind, int i) {
    int source = (flags >> 1) & 3;
    if ((kind == REF_LINK && source == 1) || (kind == REF_EMBED && source == 2)) lowerAbove(entry, i + 1);
}

}  // namespace

void disposeLink(GFX* gfx, LinkInfo* link) {
    gfree(gfx, link->path);
    link->path = nullptr;
    freeInsetStrings(gfx, &link->inset);
    releaseInsetValue(gfx, &link->inset);
}

void disposeEmbed(GFX* gfx, EmbedInfo* embed) {
    // The edit-file path is the entry's own (copies duplicate it).
    gfree(gfx, embed->editPath);
    embed->editPath = nullptr;
    gfree(gfx, embed->data);
    embed->data = nullptr;
    freeInsetStrings(gfx, &embed->inset);
    releaseInsetValue(gfx, &embed->inset);
}

void disposeCart(GFX* gfx, CartInfo* cart) {
    gfree(gfx, cart->bytes);
    cart->bytes = nullptr;
    gfree(gfx, cart->path);
    cart->path = nullptr;
    freeInsetStrings(gfx, &cart->info);
    releaseInsetValue(gfx, &cart->info);
}

void gReduceLinked(GFX* gfx, int i) {
    if (!removeEntry(reinterpret_cast<void**>(&gfx->links), &gfx->nlinks, sizeof(LinkInfo), i)) return;
    compressRefCount(gfx, REF_LINK, i);
    shrink(gfx, reinterpret_cast<void**>(&gfx->links), gfx->nlinks, sizeof(LinkInfo));
}

void gReduceEmbed(GFX* gfx, int i) {
    if (!removeEntry(reinterpret_cast<void**>(&gfx->embeds), &gfx->nembeds, sizeof(EmbedInfo), i)) return;
    compressRefCount(gfx, REF_EMBED, i);
    shrink(gfx, reinterpret_cast<void**>(&gfx->embeds), gfx->nembeds, sizeof(EmbedInfo));
}

void gReduceCart(GFX* gfx, int i) {
    if (!removeEntry(reinterpret_cast<void**>(&gfx->carts), &gfx->ncarts, sizeof(CartInfo), i)) return;
    compressRefCount(gfx, REF_CART, i);
    shrink(gfx, reinterpret_cast<void**>(&gfx->carts), gfx->ncarts, sizeof(CartInfo));
}

void reduceRefCount(GFX* gfx, thing* t, int kind, int i) {
    if (!t || !t->data) return;
    switch (t->type) {
        case PLACEHOLDER: {
            auto* d = static_cast<PlaceholderData*>(t->data);
            if (d->build) {
                int source = buildSoundKind(d->build);
                if ((kind == REF_EMBED && source == 2) || (kind == REF_LINK && source == 1))
                    lowerAbove(&buildWords(d->build)[BUILD_SOUND_WORD], i + 1);
            }
            if (kind == REF_CART && d->kind == 3) lowerAbove(&d->pref, i);
            break;
        }
        case INSET: {
            auto* d = static_cast<InsetData*>(t->data);
            int k = insetKind(d);
            if ((kind == REF_EMBED && k == INSET_EMBEDDED) || (kind == REF_LINK && k == INSET_LINKED))
                lowerAbove(&d->index, i);
            break;
        }
        case IMAGE: {
            auto* d = static_cast<ImageData*>(t->data);
            if (kind == REF_CMAP && d->cmap > 0) lowerAbove(&d->cmap, i);
            break;
        }
        default:
            break;
    }
    // A placeholder's content can hold references of its own whatever the placeholder holds.
    geForEachChild(t, CHILDREN_GROUP | CHILDREN_PLACEHOLDER,
                   [&](thing* c) { reduceRefCount(gfx, c, kind, i); });
}

void reduceRefCountInPage(GFX* gfx, page* pg, int kind, int i) {
    if (GroupData* g = tData<GroupData>(&pg->root))
        for (int k = 0; g->items && k < g->nitems; k++) reduceRefCount(gfx, g->items[k], kind, i);
    reduceRefCount(gfx, pg->notes, kind, i);
}

namespace {

bool treeHolds(const thing* root, const thing* target) {
    if (!root) return false;
    if (root == target) return true;
    return geForEachChild(root, CHILDREN_GROUP | CHILDREN_PLACEHOLDER,
                          [&](thing* c) { return treeHolds(c, target); });
}

bool pageHolds(const page* pg, const thing* target) {
    return treeHolds(&pg->root, target) || treeHolds(pg->notes, target);
}

// Whether the renumbering already reaches the thing through the document's pages, parts or
// masters, or must leave it alone because it sits in the undo list (whose saved pages are
// renumbered there and whose saved things keep their references in their node).
bool renumberedElsewhere(GFX* gfx, const thing* t) {
    for (int p = 0; gfx->pages && p < gfx->pageCount; p++)
        if (pageHolds(&gfx->pages[p], t)) return true;
    for (int p = 0; gfx->parts && p < gfx->nparts; p++)
        if (treeHolds(gfx->parts[p].thing, t)) return true;
    if (const Template* tm = gfx->tmpl) {
        for (int p = 0; tm->savedPages && p < tm->savedPageCount; p++)
            if (pageHolds(&tm->savedPages[p], t)) return true;
        const page* masters[] = {&tm->slideMaster, &tm->handoutMaster, &tm->outlineMaster, &tm->notesMaster,
                                 tm->titleMaster};
        for (const page* pg : masters)
            if (pg && pageHolds(pg, t)) return true;
    }
    for (int n = 0; gfx->undoNodes && n < gfx->undoCount; n++) {
        const UndoNode& u = gfx->undoNodes[n];
        if (treeHolds(u.savedThing, t)) return true;
        if (u.savedPage && !u.sharedPages && pageHolds(u.savedPage, t)) return true;
    }
    return false;
}

}  // namespace

// A chart's drawing normally stands on a page and is renumbered there; only a drawing that no
// other walk reaches is renumbered here, so no reference is lowered twice.
void reduceRefCountInCharts(GFX* gfx, int kind, int i) {
    for (int c = 0; gfx->charts && c < gfx->ncharts; c++) {
        thing* t = gfx->charts[c].thing;
        if (t && !renumberedElsewhere(gfx, t)) reduceRefCount(gfx, t, kind, i);
    }
}

void compressRefCount(GFX* gfx, int kind, int i) {
    for (int p = 0; gfx->pages && p < gfx->pageCount; p++) {
        page* pg = &gfx->pages[p];
        reduceRefCountInPage(gfx, pg, kind, i);
        reduceSoundRecord(pg->audioFlags, &pg->audioLink, kind, i);
        reduceSoundRecord(pg->buildSettings.audioFlags, &pg->buildSettings.audioEntry, kind, i);
    }
    for (int p = 0; gfx->parts && p < gfx->nparts; p++) reduceRefCount(gfx, gfx->parts[p].thing, kind, i);
    if (Template* tm = gfx->tmpl) {
        // The save area may hold the document's own page array, already visited above.
        for (int p = 0; tm->savedPages && tm->savedPages != gfx->pages && p < tm->savedPageCount; p++)
            reduceRefCountInPage(gfx, &tm->savedPages[p], kind, i);
        page* masters[] = {&tm->slideMaster, &tm->handoutMaster, &tm->outlineMaster, &tm->notesMaster,
                           tm->titleMaster};
        for (page* pg : masters)
            if (pg) reduceRefCount(gfx, &pg->root, kind, i);
    }
    if (kind == REF_CMAP) {
        for (int f = 0; gfx->fills && f < gfx->nfills; f++) reduceCmapRefInFills(gfx, &gfx->fills[f], i);
        reduceRefCountInCharts(gfx, kind, i);
    }
    reduceRefCountInUndoList(gfx, kind, i);
}
