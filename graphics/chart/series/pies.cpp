// Percent charts: one pie of a slice per pie series, flat as arcs of an ellipse thing or as a
// tilted 3-D disc, each slice pulled out by its explode percentage and labelled on its rim.
#include "chart/series/pies.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/layout/layout.h"
#include "chart/series/primitives.h"
#include "chart/series/series.h"
#include "core/copy.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "core/transform.h"
#include "edit/edit.h"
#include "gfx.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Null when the series has no data. chIsPieSlice tests for that, so the loops here use the result
// only after a series has passed that test.
const BgDatum* firstPoint(const BgGroup* g) {
    return g->DATA && g->nData > 0 ? &g->DATA[0] : nullptr;
}

int labelPosition(const BgGroup* g) {
    return (g->flags >> GROUP_LABEL_ALIGNMENT_SHIFT) & 3;
}

// The frame background's defining box, or the body when the frame made none.
GRect pieBox(BgChart* chart) {
    GroupData* d = chart->thing ? tData<GroupData>(chart->thing) : nullptr;
    if (d && d->items && d->nitems > 0 && d->items[CHPOS_FRAME_BG]) return d->items[CHPOS_FRAME_BG]->box;
    return GRect{chart->bodyRect[0], chart->bodyRect[1], chart->bodyRect[2], chart->bodyRect[3]};
}

}  // namespace

bool chIsPieSlice(const BgChart* chart, const BgGroup* group) {
    if (!chart || !group || chGroupType(group) != BG_GROUP_PIE) return false;
    const BgDatum* p = firstPoint(group);
    // The kind and count are checked before Y[0] is read, so a gap or a point without values gives
    // no slice.
    if (!p || chDatumKind(chart, p) != BG_DATUM_PLOT || chValueCount(p->nY) < 1) return false;
    // A value that is no number would spoil the total and every angle after it.
    return std::isfinite(p->Y[0]) && (chValueCount(p->nY) < 2 || std::isfinite(p->Y[1]));
}

int chPieExplode(const BgDatum* datum) {
    if (!datum || chValueCount(datum->nY) < 2 || !std::isfinite(datum->Y[1])) return 0;
    return grTrunc32(datum->Y[1]);
}

int chPieLayout(GFX*, BgChart* chart, BgPieLayout* out) {
    BgPieLayout l{};
    for (int i = 0; chart && i < chart->nGroups && chart->groups; ++i) {
        const BgGroup* g = &chart->groups[i];
        // The drawing loop skips series by this same test, so the sum covers exactly the series
        // that get an angle.
        if (!chIsPieSlice(chart, g)) continue;
        const BgDatum* p = firstPoint(g);
        // Magnitudes share the circle: values -3 and 1 sum to 4 and take 2700 and 900 tenths of a
        // degree.
        const double v = std::fabs(p->Y[0]);
        l.sum += v;
        if (v > l.maxAbs) {
            l.maxAbs = v;
            l.largest = i + 1;
        }
        // Starts from 0, so a negative explode never enlarges the pie: -20 leaves the diameter as
        // it is.
        if (chValueCount(p->nY) >= 2) l.maxExplode = std::max(l.maxExplode, chPieExplode(p));
    }
    // A zero total would be divided by in chPieSliceAt. The layout stays unwritten here, so a
    // caller must stop on 0.
    if (!(l.maxAbs > 0.0)) return 0;
    const GRect b = pieBox(chart);
    // Widened to 64 bits because the difference of two int corners can overflow an int.
    const int64_t w = int64_t{b.x1} - b.x0, h = int64_t{b.y1} - b.y0;
    l.cx = grTrunc32(b.x0 + w / 2.0);
    l.cy = grTrunc32(b.y0 + h / 2.0);
    // The pie shrinks so that a slice pulled out by the largest explode still fits.
    l.D = grTrunc32(static_cast<double>(std::min(w, h)) * 100.0 / (l.maxExplode * 2.0 + 100.0));
    l.x0 = grTrunc32(l.cx - l.D / 2.0);
    l.y0 = grTrunc32(l.cy - l.D / 2.0);
    l.x1 = grClamp32(int64_t{l.x0} + l.D);
    l.y1 = grClamp32(int64_t{l.y0} + l.D);
    *out = l;
    return 1;
}

// The series at index must have passed chIsPieSlice, and current must be the previous slice's a1,
// or pieStart % 3600 for the first. With values 1, 2 and 4 the ends are 514, 1542 and 3600. Were a
// non-pie series last, the third slice would end at 3599.
BgPieSlice chPieSliceAt(const BgChart* chart, const BgPieLayout& l, int index, int current) {
    const BgGroup* g = &chart->groups[index];
    const BgDatum* p = firstPoint(g);
    BgPieSlice s{};
    s.a0 = current;
    // The chart's last series closes the pie exactly; the others lose their angle's fraction.
    if (index == chart->nGroups - 1)
        s.a1 = chart->pieStart % 3600 + 3600;
    else
        s.a1 = grTrunc32(s.a0 + std::fabs(p->Y[0]) * 3600.0 / l.sum);
    // Turns the clockwise angle from 12 o'clock into a counter-clockwise one from 3 o'clock. A
    // slice from 0 to 900 has m = 450, t = -450 + 3600 = 3150 and phi = 450 tenths, or 45 degrees,
    // up and to the right.
    const int m = grClamp32(int64_t{s.a0} + grTrunc32((static_cast<double>(s.a1) - s.a0) / 2.0)) % 3600;
    int t = m - 900;
    if (t < 0) t += 3600;
    s.phi = (3600 - t) * 2.0 * kPi / 3600.0;
    // With D = 5714 and an explode of 20 this is 1142. A negative percentage moves the slice
    // across the centre.
    const int offset = grTrunc32(static_cast<double>(l.D) * chPieExplode(p) / 100.0);
    s.dx = grTrunc32(offset * std::cos(s.phi));
    // Page y grows downward, hence the sign change.
    s.dy = grTrunc32(offset * std::sin(s.phi) * -1.0);
    return s;
}

