// Stand-ins for the calls the other subsystems make into pages, text and presentations (see
// pages/pages.h).
#include "pending.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/colormaps.h"
#include "core/copy.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/schemes.h"
#include "core/typeattr.h"
#include "edit/edit.h"
#include "kv/texts.h"
#include "pages/pages.h"
#include "pixel/pixel.h"

// TODO(pending): outline edits mapped to pages (attributes on segments)

// TODO(pending): text editing of the pages code; only the text point is taken here

// TODO(pending): the inset renderer of the output code; nothing is drawn
GE_PENDING void GERenderInset(GFX*, void*, void*, void*, int) {}
GE_PENDING void GERenderOtherInset(GFX*, int, int, int, int, InsetData*) {}

// TODO(pending): pasted insets of the inset code; every value is refused until it lands
GE_PENDING int grCreateInsetFromPaste(DataPtr, GFX*) {
    return 1;
}
