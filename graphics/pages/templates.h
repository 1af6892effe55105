// The master record of a presentation: blank masters, masters from a page, replacing, loading,
// merging, rescaling and removing them, pushing the master's colours onto the pages, and the
// master's styles following a changed slide-master scheme.
#ifndef GRAPHICS_PAGES_TEMPLATES_H
#define GRAPHICS_PAGES_TEMPLATES_H

#include "gfx.h"

Template* grCreateBlankTemplate(GFX* gfx, const GRect* slide, const GRect* notes);
Template* grPageToTemplate(GFX* source, GFX* target, int unused, int keepCharts);
void grCopyTemplate(GFX* source, GFX* target, int create);
int grCreateTemplate(GFX* gfx);
int grLoadTemplate(GFX* source, GFX* target);
int grMergeTemplate(GFX* source, GFX* target);
void grDeleteTemplateInfo(GFX* gfx);
void grSetTemplatePages(GFX* gfx, Template* tm);
GFX* grSetTemplatePage(GFX* gfx, page* master, page* pg);
void grScaleTemplate(GFX* gfx, const GRect* from, const GRect* to, int view);
void grScalePages(GFX* gfx, const GRect* from, const GRect* to);
void grSetPrintSizes(GFX* gfx, const PrintInfo* a, const PrintInfo* b, GRect* ra, GRect* rb);

// The master's title, text, line, bullet and shadow colours taken from the slide master's
// scheme for each scheme word that differs from old.
void checkTemplateAttrs(GFX* gfx, const ColorScheme* old);
void checkTitleAttr(GFX* gfx, const ColorScheme* s, Attr* a, int fg);
void checkTextAttr(GFX* gfx, const ColorScheme* s, Attr* a, int fg);
void checkLineAttr(GFX* gfx, const ColorScheme* s, Attr* a, int fg);
void checkBulletAttr(GFX* gfx, const ColorScheme* s, Attr* a);
void checkShadowAttr(GFX* gfx, const ColorScheme* s, Attr* a);

// Master style flags.
enum : uint32_t {
    MS_TITLE_OWN = 0x2,
    MS_TITLE_FORCE_SHIFT = 2,  // 0x4 .. 0x20
    MS_LIST_OWN = 0x40,
    MS_LIST_FORCE_SHIFT = 7,  // 0x80 .. 0x400
    MS_NOTES_OWN = 0x800,
    MS_NOTES_FORCE_SHIFT = 12,  // 0x1000 .. 0x8000
};

#endif
