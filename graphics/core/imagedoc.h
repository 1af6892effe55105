// Opening the document of an image task: one page holding one image thing.
#ifndef GRAPHICS_CORE_IMAGEDOC_H
#define GRAPHICS_CORE_IMAGEDOC_H

#include "gfx.h"

int PXOpenDoc(GFX* gfx, DocInfo* doc, int arg, int unused);

#endif
