// Presentation services: master styles following a changed slide-master scheme, inset
// validation before drawing, notes-page placeholders and the build order of a slide.
#ifndef GRAPHICS_CORE_MASTERS_H
#define GRAPHICS_CORE_MASTERS_H

#include "gfx.h"

void checkTemplateAttrs(GFX* gfx, const ColorScheme* old);
void checkTitleAttr(GFX* gfx, const ColorScheme* s, Attr* a, int fg);
void checkTextAttr(GFX* gfx, const ColorScheme* s, Attr* a, int fg);
void checkLineAttr(GFX* gfx, const ColorScheme* s, Attr* a, int fg);
void checkBulletAttr(GFX* gfx, const ColorScheme* s, Attr* a);
void checkShadowAttr(GFX* gfx, const ColorScheme* s, Attr* a);

int grValidateInset(GFX* gfx, InsetData* inset);
void tValidateInset(GFX* gfx, thing* t);

void gCheckNotesPlaceholders(GFX* gfx, int* slideImage, int* notes);
void gSetNotesPlaceholders(GFX* gfx, int wantSlideImage, int wantNotes, int rebuild);

int grCountTemplateObjects(GFX* gfx, const page* pg);
void grGenerateBuildList(GFX* gfx, page* pg);
void grAddToBuildList(GFX* gfx, page* pg, thing* placeholder);
void grDeleteFromBuildList(GFX* gfx, page* pg, thing* placeholder);
void grReArrangeBuildList(GFX* gfx, page* pg, thing* placeholder, int slot);
void grClearBuildList(GFX* gfx, page* pg);
int gCheckInBuildList(GFX* gfx, page* pg, const thing* t, int* index);

#endif
