// Arrowheads and markers: after the path buffer has been drawn, markers are stamped at the
// points of every subpath (the buffer is saved and restored around them) and arrowheads drawn
// at the two ends of subpath 0 (the buffer is left empty).
#ifndef GRAPHICS_RENDER_MARKERS_H
#define GRAPHICS_RENDER_MARKERS_H

#include "core/arrows.h"
#include "gfx.h"

// The marker outlines: row r is marker kind r + 1 (and kind -(r + 1)); closed lists of steps
// {x, y} that the marker step sizes multiply.
enum { MARKER_ROWS = 13 };
extern const GPoint* const markerShape[MARKER_ROWS];
extern const int markerLength[MARKER_ROWS];

// Stamps the drawing state's marker kind at the buffer's points.
void gMarker(GFX* gfx);
// Draws the start and end arrowheads of subpath 0.
void gArrow(GFX* gfx);
// One arrowhead of kind (1 ..) at end; 0 for kind 0, else 1.
int gDrawArrow(GFX* gfx, int kind, int sizeX, int sizeY, const ArrowInfo* end);

#endif
