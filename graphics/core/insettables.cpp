// The inset tables and the inset macros: links, embedded objects and clip art, whose contents
// the library's macro modules load ("gr_ins$"), refresh ("gr_clear_ins$"), dispose of
// ("gr_kill_ins$"), size ("gr_get_ins_size$") and replace ("gr_replace_cart$").
#include "core/insettables.h"

#include <cstring>
#include <initializer_list>

#include "core/args.h"
#include "core/filelock.h"
#include "core/memory.h"
#include "kv/data.h"
#include "kv/drawing.h"
#include "kv/files.h"
#include "kv/interp.h"
#include "kv/tasks.h"
#include "msgids.h"

namespace {

// An inset shown as an icon, in page units.
constexpr int kIconWidth = 614, kIconHeight = 480;

// Inset kinds in bits 6-8 of the inset's flag word.
constexpr int kKindShift = 6;
// The kind is (flags >> 6) & 7: 0x40 gives 1, a link, and 0x80 gives 2, an embedded object.
constexpr int kKindLink = 1, kKindEmbed = 2;

// Bits of an inset state's flags.
constexpr uint32_t kIcon = 0x1, kClearPending = 0x2, kReloadPending = 0x4;

// Runs one inset macro with the context held busy (a builtin the macro calls on it is refused
// rather than waiting for itself) and the host's print-stream state kept; the macro's value, if
// any, in *result. 0 when the macro ran.
template <typename... Args>
int callInsetMacro(GFX* gfx, const char* name, DataPtr* result, Args... args) {
    const int printing = TmAmSE;
    int rc;
    {
        GrOwnMacroBusy busy(gfx);
        rc = OrnCallByName(name, result, static_cast<int>(sizeof...(Args)), static_cast<void*>(args)...);
    }
    TmAmSE = printing;
    OrnRetData = nullptr;
    return rc;
}

void freeValue(DataPtr v) {
    if (v) KvFreeData(v);
}

char* dupOrNone(GFX* gfx, const char* s) {
    return s && *s ? geDupStr(gfx, s) : nullptr;
}

// A string element of the arguments, or none.
const char* stringArg(DataPtr args, long i) {
    DataPtr v = grArg(args, i);
    return v && KvIsString(v) ? KvStrPtrFromDataPtr(v) : nullptr;
}

// The data value an inset request hands over: wrapped as element 2 of a new 5-element array
// of the task, or none when the request has none.
DataPtr wrappedData(GFX* gfx, DataPtr args, long i) {
    DataPtr v = grArg(args, i);
    if (!v) return nullptr;
    DataPtr a = KvAddDataToArray(KvMakeArray(5), 2, KvCopyData(v));
    // The array is built as a plain value and then copied to the task, so the returned copy must
    // be released with KvTaskFreeData, while the temporary goes through KvFreeData.
    DataPtr owned = a ? KvTaskCopyData(gfx->pid, a) : nullptr;
    freeValue(a);
    return owned;
}

// Grows a table by one zeroed entry, which becomes the last, at index count - 1. Growing may move
// the table, so entry pointers taken earlier must not be used afterwards. Without memory, table
// and count stay as they were.
template <typename T>
T* appendEntry(GFX* gfx, T*& table, int32_t& count) {
    auto* grown = static_cast<T*>(regloc(gfx, table, sizeof(T) * (static_cast<size_t>(count) + 1)));
    if (!grown) return nullptr;
    table = grown;
    T* e = &table[count++];
    std::memset(e, 0, sizeof *e);
    return e;
}

// The new state of an embedded or clip-art entry read back from its changed file.
char* reload(GFX* gfx, const char* path, int32_t& newFlag, int32_t& length, char*& buffer, InsetDesc& inset) {
    if (!newFlag || !(inset.iflags & kReloadPending)) return nullptr;
    char* hex = nullptr;
    int n = 0;
    // The file is read before anything is changed: if that fails, the entry still has its old
    // bytes, value and flags.
    if (int rc = HEXFileToBuffer(gfx->pid, path, &hex, &n)) return grCatalogueError(gfx, rc);
    int icon = (inset.iflags & kIcon) ? 1 : 0;
    int number = inset.docType;
    // gLoadInset takes over the value, so the entry lets go of it before the call. If loading
    // fails, the entry has no value but keeps its old bytes, its changed mark and the reload bit,
    // so a later call tries again.
    DataPtr data = grGetInsetData(gfx, &inset);
    inset.data = nullptr;
    if (char* error = gLoadInset(gfx, path, inset.text ? inset.text : "", &icon, &number, &data)) {
        gfree(gfx, hex);
        return error;
    }
    gfree(gfx, buffer);
    buffer = hex;
    length = n;
    inset.data = data;
    // Flags 0x7 become 0x1 when the macro reports an icon and 0x0 when it does not; the higher
    // bits are kept.
    inset.iflags = (inset.iflags & ~(kIcon | kReloadPending | kClearPending)) | (icon ? kIcon : 0u);
    newFlag = 0;
    return nullptr;
}

}  // namespace

