// The build order of a slide: the list made from the layout's placeholders, placeholders
// added, moved and removed, and the look-up of a thing in the page's list.
#include "pages/buildlist.h"

#include "core/memory.h"

namespace {

// Keeps the page's buildList, an array of placeholder pointers, in line with the step in each
// placeholder's build record, so that a thing's step is its slot number. Generating and adding
// first limit the step, then go through placeAt, which grows the array and settles collisions by a
// swap; deleting closes the gap and renumbers. Empty slots hold null. The look-up at the end
// searches the page's root group, not this array.
int32_t& buildStep(BuildInfo* b) {
    return b->sequence;
}

int32_t* stepOf(thing* ph) {
    PlaceholderData* d = tData<PlaceholderData>(ph);
    return d && d->build ? &buildStep(d->build) : nullptr;
}

bool growList(GFX* gfx, page* pg, int count) {
    auto* list = static_cast<thing**>(regloc(gfx, pg->buildList, sizeof(thing*) * count));
    if (!list) return false;
    // Gaps must read as null, since placeAt takes a null slot as free: step 3 added to an empty
    // list gives three nulls, then the placeholder.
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
        // The slot is taken, so the newcomer gets a new last slot and is then swapped with the
        // occupant, whose step becomes m.
        int m = pg->buildCount;
        if (!growList(gfx, pg, m + 1)) return;
        pg->buildList[m] = ph;
        grReArrangeBuildList(gfx, pg, ph, m);
    }
}

}  // namespace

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
    GroupData* d = pg ? tData<GroupData>(&pg->root) : nullptr;
    for (int i = 0; d && d->items && i < d->nitems; ++i) {
        PlaceholderData* p = tData<PlaceholderData>(d->items[i]);
        if (!p || !(p->pflags & 0x4) || !p->build) continue;
        int32_t& s = buildStep(p->build);
        // With two placeholders step 7 becomes 1. A step equal to n passes, so step 5 of five
        // stays and the list grows to six slots.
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
        // Each thing that moves down takes its new slot as its step; the deleted placeholder keeps
        // its old one.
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
    GroupData* d = pg ? tData<GroupData>(&pg->root) : nullptr;
    if (!t || !d || !d->items) return 0;
    // The index is a position among the root group's items. It is 0 on a miss too, so only the
    // return value tells a miss from the first item.
    for (int i = 0; i < d->nitems; ++i) {
        if (d->items[i] == t) {
            *index = i;
            return 1;
        }
    }
    return 0;
}
