// Groups, the paint list and page thing lists.
#include "core/groups.h"

#include <cstring>

#include "core/children.h"
#include "core/extents.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/things.h"
#include "core/transform.h"
#include "kv/masters.h"

GE_EXPORT void disposeThing(GFX* gfx, thing* t, int deep);

namespace {

// A placeholder of the page's layout keeps its place when its content goes; a free-standing
// one goes with it.
bool keepsPlace(thing* t) {
    const PlaceholderData* d = tData<PlaceholderData>(t);
    return d && d->content && !(d->pflags & 1);
}

// Removes entry index from the array (the caller disposed of it).
void closeGap(GFX* gfx, GroupData* d, int index) {
    const int n = d->nitems;
    std::memmove(&d->items[index], &d->items[index + 1], sizeof(thing*) * (n - 1 - index));
    if (n - 1 == 0) {
        gfree(gfx, d->items);
        d->items = nullptr;
    } else {
        thing** items = static_cast<thing**>(regloc(gfx, d->items, sizeof(thing*) * (n - 1)));
        if (items) d->items = items;  // a failed shrink leaves a spare slot, which is harmless
    }
    d->nitems = n - 1;
}

// Matches the entry itself, a placeholder's content or a group's direct child.
bool topLevelMatch(thing* e, const thing* t) {
    if (e == t) return true;
    return geForEachChild(e, CHILDREN_GROUP | CHILDREN_PLACEHOLDER, [&](thing* c) { return c == t; });
}

int topLevelIndex(thing* group, const thing* t) {
    GroupData* d = tData<GroupData>(group);
    if (!d) return 0;
    if (!t || !d->items) return d->nitems;
    for (int i = 0; i < d->nitems; ++i)
        if (d->items[i] && topLevelMatch(d->items[i], t)) return i;
    return d->nitems;
}

// Removes a thing from a page's root group; with keepPlaceholders every placeholder entry
// stays and only loses its content.
void delFromRoot(GFX* gfx, page* pg, thing* t, bool keepPlaceholders) {
    if (!pg || !t) return;
    GroupData* d = tData<GroupData>(&pg->root);
    if (!d || !d->items) return;
    for (int i = 0; i < d->nitems; ++i) {
        if (d->items[i] != t) continue;
        PlaceholderData* pd = tData<PlaceholderData>(t);
        if (pd && pd->content && (keepPlaceholders || !(pd->pflags & 1))) {
            disposeThing(gfx, pd->content, 1);
            pd->content = nullptr;
        } else if (pd && keepPlaceholders) {
            // An empty placeholder keeps its place too.
        } else {
            disposeThing(gfx, t, 1);
            closeGap(gfx, d, i);
        }
        calcExtents(gfx, &pg->root);
        return;
    }
}

bool isPresentation(const GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION;
}

Pagelist* listRecord(GFX* gfx) {
    return gfx->pageList;
}

}  // namespace

GE_EXPORT void tAddToGroup(GFX* gfx, thing* group, thing* t, int index) {
    GroupData* d = tData<GroupData>(group);
    if (!d) return;
    const int n = d->nitems;
    if (index > n) return;
    if (index < 0) index = n;
    thing** items =
        static_cast<thing**>(regloc(gfx, d->items, sizeof(thing*) * (static_cast<size_t>(n) + 1)));
    if (!items) return;
    std::memmove(&items[index + 1], &items[index], sizeof(thing*) * (n - index));
    items[index] = t;
    d->items = items;
    d->nitems = n + 1;
}

GE_EXPORT int removeFromGroup(GFX* gfx, thing* group, int index) {
    GroupData* d = tData<GroupData>(group);
    if (!d || !d->items || index < 0 || index >= d->nitems) return 0;
    thing* e = d->items[index];
    if (keepsPlace(e)) {
        PlaceholderData* pd = tData<PlaceholderData>(e);
        disposeThing(gfx, pd->content, 1);
        pd->content = nullptr;
        return 1;
    }
    disposeThing(gfx, e, 1);
    closeGap(gfx, d, index);
    return 1;
}

GE_EXPORT void tAddToPaintList(GFX* gfx, thing* t, int index, int keepExtents) {
    tAddToGroup(gfx, gfx->rootGroup, t, index);
    if (!keepExtents && gfx->rootGroup) calcExtents(gfx, gfx->rootGroup);
    gr_set_doc_modify_flag(gfx);
}

void removeFromPaintList(GFX* gfx, int index) {
    if (!removeFromGroup(gfx, gfx->rootGroup, index)) return;
    calcExtents(gfx, gfx->rootGroup);
    gr_set_doc_modify_flag(gfx);
}

