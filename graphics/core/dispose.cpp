// Freeing things and what they own, removing shared table entries with the renumbering of the
// references to later entries, unique part names, and emptying a document.
#include "core/dispose.h"

#include <ctype.h>
#include <string.h>

#include "builtins/builtins.h"
#include "chart/chart.h"
#include "commands/commands.h"
#include "commands/undo.h"
#include "core/children.h"
#include "core/colormaps.h"
#include "core/copy.h"
#include "core/memory.h"
#include "core/units.h"
#include "kv/data.h"
#include "kv/images.h"

namespace {

GroupData* groupOf(const thing* t) {
    return t && t->type == GROUP ? static_cast<GroupData*>(t->data) : nullptr;
}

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

void freeHdrFtrLines(GFX* gfx, HdrFtrString* lines, int count) {
    if (!lines) return;
    for (int i = 0; i < count * HDRFTR_LINE_STRINGS; i++) gfree(gfx, lines[i].text);
    gfree(gfx, lines);
}

// Takes a thing out of the slot that holds it, for disposal.
thing* detach(thing*& slot) {
    thing* t = slot;
    slot = nullptr;
    return t;
}

void disposeGroupItems(GFX* gfx, GroupData* d, int deep) {
    if (!d) return;
    // Each entry is emptied as it goes: a renumbering that a disposed inset starts may still
    // walk this group.
    if (deep)
        for (int i = 0; d->items && i < d->nitems; i++) disposeThing(gfx, detach(d->items[i]), 1);
    gfree(gfx, d->items);
    d->items = nullptr;
    d->nitems = 0;
}

}  // namespace

GE_EXPORT void disposePaths(GFX* gfx, int n, Path* paths) {
    if (!paths) return;
    for (int i = 0; i < n; i++) {
        gfree(gfx, paths[i].pts);
        if (paths[i].nctl > 0) gfree(gfx, paths[i].ctl);
    }
    gfree(gfx, paths);
}

void disposeTransform(GFX* gfx, transform* x) {
    if (x->npts1 && x->pts1) gfree(gfx, x->pts1);
    if (x->npts2 && x->pts2) gfree(gfx, x->pts2);
    x->npts1 = x->npts2 = 0;
    x->pts1 = x->pts2 = nullptr;
}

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

void disposeInset(GFX* gfx, thing* inset) {
    auto* d = static_cast<InsetData*>(inset->data);
    if (!d) return;
    int k = insetKind(d);
    if (k == INSET_LINKED && d->index >= 0 && d->index < gfx->nlinks) {
        disposeLink(gfx, &gfx->links[d->index]);
        gReduceLinked(gfx, d->index);
    } else if (k == INSET_EMBEDDED && d->index >= 0 && d->index < gfx->nembeds) {
        disposeEmbed(gfx, &gfx->embeds[d->index]);
        gReduceEmbed(gfx, d->index);
    }
    d->index = 0;
}

int tCheckImageInUse(GFX* gfx, const thing* t, const thing* image, int map) {
    if (!t) return 0;
    if (t->type == IMAGE && t != image && t->data && static_cast<const ImageData*>(t->data)->cmap == map)
        return 1;
    return geForEachChild(t, CHILDREN_GROUP | CHILDREN_PLACEHOLDER,
                          [&](thing* c) { return tCheckImageInUse(gfx, c, image, map) != 0; })
               ? 1
               : 0;
}

int grCheckImageInPage(GFX* gfx, const page* pg, const thing* image, int map) {
    if (const GroupData* g = groupOf(&pg->root))
        for (int i = 0; g->items && i < g->nitems; i++)
            if (tCheckImageInUse(gfx, g->items[i], image, map)) return 1;
    return tCheckImageInUse(gfx, pg->notes, image, map);
}

void disposeCMap(GFX* gfx, thing* image) {
    if (!image || image->type != IMAGE || !image->data) return;
    int map = static_cast<ImageData*>(image->data)->cmap;
    if (map <= 0 || map >= gfx->ncmaps) return;
    for (int p = 0; gfx->pages && p < gfx->pageCount; p++)
        if (grCheckImageInPage(gfx, &gfx->pages[p], image, map)) return;
    for (int p = 0; gfx->parts && p < gfx->nparts; p++)
        if (tCheckImageInUse(gfx, gfx->parts[p].thing, image, map)) return;
    // Images on the masters and on pages parked while a master view is open share maps too.
    if (Template* tm = gfx->tmpl) {
        const page* masters[] = {&tm->slideMaster, &tm->handoutMaster, &tm->outlineMaster, &tm->notesMaster,
                                 tm->titleMaster};
        for (const page* pg : masters)
            if (pg && grCheckImageInPage(gfx, pg, image, map)) return;
        for (int p = 0; tm->savedPages && p < tm->savedPageCount; p++)
            if (grCheckImageInPage(gfx, &tm->savedPages[p], image, map)) return;
    }
    deleteCMap(gfx, map);
}

