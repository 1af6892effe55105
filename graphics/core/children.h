// The one walk over the things a thing holds: a group's items, a placeholder's content, a text
// box's text things and the text box attached to a rectangle or an ellipse. Each caller names
// the kinds it visits, since not every job reaches every kind (attached text boxes hold no
// colours of their own, for instance).
#ifndef GRAPHICS_CORE_CHILDREN_H
#define GRAPHICS_CORE_CHILDREN_H

#include <type_traits>

#include "core/walkahead.h"
#include "gfx.h"

enum : unsigned {
    CHILDREN_GROUP = 1u << 0,        // a group's items
    CHILDREN_PLACEHOLDER = 1u << 1,  // a placeholder's content
    CHILDREN_TEXTBOX = 1u << 2,      // a text box's text things
    CHILDREN_ATTACHED = 1u << 3,     // the text box attached to a rectangle or an ellipse
    // What a thing holds inside itself: everything but attached text.
    CHILDREN_HELD = CHILDREN_GROUP | CHILDREN_PLACEHOLDER | CHILDREN_TEXTBOX,
    CHILDREN_ALL = CHILDREN_HELD | CHILDREN_ATTACHED,
};

// Calls fn on each child of t of the given kinds, in order, passing over empty slots. When fn
// returns bool, true ends the walk and the walk returns true; otherwise it returns false.
template <class F>
bool geForEachChild(const thing* t, unsigned kinds, F&& fn) {
    if (!t || !t->data) return false;
    auto visit = [&](thing* c) -> bool {
        if (!c) return false;
        if constexpr (std::is_same_v<std::invoke_result_t<F&, thing*>, bool>) {
            return fn(c);
        } else {
            fn(c);
            return false;
        }
    };
    auto items = [&](thing** v, int n) -> bool {
        for (int i = 0; v && i < n; ++i) {
            walkAhead(v, i, n);
            if (visit(v[i])) return true;
        }
        return false;
    };
    switch (t->type) {
        case GROUP:
            if (kinds & CHILDREN_GROUP) {
                auto* d = static_cast<const GroupData*>(t->data);
                return items(d->items, d->nitems);
            }
            break;
        case PLACEHOLDER:
            if (kinds & CHILDREN_PLACEHOLDER)
                return visit(static_cast<const PlaceholderData*>(t->data)->content);
            break;
        case TEXTBOX:
            if (kinds & CHILDREN_TEXTBOX) {
                auto* d = static_cast<const TextBoxData*>(t->data);
                return items(d->items, d->nitems);
            }
            break;
        case RECT:
            if (kinds & CHILDREN_ATTACHED) return visit(static_cast<const RectData*>(t->data)->textbox);
            break;
        case ELL:
        case ELL2:
            if (kinds & CHILDREN_ATTACHED) return visit(static_cast<const EllData*>(t->data)->textbox);
            break;
        default:
            break;
    }
    return false;
}

// A placeholder's content thing, or the thing itself (no placeholder, or an empty one).
inline thing* geContentOf(thing* t) {
    if (t && t->type == PLACEHOLDER && t->data)
        if (thing* c = static_cast<PlaceholderData*>(t->data)->content) return c;
    return t;
}

#endif
