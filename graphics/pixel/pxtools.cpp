// The pixel editor's tool table.
#include "pixel/pxtools.h"

#include "pixel/pxdraw.h"

// The rows must stand in the order of their codes, without gaps, because pxToolRow finds a row by
// position and does not compare its code field. A new tool needs its code, its row and a higher
// PX_TOOL_COUNT together.
const PxToolTable pxTools = {{
    {PX_PAINT_TOOL, PX_STATE_FREEHAND, PX_PEN_BY_FILL_STYLE, true, false, PX_PAINT_TOOL, nullptr},
    {PX_WASH_TOOL, PX_STATE_FREEHAND, PX_PEN_WASH, true, false, PX_WASH_TOOL, nullptr},
    {PX_PEN_TOOL, PX_STATE_SPRAY, PX_PEN_PAINT, true, false, PX_PEN_TOOL, nullptr},
    {PX_BLEND_TOOL, PX_STATE_FREEHAND, PX_PEN_BLEND, true, false, PX_BLEND_TOOL, nullptr},
    {PX_ERASE_TOOL, PX_STATE_FREEHAND, PX_PEN_ERASE, true, false, PX_ERASE_TOOL, nullptr},
    {PX_COLOR_ERASE_TOOL, PX_STATE_FREEHAND, PX_PEN_COLOR_ERASE, true, false, PX_COLOR_ERASE_TOOL, nullptr},
    {PX_LINE_TOOL, PX_STATE_LINE, PX_PEN_PAINT, true, false, PX_LINE_TOOL, nullptr},
    {PX_RECTANGLE_TOOL, PX_STATE_RECTANGLE, PX_PEN_PAINT, true, false, PX_RECTANGLE_TOOL, nullptr},
    {PX_ELLIPSE_TOOL, PX_STATE_ELLIPSE, PX_PEN_PAINT, true, false, PX_ELLIPSE_TOOL, nullptr},
    {PX_FLOOD_TOOL, PX_STATE_FLOOD, PX_PEN_PAINT, true, false, PX_FLOOD_TOOL, nullptr},
    // The palette shows the paint tool while the filter dialog runs.
    {PX_FILTER_TOOL, PX_STATE_FREEHAND, PX_PEN_KEPT, false, true, PX_PAINT_TOOL, PXstartFilterBox},
    {PX_SELECTION_TOOL, PX_STATE_REGION_SELECT, PX_PEN_KEPT, false, false, PX_SELECTION_TOOL, nullptr},
}};

// The index is the code's distance from the first tool: 20006 gives row 6, the line tool. The
// range check comes first, so 20012 or 0 gives row 0 instead of reading outside the table.
const PxToolRow& pxToolRow(int code) {
    const bool known = code >= PX_TOOL_FIRST && code < PX_TOOL_FIRST + PX_TOOL_COUNT;
    return pxTools[known ? code - PX_TOOL_FIRST : 0];
}
