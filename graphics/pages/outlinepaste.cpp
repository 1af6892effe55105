// Outline material pasted into the outline view: new slides from pasted titles and lists, or
// pasted list paragraphs added to the slide at the cursor.
#include <vector>

#include "core/dispose.h"
#include "core/groups.h"
#include "core/things.h"
#include "pages/outline.h"
#include "pages/outlineparas.h"
#include "pages/pages.h"

using namespace outline;

namespace {

const uint32_t kRoles = OROLE_TITLE | OROLE_SECOND | OROLE_LIST;

// A pasted thing the outline can take: a text box with text and an outline role.
bool pasteable(thing* t) {
    return t && (t->flags & kRoles) && tData<TextBoxData>(t) &&
           boxLen(t) + static_cast<int>(paras(t).size()) > 0;
}

int roleOf(thing* t) {
    return (t->flags & OROLE_LIST) ? 2 : (t->flags & OROLE_SECOND) ? 1 : 0;
}

std::vector<thing*> pastedThings(GFX* pasted) {
    std::vector<thing*> out;
    GroupData* g = pasted ? tData<GroupData>(pasted->rootGroup) : nullptr;
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        if (pasteable(g->items[i])) out.push_back(g->items[i]);
    return out;
}

// Takes t out of the pasted document's current list.
void takeOut(GFX* pasted, thing* t) {
    GroupData* g = tData<GroupData>(pasted->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        if (g->items[i] == t) {
            for (int k = i; k + 1 < g->nitems; ++k) g->items[k] = g->items[k + 1];
            --g->nitems;
            return;
        }
}

// An empty placeholder of the page for a pasted thing of the role: a title takes an empty
// title placeholder, a second text an empty text placeholder, a list an empty list one.
thing* emptyMatching(GFX* gfx, page* pg, thing* scratch, int role) {
    thing* e = checkEmptyTemplate(gfx, pg, scratch, 0);
    PlaceholderData* d = tData<PlaceholderData>(e);
    if (!d || d->kind != tData<PlaceholderData>(scratch)->kind) return nullptr;
    if (role != 2 && (d->slot == 0 || d->slot == 1) != (role == 0)) return nullptr;
    return e;
}

void finish(GFX* gfx) {
    if (OutlineState* os = geOutlineState(gfx)) os->flags |= OL_REBUILD_PAGES;
    grOutlinePageUpdate(gfx);
    gReInitOutlineInfo(gfx);
}

}  // namespace

int gCheckForUnity(GFX* pasted, int* role) {
    const std::vector<thing*> ts = pastedThings(pasted);
    if (role) *role = ts.empty() ? 0 : roleOf(ts[0]);
    for (size_t i = 1; i < ts.size(); ++i)
        if (roleOf(ts[i]) != roleOf(ts[0])) return 0;
    return 1;
}

void gOSplitPage(GFX* gfx, GFX* pasted) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || os->nsegs <= 0 || !pasted) return;
    int role = 0;
    if (!gCheckForUnity(pasted, &role)) {
        gOCreatePage(gfx, pasted);
        return;
    }
    if (role == 0) return;
    grOutlinePageInit(gfx);
    int r = segWithPlaceholder(os, gfx->textSel[0]);
    if (r >= 0 && os->segs[r].kind == OSEG_TITLE) {
        ++r;
        if (r >= os->nsegs || os->segs[r].kind == OSEG_TITLE) r = -1;
        if (r >= 0) ensurePlaceholder(gfx, r);
    }
    if (r < 0) {
        grOutlinePageUpdate(gfx);
        return;
    }
    OutlineSeg& to = os->segs[r];
    ensureBox(gfx, to);
    if (!to.text) {
        grOutlinePageUpdate(gfx);
        return;
    }
    for (thing* t : pastedThings(pasted)) {
        ParaList ps = takeParas(gfx, t, 0, 1 << 30);
        putParas(gfx, to.text, -1, ps, nullptr);
    }
    to.flags &= ~OS_NOT_OWN;
    to.text->flags |= TEMPLATETEXT | STALEEXTENT;
    finish(gfx);
}

void gOCreatePage(GFX* gfx, GFX* pasted) {
    OutlineState* os = geOutlineState(gfx);
    Template* tm = gfx ? gfx->tmpl : nullptr;
    if (!os || !tm || !pasted) return;
    grOutlinePageInit(gfx);
    const int s = segWithPlaceholder(os, gfx->textSel[0]);
    int p = s >= 0 ? os->segs[s].page : 0;
    thing* scratch = makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
    if (!scratch || !insertPageAfter(gfx, p)) {
        if (scratch) disposeThing(gfx, scratch, 1);
        grOutlinePageUpdate(gfx);
        return;
    }
    bool first = true;
    for (thing* t : pastedThings(pasted)) {
        const int role = roleOf(t);
        if (role == 0 && !first) {
            ++p;
            if (!insertPageAfter(gfx, p)) break;
        }
        first = false;
        takeOut(pasted, t);
        page* pg = &gfx->pages[p + 1];
        tData<PlaceholderData>(scratch)->kind = role == 2 ? 2 : 1;
        if (thing* e = emptyMatching(gfx, pg, scratch, role)) {
            tData<PlaceholderData>(e)->content = t;
            t->flags |= TEMPLATETEXT;
            grApplyTemplateToChild(gfx, e);
            continue;
        }
        // No empty placeholder fits: a list placeholder of the page takes second texts and
        // lists; a title gets a title placeholder of its own.
        thing* to = role == 0 ? nullptr : getTemplatePlaceHolder(gfx, pg, 2);
        if (!to && role != 0) to = getTemplatePlaceHolder(gfx, pg, 14);
        if (!to) {
            to = makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
            PlaceholderData* d = tData<PlaceholderData>(to);
            if (!d) {
                disposeThing(gfx, t, 1);
                continue;
            }
            d->kind = role == 2 ? 2 : 1;
            d->slot = role == 0 ? 0 : 3;
            d->prect = role == 0 ? tm->titleRect : tm->listRect;
            to->box = d->prect;
            to->layer = 0;
            addToPage(gfx, pg, to, -1);
        }
        PlaceholderData* d = tData<PlaceholderData>(to);
        if (!d->content) {
            OutlineSeg tmp{};
            tmp.kind = role == 2 ? OSEG_LIST : OSEG_TITLE;
            tmp.placeholder = to;
            tCreateOutlineTextBox(gfx, &tmp);
            d->content = tmp.text;
            if (d->content) d->content->flags |= TEMPLATETEXT;
        }
        if (thing* c = d->content; tData<TextBoxData>(c)) {
            ParaList ps = takeParas(gfx, t, 0, 1 << 30);
            putParas(gfx, c, -1, ps, nullptr);
            c->flags |= STALEEXTENT;
        }
        disposeThing(gfx, t, 1);
    }
    disposeThing(gfx, scratch, 1);
    finish(gfx);
}
