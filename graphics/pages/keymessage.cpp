// The keyboard message: the drawing mode ends and the character goes to the text point.
#include "pages/keymessage.h"

#include "core/kernel.h"
#include "core/xfertargets.h"
#include "edit/edit.h"
#include "kv/messages.h"
#include "pages/pages.h"

void doKeyboardEv(GFX* gfx, GeEvent* ev) {
    if (!(gfx->modeFlags & MF_PIXEL_EDIT)) {
        filterReset(gfx, ev);
        killMode(gfx);
        doPoly(gfx, 4);
        geSetTextMousePos(gfx);
        doText(gfx, 3);
        GEnotifyOnNewMark(gfx);
    }
    KvDiscardMessage();
    geSetMouseState(ev, MOUSE_NONE);
}

void geInstallKeyboardRow() {
    geSetMessageRow(GE_MSG_KEYBOARD, doKeyboardEv);
}
