// Slide-show builds: the placeholder and unit of each build level of a slide, and levels of that
// slide rendered into a window on the X server, the context given back as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/context.h"
#include "core/docs_testing.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/pathattr.h"
#include "core/registry.h"
#include "core/things.h"
#include "core/window_testing.h"
#include "kv/data.h"
#include "kv/toolkit.h"
#include "kvs_calls.h"
#include "kvs_drawing.h"
#include "kvs_insets.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

constexpr int kRed = 7;  // of the default map

struct BuildSlide : DocFixture {
    thing* list = nullptr;
    thing* picture = nullptr;
    void SetUp() override {
        DocFixture::SetUp();
        // A registered context, so that macro values can name it by its uid.
        ASSERT_EQ(GrCreateSecondaryGFX(task, &g), 0);
        initGE(g, 1);
        g->docKind = DOC_PRESENTATION;
        g->newAttr.fontIndex = GetFontIndex(g, "Helvetica");
        g->newAttr.fontSize = 240000;
        g->newAttr.fillFg = 1;
        // A three-paragraph list and a picture in build order, an empty slot between them.
        list = placeholder(textBox("One\nTwo\nThree", 1000, 1000));
        picture = placeholder(rect(1000, 3000, 3000, 4000));
        page& pg = g->pages[0];
        pg.buildList = static_cast<thing**>(gloc(g, 3 * sizeof(thing*)));
        pg.buildList[0] = list;
        pg.buildList[1] = nullptr;
        pg.buildList[2] = picture;
        pg.buildCount = 3;
    }
    // Things at page offsets (from the page origin).
    GPoint at(int x, int y) const { return GPoint{g->pageOriginX + x, g->pageOriginY + y}; }
    thing* textBox(const char* s, int x, int y) {
        thing* t = makeThing(g, TEXTBOX, &g->newAttr);
        auto* d = static_cast<TextBoxData*>(t->data);
        d->items = static_cast<thing**>(gloc(g, sizeof(thing*)));
        d->nitems = 1;
        thing* text = makeThing(g, TEXT, &g->newAttr);
        auto* td = static_cast<TextData*>(text->data);
        const size_t n = std::strlen(s);
        td->chars = static_cast<uint16_t*>(gloc(g, sizeof(uint16_t) * (n + 1)));
        for (size_t i = 0; i <= n; ++i) td->chars[i] = static_cast<unsigned char>(s[i]);
        td->len = static_cast<int>(n);
        d->items[0] = text;
        const GPoint p = at(x, y);
        t->box = GRect{p.x, p.y, p.x, p.y};
        calcExtents(g, t);
        return t;
    }
    thing* rect(int x0, int y0, int x1, int y1) {
        thing* t = makeThing(g, RECT, &g->newAttr);
        const GPoint a = at(x0, y0), b = at(x1, y1);
        onePath(g, t, {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}, {a.x, a.y}});
        solidInks(t->attr, kRed, kRed, 0);
        calcExtents(g, t);
        return t;
    }
    // A build placeholder of the page holding content; its list units are its paragraphs.
    thing* placeholder(thing* content) {
        thing* t = makeThing(g, PLACEHOLDER, &g->newAttr);
        auto* d = static_cast<PlaceholderData*>(t->data);
        d->pflags = 0x4;
        d->kind = 2;
        d->content = content;
        d->prect = content->box;
        d->build = static_cast<BuildSettings*>(gloc(g, sizeof(BuildSettings)));
        std::memset(d->build, 0, sizeof(BuildSettings));
        d->build->rule = 1;
        d->build->flags = 2 << 1;  // earlier units dimmed
        d->build->dimColor = 3;
        tAddToGroup(g, &g->pages[0].root, t, -1);
        calcExtents(g, t);
        return t;
    }

    // ---- on the X server
    bool window() {
        if (!kvs::xAvailable()) return false;
        if (openUnmappedWindow(g, 6000, 6000, "builds") != 0) return false;
        g->winRect = GRect{0, 0, 6000, 6000};
        g->visRect = g->clipRect = g->docWinRect = g->winRect;
        g->zoomX = g->zoomY = 1000;
        g->scrollX = g->pageOriginX;
        g->scrollY = g->pageOriginY;
        return true;
    }
    // A request for the top-left 6000 x 6000 of the page at 100 %, drawn straight into the window.
    InsetInfoRecord request(int level) const {
        InsetInfoRecord r{};
        r.destW = r.destH = r.clipW = r.clipH = 6000;
        r.xZoom = r.yZoom = 1000;
        r.options = (ISM_CLIP_TO_FIT << KV_IO_SCALE_SHIFT) | KV_IO_DIRECT_RENDER | KV_IO_BUILD_LEVEL;
        r.buildLevel = level;
        r.videoStyle = 3;
        return r;
    }
    InsetSource source{0x1, 1, 0, 0, 6000, 6000};
    // Red pixels of the window in a page area given from the page origin.
    int redIn(int x0, int y0, int x1, int y1) {
        std::vector<uint32_t> img = kvs::windowImage(g->shell);
        int width = 0, height = 0;
        if (!kvs::windowPixels(g->shell, &width, &height)) return -1;
        int n = 0;
        for (int y = kvs::unitsToPixelsY(y0); y <= kvs::unitsToPixelsY(y1) && y < height; ++y)
            for (int x = kvs::unitsToPixelsX(x0); x <= kvs::unitsToPixelsX(x1) && x < width; ++x)
                n += img[static_cast<size_t>(y) * width + x] == 0xff0000u;
        return n;
    }
    // The whole context compares equal to its copy but for the render path buffer.
    ::testing::AssertionResult sameContext(const GFX& before) {
        std::vector<unsigned char> now(sizeof(GFX));
        std::memcpy(now.data(), static_cast<const void*>(g), sizeof(GFX));
        auto* n = reinterpret_cast<GFX*>(now.data());
        n->scratchPath = before.scratchPath;
        n->scratchPathCount = before.scratchPathCount;
        if (std::memcmp(now.data(), &before, sizeof(GFX)) == 0) return ::testing::AssertionSuccess();
        for (size_t i = 0; i < sizeof(GFX); ++i)
            if (now[i] != reinterpret_cast<const unsigned char*>(&before)[i])
                return ::testing::AssertionFailure() << "first difference at byte " << i;
        return ::testing::AssertionFailure();
    }
};

