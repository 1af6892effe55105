/*
 * Builds a page whose three layers are plain, hidden and locked, and asks the layer and lock
 * questions of things on it. The first test moves one rectangle through layer numbers inside and
 * outside the table, then locks the rectangle itself. The second puts a rectangle inside a
 * placeholder and checks that the placeholder's lock reaches its content.
 */
#include "core/layers.h"

#include <gtest/gtest.h>

#include "core/groups.h"
#include "core/object_testing.h"

namespace {

class Layers : public ObjectDoc {
protected:
    void SetUp() override {
        ObjectDoc::SetUp();
        page& p = gfx->pages[0];
        p.nlayers = 3;
        p.layers = static_cast<layer*>(gloc(gfx, sizeof(layer) * 3));
        // Layer 0 gets no flags below, so it relies on this zeroing to be neither hidden nor
        // locked.
        std::memset(p.layers, 0, sizeof(layer) * 3);
        p.layers[1].flags = LAYER_HIDDEN;
        p.layers[2].flags = LAYER_LOCKED;
    }
};

TEST_F(Layers, SelectableAndMovableByLayerAndFlags) {
    thing* t = boxThing(RECT, 0, 0, 10, 10);
    struct {
        int layer;
        int hidden, locked, notSelectable;
    } cases[] = {{0, 0, 0, 0}, {1, 1, 0, 1}, {2, 0, 1, 1}, {3, 0, 0, 0}, {-1, 0, 0, 0}};
    for (const auto& c : cases) {
        t->layer = c.layer;
        EXPECT_EQ(hiddenLayer(gfx, t), c.hidden) << c.layer;
        EXPECT_EQ(lockedLayer(gfx, t), c.locked) << c.layer;
        EXPECT_EQ(tNotSelectable(gfx, t), c.notSelectable) << c.layer;
        EXPECT_EQ(tNotMovable(gfx, t), c.notSelectable) << c.layer;
    }
    t->layer = 0;
    t->flags |= LOCKED;
    EXPECT_EQ(tNotSelectable(gfx, t), 0);
    EXPECT_EQ(tNotMovable(gfx, t), 1);
    EXPECT_EQ(tNotSelectable(gfx, nullptr), 0);
    EXPECT_EQ(lockedPart(gfx, nullptr), 0);
}

TEST_F(Layers, ContentOfALockedPlaceholderIsNotMovable) {
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    thing* c = boxThing(RECT, 0, 0, 10, 10);
    // This flag makes lockedPart look for a holder; the holder is searched for among the root
    // group's items, so the placeholder must be added there too.
    c->flags |= TEMPLATETEXT;
    static_cast<PlaceholderData*>(ph->data)->content = c;
    tAddToGroup(gfx, gfx->rootGroup, ph, -1);
    EXPECT_EQ(tNotMovable(gfx, c), 0);
    ph->flags |= LOCKED;
    EXPECT_EQ(lockedPart(gfx, c), 1);
    EXPECT_EQ(tNotMovable(gfx, c), 1);
    EXPECT_EQ(tNotSelectable(gfx, c), 0);
    // Protected placeholders and unselectable insets are never selected.
    static_cast<PlaceholderData*>(ph->data)->pflags = 0x2;
    EXPECT_EQ(tNotSelectable(gfx, ph), 1);
    thing* in = makeThing(gfx, INSET, nullptr);
    static_cast<InsetData*>(in->data)->iflags = 0x20;
    EXPECT_EQ(tNotSelectable(gfx, in), 1);
}

}  // namespace
