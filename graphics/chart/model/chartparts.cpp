// Chart parts: the attribute set of each part in the record, its name in the macro language,
// and changing it in the record and on the drawing of the last build at once.
#include <ctype.h>
#include <stdint.h>
#include <string.h>

#include <string_view>

#include "chart/chart.h"
#include "chart/model/chartlines.h"
#include "core/attr.h"
#include "core/setattr.h"
#include "core/things.h"
#include "gfx.h"
#include "kv/data.h"
#include "render/render.h"

namespace {

// Null when the chart has no such axis, which callers use as their range check for number. The
// direction is not checked and must be 0, 1 or 2 for x, y or z.
BgAxis* axisOf(BgChart* ch, int direction, int number) {
    BgAxis* axes[] = {ch->xAxes, ch->yAxes, ch->zAxes};
    const int counts[] = {ch->nXAxes, ch->nYAxes, ch->nZAxes};
    if (!axes[direction] || number < 0 || number >= counts[direction]) return nullptr;
    return &axes[direction][number];
}

// Accepts null and answers null for anything that is not a group, so lookups can be chained with
// childAt and tested once at the end.
GroupData* groupOf(thing* t) {
    return t && t->type == GROUP ? tData<GroupData>(t) : nullptr;
}

thing* childAt(GroupData* g, int i) {
    return g && g->items && i >= 0 && i < g->nitems ? g->items[i] : nullptr;
}

// Applies attr to a series and, unless it keeps its attributes to itself, to each direct child
// and once more to the series, each with its stop flag set for the call so that every level
// holds the new words.
void applyToSeries(GFX* gfx, thing* s, Attr* attr) {
    setCurrentAttribute(gfx, s, attr);
    GroupData* g = groupOf(s);
    if (!g || (s->flags & SOLIDGROUP)) return;
    // Clearing the flag afterwards restores the earlier state only because nothing that already
    // had it gets here: the series was tested above and the loop skips such children.
    auto stopped = [gfx, attr](thing* t) {
        t->flags |= SOLIDGROUP;
        setCurrentAttribute(gfx, t, attr);
        t->flags &= ~SOLIDGROUP;
    };
    for (int i = 0; i < g->nitems; ++i)
        if (thing* c = g->items ? g->items[i] : nullptr; c && !(c->flags & SOLIDGROUP)) stopped(c);
    stopped(s);
}

void applyToAxis(GFX* gfx, BgChart* ch, GroupData* drawing, int part, int number, Attr* attr) {
    // The axis parts run in fours, one four for each direction: offset 6 from BG_PART_X_LINE gives
    // direction 1 and role 2, the title of a y axis.
    const int direction = (part - BG_PART_X_LINE) / 4;
    const int role = (part - BG_PART_X_LINE) % 4;  // line, tick, title, tick label
    const int built[] = {ch->builtNXAxes, ch->builtNYAxes, ch->builtNZAxes};
    BgAxis* axis = axisOf(ch, direction, number);
    // The axis must exist in the record and in the last build, since an axis added after that
    // build has no place in the drawing yet.
    if (!axis || number >= built[direction]) return;
    const bool behind = axis->flags & AXIS_BEHIND_DATA;
    // Relies on the position kinds for x, y and z following one another, both for axes behind the
    // data and for those in front.
    const int kind = (behind ? CHPOS_BG_X_AXIS : CHPOS_FG_X_AXIS) + direction;
    GroupData* p = groupOf(childAt(drawing, ch_old_pos(gfx, ch, kind, number)));
    if (!p) return;
    const bool useTik = axis->flags & AXIS_USE_TIK_ATTRIBUTES;
    GroupData* line = groupOf(childAt(p, 0));
    thing* target = nullptr;
    switch (role) {
        case 0:
            // With separate tick attributes, child 0 of the line group is the line alone and child
            // 1 the ticks. Otherwise the whole line group is changed, ticks included.
            if (line) target = useTik ? childAt(line, 0) : p->items[0];
            break;
        case 1:
            // Without their own set the ticks are drawn with the line's.
            if (useTik && line && line->nitems >= 2) target = line->items[1];
            break;
        case 2:
            // The drawing holds the tick labels as child 1 and the title as child 2, the reverse
            // of the role order, so the role cannot serve as the index.
            target = p->nitems >= 3 ? p->items[2] : nullptr;
            break;
        default:
            target = p->nitems >= 2 ? p->items[1] : nullptr;
            break;
    }
    if (target) setCurrentAttribute(gfx, target, attr);
}

void applyToDrawing(GFX* gfx, BgChart* ch, int part, int number, Attr* attr) {
    GroupData* d = groupOf(ch->thing);
    if (!d) return;
    // Positions come from the layout of the last build, and childAt turns one outside the drawing
    // into null, which apply ignores.
    auto slot = [&](int kind, int index) { return childAt(d, ch_old_pos(gfx, ch, kind, index)); };
    auto apply = [&](thing* t) {
        if (t) setCurrentAttribute(gfx, t, attr);
    };
    const bool legendOn = !(ch->legendFlags & LEGEND_DISABLED);
    if (part == BG_PART_DEFAULT) {
        apply(slot(CHPOS_FRAME_BG, 0));
        apply(slot(CHPOS_BG_BORDER, 0));
        apply(slot(CHPOS_FG_BORDER, 0));
    } else if (part >= BG_PART_MINOR_X_GRID && part <= BG_PART_MAJOR_Z_GRID) {
        // The grid part numbers are passed on as position kinds unchanged, so the two numberings
        // have to stay equal for the grids.
        apply(slot(part, 0));
    } else if (part >= BG_PART_X_LINE && part <= BG_PART_Z_TIK_LABEL) {
        applyToAxis(gfx, ch, d, part, number, attr);
    } else if (part == BG_PART_DATA || part == BG_PART_DATA_LABEL) {
        // Checked against the group count of the last build, not against nGroups, because the
        // drawing still has the groups of that build.
        if (number < 0 || number >= ch->nOldGroups) return;
        if (part == BG_PART_DATA_LABEL) return apply(slot(CHPOS_DATALAB, number));
        if (thing* s = slot(CHPOS_DATAGRP, number)) applyToSeries(gfx, s, attr);
        GroupData* legend = groupOf(slot(CHPOS_LEGEND, 0));
        // The first three children of the legend are its box, title and labels, so the entry for
        // group 0 is child 3 and that for group 2 is child 5.
        if (legendOn && legend && legend->nitems > number + 3) apply(legend->items[number + 3]);
    } else if (part >= BG_PART_TITLE && part <= BG_PART_FOOTER) {
        apply(slot(CHPOS_TITLE + (part - BG_PART_TITLE), 0));
    } else if (part >= BG_PART_LEGEND_BOX && part <= BG_PART_LEGEND_LABELS) {
        GroupData* legend = groupOf(slot(CHPOS_LEGEND, 0));
        if (legendOn && legend) apply(childAt(legend, part - BG_PART_LEGEND_BOX));
    }
}

}  // namespace

