// Opening the document of an image task: one page holding one image thing.
#ifndef GRAPHICS_CORE_IMAGEDOC_H
#define GRAPHICS_CORE_IMAGEDOC_H

#include "gfx.h"

int PXOpenDoc(GFX* gfx, DocInfo* doc, int arg, int unused);
// The drawing tools' constructor (a new thing, not yet in any list).
thing* makePrim(GFX* gfx, int type);

#endif
