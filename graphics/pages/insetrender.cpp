// Inset rendering: a page of a graphic drawn into a widget by borrowing the graphic's own
// context (saved whole, turned into a rendering state, put back), with the area cleared,
// filled and bordered as asked, through an off-screen map and a transition when wanted, with
// the inset's sound; and another application's inset painted by that application's macro.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "core/insettables.h"
#include "core/insetvalidate.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/stateguards.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/viewport.h"
#include "kv/data.h"
#include "kv/drawing.h"
#include "kv/files.h"
#include "kv/interp.h"
#include "kv/messages.h"
#include "kv/tasks.h"
#include "pages/buildlist.h"
#include "pages/insetstate.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// This and the next constant share a value but belong to different words, modeFlags and
// optionFlags. Using one on the other word would compile and change an unrelated bit.
constexpr uint32_t kFramesShown = 0x400000u;    // flag word A: text-box frames shown
constexpr uint32_t kDeviceDrawing = 0x400000u;  // flag word B: drawing to a device

// The fit zoom stays inside the range the drawing handles.
int fitZoom(double ratio) {
    // Also catches NaN, for which the comparison is false. Callers pass 0 for an empty
    // destination, which gives the unscaled zoom.
    if (!(ratio > 0)) return GE_ZOOM_ONE;
    // The ratio is source over destination, so the zoom is its inverse: a source of 4000 in 1000
    // has ratio 4 and gets a quarter of GE_ZOOM_ONE. Clamping comes before the cast, so a tiny
    // ratio can't overflow the int.
    const double z = std::trunc(double{GE_ZOOM_ONE} / ratio);
    return static_cast<int>(std::clamp(z, 100.0, 10000.0));
}

// Multiplying as double keeps a large size times a zoom from overflowing int. Fractions are cut
// toward zero.
int scaled(int v, int zoom) {
    return static_cast<int>(std::trunc(static_cast<double>(v) * zoom / double{GE_ZOOM_ONE}));
}

// Corners are inclusive: x 100 with width 50 ends at 149. The sum is formed in 64 bits, so the
// addition itself can't overflow.
GRect rectOf(int x, int y, int w, int h) {
    return GRect{x, y, static_cast<int>(static_cast<int64_t>(x) + w - 1),
                 static_cast<int>(static_cast<int64_t>(y) + h - 1)};
}

bool areaGiven(const InsetInfoRecord* r) {
    return r->destW > 0 && r->destH > 0 && r->clipW > 0 && r->clipH > 0;
}

// Draws outlines as well as fills: the flags in pa decide, and gBoundDrawable passes KV_PA_LINE
// for a border. The fifth point repeats the first to close the shape.
void fillRect(GFX* gfx, const GRect& r, PathAttr& pa) {
    GPoint pts[5] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}, {r.x0, r.y0}};
    Path path{5, 0, pts, nullptr};
    int clip[4];
    const GRect& c = gfx->clipRect;
    clip[0] = c.x0;
    clip[1] = c.y0;
    // GrPolyline is given the clip as corner and size, so inclusive corners 0 to 99 become 100. An
    // inverted clip rectangle becomes size 0 instead of a negative one.
    clip[2] = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(c.x1) - c.x0 + 1, 0, INT32_MAX));
    clip[3] = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(c.y1) - c.y0 + 1, 0, INT32_MAX));
    GrPolyline(gfx, 1, &pa, &path, clip, nullptr);
}

// The page whose scheme gives the slide its background, or none.
const page* backgroundPage(GFX* gfx) {
    // Without a valid current page there is no background, and gClearDrawable falls back to its
    // plain fill. A page with its own background is decided by its own flags, before the template
    // is looked at.
    if (!gfx->pages || gfx->curPage < 0 || gfx->curPage >= gfx->pageCount) return nullptr;
    const page* pg = &gfx->pages[gfx->curPage];
    if (pg->flags & PAGE_OWN_BACKGROUND) return (pg->flags & PAGE_NO_BACKGROUND) ? nullptr : pg;
    const Template* tm = gfx->tmpl;
    if (!tm) return nullptr;
    const page* master = tm->titleMaster && pg->layout == 0 ? tm->titleMaster : &tm->slideMaster;
    return (master->flags & PAGE_NO_BACKGROUND) ? nullptr : &tm->slideMaster;
}

