/*
 * Checks the scheme code on a scheme in which slot n holds colour n + 1, so that an expected
 * number tells at once which slot it came from. The tests cover the mapping from slots to words,
 * the choice of distinct colours, the colouring of chart parts, and the macro array in both
 * directions. Each test overwrites the few slots or custom colours it needs in the fixture's
 * scheme, or builds a scheme of its own. Colours are indices into the document's map 0, whose
 * entry names the macro tests depend on.
 */
#include "core/schemes.h"

#include "core/chartrecord.h"
#include "core/color_testing.h"
#include "kv/data.h"
#include "msgids.h"

// Adds a scheme to the document that ColourDoc provides; SetUp fills it afresh for each test.
class Schemes : public ColourDoc {
protected:
    // The base set-up goes first. Writing through geSchemeSlotWord reaches all 26 slots, including
    // Color05 and Color10, which lie outside the slots array.
    void SetUp() override {
        ColourDoc::SetUp();
        s = ColorScheme{};
        // Every slot its own colour: slot n holds colour n + 1 (Color01..Color10, Shadow, accents).
        for (int slot = 0; slot < 26; ++slot) *geSchemeSlotWord(&s, slot) = slot + 1;
    }
    // Returns a copy of the marks and frees the block, so tests have nothing to release. marks
    // starts as null because the function resizes whatever block it is given.
    std::vector<int> run(int accentsFirst, int dropFive, int* count) {
        int32_t n = 0;
        int32_t* marks = nullptr;
        EXPECT_EQ(g_unique_colors_from_scheme(gfx, &s, &n, &marks, accentsFirst, dropFive), 1);
        // One mark per fixed slot plus one per custom colour.
        std::vector<int> out(marks, marks + 26 + s.customCount);
        gfree(gfx, marks);
        *count = n;
        return out;
    }
    ColorScheme s;
};

TEST_F(Schemes, SlotsAndTheirWords) {
    // Gives the main slots and the shadow; the remaining 15 elements start as 0 and the loop below
    // fills them with the accents' words 8 to 22.
    int words[26] = {0, 2, 4, 6, 28, 1, 3, 5, 7, 29, 23};
    for (int a = 0; a < 15; ++a) words[11 + a] = 8 + a;
    ColorScheme raw{};
    for (int slot = 0; slot < 26; ++slot) {
        int32_t* w = geSchemeSlotWord(&raw, slot);
        // The two separate fields are recognised first, since a distance from slots has a meaning
        // only for pointers into that array.
        int word = w == &raw.color05 ? 28 : w == &raw.color10 ? 29 : static_cast<int>(w - raw.slots);
        EXPECT_EQ(word, words[slot]) << slot;
    }
    // custom starts at 5 so that the zeros expected below must have been written by the calls.
    int color = 0, custom = 5;
    EXPECT_EQ(grGetColorFromScheme(gfx, &s, 3, &color, &custom), SCHEME_NAME_FIRST + 3);
    EXPECT_EQ(color, 4);
    EXPECT_EQ(grGetColorFromScheme(gfx, &s, 25, &color, &custom), SCHEME_NAME_FIRST + 25);
    int32_t customs[1] = {40};
    s.customColors = customs;
    s.customCount = 1;
    EXPECT_EQ(grGetColorFromScheme(gfx, &s, 26, &color, &custom), SCHEME_NAME_CUSTOM);
    EXPECT_EQ(color, 40);
    EXPECT_EQ(custom, 0);
    // With one custom colour slot 26 is the last, so 27 lies just past the end; -1 tests the other
    // side.
    EXPECT_EQ(grGetColorFromScheme(gfx, &s, 27, &color, &custom), SCHEME_NAME_NONE);
    EXPECT_EQ(color, -1);
    EXPECT_EQ(grGetColorFromScheme(gfx, &s, -1, &color, &custom), SCHEME_NAME_NONE);
    EXPECT_EQ(color, -1);
    // Asked directly, the custom lookup rejects a fixed slot and resets custom to 0.
    EXPECT_EQ(getCustomSchemeColor(gfx, &s, 3, &color, &custom), SCHEME_NAME_NONE);
    EXPECT_EQ(custom, 0);
}

