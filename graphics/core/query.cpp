// Object queries for macros.
#include "core/query.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/attr.h"
#include "core/attrarrays.h"
#include "core/memory.h"
#include "core/querytypes.h"
#include "core/things.h"
#include "kv/data.h"
#include "kv/texts.h"

namespace {

// Plain comparisons leave the locale out of it, and a negative char is simply not blank, where
// isspace would need a cast.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A lower-cased copy of a string value into buf (QUERY_TEXT_MAX + 1 bytes); false when the
// value is no string or does not fit.
bool lowerCopy(GFX* gfx, DataPtr v, char* buf) {
    const char* s = v && KvIsString(v) ? KvStrPtrFromDataPtr(v) : nullptr;
    if (!s) return false;
    size_t n = std::strlen(s);
    // A long value is refused, not cut, so its beginning can't pass for a keyword or type name.
    if (n > QUERY_TEXT_MAX) return false;
    std::memcpy(buf, s, n + 1);
    convert_to_lower(gfx, buf);
    return true;
}

// The position is the query kind that geRunQuery switches on, so the order must stay in step with
// the QK_ constants.
const char* const kKeywords[] = {"type", "selected", "at", "inside", "matching", "tagged"};

// The position plus one is the type code: "string" is 1 and "placeholder" is 15, which leaves 0
// for an unknown name.
const char* const kTypeNames[] = {"string",          "line",   "polyline",   "rectangle",
                                  "ellipse",         "stroke", "image mask", "rounded rectangle",
                                  "regular polygon", "curve",  "image",      "zoom",
                                  "bounded text",    "group",  "placeholder"};

// Looks at the page's own items only; a thing inside a group is not found by its id.
thing* topLevelById(GroupData* g, long id) {
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        if (g->items[i] && g->items[i]->id == id) return g->items[i];
    return nullptr;
}

// Collects the ids of the things of the list whose test (xor the not-flag) holds.
template <typename Test>
void collect(GFX* gfx, int notFlag, DataPtr list, int* count, int** ids, Test test) {
    *count = 0;
    *ids = nullptr;
    int n = 0;
    thing** things = nullptr;
    if (!list) {
        // Every top-level thing, in page order: the page's own list serves, uncopied.
        GroupData* g = tData<GroupData>(gfx->rootGroup);
        if (g && g->items && g->nitems > 0) {
            n = g->nitems;
            things = g->items;
        }
    } else {
        extractTList(gfx, list, &n, &things);
    }
    // Nothing to free on this way out: extractTList leaves things null when it finds none.
    if (!n) return;
    // Sized for the case that every thing qualifies, then cut down to the k ids found.
    int* out = static_cast<int*>(gloc(gfx, sizeof(int) * n));
    int k = 0;
    for (int i = 0; i < n; ++i) {
        thing* t = things[i];
        if (!t) continue;
        // Both sides are brought to 0 or 1 first, so any non-zero notFlag counts as "not". With
        // "not", a thing whose test gives 1 is left out and one that gives 0 is kept.
        if ((test(t) ? 1 : 0) != (notFlag ? 1 : 0)) out[k++] = t->id;
    }
    // Only an array made by extractTList is freed. Without a list, things is the root group's own
    // item array, and freeing it would destroy the page.
    if (list) gfree(gfx, things);
    if (k == 0) {
        gfree(gfx, out);
        return;
    }
    *count = k;
    *ids = static_cast<int*>(regloc(gfx, out, sizeof(int) * k));
}

int32_t inchesToPage(double inches) {
    return grTrunc32(inches * 1000.0);
}

// A null entry sorts behind every real thing, so the sorts can take arrays with gaps.
int32_t topOf(const thing* t) {
    return t ? t->box.y0 : INT32_MAX;
}
int32_t leftOf(const thing* t) {
    return t ? t->box.x0 : INT32_MAX;
}

// Sorts the entries first to last, both included, by swapping neighbours until a pass makes no
// swap. With a tolerance of 10, keys 100 and 80 change places but 100 and 95 stay, so near-equal
// things keep their given order.
template <typename Key>
void bubble(thing** a, int first, int last, int tolerance, Key key) {
    if (!a || first < 0 || last <= first) return;
    if (tolerance < 0) tolerance = 0;  // a negative tolerance would swap equal keys forever
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = first; i < last; ++i) {
            // Added in 64 bits because a null entry's key is INT32_MAX, and adding the tolerance
            // to that in 32 bits would overflow.
            if (static_cast<int64_t>(key(a[i])) > static_cast<int64_t>(key(a[i + 1])) + tolerance) {
                thing* t = a[i];
                a[i] = a[i + 1];
                a[i + 1] = t;
                swapped = true;
            }
        }
    }
}

}  // namespace

