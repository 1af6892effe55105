/* Insets: the host's record of how an inset is drawn and its exchange with macro values, the
 * widgets an inset is drawn into, the off-screen maps of an inset and of a slide-show build
 * step with their transitions, and the calls of macros by name. A widget is the host's; a
 * map is the host's off-screen drawable, known to the caller only by its handle. Creation
 * calls that answer an int answer 0 when the map was made. Sizes and positions of widgets
 * are in device pixels; rectangles given to the maps are in pixels, corners inclusive. */
#ifndef KV_INSETS_H
#define KV_INSETS_H

#include <stdint.h>

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* The record behind a KV_INSET_INFO@ value. The caller zeroes it before filling it. */
typedef struct InsetInfoRecord {
    uint32_t presence; /* which fields the value gives (the KV_INSET_INFO@ presence bits) */
    uint32_t options;  /* yes/no fields, SCALE_MODE (bits 6-7) and BORDER_STYLE (bits 14-15) */
    int32_t dpi, dpu, precision;
    char unitName[1028];
    int32_t destX, destY, destW, destH;
    int32_t clipX, clipY, clipW, clipH;
    int32_t xZoom, yZoom;
    int32_t videoEnabled;
    int32_t audioEnabled;
    int32_t videoStyle;
    int32_t videoThrottle;
    char audioPath[1032];
    int32_t audioGain;
    int32_t buildLevel;
} InsetInfoRecord;

/* presence */
#define KV_IP_DPI 0x1u
#define KV_IP_DPU 0x2u
#define KV_IP_PRECISION 0x4u
#define KV_IP_DEST_X 0x10u
#define KV_IP_CLIP_X 0x100u
#define KV_IP_SUPPRESS_CURSOR 0x1000u
#define KV_IP_DIRECT_RENDER 0x2000u
#define KV_IP_ICON_ONLY 0x4000u
#define KV_IP_X_ZOOM 0x8000u
#define KV_IP_Y_ZOOM 0x10000u
#define KV_IP_SCALE_MODE 0x20000u
#define KV_IP_PROPORTIONAL 0x40000u
#define KV_IP_CENTERED 0x80000u
#define KV_IP_WIDGET_COLORS 0x100000u
#define KV_IP_INVERT_COLORS 0x200000u
#define KV_IP_CLEAR 0x400000u
#define KV_IP_FILL 0x800000u
#define KV_IP_BORDER_STYLE 0x1000000u
#define KV_IP_INACTIVE_CONTENT 0x2000000u
#define KV_IP_INACTIVE_BORDER 0x4000000u
#define KV_IP_VIDEO_ENABLED 0x8000000u
#define KV_IP_VIDEO_STYLE 0x10000000u
#define KV_IP_AUDIO_ENABLED 0x20000000u
#define KV_IP_AUDIO_PATHNAME 0x40000000u

/* options */
#define KV_IO_BUILD_LEVEL 0x2u
#define KV_IO_AUDIO_GAIN 0x4u
#define KV_IO_SUPPRESS_CURSOR 0x8u
#define KV_IO_DIRECT_RENDER 0x10u
#define KV_IO_ICON_ONLY 0x20u
#define KV_IO_SCALE_SHIFT 6
#define KV_IO_PROPORTIONAL 0x100u
#define KV_IO_CENTERED 0x200u
#define KV_IO_WIDGET_COLORS 0x400u
#define KV_IO_INVERT_COLORS 0x800u
#define KV_IO_CLEAR 0x1000u
#define KV_IO_FILL 0x2000u
#define KV_IO_BORDER_SHIFT 14
#define KV_IO_INACTIVE_CONTENT 0x10000u
#define KV_IO_INACTIVE_BORDER 0x20000u

/* A new KV_INSET_INFO@ value of the given fields of the record. */
DataPtr KvMakeInsetData(const InsetInfoRecord* rec);
/* Fills the zeroed record from a KV_INSET_INFO@ value; 0 when the value is one. */
int KvExtractInsetFromORN(DataPtr value, InsetInfoRecord* rec);
/* Completes a request for a widget of width x height (window units): a missing DESTINATION
 * and CLIP cover the widget, missing zooms are 1000. */
void KvVerifyInset(InsetInfoRecord* rec, int width, int height);
/* The transition value of a display mode: 0 and *out set when the value is one. A value is a
 * transition code (any integer) or one of the names "none" (0), "cut", "dissolve",
 * "wipe left", "wipe right", "wipe up", "wipe down", "box in", "box out", "blinds across",
 * "blinds down", "checkerboard" and "random" (12), matched exactly. */
