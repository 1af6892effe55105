// The graphics task's entry and its run: start-up order, the window's first view, and the
// paste-only, batch or interactive run. The task's context, readers and exit are core/task.h.
#ifndef GRAPHICS_BUILTINS_TASKRUN_H
#define GRAPHICS_BUILTINS_TASKRUN_H

#include "core/task.h"
#include "gfx.h"

// The whole life of a graphics task; ends through the host's task exit.
GE_EXPORT void GEpellock(int argc, char** argv);
// Paste-only run, batch run, or the interactive run with its message loop; 0.
int doGraphicsEdStuff(GFX* gfx);

#endif
