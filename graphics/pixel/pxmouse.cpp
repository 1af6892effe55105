// The pixel editor's mouse: which pane a press belongs to, the colour pick, cell events handed
// to the selected tool, moving the view from the image pane, choosing a tool by its code and
// the square constraint of a drag.
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "commands/commands.h"
#include "core/memory.h"
#include "core/ornmacro.h"
#include "core/status.h"
#include "edit/edit.h"
#include "kv/drawing.h"
#include "kv/files.h"
#include "kv/messages.h"
#include "kv/tasks.h"
#include "msgids.h"
#include "pixel/cells.h"
#include "pixel/pixel.h"
#include "pixel/pxdraw.h"
#include "pixel/pxtools.h"

namespace {

// Macro offsets of the filter dialogs: for a colour and for a mono image.
constexpr int kColorFilterMacro = 323;
constexpr int kMonoFilterMacro = 325;

// Brings the two pick bits down to a number: 0 when no pick is armed, 1 when it is for the
// foreground, 2 for the background.
int colorPick(const PixedState* px) {
    return static_cast<int>((px->flags & PXF_COLOR_PICK) >> 1);
}

// Shared by the choice of a tool and by the fallback after a release, so both give the paint tool
// the same pen.
int paintPen(const PixedState* px) {
    return px->fillStyle ? PX_PEN_FILL_STYLE : PX_PEN_PAINT;
}

// The right and bottom edges are outside: with x0 = 10 and x1 = 20, x counts from 10 to 19, so
// panes that share an edge do not both claim a pel.
bool inside(const PxRect& r, int x, int y) {
    return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
}

// A missing plane is passed over, so the undo copy works for an image without mask cells. Both
// buffers must hold rowBytes * rows bytes; nothing here checks that.
void copyCells(uint8_t* to, const uint8_t* from, int rowBytes, int rows) {
    if (to && from && rowBytes > 0 && rows > 0)
        memcpy(to, from, static_cast<size_t>(rowBytes) * static_cast<size_t>(rows));
}

// The ellipse takes the pointer in pels, the other tools take the cell; a caller that changes one
// pair must change the other to match.
void dispatchTool(GFX* gfx, PixedState* px, int x, int y, int col, int row, int press, int release) {
    switch (px->toolState) {
        case PX_STATE_LINE:
            PXdrawPixedLine(gfx, px, press, release, col, row);
            break;
        case PX_STATE_FLOOD:
            if (release) doFlood(gfx, px, col, row, 0);
            break;
        case PX_STATE_RECTANGLE:
            PXdrawPixedRect(gfx, px, press, release, col, row);
            break;
        case PX_STATE_ELLIPSE:
            PXdrawPixedEllipse(gfx, px, press, release, x, y);
            break;
        case PX_STATE_REGION_SELECT:
            PXgrabRegion(gfx, px, press, release, col, row);
            break;
        case PX_STATE_REGION_DRAGGED:
        case PX_STATE_REGION_FLOATS:
            PXdragRegion(gfx, px, press, release, col, row);
            break;
        default:
            PXdrawPixedStroke(gfx, px, press, release, col, row);
            break;
    }
}

}  // namespace

// The result is kept in pressRegion and switched on there: 0 for the cell pane, 1 for the image
// pane, -1 for neither. The cell pane is asked first and wins where the two overlap.
int rgnLoc(GFX*, PixedState* px, int x, int y) {
    if (!px) return -1;
    if (inside(px->cellPane, x, y)) return 0;
    if (inside(px->imagePane, x, y)) return 1;
    return -1;
}

// Reads the mask plane of a colour image and the pixel plane of a mono one. A cell out of view or
// past the end of the buffer reads as 0.
int bitStat(GFX*, PixedState* px, int col, int row) {
    if (!px || !visibleCell(px, col, row)) return 0;
    const int cur = px->curCells & 1;
    const bool color = isColor(px);
    const uint8_t* cells = color ? px->maskCells[cur] : px->pixCells[cur];
    const int rowBytes = color ? px->maskRowBytes : px->pixRowBytes;
    const int bit = col + (color ? px->maskBitOff : px->pixBitOff);
    const int size = color ? px->maskCellBytes[cur] : px->pixCellBytes[cur];
    // The product is taken in 64 bits, so a large row cannot wrap round and slip under the size
    // test.
    const int64_t at = int64_t{row} * rowBytes + bit / 8;
    if (!cells || at >= size) return 0;
    // The leftmost cell sits in the highest bit: bit 10 is in byte 1 and is shifted down by 7 - 2
    // = 5.
    return (cells[at] >> (7 - bit % 8)) & 1;
}

