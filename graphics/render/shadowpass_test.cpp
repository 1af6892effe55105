// The draw flush's back-shadow pass and its flag clearing, against the same steps written out
// plainly (the layer test of every child first, every flag written), on random pages: the
// result, every drawing call and every flag must be the same.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/extents.h"
#include "core/groups.h"
#include "core/marks.h"
#include "core/object_testing.h"
#include "core/pathattr.h"
#include "gfx.h"
#include "kvs_toolkit.h"
#include "render/drawstate.h"
#include "render/redraw.h"
#include "render/render.h"
#include "render/shadows.h"

namespace {

thing* contentOrSelf(thing* t) {
    if (t && t->type == PLACEHOLDER && t->data)
        if (thing* c = static_cast<PlaceholderData*>(t->data)->content) return c;
    return t;
}

int plainShadowDraw(GFX* gfx, thing* t, int drawn, int force, int keepMarks) {
    if (!t) return drawn;
    if (t->type == GROUP) {
        const bool all = force || isBackShadowed(gfx, &t->attr);
        GroupData* d = tData<GroupData>(t);
        for (int i = 0; d && d->items && i < d->nitems; ++i) {
            thing* c = d->items[i];
            if (!c || (c->flags & GHOST) || tHidden(gfx, c)) continue;
            thing* that = contentOrSelf(c);
            if (all) {
                drawn |= plainShadowDraw(gfx, that, drawn, 1, keepMarks);
            } else {
                if (!force && (t->flags & SHOWN)) force = 1;
                if (force || drawn || (c->flags & SHOWN))
                    drawn |= plainShadowDraw(gfx, that, drawn, force, keepMarks);
            }
        }
        return drawn;
    }
    if (tBackShadowed(gfx, t) && (force || drawn || (t->flags & SHOWN))) {
        const uint32_t saved = t->flags;
        t->flags |= LOCALSHADOWCOPY;
        if (!keepMarks) t->flags &= ~(MARKED | BGOBJ);
        drawn |= drawBackShadow(gfx, t);
        t->flags = saved;
    }
    return drawn;
}

class ShadowPass : public ObjectDoc {
protected:
    void SetUp() override {
        ObjectDoc::SetUp();
        gfx->winRect = gfx->visRect = gfx->clipRect = GRect{0, 0, 3000, 2000};
        gfx->sysAttr.mask0 = 0x3ff;
        gfx->sysAttr.drawFunction = 6;
        gfx->sysAttr.lineWeight = 1;
        page& p = gfx->pages[0];
        p.nlayers = 3;
        p.layers = static_cast<layer*>(gloc(gfx, sizeof(layer) * 3));
        std::memset(p.layers, 0, sizeof(layer) * 3);
        p.layers[1].flags = LAYER_HIDDEN;
        TmAmSE = 1;  // drawing is recorded as toolkit calls
    }
    void TearDown() override {
        TmAmSE = 0;
        ObjectDoc::TearDown();
    }
    // A random box: a back shadow or none, the drawing bits, a layer of three (one hidden).
    thing* randomBox(std::mt19937& r) {
        const int x = static_cast<int>(r() % 2500), y = static_cast<int>(r() % 1500);
        thing* t = boxThing(RECT, x, y, x + 40 + static_cast<int>(r() % 300), y + 40);
        t->attr.mask0 |= 0x1ff;
        t->attr.fillIndex = 1000;
        t->attr.fillStyle = 5;
        t->attr.drawFunction = 3;
        t->attr.shadowType = static_cast<int>(r() % 5);
        t->attr.shadowXOffset = t->attr.shadowYOffset = 20;
        t->layer = static_cast<int>(r() % 3);
        if (r() % 3 == 0) t->flags |= SHOWN;
        if (r() % 10 == 0) t->flags |= GHOST;
        if (r() % 10 == 0) t->flags |= HIDDEN;
        if (r() % 4 == 0) t->flags |= MARKED;
        calcExtents(gfx, t);
        return t;
    }
    // A page of n things, one in five a group of two or three boxes.
    void randomPage(std::mt19937& r, int n) {
        tData<GroupData>(gfx->rootGroup)->nitems = 0;
        for (int i = 0; i < n; ++i) {
            thing* t;
            if (r() % 5 == 0) {
                t = makeThing(gfx, GROUP, nullptr);
                for (int k = 2 + static_cast<int>(r() % 2); k > 0; --k) tAddToGroup(gfx, t, randomBox(r), -1);
                t->attr.shadowType = static_cast<int>(r() % 5);
                if (r() % 3 == 0) t->flags |= SHOWN;
                calcExtents(gfx, t);
            } else {
                t = randomBox(r);
            }
            tAddToGroup(gfx, gfx->rootGroup, t, -1);
        }
        if (r() % 4 == 0) gfx->rootGroup->flags |= SHOWN;
    }
    void flagsOf(const thing* t, std::vector<uint32_t>& out) {
        out.push_back(t->flags);
        if (const GroupData* g = tData<GroupData>(t))
            for (int i = 0; g->items && i < g->nitems; ++i)
                if (g->items[i]) flagsOf(g->items[i], out);
    }
    void setFlags(thing* t, const std::vector<uint32_t>& in, size_t& k) {
        t->flags = in[k++];
        if (GroupData* g = tData<GroupData>(t))
            for (int i = 0; g->items && i < g->nitems; ++i)
                if (g->items[i]) setFlags(g->items[i], in, k);
    }
    std::vector<uint32_t> flags() {
        std::vector<uint32_t> v;
        flagsOf(gfx->rootGroup, v);
        return v;
    }
    void restore(const std::vector<uint32_t>& v) {
        size_t k = 0;
        setFlags(gfx->rootGroup, v, k);
    }
    static std::string calls() {
        std::string s;
        for (const kvs::TkCall& c : kvs::toolkitCalls()) {
            s += c.name;
            for (long v : c.ints) s += ' ' + std::to_string(v);
            s += ';';
        }
        return s;
    }
};

TEST_F(ShadowPass, SameResultCallsAndFlagsAsThePlainPass) {
    int drawnAny = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 r(seed);
        randomPage(r, 30);
        const std::vector<uint32_t> start = flags();
        for (int mode = 0; mode < 8; ++mode) {
            const int drawn = mode & 1, force = (mode >> 1) & 1, keep = (mode >> 2) & 1;
            restore(start);
            kvs::clearToolkitCalls();
            const int want = plainShadowDraw(gfx, gfx->rootGroup, drawn, force, keep);
            const std::string wantCalls = calls();
            const std::vector<uint32_t> wantFlags = flags();
            restore(start);
            kvs::clearToolkitCalls();
            EXPECT_EQ(shadowDraw(gfx, gfx->rootGroup, drawn, force, keep), want) << seed << ' ' << mode;
            EXPECT_EQ(calls(), wantCalls) << seed << ' ' << mode;
            EXPECT_EQ(flags(), wantFlags) << seed << ' ' << mode;
            drawnAny += want;
        }
    }
    EXPECT_GT(drawnAny, 0);  // the pages do draw shadows
}

