// The macro form of a slide show's end option: "wait", "restart" or "exit".
#ifndef GRAPHICS_BUILTINS_SHOWOPTIONS_H
#define GRAPHICS_BUILTINS_SHOWOPTIONS_H

#include <stdint.h>

#include "gfx.h"

DataPtr createEndOptionForORN(int option);
// 0 and *option set when value is one of the names (exactly) or 0..2; else 1.
int extractEndOptionFromORN(DataPtr value, int* option);

// The access a show file is saved with, from elements 2 (group) and 3 (other, else the
// group's) of the save builtin's argument; unchanged without element 2.
void grSlideShowAccess(DataPtr arg, int32_t* group, int32_t* other);

#endif
