// What the floors ask of an image thing's kind.
#ifndef GRAPHICS_CORE_IMAGES_H
#define GRAPHICS_CORE_IMAGES_H

#include "gfx.h"

// 1 for an image thing of more than one bit a pixel, else 0 (any other thing, or none).
int isaColorImage(GFX* gfx, thing* t);

#endif
