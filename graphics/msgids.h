// Message ids of the host's catalogue that the graphics library uses: errors it returns, texts
// it shows and dialog notices it sends. The numbers are the catalogue's and never change. This
// is the one place they are written: graphics/msgid_rules_test.cpp refuses them anywhere else.
#ifndef GRAPHICS_MSGIDS_H
#define GRAPHICS_MSGIDS_H

enum {
    // Opening, reading and writing documents.
    GE_MSG_FILE_ERRNO = 10252,           // + the system's errno (or a converter code)
    GE_MSG_NO_FILE_READ_ONLY = 10254,    // a missing file opened read-only
    GE_MSG_NEW_FILE_EXISTS = 10269,      // a new document asked for a file that exists
    GE_MSG_NO_GRAPHICS_SEGMENT = 23575,  // a container without a graphics segment
    GE_MSG_EMPTY_FILE = 23576,           // an empty file or a segment that cannot be opened
    GE_MSG_NOT_GRAPHICS = 23577,         // not a graphics document, or an unreadable header
    GE_MSG_NO_INSET_FILE = 23690,        // an inset load without a file
    GE_MSG_NO_FILE_NAME = 10251,         // a copy saved without a file name
    GE_MSG_NOT_PRINT_SETTINGS = 23600,   // page settings that are not an array

    // Filing: the window title's read-only marker; a delete refused for the document of
    // another application of the host.
    GE_MSG_READ_ONLY_MARKER = 23615,
    GE_MSG_OTHER_APPLICATION_DOC = 10436,

    // Status texts of the window: the tool help, and zooming to fit.
    GE_MSG_TOOL_HELP = 23573,
    GE_MSG_ZOOMING = 23574,

    // The newest-object builtin when no object has been made.
    GE_MSG_NO_NEWEST_PART = 23610,

    // Contexts by uid and slot.
    GE_ERR_BAD_SLOT = 23618,     // the slot is empty or its context freed
    GE_ERR_NO_SUCH_UID = 23623,  // no context has the uid

    // The macro builtin's call: fewer than three elements, or no builtin id.
    GE_ERR_NO_BUILTIN_CALL = 23620,
    GE_ERR_NO_BUILTIN_ID = 23619,

    // The builtins of whole contexts: a task that is missing or a graphics task; a file name
    // that is no text or too long; an image text that is no text; no temporary file; a
    // read-only access the host changed although it was given.
    GE_ERR_NOT_A_HOST_TASK = 23621,
    GE_ERR_BAD_FILE_NAME = 23622,
    GE_ERR_NO_IMAGE_TEXT = 23627,
    GE_ERR_NO_TEMP_FILE = 23582,
    GE_MSG_ACCESS_CHANGED = 10265,

    // Refusals when nothing is marked.
    GE_MSG_NOTHING_MARKED_QUIET = 23562,  // refuse without a message or beep
    GE_MSG_NOTHING_MARKED = 23563,        // the text that follows the refusal's own

    // The refusals' own texts: what the command found nothing to act on.
    GE_MSG_NOTHING_TO_BACK = 23555,
    GE_MSG_NOTHING_TO_FRONT = 23556,
    GE_MSG_NOTHING_TO_DUPLICATE = 23557,
    GE_MSG_NOTHING_TO_DELETE = 23558,
    GE_MSG_NOTHING_TO_ROTATE = 23559,
    GE_MSG_NOTHING_TO_GROUP = 23560,
    GE_MSG_NOTHING_TO_UNGROUP = 23561,
    GE_MSG_NOTHING_TO_SHAPE = 23566,  // shape editing in polygon mode
    GE_MSG_NO_ARC_TO_SHAPE = 23567,   // shape editing in ellipse mode
    GE_MSG_NOTHING_TO_UNDO = 23568,

    // Exact scale and rotation: a factor out of range; marked things too wide or high to rotate.
    GE_MSG_FACTOR_OUT_OF_RANGE = 23554,
    GE_MSG_TOO_LARGE_TO_ROTATE = 23570,

    // The name of a page's first layer; a page whose first layer is named otherwise is not empty.
    GE_MSG_DEFAULT_LAYER = 23614,

    // Units and palette settings: a line-width call without its slot and width; a grid call
    // without a step, or with a step below one dot.
    GE_MSG_BAD_LINE_WIDTH = 23597,
    GE_MSG_BAD_GRID = 23598,

    // Chart model: no chart of that name or uid, no data group of that name; a trend's data it
    // cannot fit (values it takes logarithms of that are not positive, no usable point, a design of
    // too low a rank).
    GE_MSG_NO_SUCH_CHART = 23584,
    GE_MSG_NO_SUCH_GROUP = 23587,
    GE_MSG_TREND_VALUES = 23596,

