// External CORBA objects of the builder: a macro object is the array
// ["KvCorbaObject", interface names, handle], and the handle finds the bridge object.
#include "kv/builder.h"

#include <cstring>
#include <vector>

#include "kv/data.h"
#include "kvs_corbaobj.h"
#include "kvstandin.h"

namespace {
// Keeps external pointers out of macro data: bldrExtOrnObjectFromExtObj stores the pointer under a
// new handle, and KvCorbaObjectId checks the tag and searches the records for that handle. An
// array whose record was released therefore gives null.
constexpr const char* kTag = "KvCorbaObject";

struct CorbaObjects {
    std::vector<kvs::CorbaObjectRecord> objects;
    // Starts at 1 because a missing or non-numeric handle reads as 0, which must match no record.
    long next = 1;
};

CorbaObjects& co() {
    static CorbaObjects s;
    return s;
}

void resetCorbaObjects() {
    co() = CorbaObjects{};
}
kvs::OnReset g_reset(resetCorbaObjects);
}  // namespace

namespace kvs {
const std::vector<CorbaObjectRecord>& corbaObjects() {
    return co().objects;
}

void releaseCorbaObjects(void (*fn)(void* ext)) {
    std::vector<CorbaObjectRecord> all;
    // Emptied before the callbacks run, so a lookup from fn finds none of these objects.
    all.swap(co().objects);
    for (auto& r : all)
        if (fn) fn(r.ext);
}
}  // namespace kvs

extern "C" void* KvCorbaObjectId(DataPtr object) {
    if (!object || !KvIsArray(object) || KvArraySize(object) < 3) return nullptr;
    const char* tag = KvStrPtrFromArray(object, 0);
    if (!tag || std::strcmp(tag, kTag) != 0) return nullptr;
    long h = KvIntFromArray(object, 2);
    for (auto& r : co().objects)
        if (r.handle == h) return r.ext;
    return nullptr;
}

extern "C" DataPtr bldrExtOrnObjectFromExtObj(DataPtr names, void* ext) {
    long h = co().next++;
    co().objects.push_back({h, ext});
    DataPtr obj = KvMakeArray(0);
    obj = KvAddStrToArray(obj, 0, kTag);
    // The array takes over names itself, not a copy, so freeing the array frees it too.
    obj = KvAddDataToArray(obj, 1, names ? names : KvMakeNullData());
    return KvAddIntToArray(obj, 2, h);
}