// The previous scratch map is put back whatever way the showing ends.
struct ScratchSwap {
    // Holds the map that the constructor's exchange returned. The guard needs a named variable,
    // since a temporary would swap the map straight back.
    void* previous;
    explicit ScratchSwap(void* map) : previous(KvGetScratchMap(map)) {}
    ~ScratchSwap() { KvGetScratchMap(previous); }
};

}  // namespace

// ---- the saved context

InsetStateGuard::InsetStateGuard(GFX* g) : gfx(g), saved(new (std::nothrow) GfxSnapshot()) {
    if (saved) geTakeSnapshot(gfx, saved.get());
}

// zoomChanged comes from geInsetInit by way of prepare(). It decides whether the images are
// resized again for the restored zoom.
InsetStateGuard::~InsetStateGuard() {
    if (saved) geRestoreOldState(gfx, saved.get(), zoomChanged);
}

void geRestoreOldState(GFX* gfx, const GfxSnapshot* saved, int zoomChanged) {
    // Runs first because it has to see the context as the drawing left it, with the inset
    // rectangle that drawInto set. Once the snapshot is back, those fields hold their earlier
    // values.
    geFreeInsetRect(gfx);
    // Drawing may have grown the render path buffer: the snapshot holds none, so it stays.
    gePutSnapshot(gfx, *saved);
    // Has to follow the snapshot, so that the images are sized for the restored zoom and not for
    // the inset's.
    if (zoomChanged) rezImages(gfx);
}

// ---- the rendering state

int geInsetInit(GFX* gfx, InsetInfoRecord* info, void* widget, const InsetSource* source, int* outW,
                int* outH, int drawNow) {
    // From here on the borrowed context is overwritten in place. Callers hold an InsetStateGuard,
    // which puts it back.
    gfx->shell = widget;
    geSetActiveText(gfx, nullptr);
    gfx->modeFlags &= ~(MF_GUIDES | kFramesShown | MF_GRID | MF_PAGE_GRID);
    gfx->optionFlags |= OF_DRAW_MASTERS | kDeviceDrawing;
    if (info->options & KV_IO_SUPPRESS_CURSOR)
        gfx->optionFlags |= OF_NO_BUSY_CURSOR;
    else
        gfx->optionFlags &= ~OF_NO_BUSY_CURSOR;
    // A page number from a document names a page of this graphic or the current one.
    int pageIndex = source->page - 1;
    // Document page numbers start at 1: page 3 is index 2. Page 0 or one past the end falls back
    // to the current page.
    if (pageIndex < 0 || pageIndex >= gfx->pageCount) pageIndex = gfx->curPage;
    if (gfx->pages && pageIndex >= 0 && pageIndex < gfx->pageCount) {
        gfx->curPage = pageIndex;
        gfx->rootGroup = &gfx->pages[pageIndex].root;
    }
    const int oldX = gfx->zoomX, oldY = gfx->zoomY;
    // Source positions are relative to the page origin, which is added here. The sum is taken in
    // 64 bits and clamped, because the position may be any int.
    const int scrollX = grClamp32(static_cast<int64_t>(source->x) + gfx->pageOriginX);
    const int scrollY = grClamp32(static_cast<int64_t>(source->y) + gfx->pageOriginY);
    int w = source->width, h = source->height;
    // An empty destination gives no ratio: the zoom stays.
    const double rx = info->destW > 0 ? static_cast<double>(w) / info->destW : 0;
    const double ry = info->destH > 0 ? static_cast<double>(h) / info->destH : 0;
    const bool proportional = (info->options & KV_IO_PROPORTIONAL) != 0;
    switch ((info->options >> KV_IO_SCALE_SHIFT) & 3) {
        case ISM_CLIP_TO_FIT:
            gfx->zoomX = info->xZoom;
            gfx->zoomY = info->yZoom;
            // The request's own zoom is used and the excess cut off: a width of 4000 at half zoom
            // is 2000, and a destination 1500 wide leaves 1500.
            w = std::min(scaled(w, gfx->zoomX), info->destW);
            h = std::min(scaled(h, gfx->zoomY), info->destH);
            break;
        case ISM_SCALE_TO_FIT:
        case ISM_SCALE_IF_CLIPS: {
            const bool always = ((info->options >> KV_IO_SCALE_SHIFT) & 3) == ISM_SCALE_TO_FIT;
            // Under ISM_SCALE_IF_CLIPS each axis is fitted only when the unzoomed source exceeds
            // the destination. A 3000 by 1000 source in 1500 by 2000 gets half zoom across and
            // keeps the request's yZoom down.
            gfx->zoomX = always || w > info->destW ? fitZoom(rx) : info->xZoom;
            gfx->zoomY = always || h > info->destH ? fitZoom(ry) : info->yZoom;
            // The smaller zoom wins, so the axis with less room sets the scale for both.
            if (proportional) gfx->zoomX = gfx->zoomY = std::min(gfx->zoomX, gfx->zoomY);
            w = scaled(w, gfx->zoomX);
            h = scaled(h, gfx->zoomY);
            break;
        }
        default:
            break;
    }
    // Also the return value: the guard needs it to know that the images must be resized when the
    // old zoom comes back.
    const int changed = gfx->zoomX != oldX || gfx->zoomY != oldY;
    if (changed) rezImages(gfx);
    gfx->scrollX = scrollX;
    gfx->scrollY = scrollY;
    // For the recording pass, clip and size describe the scaled page itself. The destination and
    // the request's clip replace them below, after drawPaintList.
    gfx->clipRect = GRect{0, 0, w, h};
    gfx->winRect.x1 = w;
    gfx->winRect.y1 = h;
    if (drawNow) {
        gsetWin(gfx, 1);
        // Stays set beyond this function. drawInto clears it before the slide frame is drawn and
        // the recorded drawing is flushed.
        gfx->modeFlags |= MF_DEFER_REDRAW;
        gfx->modeFlags &= ~MF_GHOST;
        drawPaintList(gfx, gfx->rootGroup);
    }
    // The destination is the window the page is drawn in, so the page lands at its corner.
    gfx->visRect = rectOf(info->destX, info->destY, info->destW, info->destH);
    gfx->winRect = gfx->visRect;
    gfx->clipRect = rectOf(info->clipX, info->clipY, info->clipW, info->clipH);
    *outW = w;
    *outH = h;
    return changed;
}

