// User bitmap fills made from image files, editing a fill's pattern in the bitmap editor, and
// the temporary documents other editors are given.
#ifndef GRAPHICS_CORE_BITMAPFILL_H
#define GRAPHICS_CORE_BITMAPFILL_H

#include <time.h>

#include "gfx.h"
#include "kv/imagefile.h"

// Bytes of a pattern or image row: one bit a pixel or eight, rounded up to an even count.
int geRowBytes(int width, int depth);
// Grey (0..255) of a colour-map entry.
int geGreyOfEntry(const CmapEntry* e);
// The host's map in the image record, as the library's map record (same layout).
Cmap* geRecordCmap(KvImageRecord* record);
// Frees what an image file's reader left in the record (pixels, mask rows, colour map): one
// place for every reader, so that none leaks a part of the record.
void geReleaseImageRecord(GFX* gfx, KvImageRecord* record);

int readFillbitmap(GFX* gfx, const char* path, int* index, int colour, int replace);
int setFillName(GFX* gfx, int* index, const UDChar* name, int length, const char* path, int colour);
int editPattern(GFX* gfx, int index);
// path: a buffer of 1025 bytes.
int grGetFileToEdit(GFX* gfx, thing* t, char* path, int image);
void fill_image_thing(GFX* gfx, thing* t, int width, int height, int depth);
// The fill patterns' hand-off: the bitmap editor on a file (1 when the file is missing, else the
// starter's result), and one-bit rows expanded to a byte a pixel with a map of its own added.
int bitmap_edit(GFX* gfx, const char* name, const char* path);
void mono_to_color(GFX* gfx, const uint8_t* bits, uint8_t* out, int width, int height, int* mapIndex);

#endif
