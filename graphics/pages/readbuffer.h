// Reading a document held in a descriptor into the task's context.
#ifndef GRAPHICS_PAGES_READBUFFER_H
#define GRAPHICS_PAGES_READBUFFER_H

#include "gfx.h"

// Reads a document held in a descriptor through the host converter and loads its current page
// afresh; 0 or an error code.
int grReadBuffer(GFX* gfx, DocInfo* buffer, int arg);

#endif
