// Deep and shallow copies of things, and moving a thing by an offset.
#include "core/copy.h"

#include <string.h>

#include "core/colormaps.h"
#include "core/extents.h"
#include "core/kinds.h"
#include "core/memory.h"
#include "core/redrawlist.h"
#include "core/things.h"
#include "kv/data.h"
#include "kv/tasks.h"

namespace {

// A count of zero or less, or a null source, gives null and allocates nothing. The copy goes
// through geCopyBounded because a count read from a document may exceed the block behind p.
GPoint* dupPoints(GFX* gfx, const GPoint* p, int n) {
    if (n <= 0 || !p) return nullptr;
    GPoint* d = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * n));
    geCopyBounded(d, p, sizeof(GPoint) * n);
    return d;
}

// Overwrites dst's point pointers without freeing them, so dst must own no points yet. A count is
// carried over even where its points are null, so readers of a transform test the pointer as well,
// as movePoints does.
void copyTransform(GFX* gfx, const transform& src, transform& dst) {
    dst.npts1 = src.npts1;
    dst.npts2 = src.npts2;
    dst.pts1 = dupPoints(gfx, src.pts1, src.npts1);
    dst.pts2 = dupPoints(gfx, src.pts2, src.npts2);
}

// Moves saturate: coordinates from a document may lie near the ends of the 32-bit range.
int32_t moved(int32_t v, int d) {
    // The sum is formed in 64 bits before clamping: 2000000000 + 2000000000 gives 4000000000,
    // which becomes 2147483647. A clamped move can't be undone, since shifting back by 2000000000
    // then lands on 147483647.
    return grClamp32(static_cast<int64_t>(v) + d);
}

// Tests p in the loop condition, so a null array beside a non-zero count is passed over.
void movePoints(GPoint* p, int n, int dx, int dy) {
    for (int i = 0; p && i < n; i++) {
        p[i].x = moved(p[i].x, dx);
        p[i].y = moved(p[i].y, dy);
    }
}

// Moves the control points with the outline points; moving one set alone would bend the curves.
void movePaths(Path* paths, int n, int dx, int dy) {
    for (int i = 0; paths && i < n; i++) {
        movePoints(paths[i].pts, paths[i].npts, dx, dy);
        movePoints(paths[i].ctl, paths[i].nctl, dx, dy);
    }
}

void moveRect(GRect& r, int dx, int dy) {
    r.x0 = moved(r.x0, dx);
    r.y0 = moved(r.y0, dy);
    r.x1 = moved(r.x1, dx);
    r.y1 = moved(r.y1, dy);
}

}  // namespace

// Each path gets its own point and control arrays, so shifting or freeing the copy leaves the
// source's geometry as it was.
Path* copyPaths(GFX* gfx, int n, const Path* paths) {
    if (n <= 0 || !paths) return nullptr;
    Path* d = static_cast<Path*>(gloc(gfx, sizeof(Path) * n));
    for (int i = 0; i < n; i++) {
        d[i].npts = paths[i].npts;
        d[i].nctl = paths[i].nctl;
        d[i].pts = dupPoints(gfx, paths[i].pts, paths[i].npts);
        d[i].ctl = dupPoints(gfx, paths[i].ctl, paths[i].nctl);
    }
    return d;
}

// Pointers already in dst are overwritten, not freed, so dst must own no pixels, mask or text. The
// colour map index and the transform are left to the caller; copyImage sets both.
void copyImageData(GFX* gfx, const ImageData* src, ImageData* dst) {
    dst->height = src->height;
    dst->width = src->width;
    dst->depth = src->depth;
    dst->rowbytes = src->rowbytes;
    dst->maskrowbytes = src->maskrowbytes;
    // Cleared first, so a source with missing pixels or a non-positive size leaves null here, even
    // though the sizes above are copied as they stand.
    dst->pixels = nullptr;
    dst->mask = nullptr;
    if (src->pixels && src->height > 0 && src->rowbytes > 0) {
        // Both factors are widened before multiplying, so the product isn't formed in 32-bit int.
        // An image of 2 rows of 4 bytes needs 8 bytes.
        size_t n = (size_t)src->height * (size_t)src->rowbytes;
        dst->pixels = static_cast<uint8_t*>(gloc(gfx, n));
        geCopyBounded(dst->pixels, src->pixels, n);
    }
    if (src->mask && src->height > 0 && src->maskrowbytes > 0) {
        size_t n = (size_t)src->height * (size_t)src->maskrowbytes;
        dst->mask = static_cast<uint8_t*>(gloc(gfx, n));
        geCopyBounded(dst->mask, src->mask, n);
    }
    dst->sysimages[0] = dst->sysimages[1] = nullptr;
    dst->javaimages[0] = dst->javaimages[1] = nullptr;
    // The length becomes non-zero only together with the text, so a source with a length but no
    // text yields a null pointer and length 0.
    dst->ps = nullptr;
    dst->pslen = 0;
    if (src->ps && src->pslen > 0) {
        dst->ps = geDupBytes(gfx, src->ps, (size_t)src->pslen);
        dst->pslen = src->pslen;
    }
}

