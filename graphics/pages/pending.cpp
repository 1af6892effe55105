// Stand-ins for the calls the other subsystems make into pages, text and presentations (see
// pages/pages.h).
#include "pending.h"

#include <sys/stat.h>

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

// TODO(pending): highlight and cursor of the text and the outline; nothing is lifted
GE_PENDING void geLiftHilite(GFX*) {}
GE_PENDING void geLiftOHilite(GFX*) {}
GE_PENDING void geLiftOTextCursor(GFX*) {}

namespace {
thing* contentOf(thing* t) {
    if (t && t->type == PLACEHOLDER && t->data) {
        thing* c = static_cast<PlaceholderData*>(t->data)->content;
        if (c) return c;
    }
    return t;
}
}  // namespace

// TODO(pending): the pages code's own test of the text being edited (by thing id, through
// placeholders)
GE_PENDING int tIsActive(GFX* gfx, thing* t) {
    thing* a = contentOf(geGetActiveText(gfx));
    t = contentOf(t);
    return a && t && a->id == t->id ? 1 : 0;
}

// TODO(pending): text editing and page lists of the pages code
GE_PENDING thing* terminateTextEdit(GFX* gfx) {
    thing* t = gfx->activeText;
    gfx->activeText = nullptr;
    return t;
}

// TODO(pending): text editing of the pages code; only the text point is taken here
GE_PENDING void geSetTextMousePos(GFX* gfx) {
    gfx->event.downX = gfx->event.curX = gfx->textX;
    gfx->event.downY = gfx->event.curY = gfx->textY;
}
GE_PENDING void geDrawTextCursor(GFX*, TextEditRec*, int) {}
GE_PENDING void geDrawOTextCursor(GFX*, TextEditRec*, int) {}

// TODO(pending): the pages code's own definition; callers rely on no more than this (the
// file's modification time, 0 when it cannot be examined)
GE_PENDING time_t get_last_mod_time(GFX*, const char* path) {
    struct stat sb;
    return path && stat(path, &sb) == 0 ? sb.st_mtime : 0;
}

// TODO(pending): text editing and text display of the pages code; no text is drawn
GE_PENDING void geSnapshotTextEdit(GFX*, int) {}
GE_PENDING void tDrawNewText(GFX*, thing*) {}

// TODO(pending): the text code's scratch records and strings; the prompt's characters are kept
// in the record, nothing is laid out or measured
GE_PENDING void geGetCursorPos(GFX*, TextEdit* te, int, GPoint* out) {
    KvtPoint p{0, 0};
    if (te) kvtGetPos(te, &p);
    *out = GPoint{p.x, p.y};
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

// TODO(pending): text editing at a point and the edited text following scrolls and zooms
GE_PENDING void initTextEdit(GFX* gfx, const GPoint* point) {
    if (!point) return;
    gfx->textX = point->x;
    gfx->textY = point->y;
}

GE_PENDING void geShiftTextEdit(GFX*, int, int, int, int) {}

GE_PENDING void geZoomTextEdit(GFX*, int, int, int, int, int, int, int, int) {}

// TODO(pending): headers and footers of the printing code; nothing is drawn
GE_PENDING void drawPageHdrFtr(GFX*, int, int, int) {}

// TODO(pending): the inset renderer of the output code; nothing is drawn
GE_PENDING void GERenderInset(GFX*, void*, void*, void*, int) {}
GE_PENDING void GERenderOtherInset(GFX*, int, int, int, int, InsetData*) {}

// TODO(pending): the active text edit's bounder of the text code; nothing changes
GE_PENDING void updateTextEditBounder(GFX*, thing*, int) {}

// TODO(pending): typing of the text editing code; the character is dropped
GE_PENDING void geInsertTextChar(GFX*, uint16_t) {}

// TODO(pending): the text-box code; an empty bounded text box of the kind in the box becomes
// the active text, not yet on the page
GE_PENDING thing* createNewTxtbox(GFX* gfx, int, const GRect* box) {
    thing* t = makeTextBox(gfx);
    if (!t || !box) return t;
    t->box = GRect{std::min(box->x0, box->x1), std::min(box->y0, box->y1), std::max(box->x0, box->x1),
                   std::max(box->y0, box->y1)};
    t->extent = t->box;
    return t;
}

// TODO(pending): opening a text for editing of the text editing code; it only becomes the
// active text
GE_PENDING void textEditThing(GFX* gfx, thing* t, int, int, int) {
    if (t) geSetActiveText(gfx, t);
}

// TODO(pending): the outline rebuild of the typing code (no drawing while the page information
// and scroll bars are reloaded); here only the outline is rebuilt from the pages
GE_PENDING void gReInitOutlineInfo(GFX* gfx) {
    grRestorePageInfo(gfx);
    grUpdatePagelist(gfx);
}
