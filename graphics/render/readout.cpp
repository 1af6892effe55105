// The coordinate read-out of the pointer and the drag. The texts are drawn with the host's
// exclusive-or text call, so drawing a text again at its stored position removes it; the
// positions move with the view during an edge scroll (scrollStroke).
#include "render/readout.h"

#include <cstdio>
#include <cstring>

#include "core/status.h"
#include "core/things.h"
#include "core/transform.h"
#include "kv/interact.h"
#include "kv/pointer.h"

namespace {

// The page position of a window coordinate, in floating point.
double pageX(GFX* gfx, int x) {
    // The offset within the window is scaled back by the zoom, then the scroll position is added
    // and the page origin taken off. At twice GE_ZOOM_ONE, 200 window units become 100 page units.
    return (x - static_cast<double>(gfx->winRect.x0)) * (double{GE_ZOOM_ONE} / geZoomOf(gfx->zoomX)) +
           gfx->scrollX - gfx->pageOriginX;
}
double pageY(GFX* gfx, int y) {
    return (y - static_cast<double>(gfx->winRect.y0)) * (double{GE_ZOOM_ONE} / geZoomOf(gfx->zoomY)) +
           gfx->scrollY - gfx->pageOriginY;
}

}  // namespace

bool readOutOff(GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION &&
           (gfx->viewMode == VIEW_OUTLINER || gfx->viewMode == VIEW_SORTER);
}

void xorText(GFX* gfx, int x, int y, const char* text) {
    // The conversion overwrites its input, so it works on a local copy and the caller's stored
    // position stays valid for removing the text.
    KvPoint p{x, y};
    conv_i_p32(&p.x, &p.y, &p.x, &p.y, 1);
    ppText(gfx->shell, &p, text, static_cast<int>(strnlen(text, READOUT_TEXT_SIZE)));
}

void readOutNum(GFX* gfx, int isSigned, char* buffer, int x, int y) {
    // The divisor is the number of input units in one displayed whole: 394 for that grid, 1000
    // otherwise.
    const long long d = gfx->gridMils == 394 ? 394 : 1000;
    long long whole[2], frac[2];
    bool neg[2];
    const int v[2] = {x, y};
    for (int i = 0; i < 2; ++i) {
        neg[i] = v[i] < 0;
        // Widened before the negation, because the smallest int has no positive counterpart in
        // int. The sign is kept apart since the whole part can be 0: -500 has to read -0.500.
        const long long mag = neg[i] ? -static_cast<long long>(v[i]) : v[i];
        whole[i] = mag / d;
        frac[i] = mag - whole[i] * d;
        // Turns the remainder into thousandths: 500 is 1 whole and 106 left, and 106 * 1000 / 394
        // = 269 gives 1.269.
        if (d == 394) frac[i] = frac[i] * 1000 / 394;
    }
    if (isSigned)
        std::snprintf(buffer, READOUT_TEXT_SIZE, "%c%lld.%03lld,%c%lld.%03lld", neg[0] ? '-' : '+', whole[0],
                      frac[0], neg[1] ? '-' : '+', whole[1], frac[1]);
    else
        std::snprintf(buffer, READOUT_TEXT_SIZE, "%s%lld.%03lld,%s%lld.%03lld", neg[0] ? "-" : "", whole[0],
                      frac[0], neg[1] ? "-" : "", whole[1], frac[1]);
}

// Phase 2 draws or moves the texts, phase 0 removes them, and other phases do nothing. box holds
// the start point in 0 and 1 and the current point in 2 and 3.
void doReadOut(GFX* gfx, int phase, int twoPoints, const int* box) {
    if (readOutOff(gfx)) return;
    if ((gfx->modeFlags & MF_ROTATE) && !(gfx->modeFlags & MF_SHEAR)) return;
    GeEvent& ev = gfx->event;
    if (phase == 2) {
        if (!box) return;
        if (ev.readOutShown) {
            // The old texts have to be removed before readOutNum overwrites the strings and
            // positions they were drawn with.
            xorText(gfx, ev.pointTextX, ev.pointTextY, ev.pointText);
            if (twoPoints) xorText(gfx, ev.sizeTextX, ev.sizeTextY, ev.sizeText);
        } else {
            ev.pointText[0] = ev.sizeText[0] = 0;
            ev.readOutShown = 1;
        }
        const double px = pageX(gfx, box[2]), py = pageY(gfx, box[3]);
        readOutNum(gfx, 0, ev.pointText, grTrunc32(px), grTrunc32(py));
        ev.pointTextX = box[2] + 3 * gfx->dotWholeX;
        ev.pointTextY = box[3];
        xorText(gfx, ev.pointTextX, ev.pointTextY, ev.pointText);
        char status[2 * READOUT_TEXT_SIZE + 16];
        if (twoPoints) {
            // The difference is taken before cutting to whole units: 10.6 - 3.9 gives 6, while the
            // cut values would give 7.
            readOutNum(gfx, 1, ev.sizeText, grTrunc32(px - pageX(gfx, box[0])),
                       grTrunc32(py - pageY(gfx, box[1])));
            ev.sizeTextX = box[0];
            ev.sizeTextY = box[1] - 2 * gfx->dotWholeY;
            xorText(gfx, ev.sizeTextX, ev.sizeTextY, ev.sizeText);
            std::snprintf(status, sizeof status, "?t(%s)@(%s)", ev.sizeText, ev.pointText);
        } else {
            std::snprintf(status, sizeof status, "?t@(%s)", ev.pointText);
        }
        textMsg(gfx, status);
    } else if (phase == 0) {
        if (!ev.readOutShown) return;
        // An empty size text means that none was drawn, so there is nothing to remove.
        if (ev.sizeText[0]) xorText(gfx, ev.sizeTextX, ev.sizeTextY, ev.sizeText);
        xorText(gfx, ev.pointTextX, ev.pointTextY, ev.pointText);
        ev.readOutShown = 0;
        textMsg(gfx, nullptr);
    }
}
