/*
 * Runs the colour map handlers with argument arrays built as a macro would pass them, then looks
 * at what they did to the document. A handler's error text comes back from run, empty on success,
 * and its value is left in result. Things refer to colours by index, so the tests that delete,
 * load or replace colours also follow rectangles filled with known indices. Changes are further
 * checked by the undo kind they leave and the notices sent to the dialogs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "builtins/handlers_testing.h"
#include "commands/commands.h"
#include "core/colormaps.h"
#include "face/export.h"
#include "kvs_calls.h"
#include "kvs_files.h"
#include "msgids.h"

namespace {

class ColorMapBuiltins : public HandlerDoc {
protected:
    // The default colours, each named.
    void SetUp() override {
        HandlerDoc::SetUp();
        // The map the base fixture made is released first, because the defaults are then set up in
        // the same document.
        freeCmap(gfx, &gfx->cmaps[0]);
        initDefaultMapWithDefaults(gfx);
    }
    // A colour in the macro form: [c, m, y, k, transparent, value, name].
    static DataPtr color(int c, int m, int y, int k, const char* name) {
        return arr({num(c), num(m), num(y), num(k), num(0), num(0), str(name)});
    }
    int count() { return geDocColorCount(gfx); }
    // The reference points into the map's entry array, so it should be fetched again after a
    // handler that adds, removes or replaces entries.
    const CmapEntry& entry(int i) { return gfx->cmaps[0].entries[i]; }
    // A rectangle on the page filled with colour fg.
    thing* filled(int fg) {
        // The index is stored as given, without a check against the map; the file loading test
        // relies on this to start from a high index.
        thing* t = add(boxThing(RECT, 100, 100, 200, 200));
        t->attr.fillFg = fg;
        return t;
    }
    // A map of n colours named c0, c1, ...
    void mapOf(int n) {
        DataPtr colors = KvMakeArray(0);
        for (int i = 0; i < n; ++i)
            colors = KvAddDataToArray(colors, i, color(i, 0, 0, 0, ("c" + std::to_string(i)).c_str()));
        // The map is set through the handler under test, so this also adjusts the indices of
        // things already on the page and leaves an undo step. Tests that care about either create
        // their rectangles or reset the undo afterwards.
        ASSERT_EQ(run(grSetColorMap, arr({colors})), "");
        ASSERT_EQ(count(), n);
    }
};

TEST_F(ColorMapBuiltins, ColorIndexFromCmyk) {
    // The result is 0x80 in the top byte, then blue, green and red. A fifth element is the scale.
    // For 10, 20, 30, 0 at scale 100, red is 255 * 90 / 100 = 229.5, cut to 229 (E5), green is 204
    // (CC) and blue 178 (B2), giving 80B2CCE5. With four elements black 51 of 255 leaves 204 in
    // each channel.
    struct Case {
        std::vector<long> arg;
        unsigned long value;
    } cases[] = {
        {{0, 0, 0, 0}, 0x80FFFFFFul},
        {{255, 255, 255, 0}, 0x80000000ul},
        {{0, 0, 0, 255}, 0x80000000ul},
        {{10, 20, 30, 0, 100}, 0x80B2CCE5ul},  // red 229, green 204, blue 178
        {{0, 0, 0, 51}, 0x80CCCCCCul},         // four elements: scale 255, K kept
        // The scale divides: none of zero or less, it counts as 255.
        {{0, 0, 0, 51, 0}, 0x80CCCCCCul},
        {{0, 0, 0, 51, -4}, 0x80CCCCCCul},
    };
    for (const Case& c : cases) {
        DataPtr a = KvMakeArray(0);
        for (size_t i = 0; i < c.arg.size(); ++i) a = KvAddIntToArray(a, static_cast<long>(i), c.arg[i]);
        EXPECT_EQ(run(grGetColorIndex, a), "");
        ASSERT_EQ(ints().size(), 1u);
        EXPECT_EQ(static_cast<unsigned long>(ints()[0]), c.value) << c.arg.size();
    }
}

TEST_F(ColorMapBuiltins, CountAndDescribeEntries) {
    run(grGetNinCmap);
    EXPECT_EQ(ints(), std::vector<long>{count()});
    // Set directly in the map, so that slots 4 and 5 of the answer hold values that can be told
    // apart from a default entry's.
    gfx->cmaps[0].entries[2].value = 77;
    gfx->cmaps[0].entries[2].transparent = 1;
    run(grGetColorInfo, ints({2}));
    ASSERT_EQ(KvArraySize(result), 7);
    EXPECT_EQ(KvIntFromArray(result, 4), 1);
    EXPECT_EQ(KvIntFromArray(result, 5), 77);
    EXPECT_STREQ(KvStrFromArray(result, 6), entry(2).name);
    // The two nearest indices outside the map, one below the first and one past the last. The
    // handler then leaves no result at all, not an empty array.
    for (long bad : {-1L, static_cast<long>(count())}) {
        run(grGetColorInfo, ints({bad}));
        EXPECT_EQ(result, nullptr) << bad;
    }
}

TEST_F(ColorMapBuiltins, DeletingTheLastEntryMovesItsUsersToTheNewLast) {
    const int n = count();
    // Both the rectangle and the attributes in newAttr point at the entry about to go. Left alone
    // they would name an index past the end, so both must drop to n - 2.
    thing* t = filled(n - 1);
    gfx->newAttr.fillBg = n - 1;
    EXPECT_EQ(run(grDeleteColor, ints({n - 1})), "");
    EXPECT_EQ(count(), n - 1);
    EXPECT_EQ(t->attr.fillFg, n - 2);
    EXPECT_EQ(gfx->newAttr.fillBg, n - 2);
    EXPECT_EQ(gfx->undoKind, UNDO_CMAP_MODIFY);
    EXPECT_EQ(pokes(POKE_COLORMAP), 1u);
    // An entry in the middle: the later ones move down.
    const std::string third = entry(3).name;
    // The name of entry 3 was copied beforehand, as the entries shift: what was at 3 is now found
    // at 2.
    run(grDeleteColor, ints({2}));
    EXPECT_EQ(entry(2).name, third);
    // Out of range, and the map's only colour: nothing.
    mapOf(1);
    // With one colour in the map, -1 and 5 are out of range, while 0 is a valid index that is
    // refused because the map would become empty.
    for (long bad : {-1L, 5L, 0L}) run(grDeleteColor, ints({bad}));
    EXPECT_EQ(count(), 1);
}

TEST_F(ColorMapBuiltins, EditColorSetsTheEntryAndClearsItsValue) {
    thing* t = filled(4);
    gfx->cmaps[0].entries[4].value = 1234;
    // Adding the rectangle may have left an undo kind of its own; clearing it makes the later
    // check speak for the edit alone.
    setUndo(gfx, 0, 0);
    EXPECT_EQ(run(grEditColor,
                  arr({num(4), num(1), num(2), num(3), num(260), num(255), num(-1), num(0), str("Mine")})),
              "");
    EXPECT_STREQ(entry(4).name, "Mine");
    // A value stored earlier does not survive an edit. The transparency flag is stored as 1,
    // although 255 and -1 were passed, and black 260 keeps its low byte, 4.
    EXPECT_EQ(entry(4).value, 0u);
    EXPECT_EQ(entry(4).transparent, 1u);
    EXPECT_EQ(entry(4).cyan, 1);
    EXPECT_EQ(entry(4).black, 4);  // a byte
    EXPECT_EQ(gfx->undoKind, UNDO_CMAP_MODIFY);
    EXPECT_EQ(t->attr.fillFg, 4);
    // Without a name the entry keeps its own; an index outside the map changes nothing.
    run(grEditColor, ints({4, 9, 9, 9, 9}));
    EXPECT_STREQ(entry(4).name, "Mine");
    EXPECT_EQ(entry(4).cyan, 9);
    EXPECT_EQ(entry(4).transparent, 0u);
    run(grEditColor,
        arr({num(count()), num(1), num(1), num(1), num(1), nullptr, nullptr, nullptr, str("x")}));
    // The index was count(), one past the end. The name not being found shows that no entry was
    // changed or appended.
    EXPECT_EQ(getColormapEntryByName(gfx, 0, "x"), -1);
}

TEST_F(ColorMapBuiltins, NewColorAppendsUnderAUniqueName) {
    const int n = count();
    const std::string taken = entry(0).name;
    // The requested name already belongs to entry 0, so the new entry must get a different one.
    // Components wrap at 256: 256 becomes 0 and -1 becomes 255.
    run(grNewColor, arr({num(256), num(-1), num(3), num(4), nullptr, num(1), nullptr, str(taken.c_str())}));
    ASSERT_EQ(count(), n + 1);
    const CmapEntry& e = entry(n);
    EXPECT_NE(std::string(e.name), taken);
    EXPECT_EQ(e.cyan, 0);  // modulo 256
    EXPECT_EQ(e.magenta, 255);
    EXPECT_EQ(e.transparent, 1u);
    EXPECT_EQ(gfx->undoKind, UNDO_CMAP_MODIFY);
    // A name of any length is kept within its bound.
    run(grNewColor, arr({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         str(std::string(5000, 'n').c_str())}));
    EXPECT_LE(std::string(entry(n + 1).name).size(), 1100u);
    // In the pixel editor: nothing, and no undo.
    setUndo(gfx, 0, 0);
    gfx->modeFlags |= MF_PIXEL_EDIT;
    run(grNewColor, ints({1, 2, 3, 4}));
    gfx->modeFlags &= ~MF_PIXEL_EDIT;
    // The two additions made before pixel editing are the only ones counted.
    EXPECT_EQ(count(), n + 2);
    EXPECT_EQ(gfx->undoKind, 0);
}

TEST_F(ColorMapBuiltins, LoadColormapFileTakesTheFilesMap) {
    char dir[] = "/tmp/cmapbXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // Each file gets the same header, page and end line, so the colour map lines are all that
    // differs.
    auto write = [&](const char* name, const std::string& body) {
        std::string p = std::string(dir) + "/" + name;
        FILE* f = std::fopen(p.c_str(), "w");
        std::fputs(("*START GRAPHICS VERSION=210\n" + body + "page\n*END GRAPHICS\n").c_str(), f);
        std::fclose(f);
        return p;
    };
    // Names are written as hex words: "Teal", "Plum".
    const std::string two =
        write("two.gtx", "cmap 0 2\ncolor 0 0 200 0 0 0 =5465616c\ncolor 0 1 0 90 0 0 =506c756d\n");
    const std::string none = write("none.gtx", "cmap 0 0\n");
    // Index 20 lies far beyond the two colours of the file, so after loading it must become 1, the
    // last one.
    thing* t = filled(20);
    setUndo(gfx, 0, 0);
    const int n = count();
    // The file is read by the host's converter, which works through this table; it is taken away
    // again at the end so no later test inherits it.
    kvs::setConverterExports(GEGetExportTable());

    // The file is read and checked before the document is touched: a missing file, an argument
    // that is not a string, a map without colours and an overlong path each give an error and
    // leave the map as it was.
    EXPECT_NE(run(grLoadColormapFile, arr({str((std::string(dir) + "/missing.gtx").c_str())})), "");
    EXPECT_EQ(count(), n);
    EXPECT_EQ(gfx->undoKind, 0);
    EXPECT_EQ(run(grLoadColormapFile, ints({3})), catalogue(GE_MSG_NOT_GRAPHICS));
    EXPECT_NE(run(grLoadColormapFile, arr({str(none.c_str())})), "");
    EXPECT_EQ(count(), n);
    EXPECT_NE(run(grLoadColormapFile, arr({str(std::string(2000, 'p').c_str())})), "");

    EXPECT_EQ(run(grLoadColormapFile, arr({str(two.c_str())})), "");
    ASSERT_EQ(count(), 2);
    EXPECT_STREQ(entry(0).name, "Teal");
    EXPECT_EQ(entry(1).transparent, 1u);
    EXPECT_EQ(t->attr.fillFg, 1);
    EXPECT_EQ(gfx->undoKind, UNDO_CMAP_MODIFY);
    // An image document keeps its map.
    gfx->docKind = DOC_IMAGE;
    mapOf(3);
    // The image document is left alone without an error: the text is empty although nothing was
    // loaded.
    EXPECT_EQ(run(grLoadColormapFile, arr({str(two.c_str())})), "");
    EXPECT_EQ(count(), 3);
    for (const std::string& p : {two, none}) std::remove(p.c_str());
    rmdir(dir);
    kvs::setConverterExports(nullptr);
}

TEST_F(ColorMapBuiltins, SetColorMapMakesEntriesFromTheList) {
    DataPtr colors = arr({color(1, 2, 3, 300, "Sky"),
                          arr({num(9), num(9), num(9), num(9), num(1), num(0x7FFFFFFF)}),  // six elements
                          arr({num(1), num(1), num(1), num(1), num(1), num(-1), num(5)}),  // a number as name
                          num(4)});
    // An element that is not an array, or has fewer than seven elements, becomes "Default White"
    // with none of its numbers used. One whose name is not a string keeps its numbers and is
    // called "Unknown Color". In values the top bit is dropped, so -1 is stored as 7FFFFFFF.
    EXPECT_EQ(run(grSetColorMap, arr({colors})), "");
    ASSERT_EQ(count(), 4);
    EXPECT_STREQ(entry(0).name, "Sky");
    EXPECT_EQ(entry(0).black, 300 & 0xFF);
    for (int i : {1, 3}) {
        EXPECT_STREQ(entry(i).name, "Default White");
        EXPECT_EQ(entry(i).cyan + entry(i).black + entry(i).transparent + entry(i).value, 0u);
    }
    EXPECT_STREQ(entry(2).name, "Unknown Color");
    EXPECT_EQ(entry(2).transparent, 1u);
    EXPECT_EQ(entry(2).value, 0x7FFFFFFFu);
    // The attributes notice follows the colour map's.
    const auto& calls = kvs::callsOf<kvs::TmPokeDialogsCall>();
    // The size is checked first because the next line reads the last call but one.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].code, POKE_COLORMAP);
    EXPECT_EQ(calls.back().code, POKE_ATTRIBUTES);
}

TEST_F(ColorMapBuiltins, SetColorMapRemapsOrClampsEveryReference) {
    mapOf(3);
    thing* a = filled(0);
    thing* b = filled(1);
    thing* c = filled(2);
    DataPtr three = arr({color(0, 0, 0, 0, "x"), color(0, 0, 0, 0, "y"), color(0, 0, 0, 0, "z")});
    // The table is indexed by the old colour and gives the new one: 0 goes to 2, 1 to 0 and 2 to
    // 1.
    EXPECT_EQ(run(grSetColorMap, arr({three, ints({2, 0, 1})})), "");
    EXPECT_EQ(a->attr.fillFg, 2);
    EXPECT_EQ(b->attr.fillFg, 0);
    EXPECT_EQ(c->attr.fillFg, 1);
    // Beyond the new map: its last colour; negative: colour 0.
    three = arr({color(0, 0, 0, 0, "x"), color(0, 0, 0, 0, "y"), color(0, 0, 0, 0, "z")});
    // The rectangles now stand at 2, 0 and 1. The first reads table[2] = 1, the second table[0] =
    // 7, cut to the last colour 2, and the third table[1] = -3, raised to 0.
    EXPECT_EQ(run(grSetColorMap, arr({three, ints({7, -3, 1})})), "");
    EXPECT_EQ(a->attr.fillFg, 1);
    EXPECT_EQ(b->attr.fillFg, 2);
    EXPECT_EQ(c->attr.fillFg, 0);

    // Ten colours to four without a table: 4..9 become 3.
    mapOf(10);
    std::vector<thing*> users;
    for (int i = 0; i < 10; ++i) users.push_back(filled(i));
    DataPtr four =
        arr({color(0, 0, 0, 0, "a"), color(0, 0, 0, 0, "b"), color(0, 0, 0, 0, "c"), color(0, 0, 0, 0, "d")});
    EXPECT_EQ(run(grSetColorMap, arr({four})), "");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(users[i]->attr.fillFg, i < 4 ? i : 3) << i;
}

TEST_F(ColorMapBuiltins, SetColorMapRefusesAndKeepsTheMap) {
    // The loop includes 65536, so the list has 65537 elements, one more than allowed.
    auto tooMany = [] {
        DataPtr a = KvMakeArray(0);
        for (long i = 0; i <= 65536; ++i) a = KvAddIntToArray(a, i, 0);
        return a;
    };
    mapOf(3);
    const std::string mismatch = "Remap table does not match colormap.";
    struct Case {
        DataPtr arg;
        std::string error;
    } cases[] = {
        {arr({arr({color(0, 0, 0, 0, "x")}), ints({0, 0})}), mismatch},
        {arr({arr({color(0, 0, 0, 0, "x")}), num(1)}), mismatch},
        {arr({KvMakeArray(0)}), "The colormap needs at least one color."},
        {arr({num(3)}), "The colormap needs at least one color."},
        {nullptr, "The colormap needs at least one color."},
        // A longer map could be saved but never opened again: the document reader refuses it.
        {arr({tooMany()}), "The colormap holds at most 65536 colors."},
    };
    // The table of two fits neither the three old colours nor the single new one, and a bare
    // number is no table. Every refusal must come before the old map is given up, so it is checked
    // again after each case.
    for (Case& c : cases) {
        EXPECT_EQ(run(grSetColorMap, c.arg), c.error);
        ASSERT_EQ(count(), 3);
        EXPECT_STREQ(entry(0).name, "c0");
    }
}

}  // namespace
