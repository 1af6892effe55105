// The document's modified flag and the notices sent to the editor's open dialogs.
#ifndef GRAPHICS_COMMANDS_MODIFIED_H
#define GRAPHICS_COMMANDS_MODIFIED_H

#include "gfx.h"

// What a notice tells the dialogs of the editor's window. The argument is none except for
// 10001, which carries the path of the document file deleted at exit.
enum DialogPokeCode {
    POKE_DOC_DELETED = 10001,
    POKE_VIEW_SETTINGS = 10022,
    POKE_MARKED = 10201,
    POKE_UNMARKED = 10202,
    POKE_ATTRIBUTES = 10204,
    POKE_TOOL = 10206,
    POKE_PIXED_CLOSED = 10207,
    POKE_PIXEL_COLOR = 10208,
    POKE_PIXED_RESTARTED = 10209,
    POKE_COLORMAP = 10211,
    POKE_PARTS = 10212,
    POKE_FILLS = 10213,
    POKE_UNITS = 10214,
    POKE_PRINT = 10215,
    POKE_LINE_WIDTHS = 10216,
    POKE_IMAGE_TYPE = 10217,
    POKE_PIXED_STARTED = 10218,
    POKE_PAGE = 10219,
    POKE_REVERTED = 10220,
    POKE_PRESENTATION_VIEW = 10221,
    POKE_SLIDE_SHOW = 10222,
    POKE_MOUSE_DOWN = 10223,
    POKE_VIEW_SWITCHED = 10224,
    POKE_VIEW_BY_COMMAND = 10225,
    POKE_PALETTES = 10226,
    POKE_SLIDE_IMAGE = 10228,
    POKE_SPEAKER_NOTES = 10229,
    POKE_ZOOM = 10230,
    POKE_CHART = 10252,
    POKE_CHART_ORIENTATION = 10253,
    POKE_CHART_3D = 10254,
    POKE_CHART_BUILT = 10307,
};

// Marks the document modified (and modified since the last autosave when autosave is on).
void gr_set_doc_modify_flag(GFX* gfx);
// Notice code with its argument to the window's dialogs; nothing while flag word C bit 6 is set.
void gePokeDialogs(GFX* gfx, int code, const char* arg);
// The same without the visible refresh, for frequent changes while text is edited.
void geQuietPokeDialogs(GFX* gfx, int code, const char* arg);

#endif
