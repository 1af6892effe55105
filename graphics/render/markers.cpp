// Point markers and arrowheads of the path buffer.
#include "core/stateguards.h"
#include "render/markers.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/extents.h"
#include "core/pathattr.h"
#include "core/things.h"
#include "render/drawstate.h"
#include "render/pathbuf.h"
#include "render/render.h"

namespace {

// The outlines are in marker steps around the point being marked: with stepX and stepY both 2, the
// step {3, -3} at point {100, 100} lands on {106, 94}. Each list repeats its first step at the
// end, because gMarker sends the points as they stand and adds no closing point itself.
const GPoint kM1[] = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}, {-3, -3}};
const GPoint kM2[] = {{-1, -3}, {1, -3}, {1, -1}, {3, -1},  {3, 1},   {1, 1},  {1, 3},
                      {-1, 3},  {-1, 1}, {-3, 1}, {-3, -1}, {-1, -1}, {-1, -3}};
const GPoint kM3[] = {{0, -4}, {1, -1}, {4, -1},  {2, 1},   {3, 4}, {0, 2},
                      {-3, 4}, {-2, 1}, {-4, -1}, {-1, -1}, {0, -4}};
const GPoint kM4[] = {{1, -3}, {3, -1}, {3, 1}, {1, 3}, {-1, 3}, {-3, 1}, {-3, -1}, {-1, -3}, {1, -3}};
const GPoint kM5[] = {{-3, -2}, {-2, -3}, {0, -1}, {2, -3}, {3, -2}, {1, 0},  {3, 2},
                      {2, 3},   {0, 1},   {-2, 3}, {-3, 2}, {-1, 0}, {-3, -2}};
const GPoint kM6[] = {{-3, 0}, {0, -3}, {3, 0}, {0, 3}, {-3, 0}};
const GPoint kM7[] = {{-3, 3}, {3, 3}, {0, -3}, {-3, 3}};
const GPoint kM8[] = {{-4, -1}, {0, 2}, {3, -4}, {-1, 0}, {-4, -1}};
const GPoint kM9[] = {{-3, -3}, {3, -3}, {0, 3}, {-3, -3}};
const GPoint kM10[] = {{-4, -4}, {-1, -2}, {0, -4}, {1, -2}, {4, -4}, {2, -1}, {4, 0},   {2, 1},  {4, 4},
                       {1, 2},   {0, 4},   {-1, 2}, {-4, 4}, {-2, 1}, {-4, 0}, {-2, -1}, {-4, -4}};
const GPoint kM11[] = {{-4, -2}, {-3, -4}, {-1, -2}, {-1, -4}, {1, -4},  {1, -2},  {3, -4}, {4, -2}, {2, -1},
                       {4, -1},  {4, 1},   {2, 1},   {4, 2},   {3, 4},   {1, 2},   {1, 4},  {-1, 4}, {-1, 2},
                       {-3, 4},  {-4, 2},  {-2, 1},  {-4, 1},  {-4, -1}, {-2, -1}, {-4, -2}};
const GPoint kM12[] = {{-3, -1}, {-2, -2}, {-1, -1}, {-1, -3}, {1, -3}, {1, -1}, {2, -2},
                       {3, -1},  {1, 0},   {3, 1},   {2, 2},   {1, 1},  {1, 3},  {-1, 3},
                       {-1, 1},  {-2, 2},  {-3, 1},  {-1, 0},  {-3, -1}};
const GPoint kM13[] = {{-1, -1}, {-1, -2}, {-2, -3}, {2, -3}, {1, -2},  {1, -1},  {2, -1},
                       {3, -2},  {3, 2},   {2, 1},   {1, 1},  {1, 2},   {2, 3},   {-2, 3},
                       {-1, 2},  {-1, 1},  {-2, 1},  {-3, 2}, {-3, -2}, {-2, -1}, {-1, -1}};

// Takes the array by reference so that the length comes from its type. A point added to an outline
// therefore changes markerLength without a second edit.
template <size_t N>
constexpr int count(const GPoint (&)[N]) {
    return static_cast<int>(N);
}

// One saved subpath of the buffer.
struct SavedPath {
    std::vector<GPoint> pts, ctl;
};

}  // namespace

// Row order is the kind number, so a new outline goes in the same place in both tables and
// MARKER_ROWS grows with them.
const GPoint* const markerShape[MARKER_ROWS] = {kM1, kM2, kM3,  kM4,  kM5,  kM6, kM7,
                                                kM8, kM9, kM10, kM11, kM12, kM13};
const int markerLength[MARKER_ROWS] = {count(kM1),  count(kM2),  count(kM3), count(kM4), count(kM5),
                                       count(kM6),  count(kM7),  count(kM8), count(kM9), count(kM10),
                                       count(kM11), count(kM12), count(kM13)};

