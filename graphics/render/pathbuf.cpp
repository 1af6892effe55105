// The path buffer, its primitives and the host drawing calls they end in.
#include "render/pathbuf.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "core/colormaps.h"
#include "core/memory.h"
#include "core/shapes.h"
#include "core/things.h"
#include "render/drawstate.h"
#include "render/render.h"

// The host's records are the library's own, field for field; they are handed over as they are.
static_assert(sizeof(KvPoint) == sizeof(GPoint) && offsetof(KvPoint, y) == offsetof(GPoint, y));
// GrPolyline and gImage cast pointers between these pairs of types. A field added or moved on one
// side alone should stop the build here and not reach the host as garbled data.
static_assert(sizeof(KvPath) == sizeof(Path) && offsetof(KvPath, nctl) == offsetof(Path, nctl) &&
              offsetof(KvPath, pts) == offsetof(Path, pts) && offsetof(KvPath, ctl) == offsetof(Path, ctl));
static_assert(sizeof(KvClipList) == sizeof(ClipMask) &&
              offsetof(KvClipList, count) == offsetof(ClipMask, npaths));
static_assert(sizeof(KvColorEntry) == sizeof(CmapEntry) &&
              offsetof(KvColorEntry, cyan) == offsetof(CmapEntry, cyan) &&
              offsetof(KvColorEntry, name) == offsetof(CmapEntry, name));
static_assert(sizeof(KvColorMap) == sizeof(Cmap) && offsetof(KvColorMap, entries) == offsetof(Cmap, entries));
static_assert(sizeof(KvPathAttr) == sizeof(PathAttr) &&
              offsetof(KvPathAttr, lineFore) == offsetof(PathAttr, lineFore) &&
              offsetof(KvPathAttr, shadowKind) == offsetof(PathAttr, shadowKind) &&
              offsetof(KvPathAttr, lineStyle) == offsetof(PathAttr, lineStyle) &&
              offsetof(KvPathAttr, rasterOp) == offsetof(PathAttr, rasterOp) &&
              offsetof(KvPathAttr, pathFlags) == offsetof(PathAttr, pathFlags));
// An image body corresponds to the tail of ImageData that begins at height, so the offsets are
// compared relative to that field.
static_assert(offsetof(ImageData, javaimages) - offsetof(ImageData, height) ==
                  offsetof(KvImageBody, javaimages) &&
              offsetof(ImageData, pixels) - offsetof(ImageData, height) == offsetof(KvImageBody, pixels));

namespace {

// A subpath number past this is a caller's fault, never a drawing: refused rather than grown.
constexpr int kMaxSubpaths = 1 << 16;
constexpr int kGrowStep = 256;

// Finds subpath s, enlarging the table when s lies past its end: with 2 entries and s = 4 it grows
// to 5 and entries 2 to 4 are cleared. The clearing matters, since room reads a null array and a
// zero capacity as an empty subpath. Growth can move the table, so an entry pointer obtained
// earlier must not be used after a call with a higher number. Null means a refused number or no
// memory, and the old table is then still in place.
PathEntry* entryOf(GFX* gfx, int s) {
    if (s < 0 || s >= kMaxSubpaths) return nullptr;
    if (s >= gfx->scratchPathCount || !gfx->scratchPath) {
        const int old = gfx->scratchPath ? gfx->scratchPathCount : 0;
        auto* e = static_cast<PathEntry*>(regloc(gfx, gfx->scratchPath, sizeof(PathEntry) * (s + 1)));
        if (!e) return nullptr;
        std::memset(e + old, 0, sizeof(PathEntry) * (s + 1 - old));
        gfx->scratchPath = e;
        gfx->scratchPathCount = s + 1;
    }
    return &gfx->scratchPath[s];
}

// Room for one more element: capacity raised by 256 once count + 1 reaches it.
bool room(GFX* gfx, GPoint** arr, int32_t* cap, int count) {
    // One slot is kept spare: an array of 256 grows to 512 when it holds 255 elements, not when it
    // is full.
    if (count + 1 < *cap && *arr) return true;
    const int64_t want = static_cast<int64_t>(*cap) + kGrowStep;
    // Bounds the size in bytes and not just the count, so neither the product nor the 32-bit
    // capacity can overflow.
    if (want > INT32_MAX / static_cast<int64_t>(sizeof(GPoint))) return false;
    auto* p = static_cast<GPoint*>(regloc(gfx, *arr, sizeof(GPoint) * static_cast<size_t>(want)));
    if (!p) return false;
    *arr = p;
    *cap = static_cast<int32_t>(want);
    return true;
}

// At least n points and controls in subpath 0, for the builders that write it in place.
PathEntry* roomFor0(GFX* gfx, int n) {
    PathEntry* e = entryOf(gfx, 0);
    if (!e) return nullptr;
    // Passing the capacity as the count makes room's first test fail, so each turn adds 256: from
    // 0, a need of 300 takes two turns and ends at 512.
    while (e->ptCap < n)
        if (!room(gfx, &e->path.pts, &e->ptCap, e->ptCap)) return nullptr;
    while (e->ctlCap < n)
        if (!room(gfx, &e->path.ctl, &e->ctlCap, e->ctlCap)) return nullptr;
    // The builders write their points without append, which would otherwise raise pathUsed. At 0,
    // gRenderPath and gResetCounter would both pass over subpath 0.
    if (gfx->pathUsed < 1) gfx->pathUsed = 1;
    return e;
}

// Room for the point and for its control is secured before either is written, so a failure leaves
// both counts as they were and points and controls stay paired.
bool append(GFX* gfx, int s, int x, int y, const GPoint* ctl) {
    PathEntry* e = entryOf(gfx, s);
    if (!e) return false;
    if (!room(gfx, &e->path.pts, &e->ptCap, e->path.npts)) return false;
    if (ctl && !room(gfx, &e->path.ctl, &e->ctlCap, e->path.nctl)) return false;
    if (s >= gfx->pathUsed) gfx->pathUsed = s + 1;
    // A negative coordinate is lowered by one device pixel less one unit, so that it lands on
    // the same pixel as its mirror image.
    if (x < 0)
        x = static_cast<int>(std::max<int64_t>(INT32_MIN, static_cast<int64_t>(x) - (gfx->dotWholeX - 1)));
    if (y < 0)
        y = static_cast<int>(std::max<int64_t>(INT32_MIN, static_cast<int64_t>(y) - (gfx->dotWholeY - 1)));
    e->path.pts[e->path.npts++] = GPoint{x, y};
    // The control point is stored as given, without the shift that negative path points get.
    if (ctl) e->path.ctl[e->path.nctl++] = *ctl;
    return true;
}

bool canDraw(GFX* gfx) {
    return gfx->shell || TmAmSE;
}

}  // namespace

