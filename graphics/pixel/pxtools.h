// The pixel editor's tools by tool code: the codes the palette and the macros choose them by
// and, per code, what choosing it sets. Tool selection reads the row of the code, so a tool is
// a row, not a case.
#ifndef GRAPHICS_PIXEL_PXTOOLS_H
#define GRAPHICS_PIXEL_PXTOOLS_H

#include <stdint.h>

#include <array>

#include "core/pixedstate.h"
#include "gfx.h"

enum PxToolCode : int32_t {
    PX_PAINT_TOOL = 20000,
    PX_WASH_TOOL = 20001,
    PX_PEN_TOOL = 20002,  // the spray can
    PX_BLEND_TOOL = 20003,
    PX_ERASE_TOOL = 20004,
    PX_COLOR_ERASE_TOOL = 20005,
    PX_LINE_TOOL = 20006,
    PX_RECTANGLE_TOOL = 20007,
    PX_ELLIPSE_TOOL = 20008,
    PX_FLOOD_TOOL = 20009,
    PX_FILTER_TOOL = 20010,
    PX_SELECTION_TOOL = 20011,
    PX_TOOL_FIRST = PX_PAINT_TOOL,
    PX_TOOL_COUNT = 12,
};

// The tool states (PxToolState) are declared with the state record, core/pixedstate.h.
// What a dab paints.
enum PxPenType : int32_t {
    PX_PEN_PAINT = 0,
    PX_PEN_WASH = 1,
    PX_PEN_FILL_STYLE = 2,  // paint in the mono fill style
    PX_PEN_COLOR_ERASE = 3,
    PX_PEN_ERASE = 4,
    PX_PEN_BLEND = 5,
};
// Pen words of a row that are not a pen type.
enum : int32_t {
    PX_PEN_BY_FILL_STYLE = -2,  // PX_PEN_FILL_STYLE while a fill style is set, else PX_PEN_PAINT
    PX_PEN_KEPT = -1,           // the pen kind is left as it is
};

// One tool code. Choosing it places a floating region first (unless keepsRegion) when the
// tool state changes, sets the tool state and the pen word, resets the source colour when
// asked, shows the palette tool and runs start, if any (the filter tool's dialog).
struct PxToolRow {
    int32_t code;
    int32_t state;
    int32_t pen;
    bool resetsSource;
    bool keepsRegion;
    int32_t paletteTool;
    void (*start)(GFX* gfx, PixedState* px);
};
using PxToolTable = std::array<PxToolRow, PX_TOOL_COUNT>;

extern const PxToolTable pxTools;

// The row of a tool code; a code outside the tools is the paint tool's.
const PxToolRow& pxToolRow(int code);

#endif
