/*
 * Checks the layer and part builtins by calling them with macro-style argument arrays and reading
 * the page, the undo kind and the result. The page starts with two layers, Base at 0 and the
 * master layer Master at 1, so the first layer a test adds is number 2. The undo kind shows which
 * command took effect, and 0 that none was recorded. Layers, parts and marks stay from one call to
 * the next, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "core/args.h"
#include "core/toolcodes.h"
#include "msgids.h"
#include "pages/pages.h"

namespace {

class LayerBuiltins : public HandlerDoc {
protected:
    void SetUp() override {
        HandlerDoc::SetUp();
        const uint16_t base[] = {'B', 'a', 's', 'e'};
        const uint16_t master[] = {'M', 'a', 's', 't', 'e', 'r'};
        // The order of the two calls fixes the numbers, and the line that sets the master flag
        // relies on Master being 1.
        setLayerName(gfx, pg(), nullptr, base, 4, 0);
        setLayerName(gfx, pg(), nullptr, master, 6, 0);
        pg()->layers[1].flags |= LAYER_MASTER;
        // Cleared so that a test sees only the undo kinds its own calls set.
        gfx->undoKind = 0;
    }
    page* pg() { return &gfx->pages[0]; }
    static DataPtr layerArg(long op, const char* name) {
        return KvAddStrToArray(KvAddIntToArray(KvMakeArray(0), 0, op), 1, name);
    }
    // A string cannot be built from a null pointer, so an element without text reads as empty.
    std::string str(long i) const {
        const char* s = KvStrPtrFromArray(result, i);
        return s ? s : "";
    }
    // Gets the text by the same call the builtins use, so comparisons hold whatever the wording
    // is.
    std::string catalogue(int id) {
        char* text = grCatalogueError(gfx, id);
        std::string s = text ? text : "";
        gfree(gfx, text);
        return s;
    }
    // A part named name holding a copy of a small rectangle.
    void makePart(const char* name) {
        thing* t = add(boxThing(RECT, 0, 0, 100, 100));
        // The builtin is given only a name and takes the marked things as the content of the part,
        // so the rectangle is marked first.
        markPart(gfx, t, 1, 0);
        ASSERT_EQ(run(grCreatePart, KvAddStrToArray(KvMakeArray(0), 0, name)), "");
    }
};

TEST_F(LayerBuiltins, ANewNameOnlyCreatesItsLayerOnceAndOperationSixMakesItCurrent) {
    EXPECT_EQ(run(grSetLayer, layerArg(0, "Notes")), "");
    ASSERT_EQ(pg()->nlayers, 3);
    EXPECT_EQ(gfx->undoKind, 15);
    EXPECT_EQ(pg()->layers[2].flags, LAYER_PRINTABLE);
    // Operation 0 adds the layer without making it the context's current one.
    EXPECT_EQ(gfx->curLayer, 0);

    gfx->undoKind = 0;
    run(grSetLayer, layerArg(6, "Sketch"));
    // The second call finds the layer the first one made, so the count goes from 3 to 4 and not to
    // 5.
    run(grSetLayer, layerArg(6, "Sketch"));
    EXPECT_EQ(pg()->nlayers, 4);
    EXPECT_EQ(gfx->curLayer, 3);
    EXPECT_EQ(pg()->curLayer, 3);

    // Names are widened byte by byte, unsigned.
    run(grSetLayer, layerArg(0, "\xe9t\xe9"));
    ASSERT_EQ(pg()->nlayers, 5);
    EXPECT_EQ(pg()->layers[4].name[0], 0xe9);
    run(grGetLayerInfo, nums({4}));
    EXPECT_EQ(str(0), "\xe9t\xe9");
}

TEST_F(LayerBuiltins, TheMasterLayersNameDoesNothingAfterTheLookup) {
    for (long op : {1, 2, 4, 6, 8}) {
        run(grSetLayer, layerArg(op, "Master"));
        EXPECT_EQ(pg()->nlayers, 2) << op;
        EXPECT_EQ(pg()->layers[1].flags, LAYER_PRINTABLE | LAYER_MASTER) << op;
        EXPECT_EQ(gfx->curLayer, 0) << op;
        // The page's own layer is untouched too, because the master layer is turned away before it
        // is recorded.
        EXPECT_EQ(pg()->curLayer, 0) << op;
    }
    EXPECT_EQ(gfx->undoKind, 0);
}

TEST_F(LayerBuiltins, OperationsActOnTheNamedLayer) {
    thing* a = add(boxThing(RECT, 0, 0, 100, 100));
    thing* b = add(boxThing(RECT, 200, 0, 300, 100));
    run(grSetLayer, layerArg(0, "Top"));  // layer 2
    // Now a is on layer 0 and b on layer 2, so marking one layer must pick out just one of them.
    b->layer = 2;

    run(grSetLayer, layerArg(2, "Top"));
    EXPECT_TRUE(pg()->layers[2].flags & LAYER_HIDDEN);
    EXPECT_EQ(gfx->undoKind, 17);
    run(grSetLayer, layerArg(3, "Top"));
    EXPECT_FALSE(pg()->layers[2].flags & LAYER_HIDDEN);
    run(grSetLayer, layerArg(4, "Top"));
    EXPECT_TRUE(pg()->layers[2].flags & LAYER_LOCKED);
    run(grSetLayer, layerArg(5, "Top"));
    EXPECT_FALSE(pg()->layers[2].flags & LAYER_LOCKED);
    // A new layer is printable, so 10 comes before 9 to make both changes visible.
    run(grSetLayer, layerArg(10, "Top"));
    EXPECT_FALSE(pg()->layers[2].flags & LAYER_PRINTABLE);
    run(grSetLayer, layerArg(9, "Top"));
    EXPECT_TRUE(pg()->layers[2].flags & LAYER_PRINTABLE);

    run(grSetLayer, layerArg(7, "Top"));
    EXPECT_TRUE(b->flags & MARKED);
    EXPECT_FALSE(a->flags & MARKED);

    // With things marked, operation 1 moves them to the layer.
    markPart(gfx, a, 1, 0);
    // Cleared so that the flag found below was set by the move.
    gfx->docInfo.flags &= ~DI_MODIFIED;
    run(grSetLayer, layerArg(1, "Base"));
    EXPECT_EQ(a->layer, 0);
    // Here the move shows: b was on layer 2, while a was on layer 0 already.
    EXPECT_EQ(b->layer, 0);
    EXPECT_EQ(gfx->undoKind, 5);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    EXPECT_EQ(pokes(POKE_ATTRIBUTES), 1u);

    run(grSetLayer, layerArg(8, "Top"));
    EXPECT_EQ(pg()->nlayers, 2);
    EXPECT_EQ(gfx->undoKind, 16);
    // An operation outside 1 to 10 only finds the layer.
    run(grSetLayer, layerArg(11, "Base"));
    EXPECT_EQ(pg()->nlayers, 2);
}

TEST_F(LayerBuiltins, LayerInfoAndCounts) {
    thing* t = add(boxThing(RECT, 0, 0, 100, 100));
    t->layer = 0;
    pg()->layers[0].flags |= LAYER_LOCKED;
    run(grGetLayerInfo, nums({0}));
    EXPECT_EQ(KvArraySize(result), 5);
    EXPECT_EQ(str(0), "Base");
    // Name, locked, hidden, number of things, printable: a set flag reads -1, while the 1 in
    // element 3 is a count.
    EXPECT_EQ(ints()[1], -1);
    EXPECT_EQ(ints()[2], 0);
    EXPECT_EQ(ints()[3], 1);
    EXPECT_EQ(ints()[4], -1);

    run(grGetLayerInfo, nums({1}));
    EXPECT_EQ(KvArraySize(result), 6);
    EXPECT_EQ(str(0), "Master");
    // The master layer alone adds a sixth element.
    EXPECT_EQ(ints()[5], -1);

    // The two numbers just outside layers 0 and 1.
    for (double n : {-1.0, 2.0}) {
        run(grGetLayerInfo, nums({n}));
        ASSERT_EQ(KvArraySize(result), 5);
        EXPECT_EQ(str(0), "");
        EXPECT_EQ(ints()[1], 0);
        EXPECT_EQ(ints()[2], 0);
        EXPECT_EQ(ints()[3], 0);
        // A layer that does not exist is still reported as printable, unlike the other flags.
        EXPECT_EQ(ints()[4], -1);
    }

    gfx->curLayer = 1;
    run(grGetLayers);
    EXPECT_EQ(ints(), (std::vector<long>{2, 1}));
}

TEST_F(LayerBuiltins, PartsAreListedByNameAndRefuseDigitsOnlyNames) {
    run(grGetNinParts);
    EXPECT_EQ(KvIntFromDataPtr(result), 0);
    makePart("Arrow");
    run(grGetNinParts);
    EXPECT_EQ(KvIntFromDataPtr(result), 1);
    run(grGetPartName, nums({0}));
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(KvStrPtrFromDataPtr(result), "Arrow");
    // The only part is number 0, so these lie just past either end.
    for (double i : {1.0, -1.0}) {
        run(grGetPartName, nums({i}));
        EXPECT_EQ(result, nullptr);
    }

    thing* t = add(boxThing(RECT, 0, 0, 100, 100));
    markPart(gfx, t, 1, 0);
    EXPECT_EQ(run(grCreatePart, KvAddStrToArray(KvMakeArray(0), 0, "123")),
              catalogue(GE_MSG_NAME_ALL_DIGITS));
    EXPECT_EQ(run(grCreatePart, KvAddStrToArray(KvMakeArray(0), 0, "Arrow")), catalogue(GE_MSG_NAME_IN_USE));
    EXPECT_EQ(gfx->nparts, 1);
    // A refused name leaves the things marked, so another name can be tried at once.
    EXPECT_TRUE(t->flags & MARKED);

    EXPECT_EQ(run(grPaletteEvent, KvAddStrToArray(KvMakeArray(0), 0, "selection_tool")), "");
    // With the pointer tool chosen there is no current part to change, so message 1 comes back
    // whatever the name.
    EXPECT_EQ(run(grChangePart, KvAddStrToArray(KvMakeArray(0), 0, "Dart")), catalogue(1));
}

TEST_F(LayerBuiltins, DeletingAPartWithThePointerToolOnlyRefreshes) {
    makePart("Arrow");
    EXPECT_EQ(run(grPaletteEvent, KvAddStrToArray(KvMakeArray(0), 0, "selection_tool")), "");
    gfx->undoKind = 0;
    // Drops the pokes recorded while the part was made, so that the count at the end covers the
    // deletions only.
    kvs::clearToolkitCalls();
    EXPECT_EQ(run(grDelPart), "");
    EXPECT_EQ(gfx->nparts, 1);
    EXPECT_EQ(gfx->undoKind, 0);

    // The part chosen by its name in the tool palette is the one that goes.
    EXPECT_EQ(run(grPaletteEvent, KvAddStrToArray(KvMakeArray(0), 0, "Arrow")), "");
    // Shows that choosing the name in the palette selected the part before it is deleted.
    run(grUdoInfo);
    EXPECT_EQ(str(0), "Arrow");
    run(grDelPart);
    EXPECT_EQ(gfx->nparts, 0);
    EXPECT_EQ(gfx->undoKind, 12);
    EXPECT_EQ(pokes(POKE_PARTS), 1u);
}

TEST_F(LayerBuiltins, PartsSortByName) {
    // Made in the wrong order on purpose, so that Alpha can be first only through the sort.
    makePart("Zeta");
    makePart("Alpha");
    run(grSortParts);
    EXPECT_EQ(gfx->undoKind, 14);
    run(grGetPartName, nums({0}));
    EXPECT_STREQ(KvStrPtrFromDataPtr(result), "Alpha");
}

}  // namespace
