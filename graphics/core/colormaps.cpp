// Colour maps of a document: the default map, unique names, matching, copies and deletion.
#include "core/colormaps.h"

#include <cstdio>
#include <cstring>

#include "core/memory.h"
#include "core/modified.h"
#include "core/ribbon.h"
#include "core/tables.h"
#include "core/undolist.h"
#include "kv/texts.h"
#include "msgids.h"

namespace {

// The context's list of maps.
inline int& mapCount(GFX* g) {
    return g->ncmaps;
}
// Both accessors return references, because callers assign a new count or array pointer through
// them.
inline Cmap*& mapArray(GFX* g) {
    return g->cmaps;
}

// One row of the default map. The row's place in the table becomes its colour index, so inserting
// or reordering rows would change what stored indices refer to.
struct DefaultColor {
    const char* name;
    uint8_t transparent, cyan, magenta, yellow, black;
};

// The darker steps add 13, 33, 64 and 128 of one further ink to the pure colour.
const DefaultColor kDefaults[GE_DEFAULT_COLORS] = {
    {"Transparent", 1, 0, 0, 0, 0},
    {"Black", 0, 0, 0, 0, 255},
    {"White", 0, 0, 0, 0, 0},
    {"Grey 95", 0, 0, 0, 0, 13},
    {"Grey 87", 0, 0, 0, 0, 33},
    {"Grey 75", 0, 0, 0, 0, 64},
    {"Grey 50", 0, 0, 0, 0, 128},
    {"Red", 0, 0, 255, 255, 0},
    {"Red 95", 0, 13, 255, 255, 0},
    {"Red 87", 0, 33, 255, 255, 0},
    {"Red 75", 0, 64, 255, 255, 0},
    {"Red 50", 0, 128, 255, 255, 0},
    {"Green", 0, 255, 0, 255, 0},
    {"Green 95", 0, 255, 13, 255, 0},
    {"Green 87", 0, 255, 33, 255, 0},
    {"Green 75", 0, 255, 64, 255, 0},
    {"Green 50", 0, 255, 128, 255, 0},
    {"Blue", 0, 255, 255, 0, 0},
    {"Blue 95", 0, 255, 255, 13, 0},
    {"Blue 87", 0, 255, 255, 33, 0},
    {"Blue 75", 0, 255, 255, 64, 0},
    {"Blue 50", 0, 255, 255, 128, 0},
    {"Yellow", 0, 0, 0, 255, 0},
    {"Yellow 95", 0, 0, 0, 255, 13},
    {"Yellow 87", 0, 0, 0, 255, 33},
    {"Yellow 75", 0, 0, 0, 255, 64},
    {"Yellow 50", 0, 0, 0, 255, 128},
    {"Magenta", 0, 0, 255, 0, 0},
    {"Magenta 95", 0, 0, 255, 0, 13},
    {"Magenta 87", 0, 0, 255, 0, 33},
    {"Magenta 75", 0, 0, 255, 0, 64},
    {"Magenta 50", 0, 0, 255, 0, 128},
    {"Cyan", 0, 255, 0, 0, 0},
    {"Cyan 95", 0, 255, 0, 0, 13},
    {"Cyan 87", 0, 255, 0, 0, 33},
    {"Cyan 75", 0, 255, 0, 0, 64},
    {"Cyan 50", 0, 255, 0, 0, 128},
    {"Tan", 0, 0, 57, 131, 0},
    {"Clay", 0, 0, 74, 74, 57},
    {"Brown", 0, 30, 100, 220, 30},
    {"Dark Brown", 0, 60, 135, 190, 65},
    {"Olive", 0, 90, 65, 190, 65},
    {"Light Orange", 0, 0, 33, 255, 0},
    {"Orange", 0, 0, 90, 255, 0},
    {"Dark Orange", 0, 0, 132, 255, 0},
    {"Light Purple", 0, 31, 153, 0, 0},
    {"Purple", 0, 80, 208, 0, 15},
    {"Dark Purple", 0, 25, 126, 0, 44},
};

// Treats a null name and an empty one as equal, so neither reaches strcmp as null.
bool sameName(const char* a, const char* b) {
    return std::strcmp(a ? a : "", b ? b : "") == 0;
}

}  // namespace

int geCmapCount(GFX* gfx) {
    return mapCount(gfx);
}

