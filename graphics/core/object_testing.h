// A bare document for the object-model tests: a zeroed context of the main task with one page
// whose root group is the paint list.
#ifndef GRAPHICS_CORE_OBJECT_TESTING_H
#define GRAPHICS_CORE_OBJECT_TESTING_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <string>

#include "core/memory.h"
#include "core/things.h"
#include "kvstandin.h"

// The document's one page, its root group the paint list.
inline void onePage(GFX* gfx) {
    gfx->pageCount = 1;
    gfx->pages = static_cast<page*>(gloc(gfx, sizeof(page)));
    std::memset(gfx->pages, 0, sizeof(page));
    gfx->pages[0].root.type = GROUP;
    makeData(gfx, &gfx->pages[0].root, GROUP);
    gfx->rootGroup = &gfx->pages[0].root;
}

// The document grown to n pages, the new ones empty; the paint list the first page's.
inline void pagesUpTo(GFX* gfx, int n) {
    gfx->pages = static_cast<page*>(regloc(gfx, gfx->pages, sizeof(page) * n));
    for (int i = gfx->pageCount; i < n; ++i) {
        std::memset(&gfx->pages[i], 0, sizeof(page));
        gfx->pages[i].root.type = GROUP;
        makeData(gfx, &gfx->pages[i].root, GROUP);
    }
    gfx->pageCount = n;
    gfx->rootGroup = &gfx->pages[0].root;
}

// Gives t one open path through the points, without control points.
// A text string thing holding s, one character a byte.
inline thing* textOfBytes(GFX* gfx, const std::string& s) {
    thing* t = makeThing(gfx, TEXT, &gfx->newAttr);
    auto* d = static_cast<TextData*>(t->data);
    d->chars = static_cast<uint16_t*>(gloc(gfx, 2 * (s.size() + 1)));
    for (size_t i = 0; i < s.size(); ++i) d->chars[i] = static_cast<unsigned char>(s[i]);
    d->chars[s.size()] = 0;
    d->len = static_cast<int>(s.size());
    return t;
}

inline void onePath(GFX* gfx, thing* t, std::initializer_list<GPoint> pts) {
    t->paths = static_cast<Path*>(gloc(gfx, sizeof(Path)));
    t->npaths = 1;
    Path& p = t->paths[0];
    p.npts = static_cast<int>(pts.size());
    p.nctl = 0;
    p.ctl = nullptr;
    p.pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * pts.size()));
    int i = 0;
    for (const GPoint& q : pts) p.pts[i++] = q;
}

// A solid fill in ink fill with a one-unit outline in ink line, both over ink back, drawn
// in copy mode.
inline void solidInks(Attr& a, int fill, int line, int back) {
    a.mask0 |= 0x7ff;  // fills, operation, line style and width
    a.fillIndex = 1000;
    a.fillStyle = 5;
    a.fillFg = fill;
    a.fillBg = back;
    a.lineFillIndex = 1000;
    a.lineFillStyle = 5;
    a.lineFillFg = line;
    a.lineFillBg = back;
    a.drawFunction = 3;
    a.lineWeight = 1;
}

// A zeroed context of task pid at 100 % zoom, freed by the caller with std::free.
inline GFX* bareContext(PID pid) {
    auto* g = static_cast<GFX*>(std::calloc(1, sizeof(GFX)));
    g->pid = pid;
    g->zoomX = g->zoomY = GE_ZOOM_ONE;
    return g;
}

class ObjectDoc : public ::testing::Test {
protected:
    void SetUp() override {
        kvs::reset();
        gfx = bareContext(1);
        onePage(gfx);
    }
    void TearDown() override {
        std::free(gfx);
        kvs::reset();  // frees every block of the document
    }

    // A thing with one path through the points.
    thing* withPath(int type, std::initializer_list<GPoint> pts) {
        thing* t = makeThing(gfx, type, nullptr);
        onePath(gfx, t, pts);
        return t;
    }
    // A rectangle or ellipse thing on the box.
    thing* boxThing(int type, int x0, int y0, int x1, int y1) {
        return withPath(type, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
    }
    GroupData* rootData() { return tData<GroupData>(gfx->rootGroup); }

    GFX* gfx = nullptr;
};

inline bool operator==(const GPoint& a, const GPoint& b) {
    return a.x == b.x && a.y == b.y;
}
inline bool operator==(const GRect& a, const GRect& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}
inline std::ostream& operator<<(std::ostream& os, const GPoint& p) {
    return os << "(" << p.x << "," << p.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, const GRect& r) {
    return os << "(" << r.x0 << "," << r.y0 << "," << r.x1 << "," << r.y1 << ")";
}

#endif
