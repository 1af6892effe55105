// Guards that save one kind of the context's state by value and put it back when they go, on
// unwinding too (a macro abort unwinds through drawing): the view, the view of a print job, the
// system attribute set of the drawing state, and the whole context but its render path buffer.
// The unzoomed view has its own guard in core/zoomguard.h.
#ifndef GRAPHICS_CORE_STATEGUARDS_H
#define GRAPHICS_CORE_STATEGUARDS_H

#include "core/redrawlist.h"
#include "gfx.h"

// The view as it was made: zoom, scroll, page origin, the window, visible and clip rectangles.
class ViewGuard {
public:
    explicit ViewGuard(GFX* g) : gfx_(g), view_(*g) {}
    ~ViewGuard() { static_cast<GfxView&>(*gfx_) = view_; }
    ViewGuard(const ViewGuard&) = delete;
    ViewGuard& operator=(const ViewGuard&) = delete;

    const GfxView& saved() const { return view_; }

private:
    GFX* gfx_;
    GfxView view_;
};

// What a print job changes to draw its sheets: the pages shown, the view mode and the master
// record's view and parked pages, the device and deferred-drawing bits, the draw flags and the
// view; the clip goes back through gsetClip, so the host's clip is set anew. Nothing else is
// put back: the print job's other flags have guards of their own.
class PrintViewGuard {
public:
    // device is the option bit of drawing to a device, defer the mode bit of deferred drawing.
    PrintViewGuard(GFX* g, uint32_t device, uint32_t defer)
        : gfx_(g),
          pages_(*g),
          view_(g),
          viewMode_(g->viewMode),
          deviceBit_(device),
          deferBit_(defer),
          device_(g->optionFlags & device),
          defer_(g->modeFlags & defer),
          drawFlags_(g->drawFlags) {
        if (const Template* tm = g->tmpl) {
            tmplView_ = tm->view;
            parked_ = Parked{tm->savedPageCount, tm->savedCurPage, tm->savedNextPage, tm->savedPages,
                             tm->savedPageList};
        }
    }
    ~PrintViewGuard() {
        static_cast<GfxPageSet&>(*gfx_) = pages_;
        gfx_->viewMode = viewMode_;
        if (Template* tm = gfx_->tmpl) {
            tm->view = tmplView_;
            // A master view open while printing keeps the document's parked pages.
            tm->savedPageCount = parked_.count;
            tm->savedCurPage = parked_.cur;
            tm->savedNextPage = parked_.next;
            tm->savedPages = parked_.pages;
            tm->savedPageList = parked_.list;
        }
        gfx_->optionFlags = (gfx_->optionFlags & ~deviceBit_) | device_;
        gfx_->modeFlags = (gfx_->modeFlags & ~deferBit_) | defer_;
        gfx_->drawFlags = drawFlags_;
        gsetClip(gfx_, &view_.saved().clipRect);
        // The view itself goes back as view_ goes, after this body.
    }
    PrintViewGuard(const PrintViewGuard&) = delete;
    PrintViewGuard& operator=(const PrintViewGuard&) = delete;

private:
    struct Parked {
        int32_t count, cur, next;
        page* pages;
        Pagelist* list;
    };
    GFX* gfx_;
    GfxPageSet pages_;
    ViewGuard view_;
    int32_t viewMode_;
    int32_t tmplView_ = 0;
    Parked parked_{};
    uint32_t deviceBit_, deferBit_;
    uint32_t device_, defer_;
    uint32_t drawFlags_;
};

// The system attribute set of the drawing state as it was made: drawing with the system set
// changes its words for a while. The drawing set it was copied into stays as drawn.
class SysAttrGuard {
public:
    explicit SysAttrGuard(GFX* g) : gfx_(g), sys_(g->sysAttr) {}
    ~SysAttrGuard() { gfx_->sysAttr = sys_; }
    SysAttrGuard(const SysAttrGuard&) = delete;
    SysAttrGuard& operator=(const SysAttrGuard&) = delete;

private:
    GFX* gfx_;
    Attr sys_;
};

// The whole context but its render path buffer: its three records by value. A borrowed context
// (an inset render draws a page through the graphic's own) is given back from one.
struct GfxSnapshot {
    GfxDocument document;
    GfxView view;
    GfxDrawState drawing;
};

inline void geTakeSnapshot(const GFX* g, GfxSnapshot* s) {
    s->document = *g;
    s->view = *g;
    s->drawing = *g;
}

// The render path buffer, which drawing may have grown, stays the context's.
inline void gePutSnapshot(GFX* g, const GfxSnapshot& s) {
    static_cast<GfxDocument&>(*g) = s.document;
    static_cast<GfxView&>(*g) = s.view;
    static_cast<GfxDrawState&>(*g) = s.drawing;
}

#endif