int thingSearch(GFX* gfx, const thing* group, const thing* t) {
    if (!group || !t) return 0;
    if (group == t) return 1;
    const GroupData* d = tData<GroupData>(group);
    if (!d || !d->items) return 0;
    for (int i = 0; i < d->nitems; ++i) {
        thing* e = d->items[i];
        if (!e) continue;
        if (e == t) return 1;
        if (const PlaceholderData* pd = tData<PlaceholderData>(e); pd && pd->content == t) return 1;
        if (e->type == GROUP && thingSearch(gfx, e, t)) return 1;
    }
    return 0;
}

int inPaintList(GFX* gfx, const thing* t) {
    return thingSearch(gfx, gfx->rootGroup, t);
}

int objIndex(GFX* gfx, thing* t) {
    return topLevelIndex(gfx->rootGroup, t);
}

void addToPage(GFX* gfx, page* pg, thing* t, int index) {
    if (!pg) return;
    tAddToGroup(gfx, &pg->root, t, index);
    calcExtents(gfx, &pg->root);
}

int tIndexInPage(GFX*, page* pg, const thing* t) {
    return pg ? topLevelIndex(&pg->root, t) : 0;
}

void delThingFromPage(GFX* gfx, page* pg, thing* t) {
    delFromRoot(gfx, pg, t, false);
}

void delChartObject(GFX* gfx, page* pg, thing* t) {
    delFromRoot(gfx, pg, t, true);
}

void grSavePageInfo(GFX* gfx) {
    Template* m = gfx->tmpl;
    if (!m) return;
    m->savedPageCount = gfx->pageCount;
    m->savedCurPage = gfx->curPage;
    m->savedNextPage = gfx->nextPage;
    m->savedPages = gfx->pages;
    m->savedPageList = listRecord(gfx);
}

void grRestoreOldPageInfo(GFX* gfx) {
    Template* m = gfx->tmpl;
    if (!m) return;
    gfx->pageCount = m->savedPageCount;
    gfx->curPage = m->savedCurPage;
    gfx->nextPage = m->savedNextPage;
    gfx->pages = m->savedPages;
    gfx->pageList = m->savedPageList;
}

int grLoadPageInfo(GFX* gfx) {
    Template* m = gfx->tmpl;
    if (!isPresentation(gfx) || !m || m->savedPageCount > 0) return 0;
    page* master;
    switch (gfx->viewMode) {
        case VIEW_SLIDE_MASTER:
            master = &m->slideMaster;
            break;
        case VIEW_HANDOUTS:
            master = &m->handoutMaster;
            break;
        case VIEW_OUTLINE_MASTER:
            master = &m->outlineMaster;
            break;
        case VIEW_NOTES_MASTER:
            master = &m->notesMaster;
            break;
        default:
            return 0;
    }
    grSavePageInfo(gfx);
    gfx->pageCount = 1;
    gfx->curPage = 0;
    gfx->nextPage = 0;
    gfx->pages = master;
    gfx->pageList = nullptr;
    return 1;
}

int grRestorePageInfo(GFX* gfx) {
    Template* m = gfx->tmpl;
    if (!isPresentation(gfx) || !m || m->savedPageCount <= 0) return 0;
    grRestoreOldPageInfo(gfx);
    m->savedPageCount = m->savedCurPage = m->savedNextPage = 0;
    m->savedPages = nullptr;
    m->savedPageList = nullptr;
    return 1;
}

int gr_copy_vector(GFX*, GRect* dst, const GRect* src) {
    if (dst->x0 == src->x0 && dst->y0 == src->y0 && dst->x1 == src->x1 && dst->y1 == src->y1) return 0;
    *dst = *src;
    return 1;
}

thing* grGetThinglist(GFX* gfx, int i) {
    if (isPresentation(gfx) && (gfx->viewMode == VIEW_SORTER || gfx->viewMode == VIEW_OUTLINER) &&
        gfx->pageList)
        return listRecord(gfx)->group;
    if (!gfx->pages || i < 0 || i >= gfx->pageCount) return nullptr;
    page* pg = &gfx->pages[i];
    // A page made without its notes part draws its own things in the notes editor.
    if (isPresentation(gfx) && gfx->viewMode == VIEW_NOTES && pg->notes) return pg->notes;
    return &pg->root;
}

void grLoadThinglist(GFX* gfx) {
    if (thing* list = grGetThinglist(gfx, gfx->curPage)) gfx->rootGroup = list;
}
