// The builder area: macro objects known by (dex, uid) and every method call recorded.
#include "kv/builder.h"

#include <functional>
#include <map>
#include <set>
#include <utility>

#include "kv/data.h"
#include "kv/interp.h"
#include "kvs_builder.h"
#include "kvstandin.h"

namespace {

// Logs each call that reaches ornCallMethodOnObject, then answers it from one shared state: a
// registered object yields its token's address, any other pair null. The body and the abort switch
// set by tests act only on calls that found their object.
struct BuilderState {
    // Map nodes don't move, so a returned address holds while more objects are registered.
    std::map<std::pair<int, int>, int> objects;  // value: a token whose address is the object
    std::vector<kvs::MethodCall> calls;
    bool raises = false;
    std::function<void()> during;
};

BuilderState& bs() {
    static BuilderState s;
    return s;
}

void resetBuilder() {
    bs() = BuilderState{};
}
kvs::OnReset g_reset(resetBuilder);

}  // namespace

namespace kvs {
void registerMacroObject(int dex, int uid) {
    bs().objects[{dex, uid}] = 1;
}
const std::vector<MethodCall>& methodCalls() {
    return bs().calls;
}
void setMethodRaises(bool on) {
    bs().raises = on;
}
void setMethodBody(std::function<void()> body) {
    bs().during = std::move(body);
}
}  // namespace kvs

extern "C" void* ornCallMethodOnObject(int dex, int uid, const char* op, DataPtr args) {
    kvs::MethodCall c{dex, uid, op ? op : "", args != nullptr, 0, 0, {}};
    if (args && KvIsArray(args)) {
        c.order = static_cast<int>(KvIntFromArray(args, 0));
        c.argOffset = static_cast<int>(KvIntFromArray(args, 1));
        DataPtr msg = KvArrayElement(args, 2);
        // Copied by length, so a zero byte inside the message doesn't cut it short.
        if (const char* p = KvStrPtrFromDataPtr(msg))
            c.message.assign(p, static_cast<size_t>(KvStrLenFromDataPtr(msg)));
    }
    // Recorded before the lookup, so calls on unregistered objects appear in the list too.
    bs().calls.push_back(c);
    auto it = bs().objects.find({dex, uid});
    if (it == bs().objects.end()) return nullptr;
    // Runs before the abort, so the body's effects are already in place when the method fails.
    if (bs().during) bs().during();
    if (bs().raises) OrnStrAbort(99, "method failed", op ? op : "");
    return &it->second;
}
