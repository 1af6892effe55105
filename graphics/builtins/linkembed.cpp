// The inset builtins: a linked or embedded document put into the graphic as an inset (free, or
// into a placeholder of the page), the content and display settings of the selected inset, and
// turning a linked inset into an embedded one and back.
#include <cstdio>
#include <cstring>

#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "commands/commands.h"
#include "commands/undo.h"
#include "core/args.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/filelock.h"
#include "core/groups.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/ribbon.h"
#include "core/tables.h"
#include "core/things.h"
#include "core/viewport.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/files.h"
#include "kv/insets.h"
#include "kv/tasks.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

constexpr int kKindShift = 6;
constexpr int32_t kKindMask = 7 << kKindShift;
constexpr int kKindLink = 1, kKindEmbed = 2;
constexpr int32_t kScaleMask = 0x3, kProportional = 0x4, kCentred = 0x8;
constexpr int32_t kNewInset = 0x10, kFileOpen = 0x20;
constexpr uint32_t kIcon = 0x1, kClearPending = 0x2, kReloadPending = 0x4;
constexpr int kIconWidth = 614, kIconHeight = 480;

int kindOf(const InsetData* d) {
    return (d->iflags >> kKindShift) & 7;
}

void setKind(InsetData* d, int kind, int index) {
    d->iflags = (d->iflags & ~kKindMask) | (kind << kKindShift);
    d->index = index;
}

thing* contentOf(thing* t) {
    if (t && t->type == PLACEHOLDER && t->data) return tData<PlaceholderData>(t)->content;
    return t;
}

// The selected inset: looked for only when one inset or one placeholder is marked; the first
// marked thing of the page that is (or holds) a selectable inset. *outer gets the page's thing.
thing* selectedInset(GFX* gfx, thing** outer = nullptr) {
    if (gfx->markCounts[MC_INSET] != 1 && gfx->markCounts[MC_PLACEHOLDER] != 1) return nullptr;
    auto* g = gfx->rootGroup ? tData<GroupData>(gfx->rootGroup) : nullptr;
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (!t || !(t->flags & MARKED)) continue;
        thing* c = contentOf(t);
        if (c && c->type == INSET && c->data && !tNotSelectable(gfx, c)) {
            if (outer) *outer = t;
            return c;
        }
    }
    return nullptr;
}

LinkInfo* linkOf(GFX* gfx, const InsetData* d) {
    return kindOf(d) == kKindLink && d->index >= 0 && d->index < gfx->nlinks ? &gfx->links[d->index]
                                                                             : nullptr;
}
EmbedInfo* embedOf(GFX* gfx, const InsetData* d) {
    return kindOf(d) == kKindEmbed && d->index >= 0 && d->index < gfx->nembeds ? &gfx->embeds[d->index]
                                                                               : nullptr;
}
InsetDesc* descOf(GFX* gfx, const InsetData* d) {
    if (LinkInfo* l = linkOf(gfx, d)) return &l->inset;
    if (EmbedInfo* e = embedOf(gfx, d)) return &e->inset;
    return nullptr;
}

// The first placeholder of the page whose slot is number; none for -1.
thing* placeholderOf(GFX* gfx, int number) {
    if (number == -1) return nullptr;
    auto* g = gfx->rootGroup ? tData<GroupData>(gfx->rootGroup) : nullptr;
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (t && t->type == PLACEHOLDER && t->data && tData<PlaceholderData>(t)->slot == number) return t;
    }
    return nullptr;
}

void eraseAndDraw(GFX* gfx, thing* t) {
    gfx->modeFlags |= MF_DEFER_REDRAW;
    hidePart(gfx, t, 0);
    t->flags &= ~UNSHOWN;
    doPicture(gfx, 0);
}

