/*
 * Runs clamping and renumbering over a small document and reads back which colour words changed
 * and which stayed. The fixture hooks a page, a nested group, a footer line and the context's own
 * attribute sets into gfx. Many words start at 47, the last position of the default map, so losing
 * a single entry puts them out of range. The tests then shrink or empty the map, or pass a table,
 * and compare. The things are fixture members, so a test can edit them directly before a pass.
 */
#include "core/colorcheck.h"

#include "core/color_testing.h"

// The page's root holds t[0], t[1] and group, and group holds t[2]. Only a pass that recurses into
// groups reaches t[2], so its words show whether the recursion works.
class ColorCheck : public ColourDoc {
protected:
    void SetUp() override {
        ColourDoc::SetUp();
        for (int i = 0; i < 3; ++i) {
            t[i] = thing{};
            t[i].type = 3;
            setColors(t[i].attr, 47);
        }
        // These two stay below the new count after one deletion, so they show that clamping leaves
        // valid words alone.
        t[1].attr.fillFg = 10;
        t[1].attr.bulletColor = 11;
        items[0] = &t[0];
        items[1] = &t[1];
        // Takes the address of items[2] before that slot is filled on the next line; the pointer
        // is not followed until a pass runs.
        groupData = GroupData{1, 0, &items[2]};
        items[2] = &t[2];
        group = thing{};
        group.type = GROUP;
        group.data = &groupData;
        rootItems[0] = &t[0];
        rootItems[1] = &t[1];
        rootItems[2] = &group;
        rootData = GroupData{3, 0, rootItems};
        pg = page{};
        pg.root.type = GROUP;
        pg.root.data = &rootData;
        // The scheme is filled but PAGE_OWN_SCHEME is not set, so a whole-document pass skips it
        // unless the test sets the flag.
        for (int& w : pg.scheme.slots) w = 47;
        pg.scheme.color05 = pg.scheme.color10 = 47;
        custom[0] = 47;
        custom[1] = 3;
        pg.scheme.customColors = custom;
        pg.scheme.customCount = 2;
        gfx->pages = &pg;
        gfx->pageCount = 1;
        setColors(gfx->newAttr, 47);
        setColors(gfx->dropperAttr, 5);
        setColors(gfx->drawAttr, 47);
        hf[0] = HdrFtrString{nullptr, 0, 0, 5, 0};
        hf[1] = HdrFtrString{nullptr, 0, 0, 7, 0};
        hf[2] = HdrFtrString{nullptr, 0, 0, 47, 0};
        gfx->print.hdrFtr[HF_ODD].fLines = hf;
        // One footer line stands for three strings, so all of hf is in reach.
        gfx->print.hdrFtr[HF_ODD].fLineCount = 1;
    }
    // The page and the footer strings belong to the fixture, not to the context, so gfx drops its
    // pointers to them before the base class releases it.
    void TearDown() override {
        gfx->pages = nullptr;
        gfx->pageCount = 0;
        gfx->print.hdrFtr[HF_ODD].fLines = nullptr;
        ColourDoc::TearDown();
    }
    static void setColors(Attr& a, int c) {
        a.fillFg = a.fillBg = a.lineFillFg = a.lineFillBg = a.shadowColor = a.bulletColor = c;
    }
    thing t[3], group;
    thing* items[3];
    thing* rootItems[3];
    GroupData groupData, rootData;
    page pg;
    int32_t custom[2];
    HdrFtrString hf[3];
};

TEST_F(ColorCheck, ValidationAfterTheLastEntryWent) {
    // Removing position 47 leaves 47 entries, so 46 is the highest valid index.
    gDeleteColor(gfx, 0, 47);
    geValidateColors(gfx);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t[i].attr.lineFillBg, 46) << i;
        EXPECT_EQ(t[i].attr.shadowColor, 46) << i;
    }
    EXPECT_EQ(t[1].attr.fillFg, 10);
    EXPECT_EQ(t[1].attr.bulletColor, 11);
    EXPECT_EQ(t[0].attr.bulletColor, 46);
    EXPECT_EQ(gfx->newAttr.fillBg, 46);
    EXPECT_EQ(gfx->dropperAttr.fillBg, 5);
    EXPECT_EQ(gfx->drawAttr.fillBg, 47);  // compression only
    // The page has no scheme of its own.
    EXPECT_EQ(pg.scheme.slots[0], 47);
    EXPECT_EQ(hf[2].color, 46);
    EXPECT_EQ(hf[0].color, 5);
}

TEST_F(ColorCheck, ValidationOfAnOwnScheme) {
    pg.flags |= PAGE_OWN_SCHEME;
    // Deleting from the middle moves the later entries down by one, but validation only clamps.
    // The 47s become 46 because they are past the end, not because entry 10 went.
    gDeleteColor(gfx, 0, 10);
    geValidateColors(gfx);
    for (int w = 0; w < 8; ++w) EXPECT_EQ(pg.scheme.slots[w], 46) << w;
    EXPECT_EQ(pg.scheme.slots[23], 46);
    EXPECT_EQ(pg.scheme.color05, 46);
    EXPECT_EQ(pg.scheme.color10, 46);
    EXPECT_EQ(custom[0], 46);
    EXPECT_EQ(custom[1], 3);
    for (int w = 8; w < 23; ++w) EXPECT_EQ(pg.scheme.slots[w], 47) << w;  // accents are left alone
    EXPECT_EQ(t[1].attr.fillFg, 10);  // now names what followed its old entry
}

