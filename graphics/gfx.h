// Records every graphics folder shares: the graphics context and the records it holds.
#ifndef GRAPHICS_GFX_H
#define GRAPHICS_GFX_H

#include <stdint.h>

#include <type_traits>

#include "attr.h"
#include "cmap.h"
#include "core/toolcodes.h"
#include "kv/kvdefs.h"
#include "kv/toolkit.h"
#include "page.h"
#include "print.h"
#include "thing.h"

// Functions the host binds by name are exported; everything else stays inside the library.
#define GE_EXPORT extern "C" __attribute__((visibility("default")))

// Zoom is per mille on each axis: GE_ZOOM_ONE is 100 %, where page units and window units agree.
constexpr int32_t GE_ZOOM_ONE = 1000;
// A zoom the arithmetic can divide by: a context never holds 0 or less, but a record read from
// elsewhere might, and that reads as 100 %.
constexpr double geZoomOf(int32_t z) {
    return z > 0 ? z : double{GE_ZOOM_ONE};
}

// Records of other areas that the context holds by pointer; each area defines its own.
struct PageLayout;
struct BgChart;
struct UndoNode;
struct PixedState;
struct GFX;

// The edit function the pointer tool loads for one gesture: called with phase 1 on the press,
// 2 on each move and 0 on the release.
typedef void (*EditFunc)(GFX* gfx, int phase);

// ---------------------------------------------------------------------------------------------
// The document descriptor. It is handed to the host's converter and file calls as a record, so
// its fields keep their order and widths.

enum { DOC_NAME_SIZE = 1025 };

struct DocInfo {
    uint32_t flags;      // DocInfo flags below
    int32_t revision;    // 210 after a container document is read
    int32_t fileType;    // 11 graphics document, 4 image
    int32_t batchType;   // batch file type + 1 (-E); 0 none
    int32_t pasteAtom;   // paste atom + 1 (-P); 0 none
    int32_t winX, winY;  // window reported to the host after a paste-only run
    int32_t winW, winH;
    int32_t groupAccess;  // 0 none, 1 read, 2 read and write
    int32_t otherAccess;
    char name[DOC_NAME_SIZE];  // -N
    char path[DOC_NAME_SIZE];
    char pad[2];
    int32_t readOptions;  // option word of the read builtins, passed on to the converter
    int32_t textLength;   // document text handed to the converter
    char* text;
};

enum : uint32_t {
    DI_EXISTS = 0x1,
    DI_CHILD_L = 0x2,   // child edit, mode 2 (-L): no autosave
    DI_CHILD_S = 0x4,   // child edit, mode 1 with charts (-S): no autosave
    DI_MENUBAR = 0x8,   // -D
    DI_CHILD_T = 0x10,  // child edit, mode 3 (-T): no autosave
    DI_READONLY = 0x20,
    DI_LOCKOPT = 0x40,
    DI_CREATE = 0x80,
    DI_MODIFIED = 0x100,
    DI_CONVERTER = 0x200,
    DI_NAMED = 0x400,
    DI_WRITE = 0x800,
    DI_NONOTICE = 0x1000,
    DI_IMPORT = 0x2000,
    DI_LOCKED = 0x4000,
};

// ---------------------------------------------------------------------------------------------
// The event record of the message loop, and the mouse record of the mouse builtin.

struct GeEvent {
    uint32_t flags;  // GEV_* below
    int32_t filterCount;
    int32_t scrollStep;
    int32_t waitMs;
    int32_t autosaveWaitMs;
    uint32_t clickFlags;
    int32_t anchorX, anchorY;
    int32_t downX, downY;
    int32_t prevX, prevY;
    int32_t curX, curY;
    int32_t readOutShown;
    int32_t pointTextX, pointTextY;
    int32_t sizeTextX, sizeTextY;
    char pointText[32];
    char sizeText[32];
    int32_t pickStrokeMoves;
    int32_t strokeMoves;
    int32_t strokeFree;
    int32_t pickStrokeType;
    int32_t strokeType;
    int32_t savedStrokeType;
    GPoint anchors[8];
    int32_t msgWordA;
    int32_t msgWordB;
    void* payload;  // the host's
    int32_t code;   // GeMessageCode
    int32_t msgRef;
};

