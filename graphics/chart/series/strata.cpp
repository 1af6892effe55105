// Strata charts in 2-D: the dispatch by class and series type, the stack rules the 2-D and
// 3-D builders share, plain areas closed down to zero, the three stack builders, and the bar
// and line series a strata chart also draws.
#include "chart/series/strata.h"

#include <cmath>
#include <cstring>

#include "chart/layout/layout.h"
#include "chart/series/catval.h"
#include "chart/series/primitives.h"
#include "chart/series/series.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "edit/edit.h"
#include "gfx.h"

using chseries::datumCount;
using chseries::showsPercent;

namespace {

// Guards the public builders before they index chart->groups: a null chart, a null group array or
// an index outside 0 to nGroups - 1 all make the builder return 0 without drawing.
bool validSeries(const BgChart* chart, int series) {
    return chart && chart->groups && series >= 0 && series < chart->nGroups;
}

}  // namespace

// ---- Shared rules ----

BgStrataStack chStrataStack(GFX* gfx, BgChart* chart, int xAxis, int stackId) {
    // Walks the series from the highest index down, which gives members its order. Stacked series
    // with 5, 7 and 3 points at indexes 0, 1 and 2, none drawn yet, give lead 2, members 2, 1, 0
    // and categories 7.
    BgStrataStack s;
    for (int k = chart->nGroups - 1; k >= 0; --k) {
        BgGroup* g = &chart->groups[k];
        if (!str_is_stacked(gfx, chart, g, xAxis, stackId)) continue;
        // The lead is taken before the pass mark is tested, so a stack whose lead is already drawn
        // still reports one, and callers can tell it from a stack that does not exist.
        if (s.lead < 0) {
            s.lead = k;
            s.leadDrawn = g->flags & GROUP_PASS_MARK;
        }
        if (g->flags & GROUP_PASS_MARK) continue;
        s.members.push_back(k);
        if (datumCount(g) > s.categories) s.categories = datumCount(g);
    }
    return s;
}

double chStrataBaseline(const BgChart* chart, const BgGroup* lead) {
    const BgAxis& x = chart->xAxes[lead->X_AXIS];
    const BgAxis& y = chart->yAxes[lead->Y_AXIS];
    // The position kind is a three-bit field; the values 2 to 7 all take the floating position.
    switch ((x.flags >> AXIS_POSITION_SHIFT) & 7) {
        case 0:
            return chFiniteOr0(y.MIN_VALUE);
        case 1:
            return chFiniteOr0(y.MAX_VALUE);
        default:
            return chFiniteOr0(x.VALUE);
    }
}

namespace {

// A percentage member's share of its category, or the magnitude any other member stacks.
double neighbourValue(const BgGroup* g, int c) {
    // A neighbour beyond either end counts as 0.0, so a span at category 0 whose next value is 10
    // gets (0 + 10) / 2 = 5.
    if (c < 0 || c >= datumCount(g)) return 0.0;
    const BgDatum& d = g->DATA[c];
    // Only the magnitude counts here, while a percentage share below keeps its sign: a value of 30
    // in a category total of 120 gives 25.
    if (chGroupType(g) != BG_GROUP_PERCENTAGE_STRATA) return std::fabs(chFiniteOr0(d.Y[0]));
    const double total = chFiniteOr0(d.stackTotal);
    return total != 0 ? chFiniteOr0(chFiniteOr0(d.Y[0]) * 100.0 / total) : 0.0;
}

}  // namespace

double chStrataPointValue(GFX* gfx, BgChart* chart, int k, int c) {
    const BgGroup* g = &chart->groups[k];
    // A series shorter than its stack adds nothing at the categories it lacks, so the stack can
    // run over the longest member's count without reading past DATA.
    if (c < 0 || c >= datumCount(g)) return 0.0;
    const BgDatum& d = g->DATA[c];
    switch (chDatumKind(chart, &d)) {
        case BG_DATUM_SPAN:
            return chFiniteOr0((neighbourValue(g, c - 1) + neighbourValue(g, c + 1)) / 2.0);
        case BG_DATUM_PLOT:
            if (chGroupType(g) == BG_GROUP_PERCENTAGE_STRATA) {
                const double total = chFiniteOr0(d.stackTotal);
                return total != 0 ? chFiniteOr0(chFiniteOr0(d.Y[0]) * 100.0 / total) : 0.0;
            }
            // The value is made finite before the call and the result again after it, since one
            // NaN would spoil every sum stacked above it in the category.
            return chFiniteOr0(get_new_strata_val(gfx, chart, chFiniteOr0(d.Y[0]), k));
        default:
            return 0.0;
    }
}

