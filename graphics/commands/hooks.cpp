// Hooks of the object commands that this system keeps as calls but gives no effect.
#include "commands/commands.h"

// The transform hook the rotation and outline moves call: it keeps nothing, so the calls have
// no effect; it stays a call so that the places that would save a transform are marked.
void saveXform(GFX*, int, int) {}
