// Colour maps and their entries, user fills and gradients.
#ifndef GRAPHICS_CMAP_H
#define GRAPHICS_CMAP_H

#include <stdint.h>

// One named CMYK colour. The host's text engine keeps text colours in this same layout, so the
// field order and widths are fixed: a 31-bit value and the transparent bit share the first word,
// the four inks fill the second, then the name.
struct CmapEntry {
    uint32_t value : 31;       // carried unchanged; colours made here carry 0
    uint32_t transparent : 1;  // 1 = no colour: inks are ignored in matching
    uint8_t cyan;
    uint8_t magenta;
    uint8_t yellow;
    uint8_t black;
    char* name;  // owned by the entry, never NULL
};

// One colour map: an ordered list of entries.
struct Cmap {
    int32_t count;
    CmapEntry* entries;  // NULL when count is 0
};

// 16-bit character of fill and gradient names.
typedef uint16_t UDChar;

// One user bitmap fill.
struct UDFill {
    int32_t height;      // rows of the pattern
    int32_t width;       // pixels a row
    int32_t nameLength;  // 16-bit characters of the name
    int32_t cmapIndex;   // 0: one bit a pixel; >0: 8-bit pixels into that (owned) colour map
    UDChar* name;        // nameLength characters and a 0
    uint8_t* bitmap;     // rows, top first, each an even number of bytes
};

// One user gradient.
struct UDGrad {
    int32_t kind;  // 0 linear, 1 radial, 2 rectangular, 3 bilinear
    int32_t param1;
    int32_t param2;
    int32_t param3;
    int32_t nameLength;  // 16-bit characters of the name
    UDChar* name;        // nameLength characters and a 0
};

#endif
