/*
 * Runs the selection commands on small pages and reads the result back from the MARKED flags, the
 * mark counters and the status message. Most tests fill a page, mark things by position and
 * compare the ids that end up marked. The last one builds each random page twice from the same
 * seed and compares unMarkAll with the separate steps it combines, down to the order and arguments
 * of the toolkit calls.
 */
#include "edit/selectcmds.h"

#include <cstring>
#include <random>

#include "commands/undo_testing.h"
#include "core/counts.h"
#include "core/extents.h"
#include "core/treeflags.h"

namespace {

// Positions start at 0 and the ids of the added things at 1, so mark({2}) selects the thing that
// markedIds reports as 3.
class Select : public UndoDoc {
protected:
    // Reads the flags in list order and not the counters, so the expected ids are written in that
    // order.
    std::vector<int> markedIds() {
        std::vector<int> v;
        for (int i = 0; i < count(); ++i)
            if (at(i) && (at(i)->flags & MARKED)) v.push_back(at(i)->id);
        return v;
    }
    void mark(std::initializer_list<int> indices) {
        for (int i : indices) markPart(gfx, at(i), 1, 1);
    }
    // The last status message sent, or an empty string when there has been none since the calls
    // were cleared.
    std::string status() {
        const auto c = kvs::lastCallOf<kvs::KvDirectInfoMessageCall>();
        return c ? c->text : std::string();
    }
};

}  // namespace

TEST_F(Select, AllReverseAndClear) {
    for (int i = 0; i < 3; ++i) add();
    mark({1});
    revMark(gfx);
    // Only the second thing was marked, so reversing leaves 1 and 3, and reversing again brings
    // back 2 alone.
    EXPECT_EQ(markedIds(), (std::vector<int>{1, 3}));
    revMark(gfx);
    EXPECT_EQ(markedIds(), (std::vector<int>{2}));
    markAll(gfx);
    EXPECT_EQ(markedIds(), (std::vector<int>{1, 2, 3}));
    // Gives the clearing a status text to drop; without it the null check below would prove
    // nothing.
    gfx->statusText = static_cast<char*>(gloc(gfx, 4));
    unMarkAll(gfx);
    EXPECT_TRUE(markedIds().empty());
    EXPECT_EQ(gfx->markCount, 0);
    EXPECT_EQ(gfx->statusText, nullptr);
}

TEST_F(Select, ClearOnAnEmptyListStillResets) {
    // The list is empty but the counters are stale on purpose: they must be reset even though
    // there is nothing to walk.
    rootData()->nitems = 0;
    gfx->markCount = 4;
    gfx->markCounts[3] = 2;
    unMarkAll(gfx);
    EXPECT_EQ(gfx->markCount, 0);
    EXPECT_EQ(gfx->markCounts[3], 0);
    // There is nothing to select here; these calls only have to get through an empty list.
    markNext(gfx);
    markPrev(gfx);
    markLast(gfx);
}

TEST_F(Select, PreviousSelectionSwapsAndSwapsBack) {
    for (int i = 0; i < 4; ++i) add();
    // SUBMARKED carries the previous selection. markLast exchanges it with the marked things, so a
    // second call restores the first state.
    at(0)->flags |= SUBMARKED;  // previous selection: 1 and 2
    at(1)->flags |= SUBMARKED;
    mark({2});
    markLast(gfx);
    EXPECT_EQ(markedIds(), (std::vector<int>{1, 2}));
    markLast(gfx);
    EXPECT_EQ(markedIds(), (std::vector<int>{3}));
}

TEST_F(Select, NextAndPrevious) {
    for (int i = 0; i < 4; ++i) add();
    mark({2, 3});
    markNext(gfx);
    // Things 3 and 4 were marked. The selection moves one place on, 3 to 4, and the mark of 4
    // drops off the end instead of wrapping round.
    EXPECT_EQ(markedIds(), (std::vector<int>{4}));
    markNext(gfx);
    EXPECT_TRUE(markedIds().empty());

    mark({0, 1});
    markPrev(gfx);
    // The same at the front: of 1 and 2 the first drops off, and the second moves to 1.
    EXPECT_EQ(markedIds(), (std::vector<int>{1}));
    mark({2});
    markNext(gfx);
    // Thing 1 was still marked when 3 was added, so both move on by one, to 2 and 4.
    EXPECT_EQ(markedIds(), (std::vector<int>{2, 4}));
}

