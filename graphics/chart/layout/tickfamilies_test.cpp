// Tick families: where each kind of axis puts its major and minor ticks and its labels, up the
// page and across it, with the counts they write into the axis.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "chart/layout/layout.h"
#include "chart/layout/layout_testing.h"
#include "core/chart_testing.h"
#include "core/dispose.h"
#include "core/object_testing.h"
#include "edit/edit.h"
#include "pages/text_testing.h"

namespace {

class TickFamilies : public charttest::LayoutTextDoc {
protected:
    // A cat-val chart with series of n points each (bars when bars is set), and its axis a.
    void chart(int series, int n, bool bars = false, int kind = AXIS_CATEGORY) {
        c = charttest::slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 0, series);
        for (int s = 0; s < series; ++s) {
            BgGroup& g = c->groups[s];
            charttest::setType(g, bars ? BG_GROUP_BAR : BG_GROUP_LINE);
            g.nData = n;
            g.DATA = charttest::zeroed<BgDatum>(gfx, static_cast<size_t>(n));
        }
        a = &c->yAxes[0];
        a->flags = static_cast<uint32_t>(kind) | 2u << AXIS_MAJOR_TIK_TYPE_SHIFT |
                   2u << AXIS_MINOR_TIK_TYPE_SHIFT | 1u << AXIS_TIK_ALIGNMENT_SHIFT;
        a->MAJOR_TIK_SIZE = 50;
        a->MINOR_TIK_SIZE = 20;
        a->LABEL_X_MARGIN = 900;
        a->LABEL_Y_MARGIN = 400;
        a->TIK_MARGIN = 50;
        a->tikLabelAttr = gfx->newAttr;
    }
    void labels(std::vector<const char*> texts) {
        a->nLabels = static_cast<int>(texts.size());
        a->TIK_LABELS = charttest::zeroed<char*>(gfx, texts.size());
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i]) a->TIK_LABELS[i] = charttest::text(gfx, texts[i]);
    }
    // Runs a family over the line from (x0, y0) to (x1, y1).
    void run(BgTickFamily family, int x0, int y0, int x1, int y1) {
        thing* line = makeThing(gfx, LINE, nullptr);
        onePath(gfx, line, {{x0, y0}, {x1, y1}});
        vertical = x0 == x1;
        origin = vertical ? std::max(y0, y1) : std::min(x0, x1);
        family(gfx, c, a, 0, line, &ticks, &texts);
        disposeThing(gfx, line, 1);
    }
    // Distances from end a of the ticks of one length (major 50, minor 20), in order.
    std::vector<int> at(int length) {
        std::vector<int> out;
        GroupData* g = tData<GroupData>(ticks);
        for (int i = 0; g && i < g->nitems; ++i) {
            const Path& p = g->items[i]->paths[0];
            const int len = std::abs(p.pts[1].x - p.pts[0].x) + std::abs(p.pts[1].y - p.pts[0].y);
            if (len == length) out.push_back(vertical ? origin - p.pts[0].y : p.pts[0].x - origin);
        }
        return out;
    }
    std::vector<int> majors() { return at(50); }
    std::vector<int> minors() { return at(20); }
    // The labels' texts and the distances of their middles from end a; null entries are skipped.
    std::vector<std::string> labelTexts() {
        std::vector<std::string> out;
        GroupData* g = tData<GroupData>(texts);
        for (int i = 0; g && i < g->nitems; ++i)
            if (g->items[i]) out.push_back(textOf(g->items[i]));
        return out;
    }
    std::vector<int> labelPlaces() {
        std::vector<int> out;
        GroupData* g = tData<GroupData>(texts);
        for (int i = 0; g && i < g->nitems; ++i)
            if (thing* t = g->items[i]) {
                const double mid = vertical ? (t->box.y0 + t->box.y1) / 2.0 : (t->box.x0 + t->box.x1) / 2.0;
                out.push_back(static_cast<int>(std::lround(vertical ? origin - mid : mid - origin)));
            }
        return out;
    }
    using V = std::vector<int>;
    using S = std::vector<std::string>;
    BgChart* c = nullptr;
    BgAxis* a = nullptr;
    thing* ticks = nullptr;
    thing* texts = nullptr;
    bool vertical = true;
    int origin = 0;
};

