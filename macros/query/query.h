// The query library's exported functions.
#ifndef MACROS_QUERY_H
#define MACROS_QUERY_H

#include "kv/kvdefs.h"

#define QUERY_EXPORT __attribute__((visibility("default")))

extern "C" {
QUERY_EXPORT const KvExportEntry* DBGetExportTable(void);
QUERY_EXPORT void DBOrnInstall(void);
}

namespace query {
int importHookRuns();
}

#endif
