// Test fixture of the message loop and mouse code: a stand-in graphics task running a fresh
// context with a window rectangle and pages of its own (edit/tool_testing.h adds tool handlers
// that record their calls).
#ifndef GRAPHICS_CORE_LOOP_TESTING_H
#define GRAPHICS_CORE_LOOP_TESTING_H

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "core/groups.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "core/registry.h"
#include "core/task.h"
#include "core/things.h"
#include "gfx.h"
#include "kv/tasks.h"
#include "kvs_messages.h"
#include "kvstandin.h"

struct LoopFixture : ::testing::Test {
    PID task = 0;
    GFX* g = nullptr;

    void SetUp() override {
        kvs::reset();
        grResetRegistry();
        kvs::setIdleLimit(0);
        task = kvs::newTask(0, true, "graphics");
        kvs::setRunningTask(task);
        g = grMainInit(task, 0, 1);
        ASSERT_NE(g, nullptr);
        g->winRect = GRect{0, 0, 5500, 5200};
        g->clipRect = g->winRect;
        g->scrollX = g->scrollY = 0;
        g->scrollMinX = g->scrollMinY = -100000;
        g->scrollMaxX = g->scrollMaxY = 100000;
    }
    void TearDown() override {
        grResetRegistry();
        kvs::reset();
    }
    // Gives the context n empty pages; the current page's root group is the thing list.
    void pages(int n, int current = 0) {
        g->pageCount = n;
        g->pages = static_cast<page*>(gloc(g, sizeof(page) * n));
        std::memset(g->pages, 0, sizeof(page) * n);
        for (int i = 0; i < n; ++i) {
            g->pages[i].root.type = GROUP;
            makeData(g, &g->pages[i].root, GROUP);
        }
        g->curPage = current;
        g->rootGroup = &g->pages[current].root;
    }
    thing* add(int pageIndex, thing* t) {
        tAddToGroup(g, &g->pages[pageIndex].root, t, -1);
        return t;
    }
    // A rectangle with one closed path on the box.
    thing* rect(int x0, int y0, int x1, int y1) {
        thing* t = makeThing(g, RECT, nullptr);
        t->paths = static_cast<Path*>(gloc(g, sizeof(Path)));
        t->npaths = 1;
        GPoint* p = static_cast<GPoint*>(gloc(g, 5 * sizeof(GPoint)));
        p[0] = {x0, y0};
        p[1] = {x1, y0};
        p[2] = {x1, y1};
        p[3] = {x0, y1};
        p[4] = p[0];
        t->paths[0] = Path{5, 0, p, nullptr};
        t->box = t->extent = GRect{x0, y0, x1, y1};
        return t;
    }
    int mouseState() const { return geMouseState(&g->event); }
};

#endif
