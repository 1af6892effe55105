// The context keeps the host's text-edit records as opaque blocks of the host's size; these
// give them their host types, and say when the outline view is up. The active text is the text
// box being edited, that the records hold.
#ifndef GRAPHICS_CORE_TEXTEDIT_H
#define GRAPHICS_CORE_TEXTEDIT_H

#include "gfx.h"
#include "kv/textengine.h"

inline TextEdit* geTextEditOf(GFX* gfx) {
    static_assert(sizeof(TextEdit) <= sizeof(TextEditRec), "text-edit record fits the context's block");
    return reinterpret_cast<TextEdit*>(&gfx->textEdit);
}
inline OTextEdit* geOutlineEditOf(GFX* gfx) {
    static_assert(sizeof(OTextEdit) <= sizeof(TextEditRec), "outline record fits the context's block");
    return reinterpret_cast<OTextEdit*>(&gfx->outlineEdit);
}
// True in the outline view of a presentation.
inline bool geInOutliner(const GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_OUTLINER;
}

thing* geGetActiveText(GFX* gfx);
void geSetActiveText(GFX* gfx, thing* t);
// 1 when t, or the content of the placeholder t, is the active text.
int tIsActive(GFX* gfx, thing* t);

#endif
