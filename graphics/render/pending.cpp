// Stand-ins for the rendering calls the other subsystems make (see render/render.h).
#include "pending.h"

#include "render/render.h"
