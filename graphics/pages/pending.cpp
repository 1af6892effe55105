// Stand-ins for the calls the other subsystems make into pages, text and presentations (see
// pages/pages.h).
#include "pending.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "core/colormaps.h"
#include "core/copy.h"
#include "core/memory.h"
#include "core/schemes.h"
#include "core/typeattr.h"
#include "kv/texts.h"
#include "pages/pages.h"
#include "pixel/pixel.h"

// TODO(pending): text ranges of the pages code; a range reads as its first character, and
// setting attributes on text waits for that code.
GE_PENDING void geGetOCharAttr(GFX* gfx, OTextEdit* te, int start, int, Attr* set) {
    KvtCharAttr rec;
    std::memset(&rec, 0, sizeof rec);
    kvtAttAtPosI(te, &rec, start);
    geAttrFromCharRecord(gfx, &rec, set, 1);
}
GE_PENDING void geSetOCharAttr(GFX*, OTextEdit*, int, int, Attr*) {}
GE_PENDING void geSetOParaAttr(GFX*, OTextEdit*, int, int, Attr*, int, int) {}
GE_PENDING void geOutlineSetAttr(GFX*, Attr*, int, int, int) {}
GE_PENDING void OutlineSnapshot(GFX*, OTextEdit*, thing*) {}
GE_PENDING void grOResetLineSpace(GFX*, OTextEdit*) {}
GE_PENDING void grOutlinePageDraw(GFX*) {}
GE_PENDING void geLiftOHilite(GFX*) {}
GE_PENDING void geLiftOTextCursor(GFX*) {}

// TODO(pending): page lists of the pages code
GE_PENDING void grUpdatePagelist(GFX*) {}

// TODO(pending): the outline's cursor of the outline code
GE_PENDING void geDrawOTextCursor(GFX*, TextEditRec*, int) {}

// TODO(pending): the page code rebuilds the sorter and outline page lists and recomputes
// stale text extents; until it lands these do nothing.
GE_PENDING void grLoadPagelist(GFX*) {}
GE_PENDING void gRecomputeTextExtents(GFX*) {}

// TODO(pending): the pages code's own definition; callers rely on no more than this (the
// file's modification time, 0 when it cannot be examined)
GE_PENDING time_t get_last_mod_time(GFX*, const char* path) {
    struct stat sb;
    return path && stat(path, &sb) == 0 ? sb.st_mtime : 0;
}

namespace {

GroupData* pendingGroupOf(thing* t) {
    return t && t->type == GROUP ? static_cast<GroupData*>(t->data) : nullptr;
}

}  // namespace

// TODO(pending): the hidden flag of the pages code; a text box's strings and a group's
// children follow their thing
GE_PENDING void tSetHidden(GFX* gfx, thing* t, int hidden) {
    if (!t) return;
    if (hidden)
        t->flags |= HIDDEN;
    else
        t->flags &= ~HIDDEN;
    if (GroupData* g = pendingGroupOf(t)) {
        for (int i = 0; g->items && i < g->nitems; ++i) tSetHidden(gfx, g->items[i], hidden);
    } else if (t->type == TEXTBOX && t->data) {
        auto* d = static_cast<TextBoxData*>(t->data);
        for (int i = 0; d->items && i < d->nitems; ++i) tSetHidden(gfx, d->items[i], hidden);
    }
}
// TODO(pending): the outline text of the pages code; blanks until it lands
GE_PENDING void geOutlineTextChars(GFX*, int, int count, uint16_t* out) {
    for (int i = 0; i < count; ++i) out[i] = ' ';
    out[count > 0 ? count : 0] = 0;
}

// TODO(pending): headers and footers of the pages code; every string of the five sets takes
// the scheme's Color02
GE_PENDING void grSetHdrFtrTemplateScheme(GFX*, HdrFtrPage* sets, ColorScheme* scheme) {
    if (!sets || !scheme) return;
    for (int k = 0; k < HF_COUNT; ++k) {
        HdrFtrPage& hp = sets[k];
        for (int i = 0; hp.hLines && i < hp.hLineCount * HDRFTR_LINE_STRINGS; ++i)
            hp.hLines[i].color = scheme->slots[2];
        for (int i = 0; hp.fLines && i < hp.fLineCount * HDRFTR_LINE_STRINGS; ++i)
            hp.fLines[i].color = scheme->slots[2];
    }
}

// TODO(pending): the outline view's twins of text editing (cursor, selection, moves, typing,
// deleting, edit start, saving, levels, display) of the outline code; the outline record only
// takes the cursor and selection here, and nothing else changes
GE_PENDING void geSetOCursorPos(GFX* gfx, int index, int end) {
    OTextEdit* te = reinterpret_cast<OTextEdit*>(&gfx->outlineEdit);
    const int n = te->nchars > 0 ? te->nchars : 0;
    index = index < 0 ? 0 : index > n ? n : index;
    end = end < 0 ? 0 : end > n ? n : end;
    te->cursor = index;
    gfx->textSel[0] = index;
    gfx->textSel[1] = end;
}
GE_PENDING int geSelectOChars(GFX*, int, int) { return 0; }
GE_PENDING int geMoveOTextCursor(GFX* gfx, int) { return gfx->activeText ? 1 : 0; }
GE_PENDING void geOTextJump(GFX*, int) {}
GE_PENDING void insertOTextChar(GFX*, int) {}
GE_PENDING void geDeleteOTextKey(GFX*, int) {}
GE_PENDING void geStartOTextEdit(GFX*, thing*, OTextEdit*) {}
GE_PENDING void snapshotOTextEdit(GFX*, OTextEdit*, thing*, int) {}
GE_PENDING int tInsertOutlineTab(GFX*, int) { return 0; }
GE_PENDING void geDrawOText(GFX*, OTextEdit*) {}