double chStrataLabelTotal(GFX* gfx, BgChart* chart, const BgStrataStack& s) {
    // The lead is tested first because -1 must not index the groups.
    if (s.lead < 0 || !showsPercent(&chart->groups[s.lead])) return 0.0;
    double most = 0.0;
    for (int c = 0; c < s.categories; ++c) {
        double sum = 0.0;
        for (int k : s.members) {
            BgGroup* g = &chart->groups[k];
            // Spans and other unplotted points are left out of the label total, although a span
            // does add height to the stack.
            if (c >= datumCount(g) || chDatumKind(chart, &g->DATA[c]) != BG_DATUM_PLOT) continue;
            sum += chFiniteOr0(ch_y_val(gfx, chart, g, &g->DATA[c], 0));
        }
        // An infinite or NaN sum compares as 0.0 and so is never taken, nor is a negative one.
        // Category sums of 40, 90 and 70 give 90.
        if (chFiniteOr0(sum) > most) most = sum;
    }
    return most;
}

double chStrataLabelBase(const BgChart* chart, int k, const BgDatum* d, double total) {
    return chGroupType(&chart->groups[k]) == BG_GROUP_PERCENTAGE_STRATA ? chFiniteOr0(d->stackTotal) : total;
}

GPoint chStrataPosition(GFX* gfx, BgChart* chart, const BgGroup* g, int c, double v) {
    // The category index itself is the x axis value. When the x axis is vertical the two
    // coordinates trade places, so callers that later change only the value coordinate must change
    // x instead of y.
    const int cx = ch_get_coord(gfx, chart, 0, g->X_AXIS, 0, static_cast<double>(c));
    const int vy = ch_get_coord(gfx, chart, 1, g->Y_AXIS, 0, chFiniteOr0(v));
    return is_vert_axis(gfx, chart, 0) ? GPoint{vy, cx} : GPoint{cx, vy};
}

// ---- Plain areas, bars and lines ----

