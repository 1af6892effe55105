#include "edit/arrange.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/docfile.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/pasterows.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "core/xfertargets.h"
#include "edit/drag_testing.h"
#include "edit/edit.h"
#include "gfx.h"
#include "msgids.h"
#include "render/render.h"

namespace {

class Arrange : public GestureDoc {
protected:
    thing* at(int x0, int y0, int w, int h) { return marked(rect(x0, y0, x0 + w, y0 + h)); }
    // The sort as the arrange commands have always done it: restart the scan after each swap.
    static void restartingSort(std::vector<int>& keys, std::vector<int>& items) {
        const int n = static_cast<int>(keys.size());
        for (int k = n - 1; k >= 1; --k) {
            for (int i = 0; i < k;) {
                if (keys[i] > keys[k]) {
                    std::swap(keys[i], keys[k]);
                    std::swap(items[i], items[k]);
                    i = 0;
                } else {
                    ++i;
                }
            }
        }
    }
};

TEST_F(Arrange, AlignLeftMovesAllToTheLeftmostEdge) {
    thing* a = at(100, 0, 50, 50);
    thing* b = at(250, 100, 80, 50);
    thing* c = at(180, 200, 30, 50);
    new_align(gfx, AL_LEFT, 1, 1);
    for (thing* t : {a, b, c}) EXPECT_EQ(t->box.x0, 100);
    EXPECT_EQ(width(b), 80);
    EXPECT_EQ(b->box.y0, 100);
    EXPECT_EQ(gfx->undoKind, 4);
    EXPECT_EQ(gfx->undoCount, 3);

    unMarkAll(gfx);
    marked(b);
    b->box.x0 = 300;
    calcExtents(gfx, b);
    const GRect before = b->box;
    kvs::clearToolkitCalls();
    new_align(gfx, AL_RIGHT, 0, 1);
    EXPECT_EQ(lastCode(), GE_MSG_ONE_MARKED);
    EXPECT_EQ(b->box, before);
}

TEST_F(Arrange, CentresAndBottoms) {
    thing* a = at(0, 0, 100, 100);
    thing* b = at(500, 300, 200, 300);
    new_align(gfx, AL_HCENTER, 0, 1);
    EXPECT_EQ((a->box.x0 + a->box.x1) / 2, 350);
    EXPECT_EQ((b->box.x0 + b->box.x1) / 2, 350);
    new_align(gfx, AL_BOTTOM, 0, 1);
    EXPECT_EQ(a->box.y1, 600);
    EXPECT_EQ(b->box.y1, 600);
}

TEST_F(Arrange, ShrinkAndGrowAboutTheCentre) {
    thing* small = at(0, 0, 9, 50);
    thing* big = at(1000, 1000, 100, 50);
    new_align(gfx, AL_SHRINK, 0, 1);
    EXPECT_EQ(width(small), 9);
    EXPECT_EQ(height(small), 50);
    EXPECT_EQ(gfx->xform[XF_NUM_X], 90);
    EXPECT_EQ(gfx->xform[XF_DEN_X], 100);
    EXPECT_EQ(gfx->xform[XF_NUM_Y], 45);
    EXPECT_EQ(gfx->xform[XF_DEN_Y], 50);
    EXPECT_EQ(width(big), 90);
    // Each edge is 22.5 from the centre afterwards, rounded away from it.
    EXPECT_EQ(height(big), 46);
    EXPECT_EQ((big->box.x0 + big->box.x1) / 2, 1050);

    unMarkAll(gfx);
    thing* g = at(2000, 0, 90, 45);
    new_align(gfx, AL_GROW, 0, 1);
    EXPECT_EQ(width(g), 100);
    EXPECT_EQ(gfx->xform[XF_NUM_Y], 50);  // 45 x 10 div 9
}

TEST_F(Arrange, FlipsAndSquares) {
    thing* t = withPath(POLY, {{0, 0}, {100, 0}, {100, 50}});
    add(t);
    marked(t);
    new_align(gfx, AL_FLIP_H, 0, 1);
    EXPECT_EQ(t->paths[0].pts[0], (GPoint{100, 0}));
    EXPECT_EQ(t->paths[0].pts[2], (GPoint{0, 50}));
    new_align(gfx, AL_HEIGHT_TO_WIDTH, 0, 1);
    EXPECT_EQ(height(t), 100);
    EXPECT_EQ(width(t), 100);
}

TEST_F(Arrange, SpreadPutsTheMiddleCentreHalfway) {
    thing* a = at(-10, 0, 20, 20);
    thing* b = at(90, 0, 20, 20);
    thing* c = at(990, 0, 20, 20);
    new_align(gfx, AL_SPREAD_H_CENTRES, 1, 1);
    EXPECT_EQ((a->box.x0 + a->box.x1) / 2, 0);
    EXPECT_EQ((b->box.x0 + b->box.x1) / 2, 500);
    EXPECT_EQ((c->box.x0 + c->box.x1) / 2, 1000);
}

TEST_F(Arrange, SpreadWithGapsSharesTheFreeSpace) {
    thing* a = at(0, 0, 100, 20);
    thing* b = at(150, 0, 300, 20);
    thing* c = at(900, 0, 100, 20);
    new_align(gfx, AL_SPREAD_H_GAPS, 0, 1);
    // 1000 wide, 500 of things: two gaps of 250.
    EXPECT_EQ(a->box.x0, 0);
    EXPECT_EQ(b->box.x0, 350);
    EXPECT_EQ(c->box.x1, 1000);
}

TEST_F(Arrange, SpreadEndsOnTheLastThingPlacedWhenOneMarkedThingIsLocked) {
    thing* a = at(-10, 0, 20, 20);
    thing* b = at(90, 0, 20, 20);
    thing* locked = at(190, 0, 20, 20);
    thing* d = at(890, 0, 20, 20);
    locked->flags |= LOCKED;
    ASSERT_EQ(gfx->markCount, 4);
    new_align(gfx, AL_SPREAD_H_CENTRES, 0, 1);
    EXPECT_EQ((a->box.x0 + a->box.x1) / 2, 0);
    EXPECT_EQ((b->box.x0 + b->box.x1) / 2, 450);
    EXPECT_EQ((d->box.x0 + d->box.x1) / 2, 900);
    EXPECT_EQ(locked->box.x0, 190);
}

TEST_F(Arrange, TooFewMarkedForSpreadOrAbut) {
    at(0, 0, 10, 10);
    kvs::clearToolkitCalls();
    spread(gfx, AL_SPREAD_V_CENTRES);
    EXPECT_EQ(lastCode(), GE_MSG_ONE_MARKED);
    unMarkAll(gfx);
    kvs::clearToolkitCalls();
    adjacent(gfx, AL_ABUT_V);
    EXPECT_EQ(lastCode(), GE_MSG_TOO_FEW_MARKED);
}

TEST_F(Arrange, AbutPutsEachLeftEdgeOnThePreviousRightEdge) {
    thing* c = at(2000, 0, 50, 10);
    thing* a = at(0, 0, 100, 10);
    thing* b = at(500, 0, 200, 10);
    new_align(gfx, AL_ABUT_H, 0, 1);
    EXPECT_EQ(a->box.x0, 0);
    EXPECT_EQ(b->box.x0, 100);
    EXPECT_EQ(c->box.x0, 300);
    EXPECT_EQ(width(c), 50);
}

TEST_F(Arrange, SameWidthFromAThingWithoutWidthCollapsesTheOthers) {
    thing* line = withPath(LINE, {{500, 0}, {500, 400}});
    add(line);
    marked(line);
    thing* r = at(0, 0, 100, 100);
    ASSERT_EQ(gfx->firstMarked, line);
    kvs::clearToolkitCalls();
    new_align(gfx, AL_SAME_WIDTH, 0, 1);
    EXPECT_EQ(lastCode(), GE_MSG_WOULD_COLLAPSE);
    EXPECT_EQ(width(r), 0);
}

TEST_F(Arrange, ARotateLeavesChartPartsAndSaysSo) {
    thing* a = at(0, 0, 200, 100);
    thing* chart = at(1000, 0, 200, 100);
    chart->flags |= BGOBJ;
    thing* c = at(2000, 0, 200, 100);
    gfx->drawFlags |= DF_SHEAR;
    gfx->rotCos = 0;
    gfx->rotSin = 1;
    gfx->rotNorm = 1;
    new_align(gfx, AL_ROTATE, 1, 1);
    gfx->drawFlags &= ~DF_SHEAR;
    EXPECT_EQ(width(a), 100);
    EXPECT_NEAR(height(a), 200, 1);  // the rotation step adds 0.5 and truncates
    EXPECT_EQ(width(c), 100);
    EXPECT_EQ(width(chart), 200);
    EXPECT_EQ(lastStatus(), "!Can't rotate chart objects.");
}

TEST_F(Arrange, APresetScaleThatWouldLeaveTheIntRangeIsNotApplied) {
    thing* t = at(0, 0, 1000, 1000);
    gfx->xform[XF_NUM_X] = 3000000;
    gfx->xform[XF_DEN_X] = 1;
    gfx->xform[XF_NUM_Y] = 2;
    gfx->xform[XF_DEN_Y] = 1;
    unMarkAll(gfx);
    marked(t);
    new_align(gfx, AL_SCALE, 0, 1);
    EXPECT_EQ(width(t), 1000);
    EXPECT_EQ(height(t), 2000);
}

TEST_F(Arrange, TheSortGivesTheOrderOfTheRestartingScanTiesIncluded) {
    std::mt19937 rng(29);
    for (int round = 0; round < 200; ++round) {
        const int n = 1 + static_cast<int>(rng() % 40);
        std::vector<int> keys(n), items(n);
        for (int i = 0; i < n; ++i) {
            keys[i] = static_cast<int>(rng() % 8);  // many ties
            items[i] = i;
        }
        std::vector<int> k2 = keys, i2 = items;
        restartingSort(keys, items);
        std::vector<thing> things(n);
        std::vector<thing*> ptrs(n);
        for (int i = 0; i < n; ++i) ptrs[i] = &things[i2[i]];
        grSortByCentre(ptrs.data(), k2.data(), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(k2[i], keys[i]);
            EXPECT_EQ(ptrs[i] - things.data(), items[i]);
        }
    }
}

// Long lists: random centres with few and with many ties, and rising runs before low keys (the
// lists whose passes swap most), each against the restarting scan.
TEST_F(Arrange, TheSortKeepsTheScansOrderOnLongLists) {
    std::mt19937 rng(31);
    struct Case {
        int n, range, pattern;  // pattern 0: random, 1: rising runs then zeros, 2: see below
    };
    // Ranges of about the list's length give many small ties, 40 and 100 a few large ones, 3 and
    // the zeros keys shared by very many things.
    for (const Case& c : {Case{1500, 100000, 0}, Case{1500, 40, 0}, Case{1200, 3, 0}, Case{800, 0, 1},
                          Case{900, 900, 0}, Case{900, 3600, 0}, Case{900, 60, 0}, Case{800, 0, 2}}) {
        std::vector<int> keys(c.n), items(c.n);
        for (int i = 0; i < c.n; ++i) {
            if (c.pattern == 1)
                keys[i] = i < c.n / 2 ? i % 97 : static_cast<int>(rng() % 3);
            else if (c.pattern == 2)  // falling runs among rising ones, pairs of each key
                keys[i] = (i / 50) % 2 ? 1000 - i / 2 : i / 2;
            else
                keys[i] = static_cast<int>(rng() % static_cast<unsigned>(c.range));
            items[i] = i;
        }
        std::vector<int> k2 = keys;
        restartingSort(keys, items);
        std::vector<thing> things(c.n);
        std::vector<thing*> ptrs(c.n);
        for (int i = 0; i < c.n; ++i) ptrs[i] = &things[i];
        grSortByCentre(ptrs.data(), k2.data(), c.n);
        int wrong = 0;
        for (int i = 0; i < c.n; ++i) wrong += k2[i] != keys[i] || ptrs[i] - things.data() != items[i];
        EXPECT_EQ(wrong, 0) << "n " << c.n << " range " << c.range << " pattern " << c.pattern;
    }
}

// Spreading moves the things one by one in the order of the restarting scan; on random pages
// with shared centres the command must leave every point, box and extent, and the erase area,
// as those steps do: plain path things (moved in list order, the erase taking each new extent
// as measured by the move), and with a ghost among them (moved in centre order).
TEST_F(Arrange, SpreadLeavesWhatTheStepsInCentreOrderLeave) {
    struct Shot {
        GRect box, extent;
        uint32_t flags;
        std::vector<GPoint> pts;
    };
    auto shoot = [&](const std::vector<thing*>& ts) {
        std::vector<Shot> out;
        for (thing* t : ts) out.push_back({t->box, t->extent, t->flags, {t->paths[0].pts, t->paths[0].pts + t->paths[0].npts}});
        return out;
    };
    auto restore = [&](const std::vector<thing*>& ts, const std::vector<Shot>& shots) {
        for (size_t i = 0; i < ts.size(); ++i) {
            ts[i]->box = shots[i].box;
            ts[i]->extent = shots[i].extent;
            ts[i]->flags = shots[i].flags;
            std::copy(shots[i].pts.begin(), shots[i].pts.end(), ts[i]->paths[0].pts);
        }
        gfx->eraseCount = 0;
        gfx->eraseRect = GRect{};
    };
    // The steps: the restarting scan's order of centres, then each move as it always was made.
    auto steps = [&](int code) {
        const bool horizontal = code == AL_SPREAD_H_CENTRES || code == AL_SPREAD_H_GAPS;
        const bool gaps = code == AL_SPREAD_H_GAPS || code == AL_SPREAD_V_GAPS;
        int n = 0;
        thing** list = listMarked(gfx, &n);
        std::vector<int> keys(n), idx(n);
        for (int i = 0; i < n; ++i) {
            keys[i] = oCenter(gfx, list[i], horizontal);
            idx[i] = i;
        }
        restartingSort(keys, idx);
        std::vector<thing*> sorted(n);
        for (int k = 0; k < n; ++k) sorted[k] = list[idx[k]];
        gfree(gfx, list);
        int64_t first = oCenter(gfx, sorted[0], horizontal);
        int64_t span = oCenter(gfx, sorted[n - 1], horizontal) - first;
        if (gaps) {
            first -= oSize(gfx, sorted[0], horizontal) / 2;
            span -= oSize(gfx, sorted[0], horizontal) / 2;
            for (int k = 1; k < n - 1; ++k) span -= oSize(gfx, sorted[k], horizontal);
            span -= oSize(gfx, sorted[n - 1], horizontal) / 2;
        }
        int* x = gfx->xform;
        x[XF_FROM_X] = x[XF_FROM_Y] = x[XF_TO_X] = x[XF_TO_Y] = 0;
        x[XF_NUM_X] = x[XF_NUM_Y] = x[XF_DEN_X] = x[XF_DEN_Y] = 1;
        for (int k = 0; k < n; ++k) {
            thing* t = sorted[k];
            int64_t target = k * span / (n - 1) + first;
            if (gaps) {
                const int s = oSize(gfx, t, horizontal);
                first += s;
                target += s / 2;
            }
            const int c = oCenter(gfx, t, horizontal);
            if (horizontal) {
                x[XF_FROM_X] = grPageToWinX(gfx, c);
                x[XF_TO_X] = grPageToWinX(gfx, grClamp32(target));
            } else {
                x[XF_FROM_Y] = grPageToWinY(gfx, c);
                x[XF_TO_Y] = grPageToWinY(gfx, grClamp32(target));
            }
            alignPart(gfx, t, 1);
        }
    };
    struct Case {
        int code;
        bool ghost;
    };
    std::mt19937 rng(41);
    for (const Case& c : {Case{AL_SPREAD_H_CENTRES, false}, Case{AL_SPREAD_V_CENTRES, false},
                          Case{AL_SPREAD_H_GAPS, false}, Case{AL_SPREAD_V_GAPS, false},
                          Case{AL_SPREAD_H_CENTRES, true}, Case{AL_SPREAD_V_GAPS, true}}) {
        unMarkAll(gfx);
        std::vector<thing*> ts;
        const int n = 60 + static_cast<int>(rng() % 140);
        for (int i = 0; i < n; ++i) {
            // Centres on a coarse grid, so that many are shared.
            const int x0 = 50 * static_cast<int>(rng() % 40), y0 = 50 * static_cast<int>(rng() % 40);
            const int w = 20 * (1 + static_cast<int>(rng() % 5)), h = 20 * (1 + static_cast<int>(rng() % 5));
            thing* t = i % 3 == 2 ? withPath(LINE, {{x0, y0}, {x0 + w, y0 + h}}) : rect(x0, y0, x0 + w, y0 + h);
            if (i % 3 == 2) add(t);
            if (i % 7 == 3) t->flags |= LOCKED;  // marked but not moved
            // Extents beyond the points: line weights, shadows and arrowheads.
            t->attr.lineWeight = static_cast<int>(rng() % 60);
            if (i % 4 == 1) shadow(t, 1 + static_cast<int>(rng() % 4), C_BLUE, 15, -25);
            if (i % 3 == 2) {
                t->attr.firstSymbol = static_cast<int>(rng() % 3);
                t->attr.finalSymbol = static_cast<int>(rng() % 3);
            }
            calcExtents(gfx, t);
            ts.push_back(marked(t));
        }
        if (c.ghost) ts[static_cast<size_t>(n / 2)]->flags |= GHOST;
        const std::vector<Shot> before = shoot(ts);
        gfx->eraseCount = 0;
        new_align(gfx, c.code, 0, 0);
        const std::vector<Shot> fast = shoot(ts);
        const GRect fastErase = gfx->eraseRect;
        const int fastCount = gfx->eraseCount;
        restore(ts, before);
        steps(c.code);
        const std::vector<Shot> slow = shoot(ts);
        int wrong = 0;
        for (int i = 0; i < n; ++i)
            wrong += !(fast[i].box == slow[i].box) || !(fast[i].extent == slow[i].extent) ||
                     fast[i].flags != slow[i].flags || fast[i].pts != slow[i].pts;
        EXPECT_EQ(wrong, 0) << "code " << c.code << " ghost " << c.ghost;
        EXPECT_TRUE(fastErase == gfx->eraseRect) << "code " << c.code;
        EXPECT_EQ(fastCount, gfx->eraseCount) << "code " << c.code;
        int moved = 0;
        for (int i = 0; i < n; ++i) moved += !(before[i].box == fast[i].box);
        EXPECT_GT(moved, n / 3) << "code " << c.code;  // the page was spread, not left as it was
    }
}

// After a path thing's own update its stored extent is the area the erase would measure
// again: the spread records that instead of measuring twice. Random rectangles, lines and
// curves with line weights, shadows and arrowheads, moved and scaled, at two zooms, alone and
// into an area already recorded.
TEST_F(Arrange, AnUpdatedPathThingsExtentIsTheAreaItsEraseMeasures) {
    std::mt19937 rng(43);
    int wrong = 0;
    for (int round = 0; round < 300; ++round) {
        const int x0 = static_cast<int>(rng() % 2000), y0 = static_cast<int>(rng() % 2000);
        const int w = 1 + static_cast<int>(rng() % 300), h = static_cast<int>(rng() % 300);
        thing* t = nullptr;
        switch (round % 3) {
            case 0:
                t = rect(x0, y0, x0 + w, y0 + h);
                break;
            case 1:
                t = add(withPath(LINE, {{x0, y0}, {x0 + w, y0 + h}}));
                break;
            default: {
                t = add(withPath(POLY, {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}}));
                Path& p = t->paths[0];
                p.nctl = 4;
                p.ctl = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 4));
                for (int k = 0; k < 4; ++k)
                    p.ctl[k] = GPoint{x0 + static_cast<int>(rng() % 500) - 100, y0 + static_cast<int>(rng() % 500) - 100};
            }
        }
        t->attr.lineWeight = static_cast<int>(rng() % 80);
        if (round % 4 == 1) shadow(t, 1 + static_cast<int>(rng() % 4), C_BLUE, -30, 20);
        t->attr.firstSymbol = static_cast<int>(rng() % 3);
        t->attr.finalSymbol = static_cast<int>(rng() % 3);
        calcExtents(gfx, t);
        gfx->zoomX = gfx->zoomY = round % 2 ? 1000 : 1500;
        int* x = gfx->xform;
        x[XF_FROM_X] = x[XF_FROM_Y] = 0;
        x[XF_TO_X] = static_cast<int>(rng() % 400) - 200;
        x[XF_TO_Y] = static_cast<int>(rng() % 400) - 200;
        x[XF_NUM_X] = 1 + static_cast<int>(rng() % 3);
        x[XF_DEN_X] = 1 + static_cast<int>(rng() % 3);
        x[XF_NUM_Y] = x[XF_DEN_Y] = 1;
        t->flags &= ~UNSHOWN;
        updatePart(gfx, t, 1);
        const GRect before{-5000 + static_cast<int>(rng() % 8000), 100, 600, 700};
        const int count = static_cast<int>(rng() % 2);
        GRect measured{}, stored{};
        for (int pass = 0; pass < 2; ++pass) {
            gfx->eraseRect = before;
            gfx->eraseCount = count;
            t->flags &= ~UNSHOWN;
            if (pass == 0)
                setUNSHOWN(gfx, t);
            else
                setUNSHOWNMeasured(gfx, t);
            (pass == 0 ? measured : stored) = gfx->eraseRect;
            EXPECT_EQ(gfx->eraseCount, count + 1);
        }
        wrong += !(measured == stored);
    }
    gfx->zoomX = gfx->zoomY = 1000;
    EXPECT_EQ(wrong, 0);
}

TEST_F(Arrange, CentresAndSizesTakeTheLargestIntAsTheFirstCoordinate) {
    thing t{};
    t.box = GRect{100, 40, 2147483647, 60};
    EXPECT_EQ(oCenter(gfx, &t, 1), 100);
    EXPECT_EQ(oSize(gfx, &t, 1), 0);
    EXPECT_EQ(oCenter(gfx, &t, 0), 50);
    EXPECT_EQ(oSize(gfx, &t, 0), 20);
    EXPECT_EQ(needs_scale_check(gfx, AL_GROW), 1);
    EXPECT_EQ(needs_scale_check(gfx, AL_ROTATE), 0);
}

}  // namespace
