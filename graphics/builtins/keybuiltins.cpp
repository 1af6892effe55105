// The builtins of the editing keys: return, the arrows (the text cursor, else a nudge of the
// marked things), deleting and jumping in the text, tab (the bullet level) and selecting
// characters by position. In the outline view they act on the outline text.
#include <climits>

#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/toolcodes.h"
#include "core/transform.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pages/pages.h"

namespace {

bool outlineView(GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_OUTLINER;
}

// The nudge of an arrow key, in window pixels.
constexpr int kNudge = 10;

}  // namespace

char* grReturnKey(GFX* gfx, DataPtr arg, DataPtr*) {
    tInsertReturn(gfx, grArgInt(arg, 0, -1) != 0);
    return nullptr;
}

char* grArrowKey(GFX* gfx, DataPtr arg, DataPtr*) {
    const int code = grArgInt(arg, 0, -1);
    if (geMoveTextCursor(gfx, code)) return nullptr;
    int dx = 0, dy = 0;
    switch (code) {
        case TM_DOWN:
            dy = kNudge;
            break;
        case TM_LEFT:
            dx = -kNudge;
            break;
        case TM_UP:
            dy = -kNudge;
            break;
        case TM_RIGHT:
            dx = kNudge;
            break;
        default:
            break;
    }
    int32_t* x = gfx->xform;
    x[XF_FROM_X] = x[XF_FROM_Y] = 0;
    x[XF_TO_X] = dx;
    x[XF_TO_Y] = dy;
    if (dx == 0 && dy == 0) return nullptr;
    new_align(gfx, AL_MOVE, 1, 1);
    gePokeDialogs(gfx, POKE_MARKED, nullptr);
    return nullptr;
}

char* grDeleteTextKey(GFX* gfx, DataPtr arg, DataPtr*) {
    const int code = grArgInt(arg, 0, -1);
    if (outlineView(gfx))
        geDeleteOTextKey(gfx, code);
    else
        geDeleteTextKey(gfx, code);
    return nullptr;
}

char* grGoToTextKey(GFX* gfx, DataPtr arg, DataPtr*) {
    const int code = grArgInt(arg, 0, -1);
    if (outlineView(gfx))
        geOTextJump(gfx, code);
    else
        geTextJump(gfx, code);
    return nullptr;
}

char* grTabKey(GFX* gfx, DataPtr arg, DataPtr*) {
    const bool promote = arg && KvIsArray(arg) ? grArgFlag(arg, 0, true) : true;
    if (grSetBulletLevel(gfx, promote ? 1 : 0)) {
        setPalette(gfx, 0);
        gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    } else {
        RingTheBell();
    }
    return nullptr;
}

char* grSelectCharacters(GFX* gfx, DataPtr arg, DataPtr*) {
    // Counted from 1 by the macro; the count held so that start + count stays in range.
    const int first = grArgInt(arg, 0, 0);
    const int count = grArgInt(arg, 1, 0);
    const int start = first > INT_MIN ? first - 1 : -1;
    if (outlineView(gfx))
        geSelectOChars(gfx, start, count);
    else
        geSelectChars(gfx, start, count);
    return nullptr;
}
