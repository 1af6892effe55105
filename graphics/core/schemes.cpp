// Colour-scheme lookup, distinct scheme colours, chart colouring and the macro scheme array.
#include "core/schemes.h"

#include <cstring>

#include "core/chartrecord.h"
#include "core/colormaps.h"
#include "core/memory.h"
#include "kv/data.h"

namespace {

// Word of each main slot Color01..Color10 in the scheme record (Color05 and Color10 last).
const int kMainWord[10] = {0, 2, 4, 6, 28, 1, 3, 5, 7, 29};
// Accents fill words 8 to 22 and the shadow follows at 23. MAIN_SLOTS is 11 because the shadow,
// slot 10, is treated with the ten main colours.
enum { WORD_SHADOW = 23, WORD_ACCENT0 = 8, ACCENTS = 15, MAIN_SLOTS = 11 };

// Words 0 to 23 lie in the slots array, while 28 and 29 are separate fields of the record. Words
// 24 to 27 give null.
int32_t* schemeWord(ColorScheme* s, int word) {
    if (word < 24) return &s->slots[word];
    if (word == 28) return &s->color05;
    if (word == 29) return &s->color10;
    return nullptr;
}

// n is the number in the colour's name, 1 to 10, and the scheme must not be null: colorNamed(s, 4)
// reads word 6.
int colorNamed(ColorScheme* s, int n) {
    return *schemeWord(s, kMainWord[n - 1]);
}

}  // namespace

// Slot order is not word order: slot 5 (Color06) is word 1, and slot 12 (Accent02) is word 8 + 12
// - 11 = 9. Custom slots get null, as they live in the separate list.
int32_t* geSchemeSlotWord(ColorScheme* s, int slot) {
    if (!s || slot < 0 || slot >= SCHEME_FIRST_CUSTOM) return nullptr;
    if (slot < 10) return schemeWord(s, kMainWord[slot]);
    if (slot == SCHEME_SHADOW_SLOT) return &s->slots[WORD_SHADOW];
    return &s->slots[WORD_ACCENT0 + slot - SCHEME_FIRST_ACCENT];
}

int geSchemeCustomCount(const ColorScheme* s) {
    // A count without a list, or a negative count, is read as no custom colours, so loops up to
    // this value can index customColors freely.
    return s && s->customColors && s->customCount > 0 ? s->customCount : 0;
}

// A null scheme also ends at -1: it has no slot word and a custom count of 0, so the list is not
// touched.
int geSchemeSlotColor(ColorScheme* s, int slot) {
    if (int32_t* w = geSchemeSlotWord(s, slot)) return *w;
    int k = slot - SCHEME_FIRST_CUSTOM;
    return k >= 0 && k < geSchemeCustomCount(s) ? s->customColors[k] : -1;
}

// The name ids have to run in slot order from SCHEME_NAME_FIRST, because the slot is simply added.
// A custom slot is reported as SCHEME_NAME_NONE.
int getCSchemeColor(GFX*, ColorScheme* scheme, int slot, int* color) {
    if (int32_t* w = geSchemeSlotWord(scheme, slot)) {
        *color = *w;
        return SCHEME_NAME_FIRST + slot;
    }
    *color = -1;
    return SCHEME_NAME_NONE;
}

// custom receives the place in the list, so slot 27 gives 1. A fixed slot makes k negative and
// fails like one past the end.
int getCustomSchemeColor(GFX*, ColorScheme* scheme, int slot, int* color, int* custom) {
    int k = slot - SCHEME_FIRST_CUSTOM;
    if (k >= 0 && k < geSchemeCustomCount(scheme)) {
        *color = scheme->customColors[k];
        *custom = k;
        return SCHEME_NAME_CUSTOM;
    }
    *color = -1;
    *custom = 0;
    return SCHEME_NAME_NONE;
}

// Fixed slots are tried first and do not write custom; callers that read it for any slot have to
// set it beforehand.
int grGetColorFromScheme(GFX* gfx, ColorScheme* scheme, int slot, int* color, int* custom) {
    int id = getCSchemeColor(gfx, scheme, slot, color);
    return id == SCHEME_NAME_NONE ? getCustomSchemeColor(gfx, scheme, slot, color, custom) : id;
}