GrOwnMacroBusy::GrOwnMacroBusy(GFX* gfx) : gfx_(gfx), before_(gfx ? gfx->stateFlags : 0) {
    if (gfx_) gfx_->stateFlags |= SF_BUSY | SF_BUSY_OWN_MACRO;
}

GrOwnMacroBusy::~GrOwnMacroBusy() {
    if (!gfx_) return;
    const uint32_t mask = SF_BUSY | SF_BUSY_OWN_MACRO;
    // Only the two busy bits return to their earlier state, so nested guards work and other flags
    // changed by the macro keep their new values.
    gfx_->stateFlags = (gfx_->stateFlags & ~mask) | (before_ & mask);
}

// On entry *sw is the icon flag and *data the value to hand over, which is consumed once there is
// a path. On success they hold the macro's answer, and *word the number that callers keep as
// docType. A failed macro leaves *data null, *word 0 and *sw 1, so the inset counts as an icon,
// and the caller must free the returned error text.
char* gLoadInset(GFX* gfx, const char* path, const char* text, int* sw, int* word, DataPtr* data) {
    if (!path) return grCatalogueError(gfx, GE_MSG_NO_INSET_FILE);
    DataPtr uid = KvMakeIntData(PellUIDPid(gfx->pid));
    DataPtr pathValue = KvMakeStrData(-1, path);
    DataPtr textValue = text && *text ? KvMakeStrData(-1, text) : nullptr;
    DataPtr icon = KvMakeIntData(*sw ? -1 : 0);
    DataPtr given = nullptr;
    if (*data) {
        given = KvTaskCopyData(gfx->pid, *data);
        KvTaskFreeData(gfx->pid, *data);
        *data = nullptr;
    }
    DataPtr result = nullptr;
    const int rc = callInsetMacro(gfx, "gr_ins$", &result, uid, pathValue, textValue, icon, given);
    char* error = nullptr;
    if (rc == 0 && result && KvIsArray(result)) {
        DataPtr loaded = KvArrayElement(result, 0);
        *data = loaded && !KvIsNull(loaded) ? KvTaskCopyData(gfx->pid, loaded) : nullptr;
        *word = static_cast<int>(grArgInt(result, 1, 0));
        *sw = grArgInt(result, 2, 0);
    } else {
        *data = nullptr;
        *word = 0;
        *sw = 1;
        // An array gets here only when the call itself failed; its first element, if a string, is
        // the error text. It is duplicated because the result is freed below.
        const char* why = result && KvIsArray(result) ? stringArg(result, 0) : nullptr;
        error = why ? geDupStr(gfx, why) : grCatalogueError(gfx, GE_MSG_NO_INSET_FILE);
    }
    // These are plain values, while given is the task's copy and has to be freed through the task.
    for (DataPtr v : {uid, pathValue, textValue, icon, result}) freeValue(v);
    if (given) KvTaskFreeData(gfx->pid, given);
    return error;
}