// Also overwrites dst's strings and data without freeing them. gCopyLink and gCopyEmbed call it
// right after a plain struct copy, when those pointers still belong to the source entry.
void grCopyInsetObjectInfo(GFX* gfx, InsetDesc* dst, const InsetDesc* src) {
    dst->docType = src->docType;
    // Bit 0 comes from src, bit 1 is recomputed below and the higher bits stay dst's own. With 5
    // in both records and data present, (5 & ~3) | 1 is 5, and setting bit 1 makes it 7.
    dst->iflags = (dst->iflags & ~3u) | (src->iflags & 1u);
    if (src->data) {
        dst->data = KvTaskCopyData(gfx->pid, src->data);
        dst->iflags |= 2u;
    } else {
        dst->data = nullptr;
    }
    dst->name = geDupStr(gfx, src->name);
    dst->text = geDupStr(gfx, src->text);
}

int gCopyLink(GFX* gfx, int i) {
    if (i < 0 || i >= gfx->nlinks || !gfx->links) return -1;
    int n = gfx->nlinks;
    // The table may move when it grows, so the references below are taken only after this call.
    // References or pointers to entries that a caller took earlier may no longer be valid.
    gfx->links = static_cast<LinkInfo*>(regloc(gfx, gfx->links, sizeof(LinkInfo) * (n + 1)));
    LinkInfo& dst = gfx->links[n];
    const LinkInfo& src = gfx->links[i];
    // The struct copy carries the plain fields. The path and the inset's pointers are then
    // replaced, or two entries would own the same memory.
    dst = src;
    dst.path = geDupStr(gfx, src.path);
    grCopyInsetObjectInfo(gfx, &dst.inset, &src.inset);
    // The count rises only after the entry is filled in. The new entry's index is the old count,
    // so a table of one entry returns 1.
    gfx->nlinks = n + 1;
    return n;
}

// Follows the same steps as gCopyLink: check the index, grow the table, copy the struct, replace
// what is owned, then raise the count.
int gCopyEmbed(GFX* gfx, int i) {
    if (i < 0 || i >= gfx->nembeds || !gfx->embeds) return -1;
    int n = gfx->nembeds;
    gfx->embeds = static_cast<EmbedInfo*>(regloc(gfx, gfx->embeds, sizeof(EmbedInfo) * (n + 1)));
    EmbedInfo& dst = gfx->embeds[n];
    const EmbedInfo& src = gfx->embeds[i];
    dst = src;
    // The copy has its own edit-file path: a shared one would be freed twice.
    dst.editPath = geDupStr(gfx, src.editPath);
    // A negative length counts as no data. The length is then cleared below, so a null pointer is
    // never paired with the source's length.
    dst.data = src.data && src.length >= 0 ? geDupBytes(gfx, src.data, (size_t)src.length) : nullptr;
    if (!dst.data) dst.length = 0;
    grCopyInsetObjectInfo(gfx, &dst.inset, &src.inset);
    gfx->nembeds = n + 1;
    return n;
}

// buildWords views the record as an int32_t array, so the word numbers used below hold only while
// the record is exactly that long.
static_assert(sizeof(BuildInfo) == sizeof(int32_t) * BUILD_INFO_WORDS, "a build step is eleven words");

BuildInfo* gNewBuildInfo(GFX* gfx) {
    auto* b = static_cast<BuildInfo*>(gloc(gfx, sizeof(BuildInfo)));
    // The zeroing matters to gCopyBuildInfo, which skips word 6 and relies on it being 0 already.
    memset(b, 0, sizeof(BuildInfo));
    return b;
}

void gCopyBuildInfo(GFX*, BuildInfo* dst, const BuildInfo* src) {
    int32_t* d = buildWords(dst);
    const int32_t* s = buildWords(src);
    // Words 0 and 8 are absent because they are masked below, and word 6 because it isn't carried
    // over at all.
    static const int copied[] = {1, 2, 3, 4, 5, 7, 9, 10};
    for (int w : copied) d[w] = s[w];
    d[0] = s[0] & 7;
    // Keeps bit 0 and drops the sound table bits: flags of 5 become 1, so buildSoundKind gives 0.
    // Word 9 still holds the source's entry number, which means nothing without a table.
    d[BUILD_FLAGS_WORD] = s[BUILD_FLAGS_WORD] & 1;
}

