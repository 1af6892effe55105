// The re-check of a chart's drawing after an attribute change: legend samples, series and the
// record's series sets follow one another, the frame background stays unlined, and 3-D faces and
// grids follow the series in front of them. Works on the drawing of the last build (old slots).
#include <stdint.h>

#include <vector>

#include "chart/chart.h"
#include "core/attr.h"
#include "core/setattr.h"
#include "core/things.h"
#include "gfx.h"

namespace {

// Gives null for a null thing as well as for one that is no group, so calls can be chained. The
// type has to be tested first, because the data is then read as GroupData.
GroupData* groupOf(thing* t) {
    return t && t->type == GROUP ? tData<GroupData>(t) : nullptr;
}

// Turns a null group, a missing item array and an index out of range into null, so a slot position
// can be passed in unchecked. The slot itself may also hold null.
thing* childAt(GroupData* g, int i) {
    return g && g->items && i >= 0 && i < g->nitems ? g->items[i] : nullptr;
}

// compareAttributes answers non-zero for sets that match, hence the negation.
bool differ(GFX* gfx, const Attr& a, const Attr& b) {
    return !compareAttributes(gfx, &a, &b);
}

// Applies a copy: setCurrentAttribute may change the set it is given.
void applyFrom(GFX* gfx, thing* to, const Attr& from) {
    Attr a = from;
    setCurrentAttribute(gfx, to, &a);
}

// Types come from the groups saved at the last build, since those describe the drawing; -1 stands
// for no such group.
int oldType(BgChart* ch, int oldIndex) {
    return ch->oldGroups && oldIndex >= 0 && oldIndex < ch->nOldGroups ? ch->oldGroups[oldIndex].type : -1;
}

thing* oldSlot(GFX* gfx, BgChart* ch, GroupData* d, int kind, int index) {
    return childAt(d, ch_old_pos(gfx, ch, kind, index));
}

// The legend sample leads: its set goes to the series on the drawing, then to the series' set in
// the record. Where the series' points all agree afterwards, the set they really ended up with is
// read back first, so that all three hold the same one.
void syncLegendAndSeries(GFX* gfx, BgChart* ch, GroupData* d) {
    GroupData* legend = groupOf(oldSlot(gfx, ch, d, CHPOS_LEGEND, 0));
    if (!legend) return;
    for (int i = 0; i < ch->nOldGroups; ++i) {
        const int type = oldType(ch, i);
        // Custom bars draw their own pictures; the sample says nothing about them.
        if (type == BG_GROUP_CUSTOM_BAR || type == BG_GROUP_STACKED_CUSTOM_BAR) continue;
        // The legend's first three items are not samples, so series 0 has item 3 and series 2 has
        // item 5.
        thing* r = childAt(legend, i + 3);
        if (!r) continue;
        resetLegAttr(gfx, ch, type, r);
        const int ds = ch_old_pos(gfx, ch, CHPOS_DATAGRP, i);
        if (ds >= 0 && ds < d->nitems) {
            thing* s = d->items[ds];
            // A missing series, or one that already matches its sample, ends the turn here, so the
            // record is written only after a change or when the slot lies outside the drawing.
            if (!s || !differ(gfx, r->attr, s->attr)) continue;
            applyFrom(gfx, s, r->attr);
            GroupData* sg = groupOf(s);
            if (sg && sg->nitems >= 2) {
                int changed = 1;
                // Null means that neighbouring points differ; no single set then speaks for the
                // series, and the sample and record stay as they are.
                thing* p = has_grp_changed(gfx, ch, s, &changed);
                if (!p) continue;
                // A group compared with a plain thing is not replaced by its first child, so the
                // result may still be a group; its first child then stands for it.
                if (GroupData* pg = groupOf(p)) p = childAt(pg, 0) ? pg->items[0] : p;
                s->attr = p->attr;
                r->attr = s->attr;
                // The whole-set copy has overwritten what the first call left in the sample, so it
                // is applied again.
                resetLegAttr(gfx, ch, type, r);
            }
        }
        // The record may hold fewer groups now than at the last build, so the old index is checked
        // against the present count as well.
        if (i < ch->nGroups && ch->groups && differ(gfx, r->attr, ch->groups[i].dataAttr))
            ch->groups[i].dataAttr = r->attr;
    }
}

// Goes down through groups and text boxes to any depth and writes the sets directly, without
// setCurrentAttribute. Lines go in every case, the fill only for a pie.
void clearTree(GFX* gfx, thing* t, bool pie) {
    if (!t) return;
    t->attr.lineWeight = 0;
    if (pie) t->attr.fillIndex = t->attr.fillStyle = 0;
    if (GroupData* g = groupOf(t))
        for (int i = 0; g->items && i < g->nitems; ++i) clearTree(gfx, g->items[i], pie);
    if (t->type == TEXTBOX)
        if (auto* b = tData<TextBoxData>(t))
            for (int i = 0; b->items && i < b->nitems; ++i) clearTree(gfx, b->items[i], pie);
}

int chartClass(BgChart* ch) {
    return static_cast<int>(ch->flags & CHART_TYPE_MASK);
}

// Faces of F that belong to the series built as k follow that series.
void facesFollowSeries(GFX* gfx, BgChart* ch, thing* drawing) {
    // A drawing that is no group gives a null d; oldSlot passes that on as null, and the test on
    // faces ends the call.
    GroupData* d = groupOf(drawing);
    GroupData* faces = groupOf(oldSlot(gfx, ch, d, CHPOS_3D_DATA, ch->nOldGroups - 1));
    if (!faces || !ch->groups) return;
    for (int g = 0; g < ch->nGroups; ++g) {
        // g counts the present groups and k the built ones. If groups[0] has builtIndex 1, it
        // takes series slot 1 and the faces whose assoc is 1. A builtIndex of -1 means the group
        // has no place in this drawing.
        const int k = ch->groups[g].builtIndex;
        if (k == -1) continue;
        thing* series = oldSlot(gfx, ch, d, CHPOS_DATAGRP, k);
        for (int f = 0; f < faces->nitems; ++f) {
            thing* q = faces->items[f];
            if (q && q->assoc == k && series && differ(gfx, series->attr, q->attr))
                applyFrom(gfx, q, series->attr);
        }
    }
}

}  // namespace

