// The modified flag and the dialog notices are core's.
#ifndef GRAPHICS_COMMANDS_MODIFIED_H
#define GRAPHICS_COMMANDS_MODIFIED_H

#include "core/modified.h"

#endif
