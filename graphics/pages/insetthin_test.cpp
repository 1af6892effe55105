// Another application's inset on a thin-client window: its macro paints a pixmap widget of the
// inset's size, whose image goes to the client with the drawing attributes and the clip in
// pixels.
#include <gtest/gtest.h>

#include <cstring>

#include "core/memory.h"
#include "core/pathattr.h"
#include "kv/data.h"
#include "kv/drawing.h"
#include "kv/insets.h"
#include "kvs_callbyname.h"
#include "kvs_drawing.h"
#include "kvs_insets.h"
#include "pages/pages.h"
#include "render/java_testing.h"

namespace {

class InsetThin : public JavaDoc {
protected:
    void SetUp() override {
        JavaDoc::SetUp();
        gfx->links = static_cast<LinkInfo*>(gloc(gfx, sizeof(LinkInfo)));
        *gfx->links = LinkInfo{};
        gfx->links[0].inset.data = KvMakeIntData(7);
        gfx->nlinks = 1;
        inset.iflags = 1u << 6;  // linked, entry 0
        inset.index = 0;
    }
    void TearDown() override {
        KvFreeData(gfx->links[0].inset.data);
        gfx->nlinks = 0;
        JavaDoc::TearDown();
    }
    // The macro of the inset's application: paints its widget black where it is asked to.
    void paintWith(int status) {
        kvs::setMacroHook([this, status](const kvs::MacroCall& c, DataPtr*) {
            if (c.name != "paint_inset_object$" || c.argc != 3) return 1;
            widget = WidgetPointerFromHandleData(static_cast<DataPtr>(c.args[0]));
            data = static_cast<DataPtr>(c.args[1]);
            if (widget && kvs::windowPixels(widget, &widgetW, &widgetH))
                TmFillRect(widget, 1, 0, 0, 32000, 32000, 15, 0, nullptr, 0, 0, 0, 0, nullptr);
            return status;
        });
    }
    InsetData inset{};
    void* widget = nullptr;
    DataPtr data = nullptr;
    int widgetW = 0, widgetH = 0;
};

TEST_F(InsetThin, ThePaintedPixmapGoesToTheClientWithTheClipInPixels) {
    if (!window()) GTEST_SKIP() << "no X server";
    paintWith(0);
    gfx->clipRect = GRect{100, 200, 2099, 1599};
    // Attributes of the figure before: the image takes the new things' attributes.
    gfx->newAttr.fillFg = 3;
    gfx->pathAttr = PathAttr{};
    kvs::clearInsetCalls();
    GERenderOtherInset(gfx, 300, 400, 1299, 900, &inset);  // 1000 x 501 units

    ASSERT_NE(widget, nullptr) << "the macro got no widget handle";
    EXPECT_EQ(data, gfx->links[0].inset.data);
    const int w = kvs::unitsToPixelsX(1000), h = kvs::unitsToPixelsY(501);
    EXPECT_EQ(widgetW, w);
    EXPECT_EQ(widgetH, h);
    EXPECT_EQ(kvs::countInsetCalls("KvDestroyWidget"), 1u);  // the pixmap widget is gone again

    const auto sent = javaSent(JN_IMAGE);
    ASSERT_EQ(sent.size(), 1u);
    const JV& m = sent[0].value;
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[2].ints(), (std::vector<int>{kvs::unitsToPixelsX(100), kvs::unitsToPixelsY(200),
                                             kvs::unitsToPixelsX(2099), kvs::unitsToPixelsY(1599)}));
    JavaAttrReader attrs;
    EXPECT_FALSE(attrs.read(m[1]).bad);
    PathAttr expect{};
    gsetPathAttrFromAttr(gfx, &gfx->newAttr, &expect);
    EXPECT_EQ(std::memcmp(&gfx->pathAttr, &expect, sizeof expect), 0);

    // The image value is the host's: shown in a window, it holds what the macro painted.
    ASSERT_EQ(m[0].kind, 4);
    DataPtr v = KvMakeBinaryData(static_cast<long>(m[0].s.size()), m[0].s.data());
    KvInsetImage* im = extractInsetImageFromDataPtr(v);
    KvFreeData(v);
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(im->x1 - im->x0 + 1, w);
    EXPECT_EQ(im->y1 - im->y0 + 1, h);
    void* before = KvGetScratchMap(im->pixmap);
    KvSlideshow(gfx->shell, 0, 0, w - 1, h - 1, 0, 0);
    KvGetScratchMap(before);
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 1, 1), 0x000000u);
    EXPECT_EQ(kvs::pixelAt(gfx->shell, w - 1, h - 1), 0x000000u);
    EXPECT_EQ(kvs::pixelAt(gfx->shell, w + 2, h + 2), 0xffffffu);  // the window's own white
}

TEST_F(InsetThin, AFailingMacroOrNoImageSendsNothing) {
    if (!window()) GTEST_SKIP() << "no X server";
    paintWith(1);
    GERenderOtherInset(gfx, 0, 0, 999, 999, &inset);
    EXPECT_TRUE(javaSent(JN_IMAGE).empty());
    paintWith(0);
    kvs::failMap("image");
    kvs::clearInsetCalls();
    GERenderOtherInset(gfx, 0, 0, 999, 999, &inset);
    EXPECT_EQ(kvs::countInsetCalls("gJavaGetImageFromPixmap"), 1u);
    EXPECT_TRUE(javaSent(JN_IMAGE).empty());
    EXPECT_EQ(kvs::countInsetCalls("KvDestroyWidget"), 1u);
}

}  // namespace
