// Copies of charts: a duplicate inside a document, another chart's settings copied onto an
// existing one (grLoadChart, in the layout, loads them so), and a chart carried into another
// document with every table reference of it rewritten there. Every block a copy makes belongs to the target document.
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "chart/chart.h"
#include "commands/commands.h"
#include "commands/undo.h"
#include "core/attr.h"
#include "core/cleardoc.h"
#include "core/memory.h"
#include "core/merge.h"
#include "core/partnames.h"
#include "thing.h"

namespace {

// Copies charts in three ways that differ in what they own and rewrite. bgDuplicateChart makes a
// whole new record; bgCopyChart puts settings onto an existing chart and keeps titles it already
// has; mergeChartRow appends a chart to another document and ties it to the thing that shows it.
// The common pattern is to assign a struct whole and then replace the pointers in it with copies
// owned by the target, so a new pointer field must be handled in each path. Bringing over a custom
// part can move the target's chart table, so chart addresses are fetched again after that step.
template <class T>
T* zeroedArray(GFX* gfx, int n) {
    // Null stands for both an empty array and a refused allocation, so a caller that stores a
    // count has to check the pointer first.
    if (n <= 0) return nullptr;
    auto* p = static_cast<T*>(gloc(gfx, sizeof(T) * static_cast<size_t>(n)));
    if (p) memset(static_cast<void*>(p), 0, sizeof(T) * static_cast<size_t>(n));
    return p;
}

char* dup(GFX* target, const char* s) {
    return s ? geDupStr(target, s) : nullptr;
}

char** numberFormatString(BgNumberFormat* f, int i) {
    // The order here is the numbering that the loops over 0 to 5 rely on. The address of the slot
    // is returned, so a caller can read the string or replace it; an index outside that range is
    // not checked for.
    char** strings[] = {&f->PREFIX, &f->SUFFIX, &f->AM_STR, &f->PM_STR, &f->TRUE_STR, &f->FALSE_STR};
    return strings[i];
}

// The strings of a format that the source's strings are about to replace.
void freeReplacedFormatStrings(GFX* target, const BgNumberFormat* source, BgNumberFormat* kept) {
    // The cast is for the shared slot helper; the source is just read. A slot is freed when both
    // sides have a string: with source prefix "$" and no suffix, a target holding "#" and "%" ends
    // with "$" and "%", since mergeNumberFormat skips null slots too.
    auto* src = const_cast<BgNumberFormat*>(source);
    for (int i = 0; i < 6; ++i) {
        char** s = numberFormatString(kept, i);
        if (*numberFormatString(src, i) && *s) {
            gfree(target, *s);
            *s = nullptr;
        }
    }
}

// A copy of the first n tick labels (null entries stay null); none without an array.
char** copyLabels(GFX* target, char** labels, int n) {
    if (!labels || n <= 0) return nullptr;
    auto** out = zeroedArray<char*>(target, n);
    for (int i = 0; out && i < n; ++i) out[i] = dup(target, labels[i]);
    return out;
}

// n flags, zero, then the source's where it has an array.
int32_t* copyFlags(GFX* target, const int32_t* flags, int n) {
    auto* out = zeroedArray<int32_t>(target, n);
    if (out && flags) memcpy(out, flags, sizeof(int32_t) * static_cast<size_t>(n));
    return out;
}

// Goes by the axis's present nLabels, so it must run before that count is overwritten. The
// pointers are cleared so that a later free does not meet them again.
void freeLabels(GFX* gfx, BgAxis* a) {
    for (int i = 0; a->TIK_LABELS && i < a->nLabels; ++i) gfree(gfx, a->TIK_LABELS[i]);
    gfree(gfx, a->TIK_LABELS);
    a->TIK_LABELS = nullptr;
    gfree(gfx, a->TIK_FLAGS);
    a->TIK_FLAGS = nullptr;
}

bool sameName(const char* a, const char* b) {
    return strncmp(a, b, BG_NAME_SIZE) == 0;
}

// Whether a name is taken by one of the first n charts of the document.
bool nameTaken(GFX* gfx, int n, const char* name) {
    // n is passed in rather than taken from the document so that a caller can leave out the record
    // being named, which would otherwise find its own name taken.
    for (int i = 0; gfx->charts && i < n; ++i)
        if (sameName(gfx->charts[i].name, name)) return true;
    return false;
}

// The target group's custom part name for the source group's (a null or empty name is none):
// kept when the target has that part, the part brought over when only the source has it, and
// otherwise none, the group then drawn as plain bars (an empty name too, when emptyIsBar). The part merge can
// append charts to the target (a part that shows one), so the caller addresses its chart by index afterwards.
char* resolveCustomPart(GFX* source, GFX* target, const char* name, bool emptyIsBar, bool* bar) {
    *bar = false;
    if (!name || !*name) {
        *bar = name && emptyIsBar;
        return nullptr;
    }
    const int len = static_cast<int>(strnlen(name, BG_NAME_SIZE));
    auto* wide = static_cast<uint16_t*>(gloc(target, sizeof(uint16_t) * (static_cast<size_t>(len) + 1)));
    if (!wide) return nullptr;
    // The byte is widened with its sign, so 0xE9 becomes 0xFFE9; masking with 0xff when a merged
    // part's name is narrowed again gives back 0xE9.
    for (int i = 0; i < len; ++i)
        wide[i] = static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(name[i])));
    wide[len] = 0;
    char* result = nullptr;
    int index = 0;
    // The target is asked first, so a part of the same name there wins over the source's and no
    // second one is merged.
    if (udo_name_in_use(target, wide, len, &index)) {
        result = geDupBytes(target, name, static_cast<size_t>(len));
    } else if (udo_name_in_use(source, wide, len, &index)) {
        const int added = mergeUDPart(target, source, &source->parts[index]);
        if (added >= 0 && added < target->nparts) {
            const part& p = target->parts[added];
            const int n = p.name && p.nameLength > 0 ? p.nameLength : 0;
            result = static_cast<char*>(gloc(target, static_cast<size_t>(n) + 1));
            if (result) {
                for (int i = 0; i < n; ++i) result[i] = static_cast<char>(p.name[i] & 0xff);
                result[n] = 0;
            }
        }
    } else {
        *bar = true;
    }
    gfree(target, wide);
    return result;
}