int extractTransFromORN(DataPtr value, int* out);
/* The macro value of a transition code: its name when it has one, else the integer. */
DataPtr createTransForORN(int code);
/* Measures of the macro layer: a length in the units (dots per unit dpu) to dots and back. */
int KvUnitsToDots(double value, int dpi, int dpu);
double KvDotsToUnits(int dots, int dpi, int dpu);

/* Widgets. */
void KvGetSizeOfWidget(void* widget, int* width, int* height);
void KvGetPosOfWidget(void* widget, int* x, int* y);
void* WidgetPointerFromHandleData(DataPtr handle);
DataPtr HandleDataFromWidgetPointer(void* widget);
/* Widgets made for one drawing: one over nothing, and one over a pixmap of width x height
 * pixels; destroyed with KvDestroyWidget. */
void* createDummyWidget(void);
void* createDummyPixmapWidget(int width, int height);
void KvDestroyWidget(void* widget);
/* The image of the area (x, y, width, height pixels) of a pixmap widget as an image value
 * of task (freed with KvFreeData), or none. */
DataPtr gJavaGetImageFromPixmap(void* widget, PID task, int x, int y, int width, int height);
/* Window units (thousandths of an inch at 100 %) to device pixels, in place. */
void convMilsToPix(int* x, int* y);

/* An inset image the host keeps: a pixmap and its rectangle (pixels); build is the record of
 * a prepared build step (fly-in map and its size in thousandths of an inch) or none. */
typedef struct KvInsetBuildImage {
    int32_t words[2];
    void* flyIn;
    int32_t reserved[2];
    int32_t width, height;
} KvInsetBuildImage;
typedef struct KvInsetImage {
    int32_t words[2];
    void* pixmap;
    int32_t x0, y0, x1, y1;
    int32_t reserved;
    KvInsetBuildImage* build;
} KvInsetImage;
KvInsetImage* create_inset_image(void* widget, int x0, int y0, int x1, int y1, int kind);
/* The image of a value made by KvMakeInsetImageData, or none. */
KvInsetImage* extractInsetImageFromDataPtr(DataPtr value);
DataPtr KvMakeInsetImageData(KvInsetImage* image);

/* The scratch map: KvGetScratchMap makes map the current one and answers the previous;
 * KvLoadScratchMap makes a map of the widget's size current and the widget's target (its
 * drawing goes there), none when it cannot. KvLoadTempPixMap makes a given pixmap the
 * target. KvSetDrawableOfWidget shows a map in the widget and makes the widget its own
 * target again. KvSlideshow reveals the rectangle of the current scratch map in the widget
 * with a transition. */
void* KvGetScratchMap(void* map);
void* KvLoadScratchMap(void* widget);
void KvLoadTempPixMap(void* widget, void* pixmap);
void KvSetDrawableOfWidget(void* widget, void* map);
void KvSlideshow(void* widget, int x0, int y0, int x1, int y1, int style, int throttle);

/* Build steps: the backup of the shown rectangle (from pixmap, or the widget when none), the
 * dimmed state, the fly-in map of the unit and the final map; each Load makes its map the
 * widget's target. KvBackUpToScreen shows the backup; KvAnimateObject moves the fly-in map's
 * (sx, sy, w, h) onto the rectangle in frames. KvGetBackMap and KvGetFlyInMap make a kept
 * image's maps the current backup and fly-in. */
int KvCreateBackUpPixmap(void* widget, int x0, int y0, int x1, int y1, void* pixmap);
void KvLoadBackUpPixmap(void* widget);
void KvDestroyBackUpPixmap(void* widget, int keptPixmap);
void* create_dimbullet_pmap(void* widget, KvInsetImage* image, int x0, int y0, int x1, int y1);
void KvLoadDimPixmap(void* widget, void* map, int width, int height);
void* create_flyin_pmap(void* widget, KvInsetImage* image, int x0, int y0, int x1, int y1);
void* KvCreateFlyInMap(void* widget, int width, int height);
int KvLoadFlyInMap(void* widget, void* map, int width, int height);
void KvDestroyFlyInMap(void* widget, int keptPixmap);
void KvBackUpToScreen(void* widget, int x0, int y0, int x1, int y1);
int KvCreateFinalPmap(int x0, int y0, int x1, int y1);
void KvDestroyFinalPmap(void);
void KvAnimateObject(void* widget, int style, int throttle, int sx, int sy, int width, int height, int x0,
                     int y0, int x1, int y1);
void KvGetBackMap(void* pixmap);
void KvGetFlyInMap(void* map);

/* The suite's home directory (no trailing separator). */
const char* PellVantorDir(void);

KV_EXTERN_C_END

#endif
