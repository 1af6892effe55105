// Carrying the attributes a user gave the parts of a chart's drawing over to the drawing a
// rebuild makes from the record, slot by slot: the previous drawing read at the old slots, the
// new one at the new slots.
#include <stdint.h>
#include <string.h>

#include <initializer_list>

#include "chart/chart.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/setattr.h"
#include "core/things.h"
#include "gfx.h"
#include "kv/textengine.h"
#include "pages/pages.h"

namespace {

// Yields null for a null thing or one that is not a group, which lets childAt and childCount be
// chained on absent parts without checks of their own.
GroupData* groupOf(thing* t) {
    return t && t->type == GROUP ? tData<GroupData>(t) : nullptr;
}

thing* childAt(thing* t, int i) {
    GroupData* g = groupOf(t);
    return g && g->items && i >= 0 && i < g->nitems ? g->items[i] : nullptr;
}

int childCount(thing* t) {
    GroupData* g = groupOf(t);
    return g && g->items ? g->nitems : 0;
}

bool sameText(thing* a, thing* b) {
    auto* da = a ? tData<TextData>(a) : nullptr;
    auto* db = b ? tData<TextData>(b) : nullptr;
    if (!da || !db) return da == db;
    if (da->len != db->len) return false;
    return da->len <= 0 ||
           (da->chars && db->chars && !memcmp(da->chars, db->chars, sizeof(uint16_t) * da->len));
}

// The words a text keeps when it is laid out at a new size: text size, field line height and the
// four field margins, values and presence bits.
struct KeptSizes {
    // The order matters: value and present run parallel to this list, and takeKeepingSizes reads
    // value[1] as the field line height.
    static constexpr int kWords[] = {AW_fontSize,    AW_fieldLineSpace, AW_leftMargin,
                                     AW_rightMargin, AW_topMargin,      AW_bottomMargin};
    int32_t value[6];
    bool present[6];
};

// Treats the attributes as a row of 32-bit words starting at fillIndex, so the AW_ numbers must
// follow the field order of Attr from there.
int32_t* word(Attr& a, int w) {
    return &a.fillIndex + w;
}

// Words 0 to 31 have their bit in mask0 and the next 32 in mask1; word 35, say, is bit 3 of mask1.
bool hasWord(const Attr& a, int w) {
    return w < 32 ? (a.mask0 >> w) & 1u : (a.mask1 >> (w - 32)) & 1u;
}

void setPresence(Attr& a, int w, bool on) {
    uint32_t& m = w < 32 ? a.mask0 : a.mask1;
    const uint32_t bit = 1u << (w < 32 ? w : w - 32);
    m = on ? (m | bit) : (m & ~bit);
}

void takeKeepingSizes(thing* t, const Attr& from) {
    KeptSizes k;
    for (int i = 0; i < 6; ++i) {
        k.value[i] = *word(t->attr, KeptSizes::kWords[i]);
        k.present[i] = hasWord(t->attr, KeptSizes::kWords[i]);
    }
    t->attr = from;
    for (int i = 0; i < 6; ++i) {
        *word(t->attr, KeptSizes::kWords[i]) = k.value[i];
        setPresence(t->attr, KeptSizes::kWords[i], k.present[i]);
    }
    // The builder's line height is the one that fits the new size.
    t->attr.paraLineSpace = k.value[1];
    t->attr.spaceAbove = t->attr.spaceBelow = 0;
}

// Gives the box the outline of from's text laid out, unbounded, with the box's own attributes,
// centred where the builder centred the box.
void refitOutline(GFX* gfx, thing* copy, thing* to) {
    TextEdit te;
    memset(&te, 0, sizeof te);
    tInitTextEdit(gfx, copy, &te, 0, 0);
    kvtLineBreaksToNewlines(&te);
    snapshotTextEdit(gfx, &te, copy, 0);
    Attr a = to->attr;
    setCurrentAttribute(gfx, copy, &a);
    dkvtext(&te);
    tRemeasureTextbox(gfx, 0, 0, 2147483647, 2147483647, copy);
    // Without a usable outline the box keeps the builder's one, as its paths have not been touched
    // yet.
    if (copy->npaths <= 0 || !copy->paths || copy->paths[0].npts <= 0 || !copy->paths[0].pts) return;
    // The old centre must be read before the path is swapped. The 64-bit sum keeps two large
    // coordinates from overflowing.
    const int64_t cx = (static_cast<int64_t>(to->box.x0) + to->box.x1) / 2;
    const int64_t cy = (static_cast<int64_t>(to->box.y0) + to->box.y1) / 2;
    const Path& src = copy->paths[0];
    const int n = src.npts < 5 ? src.npts : 5;
    auto* path = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    auto* pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 5));
    if (!path || !pts) {
        if (path) gfree(gfx, path);
        if (pts) gfree(gfx, pts);
        return;
    }
    // Fills five points whatever the source has: with four, the last is repeated as the fifth.
    for (int i = 0; i < 5; ++i) pts[i] = src.pts[i < n ? i : n - 1];
    *path = Path{5, 0, pts, nullptr};
    disposePaths(gfx, to->npaths, to->paths);
    to->paths = path;
    to->npaths = 1;
    // The new extents are needed before the centre is read again. If the old centre x was 500 and
    // the new one is 420, the box moves by 80.
    calcExtents(gfx, to);
    const int64_t nx = (static_cast<int64_t>(to->box.x0) + to->box.x1) / 2;
    const int64_t ny = (static_cast<int64_t>(to->box.y0) + to->box.y1) / 2;
    shiftThing(gfx, to, static_cast<int>(cx - nx), static_cast<int>(cy - ny));
}

}  // namespace

