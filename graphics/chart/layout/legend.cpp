// The chart legend: an entry of sample and label for every series, laid out in rows or columns
// inside a box under an optional title, placed in the layout rectangle and, when asked, taking
// its width or height from the room the body is fitted in.
#include "chart/layout/legend.h"

#include <stdint.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "chart/layout/chartextent.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "edit/edit.h"
#include "gfx.h"
#include "pages/pages.h"
#include "thing.h"

namespace {

// Moves are formed in 64 bits from document values and held at the int range.
void shift(GFX* gfx, thing* t, int64_t dx, int64_t dy) {
    shiftThing(gfx, t, grClamp32(dx), grClamp32(dy));
}

int64_t half(int64_t a, int64_t b) {
    return grTrunc32((static_cast<double>(a) + static_cast<double>(b)) / 2.0);
}

int64_t widthOf(const GRect& r) {
    const int64_t d = static_cast<int64_t>(r.x1) - r.x0;
    return d < 0 ? -d : d;
}
int64_t heightOf(const GRect& r) {
    const int64_t d = static_cast<int64_t>(r.y1) - r.y0;
    return d < 0 ? -d : d;
}

int place(uint32_t flags, int shiftBy) {
    return static_cast<int>((flags >> shiftBy) & 3);
}

thing* makeGroup(GFX* gfx, int nslots) {
    thing* g = makePrim(gfx, GROUP);
    if (!g) return nullptr;
    g->flags |= CHARTPART;
    auto* d = tData<GroupData>(g);
    if (d && nslots > 0) {
        d->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * static_cast<size_t>(nslots)));
        if (d->items) {
            d->nitems = nslots;
            for (int k = 0; k < nslots; ++k) d->items[k] = nullptr;
        }
    }
    return g;
}

GroupData* groupOf(thing* g) {
    return g && g->type == GROUP ? tData<GroupData>(g) : nullptr;
}
thing** slots(thing* g) {
    GroupData* d = groupOf(g);
    return d ? d->items : nullptr;
}

// A text box laid out in the layout's width, its defining box's top-left corner at the origin.
thing* textAtOrigin(GFX* gfx, const BgChart* c, const char* s, const Attr& a, bool lowered) {
    if (!s || !*s) return nullptr;
    // A layout without width still gives the text engine a line of one unit.
    const int64_t w = std::max<int64_t>(1, static_cast<int64_t>(c->layoutRect[2]) - c->layoutRect[0]);
    const int64_t h = std::max<int64_t>(1, static_cast<int64_t>(c->layoutRect[3]) - c->layoutRect[1]);
    thing* box = tCreateTextbox(gfx, 0, 0, grClamp32(w), grClamp32(h), s, &a);
    if (!box) return nullptr;
    box->flags |= CHARTPART;
    // Lowering the box's top and bottom by a quarter of the text height (of the box's own set)
    // before the move leaves the text that much lower in it.
    const int32_t lower = lowered ? box->attr.fieldLineSpace / 4 : 0;
    box->box.y0 = grClamp32(static_cast<int64_t>(box->box.y0) - lower);
    box->box.y1 = grClamp32(static_cast<int64_t>(box->box.y1) - lower);
    shift(gfx, box, -static_cast<int64_t>(box->box.x0), -static_cast<int64_t>(box->box.y0));
    return box;
}

// The room of the legend taken from the layout must leave the body some: the body is fitted as
// the build will fit it, on the chart's own fields, which are then put back.
bool bodyFitsIn(GFX* gfx, BgChart* c) {
    // A layout the legend has turned inside out leaves no room, whatever body it would mirror.
    if (c->layoutRect[0] >= c->layoutRect[2] || c->layoutRect[1] >= c->layoutRect[3]) return false;
    int32_t layout[4], body[4], view[6], offset[2];
    double scale[2];
    std::memcpy(layout, c->layoutRect, sizeof layout);
    std::memcpy(body, c->bodyRect, sizeof body);
    std::memcpy(view, c->viewBox, sizeof view);
    std::memcpy(offset, c->viewOffset, sizeof offset);
    std::memcpy(scale, c->viewScale, sizeof scale);
    const int32_t depth = c->bodyDepth;
    adjustChartExtent(gfx, c);
    const bool room = chart_has_room_for_body(gfx, c) != 0;
    std::memcpy(c->layoutRect, layout, sizeof layout);
    std::memcpy(c->bodyRect, body, sizeof body);
    std::memcpy(c->viewBox, view, sizeof view);
    std::memcpy(c->viewOffset, offset, sizeof offset);
    std::memcpy(c->viewScale, scale, sizeof scale);
    c->bodyDepth = depth;
    return room;
}

}  // namespace