namespace {

// The items a copy holds are copied deep, whatever the copy itself.
thing* deepCopy(GFX* gfx, const thing* item, const CopyHow& how) {
    // Passes 1 for deep but hands the other switches on, so nested images, ids and insets follow
    // the caller's choice. A null item comes back null, which keeps empty slots in place.
    return tCopy(gfx, item, 1, how.newMap, how.keepId, how.insets);
}

// A text box: its placement and its items, each copied deep.
void copyTextBox(GFX* gfx, const TextBoxData* s, TextBoxData* d, const CopyHow& how) {
    d->offx = s->offx;
    d->offy = s->offy;
    d->width = s->width;
    d->fixx = s->fixx;
    d->fixy = s->fixy;
    d->valign = s->valign;
    // The count is set only together with the array. Without items, d keeps what makeData gave it.
    if (s->nitems > 0 && s->items) {
        d->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * s->nitems));
        d->nitems = s->nitems;
        for (int i = 0; i < s->nitems; i++) d->items[i] = deepCopy(gfx, s->items[i], how);
    }
    copyTransform(gfx, s->xform, d->xform);
}

// An image: its pixels and mask; a new map of its own where asked.
void copyImage(GFX* gfx, const ImageData* s, ImageData* d, const CopyHow& how) {
    copyTransform(gfx, s->xform, d->xform);
    copyImageData(gfx, s, d);
    // Starts out sharing the source's map index, which stands unless the block below makes a new
    // map.
    d->cmap = s->cmap;
    // Map 0 is the document's: only an image's own map is duplicated.
    if (how.newMap && s->cmap > 0 && s->cmap < gfx->ncmaps) {
        Cmap m{0, nullptr};
        // The duplicate is built in a local first and then added, so the entry is complete when it
        // joins the table. addCmap's result is the new index: with two maps present, the copy gets
        // index 2.
        copyCmap(gfx, &gfx->cmaps[s->cmap], &m);
        d->cmap = addCmap(gfx, &m);
    }
}

// A text: its characters, always ended by a 0.
void copyText(GFX* gfx, const TextData* s, TextData* d, const CopyHow&) {
    // A missing character array or a length below 1 is treated as an empty text, which still gets
    // a one-unit block holding the closing 0.
    int len = s->len > 0 && s->chars ? s->len : 0;
    d->chars = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (len + 1)));
    // The allocation has room for len + 1 units. For a length of 2, units 0 and 1 are copied and
    // unit 2 becomes the end mark, which d->len doesn't count.
    if (len) geCopyBounded(d->chars, s->chars, sizeof(uint16_t) * len);
    d->chars[len] = 0;
    d->len = len;
}

// A group: its items, copied deep or shared.
void copyGroup(GFX* gfx, const GroupData* s, GroupData* d, const CopyHow& how) {
    if (s->nitems >= 65) gSetHourglass(gfx);
    d->setPickedChild(s->pickedChild());  // the drag echo draws it
    if (s->nitems > 0 && s->items) {
        // Even a shallow copy has an item array of its own; only the things it points to are
        // shared. Such a copy must be disposed of without its children, which still belong to the
        // source.
        d->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * s->nitems));
        d->nitems = s->nitems;
        for (int i = 0; i < s->nitems; i++)
            d->items[i] = how.deep ? deepCopy(gfx, s->items[i], how) : s->items[i];
    }
}

// A rectangle: its corners, preset shape and attached text box.
void copyRect(GFX* gfx, const RectData* s, RectData* d, const CopyHow& how) {
    d->xRad = s->xRad;
    d->yRad = s->yRad;
    d->rmode = s->rmode;
    memcpy(d->reserved1, s->reserved1, sizeof d->reserved1);
    d->shape = s->shape;
    memcpy(d->adjust, s->adjust, sizeof d->adjust);
    // The attached text box is copied even when how.deep is 0, so two rectangles never share one.
    // A null text box stays null.
    d->textbox = deepCopy(gfx, s->textbox, how);
}

// An ellipse or regular polygon and its attached text box.
void copyEll(GFX* gfx, const EllData* s, EllData* d, const CopyHow& how) {
    d->sides = s->sides;
    d->start = s->start;
    d->end = s->end;
    memcpy(d->reserved1, s->reserved1, sizeof d->reserved1);
    d->textbox = deepCopy(gfx, s->textbox, how);
}

