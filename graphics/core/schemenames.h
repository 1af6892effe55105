// The names and places of a colour scheme's colours: the scheme in force, a colour found by its
// slot's name, a colour's slot and its place among the scheme's distinct colours, and the name
// shown for a place of the palette.
#ifndef GRAPHICS_CORE_SCHEMENAMES_H
#define GRAPHICS_CORE_SCHEMENAMES_H

#include "gfx.h"

ColorScheme* getColorScheme(GFX* gfx);
int getColorIndexFromName(GFX* gfx, ColorScheme* scheme, const char* name, int* index);
int ktmColorIndexFromName(GFX* gfx, const char* name, int* index);
int getSchemeNameFromColorIndex(GFX* gfx, ColorScheme* scheme, int color);
int getCustomSchemeFromColorIndex(GFX* gfx, ColorScheme* scheme, int color, int* custom, int add);
int getIndexFromColorIndex(GFX* gfx, ColorScheme* scheme, int color);
int* get_color_info_from_scheme(GFX* gfx, ColorScheme* scheme, int* count);
int get_scheme_info(GFX* gfx, int map, ColorScheme* scheme, int place, int* color, int* count, int* isMap,
                    int* custom);
GE_EXPORT void name_from_scheme(GFX* gfx, int place, char* name);
int index_from_scheme(GFX* gfx, int place, int* color, int* count, int* isMap);
int get_scheme_name(GFX* gfx, int map, ColorScheme* scheme, int color, int* entry, int* custom);

#endif
