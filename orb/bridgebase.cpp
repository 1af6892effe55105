// What every object model shares: objects created by kind, interface names, the method and help
// lists, and the registry of interface information by name.
#include "bridgebase.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "kv/data.h"

namespace {
// Copies before freeing, so s may point into the old text. A null s or a failed copy leaves the
// field as it was.
void replace_text(char** field, const char* s) {
    if (!s) return;
    char* t = strdup(s);
    if (!t) return;
    std::free(*field);
    *field = t;
}
}  // namespace

// --- BuilderCorba ---

void* BuilderCorba::createObject(DataPtr spec, int* err, DataPtr data) {
    int status = 0;
    // Callers may pass no status; the local one stands in, since the steps below both write and
    // read it.
    if (!err) err = &status;
    // A failure of an earlier creation must not turn this one into none.
    *err = 0;
    long kind = KvIntFromArray(spec, 1);
    DataPtr value = KvArrayElement(spec, 0);
    switch (kind) {
        case 1:
            _createUsingSOR(value, err, data);
            break;
        case 2:
            _createUsingNamingService(value, err, data);
            break;
        case 3:
            _createUsingInitialReference(value, err, data);
            break;
        case 4:
            _createUsingUserInfo(value, err, data);
            break;
        default:
            *err = -1;
            break;
    }
    // Only -1 means failure. A kind outside 1 to 4 ends here with null, and any other status still
    // returns the object.
    if (*err == -1) return nullptr;
    return objectPtr();
}

namespace {
// Releases a resolved object however getInterfaceName is left (the host's abort unwinds).
struct resolved_object {
    // Holds the owner because releasing goes through the model that resolved the object. A null
    // obj, as for kind 4, releases nothing.
    BuilderCorba* owner;
    void* obj;
    ~resolved_object() {
        if (obj) owner->releaseObject(obj);
    }
};
}  // namespace

// The object may be a bare value or an array that starts with it; kind may be a number or an array
// of number and class name. With [1, "Probe"] and Probe registered, the answer is ["Probe"] and
// the interface is not asked for. A null kind counts as 0 and ends with err at -1.
DataPtr BuilderCorba::getInterfaceName(DataPtr object, DataPtr kind, int* err) {
    int status = 0;
    if (!err) err = &status;
    DataPtr value = KvIsArray(object) ? KvArrayElement(object, 0) : object;
    long k;
    const char* name = nullptr;
    if (KvIsArray(kind)) {
        k = KvIntFromArray(kind, 0);
        name = KvStrPtrFromArray(kind, 1);
    } else {
        k = kind ? KvIntFromDataPtr(kind) : 0;
    }

    resolved_object r{this, nullptr};
    switch (k) {
        case 1:
            r.obj = _objectFromString(value);
            break;
        case 2:
            r.obj = _objectFromNamingService(value);
            break;
        case 3:
            r.obj = _objectFromInitialReference(value);
            break;
        case 4: {
            // User information sits inside the object array itself: element 5, its first item,
            // then that item's element 1. Nothing is resolved here; the names come from
            // listOfObjects, and the info object takes its texts from the same array.
            DataPtr ui = KvArrayElement(KvArrayElement(KvArrayElement(object, 5), 0), 1);
            DataPtr result = listOfObjects(KvArrayElement(ui, 4), KvArrayElement(ui, 0), nullptr);
            infoObject()->update_class_info(ui);
            return result;
        }
        default:
            *err = -1;
            return nullptr;
    }

    if (name && *name && bldrExtInfoFromList(name)) {
        DataPtr names = KvMakeArray(0);
        return KvAddStrToArray(names, 0, name);
    }
    // Only CORBA info objects can ask for the name. With another kind of info, or none, the result
    // is null and err stays unchanged.
    auto* info = dynamic_cast<bldrcorbainfo*>(infoObject());
    if (!info) return nullptr;
    return info->interfaceNameFromObject(r.obj, err);
}

// --- bldrextinfobase ---

int bldrextinfobase::methodExists(const char* name, DataPtr) {
    // A method exists if help can be made for it, so name matching follows helpOnMethod. The text
    // is made just for this test and freed.
    DataPtr help = helpOnMethod(name, nullptr);
    if (!help) return 0;
    KvFreeData(help);
    return 1;
}

DataPtr bldrextinfobase::methodList(DataPtr) {
    int n = number_of_methods(nullptr);
    // No methods gives null here, whereas helpOnAllMethods gives an empty array.
    if (n < 1) return nullptr;
    DataPtr arr = KvMakeArray(0);
    for (int i = 0; i < n; i++) {
        const char* name = method_name(i, nullptr);
        if (!name) name = "";
        // Two extra bytes: the mark in front and the terminator. With ping that makes 6, for
        // "?ping" if it returns a value or "!ping" if not.
        size_t len = std::strlen(name) + 2;
        char* text = static_cast<char*>(std::malloc(len));
        if (!text) continue;
        std::snprintf(text, len, method_has_return(name, nullptr) ? "?%s" : "!%s", name);
        arr = KvAddStrToArray(arr, i, text);
        std::free(text);
    }
    return arr;
}

