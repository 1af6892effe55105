// The builtins of slide builds, transitions and page sounds: the build settings of a whole
// slide or of its marked placeholder and their macro form, the number of things and of
// paragraph levels a slide builds, a slide's transition and its sound.
#include <algorithm>
#include <cstring>

#include "builtins/buildrecords.h"
#include "builtins/handlers.h"
#include "builtins/pageargs.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/attrarrays.h"
#include "core/memory.h"
#include "core/tables.h"
#include "kv/data.h"
#include "kv/insets.h"
#include "pages/pages.h"

namespace {

// Bit of a placeholder's pflags saying that its own build record counts. The readers below want
// both this bit and a non-null build, so the two are kept in step: a record whose bit is clear is
// treated as no build.
enum : int32_t { PH_BUILT = 0x4 };

// The first marked placeholder of pg when exactly one placeholder is marked; else none.
thing* markedPlaceholder(GFX* gfx, page* pg) {
    // The mark count belongs to the whole document, so it only rules out zero or several marks.
    // The scan is still needed, because the one marked placeholder may lie on another page than
    // pg, and then the result is none.
    if (gfx->markCounts[MC_PLACEHOLDER] != 1) return nullptr;
    auto* g = tData<GroupData>(&pg->root);
    for (int i = 0; g && i < g->nitems; ++i)
        if (tData<PlaceholderData>(g->items[i]) && (g->items[i]->flags & MARKED)) return g->items[i];
    return nullptr;
}

// Finds the page named by element i of arg. The fallback index is the current page forced into
// range, so a curPage of -1 becomes 0. Null comes back only when there are no pages; callers check
// for that alone.
page* pageArg(GFX* gfx, DataPtr arg, long i) {
    if (!gfx->pages || gfx->pageCount < 1) return nullptr;
    return &gfx->pages[grPageIndexArg(gfx, arg, i, std::clamp(gfx->curPage, 0, gfx->pageCount - 1))];
}

// Makes the build list on first use. A count of zero or less is taken as "not made yet", so a
// slide that builds nothing goes through the generation again on each call.
page* buildListOf(GFX* gfx, DataPtr arg) {
    page* pg = pageArg(gfx, arg, 0);
    if (pg && pg->buildCount <= 0) grGenerateBuildList(gfx, pg);
    return pg;
}

// The dim modes by number; the first is written with a grave accent, as stored files have it.
const char* const kDimModes[] = {"don`t dim", "hide", "dim"};

// Layout of a build record's flags: bit 0 is the on switch and bits 1 and 2 hold the dim mode. For
// example 0x3 is on with mode 1, "hide".
enum : int32_t { BUILD_ON = 0x1, DIM_SHIFT = 1, DIM_MASK = 0x6 };
// Sound words share that layout, with the source in bits 1 and 2: 0x3 is a linked sound switched
// on, 0x4 an embedded one switched off. The number stored beside the word counts from 1, in the
// links or in the embeds as the source says.
enum : int32_t { SOUND_ON = 0x1, SOURCE_SHIFT = 1, SOURCE_MASK = 0x6 };
enum { SOURCE_NONE = 0, SOURCE_LINKED = 1, SOURCE_EMBEDDED = 2 };

int32_t withBit(int32_t word, int32_t bit, bool on) {
    return on ? (word | bit) : (word & ~bit);
}

// Takes a name or a number. Names must match exactly, so "Dim" gives 0, as do the numbers 5 and
// -1. The result must stay within 0 to 2, since the caller shifts it into a two-bit field beside
// other flags.
int dimModeOf(DataPtr v) {
    int mode = 0;
    if (KvIsString(v)) {
        const char* text = KvStrPtrFromDataPtr(v);
        for (int i = 0; text && i < 3; ++i)
            if (std::strcmp(text, kDimModes[i]) == 0) mode = i;
    } else {
        mode = grIntOf(v, 0);
    }
    return mode >= 0 && mode <= 2 ? mode : 0;
}

// Element 11 of a build array, element 2 of a page sound: the linked file's name, a mark for
// an embedded sound, none without a sound.
DataPtr soundName(GFX* gfx, uint32_t flags, int32_t number) {
    switch ((flags & SOURCE_MASK) >> SOURCE_SHIFT) {
        case SOURCE_LINKED:
            if (const char* name = getNameFromLinkList(gfx, number - 1)) return KvMakeStrData(-1, name);
            return nullptr;
        case SOURCE_EMBEDDED:
            return KvMakeStrData(-1, "Not a Link");
        default:
            return nullptr;
    }
}

}  // namespace