TEST_F(TickFamilies, CategoriesAreIntervalsLabelledInTheirMiddles) {
    chart(1, 4);
    labels({"Q1", "Q2", "Q3", "Q4"});
    run(v_cat_tiks, 1000, 4000, 1000, 0);
    EXPECT_EQ(a->nMajor, 4);
    EXPECT_EQ(a->majorSpacing, 1000);
    EXPECT_EQ(majors(), (V{0, 1000, 2000, 3000, 4000}));
    EXPECT_EQ(minors(), (V{500, 1500, 2500, 3500}));
    EXPECT_EQ(labelTexts(), (S{"Q1", "Q2", "Q3", "Q4"}));
    for (int p : labelPlaces()) EXPECT_EQ(p % 1000, 500);

    a->flags &= ~(3u << AXIS_MINOR_TIK_TYPE_SHIFT);  // no minor ticks: no labels either
    run(v_cat_tiks, 1000, 4000, 1000, 0);
    EXPECT_EQ(texts, nullptr);
    EXPECT_EQ(majors().size(), 5u);
    a->flags ^= 2u << AXIS_MINOR_TIK_TYPE_SHIFT | 2u << AXIS_MAJOR_TIK_TYPE_SHIFT;
    run(v_cat_tiks, 1000, 4000, 1000, 0);
    EXPECT_TRUE(majors().empty());
    EXPECT_EQ(minors().size(), 4u);
    EXPECT_EQ(labelTexts().size(), 4u);

    // Across the page the same, from the left end.
    a->flags |= 2u << AXIS_MAJOR_TIK_TYPE_SHIFT;
    run(h_cat_tiks, 0, 5000, 4000, 5000);
    EXPECT_EQ(majors(), (V{0, 1000, 2000, 3000, 4000}));
    EXPECT_EQ(minors(), (V{500, 1500, 2500, 3500}));
}

TEST_F(TickFamilies, ReversedAndFilteredCategories) {
    chart(1, 3);
    labels({"A", "B", "C"});
    a->flags |= AXIS_INVERTED;
    run(v_cat_tiks, 1000, 3000, 1000, 0);
    EXPECT_EQ(labelTexts(), (S{"C", "B", "A"}));  // label 2 nearest end a
    // Fewer labels than categories: only the categories whose reversed label exists show one.
    chart(1, 4);
    labels({"A", "B"});
    a->flags |= AXIS_INVERTED;
    run(v_cat_tiks, 1000, 4000, 1000, 0);
    EXPECT_EQ(labelTexts(), (S{"B", "A"}));
    EXPECT_EQ(labelPlaces(), (V{2500, 3500}));
    run(v_str_tiks, 1000, 4000, 1000, 0);
    EXPECT_EQ(labelTexts(), (S{"B", "A"}));

    chart(1, 3);
    labels({"A", "B", "C"});
    a->TIK_FILTER = -1;
    a->TIK_FLAGS = charttest::zeroed<int32_t>(gfx, 3);
    a->TIK_FLAGS[0] = a->TIK_FLAGS[2] = 1;
    run(v_cat_tiks, 1000, 3000, 1000, 0);
    EXPECT_EQ(majors(), (V{0, 2000, 3000}));
    EXPECT_EQ(minors(), (V{500, 2500}));
    EXPECT_EQ(labelTexts(), (S{"A", "C"}));
}