char* insertInset(GFX* gfx, DataPtr arg, bool link) {
    const int number = grArgInt(arg, link ? 5 : 7, -1);
    thing* ph = placeholderOf(gfx, number);
    int index = 0, flag = 0;
    if (char* error = link ? grAddLinkInfo(gfx, arg, &index, &flag) : grAddEmbedInfo(gfx, arg, &index, &flag))
        return error;
    terminateTextEdit(gfx);
    auto setUp = [&](thing* t) {
        auto* d = tData<InsetData>(t);
        d->iflags = 1 | (link ? (flag ? kFileOpen : 0) : (flag ? kNewInset : 0));
        setKind(d, link ? kKindLink : kKindEmbed, index);
        d->xscale = d->yscale = 1000;
        int cx = 0, cy = 0;
        geGetCenter(gfx, &cx, &cy);
        d->rect.x0 = cx;
        d->rect.y0 = cy;
        grGetAreaFromInset(gfx, d);
        calcExtents(gfx, t);
        primFix(gfx, t, 0);
    };
    if (!ph) {
        thing* t = makePrim(gfx, INSET);
        if (!t || !t->data) return nullptr;
        setUp(t);
        textLoc(gfx, t);
        if (!link) setUndo(gfx, UNDO_NOTHING, 1);
        showPrim(gfx, 0);
        if (!link && flag) doInsetDoubleClick(gfx, t);
        return nullptr;
    }
    thing* t = makeThing(gfx, INSET, &gfx->newAttr);
    if (!t || !t->data) return nullptr;
    setUp(t);
    fillPlaceholder(gfx, objIndex(gfx, ph), ph, t);
    if (gfx->shell) {
        loadColormapIntoRibbon(gfx);
        clearPalette(gfx->shell);
        setPalette(gfx, 0);
        gePokeDialogs(gfx, POKE_COLORMAP, nullptr);
        gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    }
    if (!link && flag) doTemplateDoubleClick(gfx, ph);
    return nullptr;
}

// A copy in the task of a non-empty text value, or none.
char* textCopy(GFX* gfx, DataPtr v) {
    return v && KvIsString(v) && *KvStrPtrFromDataPtr(v) ? geDupStr(gfx, KvStrPtrFromDataPtr(v)) : nullptr;
}

}  // namespace

char* tModInsetProps(GFX* gfx, thing* t, DataPtr path, DataPtr first, DataPtr second, DataPtr icon,
                     int redraw) {
    if (!t) return nullptr;
    if (t->type == GROUP) {
        auto* g = tData<GroupData>(t);
        for (int i = 0; g && g->items && i < g->nitems; ++i)
            if (char* error = tModInsetProps(gfx, g->items[i], path, first, second, icon, redraw))
                return error;
        return nullptr;
    }
    thing* inset = contentOf(t);
    if (!inset || inset->type != INSET || !inset->data) return nullptr;
    auto* d = tData<InsetData>(inset);
    LinkInfo* link = linkOf(gfx, d);
    EmbedInfo* embed = embedOf(gfx, d);
    if (!link && !embed) return nullptr;
    InsetDesc& desc = link ? link->inset : embed->inset;

    char* newPath = textCopy(gfx, path);
    char* newFirst = textCopy(gfx, first);
    char* newSecond = textCopy(gfx, second);
    int iconFlag = icon && grIntOf(icon, 0) != 0 ? 1 : 0;
    bool pathChanged = false;
    if (link && newPath && (!link->path || std::strcmp(link->path, newPath) != 0)) {
        gfree(gfx, link->path);
        link->path = newPath;
        newPath = nullptr;
        pathChanged = true;
    }
    gfree(gfx, desc.name);
    desc.name = newFirst;
    gfree(gfx, desc.text);
    desc.text = newSecond;
    const bool iconChanged = iconFlag != ((desc.iflags & kIcon) ? 1 : 0);
    desc.iflags = (desc.iflags & ~kIcon) | (iconFlag ? kIcon : 0u);

    char* error = nullptr;
    int number = desc.docType;
    DataPtr data = nullptr;
    if (link) {
        char* expanded = link->path ? gExpandPath(gfx, link->path) : nullptr;
        data = grGetInsetData(gfx, &desc);
        desc.data = nullptr;
        error = gLoadInset(gfx, expanded, desc.text ? desc.text : "", &iconFlag, &number, &data);
        if (expanded) gfree(gfx, expanded);
    } else {
        char temp[KV_PATH_SIZE] = "";
        if (!KvTempFile("zzinset%%%%%%", temp)) {
            error = grCatalogueError(gfx, GE_MSG_NO_INSET_FILE);
        } else if (int rc = HEXBufferToFile(gfx->pid, temp, embed->data, embed->length)) {
            KvDeleteTempfile(temp);
            error = grCatalogueError(gfx, rc);
        } else {
            if (embed->reload) iconFlag = 1;
            data = grGetInsetData(gfx, &desc);
            desc.data = nullptr;
            error = gLoadInset(gfx, temp, desc.text ? desc.text : "", &iconFlag, &number, &data);
            KvDeleteTempfile(temp);
        }
    }
    if (!error) {
        if (redraw) {
            markPart(gfx, inset, 1, 1);
            gfx->modeFlags |= MF_DEFER_REDRAW;
            hidePart(gfx, inset, 0);
            inset->flags &= ~UNSHOWN;
        }
        desc.docType = number;
        desc.data = data;
        desc.iflags = (desc.iflags & ~(kIcon | kReloadPending | kClearPending)) | (iconFlag ? kIcon : 0u);
        if (iconChanged || pathChanged) {
            // Resized about its centre: the content's new size, or the icon's.
            const long cx = (static_cast<long>(d->rect.x0) + d->rect.x1) / 2;
            const long cy = (static_cast<long>(d->rect.y0) + d->rect.y1) / 2;
            grGetAreaFromInset(gfx, d);
            const long w = static_cast<long>(d->rect.x1) - d->rect.x0,
                       h = static_cast<long>(d->rect.y1) - d->rect.y0;
            d->rect.x0 = static_cast<int32_t>(cx - w / 2);
            d->rect.x1 = static_cast<int32_t>(d->rect.x0 + w);
            d->rect.y0 = static_cast<int32_t>(cy - h / 2);
            d->rect.y1 = static_cast<int32_t>(d->rect.y0 + h);
            calcExtents(gfx, inset);
        }
        if (redraw) {
            hidePart(gfx, t, 0);
            t->flags &= ~UNSHOWN;
        }
    }
    if (newPath) gfree(gfx, newPath);
    return error;
}

