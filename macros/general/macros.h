// The macro library's exported functions.
#ifndef MACROS_MACROS_H
#define MACROS_MACROS_H

#include "kv/kvdefs.h"

#define MACROS_EXPORT __attribute__((visibility("default")))

extern "C" {
MACROS_EXPORT const KvExportEntry* ORGetExportTable(void);
MACROS_EXPORT void OrnInstallLibModules(void);
MACROS_EXPORT int OROrnMacroId(int offset);
}

namespace macros {
int importHookRuns();
// Entries of the three package tables, in installation order.
int stdlibCount();
int objectsCount();
int appCount();
}  // namespace macros

#endif
