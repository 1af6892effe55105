// Percent charts on a hand-made chart group: slice angles, the pie square and exploded slices,
// rim labels, the series that give no slice, and the 3-D pie's top faces, depth and side faces
// in their drawing order.
#include "chart/series/pies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/layout/layout.h"
#include "chart/series/series.h"
#include "chart/series/series_testing.h"
#include "core/chart_testing.h"
#include "core/dispose.h"

namespace {

using charttest::setType;
using charttest::zeroed;

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();  // no explode value

using seriestest::items;
using seriestest::str;

struct Series {
    double value;
    double explode = kNone;
    int type = BG_GROUP_PIE;
    int kind = BG_DATUM_PLOT;
    int nY = -1;  // -1: as many as the values given
};

// A percent chart whose frame background spans (0, 0) to (10000, 8000): centre (5000, 4000),
// diameter 8000 when nothing is exploded, square (1000, 0) to (9000, 8000).
class Pies : public seriestest::ChartDoc {
protected:
    BgChart* make(const std::vector<Series>& series, int start = 0, bool background = true) {
        drop();
        const int n = static_cast<int>(series.size());
        chart = charttest::slotChart(gfx, BG_CHART_PERCENT, 0, 0, 0, n);
        chart->pieStart = start;
        chart->bodyRect[2] = 10000;
        chart->bodyRect[3] = 8000;
        chart->defaultAttr = gfx->newAttr;
        for (int i = 0; i < n; ++i) {
            const Series& s = series[static_cast<size_t>(i)];
            BgGroup& g = chart->groups[i];
            g.flags = 0;
            setType(g, s.type);
            g.nData = 1;
            g.DATA = zeroed<BgDatum>(gfx);
            g.DATA[0].flags = static_cast<uint32_t>(s.kind);
            g.DATA[0].nY = s.nY >= 0 ? s.nY : std::isnan(s.explode) ? 1 : 2;
            g.DATA[0].Y[0] = s.value;
            g.DATA[0].Y[1] = s.explode;
            g.dataAttr = gfx->newAttr;
            g.dataAttr.fillFg = 10 + i;
            g.labelAttr = gfx->newAttr;
        }
        thing* top = charttest::chartGroup(gfx, chart, 0);
        if (background) charttest::inSlot(gfx, top, chart, CHPOS_FRAME_BG, 0, box(RECT, 0, 0, 10000, 8000));
        return chart;
    }
    void labels(int kind, int pos, int style = 0) {
        for (int i = 0; i < chart->nGroups; ++i) {
            BgGroup& g = chart->groups[i];
            g.flags |= static_cast<uint32_t>(kind) << GROUP_LABEL_TYPE_SHIFT |
                       static_cast<uint32_t>(pos) << GROUP_LABEL_ALIGNMENT_SHIFT;
            g.LABEL_FORMAT.STYLE = style;
            g.LABEL_FORMAT.RADIX_PLACES = 0;
            g.LABEL_FORMAT.UNITS = 1;
        }
    }
    std::pair<int, int> angles(int i) {
        const thing* t = slot(CHPOS_DATAGRP, i);
        if (!t) return {-1, -1};
        const EllData* e = tData<EllData>(t);
        return {e->start, e->end};
    }
};

TEST_F(Pies, SlicesShareTheCircleInSeriesOrder) {
    using A = std::pair<int, int>;
    struct {
        int start;
        std::vector<Series> series;
        std::vector<A> want;  // {-1, -1}: no slice
    } cases[] = {
        {0, {{1}, {1}, {2}}, {{0, 900}, {900, 1800}, {1800, 3600}}},
        {0, {{1}, {1}, {2}, {5, kNone, BG_GROUP_LINE}}, {{0, 900}, {900, 1800}, {1800, 3600}, {-1, -1}}},
        // The pie closes only at the chart's last series; otherwise each slice loses its fraction.
        {0, {{1}, {2}, {4}}, {{0, 514}, {514, 1542}, {1542, 3600}}},
        {0, {{1}, {2}, {4}, {5, kNone, BG_GROUP_BAR}}, {{0, 514}, {514, 1542}, {1542, 3599}, {-1, -1}}},
        {-900, {{1}, {1}, {2}}, {{-900, 0}, {0, 900}, {900, 2700}}},
        {4500, {{1}, {1}}, {{900, 2700}, {2700, 4500}}},
        {0, {{-3}, {1}}, {{0, 2700}, {2700, 3600}}},
        {0, {{0}, {1}}, {{0, 0}, {0, 3600}}},
        // First points that give no slice: the others share the whole circle.
        {0, {{1, kNone, BG_GROUP_PIE, BG_DATUM_GAP}, {1}, {1}}, {{-1, -1}, {0, 1800}, {1800, 3600}}},
        {0, {{1, kNone, BG_GROUP_PIE, BG_DATUM_SPAN}, {1}, {1}}, {{-1, -1}, {0, 1800}, {1800, 3600}}},
        {0, {{1, kNone, BG_GROUP_PIE, BG_DATUM_PLOT, 0}, {1}, {1}}, {{-1, -1}, {0, 1800}, {1800, 3600}}},
        // Values a document cannot mean: no slice, nothing spoilt.
        {0, {{kNone}, {1}, {1}}, {{-1, -1}, {0, 1800}, {1800, 3600}}},
        {0, {{1, std::numeric_limits<double>::infinity()}, {1}, {1}}, {{-1, -1}, {0, 1800}, {1800, 3600}}},
    };
    for (const auto& c : cases) {
        make(c.series, c.start);
        chart->groups[0].flags |= GROUP_HIDDEN;  // the hidden flag is not read
        EXPECT_EQ(createPercentData(gfx, chart), 0);
        for (size_t i = 0; i < c.want.size(); ++i) {
            const int k = static_cast<int>(i);
            EXPECT_EQ(angles(k), c.want[i]) << "start " << c.start << " slice " << i;
            const bool slice = c.want[i] != A{-1, -1};
            EXPECT_EQ((chart->groups[k].flags & GROUP_PASS_MARK) != 0, slice)
                << "start " << c.start << " slice " << i;
            if (slice) {
                EXPECT_EQ(slot(CHPOS_DATAGRP, k)->flags & (CHARTPART | CHDATAGROUP), CHARTPART | CHDATAGROUP);
                EXPECT_EQ(slot(CHPOS_DATAGRP, k)->attr.fillFg, 10 + k);
            }
        }
    }
    // Nothing to share: no slice at all.
    make({{0}, {0}});
    createPercentData(gfx, chart);
    EXPECT_EQ(slot(CHPOS_DATAGRP, 0), nullptr);
    EXPECT_EQ(slot(CHPOS_DATAGRP, 1), nullptr);
}

TEST_F(Pies, PercentLabelsOfSignedValues) {
    make({{-3}, {1}});
    labels(BG_LABEL_PERCENT, 1, KV_NUM_PERCENTAGE);
    createPercentData(gfx, chart);
    ASSERT_NE(slot(CHPOS_DATALAB, 0), nullptr);
    EXPECT_EQ(textOf(slot(CHPOS_DATALAB, 0)), "75%");
    EXPECT_EQ(textOf(slot(CHPOS_DATALAB, 1)), "25%");
    EXPECT_TRUE(slot(CHPOS_DATALAB, 0)->flags & CHDATALABEL);
    // No label kind: the label slot stays empty. The build reaches the pie through its row.
    make({{1}});
    EXPECT_EQ(chBuildSeries(gfx, chart, BG_CHART_PERCENT), 0);
    EXPECT_NE(slot(CHPOS_DATAGRP, 0), nullptr);
    EXPECT_EQ(slot(CHPOS_DATALAB, 0), nullptr);
}

TEST_F(Pies, NullFirstPointTakesTheChartsNullKind) {
    using A = std::pair<int, int>;
    struct {
        int nullKind;
        std::vector<A> want;  // {-1, -1}: no slice
    } cases[] = {
        {BG_DATUM_PLOT, {{0, 900}, {900, 1800}, {1800, 3600}}},  // plotted with its value
        {BG_DATUM_SUBSTITUTE, {{-1, -1}, {0, 1200}, {1200, 3600}}},
        {BG_DATUM_SPAN, {{-1, -1}, {0, 1200}, {1200, 3600}}},
        {BG_DATUM_GAP, {{-1, -1}, {0, 1200}, {1200, 3600}}},
    };
    for (int threeD : {0, 1})
        for (const auto& c : cases) {
            make({{1, kNone, BG_GROUP_PIE, BG_DATUM_NULL}, {1}, {2}});
            chart->flags |= static_cast<uint32_t>(c.nullKind) << CHART_NULL_KIND_SHIFT;
            chart->threeD = threeD;
            chart->pitch = 30;
            chart->depthPercent = 20;
            EXPECT_EQ(createPercentData(gfx, chart), 0);
            for (int k = 0; k < 3; ++k) {
                const bool slice = c.want[static_cast<size_t>(k)] != A{-1, -1};
                EXPECT_EQ(slot(CHPOS_DATAGRP, k) != nullptr, slice) << threeD << " " << c.nullKind << " " << k;
                EXPECT_EQ((chart->groups[k].flags & GROUP_PASS_MARK) != 0, slice) << c.nullKind << " " << k;
                if (!threeD) {
                    EXPECT_EQ(angles(k), c.want[static_cast<size_t>(k)]) << c.nullKind << " " << k;
                }
            }
        }
    // A null point without a value gives no slice under any null kind.
    make({{1, kNone, BG_GROUP_PIE, BG_DATUM_NULL, 0}, {1}});
    createPercentData(gfx, chart);
    EXPECT_EQ(slot(CHPOS_DATAGRP, 0), nullptr);
}

TEST_F(Pies, ExplodeShrinksThePieAndPushesTheSliceOut) {
    struct {
        const char* what;
        double explode;
        int D, dx;  // slice 0 (0 to 1800) has its mid line to the right
    } cases[] = {
        {"20 %", 20, 5714, 1142},             // 8000 x 100 / 140, and 20 % of it
        {"-20 %", -20, 8000, -1600},          // across the centre, the pie keeps its size
        {"20.9 truncated", 20.9, 5714, 1142},
        {"5000 %", 5000, 79, 3950},  // 8000 x 100 / 10100, and 50 times it
        // Beyond an int the percentage is held to the int range, as its truncation needs.
        {"1e12 %", 1e12, 0, 0},
        {"-1e12 %", -1e12, 8000, INT32_MIN},
    };
    for (const auto& c : cases) {
        make({{1, c.explode}, {1}});
        createPercentData(gfx, chart);
        const int x0 = grTrunc32(5000 - c.D / 2.0), y0 = grTrunc32(4000 - c.D / 2.0);
        const std::string square = "(" + std::to_string(x0 + c.dx) + "," + std::to_string(y0) + ")(" +
                                   std::to_string(x0 + c.D + c.dx) + "," + std::to_string(y0) + ")(" +
                                   std::to_string(x0 + c.D + c.dx) + "," + std::to_string(y0 + c.D) + ")(" +
                                   std::to_string(x0 + c.dx) + "," + std::to_string(y0 + c.D) + ")(" +
                                   std::to_string(x0 + c.dx) + "," + std::to_string(y0) + ")";
        EXPECT_EQ(str(slot(CHPOS_DATAGRP, 0)), square) << c.what;
        EXPECT_EQ(slot(CHPOS_DATAGRP, 1)->paths[0].pts[0].x, x0) << c.what;  // not exploded
    }
    // Up the page: slice 0 of four has its mid line at 450, the offset goes up and right.
    make({{1, 10}, {1}, {1}, {1}});
    createPercentData(gfx, chart);
    const GPoint p = slot(CHPOS_DATAGRP, 0)->paths[0].pts[0];
    const int D = 6666, offset = 666, x0 = 5000 - 3333, y0 = 4000 - 3333;
    EXPECT_EQ(p.x - x0, grTrunc32(offset * std::cos(450 * 2 * M_PI / 3600)));
    EXPECT_EQ(p.y - y0, grTrunc32(offset * std::sin(450 * 2 * M_PI / 3600) * -1.0));
    EXPECT_GT(p.x - x0, 0);
    EXPECT_LT(p.y - y0, 0);
    EXPECT_EQ(slot(CHPOS_DATAGRP, 0)->paths[0].pts[2].x - p.x, D);
}

TEST_F(Pies, LabelsSitOnTheRimByTheirPosition) {
    // Slice 0 (0 to 1800) points right: the rim is at x 9000 on the centre line y 4000.
    struct {
        int pos;
        int left, right;  // where the box's left or right edge is (-1 not checked)
    } cases[] = {{0, 9050, -1}, {2, -1, 8950}, {1, -1, -1}, {3, -1, -1}};
    for (const auto& c : cases) {
        make({{1}, {1}});
        labels(BG_LABEL_VALUE, c.pos);
        createPercentData(gfx, chart);
        thing* label = slot(CHPOS_DATALAB, 0);
        ASSERT_NE(label, nullptr);
        const GRect& b = label->box;
        if (c.left >= 0) {
            EXPECT_NEAR(b.x0, c.left, 1) << c.pos;
        }
        if (c.right >= 0) {
            EXPECT_NEAR(b.x1, c.right, 1) << c.pos;
        }
        if (c.left < 0 && c.right < 0) {
            EXPECT_NEAR((b.x0 + b.x1) / 2, 9000, 1) << c.pos;
        }
        EXPECT_NEAR((b.y0 + b.y1) / 2, 4000, 1) << c.pos;
    }
    // The label offsets push the anchor further out along the mid line.
    make({{1}, {1}});
    labels(BG_LABEL_VALUE, 1);
    chart->groups[0].LABEL_X_OFFSET = 500;
    createPercentData(gfx, chart);
    EXPECT_NEAR((slot(CHPOS_DATALAB, 0)->box.x0 + slot(CHPOS_DATALAB, 0)->box.x1) / 2, 9500, 1);
}

TEST_F(Pies, BodyStandsInForAMissingBackground) {
    make({{1}}, 0, false);
    chart->bodyRect[0] = 2000;  // body 2000..10000 by 0..8000: centre (6000, 4000)
    createPercentData(gfx, chart);
    EXPECT_EQ(str(slot(CHPOS_DATAGRP, 0)), "(2000,0)(10000,0)(10000,8000)(2000,8000)(2000,0)");
}

// ---- 3-D ----

class Pies3D : public Pies {
protected:
    BgChart* make3D(const std::vector<Series>& series, int pitch, int yaw, int depth, int start = 0) {
        make(series, start);
        chart->threeD = 1;
        chart->pitch = pitch;
        chart->yaw = yaw;
        chart->depthPercent = depth;
        return chart;
    }
    thing* side() { return slot(CHPOS_3D_DATA, chart->nGroups - 1); }
    std::vector<thing*> faces() {
        GroupData* d = items(side());
        return d ? std::vector<thing*>(d->items, d->items + d->nitems) : std::vector<thing*>{};
    }
    std::string all() {
        std::string s;
        for (thing* f : faces()) s += (f ? str(f) : "-") + "|";
        return s;
    }
};

TEST_F(Pies3D, FlatViewOrNoDepthGivesOnlyTheTops) {
    struct {
        int pitch, yaw, depth;
    } cases[] = {{-10, -45, 0}, {0, 0, 50}};
    for (const auto& c : cases) {
        make3D({{1}, {2}}, c.pitch, c.yaw, c.depth);
        labels(BG_LABEL_VALUE, 0);
        createPercentData(gfx, chart);
        thing* s = side();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->flags & (CHARTPART | CHDATAGROUP), CHARTPART | CHDATAGROUP);
        EXPECT_GE(faces().size(), 6u);  // an arc and two cut edges a slice at least
        for (thing* f : faces()) EXPECT_EQ(f, nullptr);
        for (int i = 0; i < 2; ++i) {
            thing* top = slot(CHPOS_DATAGRP, i);
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->type, POLY);
            EXPECT_EQ(top->attr.fillFg, 10 + i);
            const Path& p = top->paths[0];
            EXPECT_EQ(p.pts[0].x, p.pts[p.npts - 1].x);  // closed
            EXPECT_EQ(p.pts[0].y, p.pts[p.npts - 1].y);
            EXPECT_TRUE(chart->groups[i].flags & GROUP_PASS_MARK);
        }
    }
    // Untilted, the top is the flat wedge: from 12 o'clock on the square's top edge, through the
    // centre, and its label is where the flat pie puts it.
    const Path& p = slot(CHPOS_DATAGRP, 0)->paths[0];
    EXPECT_EQ(p.pts[0].x, 5000);
    EXPECT_EQ(p.pts[0].y, 0);
    EXPECT_EQ(p.pts[p.npts - 2].x, 5000);
    EXPECT_EQ(p.pts[p.npts - 2].y, 4000);
    const GRect tilted = slot(CHPOS_DATALAB, 1)->box;
    chart->threeD = 0;
    drop();
    make({{1}, {2}});
    labels(BG_LABEL_VALUE, 0);
    createPercentData(gfx, chart);
    // Within a unit: the tilted anchor is truncated before the centre is added.
    EXPECT_NEAR(slot(CHPOS_DATALAB, 1)->box.x0, tilted.x0, 1);
    EXPECT_NEAR(slot(CHPOS_DATALAB, 1)->box.y0, tilted.y0, 1);
}

