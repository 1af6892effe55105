// Weak stand-ins for the calls of the undo and selection commands into code that lands with
// other areas (see commands_pending_new.h); each real definition replaces its stand-in.
#include "commands_pending_new.h"

#include <cstring>

#include "../core/copy.h"
#include "../core/lifepending.h"
#include "../core/memory.h"
#include "../core/status.h"
#include "undo.h"

#define GE_WEAK __attribute__((weak))

namespace {

GroupData* groupOf(thing* t) {
    return t && t->type == GROUP ? static_cast<GroupData*>(t->data) : nullptr;
}

}  // namespace

// TODO(pending): the renderer's thin-client display cache; nothing without a thin client
GE_WEAK void gJavaFlushDisplayCache(GFX*) {}

// TODO(pending): the per-kind mark counters of the editing code; only the marked count, the
// single-marked kind and the first marked thing are recounted here
GE_WEAK void countMarks(GFX* gfx) {
    gfx->markCount = 0;
    gfx->markKind = 0;
    gfx->firstMarked = nullptr;
    GroupData* g = groupOf(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (!t || !(t->flags & MARKED)) continue;
        if (!gfx->firstMarked) gfx->firstMarked = t;
        ++gfx->markCount;
        gfx->markKind = gfx->markCount == 1 ? t->type : 0;
    }
}

// TODO(pending): the kind tests of the editing code
GE_WEAK int isaBoundedTextbox(GFX*, thing* t) {
    return t && t->type == TEXTBOX && t->npaths > 0 ? 1 : 0;
}
GE_WEAK int isaCurvedPoly(GFX*, thing* t) {
    if (!t || t->type != POLY || !t->paths) return 0;
    for (int i = 0; i < t->npaths; ++i)
        if (t->paths[i].nctl > 0) return 1;
    return 0;
}
GE_WEAK int isaRoundedRect(GFX*, thing* t) {
    auto* d = t && t->type == RECT ? static_cast<RectData*>(t->data) : nullptr;
    return d && (d->xRad || d->yRad) ? 1 : 0;
}
GE_WEAK int isaRegularPoly(GFX*, thing* t) {
    auto* d = t && t->type == ELL ? static_cast<EllData*>(t->data) : nullptr;
    return d && d->sides > 0 ? 1 : 0;
}

// TODO(pending): the pixel editor's image test
GE_WEAK int isaColorImage(GFX*, thing* t) {
    auto* d = t && t->type == IMAGE ? static_cast<ImageData*>(t->data) : nullptr;
    return d && d->depth > 1 ? 1 : 0;
}

// TODO(pending): the hidden flag of the pages code; a text box's strings and a group's
// children follow their thing
GE_WEAK void tSetHidden(GFX* gfx, thing* t, int hidden) {
    if (!t) return;
    if (hidden)
        t->flags |= HIDDEN;
    else
        t->flags &= ~HIDDEN;
    if (GroupData* g = groupOf(t)) {
        for (int i = 0; g->items && i < g->nitems; ++i) tSetHidden(gfx, g->items[i], hidden);
    } else if (t->type == TEXTBOX && t->data) {
        auto* d = static_cast<TextBoxData*>(t->data);
        for (int i = 0; d->items && i < d->nitems; ++i) tSetHidden(gfx, d->items[i], hidden);
    }
}

// TODO(pending): the page copy of the pages code; layers, things, notes and scheme colours are
// copied, the attached block, builds and header override are left out of the copy
GE_WEAK void geCopyPage(GFX* gfx, page* src, page* dst) {
    std::memcpy(dst, src, sizeof *dst);
    dst->layers = nullptr;
    dst->nlayers = 0;
    if (src->layers && src->nlayers > 0) {
        dst->layers = static_cast<layer*>(gloc(gfx, sizeof(layer) * src->nlayers));
        for (int i = 0; i < src->nlayers; ++i) {
            dst->layers[i] = src->layers[i];
            int n = src->layers[i].nameLength > 0 ? src->layers[i].nameLength : 0;
            dst->layers[i].name = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (n + 1)));
            if (src->layers[i].name) std::memcpy(dst->layers[i].name, src->layers[i].name, sizeof(uint16_t) * n);
            dst->layers[i].name[n] = 0;
        }
        dst->nlayers = src->nlayers;
    }
    dst->root.paths = nullptr;
    dst->root.npaths = 0;
    dst->root.clip = nullptr;
    auto* gd = static_cast<GroupData*>(gloc(gfx, sizeof(GroupData)));
    std::memset(gd, 0, sizeof *gd);
    dst->root.data = gd;
    if (GroupData* sg = groupOf(&src->root); sg && sg->items && sg->nitems > 0) {
        gd->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * sg->nitems));
        for (int i = 0; i < sg->nitems; ++i)
            gd->items[i] = sg->items[i] ? tCopy(gfx, sg->items[i], 1, 0, 1, 0) : nullptr;
        gd->nitems = sg->nitems;
    }
    dst->notes = src->notes ? tCopy(gfx, src->notes, 1, 0, 1, 0) : nullptr;
    dst->attached = nullptr;
    dst->attachedSize = 0;
    dst->buildList = nullptr;
    dst->buildCount = 0;
    dst->hdrFtr = nullptr;
    dst->scheme.customColors = nullptr;
    if (src->scheme.customColors && src->scheme.customCount > 0) {
        size_t n = sizeof(int32_t) * src->scheme.customCount;
        dst->scheme.customColors = static_cast<int32_t*>(gloc(gfx, n));
        std::memcpy(dst->scheme.customColors, src->scheme.customColors, n);
    } else {
        dst->scheme.customCount = 0;
    }
}

// TODO(pending): the outline text of the pages code; blanks until it lands
GE_WEAK void geOutlineTextChars(GFX*, int, int count, uint16_t* out) {
    for (int i = 0; i < count; ++i) out[i] = ' ';
    out[count > 0 ? count : 0] = 0;
}

// TODO(pending): undo and redo of pages, layers, colours, fills, print settings, templates and
// outline text; until they land such a step reports that there is nothing to undo
GE_WEAK void undoOutlineInsert(GFX* gfx) {
    undoNothing(gfx);
}
GE_WEAK void undoOutlineDelete(GFX* gfx) {
    undoNothing(gfx);
}
GE_WEAK void undoOutlineDataChange(GFX* gfx) {
    undoNothing(gfx);
}
GE_WEAK void undoLayerInsert(GFX* gfx) {
    undoNothing(gfx);
}
GE_WEAK void undoLayerDelete(GFX* gfx) {
    undoNothing(gfx);
}
GE_WEAK void undoLayerModify(GFX* gfx) {
    undoNothing(gfx);
}
GE_WEAK void undoCmapModify(GFX* gfx) {
    undoNothing(gfx);
}
GE_WEAK void undoPrintInfoModify(GFX* gfx) {
    undoNothing(gfx);
}
GE_WEAK void undoFillAppend(GFX* gfx) {
    undoNothing(gfx);
}
GE_WEAK void undoFillDelete(GFX* gfx) {
    undoNothing(gfx);
}
GE_WEAK void undoFillModify(GFX* gfx) {
    undoNothing(gfx);
}
GE_WEAK void undoPageInsert(GFX* gfx) {
    undoNothing(gfx);
}
GE_WEAK void undoPageDelete(GFX* gfx) {
    undoNothing(gfx);
}
GE_WEAK void undoPageLayout(GFX* gfx) {
    undoNothing(gfx);
}
GE_WEAK void undoTemplate(GFX* gfx) {
    undoNothing(gfx);
}
