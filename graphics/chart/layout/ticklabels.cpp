// Axis titles, given tick labels and value tick labels.
#include "chart/layout/ticklabels.h"

#include <algorithm>

#include "chart/layout/seriesattrs.h"
#include "chart/layout/ticklayout.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/memory.h"
#include "core/things.h"
#include "gfx.h"
#include "kv/numformat.h"
#include "pages/pages.h"
#include "thing.h"

namespace {

// The mask applies after the shift, so it gives the field's width: 3 for two bits, 7 for three.
int field(const BgAxis* a, int shift, uint32_t mask) {
    return static_cast<int>((a->flags >> shift) & mask);
}
int position(const BgAxis* a) {
    return field(a, AXIS_POSITION_SHIFT, 7);
}
int tickAlign(const BgAxis* a) {
    return field(a, AXIS_TIK_ALIGNMENT_SHIFT, 3);
}

// How far the ticks that point away from the body reach.
int outsideExtent(const BgAxis* a) {
    const int major = field(a, AXIS_MAJOR_TIK_TYPE_SHIFT, 3), minor = field(a, AXIS_MINOR_TIK_TYPE_SHIFT, 3);
    int e = 0;
    // Types 0 and 1 add nothing. The larger reach wins, they are not added: sizes 50 and 20, both
    // of type 2, give 50.
    if (major >= 2) e = std::max(e, a->MAJOR_TIK_SIZE);
    if (minor >= 2) e = std::max(e, a->MINOR_TIK_SIZE);
    return e;
}

// An index out of range or a null entry counts as no label, but an empty string still counts as
// one; hasText tells the two apart. The flags hide labels only when TIK_FILTER is non-zero, and
// are then read by label index, so TIK_FLAGS needs an entry for each label.
bool hasLabel(const BgAxis* a, int i) {
    if (!a->TIK_LABELS || i < 0 || i >= a->nLabels || !a->TIK_LABELS[i]) return false;
    return a->TIK_FILTER == 0 || !a->TIK_FLAGS || a->TIK_FLAGS[i];
}
bool hasText(const BgAxis* a, int i) {
    return hasLabel(a, i) && a->TIK_LABELS[i][0];
}

// The operands are 64 bits wide so that callers can subtract a margin or negate a coordinate
// without int overflow; they must widen before doing so, not after.
int sum(int64_t a, int64_t b) {
    return grClamp32(a + b);
}

// The move that puts the middle of lo..hi at c.
int centre(int c, int lo, int hi) {
    // Adding as doubles keeps lo + hi from overflowing. With c = 500 and 100..300 the move is 300.
    return grTrunc32(c - (static_cast<double>(lo) + hi) / 2.0);
}

int layoutWidth(const GFX* gfx) {
    return 100 * (gfx->milsPerInch > 0 ? gfx->milsPerInch : 1000);
}

// Null entries count too, so this is the number of places filled, not of boxes made.
int count(const thing* group) {
    const GroupData* g = tData<GroupData>(group);
    return g ? g->nitems : 0;
}

// The slots a label grows over, by the axis's tick alignment: the neighbours that have no label
// of their own (with text, when nonEmpty is set).
int grownSlots(const BgAxis* a, int index, bool nonEmpty) {
    const int slots = std::min(a->nMajor, BG_MAX_TICKS);
    auto labelled = [&](int i) { return nonEmpty ? hasText(a, i) : hasLabel(a, i); };
    int grown = 0;
    switch (tickAlign(a)) {
        case 2:
            // The i >= 0 test is what ends this at the first slot, since hasLabel is false for
            // negative indexes. With labels at 0 and 3 only, index 3 grows by 2. Here and in case
            // 0 an empty string stops the growth whatever nonEmpty says.
            for (int i = index - 1; i >= 0 && !hasLabel(a, i); --i) ++grown;
            break;
        case 0:
            for (int i = index + 1; i < slots && !(i < a->nLabels && hasLabel(a, i)); ++i) ++grown;
            break;
        default:
            // Walks outwards on both sides in step and stops when either neighbour is labelled;
            // past one end it goes on along the other side. A step counts once though it passes
            // two neighbours: with 5 slots and labels at 0 and 2, index 2 passes 1 and 3, then
            // meets 0, giving 1.
            for (int j = index + 1, k = index - 1; (j < slots || k >= 0) && grown < BG_MAX_TICKS; ++j, --k) {
                if ((k >= 0 && labelled(k)) || (j < slots && j < a->nLabels && labelled(j))) break;
                ++grown;
            }
            break;
    }
    return grown;
}

// Angles just above 45 up to 180 degrees (and the same a half turn on) lay a label out along the
// other side of its area.
bool turned(const BgAxis* a) {
    const int angle = a->tikLabelAttr.charAngle;
    // Angles are in ten-thousandths of a degree: 90 and 270 degrees both leave 900000 and are
    // turned, 200 leaves 200000 and is not. A negative angle never leaves a positive remainder, so
    // it is never turned.
    return angle != 0 && angle % 1800000 > 450000;
}

// The moves that put a box beside a vertical axis at (x, y): to the left or the right of it,
// along it by the tick alignment.
void placeVertical(GFX* gfx, BgChart* chart, BgAxis* a, thing* box, int x, int y, bool otherSide) {
    const bool primary = position(a) != 1;
    // Position, left view and otherSide each flip the side, so two of them together cancel out.
    // With none of them set the label goes to the left.
    const bool left = (primary != (ch_left_view(gfx, chart) != 0)) != otherSide;
    const int gap = outsideExtent(a) + a->TIK_MARGIN;
    const GRect& b = box->box;
    // The edge facing the axis is set gap away from it: x = 1000, gap = 100 and a right edge at
    // 1400 give a move of -500.
    const int dx = left ? sum(static_cast<int64_t>(x) - gap, -static_cast<int64_t>(b.x1))
                        : sum(static_cast<int64_t>(x) + gap, -static_cast<int64_t>(b.x0));
    int dy;
    // Alignment 2 hangs the box down from y, 1 centres it on y, and the others stand it on y.
    switch (tickAlign(a)) {
        case 2:
            dy = sum(y, -static_cast<int64_t>(b.y0));
            break;
        case 1:
            dy = centre(y, b.y0, b.y1);
            break;
        default:
            dy = sum(y, -static_cast<int64_t>(b.y1));
            break;
    }
    shiftThing(gfx, box, dx, dy);
}

void placeHorizontal(GFX* gfx, BgAxis* a, thing* box, int x, int y) {
    const int gap = outsideExtent(a) + a->TIK_MARGIN;
    const GRect& b = box->box;
    // Position 1 puts the box above the line, others below it; left view plays no part here.
    const int dy = position(a) == 1 ? sum(static_cast<int64_t>(y) - gap, -static_cast<int64_t>(b.y1))
                                    : sum(static_cast<int64_t>(y) + gap, -static_cast<int64_t>(b.y0));
    int dx;
    switch (tickAlign(a)) {
        case 2:
            dx = sum(x, -static_cast<int64_t>(b.x1));
            break;
        case 1:
            dx = centre(x, b.x0, b.x1);
            break;
        default:
            dx = sum(x, -static_cast<int64_t>(b.x0));
            break;
    }
    shiftThing(gfx, box, dx, dy);
}

thing* textBox(GFX* gfx, int x, int y, int width, int height, const char* text, const Attr* attr) {
    thing* box = tCreateTextbox(gfx, x, y, width, height, text, attr);
    if (box) box->flags |= CHARTPART;
    return box;
}

}  // namespace

