// Stand-ins for the calls the other subsystems make into the chart layout (see chart/chart.h).
#include "pending.h"

#include "chart/chart.h"
#include "chart/layout/layout.h"
#include "gfx.h"
