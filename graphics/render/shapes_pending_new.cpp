// The preset shape families that land later. Each definition is weak and builds nothing, so
// that its numbers draw as plain rectangles until the real geometry replaces it at link time.
#include "presetframe.h"

#define GE_WEAK __attribute__((weak))

// TODO(pending): bevelled buttons with pictograms (191-201)
GE_WEAK void grSShapeButton(SShape&) {}