void gMarker(GFX* gfx) {
    Attr& st = gfx->drawAttr;
    const int m = st.joinSymbol;
    // Kinds above 13 draw nothing; so do 0 and kinds below -13, which name no row of the tables.
    if (m > MARKER_ROWS || m == 0 || m < -MARKER_ROWS) return;
    // Both signs share a row: 6 and -6 give row 5. The range check above must come first, since
    // this index is used unchecked below.
    const int row = m > 0 ? m - 1 : -m - 1;
    const int lineFore = st.lineFillFg, lineBack = st.lineFillBg, first = st.firstSymbol,
              final = st.finalSymbol, weight = st.lineWeight;
    int w = rez_line(gfx, weight);
    // The product is taken in 64 bits and the division truncates: 200 gives 15, and a width below
    // 14 gives 0.
    w = static_cast<int>(static_cast<int64_t>(w) * 75 / 1000);
    int stepX = 0, stepY = 0;
    mrkrSize(gfx, w, &stepX, &stepY);

    // The stamps draw with the system set, changed for them; it is put back afterwards so that
    // the XOR echoes drawn later keep their colours.
    const SysAttrGuard keep(gfx);
    Attr& sys = gfx->sysAttr;
    sys.drawFunction = 3;
    sys.lineFillFg = st.fillFg;
    sys.fillBg = st.fillBg;
    sys.fillIndex = 1;
    gsetSysAttrs(gfx);
    // A stamp carries no arrowheads or markers of its own.
    st.firstSymbol = st.finalSymbol = st.joinSymbol = 0;

    // Without a buffer nothing is saved, stamped or restored, and the count never runs past the
    // entries allocated.
    const int used = gfx->scratchPath ? std::min(gfx->pathUsed, gfx->scratchPathCount) : 0;
    std::vector<SavedPath> saved(static_cast<size_t>(used));
    // The points are copied because the stamps are built in the same buffer, from subpath 0 on. An
    // empty subpath keeps an empty entry here, so that index i names the same subpath when it is
    // put back.
    for (int i = 0; i < used; ++i) {
        const Path& p = gfx->scratchPath[i].path;
        if (p.pts && p.npts > 0) saved[i].pts.assign(p.pts, p.pts + p.npts);
        if (p.ctl && p.nctl > 0) saved[i].ctl.assign(p.ctl, p.ctl + p.nctl);
    }
    gResetCounter(gfx);

    const GPoint* shape = markerShape[row];
    const int len = markerLength[row];
    for (int i = 0; i < used; ++i) {
        // n is one past the last point marked. Three points with an end arrowhead give n = 2, so
        // points 0 and 1; with both arrowheads only point 1 is left. An empty subpath 0 may give n
        // = -1, which the loop simply passes over.
        int n = static_cast<int>(saved[i].pts.size()), start = 0;
        if (i == 0) {
            if (final) n -= 1;  // no marker under the end arrowhead
            if (first) start = 1;
        }
        for (int k = start; k < n; ++k) {
            const GPoint p = saved[i].pts[k];
            // Each stamp is a path of its own: the 1 sent with its last point ends it. The
            // position is worked out in 64 bits and clamped afterwards, so that a point near the
            // 32-bit limit cannot wrap.
            for (int s = 0; s < len; ++s)
                gLine(gfx, 0, grClamp32(static_cast<int64_t>(stepX) * shape[s].x + p.x),
                      grClamp32(static_cast<int64_t>(stepY) * shape[s].y + p.y), s == len - 1 ? 1 : 0);
        }
    }

    // The buffer as it was: entries only grow, so each still has room for its saved points.
    for (int i = 0; i < used; ++i) {
        PathEntry& e = gfx->scratchPath[i];
        const int np = static_cast<int>(saved[i].pts.size()), nc = static_cast<int>(saved[i].ctl.size());
        if (np > e.ptCap || nc > e.ctlCap) continue;
        if (np) std::memcpy(e.path.pts, saved[i].pts.data(), sizeof(GPoint) * np);
        if (nc) std::memcpy(e.path.ctl, saved[i].ctl.data(), sizeof(GPoint) * nc);
        // The counts are written even when they are 0, since a stamp may have left points in an
        // entry that was empty before.
        e.path.npts = np;
        e.path.nctl = nc;
    }
    gfx->pathUsed = used;

    // The marker kind stays off, unlike the colours, symbols and width, which go back to the
    // values read on entry.
    st.joinSymbol = 0;
    st.lineFillFg = lineFore;
    st.lineFillBg = lineBack;
    st.firstSymbol = first;
    st.finalSymbol = final;
    st.lineWeight = weight;
    gfx->optionFlags |= RB_STATE_CHANGED;
}