GE_EXPORT void disposeThing(GFX* gfx, thing* t, int deep) {
    if (!t) return;
    switch (t->type) {
        case TEXTBOX:
            if (auto* d = static_cast<TextBoxData*>(t->data)) {
                disposeTransform(gfx, &d->xform);
                for (int i = 0; d->items && i < d->nitems; i++) disposeThing(gfx, detach(d->items[i]), 1);
                gfree(gfx, d->items);
                d->items = nullptr;
                d->nitems = 0;
            }
            break;
        case IMAGE:
            if (auto* d = static_cast<ImageData*>(t->data)) {
                disposeTransform(gfx, &d->xform);
                gfree(gfx, d->pixels);
                gfree(gfx, d->mask);
                d->pixels = d->mask = nullptr;
                for (void*& im : d->javaimages) {
                    if (im) free_java_image(im);
                    im = nullptr;
                }
                for (void*& im : d->sysimages) {
                    if (im) free_sys_image(im, gfx->pid);
                    im = nullptr;
                }
                gfree(gfx, d->ps);
                d->ps = nullptr;
                disposeCMap(gfx, t);
            }
            break;
        case TEXT:
            if (auto* d = static_cast<TextData*>(t->data)) {
                gfree(gfx, d->chars);
                d->chars = nullptr;
            }
            break;
        case GROUP:
            disposeGroupItems(gfx, static_cast<GroupData*>(t->data), deep);
            break;
        case RECT:
            if (auto* d = static_cast<RectData*>(t->data)) {
                disposeThing(gfx, detach(d->textbox), 1);
                disposeThing(gfx, detach(d->owned), 1);
            }
            break;
        case ELL:
        case ELL2:
            if (auto* d = static_cast<EllData*>(t->data)) disposeThing(gfx, detach(d->textbox), 1);
            break;
        case INSET:
            disposeInset(gfx, t);
            break;
        case PLACEHOLDER:
            if (auto* d = static_cast<PlaceholderData*>(t->data)) {
                if (deep) disposeThing(gfx, detach(d->content), 1);
                if (d->build) {
                    int kind = buildSoundKind(d->build);
                    int entry = buildWords(d->build)[BUILD_SOUND_WORD] - 1;
                    if (kind == 1 && entry >= 0 && entry < gfx->nlinks) {
                        disposeLink(gfx, &gfx->links[entry]);
                        gReduceLinked(gfx, entry);
                    } else if (kind == 2 && entry >= 0 && entry < gfx->nembeds) {
                        disposeEmbed(gfx, &gfx->embeds[entry]);
                        gReduceEmbed(gfx, entry);
                    }
                    gfree(gfx, d->build);
                    d->build = nullptr;
                }
            }
            break;
        default:
            break;
    }
    gfree(gfx, t->data);
    t->data = nullptr;
    if (t->npaths) disposePaths(gfx, t->npaths, t->paths);
    t->paths = nullptr;
    t->npaths = 0;
    if (t->clip) {
        disposePaths(gfx, t->clip->npaths, t->clip->paths);
        gfree(gfx, t->clip);
        t->clip = nullptr;
    }
    gfree(gfx, t);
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
    if (GroupData* g = groupOf(&pg->root))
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

int udo_name_in_use(GFX* gfx, const uint16_t* name, int len, int* index) {
    if (len <= 0) return 0;
    for (int p = 0; gfx->parts && p < gfx->nparts; p++) {
        const part& pt = gfx->parts[p];
        if (pt.nameLength == len && pt.name && memcmp(pt.name, name, sizeof(uint16_t) * len) == 0) {
            *index = p;
            return 1;
        }
    }
    return 0;
}

int all_digits(GFX*, const uint16_t* text, int len) {
    for (int i = 0; i < len; i++)
        if (!isdigit(text[i] & 0xff)) return 0;
    return 1;
}

GE_EXPORT int geVerifyPNameCollision(GFX* gfx, part* entry) {
    int len = entry->name && entry->nameLength > 0 ? entry->nameLength : 0;
    if (all_digits(gfx, entry->name, len)) {
        static const uint16_t prefix[4] = {'p', 'a', 'r', 't'};
        auto* name = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (len + 5)));
        memcpy(name, prefix, sizeof prefix);
        if (len) memcpy(name + 4, entry->name, sizeof(uint16_t) * len);
        name[len + 4] = 0;
        gfree(gfx, entry->name);
        entry->name = name;
        entry->nameLength = len = len + 4;
    }
    // The entry itself may already be in the list: it never counts as a clash with itself.
    for (;;) {
        int clash = 0;
        for (int p = 0; gfx->parts && p < gfx->nparts; p++) {
            const part& pt = gfx->parts[p];
            if (&pt != entry && pt.nameLength == len && pt.name &&
                memcmp(pt.name, entry->name, sizeof(uint16_t) * len) == 0) {
                clash = 1;
                break;
            }
        }
        if (!clash) break;
        entry->name = static_cast<uint16_t*>(regloc(gfx, entry->name, sizeof(uint16_t) * (len + 2)));
        entry->name[len] = '+';
        entry->name[len + 1] = 0;
        entry->nameLength = ++len;
    }
    return 0;
}

