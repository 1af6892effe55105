// The drawing layer's attribute record and small thing services: hidden things, packed CMYK
// colours, font indices, fill data, the placeholder of a text and line widths at the zoom.
#ifndef GRAPHICS_CORE_PATHATTR_H
#define GRAPHICS_CORE_PATHATTR_H

#include "gfx.h"

// PathAttr, the drawing layer's attribute record, is one of the shared records (gfx.h).

// Fills every word of pa from the set. A colour, user fill or gradient index outside its table
// draws as none: a transparent colour, or no fill (pattern 0).
void gsetPathAttrFromAttr(GFX* gfx, const Attr* attr, PathAttr* pa);
// Writes the colour, fill, line-fill, shadow and line-style words of attr from pa; colours are
// found in map 0 or added to it.
void gextractAttrFromPathAttr(GFX* gfx, const PathAttr* pa, Attr* attr);
void getFillData(GFX* gfx, UDChar** name, uint8_t** bitmap, int* height, int* width, int* depth, Cmap** cmap,
                 int style, int index);
// 1 when the style draws anything; index0 is the attribute's fill index minus 1.
int isFilled(GFX* gfx, int style, int index0);
// Inks as cyan << 24 | magenta << 16 | yellow << 8 | black; 255 (black) for a bad index and
// while text is drawn in outline.
uint32_t packedCMYK(GFX* gfx, int color, int map);
int rez_line(GFX* gfx, int width);
int tHidden(GFX* gfx, thing* t);
int hiddenPart(GFX* gfx, thing* t);
int GetFontIndex(GFX* gfx, const char* name);
thing* tGetTextTemplate(GFX* gfx, thing* t);
// Shows text on the status line and frees it (task memory).
void postSysErr(GFX* gfx, char* text);

#endif
