// Things, their type data, paths, transforms and clip masks.
#ifndef GRAPHICS_THING_H
#define GRAPHICS_THING_H

#include <stdint.h>

#endif
