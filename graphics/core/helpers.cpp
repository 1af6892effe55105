// Two small helpers: gcd, and badAssert that the host binds by name.
#include "core/helpers.h"

GE_EXPORT void badAssert(void) {}

short gcd(GFX*, short a, short b) {
    // Repeated subtraction never ends on a zero or negative value: those take the remainder
    // form on their magnitudes.
    if (a <= 0 || b <= 0) {
        int x = a < 0 ? -a : a, y = b < 0 ? -b : b;
        while (y) {
            int r = x % y;
            x = y;
            y = r;
        }
        return static_cast<short>(x);
    }
    while (a != b) {
        if (a < b) {
            short t = a;
            a = b;
            b = t;
        }
        a = static_cast<short>(a - b);
    }
    return a;
}
