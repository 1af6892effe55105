// The export table the host binds the library by.
#ifndef GRAPHICS_FACE_EXPORT_H
#define GRAPHICS_FACE_EXPORT_H

#include "gfx.h"

// The table of {name, function} pairs in byte order of the names, closed by a pair of nulls.
// The first call runs the import hook.
GE_EXPORT const KvExportEntry* GEGetExportTable();
extern "C" void InitShlibImportFuncPtrs();

// How often the import hook has run.
int geImportHookRuns();

#endif