TEST_F(Pies3D, ViewWordsAreHeldToTheirRanges) {
    make3D({{1}, {2}, {1}}, -10, -45, 150);
    createPercentData(gfx, chart);
    const std::string over = all();
    make3D({{1}, {2}, {1}}, -10, -45, 100);
    createPercentData(gfx, chart);
    EXPECT_EQ(all(), over);
    make3D({{1}, {2}, {1}}, 120, 100, 50);
    createPercentData(gfx, chart);
    const std::string steep = all();
    make3D({{1}, {2}, {1}}, 90, 90, 50);
    createPercentData(gfx, chart);
    EXPECT_EQ(all(), steep);
}

TEST_F(Pies3D, SideFacesRunDownTheDepthVector) {
    make3D({{1}, {2}, {1}}, -10, -45, 50);  // the defaults
    createPercentData(gfx, chart);
    const int L = 8000 / 4;
    const int vy = grTrunc32(L * std::sin(-10 * M_PI / 180));
    const int vx = grTrunc32(-grTrunc32(L * std::cos(-10 * M_PI / 180)) * std::sin(-45 * M_PI / 180));
    EXPECT_LT(vy, 0);
    EXPECT_GT(vx, 0);
    int drawn = 0;
    for (thing* f : faces()) {
        if (!f) continue;
        ++drawn;
        const Path& p = f->paths[0];
        ASSERT_EQ(p.npts % 2, 1);
        const int n = p.npts / 2;
        for (int j = 0; j < n; ++j) {
            EXPECT_EQ(p.pts[n + j].x - p.pts[n - 1 - j].x, vx);
            EXPECT_EQ(p.pts[n + j].y - p.pts[n - 1 - j].y, vy);
        }
        EXPECT_EQ(p.pts[2 * n].x, p.pts[0].x);
        EXPECT_EQ(p.pts[2 * n].y, p.pts[0].y);
        EXPECT_GE(f->assoc, 1);
        EXPECT_LE(f->assoc, 3);
        EXPECT_EQ(f->flags & (CHARTPART | CHDATAGROUP), CHARTPART | CHDATAGROUP);
        EXPECT_EQ(f->attr.fillIndex, 500);  // shaded
        EXPECT_EQ(f->attr.fillFg, 10 + f->assoc - 1);
    }
    EXPECT_GT(drawn, 2);
}

