// The graphics task: a new context, the display, the kind and view after a read, and the exit.
// The task's entry and its run are builtins/taskrun.h, the read of its document
// commands/docread.h.
#ifndef GRAPHICS_CORE_TASK_H
#define GRAPHICS_CORE_TASK_H

#include "gfx.h"

// A new context of task pid with every default and the profile read; a main context is
// registered with the host as the task's data. Null when the host cannot allocate it.
GFX* grMainInit(PID pid, int mainContext, int uid);
// Display dot size from the host.
void grDeviceInit(GFX* gfx);
void grReadModel(GFX* gfx);
// Converter kind and view after a read: masters make a presentation shown as slides, a
// presentation without masters becomes a drawing; a read from a file also fits the page and
// reloads the menus when the kind changes.
void adjustKindAndView(GFX* gfx, bool fromFile);
// Orderly end of the task with code; does not return.
[[noreturn]] void grExit(GFX* gfx, int code);
// The task's abort handler: passes the code on to the interpreter.
void grOrnAbortHandler(short code);
// 1 when the current page holds exactly one thing and it is an image.
int ge_is_pixable(GFX* gfx);

#endif
