// A parts library or a template read from another file into the document.
#ifndef GRAPHICS_PAGES_DOCIMPORT_H
#define GRAPHICS_PAGES_DOCIMPORT_H

#include "gfx.h"

// Appends the parts of the library at path to the document's parts; 0 or the open's code.
int xLibrary(GFX* gfx, const char* path);
// Loads the template at path into the document (merge 1 merges it into the masters the document
// has), or makes a blank template when path is null; 0 or the open's code.
int xTemplate(GFX* gfx, const char* path, int merge);

#endif
