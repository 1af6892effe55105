// The legend: entries of sample and label in rows or columns, the box and title, placement in
// the layout rectangle and the room it takes, checked against the text engine's measured boxes.
#include "chart/layout/legend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "chart/layout/chartextent.h"
#include "core/chart_testing.h"
#include "core/dispose.h"
#include "pages/text_testing.h"

namespace {

using charttest::chartGroup;
using charttest::setType;
using charttest::slotChart;

// The smallest rectangle that holds both; each must be the right way round (x0 <= x1, y0 <= y1).
GRect unite(const GRect& a, const GRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
// Signed, unlike the legend's own widthOf: a rectangle turned inside out gives a negative width
// here.
int width(const GRect& r) {
    return r.x1 - r.x0;
}
int height(const GRect& r) {
    return r.y1 - r.y0;
}
// Reads the slot with no check of the type, the range or null, so a test must first assert that
// the group exists.
thing* item(const thing* g, int i) {
    return static_cast<const GroupData*>(g->data)->items[i];
}

class ChartLegend : public TextDoc {
protected:
    static constexpr int kS = 138;  // the label text height of 10 points
    static constexpr int kM = 99;   // margins from it: trunc(138 x 0.72)

    // A category-value chart of bar series labelled as given (a null label keeps the name
    // "data i"), in a frame of 8000 by 6000 with the legend settings of a new chart.
    BgChart* chart(const std::vector<const char*>& labels, int nYAxes = 0) {
        const int n = static_cast<int>(labels.size());
        // Each call replaces c, so a test may build several charts in a loop and the helpers below
        // read the latest one.
        c = slotChart(gfx, BG_CHART_CAT_VAL, 0, nYAxes, 0, n);
        for (int i = 0; i < n; ++i) {
            setType(c->groups[i], BG_GROUP_BAR);
            c->groups[i].dataAttr = gfx->newAttr;
            if (labels[i]) c->groups[i].LEGEND_STRING = charttest::text(gfx, labels[i]);
        }
        frame(0, 0, 7999, 5999);
        // Horizontal 2 sets the legend at the right and title alignment 1 centres the title. The
        // vertical field stays 0, which is the top.
        c->legendFlags = LEGEND_USES_X_SPACE | LEGEND_PROPORTIONAL_MARGINS |
                         2u << LEGEND_HORIZONTAL_ALIGNMENT_SHIFT | 1u << LEGEND_TITLE_ALIGNMENT_SHIFT;
        c->legendPerLine = 1;
        for (Attr* a : {&c->legendLabelsAttr, &c->legendTitleAttr, &c->legendBoxAttr}) *a = gfx->newAttr;
        c->legendLabelsAttr.fontSize = c->legendTitleAttr.fontSize = 100000;
        // The line space drives the whole layout: the sample cell is 138 a side, the label starts
        // 276 after the sample, and proportional margins come to 99.
        c->legendLabelsAttr.fieldLineSpace = c->legendTitleAttr.fieldLineSpace = kS;
        // A fill unlike the other attributes lets a test see that the box takes legendBoxAttr.
        c->legendBoxAttr.fillFg = 7;
        chartGroup(gfx, c, gfx->ncharts - 1);
        return c;
    }
    // Frame, layout and body alike, without margins.
    void frame(int x0, int y0, int x1, int y1) {
        // The corners are inclusive coordinates, so 7999 is the right edge itself that placement
        // and claims are measured from.
        const int32_t r[4] = {x0, y0, x1, y1};
        std::copy(r, r + 4, c->frameRect);
        std::copy(r, r + 4, c->layoutRect);
        std::copy(r, r + 4, c->bodyRect);
        std::fill(c->margins, c->margins + 4, 0);
    }
    void setPlace(int h, int v) {
        // The four-bit mask clears both two-bit alignment fields at once, taking the vertical
        // field to lie directly above the horizontal one. Both h and v must be 0 to 3.
        c->legendFlags &= ~(15u << LEGEND_HORIZONTAL_ALIGNMENT_SHIFT);
        c->legendFlags |=
            uint32_t(h) << LEGEND_HORIZONTAL_ALIGNMENT_SHIFT | uint32_t(v) << LEGEND_VERTICAL_ALIGNMENT_SHIFT;
    }
    // The legend as the chart group holds it; null when createChartLegend returned without filling
    // the slot.
    thing* legend() const { return item(c->thing, ch_new_pos(gfx, c, CHPOS_LEGEND, 0)); }
    // Three fixed slots (box, title, label group) come before the samples, so series 0 has its
    // sample in slot 3.
    thing* sample(int i) const { return item(legend(), 3 + i); }
    // Labels sit in a group of their own, indexed by series; the slot is null for a series with no
    // text.
    thing* label(int i) const { return item(item(legend(), 2), i); }
    thing* box() const { return item(legend(), 0); }
    // The groups that paired sample and label are disposed of during the build, so an entry's
    // bounds are put together again from its two parts.
    GRect entry(int i) const { return label(i) ? unite(sample(i)->box, label(i)->box) : sample(i)->box; }

    BgChart* c = nullptr;
};

TEST_F(ChartLegend, NothingIsMadeWhenDisabledOrWithoutSeries) {
    for (bool disabled : {true, false}) {
        // One pass has series but a disabled legend, the other an enabled legend but no series;
        // each must stop the build by itself.
        chart(disabled ? std::vector<const char*>{"A", "B"} : std::vector<const char*>{});
        if (disabled) c->legendFlags |= LEGEND_DISABLED;
        createChartLegend(gfx, c);
        EXPECT_EQ(legend(), nullptr);
        EXPECT_EQ(c->layoutRect[2], 7999);
        // The early return comes before the proportional margins are written back to the chart, so
        // even those stay as they were.
        EXPECT_EQ(c->legendMarginLeft, 0);
    }
}

TEST_F(ChartLegend, TheDefaultsGiveOneColumnAtTheTopRight) {
    chart({"North", "South", nullptr});
    createChartLegend(gfx, c);
    thing* l = legend();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->flags & (CHARTPART | CHLEGEND), uint32_t(CHARTPART | CHLEGEND));
    // Three fixed slots and three samples.
    ASSERT_EQ(tData<GroupData>(l)->nitems, 6);
    EXPECT_EQ(item(l, 1), nullptr);  // no title
    ASSERT_EQ(tData<GroupData>(item(l, 2))->nitems, 3);
    // The build stores the proportional margin in all six of the chart's fields, not only in its
    // own working copy.
    for (int32_t m : {c->legendMarginTop, c->legendMarginBottom, c->legendMarginLeft, c->legendMarginRight,
                      c->legendMarginRow, c->legendMarginColumn})
        EXPECT_EQ(m, kM);
    // The extent's right edge 50 inside the layout's, its top on the layout's top; the layout
    // gives up the legend's width and the right margin.
    EXPECT_EQ(l->extent.x1, 7999 - 50);
    EXPECT_EQ(l->extent.y0, 0);
    // The side gap of 50 is not part of the claim: the layout gives up the extent's width and the
    // margin of 99 only.
    EXPECT_EQ(c->layoutRect[2], 7999 - width(l->extent) - kM);
    EXPECT_EQ(c->layoutRect[0], 0);
    EXPECT_EQ(c->layoutRect[1], 0);
    EXPECT_EQ(c->layoutRect[3], 5999);

    // Entries are checked against the box's defining rectangle, not the legend's extent, because
    // the margins are counted from the former.
    const GRect b = box()->box;
    EXPECT_EQ(box()->type, RECT);
    EXPECT_EQ(box()->attr.fillFg, 7);
    ASSERT_EQ(box()->npaths, 1);
    // Four corners and the first one repeated to close the outline.
    EXPECT_EQ(box()->paths[0].npts, 5);
    int maxW = 0, sumH = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(label(i), nullptr);
        EXPECT_EQ(label(i)->flags & (CHARTPART | BOUNDERSET), uint32_t(CHARTPART | BOUNDERSET));
        EXPECT_EQ(entry(i).x0, b.x0 + kM);
        EXPECT_EQ(entry(i).y0, i ? entry(i - 1).y1 + kM : b.y0 + kM);  // each row its own height
        // The label starts 2s right of the sample, its bottom on the sample's.
        EXPECT_EQ(label(i)->box.x0, sample(i)->box.x0 + 2 * kS);
        // Holds because none of these labels has a letter below the line; one that had would sit
        // 34 lower.
        EXPECT_EQ(label(i)->box.y1, sample(i)->box.y1);
        maxW = std::max(maxW, width(entry(i)));
        sumH += height(entry(i));
    }
    EXPECT_EQ(width(b), 2 * kM + maxW);
    // Four margins: top, bottom and the two gaps between three rows, 4 x 99 = 396.
    EXPECT_EQ(height(b), 4 * kM + sumH);
}

