// Master colour checks, inset validation, notes placeholders and slide build orders.
#include "core/masters.h"

#include <cstdio>
#include <cstring>

#include "builtins/builtins.h"
#include "core/copy.h"
#include "core/memory.h"
#include "kv/files.h"
#include "kv/masters.h"

namespace {

// Scheme words of the slot names used here.
enum {
    S_COLOR01 = 0,
    S_COLOR06 = 1,
    S_COLOR02 = 2,
    S_COLOR07 = 3,
    S_COLOR03 = 4,
    S_COLOR08 = 5,
    S_COLOR04 = 6,
    S_SHADOW = 23
};

void setWord(int32_t& word, int32_t value) {
    if (word != value) word = value;
}

int32_t& buildStep(BuildInfo* b) {
    return b->sequence;
}

PlaceholderData* buildPlaceholder(thing* t) {
    if (!t || t->type != PLACEHOLDER || !t->data) return nullptr;
    return static_cast<PlaceholderData*>(t->data);
}

int32_t* stepOf(thing* ph) {
    PlaceholderData* d = buildPlaceholder(ph);
    return d && d->build ? &buildStep(d->build) : nullptr;
}

GroupData* pageThings(page* pg) {
    return pg && pg->root.type == GROUP ? static_cast<GroupData*>(pg->root.data) : nullptr;
}

bool growList(GFX* gfx, page* pg, int count) {
    auto* list = static_cast<thing**>(regloc(gfx, pg->buildList, sizeof(thing*) * count));
    if (!list) return false;
    for (int i = pg->buildCount; i < count; ++i) list[i] = nullptr;
    pg->buildList = list;
    pg->buildCount = count;
    return true;
}

void placeAt(GFX* gfx, page* pg, thing* ph, int s) {
    if (s >= pg->buildCount) {
        if (growList(gfx, pg, s + 1)) pg->buildList[s] = ph;
    } else if (!pg->buildList[s]) {
        pg->buildList[s] = ph;
    } else {
        int m = pg->buildCount;
        if (!growList(gfx, pg, m + 1)) return;
        pg->buildList[m] = ph;
        grReArrangeBuildList(gfx, pg, ph, m);
    }
}

// Reloads an inset's document from path through the inset macro.
void loadInset(GFX* gfx, InsetDesc* desc, const char* path, int* sw) {
    // The text handed to the macro is bounded like the host's buffer of 1026 bytes.
    char text[KV_PATH_SIZE];
    std::snprintf(text, sizeof text, "%s", desc->text ? desc->text : "");
    DataPtr data = grGetInsetData(gfx, desc);
    int word = 0;
    char* err = gLoadInset(gfx, path, text, sw, &word, &data);
    if (err)
        gfree(gfx, err);
    else
        desc->iflags &= ~0x6u;
    desc->data = data;
    desc->docType = word;
    desc->iflags = (desc->iflags & ~1u) | (*sw ? 1u : 0u);
}

}  // namespace

void checkTitleAttr(GFX*, const ColorScheme* s, Attr* a, int fg) {
    if (fg)
        setWord(a->fillFg, s->slots[S_COLOR01]);
    else
        setWord(a->fillBg, s->slots[S_COLOR06]);
}

void checkTextAttr(GFX*, const ColorScheme* s, Attr* a, int fg) {
    if (fg)
        setWord(a->fillFg, s->slots[S_COLOR02]);
    else
        setWord(a->fillBg, s->slots[S_COLOR07]);
}

void checkLineAttr(GFX*, const ColorScheme* s, Attr* a, int fg) {
    if (fg)
        setWord(a->lineFillFg, s->slots[S_COLOR03]);
    else
        setWord(a->lineFillBg, s->slots[S_COLOR08]);
}

void checkBulletAttr(GFX*, const ColorScheme* s, Attr* a) {
    setWord(a->bulletColor, s->slots[S_COLOR04]);
}

void checkShadowAttr(GFX*, const ColorScheme* s, Attr* a) {
    setWord(a->shadowColor, s->slots[S_SHADOW]);
}

