// The library's binding to the host: one table of exported functions, bound by name.
#include "macros.h"

extern "C" void InitShlibImportFuncPtrs(void);

namespace {
int g_firstCallDone = 0;

// Sorted by the byte values of the names, ended by the null pair.
const KvExportEntry ORexp_fntable[] = {
    {"OROrnMacroId", (void*)&OROrnMacroId},
    {"OrnInstallLibModules", (void*)&OrnInstallLibModules},
    {nullptr, nullptr},
};
}  // namespace

extern "C" const KvExportEntry* ORGetExportTable(void) {
    if (!g_firstCallDone) {
        InitShlibImportFuncPtrs();
        g_firstCallDone = 1;
    }
    return ORexp_fntable;
}
