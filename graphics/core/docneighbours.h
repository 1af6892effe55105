// Calls the document open, autosave, bitmap-fill and master code make into the commands,
// builtins, editing and pages code. docneighbours.cpp gives each a weak definition; the real
// one replaces it at link time.
#ifndef GRAPHICS_CORE_DOCNEIGHBOURS_H
#define GRAPHICS_CORE_DOCNEIGHBOURS_H

#include "gfx.h"

// Writes the document to the descriptor's path through the host's converter, without locking it
// and without clearing the modified state (the last two arguments 1, 1). 0 or an error code.
int gr_save_doc(GFX* gfx, DocInfo* doc, int noLock, int keepModified);
// A new text of the task: text, ":" and the catalogue text of code.
char* grErrorString(GFX* gfx, int code, const char* text);
// The inset description's data value, cleared through the inset macro first when asked.
DataPtr grGetInsetData(GFX* gfx, InsetDesc* desc);
// Loads an inset's document through the inset macro; none or an error text of the task.
char* gLoadInset(GFX* gfx, const char* path, const char* text, int* sw, int* word, DataPtr* data);

#endif
