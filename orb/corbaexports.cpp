// The library's binding to the host: one table of exported functions, bound by name, through
// which the application builder makes external objects, lists and describes interfaces and
// invokes operations. Each entry forwards to a bridge object or its interface information;
// no exception of the ORB leaves through an entry (failures end the macro with code 99).
#include <cstdlib>
#include <cstring>
#include <exception>

#include "bridge.h"
#include "exception.h"
#include "ifaceinfo.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/kvdefs.h"
#include "msgids.h"
#include "orbdefs.h"

namespace {
int g_importsDone = 0;
int orbToUse = -1;
BuilderCorba* BldrOrbix = nullptr;
BuilderCorba* BldrOrbPlus = nullptr;

// Runs an entry's body; an ORB failure that was not handled on the way ends the macro.
template <class F>
auto guarded(F body) -> decltype(body()) {
    try {
        return body();
    } catch (const kvorb_exception& e) {
        OrnStrAbort(KVORB_ABORT_CODE, e.text(), "");
    } catch (const std::bad_alloc&) {
        OrnStrAbort(KVORB_ABORT_CODE, "Memory Exception: in cdr alloc_mem_fn", "");
    } catch (const std::exception& e) {
        OrnStrAbort(KVORB_ABORT_CODE, e.what(), "");
    }
}

BuilderCorba* ext_of(void* p) {
    return static_cast<BuilderCorba*>(p);
}

bldrextinfobase* info_by_name(DataPtr name) {
    const char* n = name ? KvStrPtrFromDataPtr(name) : nullptr;
    bldrextinfobase* info = bldrExtInfoFromList(n);
    if (!info) OrnStrAbort(KVORB_ABORT_CODE, "No information on object.", n ? n : "");
    return info;
}
}  // namespace

// --- model choice and the controller objects ---

void setOrbToUse() {
    const char* v = std::getenv("ORB_TO_USE");
    orbToUse = v && std::strcmp(v, "ORBPLUS") == 0 ? 1 : 0;
}

int bldrOrbToUse() {
    if (orbToUse == -1) setOrbToUse();
    return orbToUse;
}

void bldrResetOrbChoice() {
    delete BldrOrbix;
    delete BldrOrbPlus;
    BldrOrbix = BldrOrbPlus = nullptr;
    orbToUse = -1;
}

BuilderCorba* bldrExtNewObj() {
    bldrOrbToUse();
    return newExtCorbaObject();
}

BuilderCorba* bldrControlForType() {
    if (bldrOrbToUse() == 1) {
        if (!BldrOrbPlus) BldrOrbPlus = newExtCorbaObject();
        return BldrOrbPlus;
    }
    delete BldrOrbix;
    BldrOrbix = nullptr;
    BldrOrbix = newExtCorbaObject();
    return BldrOrbix;
}

void bldrUpdateClassInfo(void* extobj, DataPtr info) {
    ext_of(extobj)->infoObject()->update_class_info(info);
}

DataPtr bldrExtGetInvocationMode(void* extobj, DataPtr data) {
    return KvMakeIntData(ext_of(extobj)->getModeOfInvocation(data));
}

// --- the entries ---

