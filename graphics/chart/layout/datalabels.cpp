// Data labels: their texts from the series' label kind and number format, their boxes, and
// their places at line vertices and bar ends.
#include "chart/layout/datalabels.h"

#include <cmath>
#include <string>

#include "chart/layout/axes.h"
#include "chart/layout/seriesattrs.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/memory.h"
#include "core/things.h"
#include "gfx.h"
#include "kv/numformat.h"
#include "pages/pages.h"
#include "thing.h"

namespace {

enum { kNumberText = 1025 };

int labelKind(const BgGroup* group) {
    return static_cast<int>((group->flags >> GROUP_LABEL_TYPE_SHIFT) & 7);
}
int labelPos(const BgGroup* group) {
    return static_cast<int>((group->flags >> GROUP_LABEL_ALIGNMENT_SHIFT) & 3);
}

std::string formatted(double v, const BgNumberFormat& f) {
    char b[kNumberText];
    FormatNumber(v, &f, b, kNumberText);
    return b;
}

// The series' format as a percentage shows it: its own when it is one, else Percentage with
// units 1 and two places, leaving the series' own format as the user set it.
BgNumberFormat percentFormat(const BgNumberFormat& own) {
    BgNumberFormat f = own;
    if (f.STYLE != KV_NUM_PERCENTAGE) {
        f.STYLE = KV_NUM_PERCENTAGE;
        f.UNITS = 1;
        f.RADIX_PLACES = 2;
    }
    return f;
}

int shifted(int v, int64_t by) {
    return grClamp32(static_cast<int64_t>(v) + by);
}

// x - (x0 + x1) / 2 in floating point, truncated: the move that centres a box on x.
int centreMove(int x, const GRect& b) {
    return grTrunc32(x - (static_cast<double>(b.x1) + b.x0) / 2.0);
}

int horizontalMove(int x, const GRect& b, int pos) {
    switch (pos) {
        case 0:
            return grClamp32(static_cast<int64_t>(x) - b.x0);
        case 2:
            return grClamp32(static_cast<int64_t>(x) - b.x1);
        default:
            return centreMove(x, b);
    }
}

// The page point of (x, y, z) through the chart's 3-D view.
void projected(GFX* gfx, BgChart* chart, int& x, int& y, int z) {
    Point3D p{x, y, z, 0};
    Path3D path{1, 0, &p, nullptr};
    GPoint out{0, 0};
    Path page{1, 0, &out, nullptr};
    if (!chart->rightAngles) bg_rotate_points(gfx, chart, &path);
    bg_project_points(gfx, chart, &path, &page);
    x = out.x;
    y = out.y;
}

}  // namespace

thing* create_bg_lab(GFX* gfx, int x, int y, double sum, BgDatum* datum, BgGroup* group, BgChart* chart) {
    if (!gfx || !datum || !group || !chart) return nullptr;
    const int kind = labelKind(group);
    if (kind == BG_LABEL_NONE) return nullptr;
    const double value = datum->Y[0];
    const bool pie = chChartType(chart) == BG_CHART_PERCENT;
    double percent = 0.0;
    if (sum != 0.0) percent = (pie ? std::fabs(value) : value) / sum;
    const char* own = datum->LABEL_STRING;
    const BgNumberFormat& format = group->LABEL_FORMAT;
    // Composed whole, however long the point's own text is.
    std::string text;
    switch (kind) {
        case BG_LABEL_VALUE:
            text = formatted(value, format);
            break;
        case BG_LABEL_PERCENT:
            // A pie being rebuilt takes the Percentage style with two places into the series'
            // format for good, so that every later build shows its shares as percentages too.
            if (pie && (chart->flags2 & CHART2_NEEDS_REBUILD)) {
                group->LABEL_FORMAT.STYLE = KV_NUM_PERCENTAGE;
                group->LABEL_FORMAT.RADIX_PLACES = 2;
            }
            text = formatted(percent, format);
            break;
        case BG_LABEL_STRING:
            if (own) text = own;
            break;
        case BG_LABEL_VALUE_PERCENT:
            text = formatted(value, format) + "\n" + formatted(percent, percentFormat(format));
            break;
        case BG_LABEL_VALUE_STRING:
            text = formatted(value, format);
            if (own) text += std::string("\n") + own;
            break;
        case BG_LABEL_PERCENT_STRING:
            text = formatted(percent, percentFormat(format));
            if (own) text += std::string("\n") + own;
            break;
        default:
            break;
    }
    if (text.empty()) return nullptr;
    Attr attr;
    set_data_attr(gfx, &attr, &group->labelAttr);
    const int layout = 100 * (gfx->milsPerInch > 0 ? gfx->milsPerInch : 1000);
    thing* box = tCreateTextbox(gfx, x, y, layout, layout, text.c_str(), &attr);
    if (!box) return nullptr;
    box->flags |= CHARTPART;
    shiftThing(gfx, box, grClamp32(static_cast<int64_t>(x) - box->box.x0),
               grClamp32(static_cast<int64_t>(y) - box->box.y0));
    return box;
}

