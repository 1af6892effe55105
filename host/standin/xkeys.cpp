// The window's editing keys that each call one of the editor's key builtins with a key code,
// as the key macros of a host's graphics window do: the arrows, Escape, the screen keys and,
// in text being edited, the jumps to the line's ends and by word.
#include <X11/keysym.h>

#include <algorithm>

#include "kvs_xinput.h"

namespace kvs {

WindowKeyCall editingKeyCall(unsigned long sym, bool control, bool textEdited) {
    switch (sym) {
        case XK_Down:
        case XK_KP_Down:
            return control ? WindowKeyCall{} : WindowKeyCall{kArrowKeyId, 0};
        case XK_Up:
        case XK_KP_Up:
            return control ? WindowKeyCall{} : WindowKeyCall{kArrowKeyId, 2};
        case XK_Left:
        case XK_KP_Left:
            if (!control) return {kArrowKeyId, 1};
            return textEdited ? WindowKeyCall{kGoToTextKeyId, 3} : WindowKeyCall{};
        case XK_Right:
        case XK_KP_Right:
            if (!control) return {kArrowKeyId, 3};
            return textEdited ? WindowKeyCall{kGoToTextKeyId, 4} : WindowKeyCall{};
        case XK_Next:  // Page Down
        case XK_KP_Next:
            return control ? WindowKeyCall{} : WindowKeyCall{kScreenKeyId, 0};
        case XK_Prior:  // Page Up
        case XK_KP_Prior:
            return control ? WindowKeyCall{} : WindowKeyCall{kScreenKeyId, 2};
        case XK_Home:
        case XK_KP_Home:
            if (control) return {kScreenKeyId, 4};
            return textEdited ? WindowKeyCall{kGoToTextKeyId, 0} : WindowKeyCall{};
        case XK_End:
        case XK_KP_End:
            if (control) return {kScreenKeyId, 5};
            return textEdited ? WindowKeyCall{kGoToTextKeyId, 2} : WindowKeyCall{};
        case XK_Escape:
            return control ? WindowKeyCall{} : WindowKeyCall{kEscapeKeyId, -1};
        default:
            return {};
    }
}

namespace {

// The line holding position i: the one whose characters hold it, or for the text's end the
// last line.
size_t lineOf(const std::vector<std::pair<int, int>>& lines, int i) {
    for (size_t k = 0; k < lines.size(); ++k)
        if (i >= lines[k].first && i < lines[k].second) return k;
    return lines.size() - 1;
}

// The last position of a line: before its last character (its line feed, or the blank it wraps
// at, whose end is the next line's start), or for the last line the text's end.
int lastOf(const std::vector<std::pair<int, int>>& lines, size_t k) {
    const auto [s, e] = lines[k];
    return k + 1 == lines.size() ? e : std::max(s, e - 1);
}

// The first position of a line's text: past the TABs that give a list paragraph its level,
// where the arrows never stop.
int firstOf(const std::vector<unsigned short>& text, const std::vector<std::pair<int, int>>& lines, size_t k) {
    int h = lines[k].first;
    while (h < lastOf(lines, k) && text[static_cast<size_t>(h)] == 9) ++h;
    return h;
}

}  // namespace

int lineKeyTarget(const std::vector<unsigned short>& text, const std::vector<std::pair<int, int>>& lines,
                  int cursor, LineKey key) {
    const int n = static_cast<int>(text.size());
    const int c = std::clamp(cursor, 0, n);
    if (lines.empty()) return c;
    const size_t k = lineOf(lines, c);
    switch (key) {
        case LineKey::Home:
            return firstOf(text, lines, k);
        case LineKey::End:
            return lastOf(lines, k);
        case LineKey::Up:
        case LineKey::Down: {
            const bool up = key == LineKey::Up;
            if (up ? k == 0 : k + 1 == lines.size()) return c;
            const size_t to = up ? k - 1 : k + 1;
            const int column = std::max(0, c - firstOf(text, lines, k));
            int t = std::min(firstOf(text, lines, to) + column, lastOf(lines, to));
            // A TAB inside the text is stepped over as the arrows step over it.
            while (t < lastOf(lines, to) && text[static_cast<size_t>(t)] == 9) ++t;
            return t;
        }
    }
    return c;
}

bool lineKeyOf(unsigned long sym, bool control, LineKey* key) {
    if (control) return false;
    switch (sym) {
        case XK_Home:
        case XK_KP_Home:
            *key = LineKey::Home;
            return true;
        case XK_End:
        case XK_KP_End:
            *key = LineKey::End;
            return true;
        case XK_Up:
        case XK_KP_Up:
            *key = LineKey::Up;
            return true;
        case XK_Down:
        case XK_KP_Down:
            *key = LineKey::Down;
            return true;
        default:
            return false;
    }
}

}  // namespace kvs
