// Insets: a page of a graphic drawn inside a widget of another application or of this one,
// the records and macro forms that describe such a drawing, slide-show build steps, icons of
// insets and insets pasted into a graphic.
#ifndef GRAPHICS_PAGES_INSETS_H
#define GRAPHICS_PAGES_INSETS_H

#include "core/stateguards.h"
#include "gfx.h"
#include "kv/insets.h"
#include "kv/textengine.h"

enum InsetClearMode {
    ICM_NONE = 0,
    ICM_WIDGET,
    ICM_WINDOW,
    ICM_WIDGET_BORDER,
    ICM_WINDOW_BORDER,
    ICM_WIDGET_FILLED_BORDER,
    ICM_WINDOW_FILLED_BORDER,
    ICM_WIDGET_FILL,
    ICM_WINDOW_FILL,
    ICM_SLIDE,
    ICM_SLIDE_BORDER,
    ICM_SLIDE_FILLED_BORDER,
    ICM_SLIDE_FILL,
};

enum InsetScaleMode { ISM_CLIP_TO_FIT = 0, ISM_SCALE_TO_FIT = 1, ISM_SCALE_IF_CLIPS = 2 };

// The parsed GR_INSET@ (the caller supplies it zeroed). Clear mode, scale mode and the two
// yes/no fields live in the presence word itself.
struct InsetSettings {
    uint32_t presence;
    uint32_t presence2;  // 0x1 audio volume given
    int32_t prescaleX, prescaleY;
    int32_t dstX, dstY, dstW, dstH;
    int32_t clipX, clipY, clipW, clipH;
    int32_t srcX, srcY, srcW, srcH;
    void* widget;
    int32_t displayMode;
    int32_t pageIndex;
    int32_t audioEnable;
    char* audioPath;  // the macro value's own text; not owned
    int32_t audioVolume;
};

enum : uint32_t {
    IS_CLEAR_MODE = 0x1,
    IS_SCALE_MODE = 0x2,
    IS_DISPLAY_MODE = 0x4,
    IS_PROPORTIONAL = 0x8,
    IS_PRESCALE_X = 0x10,
    IS_PRESCALE_Y = 0x20,
    IS_SRC_X = 0x80,  // then y, width, height
    IS_DST_X = 0x800,
    IS_CLIP_X = 0x8000,
    IS_PAGE = 0x100000,
    IS_WAIT_CURSOR = 0x80000,
    IS_AUDIO_ENABLE = 0x20000000,
    IS_AUDIO_PATH = 0x80000000,
    IS_CLEAR_SHIFT = 21,  // bits 21-24
    IS_SCALE_SHIFT = 25,  // bits 25-26
    IS_PROPORTIONAL_ON = 1u << 27,
    IS_WAIT_CURSOR_ON = 1u << 28,
};

inline int insetClearMode(const InsetSettings* s) {
    return static_cast<int>((s->presence >> IS_CLEAR_SHIFT) & 0xf);
}
inline int insetScaleMode(const InsetSettings* s) {
    return static_cast<int>((s->presence >> IS_SCALE_SHIFT) & 0x3);
}

struct InsetUnits {
    int32_t dpi;
    int32_t dpu;  // dots per unit: 1000 inches, 394 centimetres
    int32_t precision;
    char* name;  // not owned
};

// What part of which page is drawn; given bits 0x1 page, 0x2 x, 0x4 y, 0x8 width, 0x10 height.
struct InsetSource {
    uint32_t given;
    int32_t page;  // 1-based
    int32_t x, y, width, height;
};

struct InsetObjectInfo {
    int32_t type;  // 2 a graphic made here
    GFX* graphic;
    InsetSource* source;
    InsetUnits units;
    int32_t unused;
    InsetObjectInfo* icon;  // the object's icon graphic, or none
};

// Settings and their macro forms.
void extractClearModeFromORN(DataPtr value, InsetSettings* s);
void extractScaleModeFromORN(DataPtr value, InsetSettings* s);
void extractInsetFromORN(GFX* gfx, DataPtr array, InsetSettings* s);
GE_EXPORT void grSetInsetDefaults(GFX* gfx, InsetSettings* s);
void grConvertInsetForORN(GFX* gfx, const InsetSettings* s, DataPtr* out);
void grExtractUnits(GFX* gfx, DataPtr value, InsetUnits* out);
void grExtractSource(GFX* gfx, DataPtr units, DataPtr source, InsetUnits* outUnits, InsetSource* out);
int grExtractObjectInfo(DataPtr value, InsetObjectInfo* out);
int grExtractObject(DataPtr value, InsetObjectInfo* out);
void grExtractIconObject(DataPtr value, InsetObjectInfo* out, PID task);
DataPtr grMakeObjData(GFX* gfx, const InsetUnits* units, const InsetSource* source);
GE_EXPORT DataPtr grPackageInsetObject(DataPtr graphic, DataPtr source, DataPtr units);
GE_EXPORT void grMeasureInsetObject(DataPtr object, DataPtr* units, DataPtr* size);
GE_EXPORT void grMeasureInsetObjectArea(DataPtr object, DataPtr* units, DataPtr* area);
DataPtr grMakeInsetInfo(GFX* gfx, int x0, int y0, int x1, int y1, int zoomX, int zoomY, int iconOnly,
                        const InsetData* data, const GRect* clip);
