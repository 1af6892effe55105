/* The text engine's side of a redraw: the drawing of a text being edited was erased, and the
 * outline's text cursor is removed. */
#ifndef KV_TEXTREDRAW_H
#define KV_TEXTREDRAW_H

#include "kv/kvdefs.h"
#include "kv/textengine.h"

KV_EXTERN_C_BEGIN

/* The window lost the drawing of the edited text: the engine draws it whole next time. */
void kvtTextEditCleared(TextEdit* r);
void kvtTextEditClearedI(OTextEdit* r);
/* The engine forgets the text it last displayed for the record, so that the next display
 * draws it whole. */
void kvtClearOldText(TextEdit* r);
void kvtClearOldTextI(OTextEdit* r);
/* Removes the outline's text cursor from the window. */
void kvtLiftTextCursorI(void* shell, OTextEdit* r);

KV_EXTERN_C_END

#endif