// The returned value still belongs to desc. With a clear pending, the macro's answer replaces the
// value, and a failing macro leaves none. The pending bit is dropped in both cases, so the macro
// runs once for each request.
DataPtr grGetInsetData(GFX* gfx, InsetDesc* desc) {
    if (!desc || !desc->data || !(desc->iflags & kClearPending)) return desc ? desc->data : nullptr;
    DataPtr result = nullptr;
    const int rc = callInsetMacro(gfx, "gr_clear_ins$", &result, desc->data);
    DataPtr old = desc->data;
    desc->data = rc == 0 && result ? KvTaskCopyData(gfx->pid, result) : nullptr;
    KvTaskFreeData(gfx->pid, old);
    desc->iflags &= ~kClearPending;
    freeValue(result);
    return desc->data;
}

void grDestroyInsetData(GFX* gfx, DataPtr value) {
    if (!value) return;
    DataPtr result = nullptr;
    // The macro runs first, as it needs the value alive; its failure is ignored and the value is
    // freed in any case.
    callInsetMacro(gfx, "gr_kill_ins$", &result, value);
    freeValue(result);
    KvTaskFreeData(gfx->pid, value);
}

void grGetAreaFromInset(GFX* gfx, InsetData* inset) {
    if (!inset) return;
    const int kind = (inset->iflags >> kKindShift) & 7;
    bool icon = false;
    DataPtr data = nullptr;
    if (kind == kKindLink && inset->index >= 0 && inset->index < gfx->nlinks) {
        const LinkInfo& l = gfx->links[inset->index];
        icon = l.inset.iflags & kIcon;
        data = l.inset.data;
    } else if (kind == kKindEmbed && inset->index >= 0 && inset->index < gfx->nembeds) {
        const EmbedInfo& e = gfx->embeds[inset->index];
        icon = e.reload || (e.inset.iflags & kIcon);
        data = e.inset.data;
    }
    long w = kIconWidth, h = kIconHeight;
    // An inset of another kind, or with an index outside its table, arrives with icon clear and no
    // data, so the macro is still asked, with a null value.
    if (!icon) {
        DataPtr result = nullptr;
        if (callInsetMacro(gfx, "gr_get_ins_size$", &result, data) == 0 && result && KvIsArray(result)) {
            // A size the inset cannot have (none, or beyond the drawing space) is the icon's.
            const int rw = grArgInt(result, 0, 0), rh = grArgInt(result, 1, 0);
            if (rw > 0 && rh > 0 && rw <= 128000 && rh <= 128000) {
                w = rw;
                h = rh;
            }
        }
        freeValue(result);
    }
    // Corners are inclusive: an icon with x0 = 100 ends at x1 = 100 + 614 - 1 = 713.
    inset->rect.x1 = static_cast<int32_t>(inset->rect.x0 + w - 1);
    inset->rect.y1 = static_cast<int32_t>(inset->rect.y0 + h - 1);
}

char* grAddLinkInfo(GFX* gfx, DataPtr args, int* index, int* alreadyOpen) {
    const char* path = stringArg(args, 0);
    if (!path) return grCatalogueError(gfx, GE_MSG_NO_INSET_FILE);
    char* expanded = gExpandPath(gfx, path);
    if (!expanded) return grCatalogueError(gfx, GE_MSG_NO_INSET_FILE);
    const char* first = stringArg(args, 1);
    const char* second = stringArg(args, 2);
    int icon = grArgInt(args, 3, 0) != 0 ? 1 : 0;
    int number = 0;
    DataPtr data = wrappedData(gfx, args, 4);
    // A failed load has already consumed data, so only the path is left to free.
    if (char* error = gLoadInset(gfx, expanded, second ? second : "", &icon, &number, &data)) {
        gfree(gfx, expanded);
        return error;
    }
    LinkInfo* l = appendEntry(gfx, gfx->links, gfx->nlinks);
    if (!l) {
        // By now data is the value the macro loaded, so it is disposed of through the macro as
        // well.
        if (data) grDestroyInsetData(gfx, data);
        gfree(gfx, expanded);
        return grTextError(gfx, "No memory for the inset.");
    }
    // The entry keeps the path as given; the expanded form serves only the load and the open-file
    // check.
    l->path = geDupStr(gfx, path);
    l->inset.data = data;
    l->inset.iflags = icon ? kIcon : 0u;
    l->inset.docType = number;
    l->inset.name = dupOrNone(gfx, first);
    l->inset.text = dupOrNone(gfx, second);
    *index = gfx->nlinks - 1;
    *alreadyOpen = KFIsFileOpen(expanded);
    gfree(gfx, expanded);
    return nullptr;
}