int createDataStrata_2DStrVal(GFX* gfx, BgChart* chart, int series) {
    if (!validSeries(chart, series) || !chSeriesAxesExist(chart, &chart->groups[series])) return 0;
    // The line builder does the plotting and leaves its result in the series' data slot; the code
    // below fetches it from there and turns each polyline into a closed area in place.
    createDataLine_CatVal(gfx, chart, series);
    thing** slot = chSlotEntry(gfx, chart, CHPOS_DATAGRP, series);
    thing* line = slot ? *slot : nullptr;
    if (!line) return 0;
    line->flags |= CHDATAGROUP;
    const BgGroup* g = &chart->groups[series];
    const bool horizontal = is_vert_axis(gfx, chart, 0);
    GroupData* d = line->type == GROUP ? tData<GroupData>(line) : nullptr;
    for (int i = 0; d && d->items && i < d->nitems; ++i) {
        thing* t = d->items[i];
        // A polyline of fewer than two points encloses nothing and stays as it is, as do items of
        // other types.
        if (!t || t->type != POLY || t->npaths == 0 || !t->paths || t->paths[0].npts < 2) continue;
        Path& p = t->paths[0];
        const int n = p.npts;
        // Room for three more points. If it cannot be had, the path keeps its old pointer and
        // count and stays an open line, because both are updated only after the test.
        auto* pts = static_cast<GPoint*>(regloc(gfx, p.pts, sizeof(GPoint) * (static_cast<size_t>(n) + 3)));
        if (!pts) continue;
        p.pts = pts;
        p.npts = n + 3;
        // Down to zero at the last category, back along zero, up to the first point.
        pts[n] = pts[n - 1];
        // With zero at y = 100, the points (0,50), (10,80), (20,60) are followed by (20,100),
        // (0,100) and (0,50).
        pts[n + 1] = pts[0];
        pts[n + 2] = pts[0];
        const int b = ch_get_coord(gfx, chart, 1, g->Y_AXIS, 0, 0.0);
        for (int j : {n, n + 1}) (horizontal ? pts[j].x : pts[j].y) = b;
        // The added points can lie outside the line's old box, so it is rebuilt over the whole
        // path before the extents are computed from it.
        GRect box{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
        for (int j = 1; j < n + 3; ++j) {
            box.x0 = std::min(box.x0, pts[j].x);
            box.y0 = std::min(box.y0, pts[j].y);
            box.x1 = std::max(box.x1, pts[j].x);
            box.y1 = std::max(box.y1, pts[j].y);
        }
        t->box = box;
        calcExtents(gfx, t);
    }
    // The group comes after its items, whose extents have just changed.
    calcExtents(gfx, line);
    return 0;
}

int createDataBar_StrVal(GFX* gfx, BgChart* chart, int series) {
    if (!validSeries(chart, series) || !chSeriesAxesExist(chart, &chart->groups[series])) return 0;
    // Every bar series starts afresh in the first slot of its axis.
    int slot = 0;
    return createDataBar_CatVal(gfx, chart, series, &slot);
}

// The same guards as for an area, but the line is left open.
int createDataLine_StrVal(GFX* gfx, BgChart* chart, int series) {
    if (!validSeries(chart, series) || !chSeriesAxesExist(chart, &chart->groups[series])) return 0;
    return createDataLine_CatVal(gfx, chart, series);
}

// ---- Stacks in 2-D ----

namespace {

// How a stack adds up within one category: by one running sum of everything, by one sum that only
// positive values raise, or by separate sums for positive and negative points.
enum StackRule { RULE_STRATA, RULE_NEG_STRATA, RULE_VAL_STRATA };

// Tests the stored value, not the one chStrataPointValue derives from it, whose sign may differ.
// Past the end of the series the answer is false.
bool negativeOwnPoint(const BgGroup* g, int c) {
    return c < datumCount(g) && g->DATA[c].Y[0] < 0;
}

// Marks the members without drawing them, so that the calls for the rest of the stack stop at the
// lead's mark.
void markAll(BgChart* chart, const BgStrataStack& s) {
    for (int k : s.members) chart->groups[k].flags |= GROUP_PASS_MARK;
}

// The area of stratum r (row r of the m-column grid of rows, row 0 the baseline): along its
// own row and back along the row beneath, or along the baseline when it reaches down to it.
thing* stratumArea(GFX* gfx, BgGroup* g, const GPoint* rows, size_t m, size_t r, bool toBaseline,
                   bool horizontal) {
    // The grid is row-major, and r must be at least 1 because the outline also reads row r - 1.
    auto row = [&](size_t rr, size_t c) -> const GPoint& { return rows[rr * m + c]; };
    thing* area = makePrim(gfx, POLY);
    if (!area) return nullptr;
    area->flags |= CHARTPART | CHDATAGROUP;
    area->attr = g->dataAttr;
    auto* path = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    // m points out, m points back and a repeat of the first to close the outline.
    auto* pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * (2 * m + 1)));
    if (path && pts) {
        // Both edges are filled in one pass. With m = 3 the upper edge takes indexes 0, 1, 2 and
        // the lower edge 5, 4, 3, so the outline turns back at the last category without crossing
        // itself there.
        for (size_t c = 0; c < m; ++c) {
            pts[c] = row(r, c);
            GPoint low = row(r - 1, c);
            if (toBaseline) (horizontal ? low.x : low.y) = horizontal ? row(0, c).x : row(0, c).y;
            pts[2 * m - 1 - c] = low;
        }
        pts[2 * m] = pts[0];
        path->npts = static_cast<int32_t>(2 * m + 1);
        path->nctl = 0;
        path->pts = pts;
        path->ctl = nullptr;
        area->paths = path;
        area->npaths = 1;
    } else {
        // If either allocation fails the area is still returned, but without a path.
        gfree(gfx, path);
        gfree(gfx, pts);
    }
    calcExtents(gfx, area);
    return area;
}

// A stratum's point label is anchored this far right of and below its point.
constexpr int64_t kLabelAnchorOffset = 100;

