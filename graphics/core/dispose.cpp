// Freeing things and what they own.
#include "core/dispose.h"

#include "core/children.h"
#include "core/colormaps.h"
#include "core/copy.h"
#include "core/groups.h"
#include "core/kinds.h"
#include "core/memory.h"
#include "core/tables.h"
#include "kv/images.h"

namespace {

void disposeGroupItems(GFX* gfx, GroupData* d, int deep) {
    if (!d) return;
    // Each entry is emptied as it goes: a renumbering that a disposed inset starts may still
    // walk this group.
    if (deep)
        for (int i = 0; d->items && i < d->nitems; i++) disposeThing(gfx, detachThing(d->items[i]), 1);
    // The array goes in either case. With deep clear the children live on, so the caller must
    // already hold them elsewhere, as this was the group's only list of them.
    gfree(gfx, d->items);
    d->items = nullptr;
    d->nitems = 0;
}

}  // namespace

GE_EXPORT void disposePaths(GFX* gfx, int n, Path* paths) {
    if (!paths) return;
    for (int i = 0; i < n; i++) {
        gfree(gfx, paths[i].pts);
        // ctl is looked at only when nctl is above 0; otherwise the pointer is ignored.
        if (paths[i].nctl > 0) gfree(gfx, paths[i].ctl);
    }
    gfree(gfx, paths);
}

// Frees the two point arrays but not x itself, which is part of a larger record. Counts and
// pointers are reset, so a second call frees nothing.
void disposeTransform(GFX* gfx, transform* x) {
    if (x->npts1 && x->pts1) gfree(gfx, x->pts1);
    if (x->npts2 && x->pts2) gfree(gfx, x->pts2);
    x->npts1 = x->npts2 = 0;
    x->pts1 = x->pts2 = nullptr;
}

void disposeInset(GFX* gfx, thing* inset) {
    auto* d = static_cast<InsetData*>(inset->data);
    if (!d) return;
    int k = insetKind(d);
    // The entry's contents are released while index still names it; only then does gReduceLinked
    // take the entry out and renumber. An index outside the table releases nothing.
    if (k == INSET_LINKED && d->index >= 0 && d->index < gfx->nlinks) {
        disposeLink(gfx, &gfx->links[d->index]);
        gReduceLinked(gfx, d->index);
    } else if (k == INSET_EMBEDDED && d->index >= 0 && d->index < gfx->nembeds) {
        disposeEmbed(gfx, &gfx->embeds[d->index]);
        gReduceEmbed(gfx, d->index);
    }
    d->index = 0;
}

// image itself does not count as a user, so the question can be asked while it is still in the
// document. Group children and placeholder content are searched to any depth, and a null t gives
// 0.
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
    if (const GroupData* g = tData<GroupData>(&pg->root))
        for (int i = 0; g->items && i < g->nitems; i++)
            if (tCheckImageInUse(gfx, g->items[i], image, map)) return 1;
    return tCheckImageInUse(gfx, pg->notes, image, map);
}

// Must run while the image's data still exists, because the map number is read from it.
void disposeCMap(GFX* gfx, thing* image) {
    if (!image || image->type != IMAGE || !image->data) return;
    int map = static_cast<ImageData*>(image->data)->cmap;
    // Only maps 1 to ncmaps - 1 can be deleted; map 0 and negative numbers are left alone.
    if (map <= 0 || map >= gfx->ncmaps) return;
    for (int p = 0; gfx->pages && p < gfx->pageCount; p++)
        if (grCheckImageInPage(gfx, &gfx->pages[p], image, map)) return;
    for (int p = 0; gfx->parts && p < gfx->nparts; p++)
        if (tCheckImageInUse(gfx, gfx->parts[p].thing, image, map)) return;
    // Images on the masters and on pages parked while a master view is open share maps too.
    if (Template* tm = gfx->tmpl) {
        // titleMaster is held by pointer and may be null, unlike the four masters embedded in the
        // template, hence the test in the loop.
        const page* masters[] = {&tm->slideMaster, &tm->handoutMaster, &tm->outlineMaster, &tm->notesMaster,
                                 tm->titleMaster};
        for (const page* pg : masters)
            if (pg && grCheckImageInPage(gfx, pg, image, map)) return;
        for (int p = 0; tm->savedPages && p < tm->savedPageCount; p++)
            if (grCheckImageInPage(gfx, &tm->savedPages[p], image, map)) return;
    }
    // Reached only when none of the searches above found another image with this map.
    deleteCMap(gfx, map);
}