enum : uint32_t {
    GEV_MOUSE_STATE = 0xf,        // bits 0-3
    GEV_PREV_MOUSE_STATE = 0xf0,  // bits 4-7
    GEV_FILTER = 0x200,
    GEV_MOVED = 0x400,
    GEV_PASTE_PENDING = 0x800,
    GEV_EXTEND = 0x1000,
    GEV_EDGE_SCROLL_SHIFT = 13,  // bits 13-16
    GEV_EDGE_TIMER_SHIFT = 17,   // bits 17-20
};

enum MouseState { MOUSE_UP = 0, MOUSE_DOWN = 1, MOUSE_MOVE = 2, MOUSE_NONE = 15 };

struct MouseRec {
    uint32_t mflags;  // bit 0 window coordinates, 1-3 buttons, 4 shift, 5 control, 6 extra
    int32_t x, y;
};

// ---------------------------------------------------------------------------------------------
// Entries of the context's tables whose records the core moves and frees.

// A pair of owned strings: structured comments (key, value) and hooks (hook name, macro).
struct StrPair {
    char* key;
    char* value;
};

// The inset description at the end of LinkInfo and EmbedInfo (and the info of CartInfo).
struct InsetDesc {
    char* name;    // owned or none
    char* text;    // owned or none; handed to "gr_ins$"
    DataPtr data;  // the host's macro data value, or none
    int32_t docType;
    uint32_t iflags;  // bit 0 the switch, bit 1 the value is an unchecked copy, bit 2 reload
};

struct LinkInfo {
    char* path;  // owned
    InsetDesc inset;
};

struct EmbedInfo {
    char* editPath;  // owned; none unless open for editing
    int32_t reload;
    int32_t length;  // bytes of data
    char* data;      // owned hexadecimal text
    InsetDesc inset;
};

struct CartInfo {
    char* path;  // temporary file written from bytes
    int32_t changed;
    int32_t len;
    char* bytes;  // owned
    InsetDesc info;
};

struct Callback {
    uint32_t cflags;  // bit 0 drag, bit 1 double click, bit 2 single click
    char* macro;      // owned
    int32_t nargs;
    char** args;  // owned strings
};

// The tags of a thing, compared as a whole.
struct TagList {
    int32_t count;
    char** tags;  // owned strings
};

// A user-defined object of the parts list.
struct part {
    struct thing* thing;  // owned
    int32_t nameLength;
    uint16_t* name;  // owned
};

// The palette words of PaletteAttr by index, in the host's order; -1 in a setting or a colour
// shows no choice (the selection has no one value).
enum PaletteScheme { PAL_SCHEME = 0, PAL_TOOL = 1 };
enum PaletteSetting {
    PAL_FILL = 0,
    PAL_LINE_FILL = 1,
    PAL_LINE_WIDTH = 2,  // the slot: 0 none, 1 hairline, 2-4 the three palette widths, 5 another
    PAL_LINE_STYLE = 3,
    PAL_START_ARROW = 4,
    PAL_END_ARROW = 5,
    PAL_JOIN_SYMBOL = 6,
    PAL_SETTINGS = 7,
};
enum PaletteColor {
    PAL_FILL_FORE = 0,
    PAL_FILL_BACK = 1,
    PAL_LINE_FORE = 2,
    PAL_LINE_BACK = 3,
    PAL_SHADOW_COLOR = 4,
    PAL_COLORS = 5,
};

// The palette-attribute record handed as one block to the host's palette and the thin client.
// Words 0 to 14 follow the host's palette record (kv/interact.h) word by word.
struct PaletteAttr {
    int32_t schemeWords[2];          // words 0-1 by PaletteScheme
    int32_t settings[PAL_SETTINGS];  // words 2-8 by PaletteSetting
    char** paletteParts;             // word 9: the parts' names, 8-bit, null-terminated, owned
    int32_t colors[PAL_COLORS];      // words 10-14 by PaletteColor
    int32_t colorPaletteMode;
    int32_t loadedPage[2];  // current page and page count as last loaded
    int32_t schemeCount;    // distinct slots of the current colour scheme
    int32_t* schemeMarks;   // owned mark array
};

