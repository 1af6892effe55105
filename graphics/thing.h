// Things, their type data, paths, transforms and clip masks.
#ifndef GRAPHICS_THING_H
#define GRAPHICS_THING_H

#include <stdint.h>

#include "attr.h"

// A point and a rectangle in page units (thousandths of an inch), y growing downward.
struct GPoint {
    int32_t x;
    int32_t y;
};

struct GRect {
    int32_t x0;
    int32_t y0;
    int32_t x1;
    int32_t y1;
};

// A polyline, or a chain of cubic Bezier segments when it has control points: segment k runs
// from pts[k] through ctl[2k] and ctl[2k+1] to pts[k+1]. Closed when the last point equals the
// first.
struct Path {
    int32_t npts;
    int32_t nctl;  // 0, or 2 * (npts - 1)
    GPoint* pts;   // owned
    GPoint* ctl;   // owned, or null
};

// Two point arrays heading the text-box and image data.
struct transform {
    int32_t npts1;
    int32_t npts2;
    GPoint* pts1;  // owned
    GPoint* pts2;  // owned
};

// Clips a thing to its paths (the chart engine's series lines to the chart body).
struct ClipMask {
    Path* paths;  // owned
    int32_t npaths;
};

enum ThingType {
    TEXTBOX = 1,
    IMAGE = 2,
    TEXT = 3,
    POLY = 4,
    STROKE = 5,
    GROUP = 6,
    LINE = 7,
    RECT = 8,
    ELL = 9,
    ELL2 = 10,  // made only by the host's converter; scaled and drawn as ELL
    INSET = 11,
    PLACEHOLDER = 12,
    REGION = 13,
};

// Thing flag word.
enum : uint32_t {
    BGOBJ = 0x1,
    HIDDEN = 0x2,
    LOCKED = 0x4,
    POINTEDIT = 0x8,
    MARKED = 0x10,
    SUBMARKED = 0x20,
    GHOST = 0x40,
    SCHEMECOLOR = 0x80,
    TEMPLATETEXT = 0x100,
    PROMPTTEXT = 0x200,
    SOLIDGROUP = 0x400,
    STALEEXTENT = 0x800,
    SHADOWCOPY = 0x1000,
    LOCALSHADOWCOPY = 0x2000,
    BACKSHADOWCOPY = 0x4000,
    SHOWN = 0x8000,
    UNSHOWN = 0x10000,
    CHARTPART = 0x20000,
    CHTITLE = 0x40000,
    CHSUBTITLE = 0x80000,
    CHBODY = 0x100000,
    CHFOOTER = 0x200000,
    CHLEGEND = 0x400000,
    CHAXIS = 0x800000,
    CHAXISLABEL = 0x1000000,
    CHDATAGROUP = 0x2000000,
    CHDATALABEL = 0x4000000,
    CHFRAME = 0x8000000,
    BOUNDERSET = 0x10000000,
};

// The host's converter writes things with this layout, field by field.
struct thing {
    Attr attr;
    uint32_t flags;
    int32_t type;   // ThingType
    int32_t assoc;  // association group, 1-based; 0 = none
    void* data;     // type data (owned), or null
    Path* paths;    // npaths paths (owned), or null
    int32_t npaths;
    int32_t spare1;
    int32_t spare2;
    GRect box;     // defining box: the bounding box of the geometry
    GRect extent;  // the box grown by line width, markers, arrowheads, controls, shadows, bounders
    int32_t id;
    int32_t chart;  // 1-based chart index; 0 = none
    int32_t layer;
    ClipMask* clip;  // owned, or null
    // Connection-point numbers of the page (1-based) that lines attached to this thing follow;
    // shared by copies and not owned: the code that fills the list keeps it.
    int32_t nconnPoints;
    int32_t* connPoints;
};

// TEXTBOX
struct TextBoxData {
    transform xform;  // pts1: the seven bounder corners once measured
    thing** items;    // owned TEXT things, one per string run
    int32_t nitems;
    int32_t offx;  // minus the bounder's left and top relative to the text position
    int32_t offy;
    int32_t width;  // field width of a bounded box
    int32_t fixx;
    int32_t fixy;
    int32_t valign;  // attached to a rectangle or ellipse: 0 top, 1 centre, 2 bottom
    int32_t reserved;
};

// IMAGE
struct ImageData {
    transform xform;  // pts1: the placed corners
    int32_t height;
    int32_t width;
    int32_t depth;  // 1 or 8 bits a pixel
    int32_t rowbytes;
    int32_t maskrowbytes;
    uint8_t* pixels;      // owned, height * rowbytes
    uint8_t* mask;        // owned or null, height * maskrowbytes; 1 = opaque
    void* sysimages[2];   // host display images, freed through the host
    void* javaimages[2];  // thin-client images, freed through the host
    char* ps;             // owned PostScript text, or null
    int32_t pslen;
    int32_t reserved1[2];  // the zoom, x then y, that the host images were scaled for
    int32_t cmap;        // index in the context's colour map list
    int32_t digitizeId;  // the context's digitize count when the image was made

