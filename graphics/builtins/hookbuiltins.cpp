// The hook and structured-comment builtins: the document's two small string tables for the macro
// layer (hooks by name, "DEFAULT" when none is given; comments by key), and the uid of the host
// task above the running task's top-level task. Entries are added and changed, never removed.
#include <cstring>

#include "builtins/handlers.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/memory.h"
#include "kv/data.h"
#include "kv/tasks.h"
#include "msgids.h"

namespace {

// Longest name, key or value the tables hold; a longer text is refused, never cut, so a macro
// reading it back never gets something other than what it stored.
constexpr size_t kMaxText = 1024;

const char* stringOf(DataPtr v) {
    return v && KvIsString(v) ? KvStrPtrFromDataPtr(v) : nullptr;
}

bool tooLong(const char* s) {
    return s && std::strlen(s) > kMaxText;
}

char* tooLongError(GFX* gfx) {
    return grTextError(gfx, "The name or text is longer than 1024 characters.");
}

// The first entry whose key is name, or none.
StrPair* find(StrPair* list, int n, const char* name) {
    for (int i = 0; list && i < n; ++i)
        if (list[i].key && !std::strcmp(list[i].key, name)) return &list[i];
    return nullptr;
}

// A new entry at the end of the list with copies of key and value (value may be none).
bool append(GFX* gfx, StrPair*& list, int32_t& n, const char* key, const char* value) {
    char* k = geDupStr(gfx, key);
    char* v = value ? geDupStr(gfx, value) : nullptr;
    auto* grown = static_cast<StrPair*>(regloc(gfx, list, sizeof(StrPair) * (static_cast<size_t>(n) + 1)));
    if (!k || (value && !v) || !grown) {
        gfree(gfx, k);
        gfree(gfx, v);
        return false;
    }
    list = grown;
    list[n++] = StrPair{k, v};
    return true;
}

// Puts a copy of value (none clears it) in place of the entry's old one; the old one stays when
// there is no memory for the copy.
bool replace(GFX* gfx, StrPair& e, const char* value) {
    char* v = nullptr;
    if (value && !(v = geDupStr(gfx, value))) return false;
    gfree(gfx, e.value);
    e.value = v;
    return true;
}

// The hook's name: element i of the argument, "DEFAULT" when it gives none.
const char* hookName(DataPtr arg, long i) {
    const char* name = stringOf(grArg(arg, i));
    return name ? name : "DEFAULT";
}

}  // namespace

char* grSetHook(GFX* gfx, DataPtr arg, DataPtr*) {
    // A missing element 0 clears the hook's value; any other value is taken as its text.
    DataPtr given = grArg(arg, 0);
    const char* value = given ? (stringOf(given) ? stringOf(given) : "") : nullptr;
    const char* name = hookName(arg, 1);
    if (tooLong(value) || tooLong(name)) return tooLongError(gfx);
    StrPair* e = find(gfx->hooks, gfx->nhooks, name);
    const bool done = e ? replace(gfx, *e, value) : append(gfx, gfx->hooks, gfx->nhooks, name, value);
    if (done) gr_set_doc_modify_flag(gfx);
    return nullptr;
}

char* grGetHook(GFX* gfx, DataPtr arg, DataPtr* result) {
    const StrPair* e = find(gfx->hooks, gfx->nhooks, hookName(arg, 0));
    if (e && e->value) *result = KvMakeStrData(-1, e->value);
    return nullptr;
}

char* grGetStructuredComments(GFX* gfx, DataPtr, DataPtr* result) {
    if (gfx->ncomments <= 0 || !gfx->comments) return nullptr;
    GrResult keys;
    for (int i = 0; i < gfx->ncomments; ++i) keys.addStr(gfx->comments[i].key ? gfx->comments[i].key : "");
    *result = keys.take();
    return nullptr;
}

char* grGetStructuredComment(GFX* gfx, DataPtr arg, DataPtr* result) {
    DataPtr key = grArg(arg, 0);
    if (!key) return grCatalogueError(gfx, GE_MSG_NO_COMMENT_KEY);
    if (gfx->ncomments <= 0 || !gfx->comments) return nullptr;
    const char* name = stringOf(key);
    const StrPair* e = name ? find(gfx->comments, gfx->ncomments, name) : nullptr;
    *result = KvMakeStrData(-1, e && e->value ? e->value : "");
    return nullptr;
}

char* grSetStructuredComment(GFX* gfx, DataPtr arg, DataPtr*) {
    const char* key = stringOf(grArg(arg, 0));
    if (!key) return grCatalogueError(gfx, GE_MSG_NO_COMMENT_KEY);
    const char* value = stringOf(grArg(arg, 1));
    if (!value) value = "";
    if (tooLong(key) || tooLong(value)) return tooLongError(gfx);
    StrPair* e = find(gfx->comments, gfx->ncomments, key);
    const bool done = e ? replace(gfx, *e, value) : append(gfx, gfx->comments, gfx->ncomments, key, value);
    // Comments are saved with the document, so a change must be one the save sees.
    if (done) gr_set_doc_modify_flag(gfx);
    return nullptr;
}

char* grGetSessionParent(GFX*, DataPtr, DataPtr* result) {
    const int uid = PellUIDPid(PellGetHostTask(PellTopPidFromPid(PELLpid())));
    if (uid >= 0) *result = KvMakeIntData(uid);
    return nullptr;
}
