// Message ids of the host's catalogue that the graphics library uses: errors it returns, texts
// it shows and dialog notices it sends. The numbers are the catalogue's and never change.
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

    // Status texts of the window: the tool help, and zooming to fit.
    GE_MSG_TOOL_HELP = 23573,
    GE_MSG_ZOOMING = 23574,

    // Contexts by uid and slot.
    GE_ERR_BAD_SLOT = 23618,     // the slot is empty or its context freed
    GE_ERR_NO_SUCH_UID = 23623,  // no context has the uid

    // Refusals when nothing is marked.
    GE_MSG_NOTHING_MARKED_QUIET = 23562,  // refuse without a message or beep
    GE_MSG_NOTHING_MARKED = 23563,        // the text that follows the refusal's own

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

// Dialog notices.
enum {
    GE_NOTICE_FILE_DELETED = 10001,
    GE_NOTICE_ATTRIBUTES = 10204,
    NOTICE_POINT_MODE = 10206,
    GE_NOTICE_COLORMAP = 10211,
    GE_NOTICE_FILLS = 10213,
    NOTICE_PRESS = 10223,
    GE_NOTICE_SORTER = 10224,
    GE_NOTICE_TOOL_PALETTE = 10226,
    GE_NOTICE_ZOOM = 10230,
};

// The arrange commands: only one thing marked, too few marked, a thing would lose its width
// or height.
enum {
    GE_MSG_ONE_MARKED = 23564,
    GE_MSG_TOO_FEW_MARKED = 23565,
    GE_MSG_WOULD_COLLAPSE = 23580,
};

#endif