// Returns 0 on success, or 1 with notFlag and kind unwritten. "Inside the box" gives kind 3, as
// text after a plain keyword is dropped; "not inside" gives kind 3 with notFlag 1; "not inside the
// box" matches no keyword and fails, as does "not" alone.
int extractQueryExpression(GFX* gfx, DataPtr expr, int* notFlag, int* kind) {
    char buf[QUERY_TEXT_MAX + 1];
    if (!lowerCopy(gfx, expr, buf)) return 1;
    char* p = buf;
    while (isBlank(*p)) ++p;
    if (!*p) return 1;
    char* word = p;
    while (*p && !isBlank(*p)) ++p;
    int neg = 0;
    if (p - word == 3 && std::strncmp(word, "not", 3) == 0) {
        neg = 1;
        while (isBlank(*p)) ++p;
        if (!*p) return 1;
        word = p;  // the keyword runs to the end: nothing may follow it
    } else {
        *p = 0;
    }
    for (int k = 0; k < 6; ++k)
        if (std::strcmp(word, kKeywords[k]) == 0) {
            *notFlag = neg;
            *kind = k;
            return 0;
        }
    return 1;
}

// Turns a list argument into things: null means all top-level things, an array gives ids and a
// single integer is one id. The caller frees the array, which is null when count is 0.
void extractTList(GFX* gfx, DataPtr list, int* count, thing*** things) {
    *count = 0;
    *things = nullptr;
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    if (!g || !g->items || g->nitems <= 0) return;
    long n = 0;
    if (!list)
        n = g->nitems;
    else if (KvIsArray(list))
        n = KvArraySize(list);
    else if (KvIsInt(list))
        n = 1;
    if (n <= 0) return;
    auto* out = static_cast<thing**>(gloc(gfx, sizeof(thing*) * n));
    int k = 0;
    if (!list) {
        for (int i = 0; i < g->nitems; ++i)
            if (g->items[i]) out[k++] = g->items[i];
    } else if (KvIsArray(list)) {
        // Results follow the order of the ids, and an id given twice yields its thing twice.
        // Elements that are no integers and ids not on the page are skipped without an error, so k
        // never exceeds n.
        for (long i = 0; i < n; ++i) {
            DataPtr e = KvArrayElement(list, i);
            if (!e || !KvIsInt(e)) continue;
            if (thing* t = topLevelById(g, KvIntFromDataPtr(e))) out[k++] = t;
        }
    } else if (thing* t = topLevelById(g, KvIntFromDataPtr(list))) {
        // Only an integer gets here; for any other kind of value n stayed 0 and the function has
        // already returned.
        out[k++] = t;
    }
    if (k == 0) {
        gfree(gfx, out);
        return;
    }
    *count = k;
    *things = static_cast<thing**>(regloc(gfx, out, sizeof(thing*) * k));
}

int extractToolType(GFX* gfx, DataPtr name) {
    char buf[QUERY_TEXT_MAX + 1];
    if (!lowerCopy(gfx, name, buf)) return 0;
    for (int i = 0; i < 15; ++i)
        if (std::strcmp(buf, kTypeNames[i]) == 0) return i + 1;
    return 0;
}

// Reads left, top, width and height in inches; elements after the fourth are ignored. Only the
// corner is moved by the page origin: with an origin of 60250, 58500 the area 1, 2, 3, 4 gives x
// 61250, y 60500, w 3000 and h 4000. On 1 the outputs are unwritten.
int extractArea(GFX* gfx, DataPtr area, int* x, int* y, int* w, int* h) {
    if (!area || !KvIsArray(area) || KvArraySize(area) < 4) return 1;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        DataPtr e = KvArrayElement(area, i);
        if (!e || !KvIsNumber(e)) return 1;
        v[i] = KvFloatFromDataPtr(e);
        if (!std::isfinite(v[i])) return 1;
    }
    *x = grClamp32(static_cast<int64_t>(inchesToPage(v[0])) + gfx->pageOriginX);
    *y = grClamp32(static_cast<int64_t>(inchesToPage(v[1])) + gfx->pageOriginY);
    *w = inchesToPage(v[2]);
    *h = inchesToPage(v[3]);
    return 0;
}

void GEdoTypeQuery(GFX* gfx, int notFlag, DataPtr typeName, DataPtr list, int* count, int** ids) {
    *count = 0;
    *ids = nullptr;
    if (!typeName) return;  // no type asked: nothing, with or without "not"
    const int code = extractToolType(gfx, typeName);
    // An unknown type name is not stopped here: its code 0 goes to is_of_type like the others, and
    // "not" then reverses that answer.
    collect(gfx, notFlag, list, count, ids, [&](thing* t) { return is_of_type(gfx, code, t) != 0; });
}

