// The context's page list: inserting, appending, copying, deleting and visiting pages.
#ifndef GRAPHICS_PAGES_PAGELIST_H
#define GRAPHICS_PAGES_PAGELIST_H

#include "gfx.h"

void gLoadPage(GFX* gfx, int index);
void geInitTemplatePageInfo(GFX* gfx, int index);
void gDeleteTrailingPages(GFX* gfx, int index);
// 0 when the page went or is the only one (kept); 1 when it is not empty and force is 0.
int gDeletePage(GFX* gfx, int index, int force, int interactive, int undo);
void geCopyInsertPage(GFX* gfx, int index, int undo);
void gInsertPage(GFX* gfx, int index, int undo, int withMaster);
int gAppendPage(GFX* gfx);
void gSetPage(GFX* gfx, int index);
void gDuplicatePage(GFX* gfx, int index);
void gNextPage(GFX* gfx);
void gPrevPage(GFX* gfx);
void gInsertNextPage(GFX* gfx);
GE_EXPORT void gResetPage(GFX* gfx);
void gUnmarkPage(GFX* gfx);
void gRedrawPage(GFX* gfx);
GE_EXPORT int get_page_info_from_ge(PID task);
int grGetPageCount(GFX* gfx);
int grIsMultiPage(GFX* gfx);

#endif