// Lays the title out at (x1, y1) first and then moves it, because the alignment uses the finished
// box's own edges. The box joins no group here; it is handed to the caller, or null when there is
// no text.
thing* createAxisLabel(GFX* gfx, int x1, int y1, int x2, int y2, int width, int height, BgAxis* a,
                       int vertical) {
    if (!gfx || !a || !a->LABEL || !a->LABEL[0]) return nullptr;
    thing* box =
        textBox(gfx, x1, y1, a->labelAttr.charAngle == 0 ? width : height, height, a->LABEL, &a->labelAttr);
    if (!box) return nullptr;
    const GRect& b = box->box;
    const int align = field(a, AXIS_LABEL_ALIGNMENT_SHIFT, 3);
    int dx, dy;
    if (vertical) {
        // The margin runs to the title's far edge, not its near one as with tick labels: x1 = 4000
        // and a margin of 900 put the right edge at 4900.
        dx = position(a) == 1
                 ? sum(static_cast<int64_t>(x1) + a->LABEL_X_MARGIN, -static_cast<int64_t>(b.x1))
                 : sum(static_cast<int64_t>(x1) - a->LABEL_X_MARGIN, -static_cast<int64_t>(b.x0));
        // Takes y1 as the upper end of the line and y2 as the lower; swapped ends would push the
        // title off the line for alignments other than 1.
        dy = align == 2 ? sum(y1, -static_cast<int64_t>(b.y0))
             : align == 1
                 ? grTrunc32((static_cast<double>(y1) + y2) / 2 - (static_cast<double>(b.y0) + b.y1) / 2)
                 : sum(y2, -static_cast<int64_t>(b.y1));
    } else {
        dx = align == 2 ? sum(x2, -static_cast<int64_t>(b.x1))
             : align == 1
                 ? grTrunc32((static_cast<double>(x1) + x2) / 2 - (static_cast<double>(b.x0) + b.x1) / 2)
                 : sum(x1, -static_cast<int64_t>(b.x0));
        dy = position(a) == 1
                 ? sum(static_cast<int64_t>(y1) - a->LABEL_Y_MARGIN, -static_cast<int64_t>(b.y0))
                 : sum(static_cast<int64_t>(y1) + a->LABEL_Y_MARGIN, -static_cast<int64_t>(b.y1));
    }
    shiftThing(gfx, box, dx, dy);
    return box;
}

