// Names of the document's parts.
#ifndef GRAPHICS_CORE_PARTNAMES_H
#define GRAPHICS_CORE_PARTNAMES_H

#include "gfx.h"

// Part names.
int udo_name_in_use(GFX* gfx, const uint16_t* name, int len, int* index);
int all_digits(GFX* gfx, const uint16_t* text, int len);
// Makes the entry's name acceptable ("part" before a name of digits only) and unique among the
// document's parts ('+' appended); the entry need not be in the list yet. Returns 0.
GE_EXPORT int geVerifyPNameCollision(GFX* gfx, part* entry);

#endif
