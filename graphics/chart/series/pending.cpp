// Stand-ins for the data builders of the chart classes still to come (see chart/series/series.h).
#include "pending.h"

#include "chart/series/series.h"
#include "chart/series/valval.h"

// TODO(pending): pies; a percent chart shows no slices
GE_PENDING int createPercentData(GFX*, BgChart*) {
    return 0;
}
// TODO(pending): category-value dispatch; no series are drawn
GE_PENDING int createCatValData(GFX*, BgChart*) {
    return 0;
}
// TODO(pending): histogram bars; none are drawn
GE_PENDING int createHistoData(GFX*, BgChart*) {
    return 0;
}
// TODO(pending): spider charts show no series
GE_PENDING int createSpiderData(GFX*, BgChart*) {
    return 0;
}
// TODO(pending): strata series; none are drawn
GE_PENDING int createStrValData(GFX*, BgChart*) {
    return 0;
}
// TODO(pending): surface charts show no series
GE_PENDING int createSurfaceData(GFX*, BgChart*) {
    return 0;
}
// TODO(pending): high-low-close-open marks in value-value charts; the series draws nothing
GE_PENDING int createDataHLco1_ValVal(GFX*, BgChart*, BgAxis*, int) {
    return 0;
}
// TODO(pending): high-low-close-open marks in value-value charts; the series draws nothing
GE_PENDING int createDataHLco2_ValVal(GFX*, BgChart*, BgAxis*, int) {
    return 0;
}
// TODO(pending): high-low-close-open marks in value-value charts; the series draws nothing
GE_PENDING int createDataHLco3_ValVal(GFX*, BgChart*, BgAxis*, int) {
    return 0;
}
// TODO(pending): high-low marks in value-value charts; the series draws nothing
GE_PENDING int createDataHiLo1_ValVal(GFX*, BgChart*, BgAxis*, int) {
    return 0;
}
// TODO(pending): high-low marks in value-value charts; the series draws nothing
GE_PENDING int createDataHiLo2_ValVal(GFX*, BgChart*, BgAxis*, int) {
    return 0;
}
// TODO(pending): high-low marks in value-value charts; the series draws nothing
GE_PENDING int createDataHiLo3_ValVal(GFX*, BgChart*, BgAxis*, int) {
    return 0;
}
