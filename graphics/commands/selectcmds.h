// The whole-selection commands are edit's (edit/selectcmds.h).
#ifndef GRAPHICS_COMMANDS_SELECTCMDS_H
#define GRAPHICS_COMMANDS_SELECTCMDS_H

#include "edit/edit.h"

#endif
