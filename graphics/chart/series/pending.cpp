// Stand-ins for the data builders of the chart classes and the series builders still to come
// (see chart/series/series.h).
#include "pending.h"

#include "chart/series/series.h"

