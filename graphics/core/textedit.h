// The context keeps the host's text-edit records as opaque blocks of the host's size; these
// give them their host types, and say when the outline view is up.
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

#endif
