// A page for the gesture tests: the editing fixture with a window, solid rectangles on the
// page, and a pointer gesture driven phase by phase as the pointer tool drives editPart.
#ifndef GRAPHICS_EDIT_DRAG_TESTING_H
#define GRAPHICS_EDIT_DRAG_TESTING_H

#include <string>

#include "core/groups.h"
#include "edit/edit.h"
#include "edit/edit_testing.h"
#include "edit/marks.h"

class GestureDoc : public EditDoc {
protected:
    void SetUp() override {
        EditDoc::SetUp();
        openWindow();
        gfx->dragEchoLimit = 5;
        gfx->nextThingId = 1;
        kvs::clearToolkitCalls();
    }
    thing* rect(int x0, int y0, int x1, int y1, int fill = C_RED) {
        thing* t = boxThing(RECT, x0, y0, x1, y1);
        solid(t, fill);
        t->id = gfx->nextThingId++;
        return add(t);
    }
    thing* marked(thing* t) {
        markPart(gfx, t, 1, 0);
        return t;
    }
    // A press on t with the handle, as the pointer tool makes it.
    void down(thing* t, int handle, int x, int y) {
        GeEvent& ev = gfx->event;
        ev.flags &= ~GEV_MOVED;
        markPart(gfx, nullptr, 1, 0);
        gfx->pickedThing = t;
        gfx->handleType = handle;
        at(x, y);
        ev.downX = ev.prevX = x;
        ev.downY = ev.prevY = y;
        editPart(gfx, 1);
    }
    void drag(int x, int y) {
        GeEvent& ev = gfx->event;
        at(x, y);
        editPart(gfx, 2);
        ev.prevX = x;
        ev.prevY = y;
        ev.flags |= GEV_MOVED;
    }
    void up() {
        editPart(gfx, 0);
        gfx->pickedThing = nullptr;
    }
    static size_t calls(const char* name) {
        size_t n = 0;
        for (const auto& c : kvs::toolkitCalls()) n += c.name == name;
        return n;
    }
    // The last status text and the last catalogue message shown.
    static std::string lastStatus() {
        std::string s;
        for (const auto& c : kvs::callsOf<kvs::KvDirectInfoMessageCall>()) s = c.text;
        return s;
    }
    static long lastCode() {
        long code = 0;
        for (const auto& c : kvs::callsOf<kvs::KvDirectInfoCodeCall>()) code = c.code;
        return code;
    }
    uint32_t pixel(int x, int y) { return DrawDoc::at(x, y); }
    static int width(const thing* t) { return t->box.x1 - t->box.x0; }
    static int height(const thing* t) { return t->box.y1 - t->box.y0; }
};

#endif