void PXsetColorFromPixel(GFX* gfx, PixedState* px, int press, int release, int col, int row) {
    if (!px) return;
    // A press outside the visible cells has no pixel under it and picks nothing.
    if (isColor(px) && press && visibleCell(px, col, row)) {
        const int cur = px->curCells & 1;
        // Colour cells take one byte each, so the column is added as it is, without the bit offset
        // that bitStat needs.
        const int64_t at = int64_t{row} * px->pixRowBytes + col;
        if (px->pixCells[cur] && at < px->pixCellBytes[cur]) {
            const int index = px->pixCells[cur][at];
            if (colorPick(px) == 1) px->fgColor = index;
            if (colorPick(px) == 2) px->bgColor = index;
            gePokeDialogs(gfx, POKE_PIXEL_COLOR, nullptr);
            px->paletteAttr.fillFg = px->fgColor;
            px->paletteAttr.fillBg = px->bgColor;
            setPalette(gfx, 0);
            setPixedColor(gfx, px, px->fgColor);
        }
    }
    // The release disarms the pick wherever the pointer is, so a pick that found no cell cannot
    // stay armed. The tool returns to the state saved in savedToolState.
    if (release) {
        px->flags &= ~PXF_COLOR_PICK;
        px->toolState = px->savedToolState;
    }
    textMsg(gfx, nullptr);
}

// Returns 1 when the gesture should go on to the tool and 0 when a colour pick has used it up. It
// runs on every event in the cell pane, so the pen colours are derived anew from the foreground
// each time.
int PXsetPenColor(GFX* gfx, PixedState* px, int press, int release, int x, int y) {
    if (!px || !isColor(px)) return 1;
    if (colorPick(px)) {
        const int col = (x - px->gridX) / pitchX(px), row = (y - px->gridY) / pitchY(px);
        PXsetColorFromPixel(gfx, px, press, release, col, row);
        return 0;
    }
    if (px->penKind == PX_PEN_WASH) {
        px->washColor = px->fgColor;
    } else if (px->penKind == PX_PEN_COLOR_ERASE || px->penKind == PX_PEN_ERASE) {
        // The eraser pens draw with the background; the foreground is remembered as the colour
        // that the colour eraser replaces. PXmouseActRow sets the drawing colour back when the
        // event ends.
        px->sourceColor = px->fgColor;
        setPixedColor(gfx, px, px->bgColor);
    }
    return 1;
}

