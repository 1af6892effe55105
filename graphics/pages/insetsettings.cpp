// Inset settings: the GR_INSET@ settings a macro gives and their defaults, the source and
// units of an inset, the object value that names a graphic, and the host's inset
// information record made from settings or from an inset thing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/counts.h"
#include "core/memory.h"
#include "core/pageextent.h"
#include "core/registry.h"
#include "core/units.h"
#include "kv/data.h"
#include "kv/drawing.h"
#include "kv/pointer.h"
#include "kv/tasks.h"
#include "pages/pages.h"

namespace {

// The position of a name is its InsetClearMode value, so the order must follow the enum. The
// number of names is passed separately in extractClearModeFromORN and has to change with the
// table.
const char* const kClearModes[] = {"none",
                                   "widget",
                                   "window",
                                   "widget with border",
                                   "window with border",
                                   "widget with filled border",
                                   "window with filled border",
                                   "widget with fill",
                                   "window with fill",
                                   "slide",
                                   "slide with border",
                                   "slide with filled border",
                                   "slide with fill"};
// Indexed by InsetScaleMode in the same way, with its count passed in extractScaleModeFromORN.
const char* const kScaleModes[] = {"clip to fit", "scale to fit", "scale if clips"};

// Element positions of GR_INSET@.
enum {
    // The order is the layout macros fill in, positions 0 to 14. E_AUDIO_PATH must stay last,
    // since extractInsetFromORN uses it as the end of its loop.
    E_CLEAR,
    E_SCALE,
    E_PROPORTIONAL,
    E_PRESCALE_X,
    E_PRESCALE_Y,
    E_SRC,
    E_DST,
    E_CLIP,
    E_DISPLAY,
    E_WAIT_CURSOR,
    E_PAGE,
    E_WIDGET,
    E_AUDIO_ENABLE,
    E_AUDIO_VOLUME,
    E_AUDIO_PATH,
};

// Reads a text or an integer mode: names match exactly; an integer keeps its low bits and is
// refused (presence cleared, bits kept) above the highest value.
void extractMode(DataPtr v, InsetSettings* s, const char* const* names, int count, uint32_t bit, int shift,
                 uint32_t lowMask, int highest) {
    // An absent value leaves the earlier mode and its given bit alone, so a default can still fill
    // it in.
    if (!v || KvIsNull(v)) return;
    const uint32_t field = lowMask << shift;
    if (KvIsString(v)) {
        const char* t = KvStrPtrFromDataPtr(v);
        // A name that matches nothing also changes nothing and counts as not given.
        for (int i = 0; t && i < count; ++i)
            if (std::strcmp(t, names[i]) == 0) {
                s->presence = (s->presence & ~field) | bit | (static_cast<uint32_t>(i) << shift);
                return;
            }
        return;
    }
    if (!KvIsInt(v)) return;
    // Masking comes before the range check. For clear modes 17 therefore becomes 1 and is
    // accepted, while -1 becomes 15 and is refused.
    const uint32_t m = static_cast<uint32_t>(KvIntFromDataPtr(v)) & lowMask;
    s->presence = (s->presence & ~field) | bit | (m << shift);
    // The refused number stays in the field with its given bit off. grSetInsetDefaults clears the
    // field before it puts in the default, so the leftover bits do not mix with it.
    if (static_cast<int>(m) > highest) s->presence &= ~bit;
}

bool number(DataPtr v) {
    return v && (KvIsInt(v) || KvIsFloat(v));
}
// The caller must have checked the value with number(), because whatever is not an integer is read
// as a float here.
double numberOf(DataPtr v) {
    return KvIsInt(v) ? static_cast<double>(KvIntFromDataPtr(v)) : KvFloatFromDataPtr(v);
}

// Turns a percentage into tenths, so 100 gives 1000, the default, and 150.5 gives 1505. Results
// below 100 are raised to 100, and the negated comparison sends a NaN the same way. The upper
// limit is applied before the cast, as converting a double that does not fit is undefined.
int32_t prescale(double v) {
    const double d = std::trunc(v * 10.0);
    if (!(d >= 100)) return 100;
    return d > 2147483647.0 ? 2147483647 : static_cast<int32_t>(d);
}

// X, Y, WIDTH, HEIGHT of a GR_AREA@ in the document's units into four fields with their bits.
void readArea(GFX* gfx, DataPtr area, int32_t* fields, uint32_t firstBit, uint32_t* presence) {
    if (!area || !KvIsArray(area)) return;
    // The four fields must be declared in a row and their bits must be adjacent. From IS_SRC_X the
    // bits run 0x80, 0x100, 0x200 and 0x400, and IS_DST_X follows at 0x800, so a fifth field would
    // run into the next area.
    for (int i = 0; i < 4; ++i) {
        DataPtr e = KvArrayElement(area, i);
        // A missing or non-numeric element keeps its bit clear, so an area may give just some of
        // its four values and have the others filled in by default.
        if (!number(e)) continue;
        fields[i] = grUnitsToDots(gfx, numberOf(e));
        *presence |= firstBit << i;
    }
}

// The units of the graphic itself, used where a value names none. The name is the graphic's own
// string and is not to be freed through the record.
void contextUnits(GFX* gfx, InsetUnits* u) {
    u->dpi = gfx->milsPerInch;
    u->dpu = gfx->unitMils;
    u->precision = gfx->unitDecimals;
    u->name = gfx->unitName;
}

// The page rectangle relative to the page origin: x, y, width, height.
void pageArea(GFX* gfx, int pageIndex, int32_t out[4]) {
    GRect r{};
    getSizeOfGEPage(gfx, &r, pageIndex, 0);
    out[0] = r.x0 - gfx->pageOriginX;
    out[1] = r.y0 - gfx->pageOriginY;
    // out[0] already has the origin taken off, so subtracting the origin once more leaves x1 - x0
    // + 1. With x0 500, x1 1499 and origin 500, out[0] is 0 and the width 1000. The first two
    // entries must be set before these two.
    out[2] = r.x1 - out[0] - gfx->pageOriginX + 1;
    out[3] = r.y1 - out[1] - gfx->pageOriginY + 1;
}

DataPtr unitsArray(const InsetUnits* u) {
    DataPtr a = KvMakeArray(4);
    a = KvAddIntToArray(a, 0, u->dpi);
    a = KvAddIntToArray(a, 1, u->dpu);
    a = KvAddIntToArray(a, 2, u->precision);
    // Without a name element 3 stays unset, and grExtractUnits then keeps the name of the graphic
    // it reads for.
    if (u->name) a = KvAddStrToArray(a, 3, u->name);
    return a;
}

double toUnits(const InsetUnits* u, int dots) {
    return KvDotsToUnits(dots, u->dpi, u->dpu);
}

// The object read like grExtractObjectInfo but into a local source.
int measure(DataPtr object, InsetUnits* units, InsetSource* src) {
    GFX* g = nullptr;
    // Nothing is allocated in the graphic, so measuring leaves no source record behind. A missing
    // graphic without an error code is reported as 1.
    const int err = extractGraphicFromDataPtr(KvArrayElement(object, 1), &g);
    if (err || !g) return err ? err : 1;
    grExtractSource(g, KvArrayElement(object, 3), KvArrayElement(object, 2), units, src);
    return 0;
}

}  // namespace

