// Stand-ins for the data builders of the chart classes still to come (see chart/series/series.h).
#include "pending.h"

#include "chart/series/series.h"

// TODO(pending): pies; a percent chart shows no slices
GE_PENDING int createPercentData(GFX*, BgChart*) {
    return 0;
}
// TODO(pending): category-value dispatch; no series are drawn
GE_PENDING int createCatValData(GFX*, BgChart*) {
    return 0;
}
// TODO(pending): value-value series; none are drawn
GE_PENDING int createValValData(GFX*, BgChart*) {
    return 0;
}
// TODO(pending): spider charts show no series
GE_PENDING int createSpiderData(GFX*, BgChart*) {
    return 0;
}
// TODO(pending): surface charts show no series
GE_PENDING int createSurfaceData(GFX*, BgChart*) {
    return 0;
}
