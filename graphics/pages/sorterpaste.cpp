// Where the slide sorter pastes.
#include "pages/sorterpaste.h"

#include "thing.h"

namespace {

bool slideThumbnail(const thing* t) {
    // Bits 6 to 8 of iflags must hold 3, so 0xC0 passes.
    return t && t->type == INSET && t->data &&
           ((static_cast<const InsetData*>(t->data)->iflags >> 6) & 7) == 3;
}

}  // namespace

int get_pindex_for_paste(GFX* gfx) {
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    // Searching from the end makes the first match the last marked thumbnail; a missing group
    // starts at -1.
    for (int i = g && g->items ? g->nitems - 1 : -1; i >= 0; --i) {
        thing* t = g->items[i];
        if (t && (t->flags & MARKED) && slideThumbnail(t)) return static_cast<InsetData*>(t->data)->index;
    }
    return gfx->pageCount - 1;
}