TEST_F(ChartLegend, EntriesFillRowsOrColumns) {
    struct Case {
        // The stored entries per line, the fill direction, then the column and row expected for
        // each of the five series.
        int perLine;
        bool byColumn;
        std::vector<int> col, row;
    } cases[] = {
        {2, false, {0, 1, 0, 1, 0}, {0, 0, 1, 1, 2}},  // 2 columns of 3 rows
        {2, true, {0, 0, 1, 1, 2}, {0, 1, 0, 1, 0}},   // 2 rows of 3 columns
        {-1, false, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 0}}, {-1, true, {0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}},
        {9, false, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 0}},  // clamped to the series count
        {0, false, {0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}},  // a stored 0 counts as 1
        {0, true, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.perLine) + (k.byColumn ? " by column" : " by row"));
        chart({"Apples", "Pears", "Kiwis", "Figs", "Dates"});
        c->legendPerLine = k.perLine;
        // With this flag legendPerLine counts rows and the columns are filled first: 2 gives 2
        // rows and (5 + 2 - 1) / 2 = 3 columns.
        if (k.byColumn) c->legendFlags |= LEGEND_ARRANGE_BY_ROW;
        createChartLegend(gfx, c);
        ASSERT_NE(legend(), nullptr);
        // The grid's size follows from the highest expected cell, so the cases need not state it.
        const int cols = *std::max_element(k.col.begin(), k.col.end()) + 1;
        const int rows = *std::max_element(k.row.begin(), k.row.end()) + 1;
        std::vector<int> colW(cols, 0);
        int maxH = 0;
        for (int a = 0; a < 5; ++a) {
            colW[k.col[a]] = std::max(colW[k.col[a]], width(entry(a)));
            maxH = std::max(maxH, height(entry(a)));
            for (int b = 0; b < 5; ++b) {
                // Comparing only the signs of the differences checks order and alignment together:
                // entries of one column must share exactly the same left edge, and those of a
                // later column must start further right. Rows are checked the same way by their
                // tops.
                const auto sign = [](int v) { return (v > 0) - (v < 0); };
                EXPECT_EQ(sign(entry(b).x0 - entry(a).x0), sign(k.col[b] - k.col[a])) << a << " " << b;
                EXPECT_EQ(sign(entry(b).y0 - entry(a).y0), sign(k.row[b] - k.row[a])) << a << " " << b;
            }
        }
        int sumW = 0;
        for (int w : colW) sumW += w;
        // Gaps between columns, the two side margins and each column's own widest entry; three
        // columns give 2 x 99 + 2 x 99 = 396 besides the entries.
        EXPECT_EQ(width(box()->box), (cols - 1) * kM + 2 * kM + sumW);
        // A single column adds up each row's own height instead, so this formula need not hold for
        // it.
        if (cols > 1) {
            EXPECT_EQ(height(box()->box), (rows - 1) * kM + 2 * kM + rows * maxH);
        }
    }
}

