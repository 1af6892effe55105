// Reordering pages by dragging: thumbnails in the slide sorter (sortSlides) and page and
// segment markers in the outline view (sortOutline), with their drop indicators, drop positions
// and the page and placeholder moves of an outline drop. The pointer tool reaches the two drags
// through edit's drag rows, which geInstallReorderRows fills.
#ifndef GRAPHICS_PAGES_REORDER_H
#define GRAPHICS_PAGES_REORDER_H

#include "gfx.h"

// pickFlags bits of a reorder: the picked thumbnail or marker was marked at the press, and
// there were marks when the drag began.
enum : uint32_t { PICK_WAS_MARKED_AT_PRESS = 0x4, PICK_HAD_MARKS = 0x8 };

// The drags of a press in the slide sorter and in the outline view.
void sortSlides(GFX* gfx, int phase);
void sortOutline(GFX* gfx, int phase);
// Puts the two in edit's drag rows.
void geInstallReorderRows();

// ---- the slide sorter
void initSlideIndicator(GFX* gfx);
void moveSlideIndicator(GFX* gfx);
// The drop position (page-list record) and the indicator's shift (pending move) for the
// current mouse point.
void calcSlidePos(GFX* gfx);
void moveSlides(GFX* gfx);

// ---- the outline view
void initOutlineIndicator(GFX* gfx);
void moveOutlineIndicator(GFX* gfx);
void calcOutlinePos(GFX* gfx);
void calcOutlineScale(GFX* gfx, const GRect* box);
void moveOutline(GFX* gfx);
// The first marker after position index of the outline list that is no collapse box and names
// the segment; null when none.
thing* grOutlineGetNextObject(GFX* gfx, int index, int segment);
// 1 when the marker is a page or segment marker and its drop was tried (moving up when
// oldBox's top lies below its new top, else down); 0 otherwise.
int grOutlineSort(GFX* gfx, thing* marker, const int* oldBox);
int grOMoveForward(GFX* gfx, thing* marker);
int grOMoveBackward(GFX* gfx, thing* marker);

// Page and placeholder moves of an outline drop.
void grOBMoveObject(GFX* gfx, thing* placeholder, int fromPage, int toPage, int index);
void grOFMoveObject(GFX* gfx, thing* placeholder, int fromPage, int toPage, int index);
void grOMoveAll(GFX* gfx, int pageIndex, int otherPage, int mode);
void grAddObjToPage(GFX* gfx, int fromPage, int toPage, int startIndex);
void grOReArrangeObjects(GFX* gfx, thing* placeholder, thing* anchor, int pageIndex);
void gCheckForInactiveObjects(GFX* gfx, int pageIndex);

#endif