void setBarType(BgGroup& g) {
    // The five type bits are cleared before the new type is set, since or-ing over an old type
    // would mix the two; the other flags stay.
    g.flags =
        (g.flags & ~(0x1fu << GROUP_TYPE_SHIFT)) | (static_cast<uint32_t>(BG_GROUP_BAR) << GROUP_TYPE_SHIFT);
}

// A chart's data source carried into the target: a link by its 1-based number, an embed by
// its 0-based position; a source entry that does not exist leaves the copy without a source.
void carrySource(GFX* source, GFX* target, const BgChart* from, BgChart* to) {
    to->sourceKind = from->sourceKind;
    to->sourceIndex = from->sourceIndex;
    if (from->sourceKind == CHART_SOURCE_LINK) {
        // Link 3 is asked for as position 2; if it lands at position 0 in the target, the copy
        // stores 1. Embeds need no such shift.
        const int k = mergeLink(source, target, from->sourceIndex - 1);
        to->sourceIndex = k >= 0 ? k + 1 : 0;
        if (k < 0) to->sourceKind = CHART_SOURCE_NONE;
    } else if (from->sourceKind == CHART_SOURCE_EMBED) {
        const int k = mergeEmbed(source, target, from->sourceIndex);
        to->sourceIndex = k >= 0 ? k : 0;
        if (k < 0) to->sourceKind = CHART_SOURCE_NONE;
    }
}

// Copies of the data points, each label an own copy (or none at all).
BgDatum* copyData(GFX* target, const BgDatum* data, int n, bool labels) {
    auto* out = zeroedArray<BgDatum>(target, n);
    for (int d = 0; out && data && d < n; ++d) {
        out[d] = data[d];
        // The struct copy above left the source's label pointer in the new point. It is replaced
        // here, by a copy or by null, so that the two charts do not end up owning the same string.
        out[d].LABEL_STRING = labels ? dup(target, data[d].LABEL_STRING) : nullptr;
    }
    return out;
}

BgOldGroup* copyOldGroups(GFX* target, const BgOldGroup* old, int n) {
    if (!old) return nullptr;
    auto* out = zeroedArray<BgOldGroup>(target, n);
    if (out) memcpy(out, old, sizeof(BgOldGroup) * static_cast<size_t>(n));
    return out;
}

BgElement* newElementCopy(GFX* source, GFX* target, const BgElement* from) {
    auto* e = zeroedArray<BgElement>(target, 1);
    if (e && from) bgCopySheetPartElements(source, target, const_cast<BgElement*>(from), e);
    return e;
}

// The axis flags a copy of the settings carries: kind, hidden, the automatic choices, tick
// types, position, alignments, changed labels, tight label and no room.
constexpr uint32_t kCopiedAxisFlags = AXIS_KIND_MASK | AXIS_HIDDEN | AXIS_AUTO_MAX | AXIS_AUTO_MIN |
                                      AXIS_AUTO_BAS | AXIS_AUTO_N_MAJOR_TIKS | AXIS_AUTO_N_MINOR_TIKS |
                                      (((1u << 21) - 1) & ~((1u << AXIS_MAJOR_TIK_TYPE_SHIFT) - 1)) |
                                      AXIS_LABELS_CHANGED | AXIS_TIGHT_LABEL | AXIS_NO_ROOM;

