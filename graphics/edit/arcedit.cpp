// The start and end handles of an ellipse in point-edit mode: dragging one sets its angle to
// the mouse's direction from the centre, so the ellipse becomes an arc; the handles may pass
// each other, and a sweep within a degree of a full turn gives the whole ellipse again.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "core/mouse.h"
#include "edit/echo.h"
#include "edit/edit.h"
#include "edit/pathedit.h"
#include "edit/tools.h"
#include "kv/messages.h"
#include "render/render.h"

namespace {

constexpr uint32_t PICK_SWEEP_END = 0x10;  // the dragged handle counts as the end of the sweep
constexpr uint32_t PICK_SWAPPED = 0x20;    // the handles have swapped roles in this drag
constexpr double kTenth = M_PI / 1800.0;

int16_t s16(int v) {
    return static_cast<int16_t>(v);
}

// The angle of the current mouse point as seen from the centre, 0 above it and growing
// clockwise in the ellipse's own proportions, plus the rotation.
int mouseAngle(GFX* gfx) {
    const double zx = gfx->zoomX ? gfx->zoomX : GE_ZOOM_ONE, zy = gfx->zoomY ? gfx->zoomY : GE_ZOOM_ONE;
    const double mx =
        (gfx->event.curX - static_cast<double>(gfx->scrollX)) * zx / double{GE_ZOOM_ONE} + gfx->winRect.x0;
    const double my =
        (gfx->event.curY - static_cast<double>(gfx->scrollY)) * zy / double{GE_ZOOM_ONE} + gfx->winRect.y0;
    const double th =
        std::atan2((mx - gfx->ellCentreX) * gfx->ellHalfH, (gfx->ellCentreY - my) * gfx->ellHalfW);
    int a = s16(static_cast<int>(std::trunc(th / kTenth))) + gfx->ellRotation;
    if (a < 0) a += 3600;
    return a;
}

}  // namespace

void check_for_rotation(GFX* gfx, thing*, const GPoint* p) {
    if (!p) {
        gfx->ellRotation = 0;
        return;
    }
    const int dx = p[3].x - p[0].x;
    const double slope = std::abs(dx) < 10 ? 0.0 : static_cast<double>(p[3].y - p[0].y) / dx;
    gfx->ellRotation = static_cast<int32_t>(std::trunc(std::atan(slope) / kTenth));
}

void shapeEll(GFX* gfx, int phase) {
    thing* t = gfx->pickedThing;
    EllData* e = tData<EllData>(t);
    int h = gfx->handleVertex;
    if (!e || (h != 1 && h != 2)) return;
    GeEvent& ev = gfx->event;
    uint32_t& f = gfx->pickFlags;
    if (phase == 1) {
        f &= ~PICK_SWAPPED;
        f = h == 2 ? (f | PICK_SWEEP_END) : (f & ~PICK_SWEEP_END);
        // The rotation comes from the outline's points 0 and 3; without them it is none.
        const bool outline = t->paths && t->npaths > 0 && t->paths[0].pts && t->paths[0].npts >= 4;
        check_for_rotation(gfx, t, outline ? t->paths[0].pts : nullptr);
        return;
    }
    if (phase == 2) {
        if (f & PICK_SWAPPED) h = 3 - h;
        if (!(ev.flags & GEV_MOVED)) {
            ev.flags |= GEV_MOVED;
            gfx->modeFlags |= MF_PATH_EDIT;
            markPart(gfx, t, 1, 1);
            hidePart(gfx, t, 0);
            t->flags |= GHOST;
            drawPart(gfx, t, 1);
            gfx->ellHalfW = (t->box.x1 - t->box.x0) >> 1;
            gfx->ellHalfH = (t->box.y1 - t->box.y0) >> 1;
            const GPoint c = geDevPoint(gfx, t->box.x0 + gfx->ellHalfW, t->box.y0 + gfx->ellHalfH);
            gfx->ellCentreX = c.x;
            gfx->ellCentreY = c.y;
            ev.pickStrokeType = STK_ONE_LINE;
            ev.pickStrokeMoves = 1;
            setPrimStroke(gfx, &c);
            if (((ev.flags >> GEV_EDGE_SCROLL_SHIFT) & 0xf) == 0) echoStroke(gfx, 1);
            gfx->ellSweep = e->end - e->start;
            gfx->ellLastAngle = h == 1 ? e->start : e->end;
        } else {
            KvNoteAllMousePoints = 0;
        }
        const int a = mouseAngle(gfx);
        int d = s16(a - gfx->ellLastAngle);
        if (d == 0) return;
        hidePart(gfx, t, 0);
        if (std::abs(d) > 1800) d += d < 0 ? 3600 : -3600;
        const int old = s16(gfx->ellSweep);
        gfx->ellSweep += (f & PICK_SWEEP_END) ? d : -d;
        const int sw = gfx->ellSweep;
        const bool over = (old <= 3600) != (sw <= 3600);
        const bool under = (old >= -3600) != (sw >= -3600);
        const bool zero = (old > 0) != (sw > 0);
        if (over || under || zero) {
            h = 3 - h;
            f ^= PICK_SWAPPED | PICK_SWEEP_END;
            std::swap(e->start, e->end);
            ellFix(gfx, t);
            if (over)
                gfx->ellSweep = 7200 - sw;
            else if (under)
                gfx->ellSweep = -7200 - sw;
            else
                f ^= PICK_SWEEP_END;  // a crossing of 0 keeps its direction
        }
        (h == 1 ? e->start : e->end) = a;
        ellFix(gfx, t);
        drawPart(gfx, t, 1);
        gfx->ellLastAngle = a;
        return;
    }
    gfx->modeFlags &= ~uint32_t{MF_PATH_EDIT};
    if (!(ev.flags & GEV_MOVED)) {
        markPart(gfx, t, 1, 1);
        t->flags = isDoubleClickEvent(gfx) ? (t->flags | POINTEDIT) : (t->flags & ~uint32_t{POINTEDIT});
        markPart(gfx, t, 1, 1);
    } else {
        ev.flags &= ~uint32_t{GEV_MOVED};
        hidePart(gfx, t, 0);
        t->flags &= ~uint32_t{GHOST};
        if (std::abs(gfx->ellSweep) > 3590) {
            e->start = 0;
            e->end = 3600;
        }
        gfx->modeFlags |= MF_DEFER_REDRAW;
        drawPart(gfx, t, 0);
        doPicture(gfx, 0);
        t->flags |= POINTEDIT;
        markPart(gfx, t, 1, 1);
    }
    grAbsorbDoubleClickEvent(gfx);
}
