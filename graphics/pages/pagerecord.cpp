// The page record: initialising a page, the emptiness test, deep copies and the page's layers.
#include "pages/pagerecord.h"

#include <cstring>

#include "core/chartentries.h"
#include "core/chartrecord.h"
#include "core/copy.h"
#include "core/memory.h"
#include "core/things.h"
#include "core/treeflags.h"
#include "core/undolist.h"
#include "kv/texts.h"
#include "msgids.h"
#include "pages/pagecopy.h"

namespace {

// The line-style symbol words and the shadow kind start at 0 on a page's groups.
void clearGroupAttrWords(Attr* a) {
    a->firstSymbol = 0;
    a->finalSymbol = 0;
    a->joinSymbol = 0;
    a->shadowType = 0;
}

// The default layer's name in 16-bit characters; returns its length (at most cap - 1).
int defaultLayerName(uint16_t* out, int cap) {
    char buf[1025];
    buf[0] = 0;
    StrGet(GE_MSG_DEFAULT_LAYER, buf);
    int n = 0;
    while (buf[n] && n < cap - 1) {
        out[n] = static_cast<unsigned char>(buf[n]);
        ++n;
    }
    out[n] = 0;
    return n;
}

bool sameName(const layer& ly, const uint16_t* name, int length) {
    if (ly.nameLength != length) return false;
    if (length == 0) return true;
    return ly.name && std::memcmp(ly.name, name, sizeof(uint16_t) * length) == 0;
}

bool layerNamed(const layer& ly, const char* text) {
    int n = static_cast<int>(std::strlen(text));
    if (ly.nameLength != n) return false;
    for (int i = 0; i < n; ++i)
        if (!ly.name || ly.name[i] != static_cast<unsigned char>(text[i])) return false;
    return true;
}

// A child that does not count against emptiness: none, on a master layer, or an unfilled
// placeholder that is not kept.
bool ignorable(const page* pg, const thing* t) {
    if (!t) return true;
    if (t->layer >= 0 && t->layer < pg->nlayers && pg->layers && (pg->layers[t->layer].flags & LAYER_MASTER))
        return true;
    if (t->type == PLACEHOLDER && t->data) {
        auto* d = static_cast<const PlaceholderData*>(t->data);
        return !(d->pflags & 1) && !d->content;
    }
    return false;
}

bool allIgnorable(const page* pg, const thing* group) {
    if (!group || group->type != GROUP || !group->data) return true;
    auto* g = static_cast<const GroupData*>(group->data);
    for (int i = 0; g->items && i < g->nitems; ++i)
        if (!ignorable(pg, g->items[i])) return false;
    return true;
}

// Copy of a thing for a page copy: a copied chart placeholder with chart content gets a
// chart of its own; any other placeholder names no chart; other chart parts lose their
// chart role.
thing* copyPageThing(GFX* gfx, const thing* src) {
    thing* t = tCopy(gfx, src, 1, 1, 0, 1);
    if (!t) return nullptr;
    if (t->type == PLACEHOLDER && t->data) {
        auto* d = static_cast<PlaceholderData*>(t->data);
        if (d->pref > 0 && d->content && (d->content->flags & CHARTPART)) {
            int id = grDuplicateChart(gfx, d->pref);
            d->pref = id;
            d->content->chart = id;
        } else {
            d->pref = 0;
        }
    } else if (t->flags & CHARTPART) {
        clearChartFlags(gfx, t);
    }
    return t;
}

}  // namespace

int setLayerName(GFX* gfx, page* pg, int* number, const uint16_t* name, int length, int withUndo) {
    if (length < 0) length = 0;
    for (int i = 0; pg->layers && i < pg->nlayers; ++i)
        if (sameName(pg->layers[i], name, length)) {
            if (number) *number = i;
            return i;
        }
    int n = pg->nlayers > 0 ? pg->nlayers : 0;
    auto* ls = static_cast<layer*>(regloc(gfx, pg->layers, sizeof(layer) * (n + 1)));
    if (!ls) return -1;
    pg->layers = ls;
    layer& ly = ls[n];
    ly.flags = LAYER_PRINTABLE;
    ly.nameLength = length;
    ly.name = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (length + 1)));
    if (ly.name) {
        if (length) std::memcpy(ly.name, name, sizeof(uint16_t) * length);
        ly.name[length] = 0;
    }
    pg->nlayers = n + 1;
    if (withUndo) {
        setUndo(gfx, 15, 1);
        addLayerToUndoList(gfx, n, nullptr);
    }
    if (number) *number = n;
    return n;
}