char* grLinkToInset(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    return insertInset(gfx, arg, true);
}

char* grEmbedInset(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    return insertInset(gfx, arg, false);
}

char* grGetIns(GFX* gfx, DataPtr, DataPtr* result) {
    thing* t = selectedInset(gfx);
    if (!t) return nullptr;
    auto* d = tData<InsetData>(t);
    InsetDesc* desc = descOf(gfx, d);
    if (!desc || !desc->data) return nullptr;
    GrResult r;
    r.addData(KvTaskCopyData(PELLpid(), desc->data));
    r.addData(grMakeInsetInfo(gfx, d->rect.x0, d->rect.y0, d->rect.x1, d->rect.y1, GE_ZOOM_ONE, GE_ZOOM_ONE, 0, d,
                              &gfx->clipRect));
    *result = r.take();
    return nullptr;
}

char* grSetIns(GFX* gfx, DataPtr arg, DataPtr*) {
    if (!arg || !KvIsArray(arg)) return nullptr;
    setUndo(gfx, UNDO_NOTHING, 1);
    thing* outer = nullptr;
    thing* t = selectedInset(gfx, &outer);
    if (!t) return nullptr;
    DataPtr pair = grArg(arg, 0);
    if (!pair || !KvIsArray(pair) || KvArraySize(pair) != 2) return nullptr;
    auto* d = tData<InsetData>(t);
    if (InsetDesc* desc = descOf(gfx, d)) {
        if (desc->data) KvTaskFreeData(gfx->pid, desc->data);
        DataPtr v = grArg(pair, 0);
        desc->data = v ? KvTaskCopyData(gfx->pid, v) : nullptr;
    }
    InsetInfoRecord rec;
    std::memset(&rec, 0, sizeof rec);
    if (DataPtr info = grArg(pair, 1); info && KvExtractInsetFromORN(info, &rec) == 0) {
        if (rec.presence & KV_IP_SCALE_MODE)
            d->iflags =
                (d->iflags & ~kScaleMask) | static_cast<int32_t>((rec.options >> KV_IO_SCALE_SHIFT) & 3);
        if (rec.presence & KV_IP_PROPORTIONAL)
            d->iflags =
                (rec.options & KV_IO_PROPORTIONAL) ? d->iflags | kProportional : d->iflags & ~kProportional;
        if (rec.presence & KV_IP_CENTERED)
            d->iflags = (rec.options & KV_IO_CENTERED) ? d->iflags | kCentred : d->iflags & ~kCentred;
        if (rec.presence & KV_IP_X_ZOOM) d->xscale = rec.xZoom;
        if (rec.presence & KV_IP_Y_ZOOM) d->yscale = rec.yZoom;
    }
    gfx->modeFlags |= MF_DEFER_REDRAW;
    drawPart(gfx, outer, 0);
    markPart(gfx, outer, 0, 1);
    doPicture(gfx, 0);
    markPart(gfx, outer, 0, 1);
    return nullptr;
}

char* grGetInsProps(GFX* gfx, DataPtr, DataPtr* result) {
    thing* t = selectedInset(gfx);
    if (!t) return nullptr;
    auto* d = tData<InsetData>(t);
    char name[64];
    GrResult r;
    if (LinkInfo* l = linkOf(gfx, d)) {
        std::snprintf(name, sizeof name, "Linked_Object_%d", d->index + 1);
        r.addData(l->path ? KvMakeStrData(-1, l->path) : nullptr);
        r.addData(l->inset.name ? KvMakeStrData(-1, l->inset.name) : nullptr);
        r.addData(l->inset.text ? KvMakeStrData(-1, l->inset.text) : nullptr);
        r.addBool(l->inset.iflags & kIcon).add(l->inset.docType).addStr(name);
    } else if (EmbedInfo* e = embedOf(gfx, d)) {
        std::snprintf(name, sizeof name, "Embedded_Object_%d", d->index + 1);
        r.addData(nullptr);
        r.addData(e->inset.name ? KvMakeStrData(-1, e->inset.name) : nullptr);
        r.addData(e->inset.text ? KvMakeStrData(-1, e->inset.text) : nullptr);
        r.addBool(e->inset.iflags & kIcon).add(e->inset.docType).addStr(name);
    } else {
        return nullptr;
    }
    *result = r.take();
    return nullptr;
}

