// The export table lives on the top floor, in the library's face; this name of its header is
// kept for the includes that still spell it.
#ifndef GRAPHICS_CORE_EXPORT_H
#define GRAPHICS_CORE_EXPORT_H

#include "face/export.h"

#endif
