// Guards that save one kind of the context's state by value and put it back when they go, on
// unwinding too (a macro abort unwinds through drawing): the view, the view of a print job, the
// page's placement, the clip, the pages shown, the system attribute set and the pending transform
// of the drawing state, bits of a flag word, one field, and the whole context but its render path
// buffer. The unzoomed view has its own guard in core/zoomguard.h.
#ifndef GRAPHICS_CORE_STATEGUARDS_H
#define GRAPHICS_CORE_STATEGUARDS_H

#include <algorithm>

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

// The placement of the page in the window as it was made: the scroll and the page origin. The
// rest of the view (a zoom the scope kept in savedZoomX, say) stays as the scope leaves it.
class PlacementGuard {
public:
    explicit PlacementGuard(GFX* g)
        : gfx_(g), scrollX_(g->scrollX), scrollY_(g->scrollY), originX_(g->pageOriginX), originY_(g->pageOriginY) {}
    ~PlacementGuard() {
        gfx_->scrollX = scrollX_;
        gfx_->scrollY = scrollY_;
        gfx_->pageOriginX = originX_;
        gfx_->pageOriginY = originY_;
    }
    PlacementGuard(const PlacementGuard&) = delete;
    PlacementGuard& operator=(const PlacementGuard&) = delete;

private:
    GFX* gfx_;
    int32_t scrollX_, scrollY_, originX_, originY_;
};

// The clip rectangle as it was made. Put back as a plain rectangle, or, where the scope set the
// host's clip through gsetClip, through gsetClip again so that the host's clip follows.
class ClipGuard {
public:
    enum Restore { kRect, kHostClip };
    explicit ClipGuard(GFX* g, Restore how = kRect) : gfx_(g), how_(how), clip_(g->clipRect) {}
    ~ClipGuard() {
        if (how_ == kHostClip)
            gsetClip(gfx_, &clip_);
        else
            gfx_->clipRect = clip_;
    }
    ClipGuard(const ClipGuard&) = delete;
    ClipGuard& operator=(const ClipGuard&) = delete;

    const GRect& saved() const { return clip_; }

private:
    GFX* gfx_;
    Restore how_;
    GRect clip_;
};

// The pages shown as they were made (the document's, while a master page or a print job's pages
// are shown for a while).
class PageSetGuard {
public:
    explicit PageSetGuard(GFX* g) : gfx_(g), pages_(*g) {}
    ~PageSetGuard() { static_cast<GfxPageSet&>(*gfx_) = pages_; }
    PageSetGuard(const PageSetGuard&) = delete;
    PageSetGuard& operator=(const PageSetGuard&) = delete;

private:
    GFX* gfx_;
    GfxPageSet pages_;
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

// The pending transform as it was made: the first words of xform (all of them unless fewer are
// asked for) and the bits of drawFlags asked for. Scaling a copy borrows it and gives it back.
class TransformGuard {
public:
    static constexpr int kWords = static_cast<int>(sizeof(GfxDrawState::xform) / sizeof(int32_t));
    explicit TransformGuard(GFX* g, uint32_t flagBits = 0, int words = kWords)
        : gfx_(g), bits_(flagBits), flags_(g->drawFlags & flagBits), words_(std::clamp(words, 0, kWords)) {
        std::copy_n(g->xform, words_, xform_);
    }
    ~TransformGuard() {
        std::copy_n(xform_, words_, gfx_->xform);
        gfx_->drawFlags = (gfx_->drawFlags & ~bits_) | flags_;
    }
    TransformGuard(const TransformGuard&) = delete;
    TransformGuard& operator=(const TransformGuard&) = delete;

private:
    GFX* gfx_;
    uint32_t bits_, flags_;
    int words_;
    int32_t xform_[kWords]{};
};

// Some bits of one flag word as they were made, set or cleared for the scope if asked; the
// word's other bits stay as the scope leaves them (a dirty flag set on the way, say).
class FlagBitsGuard {
public:
    enum Change { kKeep, kSet, kClear };
    FlagBitsGuard(uint32_t& word, uint32_t bits, Change change = kKeep)
        : word_(word), bits_(bits), saved_(word & bits) {
        if (change == kSet) word |= bits;
        if (change == kClear) word &= ~bits;
    }
    ~FlagBitsGuard() { word_ = (word_ & ~bits_) | saved_; }
    FlagBitsGuard(const FlagBitsGuard&) = delete;
    FlagBitsGuard& operator=(const FlagBitsGuard&) = delete;

    // The bits as they were made.
    uint32_t saved() const { return saved_; }

private:
    uint32_t& word_;
    uint32_t bits_, saved_;
};

// One field of the context, or of a record it holds, as it was made: the view mode, the active
// text, the window rectangle a drawing borrows.
template <class T>
class FieldGuard {
public:
    explicit FieldGuard(T& field) : field_(field), saved_(field) {}
    ~FieldGuard() { field_ = saved_; }
    FieldGuard(const FieldGuard&) = delete;
    FieldGuard& operator=(const FieldGuard&) = delete;

    const T& saved() const { return saved_; }

private:
    T& field_;
    T saved_;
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
