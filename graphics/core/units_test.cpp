/*
 * Checks unit conversion against worked values and the palette switches against recorded toolkit
 * calls. The unit cases use the fixture's own units first, then centimetres, so both the rounding
 * and the truncating step show in the results. The palette cases compare return values and option
 * flags with the number of Kv calls made, because a refused or needless toggle must not reach the
 * toolkit.
 */
#include "core/units.h"

#include <cstring>

#include "core/memory.h"
#include "core/palettes.h"
#include "core/task_testing.h"

namespace {

struct Units : TaskFixture {
    void SetUp() override {
        TaskFixture::SetUp();
        makeContext();
    }
    // 394 page units make one centimetre, shown to hundredths, so one step of the last decimal is
    // 3.94 page units.
    void centimetres() {
        g->unitMils = 394;
        g->unitDecimals = 2;
    }
};

TEST_F(Units, DotsToUnitsRoundsToTheDecimals) {
    EXPECT_DOUBLE_EQ(grDotsToUnits(g, 1234), 1.234);
    EXPECT_DOUBLE_EQ(grDotsToUnits(g, 1), 0.001);
    EXPECT_DOUBLE_EQ(grDotsToUnits(g, 1499), 1.499);
    centimetres();
    EXPECT_DOUBLE_EQ(grDotsToUnits(g, 1000), 2.54);
    // 1 * 100 / 394 is 0.25 hundredths, which rounds down to nothing.
    EXPECT_DOUBLE_EQ(grDotsToUnits(g, 1), 0.0);
    EXPECT_DOUBLE_EQ(grDotsToUnits(g, 2), 0.01);  // 0.5076 hundredths: half or more rounds up
}

TEST_F(Units, UnitsToDotsRoundsThenTruncates) {
    struct {
        double units;
        // The values of 1e12 either way lie beyond an int and must stop at its limits instead of
        // wrapping.
        int dots;
    } inches[] = {{1.2345, 1235}, {-1.5, -1500}, {0.0, 0}, {1e12, 2147483647}, {-1e12, -2147483647 - 1}};
    for (auto& c : inches) EXPECT_EQ(grUnitsToDots(g, c.units), c.dots) << c.units;
    centimetres();
    // 254 hundredths * 394 / 100 is 1000.76, cut to 1000; the next case cuts 3.94 to 3.
    EXPECT_EQ(grUnitsToDots(g, 2.54), 1000);
    EXPECT_EQ(grUnitsToDots(g, 0.01), 3);
    // Not a number has no integer value, so the conversion must settle on 0.
    EXPECT_EQ(grUnitsToDots(g, 0.0 / 0.0), 0);
}

struct Palettes : TaskFixture {
    void SetUp() override {
        TaskFixture::SetUp();
        makeContext();
        openWindow();
        g->modeFlags |= MF_RULERS | MF_TOOL_PALETTE | MF_COLOR_PALETTE;
    }
};

TEST_F(Palettes, TogglesAreRefusedWhileSuppressed) {
    g->optionFlags |= OF_NO_RULERS;
    EXPECT_EQ(grToggleRulers(g), 1);
    EXPECT_EQ(kvs::countCalls("KvToggleGErulers"), 0u);
    g->optionFlags &= ~OF_NO_RULERS;
    kvs::setToggleResult(0);
    EXPECT_EQ(grToggleRulers(g), 0);
    EXPECT_EQ(kvs::countCalls("KvToggleGErulers"), 1u);
}

TEST_F(Palettes, SuppressionTogglesOnlyWhatChanges) {
    // The first argument governs the tool palette, the second the colour palette and the third the
    // rulers.
    EXPECT_EQ(grSuppressPalettes(g, 1, 0, 1, 1), 1);
    EXPECT_EQ(kvs::countCalls("KvToggleGErulers"), 1u);
    EXPECT_EQ(kvs::countCalls("KvTogglePalette"), 1u);
    EXPECT_EQ(kvs::countCalls("KvToggleColorpal"), 0u);
    EXPECT_EQ(kvs::countCalls("KvInactivePageBar"), 1u);
    EXPECT_EQ(g->optionFlags & (OF_NO_RULERS | OF_NO_TOOL_PALETTE | OF_NO_COLOR_PALETTE),
              OF_NO_RULERS | OF_NO_TOOL_PALETTE);
    // Emptying the record lets the counts below cover the second call alone.
    kvs::clearToolkitCalls();
    // Nothing changes: nothing is toggled and the layout stays.
    EXPECT_EQ(grSuppressPalettes(g, 1, 0, 1, 0), 0);
    EXPECT_EQ(kvs::countCalls("KvToggleGErulers") + kvs::countCalls("KvTogglePalette"), 0u);
    // A tool palette that is not in the window: its change alone gives 0.
    g->modeFlags &= ~MF_TOOL_PALETTE;
    EXPECT_EQ(grSuppressPalettes(g, 0, 0, 1, 0), 0);
    EXPECT_FALSE(g->optionFlags & OF_NO_TOOL_PALETTE);
}

}  // namespace