uint32_t grClearModeOptions(int mode) {
    // CLEAR, FILL, WIDGET_COLORS, BORDER_STYLE 1, INACTIVE_CONTENT, INACTIVE_BORDER by mode.
    static const uint8_t kRows[14][6] = {
        {1, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0}, {1, 0, 0, 1, 0, 0},
        {1, 1, 1, 1, 0, 0}, {1, 0, 0, 1, 1, 0}, {1, 1, 1, 0, 0, 0}, {1, 0, 0, 0, 1, 0}, {1, 1, 0, 0, 0, 0},
        {1, 1, 0, 1, 0, 0}, {1, 1, 0, 1, 0, 0}, {1, 1, 0, 1, 0, 0}, {1, 1, 0, 0, 0, 0},
    };
    // The clear field has four bits and can hold 14 and 15, which have no row.
    if (mode < 0 || mode > 13) return 0;
    const uint8_t* r = kRows[mode];
    // The fourth column is a number and is shifted into the border field; the others switch single
    // bits. Mode 6 thus gives clear, border style 1 and inactive content, without fill.
    return (r[0] ? KV_IO_CLEAR : 0) | (r[1] ? KV_IO_FILL : 0) | (r[2] ? KV_IO_WIDGET_COLORS : 0) |
           (static_cast<uint32_t>(r[3]) << KV_IO_BORDER_SHIFT) | (r[4] ? KV_IO_INACTIVE_CONTENT : 0) |
           (r[5] ? KV_IO_INACTIVE_BORDER : 0);
}

