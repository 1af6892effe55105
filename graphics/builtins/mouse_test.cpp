// clang-format off
#include "kvs_messages.h"  // before the X headers that the editing fixture brings
// clang-format on
#include "core/mouse.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "builtins/builtins.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "edit/edit_testing.h"
#include "edit/tools.h"
#include "kv/data.h"

namespace {

// Fixture that calls the mouse builtin as the host would and reads the outcome from gfx->event and
// the root group. Values made by num, whole and flags go into one call array, which run frees, so
// a call array serves for a single run.
class MouseBuiltin : public EditDoc {
protected:
    void SetUp() override {
        EditDoc::SetUp();
        gfx->pickFlags |= PICK_READY;
        // With 1000 dots to the unit and three decimals, 1.5 units are exactly 1500 dots and
        // rounding does not enter the expected numbers.
        gfx->unitMils = 1000;  // inches, three decimals
        gfx->unitDecimals = 3;
    }
    // [code, x, y, flags, dots] with the elements given; a null DataPtr leaves one out.
    static DataPtr call(DataPtr code, DataPtr x = nullptr, DataPtr y = nullptr, DataPtr flags = nullptr,
                        DataPtr dots = nullptr) {
        DataPtr a = KvMakeArray(0);
        long i = 0;
        for (DataPtr v : {code, x, y, flags, dots}) {
            if (v) a = KvAddDataToArray(a, i, v);
            // Counts the elements left out too, so later ones keep their places: with no flags
            // given, dots still lands at index 4.
            ++i;
        }
        return a;
    }
    static DataPtr num(double v) { return KvMakeFloatData(v); }
    static DataPtr whole(long v) { return KvMakeIntData(v); }
    static DataPtr flags(std::initializer_list<long> v) {
        DataPtr a = KvMakeArray(static_cast<long>(v.size()));
        long i = 0;
        for (long f : v) a = KvAddIntToArray(a, i++, f);
        return a;
    }
    // Runs the builtin on the call (freed); the error text, "" for none.
    std::string run(DataPtr arg) {
        // Starts as a real value, so the null expected afterwards shows that the builtin cleared
        // it. The builtin overwrites the pointer without freeing, hence the second pointer that
        // frees the value.
        DataPtr result = KvMakeIntData(5);
        DataPtr held = result;
        char* text = grMouseAction(gfx, arg, &result);
        KvFreeData(arg);
        KvFreeData(held);
        EXPECT_EQ(result, nullptr);
        std::string s = text ? text : "";
        if (text) gfree(gfx, text);
        return s;
    }
    int state() const { return geMouseState(&gfx->event); }
    int prevState() const { return gePrevMouseState(&gfx->event); }
    int things() { return rootData()->nitems; }
};

TEST_F(MouseBuiltin, APressDragAndReleaseDrawWithTheCurrentTool) {
    openWindow();
    markPrim(gfx, TOOL_RECTANGLE, 0);
    // Code 2 is the first press. Without a flags array the point counts as a window position with
    // button 1 down.
    EXPECT_EQ(run(call(whole(2), num(1.5), num(2.0))), "");
    EXPECT_EQ(state(), MOUSE_DOWN);
    EXPECT_EQ(gfx->event.downX, 1500);  // window units at 100 %, no scroll: the same on the page
    EXPECT_EQ(gfx->event.downY, 2000);
    const int before = things();
    EXPECT_EQ(run(call(whole(1), num(1.0), num(1.25))), "");
    EXPECT_EQ(state(), MOUSE_MOVE);
    EXPECT_EQ(run(call(whole(1), num(0.5), num(0.75))), "");
    EXPECT_EQ(run(call(whole(0), num(0.5), num(0.75))), "");
    EXPECT_EQ(state(), MOUSE_UP);
    EXPECT_EQ(prevState(), MOUSE_UP);
    ASSERT_EQ(things(), before + 1);
    thing* t = rootData()->items[things() - 1];
    EXPECT_EQ(t->type, RECT);
    // The drag ran up and to the left, from (1500, 2000) to (500, 750); the box comes out with its
    // corners in order.
    EXPECT_EQ(t->box, (GRect{500, 750, 1500, 2000}));
    EXPECT_TRUE(t->flags & MARKED);
}

// Element 7 is control, which makes the rectangle square; element 6, shift, does not.
TEST_F(MouseBuiltin, ControlConstrainsTheDragAndShiftDoesNot) {
    openWindow();
    // Both drags are 500 wide and 250 high. With shift the box keeps that, 200 to 700 by 200 to
    // 450; with control the height grows to the width, 1200 to 1700 both ways.
    const struct {
        long shift, control;
        double at;  // each drawn apart from the one before
        GRect box;
    } cases[] = {{1, 0, 0.2, {200, 200, 700, 450}}, {0, 1, 1.2, {1200, 1200, 1700, 1700}}};
    for (const auto& c : cases) {
        markPrim(gfx, TOOL_RECTANGLE, 0);
        // Built anew for each call, as run frees the array along with the rest. The shift and
        // control elements set bits 4 and 5 of the mouse flags.
        auto held = [&] { return flags({1, 1, 0, 0, 0, 0, c.shift, c.control}); };
        EXPECT_EQ(run(call(whole(2), num(c.at), num(c.at), held())), "");
        EXPECT_EQ(run(call(whole(1), num(c.at + 0.25), num(c.at + 0.125), held())), "");
        EXPECT_EQ(run(call(whole(1), num(c.at + 0.5), num(c.at + 0.25), held())), "");
        EXPECT_EQ(run(call(whole(0), num(c.at + 0.5), num(c.at + 0.25), held())), "");
        ASSERT_GT(things(), 0);
        EXPECT_EQ(rootData()->items[things() - 1]->box, c.box) << c.control;
    }
}

TEST_F(MouseBuiltin, FlagsChooseButtonsAndAButtonlessPressIsNoEvent) {
    openWindow();
    // Starts from a known previous state, so that its change to none can be seen.
    gfx->event.flags = 0;
    geSetPrevMouseState(&gfx->event, MOUSE_UP);
    // Element 0 clears the window bit and element 1 clears button 1, which is otherwise on.
    EXPECT_EQ(run(call(whole(2), num(1.0), num(1.0), flags({0, 0}))), "");
    EXPECT_EQ(state(), MOUSE_NONE);
    EXPECT_EQ(prevState(), MOUSE_NONE);  // only the previous state moves on
    EXPECT_EQ(gfx->event.downX, 0);
}

TEST_F(MouseBuiltin, AMiddlePressPastesOnItsRelease) {
    openWindow();
    kvs::clearSent();
    // Any non-zero element sets its bit, so -1 works as true. Button 1 is switched off and the
    // button of element 2 on.
    EXPECT_EQ(run(call(whole(2), num(1.0), num(1.0), flags({-1, 0, -1}))), "");
    EXPECT_EQ(state(), MOUSE_NONE);
    EXPECT_TRUE(gfx->event.flags & GEV_PASTE_PENDING);
    // The press just leaves a pending flag. The paste message goes out with the release, which
    // must carry the same button flags.
    EXPECT_TRUE(kvs::sent().empty());
    EXPECT_EQ(run(call(whole(0), num(1.0), num(1.0), flags({-1, 0, -1}))), "");
    EXPECT_EQ(state(), MOUSE_NONE);
    ASSERT_EQ(kvs::sent().size(), 1u);
    EXPECT_EQ(kvs::sent()[0].code, 184);
    EXPECT_FALSE(gfx->event.flags & GEV_PASTE_PENDING);
}

TEST_F(MouseBuiltin, ASecondPressMarksADoubleClick) {
    openWindow();
    run(call(whole(2), num(1.0), num(1.0)));
    run(call(whole(0), num(1.0), num(1.0)));
    EXPECT_FALSE(gfx->event.clickFlags & CLICK_DOUBLE);
    // Codes 3 and 4 pick the routines for the second and third press, so the host states the click
    // count by its code.
    run(call(whole(3), num(1.0), num(1.0)));
    EXPECT_TRUE(gfx->event.clickFlags & CLICK_DOUBLE);
    run(call(whole(4), num(1.0), num(1.0)));
    EXPECT_TRUE(gfx->event.clickFlags & CLICK_TRIPLE);
}

TEST_F(MouseBuiltin, CodesOutsideTheTableAndAMissingCodeChangeNothing) {
    openWindow();
    // A real press first fills the event, so a call that wrongly cleared it would show in the byte
    // comparison.
    run(call(whole(2), num(1.0), num(1.0)));
    GeEvent was = gfx->event;
    // The code becomes an int before the check against 0 to 5. None of these may land inside that
    // range; a NaN read as 0 would count as a release.
    for (DataPtr code : {whole(7), whole(-1), num(std::nan("")), num(1e12)}) {
        EXPECT_EQ(run(call(code, num(2.0), num(2.0))), "");
        EXPECT_EQ(std::memcmp(&was, &gfx->event, sizeof was), 0);
    }
    // An absent element, a null value and a null argument all count as no code, and the error
    // comes before the event is touched.
    EXPECT_EQ(run(KvMakeArray(0)), "No mouse code.");
    EXPECT_EQ(run(call(KvMakeNullData(), num(2.0), num(2.0))), "No mouse code.");
    EXPECT_EQ(run(nullptr), "No mouse code.");
    EXPECT_EQ(std::memcmp(&was, &gfx->event, sizeof was), 0);
}

TEST_F(MouseBuiltin, CoordinatesArriveRoundedToTheUnitsDecimals) {
    openWindow();
    // One unit is 394 dots, so two decimals cannot name every dot and the rounding becomes
    // visible.
    gfx->unitMils = 394;  // centimetres, two decimals
    gfx->unitDecimals = 2;
    // Integer window dots: 100 dots are 0.25 cm, which are 98 dots again; 300 are 0.76, 299.
    run(call(whole(2), whole(100), whole(300), KvMakeNullData(), whole(1)));
    EXPECT_EQ(gfx->event.curX, 98);
    EXPECT_EQ(gfx->event.curY, 299);
    // Float units with more decimals than the unit's: 0.254 cm is taken as 0.25.
    run(call(whole(1), num(0.254), num(0.5049)));
    // 0.25 x 394 is 98.5, held as 98. In y, 0.5049 is taken as 0.50, which is 197 dots exactly.
    EXPECT_EQ(gfx->event.curX, 98);
    EXPECT_EQ(gfx->event.curY, 197);
}

TEST_F(MouseBuiltin, APagePointIsTurnedIntoTheWindowAndArrivesWithThePageOrigin) {
    openWindow();
    gfx->zoomX = gfx->zoomY = 2000;
    gfx->scrollX = 500;
    gfx->scrollY = 200;
    gfx->pageOriginX = 100;
    gfx->pageOriginY = 50;
    // Clearing the window bit makes this a page point. In x: (1000 + 100 - 500) x 2 = 1200 dots
    // into the window, which the mouse routine turns back into 1200 / 2 + 500 = 1100. In y: (500 +
    // 50 - 200) x 2 = 700, and back to 550. The page origin stays in the result.
    run(call(whole(2), num(1.0), num(0.5), flags({0})));
    EXPECT_EQ(gfx->event.curX, 1100);
    EXPECT_EQ(gfx->event.curY, 550);
}

TEST_F(MouseBuiltin, NumbersPastTheIntRangeAreHeldNotWrapped) {
    openWindow();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        DataPtr x, y, dots;
    };
    // Each of these must reach the mouse routines as a point at the int range or 0, whatever
    // the sanitizer thinks of the arithmetic on the way.
    for (Case c : {Case{num(1e12), num(-1e12), nullptr}, Case{num(inf), num(-inf), nullptr},
                   Case{num(std::nan("")), num(std::nan("")), nullptr}, Case{num(1e12), num(-1e12), whole(1)},
                   Case{whole(LONG_MAX), whole(LONG_MIN), whole(1)}}) {
        EXPECT_EQ(run(call(whole(2), c.x, c.y, nullptr, c.dots)), "");
        // Releases the button, so the next case begins with a fresh press.
        EXPECT_EQ(run(call(whole(0), num(0), num(0))), "");
    }
    run(call(whole(2), num(std::nan("")), num(std::nan(""))));
    EXPECT_EQ(gfx->event.downX, 0);
    EXPECT_EQ(gfx->event.downY, 0);
    // As a page point the huge value also passes through the scroll and zoom arithmetic. Its sign
    // must survive, which a wrapped number would not ensure.
    run(call(whole(1), num(1e12), num(-1e12), flags({0})));
    EXPECT_GT(gfx->event.curX, 1000000);
    EXPECT_LT(gfx->event.curY, -1000000);
}

TEST_F(MouseBuiltin, TheLastPositionIsReadBackInUnits) {
    DataPtr r = KvMakeIntData(1);
    DataPtr held = r;
    // Before any mouse event the position reads as 0.0 in both elements, still as floats.
    EXPECT_EQ(grLastMousePos(gfx, nullptr, &r), nullptr);
    KvFreeData(held);
    ASSERT_TRUE(r && KvIsArray(r));
    EXPECT_EQ(KvArraySize(r), 2);
    EXPECT_TRUE(KvIsFloat(KvArrayElement(r, 0)));
    EXPECT_EQ(KvFloatFromArray(r, 0), 0.0);
    EXPECT_EQ(KvFloatFromArray(r, 1), 0.0);
    // The array belongs to the caller, who frees it before r is used again.
    KvFreeData(r);
    openWindow();
    run(call(whole(2), num(1.5), num(0.25)));
    EXPECT_EQ(grLastMousePos(gfx, nullptr, &r), nullptr);
    EXPECT_DOUBLE_EQ(KvFloatFromArray(r, 0), 1.5);
    EXPECT_DOUBLE_EQ(KvFloatFromArray(r, 1), 0.25);
    KvFreeData(r);
}

}  // namespace
