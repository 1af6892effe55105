/*
 * Checks the builtin id table through its two entry points: grFuncTable, which gives the rows in
 * order, and grFuncRow, which finds one id. Two hand-written id sets, the ids without an operation
 * and the ids that run in the slide sorter, are the independent record that a row's family and
 * sorter flag are compared with. One test holds from a single row upwards, while others ask for a
 * row at every id and for particular handlers at chosen ids.
 */
#include "builtins/functable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "builtins/builtins.h"
#include "builtins/handlers.h"

namespace {

// The ids with no operation, and the ids that run in a presentation's slide sorter.
std::set<GrFuncId> noOperation() {
    // Nine ids here and the six from 7308 to 7313 make the 15 that the row test asserts before it
    // relies on the set.
    std::set<GrFuncId> ids = {7013, 7014, 7094, 7095, 7187, 7202, 7208, 7305, 7306};
    for (GrFuncId id = 7308; id <= 7313; ++id) ids.insert(id);
    return ids;
}

std::set<GrFuncId> sorterSet() {
    static const GrFuncId ranges[][2] = {
        {7002, 7005}, {7007, 7010}, {7018, 7018}, {7040, 7040}, {7043, 7043}, {7053, 7059}, {7062, 7063},
        {7066, 7066}, {7075, 7075}, {7080, 7080}, {7085, 7085}, {7090, 7090}, {7092, 7093}, {7096, 7096},
        {7099, 7099}, {7140, 7143}, {7199, 7199}, {7207, 7207}, {7209, 7215}, {7223, 7241}, {7244, 7244},
        {7249, 7252}, {7269, 7270}, {7282, 7282}, {7314, 7325}, {7327, 7327}, {7335, 7336},
    };
    std::set<GrFuncId> ids;
    // Both ends count, so {7018, 7018} adds one id and {7002, 7005} adds four; the ranges come to
    // 84 in all. The set drops repeats, so overlapping ranges would add up to less than their
    // lengths.
    for (const auto& r : ranges)
        for (GrFuncId id = r[0]; id <= r[1]; ++id) ids.insert(id);
    return ids;
}

// Rules every row keeps, however many rows there are: the table grows by rows and this holds.
TEST(BuiltinIdTable, RowsInIdOrderEachWithOneHandlerAValidFamilyAndTheSorterFlag) {
    const std::set<GrFuncId> none = noOperation(), sorter = sorterSet();
    ASSERT_EQ(none.size(), 15u);
    ASSERT_EQ(sorter.size(), 84u);
    size_t n = 0;
    const GrFuncRow* t = grFuncTable(&n);
    ASSERT_NE(t, nullptr);
    ASSERT_GE(n, 1u);
    EXPECT_LE(n, size_t(GR_FUNC_COUNT));
    for (size_t i = 0; i < n; ++i) {
        const GrFuncRow& r = t[i];
        EXPECT_GE(r.id, GR_FUNC_FIRST);
        EXPECT_LE(r.id, GR_FUNC_LAST);
        if (i) {
            EXPECT_LT(t[i - 1].id, r.id)
                << "rows " << t[i - 1].id << " / " << r.id << " out of order or twice";
        }
        const bool scrolls = r.id >= GR_CLIENT_SCROLL_FIRST && r.id <= GR_CLIENT_SCROLL_LAST;
        // Together the two checks leave a row exactly one pointer: scroll for 7316 to 7325,
        // handler for the rest.
        EXPECT_EQ(r.scroll != nullptr, scrolls) << r.id;
        EXPECT_EQ(r.handler != nullptr, !scrolls) << r.id;
        EXPECT_GE(r.family, GRF_NONE) << r.id;
        EXPECT_LT(r.family, GRF_FAMILIES) << r.id;
        EXPECT_EQ(r.family == GRF_NONE, none.count(r.id) == 1) << r.id;
        EXPECT_EQ(r.sorter, sorter.count(r.id) == 1) << r.id;
        // Compares addresses, not contents: the look-up must lead to this very row, so a slip in
        // the stored row index + 1 shows up here.
        EXPECT_EQ(grFuncRow(r.id), &r) << r.id;
    }
}

TEST(BuiltinIdTable, LookUpOutsideTheRowsFindsNothing) {
    // The neighbours 6999 and 7337 test the exact ends of the range; the far values would index
    // well outside the look-up array if the range were not checked first.
    for (GrFuncId id : {0, 6999, 7337, -7000, INT32_MAX}) EXPECT_EQ(grFuncRow(id), nullptr) << id;
    size_t n = 0;
    const GrFuncRow* t = grFuncTable(&n);
    std::set<GrFuncId> present;
    for (size_t i = 0; i < n; ++i) present.insert(t[i].id);
    for (GrFuncId id = GR_FUNC_FIRST; id <= GR_FUNC_LAST; ++id) {
        if (!present.count(id)) {
            EXPECT_EQ(grFuncRow(id), nullptr) << id;
        }
    }
}

TEST(BuiltinIdTable, EveryIdHasItsRowAndEachHandlerOneId) {
    size_t n = 0;
    grFuncTable(&n);
    ASSERT_EQ(n, size_t(GR_FUNC_COUNT));
    std::map<GrFuncHandler, GrFuncId> seen;
    for (GrFuncId id = GR_FUNC_FIRST; id <= GR_FUNC_LAST; ++id) {
        const GrFuncRow* r = grFuncRow(id);
        ASSERT_NE(r, nullptr) << id;
        EXPECT_EQ(r->id, id);
        // Scroll rows have a null handler, and grGraphicNoop may stand at several ids, so neither
        // takes part in the rule of one id per handler.
        if (!r->handler || r->handler == grGraphicNoop) continue;
        auto [at, fresh] = seen.emplace(r->handler, id);
        EXPECT_TRUE(fresh) << id << " has the handler of " << at->second;
    }
    // 337 ids: 15 without operation, 10 scroll ids of one handler, one handler each else.
    EXPECT_EQ(seen.size(), 337u - 15u - 10u);
}

// Ids at the ends of the range and of families, with the handler the table gives them.
TEST(BuiltinIdTable, IdsReachTheHandlersOfTheirRows) {
    const std::pair<GrFuncId, GrFuncHandler> cases[] = {
        {7000, grGetColorAttrs}, {7001, grGetGuides},    {7011, grPaletteEvent},
        {7012, grIsBg},          {7016, grEdittingPix},  {7018, grSetRez},
        {7019, grSetPixColor},   {7036, grPxmodified},   {7037, grGetNewestPart},
        {7062, grDoFiling},      {7099, grPrint},        {7105, grChartGetCharts},
        {7137, grChartDraw},     {7209, grGetPage},      {7241, grMouseAction},
        {7242, grGetFillStyle},  {7248, grLastMousePos}, {7307, grChartGetCoordinate},
        {7314, grJvExpose},      {7315, grJvResize},     {7326, grPaletteToColor},
        {7336, grSetImageData},  {7013, grGraphicNoop},  {7313, grGraphicNoop},
    };
    for (const auto& [id, handler] : cases) {
        const GrFuncRow* r = grFuncRow(id);
        ASSERT_NE(r, nullptr) << id;
        EXPECT_EQ(r->handler, handler) << id;
    }
    // The first, an inner and the last scroll id stand for all ten.
    for (GrFuncId id : {7316, 7320, 7325}) {
        EXPECT_EQ(grFuncRow(id)->scroll, grClientScroll) << id;
        EXPECT_EQ(grFuncRow(id)->family, GRF_THIN_CLIENT) << id;
    }
    EXPECT_EQ(grFuncRow(GR_PRINT)->family, GRF_COMMANDS);
    EXPECT_EQ(grFuncRow(GR_MOUSE_ACTION)->family, GRF_MOUSE);
    EXPECT_EQ(GR_CLIENT_SCROLL_9, GR_CLIENT_SCROLL_LAST);
}

}  // namespace