// Both boxes must hold the same texts in the same number of items; otherwise the builder's
// attributes stay. These checks come before the first write, so a mismatch never leaves a box half
// changed. With keepSizes nonzero the old sizes win and the outline is refitted; with 0 the new
// sizes stay and the rest comes over.
void copyChartCharAttrs(GFX* gfx, thing* from, thing* to, int keepSizes) {
    if (!from || !to || from->type != TEXTBOX || to->type != TEXTBOX) return;
    auto* fd = tData<TextBoxData>(from);
    auto* td = tData<TextBoxData>(to);
    if (!fd || !td || fd->nitems != td->nitems) return;
    for (int i = 0; i < td->nitems; ++i)
        if (!fd->items || !td->items || !sameText(fd->items[i], td->items[i])) return;
    if (!keepSizes) {
        for (int i = 0; i < td->nitems; ++i)
            if (td->items[i]) takeKeepingSizes(td->items[i], from->attr);
        takeKeepingSizes(to, from->attr);
        return;
    }
    // The new layout in refitOutline runs on a copy, so that the previous drawing is not the one
    // remeasured. The copy belongs to this function and is disposed below even when refitOutline
    // gives up early.
    thing* copy = nullptr;
    if (from->npaths > 0) {
        copy = tCopy(gfx, from, 1, 0, 0, 0);
        if (copy) copy->flags &= ~CHARTPART;
    }
    for (int i = 0; i < td->nitems; ++i)
        if (td->items[i]) td->items[i]->attr = from->attr;
    to->attr = from->attr;
    if (to->npaths > 0 && copy) refitOutline(gfx, copy, to);
    if (copy) disposeThing(gfx, copy, 1);
}

// Pairs the children of two groups by index up to the shorter count and descends into nested
// groups. A group's own attributes are not carried, and a pair of different types passed in is
// left alone.
void copyChartItemAttrs(GFX* gfx, thing* from, thing* to, int keepSizes) {
    if (!from || !to || from->type != to->type) return;
    if (to->type == TEXTBOX) return copyChartCharAttrs(gfx, from, to, keepSizes);
    if (to->type != GROUP) {
        to->attr = from->attr;
        return;
    }
    const int n = childCount(from) < childCount(to) ? childCount(from) : childCount(to);
    for (int i = 0; i < n; ++i) {
        thing* f = childAt(from, i);
        thing* t = childAt(to, i);
        if (!f || !t) continue;
        if (t->type == GROUP)
            copyChartItemAttrs(gfx, f, t, keepSizes);
        else if (t->type == TEXTBOX)
            copyChartCharAttrs(gfx, f, t, keepSizes);
        else
            t->attr = f->attr;
    }
}

