// The undo list searched for a chart's saved drawing.
#include "commands/undo.h"
#include "core/chartrecord.h"

thing* findChartinUndoList(GFX* gfx, int index) {
    for (int i = gfx->undoCount - 1; gfx->undoNodes && i >= 0; --i) {
        UndoNode& u = gfx->undoNodes[i];
        // The stored chart number is one-based: index 2 matches chart 3, and chart 0 matches no
        // index from 0 up.
        if (u.savedThing && (u.savedThing->flags & TEMPLATETEXT) && u.savedThing->chart == index + 1)
            return u.savedThing;
        // Reached only when the node's own thing did not match; nodes with sharedPages set are not
        // searched.
        if (u.savedPage && !u.sharedPages)
            if (thing* t = findChartinPage(gfx, u.savedPage, index)) return t;
    }
    return nullptr;
}