void checkTemplateAttrs(GFX* gfx, const ColorScheme* old) {
    Template* tm = gfx->tmpl;
    if (!tm || !old) return;
    const ColorScheme* s = &tm->slideMaster.scheme;
    Attr* title[2] = {&tm->titleBoxAttr, &tm->titleTextAttr};
    Attr* text[12] = {&tm->listBoxAttr,       &tm->listLevelAttr[0],  &tm->listLevelAttr[1],
                      &tm->listLevelAttr[2],  &tm->listLevelAttr[3],  &tm->listLevelAttr[4],
                      &tm->notesBoxAttr,      &tm->notesLevelAttr[0], &tm->notesLevelAttr[1],
                      &tm->notesLevelAttr[2], &tm->notesLevelAttr[3], &tm->notesLevelAttr[4]};
    Attr* all[14] = {title[0], title[1]};
    for (int i = 0; i < 12; ++i) all[i + 2] = text[i];
    auto changed = [&](int w) { return old->slots[w] != s->slots[w]; };
    if (changed(S_COLOR01))
        for (Attr* a : title) checkTitleAttr(gfx, s, a, 1);
    if (changed(S_COLOR06))
        for (Attr* a : title) checkTitleAttr(gfx, s, a, 0);
    if (changed(S_COLOR02))
        for (Attr* a : text) checkTextAttr(gfx, s, a, 1);
    if (changed(S_COLOR07))
        for (Attr* a : text) checkTextAttr(gfx, s, a, 0);
    if (changed(S_COLOR03))
        for (Attr* a : all) checkLineAttr(gfx, s, a, 1);
    if (changed(S_COLOR08))
        for (Attr* a : all) checkLineAttr(gfx, s, a, 0);
    if (changed(S_COLOR04))
        for (Attr* a : all) checkBulletAttr(gfx, s, a);
    if (changed(S_SHADOW))
        for (Attr* a : all) checkShadowAttr(gfx, s, a);
}

int grValidateInset(GFX* gfx, InsetData* inset) {
    if (!inset) return 0;
    int sw = 0;
    // The table index comes from the document: an index that names no entry validates nothing.
    switch (insetKind(inset)) {
        case INSET_EMBEDDED: {
            if (inset->index < 0 || inset->index >= gfx->nembeds || !gfx->embeds) return 0;
            EmbedInfo* e = &gfx->embeds[inset->index];
            InsetDesc* desc = &e->inset;
            sw = e->reload ? 1 : (desc->iflags & 1);
            if (desc->data && !(desc->iflags & 0x6)) return sw;
            if (e->editPath) {
                loadInset(gfx, desc, e->editPath, &sw);
            } else {
                char tmp[KV_PATH_SIZE];
                if (!KvTempFile(nullptr, tmp)) return sw;
                if (e->data && HEXBufferToFile(gfx->pid, tmp, e->data, e->length) == 0)
                    loadInset(gfx, desc, tmp, &sw);
                KvDeleteTempfile(tmp);
            }
            return sw;
        }
        case INSET_LINKED: {
            if (inset->index < 0 || inset->index >= gfx->nlinks || !gfx->links) return 0;
            LinkInfo* l = &gfx->links[inset->index];
            InsetDesc* desc = &l->inset;
            sw = desc->iflags & 1;
            if (desc->data && !(desc->iflags & 0x6)) return sw;
            loadInset(gfx, desc, l->path, &sw);
            return sw;
        }
        default:
            return 0;
    }
}

void tValidateInset(GFX* gfx, thing* t) {
    if (t && t->type == INSET && t->data) grValidateInset(gfx, static_cast<InsetData*>(t->data));
}

void gCheckNotesPlaceholders(GFX* gfx, int* slideImage, int* notes) {
    *slideImage = *notes = 0;
    const GroupData* d = gfx->rootGroup ? static_cast<const GroupData*>(gfx->rootGroup->data) : nullptr;
    for (int i = 0; d && d->items && i < d->nitems; ++i) {
        const PlaceholderData* p = buildPlaceholder(d->items[i]);
        if (!p) continue;
        if (p->kind == 5) *slideImage = 1;
        if (p->kind == 6) *notes = 1;
    }
}

