/*
 * Runs the unit, grid, line-width, curvature and font handlers against a document prepared by the
 * fixture, and checks the reply, the document's fields and the side effects together. Handlers go
 * through run, whose returned text is empty on success, while the reply array or number is left in
 * result. Side effects are read from the modified flag, the count of dialog pokes and the recorded
 * toolkit calls. Those records add up within a test, so several tests clear them or expect running
 * totals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "core/args.h"
#include "edit/selectcmds.h"
#include "kv/texts.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "msgids.h"
#include "xconn.h"

namespace {

// Starts each test from inches at 1000 dots, 3 decimals and a grid step of 125, so a refused call
// can be recognised by these values still being there.
class UnitBuiltins : public HandlerDoc {
protected:
    void SetUp() override {
        HandlerDoc::SetUp();
        gfx->milsPerInch = 1000;
        gfx->unitMils = 1000;
        gfx->unitDecimals = 3;
        gfx->gridMils = 125;
        // The name is allocated with geDupStr because grSetUnits releases the old one with gfree.
        gfx->unitName = geDupStr(gfx, "in.");
    }
    static DataPtr units(const char* name, long mils, long decimals) {
        DataPtr a = KvAddStrToArray(KvMakeArray(0), 0, name);
        a = KvAddIntToArray(a, 1, mils);
        return KvAddIntToArray(a, 2, decimals);
    }
    // Fetches the expected error through the same lookup the handlers use, so comparisons follow
    // the catalogue's wording. The text is freed here once copied.
    std::string catalogue(int id) {
        char* text = grCatalogueError(gfx, id);
        std::string s = text ? text : "";
        gfree(gfx, text);
        return s;
    }
    // A null first element reads as an empty string, since building a std::string from a null
    // pointer is undefined.
    std::string resultName() const {
        return KvStrPtrFromArray(result, 0) ? KvStrPtrFromArray(result, 0) : "";
    }
};

// The cases run in order on one document, each replacing the unit left by the one before. With 394
// and 3 decimals asked for, log10 gives 2.59 and so 2 decimals are kept.
TEST_F(UnitBuiltins, UnitsKeepDecimalsTheUnitCanShowAndNoneBelowZero) {
    struct Case {
        const char* name;
        long mils, decimals;
        int wantMils, wantDecimals;
    } cases[] = {
        {"cm", 394, 3, 394, 2},
        {"pt", 0, 1, 1, 0},
        {"in.", 1000, 5, 1000, 3},
        {"mm", 39, 2, 39, 1},
        // A unit finer than the document's dots shows no more than the dots do.
        {"m", 39370, 5, 39370, 3},
        // A negative count would make 10^d zero where the units are shown.
        {"in.", 1000, -2, 1000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(grSetUnits, units(c.name, c.mils, c.decimals)), "") << c.name;
        EXPECT_EQ(gfx->unitMils, c.wantMils) << c.name;
        EXPECT_EQ(gfx->unitDecimals, c.wantDecimals) << c.name;
        ASSERT_TRUE(result && KvIsArray(result));
        EXPECT_EQ(resultName(), c.name);
        EXPECT_EQ(ints()[1], c.wantMils);
        EXPECT_EQ(ints()[2], c.wantDecimals);
    }
    EXPECT_STREQ(gfx->unitName, "in.");
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    // One poke for each of the six cases, including those whose numbers were adjusted.
    EXPECT_EQ(pokes(POKE_UNITS), 6u);
}

// Two elements, four elements, a plain number and null are all refused before the first setting is
// touched.
TEST_F(UnitBuiltins, UnitsOtherThanThreeElementsFailAndChangeNothing) {
    const std::string bad = KvS(XLT2("Unit of measurement", "Bad unit information."));
    DataPtr two = KvAddIntToArray(KvAddStrToArray(KvMakeArray(0), 0, "cm"), 1, 394);
    DataPtr four = KvAddIntToArray(units("cm", 394, 2), 3, 0);
    // The null needs its cast because the elements of a braced list in a range-for must share one
    // type.
    for (DataPtr arg : {two, four, KvMakeIntData(3), static_cast<DataPtr>(nullptr)}) {
        EXPECT_EQ(run(grSetUnits, arg), bad);
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(gfx->unitMils, 1000);
        EXPECT_STREQ(gfx->unitName, "in.");
    }
    EXPECT_EQ(pokes(POKE_UNITS), 0u);
    EXPECT_FALSE(gfx->docInfo.flags & DI_MODIFIED);

    // Missing (null) elements leave their settings.
    DataPtr some = KvAddIntToArray(KvMakeArray(3), 1, 394);
    // Only element 1 is filled, so the name and the decimals stay. The limit on decimals applies
    // to a count that is sent, which is why 3 remains with a unit of 394.
    EXPECT_EQ(run(grSetUnits, some), "");
    EXPECT_STREQ(gfx->unitName, "in.");
    EXPECT_EQ(gfx->unitMils, 394);
    EXPECT_EQ(gfx->unitDecimals, 3);
    run(grGetUnits);
    EXPECT_EQ(resultName(), "in.");
    EXPECT_EQ(ints()[1], 394);
    EXPECT_EQ(ints()[2], 3);
}

TEST_F(UnitBuiltins, TheGridStepIsStoredGivenToTheHostAndReadInUnits) {
    openWindow();
    // Drops the calls recorded while the window opened, so that the last one found comes from
    // grSetGrid.
    kvs::clearToolkitCalls();
    EXPECT_EQ(run(grSetGrid, nums({250})), "");
    EXPECT_EQ(gfx->gridMils, 250);
    const kvs::TkCall* c = kvs::lastCall("KvSetWinContextGridSize");
    ASSERT_NE(c, nullptr);
    // The host receives the step in dots, whatever the unit is; only grGetGrid divides by the
    // unit, 250 / 1000 = 0.25.
    EXPECT_EQ(c->ints, (std::vector<long>{WindowIdFromShellWidget(gfx->shell), 250}));
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    EXPECT_EQ(run(grGetGrid), "");
    ASSERT_NE(result, nullptr);
    EXPECT_DOUBLE_EQ(KvFloatFromDataPtr(result), 0.25);

    // A new unit tells the host the step again.
    kvs::clearToolkitCalls();
    run(grSetUnits, units("cm", 394, 2));
    EXPECT_EQ(kvs::countCalls("KvSetWinContextGridSize"), 1u);
}

TEST_F(UnitBuiltins, AGridStepBelowOneDotOrNoneIsRefused) {
    // The host is told only when there is a shell. With the window open, the zero count below
    // shows that the refusal held the call back.
    openWindow();
    kvs::clearToolkitCalls();
    const std::string refused = catalogue(GE_MSG_BAD_GRID);
    EXPECT_EQ(refused, "The grid needs a step of at least one dot.");
    for (DataPtr arg : {nums({0}), nums({-250}), KvMakeArray(0), static_cast<DataPtr>(nullptr)}) {
        EXPECT_EQ(run(grSetGrid, arg), refused);
        EXPECT_EQ(gfx->gridMils, 125);
    }
    EXPECT_EQ(kvs::countCalls("KvSetWinContextGridSize"), 0u);
    EXPECT_FALSE(gfx->docInfo.flags & DI_MODIFIED);
}

TEST_F(UnitBuiltins, PaletteLineWidthsAreStoredInDotsAndReadInPoints) {
    EXPECT_EQ(run(grSetPalLineWidth, nums({2, 3.0})), "");
    // 3 points are 3 * 1000 / 72 = 41.67 dots, stored as 42. Exactly 42 dots would be 3.024
    // points, so the 3.0 read back shows that reading rounds too.
    EXPECT_EQ(gfx->lineWidths[1], 42);
    EXPECT_EQ(run(grGetPalLineWidth, nums({2})), "");
    EXPECT_DOUBLE_EQ(KvFloatFromDataPtr(result), 3.0);
    EXPECT_EQ(pokes(POKE_LINE_WIDTHS), 1u);

    // A slot outside 1 to 3 changes none but still counts as a change.
    for (double slot : {4.0, 0.0, -1.0}) {
        // Cleared in each round, so that the flag found afterwards was set by this very call.
        gfx->docInfo.flags &= ~DI_MODIFIED;
        EXPECT_EQ(run(grSetPalLineWidth, nums({slot, 3.0})), "");
        EXPECT_EQ(gfx->lineWidths[0], 28) << slot;
        EXPECT_EQ(gfx->lineWidths[2], 56) << slot;
        // Index 3 lies just past the three palette slots and is where slot 4 would land if it were
        // not refused.
        EXPECT_EQ(gfx->lineWidths[3], 70) << slot;
        EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED) << slot;
    }
    // One poke from the valid slot and one from each of the three slots out of range.
    EXPECT_EQ(pokes(POKE_LINE_WIDTHS), 4u);

    // Slot 3 reads its own; any other slot reads slot 1.
    run(grGetPalLineWidth, nums({3}));
    EXPECT_DOUBLE_EQ(KvFloatFromDataPtr(result), 4.0);
    run(grGetPalLineWidth, nums({7}));
    EXPECT_DOUBLE_EQ(KvFloatFromDataPtr(result), 2.0);

    const std::string refused = catalogue(GE_MSG_BAD_LINE_WIDTH);
    EXPECT_FALSE(refused.empty());
    EXPECT_EQ(run(grSetPalLineWidth, nums({2})), refused);
    EXPECT_EQ(run(grGetPalLineWidth, KvMakeArray(0)), refused);
    EXPECT_EQ(run(grGetPalLineWidth), refused);
    EXPECT_EQ(gfx->lineWidths[1], 42);
    // The total is still 4: calls refused for too few elements return before the dialogs are told.
    EXPECT_EQ(pokes(POKE_LINE_WIDTHS), 4u);
}

// Sets a marked line, a marked polyline and an unmarked polyline side by side; nctl tells whether
// a path has become curved.
TEST_F(UnitBuiltins, CurvatureChangesOnlyMarkedPolylinesUnderOneUndo) {
    thing* line = add(withPath(LINE, {{0, 0}, {1000, 0}}));
    thing* poly = add(withPath(POLY, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}));
    thing* unmarked = add(withPath(POLY, {{0, 0}, {500, 500}, {1000, 0}}));
    markPart(gfx, line, 1, 0);
    EXPECT_EQ(run(grAddCurvature), "");
    // The undo step is opened before the marked things are looked at, so it exists even though
    // only a line was marked.
    EXPECT_EQ(gfx->undoKind, 4);
    EXPECT_EQ(line->paths[0].nctl, 0);
    EXPECT_EQ(poly->paths[0].nctl, 0);

    markPart(gfx, poly, 1, 0);
    run(grAddCurvature);
    EXPECT_GT(poly->paths[0].nctl, 0);
    EXPECT_EQ(unmarked->paths[0].nctl, 0);
    EXPECT_EQ(line->paths[0].nctl, 0);
    // The polyline itself was copied to the undo list, not merely an empty step opened.
    EXPECT_GT(gfx->undoCount, 0);

    run(grDeleteCurvature);
    EXPECT_EQ(gfx->undoKind, 4);
    EXPECT_EQ(poly->paths[0].nctl, 0);

    // A locked polyline, though marked, keeps its straight path.
    unMarkAll(gfx);
    markPart(gfx, unmarked, 1, 0);
    EXPECT_EQ(run(grDoHiding, nums({4})), "");  // lock the marked
    ASSERT_TRUE(unmarked->flags & LOCKED);
    // Both flags are checked first, so that the straight path below is due to the lock and not to
    // a lost mark.
    ASSERT_TRUE(unmarked->flags & MARKED);
    run(grAddCurvature);
    EXPECT_EQ(unmarked->paths[0].nctl, 0);
}

// The same face is entered twice in the document to show that the list names it once.
TEST_F(UnitBuiltins, FontFamiliesAreTheDisplaysAndTheDocumentsSortedOnce) {
    gfx->nfonts = 2;
    gfx->fonts = static_cast<char**>(gloc(gfx, 2 * sizeof(char*)));
    gfx->fonts[0] = geDupStr(gfx, "Zz Document Face");
    gfx->fonts[1] = geDupStr(gfx, "Zz Document Face");
    EXPECT_EQ(run(grListFontFamilies), "");
    ASSERT_TRUE(result && KvIsArray(result));
    std::vector<std::string> names;
    for (long i = 0; i < KvArraySize(result); ++i) names.push_back(KvStrPtrFromArray(result, i));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // adjacent_find sees only neighbouring duplicates, so it proves uniqueness because the order
    // was checked just before.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    EXPECT_EQ(std::count(names.begin(), names.end(), "Zz Document Face"), 1);
    // Without a display only the document's own face can be expected.
    if (kvs::xAvailable()) {
        // Every X server has the core "fixed" font.
        EXPECT_GT(names.size(), 1u);
        EXPECT_NE(std::find(names.begin(), names.end(), "fixed"), names.end());
    }
}

}  // namespace
