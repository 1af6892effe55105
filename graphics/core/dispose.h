// Freeing things and what they own, removing shared table entries with the renumbering of every
// reference to later entries, unique part names, and emptying a document.
#ifndef GRAPHICS_CORE_DISPOSE_H
#define GRAPHICS_CORE_DISPOSE_H

#include "gfx.h"

// Reference kinds: the shared table an index refers to.
enum RefKind { REF_EMBED = 0, REF_LINK = 1, REF_CMAP = 2, REF_CART = 3 };

// Frees a thing (null allowed) and everything it owns; with deep clear a group's children stay.
GE_EXPORT void disposeThing(GFX* gfx, thing* t, int deep);
// Frees each path's points and controls, then the array (null allowed).
GE_EXPORT void disposePaths(GFX* gfx, int n, Path* paths);
void disposeTransform(GFX* gfx, transform* x);
// Releases an inset's link or embed entry (with the renumbering); index := 0.
void disposeInset(GFX* gfx, thing* inset);
// Deletes an image's own colour map unless another image still uses it.
void disposeCMap(GFX* gfx, thing* image);
int tCheckImageInUse(GFX* gfx, const thing* t, const thing* image, int map);
int grCheckImageInPage(GFX* gfx, const page* pg, const thing* image, int map);

// Free what one table entry owns; the entry itself stays in its table.
void disposeLink(GFX* gfx, LinkInfo* link);
void disposeEmbed(GFX* gfx, EmbedInfo* embed);
void disposeCart(GFX* gfx, CartInfo* cart);
// Remove entry i of the linked, embedded or clip-art table and renumber the references to the
// later entries; nothing for an i outside the table.
void gReduceLinked(GFX* gfx, int i);
void gReduceEmbed(GFX* gfx, int i);
void gReduceCart(GFX* gfx, int i);

// Renumbers every stored reference of a kind after entry i of its table was removed: references
// to later entries move down by one; no reference to another entry changes.
void compressRefCount(GFX* gfx, int kind, int i);
void reduceRefCount(GFX* gfx, thing* t, int kind, int i);
void reduceRefCountInPage(GFX* gfx, page* pg, int kind, int i);
void reduceRefCountInCharts(GFX* gfx, int kind, int i);

// Part names.
int udo_name_in_use(GFX* gfx, const uint16_t* name, int len, int* index);
int all_digits(GFX* gfx, const uint16_t* text, int len);
// Makes the entry's name acceptable ("part" before a name of digits only) and unique among the
// document's parts ('+' appended); the entry need not be in the list yet. Returns 0.
GE_EXPORT int geVerifyPNameCollision(GFX* gfx, part* entry);
// Whether five points close an axis-parallel rectangle (either direction).
GE_EXPORT int isRectForm(GFX* gfx, const GPoint* p);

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
