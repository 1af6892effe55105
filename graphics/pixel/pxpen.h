// The pen: one dab of the current brush into the cells, of six kinds and the one-bit pen of a
// mono image, with the spray test and the test that keeps successive dabs from painting a cell
// twice; the wash table and the blend; the built-in brushes and brushes read from bitmap files;
// and the line of dabs the strokes and shape outlines are made of.
#ifndef GRAPHICS_PIXEL_PXPEN_H
#define GRAPHICS_PIXEL_PXPEN_H

#include <stdint.h>

#include "pixel/pixed.h"

enum : int { PX_BRUSH_TABLE_SIZE = 18, PX_BRUSH_MAX_SIDE = 256 };

// Brush shapes, one byte a row, the row's five cells in bits 7 (right) to 3 (left).
extern const uint8_t tool[PX_BRUSH_TABLE_SIZE][5];
// Brush number -> entry of tool.
extern const int pixedBrushArray[PX_BRUSH_TABLE_SIZE];
// Bit of a column within a byte of the image planes and cells, leftmost first.
extern const uint8_t mask[8];

void PXdoPen(GFX* gfx, PixedState* px, int pen, int col, int row);
void PXdoMonoPen(GFX* gfx, PixedState* px, int pen, int col, int row);
void PXdoPaintPen(GFX* gfx, PixedState* px, int pen, int col, int row);
void PXdoWashPen(GFX* gfx, PixedState* px, int pen, int col, int row);
void PXdoColorErasePen(GFX* gfx, PixedState* px, int pen, int col, int row);
void PXdoErasePen(GFX* gfx, PixedState* px, int pen, int col, int row);
void PXdoBlendPen(GFX* gfx, PixedState* px, int pen, int col, int row);
void paintColorPixel(GFX* gfx, PixedState* px, int j, int i, int bx, int by, int value);
void paintMonoPixel(GFX* gfx, PixedState* px, int j, int i, int bx, int by, int value);
int PXokToPaint(GFX* gfx, PixedState* px, int j, int i, int bx, int by);
int PXokToSpray(GFX* gfx, PixedState* px);
void initialize_pixel_table(GFX* gfx, PixedState* px);
int washedPixelAt(GFX* gfx, PixedState* px, int col, int row, int washColor);
int blendedPixelAt(GFX* gfx, PixedState* px, int col, int row);
void pxInitbrush_data(GFX* gfx, PixedState* px, const char* text);
// 0, the lock's or the reader's failure code, or PX_BRUSH_REFUSED for a path that does not fit
// the path field or a brush file of no size or over PX_BRUSH_MAX_SIDE a side.
enum : int { PX_BRUSH_REFUSED = -1 };
int get_px_brush_data(GFX* gfx, PixedState* px, const char* path);

// Shows cell (col, row) drawn with the value in the cell pane and, magnified, its pel in the
// image pane (mono: on or off).
void pxShowCell(GFX* gfx, PixedState* px, int col, int row, int value, int mono);

// Dabs with PXdoPen on every cell of the line between the cells of two window points.
void PXdrawLine(GFX* gfx, PixedState* px, int x0, int y0, int x1, int y1, int pen);

#endif
