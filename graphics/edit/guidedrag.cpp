// Dragging the two guides with the pointer tool: the guide follows the (snapped) mouse as an
// exclusive-or echo and its offset moves by the distance dragged at the release.
#include <stdint.h>

#include "core/stateguards.h"
#include "core/things.h"
#include "edit/edit.h"
#include "edit/tools.h"
#include "render/render.h"

namespace {

constexpr uint32_t kNoSnapClick = 0x8;  // click word: setPoint leaves the point alone

int dist(int a, int b) {
    return grClamp32(static_cast<int64_t>(a) - b);
}

// Snaps the current point to the grid but not to the guides themselves.
void snapGuidePoint(GFX* gfx) {
    const FlagBitsGuard click(gfx->event.clickFlags, kNoSnapClick, FlagBitsGuard::kClear);
    const FlagBitsGuard guides(gfx->modeFlags, MF_GUIDES, FlagBitsGuard::kClear);
    setPoint(gfx);
}

// One edit function for either axis; vertical drags the vertical guide (x offsets).
void shapeGuide(GFX* gfx, int phase, bool vertical) {
    GeEvent& ev = gfx->event;
    const int down = vertical ? ev.downX : ev.downY;
    auto echo = [&](int d) {
        drawGuides(gfx, &gfx->clipRect, vertical ? 1 : 0, vertical ? 0 : 1, vertical ? d : 0,
                   vertical ? 0 : d);
    };
    int& offset = vertical ? gfx->dragOffsetX : gfx->dragOffsetY;
    switch (phase) {
        case 1:
            offset = dist(down, vertical ? gr_get_x_guide(gfx) : gr_get_y_guide(gfx));
            break;
        case 2:
            echo(dist(vertical ? ev.prevX : ev.prevY, down));
            snapGuidePoint(gfx);
            echo(dist(vertical ? ev.curX : ev.curY, down));
            break;
        case 0: {
            const int d = dist(vertical ? ev.prevX : ev.prevY, down);
            if ((ev.flags & GEV_MOVED) || d != 0) {
                echo(d);
                snapGuidePoint(gfx);
                const int moved = dist(vertical ? ev.curX : ev.curY, down);
                gr_set_guides(gfx, vertical ? moved : 0, vertical ? 0 : moved);
                echo(0);
            }
            offset = 0;
            break;
        }
        default:
            break;
    }
}

}  // namespace

void shapeHGuide(GFX* gfx, int phase) {
    shapeGuide(gfx, phase, false);
}

void shapeVGuide(GFX* gfx, int phase) {
    shapeGuide(gfx, phase, true);
}