// Room for the host's text-edit record, which the library never looks inside.
struct TextEditRec {
    alignas(8) unsigned char bytes[512];
};

// ---------------------------------------------------------------------------------------------
// The drawing layer's records.

// The record the host's drawing and text engine take, in this order. Colours are copies of
// colour-map entries; bitmaps, names and maps point into the context's lists.
struct PathAttr {
    CmapEntry fillFore;
    CmapEntry fillBack;
    int32_t fillStyle;  // 0 pattern, 1 user bitmap, 2 linear, 3 radial, 4 rectangular, 5 tint, 6 other
    int32_t fillIndex;  // built-in patterns counted from 0
    int32_t fillGradient3;
    int32_t fillBitmapHeight;
    int32_t fillBitmapWidth;
    int32_t fillBitmapDepth;
    int32_t fillGradient1;
    int32_t fillGradient2;
    uint8_t* fillBitmap;
    UDChar* fillName;
    Cmap* fillCmap;
    CmapEntry lineFore;
    CmapEntry lineBack;
    int32_t lineFillStyle;
    int32_t lineFillIndex;
    int32_t lineGradient3;
    int32_t lineBitmapHeight;
    int32_t lineBitmapWidth;
    int32_t lineBitmapDepth;
    int32_t lineGradient1;
    int32_t lineGradient2;
    uint8_t* lineBitmap;
    UDChar* lineName;
    Cmap* lineCmap;
    int32_t shadowKind;
    CmapEntry shadowColor;
    int32_t shadowX;
    int32_t shadowY;
    int32_t lineStyle;
    int32_t lineWidth;
    int32_t reservedA;
    int32_t reservedB;
    int32_t reservedC;
    int32_t rasterOp;  // X GC function: 0 clear, 3 copy, 6 xor, 15 set
    uint32_t pathFlags;
};

enum : uint32_t {
    PA_FILL_VISIBLE = 1u << 1,
    PA_LINE_VISIBLE = 1u << 2,
    PA_RAW_COLORS = 0xfu << 5,
    PA_FILL_IS_GRADIENT = 1u << 9,
    PA_LINE_IS_GRADIENT = 1u << 10,
};

// One subpath of the render path buffer with the room of its two arrays.
struct PathEntry {
    int32_t ptCap;
    int32_t ctlCap;
    Path path;
};

// ---------------------------------------------------------------------------------------------
// Document kinds and views.

enum DocKind { DOC_DRAWING = 0, DOC_IMAGE = 1, DOC_PRESENTATION = 2 };

// The view modes (ViewMode) are in core/toolcodes.h with the tool codes.

// modeFlags
enum : uint32_t {
    MF_QUIT = 1u << 0,
    MF_DELETE_AT_EXIT = 1u << 1,
    MF_DRAGGING = 1u << 2,
    MF_ROTATE = 1u << 3,
    MF_SHEAR = 1u << 4,
    MF_SHAPE_EDIT = 1u << 5,
    MF_PIXEL_EDIT = 1u << 6,
    MF_PATH_EDIT = 1u << 7,
    MF_GHOST = 1u << 8,
    MF_VIEWPORT = 1u << 9,
    MF_DEFER_REDRAW = 1u << 11,
    MF_SNAP_GRID = 1u << 14,
    MF_STICKY = 1u << 15,
    MF_RULERS = 1u << 16,
    MF_GRID = 1u << 17,
    MF_PROFILE_5365 = 1u << 18,
    MF_PAGE_GRID = 1u << 19,
    MF_TOOL_PALETTE = 1u << 20,
    MF_COLOR_PALETTE = 1u << 21,
    MF_SHADOWS = 1u << 22,
    MF_FULL_FILL = 1u << 23,
    MF_SYS_ATTRS = 1u << 24,
    MF_GUIDES = 1u << 25,
    MF_DOTTED_GRID = 1u << 26,
    MF_SNAP_POINTER = 1u << 27,
    MF_CONSTRAIN = 1u << 28,
    MF_CONSTRAIN2 = 1u << 29,
    MF_METRIC = 1u << 30,
};