GE_EXPORT int isRectForm(GFX*, const GPoint* p) {
    if (p[4].x != p[0].x || p[4].y != p[0].y) return 0;
    if (p[0].x == p[3].x && p[1].x == p[2].x && p[0].y == p[1].y && p[2].y == p[3].y) return 1;
    if (p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y) return 1;
    return 0;
}

void geFreeHdrFtrPage(GFX* gfx, HdrFtrPage* hf) {
    freeHdrFtrLines(gfx, hf->hLines, hf->hLineCount);
    freeHdrFtrLines(gfx, hf->fLines, hf->fLineCount);
    hf->hDistance = hf->fDistance = 250;
    hf->hLineCount = hf->fLineCount = 0;
    hf->hLines = hf->fLines = nullptr;
}

void geFreeHdrFtr(GFX* gfx, PrintInfo* pi) {
    pi->hdrFtrFlags &= ~7u;
    static const int order[HF_COUNT] = {0, 2, 1, 3, 4};
    for (int k : order) geFreeHdrFtrPage(gfx, &pi->hdrFtr[k]);
}

namespace {

template <typename T>
void freeAndClear(GFX* gfx, T*& block) {
    gfree(gfx, block);
    block = nullptr;
}

void freeNumberFormat(GFX* gfx, BgNumberFormat* f) {
    freeAndClear(gfx, f->PREFIX);
    freeAndClear(gfx, f->SUFFIX);
    freeAndClear(gfx, f->AM_STR);
    freeAndClear(gfx, f->PM_STR);
    freeAndClear(gfx, f->TRUE_STR);
    freeAndClear(gfx, f->FALSE_STR);
}

void freeStrings(GFX* gfx, char**& strs, int n) {
    if (!strs) return;
    for (int i = 0; i < n; i++) gfree(gfx, strs[i]);
    freeAndClear(gfx, strs);
}

void freeAxes(GFX* gfx, BgChart* chart, BgAxis*& axes, int32_t& n) {
    for (int i = 0; axes && i < n; i++) geFreeChartAxis(gfx, chart, &axes[i]);
    freeAndClear(gfx, axes);
    n = 0;
}

// The children of an element, each freed with its own tree.
void freeChildren(GFX* gfx, BgElement* e) {
    if (!e->children) return;
    for (int i = 0; i < e->count; i++) bgFreeItem(gfx, e->children[i]);
    freeAndClear(gfx, e->children);
}

}  // namespace

void geFreeChartAxis(GFX* gfx, BgChart*, BgAxis* axis) {
    if (!axis) return;
    freeAndClear(gfx, axis->stackIds);
    axis->nStacks = 0;
    freeAndClear(gfx, axis->LABEL);
    freeAndClear(gfx, axis->TIK_FLAGS);
    if (axis->nLabels > 0) freeStrings(gfx, axis->TIK_LABELS, axis->nLabels);
    freeAndClear(gfx, axis->TIK_LABELS);
    axis->nLabels = 0;
    freeNumberFormat(gfx, &axis->TIK_FORMAT);
}

