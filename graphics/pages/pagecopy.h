// Copying and merging pages, colour schemes, layers and masters from one graphic into another
// (or within one), every colour, font, fill and chart reference rewritten for the destination.
#ifndef GRAPHICS_PAGES_PAGECOPY_H
#define GRAPHICS_PAGES_PAGECOPY_H

#include "gfx.h"

void grCopyPage(GFX* source, page* sp, GFX* target, page* dp, int keepCharts);
void grMergePage(GFX* source, page* sp, GFX* target, page* dp, int keepCharts);
void grMergeColorScheme(GFX* source, page* sp, GFX* target, page* dp);
void geCopyLayerInfo(GFX* gfx, page* sp, page* dp);
void grCopyLayoutInfo(GFX* gfx, page* sp, int unused, page* dp);
Template* grDuplicateTemplate(GFX* source, GFX* target);
Template* grTemplateToTemplate(GFX* source, GFX* target, int unused);
void grMergeTemplateFromTemplate(GFX* source, GFX* target);
void grMergeTemplateAttrs(GFX* source, GFX* target, Template* tm);

// A thing of the source taken into the target: a deep copy, its chart role dropped unless
// keepCharts, its references rewritten.
thing* geTreatedCopy(GFX* source, GFX* target, const thing* t, int keepCharts);
// dst's custom colour list := a copy of src's (in the same document).
void geCopySchemeCustom(GFX* gfx, const ColorScheme* src, ColorScheme* dst);
// A copy of a header and footer override with its own lines and texts; none for none.
HdrFtrPage* geCopyHdrFtrPage(GFX* gfx, const HdrFtrPage* src);

#endif
