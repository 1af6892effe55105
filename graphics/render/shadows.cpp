// Background and local drop shadows and embossing of things and groups.
#include "core/stateguards.h"
#include "render/shadows.h"

#include <cstring>

#include "core/colorconv.h"
#include "core/colormaps.h"
#include "core/copy.h"
#include "core/counts.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/images.h"
#include "core/kinds.h"
#include "core/pathattr.h"
#include "core/setattr.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "render/drawstate.h"
#include "render/drawthing.h"
#include "render/redraw.h"
#include "render/render.h"

namespace {

bool transformActive(GFX* gfx) {
    return gfx->drawFlags & (DF_SHEAR | DF_SCALE_X | DF_SCALE_Y);
}

// A deep drawing copy with its boxes in window units; an image keeps its thing's screen images.
thing* drawingCopy(GFX* gfx, thing* t) {
    validateForDraw(gfx, t);
    thing* c = tCopy(gfx, t, 1, 0, 1, 0);
    if (!c) return nullptr;
    vectToVp(gfx, &c->box, 0);
    vectToVp(gfx, &c->extent, 0);
    if (t->type == IMAGE && t->data && c->data) {
        auto* s = static_cast<ImageData*>(t->data);
        auto* d = static_cast<ImageData*>(c->data);
        std::memcpy(d->sysimages, s->sysimages, sizeof d->sysimages);
        std::memcpy(d->javaimages, s->javaimages, sizeof d->javaimages);
    }
    return c;
}

// The part shared by the background and local shadow of one thing.
int shadowOfThing(GFX* gfx, thing* t, bool local) {
    if (!tShadowed(gfx, t)) return 0;
    if (gfx->eraseCount != 0) doPicture(gfx, 1);
    if (t->type == PLACEHOLDER || t->type == INSET || (t->flags & UNSHOWN) || tHidden(gfx, t) ||
        (t->flags & GHOST) || zipClip(gfx) || tIsActive(gfx, t))
        return 0;
    if (local && (t->type == GROUP || (t->flags & SHADOWCOPY))) return 0;
    if (t->type < 1 || t->type > 13) return 0;
    thing* c = nullptr;
    int result = 0;
    {
        // A local shadow draws without the text-box frames.
        const FlagBitsGuard bounders(gfx->modeFlags, local ? uint32_t{RA_BOUNDERS} : 0u);
        if (local) gfx->modeFlags &= ~RA_BOUNDERS;
        c = drawingCopy(gfx, t);
        if (c && (transformActive(gfx) || !tClipped(gfx, &gfx->clipRect, c, 1))) {
            const int which = local ? 2 : 1;
            const bool emboss = tEmbossed(gfx, c, which) != 0;
            if (emboss && c->type == TEXTBOX) c->flags |= BACKSHADOWCOPY;
            if (local) c->flags |= LOCALSHADOWCOPY;
            result = drawShadowObject(gfx, c, c->attr.shadowColor, &t->flags);
            if (emboss && !(c->flags & BACKSHADOWCOPY)) result |= drawShadowEmbossed(gfx, c, which);
        }
    }
    gTossCopy(gfx, c, 1);
    return result;
}

// A child of a group drawn for the group's shadows: its marked bit is off meanwhile.
template <typename Draw>
void childShadow(GFX* gfx, thing* child, bool asShadow, Draw draw) {
    const uint32_t marked = child->flags & MARKED;
    child->flags &= ~MARKED;
    thing* c = drawingCopy(gfx, child);
    if (c && !(transformActive(gfx) && tClipped(gfx, &gfx->clipRect, c, 1))) {
        if (asShadow) c->flags |= LOCALSHADOWCOPY;
        draw(c);
    }
    gTossCopy(gfx, c, 1);
    child->flags |= marked;
}

}  // namespace

int drawBackShadow(GFX* gfx, thing* t) {
    return t ? shadowOfThing(gfx, t, false) : 0;
}

int drawLocalShadow(GFX* gfx, thing* t) {
    return t ? shadowOfThing(gfx, t, true) : 0;
}

