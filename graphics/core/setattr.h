// Applying a partial attribute set to the selection, the edited text or the defaults for new
// things, with undo and one repaint.
#ifndef GRAPHICS_CORE_SETATTR_H
#define GRAPHICS_CORE_SETATTR_H

#include "gfx.h"

// Applies the present words of attr to the marked things of the current page (one undo record,
// per thing erase, change, extents, erase again, and one repaint), else to the edited text,
// else to the defaults for new things. Marks the document modified.
void SetAttrsForOrn(GFX* gfx, Attr* attr);
// Applies attr to one thing; attr may be changed (see the typing attribute).
void setCurrentAttribute(GFX* gfx, thing* t, Attr* attr);
// Applies attr to the marked descendants of a plain group; the number changed.
int setCurrentChildAttribute(GFX* gfx, thing* group, Attr* attr);
// Copies the styles of an edited master placeholder into the master's style sets.
void setCurrentTemplateAttr(GFX* gfx, thing* placeholder, thing* content);
// The whole set, presence words included, into the thing and everything below it.
void setAttributeOnThing(GFX* gfx, thing* t, const Attr* attr);

// Line height in page units of a type size (ten-thousandths of a point), rounded.
int geLineHeightOfSize(int fontSize);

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