TEST_F(TickFamilies, PointsOnTheTicks) {
    chart(1, 4);
    labels({"Q1", "Q2", "Q3", "Q4"});
    run(v_pure_cat_tiks, 1000, 4000, 1000, 0);
    EXPECT_EQ(a->nMajor, 3);
    EXPECT_EQ(a->majorSpacing, 1333);
    EXPECT_EQ(majors(), (V{0, 1333, 2666, 3999, 4000}));
    EXPECT_EQ(labelTexts(), (S{"Q1", "Q2", "Q3", "Q4"}));
    run(h_pure_cat_tiks, 0, 5000, 4000, 5000);
    EXPECT_EQ(a->nMajor, 3);
    EXPECT_DOUBLE_EQ(a->majorSpacing, 4000 / 3.0);
    run(h_str_tiks, 0, 5000, 4000, 5000);
    EXPECT_EQ(a->nMajor, 4);
    EXPECT_DOUBLE_EQ(a->majorSpacing, 4001 / 3.0);
    EXPECT_EQ(majors(), (V{0, 1333, 2667, 4001}));  // the grid's own last tick, no closing one at b

    chart(1, 1);
    labels({"only"});
    run(v_pure_cat_tiks, 1000, 4000, 1000, 0);
    EXPECT_EQ(a->nMajor, 1);
    EXPECT_EQ(labelPlaces(), (V{0}));
    run(h_pure_cat_tiks, 0, 5000, 4000, 5000);
    EXPECT_EQ(a->nMajor, 0);
}

TEST_F(TickFamilies, ValueAxes) {
    chart(0, 0, false, AXIS_VALUE);
    a->flags |= AXIS_AUTO_N_MAJOR_TIKS | AXIS_AUTO_N_MINOR_TIKS;
    a->MIN_VALUE = 3;
    a->MAX_VALUE = 97;
    a->BAS_VALUE = 200;  // the grid -3, 17, .. 97: its first tick lies below end a
    run(v_val_tiks, 1000, 4000, 1000, 0);
    EXPECT_EQ(a->nMajor, 5);
    EXPECT_EQ(labelTexts(), (S{"17", "37", "57", "77", "97"}));
    const V m = majors();
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m.back(), 4000);
    const int first = static_cast<int>(a->firstTickOffset);
    const V n = minors();
    ASSERT_FALSE(n.empty());
    EXPECT_EQ(n.back(), 4000);  // end b takes a minor tick with its major one
    for (size_t i = 0; i + 1 < n.size(); ++i) {
        EXPECT_GT(n[i], 0);
        EXPECT_LT(n[i], 4000);
    }
    EXPECT_LT(n.front(), m.front());  // the minors of the interval cut by end a are made
    EXPECT_LT(first, 0);

    run(h_val_tiks, 0, 5000, 4000, 5000);  // across the page the same, from the left end
    V across;
    for (int i = 1; i < 5; ++i) across.push_back(static_cast<int>(a->firstTickOffset + i * a->majorSpacing));
    across.push_back(4000);
    EXPECT_EQ(majors(), across);

    a->flags &= ~(3u << AXIS_MAJOR_TIK_TYPE_SHIFT);
    run(v_val_tiks, 1000, 4000, 1000, 0);
    EXPECT_TRUE(majors().empty());
    EXPECT_EQ(texts, nullptr);
}

// The user's counts, each at most the tick bound, would ask for up to 10^10 minor ticks together:
// the minor count is held so that all intervals have at most BG_MAX_MINOR_LINES, and the minor
// spacing follows the count drawn, so the ticks still fill each interval.
TEST_F(TickFamilies, MinorTicksOfAllIntervalsTogetherAreBounded) {
    const struct {
        int nMajor, nMinor, held;
    } rows[] = {{100, 1000, 1000}, {1000, 1000, 100}, {BG_MAX_TICKS, BG_MAX_TICKS, 1}};
    for (const auto& r : rows) {
        chart(0, 0, false, AXIS_VALUE);
        a->flags &= ~(3u << AXIS_MAJOR_TIK_TYPE_SHIFT);  // minor ticks only: no labels
        a->MIN_VALUE = 0;
        a->MAX_VALUE = r.nMajor;
        a->BAS_VALUE = 0;
        a->nMajor = r.nMajor;
        a->nMinor = r.nMinor;
        run(v_val_tiks, 1000, 4000001, 1000, 1);
        EXPECT_EQ(a->nMinor, r.nMinor) << "the record keeps the user's count";
        EXPECT_DOUBLE_EQ(a->minorSpacing, a->majorSpacing / r.held) << r.nMajor;
        const V n = minors();
        // Every interval's held count, but the one on end a.
        EXPECT_EQ(n.size(), static_cast<size_t>(r.nMajor) * r.held - 1) << r.nMajor;
        EXPECT_NEAR(n.back(), 4000000 - a->minorSpacing, 2.0);  // the last interval is filled
    }
}