int drawShadowObject(GFX* gfx, thing* c, int colour, uint32_t* flags) {
    if (!c || (c->attr.shadowXOffset == 0 && c->attr.shadowYOffset == 0)) return 0;
    if (c->type < 1 || c->type > 13) return 0;
    Attr& own = c->attr;
    // A colour image stands in as a rectangle over its frame, with rectangle data of its own so
    // that nothing reads the image's record as a rectangle's.
    const bool colourImage = isaColorImage(gfx, c) != 0;
    Path* savedPaths = c->paths;
    const int savedCount = c->npaths;
    void* savedData = c->data;
    RectData standIn;
    std::memset(&standIn, 0, sizeof standIn);
    if (colourImage) {
        auto* d = static_cast<ImageData*>(c->data);
        const Path frame{d->xform.npts1, 0, d->xform.pts1, nullptr};
        c->paths = d->xform.pts1 && d->xform.npts1 > 0 ? copyPaths(gfx, 1, &frame) : nullptr;
        c->npaths = c->paths ? 1 : 0;
        c->type = RECT;
        c->data = &standIn;
    }
    gfx->shadowOn = 1;
    gfx->shadowDX = grTrunc32(static_cast<double>(own.shadowXOffset) * gfx->zoomX / GE_ZOOM_ONE);
    gfx->shadowDY = grTrunc32(static_cast<double>(own.shadowYOffset) * gfx->zoomY / GE_ZOOM_ONE);

    Attr sub;
    std::memset(&sub, 0, sizeof sub);
    sub.mask0 = A0_FILL_FG | A0_FILL_BG | A0_LINE_FILL_FG | A0_LINE_FILL_BG | A0_DRAW_FUNCTION;
    sub.fillFg = sub.fillBg = sub.lineFillFg = sub.lineFillBg = colour;
    sub.drawFunction = own.drawFunction;
    if (own.bullet != 0) {
        sub.mask1 |= A1_BULLET | A1_BULLET_COLOR;
        sub.bullet = 2;
        sub.bulletColor = colour;
    }
    if (colourImage || own.fillIndex != 0 || own.fillStyle != 0) {
        sub.mask0 |= A0_FILL_INDEX | A0_FILL_STYLE;
        sub.fillIndex = 1000;
        sub.fillStyle = 5;
    }
    if (own.lineFillIndex != 0 || own.lineFillStyle != 0) {
        sub.mask0 |= A0_LINE_FILL_INDEX | A0_LINE_FILL_STYLE;
        if ((own.drawFunction != 7 && own.drawFunction != 13) || own.lineFillStyle == 1) {
            sub.lineFillIndex = 1000;
            sub.lineFillStyle = 5;
        }
        // Otherwise (operation 7 or 13 with a built-in line fill) the shadow has no line: line
        // fill 0 of style 0 paints nothing.
    }
    c->flags &= ~CHARTPART;
    if (c->type != TEXTBOX) setCurrentAttribute(gfx, c, &sub);
    if (c->type != POLY && c->type != STROKE && c->type != TEXTBOX) {
        c->box.x0 = grClamp32(static_cast<int64_t>(c->box.x0) + gfx->shadowDX);
        c->box.x1 = grClamp32(static_cast<int64_t>(c->box.x1) + gfx->shadowDX);
        c->box.y0 = grClamp32(static_cast<int64_t>(c->box.y0) + gfx->shadowDY);
        c->box.y1 = grClamp32(static_cast<int64_t>(c->box.y1) + gfx->shadowDY);
    }
    if (c->type != TEXTBOX) gsetAttrs(gfx, &sub, (own.mask1 & A1_STYLE_INDEX) ? 1 : 0, own.styleIndex);
    if (const GeKindRow* row = geKindRow(c->type); row && row->draw) row->draw(gfx, c, flags);
    if (colourImage) {
        disposePaths(gfx, c->npaths, c->paths);
        c->paths = savedPaths;
        c->npaths = savedCount;
        c->data = savedData;
        c->type = IMAGE;
        static_cast<ImageData*>(c->data)->cmap = 0;
    }
    gfx->shadowOn = 0;
    gfx->shadowDX = gfx->shadowDY = 0;
    return 1;
}

