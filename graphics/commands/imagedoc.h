// Opening the document of an image task: one page holding one image thing, made by the
// drawing tools' constructor (makePrim) as every new thing with the current defaults is.
#ifndef GRAPHICS_COMMANDS_IMAGEDOC_H
#define GRAPHICS_COMMANDS_IMAGEDOC_H

#include "gfx.h"

int PXOpenDoc(GFX* gfx, DocInfo* doc, int arg, int unused);

#endif
