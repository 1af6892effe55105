// What every builtin handler reads and makes: the readers of macro arguments, the error texts and
// the result arrays are core's (core/args.h), since the inset tables below the builtins use them.
#ifndef GRAPHICS_BUILTINS_ARGS_H
#define GRAPHICS_BUILTINS_ARGS_H

#include "core/args.h"

#endif
