// Attribute sets: system defaults and the copy, compare and compose operations every part
// of the editor uses on partial sets.
#ifndef GRAPHICS_CORE_ATTR_H
#define GRAPHICS_CORE_ATTR_H

#include "gfx.h"

// Marks every word present except the three links.
void initAttrFlags(GFX* gfx, Attr* attr);
// Fills the context's system set (echo drawing: rubber bands, guides).
void initSysAttr(GFX* gfx);
// Copies the words present in src into dst; vAlign and the links are never copied.
void copyAttribute(GFX* gfx, const Attr* src, Attr* dst);
// 1 when every word present in a (links aside) equals the same word of b; b's presence words
// are not consulted.
int compareAttributes(GFX* gfx, const Attr* a, const Attr* b);
// out := the words present in both a and b with equal values (vAlign and links left out).
void composeAttribute(GFX* gfx, const Attr* a, const Attr* b, Attr* out);

#endif