// Axis step of a copy onto an existing chart: the settings, the format strings, the title when
// the target has none, and label slots without their texts. The arrays replaced are the
// target's own, released by its old count.
void copyAxisOnto(GFX* source, GFX* target, const BgAxis* from, BgAxis* to) {
    freeLabels(target, to);
    bgCopyAxes(const_cast<BgAxis*>(from), to);
    // Strings about to be overwritten are released first, since mergeNumberFormat stores over them
    // without freeing.
    freeReplacedFormatStrings(target, &from->TIK_FORMAT, &to->TIK_FORMAT);
    mergeNumberFormat(source, target, const_cast<BgNumberFormat*>(&from->TIK_FORMAT), &to->TIK_FORMAT);
    if (from->LABEL && *from->LABEL && !to->LABEL) to->LABEL = geDupStr(target, from->LABEL);
    // nLabels is the source's by now. The label array gets that many null slots, while the flags
    // do take the source's values.
    const int n = to->nLabels;
    to->TIK_LABELS = n > 0 ? zeroedArray<char*>(target, n) : nullptr;
    to->TIK_FLAGS = n > 0 ? copyFlags(target, from->TIK_FLAGS, n) : nullptr;
    CopyMergeAttr(source, target, const_cast<Attr*>(&from->tikLabelAttr), &to->tikLabelAttr);
    CopyMergeAttr(source, target, const_cast<Attr*>(&from->labelAttr), &to->labelAttr);
    CopyMergeAttr(source, target, const_cast<Attr*>(&from->tikAttr), &to->tikAttr);
    CopyMergeAttr(source, target, const_cast<Attr*>(&from->lineAttr), &to->lineAttr);
}

// Resizes one direction's axes of a copy target to the source's count: surplus axes released,
// new ones zero; clear also empties the kept ones first. A refused resize keeps the axes.
void sizeAxes(GFX* target, BgChart* chart, BgAxis*& axes, int32_t& count, int want, bool clear) {
    const int have = axes ? count : 0;
    // Surplus axes give up what they own before the array shrinks, because their records are out
    // of reach afterwards. Going from 3 to 1 frees axes 1 and 2.
    for (int i = want; i < have; ++i) geFreeChartAxis(target, chart, &axes[i]);
    if (want != have) {
        if (want <= 0) {
            gfree(target, axes);
            axes = nullptr;
        } else {
            auto* grown =
                static_cast<BgAxis*>(regloc(target, axes, sizeof(BgAxis) * static_cast<size_t>(want)));
            if (!grown) {
                // After a refused resize the count drops to what both sides have: surplus axes
                // were already released above, and a higher count would run past the old array.
                count = std::min(have, want);
                return;
            }
            axes = grown;
            // The added tail has to be zeroed because copyAxisOnto frees the labels and keeps the
            // title it finds in an axis.
            for (int i = have; i < want; ++i) memset(static_cast<void*>(&axes[i]), 0, sizeof(BgAxis));
        }
    }
    count = want > 0 ? want : 0;
    if (clear)
        for (int i = 0; i < std::min(have, want); ++i) {
            geFreeChartAxis(target, chart, &axes[i]);
            memset(static_cast<void*>(&axes[i]), 0, sizeof(BgAxis));
        }
}

int chartIndexOf(GFX* gfx, const BgChart* chart) {
    // A chart outside the table, such as a record held elsewhere, gives -1. The position survives
    // a move of the table, which the pointer does not.
    if (!gfx->charts || chart < gfx->charts || chart >= gfx->charts + gfx->ncharts) return -1;
    return static_cast<int>(chart - gfx->charts);
}

}  // namespace

// The target set is cleared first, so from and to must be different sets. copyAttribute brings the
// source's words over, and mergeAttr then rewrites the table references in them for the target, so
// the order cannot be swapped.
void CopyMergeAttr(GFX* source, GFX* target, Attr* from, Attr* to) {
    memset(static_cast<void*>(to), 0, sizeof *to);
    copyAttribute(target, from, to);
    mergeAttr(source, target, to);
}

// Slots the source leaves null are not touched and no old string is freed, so the caller either
// frees or clears the target's strings beforehand, or has just assigned the struct whole.
void mergeNumberFormat(GFX*, GFX* target, BgNumberFormat* from, BgNumberFormat* to) {
    for (int i = 0; i < 6; ++i) {
        const char* s = *numberFormatString(from, i);
        if (s) *numberFormatString(to, i) = geDupStr(target, s);
    }
}

void bgGetUniqueChartName(GFX* gfx, BgChart* chart) {
    char candidate[BG_NAME_SIZE] = "Chart";
    // Tries "Chart", then "Chart2", "Chart3" and so on; k is raised before it is printed, so
    // "Chart1" does not occur. The scan covers the document's counted charts, so the record being
    // named should not be counted yet.
    for (int k = 1; nameTaken(gfx, gfx->ncharts, candidate);)
        snprintf(candidate, sizeof candidate, "Chart%d", ++k);
    memcpy(chart->name, candidate, sizeof candidate);
}

