// Test fixture of the pixel editor's drawing and mouse: a context with a window of 600 x 450
// pels, a colour map of white, black, red, transparent and green, and an image of one colour
// entered in the editor.
#ifndef GRAPHICS_PIXEL_PXDRAW_TESTING_H
#define GRAPHICS_PIXEL_PXDRAW_TESTING_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/colormaps.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/task_testing.h"
#include "core/things.h"
#include "kvs_calls.h"
#include "kvs_images.h"
#include "kvs_messages.h"
#include "pixel/pixel.h"
#include "pixel/pxdraw.h"

// Xlib last: its macros clash with the names above.
#include "kvs_drawing.h"


// Colour indices of the fixture's map.
enum { PXT_WHITE = 0, PXT_BLACK = 1, PXT_RED = 2, PXT_CLEAR = 3, PXT_GREEN = 4 };

struct PixelView : TaskFixture {
    thing* img = nullptr;
    int colorMap = 0;
    PixedState* px = nullptr;

    void SetUp() override {
        TaskFixture::SetUp();
        makeContext();
        if (!g->rootGroup) onePage(g);
        g->winDesc.w = 8000;  // 600 x 450 pels at 40 mils to 3 pels
        g->winDesc.h = 6000;
        openWindow();
        Cmap m{0, nullptr};
        if (g->ncmaps == 0) addCmap(g, &m);
        colorMap = addCmap(g, &m);
        loadCmapEntry(g, colorMap, "White", 0, 0, 0, 0, 0, 0);
        loadCmapEntry(g, colorMap, "Black", 0, 0, 0, 0, 0, 255);
        loadCmapEntry(g, colorMap, "Red", 0, 0, 0, 255, 255, 0);
        loadCmapEntry(g, colorMap, "Clear", 1, 0, 0, 0, 0, 0);
        loadCmapEntry(g, colorMap, "Green", 0, 0, 255, 0, 255, 0);
    }
    void TearDown() override {
        if (g && g->pixed) PXshutDown(g, g->pixed, 0);
        TaskFixture::TearDown();
    }
    ImageData* data() const { return tData<ImageData>(img); }
    // A w x h image of one colour index, opaque, entered in the editor at pitch 10.
    PixedState* enter(int w, int h, bool color = true, int fill = PXT_RED) {
        img = makeThing(g, IMAGE, &g->newAttr);
        ImageData* d = data();
        d->width = w;
        d->height = h;
        d->depth = color ? 8 : 1;
        d->rowbytes = color ? (w + 1) / 2 * 2 : ((w + 7) / 8 + 1) / 2 * 2;
        d->maskrowbytes = ((w + 7) / 8 + 1) / 2 * 2;
        d->pixels = static_cast<uint8_t*>(gloc(g, static_cast<size_t>(h * d->rowbytes)));
        memset(d->pixels, color ? fill : 0, static_cast<size_t>(h * d->rowbytes));
        if (color) {
            d->mask = static_cast<uint8_t*>(gloc(g, static_cast<size_t>(h * d->maskrowbytes)));
            memset(d->mask, 0xff, static_cast<size_t>(h * d->maskrowbytes));
            d->cmap = colorMap;
        }
        img->attr.fillFg = 1;
        img->attr.fillBg = 0;
        img->flags |= MARKED;
        auto* root = tData<GroupData>(g->rootGroup);
        root->items = static_cast<thing**>(regloc(g, root->items, sizeof(thing*) * (root->nitems + 1)));
        root->items[root->nitems++] = img;
        initPixed(g, img);
        px = g->pixed;
        return px;
    }
    // The image pixel (x, y): its colour index and its mask bit.
    void setPixel(int x, int y, int color, bool opaque = true) {
        ImageData* d = data();
        d->pixels[y * d->rowbytes + x] = static_cast<uint8_t>(color);
        uint8_t& m = d->mask[y * d->maskrowbytes + x / 8];
        m = static_cast<uint8_t>(opaque ? m | (0x80 >> (x % 8)) : m & ~(0x80 >> (x % 8)));
    }
    // The view at pitch p, its cells read again and nothing yet drawn.
    void atPitch(int p) {
        px->pitchX = px->pitchY = p;
        if (p > 1)
            px->flags |= PXF_MAGNIFIED;
        else
            px->flags &= ~PXF_MAGNIFIED;
        calcSubWindows(g, px);
        initCells(g, px);
        kvs::clearToolkitCalls();
    }
    std::vector<kvs::TmFillRectCall> fills() const { return kvs::callsOf<kvs::TmFillRectCall>(); }
    uint32_t at(int x, int y) const { return kvs::pixelAt(g->shell, x, y); }
    bool haveX() const {
        int w = 0, h = 0;
        return kvs::windowPixels(g->shell, &w, &h);
    }
};

#endif
