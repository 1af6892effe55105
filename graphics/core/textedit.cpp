// The active text of a context: the text box being edited.
#include "core/textedit.h"

namespace {
thing* contentOf(thing* t) {
    if (t && t->type == PLACEHOLDER && t->data) {
        thing* c = static_cast<PlaceholderData*>(t->data)->content;
        if (c) return c;
    }
    return t;
}
}  // namespace

thing* geGetActiveText(GFX* gfx) {
    return gfx ? gfx->activeText : nullptr;
}

void geSetActiveText(GFX* gfx, thing* t) {
    if (gfx) gfx->activeText = t;
}

int tIsActive(GFX* gfx, thing* t) {
    thing* a = gfx ? gfx->activeText : nullptr;
    t = contentOf(t);
    return a && t && a->id == t->id ? 1 : 0;
}
