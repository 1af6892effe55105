// The read of the task's own document: a graphics document through the converter, or an image
// file made into a one-image document, and the context's kind and view after it.
#ifndef GRAPHICS_COMMANDS_DOCREAD_H
#define GRAPHICS_COMMANDS_DOCREAD_H

#include "gfx.h"

// Opens the context's own document (the image open for an image task) with the status texts
// of a read; on success the palettes follow. 0 or an error code.
int geInit(GFX* gfx, int arg);
// Reads the task's document and adjusts kind and view; 0 or an error code.
int grReadFile(GFX* gfx, int ignored, int arg);

#endif