TEST_F(ChartLegend, RowsOfSeveralColumnsTakeTheTallestEntrysHeight) {
    for (int perLine : {1, 2}) {
        SCOPED_TRACE(perLine);
        // The line break makes the first label two lines high, so only entry 0 is tall.
        chart({"Tall\nlabel", "B", "C", "D", "E"});
        c->legendPerLine = perLine;
        createChartLegend(gfx, c);
        ASSERT_NE(legend(), nullptr);
        const int tall = height(entry(0)), low = height(entry(1));
        // Without a real difference in height both rules below would give the same numbers and the
        // test would prove nothing.
        ASSERT_GT(tall, low);
        if (perLine == 1) {
            EXPECT_EQ(entry(1).y0 - entry(0).y0, tall + kM);
            EXPECT_EQ(entry(2).y0 - entry(1).y0, low + kM);
        } else {
            // Two per row puts entries 0, 2 and 4 at the start of the three rows.
            EXPECT_EQ(entry(2).y0 - entry(0).y0, tall + kM);
            EXPECT_EQ(entry(4).y0 - entry(2).y0, tall + kM);  // a low row advances as far
        }
    }
}

TEST_F(ChartLegend, LabelsRunningBelowTheLineSitAQuarterLower) {
    const char* texts[] = {"Sales", "Spring", "SPRING", "gypsy", "Ajax"};
    // A quarter of 138 in whole units is 34. Capitals do not count, so "SPRING" stays up while
    // "Spring" goes down.
    const int lowered[] = {0, kS / 4, 0, kS / 4, kS / 4};
    chart({texts[0], texts[1], texts[2], texts[3], texts[4]});
    createChartLegend(gfx, c);
    ASSERT_NE(legend(), nullptr);
    // The first label has no descending letter and gives the offset of an unlowered label from its
    // sample.
    const int base = label(0)->box.y0 - sample(0)->box.y0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(has_descent(texts[i]), lowered[i] ? 1 : 0);
        EXPECT_EQ(height(label(i)->box), height(label(0)->box));
        // Measured from the entry's own sample, since every row starts at a different height.
        EXPECT_EQ(label(i)->box.y0 - sample(i)->box.y0, base + lowered[i]);
    }
    EXPECT_EQ(has_descent(nullptr), 0);
    EXPECT_EQ(has_descent("GJPQY 123"), 0);
    for (const char* s : {"g", "j", "p", "q", "y"}) EXPECT_EQ(has_descent(s), 1) << s;
}