// The whole struct is assigned first, then the owned pointers are replaced by the target's copies.
// Null format strings stay null, because the assignment already copied the nulls and the merge
// skips them. stackIds is set to null so that the copy does not share the source's array.
void bgCopyAxis(GFX*, GFX* target, BgAxis* from, BgAxis* to) {
    *to = *from;
    to->TIK_LABELS = copyLabels(target, from->TIK_LABELS, from->nLabels);
    mergeNumberFormat(nullptr, target, &from->TIK_FORMAT, &to->TIK_FORMAT);
    to->LABEL = dup(target, from->LABEL);
    to->TIK_FLAGS = from->nLabels > 0 ? copyFlags(target, from->TIK_FLAGS, from->nLabels) : nullptr;
    to->stackIds = nullptr;
}

// Flag bits outside the mask keep the target's value. Nothing here allocates or frees, so pointers
// stay as they were, and nLabels may not match the target's label array until the caller rebuilds
// it, as copyAxisOnto does.
void bgCopyAxes(BgAxis* from, BgAxis* to) {
    to->flags = (to->flags & ~kCopiedAxisFlags) | (from->flags & kCopiedAxisFlags);
    to->BAR_MARGIN = from->BAR_MARGIN;
    to->BAR_OVERLAP = from->BAR_OVERLAP;
    to->nSideBySide = from->nSideBySide;
    to->nStacks = from->nStacks;
    to->LABEL_X_MARGIN = from->LABEL_X_MARGIN;
    to->LABEL_Y_MARGIN = from->LABEL_Y_MARGIN;
    to->TIK_MARGIN = from->TIK_MARGIN;
    to->VALUE = from->VALUE;
    to->MAJOR_TIK_SIZE = from->MAJOR_TIK_SIZE;
    to->nMajor = from->nMajor;
    to->majorSpacing = from->majorSpacing;
    to->majorStep = from->majorStep;
    to->firstTickOffset = from->firstTickOffset;
    to->tickWork = from->tickWork;
    to->TIK_FILTER = from->TIK_FILTER;
    to->nLabels = from->nLabels;
    to->MIN_VALUE = from->MIN_VALUE;
    to->MAX_VALUE = from->MAX_VALUE;
    to->BAS_VALUE = from->BAS_VALUE;
}

// Kind 0 is a leaf with a string; any other kind is stored as 1, a node with children, and copied
// recursively. The old string and children of the target are overwritten without being freed, so
// it should be a zeroed element. Null children stay null and keep their positions.
void bgCopySheetPartElements(GFX* source, GFX* target, BgElement* from, BgElement* to) {
    if (from->kind == 0) {
        to->kind = 0;
        to->count = 1;
        to->children = nullptr;
        to->string = dup(target, from->string);
        return;
    }
    to->kind = 1;
    to->string = nullptr;
    to->count = from->count > 0 ? from->count : 0;
    to->children = zeroedArray<BgElement*>(target, to->count);
    if (!to->children) to->count = 0;
    for (int i = 0; i < to->count; ++i)
        to->children[i] =
            from->children && from->children[i] ? newElementCopy(source, target, from->children[i]) : nullptr;
}

void bgCopyChartSheetPart(GFX* source, GFX* target, BgPart* from, BgPart* to) {
    to->name = dup(target, from->name);
    bgCopySheetPartElements(source, target, &from->element, &to->element);
}

