// The frame of every preset shape: the prologue that takes the thing's first path into the
// shape's own upright frame, the index of the 204 numbers, and the epilogue that maps the
// built outline back onto the page, draws it and lays out the attached text box.
#include "render/presetframe.h"

#include <array>
#include <cmath>
#include <cstring>

#include "core/memory.h"
#include "core/shapes.h"
#include "render/drawstate.h"
#include "kv/drawing.h"
#include "render/mapping.h"
#include "render/pathbuf.h"
#include "render/scaledraw.h"

namespace {

GPoint apply(const TransMatrix& m, double x, double y) {
    return GPoint{grTrunc32(m.sx * x + m.shx * y + m.tx), grTrunc32(m.shy * x + m.sy * y + m.ty)};
}

// The length of a frame edge on the page, so that the frame keeps the thing's proportions
// whatever its rotation or the zoom of the drawing copy's boxes.
int edgeLength(const GPoint& a, const GPoint& b) {
    const double l = std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
    return grTrunc32(std::round(l));
}

void mapAll(SShape& s, const TransMatrix& fwd) {
    for (int i = 0; s.list && i < s.n; ++i) {
        Path& p = s.list[i];
        for (int k = 0; p.pts && k < p.npts; ++k) p.pts[k] = apply(fwd, p.pts[k].x, p.pts[k].y);
        for (int k = 0; p.ctl && k < p.nctl; ++k) p.ctl[k] = apply(fwd, p.ctl[k].x, p.ctl[k].y);
    }
}

constexpr std::array<SShapeBuild, SSHAPE_COUNT> makeTable() {
    std::array<SShapeBuild, SSHAPE_COUNT> t{};
    for (auto& e : t) e = grSShapeNothing;
    auto set = [&t](std::initializer_list<int> nums, SShapeBuild f) {
        for (int n : nums) t[n] = f;
    };
    auto range = [&t](int lo, int hi, SShapeBuild f) {
        for (int n = lo; n <= hi; ++n) t[n] = f;
    };
    set({0, 3, 16, 17, 18, 22, 24, 110, 111, 112, 118, 120, 128, 177, 203}, grSShapeBasic);
    range(5, 14, grSShapeBasic);
    range(42, 53, grSShapeLineCallout);
    range(179, 182, grSShapeLineCallout);
    set({54, 55}, grSShapeRibbon);
    range(56, 60, grSShapeBadge);
    range(183, 189, grSShapeCurves);
    range(67, 71, grSShapeBlockArrow);
    range(77, 84, grSShapeBlockArrow);
    set({90, 91, 92, 94, 95}, grSShapeBlockArrow);
    range(102, 106, grSShapeBlockArrow);
    range(61, 66, grSShapeSymbol);
    range(72, 75, grSShapeSymbol);
    range(85, 89, grSShapeSymbol);
    set({93, 97, 98, 99, 190}, grSShapeSymbol);
    set({23, 107, 119, 129, 178}, grSShapeOutline);
    range(113, 117, grSShapeOutline);
    range(121, 127, grSShapeOutline);
    range(131, 176, grSShapeOutline);
    range(191, 201, grSShapeButton);
    return t;
}

}  // namespace

constinit const std::array<SShapeBuild, SSHAPE_COUNT> grSShapeTable = makeTable();

void grSShapeNothing(SShape&) {}

void grSShapeFrame(SShape& s) {
    s.L = s.C[0].x;
    s.T = s.C[0].y;
    s.W = static_cast<int64_t>(s.C[1].x) - s.C[0].x;
    s.H = static_cast<int64_t>(s.C[3].y) - s.C[0].y;
    s.R = s.L + s.W;
    s.B = s.T + s.H;
    s.CX = s.L + s.W / 2;
    s.CY = s.T + s.H / 2;
    s.S = s.W < s.H ? s.W : s.H;
    s.T0 = s.C[0];
    s.T1 = s.C[2];
}

void grSShapeBuild(SShape& s) {
    // Unsigned, so that a negative number also builds nothing.
    if (static_cast<uint32_t>(s.shape) >= static_cast<uint32_t>(SSHAPE_COUNT)) return;
    grSShapeTable[s.shape](s);
}

void grSShapeRelease(SShape& s) {
    for (int i = 0; s.list && i < s.n; ++i) {
        gfree(s.gfx, s.list[i].pts);
        gfree(s.gfx, s.list[i].ctl);
    }
    gfree(s.gfx, s.list);
    s.list = nullptr;
    s.n = 0;
}

bool grSShapeList(SShape& s, int n) {
    if (s.list) grSShapeRelease(s);
    if (n <= 0) return false;
    auto* l = static_cast<Path*>(gloc(s.gfx, sizeof(Path) * static_cast<size_t>(n)));
    if (!l) return false;
    std::memset(l, 0, sizeof(Path) * static_cast<size_t>(n));
    s.list = l;
    s.n = n;
    return true;
}

void grSShapeChainN(SShape& s, int i, const GPoint* pts, int n, const GPoint* ctl, int nc) {
    if (!s.list || i < 0 || i >= s.n || n <= 0 || !pts) return;
    Path& p = s.list[i];
    p.pts = static_cast<GPoint*>(gloc(s.gfx, sizeof(GPoint) * static_cast<size_t>(n)));
    if (!p.pts) return;
    std::memcpy(p.pts, pts, sizeof(GPoint) * static_cast<size_t>(n));
    p.npts = n;
    if (nc > 0 && ctl) {
        p.ctl = static_cast<GPoint*>(gloc(s.gfx, sizeof(GPoint) * static_cast<size_t>(nc)));
        if (!p.ctl) return;
        std::memcpy(p.ctl, ctl, sizeof(GPoint) * static_cast<size_t>(nc));
        p.nctl = nc;
    }
}

