// The pixel editor's state: one record per context while the mode is on, owning every buffer it
// edits in, and the operations that enter, leave, save and restart the mode, lay out the cell
// view and move it, and read and write the cell buffers.
#ifndef GRAPHICS_PIXEL_PIXED_H
#define GRAPHICS_PIXEL_PIXED_H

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
// The edited image's colour map, or null.
Cmap* pxImageCmap(GFX* gfx, PixedState* px);

// The mode.
void initPixed(GFX* gfx, thing* image);
int init_pixed_data(GFX* gfx, PixedState* px, thing* image);
void restore_original_image(GFX* gfx, PixedState* px);
void update_orig_thing(GFX* gfx, PixedState* px);
void pxRestart(GFX* gfx, PixedState* px);
void PXScaleImage(GFX* gfx, PixedState* px);
void updateImage(GFX* gfx, thing* t);
void pxResetScrollBar(GFX* gfx);
int PXCmdStatus(int, int, int, int, int macroId);
void afterPixed(GFX* gfx, thing* image, int oldWidth, int oldHeight);
void PXdoPixedHelp();

// The cell view.
void calcSubWindows(GFX* gfx, PixedState* px);
// The whole cell pane of the magnified layout for the state's window, pitch and view.
PxRect pxMagnifiedCellPane(const PixedState* px);
void setThumb(GFX* gfx, PixedState* px);
void PXModifyWin(GFX* gfx, PixedState* px);
void fixOffs(GFX* gfx, PixedState* px, int paneW, int paneH);
void inCells(GFX* gfx, PixedState* px);
void outCells(GFX* gfx, PixedState* px);
void initCells(GFX* gfx, PixedState* px);
void scrollCells(GFX* gfx, PixedState* px, int dc, int dr, int adc, int adr);
void pxBlit(GFX* gfx, PixedState* px, int sx, int sy, int w, int h, int dx, int dy, int function);

// Units, clip and undo copies.
void PXpelToMil(GFX* gfx, int x, int y, int* outX, int* outY);
void PXmilToPel(GFX* gfx, int x, int y, int* outX, int* outY);
void setPixedClip(GFX* gfx, int x0, int y0, int x1, int y1);
void update_undo_info(GFX* gfx, PixedState* px);
void update_undo_cmap(GFX* gfx, PixedState* px);

// Drawing (pxdraw.h has the primitives).
void drawPixedImage(GFX* gfx, PixedState* px);
void locationBox(GFX* gfx, PixedState* px);
void drawCells(GFX* gfx, PixedState* px);
void updateCells(GFX* gfx, PixedState* px, int c0, int r0, int c1, int r1, int forced);

// Floating regions: ending one (placing it when place is nonzero), the selection tool's and the
// floating region's gestures in the cells, writing it into the cells, painting it and its
// exclusive-or outline.
void terminateRegionMode(GFX* gfx, PixedState* px, int place);
void PXgrabRegion(GFX* gfx, PixedState* px, int press, int release, int col, int row);
void PXdragRegion(GFX* gfx, PixedState* px, int press, int release, int col, int row);
void placeRegion(GFX* gfx, PixedState* px, int col, int row);
// Paints the hole under the region on screen where the window system's records (word 0) leave it.
void setRegionToBG(GFX* gfx, PixedState* px, int cellWord, int imageWord, int visH, int visW);
void drawRegion(GFX* gfx, PixedState* px, int col, int row);
void PXflashRegion(GFX* gfx, PixedState* px, int kind);

// Crop: applying it, the handles' drag and drawing the handles or crop lines (which -1 all).
void doCrop(GFX* gfx, PixedState* px);
void PXdoCropAction(GFX* gfx, PixedState* px, int x, int y, int phase);
void drawCrops(GFX* gfx, PixedState* px, int clearStrips, int which, int mode);
// One column handle (index 0 left, 1 right) or row handle (2 top, 3 bottom), or with mode not -1
// its crop line; and a handle's frame and arrow. All draw with exclusive or.
void xCropBox(GFX* gfx, PixedState* px, const PxRect& pane, int hw, int hh, int index, int mode);
void yCropBox(GFX* gfx, PixedState* px, const PxRect& pane, int hw, int hh, int index, int mode);
void cBox(GFX* gfx, PixedState* px, const PxRect& box, int index);

// The painting tools in the cells; the ellipse takes window pels, the others cells.
void PXdrawPixedStroke(GFX* gfx, PixedState* px, int press, int release, int col, int row);
void PXdrawPixedLine(GFX* gfx, PixedState* px, int press, int release, int col, int row);
void PXdrawPixedRect(GFX* gfx, PixedState* px, int press, int release, int col, int row);
void PXdrawPixedEllipse(GFX* gfx, PixedState* px, int press, int release, int x, int y);
void doFlood(GFX* gfx, PixedState* px, int col, int row, int unused);

#endif
