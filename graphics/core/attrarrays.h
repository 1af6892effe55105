// Attribute sets as macro arrays: GR_ATTRIBUTE@ and its seven group arrays, made from a set and
// read back into one, with colours named by the colour map or the page's colour scheme.
#ifndef GRAPHICS_CORE_ATTRARRAYS_H
#define GRAPHICS_CORE_ATTRARRAYS_H

#include <stddef.h>

#include "gfx.h"

// Element positions of GR_ATTRIBUTE@.
enum {
    GR_ATTR_BACKFILL = 0,
    GR_ATTR_LINEFILL,
    GR_ATTR_SHADOW,
    GR_ATTR_LINE,
    GR_ATTR_FIELD,
    GR_ATTR_CHAR,
    GR_ATTR_PARAGRAPH,
    GR_ATTR_COUNT
};

// Making: every function writes a new array (the caller's) through out.
void createORNAttribute(GFX* gfx, const Attr* attr, DataPtr* out);
void createORNFillAttribute(GFX* gfx, const Attr* attr, DataPtr* out, int useScheme);
void createORNLinefillAttribute(GFX* gfx, const Attr* attr, DataPtr* out);
void createORNShadowAttribute(GFX* gfx, const Attr* attr, DataPtr* out);
void createORNLinestyleAttribute(GFX* gfx, const Attr* attr, DataPtr* out);
void createORNTextFieldAttribute(GFX* gfx, const Attr* attr, DataPtr* out);
void createORNTextParaAttribute(GFX* gfx, const Attr* attr, DataPtr* out);
void createORNTextCharAttribute(GFX* gfx, const Attr* attr, DataPtr* out);
// The name of a colour index (task memory, the caller frees it), or null for an index that
// names no colour.
char* getColorNameFromIndex(GFX* gfx, int index, int useScheme);

// Reading into a cleared set: each element given sets its word and bit; an element missing,
// of the wrong kind or out of range leaves its word absent.
void extractAttributeFromORNArray(GFX* gfx, Attr* attr, DataPtr array);
void extractFillAttrFromORNArray(GFX* gfx, Attr* attr, DataPtr array, int useScheme);
void extractLinefillAttrFromORNArray(GFX* gfx, Attr* attr, DataPtr array);
void extractShadowAttrFromORNArray(GFX* gfx, Attr* attr, DataPtr array);
void extractLinestyleAttrFromORNArray(GFX* gfx, Attr* attr, DataPtr array);
void extractTextFieldAttrFromORNArray(GFX* gfx, Attr* attr, DataPtr array);
void extractTextCharAttrFromORNArray(GFX* gfx, Attr* attr, DataPtr array);
void extractTextParaAttrFromORNArray(GFX* gfx, Attr* attr, DataPtr array);
// 1 with the index stored when the value names a colour, else 0 and nothing stored.
int grExtractColorIndexFromCmap(GFX* gfx, DataPtr value, int useScheme, int* index);

// Reads the array as extractAttributeFromORNArray does, into a scratch set, and describes the
// first element it refuses ("CHAR SIZE: not a number"); 1 when one was refused, 0 when every
// element given was taken. The builtins raise the text as the macro's error.
int grCheckAttributeArray(GFX* gfx, DataPtr array, char* buf, size_t size);

#endif