int has_descent(const char* text) {
    return text && std::strpbrk(text, "gjpqy") ? 1 : 0;
}

thing* createLegTitle(GFX* gfx, BgChart* c) {
    if (!gfx || !c) return nullptr;
    return textAtOrigin(gfx, c, c->legendTitle, c->legendTitleAttr, false);
}

thing* createLegLabel(GFX* gfx, BgChart* c, int i) {
    if (!gfx || !c || !c->groups || i < 0 || i >= c->nGroups) return nullptr;
    const BgGroup& g = c->groups[i];
    // The name is an inline array: it is read no further than its end.
    const std::string s = g.LEGEND_STRING && *g.LEGEND_STRING
                              ? std::string(g.LEGEND_STRING)
                              : std::string(g.name, strnlen(g.name, sizeof g.name));
    return textAtOrigin(gfx, c, s.c_str(), c->legendLabelsAttr, has_descent(s.c_str()) != 0);
}

namespace {

// The legend group's slots: the box, the title, the group of labels, then one sample a series.
constexpr int kBoxSlot = 0, kTitleSlot = 1, kLabelsSlot = 2, kFirstSampleSlot = 3;
// An entry's two slots while it is laid out.
constexpr int kEntrySample = 0, kEntryLabel = 1;
// An alignment field's values; any other centres.
constexpr int kAlignStart = 0, kAlignEnd = 2;
// Proportional margins are 72 % of the labels' line space, in ten-thousandths.
constexpr double kProportionalMargin = 7200.0, kTenThousand = 10000.0;
// The gap kept between a legend set at the layout's left or right side and that side, in
// document units: it is not scaled with the chart.
constexpr int64_t kSideGap = 50;

// The legend's margins, wide so that sums of them and of document sizes cannot overflow.
struct LegendMargins {
    int64_t top, bottom, left, right, row, column;
};

LegendMargins marginsOf(BgChart* c) {
    if (c->legendFlags & LEGEND_PROPORTIONAL_MARGINS) {
        const int32_t m = grTrunc32(c->legendLabelsAttr.fieldLineSpace * kProportionalMargin / kTenThousand);
        c->legendMarginTop = c->legendMarginBottom = c->legendMarginLeft = m;
        c->legendMarginRight = c->legendMarginRow = c->legendMarginColumn = m;
    }
    return {c->legendMarginTop,   c->legendMarginBottom, c->legendMarginLeft,
            c->legendMarginRight, c->legendMarginRow,    c->legendMarginColumn};
}

// Measure: an entry group of sample and label for every series, the label beside the sample
// (or the sample after the widest label); an entry that could not be made is null. Gives the
// tallest entry's height.
std::vector<thing*> measureEntries(GFX* gfx, BgChart* c, int n, int64_t* maxEntryH) {
    const int32_t s = c->legendLabelsAttr.fieldLineSpace;
    int64_t maxLabelW = 0;
    std::vector<thing*> entries(static_cast<size_t>(n), nullptr);
    for (int i = 0; i < n; ++i) {
        thing* entry = makeGroup(gfx, 2);
        thing* sample = createLegSample(gfx, c, i, s);
        thing* label = createLegLabel(gfx, c, i);
        if (label) {
            label->flags |= BOUNDERSET;
            maxLabelW = std::max(maxLabelW, static_cast<int64_t>(label->box.x1) - label->box.x0);
        }
        if (thing** e = slots(entry)) {
            e[kEntrySample] = sample;
            e[kEntryLabel] = label;
        } else {
            disposeThing(gfx, sample, 1);
            disposeThing(gfx, label, 1);
            disposeThing(gfx, entry, 1);
            entry = nullptr;
        }
        entries[static_cast<size_t>(i)] = entry;
    }
    *maxEntryH = 0;
    for (thing* entry : entries) {
        if (!entry) continue;
        thing* sample = slots(entry)[kEntrySample];
        thing* label = slots(entry)[kEntryLabel];
        if (c->legendFlags & LEGEND_TEXT_BEFORE_SAMPLE)
            shift(gfx, sample, maxLabelW, 0);
        else if (label)
            shift(gfx, label, 2 * static_cast<int64_t>(s), static_cast<int64_t>(s) - label->box.y1);
        calcExtents(gfx, entry);
        *maxEntryH = std::max(*maxEntryH, static_cast<int64_t>(entry->box.y1) - entry->box.y0);
    }
    return entries;
}

// The grid the entries take: entries per row (rows filled first) or per column, with the
// widest entry of each column and the tallest of each row.
struct LegendGrid {
    bool byColumn;
    int cols, rows;
    std::vector<int64_t> colW, rowH;
    int64_t maxEntryH;
    // Rows of a legend of several columns all take the tallest entry's height.
    int64_t advance(int r, const LegendMargins& m) const {
        return (cols == 1 ? rowH[static_cast<size_t>(r)] : maxEntryH) + m.row;
    }
};

LegendGrid gridOf(const BgChart* c, const std::vector<thing*>& entries, int64_t maxEntryH) {
    const int n = static_cast<int>(entries.size());
    // A stored 0 counts as 1 and a negative count puts every entry on one line.
    const bool byColumn = c->legendFlags & LEGEND_ARRANGE_BY_ROW;
    const int p = c->legendPerLine;
    const int line = p < 0 ? n : std::clamp(p, 1, n);
    LegendGrid g{byColumn, byColumn ? (n + line - 1) / line : line, byColumn ? line : (n + line - 1) / line,
                 {}, {}, maxEntryH};
    g.colW.assign(static_cast<size_t>(g.cols), 0);
    g.rowH.assign(static_cast<size_t>(g.rows), 0);
    for (int k = 0; k < n; ++k) {
        const thing* e = entries[static_cast<size_t>(k)];
        if (!e) continue;
        const int col = byColumn ? k / g.rows : k % g.cols, row = byColumn ? k % g.rows : k / g.cols;
        int64_t& w = g.colW[static_cast<size_t>(col)];
        int64_t& h = g.rowH[static_cast<size_t>(row)];
        w = std::max(w, widthOf(e->box));
        h = std::max(h, heightOf(e->box));
    }
    return g;
}

// Place: each entry at its cell of the grid, the first at (left margin, top).
void placeEntries(GFX* gfx, const LegendGrid& g, const std::vector<thing*>& entries, const LegendMargins& m,
                  int64_t top) {
    int64_t x = m.left, y = top;
    int col = 0, row = 0;
    for (thing* e : entries) {
        if (!g.byColumn) {
            if (col == g.cols) {
                x = m.left;
                y += g.advance(row, m);
                ++row;
                col = 0;
            }
            if (e) shift(gfx, e, x - e->box.x0, y - e->box.y0);
            x += g.colW[static_cast<size_t>(col)] + m.column;
            ++col;
        } else {
            if (row == g.rows) {
                y = top;
                x += g.colW[static_cast<size_t>(col)] + m.column;
                ++col;
                row = 0;
            }
            if (e) shift(gfx, e, x - e->box.x0, y - e->box.y0);
            y += g.advance(row, m);
            ++row;
        }
    }
}

// Draw samples: the entries give up their samples to the legend's own slots and their labels
// to one group of labels; the entry groups themselves go.
void fileEntries(GFX* gfx, thing* legend, const std::vector<thing*>& entries) {
    thing** items = slots(legend);
    const int n = static_cast<int>(entries.size());
    thing* labels = makeGroup(gfx, n);
    thing** labelSlots = slots(labels);
    for (int i = 0; i < n; ++i) {
        thing* e = entries[static_cast<size_t>(i)];
        if (!e) continue;
        thing* sample = slots(e)[kEntrySample];
        thing* label = slots(e)[kEntryLabel];
        disposeThing(gfx, e, 0);
        if (labelSlots)
            labelSlots[i] = label;
        else
            disposeThing(gfx, label, 1);
        items[kFirstSampleSlot + i] = sample;
    }
    items[kLabelsSlot] = labels;
}

// The box follows the entries; a title wider than them reaches beyond it. Margins and column
// widths come from documents: the sums are wide and held at the int range.
GRect boxSize(const BgChart* c, const LegendGrid& g, const LegendMargins& m, const thing* title) {
    int64_t W = (g.cols - 1) * m.column + m.left + m.right, H = (g.rows - 1) * m.row + m.top + m.bottom;
    for (int64_t w : g.colW) W += w;
    if (g.cols == 1)
        for (int64_t h : g.rowH) H += h;
    else
        H += g.rows * g.maxEntryH;
    if (c->legendTitle && title) H += heightOf(title->box) + m.top;
    return GRect{0, 0, grClamp32(W), grClamp32(H)};
}

// The legend's box, a rectangle of the box attributes from the origin; null when it cannot be made.
thing* makeBox(GFX* gfx, const BgChart* c, const GRect& size) {
    const int32_t bw = size.x1, bh = size.y1;
    const GPoint corners[5] = {{0, 0}, {bw, 0}, {bw, bh}, {0, bh}, {0, 0}};
    thing* box = makePrim(gfx, RECT);
    if (!box) return nullptr;
    box->flags |= CHARTPART;
    box->attr = c->legendBoxAttr;
    auto* path = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    auto* pts = static_cast<GPoint*>(gloc(gfx, sizeof corners));
    if (path && pts) {
        std::copy(corners, corners + 5, pts);
        *path = Path{};
        path->npts = 5;
        path->pts = pts;
        box->paths = path;
        box->npaths = 1;
    } else {
        gfree(gfx, path);
        gfree(gfx, pts);
    }
    box->box = GRect{0, 0, bw, bh};
    calcExtents(gfx, box);
    return box;
}

// The title at the box's top margin, aligned to its left or right margin or centred.
void alignTitle(GFX* gfx, thing* title, const GRect& b, uint32_t flags, const LegendMargins& m) {
    const int64_t cx = half(b.x0, b.x1);
    int64_t dx = 0;
    switch (place(flags, LEGEND_TITLE_ALIGNMENT_SHIFT)) {
        case kAlignStart:
            dx = m.left + b.x0 - title->extent.x0;
            break;
        case kAlignEnd:
            dx = (b.x1 - m.right) - (static_cast<int64_t>(title->extent.x1) - title->extent.x0);
            break;
        default:
            dx = grTrunc32(static_cast<double>(cx) -
                           (static_cast<double>(title->box.x1) + title->box.x0) / 2.0);
            break;
    }
    shift(gfx, title, dx, b.y0 + m.top - title->extent.y0);
}

// The legend moved to its place in the layout rectangle, then by the chart's legend offset.
void placeInLayout(GFX* gfx, const BgChart* c, thing* legend) {
    const uint32_t flags = c->legendFlags;
    const int32_t* L = c->layoutRect;
    const GRect ex = legend->extent;
    int64_t dx = 0, dy = 0;
    switch (place(flags, LEGEND_HORIZONTAL_ALIGNMENT_SHIFT)) {
        case kAlignStart:
            dx = static_cast<int64_t>(L[0]) - ex.x0 + kSideGap;
            break;
        case kAlignEnd:
            dx = static_cast<int64_t>(L[2]) - ex.x1 - kSideGap;
            break;
        default:
            dx = grTrunc32((static_cast<double>(L[0]) + L[2]) / 2.0 -
                           (static_cast<double>(ex.x1) + ex.x0) / 2.0);
            break;
    }
    switch (place(flags, LEGEND_VERTICAL_ALIGNMENT_SHIFT)) {
        case kAlignStart:
            dy = static_cast<int64_t>(L[1]) - ex.y0;
            break;
        case kAlignEnd:
            dy = static_cast<int64_t>(L[3]) - ex.y1;
            break;
        default:
            dy = grTrunc32((static_cast<double>(L[1]) + L[3]) / 2.0 -
                           (static_cast<double>(ex.y1) + ex.y0) / 2.0);
            break;
    }
    shift(gfx, legend, dx + c->legendOffsetX, dy + c->legendOffsetY);
}

// A legend that takes the layout's x or y space narrows the layout rectangle by its width or
// height at the side it stands on, while the body has room. A claim that would leave the body
// none is given back, and its space bit cleared.
void claimLayoutSpace(GFX* gfx, BgChart* c, const GRect& e, const LegendMargins& m) {
    auto claim = [&](uint32_t bit, int shift, int startSide, int endSide, int64_t size, int startGap,
                     int endGap) {
        if (!(c->legendFlags & bit) || !chart_has_room_for_body(gfx, c)) return;
        const int32_t before[4] = {c->layoutRect[0], c->layoutRect[1], c->layoutRect[2], c->layoutRect[3]};
        const int at = place(c->legendFlags, shift);
        if (at == kAlignStart)
            c->layoutRect[startSide] =
                grClamp32(static_cast<int64_t>(c->layoutRect[startSide]) + size + startGap);
        else if (at == kAlignEnd)
            c->layoutRect[endSide] = grClamp32(static_cast<int64_t>(c->layoutRect[endSide]) - size - endGap);
        else
            return;
        if (bodyFitsIn(gfx, c)) return;
        std::copy(before, before + 4, c->layoutRect);
        c->legendFlags &= ~bit;
    };
    claim(LEGEND_USES_X_SPACE, LEGEND_HORIZONTAL_ALIGNMENT_SHIFT, 0, 2, widthOf(e), m.left, m.right);
    claim(LEGEND_USES_Y_SPACE, LEGEND_VERTICAL_ALIGNMENT_SHIFT, 1, 3, heightOf(e), m.top, m.bottom);
}

}  // namespace

