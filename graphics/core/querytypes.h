// The tool-type codes of the macro queries, and their names lower-cased.
#ifndef GRAPHICS_CORE_QUERYTYPES_H
#define GRAPHICS_CORE_QUERYTYPES_H

#include "gfx.h"

// 1 when the thing is of the kind a tool-type code of the macro queries names.
int is_of_type(GFX* gfx, int code, thing* t);
void convert_to_lower(GFX* gfx, char* s);

#endif