void copyChartLegAttrs(GFX* gfx, BgChart*, thing* from, thing* to, int keepSizes) {
    const int n = childCount(from) < childCount(to) ? childCount(from) : childCount(to);
    // The samples are drawn from the series, which carry their own attributes over.
    for (int k = 0; k < 3 && k < n; ++k) copyChartItemAttrs(gfx, childAt(from, k), childAt(to, k), keepSizes);
}

void copyChartAxisAttrs(GFX* gfx, thing* from, thing* to, int keepSizes) {
    const int n = childCount(from) < childCount(to) ? childCount(from) : childCount(to);
    // The tick marks keep what the builder gave them.
    if (n >= 1) copyChartItemAttrs(gfx, childAt(childAt(from, 0), 0), childAt(childAt(to, 0), 0), keepSizes);
    if (n >= 2) copyChartItemAttrs(gfx, childAt(from, 1), childAt(to, 1), keepSizes);
    if (n >= 3) copyChartItemAttrs(gfx, childAt(from, 2), childAt(to, 2), keepSizes);
}

// A part missing from either drawing comes out of childAt as null and is skipped. The result is 0
// on both exits, so it does not tell the caller whether anything was carried.
int copyChartAttrs(GFX* gfx, BgChart* chart, thing* previous, thing* now, int keepSizes) {
    if (!gfx || !chart || !previous || !now) return 0;
    auto carry = [&](int kind, int index) {
        copyChartItemAttrs(gfx, childAt(previous, ch_old_pos(gfx, chart, kind, index)),
                           childAt(now, ch_new_pos(gfx, chart, kind, index)), keepSizes);
    };
    // Relies on the CHPOS_ values between these two being consecutive slot kinds.
    for (int k = CHPOS_FRAME_BG; k <= CHPOS_BG_BORDER; ++k) carry(k, 0);
    carry(CHPOS_FG_BORDER, 0);
    const struct {
        BgAxis* axes;
        int built, now, kind;
    } dirs[] = {{chart->xAxes, chart->builtNXAxes, chart->nXAxes, CHPOS_FG_X_AXIS},
                {chart->yAxes, chart->builtNYAxes, chart->nYAxes, CHPOS_FG_Y_AXIS},
                {chart->zAxes, chart->builtNZAxes, chart->nZAxes, CHPOS_FG_Z_AXIS}};
    // Just the axes found in both drawings are matched: with 2 built and 3 now, axes 0 and 1.
    for (const auto& d : dirs)
        for (int i = 0; d.axes && i < d.built && i < d.now; ++i) {
            BgAxis& a = d.axes[i];
            // New tick labels are laid out afresh: the old attributes come over without the sizes.
            const int keep = (a.flags & AXIS_LABELS_CHANGED) ? 0 : keepSizes;
            // Cleared after the test above has read it, so changed labels drop the old sizes for
            // one rebuild.
            a.flags &= ~AXIS_LABELS_CHANGED;
            copyChartAxisAttrs(gfx, childAt(previous, ch_old_pos(gfx, chart, d.kind, i)),
                               childAt(now, ch_new_pos(gfx, chart, d.kind, i)), keep);
        }
    // Groups marked as changed keep what the builder gave them, as do groups added since the
    // previous drawing.
    for (int i = 0; chart->groups && i < chart->nOldGroups && i < chart->nGroups; ++i)
        if (!(chart->groups[i].flags & GROUP_CHANGED)) carry(CHPOS_DATAGRP, i);
    carry(CHPOS_TITLE, 0);
    carry(CHPOS_SUBTITLE, 0);
    carry(CHPOS_FOOTER, 0);
    copyChartLegAttrs(gfx, chart, childAt(previous, ch_old_pos(gfx, chart, CHPOS_LEGEND, 0)),
                      childAt(now, ch_new_pos(gfx, chart, CHPOS_LEGEND, 0)), keepSizes);
    // Comes after the group slots are carried, which would otherwise overwrite whatever this sets
    // in them.
    set_hilo_colors(gfx, chart, now);
    now->id = previous->id;
    now->layer = previous->layer;
    // Of the drawing's own attributes these three words alone come over, presence bit included, so
    // a word absent before is absent again.
    for (int w : {AW_styleIndex, AW_callbackIndex, AW_tagIndex}) {
        *word(now->attr, w) = *word(previous->attr, w);
        setPresence(now->attr, w, hasWord(previous->attr, w));
    }
    return 0;
}
