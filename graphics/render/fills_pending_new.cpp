// The least behaviour of the calls the fills, markers and shadows make into parts that land
// later. Each definition is weak: the real one replaces it at link time.
#include "fills_pending_new.h"

#include <algorithm>

#define GE_WEAK __attribute__((weak))

// TODO(pending): thin-client message 801 of the thin-client drawing messages; nothing is sent
GE_WEAK void gJavaFillrect(GFX*, const int*, int, int, uint32_t, uint32_t, int, int, const int*) {}
// TODO(pending): thin-client message 802 of the thin-client drawing messages; nothing is sent
GE_WEAK void gJavaDot(GFX*, int, int, int, const int*) {}

// TODO(pending): the colour packing of the thin-client drawing messages, given here whole
GE_WEAK uint32_t pack_java_rgb(const CmapEntry* e) {
    if (!e || e->transparent) return 0x00ffffffu;
    auto ch = [&](int c) { return static_cast<uint32_t>(255 - std::min(255, c + e->black)); };
    return 0xff000000u | ch(e->cyan) << 16 | ch(e->magenta) << 8 | ch(e->yellow);
}

// TODO(pending): the pixel editor's image test, given here whole
GE_WEAK int isaColorImage(GFX*, const thing* t) {
    if (!t || t->type != IMAGE || !t->data) return 0;
    return static_cast<const ImageData*>(t->data)->depth > 1 ? 1 : 0;
}
