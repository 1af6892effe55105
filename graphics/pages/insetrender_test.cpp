// Pages drawn as insets on the X server: the slide sorter's thumbnails each show their own
// slide, and a render leaves the context as it found it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/context.h"
#include "core/docs_testing.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/pictures_testing.h"
#include "core/viewport.h"
#include "core/window_testing.h"
#include "kv/data.h"
#include "kv/toolkit.h"
#include "kvs_calls.h"
#include "kvs_drawing.h"
#include "kvs_insets.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// A presentation of three slides, which the sorter test relies on for its three thumbnails.
struct InsetRender : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
        gAppendPage(g);
        gAppendPage(g);
        g->docKind = DOC_PRESENTATION;
    }
    // Appends a colour and returns its index. The array may move when it grows, so the entry is
    // taken from the new block.
    int red() {
        Cmap& map = g->cmaps[0];
        map.entries = static_cast<CmapEntry*>(regloc(g, map.entries, sizeof(CmapEntry) * (map.count + 1)));
        CmapEntry& e = map.entries[map.count];
        std::memset(&e, 0, sizeof e);
        // With the other inks zeroed, full magenta and yellow come out as pure red, the 0xff0000
        // that the pixel counts look for.
        e.magenta = e.yellow = 255;
        e.name = geDupStr(g, "");
        return map.count++;
    }
    // False means no X server or no window, on which the tests skip or fail. The rectangles and
    // zoom are set after opening, so each test starts from the same view.
    bool window(int w, int h) {
        if (!kvs::xAvailable()) return false;
        if (openUnmappedWindow(g, w, h, "sorter") != 0) return false;
        g->winRect = GRect{0, 0, w, h};
        g->visRect = g->clipRect = g->docWinRect = g->winRect;
        g->zoomX = g->zoomY = 1000;
        return true;
    }
    // A red square in the middle of a page's printable area.
    void square(int pageIndex, int colour) {
        const PrintInfo& p = g->print;
        // The centre of the printable area; the square reaches 1500 units to each side, 3000 in
        // all.
        const int cx = p.pageLeft + p.pageWidth / 2, cy = p.pageTop + p.pageHeight / 2;
        thing* t = makeThing(g, RECT, &g->newAttr);
        GPoint pts[5] = {{cx - 1500, cy - 1500},
                         {cx + 1500, cy - 1500},
                         {cx + 1500, cy + 1500},
                         {cx - 1500, cy + 1500},
                         {cx - 1500, cy - 1500}};
        t->paths = static_cast<Path*>(gloc(g, sizeof(Path)));
        std::memset(t->paths, 0, sizeof(Path));
        t->paths->npts = 5;
        // The points are copied off the stack because the thing stays on its page after this
        // function returns.
        t->paths->pts = static_cast<GPoint*>(gloc(g, sizeof pts));
        std::memcpy(t->paths->pts, pts, sizeof pts);
        t->npaths = 1;
        solidInks(t->attr, colour, colour, 0);
        tAddToGroup(g, &g->pages[pageIndex].root, t, -1);
        calcExtents(g, t);
    }
    // The rectangle is passed by value and converted from page to view units here, so the inset's
    // own record stays as it was. Pixels outside the image are skipped, as a thumbnail may extend
    // past the window.
    int redIn(const std::vector<uint32_t>& img, int width, GRect r) {
        vectToVp(g, &r, 0);
        int n = 0;
        for (int y = kvs::unitsToPixelsY(r.y0); y <= kvs::unitsToPixelsY(r.y1); ++y)
            for (int x = kvs::unitsToPixelsX(r.x0); x <= kvs::unitsToPixelsX(r.x1); ++x)
                if (x >= 0 && y >= 0 && x < width && static_cast<size_t>(y) * width + x < img.size() &&
                    img[static_cast<size_t>(y) * width + x] == 0xff0000u)
                    ++n;
        return n;
    }
};