void gInitPage(GFX* gfx, page* pg, int withMaster) {
    std::memset(pg, 0, sizeof *pg);
    uint16_t name[1025];
    int len = defaultLayerName(name, 1025);
    int num = 0;
    setLayerName(gfx, pg, &num, name, len, 0);
    pg->curLayer = 0;

    pg->root.attr = gfx->newAttr;
    clearGroupAttrWords(&pg->root.attr);
    pg->root.type = GROUP;
    makeData(gfx, &pg->root, GROUP);

    Template* tm = gfx->tmpl;
    if (withMaster && tm) {
        pg->notes = makeThing(gfx, GROUP, &gfx->newAttr);
        if (pg->notes) clearGroupAttrWords(&pg->notes->attr);
        pg->flags |=
            tm->slideMaster.flags & (PAGE_MASTER_SHOWN | PAGE_NO_BACKGROUND | PAGE_TRANSITION_OPTION);
        pg->scheme = tm->slideMaster.scheme;
        // The custom list is the master's; the page gets its own copy.
        pg->scheme.customColors = nullptr;
        pg->scheme.customCount = 0;
        const ColorScheme& ms = tm->slideMaster.scheme;
        if (ms.customColors && ms.customCount > 0) {
            size_t n = sizeof(int32_t) * ms.customCount;
            pg->scheme.customColors = static_cast<int32_t*>(gloc(gfx, n));
            if (pg->scheme.customColors) {
                std::memcpy(pg->scheme.customColors, ms.customColors, n);
                pg->scheme.customCount = ms.customCount;
            }
        }
    }
    // The context's defaults are {0, 0, -1, 1}; a page takes the last three: effect 0,
    // transition value -1, advance value 1.
    pg->transEffect = gfx->transDefaults[1];
    pg->transValue = gfx->transDefaults[2];
    pg->advanceValue = gfx->transDefaults[3];
    static_assert(sizeof(BuildSettings) == sizeof(gfx->layoutDefaults), "build settings words");
    std::memcpy(&pg->buildSettings, gfx->layoutDefaults, sizeof pg->buildSettings);
    pg->audioVolume = 50;
}

int is_empty_page(GFX* gfx, page* pg) {
    if (!pg) return 1;
    if (pg->notes && !allIgnorable(pg, pg->notes)) return 0;
    if (pg->attached) return 0;
    if (pg->nlayers >= 1 && pg->layers) {
        const layer& l0 = pg->layers[0];
        if ((l0.flags & 0xf) != LAYER_PRINTABLE) return 0;
        uint16_t name[1025];
        int len = defaultLayerName(name, 1025);
        if (!sameName(l0, name, len)) return 0;
    }
    if (pg->nlayers >= 2 && pg->layers) {
        const layer& l1 = pg->layers[1];
        if ((l1.flags & 0xf) != (LAYER_LOCKED | LAYER_PRINTABLE | LAYER_MASTER)) return 0;
        if (!layerNamed(l1, "TEMPLATE")) return 0;
    }
    if (pg->nlayers > 2) return 0;
    if (gfx->docKind == DOC_PRESENTATION && (pg->layout != 1 || pg->slotKinds[0] != 2)) return 0;
    return allIgnorable(pg, &pg->root) ? 1 : 0;
}

void geCopyPage(GFX* gfx, page* src, page* dst) {
    if (!src || !dst || src == dst) return;
    std::memcpy(dst, src, sizeof *dst);
    // Nothing the source owns may be shared: each pointer is replaced before anything can
    // free through it.
    dst->layers = nullptr;
    dst->nlayers = 0;
    dst->notes = nullptr;
    dst->attached = nullptr;
    dst->attachedSize = 0;
    dst->buildList = nullptr;
    dst->buildCount = 0;  // rebuilt on demand from the copied placeholders
    dst->hdrFtr = nullptr;
    dst->scheme.customColors = nullptr;
    dst->scheme.customCount = 0;
    std::memset(&dst->root, 0, sizeof dst->root);
    dst->root.attr = src->root.attr;
    dst->root.flags = src->root.flags;
    dst->root.type = GROUP;
    dst->root.box = src->root.box;
    dst->root.extent = src->root.extent;
    dst->root.id = src->root.id;
    dst->root.layer = src->root.layer;

    geCopyLayerInfo(gfx, src, dst);
    if (src->notes) dst->notes = tCopy(gfx, src->notes, 1, 1, 0, 1);
    makeData(gfx, &dst->root, GROUP);
    auto* sg = static_cast<GroupData*>(src->root.type == GROUP ? src->root.data : nullptr);
    auto* dg = static_cast<GroupData*>(dst->root.data);
    if (sg && dg && sg->nitems > 0 && sg->items) {
        dg->nitems = sg->nitems;
        resizeGroup(gfx, &dst->root);
        for (int i = 0; dg->items && i < sg->nitems; ++i)
            dg->items[i] = sg->items[i] ? copyPageThing(gfx, sg->items[i]) : nullptr;
    }
    geCopySchemeCustom(gfx, &src->scheme, &dst->scheme);
    dst->hdrFtr = geCopyHdrFtrPage(gfx, src->hdrFtr);
    // The sound entry gets an entry of its own, so that releasing one page's sound leaves the
    // other's; an entry that cannot be copied leaves the copy silent.
    int source = (src->audioFlags >> 1) & 3;
    if (src->audioLink > 0 && (source == 1 || source == 2)) {
        int i = source == 1 ? gCopyLink(gfx, src->audioLink - 1) : gCopyEmbed(gfx, src->audioLink - 1);
        dst->audioLink = i >= 0 ? i + 1 : 0;
        if (i < 0) dst->audioFlags &= ~0x7u;
    }
}