void GEdoSelectedQuery(GFX* gfx, int notFlag, DataPtr list, int* count, int** ids) {
    collect(gfx, notFlag, list, count, ids, [](thing* t) { return (t->flags & MARKED) != 0; });
}

void GEdoInsideQuery(GFX* gfx, int notFlag, int inside, DataPtr area, DataPtr list, int* count, int** ids) {
    *count = 0;
    *ids = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    // Without a usable area there is nothing to compare with: no thing qualifies either way.
    if (extractArea(gfx, area, &x, &y, &w, &h)) return;
    // The far edges are summed in 64 bits, since a clamped corner plus a large width can pass the
    // int range.
    const int64_t x0 = x, y0 = y, x1 = x0 + w, y1 = y0 + h;
    // Edges count in both tests. For an area from 1000 to 2000 across, a box from 2000 to 2500
    // touches it and so is "at" it, given that they also meet vertically, but it is not "inside".
    collect(gfx, notFlag, list, count, ids, [&](thing* t) {
        const GRect& b = t->box;
        if (inside) return b.x0 >= x0 && b.x1 <= x1 && b.y0 >= y0 && b.y1 <= y1;
        return b.x1 >= x0 && b.x0 <= x1 && b.y1 >= y0 && b.y0 <= y1;
    });
}

void GEdoAttrQuery(GFX* gfx, int notFlag, DataPtr attrs, DataPtr list, int* count, int** ids) {
    Attr q;
    // Cleared so that what the array does not set reads as zero and not as leftover stack
    // contents.
    std::memset(&q, 0, sizeof q);
    extractAttributeFromORNArray(gfx, &q, attrs);
    collect(gfx, notFlag, list, count, ids, [&](thing* t) {
        Attr common;
        composeAttribute(gfx, &t->attr, &q, &common);
        return compareAttributes(gfx, &q, &common) != 0;
    });
}

// Copies one string or an array of strings into out, which the caller releases with geFreeTagList.
// On 1, out is an empty list. An empty array is accepted and gives a list of no tags.
int extractTagType(GFX* gfx, TagList* out, DataPtr tag) {
    out->count = 0;
    out->tags = nullptr;
    if (!tag) return 1;
    if (KvIsString(tag)) {
        const char* s = KvStrPtrFromDataPtr(tag);
        if (!s) return 1;
        out->tags = static_cast<char**>(gloc(gfx, sizeof(char*)));
        size_t n = std::strlen(s) + 1;
        out->tags[0] = static_cast<char*>(gloc(gfx, n));
        std::memcpy(out->tags[0], s, n);
        out->count = 1;
        return 0;
    }
    if (!KvIsArray(tag)) return 1;
    const long n = KvArraySize(tag);
    // The whole array is checked before anything is allocated, so a refusal leaves no half-built
    // list behind.
    for (long i = 0; i < n; ++i) {
        DataPtr e = KvArrayElement(tag, i);
        if (!e || !KvIsString(e)) return 1;  // a tag is a string; anything else spoils the list
    }
    if (n > 0) out->tags = static_cast<char**>(gloc(gfx, sizeof(char*) * n));
    for (long i = 0; i < n; ++i) {
        const char* s = KvStrPtrFromArray(tag, i);
        if (!s) s = "";
        size_t len = std::strlen(s) + 1;
        out->tags[i] = static_cast<char*>(gloc(gfx, len));
        std::memcpy(out->tags[i], s, len);
    }
    out->count = static_cast<int32_t>(n);
    return 0;
}

// Lists match only with the same tags in the same order and case: "a", "b" matches neither "b",
// "a" nor "a" alone.
int grMatchTags(GFX*, const TagList* a, const TagList* b) {
    if (!a || !b || a->count != b->count) return 0;
    for (int i = 0; i < a->count; ++i) {
        const char* x = a->tags ? a->tags[i] : nullptr;
        const char* y = b->tags ? b->tags[i] : nullptr;
        // A missing entry equals only another missing entry; strcmp is reached with two real
        // strings.
        if (!x || !y ? x != y : std::strcmp(x, y) != 0) return 0;
    }
    return 1;
}

// Frees the strings and their array but not the TagList itself, which may be a local, as in
// GEdoTagQuery.
void geFreeTagList(GFX* gfx, TagList* list) {
    if (!list) return;
    for (int i = 0; list->tags && i < list->count; ++i) gfree(gfx, list->tags[i]);
    gfree(gfx, list->tags);
    list->tags = nullptr;
    list->count = 0;
}