    // The chart builtins: a create call that is no array, a chart name in use or not a text (or
    // too long), a group name in use, no title description or a data point index out of range on
    // read, an unknown chart part, an unknown axis on read, a rejected axis description, an
    // unknown axis on change, a data point index out of range on write, an axis kind that is no
    // x, y or z. A build reports failure, no room or an axis it could not make.
    GE_MSG_CHART_NOT_ARRAY = 23583,
    GE_MSG_CHART_NAME_USED = 23585,
    GE_MSG_CHART_NOT_BUILT = 23586,
    GE_MSG_GROUP_NAME_USED = 23588,
    GE_MSG_CHART_NO_TITLE = 23589,
    GE_MSG_NO_SUCH_CHART_PART = 23590,
    GE_MSG_NO_SUCH_AXIS = 23591,
    GE_MSG_BAD_AXIS = 23592,
    GE_MSG_UNKNOWN_AXIS = 23593,
    GE_MSG_DATUM_RANGE = 23594,
    GE_MSG_CHART_NO_ROOM = 23595,
    GE_MSG_BAD_AXIS_KIND = 23606,
    GE_MSG_CHART_NAME_NOT_TEXT = 23607,

    // The attribute and gradient builtins: an argument that is not an array.
    GE_MSG_NOT_AN_ARRAY = 23599,

    // User-defined part names: in use already, digits only.
    GE_MSG_NAME_IN_USE = 23624,
    GE_MSG_NAME_ALL_DIGITS = 23625,

    // The structured-comment builtins: no key given.
    GE_MSG_NO_COMMENT_KEY = 23603,

    // Macro queries: no expression, expression not understood.
    QUERY_MSG_NO_EXPRESSION = 23604,
    QUERY_MSG_BAD_EXPRESSION = 23605,

    // Colour-scheme slot names: slot 0, then slots 0-25 in order; custom; none.
    SCHEME_NAME_FIRST = 23653,
    SCHEME_NAME_CUSTOM = 23626,
    SCHEME_NAME_NONE = 23679,

    // The macro error of a builtin id outside the graphics builtins.
    GE_ERR_NOT_A_BUILTIN = 4124,
    // The macro error under which a builtin's own error text is raised.
    GE_ERR_BUILTIN_TEXT = 4135,
};

// What a notice tells the editor's open dialogs (gePokeDialogs). The argument is none except
// for POKE_DOC_DELETED, which carries the path of the document file deleted at exit.
enum DialogPokeCode {
    POKE_DOC_DELETED = 10001,
    POKE_VIEW_SETTINGS = 10022,  // zoom, palettes, rulers or outline display
    POKE_MARKED = 10201,         // things became marked
    POKE_UNMARKED = 10202,       // nothing is marked any more
    POKE_ATTRIBUTES = 10204,     // attributes of the marked things or the text selection
    POKE_TOOL = 10206,           // the current tool or the parts palette
    POKE_PIXED_CLOSED = 10207,
    POKE_PIXEL_COLOR = 10208,  // a colour picked from a pixel
    POKE_PIXED_RESTARTED = 10209,
    POKE_COLORMAP = 10211,
    POKE_PARTS = 10212,  // the user-defined parts
    POKE_FILLS = 10213,  // user fills or gradients
    POKE_UNITS = 10214,
    POKE_PRINT = 10215,
    POKE_LINE_WIDTHS = 10216,
    POKE_IMAGE_TYPE = 10217,
    POKE_PIXED_STARTED = 10218,
    POKE_PAGE = 10219,  // the current page, or pages inserted, duplicated or deleted
    POKE_REVERTED = 10220,
    POKE_PRESENTATION_VIEW = 10221,  // a presentation view set by command
    POKE_SLIDE_SHOW = 10222,
    POKE_MOUSE_DOWN = 10223,       // before the press is handled
    POKE_VIEW_SWITCHED = 10224,    // a presentation view switched
    POKE_VIEW_BY_COMMAND = 10225,  // after a view switch by command or double-click
    POKE_PALETTES = 10226,         // palettes suppressed or restored
    POKE_SLIDE_IMAGE = 10228,      // a notes page's current-slide image placeholder
    POKE_SPEAKER_NOTES = 10229,    // a notes page's speaker-notes placeholder
    POKE_ZOOM = 10230,
    POKE_CHART = 10252,
    POKE_CHART_ORIENTATION = 10253,
    POKE_CHART_3D = 10254,
    POKE_CHART_BUILT = 10307,  // by the chart-draw builtin, after POKE_CHART
};

// The arrange commands: only one thing marked, too few marked, a thing would lose its width
// or height.
enum {
    GE_MSG_ONE_MARKED = 23564,
    GE_MSG_TOO_FEW_MARKED = 23565,
    GE_MSG_WOULD_COLLAPSE = 23580,
};

// The command builtins: an array duplicate's argument refused (not six elements, a count
// below 1 or past the list); the status texts of shear mode and of slow dragging.
enum {
    GE_ERR_BAD_ARRAY_DUPLICATE = 23602,
    GE_MSG_SHEAR_HELP = 23611,
    GE_MSG_DRAG_SLOWLY = 23612,
};

#endif
