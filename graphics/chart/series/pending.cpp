// Stand-ins for the data builders of the chart classes and the series builders still to come
// (see chart/series/series.h).
#include "pending.h"

#include "chart/series/series.h"
#include "chart/series/valval.h"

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
// TODO(pending): high-low marks; the series is not drawn
GE_PENDING int createDataHiLo1_CatVal(GFX*, BgChart* chart, int series) {
    if (chart && series >= 0 && series < chart->nGroups) chart->groups[series].flags |= GROUP_PASS_MARK;
    return 0;
}
// TODO(pending): high-low marks; the series is not drawn
GE_PENDING int createDataHiLo2_CatVal(GFX*, BgChart* chart, int series) {
    if (chart && series >= 0 && series < chart->nGroups) chart->groups[series].flags |= GROUP_PASS_MARK;
    return 0;
}
// TODO(pending): high-low marks; the series is not drawn
GE_PENDING int createDataHiLo3_CatVal(GFX*, BgChart* chart, int series) {
    if (chart && series >= 0 && series < chart->nGroups) chart->groups[series].flags |= GROUP_PASS_MARK;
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
