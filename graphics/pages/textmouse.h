// Text selection by mouse: the edit functions for a press inside a text box's text (placing the
// cursor, dragging a selection, selecting a word, line or paragraph by multiple clicks), in the
// page views and in the outline view, where a drag that leaves its paragraph selects whole
// paragraphs.
#ifndef GRAPHICS_PAGES_TEXTMOUSE_H
#define GRAPHICS_PAGES_TEXTMOUSE_H

#include "gfx.h"
#include "kv/textoutline.h"

// The edit functions of a press on a text handle, in the page views and in the outline.
void shapeTextData(GFX* gfx, int phase);
void shapeOTextData(GFX* gfx, int phase);
// Puts the two in edit's drag rows.
void geInstallTextDragRows();
// 1 when a drag from index a to index b changes the selection.
int new_text_ix(GFX* gfx, int a, int b);
void grOStrokeBackward(GFX* gfx, OTextEdit* te, int a, int b);
void grOStrokeForward(GFX* gfx, OTextEdit* te, int a, int b);

#endif