TEST_F(Schemes, AllMainColoursEqual) {
    // Slots 0 to 10 are the ten main colours and the shadow.
    for (int slot = 0; slot < 11; ++slot) *geSchemeSlotWord(&s, slot) = 9;
    *geSchemeSlotWord(&s, 12) = 9;  // Accent02 shares it too
    int count;
    auto m = run(0, 0, &count);
    EXPECT_EQ(m[0], 0);
    for (int slot = 1; slot <= 10; ++slot) EXPECT_EQ(m[slot], -1) << slot;
    EXPECT_EQ(m[12], -1);
    // One slot stands for the shared colour, and 14 of the 15 accents still have colours of their
    // own.
    EXPECT_EQ(count, 1 + 14);
    EXPECT_EQ(m.size(), 26u);
}

// Both orders run on the same scheme. Of 26 slots two share colour 2, which leaves 25; the order
// only decides whether slot 1 or slot 11 survives.
TEST_F(Schemes, AccentAgainstMainColour) {
    *geSchemeSlotWord(&s, 11) = *geSchemeSlotWord(&s, 1);  // Accent01 = Color02
    int count;
    auto accentsFirst = run(1, 0, &count);
    EXPECT_EQ(accentsFirst[11], 11);
    EXPECT_EQ(accentsFirst[1], -1);
    EXPECT_EQ(count, 25);
    auto mainFirst = run(0, 0, &count);
    EXPECT_EQ(mainFirst[1], 1);
    EXPECT_EQ(mainFirst[11], -1);
}

TEST_F(Schemes, DropFiveAndCustoms) {
    // Colour 100 occurs twice and colour 3 is already in a fixed slot, so of the three only the
    // first, slot 26, can stay.
    int32_t customs[3] = {100, 3, 100};  // 3 is Color03's colour
    s.customColors = customs;
    s.customCount = 3;
    int count;
    auto m = run(1, 1, &count);
    EXPECT_EQ(m[4], -1);
    EXPECT_EQ(m[9], -1);
    EXPECT_EQ(m[26], 26);
    EXPECT_EQ(m[27], -1);
    EXPECT_EQ(m[28], -1);
    // 26 fixed slots without Color05 and Color10, plus one custom colour.
    EXPECT_EQ(count, 26 - 2 + 1);
    int32_t n = 0, *marks = nullptr;
    int out = 0;
    // With flag 0 those two stay, which gives 26 + 1 = 27.
    EXPECT_EQ(unique_colors_from_scheme(gfx, &s, &n, &marks, &out, 0), 27);
    EXPECT_EQ(out, 27);
    // Without a scheme the count becomes 0 but the block of the call before is kept, so it still
    // has to be freed below.
    EXPECT_EQ(g_unique_colors_from_scheme(gfx, nullptr, &n, &marks, 0, 0), 0);
    EXPECT_EQ(n, 0);
    gfree(gfx, marks);
}

TEST_F(Schemes, ChartSeriesColours) {
    *geSchemeSlotWord(&s, 12) = 0;    // Accent02 transparent
    *geSchemeSlotWord(&s, 13) = 400;  // Accent03 not in the map
    int *acc = nullptr, *oth = nullptr, na = 0, no = 0;
    unique_chart_colors_from_scheme(gfx, &s, &acc, &na, &oth, &no);
    // Two of the fifteen accents cannot be drawn. The list closes up over them: slot 11 is
    // followed by slot 14.
    ASSERT_EQ(na, 13);
    EXPECT_EQ(acc[0], 11);
    EXPECT_EQ(acc[1], 14);
    // Eleven slots less two make nine. As slot 4 is missing, the fifth element is slot 5.
    ASSERT_EQ(no, 9);  // main slots without Color05 and Color10
    EXPECT_EQ(oth[0], 0);
    EXPECT_EQ(oth[4], 5);
    gfree(gfx, acc);
    gfree(gfx, oth);
}

// ColorNN holds colour NN in this scheme and the shadow holds 11, so the expected numbers read as
// colour names. mask0 is set beforehand to show that only colours are written.
TEST_F(Schemes, ChartAttributeSets) {
    Attr a{};
    a.mask0 = 0x5;
    genApplyColorScheme(gfx, nullptr, &s, &a);
    EXPECT_EQ(a.fillFg, 4);
    EXPECT_EQ(a.fillBg, 9);
    EXPECT_EQ(a.lineFillFg, 3);
    EXPECT_EQ(a.lineFillBg, 8);
    EXPECT_EQ(a.shadowColor, 11);
    textApplyColorScheme(gfx, nullptr, &s, &a);
    EXPECT_EQ(a.fillFg, 2);
    EXPECT_EQ(a.lineFillFg, 2);
    EXPECT_EQ(a.lineFillBg, 2);
    EXPECT_EQ(a.fillBg, 7);
    EXPECT_EQ(a.mask0, 0x5u);
}

