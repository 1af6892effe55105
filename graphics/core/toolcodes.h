// The current tool's codes and the view modes of a presentation: the two words that the mouse,
// the keys, the page lists and the palette compare; and the kinds of a gesture's echo and what a
// press hit, which the mouse and the tools keep in the context. Named here for every folder.
#ifndef GRAPHICS_CORE_TOOLCODES_H
#define GRAPHICS_CORE_TOOLCODES_H

// The current-tool word; the macro language names the tools "selection_tool" and so on.
enum ToolCode {
    TOOL_NONE = -1,  // no tool: held for a moment while the current tool is chosen again
    TOOL_SELECTION = 0,
    TOOL_TEXT = 1,
    TOOL_LINE = 2,
    TOOL_POLYLINE = 3,
    TOOL_RECTANGLE = 4,
    TOOL_ELLIPSE = 5,
    TOOL_FREEFORM = 6,
    TOOL_MONO_DIGITIZER = 7,
    TOOL_ROUNDED_RECTANGLE = 8,
    TOOL_POLYGON = 9,
    TOOL_CURVE = 10,
    TOOL_COLOR_DIGITIZER = 11,
    TOOL_ZOOM = 12,
    TOOL_FORMATTED_TEXT = 13,
    TOOL_FIRST_PART = 14,  // 14 + i: part i of the parts list
};

// The context's view mode (and the master record's view word).
enum ViewMode {
    VIEW_NONE = 0,
    VIEW_SLIDES = 1,
    VIEW_SLIDE_MASTER = 2,
    VIEW_SORTER = 3,
    VIEW_HANDOUTS = 4,
    VIEW_OUTLINER = 5,
    VIEW_OUTLINE_MASTER = 6,
    VIEW_NOTES = 7,
    VIEW_NOTES_MASTER = 8,
    VIEW_TITLE_MASTER = 10,  // the title-slide master; only the text erase colour tells it apart
};

// Kinds of echo, indexing the echo jobs (edit's stkJobs).
enum StrokeType {
    STK_NONE = 0,
    STK_PEN = 1,
    STK_ONE_LINE = 2,
    STK_TWO_LINE = 3,
    STK_RECT = 4,
    STK_ELLIPSE = 5,
    STK_HV_LINE = 6,
    STK_M_LINE = 7,
    STK_M_RECT = 8,
    STK_SQUARE = 9,
    STK_CIRCLE = 10,
    STK_MAP = 11,
    STK_ONE_CURVE = 12,
    STK_TWO_CURVE = 13,
    STK_WINDOW_RECT = 14,
    STK_ROUNDED_RECT = 15,
    STK_ROUNDED_SQUARE = 16,
    STK_REGULAR_POLY = 17,
    STK_REGULAR_SQUARE_POLY = 18,
    STK_CURVE_END = 19,
    STK_COUNT = 20,
};

// What a press hit; kept in the context's handle type.
enum HandleType {
    HT_NONE = 0,
    HT_HIGH_Y = 0x1,  // the side of larger y
    HT_HIGH_X = 0x2,
    HT_LOW_Y = 0x4,
    HT_LOW_X = 0x8,
    HT_MOVE = 15,  // the whole thing
    HT_HGUIDE = 0x200,
    HT_VGUIDE = 0x400,
    HT_ARC_END = 0x800,
    HT_VERTEX = 0x1000,
    HT_SEGMENT = 0x2000,
    HT_CONTROL = 0x4000,
    HT_TEXT = 0x8000,
};

#endif
