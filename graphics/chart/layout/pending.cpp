// Stand-ins for the calls the other subsystems make into the chart layout (see chart/chart.h).
#include "pending.h"

#include <string.h>

#include "chart/chart.h"
#include "chart/layout/layout.h"
#include "commands/commands.h"
#include "core/memory.h"
#include "gfx.h"
