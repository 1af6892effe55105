// Keeping every stored colour index inside the document map: clamping after the map lost
// entries (validation) and renumbering through a table of old to new positions (compression).
#ifndef GRAPHICS_CORE_COLORCHECK_H
#define GRAPHICS_CORE_COLORCHECK_H

#include "gfx.h"

// Validation: a word at or above the count of map 0 becomes count - 1.
void geValidateColors(GFX* gfx);
void tValidateColors(GFX* gfx, thing* t);
void validateColorScheme(GFX* gfx, ColorScheme* scheme);
void validatePageColors(GFX* gfx, page* pg);
void validateHdrFtrIndex(GFX* gfx, PrintInfo* print);
void validateHdrFtrPage(GFX* gfx, HdrFtrPage* hp);

// Compression: a word w becomes table[w]. The table has one entry for each position of the
// old map (count entries); a word outside it (-1, or a bad index from a file) is left as it is.
void compress_color_index(GFX* gfx, const int* table, int count);
void tCompressColor_index(GFX* gfx, thing* t, const int* table, int count);
void compressColorScheme(GFX* gfx, ColorScheme* scheme, const int* table, int count);
void geCompressColorPage(GFX* gfx, page* pg, const int* table, int count);
void geCompressHdrFtrIndex(GFX* gfx, PrintInfo* print, const int* table, int count);
void geCompressHdrFtrPage(GFX* gfx, HdrFtrPage* hp, const int* table, int count);

#endif
