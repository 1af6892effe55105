// The stand-in's macro calls by name: recorded, and answered as the tests set.
#include <unistd.h>

#include <cstdarg>
#include <cstring>
#include <map>
#include <optional>

#include "kv/data.h"
#include "kv/interp.h"
#include "kvs_callbyname.h"
#include "kvstandin.h"

namespace {

// Answers macro calls by name in a fixed order: OrnCallByName records the call, then a hook, if
// set, decides alone; next comes an answer stored for the name, then the built-in inset macros,
// and any other name gives status 0 without a result. The records, answers, hook and inset state
// are function-local statics, which resetCalls empties together.
struct Answer {
    int status;
    std::string text;
};
std::map<std::string, Answer>& answers() {
    static std::map<std::string, Answer> a;
    return a;
}
std::vector<std::string>& called() {
    static std::vector<std::string> c;
    return c;
}
std::vector<kvs::MacroCall>& calls() {
    static std::vector<kvs::MacroCall> c;
    return c;
}
std::function<int(const kvs::MacroCall&, DataPtr*)>& hook() {
    static std::function<int(const kvs::MacroCall&, DataPtr*)> h;
    return h;
}
struct InsetState {
    // While empty, gr_get_ins_size$ returns 1 and makes no result.
    std::optional<std::pair<long, long>> size;
    // Advances only when gr_ins$ finds a readable file, so failed calls leave no gaps.
    long nextNumber = 1;
};
InsetState& insets() {
    static InsetState s;
    return s;
}
void resetCalls() {
    answers().clear();
    called().clear();
    calls().clear();
    hook() = nullptr;
    insets() = InsetState{};
}

bool isInsetMacro(const char* name) {
    for (const char* m : {"gr_ins$", "gr_clear_ins$", "gr_kill_ins$", "gr_get_ins_size$", "gr_replace_cart$"})
        if (std::strcmp(name, m) == 0) return true;
    return false;
}

// Recurses into arrays: one holding 1, the text a and a missing element gives [1, "a", null].
// Floats get six decimals, so 2.5 shows as 2.500000; quotes inside texts are not escaped, and
// binary data shows as ?.
std::string show(DataPtr v) {
    if (!v || KvIsNull(v)) return "null";
    if (KvIsInt(v)) return std::to_string(KvIntFromDataPtr(v));
    if (KvIsFloat(v)) return std::to_string(KvFloatFromDataPtr(v));
    if (KvIsString(v)) return std::string("\"") + KvStrPtrFromDataPtr(v) + "\"";
    if (KvIsArray(v)) {
        std::string s = "[";
        for (long i = 0; i < KvArraySize(v); ++i) s += (i ? ", " : "") + show(KvArrayElement(v, i));
        return s + "]";
    }
    return "?";
}

// An index past the arguments passed reads as null, so gr_ins$ called with two arguments simply
// has no icon.
DataPtr arg(const kvs::MacroCall& c, size_t i) {
    return i < c.args.size() ? static_cast<DataPtr>(c.args[i]) : nullptr;
}

// The documented stand-ins of the library's inset macros (kvs_callbyname.h).
int insetMacro(const kvs::MacroCall& c, DataPtr* result) {
    if (c.name == "gr_ins$") {
        DataPtr path = arg(c, 1);
        DataPtr icon = arg(c, 3);
        // The string check comes first because access needs a real path pointer; the file is
        // looked for on the actual disk.
        const bool readable = path && KvIsString(path) && access(KvStrPtrFromDataPtr(path), R_OK) == 0;
        DataPtr r = KvMakeArray(0);
        if (!readable) {
            r = KvAddStrToArray(r, 0, "The inset file cannot be read.");
            // Without a result pointer nobody would receive the array, so it is freed here.
            if (result)
                *result = r;
            else
                KvFreeData(r);
            return 1;
        }
        // The first readable /tmp/a.png after a reset, with icon 3, gives ["inset:/tmp/a.png", 1,
        // 3]; an icon that is no integer gives 0.
        r = KvAddStrToArray(r, 0, (std::string("inset:") + KvStrPtrFromDataPtr(path)).c_str());
        r = KvAddIntToArray(r, 1, insets().nextNumber++);
        r = KvAddIntToArray(r, 2, icon && KvIsInt(icon) ? KvIntFromDataPtr(icon) : 0);
        if (result)
            *result = r;
        else
            KvFreeData(r);
        return 0;
    }
    if (c.name == "gr_clear_ins$") {
        // A copy, so that freeing the result leaves the caller's argument alone.
        if (result && arg(c, 0)) *result = KvCopyData(arg(c, 0));
        return 0;
    }
    if (c.name == "gr_get_ins_size$") {
        if (!insets().size) return 1;
        DataPtr r = KvMakeArray(0);
        r = KvAddIntToArray(r, 0, insets().size->first);
        r = KvAddIntToArray(r, 1, insets().size->second);
        if (result)
            *result = r;
        else
            KvFreeData(r);
        return 0;
    }
    return 0;  // gr_kill_ins$, gr_replace_cart$
}
kvs::OnReset g_reset(resetCalls);

}  // namespace

namespace kvs {
void setMacroByName(const std::string& name, int status, const std::string& text) {
    answers()[name] = Answer{status, text};
}
const std::vector<std::string>& macrosCalledByName() {
    return called();
}
const std::vector<MacroCall>& macroCalls() {
    return calls();
}
void setMacroHook(std::function<int(const MacroCall&, DataPtr*)> h) {
    hook() = std::move(h);
}
void setInsetSize(long width, long height) {
    insets().size = std::make_pair(width, height);
}
void clearInsetSize() {
    insets().size.reset();
}
}  // namespace kvs

extern "C" int OrnCallByName(const char* name, DataPtr* result, int argc, ...) {
    // Cleared first, so that paths making no result leave null instead of an old pointer.
    if (result) *result = nullptr;
    if (!name) return -1;
    called().push_back(name);
    kvs::MacroCall call{name, argc, {}, {}};
    va_list ap;
    va_start(ap, argc);
    // Each argument is read as a pointer, so callers must pass pointers, not plain integers. At
    // most 16 are kept, though the record holds argc as given: 20 passed leaves 16 in args.
    for (int i = 0; i < argc && i < 16; ++i) call.args.push_back(va_arg(ap, void*));
    va_end(ap);
    const bool inset = isInsetMacro(name);
    // Rendered now, since the values may be freed once the call is over.
    if (inset)
        for (void* a : call.args) call.shown.push_back(show(static_cast<DataPtr>(a)));
    calls().push_back(call);
    if (hook()) return hook()(call, result);
    auto it = answers().find(name);
    if (it == answers().end()) return inset ? insetMacro(call, result) : 0;
    // The stored text is handed out only with status 0; other statuses leave the result null.
    if (it->second.status == 0 && result) *result = KvMakeStrData(-1, it->second.text.c_str());
    return it->second.status;
}
