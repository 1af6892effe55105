// Pages and layers.
#ifndef GRAPHICS_PAGE_H
#define GRAPHICS_PAGE_H

#include <stdint.h>

#endif