TEST_F(InsetRender, EachThumbnailOfTheSorterShowsItsOwnSlide) {
    const int w = (g->print.pageWidth - g->print.leftMargin - g->print.rightMargin) / 3;
    // Wide enough for three thumbnails in a row, each with 500 units of spacing, plus 250.
    if (!window(250 + 3 * (w + 500), 6000)) GTEST_SKIP() << "no X server";
    // Index 1 is the second slide, so only the second thumbnail may contain red. Red in another
    // one would mean that a render used the wrong page.
    square(1, red());
    g->viewMode = VIEW_SORTER;
    // The sorter shows the page from its origin, as switching to the view scrolls it.
    g->scrollX = g->pageOriginX;
    g->scrollY = g->pageOriginY;
    g->pageList = gCreatePagelist(g, nullptr);
    ASSERT_NE(g->pageList, nullptr);
    g->rootGroup = g->pageList->group;
    g->stateFlags &= ~SF_NO_DRAWING;
    // A shallow copy is enough: the checks at the end compare numbers and pointers, not what they
    // point to.
    const GFX before = *g;
    drawScreen(g);
    std::vector<uint32_t> img = kvs::windowImage(g->shell);
    int width = 0, height = 0;
    ASSERT_TRUE(kvs::windowPixels(g->shell, &width, &height));
    const auto* items = static_cast<GroupData*>(g->pageList->group->data);
    ASSERT_EQ(items->nitems, 3);
    for (int i = 0; i < 3; ++i) {
        const auto* d = static_cast<const InsetData*>(items->items[i]->data);
        const int n = redIn(img, width, d->rect);
        if (i == 1)
            EXPECT_GT(n, 20) << "thumbnail 2";
        else
            EXPECT_EQ(n, 0) << "thumbnail " << i + 1;
    }
    // The renders borrowed the context and gave it back.
    EXPECT_EQ(g->zoomX, before.zoomX);
    EXPECT_EQ(g->curPage, before.curPage);
    EXPECT_EQ(g->rootGroup, before.rootGroup);
    EXPECT_EQ(g->shell, before.shell);
    expectPicture(g->shell, "pages", "sorter-insets.png");
}

TEST_F(InsetRender, APreparedImageIsOnlyShown) {
    if (!window(3000, 2000)) GTEST_SKIP() << "no X server";
    KvInsetImage* im = create_inset_image(g->shell, 0, 0, 10, 10, 1);
    ASSERT_NE(im, nullptr);
    DataPtr v = KvMakeInsetImageData(im);
    InsetInfoRecord info{};
    // All four sizes must be positive, or GERenderInset returns before it looks at the image.
    info.destW = info.destH = info.clipW = info.clipH = 1000;
    // A recognisable value, found again in the recorded call to show that the request's style is
    // passed on.
    info.videoStyle = 7;
    kvs::clearInsetCalls();
    // A valid source, so the page could be drawn. That no scratch map is loaded then shows that
    // the ready image took precedence.
    InsetSource src{0, 1, 0, 0, 1000, 1000};
    InsetObjectInfo obj{};
    obj.graphic = g;
    obj.source = &src;
    GERenderInset(g, g->shell, &info, &obj, v);
    EXPECT_EQ(kvs::countInsetCalls("KvSlideshow"), 1u);
    EXPECT_EQ(kvs::lastInsetCallOf<kvs::KvSlideshowCall>()->style, 7);
    EXPECT_EQ(kvs::countInsetCalls("KvLoadScratchMap"), 0u);  // nothing drawn
    KvFreeData(v);
}

TEST_F(InsetRender, AnIconOnlyObjectShowsTheIconDocumentOfItsKind) {
    if (!window(3000, 2000)) GTEST_SKIP() << "no X server";
    // The suite's icon document for spreadsheets: a page covered in red.
    file("ssobj.vg",
         "*START GRAPHICS VERSION=210\npage\nfill 1000 7 7\nrect 1 0 0 127999 127999\n*END GRAPHICS\n");
    // Points the icon lookup at the test's directory, which holds the one file just written.
    kvs::setHomeDir(dir);
    DataPtr object = KvMakeArray(5);  // no icon of its own
    // Type 3 maps to ssobj.vg, which exists, and type 9 to peobj.vg, which does not, so
    // grMakeIconObject fails and no icon is set.
    for (int type : {3, 9}) {
        // A new window for each round, so red left by type 3 can't be counted for type 9.
        ASSERT_TRUE(window(3000, 2000));
        InsetInfoRecord info{};
        info.destW = info.clipW = 2000;
        info.destH = info.clipH = 1500;
        // Direct rendering puts the pixels on the widget itself, where windowImage reads them.
        info.options = KV_IO_DIRECT_RENDER | KV_IO_CLEAR;
        KvRenderIconObject(&info, g->shell, object, type, g->pid);
        std::vector<uint32_t> img = kvs::windowImage(g->shell);
        const long red = std::count(img.begin(), img.end(), 0xff0000u);
        if (type == 3)
            EXPECT_GT(red, 1000);
        else
            EXPECT_EQ(red, 0);  // "peobj" is not there: no icon graphic, nothing drawn
    }
    KvFreeData(object);
}

}  // namespace