// The clip's corners are inclusive, so the width is one more than their difference: 10 to 19 gives
// 10. The sum is taken in 64 bits and held at the int limit for a very large clip.
void gClipXYWH(GFX* gfx, int out[4]) {
    const GRect& c = gfx->clipRect;
    out[0] = c.x0;
    out[1] = c.y0;
    out[2] = grClamp32(static_cast<int64_t>(c.x1) - c.x0 + 1);
    out[3] = grClamp32(static_cast<int64_t>(c.y1) - c.y0 + 1);
}

// Asking for a subpath can itself enlarge the table, so a pointer from an earlier call may no
// longer hold after this one.
Path* gPathOf(GFX* gfx, int s) {
    PathEntry* e = entryOf(gfx, s);
    return e ? &e->path : nullptr;
}

// Mode 0 adds the point, mode 2 draws without adding it, and any other mode does both. Drawing
// takes in all used subpaths, not just s, and empties them. A result of 0 means that the point was
// not stored; the drawing asked for still takes place.
int gLine(GFX* gfx, int s, int x, int y, int mode) {
    int ok = 1;
    if (mode != 2 && !append(gfx, s, x, y, nullptr)) ok = 0;
    if (mode != 0) gDrawPath(gfx, 0);
    return ok;
}

int gCurve(GFX* gfx, int s, int x, int y, int cx, int cy, int mode) {
    int ok = 1;
    const GPoint c{cx, cy};
    if (mode != 2 && !append(gfx, s, x, y, &c)) ok = 0;
    if (mode != 0) gDrawPath(gfx, 0);
    return ok;
}

// seg holds four points as pairs of ints: start, first control, second control, end. Each end is
// stored with the control beside it, so the start goes with seg[2], seg[3] and the end with
// seg[4], seg[5]. With mode 2 neither is added and the buffer is drawn as it stands.
void drawBezier(GFX* gfx, int s, int, int, const int* seg, int mode) {
    if (mode != 2) gCurve(gfx, s, seg[0], seg[1], seg[2], seg[3], 0);
    gCurve(gfx, s, seg[6], seg[7], seg[4], seg[5], mode);
}

// This is the Bernstein polynomial of degree n. For i = 1, n = 3 and t = 0.5 the coefficient is 3
// and the result 3 × 0.5 × 0.25 = 0.375. An index outside 0 to n counts as 0.
double blendingFunc(int, int i, int n, double t) {
    if (i < 0 || n < 0 || i > n) return 0.0;
    // The binomial in floating point: integer factorials overflow past n = 12.
    double c = 1.0;
    for (int k = 1; k <= i; ++k) c = c * (n - i + k) / k;
    return c * std::pow(t, i) * std::pow(1.0 - t, n - i);
}