// An inset: a link or embed record of its own where asked.
void copyInset(GFX* gfx, const InsetData* s, InsetData* d, const CopyHow& how) {
    *d = *s;
    if (how.insets) {
        // n stays -1 for other kinds and for an index that isn't an entry, and the copy then keeps
        // the source's index. An index of 9 in a table of one link stays 9.
        int k = insetKind(s), n = -1;
        if (k == INSET_LINKED) n = gCopyLink(gfx, s->index);
        if (k == INSET_EMBEDDED) n = gCopyEmbed(gfx, s->index);
        if (n >= 0) d->index = n;
    }
}

// A placeholder: its content where deep, and its build step.
void copyPlaceholder(GFX* gfx, const PlaceholderData* s, PlaceholderData* d, const CopyHow& how) {
    *d = *s;
    // After the struct copy the content pointer is still the source's; a shallow copy leaves it
    // shared.
    if (how.deep && s->content) d->content = deepCopy(gfx, s->content, how);
    // The build step is replaced even in a shallow copy, so source and copy each own their record.
    d->build = nullptr;
    if (s->build) {
        d->build = gNewBuildInfo(gfx);
        gCopyBuildInfo(gfx, d->build, s->build);
    }
}

// Copies the kind's own data of src into t's fresh data.
void copyKindData(GFX* gfx, const thing* src, thing* t, const CopyHow& how) {
    if (!t->data || !src->data) return;
    // A kind with no row, or no copy function in it, keeps the fresh data from makeData. A line is
    // such a kind, so its type data isn't carried over.
    if (const GeKindRow* row = geKindRow(src->type); row && row->copy) row->copy(gfx, src, t, how);
}

// The thing's own paths and clipping mask.
void copyThingPaths(GFX* gfx, const thing* src, thing* t) {
    if (src->npaths > 0 && src->paths)
        t->paths = copyPaths(gfx, src->npaths, src->paths);
    else
        t->paths = nullptr;
    // tCopy's struct copy brought the source's count along, so it is cleared here when there is no
    // array to match it.
    if (!t->paths) t->npaths = 0;
    if (src->clip) {
        t->clip = static_cast<ClipMask*>(gloc(gfx, sizeof(ClipMask)));
        t->clip->npaths = src->clip->npaths > 0 && src->clip->paths ? src->clip->npaths : 0;
        t->clip->paths = copyPaths(gfx, t->clip->npaths, src->clip->paths);
    }
}

}  // namespace

// The copy rows of the kind table: each kind's own data, from src's record into t's.
void tCopyTextBox(GFX* gfx, const thing* src, thing* t, const CopyHow& how) {
    // The casts in these rows are right only while each function stands under its own kind in the
    // table. copyKindData has already ruled out null data on both sides.
    copyTextBox(gfx, static_cast<const TextBoxData*>(src->data), static_cast<TextBoxData*>(t->data), how);
}
void tCopyImage(GFX* gfx, const thing* src, thing* t, const CopyHow& how) {
    copyImage(gfx, static_cast<const ImageData*>(src->data), static_cast<ImageData*>(t->data), how);
}
void tCopyText(GFX* gfx, const thing* src, thing* t, const CopyHow& how) {
    copyText(gfx, static_cast<const TextData*>(src->data), static_cast<TextData*>(t->data), how);
}
void tCopyGroup(GFX* gfx, const thing* src, thing* t, const CopyHow& how) {
    copyGroup(gfx, static_cast<const GroupData*>(src->data), static_cast<GroupData*>(t->data), how);
}
void tCopyRect(GFX* gfx, const thing* src, thing* t, const CopyHow& how) {
    copyRect(gfx, static_cast<const RectData*>(src->data), static_cast<RectData*>(t->data), how);
}
void tCopyEll(GFX* gfx, const thing* src, thing* t, const CopyHow& how) {
    copyEll(gfx, static_cast<const EllData*>(src->data), static_cast<EllData*>(t->data), how);
}
void tCopyInset(GFX* gfx, const thing* src, thing* t, const CopyHow& how) {
    copyInset(gfx, static_cast<const InsetData*>(src->data), static_cast<InsetData*>(t->data), how);
}
void tCopyPlaceholder(GFX* gfx, const thing* src, thing* t, const CopyHow& how) {
    copyPlaceholder(gfx, static_cast<const PlaceholderData*>(src->data),
                    static_cast<PlaceholderData*>(t->data), how);
}

