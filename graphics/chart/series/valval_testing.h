// Test fixture for value-value and trend series: a chart whose body is 10000 square from the
// page origin, scaled by hand as the axis scaling leaves it, with its empty chart group.
#ifndef GRAPHICS_CHART_SERIES_VALVAL_TESTING_H
#define GRAPHICS_CHART_SERIES_VALVAL_TESTING_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/layout/layout.h"
#include "chart/series/series_testing.h"
#include "core/chart_testing.h"

namespace vvtest {

using seriestest::pointsOf;
using seriestest::str;

struct Pt {
    double x, y;
    int kind = BG_DATUM_PLOT;
};

// Value-value charts put x 0..100 on the x axis and y 0..100 on the y axis: a value is a
// hundredth of the body, so (50, 50) lies at (5000, 4999) in an upright chart. A category-value
// chart has ten categories of 1000 instead.
class SeriesChart : public seriestest::ChartDoc {
protected:
    void make(int groups, int type = BG_CHART_VAL_VAL, bool horizontal = false) {
        drop();
        chart = charttest::slotChart(gfx, type, 1, 1, 0, groups);
        if (horizontal) chart->flags |= CHART_VERTICAL;
        chart->bodyRect[0] = chart->bodyRect[1] = 0;
        chart->bodyRect[2] = chart->bodyRect[3] = 9999;
        BgAxis& x = chart->xAxes[0];
        if (type == BG_CHART_VAL_VAL) {
            x.flags = AXIS_VALUE;
            x.MIN_VALUE = 0;
            x.MAX_VALUE = 100;
        } else {
            x.flags = AXIS_CATEGORY;
            x.majorSpacing = 1000;
        }
        BgAxis& y = chart->yAxes[0];
        y.flags = AXIS_VALUE;
        y.MIN_VALUE = 0;
        y.MAX_VALUE = 100;
        y.majorSpacing = 1000;
        chart->defaultAttr = gfx->newAttr;
        for (int i = 0; i < groups; ++i) chart->groups[i].flags = 0;
        charttest::chartGroup(gfx, chart, 0);
    }
    BgGroup& series(int k, int type, const std::vector<Pt>& pts) {
        BgGroup& g = chart->groups[k];
        charttest::setType(g, type);
        g.nData = static_cast<int>(pts.size());
        g.DATA = pts.empty() ? nullptr : charttest::zeroed<BgDatum>(gfx, pts.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            g.DATA[i].nX = g.DATA[i].nY = 1;
            g.DATA[i].X[0] = pts[i].x;
            g.DATA[i].Y[0] = pts[i].y;
            g.DATA[i].flags = static_cast<uint32_t>(pts[i].kind);
        }
        g.labelAttr = gfx->newAttr;
        g.dataAttr = gfx->newAttr;
        g.dataAttr.lineWeight = 7;  // tells the series' attributes from the defaults
        return g;
    }
    // A series of y values at x 0, 1, 2, ... (kinds as given, else plotted).
    BgGroup& ys(int k, int type, const std::vector<double>& y, const std::vector<int>& kinds = {}) {
        std::vector<Pt> pts;
        for (size_t i = 0; i < y.size(); ++i)
            pts.push_back({static_cast<double>(i), y[i], i < kinds.size() ? kinds[i] : BG_DATUM_PLOT});
        return series(k, type, pts);
    }
    static void labels(BgGroup& g, int kind, int pos = 0) {
        g.flags = (g.flags & ~(0x1fu << GROUP_LABEL_TYPE_SHIFT)) |
                  static_cast<uint32_t>(kind) << GROUP_LABEL_TYPE_SHIFT |
                  static_cast<uint32_t>(pos) << GROUP_LABEL_ALIGNMENT_SHIFT;
    }
    thing* slot(int kind, int k) {
        return tData<GroupData>(chart->thing)->items[ch_new_pos(gfx, chart, kind, k)];
    }
    thing* child(int kind, int k, int i) {
        thing* s = slot(kind, k);
        GroupData* d = s ? tData<GroupData>(s) : nullptr;
        return d && i < d->nitems ? d->items[i] : nullptr;
    }
    int count(int kind, int k) {
        thing* s = slot(kind, k);
        GroupData* d = s ? tData<GroupData>(s) : nullptr;
        return d ? d->nitems : -1;  // -1: nothing in the slot
    }
    // The polylines of the series' graphic, one string of points each.
    std::vector<std::string> lines(int k) {
        std::vector<std::string> v;
        for (int i = 0; i < count(CHPOS_DATAGRP, k); ++i)
            v.push_back(str(pointsOf(child(CHPOS_DATAGRP, k, i))));
        return v;
    }
    bool allSlotsEmpty() {
        GroupData* d = tData<GroupData>(chart->thing);
        for (int i = 0; i < d->nitems; ++i)
            if (d->items[i]) return false;
        return true;
    }
};

}  // namespace vvtest

#endif