TEST_F(ChartLegend, LabelsComeFromTheLegendTextOrTheName) {
    // An empty legend text falls back to the name just as a null one does.
    chart({"Given", "", nullptr});
    c->groups[2].name[0] = 0;  // neither text nor name: the entry is its sample alone
    createChartLegend(gfx, c);
    ASSERT_NE(legend(), nullptr);
    EXPECT_EQ(textOf(label(0)), "Given");
    EXPECT_EQ(textOf(label(1)), "data 1");
    EXPECT_EQ(label(2), nullptr);
    ASSERT_NE(sample(2), nullptr);
    // An entry without a label still takes its cell, with the sample at the left margin.
    EXPECT_EQ(sample(2)->box.x0, box()->box.x0 + kM);
}

TEST_F(ChartLegend, TextBeforeSampleLinesTheSamplesUpAfterTheWidestLabel) {
    chart({"A", "A much wider label"});
    c->legendFlags |= LEGEND_TEXT_BEFORE_SAMPLE;
    createChartLegend(gfx, c);
    ASSERT_NE(legend(), nullptr);
    const int widest = std::max(width(label(0)->box), width(label(1)->box));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(label(i)->box.x0, box()->box.x0 + kM);
        // The sample follows the widest label directly, with no gap, and the shorter label leaves
        // its spare room before its sample.
        EXPECT_EQ(sample(i)->box.x0, label(i)->box.x0 + widest);
        // In this order neither part is moved vertically, so the tops meet; with the sample first
        // it is the bottoms that do.
        EXPECT_EQ(sample(i)->box.y0, label(i)->box.y0);  // top-aligned
    }
}