// The pointer goes into the context's array, which addCmap and gReduceCmap may reallocate; look it
// up again after either.
Cmap* geCmapAt(GFX* gfx, int map) {
    if (!gfx || map < 0 || map >= mapCount(gfx) || !mapArray(gfx)) return nullptr;
    return &mapArray(gfx)[map];
}

// Valid only until the map next gains or loses an entry, since both reallocate the entries.
CmapEntry* geCmapEntryAt(GFX* gfx, int map, int index) {
    Cmap* m = geCmapAt(gfx, map);
    if (!m || index < 0 || index >= m->count || !m->entries) return nullptr;
    return &m->entries[index];
}

// Gives 0 when there is no document map, which makes validation write -1 into words of 0 and
// above.
int geDocColorCount(GFX* gfx) {
    Cmap* m = geCmapAt(gfx, 0);
    return m ? m->count : 0;
}

// Does nothing once the context has a map, so repeated calls do not add the defaults twice.
GE_EXPORT void colormapInit(GFX* gfx) {
    if (mapCount(gfx) > 0) return;
    mapArray(gfx) = static_cast<Cmap*>(regloc(gfx, mapArray(gfx), sizeof(Cmap)));
    mapArray(gfx)[0].count = 0;
    mapArray(gfx)[0].entries = nullptr;
    // The count has to be 1 before the defaults load: loadCmapEntry finds map 0 through geCmapAt,
    // which refuses an index at or above the count.
    mapCount(gfx) = 1;
    initDefaultMapWithDefaults(gfx);
}

// Appends to map 0 without emptying it. On a map that already holds these names the new entries
// would get a plus sign, such as a second Black stored as Black+.
GE_EXPORT void initDefaultMapWithDefaults(GFX* gfx) {
    for (const DefaultColor& d : kDefaults)
        loadCmapEntry(gfx, 0, XLT(d.name), d.transparent, 0, d.cyan, d.magenta, d.yellow, d.black);
}

// Compares by exact bytes and returns the first match. The entries must have names, because they
// go to strcmp unchecked.
int getColormapEntryByName(GFX* gfx, int map, const char* name) {
    Cmap* m = geCmapAt(gfx, map);
    if (!m || !name) return -1;
    for (int i = 0; i < m->count; ++i)
        if (std::strcmp(m->entries[i].name, name) == 0) return i;
    return -1;
}

// Returns a new string that the caller releases with gfree, even when the name was free and
// nothing was added to it.
char* geVerifyColorNameCollision(GFX* gfx, int map, const char* name) {
    char buf[100];
    if (!name) {
        Cmap* m = geCmapAt(gfx, map);
        // A null name is numbered by the current count, so a map of 48 entries proposes Color 48.
        std::snprintf(buf, sizeof buf, "Color %d", m ? m->count : 0);
        name = buf;
    }
    char* cand = geDupStr(gfx, name);
    size_t len = std::strlen(cand);
    // One plus sign is added for each collision: with Red and Red+ taken, the result is Red++. The
    // map is finite, so the loop ends.
    while (getColormapEntryByName(gfx, map, cand) >= 0) {
        // Two more than the length leaves room for the new sign and the terminator.
        cand = static_cast<char*>(regloc(gfx, cand, len + 2));
        cand[len++] = '+';
        cand[len] = '\0';
    }
    return cand;
}

// Always appends, even when the same inks are present; callers that want to reuse an entry check
// for a match first. Returns the new position, or -1 without a map.
GE_EXPORT int loadCmapEntry(GFX* gfx, int map, const char* name, int transparent, int value, int cyan,
                            int magenta, int yellow, int black) {
    Cmap* m = geCmapAt(gfx, map);
    if (!m) return -1;
    // The unique name first: "Color %d" takes the count before the append.
    char* unique = geVerifyColorNameCollision(gfx, map, name);
    int index = m->count;
    m->entries = static_cast<CmapEntry*>(regloc(gfx, m->entries, sizeof(CmapEntry) * (index + 1)));
    m->count = index + 1;
    CmapEntry& e = m->entries[index];
    e.name = geDupStr(gfx, unique);
    // Value and flag are cut down to 31 bits and 1 bit, and the inks to their low byte, so an ink
    // of 256 is stored as 0.
    e.value = static_cast<uint32_t>(value) & 0x7fffffffu;
    e.transparent = static_cast<uint32_t>(transparent) & 1u;
    e.cyan = static_cast<uint8_t>(cyan);
    e.magenta = static_cast<uint8_t>(magenta);
    e.yellow = static_cast<uint8_t>(yellow);
    e.black = static_cast<uint8_t>(black);
    // The entry holds its own copy of the name, so the working string can go.
    gfree(gfx, unique);
    return index;
}

