// Calls the fills, markers and shadows make into parts that land later: the thin-client drawing
// messages and the pixel editor. Until each lands, fills_pending_new.cpp gives it the least
// behaviour these callers rely on; the real definition replaces it at link time.
#ifndef GRAPHICS_RENDER_FILLS_PENDING_NEW_H
#define GRAPHICS_RENDER_FILLS_PENDING_NEW_H

#include <stdint.h>

#include "gfx.h"

// Thin-client message 801 (a filled rectangle) and 802 (one selection handle); rect and clip
// are {x, y, width, height} in client pixels.
void gJavaFillrect(GFX* gfx, const int* rect, int pattern, int function, uint32_t fore, uint32_t back, int,
                   int, const int* clip);
void gJavaDot(GFX* gfx, int x, int y, int kind, const int* clip);
// The client's packed form of a colour-map entry: 0x00FFFFFF for no colour, else
// 0xFF000000 | r << 16 | g << 8 | b.
uint32_t pack_java_rgb(const CmapEntry* e);
// Nonzero for an image thing of more than one bit a pixel.
int isaColorImage(GFX* gfx, const thing* t);

#endif
