// Stand-ins for the calls the other subsystems make into the graphics macro builtins (see
// builtins/builtins.h), and for the builtin handlers of the families not built yet: each gives
// a null result and no error.
#include "pending.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "builtins/args.h"
#include "builtins/buildrecords.h"
#include "builtins/builtins.h"
#include "builtins/functable.h"
#include "builtins/handlers.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/messages.h"
#include "kv/texts.h"
#include "msgids.h"

// TODO(pending): the object editing builtins; null result until built
GE_PENDING char* grExtrude(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the sessions builtins; null result until built
GE_PENDING char* grGetSessionParent(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the object type, image toggle, merge builtins; null result until built
GE_PENDING char* grType(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grPXToggleImage(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grMergeFile(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the zoom, hooks builtins; null result until built
GE_PENDING char* grSetHook(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetHook(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the structured comments builtins; null result until built
GE_PENDING char* grGetStructuredComments(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grGetStructuredComment(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetStructuredComment(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the insets, handles builtins; null result until built
GE_PENDING char* grConvertInset(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grSetSelectionHandles(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the edit mode builtins; null result until built
GE_PENDING char* grSetEditMode(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the presentation builtins; null result until built
GE_PENDING char* grCreateGfxFromPart(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the drawing, presentation mode builtins; null result until built
GE_PENDING char* grSupressDrawing(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the child mode, mouse position builtins; null result until built
GE_PENDING char* grInChildMode(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the files, presentation builtins; null result until built
GE_PENDING char* grFileOperation(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
GE_PENDING char* grLoadFromGfx(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}

// TODO(pending): the text builtins; null result until built
GE_PENDING char* grBulletLevel(GFX*, DataPtr, DataPtr*) {
    return nullptr;
}