void extractClearModeFromORN(DataPtr value, InsetSettings* s) {
    // There are 13 names but integers are accepted up to 13, so mode 13 can be chosen by number
    // and not by name. It has the last row of the table in grClearModeOptions.
    extractMode(value, s, kClearModes, 13, IS_CLEAR_MODE, IS_CLEAR_SHIFT, 0xf, 13);
}

void extractScaleModeFromORN(DataPtr value, InsetSettings* s) {
    // The mask keeps two bits: 6 becomes 2 and is accepted, 3 is refused.
    extractMode(value, s, kScaleModes, 3, IS_SCALE_MODE, IS_SCALE_SHIFT, 0x3, 2);
}

// Fills in what the array gives and sets the matching presence bits, so a later grSetInsetDefaults
// can tell a given 0 from a missing value. A short array is fine, and elements after the audio
// path are ignored.
void extractInsetFromORN(GFX* gfx, DataPtr array, InsetSettings* s) {
    if (!array || !KvIsArray(array)) return;
    const long n = KvArraySize(array);
    if (n < 1) return;
    for (long i = 0; i < n && i <= E_AUDIO_PATH; ++i) {
        DataPtr e = KvArrayElement(array, i);
        // The widget falls back to the shell even for a null element.
        if (i == E_WIDGET) {
            // The fallback needs the element to exist: an array of eleven elements or fewer ends
            // before this position and leaves the widget as the caller set it.
            void* w = e && !KvIsNull(e) ? WidgetPointerFromHandleData(e) : nullptr;
            s->widget = w ? w : gfx->shell;
            continue;
        }
        if (!e || KvIsNull(e)) continue;
        switch (i) {
            case E_CLEAR:
                extractClearModeFromORN(e, s);
                break;
            case E_SCALE:
                extractScaleModeFromORN(e, s);
                break;
            case E_PROPORTIONAL:
                if (KvIsInt(e)) {
                    // Two bits are needed, one for given and one for the answer, since the default
                    // is on and an explicit 0 must survive it.
                    s->presence |= IS_PROPORTIONAL;
                    s->presence = KvIntFromDataPtr(e) ? s->presence | IS_PROPORTIONAL_ON
                                                      : s->presence & ~IS_PROPORTIONAL_ON;
                }
                break;
            case E_PRESCALE_X:
            case E_PRESCALE_Y:
                if (number(e)) {
                    (i == E_PRESCALE_X ? s->prescaleX : s->prescaleY) = prescale(numberOf(e));
                    s->presence |= i == E_PRESCALE_X ? IS_PRESCALE_X : IS_PRESCALE_Y;
                }
                break;
            case E_SRC:
                readArea(gfx, e, &s->srcX, IS_SRC_X, &s->presence);
                break;
            case E_DST:
                readArea(gfx, e, &s->dstX, IS_DST_X, &s->presence);
                break;
            case E_CLIP:
                readArea(gfx, e, &s->clipX, IS_CLIP_X, &s->presence);
                break;
            case E_DISPLAY:
                // The presence bit depends on the conversion's success; otherwise
                // grSetInsetDefaults sets the display mode back to 0.
                if (extractTransFromORN(e, &s->displayMode) == 0) s->presence |= IS_DISPLAY_MODE;
                break;
            case E_WAIT_CURSOR:
                if (KvIsInt(e)) {
                    s->presence |= IS_WAIT_CURSOR;
                    s->presence = KvIntFromDataPtr(e) ? s->presence | IS_WAIT_CURSOR_ON
                                                      : s->presence & ~IS_WAIT_CURSOR_ON;
                }
                break;
            case E_PAGE:
                if (KvIsInt(e)) {
                    s->presence |= IS_PAGE;
                    const long p = KvIntFromDataPtr(e) - 1;
                    // Macros count pages from 1 and the index counts from 0. With three pages, 99
                    // becomes 2 and 0 becomes 0. The inner max keeps the upper bound from falling
                    // to -1 for a graphic without pages, because std::clamp requires the bounds in
                    // order.
                    s->pageIndex =
                        static_cast<int32_t>(std::clamp<long>(p, 0, std::max(0, gfx->pageCount - 1)));
                }
                break;
            case E_AUDIO_ENABLE:
                if (KvIsInt(e)) {
                    s->presence |= IS_AUDIO_ENABLE;
                    s->audioEnable = KvIntFromDataPtr(e) != 0;
                }
                break;
            case E_AUDIO_VOLUME:
                if (KvIsInt(e)) {
                    // The volume's bit is in the second presence word, not with the other audio
                    // bits.
                    s->presence2 |= 0x1;
                    s->audioVolume = static_cast<int32_t>(std::clamp<long>(KvIntFromDataPtr(e), 0, 100));
                }
                break;
            case E_AUDIO_PATH: {
                const char* t = KvIsString(e) ? KvStrPtrFromDataPtr(e) : nullptr;
                if (t) {
                    s->presence |= IS_AUDIO_PATH;
                    // The pointer leads into the macro value's text, so that value must outlive
                    // the settings.
                    s->audioPath = const_cast<char*>(t);
                } else {
                    // A path that is not text turns the sound off. This works because the path
                    // position comes after the enable position and so has the last word.
                    s->presence &= ~IS_AUDIO_ENABLE;
                }
                break;
            }
        }
    }
}