TEST_F(Schemes, AxesAndLegendOfAChart) {
    BgAxis x[2]{}, y{}, z{};
    BgChart chart{};
    chart.xAxes = x;
    chart.nXAxes = 2;
    chart.yAxes = &y;
    chart.nYAxes = 1;
    chart.zAxes = &z;
    chart.nZAxes = 1;
    // The fills start out non-zero, here and for the legend box, so that the expected zeros prove
    // a reset.
    for (BgAxis* a : {&x[0], &x[1], &y, &z}) a->lineAttr.fillIndex = a->lineAttr.fillStyle = 3;
    chart.legendBoxAttr.fillIndex = 12;
    chart.legendBoxAttr.fillStyle = 1;
    axisApplyColorScheme(gfx, &chart, &s);
    legendApplyColorScheme(gfx, &chart, &s);
    // The two helpers list the fields in different orders, each matching its own row of expected
    // words below.
    auto text = [](const Attr& a) {
        return std::vector<int>{a.fillFg, a.lineFillFg, a.lineFillBg, a.fillBg, a.shadowColor};
    };
    auto general = [](const Attr& a) {
        return std::vector<int>{a.fillFg, a.fillBg, a.lineFillFg, a.lineFillBg, a.shadowColor};
    };
    const std::vector<int> textWords{2, 2, 2, 7, 11}, generalWords{4, 9, 3, 8, 11};
    for (BgAxis* a : {&x[0], &x[1], &y, &z}) {
        EXPECT_EQ(text(a->labelAttr), textWords);
        EXPECT_EQ(text(a->tikLabelAttr), textWords);
        EXPECT_EQ(general(a->tikAttr), generalWords);
        EXPECT_EQ(general(a->lineAttr), generalWords);
        EXPECT_EQ(a->lineAttr.fillIndex, 0) << "the axis line's area loses its fill";
        EXPECT_EQ(a->lineAttr.fillStyle, 0);
        EXPECT_EQ(a->tikAttr.fillIndex, 0);  // untouched (was 0)
    }
    EXPECT_EQ(text(chart.legendTitleAttr), textWords);
    EXPECT_EQ(text(chart.legendLabelsAttr), textWords);
    EXPECT_EQ(general(chart.legendBoxAttr), generalWords);
    EXPECT_EQ(chart.legendBoxAttr.fillIndex, 0);
    EXPECT_EQ(chart.legendBoxAttr.fillStyle, 0);
    EXPECT_EQ(chart.titleAttr.fillFg, 0) << "the chart's other sets are not the legend's";
}

// Writes the scheme to an array and reads it into a copy whose slots were cleared, so each
// matching word must have come through the array.
TEST_F(Schemes, MacroArrayRoundTrip) {
    DataPtr arr = createCShemeForORN(gfx, &s);
    ASSERT_EQ(KvArraySize(arr), 10);
    EXPECT_STREQ(KvStrPtrFromArray(arr, 0), "Black");    // word 0 holds colour 1
    EXPECT_STREQ(KvStrPtrFromArray(arr, 1), "Grey 50");  // word 1 is Color06, colour 6
    DataPtr acc = KvArrayElement(arr, 9);
    ASSERT_EQ(KvArraySize(acc), 15);
    ColorScheme back = s;
    for (int& w : back.slots) w = 0;
    // The reader expects an argument list, so the scheme array is wrapped as element 0 of another
    // array.
    DataPtr args = KvAddArrayToArray(KvMakeArray(1), 0, arr);
    extractCSchemeFromORN(gfx, args, &back);
    // Only the 24 words of slots are compared, as the array does not carry Color05 and Color10.
    for (int w = 0; w < 24; ++w) EXPECT_EQ(back.slots[w], s.slots[w]) << w;
    KvFreeData(args);
}

namespace {
// GR_COLOR_SCHEME@ as a builtin's argument: element 0 holds the scheme array. A null name
// leaves its element missing; accents, when given, become element 9.
DataPtr schemeArgs(std::initializer_list<const char*> names, std::initializer_list<const char*> accents = {},
                   bool withAccents = false) {
    // The accents follow directly after the names, so they reach element 9 only when exactly nine
    // names, null ones included, are given.
    DataPtr arr = KvMakeArray(static_cast<long>(names.size()) + (withAccents ? 1 : 0));
    long i = 0;
    for (const char* n : names) {
        if (n) arr = KvAddStrToArray(arr, i, n);
        // Advances for null names too, which keeps the later names at their own positions.
        ++i;
    }
    if (withAccents) {
        DataPtr acc = KvMakeArray(static_cast<long>(accents.size()));
        long j = 0;
        for (const char* n : accents) acc = KvAddStrToArray(acc, j++, n);
        arr = KvAddArrayToArray(arr, i, acc);
    }
    return KvAddArrayToArray(KvMakeArray(1), 0, arr);
}
}  // namespace