DataPtr bldrextinfobase::helpOnMethodList(DataPtr names, DataPtr data) {
    if (KvIsArray(names)) {
        long n = KvArraySize(names);
        DataPtr arr = KvMakeArray(0);
        for (long i = 0; i < n; i++) {
            const char* name = KvStrPtrFromArray(names, i);
            // A method without help is stored as null, so the answer has the same length and order
            // as the names.
            arr = KvAddDataToArray(arr, i, helpOnMethod(name ? name : "", data));
        }
        return arr;
    }
    const char* name = names ? KvStrPtrFromDataPtr(names) : nullptr;
    return helpOnMethod(name ? name : "", data);
}

DataPtr bldrextinfobase::helpOnAllMethods(DataPtr data) {
    int n = number_of_methods(nullptr);
    if (n < 0) n = 0;
    DataPtr arr = KvMakeArray(n);
    for (int i = 0; i < n; i++) {
        const char* name = method_name(i, data);
        arr = KvAddDataToArray(arr, i, helpOnMethod(name ? name : "", data));
    }
    return arr;
}

void bldrHoldInfo(bldrextinfobase** slot, bldrextinfobase* info) {
    if (*slot == info) return;
    // Retains the new object before the old one is released, and the slot already points to the
    // new one when release runs, which may destroy the old.
    if (info) info->retain();
    bldrextinfobase* old = *slot;
    *slot = info;
    if (old) old->release();
}

// --- bldrcorbainfo ---

bldrcorbainfo::bldrcorbainfo()
    : name_(nullptr),
      host_(nullptr),
      impl_(nullptr),
      marker_(nullptr),
      intf_host_(nullptr),
      intf_impl_(nullptr),
      intf_marker_(nullptr) {}

bldrcorbainfo::~bldrcorbainfo() {
    // All of these come from strdup, hence free; fields that were not set are null, which free
    // ignores.
    for (char* s : {name_, host_, impl_, marker_, intf_host_, intf_impl_, intf_marker_}) std::free(s);
}

void bldrcorbainfo::update_class_info(DataPtr info) {
    if (!KvIsArray(info)) return;
    char** fields[6] = {&host_, &impl_, &marker_, &intf_host_, &intf_impl_, &intf_marker_};
    for (int i = 0; i < 6; i++) {
        // Element 0 is skipped: element 1 goes to host_ and element 6 to intf_marker_. Elements
        // that are missing or not strings leave their field alone.
        DataPtr e = KvArrayElement(info, i + 1);
        if (e && KvIsString(e)) replace_text(fields[i], KvStrPtrFromDataPtr(e));
    }
}

void bldrcorbainfo::object_name(const char* name) {
    replace_text(&name_, name);
}

void bldrcorbainfo::host(const char* name) {
    replace_text(&host_, name);
}

// --- the registry ---

namespace {
list* g_extInfoList = nullptr;
}

// Zero means a match. An info object without a name matches nothing, and case matters: probe does
// not find Probe.
int bldrExtInfoCmp(void* key, void* element) {
    const char* name = static_cast<bldrextinfobase*>(element)->object_name();
    if (!name || !key) return 1;
    return std::strcmp(name, static_cast<const char*>(key));
}

list* bldrExtInfoList() {
    if (!g_extInfoList) g_extInfoList = new list(bldrExtInfoCmp);
    return g_extInfoList;
}

bldrextinfobase* bldrExtInfoFromList(const char* name) {
    if (!name) return nullptr;
    return static_cast<bldrextinfobase*>(bldrExtInfoList()->find(const_cast<char*>(name)));
}

void bldrAddExtInfoToList(bldrextinfobase* info) {
    if (!info || !info->object_name()) return;
    // The first info object under a name stays. A second one is neither added nor retained, so its
    // caller remains responsible for it.
    if (bldrExtInfoFromList(info->object_name())) return;
    // The registry is one holder: a registered info object lives for the rest of the process.
    info->retain();
    bldrExtInfoList()->add(info);
}

void bldrExtInfoListClear() {
    if (!g_extInfoList) return;
    while (g_extInfoList->number_of_elements()) {
        auto* info = static_cast<bldrextinfobase*>(g_extInfoList->element(0));
        // Taken off the list before release, so the list does not point to a destroyed object.
        // Info objects that bridge objects still hold live on.
        g_extInfoList->unlink(nullptr, 0);
        info->release();
    }
}