void create_line_dlabel(GFX* gfx, BgChart* chart, BgGroup* group, BgDatum* datum, int x, int y, int z,
                        double sum, thing* labelGroup) {
    if (!gfx || !chart || !group || !datum || labelKind(group) == BG_LABEL_NONE) return;
    if (chart->threeD) projected(gfx, chart, x, y, z);
    const int xo = get_x_dat_lab_offset(gfx, group, datum), yo = get_y_dat_lab_offset(gfx, group, datum);
    if (is_vert_axis(gfx, chart, 0)) {
        x = shifted(x, -static_cast<int64_t>(yo));
        y = shifted(y, -static_cast<int64_t>(xo));
    } else {
        x = shifted(x, xo);
        y = shifted(y, yo);
    }
    thing* box = create_bg_lab(gfx, x, y, sum, datum, group, chart);
    if (!box) return;
    const int dy = grClamp32(static_cast<int64_t>(y) - (static_cast<int64_t>(box->box.y1) + 100));
    shiftThing(gfx, box, horizontalMove(x, box->box, labelPos(group)), dy);
    chAppendChild(gfx, labelGroup, box);
}

void create_bar_dlabel(GFX* gfx, BgChart* chart, BgGroup* group, BgDatum* datum, const Point3D (&bar)[2],
                       double sum, thing* labelGroup) {
    if (!gfx || !chart || !group || !datum || labelKind(group) == BG_LABEL_NONE) return;
    const bool across = is_vert_axis(gfx, chart, 0);
    const bool left = ch_left_view(gfx, chart), top = ch_top_view(gfx, chart);
    const int xo = get_x_dat_lab_offset(gfx, group, datum), yo = get_y_dat_lab_offset(gfx, group, datum);
    const Point3D &base = bar[0], &end = bar[1];
    int64_t sx, sy;
    int ax, ay, az;
    if (across) {
        sy = -static_cast<int64_t>(xo);
        sx = end.x < base.x ? yo : -static_cast<int64_t>(yo);  // a bar pointing to the left
        ax = end.x;
        ay = static_cast<int>((static_cast<int64_t>(base.y) + end.y) / 2);
        az = left ? base.z : end.z;
    } else {
        const bool down = end.y > base.y;  // a bar pointing down the page
        sx = xo;
        sy = down ? -static_cast<int64_t>(yo) : yo;
        ax = static_cast<int>((static_cast<int64_t>(base.x) + end.x) / 2);
        ay = end.y;
        az = top ? (down ? base.z : end.z) : (down ? end.z : base.z);
    }
    if (chart->threeD) projected(gfx, chart, ax, ay, az);
    const int x = shifted(ax, sx), y = shifted(ay, sy);
    thing* box = create_bg_lab(gfx, x, y, sum, datum, group, chart);
    if (!box) return;
    const GRect& b = box->box;
    const int dy = across ? grTrunc32(y - (static_cast<double>(b.y1) + b.y0) / 2.0)
                          : grClamp32(static_cast<int64_t>(y) - b.y1);
    shiftThing(gfx, box, horizontalMove(x, b, labelPos(group)), dy);
    chAppendChild(gfx, labelGroup, box);
}