void geFreeChartGroup(GFX* gfx, BgChart*, BgGroup* group) {
    if (!group) return;
    freeAndClear(gfx, group->CUSTOM_PART_NAME);
    freeAndClear(gfx, group->LEGEND_STRING);
    freeNumberFormat(gfx, &group->LABEL_FORMAT);
    for (int d = 0; group->DATA && d < group->nData; d++) gfree(gfx, group->DATA[d].LABEL_STRING);
    freeAndClear(gfx, group->DATA);
    group->nData = 0;
}

// A leaf's text and an inner node's children are both released, whatever the kind and count
// say, so an element read with an odd count frees what it holds once and leaks nothing.
void bgFreeItem(GFX* gfx, BgElement* e) {
    if (!e) return;
    gfree(gfx, e->string);
    freeChildren(gfx, e);
    gfree(gfx, e);
}

void bgFreePart(GFX* gfx, BgPart* part) {
    if (!part) return;
    gfree(gfx, part->element.string);
    freeChildren(gfx, &part->element);
    gfree(gfx, part->name);
    gfree(gfx, part);
}

void bgFreeDataSheet(GFX* gfx, BgSheet* sheet, int orientation) {
    if (!sheet) return;
    freeStrings(gfx, sheet->firstHeadings, orientation == 1 ? sheet->nColumns : sheet->nRows);
    freeStrings(gfx, sheet->secondHeadings, orientation == 1 ? sheet->nRows : sheet->nColumns);
    for (int r = 0; sheet->cells && r < sheet->nRows; r++) {
        BgCell** row = sheet->cells[r];
        for (int c = 0; row && c < sheet->nColumns; c++) {
            if (row[c] && row[c]->kind == CELL_TEXT) gfree(gfx, row[c]->text);
            gfree(gfx, row[c]);
        }
        gfree(gfx, row);
    }
    gfree(gfx, sheet->cells);
    gfree(gfx, sheet->widths);
    for (int i = 0; sheet->parts && i < sheet->nParts; i++) bgFreePart(gfx, sheet->parts[i]);
    gfree(gfx, sheet->parts);
    gfree(gfx, sheet);
}

void geFreeChart(GFX* gfx, BgChart* chart) {
    if (!chart) return;
    freeAxes(gfx, chart, chart->xAxes, chart->nXAxes);
    freeAxes(gfx, chart, chart->yAxes, chart->nYAxes);
    freeAxes(gfx, chart, chart->zAxes, chart->nZAxes);
    freeAndClear(gfx, chart->oldGroups);
    chart->nOldGroups = 0;
    for (int g = 0; chart->groups && g < chart->nGroups; g++) geFreeChartGroup(gfx, chart, &chart->groups[g]);
    freeAndClear(gfx, chart->groups);
    chart->nGroups = 0;
    freeAndClear(gfx, chart->legendTitle);
    freeAndClear(gfx, chart->title);
    freeAndClear(gfx, chart->subtitle);
    freeAndClear(gfx, chart->footer);
    bgFreeDataSheet(gfx, chart->sheet, chart->sheetOrientation);
    chart->sheet = nullptr;
}

GE_EXPORT void gClearPage(GFX* gfx, page* pg, int deleteCharts) {
    if (!pg) return;
    if (pg->nlayers > 0 && pg->layers)
        for (int i = 0; i < pg->nlayers; i++) gfree(gfx, pg->layers[i].name);
    gfree(gfx, pg->layers);
    pg->layers = nullptr;
    pg->nlayers = 0;
    gfree(gfx, pg->attached);
    pg->attached = nullptr;
    pg->attachedSize = 0;
    disposeThing(gfx, detach(pg->notes), 1);
    if (GroupData* g = static_cast<GroupData*>(pg->root.data)) {
        while (g->items && g->nitems > 0) {
            // The item being cleared is out of the list before anything renumbers the list.
            thing* it = detach(g->items[--g->nitems]);
            if (deleteCharts && it && it->type == PLACEHOLDER && it->data) {
                auto* d = static_cast<PlaceholderData*>(it->data);
                if (d->kind == 4 && d->pref > 0) grDeleteChartFromList(gfx, d->pref - 1);
            }
            disposeThing(gfx, it, 1);
        }
        gfree(gfx, g->items);
        gfree(gfx, g);
    }
    if (pg->root.npaths) disposePaths(gfx, pg->root.npaths, pg->root.paths);
    if (pg->root.clip) {
        disposePaths(gfx, pg->root.clip->npaths, pg->root.clip->paths);
        gfree(gfx, pg->root.clip);
    }
    memset(&pg->root, 0, sizeof pg->root);
    gfree(gfx, pg->buildList);
    pg->buildList = nullptr;
    pg->buildCount = 0;
    // The override's lines and the scheme's custom colours belong to the page as well.
    if (pg->hdrFtr) {
        geFreeHdrFtrPage(gfx, pg->hdrFtr);
        gfree(gfx, pg->hdrFtr);
        pg->hdrFtr = nullptr;
    }
    gfree(gfx, pg->scheme.customColors);
    pg->scheme.customColors = nullptr;
    pg->scheme.customCount = 0;
}

