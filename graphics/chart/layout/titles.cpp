// The chart's title, subtitle and footer: text boxes laid out against the body of the first fit
// and put into their slots of the chart group.
#include <stdint.h>

#include <algorithm>

#include "chart/layout/chartextent.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/things.h"
#include "pages/pages.h"
#include "thing.h"

namespace {

int64_t trunc2(int64_t a, int64_t b) {
    return grTrunc32((static_cast<double>(a) + b) / 2.0);
}

// Moves are formed in 64 bits from document values and held at the int range.
void shift(GFX* gfx, thing* t, int64_t dx, int64_t dy) {
    shiftThing(gfx, t, grClamp32(dx), grClamp32(dy));
}

int64_t halfHeight(int32_t size) {
    return size > 0 ? size / 1440 : 0;
}

int alignment(const BgChart* c, int shift) {
    return static_cast<int>((c->flags >> shift) & 3);
}

// A text box for the text at its measured size, its defining box starting at (x, y); null when
// there is no text or the text engine makes no box.
thing* placedBox(GFX* gfx, const char* s, const Attr& a, int32_t width, int32_t room, int32_t x, int32_t y) {
    if (!s || !*s) return nullptr;
    thing* box = tCreateTextbox(gfx, 0, 0, width, room, s, &a);
    if (!box) return nullptr;
    shift(gfx, box, static_cast<int64_t>(x) - box->box.x0, static_cast<int64_t>(y) - box->box.y0);
    return box;
}

// Puts the box into the chart group's slot of the kind with its role flag; a chart without the
// slot cannot hold it, and the box goes.
void store(GFX* gfx, BgChart* c, int kind, thing* box, uint32_t role) {
    thing* g = c->thing;
    auto* d = g && g->type == GROUP ? static_cast<GroupData*>(g->data) : nullptr;
    const int s = ch_new_pos(gfx, c, kind, 0);
    if (!d || !d->items || s < 0 || s >= d->nitems) {
        disposeThing(gfx, box, 1);
        return;
    }
    box->flags |= CHARTPART | role;
    d->items[s] = box;
}

// The horizontal move of a title or subtitle by its alignment: centred on the layout, its right
// edge on the body's, or (left, and the unused 3) its left edge on the frame's.
int64_t titleDx(const BgChart* c, const thing* box, int align) {
    switch (align) {
        case 1:
            return trunc2(c->layoutRect[0], c->layoutRect[2]) - trunc2(box->box.x0, box->box.x1);
        case 2:
            return static_cast<int64_t>(c->bodyRect[2]) - box->box.x1;
        default:
            return static_cast<int64_t>(c->frameRect[0]) - c->bodyRect[0];
    }
}

}  // namespace

void createChartTitles(GFX* gfx, BgChart* c) {
    if (!gfx || !c) return;
    const int32_t left = c->bodyRect[0], right = c->bodyRect[2];
    // A body the first fit left without width still gives the text engine a line of one unit;
    // the room test fails such a chart afterwards.
    const int32_t width = grClamp32(std::max<int64_t>(1, static_cast<int64_t>(right) - left + 1));
    int64_t top = static_cast<int64_t>(c->frameRect[1]) + c->margins[1];
    const int64_t bottom = static_cast<int64_t>(c->frameRect[3]) - c->margins[3];
    int64_t room = bottom - top + 1;
    if (thing* box = placedBox(gfx, c->title, c->titleAttr, width, grClamp32(room), left, grClamp32(top))) {
        const int64_t dy = halfHeight(c->titleAttr.fontSize);
        shift(gfx, box, titleDx(c, box, alignment(c, CHART_TITLE_ALIGN_SHIFT)) + c->titleOffsetX,
              dy + c->titleOffsetY);
        // The room taken counts the box and the gap above it, not the user's offset.
        const int64_t used = static_cast<int64_t>(box->box.y1) - box->box.y0 + dy;
        store(gfx, c, CHPOS_TITLE, box, CHTITLE);
        top += used;
        room -= used;
    }
    if (thing* box =
            placedBox(gfx, c->subtitle, c->subtitleAttr, width, grClamp32(room), left, grClamp32(top))) {
        const int64_t dy = halfHeight(c->subtitleAttr.fontSize);
        shift(gfx, box, titleDx(c, box, alignment(c, CHART_SUBTITLE_ALIGN_SHIFT)) + c->subtitleOffsetX,
              dy + c->subtitleOffsetY);
        store(gfx, c, CHPOS_SUBTITLE, box, CHSUBTITLE);
    }
    if (thing* box =
            placedBox(gfx, c->footer, c->footerAttr, width, grClamp32(room), left, grClamp32(bottom))) {
        int64_t dx = 0;
        switch (alignment(c, CHART_FOOTER_ALIGN_SHIFT)) {
            case 1:
                dx = trunc2(c->bodyRect[0], c->bodyRect[2]) - trunc2(box->box.x0, box->box.x1);
                break;
            case 2:
                dx = static_cast<int64_t>(right) - box->box.x1;
                break;
            default:
                break;
        }
        // Half its text height above the frame's bottom edge, in the bottom margin.
        const int64_t d = -halfHeight(c->footerAttr.fontSize);
        const int64_t height = static_cast<int64_t>(box->box.y1) - box->box.y0 + 1;
        shift(gfx, box, dx + c->footerOffsetX, c->margins[3] + d - height + c->footerOffsetY);
        store(gfx, c, CHPOS_FOOTER, box, CHFOOTER);
    }
}
