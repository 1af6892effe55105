// Colour schemes of presentation pages: slot colours and names, the slots that hold distinct
// colours, scheme colours on chart attribute sets, and the macro form of a scheme.
#ifndef GRAPHICS_CORE_SCHEMES_H
#define GRAPHICS_CORE_SCHEMES_H

#include "gfx.h"
#include "msgids.h"

struct BgChart;

// Slots: 0-9 Color01..Color10, 10 Shadow, 11-25 Accent01..Accent15, 26 + k custom colour k.
enum {
    SCHEME_SHADOW_SLOT = 10,
    SCHEME_FIRST_ACCENT = 11,
    SCHEME_FIRST_CUSTOM = 26,
};

// The word of the scheme that holds slot 0..25, or null.
int32_t* geSchemeSlotWord(ColorScheme* scheme, int slot);
// The scheme's custom colours (0 for none or no scheme), and the colour of any slot, custom ones
// included (-1 past them): one reading for the scheme's own code, its names and its copies.
int geSchemeCustomCount(const ColorScheme* scheme);
int geSchemeSlotColor(ColorScheme* scheme, int slot);

int getCSchemeColor(GFX* gfx, ColorScheme* scheme, int slot, int* color);
int getCustomSchemeColor(GFX* gfx, ColorScheme* scheme, int slot, int* color, int* custom);
int grGetColorFromScheme(GFX* gfx, ColorScheme* scheme, int slot, int* color, int* custom);

// A unique-colour result: count of kept slots and a mark array of 26 + custom count entries,
// the slot's number where it stays, -1 where it is dropped. The array is task memory, resized
// by each call and owned by the record that holds the two words.
void check_in_main_scheme(GFX* gfx, ColorScheme* scheme, int32_t* marks, int color, int first);
void check_in_accent_scheme(GFX* gfx, ColorScheme* scheme, int32_t* marks, int color, int first);
void check_in_custom_scheme(GFX* gfx, ColorScheme* scheme, int32_t* marks, int color, int first);
int g_unique_colors_from_scheme(GFX* gfx, ColorScheme* scheme, int32_t* count, int32_t** marks,
                                int accentsFirst, int dropFive);
int unique_colors_from_scheme(GFX* gfx, ColorScheme* scheme, int32_t* count, int32_t** marks, int* countOut,
                              int flag);
// Slots for a chart's data series; both blocks are task memory owned by the caller.
void unique_chart_colors_from_scheme(GFX* gfx, ColorScheme* scheme, int** accents, int* nAccents,
                                     int** others, int* nOthers);

void genApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, Attr* attr);
void textApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, Attr* attr);
void axisApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme);
void legendApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme);

// GR_COLOR_SCHEME@: nine colour names and an array of the fifteen accent names.
DataPtr createCShemeForORN(GFX* gfx, ColorScheme* scheme);
void extractCSchemeFromORN(GFX* gfx, DataPtr args, ColorScheme* scheme);
void extractCSchemeElement(GFX* gfx, DataPtr array, int i, int32_t* word);

#endif
