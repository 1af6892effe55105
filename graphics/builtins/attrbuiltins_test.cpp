/*
 * Runs the attribute builtins on a small document and checks what they leave behind: the
 * attributes of the marked rectangles, the undo kind, the dialog pokes and the list of user fills.
 * A test marks its things, builds the macro argument with attrs, strs or ints, and calls the
 * handler through run, which gives back the error text, empty on success. Handlers that answer
 * leave their array in result, which the next checks read. Recorded toolkit calls pile up until
 * cleared, so a test that compares poke codes has to know what was recorded before its handler
 * ran.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "commands/setattr.h"
#include "commands/undo.h"
#include "core/attrarrays.h"
#include "core/memory.h"
#include "core/setattr.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/texts.h"
#include "msgids.h"
#include "pixel/pixed.h"

namespace {

class AttrBuiltins : public HandlerDoc {
protected:
    void SetUp() override {
        HandlerDoc::SetUp();
        // Attribute arrays name colours by text, so the map entries need known names: the pixel
        // editor test passes "Blue" and expects C_BLUE.
        const char* names[] = {"White", "Black", "Red", "Blue"};
        for (int i = 0; i < 4; ++i) {
            // A reference to the entry's pointer, so the new string lands in the colour map itself
            // once the old one is freed.
            char*& n = gfx->cmaps[0].entries[i].name;
            gfree(gfx, n);
            n = static_cast<char*>(gloc(gfx, std::strlen(names[i]) + 1));
            std::strcpy(n, names[i]);
        }
    }
    // Adds a solid square 100 units wide and marks it; x0 of 0 and 200 gives two that do not
    // overlap. Call markPart just once for a thing, since a second call takes the mark off again.
    thing* marked(int x0, int fill) {
        thing* t = add(boxThing(RECT, x0, 0, x0 + 100, 100));
        solid(t, fill);
        markPart(gfx, t, 1, 0);
        return t;
    }
    // An attribute array whose group g is sub (the others null).
    static DataPtr attrs(int g = -1, DataPtr sub = nullptr) {
        DataPtr a = KvMakeArray(0);
        // The default g of -1 matches no index, so every group is null. Each add returns the array
        // to go on with, hence the reassignment.
        for (int i = 0; i < GR_ATTR_COUNT; ++i)
            a = i == g ? KvAddArrayToArray(a, i, sub) : KvAddDataToArray(a, i, KvMakeNullData());
        return a;
    }
    // A user fill of that name, 8 by 8 one-bit pixels.
    void userFill(const char* name) {
        // The list may move when it grows, so the reference to the new record is taken only
        // afterwards. Fills are numbered by order of creation: the first is at position 0, the
        // second at 1.
        gfx->fills = static_cast<UDFill*>(regloc(gfx, gfx->fills, sizeof(UDFill) * (gfx->nfills + 1)));
        UDFill& f = gfx->fills[gfx->nfills++];
        std::memset(&f, 0, sizeof f);
        f.width = f.height = 8;
        f.nameLength = static_cast<int>(std::strlen(name));
        f.name = static_cast<UDChar*>(gloc(gfx, 2 * (f.nameLength + 1)));
        // Runs up to and including nameLength to copy the terminator too. The cast keeps
        // characters above 127 from widening to negative values.
        for (int i = 0; i <= f.nameLength; ++i) f.name[i] = static_cast<unsigned char>(name[i]);
        f.bitmap = static_cast<uint8_t*>(gloc(gfx, 16));
        std::memset(f.bitmap, 0xaa, 16);
    }
    // The codes in the order they were poked, so comparing the vector checks order and count as
    // well as content.
    std::vector<long> pokeCodes() const {
        std::vector<long> v;
        for (const auto& c : kvs::callsOf<kvs::TmPokeDialogsCall>()) v.push_back(c.code);
        return v;
    }
    std::string str(long i) const {
        DataPtr e = KvArrayElement(result, i);
        return e && KvIsString(e) ? KvStrPtrFromDataPtr(e) : "<none>";
    }
};

TEST_F(AttrBuiltins, SevenNullGroupsRecordOneUndoAndOneRepaintAndChangeNothing) {
    openWindow();
    thing* a = marked(0, C_RED);
    thing* b = marked(200, C_BLUE);
    // Whole copies, so the later memcmp notices a change in any word, not just in the fill.
    const Attr before[2] = {a->attr, b->attr};
    // Drops the calls made while opening the window and marking; what is left at the end comes
    // from grSetAtts alone.
    kvs::clearToolkitCalls();
    EXPECT_EQ(run(grSetAtts, attrs()), "");
    EXPECT_EQ(gfx->undoKind, UNDO_ATTR_CHANGE);
    EXPECT_EQ(geLastAttrApply().repaints, 1);
    EXPECT_EQ(std::memcmp(&a->attr, &before[0], sizeof(Attr)), 0);
    EXPECT_EQ(std::memcmp(&b->attr, &before[1], sizeof(Attr)), 0);
    EXPECT_EQ(pokeCodes(), std::vector<long>{POKE_ATTRIBUTES});
}

TEST_F(AttrBuiltins, AnArgumentThatIsNoArrayOrHoldsARefusedElementChangesNothing) {
    thing* a = marked(0, C_RED);
    const Attr before = a->attr;
    // In the last case "dashed" is refused while "Blue" is a valid foreground. Applying group by
    // group could turn the rectangle blue before the error came up; checking the whole array first
    // leaves it red.
    struct Case {
        DataPtr arg;
        std::string error;
    } cases[] = {
        {nullptr, catalogue(GE_MSG_NOT_AN_ARRAY)},
        {KvMakeIntData(3), catalogue(GE_MSG_NOT_AN_ARRAY)},
        // A good fill next to a bad line style: neither is applied.
        {KvAddArrayToArray(attrs(GR_ATTR_LINE, strs({"dashed"})), GR_ATTR_BACKFILL, strs({nullptr, "Blue"})),
         "LINE STYLE: not a number"},
    };
    for (Case& c : cases) {
        EXPECT_EQ(run(grSetAtts, c.arg), c.error);
        EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);
        EXPECT_EQ(std::memcmp(&a->attr, &before, sizeof(Attr)), 0);
    }
    // Covers all three calls together, as nothing clears the record between them: each error
    // returns ahead of the poke.
    EXPECT_TRUE(pokeCodes().empty());
}

TEST_F(AttrBuiltins, ThePixelEditorTakesOnlyTheFillColoursGiven) {
    // Lives on the stack, so gfx has to let go of it before the test ends.
    PixedState px{};
    px.fgColor = C_BLACK;
    px.bgColor = C_WHITE;
    // The edited image is a colour one, so a change of the pen's colours leaves its cells alone.
    px.image = add(boxThing(IMAGE, 500, 0, 600, 100));
    ASSERT_NE(pxImage(&px), nullptr);
    px.flags |= PXF_COLOR;
    gfx->pixed = &px;
    gfx->modeFlags |= MF_PIXEL_EDIT;
    thing* a = marked(0, C_RED);
    const Attr before = a->attr;
    // Element 2 of the fill group is the background. The nulls before it are dropped, so only
    // A0_FILL_BG is set and the foreground stays black. The shadow group is valid, but the pixel
    // branch hands on nothing except the two fill colours.
    DataPtr arg = attrs(GR_ATTR_BACKFILL, strs({nullptr, nullptr, "Blue"}));
    arg = KvAddArrayToArray(arg, GR_ATTR_SHADOW, strs({"background drop", "Red"}));
    EXPECT_EQ(run(grSetAtts, arg), "");
    EXPECT_EQ(px.fgColor, C_BLACK);
    EXPECT_EQ(px.bgColor, C_BLUE);
    EXPECT_EQ(std::memcmp(&a->attr, &before, sizeof(Attr)), 0);
    EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);

    // Read back: the two colours and nothing else.
    EXPECT_EQ(run(grGetAtts), "");
    Attr got{};
    extractAttributeFromORNArray(gfx, &got, result);
    // The masks say which words the array carried, so equality here proves that no other attribute
    // was reported.
    EXPECT_EQ(got.mask0, A0_FILL_FG | A0_FILL_BG);
    EXPECT_EQ(got.mask1, 0u);
    EXPECT_EQ(got.fillFg, C_BLACK);
    EXPECT_EQ(got.fillBg, C_BLUE);
    gfx->modeFlags &= ~MF_PIXEL_EDIT;
    gfx->pixed = nullptr;
}

TEST_F(AttrBuiltins, TheCommonAttributesLeaveOutAFillColourTheMarkedThingsDoNotShare) {
    // The two differ in foreground only. Their common style and background are still reported,
    // while the mask bit of the foreground stays clear.
    marked(0, C_RED);
    marked(200, C_BLUE);
    EXPECT_EQ(run(grGetAtts), "");
    Attr got{};
    extractAttributeFromORNArray(gfx, &got, result);
    EXPECT_FALSE(got.mask0 & A0_FILL_FG);
    EXPECT_TRUE(got.mask0 & A0_FILL_BG);
    EXPECT_EQ(got.fillBg, C_WHITE);
    EXPECT_EQ(got.fillStyle, 5);
}

TEST_F(AttrBuiltins, PatternGradientAndPercentFillsSetTheirStyleOnTheFillOrTheLineFill) {
    // The gradient kind is clamped to 0 to 2 and then raised by 2: 7 becomes 2 and gives style 4,
    // -3 becomes 0 and gives style 2, and a null argument reads as kind 0 on the fill. For the
    // percentage any nonzero first word means the line fill, as the 3 shows.
    struct Case {
        Handler h;
        DataPtr arg;
        bool line;
        int style, index;  // index -1: the index word is not touched
    } cases[] = {
        {grSetGradient, ints({0, 7}), false, 4, -1},         {grSetGradient, ints({0, -3}), false, 2, -1},
        {grSetGradient, ints({1, 1, 9, 9, 9}), true, 3, -1}, {grSetGradient, nullptr, false, 2, -1},
        {grSetIndexedFill, ints({0, 7}), false, 0, 7},       {grSetIndexedFill, ints({1, 12}), true, 0, 12},
        {grSetPercentFill, ints({0, 50}), false, 5, 50},     {grSetPercentFill, ints({3, 25}), true, 5, 25},
    };
    for (Case& c : cases) {
        thing* t = marked(0, C_RED);
        kvs::clearToolkitCalls();
        EXPECT_EQ(run(c.h, c.arg), "");
        const int style = c.line ? t->attr.lineFillStyle : t->attr.fillStyle;
        const int index = c.line ? t->attr.lineFillIndex : t->attr.fillIndex;
        EXPECT_EQ(style, c.style);
        // Gradients set the style word alone, so the index is still the 1000 the thing had before.
        EXPECT_EQ(index, c.index < 0 ? 1000 : c.index);
        // The other fill keeps its solid tint.
        EXPECT_EQ(c.line ? t->attr.fillStyle : t->attr.lineFillStyle, 5);
        EXPECT_EQ(t->attr.fillFg, C_RED);
        EXPECT_EQ(gfx->undoKind, UNDO_ATTR_CHANGE);
        EXPECT_EQ(pokeCodes(), std::vector<long>{POKE_ATTRIBUTES});
        // A mark left over would draw this rectangle into the next case's change.
        unMarkAll(gfx);
    }
    // Without the pattern number or the percentage nothing is set.
    thing* t = marked(0, C_RED);
    // The loop leaves UNDO_ATTR_CHANGE behind; without this reset the last check could not tell
    // whether the two calls recorded anything.
    setUndo(gfx, UNDO_NOTHING, 0);
    EXPECT_EQ(run(grSetIndexedFill, ints({0})), "");
    EXPECT_EQ(run(grSetPercentFill, ints({0})), "");
    EXPECT_EQ(t->attr.fillStyle, 5);
    EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);
}

TEST_F(AttrBuiltins, ABitmapFillIsFoundByNameAndAppliedOnlyToTargetsOneAndTwo) {
    userFill("Dots");
    userFill("Bricks");
    thing* t = marked(0, C_RED);
    const Attr before = t->attr;
    // Target 0, and targets outside 0 to 2 taken as 0, only look the fill up.
    for (long target : {0L, 3L, 5L, -1L}) {
        DataPtr arg = KvAddStrToArray(ints({target}), 1, "Bricks");
        EXPECT_EQ(run(grSetBitmapFill, arg), "");
        EXPECT_EQ(std::memcmp(&t->attr, &before, sizeof(Attr)), 0);
        EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);
    }
    // The index applied is the fill's position in the list: "Bricks" was added second and gives 1,
    // "Dots" gives 0. Target 2 goes to the fill, target 1 to the line fill.
    EXPECT_EQ(run(grSetBitmapFill, KvAddStrToArray(ints({2}), 1, "Bricks")), "");
    EXPECT_EQ(t->attr.fillStyle, 1);
    EXPECT_EQ(t->attr.fillIndex, 1);
    EXPECT_EQ(run(grSetBitmapFill, KvAddStrToArray(ints({1}), 1, "Dots")), "");
    EXPECT_EQ(t->attr.lineFillStyle, 1);
    EXPECT_EQ(t->attr.lineFillIndex, 0);
    EXPECT_EQ(gfx->nfills, 2);

    // Both errors return before anything is applied. A missing name ends ahead of the lookup;
    // "Waves" is not in the list and comes without a path.
    EXPECT_EQ(run(grSetBitmapFill, ints({2})), std::string(KvS(XLT("No Fillname"))));
    EXPECT_EQ(run(grSetBitmapFill, KvAddStrToArray(ints({2}), 1, "Waves")),
              std::string(KvS(XLT("Fill Not Found"))));
    EXPECT_EQ(gfx->nfills, 2);
}

TEST_F(AttrBuiltins, SetColorOutsideThePixelEditorStillMarksModifiedAndTellsTheDialogs) {
    marked(0, C_RED);
    // Cleared first, so that a set flag afterwards can only come from the handler.
    gfx->docInfo.flags &= ~DI_MODIFIED;
    EXPECT_EQ(run(grSetColor, KvAddStrToArray(ints({0}), 1, "Blue")), "");
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    EXPECT_EQ(pokeCodes(), (std::vector<long>{POKE_ATTRIBUTES, POKE_COLORMAP}));
    EXPECT_EQ(gfx->undoKind, UNDO_NOTHING);
}

TEST_F(AttrBuiltins, TheFillListIsReadRenamedAndShortenedByPosition) {
    userFill("Dots");
    userFill("Bricks");
    EXPECT_EQ(run(grGetNumFills), "");
    EXPECT_EQ(ints(), std::vector<long>{2});
    // Position 2 is one past the end, and a null argument reads as -1. Neither is an error: the
    // answer is still an array of one string, an empty one.
    struct Case {
        DataPtr arg;
        const char* name;
    } cases[] = {{ints({1}), "Bricks"}, {ints({2}), ""}, {ints({-1}), ""}, {nullptr, ""}};
    for (Case& c : cases) {
        EXPECT_EQ(run(grGetFillName, c.arg), "");
        ASSERT_EQ(KvArraySize(result), 1);
        EXPECT_EQ(str(0), c.name);
    }
    EXPECT_EQ(run(grRenameFill, KvAddStrToArray(ints({0}), 1, "Spots")), "");
    EXPECT_EQ(run(grGetFillName, ints({0})), "");
    EXPECT_EQ(str(0), "Spots");
    // A position outside the list removes nothing. Removing position 0 moves "Bricks" down into
    // it, so positions read earlier no longer hold after a removal.
    EXPECT_EQ(run(grDestroyFill, ints({5})), "");
    EXPECT_EQ(gfx->nfills, 2);
    EXPECT_EQ(run(grDestroyFill, ints({0})), "");
    EXPECT_EQ(gfx->nfills, 1);
    EXPECT_EQ(run(grGetFillName, ints({0})), "");
    EXPECT_EQ(str(0), "Bricks");
}

TEST_F(AttrBuiltins, TheDropperCarriesTheAttributesOfOneSelectionToAnother) {
    thing* a = marked(0, C_RED);
    // A value other than a fill word, to show that the dropper carries the whole set.
    a->attr.lineWeight = 42;
    EXPECT_EQ(run(grAttrToDropper), "");
    EXPECT_EQ(gfx->dropperAttr.fillFg, C_RED);
    // Without this the first rectangle would still be marked and take part in the apply below.
    unMarkAll(gfx);
    thing* b = marked(200, C_BLUE);
    EXPECT_EQ(run(grAttrFromDropper), "");
    EXPECT_EQ(b->attr.fillFg, C_RED);
    EXPECT_EQ(b->attr.lineWeight, 42);
    EXPECT_EQ(a->attr.fillFg, C_RED);
    EXPECT_EQ(gfx->undoKind, UNDO_ATTR_CHANGE);
    EXPECT_EQ(gfx->dropperAttr.fillFg, C_RED);
}

}  // namespace
