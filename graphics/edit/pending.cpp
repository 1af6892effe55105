// Stand-ins for the editing calls the other subsystems make (see edit/edit.h).
#include "pending.h"

#include "core/things.h"
#include "core/viewport.h"
#include "edit/edit.h"
#include "kv/messages.h"
