// The builtins of slide builds: the build settings of a whole slide or of its marked
// placeholder, and the number of things and of paragraph levels a slide builds.
#include <algorithm>

#include "builtins/args.h"
#include "builtins/buildrecords.h"
#include "builtins/handlers.h"
#include "builtins/pageargs.h"
#include "core/memory.h"
#include "kv/data.h"
#include "pages/pages.h"

namespace {

enum : int32_t { PH_BUILT = 0x4 };

// The first marked placeholder of pg when exactly one placeholder is marked; else none.
thing* markedPlaceholder(GFX* gfx, page* pg) {
    if (gfx->markCounts[MC_PLACEHOLDER] != 1) return nullptr;
    auto* g = tData<GroupData>(&pg->root);
    for (int i = 0; g && i < g->nitems; ++i)
        if (tData<PlaceholderData>(g->items[i]) && (g->items[i]->flags & MARKED)) return g->items[i];
    return nullptr;
}

page* pageArg(GFX* gfx, DataPtr arg, long i) {
    if (!gfx->pages || gfx->pageCount < 1) return nullptr;
    return &gfx->pages[grPageIndexArg(gfx, arg, i, std::clamp(gfx->curPage, 0, gfx->pageCount - 1))];
}

page* buildListOf(GFX* gfx, DataPtr arg) {
    page* pg = pageArg(gfx, arg, 0);
    if (pg && pg->buildCount <= 0) grGenerateBuildList(gfx, pg);
    return pg;
}

}  // namespace

char* grGetBuildInfo(GFX* gfx, DataPtr arg, DataPtr* result) {
    DataPtr a = KvMakeArray(1);
    *result = a;
    page* pg = pageArg(gfx, arg, 1);
    if (!pg) return nullptr;
    const bool whole = grArgFlag(arg, 0);
    DataPtr stepArg = grArg(arg, 2);
    DataPtr info = nullptr;
    if (whole) {
        info = grCreateBuildForOrN(gfx, &pg->buildSettings, (pg->flags & PAGE_BUILDS) ? 1 : 0);
    } else if (stepArg) {
        int unit = 0;
        thing* t = grGetThingFromSequenceList(gfx, pg, std::max(grIntOf(stepArg, 1), 1), &unit);
        PlaceholderData* d = tData<PlaceholderData>(t);
        if (d && (d->pflags & PH_BUILT) && d->build) info = grCreateBuildForOrN(gfx, d->build, 1);
    } else {
        PlaceholderData* d = tData<PlaceholderData>(markedPlaceholder(gfx, pg));
        if (d && (d->pflags & PH_BUILT) && d->build)
            info = grCreateBuildForOrN(gfx, d->build, 1);
        else
            info = grCreateBuildForOrN(gfx, &pg->buildSettings, 0);
    }
    if (info) *result = KvAddDataToArray(a, 0, info);
    return nullptr;
}

char* grSetBuildInfo(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    DataPtr info = grArg(arg, 0);
    if (grArgFlag(arg, 1)) {
        page* pg = pageArg(gfx, arg, 2);
        if (!pg || !grExtractBuildInfo(gfx, info, &pg->buildSettings)) return nullptr;
        grClearBuildList(gfx, pg);
        auto* g = tData<GroupData>(&pg->root);
        int place = 0;
        for (int i = 0; g && i < g->nitems; ++i) {
            PlaceholderData* d = tData<PlaceholderData>(g->items[i]);
            if (!d) continue;
            if (!d->build) d->build = static_cast<BuildInfo*>(gloc(gfx, sizeof(BuildInfo)));
            if (!d->build) continue;
            *d->build = pg->buildSettings;
            d->build->sequence = place++;
            d->pflags |= PH_BUILT;
            grAddToBuildList(gfx, pg, g->items[i]);
        }
        pg->flags |= PAGE_BUILDS;
        return nullptr;
    }
    if (!gfx->pages || gfx->curPage < 0 || gfx->curPage >= gfx->pageCount) return nullptr;
    page* pg = &gfx->pages[gfx->curPage];
    thing* t = markedPlaceholder(gfx, pg);
    PlaceholderData* d = tData<PlaceholderData>(t);
    if (!d) return nullptr;
    bool built = false;
    int oldPlace = 0;
    if (!d->build) {
        d->build = static_cast<BuildInfo*>(gloc(gfx, sizeof(BuildInfo)));
        if (!d->build) return nullptr;
        *d->build = pg->buildSettings;
    } else {
        built = (d->pflags & PH_BUILT) != 0;
        oldPlace = d->build->sequence;
    }
    pg->flags &= ~PAGE_BUILDS;
    if (pg->buildCount <= 0) grGenerateBuildList(gfx, pg);
    if (grExtractBuildInfo(gfx, info, d->build)) {
        d->pflags |= PH_BUILT;
        if (built)
            grReArrangeBuildList(gfx, pg, t, oldPlace);
        else
            grAddToBuildList(gfx, pg, t);
    } else {
        if (built) {
            grDeleteFromBuildList(gfx, pg, t);
            gfree(gfx, d->build);
            d->build = nullptr;
        }
        d->pflags &= ~PH_BUILT;
    }
    return nullptr;
}

char* grGetNumOfBuildObjs(GFX* gfx, DataPtr arg, DataPtr* result) {
    page* pg = buildListOf(gfx, arg);
    *result = KvMakeIntData(pg ? std::max(pg->buildCount, 0) : 0);
    return nullptr;
}

char* grGetNumOfBuildLevels(GFX* gfx, DataPtr arg, DataPtr* result) {
    page* pg = buildListOf(gfx, arg);
    long levels = 0;
    for (int i = 0; pg && pg->buildList && i < pg->buildCount; ++i) {
        PlaceholderData* d = tData<PlaceholderData>(pg->buildList[i]);
        if (d && d->content) levels += tGetParaLevels(gfx, d->content, d->build);
    }
    *result = KvMakeIntData(levels);
    return nullptr;
}
