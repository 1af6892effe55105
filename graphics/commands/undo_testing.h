// A document for the undo and selection tests: the object fixture with a window of the
// stand-in toolkit, things that carry ids, and a description of the page thing by thing.
#ifndef GRAPHICS_COMMANDS_UNDO_TESTING_H
#define GRAPHICS_COMMANDS_UNDO_TESTING_H

#include <sstream>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/undo.h"
#include "core/copy.h"
#include "core/groups.h"
#include "core/modified.h"
#include "core/object_testing.h"
#include "edit/edit.h"
#include "kv/toolkit.h"
#include "kvs_calls.h"
#include "kvs_toolkit.h"
#include "pages/pages.h"
#include "render/render.h"

class UndoDoc : public ObjectDoc {
protected:
    void SetUp() override {
        ObjectDoc::SetUp();
        gfx->nextThingId = 1;
    }
    void openWindow() {
        short id = 0;
        ASSERT_EQ(TmCreate(&id, &gfx->shell, &gfx->winDesc), 0);
        kvs::clearToolkitCalls();
    }
    void TearDown() override {
        clearUndoList(gfx);
        ObjectDoc::TearDown();
    }
    // A rectangle with the next id, appended to the page.
    thing* add(int type = RECT, int x = 0) {
        thing* t = boxThing(type, x, 0, x + 100, 100);
        t->id = gfx->nextThingId++;
        tAddToPaintList(gfx, t, -1, 0);
        return t;
    }
    thing* at(int i) { return rootData()->items[i]; }
    int count() { return rootData()->nitems; }
    std::vector<int> ids() {
        std::vector<int> v;
        for (int i = 0; i < count(); ++i) v.push_back(at(i) ? at(i)->id : 0);
        return v;
    }
    // Everything the page shows of its things, with the marks and drawing bits left out.
    static void describe(std::ostream& os, const thing* t) {
        if (!t) {
            os << "null;";
            return;
        }
        const uint32_t transient = MARKED | SUBMARKED | SHOWN | UNSHOWN | POINTEDIT | GHOST;
        os << "t" << t->type << " id" << t->id << " f" << (t->flags & ~transient) << " box" << t->box
           << " ext" << t->extent << " chart" << t->chart << " attr";
        const auto* w = reinterpret_cast<const unsigned char*>(&t->attr);
        for (size_t i = 0; i < sizeof(Attr); ++i) os << int(w[i]) << ',';
        for (int p = 0; t->paths && p < t->npaths; ++p)
            for (int k = 0; k < t->paths[p].npts; ++k) os << t->paths[p].pts[k];
        if (t->type == GROUP && t->data) {
            auto* g = static_cast<const GroupData*>(t->data);
            os << "{";
            for (int i = 0; g->items && i < g->nitems; ++i) describe(os, g->items[i]);
            os << "}";
        }
        if (t->type == IMAGE && t->data) {
            auto* d = static_cast<const ImageData*>(t->data);
            os << " map" << d->cmap;
        }
        os << ";";
    }
    std::string page() {
        std::ostringstream os;
        for (int i = 0; i < count(); ++i) describe(os, at(i));
        return os.str();
    }
    // Undo gives back the page as it was before the edit, and redo the edited page.
    ::testing::AssertionResult undoesAndRedoes(const std::string& before) {
        const std::string edited = page();
        undoLast(gfx);
        const std::string undone = page();
        undoLast(gfx);
        const std::string redone = page();
        if (undone != before)
            return ::testing::AssertionFailure() << "undone:\n" << undone << "\nbefore:\n" << before;
        if (redone != edited)
            return ::testing::AssertionFailure() << "redone:\n" << redone << "\nedited:\n" << edited;
        return ::testing::AssertionSuccess();
    }
};

#endif
