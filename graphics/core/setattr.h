// Applying a partial attribute set to one thing and what lies below it, or to the defaults for
// new things. The command that applies a set to the selection is commands/setattr.h.
#ifndef GRAPHICS_CORE_SETATTR_H
#define GRAPHICS_CORE_SETATTR_H

#include "gfx.h"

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
// The defaults for new things take the present words of attr; their own presence bits stay.
void geApplyToNewAttr(GFX* gfx, const Attr* attr);

#endif
