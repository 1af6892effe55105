// Command-line options of a graphics task.
#ifndef GRAPHICS_CORE_OPTIONS_H
#define GRAPHICS_CORE_OPTIONS_H

#include "gfx.h"

// The window kinds of the window description the host's TmCreate takes.
enum { WIN_KIND_DEFAULT = 2, WIN_KIND_IMAGE = 9, WIN_KIND_CHILD_EDIT = 33 };

// Stores the options of a task's argument vector in the context; nothing is validated here.
// Returns the index at which scanning stopped.
int grParseArgs(GFX* gfx, int argc, char** argv);

// atoi without its undefined overflow: text that is not a number gives 0, values beyond the
// int range are held at its ends.
int grAtoi(const char* text);

// Copies text into a fixed descriptor field of size bytes, cut to size - 1 characters.
void grCopyDocField(char* field, size_t size, const char* text);

#endif
