// Visiting the things a thing holds: a placeholder's content, a text box's text things and a
// group's children. Attached text boxes of rectangles and ellipses hold no colours of their
// own and are not visited.
#ifndef GRAPHICS_CORE_COLOURWALK_H
#define GRAPHICS_CORE_COLOURWALK_H

#include "gfx.h"

template <class F>
void geForEachChild(thing* t, F&& fn) {
    if (!t || !t->data) return;
    switch (t->type) {
        case PLACEHOLDER: {
            auto* d = static_cast<PlaceholderData*>(t->data);
            if (d->content) fn(d->content);
            break;
        }
        case TEXTBOX: {
            auto* d = static_cast<TextBoxData*>(t->data);
            for (int i = 0; d->items && i < d->nitems; ++i)
                if (d->items[i]) fn(d->items[i]);
            break;
        }
        case GROUP: {
            auto* d = static_cast<GroupData*>(t->data);
            for (int i = 0; d->items && i < d->nitems; ++i)
                if (d->items[i]) fn(d->items[i]);
            break;
        }
        default:
            break;
    }
}

#endif
