// A document for the editing tests: the drawing fixture's context with a main window on the
// X server when there is one (else a window that only records), the pointer's event record at
// rest, and helpers that read the recorded echo polylines back.
#ifndef GRAPHICS_EDIT_EDIT_TESTING_H
#define GRAPHICS_EDIT_EDIT_TESTING_H

#include <gtest/gtest.h>

#include <vector>

#include "core/window_testing.h"
#include "edit/edit.h"
#include "kv/interact.h"
#include "kvs_calls.h"
#include "kvs_interact.h"
#include "kvs_toolkit.h"
#include "render/drawing_testing.h"

class EditDoc : public DrawDoc {
protected:
    void SetUp() override {
        DrawDoc::SetUp();
        gfx->modeFlags |= MF_SNAP_POINTER;
        gfx->pickTolerance = 90;
        gfx->dotTolX = gfx->dotTolY = 70;
        gfx->lineWidths[0] = 28;
        gfx->lineWidths[1] = 42;
        gfx->lineWidths[2] = 56;
        gfx->lineWidths[3] = 70;
        gfx->event.pickStrokeMoves = 1;
        gfx->event.strokeMoves = 1;
    }
    // A main window of 3000 by 2000 units: drawn on the X server when there is one.
    void openWindow(int w = 3000, int h = 2000) {
        ASSERT_EQ(openUnmappedWindow(gfx, w, h, "edit"), 0);
        gfx->winRect = GRect{0, 0, w, h};
        gfx->visRect = gfx->clipRect = gfx->winRect;
    }
    void at(int x, int y) {
        gfx->event.curX = x;
        gfx->event.curY = y;
    }
    // The event loop's order: echo, then the current point becomes the previous one.
    void press(int x, int y) {
        at(x, y);
        echoStroke(gfx, 1);
        gfx->event.prevX = x;
        gfx->event.prevY = y;
    }
    void move(int x, int y) {
        at(x, y);
        echoStroke(gfx, 2);
        gfx->event.prevX = x;
        gfx->event.prevY = y;
    }
    void release() { echoStroke(gfx, 0); }
    // The point lists of the recorded TmPPLine calls, oldest first.
    static std::vector<std::vector<GPoint>> echoes() {
        std::vector<std::vector<GPoint>> out;
        for (const auto& c : kvs::callsOf<kvs::TmPPLineCall>()) {
            std::vector<GPoint> pts;
            for (const auto& p : c.points)
                pts.push_back(GPoint{static_cast<int>(p.x), static_cast<int>(p.y)});
            out.push_back(pts);
        }
        return out;
    }
    static GRect bounds(const std::vector<GPoint>& pts) {
        GRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const GPoint& p : pts) {
            r.x0 = std::min(r.x0, p.x);
            r.y0 = std::min(r.y0, p.y);
            r.x1 = std::max(r.x1, p.x);
            r.y1 = std::max(r.y1, p.y);
        }
        return r;
    }
};

// The point and segment editing tests: a picked path thing and its arrays as lists.
class PathDoc : public EditDoc {
protected:
    // A thing of type POLY in point-edit mode with one path; controls when given.
    thing* poly(std::initializer_list<GPoint> pts, std::initializer_list<GPoint> ctl = {}) {
        thing* t = withPath(POLY, pts);
        if (ctl.size()) {
            Path& p = t->paths[0];
            p.nctl = static_cast<int>(ctl.size());
            p.ctl = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * ctl.size()));
            int i = 0;
            for (const GPoint& c : ctl) p.ctl[i++] = c;
        }
        t->flags |= MARKED | POINTEDIT | GHOST;
        add(t);
        gfx->pickedThing = t;
        return t;
    }
    static std::vector<GPoint> pts(const Path& p) { return {p.pts, p.pts + p.npts}; }
    static std::vector<GPoint> ctl(const Path& p) { return {p.ctl, p.ctl + p.nctl}; }
};

#endif
