// Stand-ins for the calls the other subsystems make into the chart model (see chart/chart.h).
#include "pending.h"

#include "chart/chart.h"
#include "gfx.h"
