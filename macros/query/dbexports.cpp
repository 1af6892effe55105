// The library's binding to the host: one table of exported functions, bound by name.
#include "query.h"

extern "C" void InitShlibImportFuncPtrs(void);

namespace {
int g_firstCallDone = 0;

// Sorted by the byte values of the names, ended by the null pair.
const KvExportEntry DBexp_fntable[] = {
    {"DBOrnInstall", (void*)&DBOrnInstall},
    {nullptr, nullptr},
};
}  // namespace

extern "C" const KvExportEntry* DBGetExportTable(void) {
    if (!g_firstCallDone) {
        InitShlibImportFuncPtrs();
        g_firstCallDone = 1;
    }
    return DBexp_fntable;
}
