// Page units and the user's units.
#include "core/units.h"

#include <cmath>

#include "core/things.h"

namespace {

// Ten to the power of the unit's decimals, held to 0..9: every mouse event and unit argument
// converts through it, so it is a row of a table rather than a call of pow (the same values:
// powers of ten to 10^9 are exact doubles).
constexpr double kTenTo[10] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

double decimalsScale(GFX* gfx) {
    int d = gfx->unitDecimals;
    if (d < 0) d = 0;
    if (d > 9) d = 9;
    return kTenTo[d];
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
