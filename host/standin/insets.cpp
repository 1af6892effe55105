// The stand-in inset services. A widget is a stand-in window (a TmCreate shell); every map is
// a pixmap of its widget's size on the X server, made as a copy of what the widget shows, so
// map coordinates are widget pixels. Loading a map makes it the widget's drawing target;
// showing one copies it into the widget. Every call is recorded; a test can make the next
// creation of a kind of map fail.
#include "kv/insets.h"

#include "kv/drawing.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "kv/data.h"
#include "kv/pointer.h"
#include "kv/toolkit.h"
#include "kvs_calls.h"
#include "kvs_drawing.h"
#include "kvs_insets.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "standin_internal.h"

namespace {

// A map is handed out as an opaque pointer and counts as valid only while it is in State::maps,
// which owns it.
struct Map {
    Pixmap pix = 0;
    int w = 0, h = 0;
};

// The maps set owns each map; the Map pointers below only refer into it. The own* ones mark what
// the next creation or destruction of that kind frees, while scratch, flyIn and shownBackup may
// point at a map that belongs to another step.
struct State {
    std::vector<kvs::InsetCall> calls;
    std::set<std::string> failing;
    int posX = 0, posY = 0;
    std::vector<std::pair<int, int>> frames;
    std::string home;
    std::set<Map*> maps;
    std::set<KvInsetImage*> images;
    Map* scratch = nullptr;      // the current scratch map
    Map* ownScratch = nullptr;   // the one KvLoadScratchMap made
    Map* backup = nullptr;       // the backup of a build step
    Map* shownBackup = nullptr;  // KvGetBackMap's
    Map* flyIn = nullptr;        // the fly-in map loaded or made current
    Map* ownFlyIn = nullptr;     // the one made for this step
    Map* dim = nullptr;
    GC gc = nullptr;
};

State& st() {
    static State s;
    return s;
}

// A null or unlisted pointer is ignored, so callers can free a slot without checking it first.
// Clearing the slots that still point at the map is left to the caller.
void freeMap(Map* m) {
    if (!m || !st().maps.count(m)) return;
    if (m->pix && kvs::xAvailable()) XFreePixmap(kvs::xDisplay(), m->pix);
    st().maps.erase(m);
    delete m;
}

// Kept images go first, with their build records; the maps they refer to are in the maps set and
// are freed by the loop after.
void resetInsets() {
    State& s = st();
    for (KvInsetImage* im : s.images) {
        delete im->build;
        delete im;
    }
    s.images.clear();
    // The loop walks a copy of the set, because freeMap erases from the original and would
    // invalidate the iterator.
    for (Map* m : std::set<Map*>(s.maps)) freeMap(m);
    if (s.gc && kvs::xAvailable()) XFreeGC(kvs::xDisplay(), s.gc);
    // The pixmaps and the graphics context must be released before this, since the assignment
    // drops the last pointers to them. It also clears the recorded calls, pending failures, widget
    // position and home directory.
    s = State{};
}
kvs::OnReset g_reset(resetInsets);

void rec(const char* name, std::vector<long> ints) {
    st().calls.push_back({name, std::move(ints)});
}
// Takes a call described as a struct: encodeCall flattens its fields, and only the integers are
// kept, as an InsetCall is recorded here with a name and numbers.
template <class Call>
void rec(const Call& c) {
    std::vector<long> ints;
    std::vector<std::string> texts;
    kvs::encodeCall(c, ints, texts);
    rec(Call::kName, std::move(ints));
}

// Zero stands for no window, and the helpers below test for it before they touch the window.
int winOf(void* widget) {
    return widget ? WindowIdFromShellWidget(widget) : 0;
}

// One graphics context is shared by all copies. It is made on the root window, so it fits
// drawables of the root's depth, which is the default depth newMap uses. Without a server it is
// null.
GC gc() {
    State& s = st();
    if (!s.gc && kvs::xAvailable()) {
        Display* d = kvs::xDisplay();
        s.gc = XCreateGC(d, RootWindow(d, DefaultScreen(d)), 0, nullptr);
    }
    return s.gc;
}

// The widget's own pixels (not its current target).
Pixmap ownPixmap(void* widget, int* w, int* h) {
    const int id = winOf(widget);
    return id ? kvs::detail::xOwnPixmap(id, w, h) : 0;
}

// Erasing the kind is what makes a failure happen once: the first creation that asks takes it, and
// the next one succeeds.
bool consumeFailure(const char* kind) {
    return st().failing.erase(kind) > 0;
}

// A map of the widget's size holding a copy of from (the widget itself when none).
Map* newMap(void* widget, const char* kind, const Map* from) {
    // The failure is consumed before anything else is looked at, so it is used up even when there
    // is no server or the widget has no pixmap.
    if (consumeFailure(kind) || !kvs::xAvailable()) return nullptr;
    int w = 0, h = 0;
    Pixmap own = ownPixmap(widget, &w, &h);
    if (!own) return nullptr;
    Display* d = kvs::xDisplay();
    auto* m = new Map;
    m->w = w;
    m->h = h;
    m->pix = XCreatePixmap(d, RootWindow(d, DefaultScreen(d)), w, h, DefaultDepth(d, DefaultScreen(d)));
    XSetFunction(d, gc(), GXcopy);
    Pixmap src = from && from->pix ? from->pix : own;
    // The copy covers only what both sides have: a 150 by 120 source for a 200 by 100 widget gives
    // 150 by 100 pixels.
    XCopyArea(d, src, m->pix, gc(), 0, 0, std::min(w, from ? from->w : w), std::min(h, from ? from->h : h), 0,
              0);
    st().maps.insert(m);
    return m;
}

// The pointer is only looked up, not followed, so a map that has been freed or was not made here
// comes back as null instead of being read.
Map* mapOf(void* p) {
    auto* m = static_cast<Map*>(p);
    return m && st().maps.count(m) ? m : nullptr;
}

// With no map the target is set to 0, which is how the callers end drawing into a map and return
// to the widget's own pixels.
void target(void* widget, const Map* m) {
    const int id = winOf(widget);
    if (id) kvs::detail::xSetTarget(id, m ? m->pix : 0, m ? m->w : 0, m ? m->h : 0);
}

// Copies the rectangle (pixels, corners inclusive) of a map into the widget's own pixels.
void copyToWidget(void* widget, const Map* m, int x0, int y0, int x1, int y1, int dx, int dy) {
    int w = 0, h = 0;
    Pixmap own = ownPixmap(widget, &w, &h);
    if (!m || !own) return;
    // The rectangle is cut to the map before the shift is applied: columns -5 to 300 of a map 200
    // wide become 0 to 199, and dx then moves only the destination. A rectangle wholly outside the
    // map copies nothing.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m->w - 1);
    y1 = std::min(y1, m->h - 1);
    if (x1 < x0 || y1 < y0) return;
    XCopyArea(kvs::xDisplay(), m->pix, own, gc(), x0, y0, x1 - x0 + 1, y1 - y0 + 1, x0 + dx, y0 + dy);
    // The copy changes only the backing pixmap, so the window has to be told to show it.
    kvs::detail::xShow(winOf(widget));
}

// Eight characters with no terminating zero: the tag is compared by size, not as a string.
const char kImageTag[8] = {'K', 'V', 'I', 'N', 'S', 'I', 'M', 'G'};

// The on/off options of the information record, each with its presence bit and the element of
// the KV_INSET_INFO@ value that carries it.
struct Flag {
    uint32_t presence, option;
    int element;
};
// KvMakeInsetData and KvExtractInsetFromORN both walk this table, so a new on/off option needs one
// row here. The scale mode and border style hold two bits each and are handled separately, as
// elements 8 and 15.
const Flag kFlags[] = {
    {KV_IP_SUPPRESS_CURSOR, KV_IO_SUPPRESS_CURSOR, 3},
    {KV_IP_DIRECT_RENDER, KV_IO_DIRECT_RENDER, 4},
    {KV_IP_ICON_ONLY, KV_IO_ICON_ONLY, 5},
    {KV_IP_PROPORTIONAL, KV_IO_PROPORTIONAL, 9},
    {KV_IP_CENTERED, KV_IO_CENTERED, 10},
    {KV_IP_WIDGET_COLORS, KV_IO_WIDGET_COLORS, 11},
    {KV_IP_INVERT_COLORS, KV_IO_INVERT_COLORS, 12},
    {KV_IP_CLEAR, KV_IO_CLEAR, 13},
    {KV_IP_FILL, KV_IO_FILL, 14},
    {KV_IP_INACTIVE_CONTENT, KV_IO_INACTIVE_CONTENT, 16},
    {KV_IP_INACTIVE_BORDER, KV_IO_INACTIVE_BORDER, 17},
};

}  // namespace

