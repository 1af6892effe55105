// The series drawing's builders as rows: the data builder of each chart class, for the layout,
// and the series builders by series type, for the data builders. A cent-val chart has no data
// builder of its own (the build picks the category-value or the strata row); series rows
// without a builder are the ones still to come.
#include "chart/series/catval.h"
#include "chart/series/series.h"
#include "chart/series/trend.h"
#include "chart/series/valval.h"

const BgDataBuilderTable bgDataBuilders = {{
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

const BgSeriesBuilderTable bgSeriesBuilders = {{
    {BG_GROUP_LINE, createDataLine_CatVal, nullptr, nullptr, createDataLine_ValVal},
    {BG_GROUP_CURVE, createDataCurve_CatVal, nullptr, nullptr, createDataCurve_ValVal},
    {BG_GROUP_BAR, nullptr, createDataBar_CatVal, nullptr, nullptr},
    {BG_GROUP_LEAGUE_BAR, nullptr, createDataLBar_CatVal, nullptr, nullptr},
    {BG_GROUP_CUSTOM_BAR, nullptr, createDataCBar_CatVal, nullptr, nullptr},
    {BG_GROUP_BUBBLE, createDataBubble_CatVal, nullptr, nullptr, createDataBubble_ValVal},
    {BG_GROUP_HLCO1, nullptr, nullptr, nullptr, createDataHLco1_ValVal},
    {BG_GROUP_STRATA, createDataLine_CatVal, nullptr, nullptr, nullptr},
    {BG_GROUP_PIE, createDataLine_CatVal, nullptr, nullptr, nullptr},
    {BG_GROUP_HLCO2, nullptr, nullptr, nullptr, createDataHLco2_ValVal},
    {BG_GROUP_STACKED_BAR, nullptr, createDataStackedBar_CatVal, nullptr, nullptr},
    {BG_GROUP_STACKED_CUSTOM_BAR, nullptr, createDataStackedCBar_CatVal, nullptr, nullptr},
    {BG_GROUP_STACKED_STRATA, createDataLine_CatVal, nullptr, nullptr, nullptr},
    {BG_GROUP_HILO1, nullptr, nullptr, nullptr, createDataHiLo1_ValVal},
    {BG_GROUP_HILO2, nullptr, nullptr, nullptr, createDataHiLo2_ValVal},
    {BG_GROUP_TRENDLINE, createDataTrendCurve_CatVal, nullptr, nullptr, createDataTrendCurve_ValVal},
    {BG_GROUP_HLCO3, nullptr, nullptr, nullptr, createDataHLco3_ValVal},
    {BG_GROUP_HILO3, nullptr, nullptr, nullptr, createDataHiLo3_ValVal},
    {BG_GROUP_PERCENTAGE_BAR, nullptr, createDataStackedBar_CatVal, nullptr, nullptr},
    {BG_GROUP_PERCENTAGE_STRATA, createDataLine_CatVal, nullptr, nullptr, nullptr},
}};

const BgSeriesBuilderRow& bgSeriesBuilderRow(int groupType) {
    return bgSeriesBuilders[groupType >= 0 && groupType < BG_GROUP_TYPES ? groupType
                                                                         : BG_GROUP_PERCENTAGE_STRATA];
}
