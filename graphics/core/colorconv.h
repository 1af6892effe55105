// RGB and HSV conversion and the washed-out form of a colour.
#ifndef GRAPHICS_CORE_COLORCONV_H
#define GRAPHICS_CORE_COLORCONV_H

#include "gfx.h"

// Channels are 0..255; rgb_to_hsv gives hue on six sextants of 42 (0..252).
void rgb_to_hsv(int red, int green, int blue, int* hue, int* saturation, int* value);
// Reads hue as 255/6 a sextant; 255 is red again.
void hsv_to_rgb(int hue, int saturation, int value, int* red, int* green, int* blue);

// The washed-out inks of an entry: value 0, not transparent, no name.
GE_EXPORT void GetWashoutColor(const CmapEntry* entry, CmapEntry* out);
// GetWashoutColor of entry index of map. Returns 0, or -1 (out cleared) for a map or index
// outside the context's lists.
int grWashoutColor(GFX* gfx, int map, int index, CmapEntry* out);

#endif
