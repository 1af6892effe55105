// Colour schemes of a presentation: the scheme in force, comparing and loading schemes,
// recolouring the things that follow a scheme, and the names and places of its colours.
#ifndef GRAPHICS_PAGES_SCHEMESAPPLY_H
#define GRAPHICS_PAGES_SCHEMESAPPLY_H

#include "gfx.h"

ColorScheme* getColorScheme(GFX* gfx);
int ge_compare_scheme(GFX* gfx, const ColorScheme* a, const ColorScheme* b);
int grCopyColorScheme(GFX* source, GFX* target);
int grLoadCScheme(GFX* source, GFX* target);
int tRecolorable(GFX* gfx, const thing* t);
void tApplyColorScheme(GFX* gfx, thing* t);
void tSubApplyColorScheme(GFX* gfx, thing* t, ColorScheme* scheme, int textFg, int textBg);
void grApplyPageColorScheme(GFX* gfx, ColorScheme* scheme, page* pg);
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