void gRect(GFX* gfx, const GPoint* corners, int rx, int ry) {
    GPoint P[5];
    // The copy has to come before roomFor0, which may move the array that corners points into.
    std::memcpy(P, corners, sizeof P);  // the corners are usually subpath 0's own points
    PathEntry* e = roomFor0(gfx, RECT_PATH_ROOM);
    if (!e) return;
    rectToPath(gfx, P, rx, ry, &e->path);
    if (rx == 0 && ry == 0)
        gLine(gfx, 0, 0, 0, 2);
    else
        gCurve(gfx, 0, 0, 0, 0, 0, 2);
}

// Builds the arc in subpath 0 and draws it. If the builder yields no points, the buffer is reset
// instead, because roomFor0 has already counted subpath 0 as used.
void gArc(GFX* gfx, const GPoint* corners, int start, int end, int closed) {
    GPoint P[5];
    std::memcpy(P, corners, sizeof P);
    PathEntry* e = roomFor0(gfx, 4 * ELL_PATH_ROOM);
    if (!e) return;
    ellToPath(gfx, P, start, end, closed, &e->path);
    if (e->path.npts > 0)
        gCurve(gfx, 0, 0, 0, 0, 0, 2);
    else
        gResetCounter(gfx);
}

void gRPoly(GFX* gfx, const GPoint* corners, int start, int sides) {
    GPoint P[5];
    std::memcpy(P, corners, sizeof P);
    PathEntry* e = roomFor0(gfx, grRpolySides(sides) + 2);
    if (!e) return;
    rpolyToPath(gfx, P, start, sides, &e->path);
    // The edges are straight, and a control count left in the entry would go to the host along
    // with the points.
    e->path.nctl = 0;
    if (e->path.npts > 0)
        gLine(gfx, 0, 0, 0, 2);
    else
        gResetCounter(gfx);
}

// gRenderPath leaves the buffer as it is, so it can be called alone to draw the same path again;
// here the points are given up afterwards.
void gDrawPath(GFX* gfx, int segmented) {
    gRenderPath(gfx, segmented);
    gResetCounter(gfx);
}

// Only the counts go back to zero. The arrays and their capacities stay for the next path, which
// saves allocating them anew.
void gResetCounter(GFX* gfx) {
    for (int i = 0; gfx->scratchPath && i < gfx->pathUsed && i < gfx->scratchPathCount; ++i)
        gfx->scratchPath[i].path.npts = gfx->scratchPath[i].path.nctl = 0;
    gfx->pathUsed = 0;
}

void gResetClipPath(GFX* gfx) {
    ClipMask* m = gfx->pendingClip;
    if (!m) return;
    // The point arrays go first, since their addresses are held in the paths array freed next.
    // Clearing pendingClip at the end makes a second call do nothing.
    for (int i = 0; m->paths && i < m->npaths; ++i) gfree(gfx, m->paths[i].pts);
    gfree(gfx, m->paths);
    gfree(gfx, m);
    gfx->pendingClip = nullptr;
}

void gRenderPath(GFX* gfx, int segmented) {
    if (!canDraw(gfx)) return;
    // Pending state is applied before the clip is read and anything is drawn.
    if (gfx->optionFlags & RB_STATE_CHANGED) gsetWin(gfx, 0);
    int clip[4];
    gClipXYWH(gfx, clip);
    const int used = gfx->scratchPath ? std::min(gfx->pathUsed, gfx->scratchPathCount) : 0;
    // Segmented drawing sends each piece as a polyline of its own, without the pending clip list,
    // markers or arrows.
    if (segmented) {
        for (int s = 0; s < used; ++s) {
            const Path& p = gfx->scratchPath[s].path;
            if (p.nctl > 0) {
                // A curve piece is a pair of points with their controls, as drawBezier stores
                // them, so the step is 2 and four points give two curves. Straight pieces share
                // their ends, so four points give three lines.
                for (int i = 0; i + 1 < p.npts && i + 1 < p.nctl; i += 2) {
                    Path one{2, 2, p.pts + i, p.ctl + i};
                    GrPolyline(gfx, 1, &gfx->pathAttr, &one, clip, nullptr);
                }
            } else {
                for (int i = 1; i < p.npts; ++i) {
                    Path one{2, 0, p.pts + i - 1, nullptr};
                    GrPolyline(gfx, 1, &gfx->pathAttr, &one, clip, nullptr);
                }
            }
        }
        return;
    }
    // The paths are handed over as views of the buffer; a pending clip list goes without its
    // control points.
    Path* views = used > 0 ? static_cast<Path*>(gloc(gfx, sizeof(Path) * used)) : nullptr;
    if (used > 0 && !views) return;
    bool anyPoint = false;
    // Only the path headers are copied; the views still point at the buffer's own arrays.
    for (int s = 0; s < used; ++s) {
        views[s] = gfx->scratchPath[s].path;
        if (views[s].npts > 0) anyPoint = true;
    }
    ClipMask copy{nullptr, 0};
    const ClipMask* mask = nullptr;
    if (gfx->pendingClip && gfx->pendingClip->npaths > 0 && gfx->pendingClip->paths) {
        copy.npaths = gfx->pendingClip->npaths;
        copy.paths = static_cast<Path*>(gloc(gfx, sizeof(Path) * copy.npaths));
        if (copy.paths) {
            for (int i = 0; i < copy.npaths; ++i)
                copy.paths[i] =
                    Path{gfx->pendingClip->paths[i].npts, 0, gfx->pendingClip->paths[i].pts, nullptr};
            mask = &copy;
        }
    }
    GrPolyline(gfx, used, &gfx->pathAttr, views, clip, mask);
    // Markers and arrows follow the path and so lie on top of it. An arrow also needs two points
    // in the first subpath, as a single one gives no direction.
    if (anyPoint) {
        if (gfx->drawAttr.joinSymbol != 0) gMarker(gfx);
        if (used > 0 && views[0].npts >= 2 && (gfx->drawAttr.firstSymbol || gfx->drawAttr.finalSymbol))
            gArrow(gfx);
    }
    // This releases the copied headers alone; the points still belong to the scratch buffer and to
    // the pending clip.
    gfree(gfx, copy.paths);
    gfree(gfx, views);
}