// Points a sound record, given by its flags and number, at a linked file. A value that is no
// string, or an empty path, leaves everything as it was. The on switch in bit 0 is kept in each
// case; only the source bits and the number change.
void geAddAudioPathAsLink(GFX* gfx, DataPtr pathValue, uint32_t* flags, int32_t* number) {
    const char* path = KvIsString(pathValue) ? KvStrPtrFromDataPtr(pathValue) : nullptr;
    if (!path || !*path || !flags || !number) return;
    const int source = static_cast<int>((*flags & SOURCE_MASK) >> SOURCE_SHIFT);
    // A number outside the table falls through to the code for a new link instead of indexing past
    // the end: number 9 with one link in the table ends up as link 2.
    if (source == SOURCE_LINKED && *number >= 1 && *number <= gfx->nlinks && gfx->links) {
        // The entry is shared by every record that points to it: renaming it renames it for all.
        LinkInfo& link = gfx->links[*number - 1];
        if (link.path && std::strcmp(link.path, path) == 0) return;
        const size_t len = std::strlen(path) + 1;
        // The copy is made before the old name is freed, so a failed allocation leaves the entry
        // with its old path.
        auto* copy = static_cast<char*>(gloc(gfx, len));
        if (!copy) return;
        std::memcpy(copy, path, len);
        if (link.path) gfree(gfx, link.path);
        link.path = copy;
        return;
    }
    // A new link first, so that a failure leaves the record and its embedded sound as they were.
    const int link = verifyLinkName(gfx, path);
    if (link <= 0) return;
    if (source == SOURCE_EMBEDDED) {
        const int embed = *number - 1;
        *flags &= ~static_cast<uint32_t>(SOURCE_MASK);  // no longer an embedded reference
        gReduceEmbed(gfx, embed);
    }
    *number = link;
    *flags = (*flags & ~static_cast<uint32_t>(SOURCE_MASK)) | (SOURCE_LINKED << SOURCE_SHIFT);
}

// Updates only the fields whose elements are present, so a short array is a partial change.
// Returns 0 without touching info when value is not an array; grSetBuildInfo relies on that to
// tell "remove the build" from "change it".
int grExtractBuildInfo(GFX* gfx, DataPtr value, BuildInfo* info) {
    if (!value || !KvIsArray(value) || !info) return 0;
    if (DataPtr v = grArg(value, 0)) {
        int code = 0;
        // Zero means the transition was understood. An unknown name keeps the old one.
        if (extractTransFromORN(v, &code) == 0) info->transition = code;
    }
    if (DataPtr v = grArg(value, 1)) info->flags = withBit(info->flags, BUILD_ON, grIntOf(v, 0) != 0);
    int32_t* values[] = {&info->rule, &info->size, &info->delay};
    for (long i = 0; i < 3; ++i)
        if (DataPtr v = grArg(value, i + 2)) *values[i] = grIntOf(v, 0);
    // Both mode bits are cleared before the new mode goes in, or "hide" (0x2) over "dim" (0x4)
    // would leave 0x6, a mode without a name.
    if (DataPtr v = grArg(value, 5)) info->flags = (info->flags & ~DIM_MASK) | (dimModeOf(v) << DIM_SHIFT);
    if (DataPtr v = grArg(value, 6)) {
        int index = 0;
        if (grExtractColorIndexFromCmap(gfx, v, 0, &index)) info->dimColor = index;
    }
    if (DataPtr v = grArg(value, 7)) info->sequence = grIntOf(v, 0);
    if (DataPtr v = grArg(value, 8)) info->throttle = grIntOf(v, 0);
    if (DataPtr v = grArg(value, 9))
        info->audioFlags = withBit(info->audioFlags, SOUND_ON, grIntOf(v, 0) != 0);
    if (DataPtr v = grArg(value, 10)) info->audioVolume = grIntOf(v, 0);
    if (DataPtr v = grArg(value, 11)) {
        uint32_t flags = static_cast<uint32_t>(info->audioFlags);
        geAddAudioPathAsLink(gfx, v, &flags, &info->audioEntry);
        info->audioFlags = static_cast<int32_t>(flags);
    }
    return 1;
}

