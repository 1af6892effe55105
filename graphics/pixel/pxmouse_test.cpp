#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ornmacro.h"
#include "edit/edit.h"
#include "gfx.h"
#include "kv/messages.h"
#include "msgids.h"
#include "pixel/pxtools.h"
// Last: it includes Xlib.
#include "pixel/pxdraw_testing.h"

namespace {

struct PxMouse : PixelView {
    // The editor on an image, its window drawn (which lays the grid of cells) and the logs empty.
    PixedState* enter(int w, int h, bool color = true) {
        if (!PixelView::enter(w, h, color)) return nullptr;
        PXdrawWindow(g, 0);
        kvs::clearToolkitCalls();
        return px;
    }
    // The middle of cell (c, r) in pels.
    int cx(int c) const { return px->gridX + c * px->pitchX + px->pitchX / 2; }
    int cy(int r) const { return px->gridY + r * px->pitchY + px->pitchY / 2; }
    void event(int c, int r, int phase) { PXmouseAct(g, px, cx(c), cy(r), phase); }
    // The colour index of cell (c, r) in the current cells.
    int cell(int c, int r) const { return px->pixCells[px->curCells & 1][r * px->pixRowBytes + c]; }
    int paletteTool() const { return g->paletteAttr.schemeWords[1]; }
    size_t pokes(int code) const {
        size_t n = 0;
        for (const auto& p : kvs::callsOf<kvs::TmPokeDialogsCall>()) n += p.code == code;
        return n;
    }
};

// After a cell gesture an unlocked tool goes back to the paint tool, whose pen follows the fill
// style; a locked one stays.
TEST_F(PxMouse, ReleaseGoesBackToThePaintTool) {
    struct Case {
        bool color;
        int fillStyle;
        bool locked;
        int state, pen;
    };
    for (const Case k : {Case{false, 1, false, PX_STATE_FREEHAND, PX_PEN_FILL_STYLE},
                         Case{true, 0, false, PX_STATE_FREEHAND, PX_PEN_PAINT},
                         Case{true, 1, true, PX_STATE_LINE, PX_PEN_PAINT}}) {
        SCOPED_TRACE(k.color * 100 + k.fillStyle * 10 + k.locked);
        if (g->pixed) PXshutDown(g, g->pixed, 0);
        ASSERT_TRUE(enter(16, 16, k.color));
        g->optionFlags = k.locked ? g->optionFlags | OF_TOOL_STAYS : g->optionFlags & ~OF_TOOL_STAYS;
        PXselectTool(g, PX_LINE_TOOL);
        px->fillStyle = k.fillStyle;
        event(1, 1, 1);
        event(3, 1, 2);
        event(3, 1, 0);
        // The release painted the line from the pressed cell.
        if (k.color) {
            for (int c = 1; c <= 3; ++c) EXPECT_EQ(cell(c, 1), px->fgColor) << c;
        }
        EXPECT_TRUE(px->flags & PXF_CELLS_DIRTY);
        EXPECT_EQ(px->toolState, k.state);
        EXPECT_EQ(px->penKind, k.pen);
        EXPECT_EQ(paletteTool(), k.locked ? PX_LINE_TOOL : PX_PAINT_TOOL);
    }
}

// The press copies the cells for the undo; a drag that stays in its cell does nothing, but the
// first drag after a press always acts, and the release acts at the last cell when it falls
// outside the cells.
TEST_F(PxMouse, DragsActOncePerCell) {
    ASSERT_TRUE(enter(16, 16));
    px->undoKind = 0;
    event(1, 1, 1);
    EXPECT_EQ(px->undoKind, 1);
    EXPECT_EQ(cell(1, 1), PXT_BLACK);
    event(1, 1, 2);
    event(1, 1, 2);
    event(2, 1, 2);
    EXPECT_EQ(cell(2, 1), PXT_BLACK);
    const size_t before = fills().size();
    PXmouseAct(g, px, px->cellPane.x1 - 1, cy(1), 0);  // beyond the last column
    EXPECT_EQ(fills().size(), before);                 // at the last cell again: nothing new
    for (int c : {0, 3, 15}) EXPECT_EQ(cell(c, 1), PXT_RED) << c;
    EXPECT_EQ(cell(1, 0), PXT_RED);
}

// The flood works at the release only, and a press still starts its gesture.
TEST_F(PxMouse, FloodAtTheReleaseOnly) {
    ASSERT_TRUE(enter(16, 16));
    PXselectTool(g, PX_FLOOD_TOOL);
    px->flags |= PXF_PRESS_CONSUMED;  // left by an earlier press that placed a region
    event(4, 5, 1);
    event(6, 5, 2);
    EXPECT_EQ(cell(6, 5), PXT_RED);
    event(6, 5, 0);
    EXPECT_EQ(cell(6, 5), PXT_BLACK);
    EXPECT_EQ(cell(0, 0), PXT_BLACK);  // the image is one colour: all of it
}

// A click in the image pane moves the view there: without moving the box it ends the rubber
// band and reads nothing; a move of at least the visible columns repaints the cells by
// comparison, a smaller one shifts them.
TEST_F(PxMouse, ImagePaneMovesTheView) {
    ASSERT_TRUE(enter(100, 80));
    ASSERT_LT(px->visCols, 60);
    const PxRect ip = px->imagePane;
    const int midX = ip.x0 + px->visCols / 2, midY = ip.y0 + px->visRows / 2;
    const int cur = px->curCells;
    PXmouseAct(g, px, midX, midY, 1);
    EXPECT_EQ(g->event.strokeType, STK_M_RECT);
    PXmouseAct(g, px, midX, midY, 0);
    EXPECT_EQ(g->event.strokeType, STK_NONE);
    EXPECT_EQ(px->curCells, cur);
    EXPECT_EQ(px->originCol, 0);

    kvs::clearToolkitCalls();
    PXmouseAct(g, px, midX + 5, midY, 1);
    PXmouseAct(g, px, midX + 5, midY, 0);
    EXPECT_EQ(px->originCol, 5);
    EXPECT_NE(px->curCells, cur);
    EXPECT_EQ(kvs::countCalls("TmBblt"), 1u);

    kvs::clearToolkitCalls();
    PXmouseAct(g, px, ip.x1 - 1, midY, 1);
    PXmouseAct(g, px, ip.x1 - 1, midY, 0);
    EXPECT_EQ(px->originCol, 100 - px->visCols);
    EXPECT_EQ(kvs::countCalls("TmBblt"), 0u);
    // Every cell is red in both views: the comparison repaints none.
    int cellFills = 0;
    for (const auto& f : fills()) cellFills += f.op == 3 && f.width == px->cellFillW;
    EXPECT_EQ(cellFills, 0);
    EXPECT_EQ(g->event.strokeType, STK_NONE);
}

// The colour pick takes the index of the cell, transparent or not, into the colour it was armed
// for; the release disarms it and gives back the tool. Pressed outside the visible cells it
// picks nothing, and the release still disarms it.
TEST_F(PxMouse, ColourPick) {
    ASSERT_TRUE(enter(16, 16));
    setPixel(2, 1, PXT_GREEN, false);
    inCells(g, px);
    kvs::clearToolkitCalls();
    struct Case {
        int pick;
        bool inside;
    };
    for (const Case k : {Case{1, true}, Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE(k.pick * 10 + k.inside);
        px->fgColor = PXT_BLACK;
        px->bgColor = PXT_WHITE;
        px->flags = (px->flags & ~PXF_COLOR_PICK) | static_cast<uint32_t>(k.pick << 1);
        px->savedToolState = PX_STATE_RECTANGLE;
        px->toolState = PX_STATE_FREEHAND;
        kvs::clearToolkitCalls();
        const int x = k.inside ? cx(2) : px->cellPane.x1 - 1;
        if (!k.inside) {
            ASSERT_GE((x - px->gridX) / px->pitchX, px->visCols);
        }
        PXmouseAct(g, px, x, cy(1), 1);
        EXPECT_EQ(px->fgColor, k.inside && k.pick == 1 ? PXT_GREEN : PXT_BLACK);
        EXPECT_EQ(px->bgColor, k.inside && k.pick == 2 ? PXT_GREEN : PXT_WHITE);
        EXPECT_EQ(pokes(POKE_PIXEL_COLOR), k.inside ? 1u : 0u);
        PXmouseAct(g, px, x, cy(1), 0);
        EXPECT_EQ(px->flags & PXF_COLOR_PICK, 0u);
        EXPECT_EQ(px->toolState, PX_STATE_RECTANGLE);
        if (k.inside) {
            EXPECT_EQ(cell(2, 1), PXT_GREEN);  // the pick took the press: nothing is painted
        }
    }
}

// Each tool code sets its state and pen; an unknown code is the paint tool; the filter tool
// starts its dialog for the kind of image and shows the paint tool; a tool chosen again places
// no region; every choice tells the dialogs.
TEST_F(PxMouse, ToolSelection) {
    ASSERT_TRUE(enter(16, 16));
    px->fillStyle = 1;
    struct Case {
        int id, state, pen, palette;
    };
    for (const Case k : {Case{20000, 0, 2, 20000}, Case{20001, 0, 1, 20001}, Case{20002, 7, 0, 20002},
                         Case{20003, 0, 5, 20003}, Case{20004, 0, 4, 20004}, Case{20005, 0, 3, 20005},
                         Case{20006, 1, 0, 20006}, Case{20007, 3, 0, 20007}, Case{20008, 4, 0, 20008},
                         Case{20009, 2, 0, 20009}, Case{20011, 6, 0, 20011}, Case{20010, 0, 0, 20000},
                         Case{31337, 0, 2, 20000}}) {
        SCOPED_TRACE(k.id);
        px->sourceColor = 5;
        kvs::clearToolkitCalls();
        PXselectTool(g, k.id);
        EXPECT_EQ(px->toolState, k.state);
        EXPECT_EQ(px->penKind, k.pen);
        EXPECT_EQ(paletteTool(), k.palette);
        EXPECT_EQ(px->sourceColor, k.id == 20010 || k.id == 20011 ? 5 : -1);
        EXPECT_EQ(pokes(POKE_TOOL), 1u);
    }
    const auto filter = [&](bool color) {
        const auto& t = kvs::newMacroTasks();
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t.back().first, OrnSymbolNameFromId(GEOrnMacroId(color ? 323 : 325), OrnLanguage));
        EXPECT_EQ(t.back().second, "");
    };
    filter(true);
    // Choosing a tool drops a floating region (here an empty one) first.
    px->floatW = px->floatH = 1;
    px->floatPixels = static_cast<uint8_t*>(gloc(g, 1));
    px->floatMask = static_cast<uint8_t*>(gloc(g, 1));
    PXselectTool(g, PX_LINE_TOOL);
    EXPECT_EQ(px->floatPixels, nullptr);
    PXselectTool(g, PX_LINE_TOOL);
    PXshutDown(g, px, 0);
    ASSERT_TRUE(enter(16, 16, false));
    PXselectTool(g, PX_FILTER_TOOL);
    filter(false);
}

// A press outside a floating region only places it; its drag and release do nothing. A press
// inside takes hold of the region.
TEST_F(PxMouse, PressAboutAFloatingRegion) {
    ASSERT_TRUE(enter(16, 16));
    const auto floatAt = [&](int c, int r) {
        px->floatPixels = static_cast<uint8_t*>(gloc(g, 4));
        px->floatMask = static_cast<uint8_t*>(gloc(g, 4));
        memset(px->floatPixels, PXT_GREEN, 4);
        memset(px->floatMask, 1, 4);
        px->floatCol = c;
        px->floatRow = r;
        px->floatW = px->floatH = 2;
        px->toolState = PX_STATE_REGION_SELECT;
    };
    floatAt(1, 1);
    event(5, 5, 1);
    event(6, 6, 2);
    event(6, 6, 0);
    // Placed at its own place: cells (1, 1) to (2, 2) are the region's.
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(px->pixCells[px->curCells & 1][r * px->pixRowBytes + c], PXT_GREEN);
    EXPECT_EQ(px->pixCells[px->curCells & 1][3 * px->pixRowBytes + 3], PXT_RED);
    EXPECT_EQ(px->floatPixels, nullptr);
    const auto moves = kvs::callsOf<kvs::KvMoveRegionCall>();
    EXPECT_EQ(moves.size(), 2u);  // the cell pane's and the image pane's pictures
    for (const auto& m : moves) EXPECT_EQ(m.op, 2);

    floatAt(1, 1);
    event(2, 2, 1);
    EXPECT_EQ(px->toolState, PX_STATE_REGION_DRAGGED);
    EXPECT_EQ(px->grabCol, 1);
    EXPECT_EQ(px->grabRow, 1);
    EXPECT_EQ(paletteTool(), PX_SELECTION_TOOL);
    event(2, 2, 0);
    EXPECT_EQ(px->floatCol, 1);  // pressed and let go in one cell: the region stays
    EXPECT_EQ(px->floatRow, 1);
    EXPECT_TRUE(px->flags & PXF_CELLS_DIRTY);
    EXPECT_EQ(px->toolState, PX_STATE_REGION_FLOATS);  // a floating region keeps its tool
}

// The constraint squares a rectangle or ellipse drag; only the line tool is constrainable to
// the horizontal or vertical.
TEST_F(PxMouse, SquareConstraint) {
    ASSERT_TRUE(enter(16, 16));
    struct Case {
        int tool, constrain, outX, outY, constrainable;
    };
    for (const Case k : {Case{PX_RECTANGLE_TOOL, 1, 400, 400, 0}, Case{PX_ELLIPSE_TOOL, 1, 400, 400, 0},
                         Case{PX_RECTANGLE_TOOL, 0, 400, 200, 0}, Case{PX_LINE_TOOL, 1, 400, 200, 1}}) {
        SCOPED_TRACE(k.tool * 10 + k.constrain);
        PXselectTool(g, k.tool);
        EXPECT_EQ(isPxConstrainable(g), k.constrainable);
        GPoint out{};
        pxSquarify(g, 100, 100, k.constrain, &out, 1);
        EXPECT_EQ(out.x, 100 * 3 / 40);
        pxSquarify(g, 400, 200, k.constrain, &out, 0);
        EXPECT_EQ(out.x, k.outX * 3 / 40);
        EXPECT_EQ(out.y, k.outY * 3 / 40);
    }
}

}  // namespace