void createChartLegend(GFX* gfx, BgChart* c) {
    if (!gfx || !c) return;
    const int n = c->groups ? c->nGroups : 0;
    if ((c->legendFlags & LEGEND_DISABLED) || n <= 0 || n > INT32_MAX - kFirstSampleSlot) return;
    const LegendMargins m = marginsOf(c);

    thing* legend = makeGroup(gfx, n + kFirstSampleSlot);
    thing** items = slots(legend);
    if (!items) {
        disposeThing(gfx, legend, 1);
        return;
    }
    thing* title = createLegTitle(gfx, c);
    int64_t titleBlock = 0;
    if (title) {
        title->flags |= BOUNDERSET;
        titleBlock = heightOf(title->box) + m.top;
    }
    items[kTitleSlot] = title;

    int64_t maxEntryH = 0;
    const std::vector<thing*> entries = measureEntries(gfx, c, n, &maxEntryH);
    const LegendGrid grid = gridOf(c, entries, maxEntryH);
    placeEntries(gfx, grid, entries, m, m.top + titleBlock);
    fileEntries(gfx, legend, entries);
    calcExtents(gfx, legend);

    const GRect size = boxSize(c, grid, m, title);
    thing* box = makeBox(gfx, c, size);
    if (box) items[kBoxSlot] = box;
    if (title) alignTitle(gfx, title, box ? box->box : size, c->legendFlags, m);

    calcExtents(gfx, legend);
    placeInLayout(gfx, c, legend);
    legend->flags |= CHLEGEND;

    // A chart group without the slot cannot hold the legend: it goes, and takes no room.
    GroupData* chartGroup = groupOf(c->thing);
    const int slot = ch_new_pos(gfx, c, CHPOS_LEGEND, 0);
    if (!chartGroup || !chartGroup->items || slot < 0 || slot >= chartGroup->nitems) {
        disposeThing(gfx, legend, 1);
        return;
    }
    chartGroup->items[slot] = legend;
    claimLayoutSpace(gfx, c, legend->extent, m);
}
