// Stand-ins for the data builders of the chart classes and the series builders still to come
// (see chart/series/series.h).
#include "pending.h"

#include "chart/series/series.h"

// TODO(pending): pies; a percent chart shows no slices
GE_PENDING int createPercentData(GFX*, BgChart*) {
    return 0;
}
// TODO(pending): histogram bars; none are drawn
GE_PENDING int createHistoData(GFX*, BgChart*) {
    return 0;
}
// TODO(pending): strata series; none are drawn
GE_PENDING int createStrValData(GFX*, BgChart*) {
    return 0;
}