// Turns an event into a cell, prepares the gesture at the press, drops repeated drags and passes
// the rest to the selected tool. The last cell is updated after the tool has run, because
// PXokToPaint compares the new dab with it.
void PXdoCellAction(GFX* gfx, PixedState* px, int x, int y, int press, int release) {
    if (!px) return;
    int col = (x - px->gridX) / pitchX(px), row = (y - px->gridY) / pitchY(px);
    if (!visibleCell(px, col, row)) {
        // Only a release goes on outside the cells, at the last cell.
        if (!release) return;
        // The pel position is rebuilt from the cell as well, since the ellipse works from pels.
        // With grid 0, inset 1, pitch 10 and last column 3, x becomes 31.
        col = px->lastCol;
        row = px->lastRow;
        x = px->gridX + px->insetX + col * pitchX(px);
        y = px->gridY + px->insetY + row * pitchY(px);
    }
    if (press) {
        px->grabCol = px->grabRow = 0;
        px->flags &= ~PXF_PRESS_CONSUMED;
        // A mono stroke draws the opposite of the pixel it starts on.
        px->monoStroke = isColor(px) || !bitStat(gfx, px, col, row) ? 3 : 0;
        // A floating region being taken up again keeps the undo copy made earlier; another press
        // replaces it with the cells as they are now.
        if (px->toolState != PX_STATE_REGION_FLOATS) {
            const int cur = px->curCells & 1;
            copyCells(px->cellUndoPixels, px->pixCells[cur], px->pixRowBytes, px->visRows);
            copyCells(px->cellUndoMask, px->maskCells[cur], px->maskRowBytes, px->visRows);
            px->undoKind = 1;
        }
        px->pressCol = px->lastCol = col;
        px->pressRow = px->lastRow = row;
        // The first drag is never taken for a repeat of the press.
        px->lastCol = col - px->brushWidth;
        // Being a whole brush away also makes the first dab complete. With a brush 8 wide and 5
        // high pressed at cell (10, 10), the last cell becomes (2, 5), and PXokToPaint finds no
        // overlap to leave out.
        px->lastRow = row - px->brushHeight;
        if (px->floatPixels) {
            const bool in = col >= px->floatCol && col < px->floatCol + px->floatW && row >= px->floatRow &&
                            row < px->floatRow + px->floatH;
            if (in) {
                setPaletteTool(gfx, PX_SELECTION_TOOL);
                // This state sends the same press on to PXdragRegion below. The grab offset keeps
                // the region under the pointer: pressed at column 2 with the region at column 1,
                // it is 1.
                px->toolState = PX_STATE_REGION_FLOATS;
                px->grabCol = col - px->floatCol;
                px->grabRow = row - px->floatRow;
            } else {
                // A press outside the region only places it.
                KvMoveRegion(gfx->shell, 2, 0, 0, px->cellRegion.words);
                if (px->flags & PXF_MAGNIFIED) KvMoveRegion(gfx->shell, 2, 0, 0, px->imageRegion.words);
                PXflashRegion(gfx, px, 2);
                // The region is placed while its buffers still exist. The pointers are cleared
                // after the frees because floatPixels is what tells the next press that a region
                // floats.
                placeRegion(gfx, px, px->floatCol, px->floatRow);
                gfree(gfx, px->floatPixels);
                gfree(gfx, px->floatMask);
                px->floatPixels = nullptr;
                px->floatMask = nullptr;
                px->toolState = PX_STATE_REGION_SELECT;
                setPaletteTool(gfx, PX_SELECTION_TOOL);
                // Makes the drags and the release of this gesture return early, so the tool draws
                // nothing with them; the next press clears it.
                px->flags |= PXF_PRESS_CONSUMED;
                return;
            }
        }
    } else {
        if (px->flags & PXF_PRESS_CONSUMED) return;
        // A release passes even in the same cell, because the tools finish their work there.
        if (!release && col == px->lastCol && row == px->lastRow) return;
    }
    dispatchTool(gfx, px, x, y, col, row, press, release);
    // The press keeps the last cell it set, off the pressed one, so that its first drag acts.
    if (!press) {
        px->lastCol = col;
        px->lastRow = row;
    }
}

// Phase 1 puts up a rubber rectangle of about the view's size, phases from 2 on move it, and phase
// 0 centres the view on the pointer and takes the rectangle down.
void PXdoImageAction(GFX* gfx, PixedState* px, int x, int y, int phase) {
    if (!px || !pxImage(px)) return;
    const int halfCols = px->visCols / 2 + 1, halfRows = px->visRows / 2 + 1;
    if (phase == 1) {
        // A floating region is positioned in cells of the present view, so it has to be ended
        // before the origin moves.
        terminateRegionMode(gfx, px, 1);
        locationBox(gfx, px);
        outCells(gfx, px);
        GPoint corners[2];
        PXpelToMil(gfx, -halfCols, -halfRows, &corners[0].x, &corners[0].y);
        PXpelToMil(gfx, halfCols, halfRows, &corners[1].x, &corners[1].y);
        setStroke(gfx, STK_M_RECT, 0, corners);
        const PxRect& ip = px->imagePane;
        setPixedClip(gfx, ip.x0, ip.y0, ip.x1, ip.y1);
        echoStroke(gfx, 1);
    } else if (phase >= 2) {
        echoStroke(gfx, 2);
    } else {
        const int oldCol = px->originCol, oldRow = px->originRow;
        // Puts the pointed pel in the middle: image column 60 with 20 visible columns gives origin
        // 50.
        px->originCol = x - px->imagePane.x0 + px->paneScrollX - px->visCols / 2;
        px->originRow = y - px->imagePane.y0 + px->paneScrollY - px->visRows / 2;
        locationBox(gfx, px);
        // Compared only after locationBox has run, so that the origin it leaves is the one that
        // counts.
        if (px->originCol != oldCol || px->originRow != oldRow) {
            // The new view is loaded into the other of the two cell buffers, which keeps the old
            // view's cells for updateCells to compare with.
            px->curCells = 1 - (px->curCells & 1);
            inCells(gfx, px);
            const int dx = oldCol - px->originCol, dy = oldRow - px->originRow;
            const int adx = abs(dx), ady = abs(dy);
            // A shift as large as the view leaves no cells in common. With 30 visible columns a
            // move of 30 repaints, while a move from origin 0 to 5 gives dx = -5 and shifts what
            // is shown.
            if (adx >= px->visCols || ady >= px->visRows)
                updateCells(gfx, px, 0, 0, px->visCols, px->visRows, 0);
            else
                scrollCells(gfx, px, dx, dy, adx, ady);
        }
        echoStroke(gfx, 0);
        setStroke(gfx, STK_NONE, 1, nullptr);
    }
}