TEST_F(Select, ByKindOfTheCurrentTool) {
    openWindow();
    add(RECT);
    thing* rounded = add(RECT);
    static_cast<RectData*>(rounded->data)->xRad = 20;
    add(ELL);
    add(RECT);

    gfx->tool = 4;
    // markType returns how many things it newly marked. The two square-cornered rectangles give 2,
    // and the repeat gives 0 with a message because both are marked already.
    EXPECT_EQ(markType(gfx), 2);
    EXPECT_EQ(markedIds(), (std::vector<int>{1, 4}));
    EXPECT_EQ(markType(gfx), 0);
    EXPECT_EQ(status(), "?tNothing happens.");

    gfx->tool = 8;
    EXPECT_EQ(markType(gfx), 1);
    // The rounded rectangle is added to the two already marked: markType does not clear the
    // selection first.
    EXPECT_EQ(markedIds(), (std::vector<int>{1, 2, 4}));

    for (int tool : {0, 12, 14}) {
        gfx->tool = tool;
        // Cleared on each turn, so that the message checked belongs to this tool and not to the
        // one before.
        kvs::clearToolkitCalls();
        EXPECT_EQ(markType(gfx), 0);
        EXPECT_EQ(status(), "?tSelect built-in drawing tool.") << tool;
    }
}

// Each drawing tool selects its own kind alone, where two tools share a thing type: plain and
// bounded text boxes, polylines and curves, rectangles and rounded ones, ellipses and regular
// polygons, mono and colour images.
TEST_F(Select, EachToolSelectsItsKindAndNoOther) {
    openWindow();
    add(TEXTBOX)->npaths = 0;                                       // 1 text (unbounded)
    add(TEXTBOX);                                                   // 2 bounded text box
    add(LINE);                                                      // 3
    add(POLY);                                                      // 4 polyline
    add(POLY)->paths[0].nctl = 1;                                   // 5 curve
    add(RECT);                                                      // 6
    static_cast<RectData*>(add(RECT)->data)->yRad = 9;              // 7 rounded
    add(ELL);                                                       // 8
    static_cast<EllData*>(add(ELL)->data)->sides = 6;               // 9 regular polygon
    add(STROKE);                                                    // 10
    static_cast<ImageData*>(add(IMAGE)->data)->depth = 1;           // 11 mono image
    static_cast<ImageData*>(add(IMAGE)->data)->depth = 8;           // 12 colour image
    // Pairs a tool with the id of the one thing it must select: {13, 2} says that tool 13 marks
    // the bounded text box and leaves the unbounded one, id 1, to tool 1.
    const struct {
        int tool, id;
    } cases[] = {{1, 1}, {13, 2}, {2, 3}, {3, 4}, {10, 5}, {4, 6}, {8, 7},
                 {5, 8}, {9, 9}, {6, 10}, {7, 11}, {11, 12}};
    for (const auto& c : cases) {
        // markType adds to the selection, so without this the ids of earlier tools would still be
        // in the list.
        unMarkAll(gfx);
        gfx->tool = c.tool;
        EXPECT_EQ(markType(gfx), 1) << c.tool;
        EXPECT_EQ(markedIds(), (std::vector<int>{c.id})) << c.tool;
    }
    // The last built-in tool still selects; the first part tool is not built in.
    gfx->tool = TOOL_FIRST_PART - 1;
    unMarkAll(gfx);
    EXPECT_EQ(markType(gfx), 1);
    gfx->tool = TOOL_FIRST_PART;
    EXPECT_EQ(markType(gfx), 0);
    EXPECT_EQ(status(), "?tSelect built-in drawing tool.");
}

