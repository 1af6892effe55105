// The attribute set that heads every thing and every text style.
#ifndef GRAPHICS_ATTR_H
#define GRAPHICS_ATTR_H

#include <stdint.h>

#endif
