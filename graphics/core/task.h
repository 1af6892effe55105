// The graphics task: entry, start-up order, the readers, the run and the exit.
#ifndef GRAPHICS_CORE_TASK_H
#define GRAPHICS_CORE_TASK_H

#include "gfx.h"

// The whole life of a graphics task; ends through the host's task exit.
GE_EXPORT void GEpellock(int argc, char** argv);

// A new context of task pid with every default and the profile read; a main context is
// registered with the host as the task's data. Null when the host cannot allocate it.
GFX* grMainInit(PID pid, int mainContext, int uid);
// Display dot size from the host.
void grDeviceInit(GFX* gfx);
void grReadModel(GFX* gfx);
// Reads the task's document and adjusts kind and view; 0 or an error code.
int grReadFile(GFX* gfx, int ignored, int arg);
// Reads a document held in a descriptor through the host converter; 0 or an error code.
int grReadBuffer(GFX* gfx, DocInfo* buffer, int arg);
// Paste-only run, batch run, or the interactive run with its message loop; 0.
int doGraphicsEdStuff(GFX* gfx);
// Orderly end of the task with code; does not return.
[[noreturn]] void grExit(GFX* gfx, int code);
// The task's abort handler: passes the code on to the interpreter.
void grOrnAbortHandler(short code);
// 1 when the current page holds exactly one thing and it is an image.
int ge_is_pixable(GFX* gfx);

#endif