void chPlacePieLabel(GFX* gfx, thing* label, const BgGroup* group, int lx, int ly, double phi) {
    if (!label) return;
    label->flags |= CHDATALABEL;
    const GRect& b = label->box;
    // The shift that brings the box's centre onto the anchor.
    double ox = grTrunc32(lx - (static_cast<double>(b.x1) + b.x0) / 2.0);
    double oy = grTrunc32(ly - (static_cast<double>(b.y1) + b.y0) / 2.0);
    // The added 100 is halved below. A box 300 wide with phi pointing right moves 200, leaving its
    // near edge 50 from the anchor.
    const double bw = std::fabs(static_cast<double>(b.x1) - b.x0) + 100.0;
    const double bh = std::fabs(static_cast<double>(b.y1) - b.y0) + 100.0;
    switch (labelPosition(group)) {
        case 0:  // outside the rim
            ox = grTrunc32(ox + std::cos(phi) * bw / 2.0);
            oy = grTrunc32(oy - std::sin(phi) * bh / 2.0);
            break;
        case 2:  // inside
            ox = grTrunc32(ox - std::cos(phi) * bw / 2.0);
            oy = grTrunc32(oy + std::sin(phi) * bh / 2.0);
            break;
        // Positions 1 and 3 both end here.
        default:  // centred on the rim
            break;
    }
    shiftThing(gfx, label, static_cast<int>(ox), static_cast<int>(oy));
}

// Returns 0 in every case, also when nothing was drawn.
int createPercentData(GFX* gfx, BgChart* chart) {
    if (!gfx || !chart) return 0;
    if (chart->threeD)
        create3DPercentData(gfx, chart);
    else
        create2DPercentData(gfx, chart);
    return 0;
}

void create2DPercentData(GFX* gfx, BgChart* chart) {
    BgPieLayout l;
    if (!chPieLayout(gfx, chart, &l)) return;
    int current = chart->pieStart % 3600;
    for (int i = 0; i < chart->nGroups; ++i) {
        BgGroup* g = &chart->groups[i];
        // A skipped series leaves current alone, so its neighbours meet without a gap.
        if (!chIsPieSlice(chart, g)) continue;
        BgDatum* p = &g->DATA[0];
        const BgPieSlice s = chPieSliceAt(chart, l, i, current);
        thing* slice = makePrim(gfx, ELL);
        if (slice) {
            slice->flags |= CHARTPART | CHDATAGROUP;
            slice->attr = g->dataAttr;
            auto* path = static_cast<Path*>(gloc(gfx, sizeof(Path)));
            auto* pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 5));
            if (path && pts) {
                // dx can be as low as INT32_MIN for a huge negative explode, so the sums are made
                // in 64 bits and clamped.
                const int x0 = grClamp32(int64_t{l.x0} + s.dx), x1 = grClamp32(int64_t{l.x1} + s.dx);
                const int y0 = grClamp32(int64_t{l.y0} + s.dy), y1 = grClamp32(int64_t{l.y1} + s.dy);
                const GPoint square[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
                std::memcpy(pts, square, sizeof square);
                *path = Path{5, 0, pts, nullptr};
                slice->paths = path;
                slice->npaths = 1;
            } else {
                // One allocation failed: the other is given back and the slice stays without a
                // path.
                gfree(gfx, path);
                gfree(gfx, pts);
            }
            if (auto* e = tData<EllData>(slice)) {
                e->sides = 0;
                e->start = s.a0;
                e->end = s.a1;
            }
            // Comes after the path and angles are set, since the extents are worked out from the
            // slice's contents.
            calcExtents(gfx, slice);
        }
        // Separate radii, because the label's x and y offsets may differ.
        const int rx = grTrunc32(l.D / 2.0 + get_x_dat_lab_offset(gfx, g, p));
        const int ry = grTrunc32(l.D / 2.0 + get_y_dat_lab_offset(gfx, g, p));
        // Adding dx and dy keeps the anchor on the rim of a pulled-out slice.
        const int lx = grTrunc32((static_cast<double>(l.cx) + s.dx) + rx * std::cos(s.phi));
        const int ly = grTrunc32((static_cast<double>(l.cy) + s.dy) - ry * std::sin(s.phi));
        thing* label = create_bg_lab(gfx, lx, ly, l.sum, p, g, chart);
        chPlacePieLabel(gfx, label, g, lx, ly, s.phi);
        // Slots go by series index, not by slice count, so a skipped series leaves its own slot
        // untouched.
        chStoreSlot(gfx, chart, CHPOS_DATAGRP, i, slice);
        chStoreSlot(gfx, chart, CHPOS_DATALAB, i, label);
        g->flags |= GROUP_PASS_MARK;
        // The next slice starts at the truncated end, so rounding opens no gap between neighbours.
        current = s.a1;
    }
}
