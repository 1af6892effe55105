// Multi-line texts and small readers shared by the chart's macro forms.
#ifndef GRAPHICS_CHART_MODEL_CHARTLINES_H
#define GRAPHICS_CHART_MODEL_CHARTLINES_H

#include <stdint.h>

#include <string_view>

#include "gfx.h"
#include "kv/data.h"

namespace chartforms {

// A new block holding a copy of s (an empty text for null).
char* copyText(GFX* gfx, const char* s);
// A multi-line text from a macro value: a string whole, an array of strings joined with one
// newline between each two; any other value an empty text. A new block.
char* textFromLines(GFX* gfx, DataPtr value);
// The lines of a text, split at every newline, the piece after the last always included.
DataPtr linesOfText(const char* text);
// Replaces *slot with a new block, freeing the old one.
void replaceText(GFX* gfx, char** slot, char* text);
// The integer of a value, narrowed to 32 bits without wrapping.
int32_t intOf(DataPtr v);
// Reads a decimal integer of a name as atoi does (leading blanks and a sign, up to the first
// non-digit, no digits 0), except that a number beyond the int range is refused rather than
// undefined.
bool readAtoi(std::string_view s, int* out);
// Sets element i of an array to a macro value built elsewhere (none leaves it absent).
DataPtr putValue(DataPtr array, long i, DataPtr v);

}  // namespace chartforms

#endif