    int32_t cachedZoomX() const { return reserved1[0]; }
    int32_t cachedZoomY() const { return reserved1[1]; }
    void setCachedZoom(int32_t x, int32_t y) {
        reserved1[0] = x;
        reserved1[1] = y;
    }
};

// TEXT
struct TextData {
    uint16_t* chars;  // owned
    int32_t len;
};

// GROUP
struct GroupData {
    int32_t nitems;
    int32_t reserved;  // the child the last press picked, counted from 1; 0 none
    thing** items;     // exactly nitems entries (owned); an entry may be null

    int32_t pickedChild() const { return reserved; }
    void setPickedChild(int32_t k) { reserved = k; }
};

// LINE: the geometry is the path. A connector line keeps in its first words what its ends follow.
struct LineData {
    int32_t reserved[11];

    // Non-zero when the ends follow connection points of the page.
    bool connected() const { return reserved[0] != 0; }
    // The connection point, counted from 1, that the first or the second end follows; 0 none.
    int32_t firstEndPoint() const { return reserved[1]; }
    int32_t secondEndPoint() const { return reserved[2]; }
};

// RECT
struct RectData {
    int32_t xRad;  // corner radii; both 0 = square corners
    int32_t yRad;
    int32_t rmode;
    int32_t reserved1[2];
    int32_t shape;  // preset shape 0..203, 0 = plain rectangle
    int32_t adjust[8];
    int32_t reserved2[2];
    thing* owned;  // disposed with the rectangle; nothing here sets it
    int32_t reserved3;
    thing* textbox;  // attached text box (owned), or null
};

// ELL, ELL2
struct EllData {
    int32_t sides;  // 0 ellipse or arc; above 0 regular polygon
    int32_t start;  // tenths of a degree; 0..3600 is the whole ellipse
    int32_t end;
    int32_t reserved1[9];
    int32_t reserved2[4];
    thing* textbox;  // attached text box (owned), or null
};

// INSET
struct InsetData {
    GRect rect;
    int32_t xscale;  // per mille; 0 counts as 1000
    int32_t yscale;
    int32_t iflags;  // bits 0-1 scale mode, 2-3 display options, 5 not selectable, 6-8 kind
    int32_t index;
};

// The slide-show build settings of a placeholder (defined with the page records); the
// placeholder code calls the same eleven words its build info.
struct BuildSettings;
typedef BuildSettings BuildInfo;

// PLACEHOLDER
struct PlaceholderData {
    int32_t pflags;  // bit 0 free-standing, bit 1 protected, bit 2 in the slide-show build
    int32_t kind;    // PlaceholderKind
    int32_t slot;
    int32_t pref;  // kind 4: 1-based chart; kind 3: clip-art entry
    GRect prect;
    thing* content;    // owned, or null
    BuildInfo* build;  // owned, or null
};

// The thing types whose type data each record is (ELL2 keeps the ellipse's record); a record
// without an entry here is no thing's type data, and tData refuses it at compile time.
template <class T>
struct ThingDataTypes;
template <int Type, int Also = Type>
struct ThingDataOf {
    static constexpr bool holds(int type) { return type == Type || type == Also; }
};
template <>
struct ThingDataTypes<TextBoxData> : ThingDataOf<TEXTBOX> {};
template <>
struct ThingDataTypes<ImageData> : ThingDataOf<IMAGE> {};
template <>
struct ThingDataTypes<TextData> : ThingDataOf<TEXT> {};
template <>
struct ThingDataTypes<GroupData> : ThingDataOf<GROUP> {};
template <>
struct ThingDataTypes<LineData> : ThingDataOf<LINE> {};
template <>
struct ThingDataTypes<RectData> : ThingDataOf<RECT> {};
template <>
struct ThingDataTypes<EllData> : ThingDataOf<ELL, ELL2> {};
template <>
struct ThingDataTypes<InsetData> : ThingDataOf<INSET> {};
template <>
struct ThingDataTypes<PlaceholderData> : ThingDataOf<PLACEHOLDER> {};

// A thing's type data as record T: null for no thing, a thing of a type whose data is not a T,
// or a thing without data. The one way to a thing's record, so a wrong type never reads as
// another type's fields.
template <class T>
inline T* tData(thing* t) {
    return t && ThingDataTypes<T>::holds(t->type) ? static_cast<T*>(t->data) : nullptr;
}
template <class T>
inline const T* tData(const thing* t) {
    return t && ThingDataTypes<T>::holds(t->type) ? static_cast<const T*>(t->data) : nullptr;
}

#endif