void PXmouseActRow(GFX* gfx, PixedState* px, int x, int y, int phase) {
    if (!px || !pxImage(px)) return;
    const int press = phase == 1, release = phase == 0;
    const int fg = px->fgColor;
    if (!isColor(px)) px->keptFillStyle = px->fillStyle;
    // The pane is settled at the press and kept, so a drag that crosses into another pane still
    // goes to the handler it began with.
    if (press) px->pressRegion = rgnLoc(gfx, px, x, y);
    switch (px->pressRegion) {
        case -1:
            PXdoCropAction(gfx, px, x, y, phase);
            break;
        case 1:
            if (px->flags & PXF_MAGNIFIED) PXdoImageAction(gfx, px, x, y, phase);
            break;
        case 0:
            // A colour pick leaves here, past the reset at the end, which would bring back the
            // colour from before the pick.
            if (!PXsetPenColor(gfx, px, press, release, x, y)) return;
            if (!release && px->toolState == PX_STATE_FLOOD) {
                // The flood works at the release; its press still starts a gesture of its own.
                if (press) px->flags &= ~PXF_PRESS_CONSUMED;
                break;
            }
            PXdoCellAction(gfx, px, x, y, press, release);
            if (release) {
                // The tools may have narrowed the clip during the gesture; later drawing needs the
                // whole window.
                setPixedClip(gfx, 0, 0, px->winW, px->winH);
                if (!PXisToolLocked(gfx) && !PXlockToolMode(gfx) && px->toolState != PX_STATE_REGION_FLOATS) {
                    setPaletteTool(gfx, PX_PAINT_TOOL);
                    px->toolState = PX_STATE_FREEHAND;
                    px->penKind = paintPen(px);
                }
            }
            break;
        default:
            break;
    }
    setPixedColor(gfx, px, fg);
}

void PXstartFilterBox(GFX*, PixedState* px) {
    if (!px) return;
    const PID self = PELLpid();
    const int macro = GEOrnMacroId(isColor(px) ? kColorFilterMacro : kMonoFilterMacro);
    OrnbNewTask(OrnSymbolNameFromId(macro, OrnLanguage), "");
    VfyContext(self);
}

void PXselectToolRow(GFX* gfx, int id) {
    PixedState* px = gfx->pixed;
    if (!px) return;
    const PxToolRow& row = pxToolRow(id);
    if (!row.keepsRegion && px->toolState != row.state) terminateRegionMode(gfx, px, 1);
    px->toolState = row.state;
    // The colour eraser compares this with a cell's byte, so -1 matches no cell.
    if (row.resetsSource) px->sourceColor = -1;
    if (row.pen == PX_PEN_BY_FILL_STYLE)
        px->penKind = paintPen(px);
    else if (row.pen != PX_PEN_KEPT)
        px->penKind = row.pen;
    // The start function runs after state and pen are set, so it sees the new tool.
    if (row.start) row.start(gfx, px);
    setPaletteTool(gfx, row.paletteTool);
    gePokeDialogs(gfx, POKE_TOOL, nullptr);
}

// Keeps the pressed corner in the first half of constrainBox and the moving corner in the second,
// in mils, and gives the point back in pels. Without an editor the point is only converted.
void pxSquarifyRow(GFX* gfx, int x, int y, int constrain, GPoint* out, int press) {
    PixedState* px = gfx->pixed;
    GPoint at{x, y};
    if (px) {
        int32_t* box = px->constrainBox;
        if (press) {
            box[0] = x;
            box[1] = y;
        } else {
            box[2] = x;
            box[3] = y;
            if (constrain && (px->toolState == PX_STATE_RECTANGLE || px->toolState == PX_STATE_ELLIPSE)) {
                // The squaring works on a copy and only the moving corner is taken back, so the
                // pressed corner stays put: from (100, 100), a drag to (400, 200) becomes (400,
                // 400).
                GRect r{box[0], box[1], box[2], box[3]};
                gesquarify(gfx, &r);
                box[2] = r.x1;
                box[3] = r.y1;
            }
            at = GPoint{box[2], box[3]};
        }
    }
    if (out) PXmilToPel(gfx, at.x, at.y, &out->x, &out->y);
}
