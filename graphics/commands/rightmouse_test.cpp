/*
 * Marks things on a page, asks for the menu through GrSetRmInfo and compares the rows the test
 * host recorded, written as label and flag. The rows depend on the mark counters, so a thing must
 * have its final shape before it is marked. The thin-client case reads the message sent instead,
 * and counts host menus and memory blocks to show that neither changed. The last test covers the
 * menu-bar value and the undo state.
 */
#include <cstring>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/registry.h"
#include "core/task_testing.h"
#include "core/things.h"
#include "edit/edit.h"
#include "kvs_filing.h"
#include "kvs_toolkit.h"
#include "render/java_testing.h"

namespace {

struct RightMouse : TaskFixture {
    void SetUp() override {
        TaskFixture::SetUp();
        g = KvGetGFXfromUID(GrCreateGFX(task, 1));
        ASSERT_NE(g, nullptr);
        if (!g->rootGroup) onePage(g);
    }
    // Puts a thing with a closed square path at the end of the paint list. Passing mark as false
    // lets the caller change the thing's data first, so that markPart counts it under its final
    // kind.
    thing* add(int type, bool mark = true) {
        thing* t = makeThing(g, type, &g->newAttr);
        onePath(g, t, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
        tAddToPaintList(g, t, -1, 1);
        if (mark) markPart(g, t, 1, 0);
        return t;
    }
    // The menu as "label:flag" entries.
    std::vector<std::string> menu() {
        // Each call builds a fresh menu, so a test can change the state and ask again. The window
        // number 7 is checked where it reaches the host.
        EXPECT_EQ(GrSetRmInfo(7, task), 0);
        std::vector<std::string> v;
        for (const kvs::RmEntry& e : kvs::lastRmMenu().entries) {
            EXPECT_FALSE(e.subMenu);
            v.push_back(e.label + ":" + std::to_string(e.flag));
        }
        return v;
    }
    using Menu = std::vector<std::string>;
};

TEST_F(RightMouse, TwoMarkedLinesWithNothingToUndo) {
    add(LINE);
    add(LINE);
    // Two lines are two shapeable things, hence "Combine". No group or compound path is marked, so
    // "Ungroup" and "Uncombine" are missing.
    EXPECT_EQ(menu(), (Menu{"Undo:0", "Group:1", "Combine:1", "Cut:1", "Copy:1", "Paste:1"}));
    EXPECT_EQ(kvs::lastRmMenu().winId, 7);
    EXPECT_EQ(kvs::lastRmMenu().entries[1].macro, "GR_GROUP@");
}

TEST_F(RightMouse, APlaceholderDisablesTheEntriesOfItsContent) {
    thing* ph = makeThing(g, PLACEHOLDER, &g->newAttr);
    auto* d = static_cast<PlaceholderData*>(ph->data);
    d->prect = GRect{0, 0, 100, 100};
    // The content is a rectangle, so the rectangle's rows are expected, with flag 0 because the
    // marked thing is a placeholder.
    d->content = makeThing(g, RECT, &g->newAttr);
    onePath(g, d->content, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    d->content->flags |= TEMPLATETEXT;
    tAddToPaintList(g, ph, -1, 1);
    markPart(g, ph, 1, 0);
    EXPECT_EQ(menu(), (Menu{"Undo:0", "Edit Rectangle...:0", "Edit Sides:0", "Cut:1", "Copy:1", "Paste:1"}));
    // With a second thing, the placeholder does not count for grouping.
    add(LINE);
    // Two marked things less one placeholder leave 1, below the 2 that grouping needs.
    EXPECT_EQ(menu()[1], "Group:0");
}

// One marked thing: the entries of its kind after "Undo", one line of the menu's table each.
TEST_F(RightMouse, OneMarkedThingOfEachKind) {
    const Menu tail{"Cut:1", "Copy:1", "Paste:1"};
    const struct {
        const char* what;
        int type;
        void (*make)(thing*);
        Menu entries;
    } cases[] = {
        {"rectangle", RECT, nullptr, {"Edit Rectangle...:1", "Edit Sides:1"}},
        {"regular polygon", ELL, [](thing* t) { static_cast<EllData*>(t->data)->sides = 5; },
         {"Edit Regular Poly...:1", "Edit Sides:1"}},
        {"ellipse", ELL, nullptr, {"Edit Arc:1", "Edit Sides:1", "Edit Ellipse...:1"}},
        {"stroke", STROKE, nullptr, {"Edit Sides:1"}},
        {"text box", TEXTBOX, nullptr, {"Edit Text:1"}},
        {"colour image", IMAGE, [](thing* t) { static_cast<ImageData*>(t->data)->depth = 8; },
         {"Edit Image...:1"}},
        {"mono image", IMAGE, [](thing* t) { static_cast<ImageData*>(t->data)->depth = 1; },
         {"Edit Image...:1"}},
        {"group", GROUP, nullptr, {"Ungroup:1"}},
        {"region", REGION, nullptr, {}},
    };
    for (const auto& c : cases) {
        // Things from earlier cases stay on the page, so they must be unmarked or the menu would
        // be the one for several things.
        unMarkAll(g);
        thing* t = add(c.type, false);
        // This runs before markPart because the data decides the counter: an ellipse with 5 sides
        // counts as a regular polygon, and an image counts by its depth.
        if (c.make) c.make(t);
        markPart(g, t, 1, 0);
        Menu want{"Undo:0"};
        want.insert(want.end(), c.entries.begin(), c.entries.end());
        want.insert(want.end(), tail.begin(), tail.end());
        EXPECT_EQ(menu(), want) << c.what;
    }
    // Shape editing: an ellipse offers only to end it, any other shape the editing modes.
    unMarkAll(g);
    add(ELL);
    ellShape(g);
    ASSERT_TRUE(g->modeFlags & MF_SHAPE_EDIT);
    // "Undo" is enabled here, unlike in the table above, because undoKind is no longer 0 once
    // shape editing has begun.
    EXPECT_EQ(menu(), (Menu{"End Editing:1", "Undo:1"}));
    ellShape(g);
    unMarkAll(g);
    add(STROKE);
    polyShape(g);
    ASSERT_TRUE(g->modeFlags & MF_SHAPE_EDIT);
    EXPECT_EQ(menu(), (Menu{"Selection Mode:1", "Add Mode:1", "Delete Mode:1", "End Editing:1", "Undo:1"}));
    polyShape(g);
}

// Two marked things: a group among them offers "Ungroup", two shapes "Combine", a compound
// polygon "Uncombine"; a marked chart or placeholders leave too few to group.
TEST_F(RightMouse, TwoMarkedThingsOfEachMix) {
    add(GROUP);
    add(TEXTBOX);
    // The text box is not shapeable, so "Combine" is missing, while the one group is enough for
    // "Ungroup".
    EXPECT_EQ(menu(), (Menu{"Undo:0", "Group:1", "Ungroup:1", "Cut:1", "Copy:1", "Paste:1"}));
    unMarkAll(g);
    add(RECT);
    thing* compound = add(POLY);
    onePath(g, compound, {{0, 0}, {10, 0}, {10, 10}});
    compound->paths = static_cast<Path*>(regloc(g, compound->paths, 2 * sizeof(Path)));
    compound->paths[1] = compound->paths[0];
    // Copying the Path above also copied its pts pointer. The second path gets its own array, so
    // that the two do not share one block of points.
    compound->paths[1].pts = static_cast<GPoint*>(gloc(g, 3 * sizeof(GPoint)));
    std::memcpy(compound->paths[1].pts, compound->paths[0].pts, 3 * sizeof(GPoint));
    compound->npaths = 2;
    // The polygon was marked while it had one path. Marking it afresh lets the counters see the
    // compound path.
    unMarkAll(g);
    markPart(g, compound, 1, 0);
    EXPECT_EQ(menu(), (Menu{"Undo:0", "Edit Sides:1", "Uncombine:1", "Cut:1", "Copy:1", "Paste:1"}));
    add(TEXTBOX);
    // Only the polygon is shapeable now, so "Uncombine" appears without "Combine".
    EXPECT_EQ(menu(), (Menu{"Undo:0", "Group:1", "Uncombine:1", "Cut:1", "Copy:1", "Paste:1"}));

    // A placeholder holding a group (a chart's, say) counts that group, and no "Ungroup" is
    // offered for it, with another thing or alone.
    unMarkAll(g);
    thing* ph = makeThing(g, PLACEHOLDER, &g->newAttr);
    auto* d = static_cast<PlaceholderData*>(ph->data);
    d->prect = GRect{0, 0, 100, 100};
    d->content = makeThing(g, GROUP, &g->newAttr);
    onePath(g, d->content, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    tAddToPaintList(g, ph, -1, 1);
    markPart(g, ph, 1, 0);
    // The placeholder's content gives a group count of 1 against a placeholder count of 1, so the
    // group is not offered.
    EXPECT_EQ(menu(), (Menu{"Undo:0", "Cut:1", "Copy:1", "Paste:1"}));
    add(LINE);
    EXPECT_EQ(menu(), (Menu{"Undo:0", "Group:0", "Cut:1", "Copy:1", "Paste:1"}));
}

TEST_F(RightMouse, NothingMarkedSorterAndThinClient) {
    g->undoKind = 4;
    EXPECT_EQ(menu(), (Menu{"Undo:1", "Edit:0", "Cut:0", "Copy:0", "Paste:1"}));
    EXPECT_EQ(kvs::lastRmMenu().entries[1].macro, "GE_BAD_MACRO$");
    // A menu of five rows is 4 arrays, 5 labels and 5 macros, 14 blocks. The second menu takes as
    // many as the host frees from the first, so the count stays level.
    const size_t held = kvs::trueMallocBlocks();
    menu();  // the host frees the previous menu's blocks
    EXPECT_EQ(kvs::trueMallocBlocks(), held);

    g->docKind = DOC_PRESENTATION;
    g->viewMode = VIEW_SORTER;
    add(RECT);
    // undoKind is still 4 and a rectangle is marked, yet all rows are disabled: the sorter view
    // comes before both.
    EXPECT_EQ(menu(), (Menu{"Undo:0", "Cut:0", "Copy:0", "Paste:0"}));

    g->stateFlags |= SF_JAVA_WINDOW;
    const size_t menus = kvs::rmMenuCount();
    const size_t blocks = kvs::trueMallocBlocks();
    EXPECT_EQ(GrSetRmInfo(7, task), 0);
    EXPECT_EQ(kvs::rmMenuCount(), menus);        // went to the thin client instead
    EXPECT_EQ(kvs::trueMallocBlocks(), blocks);  // and nothing was handed over to the host
    const auto sent = javaSent(JN_RM_INFO);
    ASSERT_EQ(sent.size(), 1u);
    // Each row of the message holds the label, the macro, the submenu and the flag, in that order.
    // The submenu is null because no submenu array is passed.
    const JV& m = sent[0].value;
    ASSERT_EQ(m.size(), 4u);
    const char* labels[] = {"Undo", "Cut", "Copy", "Paste"};
    for (size_t i = 0; i < m.size(); ++i) {
        EXPECT_EQ(m[i][0].s, labels[i]);
        EXPECT_FALSE(m[i][1].s.empty());
        EXPECT_TRUE(m[i][2].null());
        EXPECT_EQ(m[i][3].i, 0);
    }
}

TEST_F(RightMouse, MenuBarInformationAndUndoState) {
    EXPECT_EQ(GEUpdateMenuBarInfo(0x12345), 0x2345);
    EXPECT_EQ(g->winDesc.menuBar, 0x2345);
    EXPECT_EQ(geUndoIsActive(g), 0);
    g->undoKind = 1;
    EXPECT_EQ(geUndoIsActive(g), 1);
    g->modeFlags |= MF_PIXEL_EDIT;
    EXPECT_EQ(geUndoIsActive(g), 0);  // the pixel editor's own undo counts then
    // A task without a graphics context gets 0 and no menu.
    EXPECT_EQ(GrSetRmInfo(7, kvs::newTask(0, false, "other")), 0);
    // GEUpdateMenuBarInfo finds its context through the running task, so switching to a task
    // without one makes it return 0 instead of the 9 passed in.
    kvs::setRunningTask(kvs::newTask(0, false, "other"));
    EXPECT_EQ(GEUpdateMenuBarInfo(9), 0);
}

}  // namespace