extern "C" {

static DataPtr bldrDeferredInvocationResult(void* extobj, DataPtr id, int* err, DataPtr data) {
    return guarded([&] { return ext_of(extobj)->deferredInvocationResult(id, err, data); });
}

static DataPtr bldrDummyCallToLoadLibrary() {
    return KvMakeIntData(1);
}

static DataPtr bldrExtAdditionalInfo(DataPtr name, DataPtr data) {
    return guarded([&] { return info_by_name(name)->additionalInfo(data); });
}

static void bldrExtAppTerminated(void* extobj) {
    guarded([&] { ext_of(extobj)->app_terminated(); });
}

static void* bldrExtCreateClassObj(DataPtr name, DataPtr spec, DataPtr classInfo, int* err) {
    return guarded([&]() -> void* {
        const char* n = name ? KvStrPtrFromDataPtr(name) : nullptr;
        bldrextinfobase* info = bldrExtInfoFromList(n);
        std::unique_ptr<BuilderCorba> obj(bldrExtNewObj());
        if (info) {
            obj->infoObject(info);
        } else {
            // The object's interface, resolved through the repository. When that interface
            // was registered before (by a listing, or under another name), the object takes
            // the registered info object rather than keeping an empty one of its own.
            DataPtr r = obj->getInterfaceName(spec, KvArrayElement(spec, 1), err);
            const char* resolved = KvIsArray(r) ? KvStrPtrFromArray(r, 0) : nullptr;
            if (bldrextinfobase* registered = bldrExtInfoFromList(resolved)) obj->infoObject(registered);
            if (r) KvFreeData(r);
        }
        if (KvIsArray(classInfo)) bldrUpdateClassInfo(obj.get(), classInfo);
        return obj.release();
    });
}

static void* bldrExtCreateObject(DataPtr spec, void* classObj, int* err, DataPtr data) {
    return guarded([&]() -> void* {
        std::unique_ptr<BuilderCorba> obj(bldrExtNewObj());
        if (classObj) obj->infoObject(ext_of(classObj)->infoObject());
        if (!obj->createObject(spec, err, data)) return nullptr;
        return obj.release();
    });
}

static void bldrExtDeleteObject(void* extobj) {
    guarded([&] { delete ext_of(extobj); });
}

static DataPtr bldrExtHelpOnAllMethods(DataPtr name) {
    return guarded([&] { return info_by_name(name)->helpOnAllMethods(nullptr); });
}

static DataPtr bldrExtHelpOnMethod(void* extobj, DataPtr names, DataPtr data) {
    return guarded([&] { return ext_of(extobj)->infoObject()->helpOnMethodList(names, data); });
}

static DataPtr bldrExtListOfObjects(DataPtr a, DataPtr b, DataPtr c) {
    return guarded([&] { return bldrControlForType()->listOfObjects(a, b, c); });
}

static int bldrExtMethodExists(void* extobj, const char* name) {
    return guarded([&]() -> int {
        if (!extobj) return 0;
        // The object's own info field: an object without one has no methods.
        auto* info = dynamic_cast<bldrkvorbinfo*>(ext_of(extobj)->infoObject());
        return info && info->interface_count() ? info->methodExists(name, nullptr) : 0;
    });
}

static DataPtr bldrExtObjMethodList(void* extobj, DataPtr data) {
    return guarded(
        [&]() -> DataPtr { return extobj ? ext_of(extobj)->infoObject()->methodList(data) : nullptr; });
}

static void* bldrExtRegisterCallBack(int dex, int uid, void* parent) {
    return guarded([&]() -> void* {
        std::unique_ptr<BuilderCorba> obj(bldrExtNewObj());
        obj->registerForCallbacks(dex, uid, parent);
        return obj.release();
    });
}

static void bldrExtSetInvocationMode(void* extobj, int mode, DataPtr data) {
    guarded([&] { ext_of(extobj)->setModeOfInvocation(mode, data); });
}

// The struct formats alone (the entry's name); the full set is bldrExtAdditionalInfo's.
static DataPtr bldrExtStructsAsFormats(void* extobj, DataPtr v, DataPtr data) {
    return guarded([&] { return ext_of(extobj)->infoObject()->structsAsFormats(v, data); });
}

static DataPtr bldrGetInterfaceName(DataPtr object, DataPtr kind, int* err) {
    return guarded([&] { return bldrControlForType()->getInterfaceName(object, kind, err); });
}

static DataPtr bldrInvokeMethodOnExtObj(void* extobj, char* method, DataPtr args, int* err) {
    return guarded([&] { return ext_of(extobj)->invokeMethod(method, args, err, nullptr); });
}

static void bldrSetExtInheritance(void* extobj, void* parent) {
    guarded([&] { ext_of(extobj)->infoObject(ext_of(parent)->infoObject()); });
}

static DataPtr bldrUseKvORB() {
    return KvMakeIntData(IsKvCorbaLib());
}

}  // extern "C"

namespace {
// Sorted by the byte values of the names.
const KvExportEntry CORBAexp_fntable[] = {
    {"bldrDeferredInvocationResult", reinterpret_cast<void*>(bldrDeferredInvocationResult)},
    {"bldrDummyCallToLoadLibrary", reinterpret_cast<void*>(bldrDummyCallToLoadLibrary)},
    {"bldrExtAdditionalInfo", reinterpret_cast<void*>(bldrExtAdditionalInfo)},
    {"bldrExtAppTerminated", reinterpret_cast<void*>(bldrExtAppTerminated)},
    {"bldrExtCreateClassObj", reinterpret_cast<void*>(bldrExtCreateClassObj)},
    {"bldrExtCreateObject", reinterpret_cast<void*>(bldrExtCreateObject)},
    {"bldrExtDeleteObject", reinterpret_cast<void*>(bldrExtDeleteObject)},
    {"bldrExtHelpOnAllMethods", reinterpret_cast<void*>(bldrExtHelpOnAllMethods)},
    {"bldrExtHelpOnMethod", reinterpret_cast<void*>(bldrExtHelpOnMethod)},
    {"bldrExtListOfObjects", reinterpret_cast<void*>(bldrExtListOfObjects)},
    {"bldrExtMethodExists", reinterpret_cast<void*>(bldrExtMethodExists)},
    {"bldrExtObjMethodList", reinterpret_cast<void*>(bldrExtObjMethodList)},
    {"bldrExtRegisterCallBack", reinterpret_cast<void*>(bldrExtRegisterCallBack)},
    {"bldrExtSetInvocationMode", reinterpret_cast<void*>(bldrExtSetInvocationMode)},
    {"bldrExtStructsAsFormats", reinterpret_cast<void*>(bldrExtStructsAsFormats)},
    {"bldrGetInterfaceName", reinterpret_cast<void*>(bldrGetInterfaceName)},
    {"bldrInvokeMethodOnExtObj", reinterpret_cast<void*>(bldrInvokeMethodOnExtObj)},
    {"bldrSetExtInheritance", reinterpret_cast<void*>(bldrSetExtInheritance)},
    {"bldrUseKvORB", reinterpret_cast<void*>(bldrUseKvORB)},
    {nullptr, nullptr},
};
}  // namespace

extern "C" void InitShlibImportFuncPtrs() {}

ORB_EXPORT const KvExportEntry* CORBAGetExportTable() {
    if (!g_importsDone) {
        InitShlibImportFuncPtrs();
        g_importsDone = 1;
    }
    return CORBAexp_fntable;
}

int bldrImportHookRuns() {
    return g_importsDone;
}