void gSetNotesPlaceholders(GFX* gfx, int wantSlideImage, int wantNotes, int rebuild) {
    int haveImage = 0, haveNotes = 0;
    gCheckNotesPlaceholders(gfx, &haveImage, &haveNotes);
    if (rebuild) {
        grCreateTemplateMasters(gfx, gfx->curPage, 0, 1);
        return;
    }
    if (wantSlideImage && !haveImage) tCreateTemplate(gfx, 14, 5);
    if (wantNotes && !haveNotes) tCreateTemplate(gfx, 15, 6);
}

int grCountTemplateObjects(GFX*, const page* pg) {
    switch (pg ? pg->layout : -1) {
        case 0:
        case 1:
            return 2;
        case 2:
        case 3:
            return 3;
        case 4:
        case 5:
        case 6:
        case 7:
            return 4;
        case 8:
            return 5;
        default:
            return 0;
    }
}

void grClearBuildList(GFX* gfx, page* pg) {
    if (pg->buildList) gfree(gfx, pg->buildList);
    pg->buildList = nullptr;
    pg->buildCount = 0;
}

void grReArrangeBuildList(GFX*, page* pg, thing* ph, int m) {
    int32_t* s = stepOf(ph);
    if (pg->buildCount <= 0 || !pg->buildList || !s || m < 0 || m >= pg->buildCount) return;
    if (*s >= pg->buildCount) *s = pg->buildCount - 1;
    if (*s < 0) *s = 0;
    if (*s == m) return;
    thing* former = pg->buildList[*s];
    pg->buildList[*s] = ph;
    pg->buildList[m] = former;
    if (int32_t* fs = stepOf(former)) *fs = m;
}

void grGenerateBuildList(GFX* gfx, page* pg) {
    grClearBuildList(gfx, pg);
    int n = grCountTemplateObjects(gfx, pg);
    if (n == 0) return;
    GroupData* d = pageThings(pg);
    for (int i = 0; d && d->items && i < d->nitems; ++i) {
        PlaceholderData* p = buildPlaceholder(d->items[i]);
        if (!p || !(p->pflags & 0x4) || !p->build) continue;
        int32_t& s = buildStep(p->build);
        if (s > n)
            s = n - 1;
        else if (s < 0)
            s = 0;
        placeAt(gfx, pg, d->items[i], s);
    }
}

void grAddToBuildList(GFX* gfx, page* pg, thing* ph) {
    int32_t* s = stepOf(ph);
    if (!s) return;
    int n = grCountTemplateObjects(gfx, pg);
    if (*s < 0)
        *s = 0;
    else if (*s > n)
        *s = n - 1 < 0 ? 0 : n - 1;
    placeAt(gfx, pg, ph, *s);
}

void grDeleteFromBuildList(GFX* gfx, page* pg, thing* ph) {
    if (pg->buildCount <= 0 || !pg->buildList || !ph) return;
    int32_t* step = stepOf(ph);
    int s = step ? *step : -1;
    if (s < 0 || s >= pg->buildCount || pg->buildList[s] != ph) {
        // The step and the slot disagree: find the placeholder itself.
        s = -1;
        for (int i = 0; i < pg->buildCount; ++i)
            if (pg->buildList[i] == ph) s = i;
        if (s < 0) return;
    }
    for (int i = s; i + 1 < pg->buildCount; ++i) {
        pg->buildList[i] = pg->buildList[i + 1];
        if (int32_t* st = stepOf(pg->buildList[i])) *st = i;
    }
    if (--pg->buildCount == 0) {
        gfree(gfx, pg->buildList);
        pg->buildList = nullptr;
    } else if (auto* list =
                   static_cast<thing**>(regloc(gfx, pg->buildList, sizeof(thing*) * pg->buildCount))) {
        pg->buildList = list;
    }
}

int gCheckInBuildList(GFX*, page* pg, const thing* t, int* index) {
    *index = 0;
    GroupData* d = pageThings(pg);
    if (!t || !d || !d->items) return 0;
    for (int i = 0; i < d->nitems; ++i) {
        if (d->items[i] == t) {
            *index = i;
            return 1;
        }
    }
    return 0;
}
