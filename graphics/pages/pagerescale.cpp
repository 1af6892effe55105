// Rescaling every page's things from one printable rectangle onto another, as a new page layout
// asks.
#include "pages/pagerescale.h"

#include <cmath>

#include "core/undolist.h"
#include "pages/pages.h"

namespace {

// Both corners belong to the rectangle: x0 = 0 and x1 = 99 give 100. A rectangle with x1 = x0 - 1
// gives 0, which grRescalePage turns away.
long width(const GRect& r) {
    return static_cast<long>(r.x1) - r.x0 + 1;
}
long height(const GRect& r) {
    return static_cast<long>(r.y1) - r.y0 + 1;
}

// The old rectangle scaled by s and centred in the new one.
void fitted(const GRect& from, const GRect& to, double s, GRect* target) {
    // With a 100 by 200 source, a 300 by 300 goal and s = 1.5, the target is 150 by 300 and starts
    // 75 right of the goal's left edge.
    const long tw = static_cast<long>(std::trunc(width(from) * s));
    const long th = static_cast<long>(std::trunc(height(from) * s));
    // When the scaled size exceeds the new rectangle the difference is negative, so the target
    // overhangs both sides about equally. Methods 5 and 6 can get here, as they look at one
    // dimension only.
    target->x0 = to.x0 + static_cast<int32_t>(std::trunc((width(to) - tw) / 2.0));
    target->y0 = to.y0 + static_cast<int32_t>(std::trunc((height(to) - th) / 2.0));
    target->x1 = static_cast<int32_t>(target->x0 + tw - 1);
    target->y1 = static_cast<int32_t>(target->y0 + th - 1);
}

}  // namespace

void grRescalePage(GFX* gfx, const GRect* from, const GRect* to, PrintInfo* print, int mode, int method,
                   int recordFlag) {
    if (!from || !to) return;
    const long ow = width(*from), oh = height(*from), nw = width(*to), nh = height(*to);
    // An empty old rectangle has no scale to keep or fit: nothing moves.
    if (ow <= 0 || oh <= 0 || nw <= 0 || nh <= 0) return;
    GRect target{};
    switch (method) {
        case 1:
            target = GRect{to->x0, to->y0, static_cast<int32_t>(to->x0 + ow - 1),
                           static_cast<int32_t>(to->y0 + oh - 1)};
            break;
        case 2: {
            // The midpoints decide the shift: from 0..99 to 0..199 it is 99 - 49 = 50, so the
            // target runs 50..149.
            const int32_t dx = (to->x0 + to->x1) / 2 - (from->x0 + from->x1) / 2;
            const int32_t dy = (to->y0 + to->y1) / 2 - (from->y0 + from->y1) / 2;
            target.x0 = from->x0 + dx;
            target.y0 = from->y0 + dy;
            target.x1 = static_cast<int32_t>(target.x0 + ow - 1);
            target.y1 = static_cast<int32_t>(target.y0 + oh - 1);
            break;
        }
        case 3:
            target = *to;
            break;
        case 4:
            // The smaller ratio keeps both dimensions inside the new rectangle.
            fitted(*from, *to, std::fmin(static_cast<double>(nw) / ow, static_cast<double>(nh) / oh),
                   &target);
            break;
        case 5:
            fitted(*from, *to, static_cast<double>(nh) / oh, &target);
            break;
        case 6:
            fitted(*from, *to, static_cast<double>(nw) / ow, &target);
            break;
        default:
            // Leaves before the undo step is opened, so an unknown method records nothing.
            return;
    }
    // Recorded before the pages are scaled, with the computed target rather than the whole new
    // rectangle.
    if (recordFlag) {
        setUndo(gfx, UNDO_PRINT_INFO_MODIFY, 1);
        copyPrintInfoToUndoList(gfx, print, mode, method);
        copyPrintScaleInfoToUndoList(gfx, mode, method, from, &target);
    }
    grScalePages(gfx, from, &target);
    if (mode == VIEW_SLIDES || mode == VIEW_SORTER || mode == VIEW_NOTES)
        grScaleTemplate(gfx, from, &target, mode);
}
