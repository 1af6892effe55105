// Opening documents: text documents and document containers handed to the host's converter,
// and image files read into the host's image record.
#ifndef GRAPHICS_CORE_DOCOPEN_H
#define GRAPHICS_CORE_DOCOPEN_H

#include <stdio.h>

#include "gfx.h"
#include "kv/imagefile.h"

// Longest segment of a container read into memory; a longer one is refused.
enum { GE_MAX_SEGMENT = 64 * 1024 * 1024 };
// Room of a header line read from a document, terminator included.
enum { GE_HEADER_LINE = 4090 };

int GEOpenDoc(GFX* gfx, DocInfo* doc, int arg);
FILE* geOpenFilename(GFX* gfx, DocInfo* doc, int* err);
GE_EXPORT int geFilterDocToCurRev(GFX* gfx, const char* path, char* tempPath);
int bitmapReader(GFX* gfx, KvImageRecord* record, DocInfo* doc);
// The host converter reading the framed document text held in a descriptor (mode 0), or
// writing the document (mode 1).
int geConvertDoc(GFX* gfx, DocInfo* doc, int mode, int arg);

#endif