char* grAddEmbedInfo(GFX* gfx, DataPtr args, int* index, int* open) {
    const char* name = stringArg(args, 0);
    if (!name) return grErrorString(gfx, GE_MSG_NO_INSET_FILE, "");
    const char* source = stringArg(args, 1);
    if (!source) source = name;
    char* expanded = gExpandPath(gfx, source);
    if (!expanded) return grErrorString(gfx, GE_MSG_NO_INSET_FILE, source);
    const char* first = stringArg(args, 2);
    const char* second = stringArg(args, 3);
    const int iconArg = grArgInt(args, 4, 0) != 0 ? 1 : 0;
    const int isNew = grArgInt(args, 5, 0) != 0 ? 1 : 0;
    *open = isNew;
    DataPtr data = wrappedData(gfx, args, 6);
    char* hex = nullptr;
    int length = 0;
    if (int rc = HEXFileToBuffer(gfx->pid, expanded, &hex, &length)) {
        // No macro has been given this value yet, so it is freed without "gr_kill_ins$".
        if (data) KvTaskFreeData(gfx->pid, data);
        char* error = grErrorString(gfx, rc, expanded);
        gfree(gfx, expanded);
        return error;
    }
    // A new object opens for editing at once: its document is shown as an icon until then.
    int icon = isNew ? 1 : iconArg;
    int number = 0;
    if (char* error = gLoadInset(gfx, expanded, second ? second : "", &icon, &number, &data)) {
        gfree(gfx, hex);
        gfree(gfx, expanded);
        return error;
    }
    EmbedInfo* e = appendEntry(gfx, gfx->embeds, gfx->nembeds);
    if (!e) {
        if (data) grDestroyInsetData(gfx, data);
        gfree(gfx, hex);
        gfree(gfx, expanded);
        return grTextError(gfx, "No memory for the inset.");
    }
    e->length = length;
    e->data = hex;
    e->inset.data = data;
    // A link stores the icon flag the macro returned, but this keeps the requested one. A new
    // object is loaded with icon 1, yet a request of 0 is stored as 0; the reload mark set below
    // makes it count as an icon for now.
    e->inset.iflags = iconArg ? kIcon : 0u;
    e->inset.docType = number;
    e->inset.name = dupOrNone(gfx, first);
    e->inset.text = dupOrNone(gfx, second);
    e->reload = isNew;
    *index = gfx->nembeds - 1;
    gfree(gfx, expanded);
    return nullptr;
}

char* grReloadEmbed(GFX* gfx, const char* path, EmbedInfo* entry) {
    if (!entry) return nullptr;
    return reload(gfx, path, entry->reload, entry->length, entry->data, entry->inset);
}

// Clip art takes the same steps as an embedded object, with changed, len and bytes in the roles of
// reload, length and data.
char* grReloadCart(GFX* gfx, const char* path, CartInfo* entry) {
    if (!entry) return nullptr;
    return reload(gfx, path, entry->changed, entry->len, entry->bytes, entry->info);
}

void grUpdateClipartObject(GFX* gfx, int entry, int slot) {
    if (entry < 0 || entry >= gfx->ncarts) return;
    DataPtr n = KvMakeIntData(slot);
    DataPtr result = nullptr;
    // The macro's answer is dropped, and a failure is not reported to the caller.
    callInsetMacro(gfx, "gr_replace_cart$", &result, gfx->carts[entry].info.data, n);
    freeValue(result);
    KvFreeData(n);
}
