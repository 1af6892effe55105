// The depth axis: rows of stacks, the ticks and labels of each depth family along a slanted
// depth edge, and when the axis is built at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "chart/layout/layout.h"
#include "chart/layout/layout_testing.h"
#include "core/chart_testing.h"
#include "core/dispose.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "pages/text_testing.h"

namespace {

using charttest::setType;
using charttest::slotChart;

class DepthAxis : public charttest::LayoutTextDoc {
protected:
    // A 3-D chart of the given series types (stack ids and x axes alongside), one axis each.
    BgChart* chart(std::vector<int> types, std::vector<int> stacks = {}) {
        c = slotChart(gfx, BG_CHART_CAT_VAL, 1, 1, 1, static_cast<int>(types.size()));
        c->threeD = 1;
        for (size_t i = 0; i < types.size(); ++i) {
            setType(c->groups[i], types[i]);
            c->groups[i].STACK_ID = i < stacks.size() ? stacks[i] : 0;
            c->groups[i].nData = 3;
            c->groups[i].DATA = charttest::zeroed<BgDatum>(gfx, 3);
        }
        for (BgAxis* a : {&c->xAxes[0], &c->yAxes[0], &c->zAxes[0]}) {
            a->flags = AXIS_CATEGORY | 2u << AXIS_MAJOR_TIK_TYPE_SHIFT | 2u << AXIS_MINOR_TIK_TYPE_SHIFT;
            a->MAJOR_TIK_SIZE = 50;
            a->MINOR_TIK_SIZE = 20;
            a->LABEL_X_MARGIN = 600;
            a->LABEL_Y_MARGIN = 400;
            a->TIK_MARGIN = 50;
            a->lineAttr = a->tikAttr = a->labelAttr = a->tikLabelAttr = gfx->newAttr;
        }
        z = &c->zAxes[0];
        return c;
    }
    void labels(std::vector<const char*> texts) {
        z->nLabels = static_cast<int>(texts.size());
        z->TIK_LABELS = charttest::zeroed<char*>(gfx, texts.size());
        for (size_t i = 0; i < texts.size(); ++i) z->TIK_LABELS[i] = charttest::text(gfx, texts[i]);
    }
    // Runs a depth family over the edge from front (x0, y0) to back (x1, y1).
    void run(BgDepthTickFamily family, int x0, int y0, int x1, int y1) {
        GPoint pts[2] = {{x1, y1}, {x0, y0}};  // either order: the lower end is the front
        Path edge{2, 0, pts, nullptr};
        front = y0;
        family(gfx, c, z, &edge, &ticks, &texts);
    }
    // Heights above the front end of the ticks of one length (major 50, minor 20).
    std::vector<int> at(int length) {
        std::vector<int> out;
        auto* g = ticks ? static_cast<GroupData*>(ticks->data) : nullptr;
        for (int i = 0; g && i < g->nitems; ++i) {
            const Path& p = g->items[i]->paths[0];
            if (std::abs(p.pts[1].x - p.pts[0].x) + std::abs(p.pts[1].y - p.pts[0].y) == length)
                out.push_back(front - p.pts[0].y);
        }
        return out;
    }
    std::vector<std::string> labelTexts() {
        std::vector<std::string> out;
        auto* g = texts ? static_cast<GroupData*>(texts->data) : nullptr;
        for (int i = 0; g && i < g->nitems; ++i)
            if (g->items[i]) out.push_back(textOf(g->items[i]));
        return out;
    }
    // The attached x axis as the axis construction leaves it: a group holding a line group whose
    // backbone ends in the depth edge from (fx, fy) to (bx, by).
    thing* attach(int fx, int fy, int bx, int by) {
        thing* slots = charttest::chartGroup(gfx, c, gfx->ncharts - 1);
        thing* line = makeThing(gfx, POLY, nullptr);
        onePath(gfx, line, {{1000, fy}, {fx, fy}, {bx, by}});
        auto group = [&](std::vector<thing*> items) {
            thing* g = makeThing(gfx, GROUP, nullptr);
            auto* d = static_cast<GroupData*>(g->data);
            d->nitems = static_cast<int>(items.size());
            d->items = charttest::zeroed<thing*>(gfx, items.size());
            for (size_t i = 0; i < items.size(); ++i) d->items[i] = items[i];
            return g;
        };
        charttest::inSlot(gfx, slots, c, CHPOS_FG_X_AXIS, 0,
                          group({group({line, nullptr}), nullptr, nullptr}));
        return slots;
    }
    thing* zSlot(thing* slots) {
        return static_cast<GroupData*>(slots->data)->items[ch_new_pos(gfx, c, CHPOS_FG_Z_AXIS, 0)];
    }
    static thing* child(thing* g, int i) { return static_cast<GroupData*>(g->data)->items[i]; }
    using V = std::vector<int>;
    using S = std::vector<std::string>;
    BgChart* c = nullptr;
    BgAxis* z = nullptr;
    thing* ticks = nullptr;
    thing* texts = nullptr;
    int front = 0;
};

TEST_F(DepthAxis, RowsCountEveryStackOnceAndKeepThePassMarks) {
    const int SB = BG_GROUP_STACKED_BAR, SS = BG_GROUP_STACKED_STRATA, L = BG_GROUP_LINE;
    struct {
        std::vector<int> types, stacks;
        int rows;
    } rows[] = {
        {{SB, SB, SB, L}, {1, 1, 1, 0}, 2},
        {{SB, SS, SS}, {1, 2, 2}, 2},
        {{SS, SB, SS}, {2, 1, 2}, 2},
        {{SS, SS, SB}, {2, 2, 1}, 2},
        {{SB, SB, SS, SS}, {1, 3, 2, 2}, 3},
        {{BG_GROUP_PERCENTAGE_BAR, SB, BG_GROUP_PERCENTAGE_STRATA, BG_GROUP_PIE}, {1, 1, 4, 4}, 2},
        {{L, L}, {}, 2},
    };
    for (const auto& r : rows) {
        chart(r.types, r.stacks);
        for (int i = 0; i < c->nGroups; ++i)
            if (i % 2) c->groups[i].flags |= GROUP_PASS_MARK;
        EXPECT_EQ(z_cat_group_count(gfx, c), r.rows) << r.types.size() << " " << r.stacks[0];
        for (int i = 0; i < c->nGroups; ++i)
            EXPECT_EQ((c->groups[i].flags & GROUP_PASS_MARK) != 0, i % 2 == 1);
    }
    chart({SB, SB});
    c->groups[1].X_AXIS = 1;  // the same stack on another x axis is a row of its own
    EXPECT_EQ(z_cat_group_count(gfx, c), 2);
    EXPECT_EQ(str_is_stacked(gfx, c, nullptr, 0, 0), 0);
}

TEST_F(DepthAxis, CategoryRowsAreIntervalsLabelledOnTheOtherSide) {
    chart({BG_GROUP_BAR, BG_GROUP_BAR, BG_GROUP_BAR, BG_GROUP_BAR});
    labels({"2023", "2024", "2025", "2026"});
    run(z_cat_tiks, 3000, 1400, 3300, 1000);  // vertical extent 400, slanting right
    EXPECT_EQ(z->nMajor, 4);
    EXPECT_EQ(z->majorSpacing, 100);
    EXPECT_EQ(z->minorSpacing, 50);
    EXPECT_EQ(at(50), (V{0, 100, 200, 300, 400}));
    EXPECT_EQ(at(20), (V{50, 150, 250, 350}));
    EXPECT_EQ(labelTexts(), (S{"2023", "2024", "2025", "2026"}));
    // The offsets are subtracted: a primary axis's outward ticks point right, away from where
    // the vertical family puts them.
    const Path& p = static_cast<GroupData*>(ticks->data)->items[0]->paths[0];
    EXPECT_EQ(p.pts[0].x, 3000);
    EXPECT_EQ(p.pts[1].x, 3050);
    disposeThing(gfx, ticks, 1);
    disposeThing(gfx, texts, 1);

    // Histogram rows: the largest point count.
    run(z_hst_tiks, 3000, 1400, 3000, 1100);
    EXPECT_EQ(z->nMajor, 3);
    EXPECT_EQ(at(50), (V{0, 100, 200, 300}));
    disposeThing(gfx, ticks, 1);
    disposeThing(gfx, texts, 1);

    // Strata of three rows: two labelled bands, ticks at the front and between, none at the back.
    chart({BG_GROUP_STRATA, BG_GROUP_STRATA, BG_GROUP_STRATA});
    labels({"near", "far"});
    run(z_str_tiks, 3000, 1400, 3000, 1000);
    EXPECT_EQ(z->nMajor, 3);
    EXPECT_DOUBLE_EQ(z->majorSpacing, 200.5);
    EXPECT_EQ(at(50), (V{0, 201}));
    EXPECT_EQ(at(20), (V{101, 301}));
    EXPECT_EQ(labelTexts(), (S{"near", "far"}));
}

TEST_F(DepthAxis, ValueAndLogRowsAndEdgesFarFromTheOrigin) {
    chart({BG_GROUP_BAR});
    z->flags = (z->flags & ~AXIS_KIND_MASK) | AXIS_VALUE | AXIS_AUTO_N_MAJOR_TIKS | AXIS_AUTO_N_MINOR_TIKS;
    z->MIN_VALUE = 0;
    z->MAX_VALUE = 100;
    run(z_val_tiks, 3000, 1400, 3000, 1000);
    ASSERT_NE(ticks, nullptr);
    ASSERT_NE(texts, nullptr);
    const V majors = at(50);
    ASSERT_FALSE(majors.empty());
    EXPECT_EQ(majors.front(), 0);
    EXPECT_EQ(majors.back(), 400);
    EXPECT_EQ(labelTexts().size(), majors.size());

    // A log axis keeps its ends' automatic flags while its ends snap out to decades.
    z->flags = (z->flags & ~(AXIS_KIND_MASK | AXIS_AUTO_MIN | AXIS_AUTO_MAX)) | AXIS_LOG;
    z->MIN_VALUE = 3;
    z->MAX_VALUE = 300;
    run(z_log_tiks, 3000, 1400, 3000, 1000);
    EXPECT_EQ(z->MIN_VALUE, 1);
    EXPECT_EQ(z->MAX_VALUE, 1000);
    EXPECT_EQ(z->flags & (AXIS_AUTO_MIN | AXIS_AUTO_MAX), 0u);
    EXPECT_EQ(labelTexts().size(), 4u);
    z->MIN_VALUE = 0;
    run(z_log_tiks, 3000, 1400, 3000, 1000);
    EXPECT_EQ(ticks, nullptr);
    EXPECT_EQ(texts, nullptr);

    // The slant rule far from the origin: y * dx overflows an int.
    chart({BG_GROUP_BAR, BG_GROUP_BAR, BG_GROUP_BAR, BG_GROUP_BAR});
    run(z_cat_tiks, 0, 2000000, 30000, 1999600);
    auto* g = static_cast<GroupData*>(ticks->data);
    bool found = false;
    for (int i = 0; i < g->nitems; ++i) {
        const Path& p = g->items[i]->paths[0];
        if (p.pts[0].y == 1999800 && std::abs(p.pts[1].x - p.pts[0].x) == 50) {
            found = true;
            EXPECT_NEAR(p.pts[0].x, 15000, 60);  // on the edge's middle
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(DepthAxis, TheAxisStandsOnTheAttachedDepthEdgeWhenItsAxesAreShown) {
    chart({BG_GROUP_BAR, BG_GROUP_BAR, BG_GROUP_BAR, BG_GROUP_BAR});
    thing* slots = attach(5000, 4000, 5300, 3600);
    ASSERT_EQ(create_z_axis(gfx, c, 0), 0);
    thing* g = zSlot(slots);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->flags & (CHARTPART | CHAXIS), uint32_t(CHARTPART | CHAXIS));
    ASSERT_NE(child(g, 0), nullptr);
    EXPECT_EQ(child(child(g, 0), 0), nullptr);  // no line of its own
    EXPECT_NE(child(child(g, 0), 1), nullptr);
    EXPECT_EQ(z->majorSpacing, 100);

    // A log depth axis whose data made min 0: its title only.
    chart({BG_GROUP_BAR});
    slots = attach(5000, 4000, 5300, 3600);
    z->flags = (z->flags & ~AXIS_KIND_MASK) | AXIS_LOG;
    z->MAX_VALUE = 10;
    z->LABEL = charttest::text(gfx, "Region");
    ASSERT_EQ(create_z_axis(gfx, c, 0), 0);
    g = zSlot(slots);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(child(g, 0), nullptr);
    EXPECT_EQ(child(g, 1), nullptr);
    ASSERT_NE(child(g, 2), nullptr);
    EXPECT_TRUE(child(g, 2)->flags & CHAXISLABEL);

    // The first y axis hidden: the x axis and its depth edge are drawn, the depth axis is not.
    // Nor is it without a first y axis at all (the count comes from the document).
    struct {
        bool hideY, noY, hideZ;
    } rows[] = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (const auto& r : rows) {
        chart({BG_GROUP_BAR});
        slots = attach(5000, 4000, 5300, 3600);
        if (r.hideY) c->yAxes[0].flags |= AXIS_HIDDEN;
        if (r.noY) c->nYAxes = 0;
        if (r.hideZ) c->xAxes[0].flags |= AXIS_HIDDEN;  // the depth axis goes with the x axis
        z->LABEL = charttest::text(gfx, "Region");
        ASSERT_EQ(create_z_axis(gfx, c, 0), 0);
        c->nYAxes = 1;  // the slots as they were laid out
        EXPECT_EQ(zSlot(slots), nullptr);
        EXPECT_NE(static_cast<GroupData*>(slots->data)->items[ch_new_pos(gfx, c, CHPOS_FG_X_AXIS, 0)],
                  nullptr);
    }
    EXPECT_EQ(create_z_axis(gfx, c, 3), 0);  // beyond the depth axes
}

TEST_F(DepthAxis, ItsOwnBackboneIsOnlyA3DThing) {
    chart({BG_GROUP_BAR});
    Path* p = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    p->npts = 2;
    p->nctl = 0;
    p->ctl = nullptr;
    p->pts = static_cast<GPoint*>(gloc(gfx, 2 * sizeof(GPoint)));
    p->pts[0] = {0, 10};
    p->pts[1] = {20, 0};
    thing* t = create_z_axis_backbone(gfx, c, z, p);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->type, POLY);
    EXPECT_TRUE(t->flags & CHARTPART);
    EXPECT_EQ(t->box.x1, 20);
    disposeThing(gfx, t, 1);
    c->threeD = 0;
    GPoint q[2] = {};
    Path local{2, 0, q, nullptr};
    EXPECT_EQ(create_z_axis_backbone(gfx, c, z, &local), nullptr);
}

}  // namespace
