// The thin client's editor state: the messages that tell a thin client the mode, page, view
// preferences, zoom, palette and ribbon, selection, scroll bars with rulers and units, the
// right-button menu, menu labels and the window; each is the host's notifier call on the
// context's state, sent only when the window is a thin client's.
#ifndef GRAPHICS_CORE_JAVASTATE_H
#define GRAPHICS_CORE_JAVASTATE_H

#include <stdint.h>

#include "gfx.h"
#include "kv/data.h"
#include "kv/interact.h"

// The thin client's message codes.
enum JavaNotifyCode {
    JN_RM_INFO = 26,
    JN_VSCROLL = 602,
    JN_HSCROLL = 603,
    JN_FILLRECT = 801,
    JN_CURSOR = 802,
    JN_POLYLINE = 803,
    JN_IMAGE = 804,
    JN_PALETTE = 806,
    JN_GRID = 807,
    JN_RUBBER_BAND = 809,
    JN_CLEAR_CACHE = 810,
    JN_FLUSH_CACHE = 811,
    JN_CLEAR_DOTS = 812,
    JN_VIEW_PREFS = 813,
    JN_MODE = 814,
    JN_PAGE = 815,
    JN_SELECTION = 816,
    JN_TOGGLES = 817,
    JN_ZOOM = 818,
    JN_OUTLINE = 819,
};

// Mode, page, view preferences, dialog labels, zoom, palette toggles, a new window, the
// selection and the palette colour list.
void gePackageModeForJava(GFX* gfx);
void gePackagePageInfoForJava(GFX* gfx);
void gePackageViewPrefsForJava(GFX* gfx);
void geJavaSetDlgLabels(GFX* gfx);
void geJavaZoomInfo(GFX* gfx);
void geJavaSendPaleteToggleInfo(GFX* gfx, int rulers, int colours, int tools, int pageBarActive);
void GEJavaNewWindow(GFX* gfx, const char* title, int menuBar, int width, int height);
void geJavaSelectionChange(GFX* gfx);
void gJavaSetColors(GFX* gfx, int count, char** names, char** icons, unsigned int* colors,
                    unsigned int* colors2);

// The end of a batch of drawing: the client shows what it cached. Called by the undo and
// selection commands and by every flush.
void gJavaFlushDisplayCache(GFX* gfx);

// The scroll state, the thin client's window size (1 when it answered) and its palette.
void gJavaSetHScroll(GFX* gfx);
void gJavaSetVScroll(GFX* gfx);
int gJavaGetWindowSize(GFX* gfx, int* width, int* height);
void gJavaSetPalette(GFX* gfx, const KvPaletteRecord* rec, int partsChanged, int toolChanged,
                     int attrsChanged);

// A colour as the client takes it (0xAARRGGBB; 0 for a colour without its alpha byte).
uint32_t swap_java_rgb(uint32_t v);

// The right-button menu (count entries; extra may be null), the outline options, a window
// reload, and the parts of the palette and scroll-bar messages.
void gJavaSetRmInfo(GFX* gfx, int count, const char* const* labels, const char* const* macros,
                    const char* const* extra, const int* enabled);
void geJavaOutlineInfo(GFX* gfx);
void GEJavaReloadWindow(GFX* gfx, const char* title, int menuBar, int width, int height);
void load_notify(GFX* gfx, const char* title, int menuBar, int width, int height, int code, int reload);
DataPtr make_java_pal_udos(const KvPaletteRecord* rec);
DataPtr make_java_pal_tool(const KvPaletteRecord* rec);
DataPtr make_java_pal_attr(const KvPaletteRecord* rec);
DataPtr make_java_text_attr(GFX* gfx);
DataPtr make_java_pal_cmap(int count, char** names, char** cellKinds, const unsigned int* colors,
                           const unsigned int* colors2);
DataPtr gJavaPackageHRuler(GFX* gfx);
DataPtr gJavaPackageVRuler(GFX* gfx);
DataPtr gJavaPackageUnits(GFX* gfx);

#endif
