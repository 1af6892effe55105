// Measuring a text-engine record: the bounder of its characters from start to end (-1 the
// end), relative to the record's origin. A message for the caller to free, or null.
#ifndef GRAPHICS_CORE_TEXTBOUNDER_H
#define GRAPHICS_CORE_TEXTBOUNDER_H

#include "kv/textengine.h"

char* geGetTextBounder(TextEdit* te, int start, int end, KvtRect* r);

#endif
