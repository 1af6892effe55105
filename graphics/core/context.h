// Defaults of a graphics context and of its document, the structured comments and the access
// modes of the document file.
#ifndef GRAPHICS_CORE_CONTEXT_H
#define GRAPHICS_CORE_CONTEXT_H

#include "gfx.h"

// Document defaults; withPage 1 gives the document one page.
void initGE(GFX* gfx, int withPage);
// Resets the context to an empty document; 0 or the result of making a presentation's masters.
int reInitGe(GFX* gfx);
// Base print settings and page origin for the document kind.
void printsetupInit(GFX* gfx);
// The four structured comments: creator, creation date, revisor, last modified.
void commentInit(GFX* gfx);

// Group and other access of the context's document from the process's file-creation mask.
void GESetAccess(GFX* gfx);
// Group and other access of doc from the mode bits of the file at path; both 0 when it cannot
// be examined.
DocInfo* GEGetAccess(DocInfo* doc, const char* path);

// Access words of a descriptor.
enum { GE_ACCESS_NONE = 0, GE_ACCESS_READ = 1, GE_ACCESS_WRITE = 2 };

#endif