void gClearTemplate(GFX* gfx, Template* tm) {
    if (!tm) return;
    gClearPage(gfx, &tm->slideMaster, 0);
    gClearPage(gfx, &tm->handoutMaster, 0);
    gClearPage(gfx, &tm->outlineMaster, 0);
    gClearPage(gfx, &tm->notesMaster, 0);
    // Every record is out of the master record before it is cleared: a renumbering started by
    // a disposed inset walks the master record.
    if (page* further = tm->titleMaster) {
        tm->titleMaster = nullptr;
        gClearPage(gfx, further, 0);
        gfree(gfx, further);
    }
    if (Pagelist* list = tm->savedPageList) {
        tm->savedPageList = nullptr;
        disposeThing(gfx, detach(list->group), 1);
        gfree(gfx, list);
    }
    while (tm->savedPages && tm->savedPageCount > 0) {
        tm->savedPageCount--;
        gClearPage(gfx, &tm->savedPages[tm->savedPageCount], 0);
    }
    gfree(gfx, tm->savedPages);
    memset(tm, 0, sizeof *tm);
}

GE_EXPORT void clearGE(GFX* gfx) {
    if (gfx->docKind == DOC_PRESENTATION && gfx->viewMode != VIEW_SLIDES)
        grSwitchPresentationMode(gfx, VIEW_SLIDES);
    if (Template* tm = gfx->tmpl) {
        // The document's own pages and page list are cleared below, not with the masters: a
        // master page shown as the paint list hands back the parked pages, and a save area that
        // only repeats the document's own array is let go.
        const char* inside = reinterpret_cast<const char*>(gfx->pages);
        bool masterShown =
            (inside >= reinterpret_cast<const char*>(tm) && inside < reinterpret_cast<const char*>(tm + 1)) ||
            (gfx->pages && gfx->pages == tm->titleMaster);
        if (masterShown) {
            gfx->pages = tm->savedPages;
            gfx->pageCount = tm->savedPages ? tm->savedPageCount : 0;
            gfx->pageList = tm->savedPageList;
            tm->savedPages = nullptr;
            tm->savedPageList = nullptr;
            tm->savedPageCount = 0;
        }
        if (tm->savedPages == gfx->pages) {
            tm->savedPages = nullptr;
            tm->savedPageCount = 0;
        }
        if (tm->savedPageList == gfx->pageList) tm->savedPageList = nullptr;
        gClearTemplate(gfx, gfx->tmpl);
        gfree(gfx, gfx->tmpl);
        gfx->tmpl = nullptr;
    }
    for (int i = 0; gfx->links && i < gfx->nlinks; i++) disposeLink(gfx, &gfx->links[i]);
    gfree(gfx, gfx->links);
    gfx->links = nullptr;
    gfx->nlinks = 0;
    for (int i = 0; gfx->embeds && i < gfx->nembeds; i++) disposeEmbed(gfx, &gfx->embeds[i]);
    gfree(gfx, gfx->embeds);
    gfx->embeds = nullptr;
    gfx->nembeds = 0;
    for (int i = 0; gfx->carts && i < gfx->ncarts; i++) disposeCart(gfx, &gfx->carts[i]);
    gfree(gfx, gfx->carts);
    gfx->carts = nullptr;
    gfx->ncarts = 0;
    for (int i = 0; gfx->charts && i < gfx->ncharts; i++) geFreeChart(gfx, &gfx->charts[i]);
    gfree(gfx, gfx->charts);
    gfx->charts = nullptr;
    gfx->ncharts = 0;
    for (int i = 0; gfx->fonts && i < gfx->nfonts; i++) gfree(gfx, gfx->fonts[i]);
    gfree(gfx, gfx->fonts);
    gfx->fonts = nullptr;
    gfx->nfonts = 0;
    for (int i = 0; gfx->fills && i < gfx->nfills; i++) {
        gfree(gfx, gfx->fills[i].name);
        gfree(gfx, gfx->fills[i].bitmap);
    }
    gfree(gfx, gfx->fills);
    gfx->fills = nullptr;
    gfx->nfills = 0;
    for (int i = 0; gfx->grads && i < gfx->ngrads; i++) gfree(gfx, gfx->grads[i].name);
    gfree(gfx, gfx->grads);
    gfx->grads = nullptr;
    gfx->ngrads = 0;
    gfree(gfx, gfx->styles);
    gfx->styles = nullptr;
    gfx->nstyles = 0;
    for (int i = 0; gfx->callbacks && i < gfx->ncallbacks; i++) {
        Callback& cb = gfx->callbacks[i];
        gfree(gfx, cb.macro);
        for (int a = 0; cb.args && a < cb.nargs; a++) gfree(gfx, cb.args[a]);
        gfree(gfx, cb.args);
    }
    gfree(gfx, gfx->callbacks);
    gfx->callbacks = nullptr;
    gfx->ncallbacks = 0;
    for (int i = 0; gfx->tags && i < gfx->ntags; i++) {
        TagList& tl = gfx->tags[i];
        for (int s = 0; tl.tags && s < tl.count; s++) gfree(gfx, tl.tags[s]);
        gfree(gfx, tl.tags);
    }
    gfree(gfx, gfx->tags);
    gfx->tags = nullptr;
    gfx->ntags = 0;
    while (gfx->parts && gfx->nparts > 0) {
        part& p = gfx->parts[--gfx->nparts];
        disposeThing(gfx, detach(p.thing), 1);
        gfree(gfx, p.name);
    }
    gfree(gfx, gfx->parts);
    gfx->parts = nullptr;
    gfx->nparts = 0;
    if (gfx->paletteAttr.paletteParts) {
        for (int i = 0; gfx->paletteAttr.paletteParts[i]; i++) gfree(gfx, gfx->paletteAttr.paletteParts[i]);
        gfree(gfx, gfx->paletteAttr.paletteParts);
        gfx->paletteAttr.paletteParts = nullptr;
    }
    for (int i = 0; gfx->cmaps && i < gfx->ncmaps; i++) freeCmap(gfx, &gfx->cmaps[i]);
    gfree(gfx, gfx->cmaps);
    gfx->cmaps = nullptr;
    gfx->ncmaps = 0;
    while (gfx->pages && gfx->pageCount > 0) {
        gfx->pageCount--;
        gClearPage(gfx, &gfx->pages[gfx->pageCount], 0);
    }
    gfree(gfx, gfx->pages);
    gfx->pages = nullptr;
    gfx->pageCount = 0;
    gfx->paletteAttr.loadedPage[1] = 0;
    if (Pagelist* list = gfx->pageList) {
        gfx->pageList = nullptr;
        disposeThing(gfx, detach(list->group), 1);
        gfree(gfx, list);
    }
    gfx->paletteAttr.loadedPage[0] = 0;
    gfx->nextPage = gfx->curPage = 0;
    gfx->rootGroup = nullptr;
    for (int i = 0; gfx->comments && i < gfx->ncomments; i++) {
        gfree(gfx, gfx->comments[i].key);
        gfree(gfx, gfx->comments[i].value);
    }
    gfree(gfx, gfx->comments);
    gfx->comments = nullptr;
    gfx->ncomments = 0;
    for (int i = 0; gfx->hooks && i < gfx->nhooks; i++) {
        gfree(gfx, gfx->hooks[i].key);
        gfree(gfx, gfx->hooks[i].value);
    }
    gfree(gfx, gfx->hooks);
    gfx->hooks = nullptr;
    gfx->nhooks = 0;
    PrintInfo** views[3] = {&gfx->notesPrint, &gfx->outlinePrint, &gfx->handoutPrint};
    for (PrintInfo** v : views) {
        if (!*v) continue;
        geFreeHdrFtr(gfx, *v);
        gfree(gfx, *v);
        *v = nullptr;
    }
    geFreeHdrFtr(gfx, &gfx->print);
    gfree(gfx, gfx->paletteAttr.schemeMarks);
    gfx->paletteAttr.schemeMarks = nullptr;
}