void gArrow(GFX* gfx) {
    Attr& st = gfx->drawAttr;
    const Path* p0 = gfx->pathUsed > 0 ? gPathOf(gfx, 0) : nullptr;
    if (!p0) return;
    // Both ends are worked out before anything is changed: p0 points into the buffer that
    // gResetCounter clears, and the state must still hold the symbols and the line's own settings.
    ArrowInfo startEnd{}, endEnd{};
    const int start = gCalcArrow1(gfx, p0, &st, &startEnd);
    const int end = gCalcArrow2(gfx, p0, &st, &endEnd);
    if (start == 0 && end == 0) return;
    // Solid heads in the line's colours.
    st.firstSymbol = st.finalSymbol = st.joinSymbol = 0;
    st.fillFg = st.lineFillFg;
    st.fillBg = st.lineFillBg;
    st.lineStyle = 0;
    st.lineFillStyle = 0;
    st.lineFillIndex = 5;
    // The width is raised before gsetArrowSize reads it, so a line of width 0 gets heads sized for
    // width 1.
    if (st.lineWeight <= 0) st.lineWeight = 1;
    st.fillStyle = 0;
    gfx->optionFlags |= RB_STATE_CHANGED;
    const int size = gsetArrowSize(gfx, st.lineWeight);
    // The two axes zoom separately, in double so that the product cannot overflow: a size of 180
    // at half of GE_ZOOM_ONE gives 90.
    const int sizeX = grTrunc32(static_cast<double>(size) * gfx->zoomX / GE_ZOOM_ONE);
    const int sizeY = grTrunc32(static_cast<double>(size) * gfx->zoomY / GE_ZOOM_ONE);
    gResetCounter(gfx);
    gfx->optionFlags |= RB_ARROWHEAD;
    gDrawArrow(gfx, start, sizeX, sizeY, &startEnd);
    gDrawArrow(gfx, end, sizeX, sizeY, &endEnd);
    // The record last built carries the arrowhead bit: the next primitive builds it again.
    gfx->optionFlags = (gfx->optionFlags & ~RB_ARROWHEAD) | RB_STATE_CHANGED;
}

int gDrawArrow(GFX* gfx, int kind, int sizeX, int sizeY, const ArrowInfo* end) {
    if (kind == 0 || !end) return 0;
    const int k = kind - 1;
    // A reference into the drawing state, so the choice below outlives the call. Kinds 1, 2 and 6
    // take index 5; kinds 3, 4 and 5 take 1.
    int& fill = gfx->drawAttr.fillIndex;
    if (k == 0 || k == 1)
        fill = 5;
    else if (k == 2 || k == 3)
        fill = 1;
    else
        fill = (k % 2) ? 5 : 1;
    gfx->optionFlags |= RB_STATE_CHANGED;
    GPoint mainPts[ARROW_PATH_ROOM], mainCtl[ARROW_PATH_ROOM], barPts[ARROW_PATH_ROOM],
        barCtl[ARROW_PATH_ROOM];
    // Both paths borrow the arrays above, which live only for this call; the counts are capped
    // below at their room before any point is read.
    Path outline{0, 0, mainPts, mainCtl}, bar{0, 0, barPts, barCtl};
    gCreateArrowPath(gfx, end, sizeX, sizeY, k, &outline, &bar);
    const int np = std::min<int>(outline.npts, ARROW_PATH_ROOM),
              nb = std::min<int>(bar.npts, ARROW_PATH_ROOM);
    // An outline with controls is drawn as a curve and the bar is left out. A point without a
    // control uses itself as one.
    if (outline.nctl > 0) {
        if (np >= 2) {
            for (int i = 0; i < np; ++i) {
                const GPoint c = i < outline.nctl ? mainCtl[i] : mainPts[i];
                gCurve(gfx, 0, mainPts[i].x, mainPts[i].y, c.x, c.y, 0);
            }
            gCurve(gfx, 0, 0, 0, 0, 0, 2);
        }
        return 1;
    }
    bool any = false;
    if (np >= 2) {
        for (int i = 0; i < np; ++i) gLine(gfx, 0, mainPts[i].x, mainPts[i].y, 0);
        any = true;
    }
    // The bar goes into subpath 1, so that the closing call with 2 draws it together with the
    // outline as one path. That call is made only if something was appended.
    if (nb >= 2) {
        for (int i = 0; i < nb; ++i) gLine(gfx, 1, barPts[i].x, barPts[i].y, 0);
        any = true;
    }
    if (any) gLine(gfx, 0, 0, 0, 2);
    return 1;
}
