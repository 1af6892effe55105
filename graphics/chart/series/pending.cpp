// Stand-ins for the data builders of the chart classes and the series builders still to come
// (see chart/series/series.h).
#include "pending.h"

#include "chart/series/series.h"

// TODO(pending): pies; a percent chart shows no slices
GE_PENDING int createPercentData(GFX*, BgChart*) {
    return 0;
}
// TODO(pending): value-value series; none are drawn
GE_PENDING int createValValData(GFX*, BgChart*) {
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
// TODO(pending): high-low-close-open marks; the series is not drawn
GE_PENDING int createDataHLco1_CatVal(GFX*, BgChart* chart, int series) {
    if (chart && series >= 0 && series < chart->nGroups) chart->groups[series].flags |= GROUP_PASS_MARK;
    return 0;
}
// TODO(pending): high-low-close-open marks; the series is not drawn
GE_PENDING int createDataHLco2_CatVal(GFX*, BgChart* chart, int series) {
    if (chart && series >= 0 && series < chart->nGroups) chart->groups[series].flags |= GROUP_PASS_MARK;
    return 0;
}
// TODO(pending): high-low-close-open marks; the series is not drawn
GE_PENDING int createDataHLco3_CatVal(GFX*, BgChart* chart, int series) {
    if (chart && series >= 0 && series < chart->nGroups) chart->groups[series].flags |= GROUP_PASS_MARK;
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
// TODO(pending): trend lines and curves; the series is not drawn
GE_PENDING int createDataTrendCurve_CatVal(GFX*, BgChart* chart, int series) {
    if (chart && series >= 0 && series < chart->nGroups) chart->groups[series].flags |= GROUP_PASS_MARK;
    return 0;
}