// Completes settings after extraction and leaves the given bits of defaulted fields clear.
// grConvertInsetForORN therefore does not pass these defaults on as if the macro had set them.
// Without a widget there is no size to start from, and the settings stay untouched.
void grSetInsetDefaults(GFX* gfx, InsetSettings* s) {
    if (!s->widget) return;
    uint32_t& p = s->presence;
    if (!(p & IS_CLEAR_MODE)) p = (p & ~(0xfu << IS_CLEAR_SHIFT)) | (ICM_WINDOW << IS_CLEAR_SHIFT);
    if (!(p & IS_SCALE_MODE)) p = (p & ~(0x3u << IS_SCALE_SHIFT)) | (ISM_SCALE_TO_FIT << IS_SCALE_SHIFT);
    if (!(p & IS_PROPORTIONAL)) p |= IS_PROPORTIONAL_ON;
    if (!(p & IS_PRESCALE_X)) s->prescaleX = 1000;
    if (!(p & IS_PRESCALE_Y)) s->prescaleY = 1000;
    // The page must be settled before the next step, because the default source area is that
    // page's rectangle.
    if (!(p & IS_PAGE)) s->pageIndex = gfx->curPage;
    int32_t area[4];
    pageArea(gfx, s->pageIndex, area);
    for (int i = 0; i < 4; ++i)
        if (!(p & (IS_SRC_X << i))) (&s->srcX)[i] = area[i];
    int w = 0, h = 0;
    KvGetSizeOfWidget(s->widget, &w, &h);
    conv_i_p32(&w, &h, &w, &h, 2);
    const int32_t dst[4] = {0, 0, w, h};
    for (int i = 0; i < 4; ++i) {
        if (!(p & (IS_DST_X << i))) (&s->dstX)[i] = dst[i];
        // The destination value of the same position is settled one line earlier, so the clip
        // follows it whether given or defaulted. A given width of 600 with no clip width makes
        // both 600.
        if (!(p & (IS_CLIP_X << i))) (&s->clipX)[i] = (&s->dstX)[i];
    }
    if (!(p & IS_WAIT_CURSOR)) p &= ~IS_WAIT_CURSOR_ON;
    if (!(p & IS_DISPLAY_MODE)) s->displayMode = 0;
    if (!(p & IS_AUDIO_ENABLE)) s->audioEnable = 0;
    if (!(s->presence2 & 0x1)) s->audioVolume = 50;
    // Sound needs a path. Without one the enable bit and the value are both cleared, even if the
    // macro asked for sound.
    if (!(p & IS_AUDIO_PATH) || !s->audioPath) {
        p &= ~IS_AUDIO_ENABLE;
        s->audioEnable = 0;
    }
}

