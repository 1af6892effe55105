// Fixture of the attribute tests: a stand-in graphics task with a document of one page (its
// root group the paint list), the default colour map, inch units and a window shell.
#ifndef GRAPHICS_CORE_ATTR_TESTING_H
#define GRAPHICS_CORE_ATTR_TESTING_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/attr.h"
#include "core/colormaps.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/things.h"
#include "kv/data.h"
#include "kv/textengine.h"
#include "kvstandin.h"

class AttrDoc : public ::testing::Test {
protected:
    void SetUp() override {
        kvs::reset();
        task = kvs::newTask(0, true, "graphics");
        kvs::setRunningTask(task);
        gfx = bareContext(task);
        gfx->nextThingId = 1;
        gfx->unitMils = 1000;  // inches with three decimals
        gfx->unitDecimals = 3;
        colormapInit(gfx);
        initSysAttr(gfx);
        gfx->newAttr = gfx->sysAttr;
        onePage(gfx);
    }
    void TearDown() override {
        dkvtext(reinterpret_cast<TextEdit*>(&gfx->textEdit));  // what the engine holds for it
        std::free(gfx->tmpl);
        std::free(gfx);
        kvs::reset();
    }

    void add(thing* t, thing* group = nullptr) {
        GroupData* d = tData<GroupData>(group ? group : gfx->rootGroup);
        d->items = static_cast<thing**>(regloc(gfx, d->items, sizeof(thing*) * (d->nitems + 1)));
        d->items[d->nitems++] = t;
    }
    thing* withPath(int type, std::initializer_list<GPoint> pts) {
        thing* t = makeThing(gfx, type, &gfx->newAttr);
        t->id = gfx->nextThingId++;
        onePath(gfx, t, pts);
        calcExtents(gfx, t);
        return t;
    }
    thing* box(int type, int x0, int y0, int x1, int y1) {
        return withPath(type, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
    }
    // A thing of the page, marked or not.
    thing* onPage(thing* t, bool marked = false) {
        add(t);
        if (marked) {
            t->flags |= MARKED;
            ++gfx->markCount;
        }
        return t;
    }
    thing* group(std::vector<thing*> children) {
        thing* g = makeThing(gfx, GROUP, &gfx->newAttr);
        g->id = gfx->nextThingId++;
        for (thing* c : children) add(c, g);
        return g;
    }
    // A text box of texts, each a copy of the box's set holding one letter (a snapshot of the
    // box merges texts of equal sets into one).
    thing* textBox(int ntexts) {
        thing* t = makeThing(gfx, TEXTBOX, &gfx->newAttr);
        t->id = gfx->nextThingId++;
        auto* d = static_cast<TextBoxData*>(t->data);
        d->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * (ntexts > 0 ? ntexts : 1)));
        d->nitems = ntexts;
        for (int i = 0; i < ntexts; ++i) {
            d->items[i] = makeThing(gfx, TEXT, &gfx->newAttr);
            d->items[i]->id = gfx->nextThingId++;
            auto* td = static_cast<TextData*>(d->items[i]->data);
            td->chars = static_cast<uint16_t*>(gloc(gfx, 2 * sizeof(uint16_t)));
            td->chars[0] = static_cast<uint16_t>('a' + i % 26);
            td->chars[1] = 0;
            td->len = 1;
        }
        return t;
    }
    static thing* text(thing* box, int i) { return static_cast<TextBoxData*>(box->data)->items[i]; }
    thing* placeholder(int kind, thing* content) {
        thing* t = makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
        t->id = gfx->nextThingId++;
        auto* d = static_cast<PlaceholderData*>(t->data);
        d->kind = kind;
        d->content = content;
        return t;
    }
    Template* presentation() {
        gfx->docKind = DOC_PRESENTATION;
        gfx->viewMode = VIEW_SLIDES;
        gfx->tmpl = static_cast<Template*>(std::calloc(1, sizeof(Template)));
        return gfx->tmpl;
    }
    // An empty set with the given words present.
    static Attr request(std::initializer_list<std::pair<int, int32_t>> words) {
        Attr a;
        std::memset(&a, 0, sizeof a);
        for (auto [k, v] : words) {
            *attrWord(&a, k) = v;
            attrSetBit(&a, k);
        }
        return a;
    }
    std::string color(int i) {
        const CmapEntry* e = geCmapEntryAt(gfx, 0, i);
        return e ? e->name : "";
    }

    PID task = 0;
    GFX* gfx = nullptr;
};

#endif
