// The library's binding to the host: one table of exported functions, bound by name.
#include "kv/kvdefs.h"
#include "orbdefs.h"

namespace {
int g_importsDone = 0;

// Sorted by the byte values of the names; a name enters when its function exists.
const KvExportEntry CORBAexp_fntable[] = {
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
