// Stand-ins for the calls the other subsystems make into the pixel editor (see pixel/pixel.h).
#include "pending.h"

#include "pixel/pixel.h"