// The inverse of grExtractBuildInfo, with the same element positions. Switches are written as -1
// or 0. Unless full is set, elements 2 to 4 stay unset, which tells the reader that no single
// setting holds for them. A null info gives twelve unset elements.
DataPtr grCreateBuildForOrN(GFX* gfx, const BuildInfo* info, int full) {
    DataPtr a = KvMakeArray(12);
    if (!info) return a;
    a = KvAddDataToArray(a, 0, createTransForORN(info->transition));
    a = KvAddIntToArray(a, 1, (info->flags & BUILD_ON) ? -1 : 0);
    if (full) {
        a = KvAddIntToArray(a, 2, info->rule);
        a = KvAddIntToArray(a, 3, info->size);
        a = KvAddIntToArray(a, 4, info->delay);
    }
    // Two bits can hold 3, which has no entry in the name table, so it is written as mode 0.
    const int dim = (info->flags & DIM_MASK) >> DIM_SHIFT;
    a = KvAddStrToArray(a, 5, kDimModes[dim <= 2 ? dim : 0]);
    if (char* name = getColorNameFromIndex(gfx, info->dimColor, 0)) {
        a = KvAddStrToArray(a, 6, name);
        gfree(gfx, name);
    }
    a = KvAddIntToArray(a, 7, info->sequence);
    a = KvAddIntToArray(a, 8, info->throttle);
    a = KvAddIntToArray(a, 9, (info->audioFlags & SOUND_ON) ? -1 : 0);
    a = KvAddIntToArray(a, 10, info->audioVolume);
    if (DataPtr name = soundName(gfx, static_cast<uint32_t>(info->audioFlags), info->audioEntry))
        a = KvAddDataToArray(a, 11, name);
    return a;
}

// Takes [[elements], page]. Missing elements keep their fields, so a macro can change one property
// at a time.
char* grSetSlideTransition(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    page* pg = pageArg(gfx, arg, 1);
    DataPtr t = grArg(arg, 0);
    if (!pg || !t || !KvIsArray(t)) return nullptr;
    if (DataPtr v = grArg(t, 0)) {
        int code = 0;
        if (extractTransFromORN(v, &code) == 0) pg->transEffect = code;
    }
    if (DataPtr v = grArg(t, 1)) pg->transValue = grIntOf(v, 0);
    if (DataPtr v = grArg(t, 2))
        pg->flags = grIntOf(v, 0) ? (pg->flags | PAGE_BUILDS) : (pg->flags & ~PAGE_BUILDS);
    // Elements 3 to 5 carry nothing.
    if (DataPtr v = grArg(t, 6)) {
        // Out-of-range values become 1 and are not clamped to the nearest limit: 250 gives 1,
        // while 100 is kept.
        const int n = grIntOf(v, 1);
        pg->advanceValue = n >= 0 && n <= 100 ? n : 1;
    }
    // Only a true integer counts here; the string "0" is ignored and leaves the option as it is.
    if (DataPtr v = grArg(t, 7); v && KvIsInt(v))
        pg->flags = KvIntFromDataPtr(v) ? (pg->flags | PAGE_TRANSITION_OPTION)
                                        : (pg->flags & ~PAGE_TRANSITION_OPTION);
    gr_set_doc_modify_flag(gfx);
    return nullptr;
}

char* grGetSlideTransition(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    page* pg = pageArg(gfx, arg, 0);
    if (!pg) return nullptr;
    DataPtr a = KvMakeArray(8);
    a = KvAddDataToArray(a, 0, createTransForORN(pg->transEffect));
    a = KvAddIntToArray(a, 1, pg->transValue);
    a = KvAddIntToArray(a, 2, (pg->flags & PAGE_BUILDS) ? -1 : 0);
    a = KvAddIntToArray(a, 6, pg->advanceValue);
    *result = KvAddIntToArray(a, 7, (pg->flags & PAGE_TRANSITION_OPTION) ? -1 : 0);
    return nullptr;
}