// The option bits that a clear mode sets (CLEAR, FILL, WIDGET_COLORS, BORDER_STYLE,
// INACTIVE_CONTENT, INACTIVE_BORDER), 0 for a mode outside the table.
uint32_t grClearModeOptions(int mode);

// Rendering into a widget.
void GERenderInset(GFX* gfx, void* widget, InsetInfoRecord* info, InsetObjectInfo* object, DataPtr image);
void GERenderOtherInset(GFX* gfx, int x0, int y0, int x1, int y1, InsetData* inset);
int geInsetInit(GFX* gfx, InsetInfoRecord* info, void* widget, const InsetSource* source, int* outW,
                int* outH, int drawNow);
void geRestoreOldState(GFX* gfx, const GfxSnapshot* saved, int zoomChanged);
void geClearInsetArea(GFX* gfx, InsetInfoRecord* info, void* widget);
KvInsetImage* geInsetCreateImage(GFX* gfx, void* widget, InsetInfoRecord* info, InsetObjectInfo* object,
                                 DataPtr image);
void gClearDrawable(GFX* gfx, const InsetInfoRecord* info, const GRect* rect);
void gBoundDrawable(GFX* gfx, const InsetInfoRecord* info);
void gGetDrawableVP(GFX* gfx, const InsetInfoRecord* info, int w, int h, GRect* out);
void insetPlayAudio(PID task, const char* path, int gain);
// The text of the sound macro's argument for a path and gain (the caller frees it in task).
char* insetAudioArgs(PID task, const char* path, int gain);

// Build text: records of a build placeholder's text box with ranges recoloured.
TextEdit* tDrawBuildText(GFX* gfx, thing* box, const BuildSettings* build, int step, TextAttrs** runs,
                         int* count);
TextEdit* tDrawBuildText2(GFX* gfx, thing* box, const BuildSettings* build, int step, int unused);
TextEdit* tDrawBuildText3(GFX* gfx, thing* box, const BuildSettings* build, int step);
void tDrawCurrentLevel(GFX* gfx, TextEdit* te, thing* box, const BuildSettings* build, int step,
                       TextAttrs* runs, int count, int restore, int hide);
void tDimTextStrings(GFX* gfx, TextEdit* te, thing* box, const BuildSettings* build, int step, int* start,
                     int* length);
void tGetAttrsForCurLevel(GFX* gfx, TextEdit* te, thing* unused, const BuildSettings* build, int step,
                          TextAttrs** runs, int* count, int* start, int* length);
void tSetTransparentColor(GFX* gfx, TextEdit* te, thing* box, const void* a, int b, int start, int length);

// Slide-show builds.
struct BuildSequenceEntry {
    int32_t firstLevel;
    int32_t levels;
    struct thing* placeholder;  // the build placeholder
};
void grFillSequenceList(GFX* gfx, page* pg, BuildSequenceEntry* entries);
thing* grGetThingFromSequenceList(GFX* gfx, page* pg, int level, int* unit);
void geRenderBuildInsetLevel(GFX* gfx, void* widget, InsetInfoRecord* info, const InsetSource* source,
                             KvInsetImage* image, int animate);
void GERenderBuildInset(GFX* gfx, void* widget, InsetInfoRecord* info, InsetObjectInfo* object,
                        DataPtr image);
KvInsetImage* geInsetCreateBuildImage(GFX* gfx, void* widget, InsetInfoRecord* info, InsetObjectInfo* object,
                                      DataPtr image);

// Icons and pasted insets.
GE_EXPORT int grRenderAssociatedGraphic(void* widget, DataPtr info, DataPtr image, DataPtr object);
GE_EXPORT DataPtr grCreateInsetImageGraphic(void* widget, DataPtr info, DataPtr image, DataPtr object);
GE_EXPORT void KvRenderIconObject(InsetInfoRecord* rec, void* widget, DataPtr object, int docType, PID task);
char* KvGetIconFileFromApp(int docType, PID task);
int grMakeIconObject(GFX* scratch, InsetObjectInfo* info, int docType, PID task);
int grCreateInsetFromPaste(DataPtr value, GFX* gfx);

#endif