// Compares each item with the next and, if all pairs match, returns the left one of the last pair:
// for three equal points, the second. Any difference returns null and sets *changed to 0. Fewer
// than two items also return null, but leave *changed alone, so the caller must set it beforehand.
thing* has_grp_changed(GFX* gfx, BgChart*, thing* series, int* changed) {
    GroupData* g = groupOf(series);
    if (!g || !g->items || g->nitems < 2) return nullptr;
    auto representative = [](thing* t) {
        GroupData* tg = groupOf(t);
        return tg ? childAt(tg, 0) : t;
    };
    thing* earlier = nullptr;
    for (int i = 0; i + 1 < g->nitems; ++i) {
        thing* a = g->items[i];
        thing* b = g->items[i + 1];
        // Two groups are compared by their first children. An empty group has none, and the null
        // it yields counts as a difference below.
        if (groupOf(a) && groupOf(b)) {
            a = representative(a);
            b = representative(b);
        }
        if (!a || !b || differ(gfx, a->attr, b->attr)) {
            if (changed) *changed = 0;
            return nullptr;
        }
        earlier = a;
    }
    return earlier;
}

void ch_clear_background(GFX* gfx, BgChart* chart, thing* t) {
    if (chart) clearTree(gfx, t, chartClass(chart) == BG_CHART_PERCENT);
}

void ch_validate_grids_for_3D(GFX*, BgChart* chart, thing* drawing) {
    GroupData* d = groupOf(drawing);
    if (!chart || !d || chartClass(chart) == BG_CHART_PERCENT) return;
    // The slot constants serve directly as child indices, without ch_old_pos, so the grids must
    // keep these fixed places and their constants must stay consecutive.
    for (int s = CHPOS_MINOR_X_GRID; s <= CHPOS_MAJOR_Z_GRID; ++s) {
        thing* grid = childAt(d, s);
        if (!grid) continue;
        if (GroupData* g = groupOf(grid))
            for (int i = 0; g->items && i < g->nitems; ++i)
                if (thing* c = g->items[i]) c->attr.fillIndex = c->attr.fillStyle = 0;
        // The minor horizontal grid keeps its own fill style.
        if (s != CHPOS_MINOR_X_GRID) grid->attr.fillStyle = 0;
    }
}

void ch_validate_type1(GFX* gfx, BgChart* chart, thing* drawing) {
    if (chart) facesFollowSeries(gfx, chart, drawing);
}

void ch_validate_type4(GFX* gfx, BgChart* chart, thing* drawing) {
    if (chart) facesFollowSeries(gfx, chart, drawing);
}

