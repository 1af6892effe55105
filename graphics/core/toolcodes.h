// The current tool's codes and the view modes of a presentation: the two words that the mouse,
// the keys, the page lists and the palette compare, named here for every folder.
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

#endif