TEST_F(ChartLegend, TheTitleIsAlignedAndMayReachBeyondTheBox) {
    for (int align : {0, 1, 2}) {
        SCOPED_TRACE(align);
        chart({"A", "B"});
        c->legendTitle = charttest::text(gfx, "A legend title far wider than its entries");
        c->legendFlags = (c->legendFlags & ~(3u << LEGEND_TITLE_ALIGNMENT_SHIFT)) |
                         uint32_t(align) << LEGEND_TITLE_ALIGNMENT_SHIFT;
        // A title made on its own belongs to the caller, so it is measured and then disposed of
        // here.
        thing* fresh = createLegTitle(gfx, c);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->box.x0, 0);
        EXPECT_EQ(fresh->box.y0, 0);
        // The extent's left edge while the box stands at the origin. The title inside the legend
        // has been moved, so this can no longer be read from it.
        const int ex0 = fresh->extent.x0;
        disposeThing(gfx, fresh, 1);
        createChartLegend(gfx, c);
        ASSERT_NE(legend(), nullptr);
        thing* t = item(legend(), 1);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->flags & (CHARTPART | BOUNDERSET), uint32_t(CHARTPART | BOUNDERSET));
        const GRect b = box()->box;
        const int titleH = height(t->box);
        // The title plays no part in the box's width, only in its height.
        EXPECT_EQ(width(b), 2 * kM + std::max(width(entry(0)), width(entry(1))));
        EXPECT_GT(width(t->extent), width(b));
        // Top, bottom and one row gap make three margins; the title adds its height and a fourth
        // margin beneath it.
        EXPECT_EQ(height(b), 3 * kM + height(entry(0)) + height(entry(1)) + titleH + kM);
        EXPECT_EQ(t->extent.y0, b.y0 + kM);
        EXPECT_EQ(entry(0).y0, b.y0 + kM + titleH + kM);
        if (align == 0) {
            EXPECT_EQ(t->extent.x0, b.x0 + kM);
        }
        if (align == 1) {
            // Centring goes by the defining box, while the side alignments go by the extent. The
            // halves are truncated to whole units, hence the tolerance of 1.
            EXPECT_NEAR((t->box.x0 + t->box.x1) / 2.0, (b.x0 + b.x1) / 2.0, 1);
        }
        if (align == 2) {
            EXPECT_EQ(t->extent.x1 - ex0, b.x1 - kM);
        }
        // Placed by its extent, the title included.
        EXPECT_EQ(legend()->extent.x1, 7999 - 50);
    }
}