TEST_F(TickFamilies, LogAxesInWholeDecades) {
    chart(0, 0, false, AXIS_LOG);
    a->flags |= AXIS_AUTO_N_MAJOR_TIKS;
    a->MIN_VALUE = 3;
    a->MAX_VALUE = 700;
    run(v_log_tiks, 1000, 3000, 1000, 0);
    EXPECT_EQ(a->MIN_VALUE, 1);
    EXPECT_EQ(a->MAX_VALUE, 1000);
    EXPECT_TRUE(a->flags & AXIS_AUTO_MIN);
    EXPECT_TRUE(a->flags & AXIS_AUTO_MAX);
    EXPECT_EQ(a->nMajor, 3);
    EXPECT_EQ(minors().size(), 26u);
    EXPECT_EQ(majors().size(), 4u);
    EXPECT_EQ(labelTexts(), (S{"1", "10", "100", "1000"}));
    run(h_log_tiks, 0, 5000, 3000, 5000);
    EXPECT_EQ(minors().size(), 27u);  // across the page the first one, one unit right of a, is made
    EXPECT_EQ(labelTexts(), (S{"1", "10", "100", "1000"}));
}

TEST_F(TickFamilies, HistogramBarsOfTheirWidths) {
    chart(2, 1, true, AXIS_HISTOGRAM);
    c->barMargin = 25;
    c->groups[0].DATA[0].X[0] = 1;
    c->groups[1].DATA[0].X[0] = -3;
    labels({"one", "three"});
    run(v_hst_tiks, 1000, 1500, 1000, 0);
    EXPECT_EQ(majors(), (V{150, 450, 1350}));
    EXPECT_EQ(labelTexts(), (S{"one", "three"}));
    EXPECT_EQ(labelPlaces(), (V{300, 900}));
    run(h_hst_tiks, 0, 5000, 1500, 5000);
    EXPECT_EQ(majors(), (V{150, 450, 1350}));

    for (int s = 0; s < 2; ++s) charttest::setType(c->groups[s], BG_GROUP_LINE);
    run(v_hst_tiks, 1000, 1500, 1000, 0);
    EXPECT_EQ(majors(), (V{750}));  // no bar: all gap
    c->barMargin = 0;
    run(v_hst_tiks, 1000, 1500, 1000, 0);
    EXPECT_EQ(ticks, nullptr);  // no bar and no gap: nothing to share out
    chart(0, 0, true, AXIS_HISTOGRAM);
    run(v_hst_tiks, 1000, 1500, 1000, 0);
    EXPECT_EQ(ticks, nullptr);
    EXPECT_EQ(texts, nullptr);
}

TEST_F(TickFamilies, ASlantedAxisFarFromTheOriginFindsItsTicksOnTheLine) {
    chart(1, 4);
    run(v_cat_tiks, 1000, 2000000, 51000, 0);  // y times the line's width is past an int
    GroupData* g = tData<GroupData>(ticks);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->nitems, 9);
    int last = 0;
    for (int i = 0; i < g->nitems - 1; ++i) {  // in order up the line; the closing tick is at b
        const GPoint p = g->items[i]->paths[0].pts[0];
        const double onLine = 1000 + (2000000.0 - p.y) * 50001 / 1999999;
        EXPECT_NEAR(p.x, onLine, 2) << i;
        EXPECT_GE(p.x, last);
        last = p.x;
    }
}

TEST_F(TickFamilies, AnAxisLineWithoutTwoPointsMakesNothing) {
    chart(1, 4);
    thing* line = makeThing(gfx, LINE, nullptr);
    onePath(gfx, line, {{1000, 1000}});
    for (BgTickFamily f : {v_cat_tiks, h_pure_cat_tiks, v_val_tiks, h_log_tiks, v_hst_tiks}) {
        ticks = texts = line;
        f(gfx, c, a, 0, line, &ticks, &texts);
        EXPECT_EQ(ticks, nullptr);
        EXPECT_EQ(texts, nullptr);
    }
    disposeThing(gfx, line, 1);
}

}  // namespace
