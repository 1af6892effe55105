// The text editor's part in giving a thing new attributes: the text floor fills these rows when
// the library is loaded. An empty row does nothing, so that without a text editor only the
// thing's own words change.
#ifndef GRAPHICS_CORE_TEXTATTRROWS_H
#define GRAPHICS_CORE_TEXTATTRROWS_H

#include "gfx.h"

struct GeTextAttrRows {
    // Applies attr to the text being edited: t is that text box, placeholder the placeholder
    // around it or null. attr may be changed (the typing attribute, a master's line height).
    void (*applyToEditedText)(GFX* gfx, thing* t, thing* placeholder, Attr* attr);
    // Lays the texts of a text box out anew after its words changed.
    void (*relayoutTextBox)(GFX* gfx, thing* box);
};
extern constinit GeTextAttrRows geTextAttrRows;

#endif
