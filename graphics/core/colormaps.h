// Colour maps: the document map with its 48 default colours, maps of images and fills, and
// finding, adding, copying, comparing and deleting maps and entries.
#ifndef GRAPHICS_CORE_COLORMAPS_H
#define GRAPHICS_CORE_COLORMAPS_H

#include "gfx.h"

// Number of colours a new document map starts with.
enum { GE_DEFAULT_COLORS = 48 };

// Makes map 0 with the default colours when the context has no map yet. initGE calls this
// for every new or cleared document; the host's converter calls it before loading entries.
GE_EXPORT void colormapInit(GFX* gfx);
// Appends the default colours, their names translated, to map 0.
GE_EXPORT void initDefaultMapWithDefaults(GFX* gfx);
// Appends an entry under a name unique in the map; returns its index, or -1 for a map index
// outside the list (entries come from files, so the map index is checked).
GE_EXPORT int loadCmapEntry(GFX* gfx, int map, const char* name, int transparent, int value, int cyan,
                            int magenta, int yellow, int black);
int geAddColorToCmap(GFX* gfx, int map, const char* name, int transparent, int value, int cyan, int magenta,
                     int yellow, int black);
// A new block (task memory, the caller frees it) holding a name no entry of the map bears.
char* geVerifyColorNameCollision(GFX* gfx, int map, const char* name);
// First entry whose name equals name byte for byte, or -1.
int getColormapEntryByName(GFX* gfx, int map, const char* name);
int foundColor(GFX* gfx, const CmapEntry* entry, const char* name, int transparent, int value, int cyan,
               int magenta, int yellow, int black);
int geCheckForColorMatch(GFX* gfx, int map, const char* name, int transparent, int value, int cyan,
                         int magenta, int yellow, int black, int* index);
int getColormapEntry(GFX* gfx, GFX* target, int map, const char* name, int transparent, int value, int cyan,
                     int magenta, int yellow, int black);
// A colour of map 0 for one drawing step: 0 when found, 1 when added (the caller then removes
// it with gDeleteColor(gfx, 0, index)).
int grGetTempColor(GFX* gfx, int cyan, int magenta, int yellow, int black, int transparent, int value,
                   int* index);
void gDeleteColor(GFX* gfx, int map, int index);

GE_EXPORT int foundCmap(GFX* gfx, const Cmap* a, const Cmap* b);
GE_EXPORT void freeCmap(GFX* gfx, Cmap* map);
void copyCmap(GFX* gfx, const Cmap* src, Cmap* dst);
// Appends the record to the list, which takes over its entries; returns the new index.
int addCmap(GFX* gfx, Cmap* map);
void loadCmap(GFX* gfx, Cmap* map, int* index);
void getColormapIndex(GFX* gfx, Cmap* map, int* index);
// Frees and removes map index (0 < index < count), lowering every stored map index above it.
void deleteCMap(GFX* gfx, int map);
void reduceCmapRefInFills(GFX* gfx, UDFill* fill, int removed);
// Removes map index from the list (its entries already freed) and renumbers references.
void gReduceCmap(GFX* gfx, int map);

// Number of maps in the context's list.
int geCmapCount(GFX* gfx);
// Checked access: the map or entry, or NULL when an index is outside its table.
Cmap* geCmapAt(GFX* gfx, int map);
CmapEntry* geCmapEntryAt(GFX* gfx, int map, int index);
// Number of entries of map 0 (0 when there is none).
int geDocColorCount(GFX* gfx);

#endif