// Faces are stored in two ways. The series of a stack share one face group, kept in the slot of
// one member; any other bar series has a face group of its own, matched to its points in order.
void ch_validate_type2(GFX* gfx, BgChart* chart, thing* drawing) {
    GroupData* d = groupOf(drawing);
    if (!chart || !d || !chart->groups) return;
    for (int a = chart->nGroups - 1; a >= 0; --a) {
        BgGroup& ga = chart->groups[a];
        const int k = ga.builtIndex;
        if (k == -1) continue;
        // The type at the last build decides, because it determined how the faces were laid out;
        // the record's type may have changed since.
        const int t = oldType(chart, k);
        if (t == BG_GROUP_STACKED_BAR || t == BG_GROUP_PERCENTAGE_BAR) {
            const int top = (chart->nOldGroups < chart->nGroups ? chart->nOldGroups : chart->nGroups) - 1;
            std::vector<int> members;
            // Indices are gathered from high to low, so members.front() is the highest member of
            // the stack, and its slot is the one that holds the shared faces.
            for (int j = top; j >= 0; --j)
                if (chart->groups[j].builtIndex != -1 &&
                    grp_is_stacked(gfx, chart, &chart->groups[j], ga.X_AXIS, ga.STACK_ID))
                    members.push_back(j);
            if (members.empty()) continue;
            GroupData* faces =
                groupOf(oldSlot(gfx, chart, d, CHPOS_3D_DATA, chart->groups[members.front()].builtIndex));
            if (!faces || !faces->items) continue;
            std::vector<thing*> byPosition(static_cast<size_t>(faces->nitems), nullptr);
            for (int j : members) {
                const int k2 = chart->groups[j].builtIndex;
                for (int f = 0; f < faces->nitems; ++f)
                    if (faces->items[f] && faces->items[f]->assoc == k2) byPosition[f] = faces->items[f];
                GroupData* data = groupOf(oldSlot(gfx, chart, d, CHPOS_DATAGRP, k2));
                // byPosition has one entry for each face, so m is also bounded by the number of
                // faces.
                for (int m = 0; data && data->items && m < data->nitems && m < faces->nitems; ++m) {
                    thing* point = data->items[m];
                    if (point && byPosition[m] && differ(gfx, point->attr, byPosition[m]->attr))
                        applyFrom(gfx, byPosition[m], point->attr);
                }
            }
        } else if (t == BG_GROUP_BAR || t == BG_GROUP_LEAGUE_BAR || t == BG_GROUP_CUSTOM_BAR ||
                   t == BG_GROUP_STACKED_CUSTOM_BAR) {
            GroupData* faces = groupOf(oldSlot(gfx, chart, d, CHPOS_3D_DATA, k));
            GroupData* data = groupOf(oldSlot(gfx, chart, d, CHPOS_DATAGRP, k));
            if (!faces || !data || !faces->items || !data->items) continue;
            int next = 0;
            for (int m = 0; m < data->nitems && next < faces->nitems; ++m) {
                thing* point = data->items[m];
                if (!point) continue;
                // A missing point has no face, so next moves on only for points that exist: with
                // points A, null, C, the point C at m = 2 takes face 1.
                thing* face = faces->items[next++];
                if (face && differ(gfx, point->attr, face->attr)) applyFrom(gfx, face, point->attr);
            }
        }
    }
}

void ch_validate_3D(GFX* gfx, BgChart* chart, thing* drawing) {
    // built3D is asked, not threeD, because the drawing being corrected is the one from the last
    // build.
    if (!chart || !chart->built3D[0]) return;
    ch_validate_grids_for_3D(gfx, chart, drawing);
    switch (chartClass(chart)) {
        case BG_CHART_PERCENT:
        case BG_CHART_STRATA:
            ch_validate_type1(gfx, chart, drawing);
            break;
        case BG_CHART_CAT_VAL:
        case BG_CHART_CENT_VAL:
            ch_validate_type2(gfx, chart, drawing);
            break;
        case BG_CHART_HISTOGRAM:
        case BG_CHART_HISTO_HYT:
            ch_validate_type4(gfx, chart, drawing);
            break;
        default:
            break;
    }
}

void validateChartAttrsRow(GFX* gfx, BgChart* chart, int index) {
    if (!gfx || !chart) return;
    int page = -1;
    thing* drawing = findChartObject(gfx, index, &page);
    // A chart in a placeholder is found as the placeholder, so the drawing is its content; an
    // empty one gives null and the call ends at the group test.
    if (drawing && drawing->type == PLACEHOLDER)
        drawing = drawing->data ? static_cast<PlaceholderData*>(drawing->data)->content : nullptr;
    GroupData* d = groupOf(drawing);
    if (!d || !d->items) return;
    // The order matters: this step may recolour series, and the 3-D faces copy from the series, so
    // ch_validate_3D comes last. With the legend disabled its samples no longer lead, and the
    // series keep their own sets.
    if (!(chart->legendFlags & LEGEND_DISABLED)) syncLegendAndSeries(gfx, chart, d);
    set_hilo_colors(gfx, chart, drawing);
    if (d->nitems > CHPOS_FRAME_BG) ch_clear_background(gfx, chart, d->items[CHPOS_FRAME_BG]);
    ch_validate_3D(gfx, chart, drawing);
}

// The entry has to be filled before the re-check is called through geChartRows; a second call just
// stores the same pointer again.
void geInstallChartValidateRow() {
    geChartRows.validateChartAttrs = validateChartAttrsRow;
}
