/*
 * Runs the query and handle builtins on three things whose places are chosen so that each query
 * area separates them. With 1000 dots to the unit, a box edge at 800 reads as 0.8, which is how
 * the expected numbers below are worked out. Most tests are tables: each row's request goes
 * through run, then the error text and the value left in result are compared. Marks, origin and
 * view set in a test stay in force for its later rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/texts.h"
#include "msgids.h"

namespace {

class QueryBuiltins : public HandlerDoc {
protected:
    void SetUp() override {
        HandlerDoc::SetUp();
        gfx->unitMils = 1000;  // inches, three decimals
        gfx->unitDecimals = 3;
        // Within the first square inch, overlapping its corner, and outside it.
        inside = made(RECT, 100, 100, 900, 900);
        overlap = made(ELL, 800, 800, 1500, 1500);
        outside = made(RECT, 2000, 2000, 2500, 2500);
    }
    // A thing made as the drawing tools make one (which gives it its id), on the page.
    thing* made(int type, int x0, int y0, int x1, int y1) {
        thing* t = makePrim(gfx, type);
        onePath(gfx, t, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
        return add(t);
    }
    // [candidates, expression, operand], a null candidate list as the null value.
    static DataPtr query(DataPtr list, const char* expr, DataPtr operand = nullptr) {
        // Without expr place 1 stays unset, which is how the missing expression is asked for
        // below; an empty expr is a different case.
        DataPtr a = KvAddDataToArray(KvMakeArray(0), 0, list ? list : KvMakeNullData());
        if (expr) a = KvAddStrToArray(a, 1, expr);
        if (operand) a = KvAddDataToArray(a, 2, operand);
        return a;
    }
    // Keeps the order given, so the comparison checks the order of the handles too.
    std::vector<long> ids(std::initializer_list<thing*> ts) {
        std::vector<long> v;
        for (thing* t : ts) v.push_back(t->id);
        return v;
    }
    // Empty when the builtin left no result.
    std::vector<double> floats() const {
        std::vector<double> v;
        for (long i = 0; result && i < KvArraySize(result); ++i) v.push_back(KvFloatFromArray(result, i));
        return v;
    }
    thing* inside = nullptr;
    thing* overlap = nullptr;
    thing* outside = nullptr;
};

TEST_F(QueryBuiltins, QueriesGiveTheMatchingHandlesInListOrderOrNull) {
    ASSERT_NE(inside->id, overlap->id);
    // Marked in the opposite order to the page's, so the expected inside, outside shows that
    // marking order doesn't count.
    markPart(gfx, outside, 1, 0);
    markPart(gfx, inside, 1, 0);
    // The area 0, 0, 1, 1 spans dots 0 to 1000: inside (100 to 900) lies within, overlap (800 to
    // 1500) only partly, outside (from 2000) not at all. The area 1.5, 0, 0.5, 2 spans x 1500 to
    // 2000 and y 0 to 2000, so it meets overlap at its right edge and outside at one corner. In
    // the row with candidates, 99999 names nothing and is passed over, and the answer follows the
    // candidates' order.
    struct Case {
        DataPtr arg;
        std::vector<long> want;
        bool null;
    } cases[] = {
        {query(nullptr, "selected"), ids({inside, outside}), false},
        {query(nullptr, "  NOT   SELECTED"), ids({overlap}), false},
        {query(nullptr, "selected and more"), ids({inside, outside}), false},
        {query(nullptr, "inside", nums({0, 0, 1, 1})), ids({inside}), false},
        {query(nullptr, "at", nums({0, 0, 1, 1})), ids({inside, overlap}), false},
        // Edges that only touch the area count for "at".
        {query(nullptr, "at", nums({1.5, 0, 0.5, 2})), ids({overlap, outside}), false},
        {query(ints({outside->id, 99999, inside->id}), "selected"), ids({outside, inside}), false},
        {query(nullptr, "type", KvMakeStrData(-1, "ellipse")), ids({overlap}), false},
        {query(nullptr, "tagged", KvMakeIntData(5)), {}, true},
        {query(nullptr, "not tagged", KvMakeIntData(5)), ids({inside, overlap, outside}), false},
    };
    for (Case& c : cases) {
        EXPECT_EQ(run(grQuery, c.arg), "");
        EXPECT_EQ(result == nullptr, c.null);
        EXPECT_EQ(ints(), c.want);
    }
}

TEST_F(QueryBuiltins, AMissingOrUnknownExpressionIsTheMacrosError) {
    // An empty expression is a bad one, not a missing one. Words after "selected" pass in the test
    // above, but after "not selected" they are an error.
    struct Case {
        DataPtr arg;
        int msg;
    } cases[] = {
        {query(nullptr, nullptr), QUERY_MSG_NO_EXPRESSION},
        {nullptr, QUERY_MSG_NO_EXPRESSION},
        {query(nullptr, "not selected extra"), QUERY_MSG_BAD_EXPRESSION},
        {query(nullptr, ""), QUERY_MSG_BAD_EXPRESSION},
        {query(nullptr, "zoom"), QUERY_MSG_BAD_EXPRESSION},
    };
    for (Case& c : cases) {
        EXPECT_EQ(run(grQuery, c.arg), catalogue(c.msg));
        EXPECT_EQ(result, nullptr);
    }
}

TEST_F(QueryBuiltins, TheAreaOfHandlesSpansEveryBoxRelativeToThePageOrigin) {
    thing* wide = add(boxThing(LINE, 0, 150, 1200, 180));
    // Set by hand, so that the request can name this thing.
    wide->id = 14;
    gfx->pageOriginX = 100;
    gfx->pageOriginY = 50;
    // The first row's union is 0, 100 to 1200, 900. Less the origin (100, 50) it starts at -100,
    // 50, hence -0.1 and 0.05; the size 1200 by 800 ignores the origin. A bare number works as a
    // list of one, while an unknown handle or a text names nothing and gives zeros.
    struct Case {
        DataPtr arg;
        std::vector<double> want;
    } cases[] = {
        {ints({inside->id, wide->id}), {-0.1, 0.05, 1.2, 0.8}},
        {KvMakeIntData(inside->id), {0.0, 0.05, 0.8, 0.8}},
        {ints({99999}), {0.0, 0.0, 0.0, 0.0}},
        {KvMakeStrData(-1, "all"), {0.0, 0.0, 0.0, 0.0}},
    };
    for (Case& c : cases) {
        EXPECT_EQ(run(grGetAreaByHandle, c.arg), "");
        EXPECT_EQ(floats(), c.want);
    }
}

TEST_F(QueryBuiltins, ThePositionIsTheMarkedThingsTopLeftOrTheOrigin) {
    // Set before anything is marked: the first answer must still be 0, not -0.1.
    gfx->pageOriginX = 100;
    EXPECT_EQ(run(grGetPos), "");
    EXPECT_EQ(floats(), (std::vector<double>{0.0, 0.0}));
    markPart(gfx, overlap, 1, 0);
    markPart(gfx, outside, 1, 0);
    EXPECT_EQ(run(grGetPos), "");
    // The corner is overlap's, at 800, 800: x loses the origin's 100 and gives 0.7, y stays 0.8.
    EXPECT_EQ(floats(), (std::vector<double>{0.7, 0.8}));
}

TEST_F(QueryBuiltins, TogglingByHandleFlipsEachListedMarkOutsideTheOutline) {
    EXPECT_EQ(run(grToggleSelectByHandle, ints({inside->id, outside->id})), "");
    EXPECT_TRUE(inside->flags & MARKED);
    EXPECT_TRUE(outside->flags & MARKED);
    EXPECT_FALSE(overlap->flags & MARKED);
    EXPECT_EQ(gfx->markCount, 2);
    // Listed twice: toggled twice.
    EXPECT_EQ(run(grToggleSelectByHandle, ints({inside->id, inside->id, outside->id})), "");
    // Two toggles cancel out, so inside is still marked, while the single one cleared outside.
    EXPECT_TRUE(inside->flags & MARKED);
    EXPECT_FALSE(outside->flags & MARKED);
    // The outliner needs both the presentation kind and this view.
    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_OUTLINER;
    EXPECT_EQ(run(grToggleSelectByHandle, nullptr), "");
    EXPECT_EQ(gfx->markCount, 1);
    gfx->docKind = DOC_DRAWING;
    gfx->viewMode = 0;
}

TEST_F(QueryBuiltins, ClearingAnAreaTakesExactlyFourNumbersAndKeepsTheClip) {
    openWindow();
    const std::string bad = KvS(XLT2("Invalid area to be cleared", "Bad area."));
    // Compared after each row, as refused and accepted areas alike must leave the clip as it was.
    const GRect clip = gfx->clipRect;
    // Three or five numbers are refused, and so is a text in the fourth place even if it reads as
    // a number. 1e300 is finite and therefore accepted.
    struct Case {
        DataPtr arg;
        std::string error;
    } cases[] = {
        {nums({0, 0, 1}), bad},
        {nums({0, 0, 1, 1, 1}), bad},
        {KvAddStrToArray(nums({0, 0, 1}), 3, "1"), bad},
        {nums({0, 0, 1, 1e300}), ""},
        {nullptr, bad},
        {nums({0.5, 0.5, 1, 1}), ""},
    };
    for (Case& c : cases) {
        EXPECT_EQ(run(grClearArea, c.arg), c.error);
        EXPECT_EQ(gfx->clipRect, clip);
    }
}

TEST_F(QueryBuiltins, DrawingByHandleDrawsOnlyTheListedThings) {
    openWindow();
    // Forgets what opening the window drew.
    kvs::clearToolkitCalls();
    EXPECT_EQ(run(grDrawByHandle, ints({99999})), "");
    // The baseline: the polylines noted when no thing is listed. A listed thing must add to it.
    const size_t none = kvs::callsOf<kvs::TmPolylineCall>().size();
    EXPECT_EQ(run(grDrawByHandle, ints({inside->id})), "");
    EXPECT_GT(kvs::callsOf<kvs::TmPolylineCall>().size(), none);
    EXPECT_FALSE(gfx->modeFlags & MF_DEFER_REDRAW);
}

}  // namespace
