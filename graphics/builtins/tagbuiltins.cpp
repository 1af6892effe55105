// The callback and tag builtins: the context's tables of macro callbacks and of tags, and the
// numbers by which marked things refer to them. Callbacks are numbered from 1 for macros but
// destroyed and changed by their 0-based position.
#include <cstdint>
#include <cstring>

#include "builtins/handlers.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/query.h"
#include "kv/data.h"

namespace {

char* copyString(GFX* gfx, const char* s) {
    if (!s) return nullptr;
    const size_t n = std::strlen(s) + 1;
    auto* c = static_cast<char*>(gloc(gfx, n));
    if (c) std::memcpy(c, s, n);
    return c;
}

const char* stringOf(DataPtr v) {
    return v && KvIsString(v) ? KvStrPtrFromDataPtr(v) : nullptr;
}

void freeArgs(GFX* gfx, Callback& cb) {
    for (int i = 0; cb.args && i < cb.nargs; ++i) gfree(gfx, cb.args[i]);
    gfree(gfx, cb.args);
    cb.args = nullptr;
    cb.nargs = 0;
}

// The entry's name, flags and arguments from a definition [name, drag, single, double, args].
void define(GFX* gfx, Callback& cb, DataPtr def) {
    gfree(gfx, cb.macro);
    cb.macro = copyString(gfx, grArgString(def, 0, nullptr));
    cb.cflags = 0;
    if (grArgFlag(def, 1)) cb.cflags |= 1u;  // drag
    if (grArgFlag(def, 2)) cb.cflags |= 4u;  // single click
    if (grArgFlag(def, 3)) cb.cflags |= 2u;  // double click
    freeArgs(gfx, cb);
    DataPtr args = grArg(def, 4);
    if (!args) return;
    const long n = KvIsArray(args) ? KvArraySize(args) : 1;
    if (n <= 0 || n > INT32_MAX / static_cast<long>(sizeof(char*))) return;
    cb.args = static_cast<char**>(gloc(gfx, sizeof(char*) * n));
    if (!cb.args) return;
    cb.nargs = static_cast<int>(n);
    if (!KvIsArray(args)) {
        cb.args[0] = copyString(gfx, stringOf(args));
        return;
    }
    for (long i = 0; i < n; ++i) cb.args[i] = copyString(gfx, stringOf(KvArrayElement(args, i)));
}

// Every thing below t (t too): its content and the members of its groups.
template <class F>
void eachThing(thing* t, const F& f) {
    if (!t) return;
    f(t);
    if (t->type == GROUP) {
        if (auto* g = static_cast<GroupData*>(t->data))
            for (int i = 0; g->items && i < g->nitems; ++i) eachThing(g->items[i], f);
    } else if (t->type == PLACEHOLDER && t->data) {
        eachThing(static_cast<PlaceholderData*>(t->data)->content, f);
    }
}

// The marked things of the current list that can be selected.
template <class F>
void eachMarked(GFX* gfx, const F& f) {
    auto* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (t && (t->flags & MARKED) && !tNotSelectable(gfx, t)) f(t);
    }
}

DataPtr tagValue(const TagList& tag) {
    if (tag.count == 1) return KvMakeStrData(-1, tag.tags[0] ? tag.tags[0] : "");
    DataPtr a = KvMakeArray(0);
    for (int i = 0; i < tag.count; ++i) a = KvAddStrToArray(a, i, tag.tags[i] ? tag.tags[i] : "");
    return a;
}

}  // namespace

char* grCreateCallback(GFX* gfx, DataPtr arg, DataPtr* result) {
    DataPtr def = grArg(arg, 0);
    if (!def || !KvIsArray(def) || KvArraySize(def) == 0) return nullptr;
    auto* grown =
        static_cast<Callback*>(regloc(gfx, gfx->callbacks, sizeof(Callback) * (gfx->ncallbacks + 1)));
    if (!grown) return nullptr;
    gfx->callbacks = grown;
    Callback& cb = gfx->callbacks[gfx->ncallbacks++];
    std::memset(&cb, 0, sizeof cb);
    define(gfx, cb, def);
    *result = KvMakeIntData(gfx->ncallbacks);
    return nullptr;
}

char* grChangeCallback(GFX* gfx, DataPtr arg, DataPtr*) {
    const int pos = grArgInt(arg, 0, -1);
    if (pos < 0 || pos >= gfx->ncallbacks || !gfx->callbacks) return nullptr;
    DataPtr def = grArg(arg, 1);
    if (!def || !KvIsArray(def) || KvArraySize(def) == 0) return nullptr;
    define(gfx, gfx->callbacks[pos], def);
    return nullptr;
}