TEST_F(ChartLegend, PlacementAndTheRoomTaken) {
    struct Case {
        int h, v;
        uint32_t space;
        int dx, dy;
    } cases[] = {
        {0, 0, LEGEND_USES_X_SPACE, 0, 0},
        {2, 2, LEGEND_USES_Y_SPACE, 0, 0},
        {1, 1, LEGEND_USES_X_SPACE | LEGEND_USES_Y_SPACE, 0, 0},  // centred: no room taken
        {3, 0, LEGEND_USES_Y_SPACE, 30, -40},
        {0, 2, LEGEND_USES_X_SPACE | LEGEND_USES_Y_SPACE, -20, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.h) + "," + std::to_string(k.v));
        chart({"North", "South"});
        // A layout that does not start at 0 shows that placement is relative to its corner.
        frame(1000, 500, 7999, 5999);
        setPlace(k.h, k.v);
        c->legendFlags = (c->legendFlags & ~(LEGEND_USES_X_SPACE | LEGEND_USES_Y_SPACE)) | k.space;
        c->legendOffsetX = k.dx;
        c->legendOffsetY = k.dy;
        createChartLegend(gfx, c);
        ASSERT_NE(legend(), nullptr);
        const GRect e = legend()->extent;
        if (k.h == 0) {
            // For the last case this is 1000 + 50 - 20 = 1030.
            EXPECT_EQ(e.x0, 1000 + 50 + k.dx);
        }
        if (k.h == 2) {
            EXPECT_EQ(e.x1, 7999 - 50 + k.dx);
        }
        // Values 1 and 3 both centre, since only 0 and 2 name a side.
        if (k.h & 1) {
            EXPECT_NEAR((e.x0 + e.x1) / 2.0, (1000 + 7999) / 2.0 + k.dx, 1);
        }
        if (k.v == 0) {
            // Top and bottom have no gap like the 50 kept at the sides.
            EXPECT_EQ(e.y0, 500 + k.dy);
        }
        if (k.v == 2) {
            EXPECT_EQ(e.y1, 5999 + k.dy);
        }
        if (k.v & 1) {
            EXPECT_NEAR((e.y0 + e.y1) / 2.0, (500 + 5999) / 2.0 + k.dy, 1);
        }
        const bool x = k.space & LEGEND_USES_X_SPACE, y = k.space & LEGEND_USES_Y_SPACE;
        // The room taken ignores the legend offset: a legend moved by -20 still costs the layout
        // its full width and one margin. A side is narrowed only when its space bit is set and the
        // legend stands there.
        EXPECT_EQ(c->layoutRect[0], 1000 + (x && k.h == 0 ? width(e) + kM : 0));
        EXPECT_EQ(c->layoutRect[2], 7999 - (x && k.h == 2 ? width(e) + kM : 0));
        EXPECT_EQ(c->layoutRect[1], 500 + (y && k.v == 0 ? height(e) + kM : 0));
        EXPECT_EQ(c->layoutRect[3], 5999 - (y && k.v == 2 ? height(e) + kM : 0));
    }
}