// optionFlags
enum : uint32_t {
    OF_COLOR_PIXELS = 1u << 2,
    OF_HIT_INSIDE = 1u << 3,
    OF_PROFILE_5319 = 1u << 4,
    OF_NO_UNDO = 1u << 5,
    OF_LOCK_PIXEL_TOOL = 1u << 6,
    OF_TOOL_STAYS = 1u << 7,
    OF_NO_WINDOW = 1u << 8,
    OF_UNMAPPED = 1u << 9,
    OF_STATUS_SHOWN = 1u << 10,
    OF_HANDLES_VALID = 1u << 11,
    OF_PAGE_LOADING = 1u << 12,
    OF_NOTIFY_MARK1 = 1u << 13,
    OF_NOTIFY_MARK2 = 1u << 14,
    OF_DRAW_CONTEXT = 1u << 15,
    OF_MASTERS_CHANGED = 1u << 16,
    OF_NOTES_MASTERS_CHANGED = 1u << 17,
    OF_TEXT_OUTLINE = 1u << 18,
    OF_SAVE_FORMAT_19 = 1u << 19,
    OF_SAVE_FORMAT_20 = 1u << 20,
    OF_ARROWHEAD = 1u << 21,
    OF_NO_HANDLES = 1u << 22,
    OF_DRAW_MASTERS = 1u << 24,
    OF_NO_BUSY_CURSOR = 1u << 25,
    OF_NO_TOOL_PALETTE = 1u << 26,
    OF_NO_COLOR_PALETTE = 1u << 27,
    OF_NO_RULERS = 1u << 28,
    OF_HIGHLIGHT_LIFTED = 1u << 29,
    OF_AUTOSAVE = 1u << 30,
    OF_PROFILE_5238 = 1u << 31,
};

// stateFlags
enum : uint32_t {
    SF_EXPOSED = 1u << 0,
    SF_NO_DRAWING = 1u << 1,
    SF_REDRAW_PENDING = 1u << 2,
    SF_REGISTER_SELECTION = 1u << 3,
    SF_SELECTION_CHANGED = 1u << 4,
    SF_PRINTING = 1u << 5,
    SF_NO_DIALOG_NOTICES = 1u << 6,
    SF_BUSY = 1u << 7,
    SF_JAVA_ATTRS = 1u << 8,
    SF_AUTOSAVED = 1u << 9,
    SF_MODIFIED_SINCE_AUTOSAVE = 1u << 10,
    SF_JAVA_WINDOW = 1u << 11,
    SF_JAVA_CACHE_CLEARED = 1u << 12,
    SF_MAIN = 1u << 13,
    SF_TEMPLATE_DIMMED = 1u << 14,
    SF_BUSY_OWN_MACRO = 1u << 15,  // SF_BUSY is the library's own, around a macro it runs
};

// The selection counters of markCounts, one word each in this order.
enum MarkCounter {
    MC_BOUNDED_TEXT = 1,
    MC_UNBOUNDED_TEXT,
    MC_ELLIPSE,
    MC_RECT,
    MC_STROKE,
    MC_POLY,
    MC_COLOR_IMAGE,
    MC_LINE,
    MC_GROUP,
    MC_RPOLY,
    MC_MONO_IMAGE,
    MC_ROUNDED_RECT,
    MC_CURVE,
    MC_INSET,
    MC_LINKED_INSET,
    MC_EMBEDDED_INSET,
    MC_FAMILY2,
    MC_FAMILY1,
    MC_FAMILY3,
    MC_PLACEHOLDER,
    MC_REGION,
    MC_CHART,
    MC_LOCKED,
    MC_MULTIPATH,
    MC_SHAPEABLE,
    MC_ASSOCIATED,  // 26
};

// drawFlags
enum : uint32_t { DF_FIT_PAGE = 1u << 5 };

// ---------------------------------------------------------------------------------------------
// The graphics context: one per graphics window or windowless graphic. Allocated zeroed in the
// memory of its task; macros and the host know it by its uid. It never leaves the process: it is
// made of the records below, each a base held by value, so that saving one kind of state is a
// copy of one record (core/stateguards.h holds the guards that do it).

// The pages shown: the document's own, or a master page open for editing, or a print job's.
struct GfxPageSet {
    int32_t pageCount, curPage, nextPage;
    page* pages;
    Pagelist* pageList;
    thing* rootGroup;
};

