// Fixture of the life-cycle tests: a stand-in graphics task and a document of one page whose
// blocks all live in the task's memory, so the task's accounting shows what is left after a
// disposal. The context record itself is not task memory.
#ifndef GRAPHICS_CORE_LIFE_TESTING_H
#define GRAPHICS_CORE_LIFE_TESTING_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/cleardoc.h"
#include "core/colormaps.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/tables.h"
#include "core/things.h"
#include "kv/data.h"
#include "kvstandin.h"

class LifeDoc : public ::testing::Test {
protected:
    void SetUp() override {
        kvs::reset();
        task = kvs::newTask(0, true, "graphics");
        kvs::setRunningTask(task);
        gfx = newDoc();
    }
    void TearDown() override {
        for (GFX* g : docs) std::free(g);
        kvs::reset();
    }

    // A zeroed context of the task with the default map and one empty page as its paint list.
    GFX* newDoc() {
        auto* g = bareContext(task);
        g->nextThingId = 1;
        colormapInit(g);
        addPage(g);
        g->rootGroup = &g->pages[0].root;
        docs.push_back(g);
        return g;
    }
    page* addPage(GFX* g) {
        g->pages = static_cast<page*>(regloc(g, g->pages, sizeof(page) * (g->pageCount + 1)));
        page* pg = &g->pages[g->pageCount++];
        std::memset(pg, 0, sizeof *pg);
        pg->root.type = GROUP;
        makeData(g, &pg->root, GROUP);
        if (g->rootGroup) g->rootGroup = &g->pages[g->curPage].root;  // the array moved
        return pg;
    }
    void add(thing* t, thing* group = nullptr, GFX* g = nullptr) {
        g = g ? g : gfx;
        GroupData* d = tData<GroupData>(group ? group : g->rootGroup);
        d->items = static_cast<thing**>(regloc(g, d->items, sizeof(thing*) * (d->nitems + 1)));
        d->items[d->nitems++] = t;
    }

    char* str(const char* s, GFX* g = nullptr) {
        g = g ? g : gfx;
        size_t n = std::strlen(s);
        char* d = static_cast<char*>(gloc(g, n + 1));
        std::memcpy(d, s, n + 1);
        return d;
    }
    uint16_t* wide(const char* s, int* len) {
        int n = static_cast<int>(std::strlen(s));
        auto* w = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (n + 1)));
        for (int i = 0; i <= n; ++i) w[i] = static_cast<unsigned char>(s[i]);
        *len = n;
        return w;
    }
    static std::string narrow(const uint16_t* w, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(w[i]);
        return s;
    }

    // A closed path of points.
    Path* path(const std::vector<GPoint>& pts, GFX* g = nullptr) {
        g = g ? g : gfx;
        auto* p = static_cast<Path*>(gloc(g, sizeof(Path)));
        p->npts = static_cast<int32_t>(pts.size());
        p->nctl = 0;
        p->pts = static_cast<GPoint*>(gloc(g, sizeof(GPoint) * pts.size()));
        std::memcpy(p->pts, pts.data(), sizeof(GPoint) * pts.size());
        p->ctl = nullptr;
        return p;
    }
    thing* rect(int x0, int y0, int x1, int y1, GFX* g = nullptr) {
        g = g ? g : gfx;
        thing* t = makeThing(g, RECT, &g->newAttr);
        t->npaths = 1;
        t->paths = path({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}, g);
        calcExtents(g, t);
        return t;
    }
    thing* group(std::vector<thing*> children, GFX* g = nullptr) {
        g = g ? g : gfx;
        thing* t = makeThing(g, GROUP, nullptr);
        for (thing* c : children) add(c, t, g);
        return t;
    }
    // A link or embed entry with its strings and an inset data value.
    int addLink(const char* p, GFX* g = nullptr) {
        g = g ? g : gfx;
        g->links = static_cast<LinkInfo*>(regloc(g, g->links, sizeof(LinkInfo) * (g->nlinks + 1)));
        LinkInfo& l = g->links[g->nlinks];
        std::memset(&l, 0, sizeof l);
        l.path = str(p, g);
        l.inset.name = str("name", g);
        l.inset.data = KvMakeIntData(7);
        return g->nlinks++;
    }
    int addEmbed(const char* data, GFX* g = nullptr) {
        g = g ? g : gfx;
        g->embeds = static_cast<EmbedInfo*>(regloc(g, g->embeds, sizeof(EmbedInfo) * (g->nembeds + 1)));
        EmbedInfo& e = g->embeds[g->nembeds];
        std::memset(&e, 0, sizeof e);
        e.data = str(data, g);
        e.length = static_cast<int32_t>(std::strlen(data));
        e.inset.text = str("text", g);
        e.inset.data = KvMakeIntData(9);
        return g->nembeds++;
    }
    thing* inset(int kind, int index, GFX* g = nullptr) {
        g = g ? g : gfx;
        thing* t = makeThing(g, INSET, nullptr);
        auto* d = static_cast<InsetData*>(t->data);
        d->iflags = kind << 6;
        d->index = index;
        return t;
    }

    // Blocks and values the task still owns, the context's own fields aside.
    size_t owned() const { return kvs::blockCount(task); }

    PID task = 0;
    GFX* gfx = nullptr;
    std::vector<GFX*> docs;
};

#endif
