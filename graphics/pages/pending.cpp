// Stand-ins for the calls the other subsystems make into pages, text and presentations (see
// pages/pages.h).
#include "pending.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/colormaps.h"
#include "core/copy.h"
#include "core/memory.h"
#include "core/schemes.h"
#include "core/typeattr.h"
#include "edit/edit.h"
#include "kv/texts.h"
#include "pages/pages.h"
#include "pixel/pixel.h"

// TODO(pending): outline edits mapped to pages (attributes on segments)
GE_PENDING void geOutlineSetAttr(GFX*, Attr*, int, int, int) {}

namespace {
thing* contentOf(thing* t) {
    if (t && t->type == PLACEHOLDER && t->data) {
        thing* c = static_cast<PlaceholderData*>(t->data)->content;
        if (c) return c;
    }
    return t;
}
}  // namespace

// TODO(pending): the outline text of the pages code; blanks until it lands
GE_PENDING void geOutlineTextChars(GFX*, int, int count, uint16_t* out) {
    for (int i = 0; i < count; ++i) out[i] = ' ';
    out[count > 0 ? count : 0] = 0;
}

// TODO(pending): the inset renderer of the output code; nothing is drawn
GE_PENDING void GERenderInset(GFX*, void*, void*, void*, int) {}
GE_PENDING void GERenderOtherInset(GFX*, int, int, int, int, InsetData*) {}

// TODO(pending): the outline view's typing, deleting and level changes of the outline code;
// nothing changes
GE_PENDING void insertOTextChar(GFX*, int) {}

GE_PENDING void geDeleteOTextKey(GFX*, int) {}

GE_PENDING int tInsertOutlineTab(GFX*, int) {
    return 0;
}