void bgCopyChartSheet(GFX* source, GFX* target, BgChart* fromChart, BgChart* toChart) {
    const BgSheet* from = fromChart->sheet;
    // The pointer is cleared before the early returns, because a struct copy may have left the
    // source's sheet in it; on a failed allocation the chart ends with no sheet rather than a
    // shared one.
    toChart->sheet = nullptr;
    if (!from) return;
    BgSheet* to = zeroedArray<BgSheet>(target, 1);
    if (!to) return;
    toChart->sheet = to;
    to->nColumns = from->nColumns;
    to->nRows = from->nRows;
    to->nParts = from->nParts;
    to->nWidths = from->nWidths;
    if (from->widths && from->nWidths > 0) {
        to->widths = zeroedArray<int32_t>(target, from->nWidths);
        if (to->widths)
            memcpy(to->widths, from->widths, sizeof(int32_t) * static_cast<size_t>(from->nWidths));
    }
    // Which headings run along the columns depends on the orientation. With 4 columns and 3 rows,
    // orientation 1 gives 4 first and 3 second headings, and any other value gives 3 and 4.
    const bool columnsFirst = fromChart->sheetOrientation == 1;
    const int nFirst = columnsFirst ? from->nColumns : from->nRows;
    const int nSecond = columnsFirst ? from->nRows : from->nColumns;
    if (from->firstHeadings) to->firstHeadings = copyLabels(target, from->firstHeadings, nFirst);
    if (from->secondHeadings) to->secondHeadings = copyLabels(target, from->secondHeadings, nSecond);
    if (from->cells && from->nRows > 0) {
        to->cells = zeroedArray<BgCell**>(target, from->nRows);
        for (int r = 0; to->cells && r < from->nRows; ++r) {
            if (!from->cells[r]) continue;
            to->cells[r] = zeroedArray<BgCell*>(target, from->nColumns);
            for (int c = 0; to->cells[r] && c < from->nColumns; ++c) {
                const BgCell* cell = from->cells[r][c];
                if (!cell) continue;
                BgCell* copy = zeroedArray<BgCell>(target, 1);
                if (!copy) continue;
                copy->kind = cell->kind;
                if (cell->kind == CELL_TEXT)
                    copy->text = dup(target, cell->text);
                else if (cell->kind == CELL_NUMBER)
                    copy->number = cell->number;
                to->cells[r][c] = copy;
            }
        }
    }
    if (from->parts && from->nParts > 0) {
        to->parts = zeroedArray<BgPart*>(target, from->nParts);
        for (int i = 0; to->parts && i < from->nParts; ++i) {
            if (!from->parts[i]) continue;
            to->parts[i] = zeroedArray<BgPart>(target, 1);
            if (to->parts[i]) bgCopyChartSheetPart(source, target, from->parts[i], to->parts[i]);
        }
    }
}

void bgDuplicateChart(GFX* source, GFX* target, BgChart* from, BgChart* to) {
    *to = *from;
    to->name[0] = 0;
    // Sheet and drawing links are dropped after the struct copy: the sheet is copied at the end,
    // and the new chart has no drawn thing yet.
    to->sheet = nullptr;
    to->thing = nullptr;
    to->previousThing = nullptr;
    bgGetUniqueChartName(target, to);
    BgAxis* const* axesFrom[] = {&from->xAxes, &from->yAxes, &from->zAxes};
    BgAxis** axesTo[] = {&to->xAxes, &to->yAxes, &to->zAxes};
    int32_t* counts[] = {&to->nXAxes, &to->nYAxes, &to->nZAxes};
    for (int d = 0; d < 3; ++d) {
        // The counts are read from the copy, which the assignment has just filled with the
        // source's. A missing array counts as 0, so a count without an array is not carried on.
        const int n = *axesFrom[d] ? *counts[d] : 0;
        *axesTo[d] = zeroedArray<BgAxis>(target, n);
        *counts[d] = *axesTo[d] ? n : 0;
        for (int i = 0; i < *counts[d]; ++i) bgCopyAxis(source, target, &(*axesFrom[d])[i], &(*axesTo[d])[i]);
    }
    to->title = dup(target, from->title);
    to->subtitle = dup(target, from->subtitle);
    to->footer = dup(target, from->footer);
    const int nGroups = from->groups ? from->nGroups : 0;
    to->groups = zeroedArray<BgGroup>(target, nGroups);
    to->nGroups = to->groups ? nGroups : 0;
    for (int k = 0; k < to->nGroups; ++k) {
        const BgGroup& g = from->groups[k];
        BgGroup& c = to->groups[k];
        c = g;
        mergeNumberFormat(source, target, const_cast<BgNumberFormat*>(&g.LABEL_FORMAT), &c.LABEL_FORMAT);
        c.DATA = copyData(target, g.DATA, g.nData, true);
        c.nData = c.DATA ? g.nData : 0;
        c.LEGEND_STRING = dup(target, g.LEGEND_STRING);
        c.CUSTOM_PART_NAME = dup(target, g.CUSTOM_PART_NAME);
    }
    to->oldGroups = copyOldGroups(target, from->oldGroups, from->nOldGroups);
    to->nOldGroups = to->oldGroups ? from->nOldGroups : 0;
    to->legendTitle = dup(target, from->legendTitle);
    carrySource(source, target, from, to);
    if (from->sheet) bgCopyChartSheet(source, target, from, to);
}

int grDuplicateChartRow(GFX* gfx, int number) {
    if (number <= 0 || number > gfx->ncharts || !gfx->charts) return 0;
    // The table may move when it grows, so the source chart is addressed by its number after this,
    // not by a pointer taken before.
    auto* grown = static_cast<BgChart*>(
        regloc(gfx, gfx->charts, sizeof(BgChart) * (static_cast<size_t>(gfx->ncharts) + 1)));
    if (!grown) return 0;
    gfx->charts = grown;
    BgChart* copy = &gfx->charts[gfx->ncharts];
    memset(static_cast<void*>(copy), 0, sizeof *copy);
    // The copy is counted once it is whole, so its naming scan sees only the charts before it.
    bgDuplicateChart(gfx, gfx, &gfx->charts[number - 1], copy);
    // The new count is also the 1-based number of the copy; 0 means that nothing was made.
    return ++gfx->ncharts;
}

