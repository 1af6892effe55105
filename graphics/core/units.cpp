// Page units and the user's units.
#include "core/units.h"

#include <climits>
#include <cmath>

namespace {

double decimalsScale(GFX* gfx) {
    int d = gfx->unitDecimals;
    if (d < 0) d = 0;
    if (d > 9) d = 9;
    return std::pow(10.0, d);
}

int toInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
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
    return toInt(std::floor(units * e + 0.5) * gfx->unitMils / e);
}