void grConvertInsetForORN(GFX* gfx, const InsetSettings* s, DataPtr* out) {
    InsetInfoRecord r{};
    const uint32_t p = s->presence;
    r.presence = KV_IP_DPI | KV_IP_DPU | KV_IP_PRECISION;
    r.dpi = gfx->milsPerInch;
    r.dpu = gfx->unitMils;
    r.precision = gfx->unitDecimals;
    // Destination and clip are copied field by field, which needs both structures to declare x, y,
    // width and height in the same order. Values without a given bit stay zero and unmarked in the
    // record.
    for (int i = 0; i < 4; ++i) {
        if (p & (IS_DST_X << i)) {
            r.presence |= KV_IP_DEST_X << i;
            (&r.destX)[i] = (&s->dstX)[i];
        }
        if (p & (IS_CLIP_X << i)) {
            r.presence |= KV_IP_CLIP_X << i;
            (&r.clipX)[i] = (&s->clipX)[i];
        }
    }
    if (p & IS_WAIT_CURSOR) {
        r.presence |= KV_IP_SUPPRESS_CURSOR;
        // The meaning is reversed: the setting says whether to show the wait cursor, the record
        // whether to suppress it. An explicit no sets the option.
        if (!(p & IS_WAIT_CURSOR_ON)) r.options |= KV_IO_SUPPRESS_CURSOR;
    }
    if (p & IS_PRESCALE_X) {
        r.presence |= KV_IP_X_ZOOM;
        r.xZoom = s->prescaleX;
    }
    if (p & IS_PRESCALE_Y) {
        r.presence |= KV_IP_Y_ZOOM;
        r.yZoom = s->prescaleY;
    }
    if (p & IS_SCALE_MODE) {
        r.presence |= KV_IP_SCALE_MODE;
        r.options |= static_cast<uint32_t>(insetScaleMode(s)) << KV_IO_SCALE_SHIFT;
    }
    if (p & IS_PROPORTIONAL) {
        r.presence |= KV_IP_PROPORTIONAL;
        if (p & IS_PROPORTIONAL_ON) r.options |= KV_IO_PROPORTIONAL;
    }
    if (p & IS_CLEAR_MODE) {
        // One clear mode decides six properties of the record, so all six are marked as given,
        // including those whose option comes out as 0.
        r.presence |= KV_IP_WIDGET_COLORS | KV_IP_CLEAR | KV_IP_FILL | KV_IP_BORDER_STYLE |
                      KV_IP_INACTIVE_CONTENT | KV_IP_INACTIVE_BORDER;
        r.options |= grClearModeOptions(insetClearMode(s));
    }
    if (p & IS_DISPLAY_MODE) {
        r.presence |= KV_IP_VIDEO_ENABLED | KV_IP_VIDEO_STYLE;
        r.videoEnabled = s->displayMode != 0;
        r.videoStyle = s->displayMode;
    }
    if (p & IS_AUDIO_ENABLE) {
        r.presence |= KV_IP_AUDIO_ENABLED;
        r.audioEnabled = s->audioEnable;
    }
    if ((p & IS_AUDIO_PATH) && s->audioPath) {
        // The record's area is fixed: a longer path is cut, never run over.
        r.presence |= KV_IP_AUDIO_PATHNAME;
        std::snprintf(r.audioPath, sizeof r.audioPath, "%s", s->audioPath);
    }
    if (s->presence2 & 0x1) {
        r.options |= KV_IO_AUDIO_GAIN;
        r.audioGain = s->audioVolume;
    }
    DataPtr info = KvMakeInsetData(&r);
    InsetSource src{};
    // The index counts when the page was given; otherwise the current page is used, whatever the
    // field holds.
    const int pageIndex = (p & IS_PAGE) ? s->pageIndex : gfx->curPage;
    if (p & IS_PAGE) src.given |= 0x1;
    src.page = pageIndex + 1;
    int32_t area[4];
    pageArea(gfx, pageIndex, area);
    for (int i = 0; i < 4; ++i) {
        const bool given = (p & (IS_SRC_X << i)) != 0;
        (&src.x)[i] = given ? (&s->srcX)[i] : area[i];
        // Source bits start at 0x2 because 0x1 marks the page: x is 0x2, y 0x4, width 0x8 and
        // height 0x10. The page's own values are filled in but not marked, so grMakeObjData leaves
        // them out.
        if (given) src.given |= 0x2u << i;
    }
    InsetUnits u{gfx->milsPerInch, gfx->unitMils, gfx->unitDecimals, nullptr};
    // The result is a pair, the object first and the information record second, and the caller
    // frees it.
    DataPtr result = KvMakeArray(2);
    result = KvAddDataToArray(result, 0, grMakeObjData(gfx, &u, &src));
    result = KvAddDataToArray(result, 1, info);
    *out = result;
}

