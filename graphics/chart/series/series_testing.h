// What the series tests share: a thing's first path as points and as text, a group's children,
// and a document in mils whose chart group the fixture disposes at the end.
#ifndef GRAPHICS_CHART_SERIES_SERIES_TESTING_H
#define GRAPHICS_CHART_SERIES_SERIES_TESTING_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart.h"
#include "core/chart_testing.h"
#include "core/dispose.h"
#include "pages/text_testing.h"

namespace seriestest {

inline std::vector<GPoint> pointsOf(const thing* t) {
    std::vector<GPoint> v;
    if (t && t->paths && t->npaths > 0)
        for (int i = 0; i < t->paths[0].npts; ++i) v.push_back(t->paths[0].pts[i]);
    return v;
}

inline std::string str(const std::vector<GPoint>& v) {
    std::string s;
    for (const GPoint& p : v) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

inline std::string str(const thing* t) {
    return str(pointsOf(t));
}

inline GroupData* items(thing* t) {
    return tData<GroupData>(t);
}

// Gives series g the type and one y value a point, each plotted unless kinds gives its kind;
// its labels take the document's attributes.
inline BgGroup& fillSeries(GFX* gfx, BgGroup& g, int type, const std::vector<double>& values,
                           const std::vector<int>& kinds = {}) {
    charttest::setType(g, type);
    g.nData = static_cast<int>(values.size());
    g.DATA = values.empty() ? nullptr : charttest::zeroed<BgDatum>(gfx, values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        g.DATA[i].nY = 1;
        g.DATA[i].Y[0] = values[i];
        if (i < kinds.size()) g.DATA[i].flags = static_cast<uint32_t>(kinds[i]);
    }
    g.labelAttr = gfx->newAttr;
    return g;
}

class ChartDoc : public TextDoc {
protected:
    void SetUp() override {
        TextDoc::SetUp();
        gfx->milsPerInch = 1000;
    }
    void TearDown() override {
        drop();
        TextDoc::TearDown();
    }
    // Disposes the chart's rendered group, so that a fixture may make a new chart.
    void drop() {
        if (chart && chart->thing) disposeThing(gfx, chart->thing, 1);
        if (chart) chart->thing = nullptr;
    }
    // What the chart group holds in the slot of kind for series k.
    thing* slot(int kind, int k) { return items(chart->thing)->items[ch_new_pos(gfx, chart, kind, k)]; }
    thing* child(int kind, int k, int i) {
        GroupData* d = items(slot(kind, k));
        return d && i >= 0 && i < d->nitems ? d->items[i] : nullptr;
    }
    int count(int kind, int k) {
        GroupData* d = items(slot(kind, k));
        return d ? d->nitems : -1;  // -1: nothing in the slot
    }
    BgChart* chart = nullptr;
};

}  // namespace seriestest

#endif
