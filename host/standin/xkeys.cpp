// The window's editing keys that each call one of the editor's key builtins with a key code,
// as the key macros of a host's graphics window do: the arrows, Escape, the screen keys and,
// in text being edited, the jumps to the line's ends and by word.
#include <X11/keysym.h>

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

}  // namespace kvs
