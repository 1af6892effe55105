// Stand-ins for the calls the other subsystems make into the graphics macro builtins (see
// builtins/builtins.h), and for the builtin handlers of the families not built yet: each gives
// a null result and no error.
#include "pending.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "builtins/args.h"
#include "builtins/buildrecords.h"
#include "builtins/builtins.h"
#include "builtins/functable.h"
#include "builtins/handlers.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/messages.h"
#include "kv/texts.h"
#include "msgids.h"
