/*
 * Exercises map 0 and the maps added after it, calling the map functions directly and reading the
 * results back from the context. The tests use gfx from the ColourDoc fixture, and the expected
 * indices rest on its map 0 holding 48 entries: they occupy 0 to 47, so the first colour added
 * lands at 48. Entries are addressed by position, so additions and deletions within a test shift
 * what later lines expect, and statements can't be reordered freely.
 */
#include "core/colormaps.h"

#include "core/color_testing.h"
#include "core/fills.h"

using ColorMaps = ColourDoc;

TEST_F(ColorMaps, NewMapHoldsTheDefaultsInOrder) {
    ASSERT_EQ(gfx->ncmaps, 1);
    ASSERT_EQ(gfx->cmaps[0].count, 48);
    struct Row {
        // Spot checks across the table, with the position of each colour as part of the
        // expectation, so inserting a default in the middle fails here even if its own values are
        // right.
        int index;
        const char* name;
        int transparent, c, m, y, k;
    } rows[] = {
        {0, "Transparent", 1, 0, 0, 0, 0},    {1, "Black", 0, 0, 0, 0, 255},
        {2, "White", 0, 0, 0, 0, 0},          {6, "Grey 50", 0, 0, 0, 0, 128},
        {7, "Red", 0, 0, 255, 255, 0},        {16, "Green 50", 0, 255, 128, 255, 0},
        {21, "Blue 50", 0, 255, 255, 128, 0}, {26, "Yellow 50", 0, 0, 0, 255, 128},
        {36, "Cyan 50", 0, 255, 0, 0, 128},   {39, "Brown", 0, 30, 100, 220, 30},
        {46, "Purple", 0, 80, 208, 0, 15},    {47, "Dark Purple", 0, 25, 126, 0, 44},
    };
    for (const Row& r : rows) {
        const CmapEntry* e = geCmapEntryAt(gfx, 0, r.index);
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->name, r.name) << r.index;
        EXPECT_EQ(e->transparent, static_cast<unsigned>(r.transparent)) << r.index;
        EXPECT_EQ(e->value, 0u);
        EXPECT_EQ(e->cyan, r.c) << r.index;
        EXPECT_EQ(e->magenta, r.m) << r.index;
        EXPECT_EQ(e->yellow, r.y) << r.index;
        EXPECT_EQ(e->black, r.k) << r.index;
    }
    // Entry 0 is the one transparent default, so the loop starts at 1.
    for (int i = 1; i < 48; ++i) EXPECT_EQ(gfx->cmaps[0].entries[i].transparent, 0u) << i;
    colormapInit(gfx);  // a map already there: nothing changes
    EXPECT_EQ(gfx->ncmaps, 1);
    EXPECT_EQ(gfx->cmaps[0].count, 48);
}

TEST_F(ColorMaps, AddedNamesAreMadeUnique) {
    // The same name is asked for twice. The first request finds Red taken and gets one plus, the
    // second finds Red and Red+ taken and gets two.
    EXPECT_EQ(loadCmapEntry(gfx, 0, "Red", 0, 0, 0, 255, 255, 0), 48);
    EXPECT_EQ(colorName(48), "Red+");
    EXPECT_EQ(loadCmapEntry(gfx, 0, "Red", 0, 0, 0, 255, 255, 0), 49);
    EXPECT_EQ(colorName(49), "Red++");
    // Unnamed: "Color %d" with the index the entry gets, "+" while that is taken.
    EXPECT_EQ(loadCmapEntry(gfx, 0, nullptr, 0, 0, 1, 2, 3, 4), 50);
    EXPECT_EQ(colorName(50), "Color 50");
    // This entry takes index 51 but bears the name generated for index 52. The unnamed colour
    // added next gets index 52, finds its generated name in use and has to take a plus.
    loadCmapEntry(gfx, 0, "Color 52", 0, 0, 1, 2, 3, 4);
    EXPECT_EQ(loadCmapEntry(gfx, 0, nullptr, 0, 0, 1, 2, 3, 4), 52);
    EXPECT_EQ(colorName(52), "Color 52+");
    // Only the low bits are stored.
    int i = loadCmapEntry(gfx, 0, "wide", 3, -1, 0x1ff, 0x100, 0x17f, 0x2ff);
    const CmapEntry* e = geCmapEntryAt(gfx, 0, i);
    // Transparent keeps one bit, so 3 becomes 1. Value keeps 31 bits, so -1 becomes 0x7fffffff.
    // Inks keep eight bits: 0x1ff gives 0xff, 0x100 gives 0 and 0x17f gives 0x7f. Values are cut,
    // not clamped.
    EXPECT_EQ(e->transparent, 1u);
    EXPECT_EQ(e->value, 0x7fffffffu);
    EXPECT_EQ(e->cyan, 0xff);
    EXPECT_EQ(e->magenta, 0);
    EXPECT_EQ(e->yellow, 0x7f);
    EXPECT_EQ(e->black, 0xff);
}

