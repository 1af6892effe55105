// Stand-ins for the calls the other subsystems make into pages, text and presentations (see
// pages/pages.h).
#include "pending.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/colormaps.h"
#include "core/copy.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/schemes.h"
#include "core/typeattr.h"
#include "edit/edit.h"
#include "kv/texts.h"
#include "pages/pages.h"
#include "pixel/pixel.h"