// Each kind's own data: what its record owns, before the record itself goes.
void tDisposeTextBox(GFX* gfx, thing* t, int) {
    if (auto* d = static_cast<TextBoxData*>(t->data)) {
        disposeTransform(gfx, &d->xform);
        // The texts are part of the box, so they go whatever deep the caller passed to
        // disposeThing.
        for (int i = 0; d->items && i < d->nitems; i++) disposeThing(gfx, detachThing(d->items[i]), 1);
        gfree(gfx, d->items);
        d->items = nullptr;
        d->nitems = 0;
    }
}

void tDisposeImage(GFX* gfx, thing* t, int) {
    if (auto* d = static_cast<ImageData*>(t->data)) {
        disposeTransform(gfx, &d->xform);
        gfree(gfx, d->pixels);
        gfree(gfx, d->mask);
        d->pixels = d->mask = nullptr;
        // im refers to the slot itself, so clearing it empties the array entry and not just a
        // copy.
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
        // The map number is still readable here, since disposeThing frees the data record only
        // after this function returns.
        disposeCMap(gfx, t);
    }
}

void tDisposeText(GFX* gfx, thing* t, int) {
    if (auto* d = static_cast<TextData*>(t->data)) {
        gfree(gfx, d->chars);
        d->chars = nullptr;
    }
}

void tDisposeGroup(GFX* gfx, thing* t, int deep) {
    disposeGroupItems(gfx, static_cast<GroupData*>(t->data), deep);
}

void tDisposeRect(GFX* gfx, thing* t, int) {
    if (auto* d = static_cast<RectData*>(t->data)) {
        // The text box and the owned thing go even with deep clear. Either may be null, which
        // disposeThing accepts.
        disposeThing(gfx, detachThing(d->textbox), 1);
        disposeThing(gfx, detachThing(d->owned), 1);
    }
}

void tDisposeEll(GFX* gfx, thing* t, int) {
    if (auto* d = static_cast<EllData*>(t->data)) disposeThing(gfx, detachThing(d->textbox), 1);
}

void tDisposeInset(GFX* gfx, thing* t, int) {
    disposeInset(gfx, t);
}

void tDisposePlaceholder(GFX* gfx, thing* t, int deep) {
    if (auto* d = static_cast<PlaceholderData*>(t->data)) {
        // With deep clear the content survives while the record pointing to it is freed, so the
        // caller must have its own pointer to it.
        if (deep) disposeThing(gfx, detachThing(d->content), 1);
        if (d->build) {
            int kind = buildSoundKind(d->build);
            // The build stores the sound's table index plus 1: a word of 3 means entry 2, and 0
            // gives -1, which the range tests below reject. Kind 1 refers to the links, kind 2 to
            // the embeds.
            int entry = buildWords(d->build)[BUILD_SOUND_WORD] - 1;
            if (kind == 1 && entry >= 0 && entry < gfx->nlinks) {
                disposeLink(gfx, &gfx->links[entry]);
                gReduceLinked(gfx, entry);
            } else if (kind == 2 && entry >= 0 && entry < gfx->nembeds) {
                disposeEmbed(gfx, &gfx->embeds[entry]);
                gReduceEmbed(gfx, entry);
            }
            // Freed last, since both the sound's kind and its entry are read from it.
            gfree(gfx, d->build);
            d->build = nullptr;
        }
    }
}

GE_EXPORT void disposeThing(GFX* gfx, thing* t, int deep) {
    if (!t) return;
    // The kind's own dispose comes first because it reaches what the thing owns through t->data,
    // which is freed right after. A type without a row or dispose function loses just the record
    // itself.
    if (const GeKindRow* row = geKindRow(t->type); row && row->dispose) row->dispose(gfx, t, deep);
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
    // A deleted thing that a tool made last is gone from the undo record too: the context's
    // pointers to it must not outlive it.
    if (gfx && gfx->newestPart == t) gfx->newestPart = nullptr;
    if (gfx && gfx->lastPrim == t) gfx->lastPrim = nullptr;
    gfree(gfx, t);
}

// p must hold five points, the last equal to the first.
GE_EXPORT int isRectForm(GFX*, const GPoint* p) {
    if (p[4].x != p[0].x || p[4].y != p[0].y) return 0;
    // First side horizontal, as in (0,0) (10,0) (10,5) (0,5) (0,0). The next test takes the same
    // shape with its first side vertical: (0,0) (0,5) (10,5) (10,0) (0,0). Five equal points pass
    // too, so a rectangle of no size counts.
    if (p[0].x == p[3].x && p[1].x == p[2].x && p[0].y == p[1].y && p[2].y == p[3].y) return 1;
    if (p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y) return 1;
    return 0;
}
