// A bare document for the preset-shape tests: builds one number in an upright frame and keeps
// the list for inspection.
#ifndef GRAPHICS_RENDER_PRESET_TESTING_H
#define GRAPHICS_RENDER_PRESET_TESTING_H

#include <initializer_list>
#include <vector>

#include "core/object_testing.h"
#include "render/presetframe.h"

class PresetDoc : public ObjectDoc {
protected:
    void TearDown() override {
        grSShapeRelease(s);
        ObjectDoc::TearDown();
    }
    // A rectangle thing with the number and adjust values a1, a2, ...
    thing* rectShape(int shape, std::initializer_list<int> adj = {}) {
        thing* t = makeThing(gfx, RECT, nullptr);
        auto* d = static_cast<RectData*>(t->data);
        d->shape = shape;
        int i = 0;
        for (int v : adj) d->adjust[i++] = v;
        return t;
    }
    // Builds the number in the upright frame (L, T)-(L + W, T + H).
    SShape& build(int shape, int L, int T, int W, int H, std::initializer_list<int> adj = {}) {
        grSShapeRelease(s);
        s = SShape{};
        s.gfx = gfx;
        s.t = rectShape(shape, adj);
        s.shape = shape;
        for (int i = 1; i <= 8; ++i) s.a[i] = static_cast<RectData*>(s.t->data)->adjust[i - 1];
        grSShapeBox(s.C, L, T, static_cast<int64_t>(L) + W, static_cast<int64_t>(T) + H);
        grSShapeFrame(s);
        grSShapeBuild(s);
        return s;
    }
    std::vector<GPoint> pts(int i) const {
        const Path& p = s.list[i];
        return std::vector<GPoint>(p.pts, p.pts + p.npts);
    }
    std::vector<GPoint> ctl(int i) const {
        const Path& p = s.list[i];
        return std::vector<GPoint>(p.ctl, p.ctl + p.nctl);
    }
    SShape s{};
};

#endif
