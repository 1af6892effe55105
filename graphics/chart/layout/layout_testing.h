// Fixtures of the chart layout tests: a bare document of one page for the records and the
// scaling, and a text document at an inch of 1000 units, extending, for what lays out text;
// with a chart rectangle that compares and prints as one value.
#ifndef GRAPHICS_CHART_LAYOUT_LAYOUT_TESTING_H
#define GRAPHICS_CHART_LAYOUT_LAYOUT_TESTING_H

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "chart/chart.h"
#include "core/object_testing.h"
#include "pages/text_testing.h"

namespace charttest {

// The document of one page whose root group is the paint list, at 100 % zoom.
class LayoutDoc : public ObjectDoc {
protected:
    std::string font(const Attr& a) { return gfx->fonts[a.fontIndex]; }
};

// A text document whose inch is 1000 units, so that sizes read in thousandths of an inch, and
// whose new things extend the selection, as a chart build adds its parts.
class LayoutTextDoc : public TextDoc {
protected:
    static constexpr int kMilsPerInch = 1000;
    void SetUp() override {
        TextDoc::SetUp();
        gfx->milsPerInch = kMilsPerInch;
        gfx->event.flags |= GEV_EXTEND;
    }
};

// The axis's side: 0 primary, 1 secondary, 2 floating.
inline int axisPosition(const BgAxis& a) {
    return static_cast<int>((a.flags >> AXIS_POSITION_SHIFT) & 7);
}

// One of the chart's four-number rectangles (x1, y1, x2, y2).
struct Rect {
    int32_t x1, y1, x2, y2;
    bool operator==(const Rect&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "{" << r.x1 << ", " << r.y1 << ", " << r.x2 << ", " << r.y2 << "}";
}
inline Rect rectOf(const int32_t* r) {
    return Rect{r[0], r[1], r[2], r[3]};
}
inline void setRect(int32_t* r, const Rect& v) {
    r[0] = v.x1;
    r[1] = v.y1;
    r[2] = v.x2;
    r[3] = v.y2;
}

}  // namespace charttest

#endif
