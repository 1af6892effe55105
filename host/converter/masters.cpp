// The host's layout placement (MASTERS.md): the three host calls of kv/masters.h, each recorded
// for tests, and the placement behind them: the placeholders a presentation page gets from its
// layout words in the master's areas, one placeholder added on request, and the master-made
// things handed back when the master goes. Things are made, measured, fitted and disposed of
// through the library's exported calls; the placeholder words and the group arrays are written
// into the records the library lays out, as the converter writes its things.
#include "kv/masters.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "cvtexports.h"
#include "gfx.h"
#include "kvs_masters.h"
#include "presentationlines.h"
#include "kvstandin.h"

namespace {

struct Calls {
    thing* (*makeThing)(GFX*, int, const Attr*) = nullptr;
    int (*calcExtents)(GFX*, thing*) = nullptr;
    void (*disposeThing)(GFX*, thing*, int) = nullptr;
    void* (*regloc)(GFX*, void*, size_t) = nullptr;
    void (*gfree)(GFX*, void*) = nullptr;
    void (*grApplyTemplateToChild)(GFX*, thing*) = nullptr;
};

bool bind(Calls& c) {
    return kvs::bindExports(c.makeThing, "makeThing", c.calcExtents, "calcExtents", c.disposeThing,
                            "disposeThing", c.regloc, "regloc", c.gfree, "gfree", c.grApplyTemplateToChild,
                            "grApplyTemplateToChild");
}

// Slot words of the placeholders placed here. 12 and 13 are the slide master's own title and
// list placeholders, which the library places in the master view.
enum {
    SLOT_TITLE = 0,
    SLOT_OBJECT = 3,  // 3 .. 6: the layout's object slots 1 .. 4
    SLOT_MASTER_TITLE = 12,
    SLOT_MASTER_LIST = 13,
    SLOT_NOTES_IMAGE = 14,
    SLOT_NOTES_TEXT = 15,
};
enum { KIND_TEXT = 1, KIND_LIST = 2, KIND_CHART = 4, KIND_NOTES_IMAGE = 5, KIND_NOTES = 6, KIND_NONE = 12 };
enum { LAST_KIND = 14, LAST_LAYOUT = 10, GAP = 250 };

struct Want {
    int slot;
    int kind;
    GRect area;
};

// Part k of n of an area split across (columns) or down (rows), GAP between the parts.
GRect split(const GRect& a, int k, int n, bool across) {
    const int64_t lo = across ? a.x0 : a.y0, hi = across ? a.x1 : a.y1;
    const int64_t room = hi - lo + 1 - static_cast<int64_t>(GAP) * (n - 1);
    const int64_t size = room > n ? room / n : 1;
    int64_t p0 = lo + k * (size + GAP), p1 = p0 + size - 1;
    if (p0 > hi) p0 = hi;
    if (p1 > hi || k == n - 1) p1 = hi;
    if (p1 < p0) p1 = p0;
    GRect r = a;
    (across ? r.x0 : r.y0) = static_cast<int32_t>(p0);
    (across ? r.x1 : r.y1) = static_cast<int32_t>(p1);
    return r;
}

// The object areas of a layout inside the list area (layout 10 takes the whole slide).
std::vector<GRect> objectAreas(int layout, const GRect& title, const GRect& list) {
    const GRect left = split(list, 0, 2, true), right = split(list, 1, 2, true);
    const GRect top = split(list, 0, 2, false), bottom = split(list, 1, 2, false);
    switch (layout) {
        case 0:
        case 1:
            return {list};
        case 2:
            return {left, right};
        case 3:
            return {top, bottom};
        case 4:
            return {split(left, 0, 2, false), split(left, 1, 2, false), right};
        case 5:
            return {left, split(right, 0, 2, false), split(right, 1, 2, false)};
        case 6:
            return {split(top, 0, 2, true), split(top, 1, 2, true), bottom};
        case 7:
            return {top, split(bottom, 0, 2, true), split(bottom, 1, 2, true)};
        case 8:
            return {split(top, 0, 2, true), split(top, 1, 2, true), split(bottom, 0, 2, true),
                    split(bottom, 1, 2, true)};
        case 10:
            return {GRect{list.x0, title.y0, list.x1, list.y1}};
        default:  // 9: the blank page
            return {};
    }
}

int layoutOf(const page* pg) {
    return pg && pg->layout >= 0 && pg->layout <= LAST_LAYOUT ? pg->layout : 1;
}

// The title and list areas a page's placeholders go into: a title page takes the title-slide
// master's when there is one.
void areasOf(const Template* tm, const page* pg, GRect* title, GRect* list) {
    const bool titleSlide = tm->titleMaster && pg && layoutOf(pg) == 0;
    *title = titleSlide ? tm->titleMasterTitleRect : tm->titleRect;
    *list = titleSlide ? tm->titleMasterListRect : tm->listRect;
}

// What a page's layout words ask for, title first.
std::vector<Want> slideWants(const Template* tm, const page* pg) {
    GRect title, list;
    areasOf(tm, pg, &title, &list);
    const int layout = layoutOf(pg);
    std::vector<Want> w;
    if (layout != 9 && layout != 10) w.push_back({SLOT_TITLE, KIND_TEXT, title});
    const std::vector<GRect> areas = objectAreas(layout, title, list);
    for (size_t i = 0; i < areas.size() && i < 4; ++i) {
        const int kind = pg->slotKinds[i];
        if (kind < 0 || kind > LAST_KIND || kind == KIND_NONE) continue;
        w.push_back({SLOT_OBJECT + static_cast<int>(i), kind, areas[i]});
    }
    return w;
}

bool layoutSlot(int slot, bool notes) {
    return notes ? slot == SLOT_NOTES_IMAGE || slot == SLOT_NOTES_TEXT
                 : slot >= 0 && slot < SLOT_MASTER_TITLE;
}

thing* makePlaceholder(GFX* gfx, const Calls& c, const Want& w) {
    thing* t = c.makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
    PlaceholderData* d = tData<PlaceholderData>(t);
    if (!d) {
        if (t) c.disposeThing(gfx, t, 1);
        return nullptr;
    }
    d->kind = w.kind;
    d->slot = w.slot;
    d->prect = w.area;
    t->id = kvs::newThingId(gfx);
    // Master-made placeholders follow the page's colour scheme.
    t->flags |= SCHEMECOLOR;
    c.calcExtents(gfx, t);
    return t;
}

// Writes the group's children as the list given, in the group's own memory.
bool setChildren(GFX* gfx, const Calls& c, GroupData* d, const std::vector<thing*>& items) {
    if (items.empty()) {
        if (d->items) c.gfree(gfx, d->items);
        d->items = nullptr;
        d->nitems = 0;
        return true;
    }
    auto* a = static_cast<thing**>(c.regloc(gfx, d->items, sizeof(thing*) * items.size()));
    if (!a) return false;
    std::memcpy(a, items.data(), sizeof(thing*) * items.size());
    d->items = a;
    d->nitems = static_cast<int32_t>(items.size());
    return true;
}

// Gives a group the placeholders wanted, in that order ahead of its other things. A layout
// placeholder already there for the slot is moved to its new area and keeps its content; one
// left over is disposed of when empty and kept, with what the user put in it, otherwise.
void place(GFX* gfx, const Calls& c, thing* group, const std::vector<Want>& wants, bool notes) {
    GroupData* d = tData<GroupData>(group);
    if (!d) return;
    std::vector<thing*> old(d->items, d->items + (d->items ? d->nitems : 0));
    std::vector<bool> taken(old.size(), false);
    auto find = [&](const Want& w, bool sameKind) -> int {
        for (size_t i = 0; i < old.size(); ++i) {
            PlaceholderData* p = tData<PlaceholderData>(old[i]);
            if (taken[i] || !p || p->slot != w.slot || !layoutSlot(p->slot, notes)) continue;
            if (sameKind ? p->kind == w.kind : !p->content) return static_cast<int>(i);
        }
        return -1;
    };
    std::vector<thing*> placed, made;
    for (const Want& w : wants) {
        int i = find(w, true);
        if (i < 0) i = find(w, false);
        if (i >= 0) {
            taken[i] = true;
            thing* t = old[i];
            PlaceholderData* p = tData<PlaceholderData>(t);
            p->kind = w.kind;
            p->prect = w.area;
            c.calcExtents(gfx, t);
            if (p->content) c.grApplyTemplateToChild(gfx, t);
            placed.push_back(t);
            continue;
        }
        if (thing* t = makePlaceholder(gfx, c, w)) {
            placed.push_back(t);
            made.push_back(t);
        }
    }
    std::vector<thing*> items = placed, dropped;
    for (size_t i = 0; i < old.size(); ++i) {
        if (taken[i]) continue;
        PlaceholderData* p = tData<PlaceholderData>(old[i]);
        if (p && !p->content && layoutSlot(p->slot, notes))
            dropped.push_back(old[i]);
        else
            items.push_back(old[i]);
    }
    if (!setChildren(gfx, c, d, items)) {
        // The group keeps what it had; the new placeholders go again.
        for (thing* t : made) c.disposeThing(gfx, t, 1);
        return;
    }
    for (thing* t : dropped) c.disposeThing(gfx, t, 1);
    c.calcExtents(gfx, group);
}

void placeTemplateMasters(void* context, int pageIndex, int slideMaster, int notesMaster) {
    GFX* gfx = static_cast<GFX*>(context);
    Calls c;
    if (!gfx || !gfx->tmpl || !gfx->pages || pageIndex < 0 || pageIndex >= gfx->pageCount || !bind(c)) return;
    Template* tm = gfx->tmpl;
    page* pg = &gfx->pages[pageIndex];
    if (slideMaster) place(gfx, c, &pg->root, slideWants(tm, pg), false);
    if (notesMaster && pg->notes)
        place(gfx, c, pg->notes,
              {{SLOT_NOTES_IMAGE, KIND_NOTES_IMAGE, tm->notesSlideRect},
               {SLOT_NOTES_TEXT, KIND_NOTES, tm->notesTextRect}},
              true);
}

void createTemplate(void* context, int slot, int kind) {
    GFX* gfx = static_cast<GFX*>(context);
    Calls c;
    if (!gfx || !gfx->tmpl || !tData<GroupData>(gfx->rootGroup) || kind < 0 || kind > LAST_KIND || !bind(c))
        return;
    Template* tm = gfx->tmpl;
    // The page whose thing list is current gives the layout; the master areas do without one.
    const page* pg = nullptr;
    for (int i = 0; gfx->pages && i < gfx->pageCount && !pg; ++i)
        if (&gfx->pages[i].root == gfx->rootGroup || gfx->pages[i].notes == gfx->rootGroup)
            pg = &gfx->pages[i];
    GRect title, list;
    areasOf(tm, pg, &title, &list);
    GRect area = list;
    if (slot == SLOT_TITLE || slot == SLOT_MASTER_TITLE) {
        area = title;
    } else if (slot == SLOT_NOTES_IMAGE) {
        area = tm->notesSlideRect;
    } else if (slot == SLOT_NOTES_TEXT) {
        area = tm->notesTextRect;
    } else if (slot >= SLOT_OBJECT && slot < SLOT_OBJECT + 4) {
        const std::vector<GRect> areas = objectAreas(layoutOf(pg), title, list);
        const size_t k = static_cast<size_t>(slot - SLOT_OBJECT);
        if (k < areas.size()) area = areas[k];
    }
    thing* t = makePlaceholder(gfx, c, Want{slot, kind, area});
    if (!t) return;
    GroupData* d = tData<GroupData>(gfx->rootGroup);
    std::vector<thing*> items(d->items, d->items + (d->items ? d->nitems : 0));
    items.push_back(t);
    if (!setChildren(gfx, c, d, items)) {
        c.disposeThing(gfx, t, 1);
        return;
    }
    c.calcExtents(gfx, gfx->rootGroup);
}

void removeTemplates(void* context, void*** things, int* count) {
    GFX* gfx = static_cast<GFX*>(context);
    Calls c;
    GroupData* d = gfx ? tData<GroupData>(gfx->rootGroup) : nullptr;
    if (!d || !d->items || !bind(c)) return;
    std::vector<thing*> items, handed, freed;
    for (int i = 0; i < d->nitems; ++i) {
        thing* t = d->items[i];
        PlaceholderData* p = tData<PlaceholderData>(t);
        if (!p) {
            items.push_back(t);
            continue;
        }
        // What the user put into a placeholder stays on the page as a thing of its own; a
        // master's prompt text and a chart (its chart is gone with the master) go with it.
        thing* content = p->content;
        if (content && !(content->flags & PROMPTTEXT) && p->kind != KIND_CHART) {
            items.push_back(content);
            freed.push_back(t);
        }
        handed.push_back(t);
    }
    if (handed.empty()) return;
    auto** out = static_cast<void**>(std::malloc(sizeof(void*) * handed.size()));
    if (!out) return;
    if (!setChildren(gfx, c, d, items)) {
        std::free(out);
        return;
    }
    for (thing* t : freed) {
        PlaceholderData* p = tData<PlaceholderData>(t);
        p->content->flags &= ~(TEMPLATETEXT | PROMPTTEXT);
        p->content = nullptr;
    }
    for (size_t i = 0; i < handed.size(); ++i) out[i] = handed[i];
    *things = out;
    *count = static_cast<int>(handed.size());
    c.calcExtents(gfx, gfx->rootGroup);
}

std::vector<kvs::MastersCall>& calls() {
    static std::vector<kvs::MastersCall> c;
    return c;
}
std::vector<kvs::TemplateCall>& templates() {
    static std::vector<kvs::TemplateCall> c;
    return c;
}
kvs::LayoutPlacer layoutPlacer = nullptr;
kvs::TemplatePlacer templatePlacer = nullptr;
void resetMasters() {
    calls().clear();
    templates().clear();
    layoutPlacer = nullptr;
    templatePlacer = nullptr;
}
kvs::OnReset resetHook(resetMasters);

}  // namespace

