/*
 * Checks the system defaults and the four set operations on full, partial and empty attribute
 * sets. The helper filled gives each word a value of its own, so an assertion can tell which set a
 * word came from and whether it was touched. Each test then sets the presence masks by hand,
 * because these decide what is copied, compared or composed.
 */
#include "core/attr.h"

#include <cstring>
#include <string>

#include "core/object_testing.h"
#include "kv/textengine.h"

namespace {

using AttrSets = ObjectDoc;

// Word k holds base + k, links included, while both masks stay 0. A caller has to set the masks
// before the words count as present.
Attr filled(int32_t base) {
    Attr a;
    std::memset(&a, 0, sizeof a);
    for (int k = 0; k < AW_COUNT; ++k) *attrWord(&a, k) = base + k;
    return a;
}

TEST_F(AttrSets, SystemSetHoldsTheDefaults) {
    initSysAttr(gfx);
    const Attr& s = gfx->sysAttr;
    EXPECT_EQ(s.drawFunction, 6);
    EXPECT_EQ(s.fontSize, 180000);
    EXPECT_EQ(s.lineWeight, 1);
    EXPECT_EQ(s.bulletChar, 111);
    EXPECT_EQ(s.lineFillIndex, 1000);
    EXPECT_EQ(s.lineFillStyle, 5);
    EXPECT_EQ(s.shadowXOffset, 15);
    EXPECT_EQ(s.charHScale, 10000);
    EXPECT_EQ(s.leftMargin, 125);
    EXPECT_EQ(s.rightMargin, 125);
    EXPECT_EQ(s.topMargin, 250);
    EXPECT_EQ(s.bottomMargin, 62);
    EXPECT_EQ(s.mask0, 0xFFFFFFFFu);
    EXPECT_EQ(s.mask1, 0xFFFFFFFFu & ~(A1_STYLE_INDEX | A1_CALLBACK_INDEX | A1_TAG_INDEX));
    // The two faces were added to the font list and are named by their indices.
    ASSERT_GE(gfx->nfonts, 2);
    EXPECT_EQ(std::string(gfx->fonts[s.fontIndex]), kvDefaultSerifFont);
    EXPECT_EQ(std::string(gfx->fonts[s.bulletFace]), "Zapf Dingbats");
    // Preparing it again finds the same names and adds none.
    const int fonts = gfx->nfonts;
    initSysAttr(gfx);
    EXPECT_EQ(gfx->nfonts, fonts);
}

TEST_F(AttrSets, InitFlagsLeavesWordsAndClearsOnlyTheLinks) {
    Attr a = filled(7);
    a.mask0 = a.mask1 = 0;
    initAttrFlags(gfx, &a);
    EXPECT_EQ(a.mask0, 0xFFFFFFFFu);
    // 0x380000 is bits 19 to 21 of mask1, the three links.
    EXPECT_EQ(a.mask1, ~0x380000u);
    for (int k = 0; k < AW_COUNT; ++k) EXPECT_EQ(*attrWord(&a, k), 7 + k) << k;
}

TEST_F(AttrSets, CopyTakesPresentWordsOnlyAndNeverVAlignOrLinks) {
    Attr dst = filled(1000);
    dst.mask0 = A0_FILL_FG;
    dst.mask1 = 0;
    Attr empty = filled(0);
    empty.mask0 = empty.mask1 = 0;
    copyAttribute(gfx, &empty, &dst);
    EXPECT_EQ(dst.mask0, A0_FILL_FG);  // nothing cleared, nothing copied
    EXPECT_EQ(dst.fillFg, 1000 + AW_fillFg);

    Attr src = filled(0);
    src.mask0 = A0_LINE_WEIGHT;
    // Six words are marked present in src across both masks, but vAlign and the links must be left
    // behind, so two arrive: line weight and bottom margin.
    src.mask1 = A1_V_ALIGN | A1_STYLE_INDEX | A1_CALLBACK_INDEX | A1_TAG_INDEX | A1_BOTTOM_MARGIN;
    copyAttribute(gfx, &src, &dst);
    EXPECT_EQ(dst.mask0, A0_FILL_FG | A0_LINE_WEIGHT);
    EXPECT_EQ(dst.mask1, A1_BOTTOM_MARGIN);
    EXPECT_EQ(dst.lineWeight, AW_lineWeight);
    EXPECT_EQ(dst.bottomMargin, AW_bottomMargin);
    EXPECT_EQ(dst.vAlign, 1000 + AW_vAlign);
    EXPECT_EQ(dst.styleIndex, 1000 + AW_styleIndex);
}

TEST_F(AttrSets, CompareUsesOnlyThePresenceOfTheFirstSet) {
    Attr a = filled(0), b = filled(0);
    a.mask0 = A0_SHADOW_TYPE;
    a.mask1 = 0;
    b.mask0 = b.mask1 = 0;  // b lacks its shadow bit but holds the same word
    a.shadowType = b.shadowType = 0;
    EXPECT_EQ(compareAttributes(gfx, &a, &b), 1);
    b.shadowType = 2;
    EXPECT_EQ(compareAttributes(gfx, &a, &b), 0);

    Attr none = filled(0), other = filled(50);
    none.mask0 = none.mask1 = 0;
    EXPECT_EQ(compareAttributes(gfx, &none, &other), 1);

    // vAlign takes part; the links do not.
    Attr v = filled(0), w = filled(0);
    // The vAlign words differ, AW_vAlign against 99, and that alone makes the sets unequal.
    v.mask0 = 0;
    v.mask1 = A1_V_ALIGN;
    w.vAlign = 99;
    EXPECT_EQ(compareAttributes(gfx, &v, &w), 0);
    v.mask1 = A1_STYLE_INDEX | A1_TAG_INDEX;
    // Refilling w removes the vAlign difference, leaving the style link as the one word that
    // differs.
    w = filled(0);
    w.styleIndex = 5;
    EXPECT_EQ(compareAttributes(gfx, &v, &w), 1);
}

TEST_F(AttrSets, ComposeKeepsCommonEqualWords) {
    Attr a = filled(0);
    initAttrFlags(gfx, &a);
    // The style link is marked present so that its absence from the result shows the rule at work
    // and not a missing bit.
    a.mask1 |= A1_STYLE_INDEX;
    // The nonzero start values show that composing clears words it does not keep.
    Attr out = filled(77);
    composeAttribute(gfx, &a, &a, &out);
    EXPECT_EQ(out.mask0, 0xFFFFFFFFu);
    // initAttrFlags also sets mask1 bits beyond the last word; these do not reach the result,
    // which gets a bit for each word actually kept.
    EXPECT_EQ(out.mask1, A1_ATTRS & ~A1_V_ALIGN);
    EXPECT_EQ(out.vAlign, 0);
    EXPECT_EQ(out.styleIndex, 0);
    EXPECT_EQ(out.fontSize, AW_fontSize);

    Attr b = filled(0);
    b.mask0 = A0_FILL_FG | A0_FILL_BG | A0_BOLD;
    b.mask1 = 0;
    b.fillBg = -1;  // present in both, different value
    composeAttribute(gfx, &a, &b, &out);
    EXPECT_EQ(out.mask0, A0_FILL_FG | A0_BOLD);
    EXPECT_EQ(out.mask1, 0u);
    EXPECT_EQ(out.fillFg, AW_fillFg);
    // A word present in both sets but unequal is left at 0, not taken from either side.
    EXPECT_EQ(out.fillBg, 0);
}

}  // namespace
