// Copying and merging pages, schemes, layers and masters between graphics: whatever is taken
// over is a copy of its own in the destination, with its references rewritten.
#include "pages/pagecopy.h"

#include <cstring>

#include "core/chartrecord.h"
#include "core/cleardoc.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/merge.h"
#include "core/things.h"
#include "core/treeflags.h"
#include "pages/pagerecord.h"

namespace {

// The array holds lines * HDRFTR_LINE_STRINGS entries, which is what the copy walks. No source, no
// lines or no memory gives null, and the caller must then set its line count to 0.
HdrFtrString* copyLines(GFX* gfx, const HdrFtrString* src, int lines) {
    if (!src || lines <= 0) return nullptr;
    int n = lines * HDRFTR_LINE_STRINGS;
    auto* out = static_cast<HdrFtrString*>(gloc(gfx, sizeof(HdrFtrString) * n));
    if (!out) return nullptr;
    for (int i = 0; i < n; ++i) {
        out[i] = src[i];
        // The struct assignment above also copied the source's text pointer; duplicating the
        // string here keeps the two records from owning the same text.
        out[i].text = src[i].text ? geDupStr(gfx, src[i].text) : nullptr;
    }
    return out;
}

// After the plain assignment the attribute still carries the source's references; mergeAttr then
// rewrites them in place in the copy, so the source's attribute is not touched.
void copyStyle(GFX* source, GFX* target, const Attr& from, Attr* to) {
    *to = from;
    mergeAttr(source, target, to);
}

// Children are appended to what the destination page already holds. Null children and copies that
// fail are skipped, so positions need not match the source's.
void mergeGroupInto(GFX* source, const thing* from, GFX* target, thing* into, int keepCharts, page* dp) {
    auto* g = tData<GroupData>(from);
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        if (g->items[i])
            if (thing* t = geTreatedCopy(source, target, g->items[i], keepCharts))
                addToPage(target, dp, t, -1);
    // One recalculation after the loop covers all the things added.
    calcExtents(target, into);
}

}  // namespace

// The deep copy is made first and changed afterwards, so the source's thing stays as it was. Null
// means the copy failed, and callers either skip it or store the null.
thing* geTreatedCopy(GFX* source, GFX* target, const thing* t, int keepCharts) {
    thing* c = tCopy(target, t, 1, 0, 0, 0);
    if (!c) return nullptr;
    // The chart role goes before mergeThing runs, so the merge already sees a thing whose chart
    // number is 0.
    if (!keepCharts) {
        clearChartFlags(target, c);
        c->chart = 0;
    }
    mergeThing(source, target, c);
    return c;
}

// Whatever list dst held is overwritten without being freed, so it must not own one on entry. The
// count is set last: an empty source or a failed allocation leaves null and 0, never a count
// without a list.
void geCopySchemeCustom(GFX* gfx, const ColorScheme* src, ColorScheme* dst) {
    dst->customColors = nullptr;
    dst->customCount = 0;
    if (!src->customColors || src->customCount <= 0) return;
    size_t n = sizeof(int32_t) * src->customCount;
    dst->customColors = static_cast<int32_t*>(gloc(gfx, n));
    if (!dst->customColors) return;
    std::memcpy(dst->customColors, src->customColors, n);
    dst->customCount = src->customCount;
}

HdrFtrPage* geCopyHdrFtrPage(GFX* gfx, const HdrFtrPage* src) {
    if (!src) return nullptr;
    auto* hf = static_cast<HdrFtrPage*>(gloc(gfx, sizeof(HdrFtrPage)));
    if (!hf) return nullptr;
    *hf = *src;
    hf->hLines = copyLines(gfx, src->hLines, src->hLineCount);
    // A failed or empty copy takes its count down to 0, so that a reader looping over the count
    // does not run through a null array.
    if (!hf->hLines) hf->hLineCount = 0;
    hf->fLines = copyLines(gfx, src->fLines, src->fLineCount);
    if (!hf->fLines) hf->fLineCount = 0;
    return hf;
}

