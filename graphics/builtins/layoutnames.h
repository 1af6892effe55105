// The names by which macros speak of slide layouts and placeholder kinds, and the override
// flags of the template's master styles that layout and outline changes clear.
#ifndef GRAPHICS_BUILTINS_LAYOUTNAMES_H
#define GRAPHICS_BUILTINS_LAYOUTNAMES_H

#include <stdint.h>

#include "gfx.h"

extern const char* const layout_str[11];
extern const char* const template_str[8];

// The twelve per-attribute flags of the title, list and notes masters (bits 2-5, 7-10, 12-15).
constexpr uint32_t GR_MASTER_STYLE_OVERRIDES = 0xFu << 2 | 0xFu << 7 | 0xFu << 12;

// A layout number 0..10: a name of layout_str or a number; anything else, none included, 1.
int extractLayoutStrFromORN(GFX* gfx, DataPtr value);
// A PlaceholderKind: a name of template_str or a kind 0..4, 12..14; anything else, none
// included, 12 (none).
int extractTemplateStrFromORN(GFX* gfx, DataPtr value);
// Element index of array := the name of kind; a kind without a name leaves it unset.
DataPtr addTemplateStr(GFX* gfx, DataPtr array, long index, int kind);

#endif
