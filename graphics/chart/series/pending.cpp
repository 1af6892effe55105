// Stand-ins for the data builders of the chart classes still to come (see chart/series/series.h).
#include "pending.h"

#include "chart/series/histo.h"
#include "chart/series/series.h"
#include "chart/series/strata.h"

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
// TODO(pending): 3-D strata slabs; a plain series draws nothing in 3-D
GE_PENDING int createDataStrata_3DStrVal(GFX*, BgChart*, int, int) {
    return 0;
}
// TODO(pending): 3-D strata stacks; a stack draws nothing in 3-D
GE_PENDING int createDataSStrata_3DStrVal(GFX*, BgChart*, int, int) {
    return 0;
}
// TODO(pending): 3-D histogram boxes; a 3-D histogram shows no bars
GE_PENDING int createDataBar_3DHisto(GFX*, BgChart*) {
    return 0;
}
