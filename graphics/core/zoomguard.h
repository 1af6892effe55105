// The view at 100 % for as long as a guard lives, and its zoom put back when the guard goes, on
// unwinding too: text is measured, things are transformed and masters scaled at 100 %. One mode
// changes nothing and puts back the zoom a scope may take to 100 %.
#ifndef GRAPHICS_CORE_ZOOMGUARD_H
#define GRAPHICS_CORE_ZOOMGUARD_H

#include "core/transform.h"
#include "gfx.h"

class ZoomGuard {
public:
    // Asks for the zoom to wait in savedZoomX and savedZoomY, where the transform of a thing
    // reads it while it runs at 100 % and a pending transform's owner keeps it.
    struct InSavedZoom {};
    // Asks for the zoom and savedZoomX and savedZoomY as they are, put back when the guard goes:
    // a scope that scales things at 100 % leaves the zoom in them.
    struct AsItIs {};

    // The zoom waits in the guard, and the scale bits of drawFlags are on while it lives and
    // off after it: things scaled from one page size to another.
    explicit ZoomGuard(GFX* g) : gfx_(g), mode_(Mode::kInGuard), zoomX_(g->zoomX), zoomY_(g->zoomY) {
        g->zoomX = g->zoomY = GE_ZOOM_ONE;
        g->drawFlags |= DF_SCALE_X | DF_SCALE_Y;
    }
    // Only when engage: the zoom waits in savedZoomX and savedZoomY, the scale bits are left as
    // they are. A guard not engaged changes nothing.
    ZoomGuard(GFX* g, InSavedZoom, bool engage) : gfx_(g), mode_(engage ? Mode::kInSavedZoom : Mode::kOff) {
        if (!engage) return;
        g->savedZoomX = g->zoomX;
        g->savedZoomY = g->zoomY;
        g->zoomX = g->zoomY = GE_ZOOM_ONE;
    }
    ZoomGuard(GFX* g, AsItIs)
        : gfx_(g),
          mode_(Mode::kAsItIs),
          zoomX_(g->zoomX),
          zoomY_(g->zoomY),
          savedZoomX_(g->savedZoomX),
          savedZoomY_(g->savedZoomY) {}
    ~ZoomGuard() {
        switch (mode_) {
            case Mode::kInGuard:
                gfx_->drawFlags &= ~(DF_SCALE_X | DF_SCALE_Y);
                gfx_->zoomX = zoomX_;
                gfx_->zoomY = zoomY_;
                break;
            case Mode::kInSavedZoom:
                gfx_->zoomX = gfx_->savedZoomX;
                gfx_->zoomY = gfx_->savedZoomY;
                break;
            case Mode::kAsItIs:
                gfx_->zoomX = zoomX_;
                gfx_->zoomY = zoomY_;
                gfx_->savedZoomX = savedZoomX_;
                gfx_->savedZoomY = savedZoomY_;
                break;
            case Mode::kOff:
                break;
        }
    }
    ZoomGuard(const ZoomGuard&) = delete;
    ZoomGuard& operator=(const ZoomGuard&) = delete;

    bool engaged() const { return mode_ != Mode::kOff; }

private:
    enum class Mode { kOff, kInGuard, kInSavedZoom, kAsItIs };
    GFX* gfx_;
    Mode mode_;
    int32_t zoomX_ = 0, zoomY_ = 0, savedZoomX_ = 0, savedZoomY_ = 0;
};

#endif