void bgCopyChart(GFX* source, GFX* target, BgChart* from, BgChart* to) {
    // A part brought over for a custom bar may append charts to the target, which moves its
    // table: the target chart is addressed by its index from there on.
    const int at = chartIndexOf(target, to);
    auto chart = [&]() -> BgChart* { return at >= 0 ? &target->charts[at] : to; };
    to->flags = from->flags;
    const uint32_t copied2 = CHART2_MINOR_Z_GRIDS | CHART2_NO_RANGES | CHART2_NEEDS_REBUILD;
    to->flags2 = (to->flags2 & ~copied2) | (from->flags2 & copied2);
    Attr* gridsFrom[] = {&from->majorXGridAttr, &from->minorXGridAttr, &from->majorYGridAttr,
                         &from->minorYGridAttr, &from->majorZGridAttr, &from->minorZGridAttr};
    Attr* gridsTo[] = {&to->majorXGridAttr, &to->minorXGridAttr, &to->majorYGridAttr,
                       &to->minorYGridAttr, &to->majorZGridAttr, &to->minorZGridAttr};
    for (int i = 0; i < 6; ++i) CopyMergeAttr(source, target, gridsFrom[i], gridsTo[i]);
    // Every direction takes the source's count, so the groups' axis indices stay within the
    // axes; y axes start from zero, x and z keep the settings the copy does not carry.
    sizeAxes(target, to, to->xAxes, to->nXAxes, from->xAxes ? from->nXAxes : 0, false);
    sizeAxes(target, to, to->yAxes, to->nYAxes, from->yAxes ? from->nYAxes : 0, true);
    sizeAxes(target, to, to->zAxes, to->nZAxes, from->zAxes ? from->nZAxes : 0, false);
    // The loops go by the target's counts, which a refused resize can leave below the source's but
    // not above.
    for (int i = 0; i < to->nXAxes; ++i) copyAxisOnto(source, target, &from->xAxes[i], &to->xAxes[i]);
    for (int i = 0; i < to->nYAxes; ++i) copyAxisOnto(source, target, &from->yAxes[i], &to->yAxes[i]);
    for (int i = 0; i < to->nZAxes; ++i) copyAxisOnto(source, target, &from->zAxes[i], &to->zAxes[i]);
    to->barMargin = from->barMargin;
    to->barOverlap = from->barOverlap;
    to->pieStart = from->pieStart;
    to->threeD = from->threeD;
    to->pitch = from->pitch;
    to->yaw = from->yaw;
    to->depthPercent = from->depthPercent;
    to->projection = from->projection;
    to->rightAngles = from->rightAngles;
    memcpy(to->built3D, from->built3D, sizeof to->built3D);
    CopyMergeAttr(source, target, &from->titleAttr, &to->titleAttr);
    CopyMergeAttr(source, target, &from->subtitleAttr, &to->subtitleAttr);
    CopyMergeAttr(source, target, &from->footerAttr, &to->footerAttr);
    // A text is taken when the target has none; its own title, subtitle or footer otherwise stays,
    // though the attributes above were replaced.
    if (from->title && !to->title) to->title = geDupStr(target, from->title);
    if (from->subtitle && !to->subtitle) to->subtitle = geDupStr(target, from->subtitle);
    if (from->footer && !to->footer) to->footer = geDupStr(target, from->footer);
    to->titleOffsetX = from->titleOffsetX;
    to->titleOffsetY = from->titleOffsetY;
    to->subtitleOffsetX = from->subtitleOffsetX;
    to->subtitleOffsetY = from->subtitleOffsetY;
    to->footerOffsetX = from->footerOffsetX;
    to->footerOffsetY = from->footerOffsetY;
    carrySource(source, target, from, to);
    CopyMergeAttr(source, target, &from->legendBoxAttr, &to->legendBoxAttr);
    CopyMergeAttr(source, target, &from->legendLabelsAttr, &to->legendLabelsAttr);
    CopyMergeAttr(source, target, &from->legendTitleAttr, &to->legendTitleAttr);
    if (from->legendTitle && !to->legendTitle) to->legendTitle = geDupStr(target, from->legendTitle);
    CopyMergeAttr(source, target, &from->defaultAttr, &to->defaultAttr);

    // The old groups give up their contents before the array goes, and the chart is left with null
    // and 0 so that it is consistent if the new array is refused.
    for (int k = (to->groups ? to->nGroups : 0) - 1; k >= 0; --k)
        geFreeChartGroup(target, to, &to->groups[k]);
    gfree(target, to->groups);
    to->groups = nullptr;
    to->nGroups = 0;
    const int nGroups = from->groups ? from->nGroups : 0;
    BgGroup* groups = zeroedArray<BgGroup>(target, nGroups);
    to->groups = groups;
    to->nGroups = groups ? nGroups : 0;
    for (int k = 0; groups && k < nGroups; ++k) {
        const BgGroup& g = from->groups[k];
        BgGroup& c = groups[k];
        c = g;
        c.CUSTOM_PART_NAME = nullptr;
        c.LEGEND_STRING = nullptr;
        // The clear treats the six format strings as one run of pointers from PREFIX on, so these
        // fields must stay adjacent in the struct.
        memset(static_cast<void*>(&c.LABEL_FORMAT.PREFIX), 0, sizeof(char*) * 6);
        mergeNumberFormat(source, target, const_cast<BgNumberFormat*>(&g.LABEL_FORMAT), &c.LABEL_FORMAT);
        // Point labels are dropped here, unlike in a duplicate or a merge.
        c.DATA = copyData(target, g.DATA, g.nData, false);
        c.nData = c.DATA ? g.nData : 0;
        c.LEGEND_STRING = dup(target, g.LEGEND_STRING);
        bool bar = false;
        char* custom = resolveCustomPart(source, target, g.CUSTOM_PART_NAME, false, &bar);
        // The group is found through chart() again because resolving the part may have moved the
        // chart table; the group array itself is a separate block and does not move with it.
        BgGroup& placed = chart()->groups[k];
        placed.CUSTOM_PART_NAME = custom;
        if (bar) setBarType(placed);
        CopyMergeAttr(source, target, const_cast<Attr*>(&g.dataAttr), &placed.dataAttr);
        CopyMergeAttr(source, target, const_cast<Attr*>(&g.labelAttr), &placed.labelAttr);
    }
    BgChart* t = chart();
    gfree(target, t->oldGroups);
    t->oldGroups = copyOldGroups(target, from->oldGroups, from->nOldGroups);
    t->nOldGroups = t->oldGroups ? from->nOldGroups : 0;
}

