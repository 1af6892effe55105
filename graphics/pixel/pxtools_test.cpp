/*
 * Checks the tool table pxTools and the lookup pxToolRow that reads it. The first test walks the
 * table and holds every row to its own code, an allowed state, a known pen word and a palette tool
 * inside the tool range. The later tests go through the lookup: tool codes must reach their own
 * rows, other codes the paint tool's row, and a few special rows must keep their particular
 * fields.
 */
#include "pixel/pxtools.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Rows sit at their code and set only states a tool can be chosen for (24 and 25 come from a
// floating region, not from the palette).
TEST(PixelToolTable, EachRowAtItsCodeWithAToolStateAndAPenWord) {
    const std::set<int32_t> states = {PX_STATE_FREEHAND,     PX_STATE_LINE,    PX_STATE_FLOOD,
                                      PX_STATE_RECTANGLE,    PX_STATE_ELLIPSE, PX_STATE_SPRAY,
                                      PX_STATE_REGION_SELECT};
    for (int i = 0; i < PX_TOOL_COUNT; ++i) {
        const PxToolRow& r = pxTools[i];
        EXPECT_EQ(r.code, PX_TOOL_FIRST + i);
        EXPECT_TRUE(states.count(r.state)) << r.code << " sets state " << r.state;
        EXPECT_TRUE(r.pen >= PX_PEN_BY_FILL_STYLE && r.pen <= PX_PEN_BLEND) << r.code;
        EXPECT_GE(r.paletteTool, PX_TOOL_FIRST) << r.code;
        EXPECT_LT(r.paletteTool, PX_TOOL_FIRST + PX_TOOL_COUNT) << r.code;
    }
}

TEST(PixelToolTable, CodesOutsideTheToolsChooseThePaintTool) {
    // Compares addresses, so the lookup has to return the table row itself and not a copy.
    for (int i = 0; i < PX_TOOL_COUNT; ++i) EXPECT_EQ(&pxToolRow(PX_TOOL_FIRST + i), &pxTools[i]);
    for (int code : {0, -1, 99, 19999, 20012, 14}) EXPECT_EQ(pxToolRow(code).code, PX_PAINT_TOOL) << code;
}

// The rows that differ from a plain drawing tool.
TEST(PixelToolTable, SprayFloodFilterAndSelection) {
    EXPECT_EQ(pxToolRow(PX_PEN_TOOL).state, PX_STATE_SPRAY);
    EXPECT_EQ(pxToolRow(PX_FLOOD_TOOL).state, PX_STATE_FLOOD);
    EXPECT_EQ(pxToolRow(PX_PAINT_TOOL).pen, PX_PEN_BY_FILL_STYLE);
    const PxToolRow& filter = pxToolRow(PX_FILTER_TOOL);
    // The filter shows another tool, the paint tool, as chosen in the palette.
    EXPECT_EQ(filter.paletteTool, PX_PAINT_TOOL);
    EXPECT_TRUE(filter.keepsRegion);
    EXPECT_EQ(filter.pen, PX_PEN_KEPT);
    EXPECT_FALSE(filter.resetsSource);
    const PxToolRow& selection = pxToolRow(PX_SELECTION_TOOL);
    EXPECT_EQ(selection.state, PX_STATE_REGION_SELECT);
    EXPECT_FALSE(selection.keepsRegion);
    EXPECT_EQ(selection.pen, PX_PEN_KEPT);
}

}  // namespace
