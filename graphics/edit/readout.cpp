// The rotation angle's read-out and the baseline echo; the texts are drawn by render/readout.h.
#include "edit/readout.h"

#include <cstdio>

#include "core/status.h"
#include "core/transform.h"
#include "edit/echo.h"
#include "kv/pointer.h"

namespace {
// Drawing and erasing both take their place from here, since an exclusive-or text disappears only
// when drawn again at the same spot.
GPoint rotTextPoint(GFX* gfx, int x, int y) {
    GPoint p = geDevPoint(gfx, x, y);
    return GPoint{p.x + 10 * gfx->dotWholeX, p.y + 10 * gfx->dotWholeY};
}
}  // namespace

int two_point_read_out(GFX* gfx) {
    if (gfx->modeFlags & MF_PATH_EDIT) return 0;
    const int t = gfx->event.strokeType;
    return t == STK_TWO_LINE || t == STK_TWO_CURVE || t == STK_PEN ? 0 : 1;
}

// While readOutShown is set, pointText is on the screen at prevX, prevY. Phase 2 replaces it,
// phase 0 removes it.
void doRotOut(GFX* gfx, int phase, int angle) {
    if (readOutOff(gfx)) return;
    GeEvent& ev = gfx->event;
    if (phase == 2) {
        if (ev.readOutShown) {
            // The old text must be erased before pointText is overwritten.
            GPoint p = rotTextPoint(gfx, ev.prevX, ev.prevY);
            xorText(gfx, p.x, p.y, ev.pointText);
        }
        // Widened first because negating INT_MIN overflows an int. The sign is printed apart,
        // since -5 / 10 is 0 and would lose it: -5 gives "-0.5".
        const long long mag = angle < 0 ? -static_cast<long long>(angle) : angle;
        std::snprintf(ev.pointText, READOUT_TEXT_SIZE, "%s%lld.%1lld", angle < 0 ? "-" : "", mag / 10,
                      mag % 10);
        GPoint p = rotTextPoint(gfx, ev.curX, ev.curY);
        xorText(gfx, p.x, p.y, ev.pointText);
        ev.readOutShown = 1;
        char status[READOUT_TEXT_SIZE + 4];
        std::snprintf(status, sizeof status, "?t%s", ev.pointText);
        textMsg(gfx, status);
    } else if (phase == 0) {
        if (!ev.readOutShown) return;
        GPoint p = rotTextPoint(gfx, ev.prevX, ev.prevY);
        xorText(gfx, p.x, p.y, ev.pointText);
        ev.readOutShown = 0;
        textMsg(gfx, nullptr);
    }
}

void echoBaseline(GFX* gfx, const GPoint* point) {
    if (!point) return;
    // The first end is already in window units; only the second needs geDevPoint.
    GPoint line[2] = {GPoint{gfx->xform[XF_FROM_X], gfx->xform[XF_FROM_Y]},
                      geDevPoint(gfx, point->x, point->y)};
    for (GPoint& p : line) conv_i_p32(&p.x, &p.y, &p.x, &p.y, 1);
    ppLine(gfx, 2, line);
}