void geCopyLayerInfo(GFX* gfx, page* sp, page* dp) {
    // The destination's own list was either moved from the source by a record copy (and stays
    // the source's) or is released with the page; only the fields are dropped here.
    dp->layers = nullptr;
    // The list is rebuilt one layer at a time and nlayers goes up only once an entry is filled in.
    // If memory fails on the third of four layers, the page is left with two complete ones.
    dp->nlayers = 0;
    for (int i = 0; sp->layers && i < sp->nlayers; ++i) {
        const layer& l = sp->layers[i];
        int num = -1;
        // Names are appended as they stand, duplicates included, so numbers stay the source's.
        int n = dp->nlayers;
        auto* ls = static_cast<layer*>(regloc(gfx, dp->layers, sizeof(layer) * (n + 1)));
        if (!ls) return;
        dp->layers = ls;
        // A negative length counts as 0. One more unit is allocated for the terminator: a name of
        // 5 characters takes 6 units, 12 bytes.
        int len = l.nameLength > 0 ? l.nameLength : 0;
        ls[n].nameLength = len;
        ls[n].name = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (len + 1)));
        if (ls[n].name) {
            if (len && l.name) std::memcpy(ls[n].name, l.name, sizeof(uint16_t) * len);
            ls[n].name[len] = 0;
        }
        // These three bits carry over; the others, LAYER_MASTER among them, are clear on the copy.
        ls[n].flags = l.flags & (LAYER_HIDDEN | LAYER_LOCKED | LAYER_PRINTABLE);
        dp->nlayers = n + 1;
        (void)num;
    }
}

// Scheme colours are positions in the source's first colour map, so each is looked up there and
// merged into the target, whose own index is stored. The destination's custom list is neither
// freed nor reset here; callers do that first.
void grMergeColorScheme(GFX* source, page* sp, GFX* target, page* dp) {
    const Cmap* map = source->cmaps && source->ncmaps > 0 ? &source->cmaps[0] : nullptr;
    auto merged = [&](int c) {
        if (!map || map->count <= 0) return 0;
        // An index outside the map, negative ones included, takes the last entry: with 16 entries
        // both -1 and 20 become 15. Without a usable map every colour becomes 0.
        if (c < 0 || c >= map->count) c = map->count - 1;
        return mergeColor(source, target, &map->entries[c]);
    };
    ColorScheme& s = sp->scheme;
    ColorScheme& d = dp->scheme;
    for (int i = 0; i < 24; ++i) d.slots[i] = merged(s.slots[i]);
    d.color05 = merged(s.color05);
    d.color10 = merged(s.color10);
    if (s.customColors && s.customCount > 0) {
        auto* list = static_cast<int32_t*>(gloc(target, sizeof(int32_t) * s.customCount));
        if (list) {
            for (int i = 0; i < s.customCount; ++i) list[i] = merged(s.customColors[i]);
            // The new list is attached together with its count once it is filled; if the
            // allocation fails, both keep the empty state the caller set.
            d.customColors = list;
            d.customCount = s.customCount;
        }
    }
    // The two styles index different tables, fills for 1 and gradients for 6, so each has its own
    // merge call. A negative result leaves the destination's index as it was.
    if (s.bgFillStyle == 1 && source->nfills > 0) {
        int i = mergeFill(source, target, s.bgFillIndex);
        if (i >= 0) d.bgFillIndex = i;
    } else if (s.bgFillStyle == 6 && source->ngrads > 0) {
        int i = mergeGradient(source, target, s.bgFillIndex);
        if (i >= 0) d.bgFillIndex = i;
    }
}