int geAddColorToCmap(GFX* gfx, int map, const char* name, int transparent, int value, int cyan, int magenta,
                     int yellow, int black) {
    return loadCmapEntry(gfx, map, name, transparent, value, cyan, magenta, yellow, black);
}

// Masks value and inks in the same way as loadCmapEntry, so arguments that were cut down on
// storing still match. Two transparent colours match whatever their inks, and a null name matches
// any entry.
int foundColor(GFX*, const CmapEntry* e, const char* name, int transparent, int value, int cyan, int magenta,
               int yellow, int black) {
    if (e->value != (static_cast<uint32_t>(value) & 0x7fffffffu)) return 0;
    if (e->transparent) {
        if (transparent != 1) return 0;
    } else {
        if (transparent != 0) return 0;
        if (e->cyan != (cyan & 0xff) || e->magenta != (magenta & 0xff) || e->yellow != (yellow & 0xff) ||
            e->black != (black & 0xff))
            return 0;
    }
    return !name || std::strcmp(e->name, name) == 0;
}

// Reports the first match from the start of the map and leaves the index untouched when there is
// none.
int geCheckForColorMatch(GFX* gfx, int map, const char* name, int transparent, int value, int cyan,
                         int magenta, int yellow, int black, int* index) {
    Cmap* m = geCmapAt(gfx, map);
    if (!m) return 0;
    for (int i = 0; i < m->count; ++i) {
        if (foundColor(gfx, &m->entries[i], name, transparent, value, cyan, magenta, yellow, black)) {
            *index = i;
            return 1;
        }
    }
    return 0;
}

// Finds or adds a colour in target. Undo and the updates of the ribbon and dialogs happen only
// when target is gfx itself; adding to another document does neither.
int getColormapEntry(GFX* gfx, GFX* target, int map, const char* name, int transparent, int value, int cyan,
                     int magenta, int yellow, int black) {
    int index = -1;
    if (geCheckForColorMatch(target, map, name, transparent, value, cyan, magenta, yellow, black, &index))
        return index;
    Cmap* m = geCmapAt(target, map);
    if (!m) return -1;
    if (gfx == target) {
        setUndo(gfx, 21, 1);
        // The map is copied for undo before the append, so the saved copy lacks the new colour. m
        // must not be used after the append below without a new lookup.
        copyCmapToUndoList(gfx, map, m);
    }
    index = geAddColorToCmap(target, map, name, transparent, value, cyan, magenta, yellow, black);
    if (target->shell && gfx == target) {
        loadColormapIntoRibbon(gfx);
        gePokeDialogs(gfx, POKE_COLORMAP, nullptr);
    }
    return index;
}

// A result of 1 means that an entry was appended and the caller has to remove it again at the
// index given. With 0 the colour was already there, or there is no map and the index is left
// unset.
int grGetTempColor(GFX* gfx, int cyan, int magenta, int yellow, int black, int transparent, int value,
                   int* index) {
    if (geCheckForColorMatch(gfx, 0, nullptr, transparent, value, cyan, magenta, yellow, black, index))
        return 0;
    int i = loadCmapEntry(gfx, 0, "", transparent, value, cyan, magenta, yellow, black);
    if (i < 0) return 0;  // no document map: nothing added, nothing to remove
    *index = i;
    return 1;
}

// Entries above the deleted one move down by one, but no stored index is changed here. The caller
// has to validate or compress the document's colour words afterwards.
void gDeleteColor(GFX* gfx, int map, int index) {
    Cmap* m = geCmapAt(gfx, map);
    if (!m || index < 0 || index >= m->count) return;
    gfree(gfx, m->entries[index].name);
    // Deleting position 10 of 48 moves 48 - 10 - 1 = 37 entries; deleting the last one moves none.
    std::memmove(&m->entries[index], &m->entries[index + 1], sizeof(CmapEntry) * (m->count - index - 1));
    if (--m->count == 0) {
        // An empty map has a null array, the state from which loadCmapEntry can grow it again.
        gfree(gfx, m->entries);
        m->entries = nullptr;
    } else {
        m->entries = static_cast<CmapEntry*>(regloc(gfx, m->entries, sizeof(CmapEntry) * m->count));
    }
}