// The result points into the chart's own record, so writing through it changes the chart. Null
// means that the part is an axis or data part whose number does not exist.
Attr* getChartAttrFromIndex(GFX*, BgChart* chart, int part, int number) {
    if (!chart) return nullptr;
    if (part >= BG_PART_X_LINE && part <= BG_PART_Z_TIK_LABEL) {
        // A number past the axes would reach outside the record: it names no set.
        BgAxis* a = axisOf(chart, (part - BG_PART_X_LINE) / 4, number);
        if (!a) return nullptr;
        // The order must match the role order of the part numbers: line, tick, title, tick label.
        Attr* sets[] = {&a->lineAttr, &a->tikAttr, &a->labelAttr, &a->tikLabelAttr};
        return sets[(part - BG_PART_X_LINE) % 4];
    }
    if (part == BG_PART_DATA || part == BG_PART_DATA_LABEL) {
        if (!chart->groups || number < 0 || number >= chart->nGroups) return nullptr;
        return part == BG_PART_DATA ? &chart->groups[number].dataAttr : &chart->groups[number].labelAttr;
    }
    switch (part) {
        case BG_PART_MINOR_X_GRID:
            return &chart->minorXGridAttr;
        case BG_PART_MAJOR_X_GRID:
            return &chart->majorXGridAttr;
        case BG_PART_MINOR_Y_GRID:
            return &chart->minorYGridAttr;
        case BG_PART_MAJOR_Y_GRID:
            return &chart->majorYGridAttr;
        case BG_PART_MINOR_Z_GRID:
            return &chart->minorZGridAttr;
        case BG_PART_MAJOR_Z_GRID:
            return &chart->majorZGridAttr;
        case BG_PART_TITLE:
            return &chart->titleAttr;
        case BG_PART_SUBTITLE:
            return &chart->subtitleAttr;
        case BG_PART_FOOTER:
            return &chart->footerAttr;
        case BG_PART_LEGEND_BOX:
            return &chart->legendBoxAttr;
        case BG_PART_LEGEND_TITLE:
            return &chart->legendTitleAttr;
        case BG_PART_LEGEND_LABELS:
            return &chart->legendLabelsAttr;
        // Takes BG_PART_DEFAULT and also any number that is no part, so a caller that writes has
        // to check the range first, as updateChartPartAttr does.
        default:
            return &chart->defaultAttr;
    }
}

void extractChartPartAttr(GFX* gfx, BgChart* chart, int part, int number, Attr* out) {
    const Attr* a = getChartAttrFromIndex(gfx, chart, part, number);
    // When the part names no set, out keeps what it held before.
    if (a && out) copyAttribute(gfx, a, out);
}