// The view: the scale and placement of the page in the window and the rectangles drawing keeps
// to. A print job and an inset render set their own, and an unzoomed view its zoom.
struct GfxView {
    int32_t dotMilsX, dotMilsY;  // display dot size in mils: numerators
    int32_t dotDivX, dotDivY;    // denominators
    int32_t dotWholeX, dotWholeY;
    int32_t dotTolX, dotTolY;  // tolerance of marks and hit tests
    int32_t pageOriginX, pageOriginY;
    int32_t scrollX, scrollY;
    GRect visRect;
    GRect winRect;
    GRect clipRect;
    int32_t zoomX, zoomY;
    int32_t savedZoomX, savedZoomY;
};

// The drawing state: the attribute sets drawing takes, the set the host's drawing was given,
// the draw flags and the pending transform.
struct GfxDrawState {
    Attr sysAttr;
    Attr drawAttr;
    PathAttr pathAttr;  // derived from drawAttr by gsetWin
    uint32_t drawFlags;
    int32_t xform[15];
};

// The document and everything else the context keeps: its records and tables, the marks, the
// tools, the editing under way and the rendering's pending work.
struct GfxDocument : GfxPageSet {
    int32_t uid;
    PID pid;  // owner of the context and of every block of its document
    DocInfo docInfo;
    void* shell;  // the window's host shell; none = no window
    int32_t insetWords[2];
    int32_t imageInfo[2];
    KvWinDesc winDesc;  // window description for the host's TmCreate
    GeEvent event;
    PrintInfo* handoutPrint;
    PrintInfo* outlinePrint;
    PrintInfo* notesPrint;
    PrintInfo print;
    Attr* savedNewAttr;
    Attr newAttr;
    Attr dropperAttr;
    int32_t markKind;
    int32_t markCount;
    int32_t markCounts[27];  // word 0 is not a counter; MarkCounter names the others
    thing* firstMarked;
    int32_t undoCount;
    int32_t undoKind;
    UndoNode* undoNodes;
    uint32_t modeFlags;
    uint32_t optionFlags;
    uint32_t stateFlags;
    thing* newestPart;
    int32_t stickyPoint;
    int32_t pickTolerance;
    int32_t dragEchoLimit;
    int32_t smoothPasses;
    int32_t constraint;
    int32_t lineWidths[4];
    int32_t milsPerInch;
    int32_t gridMils;
    int32_t unitDecimals;
    int32_t unitMils;
    char* unitName;
    int32_t nextThingId;
    int32_t groupCount;
    int32_t guideWords[2];
    int32_t tool;
    int32_t toolArg;
    int32_t textX, textY;
    int32_t textSel[3];
    int32_t selectionWords[2];
    Attr* textAttr;
    int32_t curLayer;
    int32_t transDefaults[4];
    int32_t layoutDefaults[11];
    int32_t slideShow[4];  // flags, start, last page, repeat
    int32_t viewMode;
    int32_t loadedView;
    GRect docExtent;
    GRect docWinRect;
    GRect savedExtent;
    GRect savedWinRect;
    char* statusText;
    int32_t autosaveSecs;
    int32_t lastAutosave;
    uint16_t* runMacro;  // the slide show's macro name, runMacroLength characters and a 0; owned
    int32_t runMacroLength;
    int32_t scrollMinX, scrollMinY, scrollMaxX, scrollMaxY;
    int32_t docKind;
    PaletteAttr paletteAttr;
    int32_t cmdStatusKey;
    int32_t cmdStatus[9];
    int32_t dragWidth, dragHeight;
    int32_t eraseCount, drawCount;
    GRect drawRect, eraseRect;
    uint32_t pickFlags;
    int32_t handleType;    // HandleType of the last press
    int32_t handleVertex;  // vertex index of that handle
    int32_t handlePath;    // path index of that handle
    int32_t forcedHandle;  // 0, or the side code every hit reports (10 horizontal, 5 vertical only)
    int32_t editSubMode;
    int32_t pathEditWords[22];
    TextEditRec textEdit;
    TextEditRec outlineEdit;
    thing* pickedThing;
    thing* pickedChild;
    EditFunc dragFunc;  // the edit function of the gesture under way, or none
    thing* lastPrim;
    thing* activeText;
    int32_t newImageColor, newImageHeight, newImageWidth;
    int32_t digitizeCount;  // the digitize id of the newest captured image
    PixedState* pixed;
    int32_t nfonts;
    char** fonts;
    int32_t nfills;
    UDFill* fills;
    int32_t ngrads;
    UDGrad* grads;
    int32_t ncmaps;
    Cmap* cmaps;  // map 0 is the document's
    int32_t nstyles;
    Attr* styles;
    int32_t ncallbacks;
    Callback* callbacks;
    int32_t ntags;
    TagList* tags;
    int32_t ncomments;
    StrPair* comments;
    int32_t nlinks;
    LinkInfo* links;
    int32_t nembeds;
    EmbedInfo* embeds;
    int32_t ncarts;
    CartInfo* carts;
    int32_t nhooks;
    StrPair* hooks;
    int32_t nparts;
    part* parts;
    int32_t ncharts;
    BgChart* charts;
    PageLayout* pageLayout;
    Template* tmpl;
    int32_t reading;
    int32_t freed;
    // Rendering.
    int32_t pathUsed;               // path buffer: subpaths 0 .. pathUsed - 1 are drawn
    ClipMask* pendingClip;          // polygons clipping the next drawing of the path buffer, or null
    const GRect* fixedFlush;        // window rectangle that replaces every flush rectangle, or null
    float rotCos, rotSin, rotNorm;  // pending rotation: (dx cos + dy sin) / norm
    float shearFx, shearFy;         // pending shear factors
    int32_t shearRefY, shearRefX;   // the line that stays fixed under the shear
    int32_t shadowOn;               // a drop shadow is being drawn: the offset below applies
    int32_t shadowDX, shadowDY;     // its offset, window units
    // Editing.
    int32_t dragOffsetX, dragOffsetY;  // half the size of a part being placed, window units; else 0
    thing* lastSticky;                 // the thing the pointer stuck to at the last move
    uint32_t stickyGesture;            // the gesture under way, from the press to the release; 0 none
    // Gestures of the pointer: the rectangle drawn for many marked things in a drag, rotation
    // or shear, or the slide sorter's drop indicator (owned, or null), and the rotation's and
    // shear's own state.
    thing* dragOutline;
    int32_t rotStartDist;  // 0 until the rotation's baseline is fixed, then its length
    GPoint rotBaseline;    // the document point that fixed the baseline
    int32_t shearHandle;   // edge bits of the sheared side; 0 none
    int32_t shearTop, shearLeft, shearHeight, shearWidth;  // window units
    // Point editing: the path under edit (its counts and the thing's own arrays, from the press
    // to the release) and the scratch curves before, current and after (x, y pairs).
    Path workPath;
    GPoint editCurves[3][4];
    // Arc handles: the ellipse's rotation (tenths of a degree), half sizes, centre (window
    // units once the drag starts), the signed sweep and the dragged handle's last angle.
    int32_t ellRotation;
    int32_t ellHalfW, ellHalfH;
    int32_t ellCentreX, ellCentreY;
    int32_t ellSweep;
    int32_t ellLastAngle;
    // The thin client: the attribute record last sent to it (names and maps not kept), the
    // window size it last reported (window units), and the image it holds for the digitizer
    // tools (width x height pixels of 4 bytes, owned; null when none is pending).
    PathAttr javaSentAttr;
    int32_t javaWinW, javaWinH;
    int32_t javaImageW, javaImageH;
    uint8_t* javaImage;
};

struct GFX : GfxDocument, GfxView, GfxDrawState {
    // The render path buffer is the context's own, outside every record: drawing may grow it
    // while any state is saved, and a state put back must not give back a buffer since freed.
    int32_t scratchPathCount;  // path buffer: entries allocated
    PathEntry* scratchPath;    // path buffer entries; subpath 0 starts with room for 256 points
};

// Zeroed in place, compared byte by byte in tests and copied record by record.
static_assert(std::is_trivially_copyable_v<GFX> && std::is_trivially_default_constructible_v<GFX>);

#endif