void grExtractUnits(GFX* gfx, DataPtr value, InsetUnits* out) {
    contextUnits(gfx, out);
    if (!value || !KvIsArray(value)) return;
    const long n = KvArraySize(value);
    int32_t* ints[3] = {&out->dpi, &out->dpu, &out->precision};
    // The graphic's units were filled in first, so a short array or an element that is no number
    // replaces just what it gives. A float loses its fraction.
    for (long i = 0; i < 3 && i < n; ++i) {
        DataPtr e = KvArrayElement(value, i);
        if (e && !KvIsNull(e) && number(e)) *ints[i] = static_cast<int32_t>(numberOf(e));
    }
    if (n > 3) {
        DataPtr e = KvArrayElement(value, 3);
        // The name is borrowed from the value and is valid as long as that value is.
        if (e && KvIsString(e)) out->name = const_cast<char*>(KvStrPtrFromDataPtr(e));
    }
}

void grExtractSource(GFX* gfx, DataPtr units, DataPtr source, InsetUnits* outUnits, InsetSource* out) {
    const bool isArray = source && KvIsArray(source);
    // Units passed on their own win over the ones stored as element 2 of the source; with neither,
    // the graphic's units apply.
    if (!units && isArray && KvArraySize(source) > 2) units = KvArrayElement(source, 2);
    grExtractUnits(gfx, units, outUnits);
    *out = InsetSource{};
    DataPtr pg = isArray ? KvArrayElement(source, 1) : nullptr;
    const long n = pg && KvIsInt(pg) ? KvIntFromDataPtr(pg) : 0;
    // A page out of range is not clamped as in the settings: with three pages, 4 means the current
    // page, and the page does not count as given.
    if (n >= 1 && n <= gfx->pageCount) {
        out->page = static_cast<int32_t>(n);
        out->given |= 0x1;
    } else {
        out->page = gfx->curPage + 1;
    }
    int32_t area[4];
    // The page has to be chosen by now, since its rectangle supplies the measures that the source
    // leaves out.
    pageArea(gfx, out->page - 1, area);
    DataPtr a = isArray ? KvArrayElement(source, 0) : nullptr;
    for (int i = 0; i < 4; ++i) {
        DataPtr e = a && KvIsArray(a) ? KvArrayElement(a, i) : nullptr;
        // A zero dots-per-unit measure has no size: the page value stands.
        if (number(e) && outUnits->dpu != 0) {
            (&out->x)[i] = KvUnitsToDots(numberOf(e), outUnits->dpi, outUnits->dpu);
            out->given |= 0x2u << i;
        } else {
            (&out->x)[i] = area[i];
        }
    }
}

int grExtractObjectInfo(DataPtr value, InsetObjectInfo* out) {
    *out = InsetObjectInfo{};
    GFX* g = nullptr;
    const int err = extractGraphicFromDataPtr(value ? KvArrayElement(value, 1) : nullptr, &g);
    // Both failures return before the source record is allocated, so a caller that gets an error
    // has just its own record to release.
    if (err || !g) return err ? err : GE_ERR_NO_SUCH_UID;
    out->graphic = g;
    // The source record lives in the memory of the graphic it describes, not in that of the
    // caller.
    out->source = static_cast<InsetSource*>(gloc(g, sizeof(InsetSource)));
    grExtractSource(g, KvArrayElement(value, 3), KvArrayElement(value, 2), &out->units, out->source);
    return 0;
}