void grSShapePolyN(SShape& s, int i, const GPoint* pts, int n) {
    grSShapeChainN(s, i, pts, n, nullptr, 0);
}

void grSShapePoly(SShape& s, int i, std::initializer_list<GPoint> pts) {
    grSShapePolyN(s, i, pts.begin(), static_cast<int>(pts.size()));
}

void grSShapeEll(SShape& s, int i, const GPoint box[5], int a, int b) {
    // Angles from unchecked adjust values: outside the two turns the builder accepts, the same
    // direction within the first turn.
    auto turn = [](int v) { return v < 0 || v > 7199 ? ((v % 3600) + 3600) % 3600 : v; };
    GPoint pts[ELL_PATH_ROOM], ctl[ELL_PATH_ROOM];
    Path seg{0, 0, pts, ctl};
    ellToPath(s.gfx, box, turn(a), turn(b), 0, &seg);
    if (seg.npts < 2) return;  // a box with a zero side: an empty piece
    GPoint chain[ELL_PATH_ROOM / 2 + 1];
    int k = 0;
    for (int j = 0; j + 1 < seg.npts; j += 2) chain[k++] = pts[j];
    chain[k++] = pts[seg.npts - 1];
    grSShapeChainN(s, i, chain, k, ctl, seg.nctl);
}

void grSShapeMoveIn(SShape& s, int64_t d) {
    GPoint* C = s.C;
    C[0] = grSPt(C[0].x + d, C[0].y + d);
    C[1] = grSPt(C[1].x - d, C[1].y + d);
    C[2] = grSPt(C[2].x - d, C[2].y - d);
    C[3] = grSPt(C[3].x + d, C[3].y - d);
    C[4] = C[0];
}

void grSShapeBox(GPoint out[5], int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    out[0] = grSPt(x0, y0);
    out[1] = grSPt(x1, y0);
    out[2] = grSPt(x1, y1);
    out[3] = grSPt(x0, y1);
    out[4] = out[0];
}

void SShapeChain::start(GPoint p) {
    n = nc = 0;
    pts[n++] = p;
}

void SShapeChain::line(GPoint p) {
    if (n == 0 || n >= ROOM) return;
    ctl[nc++] = pts[n - 1];
    ctl[nc++] = p;
    pts[n++] = p;
}

void SShapeChain::curve(GPoint c1, GPoint c2, GPoint p) {
    if (n == 0 || n >= ROOM) return;
    ctl[nc++] = c1;
    ctl[nc++] = c2;
    pts[n++] = p;
}

bool grSShapePlace(GFX* gfx, thing* t, SShape& s, GRect* text) {
    s = SShape{};
    auto* d = tData<RectData>(t);
    // The frame needs the four corners; a shorter path is drawn by the plain rectangle code.
    if (!d || t->npaths < 1 || !t->paths || !t->paths[0].pts || t->paths[0].npts < 4) return false;
    const GPoint* p = t->paths[0].pts;
    TransMatrix fwd{1, 0, 0, 1, 0, 0}, inv{0, 0, 0, 0, 0, 0};
    const int w = edgeLength(p[0], p[1]), h = edgeLength(p[0], p[3]);
    extract_trans(reinterpret_cast<const KvPoint*>(p), w, h, &fwd);
    // A frame with no area has no upright form; the plain rectangle code draws what is there.
    if (w <= 0 || h <= 0 || std::fabs(fwd.sx * fwd.sy - fwd.shx * fwd.shy) < 1e-12) return false;
    calculate_inverse(&fwd, &inv);

    s.gfx = gfx;
    s.t = t;
    s.shape = d->shape;
    for (int i = 0; i < 8; ++i) s.a[i + 1] = d->adjust[i];
    for (int i = 0; i < 4; ++i) s.C[i] = apply(inv, p[i].x, p[i].y);
    s.C[4] = s.C[0];
    grSShapeFrame(s);
    grSShapeBuild(s);

    mapAll(s, fwd);
    const GPoint t0 = apply(fwd, s.T0.x, s.T0.y), t1 = apply(fwd, s.T1.x, s.T1.y);
    *text = GRect{t0.x, t0.y, t1.x, t1.y};
    return true;
}

int scaleSShape(GFX* gfx, thing* t, uint32_t flags, int mode) {
    auto* d = tData<RectData>(t);
    if (!d) return 0;
    thing* tb = d->textbox;
    if (d->shape == 0 && !tb) return 0;
    // A commit builds nothing: the rectangle's own path is what gets committed.
    if (mode != 0) return 0;
    SShape s{};
    GRect text{0, 0, 0, 0};
    if (!grSShapePlace(gfx, t, s, &text)) return 0;
    if (tb && tb->type == TEXTBOX && tb->data) {
        auto* td = static_cast<TextBoxData*>(tb->data);
        const int64_t tw = static_cast<int64_t>(text.x1) - text.x0;
        if (td->width != 0) td->width = grClamp32(tw < 0 ? -tw : tw);
    }
    if (s.n <= 0 || !s.list) {
        grSShapeRelease(s);
        return 0;
    }
    subScalePoly(gfx, s.n, s.list, 0, gfx->shadowOn);
    if (t->clip) subScaleClipMask(gfx, t->clip, 0);
    // Unlike the plain rectangle, the outline keeps its arrowheads and markers.
    grSetThingAttrs(gfx, t, flags);
    gDrawPath(gfx, (t->flags & POINTEDIT) ? 1 : 0);
    gResetClipPath(gfx);
    if (tb) drawRectChildTextBox(gfx, tb, &text);
    grSShapeRelease(s);
    return 1;
}