// Drops the main slots and the shadow from slot first on that hold the colour. A negative first
// means from the start.
void check_in_main_scheme(GFX*, ColorScheme* scheme, int32_t* marks, int color, int first) {
    for (int s = first < 0 ? 0 : first; s < MAIN_SLOTS; ++s)
        if (geSchemeSlotColor(scheme, s) == color) marks[s] = -1;
}

// Here first counts from Accent01 and not from slot 0: first 1 starts at slot 12.
void check_in_accent_scheme(GFX*, ColorScheme* scheme, int32_t* marks, int color, int first) {
    for (int s = SCHEME_FIRST_ACCENT + (first < 0 ? 0 : first); s < SCHEME_FIRST_CUSTOM; ++s)
        if (geSchemeSlotColor(scheme, s) == color) marks[s] = -1;
}

// first is a place in the custom list; its mark lies 26 entries further on.
void check_in_custom_scheme(GFX*, ColorScheme* scheme, int32_t* marks, int color, int first) {
    int n = geSchemeCustomCount(scheme);
    for (int k = first < 0 ? 0 : first; k < n; ++k)
        if (scheme->customColors[k] == color) marks[SCHEME_FIRST_CUSTOM + k] = -1;
}

// Keeps one slot per colour: groups are walked in order of priority and each kept slot strikes its
// colour from the slots still to come. marks must point to null or to a block of an earlier call,
// since it is resized in place. Returns 0 without a scheme, with count 0 and marks left as they
// were.
int g_unique_colors_from_scheme(GFX* gfx, ColorScheme* scheme, int32_t* count, int32_t** marks,
                                int accentsFirst, int dropFive) {
    if (!scheme) {
        *count = 0;
        return 0;
    }
    int customs = geSchemeCustomCount(scheme);
    int n = SCHEME_FIRST_CUSTOM + customs;
    *marks = static_cast<int32_t*>(regloc(gfx, *marks, sizeof(int32_t) * n));
    int32_t* m = *marks;
    // Zero only has to differ from -1 here. Each slot is visited below and ends as its own number
    // or as -1.
    std::memset(m, 0, sizeof(int32_t) * n);
    int kept = 0;
    // Visits slot s; on keeping it, mark() drops the later slots of its colour.
    auto visit = [&](int s, auto mark) {
        if (m[s] == -1) return;
        // Color05 and Color10 leave before mark() runs, so they strike nothing: an accent of
        // Color05's colour is still kept.
        if (dropFive && (s == 4 || s == 9)) {
            m[s] = -1;
            return;
        }
        m[s] = s;
        ++kept;
        mark(geSchemeSlotColor(scheme, s));
    };
    // The search starts at s + 1, as a slot that met its own colour would drop itself. Accents are
    // marked only when they have yet to be visited.
    auto mains = [&](bool marksAccents) {
        for (int s = 0; s < MAIN_SLOTS; ++s) {
            visit(s, [&](int c) {
                check_in_main_scheme(gfx, scheme, m, c, s + 1);
                if (marksAccents) check_in_accent_scheme(gfx, scheme, m, c, 0);
                check_in_custom_scheme(gfx, scheme, m, c, 0);
            });
        }
    };
    // check_in_accent_scheme counts from the first accent, hence the subtraction: at slot 11 it
    // starts at 1, which is slot 12.
    auto accents = [&](bool marksMains) {
        for (int s = SCHEME_FIRST_ACCENT; s < SCHEME_FIRST_CUSTOM; ++s) {
            visit(s, [&](int c) {
                check_in_accent_scheme(gfx, scheme, m, c, s - SCHEME_FIRST_ACCENT + 1);
                if (marksMains) check_in_main_scheme(gfx, scheme, m, c, 0);
                check_in_custom_scheme(gfx, scheme, m, c, 0);
            });
        }
    };
    // Whichever group goes first keeps a shared colour. If Accent01 equals Color02, accents first
    // keeps slot 11 and drops slot 1; otherwise it is the reverse. The second group need not mark
    // the first, which is already decided.
    if (accentsFirst) {
        accents(true);
        mains(false);
    } else {
        mains(true);
        accents(false);
    }
    // Custom colours come last in both orders, so they stay only when no kept fixed slot has their
    // colour.
    for (int k = 0; k < customs; ++k)
        visit(SCHEME_FIRST_CUSTOM + k, [&](int c) { check_in_custom_scheme(gfx, scheme, m, c, k + 1); });
    *count = kept;
    return 1;
}