TEST_F(ColorMaps, BadMapIndexAddsNothing) {
    // One map exists, so 1 is the first index past the list. The entry checks below likewise use
    // 48, one past the last colour.
    EXPECT_EQ(loadCmapEntry(gfx, 1, "x", 0, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(loadCmapEntry(gfx, -1, "x", 0, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(getColormapEntryByName(gfx, 5, "Red"), -1);
    EXPECT_EQ(geCmapEntryAt(gfx, 0, 48), nullptr);
    EXPECT_EQ(geCmapEntryAt(gfx, 0, -1), nullptr);
    // Deleting outside the table has to be a silent no-op, which the unchanged count shows.
    gDeleteColor(gfx, 0, 48);
    gDeleteColor(gfx, 0, -1);
    EXPECT_EQ(gfx->cmaps[0].count, 48);
}

TEST_F(ColorMaps, TranslatedDefaultsAreFoundByTheNameTheyAreStoredUnder) {
    // The translation must be set before the document is made, because default names are
    // translated while map 0 is filled.
    kvs::setTranslation("Red", "Rot");
    GFX* de = newDoc();
    EXPECT_STREQ(geCmapEntryAt(de, 0, 7)->name, "Rot");
    struct Case {
        // Once stored as Rot, the entry no longer answers to Red, and rot fails because the
        // comparison is case-sensitive.
        const char* name;
        int index;
    } cases[] = {{"Rot", 7}, {"Red", -1}, {"rot", -1}, {"Black", 1}, {"Mauve", -1}, {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(getColormapEntryByName(de, 0, c.name), c.index) << c.name;
}

TEST_F(ColorMaps, Matching) {
    // A value no lookup returns, so the end of the test can tell an untouched index from a written
    // one.
    int index = -7;
    // Transparent with value 0 finds entry 0 whatever the inks.
    EXPECT_EQ(geCheckForColorMatch(gfx, 0, nullptr, 1, 0, 9, 9, 9, 9, &index), 1);
    EXPECT_EQ(index, 0);
    const CmapEntry* transparent = geCmapEntryAt(gfx, 0, 0);
    // The inks agree with entry 0, all zero, yet the opaque request must not match it. Otherwise a
    // search for white would stop at Transparent instead of reaching entry 2.
    EXPECT_EQ(foundColor(gfx, transparent, nullptr, 0, 0, 0, 0, 0, 0), 0);
    const CmapEntry* red = geCmapEntryAt(gfx, 0, 7);
    // A null name leaves the name out of the comparison; a given name must agree as well as the
    // inks.
    EXPECT_EQ(foundColor(gfx, red, nullptr, 0, 0, 0, 255, 255, 0), 1);
    EXPECT_EQ(foundColor(gfx, red, "Red", 0, 0, 0, 255, 255, 0), 1);
    EXPECT_EQ(foundColor(gfx, red, "Rouge", 0, 0, 0, 255, 255, 0), 0);
    EXPECT_EQ(foundColor(gfx, red, nullptr, 0, 1, 0, 255, 255, 0), 0);  // value differs
    // Yellow is 254 against 255: inks have no tolerance.
    EXPECT_EQ(foundColor(gfx, red, nullptr, 0, 0, 0, 255, 254, 0), 0);
    EXPECT_EQ(foundColor(gfx, red, nullptr, 1, 0, 0, 255, 255, 0), 0);
    index = -7;
    EXPECT_EQ(geCheckForColorMatch(gfx, 0, nullptr, 0, 0, 1, 2, 3, 4, &index), 0);
    EXPECT_EQ(index, -7);
}

TEST_F(ColorMaps, FindOrAddColour) {
    EXPECT_EQ(getColormapEntry(gfx, gfx, 0, nullptr, 0, 0, 0, 255, 255, 0), 7);
    EXPECT_EQ(gfx->cmaps[0].count, 48);
    EXPECT_EQ(getColormapEntry(gfx, gfx, 0, "Mauve", 0, 0, 10, 20, 30, 40), 48);
    EXPECT_EQ(colorName(48), "Mauve");
    // Asking again with the same name and inks returns the entry just added rather than a second
    // one named Mauve+.
    EXPECT_EQ(getColormapEntry(gfx, gfx, 0, "Mauve", 0, 0, 10, 20, 30, 40), 48);
}

TEST_F(ColorMaps, TemporaryColours) {
    int index = -1;
    // Opaque black is already entry 1, so the result is 0 and the caller has nothing to delete
    // afterwards.
    EXPECT_EQ(grGetTempColor(gfx, 0, 0, 0, 255, 0, 0, &index), 0);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(grGetTempColor(gfx, 1, 2, 3, 4, 0, 0, &index), 1);
    EXPECT_EQ(index, 48);
    EXPECT_EQ(colorName(48), "");
    EXPECT_EQ(grGetTempColor(gfx, 5, 6, 7, 8, 0, 0, &index), 1);
    EXPECT_EQ(colorName(49), "+");
    // Delete the higher index first. Removing 48 first would move the second colour down to 48 and
    // leave 49 outside the table.
    gDeleteColor(gfx, 0, 49);
    gDeleteColor(gfx, 0, 48);
    EXPECT_EQ(gfx->cmaps[0].count, 48);
    EXPECT_EQ(colorName(47), "Dark Purple");
}

TEST_F(ColorMaps, DeletingAnEntryMovesTheLaterOnesDown) {
    gDeleteColor(gfx, 0, 10);
    EXPECT_EQ(gfx->cmaps[0].count, 47);
    // Red 50 stood at 11 before the deletion, and the last default moves from 47 to 46. Any index
    // held from before must be adjusted likewise.
    EXPECT_EQ(colorName(10), "Red 50");
    EXPECT_EQ(colorName(46), "Dark Purple");
}

TEST_F(ColorMaps, CompareCopyAndFree) {
    Cmap a{0, nullptr}, b{0, nullptr};
    EXPECT_EQ(foundCmap(gfx, &a, &b), 1);
    copyCmap(gfx, &gfx->cmaps[0], &a);
    copyCmap(gfx, &gfx->cmaps[0], &b);
    EXPECT_EQ(a.count, 48);
    // Different pointers show that the copy has its own name strings, so either map can be changed
    // or freed alone.
    EXPECT_NE(a.entries[5].name, gfx->cmaps[0].entries[5].name);
    EXPECT_EQ(foundCmap(gfx, &a, &gfx->cmaps[0]), 1);
    b.entries[3].name[0] = 'g';
    EXPECT_EQ(foundCmap(gfx, &a, &b), 0);
    // Copying onto a map with entries frees them first.
    size_t before = kvs::blockCount(1);
    copyCmap(gfx, &gfx->cmaps[0], &b);
    EXPECT_EQ(kvs::blockCount(1), before);
    EXPECT_EQ(foundCmap(gfx, &a, &b), 1);
    freeCmap(gfx, &a);
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(a.entries, nullptr);
    freeCmap(gfx, &a);  // safe on an empty map
    freeCmap(gfx, &b);
}

TEST_F(ColorMaps, MapsOfImagesAndFills) {
    Cmap m{0, nullptr};
    copyCmap(gfx, &gfx->cmaps[0], &m);
    // The list takes over the entries of m here, so m is not freed at the end, unlike the copies
    // in the test above.
    int i = addCmap(gfx, &m);
    EXPECT_EQ(i, 1);
    Cmap m2{0, nullptr};
    copyCmap(gfx, &gfx->cmaps[0], &m2);
    // Map 1 now has 47 entries and no longer equals map 0, so the lookups below meet two different
    // maps.
    gDeleteColor(gfx, 1, 0);
    int j = -1;
    getColormapIndex(gfx, &m2, &j);  // equal to map 0
    EXPECT_EQ(j, 0);
    // One changed ink is enough to make the map new, and it also marks the map so that the last
    // check can recognise it after the move.
    m2.entries[0].cyan = 1;
    getColormapIndex(gfx, &m2, &j);  // new
    EXPECT_EQ(j, 2);
    EXPECT_EQ(gfx->ncmaps, 3);

    // A fill with map 2; removing map 1 lowers it.
    gfx->fills = static_cast<UDFill*>(gloc(gfx, sizeof(UDFill) * 2));
    std::memset(gfx->fills, 0, sizeof(UDFill) * 2);
    gfx->nfills = 2;
    gfx->fills[0].cmapIndex = 2;
    gfx->fills[1].cmapIndex = 0;
    // Map 0 may not be deleted, and 3 equals the count, so it is one past the last map.
    for (int bad : {0, -1, 3}) {
        deleteCMap(gfx, bad);
        EXPECT_EQ(gfx->ncmaps, 3) << bad;
    }
    deleteCMap(gfx, 1);
    EXPECT_EQ(gfx->ncmaps, 2);
    EXPECT_EQ(gfx->fills[0].cmapIndex, 1);
    EXPECT_EQ(gfx->fills[1].cmapIndex, 0);
    // The marked map has moved from 2 to 1, together with the fill that refers to it.
    EXPECT_EQ(gfx->cmaps[1].entries[0].cyan, 1);
}