// The room left for the body is judged as the build will fit it; a legend that leaves none
// gives its claim up and clears its space bit, and the chart's body and view are as they were.
TEST_F(ChartLegend, ALegendThatTakesAllTheRoomGivesUpItsClaimAndItsSpaceBit) {
    chart({"North", "South"}, 1);
    c->legendFlags &= ~(LEGEND_PROPORTIONAL_MARGINS | LEGEND_USES_X_SPACE);
    c->legendMarginTop = c->legendMarginBottom = c->legendMarginRow = c->legendMarginColumn = 100;
    c->legendMarginLeft = c->legendMarginRight = 600;
    // A first build, claiming no space, only measures the legend's width, from which the layouts
    // below are sized to leave a known remainder.
    createChartLegend(gfx, c);
    ASSERT_NE(legend(), nullptr);
    const int legendW = width(legend()->extent);
    struct Case {
        int right, band;
        bool threeD, fits;
    } cases[] = {
        {legendW + 600 + 500, 1000, false, false},  // the axis band takes the 500 left
        {legendW + 600 + 500, 0, false, true},
        {legendW + 600 + 500, 0, true, true},
        {legendW / 2, 0, false, false},  // wider than the layout
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.right) + " band " + std::to_string(k.band) + (k.threeD ? " 3-D" : ""));
        chart({"North", "South"}, 1);
        frame(0, 0, k.right, 5999);
        c->legendFlags &= ~LEGEND_PROPORTIONAL_MARGINS;
        c->legendMarginTop = c->legendMarginBottom = c->legendMarginRow = c->legendMarginColumn = 100;
        c->legendMarginLeft = c->legendMarginRight = 600;
        // The axis band comes off the body's room only when the body is fitted, so the claim has
        // to be tried out rather than judged from the layout alone.
        c->yAxes[0].LABEL_X_MARGIN = k.band;
        c->threeD = k.threeD;
        c->rightAngles = 1;
        c->depthPercent = 50;
        // Recognisable values in the fields that the trial fitting overwrites; they must all come
        // back whether or not the claim is kept.
        const int32_t view[6] = {1, 2, 3, 4, 5, 6};
        std::copy(view, view + 6, c->viewBox);
        c->viewScale[0] = c->viewScale[1] = 0.5;
        c->viewOffset[0] = 7;
        c->bodyDepth = 11;
        createChartLegend(gfx, c);
        ASSERT_NE(legend(), nullptr);
        // In the last case the claim would put the right edge left of 0, since half the legend's
        // width less the whole width and 600 is negative. Such a layout counts as having no room.
        EXPECT_EQ(c->layoutRect[2], k.fits ? k.right - width(legend()->extent) - 600 : k.right);
        EXPECT_EQ(c->layoutRect[0], 0);
        EXPECT_EQ(c->layoutRect[1], 0);
        EXPECT_EQ(c->layoutRect[3], 5999);
        // A cleared bit tells later readers of the flags that the legend takes no width from the
        // layout.
        EXPECT_EQ((c->legendFlags & LEGEND_USES_X_SPACE) != 0, k.fits);
        EXPECT_EQ(c->bodyRect[2], k.right);
        EXPECT_TRUE(std::equal(view, view + 6, c->viewBox));
        EXPECT_EQ(c->viewScale[1], 0.5);
        EXPECT_EQ(c->viewOffset[0], 7);
        EXPECT_EQ(c->bodyDepth, 11);
    }
    // The same for the height at the top: a layout lower than the legend gives back the claim
    // and clears the y bit.
    auto topLegend = [&](int bottom) {
        chart({"North", "South"}, 1);
        frame(0, 0, 5999, bottom);
        c->legendFlags =
            (c->legendFlags & ~(LEGEND_PROPORTIONAL_MARGINS | LEGEND_USES_X_SPACE)) | LEGEND_USES_Y_SPACE;
        setPlace(2, 0);
        c->legendMarginTop = c->legendMarginBottom = c->legendMarginRow = c->legendMarginColumn = 100;
        c->legendMarginLeft = c->legendMarginRight = 600;
        createChartLegend(gfx, c);
        // With -1 for a missing legend the assertion on the height fails instead of a null being
        // read.
        return legend() ? height(legend()->extent) : -1;
    };
    // The tall layout gives the legend's height and shows the claim being kept; half that height
    // then makes the same claim fail.
    const int legendH = topLegend(3999);
    ASSERT_GT(legendH, 0);
    // At the top it is the upper edge that moves, by the height and the top margin of 100.
    EXPECT_EQ(c->layoutRect[1], legendH + 100);
    EXPECT_TRUE(c->legendFlags & LEGEND_USES_Y_SPACE);
    topLegend(legendH / 2);
    EXPECT_EQ(c->layoutRect[1], 0);
    EXPECT_EQ(c->layoutRect[3], legendH / 2);
    EXPECT_FALSE(c->legendFlags & LEGEND_USES_Y_SPACE);
}

TEST_F(ChartLegend, HugeMarginsAreHeldAtTheIntRange) {
    chart({"North", "South"});
    c->legendFlags &= ~LEGEND_PROPORTIONAL_MARGINS;
    // Two side margins alone come to 2 x 1073741823 = 2147483646, one short of the int maximum, so
    // any entry width passes it. The height adds three margins.
    for (int32_t* m : {&c->legendMarginTop, &c->legendMarginBottom, &c->legendMarginLeft,
                       &c->legendMarginRight, &c->legendMarginRow, &c->legendMarginColumn})
        *m = INT32_MAX / 2;
    createChartLegend(gfx, c);
    ASSERT_NE(legend(), nullptr);
    // Summed wide and held (a 32-bit sum would wrap below 0); the placement holds it there too.
    EXPECT_GE(width(box()->box), INT32_MAX - 1);
    EXPECT_GE(height(box()->box), INT32_MAX - 1);
    EXPECT_EQ(c->layoutRect[2], 7999);  // no room is left, so none is taken
}

}  // namespace