// One call draws the whole stack to which the series belongs. It first works out every point
// category by category, creating the labels on the way, then builds one area per member from the
// finished grid. The marks set at the end make the calls for the other members return early.
int stack2D(GFX* gfx, BgChart* chart, int series, StackRule rule) {
    if (!validSeries(chart, series)) return 0;
    const BgGroup* called = &chart->groups[series];
    const BgStrataStack s = chStrataStack(gfx, chart, called->X_AXIS, called->STACK_ID);
    if (s.lead < 0 || s.leadDrawn || s.members.empty()) return 0;
    BgGroup* lead = &chart->groups[s.lead];
    const size_t m = static_cast<size_t>(s.categories), nst = s.members.size();
    // An axis the chart lacks, or no category at all, leaves the members' slots empty.
    if (!chSeriesAxesExist(chart, lead) || m == 0 || m > (INT32_MAX - 1) / 2) {
        markAll(chart, s);
        return 0;
    }
    // Row 0 is the baseline and row r belongs to members[r - 1], hence one row more than there are
    // members.
    auto* rows = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * (nst + 1) * m));
    // Nothing is marked yet on this path, so the call for the next member tries the stack again.
    if (!rows) return 0;
    std::memset(rows, 0, sizeof(GPoint) * (nst + 1) * m);
    auto row = [&](size_t r, size_t c) -> GPoint& { return rows[r * m + c]; };

    // The label groups exist before the main loop because it runs by category and returns to each
    // member's group once per category.
    std::vector<thing*> labels(nst);
    for (size_t r = 0; r < nst; ++r) {
        BgGroup* g = &chart->groups[s.members[r]];
        labels[r] = chEmptyGroup(gfx, &g->labelAttr, CHDATALABEL);
    }
    const double total = chStrataLabelTotal(gfx, chart, s);
    const double base = chStrataBaseline(chart, lead);
    // The highest index in the whole chart, not in this stack.
    const int last = chart->nGroups - 1;
    for (size_t c = 0; c < m; ++c) {
        const int ci = static_cast<int>(c);
        // The sums start at zero rather than at the baseline, and afresh for each category.
        double sum = 0.0, pos = 0.0, neg = 0.0;
        row(0, c) = chStrataPosition(gfx, chart, lead, ci, base);
        for (size_t r = 1; r <= nst; ++r) {
            const int k = s.members[r - 1];
            BgGroup* g = &chart->groups[k];
            const double v = chStrataPointValue(gfx, chart, k, ci);
            double at = 0.0;
            switch (rule) {
                case RULE_STRATA: {
                    const double S = sum + v;
                    const int t = chGroupType(g);
                    // A sum below the baseline is drawn at 0.0 but still carried on. With a
                    // baseline of 10, values 4 and 9 give sums 4 and 13, drawn at 0 and 13.
                    at = S < base && t != BG_GROUP_PIE && t != BG_GROUP_PERCENTAGE_STRATA ? 0.0 : S;
                    sum = S;
                    break;
                }
                case RULE_NEG_STRATA:
                    // The last series' negative values hang from the baseline on their own.
                    at = k == last && negativeOwnPoint(g, ci) ? v : sum + v;
                    // A negative value lowers its own point but not those stacked after it: 5, -3
                    // and 4 land at 5, 2 and 9 when the -3 is not the last series'.
                    if (v > 0.0) sum += v;
                    break;
                case RULE_VAL_STRATA:
                    // The stored sign picks the sum. Values 5, -3, 4 and -2 land at 5, -3, 9 and
                    // -5.
                    at = negativeOwnPoint(g, ci) ? (neg += v) : (pos += v);
                    break;
            }
            // Every member is placed on the lead's axes, so the bands share one scale.
            row(r, c) = chStrataPosition(gfx, chart, lead, ci, at);
            // Beyond its own points a shorter member still has a place in the grid but gets no
            // label.
            if (ci < datumCount(g)) {
                BgDatum* d = &g->DATA[c];
                const GPoint q = row(r, c);
                // The offset is added in 64 bits and clamped, so a point near the end of the
                // 32-bit range cannot wrap round.
                create_line_dlabel(gfx, chart, g, d, grClamp32(int64_t{q.x} + kLabelAnchorOffset),
                                   grClamp32(int64_t{q.y} + kLabelAnchorOffset), 0,
                                   chStrataLabelBase(chart, k, d, total), labels[r - 1]);
            }
        }
    }
    const bool horizontal = is_vert_axis(gfx, chart, 0);
    for (size_t r = 1; r <= nst; ++r) {
        const int k = s.members[r - 1];
        BgGroup* g = &chart->groups[k];
        chStoreSlot(gfx, chart, CHPOS_DATALAB, k, tCleanupGroup(gfx, labels[r - 1]));
        // In neg- and val-strata charts only the bottom and top series close on the band
        // beneath; the others reach down to the baseline.
        const bool toBaseline = rule != RULE_STRATA && k != last && k != 0;
        thing* area = stratumArea(gfx, g, rows, m, r, toBaseline, horizontal);
        chStoreSlot(gfx, chart, CHPOS_DATAGRP, k, area);
        g->flags |= GROUP_PASS_MARK;
    }
    // The areas hold their own copies of the points, so the grid can go.
    gfree(gfx, rows);
    return 0;
}

}  // namespace

