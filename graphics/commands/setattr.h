// Applying a partial attribute set to the selection, the edited text or the defaults for new
// things, with undo and one repaint.
#ifndef GRAPHICS_COMMANDS_SETATTR_H
#define GRAPHICS_COMMANDS_SETATTR_H

#include "gfx.h"

// Applies the present words of attr to the marked things of the current page (one undo record,
// per thing erase, change, extents, erase again, and one repaint), else to the edited text,
// else to the defaults for new things. Marks the document modified.
void SetAttrsForOrn(GFX* gfx, Attr* attr);

// What the last SetAttrsForOrn did, for the status of a request: the undo kind opened (-1 none),
// copies of things saved for undo, things changed, repaints asked and the area they cover.
struct AttrApplyReport {
    int undoKind;
    int undoCopies;
    int changed;
    int repaints;
    GRect area;
};
const AttrApplyReport& geLastAttrApply();

#endif
