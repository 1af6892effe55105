// Geometry in device pixels and clipping for the stand-in drawing toolkit: points to pixels,
// curves flattened, figures and segments cut to a band around the pixmap (Xlib takes 16-bit
// coordinates), and a drawing's clip rectangle and mask polygons as an X region.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>

#include "xdraw_internal.h"

namespace kvs::xdraw {

// Floors rather than rounds (-0.5 becomes -1), as clipRect does, so that points and clip agree.
// The result is not bounded: it has to be cut to a band before xp narrows it to 16 bits.
DPt toPx(const KvPoint& p) {
    return {std::floor(p.x * dotX()), std::floor(p.y * dotY())};
}

namespace {
void flattenBezier(DPt a, DPt c1, DPt c2, DPt b, std::vector<DPt>& out) {
    double len = std::hypot(c1.x - a.x, c1.y - a.y) + std::hypot(c2.x - c1.x, c2.y - c1.y) +
                 std::hypot(b.x - c2.x, b.y - c2.y);
    // About one step for 4 pixels of control polygon: a length of 100 gives 25 steps, while a tiny
    // curve still gets 2 and a huge one stops at 64.
    int n = std::clamp(static_cast<int>(len / 4), 2, 64);
    for (int i = 1; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1 - t;
        out.push_back({u * u * u * a.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * b.x,
                       u * u * u * a.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * b.y});
    }
}
}  // namespace

std::vector<DPt> subpathPoints(const KvPath& p) {
    std::vector<DPt> out;
    if (p.npts <= 0 || !p.pts) return out;
    if (p.nctl > 0 && p.ctl) {
        // With controls, the points are taken in pairs, each pair one curve whose controls have
        // the same indexes; a missing control falls back to its end point. A gap between one
        // curve's end and the next one's start becomes a straight line.
        for (int i = 0; i + 1 < p.npts; i += 2) {
            DPt a = toPx(p.pts[i]), b = toPx(p.pts[i + 1]);
            DPt c1 = i < p.nctl ? toPx(p.ctl[i]) : a;
            DPt c2 = i + 1 < p.nctl ? toPx(p.ctl[i + 1]) : b;
            if (out.empty() || out.back().x != a.x || out.back().y != a.y) out.push_back(a);
            flattenBezier(a, c1, c2, b, out);
        }
        if (p.npts % 2) out.push_back(toPx(p.pts[p.npts - 1]));
    } else {
        for (int i = 0; i < p.npts; ++i) out.push_back(toPx(p.pts[i]));
    }
    return out;
}

// Cuts against the four sides in turn, each pass feeding the next. For x0 = 0 the triangle
// (-10,0), (10,0), (10,10) becomes (0,0), (10,0), (10,10), (0,5). The last point is joined to the
// first implicitly.
std::vector<DPt> clipPolygon(std::vector<DPt> poly, double x0, double y0, double x1, double y1) {
    auto clipEdge = [](const std::vector<DPt>& in, auto inside, auto cross) {
        std::vector<DPt> out;
        for (size_t i = 0; i < in.size(); ++i) {
            DPt a = in[i], b = in[(i + 1) % in.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia) out.push_back(a);
            // cross runs only when the two ends lie on different sides of the edge, so atX and atY
            // do not divide by zero.
            if (ia != ib) out.push_back(cross(a, b));
        }
        return out;
    };
    auto atX = [](DPt a, DPt b, double x) { return DPt{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    auto atY = [](DPt a, DPt b, double y) { return DPt{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    if (poly.empty()) return poly;
    poly = clipEdge(
        poly, [&](DPt p) { return p.x >= x0; }, [&](DPt a, DPt b) { return atX(a, b, x0); });
    if (poly.empty()) return poly;
    poly = clipEdge(
        poly, [&](DPt p) { return p.x <= x1; }, [&](DPt a, DPt b) { return atX(a, b, x1); });
    if (poly.empty()) return poly;
    poly = clipEdge(
        poly, [&](DPt p) { return p.y >= y0; }, [&](DPt a, DPt b) { return atY(a, b, y0); });
    if (poly.empty()) return poly;
    return clipEdge(
        poly, [&](DPt p) { return p.y <= y1; }, [&](DPt a, DPt b) { return atY(a, b, y1); });
}

// Each side narrows the kept stretch t0 to t1 of the segment. From (-10,0) to (10,0) with x0 = 0,
// the left side gives -10 / -20 = 0.5, so a moves to (0,0). On false, a and b stay as they were.
bool clipSegment(DPt& a, DPt& b, double x0, double y0, double x1, double y1) {
    double t0 = 0, t1 = 1, dx = b.x - a.x, dy = b.y - a.y;
    auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!edge(-dx, a.x - x0) || !edge(dx, x1 - a.x) || !edge(-dy, a.y - y0) || !edge(dy, y1 - a.y))
        return false;
    // Both ends are worked out from the old a before either is replaced.
    DPt na{a.x + t0 * dx, a.y + t0 * dy}, nb{a.x + t1 * dx, a.y + t1 * dy};
    a = na;
    b = nb;
    return true;
}

XPoint xp(DPt p) {
    return XPoint{static_cast<short>(std::lround(p.x)), static_cast<short>(std::lround(p.y))};
}

// Each subpath closes on its first point and the joins are walked back, so they add nothing.
std::vector<XPoint> figure(const std::vector<std::vector<DPt>>& subs) {
    std::vector<XPoint> pts;
    std::vector<XPoint> starts;
    for (auto& s : subs) {
        if (s.size() < 3) continue;
        for (auto& p : s) pts.push_back(xp(p));
        pts.push_back(xp(s.front()));
        starts.push_back(xp(s.front()));
    }
    // For starts A, B, C this appends B, A, so the joins A-B and B-C are each passed a second time
    // in the other direction.
    for (size_t i = starts.size(); i-- > 1;) pts.push_back(starts[i - 1]);
    return pts;
}

XRectangle clipRect(XWin* w, const int* clip) {
    XRectangle r{0, 0, static_cast<unsigned short>(w->w), static_cast<unsigned short>(w->h)};
    if (clip) {
        const double dx = dotX(), dy = dotY();
        double x0 = std::floor(clip[0] * dx), y0 = std::floor(clip[1] * dy);
        // The clip ends just past the pixel of its last unit, as points map: a frame drawn on
        // the clip's last row or column stays inside it.
        double x1 = clip[2] > 0 ? std::floor((static_cast<double>(clip[0]) + clip[2] - 1) * dx) + 1 : x0;
        // At half a pixel per unit, a top of 10 and a height of 5 give y0 = 5 and y1 = floor(14 *
        // 0.5) + 1 = 8: rows 5 to 7.
        double y1 = clip[3] > 0 ? std::floor((static_cast<double>(clip[1]) + clip[3] - 1) * dy) + 1 : y0;
        // The starts are clamped first because they are the lower bounds for the ends; a clip
        // wholly off the window thus becomes empty, not negative in size.
        x0 = std::clamp(x0, 0.0, static_cast<double>(w->w));
        y0 = std::clamp(y0, 0.0, static_cast<double>(w->h));
        x1 = std::clamp(x1, x0, static_cast<double>(w->w));
        y1 = std::clamp(y1, y0, static_cast<double>(w->h));
        r = XRectangle{static_cast<short>(x0), static_cast<short>(y0), static_cast<unsigned short>(x1 - x0),
                       static_cast<unsigned short>(y1 - y0)};
    }
    return r;
}

// The caller owns the returned region and must destroy it. rectOut gets the rectangle alone,
// without the mask.
Region clipRegion(XWin* w, const int* clip, const KvClipList* mask, XRectangle* rectOut) {
    XRectangle r = clipRect(w, clip);
    if (rectOut) *rectOut = r;
    Region reg = XCreateRegion();
    XUnionRectWithRegion(&r, reg, reg);
    if (mask && mask->count > 0 && mask->paths) {
        std::vector<std::vector<DPt>> subs;
        for (int i = 0; i < mask->count; ++i) {
            KvPath p = mask->paths[i];
            // Mask outlines count as straight polygons: without controls, subpathPoints takes the
            // points as they are.
            p.nctl = 0;
            subs.push_back(clipPolygon(subpathPoints(p), -kMargin, -kMargin, w->w + kMargin, w->h + kMargin));
        }
        std::vector<XPoint> f = figure(subs);
        // A mask whose paths enclose nothing gives an empty region and so hides the whole drawing,
        // while a mask with count 0 does not restrict it at all.
        Region m = f.size() >= 3 ? XPolygonRegion(f.data(), static_cast<int>(f.size()), EvenOddRule)
                                 : XCreateRegion();
        XIntersectRegion(reg, m, reg);
        XDestroyRegion(m);
    }
    return reg;
}

}  // namespace kvs::xdraw
