// The window's editing keys: each reaches its key builtin with the key code the builtin takes.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kvs_xinput.h"

namespace {

struct KeyCase {
    const char* key;
    unsigned long sym;
    bool control, textEdited;
    int builtin, code;  // builtin 0: the key calls none
};

const KeyCase kKeys[] = {
    {"Down", XK_Down, false, false, 7084, 0},
    {"Left", XK_Left, false, false, 7084, 1},
    {"Up", XK_Up, false, false, 7084, 2},
    {"Right", XK_Right, false, false, 7084, 3},
    {"Left in text", XK_Left, false, true, 7084, 1},
    {"keypad Right", XK_KP_Right, false, false, 7084, 3},
    {"Escape", XK_Escape, false, false, 7088, -1},
    {"Escape in text", XK_Escape, false, true, 7088, -1},
    {"Page Down", XK_Next, false, false, 7085, 0},
    {"Page Up", XK_Prior, false, true, 7085, 2},
    {"Ctrl+Home", XK_Home, true, false, 7085, 4},
    {"Ctrl+End", XK_End, true, true, 7085, 5},
    {"Home in text", XK_Home, false, true, 7087, 0},
    {"End in text", XK_End, false, true, 7087, 2},
    {"Ctrl+Left in text", XK_Left, true, true, 7087, 3},
    {"Ctrl+Right in text", XK_Right, true, true, 7087, 4},
    {"keypad End in text", XK_KP_End, false, true, 7087, 2},
    // Without text the jumps have nothing to move; other keys are not these builtins'.
    {"Home", XK_Home, false, false, 0, -1},
    {"End", XK_End, false, false, 0, -1},
    {"Ctrl+Left", XK_Left, true, false, 0, -1},
    {"Ctrl+Up", XK_Up, true, true, 0, -1},
    {"Ctrl+Page Down", XK_Next, true, false, 0, -1},
    {"Delete", XK_Delete, false, true, 0, -1},
    {"a", XK_a, false, true, 0, -1},
};

TEST(WindowEditingKeys, EachKeyCallsItsBuiltinWithItsCode) {
    for (const KeyCase& k : kKeys) {
        const kvs::WindowKeyCall c = kvs::editingKeyCall(k.sym, k.control, k.textEdited);
        EXPECT_EQ(c.builtin, k.builtin) << k.key;
        if (k.builtin) {
            EXPECT_EQ(c.code, k.code) << k.key;
        }
    }
}

// A list's paragraphs begin with the TABs of their level, where the arrows never stop: Home
// and the column of Up and Down count from after them.
TEST(WindowLineKeys, AListParagraphsLevelTabsAreNoColumns) {
    // "ab", then "xy" at level 2 (two TABs) and "c" at level 1 (one TAB).
    const std::string s = "ab\n\t\txy\n\tc";
    const std::vector<unsigned short> text(s.begin(), s.end());
    const std::vector<std::pair<int, int>> lines = {{0, 3}, {3, 8}, {8, 10}};
    struct Case {
        int from;
        kvs::LineKey key;
        int to;
    };
    const Case cases[] = {
        {7, kvs::LineKey::Home, 5},  // after "xy": before the x, past the TABs
        {5, kvs::LineKey::End, 7},   {1, kvs::LineKey::Down, 6}, {2, kvs::LineKey::Down, 7},
        {6, kvs::LineKey::Up, 1},    {7, kvs::LineKey::Down, 10}, {10, kvs::LineKey::Up, 6},
        {10, kvs::LineKey::Home, 9}, {9, kvs::LineKey::Down, 9}, {0, kvs::LineKey::Up, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kvs::lineKeyTarget(text, lines, c.from, c.key), c.to)
            << "from " << c.from << " key " << static_cast<int>(c.key);
}

}  // namespace
