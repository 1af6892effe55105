// Print settings and page headers and footers.
#ifndef GRAPHICS_PRINT_H
#define GRAPHICS_PRINT_H

#include <stdint.h>

#endif