int drawShadowEmbossed(GFX* gfx, thing* c, int which) {
    if (!c) return 0;
    if (c->type != TEXTBOX && c->attr.shadowType != (which == 1 ? 3 : 4)) return 0;
    c->attr.shadowXOffset = grClamp32(-static_cast<int64_t>(c->attr.shadowXOffset));
    c->attr.shadowYOffset = grClamp32(-static_cast<int64_t>(c->attr.shadowYOffset));
    int colour = c->attr.shadowColor;
    int created = 0;
    if (c->type != TEXTBOX) {
        CmapEntry washed;
        // A shadow colour that names no entry has no washed-out form: no highlight, no entry.
        if (grWashoutColor(gfx, 0, c->attr.shadowColor, &washed) != 0) return 0;
        created =
            grGetTempColor(gfx, washed.cyan, washed.magenta, washed.yellow, washed.black, 0, 0, &colour);
    }
    int result = 0;
    {
        const FlagBitsGuard bounders(gfx->modeFlags, RA_BOUNDERS);
        gfx->modeFlags &= ~RA_BOUNDERS;
        c->flags |= BACKSHADOWCOPY;
        result = drawShadowObject(gfx, c, colour, &c->flags);
        c->flags &= ~BACKSHADOWCOPY;
    }
    if (created == 1) gDeleteColor(gfx, 0, colour);
    return result;
}

void drawLocalShadowObjects(GFX* gfx, thing* t) {
    if (!t) return;
    if (GroupData* g = tData<GroupData>(t)) {
        for (int i = 0; g->items && i < g->nitems; ++i) drawLocalShadowObjects(gfx, g->items[i]);
        return;
    }
    drawShadowObject(gfx, t, t->attr.shadowColor, &t->flags);
}

void drawEmbossedShadowObjects(GFX* gfx, thing* t, int which) {
    if (!t) return;
    if (GroupData* g = tData<GroupData>(t)) {
        for (int i = 0; g->items && i < g->nitems; ++i) drawEmbossedShadowObjects(gfx, g->items[i], which);
        return;
    }
    drawShadowEmbossed(gfx, t, which);
}

void drawMainLocalGroupShadow(GFX* gfx, thing* group) {
    GroupData* g = tData<GroupData>(group);
    if (!g || (group->flags & SHADOWCOPY)) return;
    const FlagBitsGuard bounders(gfx->modeFlags, RA_BOUNDERS);
    gfx->modeFlags &= ~RA_BOUNDERS;
    if (isLocalShadowed(gfx, &group->attr))
        for (int i = 0; g->items && i < g->nitems; ++i)
            if (thing* ch = g->items[i]; ch && !(ch->flags & GHOST))
                childShadow(gfx, ch, true, [&](thing* c) { drawLocalShadowObjects(gfx, c); });
    if (isEmbossed(gfx, &group->attr, 2))
        for (int i = 0; g->items && i < g->nitems; ++i)
            if (thing* ch = g->items[i]; ch && !(ch->flags & GHOST))
                childShadow(gfx, ch, true, [&](thing* c) { drawEmbossedShadowObjects(gfx, c, 2); });
}

void drawLocalGroupShadows(GFX* gfx, thing* group) {
    GroupData* g = tData<GroupData>(group);
    if (!g) return;
    const FlagBitsGuard bounders(gfx->modeFlags, RA_BOUNDERS);
    gfx->modeFlags &= ~RA_BOUNDERS;
    for (int i = 0; g->items && i < g->nitems; ++i)
        if (thing* ch = g->items[i]; ch && !(ch->flags & GHOST) && tLocalShadowed(gfx, ch))
            childShadow(gfx, ch, true, [&](thing* c) { drawLocalShadowObjects(gfx, c); });
}

void drawEmbossGroupShadows(GFX* gfx, thing* group) {
    GroupData* g = tData<GroupData>(group);
    if (!g) return;
    for (int i = 0; g->items && i < g->nitems; ++i)
        if (thing* ch = g->items[i]; ch && !(ch->flags & GHOST) && tEmbossed(gfx, ch, 2) &&
                                     (ch->type == GROUP || ch->attr.shadowType == 4))
            childShadow(gfx, ch, false, [&](thing* c) { drawEmbossedShadowObjects(gfx, c, 2); });
}