// A page cannot be copied onto itself, because clearing the destination would destroy the source.
// The destination must be a valid or zeroed record, since its old contents are released before
// anything is copied.
void grCopyPage(GFX* source, page* sp, GFX* target, page* dp, int keepCharts) {
    if (!sp || !dp || sp == dp) return;
    // The destination's old contents are released first; then nothing of the source is
    // shared: layers, custom colours, notes, things, builds and the override are the
    // destination's own, and the sound is dropped unless it is the same document's.
    gClearPage(target, dp, 0);
    // From here until each is replaced, dp's pointers are the source's. Nothing may free through
    // them, so the steps below overwrite them instead of disposing of them.
    std::memcpy(dp, sp, sizeof *dp);
    dp->scheme.customColors = nullptr;
    dp->scheme.customCount = 0;
    dp->buildList = nullptr;
    dp->buildCount = 0;
    dp->hdrFtr = source == target ? geCopyHdrFtrPage(target, sp->hdrFtr) : nullptr;
    if (source != target) {
        // Audio links are entry numbers within one document, so another document cannot use them;
        // the link goes together with the three low flag bits.
        dp->audioFlags &= ~0x7u;
        dp->audioLink = 0;
    } else {
        // Bits 1 and 2 give the kind: flags of 5 shift to 2, an embedded sound. audioLink is the
        // entry number plus one, with 0 for none, so link 3 copies entry 2, and a copy at entry 7
        // is stored as 8.
        int kind = (sp->audioFlags >> 1) & 3;
        if (sp->audioLink > 0 && (kind == 1 || kind == 2)) {
            int i = kind == 1 ? gCopyLink(target, sp->audioLink - 1) : gCopyEmbed(target, sp->audioLink - 1);
            dp->audioLink = i >= 0 ? i + 1 : 0;
            if (i < 0) dp->audioFlags &= ~0x7u;
        }
    }
    geCopyLayerInfo(target, sp, dp);
    // This must follow the reset of the custom colours above: a source without any writes nothing
    // there, and the pointer from the record copy would otherwise remain.
    grMergeColorScheme(source, sp, target, dp);
    dp->attached = nullptr;
    dp->attachedSize = 0;
    // The source's notes are not taken over; the page gets a new, empty group in place of the
    // pointer copied with the record.
    dp->notes = makeThing(target, GROUP, &target->newAttr);
    // The root is emptied before makeData so that it gets group data of its own rather than
    // keeping the source's; the fields worth keeping are then put back one by one.
    std::memset(&dp->root, 0, sizeof dp->root);
    dp->root.attr = sp->root.attr;
    mergeAttr(source, target, &dp->root.attr);
    dp->root.flags = sp->root.flags;
    dp->root.type = GROUP;
    dp->root.box = sp->root.box;
    makeData(target, &dp->root, GROUP);
    auto* sg = sp->root.type == GROUP ? static_cast<GroupData*>(sp->root.data) : nullptr;
    auto* dg = static_cast<GroupData*>(dp->root.data);
    if (sg && dg && sg->items && sg->nitems > 0) {
        // The count is set before resizeGroup, which is handed nothing but the group. Null
        // children keep their place, so child 4 of the copy corresponds to child 4 of the source
        // unless copying it failed.
        dg->nitems = sg->nitems;
        resizeGroup(target, &dp->root);
        if (!dg->items) dg->nitems = 0;
        for (int i = 0; i < dg->nitems; ++i)
            dg->items[i] = sg->items[i] ? geTreatedCopy(source, target, sg->items[i], keepCharts) : nullptr;
    }
    calcExtents(target, &dp->root);
}

// Unlike grCopyPage, the destination keeps its things and the source's are added to them, while
// scheme colours and layers are replaced.
void grMergePage(GFX* source, page* sp, GFX* target, page* dp, int keepCharts) {
    if (!sp || !dp || sp == dp) return;
    // The old list is freed here because grMergeColorScheme overwrites the pointer without
    // releasing it.
    gfree(target, dp->scheme.customColors);
    dp->scheme.customColors = nullptr;
    dp->scheme.customCount = 0;
    grMergeColorScheme(source, sp, target, dp);
    // The destination's layer list is replaced; its own names go first.
    for (int i = 0; dp->layers && i < dp->nlayers; ++i) gfree(target, dp->layers[i].name);
    gfree(target, dp->layers);
    geCopyLayerInfo(target, sp, dp);
    // The destination's notes are given up only when the source has notes to put in their place.
    if (sp->notes) {
        disposeThing(target, dp->notes, 1);
        dp->notes = geTreatedCopy(source, target, sp->notes, keepCharts);
    }
    mergeGroupInto(source, &sp->root, target, &dp->root, keepCharts, dp);
}

void grCopyLayoutInfo(GFX*, page* sp, int, page* dp) {
    dp->layout = sp->layout;
    std::memcpy(dp->slotKinds, sp->slotKinds, sizeof dp->slotKinds);
}

