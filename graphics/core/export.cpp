// The library's binding to the host: one table of exported functions, bound by name.
#include "gfx.h"

namespace {
int g_importsDone = 0;

// Sorted by the byte values of the names; a name enters when its function exists.
const KvExportEntry GEexp_fntable[] = {
    {nullptr, nullptr},
};
}  // namespace

extern "C" void InitShlibImportFuncPtrs() {}

GE_EXPORT const KvExportEntry* GEGetExportTable() {
    if (!g_importsDone) {
        InitShlibImportFuncPtrs();
        g_importsDone = 1;
    }
    return GEexp_fntable;
}
