// The drawing state, the clip and the busy cursor.
#include "render/drawstate.h"

#include "core/pathattr.h"
#include "kv/drawing.h"

void gsetAttrs(GFX* gfx, const Attr* set, int useStyle, int styleIndex) {
    // With the system flag up, the caller's set and style are both ignored; passing the system set
    // directly has the same effect through the pointer test below.
    if (gfx->modeFlags & RA_SYS_ATTRS) set = &gfx->sysAttr;
    if (!set) return;
    const bool forced = set == &gfx->sysAttr;
    const Attr* style = nullptr;
    // An index outside 0 to nstyles - 1 leaves style null, so words missing from the set keep
    // their earlier value.
    if (!forced && useStyle && styleIndex >= 0 && styleIndex < gfx->nstyles && gfx->styles)
        style = &gfx->styles[styleIndex];
    // A set may be the drawing state's own source (the system set); copy it first.
    const Attr src = *set;
    for (int k = 0; k < AW_COUNT; ++k) {
        if ((k >= AW_charHScale && k <= AW_charHOffset) || (k >= AW_fieldHScale && k <= AW_fieldAngle))
            continue;
        if (attrHas(&src, k))
            *attrWord(&gfx->drawAttr, k) = *attrWord(&src, k);
        else if (style)
            *attrWord(&gfx->drawAttr, k) = *attrWord(style, k);
    }
    gfx->optionFlags |= RB_STATE_CHANGED;
}

void gsetSysAttrs(GFX* gfx) {
    gsetAttrs(gfx, &gfx->sysAttr, 0, 0);
}

int zipClip(GFX* gfx) {
    const GRect& c = gfx->clipRect;
    return c.x1 <= c.x0 || c.y1 <= c.y0 ? 1 : 0;
}

void gsetWin(GFX* gfx, int) {
    gsetPathAttrFromAttr(gfx, &gfx->drawAttr, &gfx->pathAttr);
    // The arrowhead bit comes from the flag word and not from drawAttr, so it is added after the
    // record is rebuilt.
    if (gfx->optionFlags & RB_ARROWHEAD) gfx->pathAttr.pathFlags |= KV_PA_ARROWHEAD;
    gfx->optionFlags &= ~RB_STATE_CHANGED;
}