Template* grDuplicateTemplate(GFX* source, GFX* target) {
    Template* from = source->tmpl;
    if (!from) return nullptr;
    auto* tm = static_cast<Template*>(gloc(target, sizeof(Template)));
    if (!tm) return nullptr;
    // The zero fill matters: grCopyPage begins by clearing its destination, so every master must
    // hold null pointers rather than leftover memory. The caller receives the result; target->tmpl
    // is not set here.
    std::memset(tm, 0, sizeof *tm);
    grCopyPage(source, &from->slideMaster, target, &tm->slideMaster, 0);
    tm->titleRect = from->titleRect;
    tm->listRect = from->listRect;
    copyStyle(source, target, from->titleBoxAttr, &tm->titleBoxAttr);
    copyStyle(source, target, from->titleTextAttr, &tm->titleTextAttr);
    copyStyle(source, target, from->listBoxAttr, &tm->listBoxAttr);
    for (int i = 0; i < 5; ++i) copyStyle(source, target, from->listLevelAttr[i], &tm->listLevelAttr[i]);
    grCopyPage(source, &from->handoutMaster, target, &tm->handoutMaster, 0);
    grCopyPage(source, &from->outlineMaster, target, &tm->outlineMaster, 0);
    grCopyPage(source, &from->notesMaster, target, &tm->notesMaster, 0);
    tm->notesSlideRect = from->notesSlideRect;
    tm->notesTextRect = from->notesTextRect;
    copyStyle(source, target, from->notesBoxAttr, &tm->notesBoxAttr);
    for (int i = 0; i < 5; ++i) copyStyle(source, target, from->notesLevelAttr[i], &tm->notesLevelAttr[i]);
    return tm;
}

Template* grTemplateToTemplate(GFX* source, GFX* target, int) {
    // The source's first colour map is merged before any page is copied; within one document there
    // is nothing to bring over.
    if (source != target && source->cmaps && source->ncmaps > 0) mergeCmap(source, target, &source->cmaps[0]);
    return grDuplicateTemplate(source, target);
}

void grMergeTemplateFromTemplate(GFX* source, GFX* target) {
    if (!source->tmpl || !target->tmpl) return;
    if (source != target && source->cmaps && source->ncmaps > 0) mergeCmap(source, target, &source->cmaps[0]);
    grMergeTemplateAttrs(source, target, target->tmpl);
}

void grMergeTemplateAttrs(GFX* source, GFX* target, Template* tm) {
    Template* from = source->tmpl;
    // Merging a template into itself would append its masters' things to themselves, so that case
    // ends here.
    if (!from || !tm || from == tm) return;
    // The two arrays are paired by position, so a master must stand at the same index in both.
    page* sp[4] = {&from->slideMaster, &from->handoutMaster, &from->outlineMaster, &from->notesMaster};
    page* dp[4] = {&tm->slideMaster, &tm->handoutMaster, &tm->outlineMaster, &tm->notesMaster};
    for (int k = 0; k < 4; ++k) {
        // Both documents' rootGroup follows the pair being merged. After the loop they point at
        // the notes masters' roots, so a caller that needs another thing list has to load it.
        source->rootGroup = &sp[k]->root;
        target->rootGroup = &dp[k]->root;
        grMergePage(source, sp[k], target, dp[k], 0);
        if (k == 0) {
            // Rectangles and styles are overwritten with the source's, in contrast to the master's
            // things, which are added to.
            tm->titleRect = from->titleRect;
            tm->listRect = from->listRect;
            copyStyle(source, target, from->titleBoxAttr, &tm->titleBoxAttr);
            copyStyle(source, target, from->titleTextAttr, &tm->titleTextAttr);
            copyStyle(source, target, from->listBoxAttr, &tm->listBoxAttr);
            for (int i = 0; i < 5; ++i)
                copyStyle(source, target, from->listLevelAttr[i], &tm->listLevelAttr[i]);
        }
    }
    tm->notesSlideRect = from->notesSlideRect;
    tm->notesTextRect = from->notesTextRect;
    copyStyle(source, target, from->notesBoxAttr, &tm->notesBoxAttr);
    for (int i = 0; i < 5; ++i) copyStyle(source, target, from->notesLevelAttr[i], &tm->notesLevelAttr[i]);
}