// The whole draw flush, whose loops now write a flag only where it is set: the same calls and
// flags as the flush written out with the plain pass and unconditional clearing.
TEST_F(ShadowPass, DrawFlushMatchesThePlainSteps) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 r(seed);
        randomPage(r, 30);
        const std::vector<uint32_t> start = flags();
        auto run = [&](bool plain) {
            restore(start);
            gfx->drawCount = 1;
            gfx->drawRect = GRect{0, 0, 3000, 2000};
            gfx->eraseCount = 0;
            gfx->modeFlags |= RA_DEFER;
            kvs::clearToolkitCalls();
            if (!plain) {
                flushDrawCache(gfx);
                return;
            }
            gfx->modeFlags &= ~RA_DEFER;
            gfx->drawCount = 0;
            GRect fr = gfx->drawRect;
            grFlushRect(gfx, &fr);
            gsetClip(gfx, &fr);
            noMarks(gfx, 0, 1);
            int drawn = plainShadowDraw(gfx, gfx->rootGroup, 0, 0, 1);
            GroupData* g = tData<GroupData>(gfx->rootGroup);
            for (int i = 0; i < g->nitems; ++i) {
                thing* c = g->items[i];
                if (drawn || (c->flags & SHOWN))
                    if (drawPart(gfx, c, 1)) drawn = 1;
                c->flags &= ~SHOWN;
            }
            noMarks(gfx, 0, 1);
            drawForeground(gfx, &fr);
        };
        run(true);
        const std::string wantCalls = calls();
        const std::vector<uint32_t> wantFlags = flags();
        run(false);
        EXPECT_EQ(calls(), wantCalls) << seed;
        EXPECT_EQ(flags(), wantFlags) << seed;
        EXPECT_NE(wantCalls.find("TmPolyline"), std::string::npos) << seed;
    }
}

}  // namespace