// Compares position by position, so the same colours in another order make a different map.
GE_EXPORT int foundCmap(GFX*, const Cmap* a, const Cmap* b) {
    if (a->count != b->count) return 0;
    // Where one array is missing despite the count, the maps are equal only if both are missing.
    if (a->count > 0 && (!a->entries || !b->entries)) return a->entries == b->entries;
    for (int i = 0; i < a->count; ++i) {
        const CmapEntry& x = a->entries[i];
        const CmapEntry& y = b->entries[i];
        if (x.cyan != y.cyan || x.magenta != y.magenta || x.yellow != y.yellow || x.black != y.black ||
            x.transparent != y.transparent || x.value != y.value || !sameName(x.name, y.name))
            return 0;
    }
    return 1;
}

// Releases the names and then the array that holds them. The Cmap record itself stays as an empty
// map, and a map in the context's list keeps its slot.
GE_EXPORT void freeCmap(GFX* gfx, Cmap* map) {
    if (map->count > 0 && map->entries) {
        for (int i = 0; i < map->count; ++i) gfree(gfx, map->entries[i].name);
    }
    if (map->entries) gfree(gfx, map->entries);
    map->count = 0;
    map->entries = nullptr;
}

// dst must already be a valid map, if only an empty one, because its old contents are released
// first. Copying a map onto itself has to stop before that, or the source would be lost.
void copyCmap(GFX* gfx, const Cmap* src, Cmap* dst) {
    if (src == dst) return;
    freeCmap(gfx, dst);
    if (src->count <= 0 || !src->entries) return;
    dst->entries = static_cast<CmapEntry*>(gloc(gfx, sizeof(CmapEntry) * src->count));
    for (int i = 0; i < src->count; ++i) {
        dst->entries[i] = src->entries[i];
        // The line above copied the source's name pointer; it is replaced at once with a separate
        // string, so that freeing one map leaves the other's names intact.
        dst->entries[i].name = geDupStr(gfx, src->entries[i].name ? src->entries[i].name : "");
    }
    dst->count = src->count;
}

// Copies the record but not what it points to: the entries and names now belong to the list, and
// the caller must not free them.
int addCmap(GFX* gfx, Cmap* map) {
    int index = mapCount(gfx);
    mapArray(gfx) = static_cast<Cmap*>(regloc(gfx, mapArray(gfx), sizeof(Cmap) * (index + 1)));
    mapArray(gfx)[index] = *map;
    mapCount(gfx) = index + 1;
    return index;
}

void loadCmap(GFX* gfx, Cmap* map, int* index) {
    *index = addCmap(gfx, map);
}

// Ownership depends on the outcome. When an equal map is found, the caller's map is not taken and
// remains the caller's to free; otherwise it passes to the list through loadCmap.
void getColormapIndex(GFX* gfx, Cmap* map, int* index) {
    for (int i = 0; i < mapCount(gfx); ++i) {
        if (foundCmap(gfx, &mapArray(gfx)[i], map)) {
            *index = i;
            return;
        }
    }
    loadCmap(gfx, map, index);
}

// Refuses map 0, the document map. The contents are freed before the slot is closed up, since the
// move would overwrite the only pointer to them.
void deleteCMap(GFX* gfx, int map) {
    if (map <= 0 || map >= mapCount(gfx)) return;
    freeCmap(gfx, &mapArray(gfx)[map]);
    gReduceCmap(gfx, map);
}

// With removed = 2, a reference to 3 becomes 2 and one to 2 itself becomes 1, while 1 and 0 stay.
void reduceCmapRefInFills(GFX*, UDFill* fill, int removed) {
    if (fill->cmapIndex != 0 && fill->cmapIndex >= removed) --fill->cmapIndex;
}

// Closes the gap in the list without freeing the removed map's contents, which is the caller's
// task. Unlike deleteCMap it accepts map 0.
void gReduceCmap(GFX* gfx, int map) {
    int n = mapCount(gfx);
    if (map < 0 || map >= n) return;
    std::memmove(&mapArray(gfx)[map], &mapArray(gfx)[map + 1], sizeof(Cmap) * (n - map - 1));
    // The count is lowered before compressRefCount runs, so that call already sees the shortened
    // list along with the index that was removed.
    mapCount(gfx) = --n;
    compressRefCount(gfx, 2, map);
    if (n == 0) {
        gfree(gfx, mapArray(gfx));
        mapArray(gfx) = nullptr;
    } else {
        mapArray(gfx) = static_cast<Cmap*>(regloc(gfx, mapArray(gfx), sizeof(Cmap) * n));
    }
}
