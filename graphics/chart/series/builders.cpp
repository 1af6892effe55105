// The series drawing's builders as rows: the data builder of each chart class, filled into the
// layout's table when the library is loaded, and the series builders by series type, for the
// data builders. A cent-val chart has no data builder of its own (the build picks the
// category-value or the strata row). An empty place in a series row is a form the type has none
// of: a line has no bar builder, a bar no line builder.
#include "chart/series/catval.h"
#include "chart/series/catval3d.h"
#include "chart/series/series.h"
#include "chart/series/trend.h"
#include "chart/series/valval.h"

namespace {

const BgDataBuilderTable kDataBuilders = {{
    {BG_CHART_PERCENT, createPercentData},
    {BG_CHART_CAT_VAL, createCatValData},
    {BG_CHART_VAL_VAL, createValValData},
    {BG_CHART_HISTOGRAM, createHistoData},
    {BG_CHART_SPIDER, createSpiderData},
    {BG_CHART_STRATA, createStrValData},
    {BG_CHART_SURFACE, createSurfaceData},
    {BG_CHART_CENT_VAL, nullptr},
    {BG_CHART_NEG_STRATA, createStrValData},
    {BG_CHART_VAL_STRATA, createStrValData},
    {BG_CHART_HISTO_HYT, createHistoData},
}};

}  // namespace

void geInstallDataBuilderRows() {
    bgDataBuilders = kDataBuilders;
}

const BgSeriesBuilderTable bgSeriesBuilders = {{
    {BG_GROUP_LINE, createDataLine_CatVal, nullptr, createDataLine_3DCatVal, createDataLine_ValVal},
    {BG_GROUP_CURVE, createDataCurve_CatVal, nullptr, createDataLine_3DCatVal, createDataCurve_ValVal},
    {BG_GROUP_BAR, nullptr, createDataBar_CatVal, createDataBar_3DCatVal, nullptr},
    {BG_GROUP_LEAGUE_BAR, nullptr, createDataLBar_CatVal, createDataBar_3DCatVal, nullptr},
    {BG_GROUP_CUSTOM_BAR, nullptr, createDataCBar_CatVal, createDataBar_3DCatVal, nullptr},
    {BG_GROUP_BUBBLE, createDataBubble_CatVal, nullptr, createDataLine_3DCatVal, createDataBubble_ValVal},
    {BG_GROUP_HLCO1, createDataHLco1_CatVal, nullptr, createDataLine_3DCatVal, createDataHLco1_ValVal},
    {BG_GROUP_STRATA, createDataLine_CatVal, nullptr, createDataLine_3DCatVal, nullptr},
    {BG_GROUP_PIE, createDataLine_CatVal, nullptr, createDataLine_3DCatVal, nullptr},
    {BG_GROUP_HLCO2, createDataHLco2_CatVal, nullptr, createDataLine_3DCatVal, createDataHLco2_ValVal},
    {BG_GROUP_STACKED_BAR, nullptr, createDataStackedBar_CatVal, createDataStackedBar_3DCatVal, nullptr},
    {BG_GROUP_STACKED_CUSTOM_BAR, nullptr, createDataStackedCBar_CatVal, createDataBar_3DCatVal, nullptr},
    {BG_GROUP_STACKED_STRATA, createDataLine_CatVal, nullptr, createDataLine_3DCatVal, nullptr},
    {BG_GROUP_HILO1, createDataHiLo1_CatVal, nullptr, createDataLine_3DCatVal, createDataHiLo1_ValVal},
    {BG_GROUP_HILO2, createDataHiLo2_CatVal, nullptr, createDataLine_3DCatVal, createDataHiLo2_ValVal},
    {BG_GROUP_TRENDLINE, createDataTrendCurve_CatVal, nullptr, createDataLine_3DCatVal, createDataTrendCurve_ValVal},
    {BG_GROUP_HLCO3, createDataHLco3_CatVal, nullptr, createDataLine_3DCatVal, createDataHLco3_ValVal},
    {BG_GROUP_HILO3, createDataHiLo3_CatVal, nullptr, createDataLine_3DCatVal, createDataHiLo3_ValVal},
    {BG_GROUP_PERCENTAGE_BAR, nullptr, createDataStackedBar_CatVal, createDataStackedBar_3DCatVal, nullptr},
    {BG_GROUP_PERCENTAGE_STRATA, createDataLine_CatVal, nullptr, createDataLine_3DCatVal, nullptr},
}};

const BgSeriesBuilderRow& bgSeriesBuilderRow(int groupType) {
    return bgSeriesBuilders[groupType >= 0 && groupType < BG_GROUP_TYPES ? groupType
                                                                         : BG_GROUP_PERCENTAGE_STRATA];
}
