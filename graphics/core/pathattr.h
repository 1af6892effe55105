// The drawing layer's attribute record and small thing services: hidden things, packed CMYK
// colours, font indices, fill data, the placeholder of a text and line widths at the zoom.
#ifndef GRAPHICS_CORE_PATHATTR_H
#define GRAPHICS_CORE_PATHATTR_H

#include "gfx.h"

// The record the host's drawing and text engine take, in this order. Colours are copies of
// colour-map entries; bitmaps, names and maps point into the context's lists.
struct PathAttr {
    CmapEntry fillFore;
    CmapEntry fillBack;
    int32_t fillStyle;  // 0 pattern, 1 user bitmap, 2 linear, 3 radial, 4 rectangular, 5 tint, 6 other
    int32_t fillIndex;  // built-in patterns counted from 0
    int32_t fillGradient3;
    int32_t fillBitmapHeight;
    int32_t fillBitmapWidth;
    int32_t fillBitmapDepth;
    int32_t fillGradient1;
    int32_t fillGradient2;
    uint8_t* fillBitmap;
    UDChar* fillName;
    Cmap* fillCmap;
    CmapEntry lineFore;
    CmapEntry lineBack;
    int32_t lineFillStyle;
    int32_t lineFillIndex;
    int32_t lineGradient3;
    int32_t lineBitmapHeight;
    int32_t lineBitmapWidth;
    int32_t lineBitmapDepth;
    int32_t lineGradient1;
    int32_t lineGradient2;
    uint8_t* lineBitmap;
    UDChar* lineName;
    Cmap* lineCmap;
    int32_t shadowKind;
    CmapEntry shadowColor;
    int32_t shadowX;
    int32_t shadowY;
    int32_t lineStyle;
    int32_t lineWidth;
    int32_t reservedA;
    int32_t reservedB;
    int32_t reservedC;
    int32_t rasterOp;  // X GC function: 0 clear, 3 copy, 6 xor, 15 set
    uint32_t pathFlags;
};

enum : uint32_t {
    PA_FILL_VISIBLE = 1u << 1,
    PA_LINE_VISIBLE = 1u << 2,
    PA_RAW_COLORS = 0xfu << 5,
    PA_FILL_IS_GRADIENT = 1u << 9,
    PA_LINE_IS_GRADIENT = 1u << 10,
};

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