// Seen from a little above, straight on (the depth points up the page), the rims that face the
// viewer are those moving right: the top half of the circle and the cut edges into and out of
// the centre of a slice on the lower half.
TEST_F(Pies3D, SlicesOnTheFarSideComeFirst) {
    make3D({{1}, {1.9}, {1}}, -10, 0, 50);  // slice 2 lies within the lower half
    createPercentData(gfx, chart);
    const std::vector<thing*> f = faces();
    ASSERT_GE(f.size(), 3u);
    EXPECT_EQ(f[0], nullptr);  // its arc faces away
    ASSERT_NE(f[1], nullptr);
    ASSERT_NE(f[2], nullptr);
    EXPECT_EQ(f[1]->assoc, 2);  // its cut edges before every face of the other slices
    EXPECT_EQ(f[2]->assoc, 2);
    for (size_t i = 3; i < f.size(); ++i)
        if (f[i]) {
            EXPECT_NE(f[i]->assoc, 2) << i;
        }
}

TEST_F(Pies3D, TheLargestSlicesRimEndsAreOrderedApart) {
    make3D({{3}, {1}}, -10, 0, 50);  // slice 1: from 12 o'clock round to 9 o'clock
    createPercentData(gfx, chart);
    const std::vector<thing*> f = faces();
    // Its own list keeps the lower arc (facing away) and the edge into the centre, and comes
    // first (key 0); its two rim ends follow side by side in a list of their own.
    ASSERT_GE(f.size(), 4u);
    EXPECT_EQ(f[0], nullptr);
    ASSERT_NE(f[1], nullptr);
    EXPECT_EQ(f[1]->assoc, 1);
    std::vector<size_t> ones;
    for (size_t i = 2; i < f.size(); ++i)
        if (f[i] && f[i]->assoc == 1) ones.push_back(i);
    ASSERT_EQ(ones.size(), 2u);
    EXPECT_EQ(ones[1], ones[0] + 1);
    // The first starts and the second ends where the outline starts, at 12 o'clock.
    const thing* top = slot(CHPOS_DATAGRP, 0);
    const GPoint start = top->paths[0].pts[0];
    EXPECT_EQ(f[ones[0]]->paths[0].pts[0].x, start.x);
    EXPECT_EQ(f[ones[0]]->paths[0].pts[0].y, start.y);
    const Path& last = f[ones[1]]->paths[0];
    EXPECT_EQ(last.pts[last.npts / 2 - 1].x, start.x);
    EXPECT_EQ(last.pts[last.npts / 2 - 1].y, start.y);
}