// A thin client is sent the path in addition to the host, not in its place, and its call takes no
// clip mask.
void GrPolyline(GFX* gfx, int n, const PathAttr* rec, const Path* paths, const int* clip,
                const ClipMask* mask) {
    if (gfx->stateFlags & RC_THIN_CLIENT) gJavaPolyline(gfx, n, rec, paths, clip);
    TmPolyline(gfx->shell, n, reinterpret_cast<const KvPathAttr*>(rec),
               reinterpret_cast<const KvPath*>(paths), clip, reinterpret_cast<const KvClipList*>(mask));
}

// The Java call takes the zoom as a ratio, so unit zoom is 1.0, while KvPutImage takes the raw
// zoom numbers.
void gImage(GFX* gfx, const int* box, const KvImageBody* image, const void* typeData, const Cmap* map) {
    if (!canDraw(gfx)) return;
    if (gfx->optionFlags & RB_STATE_CHANGED) gsetWin(gfx, 0);
    int clip[4];
    gClipXYWH(gfx, clip);
    if (gfx->stateFlags & RC_THIN_CLIENT)
        gJavaPutImage(gfx, box, image, &gfx->pathAttr, typeData, gfx->zoomX / double{GE_ZOOM_ONE},
                      gfx->zoomY / double{GE_ZOOM_ONE}, map, clip);
    KvPutImage(gfx->shell, gfx->pid, box, image, reinterpret_cast<const KvPathAttr*>(&gfx->pathAttr),
               typeData, gfx->zoomX, gfx->zoomY, reinterpret_cast<const KvColorMap*>(map), clip);
}

// Unlike the path and image calls, text needs a shell even when TmAmSE is set. The row drawing is
// a hook, and without it nothing is drawn.
void gText(GFX* gfx, const int* pt, const char* text, int length) {
    if (!gfx->shell) return;
    if (gfx->optionFlags & RB_STATE_CHANGED) gsetWin(gfx, 0);
    if (geTextDrawRows.drawString)
        geTextDrawRows.drawString(gfx, pt, text, length, &gfx->drawAttr,
                                  (gfx->optionFlags & RB_BLACK_ONLY) ? 1 : 0);
}

// Returns 1 when an image was obtained and 0 for a rectangle with no width or height, for no
// shell, or when no pixels came back. mapIndex is not written on those 0 returns.
int gDigitize(GFX* gfx, const int* rect, KvImageBody* image, int* mapIndex) {
    if (rect[0] == rect[2] || rect[1] == rect[3]) return 0;
    if (!gfx->shell) return 0;
    gSetHourglass(gfx);
    Cmap map{0, nullptr};
    const int color = gfx->tool == TOOL_MONO_DIGITIZER ? 0 : 1;
    // The host is asked only if the Java side did not supply the image; both fill the same image
    // and map, so the steps below need not know the source.
    if (!gJavaGetImage(gfx, color, image, &map))
        TmGetImage2(gfx->shell, gfx->pid, rect, color, image, reinterpret_cast<KvColorMap*>(&map));
    if (!image->pixels) return 0;
    // A monochrome image uses map index 0 and its returned map is not loaded; a colour image has
    // its map loaded, which yields the index.
    if (color == 0) {
        *mapIndex = 0;
        return 1;
    }
    loadCmap(gfx, &map, mapIndex);
    return 1;
}
