// The builtin id table: a row per builtin id (7000 to 7336) with its handler, the family of
// operations it belongs to and whether it runs in a presentation's slide sorter. The
// dispatcher looks an id up here, so a family's builtins add rows, not cases.
#ifndef GRAPHICS_BUILTINS_FUNCTABLE_H
#define GRAPHICS_BUILTINS_FUNCTABLE_H

#include <stddef.h>
#include <stdint.h>

#include "gfx.h"

typedef int32_t GrFuncId;
enum : GrFuncId {
    GR_FUNC_FIRST = 7000,
    GR_FUNC_LAST = 7336,
    GR_FUNC_COUNT = GR_FUNC_LAST - GR_FUNC_FIRST + 1,
    GR_PRINT = 7099,
    GR_CLIENT_SCROLL_FIRST = 7316,  // the ten scroll ids share one handler, given the id
    GR_CLIENT_SCROLL_LAST = 7325,
};

// A handler: null, or an error text in the context's task memory; its value goes to *result,
// which the dispatcher clears first.
typedef char* (*GrFuncHandler)(GFX* gfx, DataPtr arg, DataPtr* result);
// The thin client's scroll handler, which also takes the id as the kind of scroll.
typedef char* (*GrScrollHandler)(GFX* gfx, DataPtr arg, DataPtr* result, GrFuncId id);

// The families of operations, as the id table groups them.
enum GrFuncFamily : int32_t {
    GRF_NONE,  // ids without an operation
    GRF_DOCUMENT_VIEW,
    GRF_PIXEL_EDITOR,
    GRF_CHARTS_INERT,
    GRF_OBJECT_EDITING,
    GRF_COLOR_MAP,
    GRF_PARTS,
    GRF_COMMANDS,
    GRF_CLIPBOARD,
    GRF_EXACT_TRANSFORMS,
    GRF_SESSIONS,
    GRF_KEYS,
    GRF_REDRAW_UNDO,
    GRF_TEXT_PATH_TAGS_FILLS_RIBBON,
    GRF_CHARTS,
    GRF_TEXT_PATH_COLOR_MAP,
    GRF_PRINTING_HEADERS_FOOTERS,
    GRF_QUERY_HANDLES_ATTRIBUTES,
    GRF_UNITS_GRID_CURVES_FONTS_PALETTE,
    GRF_CALLBACKS,
    GRF_FILLS_TAGS,
    GRF_SHAPE_INFORMATION,
    GRF_IMAGES_DROPPER_TEXT_SELECTION,
    GRF_OBJECT_TYPE_IMAGE_TOGGLE_MERGE,
    GRF_ZOOM_HOOKS,
    GRF_STRUCTURED_COMMENTS,
    GRF_INSETS_COLOR_MAP_PATTERNS_HANDLES,
    GRF_BOUNDS_COLORS,
    GRF_PAGES,
    GRF_EDIT_MODE,
    GRF_PRESENTATION,
    GRF_MOUSE,
    GRF_FILL_STYLE_DRAWING_PRESENTATION_MODE,
    GRF_CHILD_MODE_MOUSE_POSITION,
    GRF_FILES_PRESENTATION,
    GRF_GRADIENTS,
    GRF_TEXT,
    GRF_OUTLINE,
    GRF_SLIDE_SHOW_AUDIO,
    GRF_PRESENTATION_PAGES,
    GRF_TEXT_RANGES,
    GRF_COLOR_SCHEMES,
    GRF_INSETS,
    GRF_OUTLINE_EDITOR,
    GRF_THIN_CLIENT,
    GRF_PALETTE_COLOR_UNDO,
    GRF_NOTES_PAGES,
    GRF_BUILDS,
    GRF_ZOOM_IMAGE_DATA,
    GRF_FAMILIES
};

// One id: its handler, or for the scroll ids the scroll handler; its family; and whether it
// runs while a presentation is shown in the slide sorter (every other id then does nothing).
struct GrFuncRow {
    GrFuncId id;
    GrFuncHandler handler;
    GrScrollHandler scroll;
    GrFuncFamily family;
    bool sorter;
};

// The rows in id order; *count gets their number.
const GrFuncRow* grFuncTable(size_t* count);
// The row of an id, in one look-up; null for an id without one.
const GrFuncRow* grFuncRow(GrFuncId id);

#endif