int createDataSStrata_2DStrVal(GFX* gfx, BgChart* chart, int series) {
    return stack2D(gfx, chart, series, RULE_STRATA);
}

int createDataSStrata_2DNegStrVal(GFX* gfx, BgChart* chart, int series) {
    return stack2D(gfx, chart, series, RULE_NEG_STRATA);
}

int createDataSStrata_2DValStrVal(GFX* gfx, BgChart* chart, int series) {
    return stack2D(gfx, chart, series, RULE_VAL_STRATA);
}

// ---- Dispatch ----

int createStrValData(GFX* gfx, BgChart* chart) {
    if (!chart || !chart->groups || chart->nGroups <= 0) return 0;
    const int n = chart->nGroups;
    if (chart->threeD) {
        // Every class draws as a plain strata chart in 3-D, and everything asked during the pass
        // (slot positions among it) sees that class.
        const uint32_t saved = chart->flags;
        // Only the type bits are replaced; the other flags stay as they are.
        chart->flags = (chart->flags & ~CHART_TYPE_MASK) | BG_CHART_STRATA;
        int* rows = create_str_z_list(gfx, chart);
        // Without a row list nothing is drawn, but the code still goes on to restore the class.
        // Bar and line series match no case and are not drawn in 3-D.
        for (int i = n - 1; rows && i >= 0; --i) {
            switch (chGroupType(&chart->groups[i])) {
                case BG_GROUP_STACKED_STRATA:
                case BG_GROUP_PIE:
                case BG_GROUP_PERCENTAGE_STRATA:
                    createDataSStrata_3DStrVal(gfx, chart, i, rows[i]);
                    break;
                case BG_GROUP_STRATA:
                    createDataStrata_3DStrVal(gfx, chart, i, rows[i]);
                    break;
                default:
                    break;
            }
        }
        // Puts back the type bits alone, so any other flag changed during the pass keeps its new
        // value.
        chart->flags = (chart->flags & ~CHART_TYPE_MASK) | (saved & CHART_TYPE_MASK);
        gfree(gfx, rows);
        return 0;
    }
    const int cls = chChartType(chart);
    // Highest index first, so a stack is normally reached through its lead.
    for (int i = n - 1; i >= 0; --i) {
        const int t = chGroupType(&chart->groups[i]);
        // The neg-strata and val-strata classes draw stacked series only; plain areas, percentage
        // stacks, bars and lines are handled for the remaining classes.
        if (cls == BG_CHART_NEG_STRATA) {
            if (t == BG_GROUP_STACKED_STRATA) createDataSStrata_2DNegStrVal(gfx, chart, i);
        } else if (cls == BG_CHART_VAL_STRATA) {
            if (t == BG_GROUP_STACKED_STRATA) createDataSStrata_2DValStrVal(gfx, chart, i);
        } else if (t == BG_GROUP_STACKED_STRATA || t == BG_GROUP_PERCENTAGE_STRATA) {
            createDataSStrata_2DStrVal(gfx, chart, i);
        } else if (t == BG_GROUP_STRATA) {
            createDataStrata_2DStrVal(gfx, chart, i);
        } else if (t == BG_GROUP_BAR) {
            createDataBar_StrVal(gfx, chart, i);
        } else if (t == BG_GROUP_LINE) {
            createDataLine_StrVal(gfx, chart, i);
        }
    }
    return 0;
}