const std::vector<kvs::MastersCall>& kvs::mastersCalls() {
    return calls();
}

const std::vector<kvs::TemplateCall>& kvs::templateCalls() {
    return templates();
}

void kvs::setLayoutPlacer(LayoutPlacer f) {
    layoutPlacer = f;
}

void kvs::setTemplatePlacer(TemplatePlacer f) {
    templatePlacer = f;
}

extern "C" void tCreateTemplate(void* gfx, int slot, int kind) {
    templates().push_back(kvs::TemplateCall{gfx, slot, kind});
    if (templatePlacer)
        templatePlacer(gfx, slot, kind);
    else
        createTemplate(gfx, slot, kind);
}

extern "C" void grCreateTemplateMasters(void* gfx, int pageIndex, int slideMaster, int notesMaster) {
    calls().push_back(kvs::MastersCall{gfx, pageIndex, slideMaster, notesMaster});
    if (layoutPlacer)
        layoutPlacer(gfx, pageIndex);
    else
        placeTemplateMasters(gfx, pageIndex, slideMaster, notesMaster);
}

extern "C" void grRemoveTemplates(void* gfx, void*** things, int* count, int) {
    if (!things || !count) return;
    *things = nullptr;
    *count = 0;
    removeTemplates(gfx, things, count);
}