TEST_F(ColorCheck, EmptyMapLeavesNoIndex) {
    // With a count of 0 the clamp writes 0 - 1, so the 5 and the 11 become -1, and a word that is
    // already -1 stays.
    freeCmap(gfx, &gfx->cmaps[0]);
    t[0].attr.fillFg = -1;
    geValidateColors(gfx);
    EXPECT_EQ(t[0].attr.fillFg, -1);
    EXPECT_EQ(t[1].attr.bulletColor, -1);
    EXPECT_EQ(gfx->dropperAttr.fillBg, -1);
}

TEST_F(ColorCheck, Compression) {
    std::vector<int> table(48);
    for (int i = 0; i < 48; ++i) table[i] = i;
    compress_color_index(gfx, table.data(), 48);  // identity: nothing changes
    EXPECT_EQ(t[1].attr.fillFg, 10);
    EXPECT_EQ(t[0].attr.fillFg, 47);
    // Four positions get new numbers and the others still map to themselves. The words are
    // unchanged after the identity pass, so they still match the old positions.
    table[5] = 1;
    table[7] = 2;
    table[47] = 3;
    table[10] = 0;
    t[0].attr.fillFg = -1;  // outside the table: kept, never read
    // 48 is the first position past the table and tests the upper bound exactly.
    t[0].attr.fillBg = 48;
    t[0].attr.lineFillFg = 1 << 30;
    compress_color_index(gfx, table.data(), 48);
    EXPECT_EQ(t[0].attr.fillFg, -1);
    EXPECT_EQ(t[0].attr.fillBg, 48);
    EXPECT_EQ(t[0].attr.lineFillFg, 1 << 30);
    EXPECT_EQ(t[0].attr.shadowColor, 3);
    EXPECT_EQ(t[1].attr.fillFg, 0);
    EXPECT_EQ(t[2].attr.bulletColor, 3);
    EXPECT_EQ(gfx->drawAttr.fillBg, 3);
    EXPECT_EQ(gfx->dropperAttr.fillFg, 1);
    EXPECT_EQ(hf[0].color, 1);
    EXPECT_EQ(hf[1].color, 2);
    EXPECT_EQ(hf[2].color, 3);
    EXPECT_EQ(pg.scheme.slots[0], 47);  // no scheme of its own
    // Called directly, the scheme is renumbered without looking at the page flag; slot 8, an
    // accent, stays even then.
    compressColorScheme(gfx, &pg.scheme, table.data(), 48);
    EXPECT_EQ(pg.scheme.slots[0], 3);
    EXPECT_EQ(pg.scheme.slots[8], 47);
}

// The colours are all valid here, so the change of flags is the only effect: UNSHOWN goes and
// HIDDEN remains.
TEST_F(ColorCheck, PageThingsAreShownAgain) {
    t[0].flags = UNSHOWN | HIDDEN;
    validatePageColors(gfx, &pg);
    EXPECT_EQ(t[0].flags, static_cast<uint32_t>(HIDDEN));
}

// The colour words are rewritten whether or not the set's mask has their bit: each of the six
// words on its own, with every presence bit set and with none.
TEST_F(ColorCheck, WordsAbsentFromTheMaskAreRewrittenToo) {
    const int words[] = {AW_fillFg, AW_fillBg, AW_lineFillFg, AW_lineFillBg, AW_shadowColor, AW_bulletColor};
    std::vector<int> table(48);
    for (int i = 0; i < 48; ++i) table[i] = i;
    table[47] = 3;
    table[20] = 9;
    for (uint32_t mask : {0u, ~0u}) {
        for (int w : words) {
            SCOPED_TRACE(testing::Message() << "mask " << mask << " word " << w);
            thing x{};
            x.type = 3;
            // The other five words hold 20, which the table sends to 9. A word that was missed
            // would still read 20, and one mixed up with the word under test would read 3.
            setColors(x.attr, 20);
            x.attr.mask0 = mask;
            x.attr.mask1 = mask;
            *attrWord(&x.attr, w) = 47;
            tCompressColor_index(gfx, &x, table.data(), 48);
            EXPECT_EQ(*attrWord(&x.attr, w), 3);
            for (int o : words) {
                if (o == w) continue;
                EXPECT_EQ(*attrWord(&x.attr, o), 9) << o;
            }
            EXPECT_EQ(x.attr.mask0, mask);  // the masks stay as they were
            EXPECT_EQ(x.attr.mask1, mask);
            *attrWord(&x.attr, w) = 60;  // past a map of 48 entries
            // The map still has its 48 entries, so 60 is clamped to 47.
            tValidateColors(gfx, &x);
            EXPECT_EQ(*attrWord(&x.attr, w), 47);
        }
    }
    // The same through the whole-document pass, on a thing of the page.
    t[0].attr.mask0 = t[0].attr.mask1 = 0;
    t[1].attr.mask0 = t[1].attr.mask1 = ~0u;
    compress_color_index(gfx, table.data(), 48);
    EXPECT_EQ(t[0].attr.bulletColor, 3);
    // Position 11 maps to itself in this table, so the bullet of t[1] keeps its value although the
    // pass visits it.
    EXPECT_EQ(t[1].attr.bulletColor, 11);
    EXPECT_EQ(t[1].attr.shadowColor, 3);
    EXPECT_EQ(t[2].attr.lineFillFg, 3);
}
