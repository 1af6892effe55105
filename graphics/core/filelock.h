// Locks on document files and the notices that tell other tasks about them; resolving paths
// against the document's own; a file's modification time.
#ifndef GRAPHICS_CORE_FILELOCK_H
#define GRAPHICS_CORE_FILELOCK_H

#include <time.h>

#include "gfx.h"

// Notice kinds, also the operation codes of grRegisterFile.
enum { FILE_LOCK = 18, FILE_UNLOCK = 6, FILE_MODIFIED = 4 };

// Locks the file (once); the host may set *readOnly when someone else holds it. 0 or the
// host's code.
int grLockFile(GFX* gfx, const char* path, int ask, int* readOnly);
int grUnlockFile(GFX* gfx, const char* path, int readOnly);
int grModFile(GFX* gfx, const char* path, int readOnly);
int grRegisterFile(GFX* gfx, const char* path, int op, int* readOnly, int ask);
// path merged with the document's name (name given) or path; a block of the context's task
// from the host, or none.
char* gExpandPath(GFX* gfx, const char* path);
// The modification time of the file, 0 when there is none or it cannot be read.
time_t get_last_mod_time(GFX* gfx, const char* path);

#endif
