/*
 * Checks the shape builtins by marking ellipses, polygons and rectangles in a drawing, running a
 * handler and reading either result or the things' own data. The readers give a value only when
 * all marked things of the type agree, so tests add shapes one at a time and watch elements
 * disappear. The writers are checked for clamping, for leaving other shapes alone and for the undo
 * step they record. The last test makes new images with a host whose refusals and call count the
 * test controls through kvs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "commands/undo.h"
#include "kv/data.h"
#include "kvs_images.h"

namespace {

class ShapeBuiltins : public HandlerDoc {
protected:
    void SetUp() override {
        HandlerDoc::SetUp();
        // These units make 1000 dots one unit, so a radius of 250 reads as 0.25 and a written 0.25
        // is stored as 250.
        gfx->unitMils = 1000;
        gfx->unitDecimals = 3;
    }
    // Ellipses and regular polygons share the type ELL and differ only in sides: 0 is a true
    // ellipse, 1 or more a polygon.
    thing* ell(int start, int end, int sides = 0) {
        thing* t = add(boxThing(ELL, 0, 0, 500, 500));
        auto* d = tData<EllData>(t);
        d->start = start;
        d->end = end;
        d->sides = sides;
        // The handlers look at gfx->markCounts before they look at any thing, so marking has to go
        // through markPart and not just set the flag.
        markPart(gfx, t, 1, 0);
        return t;
    }
    thing* rect(int rx, int ry, int mode) {
        thing* t = add(boxThing(RECT, 0, 0, 500, 500));
        auto* d = tData<RectData>(t);
        d->xRad = rx;
        d->yRad = ry;
        d->rmode = mode;
        markPart(gfx, t, 1, 0);
        return t;
    }
    static EllData* el(thing* t) { return tData<EllData>(t); }
    // Element i of the result: "-" when absent.
    std::string at(long i) const {
        // An element the shapes disagree on is left out and the others keep their index, so
        // absence has to be told apart from a value of 0.
        DataPtr e = KvArrayElement(result, i);
        if (!e) return "-";
        return KvIsInt(e) ? std::to_string(KvIntFromDataPtr(e)) : std::to_string(KvFloatFromDataPtr(e));
    }
};

TEST_F(ShapeBuiltins, TheMarkedShapesGiveOnlyTheValuesTheyShare) {
    // With nothing marked each reader returns early: no error, and no result rather than an empty
    // array.
    EXPECT_EQ(run(grGetEllInfo), "");
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(run(grGetRectInfo), "");
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(run(grGetRPolyInfo), "");
    EXPECT_EQ(result, nullptr);

    ell(900, 1800);
    // The starts agree at 900, but the ends 1800 and 2700 differ, so only element 0 remains.
    ell(900, 2700);
    EXPECT_EQ(run(grGetEllInfo), "");
    EXPECT_EQ(at(0), "900");
    EXPECT_EQ(at(1), "-");

    rect(250, 250, 7);
    EXPECT_EQ(run(grGetRectInfo), "");
    EXPECT_EQ(at(0), "7");
    EXPECT_EQ(at(1), std::to_string(0.25));
    EXPECT_EQ(at(2), std::to_string(0.25));
    // The x radii still agree at 250 while the y radii are now 250 and 100, so only element 2
    // drops out.
    rect(250, 100, 7);
    EXPECT_EQ(run(grGetRectInfo), "");
    EXPECT_EQ(at(1), std::to_string(0.25));
    EXPECT_EQ(at(2), "-");

    ell(450, 0, 6);
    EXPECT_EQ(run(grGetRPolyInfo), "");
    // Compared with the ellipses: their arc word 1 is 900 as well, their sides 0.
    EXPECT_EQ(at(0), "-");
    EXPECT_EQ(at(1), "-");
}

TEST_F(ShapeBuiltins, EllipseArcsChangeOnlyTrueEllipses) {
    thing* a = ell(900, 1800);
    thing* poly = ell(300, 1800, 5);
    // The start -5 is raised to 0, the missing second argument leaves the end at 1800, and the
    // polygon is skipped because its sides are not 0.
    EXPECT_EQ(run(grSetEllInfo, ints({-5})), "");
    EXPECT_EQ(el(a)->start, 0);
    EXPECT_EQ(el(a)->end, 1800);
    EXPECT_EQ(el(poly)->start, 300);
    EXPECT_EQ(gfx->undoKind, UNDO_DATA_CHANGE);
    // The undo kind is reset so that the next check can tell that an empty argument returns before
    // any step is recorded.
    setUndo(gfx, UNDO_NOTHING, 0);
    EXPECT_EQ(run(grSetEllInfo, KvMakeArray(0)), "");
    EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);
}

TEST_F(ShapeBuiltins, RegularPolygonsTakeARotationAndSidesHeldToTheirRange) {
    // Nothing marked: an empty step of its kind all the same.
    setUndo(gfx, UNDO_ATTR_CHANGE, 0);
    EXPECT_EQ(run(grSetRPolyInfo, ints({100, 5})), "");
    EXPECT_EQ(gfx->undoKind, UNDO_DATA_CHANGE);

    thing* p = ell(0, 0, 5);
    thing* e = ell(0, 0);
    // The cases run in order on the same polygon: 7300 becomes 7300 % 3600 = 100, 7200 is still
    // allowed, and 7201 becomes 1. The third gives no sides, so the 99 from the second stays.
    struct Case {
        DataPtr arg;
        int rot, sides;
    } cases[] = {{ints({7300, 2}), 100, 3},
                 {ints({7200, 120}), 7200, 99},
                 {ints({-40}), 0, 99},
                 {ints({7201, 4}), 1, 4}};
    for (Case& c : cases) {
        EXPECT_EQ(run(grSetRPolyInfo, c.arg), "");
        EXPECT_EQ(el(p)->start, c.rot);
        EXPECT_EQ(el(p)->sides, c.sides);
        EXPECT_EQ(el(e)->sides, 0);
        EXPECT_EQ(el(e)->start, 0);
    }
}

TEST_F(ShapeBuiltins, RectangleCornersAreSetInUnitsWithNegativesAsZero) {
    thing* r = rect(0, 0, 0);
    // The x radius 0.25 becomes 250 dots, and the y radius -1.0 is held at 0.
    EXPECT_EQ(run(grSetRectInfo, KvAddFloatToArray(KvAddFloatToArray(ints({3}), 1, 0.25), 2, -1.0)), "");
    auto* d = tData<RectData>(r);
    EXPECT_EQ(d->xRad, 250);
    EXPECT_EQ(d->yRad, 0);
    EXPECT_EQ(d->rmode, 3);
    EXPECT_EQ(gfx->undoKind, UNDO_DATA_CHANGE);
}

TEST_F(ShapeBuiltins, ImageValuesAreReadOnlyFromAnImageDocumentOfOneImage) {
    EXPECT_EQ(run(grSetImInfo, ints({4, 9})), "");
    EXPECT_EQ(gfx->imageInfo[0], 4);
    EXPECT_EQ(gfx->imageInfo[1], 9);
    thing* im = add(boxThing(IMAGE, 0, 0, 100, 50));
    tData<ImageData>(im)->width = 64;
    tData<ImageData>(im)->height = 32;
    EXPECT_EQ(run(grGetImInfo), "");
    EXPECT_EQ(result, nullptr);  // a drawing
    gfx->docKind = DOC_IMAGE;
    EXPECT_EQ(run(grGetImInfo), "");
    EXPECT_EQ(ints(), (std::vector<long>{64, 32, 4, 9}));
    // A second thing in the root group is enough to end the reading, even though the image is
    // still there.
    add(boxThing(RECT, 0, 0, 10, 10));
    EXPECT_EQ(run(grGetImInfo), "");
    EXPECT_EQ(result, nullptr);
    gfx->docKind = DOC_DRAWING;
}

TEST_F(ShapeBuiltins, ANewImageIsMadeOnlyOfASizeTheHostAndTheImageRecordCanHold) {
    struct Case {
        DataPtr arg;
        bool refused;
        int calls;
    } cases[] = {
        {ints({0, 10, 0}), false, 0},
        {ints({10, -1, 0}), false, 0},
        {nullptr, false, 0},
        // 100,000 squared bytes: more than an image record addresses, so the host is not asked.
        {ints({100000, 100000, 1}), false, 0},
        {ints({20, 10, 0}), true, 1},
    };
    for (Case& c : cases) {
        kvs::refuseCreateImage(c.refused);
        // The host's counter runs on across cases, so each case compares the difference.
        const int before = kvs::createImageCalls();
        EXPECT_EQ(run(grCreateNewImage, c.arg), "");
        EXPECT_EQ(rootData()->nitems, 0);
        EXPECT_EQ(kvs::createImageCalls() - before, c.calls);
    }
    // The refusal is held outside the fixture and would otherwise stop the creations that follow.
    kvs::refuseCreateImage(false);

    gfx->scrollX = 500;
    const int maps = gfx->ncmaps;
    EXPECT_EQ(run(grCreateNewImage, ints({20, 10, 0})), "");
    ASSERT_EQ(rootData()->nitems, 1);
    thing* im = rootData()->items[0];
    ASSERT_EQ(im->type, IMAGE);
    auto* d = tData<ImageData>(im);
    EXPECT_EQ(d->width, 20);
    EXPECT_EQ(d->height, 10);
    EXPECT_EQ(d->depth, 1);
    EXPECT_EQ(d->cmap, 0);
    EXPECT_EQ(im->box, (GRect{500, 0, 520, 10}));
    EXPECT_EQ(gfx->ncmaps, maps);

    // A nonzero third argument gives a depth of 8 and loads one more colour map, whose index is
    // the count before the call.
    EXPECT_EQ(run(grCreateNewImage, ints({8, 4, 1})), "");
    ASSERT_EQ(rootData()->nitems, 2);
    d = tData<ImageData>(rootData()->items[1]);
    EXPECT_EQ(d->depth, 8);
    EXPECT_EQ(gfx->ncmaps, maps + 1);
    EXPECT_EQ(d->cmap, maps);
    // New images are counted with the captured ones, in the context itself.
    EXPECT_EQ(tData<ImageData>(rootData()->items[0])->digitizeId, 1);
    EXPECT_EQ(d->digitizeId, 2);
    EXPECT_EQ(gfx->digitizeCount, 2);
    // At 200 % a screen pixel is half a document unit.
    gfx->zoomX = gfx->zoomY = 2000;
    // The width gives 500 + 20 * 1000 / 2000 = 510 and the height 10 * 1000 / 2000 = 5.
    EXPECT_EQ(run(grCreateNewImage, ints({20, 10, 0})), "");
    ASSERT_EQ(rootData()->nitems, 3);
    EXPECT_EQ(rootData()->items[2]->box, (GRect{500, 0, 510, 5}));
}

}  // namespace