// Meant for a fresh axis, as the old contents of the target are overwritten without being freed.
// The attributes came with the struct copy, so mergeAttr is enough here, where copyAxisOnto needs
// CopyMergeAttr.
void mergeAxis(GFX* source, GFX* target, BgAxis* from, BgAxis* to) {
    *to = *from;
    to->LABEL = dup(target, from->LABEL);
    mergeAttr(source, target, &to->tikLabelAttr);
    mergeAttr(source, target, &to->labelAttr);
    mergeAttr(source, target, &to->tikAttr);
    mergeAttr(source, target, &to->lineAttr);
    memset(static_cast<void*>(&to->TIK_FORMAT.PREFIX), 0, sizeof(char*) * 6);
    mergeNumberFormat(source, target, &from->TIK_FORMAT, &to->TIK_FORMAT);
    to->TIK_LABELS = copyLabels(target, from->TIK_LABELS, from->nLabels);
    // A filter of 0 shows every label; a source without flags shows none under a filter.
    const int n = from->nLabels;
    // With three labels and source flags 1, 0, 1, filter 0 gives 1, 1, 1 and any other filter
    // gives 1, 0, 1.
    to->TIK_FLAGS = zeroedArray<int32_t>(target, n);
    for (int i = 0; to->TIK_FLAGS && i < n; ++i)
        to->TIK_FLAGS[i] = from->TIK_FILTER == 0 ? 1 : (from->TIK_FLAGS ? from->TIK_FLAGS[i] : 0);
    to->stackIds = nullptr;
}

