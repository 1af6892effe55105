// Colour maps and their entries, user fills and gradients.
#ifndef GRAPHICS_CMAP_H
#define GRAPHICS_CMAP_H

#include <stdint.h>

#endif
