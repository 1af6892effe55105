// A bare document drawn on the stand-in toolkit, for the fills, markers and shadows tests: the
// system attributes as the core sets them up, a four-colour map and, when an X server is
// there, an unmapped window of 3000 by 2000 window units (40/3 units a pixel).
#ifndef GRAPHICS_RENDER_DRAWING_TESTING_H
#define GRAPHICS_RENDER_DRAWING_TESTING_H

#include <gtest/gtest.h>

#include <cstring>

#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/window_testing.h"
#include "kv/drawing.h"
#include "kv/toolkit.h"
#include "kvs_calls.h"
#include "kvs_drawing.h"
#include "kvs_toolkit.h"

enum { C_WHITE = 0, C_BLACK = 1, C_RED = 2, C_BLUE = 3 };

// An unmapped window of 3000 by 2000 window units on the X server for the context; false when
// there is no X server.
inline bool openTestWindow(GFX* gfx, const char* title) {
    if (!kvs::xAvailable()) return false;
    return openUnmappedWindow(gfx, 3000, 2000, title) == 0;
}

class DrawDoc : public ObjectDoc {
protected:
    void SetUp() override {
        ObjectDoc::SetUp();
        gfx->dotWholeX = gfx->dotWholeY = 14;
        gfx->winRect = GRect{0, 0, 3000, 2000};
        gfx->visRect = gfx->winRect;
        gfx->clipRect = gfx->winRect;
        Attr& s = gfx->sysAttr;
        s.mask0 = 0xffffffffu;
        s.fillFg = 2;
        s.fillBg = 1;
        s.lineFillIndex = 1000;
        s.lineFillStyle = 5;
        s.lineFillFg = 2;
        s.lineFillBg = 1;
        s.drawFunction = 6;
        s.lineWeight = 1;
        colours();
    }
    void TearDown() override {
        TmAmSE = 0;
        ObjectDoc::TearDown();
    }
    bool window() { return openTestWindow(gfx, "fills"); }
    void colours() {
        gfx->ncmaps = 1;
        gfx->cmaps = static_cast<Cmap*>(gloc(gfx, sizeof(Cmap)));
        gfx->cmaps[0].count = 4;
        gfx->cmaps[0].entries = static_cast<CmapEntry*>(gloc(gfx, sizeof(CmapEntry) * 4));
        std::memset(gfx->cmaps[0].entries, 0, sizeof(CmapEntry) * 4);
        for (int i = 0; i < 4; ++i) {
            gfx->cmaps[0].entries[i].name = static_cast<char*>(gloc(gfx, 1));
            gfx->cmaps[0].entries[i].name[0] = 0;
        }
        CmapEntry* e = gfx->cmaps[0].entries;
        e[C_BLACK].black = 255;
        e[C_RED].magenta = e[C_RED].yellow = 255;
        e[C_BLUE].cyan = e[C_BLUE].magenta = 255;
    }
    // Solid fill in colour fill with an outline in colour line.
    static void solid(thing* t, int fill, int line = C_BLACK) { solidInks(t->attr, fill, line, C_WHITE); }
    static void shadow(thing* t, int kind, int colour, int dx, int dy) {
        Attr& a = t->attr;
        a.mask0 |= A0_SHADOW_TYPE | A0_SHADOW_COLOR | A0_SHADOW_X_OFFSET | A0_SHADOW_Y_OFFSET;
        a.shadowType = kind;
        a.shadowColor = colour;
        a.shadowXOffset = dx;
        a.shadowYOffset = dy;
    }
    thing* add(thing* t) {
        tAddToGroup(gfx, gfx->rootGroup, t, -1);
        calcExtents(gfx, t);
        return t;
    }
    // The pixel of window point (x, y).
    uint32_t at(int x, int y) {
        return kvs::pixelAt(gfx->shell, kvs::unitsToPixelsX(x), kvs::unitsToPixelsY(y));
    }
    // TmPolyline calls recorded: all, or those drawn as arrowheads.
    static size_t polylines(bool arrowheads) {
        size_t n = 0;
        for (const auto& c : kvs::callsOf<kvs::TmPolylineCall>())
            if (((c.pathFlags & KV_PA_ARROWHEAD) != 0) == arrowheads) ++n;
        return n;
    }
};

#endif