// One flag sets both options: 0 puts main colours first and keeps all ten, 1 puts accents first
// and leaves out Color05 and Color10.
int unique_colors_from_scheme(GFX* gfx, ColorScheme* scheme, int32_t* count, int32_t** marks, int* countOut,
                              int flag) {
    g_unique_colors_from_scheme(gfx, scheme, count, marks, flag, flag);
    if (countOut) *countOut = *count;
    return *count;
}

// Splits the drawable distinct colours into accent slots and the rest, both in rising slot order.
// The blocks hold slot numbers, not colours, and an empty group stays null with count 0.
void unique_chart_colors_from_scheme(GFX* gfx, ColorScheme* scheme, int** accents, int* nAccents,
                                     int** others, int* nOthers) {
    *accents = nullptr;
    *others = nullptr;
    *nAccents = 0;
    *nOthers = 0;
    int32_t count = 0;
    int32_t* marks = nullptr;
    // A null scheme stops here, before marks has been allocated, so there is nothing to free.
    if (!g_unique_colors_from_scheme(gfx, scheme, &count, &marks, 1, 1)) return;
    int n = SCHEME_FIRST_CUSTOM + geSchemeCustomCount(scheme);
    int accentSlots[ACCENTS];
    int na = 0, no = 0;
    // Sized for all slots, as the number of main and custom slots that pass is known only after
    // the loop.
    int* otherSlots = static_cast<int*>(gloc(gfx, sizeof(int) * n));
    int taken = 0;
    for (int s = 0; s < n && taken < count; ++s) {
        if (marks[s] == -1) continue;
        int color, custom;
        grGetColorFromScheme(gfx, scheme, s, &color, &custom);
        // A transparent colour, or one that is not in the map, gives a series nothing to draw.
        const CmapEntry* e = geCmapEntryAt(gfx, 0, color);
        if (!e || e->transparent) continue;
        ++taken;
        if (s >= SCHEME_FIRST_ACCENT && s < SCHEME_FIRST_CUSTOM)
            accentSlots[na++] = s;
        else
            otherSlots[no++] = s;
    }
    gfree(gfx, marks);
    if (na) {
        *accents = static_cast<int*>(gloc(gfx, sizeof(int) * na));
        std::memcpy(*accents, accentSlots, sizeof(int) * na);
    }
    if (no) {
        *others = static_cast<int*>(gloc(gfx, sizeof(int) * no));
        std::memcpy(*others, otherSlots, sizeof(int) * no);
    }
    gfree(gfx, otherSlots);
    *nAccents = na;
    *nOthers = no;
}

// Sets colours only; patterns, styles and masks of the attribute set stay as they are. The
// foregrounds come from Color04 and Color03, the backgrounds from Color09 and Color08.
void genApplyColorScheme(GFX*, BgChart*, ColorScheme* scheme, Attr* attr) {
    if (!scheme || !attr) return;
    attr->fillFg = colorNamed(scheme, 4);
    attr->fillBg = colorNamed(scheme, 9);
    attr->lineFillFg = colorNamed(scheme, 3);
    attr->lineFillBg = colorNamed(scheme, 8);
    attr->shadowColor = scheme->slots[WORD_SHADOW];
}

// Text takes Color02 for its fill and for both line colours, so outline and letter match; only the
// fill background differs, with Color07.
void textApplyColorScheme(GFX*, BgChart*, ColorScheme* scheme, Attr* attr) {
    if (!scheme || !attr) return;
    attr->fillFg = colorNamed(scheme, 2);
    attr->lineFillFg = colorNamed(scheme, 2);
    attr->lineFillBg = colorNamed(scheme, 2);
    attr->fillBg = colorNamed(scheme, 7);
    attr->shadowColor = scheme->slots[WORD_SHADOW];
}

