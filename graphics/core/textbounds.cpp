// Whether a text box is bounded: a bounded box flows its text inside its paths.
#include "core/textbounds.h"

int tIsBounded(GFX*, thing* t) {
    return t && t->type == TEXTBOX && t->paths && t->npaths > 0 ? 1 : 0;
}