// Each array changes only the words its found names stand for; every other word keeps 40.
TEST_F(Schemes, MacroArraysChangeOnlyTheWordsTheyName) {
    struct Case {
        const char* what;
        DataPtr args;
        std::vector<std::pair<int, int>> changed;  // word, colour
    } cases[] = {
        {"three elements", schemeArgs({"Red", "Green", "Blue"}), {{0, 7}, {1, 12}, {2, 17}}},
        {"unknown, missing and wrongly cased names",
         schemeArgs({"Red", "Mauve", nullptr, "red", "Blue"}),
         {{0, 7}, {4, 17}}},
        {"the shadow is element 8, word 23",
         schemeArgs({"Red", "Red", "Red", "Red", "Red", "Red", "Red", "Red", "Olive"}),
         {{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}, {23, 41}}},
        {"twenty accents: the first fifteen apply",
         schemeArgs({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
                    {"Black", "White", "Grey 95", "Grey 87", "Grey 75", "Grey 50", "Red", "Red 95", "Red 87",
                     "Red 75", "Red 50", "Green", "Green 95", "Green 87", "Green 75", "Green 50", "Blue",
                     "Blue 95", "Blue 87", "Blue 75"},
                    true),
         {{8, 1}, {9, 2}, {10, 3}, {11, 4}, {12, 5}, {13, 6}, {14, 7}, {15, 8}, {16, 9}, {17, 10}, {18, 11},
          {19, 12}, {20, 13}, {21, 14}, {22, 15}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColorScheme sc{};
        // 40 marks an untouched word; no case expects it as a changed colour.
        for (int32_t& w : sc.slots) w = 40;
        sc.color05 = sc.color10 = 40;
        extractCSchemeFromORN(gfx, c.args, &sc);
        int want[24];
        for (int& w : want) w = 40;
        for (auto [word, colour] : c.changed) want[word] = colour;
        // Comparing all 24 words also catches writes in the wrong place. In the case of twenty
        // accents word 23 has to stay 40, although a sixteenth accent would fall on it.
        for (int w = 0; w < 24; ++w) EXPECT_EQ(sc.slots[w], want[w]) << "word " << w;
        EXPECT_EQ(sc.color05, 40);  // words 28 and 29 have no place in the array
        EXPECT_EQ(sc.color10, 40);
        KvFreeData(c.args);
    }
}

// Names are looked up byte for byte: with two entries of one name the first is read back, and
// a translated default is found by the name it is stored under, not by its English one.
TEST_F(Schemes, MacroArrayNamesAreExactEntryNames) {
    // Entry 30 lies behind entry 7, so a search from the start meets "Red" at 7 first.
    CmapEntry* e = &gfx->cmaps[0].entries[30];
    gfree(gfx, e->name);
    e->name = geDupStr(gfx, "Red");  // entry 30 now shares entry 7's name
    ColorScheme sc{};
    sc.slots[0] = 30;
    DataPtr made = createCShemeForORN(gfx, &sc);
    EXPECT_STREQ(KvStrPtrFromArray(made, 0), "Red");
    ColorScheme back{};
    DataPtr args = KvAddArrayToArray(KvMakeArray(1), 0, made);
    extractCSchemeFromORN(gfx, args, &back);
    // The colour goes out as 30 and returns as 7: the array carries names, and equal names cannot
    // be told apart.
    EXPECT_EQ(back.slots[0], 7);
    KvFreeData(args);

    // Set before newDoc, because the new document's map has to take its default names with the
    // translation in force.
    kvs::setTranslation("Red", "Rot");
    GFX* de = newDoc();
    ColorScheme t{};
    // Both words start at 40, so the first shows a failed lookup by keeping it and the second a
    // successful one by changing to 7.
    t.slots[0] = t.slots[1] = 40;
    DataPtr both = schemeArgs({"Red", "Rot"});
    extractCSchemeFromORN(de, both, &t);
    EXPECT_EQ(t.slots[0], 40);  // "Red" names no entry of this map
    EXPECT_EQ(t.slots[1], 7);
    KvFreeData(both);
}