int grExtractObject(DataPtr value, InsetObjectInfo* out) {
    const int err = grExtractObjectInfo(value, out);
    if (err) return err;
    DataPtr icon = KvArrayElement(value, 5);
    // The icon is optional. If it cannot be read, its record is freed and the object is still
    // returned as a success without an icon.
    if (icon && KvIsArray(icon)) {
        // This record belongs to the object's graphic, while the source inside it is allocated in
        // the icon's own graphic.
        auto* rec = static_cast<InsetObjectInfo*>(gloc(out->graphic, sizeof(InsetObjectInfo)));
        if (grExtractObjectInfo(icon, rec) == 0) {
            out->icon = rec;
        } else {
            gfree(out->graphic, rec);
        }
    }
    return 0;
}

// Reads the icon alone, for a caller that has a task to allocate in and not the object's graphic.
// The result is null in out->icon if there is no icon, no memory or no readable graphic, and no
// error is returned. The record must be freed in the same task.
void grExtractIconObject(DataPtr value, InsetObjectInfo* out, PID task) {
    out->icon = nullptr;
    DataPtr icon = value ? KvArrayElement(value, 5) : nullptr;
    if (!icon || !KvIsArray(icon)) return;
    auto* rec = static_cast<InsetObjectInfo*>(TaskAlloc(task, sizeof(InsetObjectInfo)));
    if (!rec) return;
    if (grExtractObjectInfo(icon, rec) == 0) {
        out->icon = rec;
    } else {
        TaskFree(task, rec);
    }
}

DataPtr grMakeObjData(GFX* gfx, const InsetUnits* units, const InsetSource* source) {
    DataPtr area = KvMakeArray(4);
    // Measures that were not given stay unset, so whoever reads the object takes them from the
    // page at that time and not from a size frozen here.
    for (int i = 0; i < 4; ++i)
        if (source->given & (0x2u << i)) area = KvAddFloatToArray(area, i, toUnits(units, (&source->x)[i]));
    DataPtr src = KvMakeArray(3);
    src = KvAddArrayToArray(src, 0, area);
    if (source->given & 0x1) src = KvAddIntToArray(src, 1, source->page);
    // The units travel inside the source, where grExtractSource looks when it is passed none;
    // positions 3 and 4 of the object stay unset.
    src = KvAddArrayToArray(src, 2, unitsArray(units));
    DataPtr obj = KvMakeArray(5);
    obj = KvAddIntToArray(obj, 0, 2);
    obj = KvAddGFXToArray(obj, 1, gfx);
    obj = KvAddArrayToArray(obj, 2, src);
    return obj;
}

DataPtr grPackageInsetObject(DataPtr graphic, DataPtr source, DataPtr units) {
    GFX* g = nullptr;
    if (extractGraphicFromDataPtr(graphic, &g) || !g) return nullptr;
    InsetUnits u{};
    InsetSource s{};
    // The source is read and then rebuilt, which drops pages out of range and elements that are
    // not numbers. Null is returned when the value names no graphic.
    grExtractSource(g, units, source, &u, &s);
    return grMakeObjData(g, &u, &s);
}

void grMeasureInsetObject(DataPtr object, DataPtr* units, DataPtr* size) {
    *units = *size = nullptr;
    InsetUnits u{};
    InsetSource s{};
    // Both outputs were set to null first, so a failed measurement leaves no stale pointer with
    // the caller.
    if (measure(object, &u, &s)) return;
    *units = unitsArray(&u);
    DataPtr a = KvMakeArray(2);
    a = KvAddFloatToArray(a, 0, toUnits(&u, s.width));
    a = KvAddFloatToArray(a, 1, toUnits(&u, s.height));
    *size = a;
}

