// The pixel editor's state record, held by the context while the mode is on, with what the
// lower floors read of it: the mode switches of the context, the hand-over and freeing of the
// state's blocks, and the resolution, colours, colour map and undo code of the edited image.
// The editor's work on the record is the pixel folder's (pixel/pixed.h).
#ifndef GRAPHICS_CORE_PIXEDSTATE_H
#define GRAPHICS_CORE_PIXEDSTATE_H

#include <stdint.h>

#include "gfx.h"

// PixedState flags.
enum : uint32_t {
    PXF_IMAGE_STALE = 0x1,
    PXF_COLOR_PICK = 0x6,  // 0 off, 1 pick the foreground, 2 the background
    PXF_FLOOD8 = 0x8,
    PXF_MAGNIFIED = 0x10,
    PXF_WHOLE_IMAGE = 0x40,
    PXF_CELLS_DIRTY = 0x80,
    PXF_MODIFIED = 0x100,
    PXF_COLOR = 0x200,
    PXF_GRID_DRAWN = 0x4000,
    PXF_PRESS_CONSUMED = 0x8000,
    PXF_RUBBER_BAND = 0x10000,
    PXF_FG_TRANSPARENT = 0x200000,
    PXF_BG_TRANSPARENT = 0x400000,
};

// Scroll bars of the image pane: their range, a line step and a page step.
enum { PX_SCROLL_RANGE = 128000, PX_SCROLL_LINE = 12800, PX_SCROLL_PAGE = 32000 };
// The cell pitch stays within these: the largest is that of the largest percent, whose tenths
// pxGetRez gives in an int. pxLarger stops at 14.
enum {
    PX_PERCENT_MAX = INT32_MAX / 10,
    PX_PITCH_MIN = 1,
    PX_PITCH_MAX = PX_PERCENT_MAX / 100,
    PX_LARGER_MAX = 14
};

struct PxRect {
    int32_t x0, y0, x1, y1;
};

// The window system's record of a floating region.
struct PxRegionRec {
    int32_t words[13];
};

struct PixedState {
    uint32_t flags;
    int32_t brushWidth, brushHeight;
    uint8_t* brush;  // owned
    int32_t toolState;
    int32_t savedToolState;
    int32_t penKind;
    int32_t fillStyle;
    int32_t keptFillStyle;
    uint8_t sprayDensity;
    int32_t ellipseBox[4];
    GPoint linePts[65];
    int32_t nLinePts;
    int32_t bandAnchorX, bandAnchorY, bandCurX, bandCurY;
    int32_t pressCol, pressRow;
    int32_t lastCol, lastRow;
    int32_t monoStroke;
    int32_t sourceColor;
    int32_t washColor;
    int32_t fgColor;
    int32_t regionBgColor;
    int32_t bgColor;
    PathAttr drawAttr;
    thing* image;  // the page's
    Path outline;  // owned points
    int32_t curCells;
    uint8_t* pixCells[2];                       // owned
    uint8_t* maskCells[2];                      // owned
    int32_t pixCellBytes[2], maskCellBytes[2];  // what each buffer was sized for
    int32_t pixRowBytes, prevPixRowBytes;
    int32_t pixBitOff, prevPixBitOff;
    int32_t maskRowBytes, prevMaskRowBytes;
    int32_t maskBitOff, prevMaskBitOff;
    int32_t imageW, imageH;
    PxRegionRec cellRegion, imageRegion;
    int32_t grabCol, grabRow;
    int32_t floatCol, floatRow, floatW, floatH;
    uint8_t* floatPixels;  // owned, or null
    uint8_t* floatMask;    // owned, or null
    int32_t marginX, marginY;
    int32_t gapX, gapY;
    int32_t pitchX, pitchY;
    int32_t insetX, insetY, cellFillW, cellFillH;
    int32_t gridX, gridY;
    int32_t paneScrollX, paneScrollY;
    int32_t originCol, originRow;
    int32_t winW, winH;
    int32_t visCols, visRows;
    int32_t resolution;  // percent
    int32_t savedZoomX, savedZoomY;
    int32_t pressRegion;
    PxRect cellPane, imagePane;
    int32_t constrainBox[4];
    int32_t cropHandle;
    int32_t cropFirstRow, cropFirstCol, cropLastRow, cropLastCol;
    PxRect cropHandles[4];
    int32_t cropPending;
    int32_t undoKind;
    uint8_t* cellUndoPixels;  // owned
    uint8_t* cellUndoMask;    // owned
    uint8_t* undoPixels;      // owned
    uint8_t* undoMask;        // owned
    Cmap undoCmap;
    Cmap backupCmap;
    thing* backup;  // owned; its colour-map index is cleared before it is disposed
    int32_t typeConverted;
    int32_t backupColor;
    int32_t washTable[256];
    Attr paletteAttr;
};

inline ImageData* pxImage(const PixedState* px) {
    return px ? tData<ImageData>(px->image) : nullptr;
}
// What a press, drag or release in the cells does (the record's toolState).
enum PxToolState : int32_t {
    PX_STATE_FREEHAND = 0,
    PX_STATE_LINE = 1,
    PX_STATE_FLOOD = 2,
    PX_STATE_RECTANGLE = 3,
    PX_STATE_ELLIPSE = 4,
    PX_STATE_REGION_SELECT = 6,
    PX_STATE_SPRAY = 7,
    PX_STATE_REGION_DRAGGED = 24,
    PX_STATE_REGION_FLOATS = 25,
};

// Mode switches.
int amPixelEditor(GFX* gfx);
void PXpixedOn(GFX* gfx);
void PXpixedOff(GFX* gfx);
void PXpixedDocChanged(GFX* gfx);
int PXlockToolMode(GFX* gfx);
int PXisToolLocked(GFX* gfx);
void PXinitResolution(GFX* gfx, int* zx, int* zy);
void PXrestoreResolution(GFX* gfx, int zx, int zy);

// Hand-over of the pixel editor's state to another task.
void geAssignPixed(GFX* gfx, PixedState* px, PID task);
// Frees the state of a context that goes with the mode on, and ends the mode.
void pxFreeState(GFX* gfx);
// Frees every block the state owns, leaving the state itself; and the backup copy alone,
// without touching the map the edited image uses.
void pxFreeOwned(GFX* gfx, PixedState* px);
void pxDropBackup(GFX* gfx, PixedState* px);

// The editor's zoom in tenths of a percent (1000 without a state); 1 when the edited image is
// in colour; the foreground colour (mode 1: the background), -1 without a state; the colour map
// of the edited image while the mode is on (else 0); the pending undo code (0 none); whether a
// drag may be constrained (the line state).
int pxGetRez(GFX* gfx, PixedState* px);
int pxGetColinfo(GFX* gfx, PixedState* px);
int pxGetColor(GFX* gfx, PixedState* px, int mode);
void get_cmap_id(GFX* gfx, int* map);
int pxundoCode(GFX* gfx, PixedState* px);
int isPxConstrainable(GFX* gfx);

#endif
