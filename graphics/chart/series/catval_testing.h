// Test fixture of the category-value data build: a chart whose body is 10000 square from the
// page origin, ten categories of 1000 on each x axis, values 0 to 100 on the y axis, a chart
// group with empty slots, and series filled by hand.
#ifndef GRAPHICS_CHART_SERIES_CATVAL_TESTING_H
#define GRAPHICS_CHART_SERIES_CATVAL_TESTING_H

#include <gtest/gtest.h>

#include <vector>

#include "chart/layout/layout.h"
#include "chart/series/series_testing.h"
#include "core/chart_testing.h"

class CatValChart : public seriestest::ChartDoc {
protected:
    // A chart of n series (type line, no points) on nx x axes; 3-D charts get a depth of 3000.
    void make(int n, bool threeD = false, int nx = 1, bool horizontal = false) {
        drop();
        chart = charttest::slotChart(gfx, BG_CHART_CAT_VAL, nx, 1, 1, n);
        if (horizontal) chart->flags |= CHART_VERTICAL;
        chart->threeD = threeD;
        chart->bodyRect[0] = chart->bodyRect[1] = 0;
        chart->bodyRect[2] = chart->bodyRect[3] = 9999;
        chart->bodyDepth = threeD ? 3000 : 0;
        for (int i = 0; i < nx; ++i) {
            BgAxis& x = chart->xAxes[i];
            x.flags = AXIS_CATEGORY;
            x.majorSpacing = 1000;
            x.nMajor = 10;
            x.BAR_MARGIN = 25;
        }
        BgAxis& y = chart->yAxes[0];
        y.flags = AXIS_VALUE;
        y.MIN_VALUE = 0;
        y.MAX_VALUE = 100;
        chart->zAxes[0].flags = AXIS_CATEGORY;
        chart->zAxes[0].BAR_MARGIN = 25;
        for (int i = 0; i < n; ++i) chart->groups[i].flags = 0;
        charttest::chartGroup(gfx, chart, 0);
    }
    // Series k gets the values, each plotted unless kinds says otherwise.
    BgGroup& series(int k, int type, std::vector<double> values = {}, std::vector<int> kinds = {}) {
        BgGroup& g = seriestest::fillSeries(gfx, chart->groups[k], type, values, kinds);
        g.dataAttr = gfx->newAttr;
        return g;
    }
    void labels(BgGroup& g, int kind) {
        g.flags = (g.flags & ~(7u << GROUP_LABEL_TYPE_SHIFT)) | static_cast<uint32_t>(kind)
                                                                    << GROUP_LABEL_TYPE_SHIFT;
    }
    static GroupData* items(thing* t) { return seriestest::items(t); }
    bool anySlotFilled() {
        GroupData* d = items(chart->thing);
        for (int i = 0; i < d->nitems; ++i)
            if (d->items[i]) return true;
        return false;
    }
};

#endif