// Needs the winRect that geInsetInit sets. Centring a page 400 wide in a window from 0 to 999
// starts it at 0 + 500 - 200 = 300. A page 1200 wide starts at -100, overhanging both sides and
// left to the clip.
void gGetDrawableVP(GFX* gfx, const InsetInfoRecord* info, int w, int h, GRect* out) {
    const GRect& win = gfx->winRect;
    if (!(info->options & KV_IO_CENTERED)) {
        *out = win;
        return;
    }
    const int64_t x0 = win.x0 + (static_cast<int64_t>(win.x1) - win.x0 + 1) / 2 - w / 2;
    const int64_t y0 = win.y0 + (static_cast<int64_t>(win.y1) - win.y0 + 1) / 2 - h / 2;
    *out =
        GRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0 + w), static_cast<int>(y0 + h)};
}

// ---- clearing and borders

void gClearDrawable(GFX* gfx, const InsetInfoRecord* info, const GRect* rect) {
    // Two independent steps: clearing covers the whole window, filling only the given rectangle. A
    // centred page can so have a cleared margin around a filled slide.
    const uint32_t o = info->options;
    if (o & KV_IO_CLEAR) {
        PathAttr pa{};
        pa.pathFlags = KV_PA_FILL;
        pa.fillStyle = 5;
        pa.fillIndex = 1000;
        const bool invert = o & KV_IO_INVERT_COLORS, widget = o & KV_IO_WIDGET_COLORS,
                   centred = o & KV_IO_CENTERED;
        // Inverting makes a difference only for a centred inset: 17 in place of 16 with widget
        // colours, 15 in place of 0 without. In the other cases the choice is the same as without
        // inverting.
        pa.rasterOp = !invert ? (widget ? 16 : 0) : widget ? (centred ? 17 : 16) : (centred ? 15 : 0);
        fillRect(gfx, gfx->winRect, pa);
    }
    if (!(o & KV_IO_FILL)) return;
    PathAttr pa{};
    pa.pathFlags = KV_PA_FILL;
    const page* bg = backgroundPage(gfx);
    bool filled = false;
    if (bg) {
        const ColorScheme& s = bg->scheme;
        int index = s.bgFillIndex;
        if (s.bgFillStyle == 0) --index;
        pa.fillStyle = s.bgFillStyle;
        pa.fillIndex = index;
        const Cmap* map = gfx->ncmaps > 0 ? &gfx->cmaps[0] : nullptr;
        // Scheme colours are indexes into the first colour map. One outside it is skipped, and the
        // attribute keeps its initial colour.
        if (map && s.color05 >= 0 && s.color05 < map->count) pa.fillFore = map->entries[s.color05];
        if (map && s.color10 >= 0 && s.color10 < map->count) pa.fillBack = map->entries[s.color10];
        getFillData(gfx, &pa.fillName, &pa.fillBitmap, &pa.fillBitmapHeight, &pa.fillBitmapWidth,
                    &pa.fillBitmapDepth, &pa.fillCmap, pa.fillStyle, pa.fillIndex);
        pa.rasterOp = 3;
        filled = isFilled(gfx, s.bgFillStyle, s.bgFillIndex - 1) != 0;
    }
    // Reached without a background page or when its fill paints nothing. The attributes start
    // afresh, so no bitmap or colour of the scheme carries over into the plain fill.
    if (!filled) {
        pa = PathAttr{};
        pa.pathFlags = KV_PA_FILL | KV_PA_BLACK_FILL_FORE | KV_PA_BLACK_FILL_BACK;
        pa.fillStyle = 5;
        pa.fillIndex = 1000;
        pa.rasterOp = (o & KV_IO_WIDGET_COLORS) ? 16 : 0;
    }
    fillRect(gfx, *rect, pa);
}