char* grSetPageAudioInfo(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    page* pg = pageArg(gfx, arg, 1);
    DataPtr s = grArg(arg, 0);
    if (!pg || !s || !KvIsArray(s)) return nullptr;
    if (DataPtr v = grArg(s, 0))
        pg->audioFlags = grIntOf(v, 0) ? (pg->audioFlags | SOUND_ON) : (pg->audioFlags & ~SOUND_ON);
    if (DataPtr v = grArg(s, 1)) pg->audioVolume = grIntOf(v, 0);
    if (DataPtr v = grArg(s, 2)) geAddAudioPathAsLink(gfx, v, &pg->audioFlags, &pg->audioLink);
    gr_set_doc_modify_flag(gfx);
    return nullptr;
}

// The switch and the source are independent: a sound that is off still reports its file name in
// element 2.
char* grGetPageAudioInfo(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    page* pg = pageArg(gfx, arg, 0);
    if (!pg) return nullptr;
    DataPtr a = KvMakeArray(3);
    a = KvAddIntToArray(a, 0, (pg->audioFlags & SOUND_ON) ? -1 : 0);
    a = KvAddIntToArray(a, 1, pg->audioVolume);
    if (DataPtr name = soundName(gfx, pg->audioFlags, pg->audioLink)) a = KvAddDataToArray(a, 2, name);
    *result = a;
    return nullptr;
}

// Element 0 of arg asks for the whole slide's record, element 2 for the placeholder at a build
// step; with neither, the marked placeholder is read, or the page's defaults if it has no build.
// The result always has one element, which stays unset when the step has no built placeholder.
char* grGetBuildInfo(GFX* gfx, DataPtr arg, DataPtr* result) {
    DataPtr a = KvMakeArray(1);
    *result = a;
    page* pg = pageArg(gfx, arg, 1);
    if (!pg) return nullptr;
    const bool whole = grArgFlag(arg, 0);
    DataPtr stepArg = grArg(arg, 2);
    DataPtr info = nullptr;
    if (whole) {
        // The page's rule, size and delay are given only while PAGE_BUILDS says that all its
        // placeholders share them.
        info = grCreateBuildForOrN(gfx, &pg->buildSettings, (pg->flags & PAGE_BUILDS) ? 1 : 0);
    } else if (stepArg) {
        int unit = 0;
        // Steps count from 1, so 0 and negative steps read step 1.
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

// With the whole flag, the page's record is changed and then copied to each of its placeholders.
// Otherwise only the marked placeholder on the current page changes, and the page element is not
// read. An info that is no array does nothing to a whole slide but takes the build away from a
// marked placeholder.
char* grSetBuildInfo(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    DataPtr info = grArg(arg, 0);
    if (grArgFlag(arg, 1)) {
        page* pg = pageArg(gfx, arg, 2);
        if (!pg || !grExtractBuildInfo(gfx, info, &pg->buildSettings)) return nullptr;
        // Emptied first, because the loop adds every placeholder again in order.
        grClearBuildList(gfx, pg);
        auto* g = tData<GroupData>(&pg->root);
        int place = 0;
        for (int i = 0; g && i < g->nitems; ++i) {
            PlaceholderData* d = tData<PlaceholderData>(g->items[i]);
            if (!d) continue;
            if (!d->build) d->build = static_cast<BuildInfo*>(gloc(gfx, sizeof(BuildInfo)));
            if (!d->build) continue;
            *d->build = pg->buildSettings;
            // Must follow the copy above, which brings the page's own sequence with it. Places
            // count placeholders only, so two of them get 0 and 1 even with other things in
            // between.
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
        // Saved now because element 7 of info may overwrite the sequence, and the rearranging
        // below needs the place the placeholder had before.
        oldPlace = d->build->sequence;
    }
    // One placeholder is about to differ, so the slide no longer has a single common setting.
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
            // The placeholder leaves the list while its record still exists; the record is freed
            // after that.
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

// Adds up the paragraph levels of the listed placeholders, skipping those without content. Two
// placeholders of one paragraph each give 2.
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