TEST_F(Pies3D, ScratchListsAreFreed) {
    make3D({{1}, {2}, {3}, {4}}, -10, -45, 50);
    drop();
    const size_t before = kvs::blockCount(task);
    thing* top = charttest::chartGroup(gfx, chart, 0);
    charttest::inSlot(gfx, top, chart, CHPOS_FRAME_BG, 0, box(RECT, 0, 0, 10000, 8000));
    createPercentData(gfx, chart);
    EXPECT_GT(kvs::blockCount(task), before);
    drop();
    EXPECT_EQ(kvs::blockCount(task), before);
}

TEST_F(Pies3D, AHugeFrameKeepsItsDepthVectorInRange) {
    // A diameter of 2e9 units: the depth's product with the percentage no longer fits an int.
    make3D({{1}, {2}}, -10, -45, 100);
    slot(CHPOS_FRAME_BG, 0)->box = GRect{0, 0, 2000000000, 2000000000};
    createPercentData(gfx, chart);
    ASSERT_NE(slot(CHPOS_DATAGRP, 0), nullptr);
    bool sideFace = false;
    for (thing* f : faces()) sideFace |= f && f->npaths > 0;
    EXPECT_TRUE(sideFace);
}

TEST_F(Pies, ListSortSwapsAsTheFullRescanWould) {
    // The order the scan gives when it looks again from the start after every swap.
    auto rescan = [](std::vector<double> keys) {
        std::vector<int> order(keys.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        for (size_t j = 0; j < keys.size();) {
            size_t k = j + 1;
            while (k < keys.size() && !(keys[k] > keys[j])) ++k;
            if (k < keys.size()) {
                std::swap(keys[j], keys[k]);
                std::swap(order[j], order[k]);
            } else {
                ++j;
            }
        }
        return order;
    };
    const std::vector<std::vector<double>> cases = {
        {},
        {0},
        {-1, 0},
        {-3, -1, -2, 0, -1, -3, 0},
        {-5, -5, -2, -2, -7, 0, -2},
        {0, -1, -2, -3},
        {-3, -2, -1, 0},
    };
    for (const auto& c : cases) {
        std::vector<double> keys = c;
        std::vector<int> order(c.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        chSortPieLists(keys.data(), order.data(), static_cast<int>(c.size()));
        EXPECT_EQ(order, rescan(c));
        for (size_t i = 1; i < keys.size(); ++i) EXPECT_GE(keys[i - 1], keys[i]);
    }
}

}  // namespace