// Both marks lie on top of the page, so callers run this after the drawing, with the clip put
// back. The pattern comes before the border, which would otherwise be painted over.
void gBoundDrawable(GFX* gfx, const InsetInfoRecord* info) {
    const uint32_t o = info->options;
    if (o & KV_IO_INACTIVE_CONTENT) {
        PathAttr pa{};
        pa.pathFlags = KV_PA_FILL | KV_PA_BLACK_FILL_FORE;
        pa.fillStyle = 0;
        pa.fillIndex = 10;
        pa.fillBack.transparent = 1;  // the pattern's clear bits let the drawing show
        pa.rasterOp = 3;
        fillRect(gfx, gfx->winRect, pa);
    }
    // A two-bit field: 0 draws no border, 2 changes the line style, and 1 and 3 draw the same line
    // in the initial style.
    const uint32_t border = (o >> KV_IO_BORDER_SHIFT) & 3;
    if (border) {
        PathAttr pa{};
        pa.pathFlags = KV_PA_LINE;
        pa.lineFillStyle = 5;
        pa.lineFillIndex = 1000;
        pa.lineWidth = 1;
        if (border == 2) pa.lineStyle = 2;
        pa.rasterOp = (o & KV_IO_WIDGET_COLORS) ? 17 : 15;
        fillRect(gfx, gfx->winRect, pa);
    }
}

// Stands in for a render when there is no usable source. The guard restores the context, but info
// is the caller's and keeps KV_IO_CLEAR set and KV_IO_FILL removed.
void geClearInsetArea(GFX* gfx, InsetInfoRecord* info, void* widget) {
    InsetStateGuard keep(gfx);
    gfx->shell = widget;
    gfx->modeFlags &= ~(MF_GRID | MF_PAGE_GRID);
    gfx->winRect = rectOf(info->destX, info->destY, info->destW, info->destH);
    gfx->clipRect = rectOf(info->clipX, info->clipY, info->clipW, info->clipH);
    info->options = (info->options | KV_IO_CLEAR) & ~KV_IO_FILL;
    const GRect win = gfx->winRect;
    gClearDrawable(gfx, info, &win);
    gBoundDrawable(gfx, info);
}

