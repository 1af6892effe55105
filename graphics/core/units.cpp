// Page units and the user's units.
#include "core/units.h"

#include <cmath>

#include "core/things.h"

namespace {

double decimalsScale(GFX* gfx) {
    int d = gfx->unitDecimals;
    if (d < 0) d = 0;
    if (d > 9) d = 9;
    return std::pow(10.0, d);
}

}  // namespace

double grDotsToUnits(GFX* gfx, int dots) {
    if (!gfx || gfx->unitMils == 0) return 0.0;
    double e = decimalsScale(gfx);
    return std::floor(dots * e / gfx->unitMils + 0.5) / e;
}

int grUnitsToDots(GFX* gfx, double units) {
    if (!gfx) return 0;
    double e = decimalsScale(gfx);
    return grTrunc32(std::floor(units * e + 0.5) * gfx->unitMils / e);
}
