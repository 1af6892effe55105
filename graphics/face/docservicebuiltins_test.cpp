/*
 * Calls the document-service handlers as a host does, with an argument array in and an error text
 * and optional result out, then checks what they changed in the graphic. Most tests use the
 * inherited run(), which works on gfx and leaves the answer in result; call() does the same for
 * another context, such as a second graphic or a pixel view. An argument is used up by its call,
 * so each case builds its own. Tables of cases often carry a before and an after state, and
 * recorded toolkit or Java messages show whether anything was drawn.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

// clang-format off
// First: it includes the message stand-in before Xlib, whose macros clash with its names.
#include "pixel/pxdraw_testing.h"
// clang-format on
#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "commands/undo.h"
#include "core/context.h"
#include "core/groups.h"
#include "core/registry.h"
#include "face/export.h"
#include "kv/data.h"
#include "kv/tasks.h"
#include "kvs_calls.h"
#include "kvs_files.h"
#include "kvs_toolkit.h"
#include "msgids.h"
#include "pages/editing_testing.h"

namespace {

namespace fs = std::filesystem;
using Handler = char* (*)(GFX*, DataPtr, DataPtr*);

// Runs a handler on any context; its error text ("" for none), the result freed unless kept.
std::string call(GFX* g, Handler h, DataPtr arg, DataPtr* kept = nullptr) {
    // Starts as null because many handlers give no result and leave it alone.
    DataPtr result = nullptr;
    char* text = h(g, arg, &result);
    // Freed only after the handler has read it. The caller must not use the argument again, which
    // is why the tests build a new one for each call.
    if (arg) KvFreeData(arg);
    if (kept)
        *kept = result;
    else
        KvFreeData(result);
    // Copied before gfree, since the handler's text belongs to the memory of the context it ran
    // on.
    std::string s = text ? text : "";
    if (text) gfree(g, text);
    return s;
}

class DocServices : public HandlerDoc {
protected:
    void SetUp() override {
        HandlerDoc::SetUp();
        // Graphics that a test registers would otherwise still be found, and counted by GrNumGFX,
        // in the next one. The registry is therefore emptied on both sides of a test.
        grResetRegistry();
    }
    void TearDown() override {
        // Unbound after each test, although only the merge test binds it, so no later test runs
        // with a leftover table.
        kvs::setConverterExports(nullptr);
        HandlerDoc::TearDown();
        grResetRegistry();
    }
    thing* rect(int x0, int y0, int x1, int y1, bool marked = false) {
        thing* t = boxThing(RECT, x0, y0, x1, y1);
        // Box and extent are set by hand to the same rectangle, so tests can compare exact
        // corners. The -1 below appends, which keeps items[] in the order of the rect() calls.
        t->extent = t->box = GRect{x0, y0, x1, y1};
        tAddToGroup(gfx, gfx->rootGroup, t, -1);
        if (marked) markPart(gfx, t, 1, 0);
        return t;
    }
    // A registered windowless graphic of the running task with a new document.
    static GFX* graphic() {
        GFX* g = nullptr;
        EXPECT_EQ(GrCreateSecondaryGFX(PELLpid(), &g), 0);
        if (g) initGE(g, 1);
        return g;
    }
    // Builds {what, graphic}, the argument of grLoadFromGfx. The graphic travels as a handle, so
    // it has to be a registered one such as graphic() makes.
    static DataPtr with(long what, GFX* g) {
        DataPtr a = KvAddIntToArray(KvMakeArray(0), 0, what);
        return g ? KvAddDataToArray(a, 1, KvMakeGFXData(g)) : a;
    }
    // Puts the path at 0 and the numbers after it: path(file, {1000, 500}) gives {file, 1000,
    // 500}. An empty list leaves the path alone in the array.
    static DataPtr path(const std::string& p, std::initializer_list<long> more = {}) {
        DataPtr a = KvAddStrToArray(KvMakeArray(0), 0, p.c_str());
        long i = 1;
        for (long n : more) a = KvAddIntToArray(a, i++, n);
        return a;
    }
    int items() { return rootData()->nitems; }
    // Counts the handle drawings recorded since the last clearToolkitCalls().
    static size_t handles() {
        size_t n = 0;
        for (const auto& c : kvs::toolkitCalls()) n += c.name == "KvDrawHandle";
        return n;
    }
};

TEST_F(DocServices, MergeFileShiftsByDyAfterDxInDotsAndSelectsWhatCame) {
    // The process id in the name keeps test runs at the same time out of each other's files.
    const fs::path dir = fs::path(kvs::tempDir()) / ("merge" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "two.gtx").string();
    FILE* f = std::fopen(file.c_str(), "w");
    std::fputs(
        "*START GRAPHICS VERSION=210\nrect 1 1000 1000 2000 2000\nrect 2 3000 1000 3500 1500\n*END "
        "GRAPHICS\n",
        f);
    std::fclose(f);
    // The merge reads the file through the host converter, whose calls back need the table bound
    // first.
    kvs::setConverterExports(GEGetExportTable());
    thing* own = rect(0, 0, 500, 500, true);

    // dx 1000 dots is one inch to the right; dy 500 moves down, never to the right.
    EXPECT_EQ(run(grMergeFile, path(file, {1000, 500})), "");
    ASSERT_EQ(items(), 3);
    EXPECT_EQ(rootData()->items[0], own);
    // The first rectangle runs from 1000 to 2000 both ways. Adding 1000 across and 500 down gives
    // 2000 to 3000 and 1500 to 2500. The second goes from (3000, 1000) to (4000, 1500) at its
    // first corner.
    EXPECT_EQ(rootData()->items[1]->box, (GRect{2000, 1500, 3000, 2500}));
    EXPECT_EQ(rootData()->items[2]->box, (GRect{4000, 1500, 4500, 2000}));
    EXPECT_TRUE(rootData()->items[1]->flags & MARKED);
    EXPECT_TRUE(rootData()->items[2]->flags & MARKED);
    EXPECT_EQ(gfx->undoKind, UNDO_APPEND);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    EXPECT_EQ(kvs::lockOwner(file), 0);  // the merged file is not held

    // Only dx given: no vertical move.
    EXPECT_EQ(run(grMergeFile, path(file, {1000})), "");
    // Merging appends again and does not replace, so the two new things follow the three already
    // there, at 3 and 4.
    ASSERT_EQ(items(), 5);
    EXPECT_EQ(rootData()->items[3]->box, (GRect{2000, 1000, 3000, 2000}));

    // A document that cannot be opened merges nothing and is no error; a path that is no
    // text is.
    EXPECT_EQ(run(grMergeFile, path((dir / "none.gtx").string())), "");
    EXPECT_EQ(run(grMergeFile, path(std::string(5000, 'p'))), "");
    EXPECT_EQ(items(), 5);
    // An integer where the path belongs and no argument at all give the same message.
    EXPECT_EQ(run(grMergeFile, ints({4})), catalogue(GE_MSG_NOT_GRAPHICS));
    EXPECT_EQ(run(grMergeFile), catalogue(GE_MSG_NOT_GRAPHICS));
    fs::remove_all(dir);
}

TEST_F(DocServices, SelectionHandlesAreHiddenOnceAndShownOnce) {
    if (!window()) GTEST_SKIP() << "no X server";
    rect(300, 300, 1200, 900, true);
    rect(1500, 300, 1800, 900, true);
    rect(2000, 300, 2500, 900);  // not marked: never drawn
    // Taken while the handles are shown. The steps below end with them shown again, so the last
    // check can ask for the identical picture.
    const auto shown = kvs::windowImage(gfx->shell);
    struct Step {
        DataPtr arg;
        bool hidden;
        bool draws;
    };
    // The steps share one window, and each starts from the state the one before left: shown, still
    // shown, hidden, hidden, hidden, shown. Reordering them would change which ones draw.
    const Step steps[] = {
        {ints({1}), false, false},  // shown already
        {ints({0}), true, true},    // handles taken away
        {ints({0}), true, false},   // the second call finds them hidden
        {nullptr, true, false},     // missing is 0
        {ints({7}), false, true},   // any non-zero shows them
    };
    for (const Step& s : steps) {
        // Cleared for each step, so handles() sees that step alone. Both changes of state draw,
        // hiding as well as showing, and a repeated request draws nothing.
        kvs::clearToolkitCalls();
        EXPECT_EQ(run(grSetSelectionHandles, s.arg), "");
        EXPECT_EQ((gfx->optionFlags & OF_NO_HANDLES) != 0, s.hidden);
        EXPECT_EQ(handles() > 0, s.draws);
    }
    EXPECT_EQ(kvs::windowImage(gfx->shell), shown);
}

TEST_F(DocServices, EditModeIsAddOrDeleteElseSelect) {
    // Values other than 1 and 2 give 0, as 7 and -1 show. An empty or missing argument is not read
    // as 0: it leaves the mode at 2 or 1 as it was.
    const struct {
        DataPtr arg;
        int before, after;
    } cases[] = {
        {ints({1}), 0, 1},  {ints({2}), 0, 2}, {ints({7}), 2, 0},
        {ints({-1}), 1, 0}, {ints({}), 2, 2},  {nullptr, 1, 1},
    };
    for (const auto& c : cases) {
        gfx->editSubMode = c.before;
        EXPECT_EQ(run(grSetEditMode, c.arg), "");
        EXPECT_EQ(gfx->editSubMode, c.after);
    }
}

TEST_F(DocServices, ExtrudeTakesUnitsAndSweepsTheMarkedThings) {
    gfx->unitMils = 1000;  // inches, two decimals
    gfx->unitDecimals = 2;
    rect(1000, 1000, 2000, 2000, true);
    rect(4000, 4000, 4500, 4500);
    EXPECT_EQ(run(grExtrude, nums({0.5, 0.25})), "");
    ASSERT_EQ(items(), 2);
    thing* swept = rootData()->items[0];  // replaced in place by its faces and itself
    ASSERT_EQ(swept->type, GROUP);
    EXPECT_EQ(rootData()->items[1]->type, RECT);
    // The thing itself, last in the group, moved by half an inch and a quarter.
    auto* faces = tData<GroupData>(swept);
    ASSERT_GT(faces->nitems, 1);
    const thing* moved = faces->items[faces->nitems - 1];
    ASSERT_GT(moved->npaths, 0);
    // Half of a 1000-mil unit is 500 and a quarter is 250, so the corner at (1000, 1000) goes to
    // (1500, 1250).
    EXPECT_EQ(moved->paths[0].pts[0], (GPoint{1500, 1250}));
}

TEST_F(DocServices, CreateGfxFromPartCopiesThePartAloneIntoANewGraphic) {
    // Three parts are set up: a group of one thing, a group of two, and a part without a thing.
    // They take the separate paths of unwrapping, plain copying and failing.
    thing* group = makeThing(gfx, GROUP, nullptr);
    thing* inner = boxThing(RECT, 100, 200, 900, 700);
    inner->box = inner->extent = GRect{100, 200, 900, 700};
    tAddToGroup(gfx, group, inner, -1);
    thing* twoGroup = makeThing(gfx, GROUP, nullptr);
    tAddToGroup(gfx, twoGroup, boxThing(RECT, 0, 0, 10, 10), -1);
    tAddToGroup(gfx, twoGroup, boxThing(ELL, 0, 0, 10, 10), -1);
    gfx->nparts = 3;
    gfx->parts = static_cast<part*>(gloc(gfx, sizeof(part) * 3));
    gfx->parts[0] = part{group, 0, nullptr};
    gfx->parts[1] = part{twoGroup, 0, nullptr};
    gfx->parts[2] = part{nullptr, 0, nullptr};  // a part with nothing to copy
    // Counted before the calls that must fail, so a graphic left behind by one of them would show
    // in the comparison.
    const int before = GrNumGFX();

    // With three parts the valid indexes are 0 to 2, so -1 and 3 lie just outside. Such an index,
    // like an empty or missing argument, gives neither an error text nor a result.
    for (DataPtr bad : {ints({-1}), ints({3}), ints({}), DataPtr(nullptr)}) {
        EXPECT_EQ(run(grCreateGfxFromPart, bad), "");
        EXPECT_EQ(result, nullptr);
    }
    // A copy that cannot be made leaves no graphic behind.
    EXPECT_EQ(run(grCreateGfxFromPart, ints({2})), "");
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(GrNumGFX(), before);

    // A group of one rectangle gives a graphic of the rectangle only.
    EXPECT_EQ(run(grCreateGfxFromPart, ints({0})), "");
    GFX* made = KvGFXFromData(result);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made, gfx);
    // The new graphic belongs to the top task above the running one, by the pid that
    // PellTopPidFromPid gives.
    EXPECT_EQ(made->pid, PellTopPidFromPid(PELLpid()));
    auto* root = tData<GroupData>(made->rootGroup);
    // The wrapping group is dropped when it holds a single thing, so the rectangle sits directly
    // in the root. It is a copy and not the part's own thing.
    ASSERT_EQ(root->nitems, 1);
    EXPECT_EQ(root->items[0]->type, RECT);
    EXPECT_NE(root->items[0], inner);
    EXPECT_EQ(root->items[0]->box, (GRect{100, 200, 900, 700}));
    EXPECT_EQ(gfx->parts[0].thing, group);  // the part stays as it was

    // A group of two stays a group.
    EXPECT_EQ(run(grCreateGfxFromPart, ints({1})), "");
    GFX* second = KvGFXFromData(result);
    ASSERT_NE(second, nullptr);
    root = tData<GroupData>(second->rootGroup);
    ASSERT_EQ(root->nitems, 1);
    EXPECT_EQ(root->items[0]->type, GROUP);
}

TEST_F(DocServices, SuppressDrawingRedrawsOnlyWhatWasPendingOnAnExposedWindow) {
    thinClient();
    // A missing, empty or zero argument allows drawing and a non-zero one suppresses it. A redraw
    // needs all three bits set before and drawing allowed after; the middle cases each lack one
    // bit.
    const struct {
        uint32_t before;
        DataPtr arg;
        bool suppressed, redrawn;
    } cases[] = {
        {SF_EXPOSED | SF_NO_DRAWING | SF_REDRAW_PENDING, nullptr, false, true},
        {SF_EXPOSED | SF_NO_DRAWING | SF_REDRAW_PENDING, ints({0}), false, true},
        {SF_NO_DRAWING | SF_REDRAW_PENDING, ints({}), false, false},  // not exposed
        {SF_EXPOSED | SF_NO_DRAWING, ints({}), false, false},         // nothing pending
        {SF_EXPOSED | SF_REDRAW_PENDING, ints({}), false, false},     // was not suppressed
        {SF_EXPOSED, ints({5}), true, false},
        {SF_EXPOSED | SF_NO_DRAWING | SF_REDRAW_PENDING, ints({1}), true, false},
    };
    const uint32_t bits = SF_EXPOSED | SF_NO_DRAWING | SF_REDRAW_PENDING;
    for (const auto& c : cases) {
        // Replaces only the three bits under test and keeps the rest of the state as the set-up
        // made it.
        gfx->stateFlags = (gfx->stateFlags & ~bits) | c.before;
        kvs::clearJavaMessages();
        EXPECT_EQ(run(grSupressDrawing, c.arg), "");
        EXPECT_EQ((gfx->stateFlags & SF_NO_DRAWING) != 0, c.suppressed) << c.before;
        EXPECT_EQ(cacheFlushes() > 0, c.redrawn) << c.before;
        // The pending bit ends up clear in every case, even where drawing stays suppressed or the
        // window is not exposed.
        EXPECT_FALSE(gfx->stateFlags & SF_REDRAW_PENDING);
        EXPECT_EQ(result, nullptr);
    }
}

TEST_F(DocServices, ChildModeTestsChartsWithSThenLThenT) {
    // DI_CHILD_S counts only with a chart and then wins with 1. Without one the test falls through
    // to DI_CHILD_L for 2 and DI_CHILD_T for 3, so S and T with no chart give 3, and S alone gives
    // 0.
    const struct {
        uint32_t flags;
        int charts, mode;
    } cases[] = {
        {DI_CHILD_S, 0, 0},
        {DI_CHILD_S, 1, 1},
        {DI_CHILD_S | DI_CHILD_L, 0, 2},
        {DI_CHILD_S | DI_CHILD_L | DI_CHILD_T, 1, 1},
        {DI_CHILD_L | DI_CHILD_T, 0, 2},
        {DI_CHILD_T, 1, 3},
        {DI_CHILD_S | DI_CHILD_T, 0, 3},
        {0, 1, 0},
    };
    for (const auto& c : cases) {
        gfx->docInfo.flags = c.flags;
        gfx->ncharts = c.charts;
        EXPECT_EQ(run(grInChildMode), "");
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(KvIntFromDataPtr(result), c.mode) << c.flags << " " << c.charts;
    }
    // The count was set with no chart behind it, so it goes back to 0 before the document is torn
    // down.
    gfx->ncharts = 0;
}

TEST_F(DocServices, FileOperationsSwitchTheNoticeAndSavedBits) {
    // The first element picks the operation and the second is its value. Operation 0 sets or
    // clears DI_NONOTICE, 1 clears DI_EXISTS and needs no value, and 2 changes neither bit.
    const struct {
        DataPtr arg;
        uint32_t before, after;
    } cases[] = {
        {ints({0, 1}), 0, DI_NONOTICE},
        {ints({0, 0}), DI_NONOTICE | DI_EXISTS, DI_EXISTS},
        {ints({0}), DI_NONOTICE, DI_NONOTICE},  // no value: unchanged
        {ints({1}), DI_EXISTS | DI_NONOTICE, DI_NONOTICE},
        {ints({2, 1}), DI_EXISTS, DI_EXISTS},
        {nullptr, DI_EXISTS, DI_EXISTS},
    };
    for (const auto& c : cases) {
        gfx->docInfo.flags = c.before;
        EXPECT_EQ(run(grFileOperation, c.arg), "");
        EXPECT_EQ(gfx->docInfo.flags, c.after);
    }
}

TEST_F(DocServices, LoadFromGfxNeedsAnotherGraphic) {
    GFX* other = graphic();
    ASSERT_NE(other, nullptr);
    const std::string noHandle = catalogue(GE_ERR_NO_SUCH_UID);
    // A kind alone, a number that is no graphic's handle and no argument all end in the same
    // error.
    EXPECT_EQ(run(grLoadFromGfx, ints({2})), noHandle);
    EXPECT_EQ(run(grLoadFromGfx, ints({2, 9999})), noHandle);
    EXPECT_EQ(run(grLoadFromGfx, nullptr), noHandle);

    // Kind 2 takes the other's colour map, recorded for undo; kinds outside 0-6 do nothing.
    const int ownCount = gfx->cmaps[0].count;
    // The two colour maps must differ in size at the start, or the checks below would pass without
    // a copy being made.
    ASSERT_NE(other->cmaps[0].count, ownCount);
    EXPECT_EQ(run(grLoadFromGfx, with(7, other)), "");
    EXPECT_EQ(run(grLoadFromGfx, with(-1, other)), "");
    EXPECT_EQ(gfx->cmaps[0].count, ownCount);
    EXPECT_EQ(run(grLoadFromGfx, with(2, other)), "");
    EXPECT_EQ(gfx->cmaps[0].count, other->cmaps[0].count);
    EXPECT_EQ(gfx->undoKind, UNDO_CMAP_MODIFY);

    // A loader's failure is its catalogue message: a source without charts is message 1.
    DataPtr kept = nullptr;
    char* text = grLoadFromGfx(gfx, with(5, other), &kept);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), catalogue(1));
    gfree(gfx, text);
}

TEST_F(DocServices, LoadingAGraphicFromItselfDoesNothing) {
    GFX* self = graphic();
    ASSERT_NE(self, nullptr);
    self->nparts = 0;
    // Remembered before the loads. An unchanged undo kind shows that no load recorded a change,
    // not only that the pages came out the same.
    const int pages = self->pageCount, undo = self->undoKind;
    for (long what = 0; what <= 6; ++what) EXPECT_EQ(call(self, grLoadFromGfx, with(what, self)), "");
    EXPECT_EQ(self->pageCount, pages);
    EXPECT_EQ(self->undoKind, undo);
    EXPECT_EQ(self->ncharts, 0);
}

TEST_F(DocServices, ConvertInsetGivesTheTwoValues) {
    EXPECT_EQ(run(grConvertInset, KvMakeArray(0)), "");
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(KvIsArray(result));
    ASSERT_EQ(KvArraySize(result), 2);
    EXPECT_NE(KvArrayElement(result, 0), nullptr);
    EXPECT_NE(KvArrayElement(result, 1), nullptr);
}

// Adds nothing to the pixel fixture; it gives the test a suite name of its own.
struct ImageToggle : PixelView {};

TEST_F(ImageToggle, SwitchesTheEditedImageOnlyInThePixelEditor) {
    ASSERT_NE(enter(8, 8), nullptr);
    // Outside the pixel editor the handler returns no error and the depth stays 8. With the bit
    // set, one call goes to depth 1 and the next back to 8.
    g->modeFlags &= ~MF_PIXEL_EDIT;
    EXPECT_EQ(call(g, grPXToggleImage, nullptr), "");
    EXPECT_EQ(data()->depth, 8);
    g->modeFlags |= MF_PIXEL_EDIT;
    EXPECT_EQ(call(g, grPXToggleImage, nullptr), "");
    EXPECT_EQ(data()->depth, 1);
    EXPECT_FALSE(px->flags & PXF_COLOR);
    EXPECT_EQ(call(g, grPXToggleImage, nullptr), "");
    EXPECT_EQ(data()->depth, 8);
}

class DocServiceTyping : public EditingDoc {};

TEST_F(DocServiceTyping, TypeInsertsEachByteAtTheMouseAndLeavesTheTextActive) {
    gfx->textX = 2000;
    gfx->textY = 3000;
    // Set away from textX and textY, so the checks below show that the handler moves the current
    // point to (2000, 3000) before it types.
    gfx->event.curX = gfx->event.curY = 10;
    gfx->modeFlags |= MF_CONSTRAIN;  // a mode under way is ended first
    // The byte 0xe9 is 233; read through a signed char it would become -23 and not match.
    DataPtr arg = KvAddStrToArray(KvMakeArray(0), 0, "a\xe9");
    EXPECT_EQ(call(gfx, grType, arg), "");
    ASSERT_NE(gfx->activeText, nullptr);
    EXPECT_EQ(geGetActiveText(gfx), gfx->activeText);
    ASSERT_EQ(te()->nchars, 2);
    EXPECT_EQ(te()->chars[0], 'a');
    EXPECT_EQ(te()->chars[1], 0xe9);  // bytes taken as unsigned
    EXPECT_EQ(gfx->event.curX, 2000);
    EXPECT_EQ(gfx->event.curY, 3000);
    EXPECT_FALSE(gfx->modeFlags & MF_CONSTRAIN);
    // More typing goes into the same text.
    EXPECT_EQ(call(gfx, grType, KvAddStrToArray(KvMakeArray(0), 0, "b")), "");
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    EXPECT_EQ(chars(),
              "a\xe9"
              "b");
}

TEST_F(DocServiceTyping, BulletLevelIndentsAListOrRings) {
    ASSERT_NE(openList("x", 0), nullptr);
    // Cleared once for all three calls, so the single bell counted at the end is the one from the
    // last call, where the level is already 0.
    kvs::clearToolkitCalls();
    EXPECT_EQ(call(gfx, grBulletLevel, KvAddIntToArray(KvMakeArray(0), 0, 1)), "");
    EXPECT_EQ(chars(), "\tx");
    EXPECT_EQ(kvs::countCalls("RingTheBell"), 0u);
    size_t notices = 0;
    for (const auto& c : kvs::callsOf<kvs::TmPokeDialogsCall>()) notices += c.code == POKE_ATTRIBUTES;
    EXPECT_EQ(notices, 1u);
    // Without an argument the level goes back; at level 0 there is nothing to remove.
    EXPECT_EQ(call(gfx, grBulletLevel, nullptr), "");
    EXPECT_EQ(chars(), "x");
    EXPECT_EQ(call(gfx, grBulletLevel, KvAddIntToArray(KvMakeArray(0), 0, 0)), "");
    EXPECT_EQ(chars(), "x");
    EXPECT_EQ(kvs::countCalls("RingTheBell"), 1u);
}

}  // namespace
