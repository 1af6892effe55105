// Shared between the stand-in's own files.
#ifndef KV_STANDIN_INTERNAL_H
#define KV_STANDIN_INTERNAL_H

#include <cstddef>

#include "kv/kvdefs.h"

namespace kvs::detail {
void freeValuesOf(PID task);
size_t valueCount(PID task);
// KvMakeMeTopLevelTask's part of the task records.
void setTopLevel(PID task, bool on);
void resetTasks();
void resetValues();
void resetTexts();
void resetInterp();
// Releases the X resources of a closed window.
void xReleaseWindow(int winId);
}  // namespace kvs::detail

#endif
