/*
 * Runs the user-part commands on a small document and checks the part array, the names, the undo
 * steps and the window they leave. The fixture writes its starting parts straight into the array,
 * with no name check and no undo step, so a test can begin from whatever names it needs. The
 * commands then work on the marked things of the page, or on the part that gfx->tool selects,
 * where tool 14 is part 0. The last test compares window pixels and is skipped without an X
 * server.
 */
#include <string>
#include <vector>

#include "commands/undo_testing.h"
#include "core/memory.h"
#include "msgids.h"
#include "render/drawing_testing.h"

namespace {

struct UserParts : UndoDoc {
    // A part whose name is the text's characters, plus a terminating zero counted in the length
    // when counted is set (as default names are).
    void addPart(const std::string& name, bool counted = false) {
        const int n = static_cast<int>(name.size()) + (counted ? 1 : 0);
        gfx->parts = static_cast<part*>(regloc(gfx, gfx->parts, sizeof(part) * (gfx->nparts + 1)));
        part& p = gfx->parts[gfx->nparts++];
        p.nameLength = n;
        // Room for one character beyond the length, so a zero follows the name either way:
        // "part003" with counted set has length 8 and zeros at indexes 7 and 8.
        p.name = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (n + 1)));
        for (int i = 0; i <= n; ++i) p.name[i] = i < static_cast<int>(name.size()) ? name[i] : 0;
        p.thing = makeThing(gfx, GROUP, nullptr);
    }
    static std::string nameOf(const part& p) {
        std::string s;
        // A counted zero comes out as the digit 0, so the comparison also shows whether the length
        // included it.
        for (int i = 0; i < p.nameLength; ++i) s += p.name[i] ? static_cast<char>(p.name[i]) : '0';
        return s;
    }
    std::vector<std::string> names() {
        std::vector<std::string> v;
        for (int i = 0; i < gfx->nparts; ++i) v.push_back(nameOf(gfx->parts[i]));
        return v;
    }
    void markOne() {
        thing* t = add(RECT, 0);
        markPart(gfx, t, 1, 0);
    }
};

}  // namespace

// Default names count their terminating zero, shown here as a trailing 0.
TEST_F(UserParts, DefaultNamesFollowTheCountAndStepPastTakenNames) {
    // With 12 parts the digits are 12 / 100, 12 % 100 / 10 and 12 % 10, which makes "part012".
    for (int i = 0; i < 12; ++i) addPart("p" + std::to_string(i));
    markOne();
    ASSERT_EQ(createUDO(gfx, "", 0), 0);
    EXPECT_EQ(gfx->parts[12].nameLength, 8);
    EXPECT_EQ(nameOf(gfx->parts[12]), "part0120");
    EXPECT_EQ(gfx->tool, 14 + 12);
    // A successful createUDO drops all marks, so the rectangle is marked again for the next part.
    markPart(gfx, at(0), 1, 0);
    ASSERT_EQ(createUDO(gfx, nullptr, 1), 0);
    EXPECT_EQ(nameOf(gfx->parts[13]), "part0130");
    EXPECT_EQ(gfx->parts[13].thing->flags & 1u, 1u);
    EXPECT_EQ(gfx->undoKind, UNDO_PART_INSERT);

    // A fresh document brings the part count back down, since the default name is made from it.
    TearDown();
    SetUp();
    addPart("a");
    addPart("part003", true);
    addPart("b");
    markOne();
    // Three parts give "part003", which is taken, so each digit goes up by one: 0, 0, 3 become 1,
    // 1, 4.
    ASSERT_EQ(createUDO(gfx, "", 0), 0);
    EXPECT_EQ(nameOf(gfx->parts[3]), "part1140");
}

TEST_F(UserParts, GivenNamesAreCheckedAndThePartIsAPlainCopy) {
    markOne();
    at(0)->flags |= LOCKED | TEMPLATETEXT;
    at(0)->chart = 3;
    // The refusal returns before the marks are dropped, so the next call still has the rectangle
    // to copy.
    EXPECT_EQ(createUDO(gfx, "123", 0), GE_MSG_NAME_ALL_DIGITS);
    EXPECT_EQ(gfx->nparts, 0);
    ASSERT_EQ(createUDO(gfx, "part123", 0), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"part123"}));
    // The part's thing is a group around the copied rectangle, so the cleared flags are looked for
    // on its first item.
    thing* child = static_cast<GroupData*>(gfx->parts[0].thing->data)->items[0];
    EXPECT_FALSE(child->flags & (LOCKED | TEMPLATETEXT));
    EXPECT_EQ(child->chart, 0);
    markPart(gfx, at(0), 1, 0);
    EXPECT_EQ(createUDO(gfx, "part123", 0), GE_MSG_NAME_IN_USE);
    EXPECT_EQ(gfx->nparts, 1);
    // Nothing marked, or a chart object marked: nothing to make a part from.
    unMarkAll(gfx);
    EXPECT_EQ(createUDO(gfx, "x", 0), GE_MSG_NOTHING_MARKED);
    at(0)->flags |= BGOBJ;
    markPart(gfx, at(0), 1, 0);
    EXPECT_EQ(createUDO(gfx, "x", 0), GE_MSG_NOTHING_MARKED);
}

TEST_F(UserParts, CreateAndDeleteUndo) {
    addPart("first");
    markOne();
    ASSERT_EQ(createUDO(gfx, "second", 0), 0);
    undoLast(gfx);
    EXPECT_EQ(names(), (std::vector<std::string>{"first"}));
    // The first undo records its own reversal, so a second one brings the created part back.
    undoLast(gfx);
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "second"}));
    // deleteUDO takes its part from the tool: 14 is index 0, "first". Afterwards the selection
    // tool, 0, is current.
    gfx->tool = 14;
    deleteUDO(gfx);
    EXPECT_EQ(names(), (std::vector<std::string>{"second"}));
    EXPECT_EQ(gfx->tool, 0);
    undoLast(gfx);
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "second"}));
    // Undoing the undone delete deletes the part again.
    undoLast(gfx);
    EXPECT_EQ(names(), (std::vector<std::string>{"second"}));
}