void grMeasureInsetObjectArea(DataPtr object, DataPtr* units, DataPtr* area) {
    *units = *area = nullptr;
    InsetUnits u{};
    InsetSource s{};
    if (measure(object, &u, &s)) return;
    *units = unitsArray(&u);
    DataPtr a = KvMakeArray(4);
    // Walks x, y, width and height as neighbouring fields of InsetSource. Measures missing from
    // the object are those of its page, so all four elements are filled.
    for (int i = 0; i < 4; ++i) a = KvAddFloatToArray(a, i, toUnits(&u, (&s.x)[i]));
    *area = a;
}

DataPtr grMakeInsetInfo(GFX* gfx, int x0, int y0, int x1, int y1, int zoomX, int zoomY, int iconOnly,
                        const InsetData* d, const GRect* clip) {
    InsetInfoRecord r{};
    r.presence = KV_IP_DPI | KV_IP_DPU | KV_IP_PRECISION;
    // These are fixed units of one dot each, 1000 to the inch, whatever units the document uses,
    // because the corners passed in are already dots.
    r.dpi = 1000;
    r.dpu = 1;
    r.precision = 0;
    // A scale of 0, or no inset at all, counts as full size, so the zoom cannot become 0 from an
    // unset scale. An xscale of 500 turns zoom 2000 into 1000.
    const double sx = d && d->xscale ? d->xscale / 1000.0 : 1.0,
                 sy = d && d->yscale ? d->yscale / 1000.0 : 1.0;
    r.xZoom = static_cast<int32_t>(std::trunc(zoomX * sx));
    r.yZoom = static_cast<int32_t>(std::trunc(zoomY * sy));
    r.presence |= KV_IP_X_ZOOM | KV_IP_Y_ZOOM;
    const int32_t f = d ? d->iflags : 0;
    r.options |= static_cast<uint32_t>(f & 0x3) << KV_IO_SCALE_SHIFT;
    if (f & 0x4) r.options |= KV_IO_PROPORTIONAL;
    if (f & 0x8) r.options |= KV_IO_CENTERED;
    r.presence |= KV_IP_SCALE_MODE | KV_IP_PROPORTIONAL | KV_IP_CENTERED;
    // The same offset is added to destination and clip, so the two move together and the clipped
    // part stays the same.
    const int ox = gfx->insetWords[0], oy = gfx->insetWords[1];
    r.destX = x0 + ox;
    r.destY = y0 + oy;
    // Corners are inclusive, hence the 1: from 10 to 109 is 100 dots.
    r.destW = x1 - x0 + 1;
    r.destH = y1 - y0 + 1;
    // Without a clip the whole destination is the clip.
    const GRect c = clip ? *clip : GRect{x0, y0, x1, y1};
    r.clipX = c.x0 + ox;
    r.clipY = c.y0 + oy;
    r.clipW = c.x1 - c.x0 + 1;
    r.clipH = c.y1 - c.y0 + 1;
    r.presence |= 0xff0u;
    r.presence |= KV_IP_INACTIVE_CONTENT | KV_IP_INACTIVE_BORDER | KV_IP_BORDER_STYLE | KV_IP_DIRECT_RENDER |
                  KV_IP_CLEAR | KV_IP_FILL;
    // In this case the record asks for direct rendering and nothing else from this group: no
    // clearing, fill, border or inactive content.
    if (TmAmSE || (gfx->stateFlags & SF_PRINTING)) {
        r.options |= KV_IO_DIRECT_RENDER;
    } else {
        if (f & 0x20) r.options |= KV_IO_INACTIVE_CONTENT;
        if (gfx->modeFlags & 0x400000u) {  // text-box frames shown
            // Bits 6 to 8 hold the inset's kind. Kind 1 gets border style 2 and the other kinds
            // style 1, but no border is set while frames are hidden.
            const uint32_t border = ((f >> 6) & 7) == 1 ? 2 : 1;
            r.options |= border << KV_IO_BORDER_SHIFT;
        }
        r.options |= KV_IO_CLEAR | KV_IO_FILL;
    }
    r.presence |= KV_IP_ICON_ONLY;
    // Just the lowest bit of iconOnly decides, so a value of 2 does not ask for the icon.
    if (iconOnly & 1) r.options |= KV_IO_ICON_ONLY;
    return KvMakeInsetData(&r);
}