// The thing names its chart by a 1-based number in the source. The result is 0 when it names none
// or the table cannot grow, and otherwise the new chart's 1-based number in the target.
int mergeChartRow(GFX* source, GFX* target, thing* t) {
    if (!t || t->chart <= 0 || t->chart > source->ncharts || !source->charts) return 0;
    const BgChart* from = &source->charts[t->chart - 1];
    const int n = target->ncharts > 0 && target->charts ? target->ncharts : 0;
    auto* grown =
        static_cast<BgChart*>(regloc(target, target->charts, sizeof(BgChart) * (static_cast<size_t>(n) + 1)));
    if (!grown) return 0;
    target->charts = grown;
    // Counting the record now reserves its place: a chart appended while a custom part is merged
    // goes after it, so index n stays right.
    target->ncharts = n + 1;
    auto chart = [&]() -> BgChart& { return target->charts[n]; };
    chart() = *from;
    // Nothing the source's record points at is the target's; every owned block is replaced
    // below, and the drawing being rebuilt in the source means nothing here.
    chart().previousThing = nullptr;

    // "+" until the name is free; a name that would outgrow the field is numbered instead.
    char name[BG_NAME_SIZE];
    memcpy(name, from->name, sizeof name);
    name[BG_NAME_SIZE - 1] = 0;
    // A taken "Sales" becomes "Sales+", then "Sales++". The last byte of the field is kept for the
    // terminator, so a name whose length plus one reaches the field size takes the numbered form.
    for (size_t len = strlen(name); nameTaken(target, n, name);) {
        if (len + 1 >= BG_NAME_SIZE) {
            target->ncharts = n;  // the naming scan covers the charts before this one
            bgGetUniqueChartName(target, &chart());
            target->ncharts = n + 1;
            memcpy(name, chart().name, sizeof name);
            break;
        }
        name[len++] = '+';
        name[len] = 0;
    }
    memcpy(chart().name, name, sizeof name);

    carrySource(source, target, from, &chart());
    mergeAttr(source, target, &chart().defaultAttr);
    mergeAttr(source, target, &chart().legendBoxAttr);
    mergeAttr(source, target, &chart().legendLabelsAttr);
    mergeAttr(source, target, &chart().legendTitleAttr);
    chart().legendTitle = dup(target, from->legendTitle);

    const int nGroups = from->groups ? from->nGroups : 0;
    chart().groups = nullptr;
    chart().nGroups = 0;
    BgGroup* groups = zeroedArray<BgGroup>(target, nGroups);
    chart().groups = groups;
    chart().nGroups = groups ? nGroups : 0;
    for (int k = 0; groups && k < nGroups; ++k) {
        const BgGroup& g = from->groups[k];
        {
            BgGroup& c = chart().groups[k];
            c = g;
            c.LEGEND_STRING = dup(target, g.LEGEND_STRING);
            c.DATA = copyData(target, g.DATA, g.nData, true);
            c.nData = c.DATA ? g.nData : 0;
            c.CUSTOM_PART_NAME = nullptr;
            memset(static_cast<void*>(&c.LABEL_FORMAT.PREFIX), 0, sizeof(char*) * 6);
        }
        // An empty name reaches the call too, and makes the group a plain bar; a null one leaves
        // the type alone.
        if (g.CUSTOM_PART_NAME) {
            bool bar = false;
            char* custom = resolveCustomPart(source, target, g.CUSTOM_PART_NAME, true, &bar);
            chart().groups[k].CUSTOM_PART_NAME = custom;
            if (bar) setBarType(chart().groups[k]);
        }
        BgGroup& c = chart().groups[k];
        mergeAttr(source, target, &c.dataAttr);
        mergeAttr(source, target, &c.labelAttr);
        mergeNumberFormat(source, target, const_cast<BgNumberFormat*>(&g.LABEL_FORMAT), &c.LABEL_FORMAT);
    }
    chart().oldGroups = copyOldGroups(target, from->oldGroups, from->nOldGroups);
    chart().nOldGroups = chart().oldGroups ? from->nOldGroups : 0;
    Attr* sets[] = {&chart().titleAttr,      &chart().subtitleAttr,   &chart().footerAttr,
                    &chart().majorXGridAttr, &chart().minorXGridAttr, &chart().majorYGridAttr,
                    &chart().minorYGridAttr, &chart().majorZGridAttr, &chart().minorZGridAttr};
    for (Attr* a : sets) mergeAttr(source, target, a);
    chart().title = dup(target, from->title);
    chart().subtitle = dup(target, from->subtitle);
    chart().footer = dup(target, from->footer);
    BgAxis* const* axesFrom[] = {&from->xAxes, &from->yAxes, &from->zAxes};
    const int32_t countsFrom[] = {from->nXAxes, from->nYAxes, from->nZAxes};
    for (int d = 0; d < 3; ++d) {
        const int count = *axesFrom[d] ? countsFrom[d] : 0;
        BgAxis* axes = zeroedArray<BgAxis>(target, count);
        for (int i = 0; axes && i < count; ++i) mergeAxis(source, target, &(*axesFrom[d])[i], &axes[i]);
        BgChart& c = chart();
        (d == 0 ? c.xAxes : d == 1 ? c.yAxes : c.zAxes) = axes;
        (d == 0 ? c.nXAxes : d == 1 ? c.nYAxes : c.nZAxes) = axes ? count : 0;
    }
    chart().sheet = nullptr;
    if (from->sheet) bgCopyChartSheet(source, target, const_cast<BgChart*>(from), &chart());
    chart().thing = t;
    return n + 1;
}

// Puts four functions into the shared table geChartRows and leaves its other entries alone. The
// first two are the colour passes over all charts of a document; the other two are the merge and
// the duplicate defined above.
void geInstallChartModelRows() {
    GeChartRows& r = geChartRows;
    r.chartValidateColors = chartValidateColorsRow;
    r.chartCompressColor_index = chartCompressColor_indexRow;
    r.mergeChart = mergeChartRow;
    r.grDuplicateChart = grDuplicateChartRow;
}