TEST_F(UserParts, RenamingTestsEveryNameButThePartsOwn) {
    addPart("ab");
    addPart("abc");
    // A tool below 14 is no part, so the call returns 1 and changes nothing.
    gfx->tool = 10;
    EXPECT_EQ(modifyUDO(gfx, "x", 0), 1);
    gfx->tool = 14;
    // Extending the part's own name to one in use is refused.
    EXPECT_EQ(modifyUDO(gfx, "abc", 0), GE_MSG_NAME_IN_USE);
    EXPECT_EQ(modifyUDO(gfx, "42", 0), GE_MSG_NAME_ALL_DIGITS);
    // The same length and characters as the part's own name skip the in-use test, so this call
    // changes only the own-size bit.
    EXPECT_EQ(modifyUDO(gfx, "ab", 1), 0);
    EXPECT_EQ(gfx->parts[0].thing->flags & 1u, 1u);
    EXPECT_EQ(modifyUDO(gfx, "abcd", 0), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"abcd", "abc"}));
    EXPECT_EQ(gfx->undoKind, UNDO_PART_MODIFY);
    // Takes back only the last rename. The step recorded the flags before "abcd" cleared the
    // own-size bit, so both "ab" and the bit return.
    undoLast(gfx);
    EXPECT_EQ(names(), (std::vector<std::string>{"ab", "abc"}));
    EXPECT_EQ(gfx->parts[0].thing->flags & 1u, 1u);
}

TEST_F(UserParts, SortAndCount) {
    for (const char* n : {"b", "a", "ab"}) addPart(n);
    // The answer is 1 when the first part belongs after the second: "b" comes after "a".
    EXPECT_EQ(udo_before(gfx, 0, 1), 1);
    EXPECT_EQ(udo_before(gfx, 1, 0), 0);
    // "b" and "ab" swap first, giving ab, a, b. Then "ab" and "a" swap, because the shorter name
    // goes first when one begins the other.
    sortUDO(gfx);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "ab", "b"}));
    int n = 0;
    EXPECT_EQ(countUDO(gfx, &n), 3);
    EXPECT_EQ(n, 3);
}

TEST_F(UserParts, LoadedPartsGetUniqueNamesAndLeaveTheSourceAlone) {
    addPart("part7");
    addPart("shape");
    GFX* src = bareContext(1);
    onePage(src);
    for (const char* name : {"7", "shape"}) {
        src->parts = static_cast<part*>(regloc(src, src->parts, sizeof(part) * (src->nparts + 1)));
        part& p = src->parts[src->nparts++];
        p.nameLength = static_cast<int>(std::strlen(name));
        p.name = static_cast<uint16_t*>(gloc(src, sizeof(uint16_t) * (p.nameLength + 1)));
        for (int i = 0; i <= p.nameLength; ++i) p.name[i] = static_cast<uint16_t>(name[i]);
        p.thing = makeThing(src, GROUP, nullptr);
    }
    thing* before = src->parts[0].thing;
    EXPECT_EQ(geLoadParts(src, gfx), 0);
    // "7" becomes "part7", which is taken, so it gets a plus sign as "shape" does.
    EXPECT_EQ(names(), (std::vector<std::string>{"part7", "shape", "part7+", "shape+"}));
    EXPECT_NE(gfx->parts[2].thing, before);
    // mergeThing rewrites references in the destination's copy, so the source must still hold its
    // own thing.
    EXPECT_EQ(src->parts[0].thing, before);
    EXPECT_TRUE(gfx->docInfo.flags & DI_MODIFIED);
    std::free(src);
}

// The flight of the part's box into the palette is drawn twice a step in exclusive-or: the
// window's pixels are what they were.
class UserPartFlight : public DrawDoc {};

TEST_F(UserPartFlight, LeavesTheWindowAsItWas) {
    if (!window()) GTEST_SKIP() << "no X server";
    thing* t = boxThing(RECT, 600, 400, 1800, 1400);
    solid(t, C_RED);
    calcExtents(gfx, t);
    tAddToPaintList(gfx, t, -1, 0);
    drawObject(gfx, t, 0);
    gfx->optionFlags |= OF_NO_HANDLES;  // only the flight draws
    markPart(gfx, t, 1, 0);
    kvs::xSync();
    const std::vector<uint32_t> before = kvs::windowImage(gfx->shell);
    // Forgets the calls made by the drawing above, so that the count below covers createUDO alone.
    kvs::clearToolkitCalls();
    ASSERT_EQ(createUDO(gfx, "box", 0), 0);
    kvs::xSync();
    // Twelve steps with two outlines each make at least 24 calls.
    EXPECT_GE(kvs::toolkitCalls().size(), 24u);
    EXPECT_EQ(kvs::windowImage(gfx->shell), before);
    // One outline of the flight alone does show.
    gsetSysAttrs(gfx);
    const GPoint corners[5] = {{600, 400}, {1800, 400}, {1800, 1400}, {600, 1400}, {600, 400}};
    gRect(gfx, corners, 0, 0);
    kvs::xSync();
    // Shows that an outline is visible in this window, without which the equal images above would
    // prove nothing.
    EXPECT_NE(kvs::windowImage(gfx->shell), before);
    clearUndoList(gfx);
}
