// Autosave: a modified document is written now and then to a backup file while the editor is
// idle (at a time-out of the message wait), so that work survives a crash. The document, its modified state and its lock are not
// touched.
#ifndef GRAPHICS_CORE_AUTOSAVE_H
#define GRAPHICS_CORE_AUTOSAVE_H

#include "gfx.h"

// Longest wait of the message loop, in milliseconds.
enum { GE_MAX_WAIT_MS = 32767 };

int ge_need_autosave(GFX* gfx);
void ge_start_autosave_timer(GFX* gfx);
// Sets the wait the loop uses while a save is due: the smaller of the idle time-out (waitMs)
// and the time left of the interval, but never below the idle wait of 32767 ms.
void ge_set_autosave_timer(GFX* gfx, GeEvent* event);
int ge_autosave_timer_expired(GFX* gfx);
int ge_autosave(GFX* gfx);
// The descriptor an autosave writes: zeroed, the backup path, flag 0x800 and, once a backup
// was written, 0x1.
void geAutosaveDescriptor(GFX* gfx, const char* backup, DocInfo* out);

#endif