// ---- sound

char* insetAudioArgs(PID task, const char* path, int gain) {
    // The path is one quoted argument: a quote or backslash in it is escaped, so that neither
    // they nor blanks can end it and add arguments of their own.
    std::string text = "\"";
    // A null path becomes an empty quoted argument. The path my "x".au with gain 40 yields "my
    // \"x\".au" 40 and a trailing blank.
    for (const char* p = path ? path : ""; *p; ++p) {
        if (*p == '"' || *p == '\\') text += '\\';
        text += *p;
    }
    char tail[24];
    std::snprintf(tail, sizeof tail, "\" %d ", gain);
    text += tail;
    // The size includes the terminating null. The caller owns the block and releases it with
    // TaskFree on the same task; null means the allocation failed, and insetPlayAudio then plays
    // nothing.
    char* out = static_cast<char*>(TaskAlloc(task, text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

void insetPlayAudio(PID task, const char* path, int gain) {
    char* args = insetAudioArgs(task, path, gain);
    if (!args) return;
    // The current task is noted before another one is started, so that VfyContext can be given it
    // afterwards.
    const PID me = PELLpid();
    OrnbNewTask("ge_play_audio$", args);
    VfyContext(me);
    TaskFree(task, args);
}

// ---- drawing a page into a widget

namespace {

void playIfAsked(GFX* gfx, const InsetInfoRecord* info) {
    if (info->audioEnabled) insetPlayAudio(gfx->pid, info->audioPath, info->audioGain);
}

// The background, header and footer of a slide, drawn into the drawable rectangle.
void drawSlideFrame(GFX* gfx, const GRect& vp) {
    // Anything that is neither a presentation nor based on a template has no frame, and its window
    // stays untouched.
    if (gfx->docKind != DOC_PRESENTATION && !gfx->tmpl) return;
    const FieldGuard win(gfx->winRect);
    gfx->winRect = vp;
    drawPageBG(gfx, gfx->curPage);
    drawPageHdrFtr(gfx, gfx->curPage, gfx->pageCount, 0);
}

// The recorded drawing flushed into the drawable rectangle, the window as it was after.
void drawPictureInto(GFX* gfx, const GRect& vp) {
    const FieldGuard win(gfx->winRect);
    gfx->winRect = vp;
    doPicture(gfx, 0);
}

// The rectangle shown from a map: the destination within the clip and the window.
GRect shownRect(GFX* gfx, const InsetInfoRecord* info, const GRect& clip) {
    // The larger of the left and top edges and the smaller of the right and bottom ones. A
    // destination of 100 to 599 under a clip of 200 to 399 shows 200 to 399. Inputs that do not
    // overlap give an inverted rectangle.
    return GRect{std::max(info->destX, clip.x0), std::max(info->destY, clip.y0),
                 std::min(clip.x1, gfx->winRect.x1), std::min(clip.y1, gfx->winRect.y1)};
}

void toPixels(GRect* r) {
    convMilsToPix(&r->x0, &r->y0);
    convMilsToPix(&r->x1, &r->y1);
}

// Steps shared by the widget render and the image render, up to the drawing itself. The
// caller's guard restores the context.
struct Prepared {
    // Size of the scaled page from geInsetInit. The two rectangles below stay empty until drawInto
    // fills them.
    int w = 0, h = 0;
    GRect vp{}, clip{};
};

Prepared prepare(GFX* gfx, InsetInfoRecord* info, void* widget, const InsetSource* src,
                 InsetStateGuard& keep) {
    Prepared p;
    // Set before geInsetInit, which already runs the paint list, so the recording sees the state.
    // finish() tests the same flag.
    if ((info->options & KV_IO_BUILD_LEVEL) && info->buildLevel == 0) gfx->stateFlags |= SF_TEMPLATE_DIMMED;
    keep.zoomChanged = geInsetInit(gfx, info, widget, src, &p.w, &p.h, 1);
    return p;
}

// Needs the state left by prepare() and the target already chosen, because clearing draws at once.
// The background goes down before the recorded page, which the caller flushes afterwards.
void drawInto(GFX* gfx, InsetInfoRecord* info, Prepared& p) {
    gGetDrawableVP(gfx, info, p.w, p.h, &p.vp);
    gClearDrawable(gfx, info, &p.vp);
    gfx->modeFlags &= ~MF_DEFER_REDRAW;
    drawSlideFrame(gfx, p.vp);
    // Kept because callers put this clip back after drawPictureInto and before the border. The
    // conversion below works on a second copy, so this one stays in window units.
    p.clip = gfx->clipRect;
    geSetInsetRect(gfx, &p.clip);
    GRect doc = p.clip;
    vectToWin(gfx, &doc);
    gfx->drawRect = doc;
}

// Must run while the guard is alive: curPage is still the page that was rendered, not the one the
// user was on.
void finish(GFX* gfx) {
    if ((gfx->stateFlags & SF_TEMPLATE_DIMMED) && gfx->pages && gfx->curPage >= 0 &&
        gfx->curPage < gfx->pageCount)
        grGenerateBuildList(gfx, &gfx->pages[gfx->curPage]);
}

}  // namespace

// Three outcomes: a ready image is only shown, a missing or empty source clears the area, and
// otherwise the page is drawn. A request without a positive destination and clip does nothing.
void GERenderInset(GFX* gfx, void* widget, InsetInfoRecord* info, InsetObjectInfo* object, DataPtr image) {
    if (!gfx || !info || !areaGiven(info)) return;
    KvInsetImage* im = image ? extractInsetImageFromDataPtr(image) : nullptr;
    // Taken before the guard is made, since this path shows a finished pixmap and changes none of
    // the context here.
    if (im && im->pixmap) {
        ScratchSwap swap(im->pixmap);
        playIfAsked(gfx, info);
        KvSlideshow(widget, im->x0, im->y0, im->x1, im->y1, info->videoStyle, info->videoThrottle);
        return;
    }
    const InsetSource* src = object ? object->source : nullptr;
    if (!src || src->width < 1 || src->height < 1) {
        geClearInsetArea(gfx, info, widget);
        return;
    }
    InsetStateGuard keep(gfx);
    Prepared p = prepare(gfx, info, widget, src, keep);
    // Loaded before drawInto, so that clearing and background land in the map too. Without a map,
    // by option or because none was given, the drawing goes straight to the widget.
    void* map = (info->options & KV_IO_DIRECT_RENDER) ? nullptr : KvLoadScratchMap(widget);
    drawInto(gfx, info, p);
    if (!map) {
        playIfAsked(gfx, info);
        drawPictureInto(gfx, p.vp);
        gfx->clipRect = p.clip;
        gBoundDrawable(gfx, info);
    } else {
        drawPictureInto(gfx, p.vp);
        gfx->clipRect = p.clip;
        gBoundDrawable(gfx, info);
        // Drawing has to be complete, border included, before the map is handed back and the
        // transition shows it. The sound starts just before that transition.
        KvSetDrawableOfWidget(widget, map);
        GRect r = shownRect(gfx, info, p.clip);
        toPixels(&r);
        playIfAsked(gfx, info);
        KvSlideshow(widget, r.x0, r.y0, r.x1, r.y1, info->videoStyle, info->videoThrottle);
    }
    finish(gfx);
}

KvInsetImage* geInsetCreateImage(GFX* gfx, void* widget, InsetInfoRecord* info, InsetObjectInfo* object,
                                 DataPtr image) {
    if (!gfx || !info || !object || !object->source) return nullptr;
    const InsetSource* src = object->source;
    if (src->width < 1 || src->height < 1) return nullptr;
    InsetStateGuard keep(gfx);
    Prepared p = prepare(gfx, info, widget, src, keep);
    KvInsetImage* im = image ? extractInsetImageFromDataPtr(image) : nullptr;
    if (!im) {
        // Worked out after prepare(), because the window and clip it intersects are those
        // geInsetInit set for this request.
        GRect r = shownRect(gfx, info, gfx->clipRect);
        toPixels(&r);
        im = create_inset_image(widget, r.x0, r.y0, r.x1, r.y1, 1);
    }
    if (!im) return nullptr;
    // From here until KvSetDrawableOfWidget the drawing goes to the image's pixmap. Nothing is
    // shown and no sound is played; the image is kept for a later GERenderInset.
    KvLoadTempPixMap(widget, im->pixmap);
    drawInto(gfx, info, p);
    drawPictureInto(gfx, p.vp);
    gfx->clipRect = p.clip;
    gBoundDrawable(gfx, info);
    KvSetDrawableOfWidget(widget, im->pixmap);
    finish(gfx);
    return im;
}

// ---- another application's inset

void GERenderOtherInset(GFX* gfx, int x0, int y0, int x1, int y1, InsetData* inset) {
    // A shell is required except when TmAmSE holds; in that case a dummy widget takes its place
    // further down.
    if (!gfx || !inset || (!TmAmSE && !gfx->shell)) return;
    const int iconOnly = grValidateInset(gfx, inset);
    const int kind = (inset->iflags >> 6) & 7;
    DataPtr data = nullptr;
    // The index comes from the inset record, so it is checked against the table for its kind,
    // links for 1 and embeds for 2. Another kind or a bad index leaves data null, and nothing is
    // painted.
    if (kind == 1 && inset->index >= 0 && inset->index < gfx->nlinks)
        data = grGetInsetData(gfx, &gfx->links[inset->index].inset);
    else if (kind == 2 && inset->index >= 0 && inset->index < gfx->nembeds)
        data = grGetInsetData(gfx, &gfx->embeds[inset->index].inset);
    if (!data) return;
    DataPtr result = nullptr;
    if (gfx->stateFlags & SF_JAVA_WINDOW) {
        // Inclusive corners: 100 to 299 is 200 wide. The macro paints into a pixmap of its own, so
        // the inset is described from 0, 0 and its real place is used only when the image is sent.
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        const GRect local{0, 0, w, h};
        DataPtr info = grMakeInsetInfo(gfx, 0, 0, w, h, gfx->zoomX, gfx->zoomY, iconOnly, inset, &local);
        int px = x0, py = y0;
        GRect clip = gfx->clipRect;
        // Converted in place, so this must follow grMakeInsetInfo, which is given the size in
        // window units. The clip is a copy for the same reason.
        convMilsToPix(&w, &h);
        convMilsToPix(&px, &py);
        toPixels(&clip);
        void* widget = createDummyPixmapWidget(w, h);
        // The macro takes data values: the pixmap widget goes to it by its handle, as the
        // shell widget does below.
        DataPtr handle = widget ? HandleDataFromWidgetPointer(widget) : nullptr;
        // The image is fetched only after the macro returned 0. The cleanup below runs either way,
        // for the handle, widget and result that exist.
        if (handle && OrnCallByName("paint_inset_object$", &result, 3, handle, data, info) == 0) {
            if (DataPtr img = gJavaGetImageFromPixmap(widget, gfx->pid, px, py, w, h)) {
                gsetPathAttrFromAttr(gfx, &gfx->newAttr, &gfx->pathAttr);
                const int rect[4] = {clip.x0, clip.y0, clip.x1, clip.y1};
                geJavaSendInsetImage(gfx, img, rect);
                KvFreeData(img);
            }
        }
        if (handle) KvFreeData(handle);
        if (widget) KvDestroyWidget(widget);
        if (result) KvFreeData(result);
        KvFreeData(info);
        return;
    }
    // Here the macro paints into the real widget, so it gets the true corners and the context's
    // clip.
    DataPtr info =
        grMakeInsetInfo(gfx, x0, y0, x1, y1, gfx->zoomX, gfx->zoomY, iconOnly, inset, &gfx->clipRect);
    void* dummy = gfx->shell ? nullptr : createDummyWidget();
    DataPtr handle = HandleDataFromWidgetPointer(gfx->shell ? gfx->shell : dummy);
    OrnCallByName("paint_inset_object$", &result, 3, handle, data, info);
    if (result) KvFreeData(result);
    if (handle) KvFreeData(handle);
    if (dummy) KvDestroyWidget(dummy);
    KvFreeData(info);
}