thing* tCopy(GFX* gfx, const thing* src, int deep, int newMap, int keepId, int insets) {
    if (!src) return nullptr;
    thing* t = static_cast<thing*>(gloc(gfx, sizeof(thing)));
    *t = *src;
    // The struct copy left the source's pointers in t. They are cleared before makeData runs, so
    // nothing done to t from here on reaches the source's blocks.
    t->data = nullptr;
    t->paths = nullptr;
    t->clip = nullptr;
    makeData(gfx, t, src->type);
    copyKindData(gfx, src, t, CopyHow{deep, newMap, keepId, insets});
    copyThingPaths(gfx, src, t);
    // Taken after the children were copied, so they get lower ids than their parent. With the next
    // id at 100, a deep copy of a group of two plain rectangles gives them 100 and 101 and the
    // group 102.
    if (!keepId) t->id = gfx->nextThingId++;
    return t;
}

void shiftThing(GFX* gfx, thing* t, int dx, int dy) {
    if (!t) return;
    if (t->type == PLACEHOLDER && t->data) {
        auto* d = static_cast<PlaceholderData*>(t->data);
        if (d->content) {
            // Only the content moves, and the call returns without touching the placeholder's own
            // boxes. Without content, the placeholder falls through to the plain shift below.
            shiftThing(gfx, d->content, dx, dy);
            return;
        }
    }
    if (t->type == GROUP) {
        auto* d = static_cast<GroupData*>(t->data);
        for (int i = 0; d && d->items && i < d->nitems; i++) shiftThing(gfx, d->items[i], dx, dy);
        // The group's boxes are measured again from its moved items rather than shifted, so this
        // has to come after the loop.
        calcExtents(gfx, t);
        return;
    }
    // Box, extent, paths and clipping mask all move by the same offset, so no new measuring is
    // done for these kinds.
    moveRect(t->box, dx, dy);
    moveRect(t->extent, dx, dy);
    movePaths(t->paths, t->npaths, dx, dy);
    if (t->clip) movePaths(t->clip->paths, t->clip->npaths, dx, dy);
    if (!t->data) return;
    if (t->type == TEXTBOX || t->type == IMAGE) {
        transform& x = t->type == TEXTBOX ? static_cast<TextBoxData*>(t->data)->xform
                                          : static_cast<ImageData*>(t->data)->xform;
        // The transform's points are shifted too, so they keep their place relative to the box.
        // Null arrays are passed over by movePoints.
        movePoints(x.pts1, x.npts1, dx, dy);
        movePoints(x.pts2, x.npts2, dx, dy);
    } else if (t->type == INSET) {
        moveRect(static_cast<InsetData*>(t->data)->rect, dx, dy);
    }
}

void cvtRebuildMask(GFX* gfx, int, thing* t) {
    if (!t || t->type != IMAGE || !t->data) return;
    auto* d = static_cast<ImageData*>(t->data);
    if (d->height <= 0 || d->width <= 0 || !d->pixels) return;
    // The row size comes first: a mask sized from a zero row size would be written past its end.
    int need = ((d->width + 7) / 8 + 1) & ~1;
    // An existing mask with long enough rows is kept along with its row size. Otherwise rows are
    // rounded up to an even number of bytes: a width of 17 takes 3 bytes, rounded to 4.
    if (!d->mask || d->maskrowbytes < (d->width + 7) / 8) {
        d->maskrowbytes = need;
        d->mask = static_cast<uint8_t*>(regloc(gfx, d->mask, (size_t)d->height * need));
    }
    // The loop below only sets bits, so old bits and row padding must be cleared first.
    memset(d->mask, 0, (size_t)d->height * d->maskrowbytes);
    const Cmap* map = d->cmap >= 0 && d->cmap < gfx->ncmaps ? &gfx->cmaps[d->cmap] : nullptr;
    bool eight = d->depth == 8;
    // Pixel rows too short for the width would be read past their end, so the mask stays all
    // clear.
    if (d->rowbytes < (eight ? d->width : (d->width + 7) / 8)) return;
    for (int i = 0; i < d->height; i++) {
        const uint8_t* row = d->pixels + (size_t)i * d->rowbytes;
        uint8_t* mrow = d->mask + (size_t)i * d->maskrowbytes;
        for (int j = 0; j < d->width; j++) {
            // Any depth but 8 is read as one bit per pixel, leftmost pixel in the high bit. Column
            // 10 is in byte 1, shifted right by 5.
            int index = eight ? row[j] : (row[j / 8] >> (7 - j % 8)) & 1;
            // With no map, or an index past its count, the pixel counts as opaque and no entry is
            // read.
            bool transparent = map && index < map->count && map->entries && map->entries[index].transparent;
            if (!transparent) mrow[j / 8] |= (uint8_t)(0x80 >> (j % 8));
        }
    }
}