// Covers the axes of all three directions: labels and tick labels as text, ticks and axis lines as
// general parts. A direction without a list is skipped whatever its count says.
void axisApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme) {
    if (!chart || !scheme) return;
    BgAxis* lists[] = {chart->xAxes, chart->yAxes, chart->zAxes};
    int counts[] = {chart->nXAxes, chart->nYAxes, chart->nZAxes};
    for (int d = 0; d < 3; ++d)
        for (int i = 0; lists[d] && i < counts[d]; ++i) {
            BgAxis& a = lists[d][i];
            textApplyColorScheme(gfx, chart, scheme, &a.labelAttr);
            textApplyColorScheme(gfx, chart, scheme, &a.tikLabelAttr);
            genApplyColorScheme(gfx, chart, scheme, &a.tikAttr);
            genApplyColorScheme(gfx, chart, scheme, &a.lineAttr);
            a.lineAttr.fillIndex = 0;  // pattern 0: no fill
            a.lineAttr.fillStyle = 0;
        }
}

// Title and labels are coloured as text, the box as a general part.
void legendApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme) {
    if (!chart || !scheme) return;
    textApplyColorScheme(gfx, chart, scheme, &chart->legendTitleAttr);
    textApplyColorScheme(gfx, chart, scheme, &chart->legendLabelsAttr);
    genApplyColorScheme(gfx, chart, scheme, &chart->legendBoxAttr);
    chart->legendBoxAttr.fillIndex = 0;  // pattern 0: no fill
    chart->legendBoxAttr.fillStyle = 0;
}

namespace {
// Null covers both an index outside map 0 and an entry without a name, so callers need one test.
const char* entryName(GFX* gfx, int index) {
    const CmapEntry* e = geCmapEntryAt(gfx, 0, index);
    return e && e->name ? e->name : nullptr;
}
}  // namespace

// Elements 0 to 7 follow the record's words and not the colour names: element 1 is word 1, which
// is Color06. Color05 and Color10, words 28 and 29, are not written. A null scheme gives the array
// with no elements set.
DataPtr createCShemeForORN(GFX* gfx, ColorScheme* scheme) {
    DataPtr arr = KvMakeArray(10);
    if (!scheme) return arr;
    // A word that names no entry leaves its element missing, which reading back ignores.
    for (int i = 0; i < 8; ++i)
        if (const char* n = entryName(gfx, scheme->slots[i])) arr = KvAddStrToArray(arr, i, n);
    if (const char* n = entryName(gfx, scheme->slots[WORD_SHADOW])) arr = KvAddStrToArray(arr, 8, n);
    DataPtr acc = KvMakeArray(ACCENTS);
    for (int j = 0; j < ACCENTS; ++j)
        if (const char* n = entryName(gfx, scheme->slots[WORD_ACCENT0 + j])) acc = KvAddStrToArray(acc, j, n);
    return KvAddArrayToArray(arr, 9, acc);
}

// Writes the word only when the element is a string that names an entry of map 0; otherwise the
// old colour stays. Index 0 is a valid result, hence the test against negative values.
void extractCSchemeElement(GFX* gfx, DataPtr array, int i, int32_t* word) {
    DataPtr e = KvArrayElement(array, i);
    if (!e || !KvIsString(e)) return;
    const char* name = KvStrPtrFromDataPtr(e);
    if (!name) return;
    int index = getColormapEntryByName(gfx, 0, name);
    if (index >= 0) *word = index;
}

// args is the argument list, with the scheme array as its element 0. Short arrays are accepted:
// what they do not reach keeps its colour.
void extractCSchemeFromORN(GFX* gfx, DataPtr args, ColorScheme* scheme) {
    if (!args || !scheme || !KvIsArray(args)) return;
    DataPtr arr = KvArrayElement(args, 0);
    if (!arr || !KvIsArray(arr)) return;
    long n = KvArraySize(arr);
    for (int i = 0; i < 8 && i < n; ++i) extractCSchemeElement(gfx, arr, i, &scheme->slots[i]);
    if (n > 8) extractCSchemeElement(gfx, arr, 8, &scheme->slots[WORD_SHADOW]);
    if (n > 9) {
        DataPtr acc = KvArrayElement(arr, 9);
        if (acc && KvIsArray(acc)) {
            long m = KvArraySize(acc);
            // A sixteenth accent would land on word 8 + 15 = 23, the shadow, so longer lists are
            // cut.
            if (m > ACCENTS) m = ACCENTS;
            for (int j = 0; j < m; ++j) extractCSchemeElement(gfx, acc, j, &scheme->slots[WORD_ACCENT0 + j]);
        }
    }
}
