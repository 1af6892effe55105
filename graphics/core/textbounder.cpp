// Measuring a text-engine record.
#include "core/textbounder.h"

#include <stdint.h>

#include "core/things.h"

char* geGetTextBounder(TextEdit* te, int start, int end, KvtRect* r) {
    *r = KvtRect{0, 0, 0, 0};
    char* err = getOverallBounder(te, start, end, r);
    if (err) return err;
    KvtPoint p{0, 0};
    kvtGetPos(te, &p);
    // The subtraction is done in 64 bits, so that it cannot overflow before clamping. Left edge
    // 50, position 30 and origin 10 give 30.
    r->x = grClamp32(int64_t{r->x} - (int64_t{p.x} - te->originX));
    r->y = grClamp32(int64_t{r->y} - (int64_t{p.y} - te->originY));
    return nullptr;
}