int createVertTikLabel(GFX* gfx, BgChart* chart, thing* group, BgAxis* a, int x, int y, int index, int extend,
                       int otherSide) {
    if (!hasText(a, index)) {
        // A missing label still takes a place in the group, so items stay in step with the calls;
        // whoever walks the group must expect null entries.
        chAppendChild(gfx, group, nullptr);
        return count(group);
    }
    int width = a->LABEL_X_MARGIN, height = grTrunc32(a->majorSpacing);
    if (extend)
        for (int k = grownSlots(a, index, false); k > 0; --k) height = grTrunc32(height + a->majorSpacing);
    // Swapped only after growing, so that the room gained along the axis becomes the text width of
    // a turned label: 900 by 2000 is laid out as 2000 by 900.
    if (turned(a)) std::swap(width, height);
    thing* box = textBox(gfx, x, y, width, height, a->TIK_LABELS[index], &a->tikLabelAttr);
    if (box) placeVertical(gfx, chart, a, box, x, y, otherSide != 0);
    chAppendChild(gfx, group, box);
    return count(group);
}

// Here the width grows along the axis, and a centred label also grows over neighbours whose text
// is empty, which the vertical one does not.
int createHorzTikLabel(GFX* gfx, thing* group, BgAxis* a, int x, int y, int index, int extend) {
    if (!hasText(a, index)) {
        chAppendChild(gfx, group, nullptr);
        return count(group);
    }
    int width = grTrunc32(a->majorSpacing), height = a->LABEL_Y_MARGIN;
    if (extend)
        for (int k = grownSlots(a, index, true); k > 0; --k) width = grTrunc32(width + a->majorSpacing);
    if (turned(a)) std::swap(width, height);
    thing* box = textBox(gfx, x, y, width, height, a->TIK_LABELS[index], &a->tikLabelAttr);
    if (box) placeHorizontal(gfx, a, box, x, y);
    chAppendChild(gfx, group, box);
    return count(group);
}

// Without major ticks nothing is appended, not even a null. The height is layoutWidth rather than
// the tick spacing, so the spacing does not limit a value label.
void createMajVertTikLabel(GFX* gfx, BgChart* chart, BgAxis* a, thing* group, int x, int y, double value) {
    if (field(a, AXIS_MAJOR_TIK_TYPE_SHIFT, 3) == 0) return;
    char text[1025];
    FormatNumber(value, &a->TIK_FORMAT, text, sizeof text);
    thing* box = textBox(gfx, x, y, a->LABEL_X_MARGIN, layoutWidth(gfx), text, &a->tikLabelAttr);
    if (box) placeVertical(gfx, chart, a, box, x, y, false);
    chAppendChild(gfx, group, box);
}

// Takes y before x, unlike the vertical one; both are ints, so swapped arguments would compile
// unnoticed.
void createMajHorzTikLabel(GFX* gfx, BgChart*, BgAxis* a, thing* group, int y, int x, double value) {
    if (field(a, AXIS_MAJOR_TIK_TYPE_SHIFT, 3) == 0) return;
    char text[1025];
    FormatNumber(value, &a->TIK_FORMAT, text, sizeof text);
    thing* box = textBox(gfx, x, y, layoutWidth(gfx), a->LABEL_Y_MARGIN, text, &a->tikLabelAttr);
    if (box) placeHorizontal(gfx, a, box, x, y);
    chAppendChild(gfx, group, box);
}
