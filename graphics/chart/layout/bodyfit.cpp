// Fitting the body between the axes' label bands and under the titles' room.
#include <stdint.h>

#include "chart/layout/axes.h"
#include "chart/layout/chartextent.h"
#include "core/things.h"
#include "thing.h"

namespace {

// Coordinates come from documents and macros: an edge moved by a band never wraps.
void move(int32_t& edge, int64_t by) {
    edge = grClamp32(static_cast<int64_t>(edge) + by);
}

bool takesRoom(const BgAxis& a) {
    return !(a.flags & AXIS_NO_ROOM);
}

bool secondary(const BgAxis& a) {
    return ((a.flags >> AXIS_POSITION_SHIFT) & 7) == 1;
}

bool counts(const char* s) {
    return s && *s;
}

// Half the height of a text of the size: size / 1440 page units; a negative size takes no room.
int64_t halfHeight(int32_t size) {
    return size > 0 ? size / 1440 : 0;
}

// The thing in the chart group's first slot of the kind; null when the group or the slot has none.
thing* slotThing(GFX* gfx, BgChart* chart, int kind) {
    thing* g = chart->thing;
    if (!g || g->type != GROUP || !g->data) return nullptr;
    auto* d = static_cast<GroupData*>(g->data);
    const int s = ch_new_pos(gfx, chart, kind, 0);
    if (!d->items || s < 0 || s >= d->nitems) return nullptr;
    return d->items[s];
}

int64_t boxHeight(const thing* t) {
    return static_cast<int64_t>(t->box.y1) - t->box.y0;
}

// Moves the layout top by `by`, back to where it was when it reaches the layout bottom.
void lowerTop(BgChart* c, int64_t by) {
    const int32_t kept = c->layoutRect[1];
    move(c->layoutRect[1], by);
    if (c->layoutRect[1] >= c->layoutRect[3]) c->layoutRect[1] = kept;
}

}  // namespace

void adjustBodyWidth(GFX* gfx, BgChart* c) {
    if (!c || chChartType(c) == BG_CHART_PERCENT) return;
    int32_t* body = c->bodyRect;
    const int dim = is_vert_axis(gfx, c, 0) ? 0 : 1;
    int* n = nullptr;
    BgAxis* axes = chAxisArray(c, dim, &n);
    // Seen from the left, a 3-D body shows its primary axes on the right and its depth on the left.
    const bool left = c->threeD && ch_left_view(gfx, c);
    for (int i = 0; axes && i < *n; ++i) {
        if (!takesRoom(axes[i])) continue;
        const int32_t m = axes[i].LABEL_X_MARGIN;
        if (secondary(axes[i]) != left)
            move(body[2], -static_cast<int64_t>(m));
        else
            move(body[0], m);
    }
    if (!c->threeD) return;
    for (int i = 0; c->zAxes && i < c->nZAxes; ++i) {
        if (!takesRoom(c->zAxes[i])) continue;
        const int32_t m = c->zAxes[i].LABEL_X_MARGIN;
        if (left)
            move(body[0], m);
        else
            move(body[2], -static_cast<int64_t>(m));
    }
}

void adjustBodyHeight(GFX* gfx, BgChart* c) {
    if (!c) return;
    if (chChartType(c) != BG_CHART_PERCENT) {
        const int dim = is_vert_axis(gfx, c, 0) ? 1 : 0;
        int* n = nullptr;
        BgAxis* axes = chAxisArray(c, dim, &n);
        for (int i = 0; axes && i < *n; ++i) {
            if (!takesRoom(axes[i])) continue;
            const int32_t m = axes[i].LABEL_Y_MARGIN;
            if (secondary(axes[i]))
                move(c->bodyRect[1], m);
            else
                move(c->bodyRect[3], -static_cast<int64_t>(m));
        }
    }
    adjustHeightForTitles(gfx, c);
}

void adjustHeightForTitles(GFX* gfx, BgChart* c) {
    if (!c) return;
    int64_t extra = 0;
    thing* last = nullptr;
    if (counts(c->title) && (c->flags & CHART_EXPAND_FOR_TITLE)) {
        const int64_t h = halfHeight(c->titleAttr.fontSize);
        thing* t = slotThing(gfx, c, CHPOS_TITLE);
        lowerTop(c, t ? boxHeight(t) - 2 * h : 3 * h);
        if (t) c->bodyRect[1] = c->layoutRect[1];
        extra = h;
        last = t;
    }
    if (counts(c->subtitle) && (c->flags & CHART_EXPAND_FOR_TITLE) &&
        (c->flags & CHART_EXPAND_FOR_SUBTITLE)) {
        const int64_t hs = halfHeight(c->subtitleAttr.fontSize);
        const int64_t s2 =
            c->subtitleAttr.fontSize > 0 ? 2 * static_cast<int64_t>(c->subtitleAttr.fontSize) / 1440 : 0;
        thing* t = slotThing(gfx, c, CHPOS_SUBTITLE);
        lowerTop(c, t ? boxHeight(t) - s2 : hs + s2);
        if (t) c->bodyRect[1] = c->layoutRect[1];
        extra = hs;
        last = t;
    }
    // Before the boxes exist, the gap under the last title is reserved too.
    if (extra != 0 && !last) lowerTop(c, extra);
    if (counts(c->footer) && (c->flags & CHART_EXPAND_FOR_FOOTER)) {
        const int64_t hf = halfHeight(c->footerAttr.fontSize);
        thing* t = slotThing(gfx, c, CHPOS_FOOTER);
        const int32_t kept = c->layoutRect[3];
        move(c->layoutRect[3], t ? -(boxHeight(t) + 2 * hf) : -4 * hf);
        if (c->layoutRect[1] >= c->layoutRect[3]) c->layoutRect[3] = kept;
        if (t) c->bodyRect[3] = c->layoutRect[3];
    }
}
