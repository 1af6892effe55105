// Build text: the records of one step of a list build, read back run by run: which units are
// invisible, which dimmed and which keep their own colours.
#include <gtest/gtest.h>

#include "core/colormaps.h"
#include "core/pathattr.h"
#include "pages/pages.h"
#include "pages/text_testing.h"

namespace {

enum Look { OWN, DIM, HIDDEN };

class BuildText : public TextDoc {
protected:
    static constexpr int kDim = 2;
    void SetUp() override {
        TextDoc::SetUp();
        list = boxOf({"A\nB\nC"});  // units A = 0..1, B = 2..3, C = 4
        build.rule = 1;             // every paragraph of level 0 begins a unit
        build.dimColor = kDim;
        build.flags = 2 << 1;  // earlier units in the dim colour
        own = packedCMYK(gfx, gfx->newAttr.fillFg, 0);
        ASSERT_NE(own, packedCMYK(gfx, kDim, 0));
    }
    void TearDown() override {
        disposeThing(gfx, list, 1);
        TextDoc::TearDown();
    }
    static bool transparent(const TextAttrs& run) {
        const auto* fill = static_cast<const PathAttr*>(run.fill);
        return fill && fill->fillFore.transparent;
    }
    Look lookAt(TextEdit* te, int at) {
        TextAttrs* runs = nullptr;
        int n = 0;
        getTextAttrs(te, at, 1, &runs, &n);
        EXPECT_EQ(n, 1);
        Look look = transparent(runs[0]) ? HIDDEN : runs[0].colour == own ? OWN : DIM;
        if (look == DIM) {
            EXPECT_EQ(runs[0].colour, packedCMYK(gfx, kDim, 0));
        }
        freeTextAttrs(runs, n);
        return look;
    }
    // The look of A, B and C (their first characters).
    std::vector<Look> looks(TextEdit* te) { return {lookAt(te, 0), lookAt(te, 2), lookAt(te, 4)}; }
    TextEdit* keep(TextEdit* te) {
        EXPECT_NE(te, nullptr);
        if (te) records.push_back(te);  // released by the fixture, freed with the task
        return te;
    }

    thing* list = nullptr;
    BuildSettings build{};
    uint32_t own = 0;
};

TEST_F(BuildText, ForwardStepTwoDimsAHidesBAndCAndReturnsBsRuns) {
    // Without a transparent entry in the map the calls add one and take it away again (the
    // default map's own entry is made a colour for the test, keeping every index).
    int index = -1;
    ASSERT_EQ(grGetTempColor(gfx, 0, 0, 0, 0, 1, 0, &index), 0);
    gfx->cmaps[0].entries[index].transparent = 0;
    const int entries = gfx->cmaps[0].count;
    TextAttrs* runs = nullptr;
    int n = 0;
    TextEdit* te = keep(tDrawBuildText(gfx, list, &build, 2, &runs, &n));
    ASSERT_NE(te, nullptr);
    EXPECT_EQ(looks(te), (std::vector<Look>{DIM, HIDDEN, HIDDEN}));
    // B's runs as they were before any colour changed.
    ASSERT_GE(n, 1);
    int length = 0;
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(runs[i].colour, own);
        EXPECT_FALSE(transparent(runs[i]));
        length += runs[i].length;
    }
    EXPECT_EQ(length, 2);
    // Putting them back with hiding shows B alone.
    tDrawCurrentLevel(gfx, te, list, &build, 2, runs, n, 1, 1);
    EXPECT_EQ(looks(te), (std::vector<Look>{HIDDEN, OWN, HIDDEN}));
    freeTextAttrs(runs, n);
    EXPECT_EQ(gfx->cmaps[0].count, entries);
    gfx->cmaps[0].entries[index].transparent = 1;
}

TEST_F(BuildText, StepsOfForwardAndReverseBuilds) {
    struct Case {
        bool reverse;
        int dim, step;
        std::vector<Look> shown;
    } cases[] = {
        {false, 2, 1, {HIDDEN, HIDDEN, HIDDEN}},  // nothing before unit 1 to dim
        {false, 0, 3, {OWN, OWN, HIDDEN}},        // dim mode 0: earlier units keep their colours
        {false, 3, 3, {DIM, DIM, HIDDEN}},
        {true, 2, 1, {HIDDEN, HIDDEN, OWN}},  // C is shown first, nothing dimmed
        {true, 2, 2, {HIDDEN, OWN, DIM}},     // B shown, C dimmed, A hidden
    };
    for (const Case& c : cases) {
        build.flags = (c.reverse ? 1 : 0) | (c.dim << 1);
        TextAttrs* runs = nullptr;
        int n = 0;
        TextEdit* te = keep(tDrawBuildText(gfx, list, &build, c.step, &runs, &n));
        ASSERT_NE(te, nullptr);
        EXPECT_EQ(looks(te), c.shown) << "reverse " << c.reverse << " dim " << c.dim << " step " << c.step;
        freeTextAttrs(runs, n);
    }
}

TEST_F(BuildText, AfterTheLastUnitAndTheUnitAlone) {
    // The state after step 2, drawn as the background of step 3.
    TextEdit* after = keep(tDrawBuildText2(gfx, list, &build, 3, 0));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(looks(after), (std::vector<Look>{DIM, DIM, HIDDEN}));
    TextEdit* alone = keep(tDrawBuildText3(gfx, list, &build, 2));
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(looks(alone), (std::vector<Look>{HIDDEN, OWN, HIDDEN}));
    build.flags |= 1;  // reverse: step 1 is C
    TextEdit* last = keep(tDrawBuildText3(gfx, list, &build, 1));
    EXPECT_EQ(looks(last), (std::vector<Look>{HIDDEN, HIDDEN, OWN}));
}

TEST_F(BuildText, AnExistingTransparentEntryStays) {
    int index = -1;
    ASSERT_EQ(grGetTempColor(gfx, 0, 0, 0, 0, 1, 0, &index), 0);  // the default map has one
    const int entries = gfx->cmaps[0].count;
    TextAttrs* runs = nullptr;
    int n = 0;
    TextEdit* te = keep(tDrawBuildText(gfx, list, &build, 2, &runs, &n));
    freeTextAttrs(runs, n);
    ASSERT_NE(te, nullptr);
    EXPECT_EQ(lookAt(te, 4), HIDDEN);
    EXPECT_EQ(gfx->cmaps[0].count, entries);
    EXPECT_EQ(gfx->cmaps[0].entries[index].transparent, 1u);
}

}  // namespace
