#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "builtins/buildrecords.h"
#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "commands/commands.h"
#include "core/attrarrays.h"
#include "core/colormaps.h"
#include "core/context.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/task_testing.h"
#include "core/things.h"
#include "core/toolcodes.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/insets.h"
#include "pages/pagelist.h"
#include "pages/templates.h"
#include "pages/textthings.h"
#include "pixel/pixel.h"

namespace {

class BuildBuiltins : public PresentationDoc {
protected:
    void SetUp() override {
        PresentationDoc::SetUp();
        while (gfx->pageCount < 3) gAppendPage(gfx);
    }
    thing* ph(int j, int slot) {
        thing* t = makeThing(gfx, PLACEHOLDER, &gfx->newAttr);
        auto* d = static_cast<PlaceholderData*>(t->data);
        d->kind = 2;
        d->slot = slot;
        d->prect = GRect{1000, 1000 * (slot + 1), 9000, 1000 * (slot + 1) + 800};
        // One paragraph: one build step.
        d->content = makeThing(gfx, TEXTBOX, &gfx->newAttr);
        addStrToTextBox(gfx, d->content, textOfBytes(gfx, "point"), -1);
        t->box = d->prect;
        addToPage(gfx, &gfx->pages[j], t, -1);
        return t;
    }
    // [[-, on, v1, v2, v3], whole, page]
    static DataPtr setArgs(long v1, long whole, long pg) {
        DataPtr info = KvAddIntToArray(KvMakeArray(0), 1, -1);
        info = KvAddIntToArray(info, 2, v1);
        DataPtr a = KvAddArrayToArray(KvMakeArray(0), 0, info);
        a = KvAddIntToArray(a, 1, whole);
        return KvAddIntToArray(a, 2, pg);
    }
    // Build value 1 of element 0 of the result, -1 when it is unset.
    long value1() {
        DataPtr info = KvArrayElement(result, 0);
        DataPtr v = info ? KvArrayElement(info, 2) : nullptr;
        return v ? KvIntFromDataPtr(v) : -1;
    }
    static DataPtr getArgs(long whole, long pg, long step = -99) {
        DataPtr a = KvAddIntToArray(KvMakeArray(0), 0, whole);
        a = KvAddIntToArray(a, 1, pg);
        return step == -99 ? a : KvAddIntToArray(a, 2, step);
    }
};

TEST_F(BuildBuiltins, AWholeSlideBuildsEveryPlaceholderInOrder) {
    thing* a = ph(0, 0);
    thing* b = ph(0, 3);
    EXPECT_EQ(run(grSetBuildInfo, setArgs(7, 1, 0)), "");  // page 0 is page 1
    page& pg = gfx->pages[0];
    EXPECT_TRUE(pg.flags & PAGE_BUILDS);
    EXPECT_EQ(pg.buildSettings.rule, 7);
    for (thing* t : {a, b}) {
        auto* d = static_cast<PlaceholderData*>(t->data);
        ASSERT_NE(d->build, nullptr);
        EXPECT_TRUE(d->pflags & 0x4);
        EXPECT_EQ(d->build->rule, 7);
    }
    EXPECT_EQ(static_cast<PlaceholderData*>(b->data)->build->sequence, 1);
    EXPECT_EQ(run(grGetNumOfBuildObjs, ints({1})), "");
    EXPECT_EQ(KvIntFromDataPtr(result), 2);
    // Whole: the page's record, build values 1-3 since the slide has one setting.
    EXPECT_EQ(run(grGetBuildInfo, getArgs(1, 0)), "");
    ASSERT_EQ(KvArraySize(result), 1);
    EXPECT_EQ(value1(), 7);
    // Step 0 reads step 1: the first placeholder, given its own setting while marked.
    markPart(gfx, a, 1, 0);
    EXPECT_EQ(run(grSetBuildInfo, setArgs(11, 0, 1)), "");
    markPart(gfx, a, 1, 0);
    EXPECT_EQ(static_cast<PlaceholderData*>(b->data)->build->rule, 7);
    EXPECT_EQ(run(grGetBuildInfo, getArgs(0, 1, 0)), "");
    EXPECT_EQ(value1(), 11);
}

TEST_F(BuildBuiltins, PagesAreClampedAndAnUnbuiltPageReadsItsDefaults) {
    EXPECT_EQ(run(grGetBuildInfo, getArgs(1, 99)), "");
    ASSERT_EQ(KvArraySize(result), 1);
    EXPECT_EQ(value1(), -1);  // not one setting for the slide: values 1-3 unset
    // Whole-slide settings given as a macro gives them (page 99 is page 3, page 0 page 1).
    EXPECT_EQ(run(grSetBuildInfo, setArgs(5, 1, 99)), "");
    EXPECT_TRUE(gfx->pages[2].flags & PAGE_BUILDS);
    EXPECT_EQ(run(grGetBuildInfo, getArgs(1, 99)), "");
    EXPECT_EQ(value1(), 5);
    EXPECT_EQ(run(grSetBuildInfo, setArgs(4, 1, 0)), "");
    EXPECT_EQ(run(grGetBuildInfo, getArgs(1, 0)), "");
    EXPECT_EQ(value1(), 4);
    EXPECT_EQ(run(grGetBuildInfo, getArgs(0, 1)), "");  // nothing marked: the page, not full
    EXPECT_EQ(value1(), -1);
    EXPECT_EQ(run(grGetNumOfBuildLevels, ints({2})), "");
    EXPECT_EQ(KvIntFromDataPtr(result), 0);
    ph(1, 0);
    ph(1, 3);
    EXPECT_EQ(run(grSetBuildInfo, setArgs(1, 1, 2)), "");
    EXPECT_EQ(run(grGetNumOfBuildLevels, ints({2})), "");
    EXPECT_EQ(KvIntFromDataPtr(result), 2);
}

TEST_F(BuildBuiltins, TheMarkedPlaceholderAloneGetsOrLosesItsBuild) {
    thing* a = ph(0, 3);
    markPart(gfx, a, 1, 0);
    ASSERT_EQ(gfx->markCounts[MC_PLACEHOLDER], 1);
    EXPECT_EQ(run(grSetBuildInfo, setArgs(9, 0, 1)), "");
    auto* d = static_cast<PlaceholderData*>(a->data);
    ASSERT_NE(d->build, nullptr);
    EXPECT_TRUE(d->pflags & 0x4);
    EXPECT_EQ(d->build->rule, 9);
    EXPECT_EQ(run(grGetBuildInfo, getArgs(0, 1)), "");
    EXPECT_EQ(value1(), 9);
    EXPECT_EQ(run(grSetBuildInfo, ints({5, 0})), "");  // not a build array: the build goes
    EXPECT_EQ(d->build, nullptr);
    EXPECT_FALSE(d->pflags & 0x4);
}

// Element i of an array as text: the integer, the quoted string, or "-" when unset.
std::string elem(DataPtr a, long i) {
    DataPtr v = a ? KvArrayElement(a, i) : nullptr;
    if (!v || KvIsNull(v)) return "-";
    if (KvIsString(v)) return std::string("\"") + KvStrPtrFromDataPtr(v) + "\"";
    return std::to_string(KvIntFromDataPtr(v));
}

std::string elems(DataPtr a) {
    std::string r;
    for (long i = 0; a && i < KvArraySize(a); ++i) r += (i ? " " : "") + elem(a, i);
    return r;
}

// [[elements...], page], the form of the transition and page-sound setters
DataPtr transitionArgs(DataPtr elements, long pg) {
    return KvAddIntToArray(KvAddArrayToArray(KvMakeArray(0), 0, elements), 1, pg);
}

TEST_F(BuildBuiltins, SlideTransitionsAreSetFieldByFieldAndReadBack) {
    page& pg = gfx->pages[1];
    // Kind 3 and flag B, set as a macro sets them.
    DataPtr first = KvAddDataToArray(KvMakeArray(0), 0, createTransForORN(3));
    first = KvAddIntToArray(first, 7, 1);
    ASSERT_EQ(run(grSetSlideTransition, transitionArgs(first, 2)), "");
    ASSERT_EQ(pg.transEffect, 3);
    ASSERT_TRUE(pg.flags & PAGE_TRANSITION_OPTION);
    ASSERT_EQ(run(grHitModify, ints({0})), "");
    // [[null, 5, -1, 1, 2, 3, 250], 2]: 250 is out of range; the kind and flag B stay.
    DataPtr t = KvAddDataToArray(KvMakeArray(0), 0, KvMakeNullData());
    const long given[] = {5, -1, 1, 2, 3, 250};
    for (long i = 1; i < 7; ++i) t = KvAddIntToArray(t, i, given[i - 1]);
    EXPECT_EQ(run(grSetSlideTransition, transitionArgs(t, 2)), "");
    EXPECT_EQ(pg.transEffect, 3);
    EXPECT_EQ(pg.transValue, 5);
    EXPECT_TRUE(pg.flags & PAGE_BUILDS);
    EXPECT_EQ(pg.advanceValue, 1);
    EXPECT_TRUE(pg.flags & PAGE_TRANSITION_OPTION);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    // A named transition, value 2 in range, and element 7 first as a string (ignored), then 0.
    t = KvAddStrToArray(KvMakeArray(0), 0, "dissolve");
    t = KvAddIntToArray(t, 2, 0);
    t = KvAddIntToArray(t, 6, 100);
    DataPtr s = KvAddStrToArray(KvCopyData(t), 7, "0");
    EXPECT_EQ(run(grSetSlideTransition, transitionArgs(s, 2)), "");
    EXPECT_TRUE(pg.flags & PAGE_TRANSITION_OPTION);
    EXPECT_EQ(pg.transEffect, 2);
    EXPECT_FALSE(pg.flags & PAGE_BUILDS);
    EXPECT_EQ(pg.advanceValue, 100);
    t = KvAddIntToArray(t, 7, 0);
    EXPECT_EQ(run(grSetSlideTransition, transitionArgs(t, 2)), "");
    EXPECT_FALSE(pg.flags & PAGE_TRANSITION_OPTION);
    // An unknown name leaves the kind; a non-array changes nothing.
    EXPECT_EQ(run(grSetSlideTransition, transitionArgs(KvAddStrToArray(KvMakeArray(0), 0, "Dissolve"), 2)),
              "");
    EXPECT_EQ(pg.transEffect, 2);
    EXPECT_EQ(run(grSetSlideTransition, ints({7, 2})), "");
    EXPECT_EQ(pg.transEffect, 2);
    EXPECT_EQ(run(grGetSlideTransition, ints({2})), "");
    EXPECT_EQ(elems(result), "\"dissolve\" 5 0 - - - 100 0");
    // Page 99 of 3 reads page 3; a code without a name (one only a stored document gives, so
    // written here) reads back as the integer.
    gfx->pages[2].transEffect = 77;
    gfx->pages[2].flags |= PAGE_BUILDS;
    EXPECT_EQ(run(grGetSlideTransition, ints({99})), "");
    ASSERT_EQ(KvArraySize(result), 8);
    EXPECT_EQ(elem(result, 0), "77");
    EXPECT_EQ(elem(result, 2), "-1");
}

TEST_F(BuildBuiltins, TransitionNamesAndCodesConvertIntoEachOther) {
    for (int code = -1; code < 15; ++code) {
        DataPtr v = createTransForORN(code);
        int back = -99;
        EXPECT_EQ(extractTransFromORN(v, &back), 0) << code;
        EXPECT_EQ(back, code);
        KvFreeData(v);
    }
    int code = 5;
    for (DataPtr v : {KvMakeStrData(-1, "fade"), KvMakeStrData(-1, ""), KvMakeFloatData(2.0),
                      KvMakeNullData(), KvMakeIntData(1L << 40)}) {
        EXPECT_EQ(extractTransFromORN(v, &code), 1);
        KvFreeData(v);
    }
    EXPECT_EQ(code, 5);
}

TEST_F(BuildBuiltins, ABuildRecordReadsAndWritesEveryElement) {
    // The dim colour is read by the entry's name and written as getColorNameFromIndex names it.
    int map = 0;
    get_cmap_id(gfx, &map);
    const int index = 2;
    CmapEntry* named = geCmapEntryAt(gfx, map, index);
    ASSERT_NE(named, nullptr);
    gfree(gfx, named->name);
    named->name = geDupStr(gfx, "Dusk Blue");
    const CmapEntry* entry = geCmapEntryAt(gfx, map, index);
    char* colour = getColorNameFromIndex(gfx, index, 0);
    ASSERT_NE(colour, nullptr);
    DataPtr a = KvAddStrToArray(KvMakeArray(0), 0, "wipe up");
    for (long i = 1; i <= 4; ++i) a = KvAddIntToArray(a, i, i == 1 ? 1 : i * 10);
    a = KvAddStrToArray(a, 5, "hide");
    a = KvAddStrToArray(a, 6, entry->name);
    a = KvAddIntToArray(a, 7, 70);
    a = KvAddIntToArray(a, 8, 80);
    a = KvAddIntToArray(a, 9, 1);
    a = KvAddIntToArray(a, 10, 60);
    a = KvAddStrToArray(a, 11, "/tmp/step.au");
    BuildInfo b{};
    EXPECT_EQ(grExtractBuildInfo(gfx, a, &b), 1);
    EXPECT_EQ(b.transition, 5);
    EXPECT_EQ(b.flags, 0x1 | (1 << 1));
    EXPECT_EQ(b.rule, 20);
    EXPECT_EQ(b.delay, 40);
    EXPECT_EQ(b.dimColor, index);
    EXPECT_EQ(b.audioFlags, 0x1 | (1 << 1));
    ASSERT_EQ(gfx->nlinks, 1);
    EXPECT_EQ(b.audioEntry, 1);
    DataPtr made = grCreateBuildForOrN(gfx, &b, 1);
    EXPECT_EQ(elems(made), "\"wipe up\" -1 20 30 40 \"hide\" \"" + std::string(colour) +
                               "\" 70 80 -1 60 \"/tmp/step.au\"");
    KvFreeData(made);
    // Not full: build values 1-3 unset; an embedded sound is "Not a Link"; dim mode 3 reads as 0.
    b.flags = 3 << 1;
    b.audioFlags = 2 << 1;
    made = grCreateBuildForOrN(gfx, &b, 0);
    ASSERT_EQ(KvArraySize(made), 12);
    EXPECT_EQ(elem(made, 1) + elem(made, 2) + elem(made, 3) + elem(made, 4), "0---");
    EXPECT_EQ(elem(made, 5), "\"don`t dim\"");
    EXPECT_EQ(elem(made, 11), "\"Not a Link\"");
    KvFreeData(made);
    b.audioFlags = 0;
    made = grCreateBuildForOrN(gfx, &b, 0);
    EXPECT_EQ(elem(made, 11), "-");
    KvFreeData(made);
    KvFreeData(a);
    gfree(gfx, colour);
    DataPtr notArray = KvMakeIntData(3);
    EXPECT_EQ(grExtractBuildInfo(gfx, notArray, &b), 0);
    KvFreeData(notArray);
}

TEST_F(BuildBuiltins, DimModesAreReadByExactName) {
    struct Case {
        const char* name;
        long number;
        int mode;
    } cases[] = {
        {"don`t dim", 0, 0}, {"hide", 0, 1},  {"dim", 0, 2},   {"Dim", 0, 0},    {"don't dim", 0, 0},
        {nullptr, 2, 2},     {nullptr, 1, 1}, {nullptr, 5, 0}, {nullptr, -1, 0},
    };
    for (const Case& c : cases) {
        DataPtr a = KvMakeArray(0);
        a = c.name ? KvAddStrToArray(a, 5, c.name) : KvAddIntToArray(a, 5, c.number);
        BuildInfo b{};
        b.flags = 0x1 | (2 << 1);
        EXPECT_EQ(grExtractBuildInfo(gfx, a, &b), 1);
        EXPECT_EQ((b.flags >> 1) & 3, c.mode) << (c.name ? c.name : std::to_string(c.number));
        EXPECT_EQ(b.flags & 1, 1);
        KvFreeData(a);
    }
}

TEST_F(BuildBuiltins, APathMakesAPageSoundALink) {
    // Two embedded sounds: page 1 uses the first, page 2 the second.
    gfx->embeds = static_cast<EmbedInfo*>(gloc(gfx, 2 * sizeof(EmbedInfo)));
    std::memset(gfx->embeds, 0, 2 * sizeof(EmbedInfo));
    gfx->nembeds = 2;
    gfx->pages[0].audioFlags = 0x1 | (2 << 1);
    gfx->pages[0].audioLink = 1;
    gfx->pages[0].audioVolume = 50;
    gfx->pages[1].audioFlags = 2 << 1;
    gfx->pages[1].audioLink = 2;
    EXPECT_EQ(run(grGetPageAudioInfo, ints({1})), "");
    EXPECT_EQ(elems(result), "-1 50 \"Not a Link\"");
    // An empty path, a number or a missing path change nothing about the source.
    for (DataPtr path : {KvMakeStrData(-1, ""), KvMakeIntData(4), static_cast<DataPtr>(nullptr)}) {
        DataPtr s = KvAddIntToArray(KvMakeArray(0), 0, 0);
        if (path) s = KvAddDataToArray(s, 2, path);
        EXPECT_EQ(run(grSetPageAudioInfo, transitionArgs(s, 1)), "");
        EXPECT_EQ(gfx->pages[0].audioFlags, 2u << 1);
        EXPECT_EQ(gfx->nembeds, 2);
        EXPECT_EQ(gfx->nlinks, 0);
    }
    DataPtr s = KvAddIntToArray(KvMakeArray(0), 1, 75);
    s = KvAddStrToArray(s, 2, "/tmp/bell.au");
    EXPECT_EQ(run(grSetPageAudioInfo, transitionArgs(s, 1)), "");
    EXPECT_EQ(gfx->nembeds, 1);
    EXPECT_EQ(gfx->pages[1].audioLink, 1);  // the second embed moved down
    ASSERT_EQ(gfx->nlinks, 1);
    EXPECT_EQ(gfx->pages[0].audioLink, 1);
    EXPECT_EQ(run(grGetPageAudioInfo, ints({1})), "");
    EXPECT_EQ(elems(result), "0 75 \"/tmp/bell.au\"");
    // A linked sound is renamed in its shared entry: page 3 using the same link sees the name.
    gfx->pages[2].audioFlags = 1 << 1;
    gfx->pages[2].audioLink = 1;
    s = KvAddStrToArray(KvMakeArray(0), 2, "/tmp/gong.au");
    EXPECT_EQ(run(grSetPageAudioInfo, transitionArgs(s, 1)), "");
    EXPECT_EQ(gfx->nlinks, 1);
    EXPECT_EQ(run(grGetPageAudioInfo, ints({99})), "");
    EXPECT_EQ(elem(result, 2), "\"/tmp/gong.au\"");
    // A link number naming no entry gets a new link rather than a write past the table.
    gfx->pages[2].audioLink = 9;
    s = KvAddStrToArray(KvMakeArray(0), 2, "/tmp/horn.au");
    EXPECT_EQ(run(grSetPageAudioInfo, transitionArgs(s, 3)), "");
    ASSERT_EQ(gfx->nlinks, 2);
    EXPECT_EQ(gfx->pages[2].audioLink, 2);
    EXPECT_STREQ(getNameFromLinkList(gfx, 0), "/tmp/gong.au");
}

// Every page the editor makes starts with no effect, transition value -1 and advance value 1:
// a new presentation's first page, an appended page and an inserted one.
struct NewPresentation : TaskFixture {};

TEST_F(NewPresentation, NewPagesReadBackTheDefaultTransition) {
    ASSERT_NE(makeContext(), nullptr);
    g->docKind = DOC_PRESENTATION;
    initGE(g, 1);
    grCreateTemplate(g);
    ASSERT_EQ(g->pageCount, 1);
    gAppendPage(g);
    gInsertPage(g, 1, 0, 1);
    ASSERT_EQ(g->pageCount, 3);
    const std::string none = elem(KvAddDataToArray(KvMakeArray(1), 0, createTransForORN(0)), 0);
    for (long j = 1; j <= g->pageCount; ++j) {
        SCOPED_TRACE(j);
        DataPtr arg = KvAddIntToArray(KvMakeArray(0), 0, j), result = nullptr;
        EXPECT_EQ(grGetSlideTransition(g, arg, &result), nullptr);
        KvFreeData(arg);
        ASSERT_EQ(KvArraySize(result), 8);
        EXPECT_EQ(elem(result, 0), none);
        EXPECT_EQ(elem(result, 1), "-1");
        EXPECT_EQ(elem(result, 6), "1");
        KvFreeData(result);
    }
}

}  // namespace