namespace kvs {
// The reference is to the live record: it grows with later calls and is emptied by a clear or a
// reset.
const std::vector<InsetCall>& insetCalls() {
    return st().calls;
}
void clearInsetCalls() {
    st().calls.clear();
}
size_t countInsetCalls(const std::string& name) {
    return std::count_if(st().calls.begin(), st().calls.end(),
                         [&](const InsetCall& c) { return c.name == name; });
}
// The search runs from the newest call back. The pointer leads into the vector, so it holds only
// until another call is recorded or the record is cleared.
const InsetCall* lastInsetCall(const std::string& name) {
    for (auto it = st().calls.rbegin(); it != st().calls.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}
void failMap(const std::string& kind, bool fail) {
    if (fail)
        st().failing.insert(kind);
    else
        st().failing.erase(kind);
}
void setWidgetPos(int x, int y) {
    st().posX = x;
    st().posY = y;
}
const std::vector<std::pair<int, int>>& animationFrames() {
    return st().frames;
}
void setHomeDir(const std::string& dir) {
    st().home = dir;
}
}  // namespace kvs

extern "C" {

// ---- the information record as a KV_INSET_INFO@ value

DataPtr KvMakeInsetData(const InsetInfoRecord* r) {
    // Elements whose presence bit is unset are left as KvMakeArray made them, which lets a reader
    // tell an absent value from a zero. Every add returns the array to carry on with, so its
    // result has to be assigned back.
    DataPtr v = KvMakeArray(19);
    if (!r) return v;
    const uint32_t p = r->presence, o = r->options;
    if (p & 0x7) {
        DataPtr u = KvMakeArray(4);
        if (p & KV_IP_DPI) u = KvAddIntToArray(u, 0, r->dpi);
        if (p & KV_IP_DPU) u = KvAddIntToArray(u, 1, r->dpu);
        if (p & KV_IP_PRECISION) u = KvAddIntToArray(u, 2, r->precision);
        v = KvAddArrayToArray(v, 0, u);
    }
    for (int k = 0; k < 2; ++k) {
        // The four destination fields, and likewise the four clip fields, are addressed as an
        // array from the first one. This relies on their standing next to each other in the
        // record, in the same order as their presence bits.
        const int32_t* f = k ? &r->clipX : &r->destX;
        const uint32_t bit = k ? KV_IP_CLIP_X : KV_IP_DEST_X;
        if (!(p & (bit * 0xf))) continue;
        DataPtr a = KvMakeArray(4);
        for (int i = 0; i < 4; ++i)
            if (p & (bit << i)) a = KvAddIntToArray(a, i, f[i]);
        v = KvAddArrayToArray(v, 1 + k, a);
    }
    for (const Flag& f : kFlags)
        if (p & f.presence) v = KvAddIntToArray(v, f.element, (o & f.option) ? 1 : 0);
    if (p & KV_IP_X_ZOOM) v = KvAddIntToArray(v, 6, r->xZoom);
    if (p & KV_IP_Y_ZOOM) v = KvAddIntToArray(v, 7, r->yZoom);
    if (p & KV_IP_SCALE_MODE) v = KvAddIntToArray(v, 8, (o >> KV_IO_SCALE_SHIFT) & 3);
    if (p & KV_IP_BORDER_STYLE) v = KvAddIntToArray(v, 15, (o >> KV_IO_BORDER_SHIFT) & 3);
    DataPtr t = KvMakeArray(8);
    if (p & KV_IP_VIDEO_ENABLED) t = KvAddIntToArray(t, 0, r->videoEnabled);
    if (p & KV_IP_VIDEO_STYLE) t = KvAddIntToArray(t, 1, r->videoStyle);
    if (p & KV_IP_AUDIO_ENABLED) t = KvAddIntToArray(t, 2, r->audioEnabled);
    if (p & KV_IP_AUDIO_PATHNAME) t = KvAddStrToArray(t, 3, r->audioPath);
    // The gain and the build level are marked present by a bit in options, not in presence; the
    // extractor sets the same bits.
    if (o & KV_IO_AUDIO_GAIN) t = KvAddIntToArray(t, 5, r->audioGain);
    // The throttle has no presence bit and is written each time, so element 18 is never empty for
    // a non-null record.
    t = KvAddIntToArray(t, 6, r->videoThrottle);
    if (o & KV_IO_BUILD_LEVEL) t = KvAddIntToArray(t, 7, r->buildLevel);
    return KvAddArrayToArray(v, 18, t);
}

// The record is only added to: absent or non-numeric elements leave their fields alone and bits
// are set but not cleared. A caller who wants just what the value says starts from a zeroed
// record. The result is 1, with nothing changed, when the value is not an array.
int KvExtractInsetFromORN(DataPtr v, InsetInfoRecord* r) {
    if (!v || !KvIsArray(v) || !r) return 1;
    auto intAt = [](DataPtr a, long i, int32_t* out) {
        DataPtr e = a ? KvArrayElement(a, i) : nullptr;
        if (!e || !KvIsNumber(e)) return false;
        *out = static_cast<int32_t>(KvIsInt(e) ? KvIntFromDataPtr(e) : KvFloatFromDataPtr(e));
        return true;
    };
    DataPtr u = KvArrayElement(v, 0);
    if (u && KvIsArray(u)) {
        if (intAt(u, 0, &r->dpi)) r->presence |= KV_IP_DPI;
        if (intAt(u, 1, &r->dpu)) r->presence |= KV_IP_DPU;
        if (intAt(u, 2, &r->precision)) r->presence |= KV_IP_PRECISION;
        if (const char* n = KvStrPtrFromArray(u, 3)) std::snprintf(r->unitName, sizeof r->unitName, "%s", n);
    }
    for (int k = 0; k < 2; ++k) {
        DataPtr a = KvArrayElement(v, 1 + k);
        int32_t* f = k ? &r->clipX : &r->destX;
        const uint32_t bit = k ? KV_IP_CLIP_X : KV_IP_DEST_X;
        for (int i = 0; a && KvIsArray(a) && i < 4; ++i)
            if (intAt(a, i, &f[i])) r->presence |= bit << i;
    }
    int32_t n = 0;
    for (const Flag& f : kFlags)
        if (intAt(v, f.element, &n)) {
            r->presence |= f.presence;
            // A zero still counts as present: the option was given and is off, which differs from
            // not being given.
            if (n) r->options |= f.option;
        }
    if (intAt(v, 6, &r->xZoom)) r->presence |= KV_IP_X_ZOOM;
    if (intAt(v, 7, &r->yZoom)) r->presence |= KV_IP_Y_ZOOM;
    if (intAt(v, 8, &n)) {
        r->presence |= KV_IP_SCALE_MODE;
        // Only the two low bits are kept, so that a larger number cannot spill into neighbouring
        // options: 5 is stored as 1.
        r->options |= static_cast<uint32_t>(n & 3) << KV_IO_SCALE_SHIFT;
    }
    if (intAt(v, 15, &n)) {
        r->presence |= KV_IP_BORDER_STYLE;
        r->options |= static_cast<uint32_t>(n & 3) << KV_IO_BORDER_SHIFT;
    }
    DataPtr t = KvArrayElement(v, 18);
    if (t && KvIsArray(t)) {
        if (intAt(t, 0, &r->videoEnabled)) r->presence |= KV_IP_VIDEO_ENABLED;
        if (intAt(t, 1, &r->videoStyle)) r->presence |= KV_IP_VIDEO_STYLE;
        if (intAt(t, 2, &r->audioEnabled)) r->presence |= KV_IP_AUDIO_ENABLED;
        if (const char* a = KvStrPtrFromArray(t, 3)) {
            std::snprintf(r->audioPath, sizeof r->audioPath, "%s", a);
            r->presence |= KV_IP_AUDIO_PATHNAME;
        }
        if (intAt(t, 5, &r->audioGain)) r->options |= KV_IO_AUDIO_GAIN;
        intAt(t, 6, &r->videoThrottle);
        if (intAt(t, 7, &r->buildLevel)) r->options |= KV_IO_BUILD_LEVEL;
    }
    return 0;
}

// Completes a record for an area of the given size. In a 100 by 50 area an empty record gets the
// destination 0, 0, 100, 50 and the same clip.
void KvVerifyInset(InsetInfoRecord* r, int width, int height) {
    if (!r) return;
    const int32_t whole[4] = {0, 0, width, height};
    for (int i = 0; i < 4; ++i) {
        if (!(r->presence & (KV_IP_DEST_X << i))) (&r->destX)[i] = whole[i];
        // The clip falls back on the destination, so the destination field with the same index has
        // to be settled first, as the line above does.
        if (!(r->presence & (KV_IP_CLIP_X << i))) (&r->clipX)[i] = (&r->destX)[i];
    }
    r->presence |= 0xff0u;
    if (!(r->presence & KV_IP_X_ZOOM)) r->xZoom = KV_ZOOM_ONE;
    if (!(r->presence & KV_IP_Y_ZOOM)) r->yZoom = KV_ZOOM_ONE;
    r->presence |= KV_IP_X_ZOOM | KV_IP_Y_ZOOM;
}

// The named transitions, by code.
static const char* const kTransitionNames[] = {
    "none",   "cut",     "dissolve",      "wipe left",   "wipe right",   "wipe up", "wipe down",
    "box in", "box out", "blinds across", "blinds down", "checkerboard", "random",
};
// Counted from the table, whose positions are the codes: a name inserted in the middle would
// renumber those after it.
static const int kTransitionCount = static_cast<int>(sizeof kTransitionNames / sizeof kTransitionNames[0]);

// Returns 0 and sets the code, or returns 1 and leaves it alone. An integer is taken as it is,
// even where no name exists for it; a string has to match a name exactly, including case.
int extractTransFromORN(DataPtr v, int* out) {
    if (!v || !out) return 1;
    if (KvIsInt(v)) {
        // A code past 32 bits names no transition.
        const long n = KvIntFromDataPtr(v);
        if (n < INT32_MIN || n > INT32_MAX) return 1;
        *out = static_cast<int>(n);
        return 0;
    }
    if (!KvIsString(v)) return 1;
    const char* text = KvStrPtrFromDataPtr(v);
    const long len = KvStrLenFromDataPtr(v);
    for (int code = 0; text && code < kTransitionCount; ++code) {
        // The length is compared first, so a mere beginning such as "wipe" does not match, and
        // memcmp then never reads past either text.
        if (std::strlen(kTransitionNames[code]) == static_cast<size_t>(len) &&
            std::memcmp(kTransitionNames[code], text, static_cast<size_t>(len)) == 0) {
            *out = code;
            return 0;
        }
    }
    return 1;
}

// The reverse of extractTransFromORN: code 3 becomes "wipe left", while a code outside the table,
// such as 40, stays an integer. Both forms read back as the same code.
DataPtr createTransForORN(int code) {
    if (code >= 0 && code < kTransitionCount) return KvMakeStrData(-1, kTransitionNames[code]);
    return KvMakeIntData(code);
}

int KvUnitsToDots(double value, int, int dpu) {
    // Fractions of a dot are dropped toward zero: 1.5 units at 75 dots a unit is 112.5 and gives
    // 112. Converting back with KvDotsToUnits then gives about 1.493, not 1.5.
    const double d = std::trunc(value * dpu);
    // The value is limited while still a double, because converting one outside the range of int
    // is undefined.
    return static_cast<int>(std::clamp(d, -2147483647.0, 2147483647.0));
}

double KvDotsToUnits(int dots, int, int dpu) {
    // A zero resolution gives 0.0 instead of a division by zero.
    return dpu ? static_cast<double>(dots) / dpu : 0.0;
}

// ---- widgets

void KvGetSizeOfWidget(void* widget, int* width, int* height) {
    int w = 0, h = 0;
    // A widget without a pixmap, as when there is no server, is measured from its window record in
    // window units. An unknown widget comes out as 0 by 0.
    if (!ownPixmap(widget, &w, &h)) {
        const kvs::WindowRec* r = kvs::window(winOf(widget));
        if (r) {
            w = kvs::unitsToPixelsX(r->desc.w);
            h = kvs::unitsToPixelsY(r->desc.h);
        }
    }
    if (width) *width = w;
    if (height) *height = h;
}

void KvGetPosOfWidget(void*, int* x, int* y) {
    if (x) *x = st().posX;
    if (y) *y = st().posY;
}

// The handle is the window's number, the same one HandleDataFromWidgetPointer returns. A closed
// window gives null even if its record is still there.
void* WidgetPointerFromHandleData(DataPtr handle) {
    if (!handle || !KvIsInt(handle)) return nullptr;
    const kvs::WindowRec* r = kvs::window(static_cast<int>(KvIntFromDataPtr(handle)));
    return r && r->open ? const_cast<kvs::WindowRec*>(r) : nullptr;
}

DataPtr HandleDataFromWidgetPointer(void* widget) {
    return KvMakeIntData(winOf(widget));
}

namespace {
void* makeWidget(int wUnits, int hUnits, const char* title) {
    KvWinDesc d{};
    d.flags = KV_WF_UNMAPPED;
    // The limits keep the size positive and within a short, the type of the descriptor's fields.
    d.w = static_cast<short>(std::clamp(wUnits, 1, 32000));
    d.h = static_cast<short>(std::clamp(hUnits, 1, 32000));
    d.title = title;
    short id = 0;
    void* shell = nullptr;
    // The window number TmCreate fills in is dropped; winOf finds it again from the shell when
    // needed.
    return TmCreate(&id, &shell, &d) == 0 ? shell : nullptr;
}
}  // namespace

void* createDummyWidget(void) {
    rec("createDummyWidget", {});
    return makeWidget(1, 1, "dummy");
}

void* createDummyPixmapWidget(int width, int height) {
    rec("createDummyPixmapWidget", {width, height});
    // The size is in pixels and windows are made in window units: the most units that still
    // give that many pixels.
    int xn, xd, yn, yd;
    kvs::displayDots(&xn, &xd, &yn, &yd);
    // Multiplying before dividing keeps the precision, and the 64-bit type keeps the product of a
    // large width from overflowing. The result is clamped before it is narrowed to int.
    const long long w = static_cast<long long>(std::max(width, 1)) * xn / xd;
    const long long h = static_cast<long long>(std::max(height, 1)) * yn / yd;
    return makeWidget(static_cast<int>(std::clamp(w, 1LL, 32000LL)),
                      static_cast<int>(std::clamp(h, 1LL, 32000LL)), "pixmap");
}

DataPtr gJavaGetImageFromPixmap(void* widget, PID task, int x, int y, int width, int height) {
    rec("gJavaGetImageFromPixmap", {winOf(widget), x, y, width, height});
    (void)task;
    // A failure asked for here stops the call before create_inset_image is recorded; otherwise the
    // record holds both calls.
    if (consumeFailure("image")) return nullptr;
    // The widget's pixels as the host keeps an inset's image: a copy of its pixmap.
    return KvMakeInsetImageData(create_inset_image(widget, 0, 0, width - 1, height - 1, 0));
}

void KvDestroyWidget(void* widget) {
    rec("KvDestroyWidget", {winOf(widget)});
    if (int id = winOf(widget)) TmTerm(id);
}

void convMilsToPix(int* x, int* y) {
    if (x) *x = kvs::unitsToPixelsX(*x);
    if (y) *y = kvs::unitsToPixelsY(*y);
}

// ---- kept images

KvInsetImage* create_inset_image(void* widget, int x0, int y0, int x1, int y1, int kind) {
    rec("create_inset_image", {x0, y0, x1, y1, kind});
    if (consumeFailure("image")) return nullptr;
    // The map covers the whole widget, and the rectangle is just noted in the image. Creation can
    // therefore be made to fail under two kinds, "image" above and "temp" here.
    Map* m = newMap(widget, "temp", nullptr);
    if (!m) return nullptr;
    auto* im = new KvInsetImage{};
    im->pixmap = m;
    im->x0 = x0;
    im->y0 = y0;
    im->x1 = x1;
    im->y1 = y1;
    st().images.insert(im);
    return im;
}

KvInsetImage* extractInsetImageFromDataPtr(DataPtr value) {
    if (!value || !KvIsBinary(value)) return nullptr;
    // The value is the tag followed by the bytes of a pointer, 16 bytes where pointers take 8, and
    // any other length is refused before the content is read.
    if (KvStrLenFromDataPtr(value) != static_cast<long>(sizeof kImageTag + sizeof(void*))) return nullptr;
    const char* b = KvStrPtrFromDataPtr(value);
    if (std::memcmp(b, kImageTag, sizeof kImageTag) != 0) return nullptr;
    KvInsetImage* im = nullptr;
    std::memcpy(&im, b + sizeof kImageTag, sizeof im);
    // The pointer is checked against the known images before anyone follows it, so a value that
    // outlives a reset yields null.
    return st().images.count(im) ? im : nullptr;
}

DataPtr KvMakeInsetImageData(KvInsetImage* image) {
    if (!image) return nullptr;
    // The image joins the set if it was not there yet, and from then on a reset deletes it, so it
    // has to come from new and must not be deleted elsewhere.
    st().images.insert(image);
    char b[sizeof kImageTag + sizeof(void*)];
    std::memcpy(b, kImageTag, sizeof kImageTag);
    std::memcpy(b + sizeof kImageTag, &image, sizeof image);
    return KvMakeBinaryData(sizeof b, b);
}

// ---- the scratch map

void* KvGetScratchMap(void* map) {
    rec("KvGetScratchMap", {map != nullptr});
    Map* previous = st().scratch;
    // Despite the name this also sets the current scratch map, and returns the one before so that
    // a caller can restore it. Null or an unknown map leaves no current one.
    st().scratch = mapOf(map);
    return previous;
}

void* KvLoadScratchMap(void* widget) {
    rec("KvLoadScratchMap", {winOf(widget)});
    Map* m = newMap(widget, "scratch", nullptr);
    if (!m) return nullptr;
    // The old map is freed only once the new one exists, so a failed creation leaves the previous
    // scratch map and the drawing target as they were.
    freeMap(st().ownScratch);
    st().ownScratch = st().scratch = m;
    target(widget, m);
    return m;
}

void KvLoadTempPixMap(void* widget, void* pixmap) {
    rec("KvLoadTempPixMap", {winOf(widget)});
    target(widget, mapOf(pixmap));
}

void KvSetDrawableOfWidget(void* widget, void* map) {
    rec("KvSetDrawableOfWidget", {winOf(widget)});
    // Drawing goes back to the widget even if the map is null or unknown; only the copy depends on
    // it.
    target(widget, nullptr);
    if (Map* m = mapOf(map)) copyToWidget(widget, m, 0, 0, m->w - 1, m->h - 1, 0, 0);
}

void KvSlideshow(void* widget, int x0, int y0, int x1, int y1, int style, int throttle) {
    rec(kvs::KvSlideshowCall{.x0 = x0, .y0 = y0, .x1 = x1, .y1 = y1, .style = style, .throttle = throttle});
    // The picture appears in one copy; style and throttle are recorded but have no effect on it.
    copyToWidget(widget, st().scratch, x0, y0, x1, y1, 0, 0);
}

// ---- build steps

int KvCreateBackUpPixmap(void* widget, int x0, int y0, int x1, int y1, void* pixmap) {
    rec("KvCreateBackUpPixmap", {x0, y0, x1, y1, pixmap != nullptr});
    // The given map is the source if it is known, otherwise the widget is. The whole area is
    // copied; the rectangle is only recorded.
    Map* m = newMap(widget, "backup", mapOf(pixmap));
    if (!m) return 1;
    freeMap(st().backup);
    st().backup = m;
    return 0;
}

void KvLoadBackUpPixmap(void* widget) {
    rec("KvLoadBackUpPixmap", {});
    target(widget, st().backup);
}

void KvDestroyBackUpPixmap(void* widget, int kept) {
    rec("KvDestroyBackUpPixmap", {kept});
    // The target is taken off the backup before it is freed, so that later drawing does not go to
    // a pixmap that no longer exists. The dim map belongs to the same step and goes with it.
    target(widget, nullptr);
    freeMap(st().backup);
    freeMap(st().dim);
    st().backup = st().dim = nullptr;
}

void* create_dimbullet_pmap(void* widget, KvInsetImage* image, int x0, int y0, int x1, int y1) {
    rec("create_dimbullet_pmap", {x0, y0, x1, y1});
    Map* m = newMap(widget, "dim", image ? mapOf(image->pixmap) : nullptr);
    if (m) {
        freeMap(st().dim);
        st().dim = m;
    }
    return m;
}

void KvLoadDimPixmap(void* widget, void* map, int width, int height) {
    rec("KvLoadDimPixmap", {width, height});
    // An unknown map leaves the current target in place, unlike KvLoadTempPixMap, which falls back
    // to the widget.
    if (Map* m = mapOf(map)) target(widget, m);
}

void* create_flyin_pmap(void* widget, KvInsetImage* image, int x0, int y0, int x1, int y1) {
    rec("create_flyin_pmap", {x0, y0, x1, y1});
    // The source is the image's map if there is an image, otherwise the step's backup; where that
    // is missing, newMap copies the widget.
    Map* m = newMap(widget, "flyin", image ? mapOf(image->pixmap) : st().backup);
    if (m) {
        freeMap(st().ownFlyIn);
        st().ownFlyIn = st().flyIn = m;
    }
    return m;
}

void* KvCreateFlyInMap(void* widget, int width, int height) {
    rec("KvCreateFlyInMap", {width, height});
    Map* m = newMap(widget, "flyin", st().backup);
    if (m) {
        freeMap(st().ownFlyIn);
        st().ownFlyIn = st().flyIn = m;
    }
    return m;
}

int KvLoadFlyInMap(void* widget, void* map, int width, int height) {
    rec("KvLoadFlyInMap", {width, height});
    Map* m = mapOf(map);
    if (!m) return 1;
    // This may be a map that another call made. It becomes current without becoming owned, so
    // KvDestroyFlyInMap will not free it.
    st().flyIn = m;
    target(widget, m);
    return 0;
}

void KvDestroyFlyInMap(void* widget, int kept) {
    rec("KvDestroyFlyInMap", {kept});
    target(widget, nullptr);
    // The comparison has to come before the own map is freed and cleared. A current map that is
    // not the step's own stays current.
    if (st().flyIn == st().ownFlyIn) st().flyIn = nullptr;
    freeMap(st().ownFlyIn);
    st().ownFlyIn = nullptr;
}

void KvBackUpToScreen(void* widget, int x0, int y0, int x1, int y1) {
    rec("KvBackUpToScreen", {x0, y0, x1, y1});
    target(widget, nullptr);
    // The build step's backup comes first, and the map given to KvGetBackMap serves when there is
    // none. With neither, nothing is copied.
    copyToWidget(widget, st().backup ? st().backup : st().shownBackup, x0, y0, x1, y1, 0, 0);
}

int KvCreateFinalPmap(int x0, int y0, int x1, int y1) {
    rec("KvCreateFinalPmap", {x0, y0, x1, y1});
    // No map is made: the result is 1 only when a test asked for "final" to fail.
    return consumeFailure("final") ? 1 : 0;
}

void KvDestroyFinalPmap(void) {
    rec("KvDestroyFinalPmap", {});
}

void KvAnimateObject(void* widget, int style, int throttle, int sx, int sy, int width, int height, int x0,
                     int y0, int x1, int y1) {
    rec(kvs::KvAnimateObjectCall{.style = style,
                                 .throttle = throttle,
                                 .sx = sx,
                                 .sy = sy,
                                 .width = width,
                                 .height = height,
                                 .x0 = x0,
                                 .y0 = y0,
                                 .x1 = x1,
                                 .y1 = y1});
    target(widget, nullptr);
    // The unit comes up from below the rectangle in four frames, the background put back
    // under each, and lands in place.
    State& s = st();
    // Only the frames of the latest animation are kept.
    s.frames.clear();
    const Map* back = s.backup ? s.backup : s.shownBackup;
    const int rise = y1 - y0 + 1;
    for (int f = 3; f >= 0; --f) {
        // For a rectangle from row 10 to row 49 the rise is 40, so the offsets are 30, 20, 10 and
        // 0.
        const int dy = rise * f / 4;
        if (back) copyToWidget(widget, back, x0, y0, x1, y1, 0, 0);
        // The source loses as many rows at the bottom as the unit is shifted down, so nothing is
        // painted below y1: at offset 30, rows 10 to 19 land on rows 40 to 49.
        copyToWidget(widget, s.flyIn, x0, y0, x1, y1 - dy, 0, dy);
        s.frames.emplace_back(x0, y0 + dy);
    }
}

void KvGetBackMap(void* pixmap) {
    rec("KvGetBackMap", {pixmap != nullptr});
    // The map is only referred to, not owned, and KvDestroyBackUpPixmap does not free it through
    // this pointer.
    st().shownBackup = mapOf(pixmap);
}

void KvGetFlyInMap(void* map) {
    rec("KvGetFlyInMap", {map != nullptr});
    st().flyIn = mapOf(map);
}

// ---- the home directory

const char* PellVantorDir(void) {
    // The text belongs to the state, so the pointer holds only until setHomeDir or a reset changes
    // it.
    return st().home.c_str();
}

}  // extern "C"