void updateChartPartAttr(GFX* gfx, BgChart* chart, int chartIndex, int part, int number, Attr* attr,
                         int noRedraw) {
    if (!gfx || !chart || !attr) return;
    thing* t = chart->thing;
    // Set before the first change to the drawing; the redraw itself is requested once at the end,
    // after the record and the drawing agree and the attributes are validated.
    if (t && !noRedraw) gfx->modeFlags |= MF_DEFER_REDRAW;
    if (part >= 0 && part < BG_PART_COUNT) {
        // The record and the drawing check the number separately. A group added since the last
        // build gets its attributes stored here although the drawing has nothing to change.
        if (Attr* stored = getChartAttrFromIndex(gfx, chart, part, number)) copyAttribute(gfx, attr, stored);
        if (t) applyToDrawing(gfx, chart, part, number, attr);
    }
    validateChartAttrs(gfx, chart, chartIndex);
    if (t && !noRedraw) {
        drawPart(gfx, t, 0);
        doPicture(gfx, 0);
    }
}

// Returns 0 when the name is found and 1 otherwise. A failure can leave *part already set: "line,
// axis x9" on a chart with two x axes stores the line part, leaves the number 0 and returns 1.
// Callers must go by the result.
int extractChartPartFromORN(GFX*, BgChart* chart, DataPtr name, int* part, int* number) {
    if (!chart || !name || !KvIsString(name) || !part || !number) return 1;
    *part = 0;
    *number = 0;
    const char* p = KvStrPtrFromDataPtr(name);
    const long len = KvStrLenFromDataPtr(name);
    // A stored name never holds a NUL, so a value with one inside names nothing.
    if (!p || len < 0 || len > 1024 || strnlen(p, static_cast<size_t>(len)) != static_cast<size_t>(len))
        return 1;
    const std::string_view s(p, static_cast<size_t>(len));
    static const struct {
        const char* name;
        int part;
    } kWhole[] = {
        {"default", 0},      {"minor horizontal grid", 1}, {"minor x grid", 1}, {"major horizontal grid", 2},
        {"major x grid", 2}, {"minor vertical grid", 3},   {"minor y grid", 3}, {"major vertical grid", 4},
        {"major y grid", 4}, {"minor z grid", 5},          {"major z grid", 6}};
    for (const auto& w : kWhole)
        if (s == w.name) return *part = w.part, 0;
    static const struct {
        std::string_view prefix;
        int offset;
    } kAxis[] = {{"line, axis ", 0}, {"tik, axis ", 1}, {"label, axis ", 2}, {"tik label, axis ", 3}};
    for (const auto& a : kAxis) {
        if (s.substr(0, a.prefix.size()) != a.prefix) continue;
        const size_t at = a.prefix.size();
        // The direction letter must follow the prefix directly; the length test keeps a name that
        // ends with the prefix from being read past its end.
        const int direction = at < s.size() ? (s[at] == 'x'   ? 0
                                               : s[at] == 'y' ? 1
                                               : s[at] == 'z' ? 2
                                                              : -1)
                                            : -1;
        if (direction < 0) return 1;
        *part = BG_PART_X_LINE + 4 * direction + a.offset;
        int n = 0;
        // A bare direction letter means axis 0, so "tik, axis y" and "tik, axis y0" name the same
        // part.
        if (s.size() > at + 1 && !chartforms::readAtoi(s.substr(at + 1), &n)) return 1;
        const int counts[] = {chart->nXAxes, chart->nYAxes, chart->nZAxes};
        if (n < 0 || n >= counts[direction]) return 1;
        *number = n;
        return 0;
    }
    // The comparison is exact and the first match wins, so of two groups with the same name the
    // later one cannot be reached. The length is bounded because a stored name may fill its field
    // without a NUL.
    auto groupNamed = [chart](std::string_view want) {
        for (int i = 0; chart->groups && i < chart->nGroups; ++i)
            if (std::string_view(chart->groups[i].name, strnlen(chart->groups[i].name, BG_NAME_SIZE)) == want)
                return i;
        return -1;
    };
    if (s.substr(0, 4) == "data") {
        *part = BG_PART_DATA;
        // The whole text is looked up, since stored group names include the word "data"
        // themselves.
        const int g = groupNamed(s);
        if (g < 0) return 1;
        *number = g;
        return 0;
    }
    if (s.substr(0, 11) == "label, data") {
        *part = BG_PART_DATA_LABEL;
        // Dropping the seven characters of "label, " leaves the group name: "label, data 1" looks
        // for "data 1".
        const int g = groupNamed(s.substr(7));
        if (g < 0) return 1;
        *number = g;
        return 0;
    }
    static const struct {
        const char* name;
        int part;
    } kTail[] = {{"title", 21},      {"subtitle", 22},     {"footer", 23},
                 {"legend box", 24}, {"legend title", 25}, {"legend labels", 26}};
    for (const auto& w : kTail)
        if (s == w.name) return *part = w.part, 0;
    return 1;
}
