// Stand-ins for the rendering calls the other subsystems make (see render/render.h).
#include "pending.h"

#include <algorithm>

#include "kv/drawing.h"
#include "render/redraw.h"
#include "render/render.h"

// TODO(pending): thin-client packaging of the renderer; nothing without a thin-client window
GE_PENDING void gePackageModeForJava(GFX*) {}
GE_PENDING void gePackagePageInfoForJava(GFX*) {}
GE_PENDING void gePackageViewPrefsForJava(GFX*) {}
GE_PENDING void geJavaSetDlgLabels(GFX*) {}
GE_PENDING void geJavaZoomInfo(GFX*) {}
GE_PENDING void geJavaSendPaleteToggleInfo(GFX*, int, int, int, int) {}
GE_PENDING void GEJavaNewWindow(GFX*, const char*, int, int, int) {}
GE_PENDING void geJavaSelectionChange(GFX*) {}
GE_PENDING void gJavaSetColors(GFX*, int, char**, char**, unsigned int*, unsigned int*) {}

// TODO(pending): the renderer's thin-client display cache; nothing without a thin client
GE_PENDING void gJavaFlushDisplayCache(GFX*) {}

// TODO(pending): thin-client drawing messages; nothing is sent
GE_PENDING void gJavaClearDots(GFX*, const GRect*) {}
GE_PENDING void gJavaPolyline(GFX*, int, const PathAttr*, const Path*, const int*) {}
GE_PENDING void gJavaPutImage(GFX*, const int*, const KvImageBody*, const PathAttr*, const void*, double,
                              double, const Cmap*, const int*) {}
GE_PENDING int gJavaGetImage(GFX*, int, KvImageBody*, Cmap*) {
    return 0;
}

// TODO(pending): thin-client message 801 of the thin-client drawing messages; nothing is sent
GE_PENDING void gJavaFillrect(GFX*, const int*, int, int, uint32_t, uint32_t, int, int, const int*) {}

// TODO(pending): thin-client message 802 of the thin-client drawing messages; nothing is sent
GE_PENDING void gJavaDot(GFX*, int, int, int, const int*) {}

// TODO(pending): the colour packing of the thin-client drawing messages, given here whole
GE_PENDING uint32_t pack_java_rgb(const CmapEntry* e) {
    if (!e || e->transparent) return 0x00ffffffu;
    auto ch = [&](int c) { return static_cast<uint32_t>(255 - std::min(255, c + e->black)); };
    return 0xff000000u | ch(e->cyan) << 16 | ch(e->magenta) << 8 | ch(e->yellow);
}

// TODO(pending): the thin client's scroll, window and palette messages of rendering; nothing
// is sent
GE_PENDING void gJavaSetHScroll(GFX*) {}
GE_PENDING void gJavaSetVScroll(GFX*) {}
GE_PENDING int gJavaGetWindowSize(GFX*, int*, int*) {
    return 0;
}
GE_PENDING void gJavaSetPalette(GFX*, const KvPaletteRecord*, int, int, int) {}

// TODO(pending): the thin client's hiding of the text being edited; nothing without a thin client
GE_PENDING void gJavaClearForText(GFX*, thing*) {}

// TODO(pending): thin-client message 26 of the thin-client messages; nothing is sent
GE_PENDING void gJavaSetRmInfo(GFX*, int, char**, char**, void**, int*) {}