char* grSetInsProps(GFX* gfx, DataPtr arg, DataPtr*) {
    setUndo(gfx, UNDO_NOTHING, 1);
    DataPtr props = grArg(arg, 0);
    if (!props || !KvIsArray(props)) return nullptr;
    thing* outer = nullptr;
    thing* t = selectedInset(gfx, &outer);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    char* error = tModInsetProps(gfx, t ? outer : nullptr, grArg(props, 0), grArg(props, 1), grArg(props, 2),
                                 grArg(props, 3), 1);
    doPicture(gfx, 0);
    return error;
}

char* grEmbedLink(GFX* gfx, DataPtr, DataPtr* result) {
    setUndo(gfx, UNDO_NOTHING, 1);
    thing* outer = nullptr;
    thing* t = selectedInset(gfx, &outer);
    if (!t) return nullptr;
    auto* d = tData<InsetData>(t);
    LinkInfo* l = linkOf(gfx, d);
    if (!l) return nullptr;
    char* expanded = l->path ? gExpandPath(gfx, l->path) : nullptr;
    if (!expanded) return grCatalogueError(gfx, GE_MSG_NO_INSET_FILE);
    char* hex = nullptr;
    int length = 0;
    const int rc = HEXFileToBuffer(gfx->pid, expanded, &hex, &length);
    gfree(gfx, expanded);
    if (rc) {
        *result = nullptr;
        return grCatalogueError(gfx, rc);
    }
    const int linkIndex = d->index;
    auto* grown = static_cast<EmbedInfo*>(regloc(gfx, gfx->embeds, sizeof(EmbedInfo) * (gfx->nembeds + 1)));
    if (!grown) {
        gfree(gfx, hex);
        return grTextError(gfx, "No memory for the inset.");
    }
    gfx->embeds = grown;
    EmbedInfo& e = gfx->embeds[gfx->nembeds];
    std::memset(&e, 0, sizeof e);
    l = &gfx->links[linkIndex];
    e.data = hex;
    e.length = length;
    e.inset = l->inset;
    setKind(d, kKindEmbed, gfx->nembeds++);
    gfree(gfx, l->path);
    std::memset(l, 0, sizeof *l);
    gReduceLinked(gfx, linkIndex);
    eraseAndDraw(gfx, outer);
    return nullptr;
}

char* grLinkEmbed(GFX* gfx, DataPtr arg, DataPtr*) {
    setUndo(gfx, UNDO_NOTHING, 1);
    thing* outer = nullptr;
    thing* t = selectedInset(gfx, &outer);
    if (!t) return nullptr;
    auto* d = tData<InsetData>(t);
    EmbedInfo* e = embedOf(gfx, d);
    const char* path = grArgString(arg, 0, nullptr);
    if (!e || !path || !*path) return nullptr;
    if (std::strlen(path) >= KV_PATH_SIZE) return grTextError(gfx, "The path or name is too long.");
    char* expanded = gExpandPath(gfx, path);
    if (!expanded) return grCatalogueError(gfx, GE_MSG_NO_INSET_FILE);
    if (int rc = HEXBufferToFile(gfx->pid, expanded, e->data, e->length)) {
        gfree(gfx, expanded);
        return grCatalogueError(gfx, rc);
    }
    const int embedIndex = d->index;
    auto* grown = static_cast<LinkInfo*>(regloc(gfx, gfx->links, sizeof(LinkInfo) * (gfx->nlinks + 1)));
    if (!grown) {
        gfree(gfx, expanded);
        return grTextError(gfx, "No memory for the inset.");
    }
    gfx->links = grown;
    LinkInfo& l = gfx->links[gfx->nlinks];
    std::memset(&l, 0, sizeof l);
    e = &gfx->embeds[embedIndex];
    l.path = expanded;
    l.inset = e->inset;
    setKind(d, kKindLink, gfx->nlinks++);
    gfree(gfx, e->data);
    gfree(gfx, e->editPath);
    std::memset(e, 0, sizeof *e);
    gReduceEmbed(gfx, embedIndex);
    eraseAndDraw(gfx, outer);
    return nullptr;
}
