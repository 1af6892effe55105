// Emptying pages, masters and whole documents, with the header and footer and the chart
// records they hold.
#ifndef GRAPHICS_CORE_CLEARDOC_H
#define GRAPHICS_CORE_CLEARDOC_H

#include "gfx.h"

// Headers and footers.
void geFreeHdrFtrPage(GFX* gfx, HdrFtrPage* hf);
void geFreeHdrFtr(GFX* gfx, PrintInfo* pi);

// Charts.
// Each releases what its record owns; a chart or axis record itself stays, the sheet, range and
// element records go with their contents.
struct BgAxis;
struct BgGroup;
struct BgSheet;
struct BgPart;
struct BgElement;
void geFreeChart(GFX* gfx, BgChart* chart);
void geFreeChartAxis(GFX* gfx, BgChart* chart, BgAxis* axis);
void geFreeChartGroup(GFX* gfx, BgChart* chart, BgGroup* group);
void bgFreeDataSheet(GFX* gfx, BgSheet* sheet, int orientation);
void bgFreePart(GFX* gfx, BgPart* part);
void bgFreeItem(GFX* gfx, BgElement* element);

// Pages, masters and whole documents.
GE_EXPORT void gClearPage(GFX* gfx, page* pg, int deleteCharts);
void gClearTemplate(GFX* gfx, Template* tmpl);
GE_EXPORT void clearGE(GFX* gfx);

#endif