// Clearing the selection unmarks and clears the ghosts in one walk where it can. On random pages
// (groups with ghosts inside, hidden and locked layers, marks old and new, a pending snapshot of
// the selection, drawing forced or deferred) it must draw the same handles in the same order and
// leave every flag and counter as the two walks do.
TEST_F(Select, ClearingInOneWalkMatchesUnmarkingThenClearingGhosts) {
    openWindow();
    gfx->winRect = gfx->visRect = gfx->clipRect = GRect{0, 0, 3000, 2000};
    gfx->dotTolX = gfx->dotTolY = 70;
    auto& pg = gfx->pages[0];
    // Layer 0 is plain, 1 hidden and 2 locked. Each thing on the page is put on one of them at
    // random.
    pg.nlayers = 3;
    pg.layers = static_cast<layer*>(gloc(gfx, sizeof(layer) * 3));
    std::memset(pg.layers, 0, sizeof(layer) * 3);
    pg.layers[1].flags = LAYER_HIDDEN;
    pg.layers[2].flags = LAYER_LOCKED;
    // Writes the flags of a thing and then of its children, depth first. The lambda is passed to
    // itself as self because it cannot name itself in its own body.
    auto flagsOf = [](auto&& self, const thing* t, std::ostringstream& os) -> void {
        os << t->flags << ',';
        if (const GroupData* g = tData<GroupData>(t))
            for (int i = 0; g->items && i < g->nitems; ++i)
                if (g->items[i]) self(self, g->items[i], os);
    };
    // The page depends on the seed alone: the generator starts afresh and is drawn from in a fixed
    // order, so two calls with one seed give equal pages to compare.
    auto build = [&](unsigned seed) {
        std::mt19937 r(seed);
        rootData()->nitems = 0;
        // The clearing may change the root's flags, so they are reset or the second page would not
        // start like the first.
        gfx->rootGroup->flags = 0;
        auto flag = [&](thing* t) {
            if (r() % 3 == 0) t->flags |= MARKED;
            if (r() % 3 == 0) t->flags |= SUBMARKED;
            if (r() % 4 == 0) t->flags |= GHOST;
            if (r() % 12 == 0) t->flags |= HIDDEN;
            t->layer = static_cast<int>(r() % 3);
        };
        for (int i = 0; i < 40; ++i) {
            const int x = static_cast<int>(r() % 2000);
            thing* t;
            if (r() % 5 == 0) {
                t = makeThing(gfx, GROUP, nullptr);
                for (int k = 0; k < 3; ++k) {
                    thing* c = boxThing(RECT, x + 30 * k, 0, x + 30 * k + 20, 20);
                    if (r() % 3 == 0) c->flags |= GHOST;
                    tAddToGroup(gfx, t, c, -1);
                }
                // The group's extents come from its children, so they are measured once all three
                // are in.
                calcExtents(gfx, t);
            } else {
                t = boxThing(r() % 2 ? RECT : LINE, x, 0, x + 100, 100);
            }
            t->id = i + 1;
            flag(t);
            tAddToGroup(gfx, gfx->rootGroup, t, -1);
        }
        if (r() % 3 == 0) gfx->rootGroup->flags |= GHOST;
        // The flags above were set directly, without markPart, so the counters have to be counted
        // from them.
        countMarks(gfx);
        gfx->drawCount = gfx->eraseCount = 0;
        gfx->modeFlags = r() % 2 ? uint32_t{MF_DEFER_REDRAW} : 0u;
        if (r() % 5 == 0) gfx->modeFlags |= MF_GHOST;  // drawing forced: the two walks are kept
        markPart(gfx, nullptr, r() % 2, 0);              // a snapshot of the selection pending, or not
        kvs::clearToolkitCalls();
    };
    // Puts everything to be compared into one string: flags, counters, recorded draw and erase
    // areas, modes, and the toolkit calls with their integer arguments. Calls in another order
    // give another string.
    auto state = [&] {
        std::ostringstream os;
        flagsOf(flagsOf, gfx->rootGroup, os);
        os << " marks " << gfx->markCount;
        for (int i = MC_BOUNDED_TEXT; i <= MC_ASSOCIATED; ++i) os << ' ' << gfx->markCounts[i];
        os << " draw " << gfx->drawCount << gfx->drawRect << " erase " << gfx->eraseCount << gfx->eraseRect
           << " mode " << gfx->modeFlags << " options " << gfx->optionFlags << " calls";
        for (const kvs::TkCall& c : kvs::toolkitCalls()) {
            os << ' ' << c.name;
            for (long v : c.ints) os << ',' << v;
        }
        return os.str();
    };
    for (unsigned seed = 1; seed <= 60; ++seed) {
        build(seed);
        // The reference result, made of separate steps: unmark, reset the counters, clear the
        // ghosts in a walk of their own with redrawing deferred, then paint once.
        terminateTextEdit(gfx);
        markSub(gfx, 0);
        clearMarkCounter(gfx);
        gfx->modeFlags |= MF_DEFER_REDRAW;
        clearGhosts(gfx, gfx->rootGroup);
        doPicture(gfx, 0);
        const std::string want = state();
        build(seed);
        unMarkAll(gfx);
        EXPECT_EQ(state(), want) << "seed " << seed;
        // Guards against an empty comparison: if no handle were drawn, the two states could agree
        // without testing the drawing order.
        EXPECT_NE(want.find("KvDrawHandle"), std::string::npos) << "seed " << seed;
    }
}
