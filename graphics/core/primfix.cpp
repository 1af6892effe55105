// A new thing's box and extent put in order.
#include "core/primfix.h"

#include <initializer_list>
#include <utility>

void primFix(GFX*, thing* t, int) {
    if (!t) return;
    for (GRect* r : {&t->box, &t->extent}) {
        if (r->x0 > r->x1) std::swap(r->x0, r->x1);
        if (r->y0 > r->y1) std::swap(r->y0, r->y1);
    }
}
