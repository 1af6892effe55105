// Clip masks of chart parts: a part copied out of a chart drops the masks that clipped it to
// the chart's body.
#include "core/chartrecord.h"
#include "core/dispose.h"
#include "core/memory.h"
#include "gfx.h"

void clearChartClip(GFX* gfx, thing* t) {
    chVisitTree(gfx, t, [](GFX* g, thing* part) {
        if (!part->clip) return;
        disposePaths(g, part->clip->npaths, part->clip->paths);
        gfree(g, part->clip);
        part->clip = nullptr;
    });
}