void GEdoTagQuery(GFX* gfx, int notFlag, DataPtr tag, DataPtr list, int* count, int** ids) {
    TagList q;
    if (extractTagType(gfx, &q, tag)) {
        geFreeTagList(gfx, &q);
        // A tag that can't be used is carried by no thing, so "tagged" finds none and "not tagged"
        // finds all in the list. The type and area queries differ: a missing type or an unusable
        // area gives nothing either way.
        if (notFlag) {
            collect(gfx, 0, list, count, ids, [](thing*) { return true; });
        } else {
            *count = 0;
            *ids = nullptr;
        }
        return;
    }
    collect(gfx, notFlag, list, count, ids, [&](thing* t) {
        // tagIndex counts only when its mask bit is set, and it is checked against the table
        // before use. A thing without a tag fails the test and is therefore found by "not tagged".
        if (!(t->attr.mask1 & A1_TAG_INDEX)) return false;
        const int i = t->attr.tagIndex;
        return i >= 0 && i < gfx->ntags && gfx->tags && grMatchTags(gfx, &gfx->tags[i], &q) != 0;
    });
    geFreeTagList(gfx, &q);
}

void bSortByY(GFX*, thing** things, int first, int last, int tolerance) {
    bubble(things, first, last, tolerance, topOf);
}

// Rows keep their order from the sort by top; within a row a thing moves left of another only
// when it lies more than the tolerance to the left.
void bSortByX(GFX*, thing** things, int first, int last, int tolerance) {
    bubble(things, first, last, tolerance, leftOf);
}

// Puts things in reading order: sorted by top, then each row by left edge. With a tolerance of 10,
// tops 100 and 105 with lefts 500 and 200 form one row and change places, while a top of 300
// starts the next row.
void geSortThingsXY(GFX* gfx, thing** things, int count, int tolerance) {
    if (!things || count < 2) return;
    if (tolerance < 0) tolerance = 0;
    bSortByY(gfx, things, 0, count - 1, tolerance);
    for (int i = 0; i < count;) {
        int j = i;
        // Each top is compared with its neighbour, not with the row's first, so 100, 108 and 116
        // make one row at a tolerance of 10 although its ends lie 16 apart.
        while (j + 1 < count &&
               std::llabs(static_cast<int64_t>(topOf(things[j])) - topOf(things[j + 1])) <= tolerance)
            ++j;
        if (j > i) bSortByX(gfx, things, i, j, tolerance);
        i = j + 1;
    }
}

// args holds the list, the expression and the expression's argument, in that order. Returns null
// when the query ran, or else an allocated message that passes to the caller. A null result with
// no message means that nothing was found.
char* geRunQuery(GFX* gfx, DataPtr args, DataPtr* result) {
    *result = nullptr;
    DataPtr list = args && KvIsArray(args) ? KvArrayElement(args, 0) : nullptr;
    DataPtr expr = args && KvIsArray(args) ? KvArrayElement(args, 1) : nullptr;
    DataPtr arg = args && KvIsArray(args) ? KvArrayElement(args, 2) : nullptr;
    int notFlag = 0, kind = 0, msg = 0;
    if (!expr)
        msg = QUERY_MSG_NO_EXPRESSION;
    else if (extractQueryExpression(gfx, expr, &notFlag, &kind))
        msg = QUERY_MSG_BAD_EXPRESSION;
    if (msg) {
        char buf[1025];
        // Made an empty string first, so strlen has an end to find even if StrGet writes nothing.
        buf[0] = 0;
        StrGet(msg, buf);
        size_t n = std::strlen(buf) + 1;
        // The message is copied out because buf ends with this block.
        char* text = static_cast<char*>(gloc(gfx, n));
        std::memcpy(text, buf, n);
        return text;
    }
    int count = 0;
    int* ids = nullptr;
    switch (kind) {
        case QK_TYPE:
            GEdoTypeQuery(gfx, notFlag, arg, list, &count, &ids);
            break;
        case QK_SELECTED:
            GEdoSelectedQuery(gfx, notFlag, list, &count, &ids);
            break;
        case QK_AT:
        case QK_INSIDE:
            GEdoInsideQuery(gfx, notFlag, kind == QK_INSIDE, arg, list, &count, &ids);
            break;
        case QK_MATCHING:
            GEdoAttrQuery(gfx, notFlag, arg, list, &count, &ids);
            break;
        default:
            GEdoTagQuery(gfx, notFlag, arg, list, &count, &ids);
            break;
    }
    if (count > 0) {
        DataPtr arr = KvMakeArray(count);
        // The array is taken back from each call, so the handle stored in result is the one
        // returned last.
        for (int i = 0; i < count; ++i) arr = KvAddIntToArray(arr, i, ids[i]);
        *result = arr;
    }
    gfree(gfx, ids);
    return nullptr;
}