char* grDestroyCallback(GFX* gfx, DataPtr arg, DataPtr*) {
    const int pos = grArgInt(arg, 0, -1);
    if (pos < 0 || pos >= gfx->ncallbacks || !gfx->callbacks) return nullptr;
    Callback& gone = gfx->callbacks[pos];
    gfree(gfx, gone.macro);
    freeArgs(gfx, gone);
    std::memmove(&gfx->callbacks[pos], &gfx->callbacks[pos + 1],
                 sizeof(Callback) * (gfx->ncallbacks - pos - 1));
    --gfx->ncallbacks;
    // The things that named the entry name none. Those that named a later one follow it down
    // a place: left as they were, each would name the entry after its own (and the last one a
    // number past the table, which the next created entry takes), so a click would run another
    // macro than the one it was given.
    const int number = pos + 1;
    for (int p = 0; gfx->pages && p < gfx->pageCount; ++p)
        eachThing(&gfx->pages[p].root, [number](thing* t) {
            if (!(t->attr.mask1 & A1_CALLBACK_INDEX)) return;
            if (t->attr.callbackIndex == number)
                t->attr.callbackIndex = 0;
            else if (t->attr.callbackIndex > number)
                --t->attr.callbackIndex;
        });
    return nullptr;
}

char* grGetCallbacks(GFX* gfx, DataPtr, DataPtr* result) {
    if (gfx->ncallbacks <= 0 || !gfx->callbacks) return nullptr;
    GrResult all;
    for (int i = 0; i < gfx->ncallbacks; ++i) {
        const Callback& cb = gfx->callbacks[i];
        GrResult one;
        one.addStr(cb.macro ? cb.macro : "");
        one.addBool(cb.cflags & 1u).addBool(cb.cflags & 4u).addBool(cb.cflags & 2u);
        GrResult args;
        for (int k = 0; cb.args && k < cb.nargs; ++k) {
            if (cb.args[k])
                args.addStr(cb.args[k]);
            else
                args.addData(KvMakeNullData());
        }
        one.addData(args.take());
        all.addData(one.take());
    }
    *result = all.take();
    return nullptr;
}

char* grSetCallback(GFX* gfx, DataPtr arg, DataPtr*) {
    if (!grArg(arg, 0)) return nullptr;
    // Any number is stored as given: one that names no entry runs nothing, as every reader of
    // the callback word checks it against the table.
    const int number = grArgInt(arg, 0, 0);
    eachMarked(gfx, [number](thing* t) {
        if (number)
            t->attr.mask1 |= A1_CALLBACK_INDEX;
        else
            t->attr.mask1 &= ~A1_CALLBACK_INDEX;
        t->attr.callbackIndex = number;
    });
    gr_set_doc_modify_flag(gfx);
    return nullptr;
}

char* grGetCallback(GFX* gfx, DataPtr, DataPtr* result) {
    int number = 0;
    bool found = false, differ = false;
    eachMarked(gfx, [&](thing* t) {
        if (!(t->attr.mask1 & A1_CALLBACK_INDEX)) return;
        if (!found)
            number = t->attr.callbackIndex;
        else if (t->attr.callbackIndex != number)
            differ = true;
        found = true;
    });
    if (!differ) *result = KvMakeIntData(number);
    return nullptr;
}

char* grSetTag(GFX* gfx, DataPtr arg, DataPtr*) {
    if ((gfx->modeFlags & MF_PIXEL_EDIT) || gfx->markCount == 0) return nullptr;
    TagList tag;
    const bool valid = extractTagType(gfx, &tag, grArg(arg, 0)) == 0;
    int index = 0;
    if (valid) {
        index = -1;
        for (int i = 0; gfx->tags && i < gfx->ntags; ++i)
            if (grMatchTags(gfx, &gfx->tags[i], &tag)) {
                index = i;
                break;
            }
        if (index >= 0) {
            geFreeTagList(gfx, &tag);
        } else {
            auto* grown = static_cast<TagList*>(regloc(gfx, gfx->tags, sizeof(TagList) * (gfx->ntags + 1)));
            if (!grown) {
                geFreeTagList(gfx, &tag);
                return nullptr;
            }
            gfx->tags = grown;
            index = gfx->ntags;
            gfx->tags[gfx->ntags++] = tag;
        }
    }
    eachMarked(gfx, [valid, index](thing* t) {
        if (valid)
            t->attr.mask1 |= A1_TAG_INDEX;
        else
            t->attr.mask1 &= ~A1_TAG_INDEX;
        t->attr.tagIndex = index;
    });
    gr_set_doc_modify_flag(gfx);
    return nullptr;
}

char* grGetTag(GFX* gfx, DataPtr, DataPtr* result) {
    if (gfx->ntags <= 0 || !gfx->tags) return nullptr;
    auto* g = tData<GroupData>(gfx->rootGroup);
    const thing* only = nullptr;
    bool more = false;
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        const thing* t = g->items[i];
        if (!t || !(t->flags & MARKED) || (t->flags & HIDDEN)) continue;
        if (!only) {
            if (t->attr.tagIndex < 0 || t->attr.tagIndex >= gfx->ntags) continue;
            only = t;
        } else {
            more = true;
            break;
        }
    }
    if (!only || more || !(only->attr.mask1 & A1_TAG_INDEX)) return nullptr;
    *result = tagValue(gfx->tags[only->attr.tagIndex]);
    return nullptr;
}