TEST_F(BuildSlide, LevelsCountOverTheWholeSlide) {
    struct Case {
        int level;
        thing* placeholder;
        int unit;
    } cases[] = {
        {0, list, 0}, {1, list, 1}, {2, list, 2}, {3, list, 3}, {4, picture, 1}, {5, nullptr, 0},
    };
    for (const Case& c : cases) {
        int unit = -1;
        thing* t = grGetThingFromSequenceList(g, &g->pages[0], c.level, &unit);
        EXPECT_EQ(t, c.placeholder) << "level " << c.level;
        if (c.placeholder) {
            EXPECT_EQ(unit, c.unit) << "level " << c.level;
        }
    }
    std::vector<BuildSequenceEntry> e(3);
    grFillSequenceList(g, &g->pages[0], e.data());
    EXPECT_EQ(e[0].levels, 3);
    EXPECT_EQ(e[1].placeholder, nullptr);  // the empty slot: a zero entry
    EXPECT_EQ(e[1].firstLevel, 0);
    EXPECT_EQ(e[2].firstLevel, 3);  // not moved on by the empty slot
    EXPECT_EQ(e[2].levels, 1);
}

TEST_F(BuildSlide, EachLevelDrawsItsUnitAndGivesTheContextBack) {
    if (!window()) GTEST_SKIP() << "no X server";
    struct Case {
        int level;
        bool flies;     // a unit brought in by the animation
        bool pictured;  // the picture shown afterwards
    } cases[] = {
        {1, true, false},  // the first list unit
        {3, true, false},  // the list's last unit over its dimmed earlier ones
        {4, true, true},   // the list as after its last unit, then the picture flies in
        {5, false, true},  // no such level: every build placeholder drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(window());  // a clean one
        InsetInfoRecord info = request(c.level);
        const GFX before = *g;
        kvs::clearInsetCalls();
        geRenderBuildInsetLevel(g, g->shell, &info, &source, nullptr, 1);
        EXPECT_TRUE(sameContext(before));
        EXPECT_EQ(kvs::countInsetCalls("KvCreateBackUpPixmap"), c.flies ? 1u : 0u);
        EXPECT_EQ(kvs::countInsetCalls("KvAnimateObject"), c.flies ? 1u : 0u);
        if (c.flies) {
            EXPECT_EQ(kvs::lastInsetCallOf<kvs::KvAnimateObjectCall>()->style,
                      3);  // the request's transition
        }
        EXPECT_EQ(redIn(1000, 3000, 3000, 4000) > 100, c.pictured);
    }
}

TEST_F(BuildSlide, ARequestWithBuildLevelTwoGoesToTheBuildRenderer) {
    if (!window()) GTEST_SKIP() << "no X server";
    InsetUnits units{1000, 1000, 0, nullptr};
    DataPtr object = grMakeObjData(g, &units, &source);
    for (int level : {2, 0}) {
        InsetInfoRecord r = request(level);
        r.presence = KV_IP_DEST_X * 0xf | KV_IP_CLIP_X * 0xf | KV_IP_X_ZOOM | KV_IP_Y_ZOOM |
                     KV_IP_SCALE_MODE | KV_IP_DIRECT_RENDER;
        DataPtr info = KvMakeInsetData(&r);
        const GFX before = *g;
        kvs::clearInsetCalls();
        EXPECT_EQ(grRenderAssociatedGraphic(g->shell, info, nullptr, object), 0);
        EXPECT_TRUE(sameContext(before)) << level;
        // Only the build renderer backs up the screen for a fly-in.
        EXPECT_EQ(kvs::countInsetCalls("KvCreateBackUpPixmap"), level == 2 ? 1u : 0u) << level;
        KvFreeData(info);
    }
    KvFreeData(object);
}

TEST_F(BuildSlide, NoBackupMeansNoDrawingUnlessAnimating) {
    if (!window()) GTEST_SKIP() << "no X server";
    for (int animate : {0, 1}) {
        ASSERT_TRUE(window());
        InsetInfoRecord info = request(4);
        kvs::failMap("backup");
        kvs::clearInsetCalls();
        geRenderBuildInsetLevel(g, g->shell, &info, &source, nullptr, animate);
        EXPECT_EQ(kvs::countInsetCalls("KvAnimateObject"), 0u);
        EXPECT_EQ(redIn(1000, 3000, 3000, 4000) > 100, animate == 1) << animate;
    }
}

}  // namespace
