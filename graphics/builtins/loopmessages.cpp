// The loop's macro messages: the builtin id from the message, the builtin run, and the new
// selection told.
#include "builtins/loopmessages.h"

#include "builtins/builtins.h"
#include "core/kernel.h"
#include "core/xfertargets.h"
#include "kv/messages.h"

void doASYNC(GFX* gfx, GeEvent* ev) {
    filterReset(gfx, ev);
    const int32_t* w = geMessageWords(ev);
    int id = w ? w[0] : 0;
    geSetMouseState(ev, GETalkToASyncOrn(gfx, id, ev) & 0xf);
    GEnotifyOnNewMark(gfx);
}

void doSYNC(GFX* gfx, GeEvent* ev) {
    filterReset(gfx, ev);
    int id = OrnReadIpc(1);
    geSetMouseState(ev, GETalkToSyncOrn(gfx, id, ev) & 0xf);
    GEnotifyOnNewMark(gfx);
}

void geInstallMacroMessageRows() {
    geSetMessageRow(GE_MSG_SYNC, doSYNC);
    geSetMessageRow(GE_MSG_ASYNC, doASYNC);
}
