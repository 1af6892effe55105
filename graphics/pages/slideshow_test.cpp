// A three-slide presentation with a master and a colour scheme, each slide drawn on the X server
// and held to its reference, testdata/reference/slide-N.png: the placeholders show their prompts
// through the text engine, in the scheme's colours, on the scheme's background, under the
// master's own things.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/docs_testing.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/pathattr.h"
#include "core/pictures_testing.h"
#include "core/things.h"
#include "core/viewport.h"
#include "core/window_testing.h"
#include "kv/masters.h"
#include "kv/toolkit.h"
#include "kvs_drawing.h"
#include "pages/converter_testing.h"
#include "pages/pages.h"
#include "pages/templates.h"
#include "render/render.h"

namespace {

enum : uint32_t {
    BLUE = 0x0000ffu,
    YELLOW = 0xffff00u,
    GREEN = 0x00ff00u,
    RED = 0xff0000u,
    WHITE = 0xffffffu
};

struct Slideshow : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
        for (const char* f : {"Helvetica", "Times"}) GetFontIndex(g, f);
        g->newAttr.fontIndex = GetFontIndex(g, "Helvetica");
        g->newAttr.fontSize = 280000;
        gAppendPage(g);
        gAppendPage(g);
        g->docKind = DOC_PRESENTATION;
        ASSERT_EQ(grCreateTemplate(g), 0);
        tm = g->tmpl;
        ASSERT_NE(tm, nullptr);
    }
    // A colour of map 0 by its inks.
    int colour(int c, int m, int y, int k) {
        Cmap& map = g->cmaps[0];
        for (int i = 0; i < map.count; ++i) {
            const CmapEntry& e = map.entries[i];
            if (!e.transparent && e.cyan == c && e.magenta == m && e.yellow == y && e.black == k) return i;
        }
        map.entries = static_cast<CmapEntry*>(regloc(g, map.entries, sizeof(CmapEntry) * (map.count + 1)));
        CmapEntry& e = map.entries[map.count];
        std::memset(&e, 0, sizeof e);
        e.cyan = static_cast<uint8_t>(c);
        e.magenta = static_cast<uint8_t>(m);
        e.yellow = static_cast<uint8_t>(y);
        e.black = static_cast<uint8_t>(k);
        e.name = geDupStr(g, "");
        return map.count++;
    }
    // The window over the whole page at 100 %, unmapped.
    bool window() {
        if (!kvs::xAvailable()) return false;
        const PrintInfo& p = g->print;
        const int w = p.pageWidth + 2 * 250, h = p.pageHeight + 2 * 250;
        if (openUnmappedWindow(g, w, h, "slides") != 0) return false;
        g->winRect = GRect{0, 0, w, h};
        g->visRect = g->clipRect = g->docWinRect = g->winRect;
        view();
        return true;
    }
    // The page at 100 %, a quarter inch inside the window's corner (going to a page scrolls).
    void view() {
        g->zoomX = g->zoomY = 1000;
        g->scrollX = g->print.pageLeft - 250;
        g->scrollY = g->print.pageTop - 250;
    }
    // Reads the window's pixels back once a slide is drawn.
    void snap() {
        image = kvs::windowImage(g->shell);
        kvs::windowPixels(g->shell, &width, &height);
    }
    uint32_t pixel(int px, int py) const {
        if (px < 0 || py < 0 || px >= width || py >= height) return 0xff000000u;
        return image[static_cast<size_t>(py) * width + px];
    }
    // The pixel at a point of the page.
    uint32_t at(int x, int y) {
        GRect r{x, y, x, y};
        vectToVp(g, &r, 0);
        return pixel(kvs::unitsToPixelsX(r.x0), kvs::unitsToPixelsY(r.y0));
    }
    // Pixels of one colour inside an area of the page.
    int count(const GRect& area, uint32_t rgb) {
        GRect r = area;
        vectToVp(g, &r, 0);
        int n = 0;
        for (int y = kvs::unitsToPixelsY(r.y0); y <= kvs::unitsToPixelsY(r.y1); ++y)
            for (int x = kvs::unitsToPixelsX(r.x0); x <= kvs::unitsToPixelsX(r.x1); ++x)
                if (pixel(x, y) == rgb) ++n;
        return n;
    }
    const PlaceholderData* placeholder(int pageIndex, int i) const {
        const auto* d = tData<GroupData>(&g->pages[pageIndex].root);
        return d && i < d->nitems ? tData<PlaceholderData>(d->items[i]) : nullptr;
    }
    Template* tm = nullptr;
    std::vector<uint32_t> image;
    int width = 0, height = 0;
};

TEST_F(Slideshow, EachSlideRendersItsPromptsAndBackgroundInTheSchemeColours) {
    if (!window()) GTEST_SKIP() << "no X server";
    // The scheme: titles yellow, body text green, lines white, fills red, on blue.
    const int blue = colour(255, 255, 0, 0), yellow = colour(0, 0, 255, 0), green = colour(255, 0, 255, 0),
              red = colour(0, 255, 255, 0), white = colour(0, 0, 0, 0);
    const ColorScheme old = tm->slideMaster.scheme;
    ColorScheme& s = tm->slideMaster.scheme;
    s.slots[0] = yellow;  // Color01
    s.slots[2] = green;   // Color02
    s.slots[4] = white;   // Color03
    s.slots[6] = red;     // Color04
    s.bgFillIndex = 1000;
    s.bgFillStyle = 5;
    s.color05 = s.color10 = blue;
    checkTemplateAttrs(g, &old);
    // The master's own thing: a footer band along the foot of every slide, in the scheme's fill
    // colour. The list area runs down to the slide area's foot, 250 inside the printable area, so
    // the band sits in that border, where no layout's frame reaches.
    const GRect& list = tm->listRect;
    thing* band = makeThing(g, RECT, &g->newAttr);
    const GRect bandBox{list.x0, list.y1 + 50, list.x1, list.y1 + 200};
    onePath(g, band,
            {{bandBox.x0, bandBox.y0},
             {bandBox.x1, bandBox.y0},
             {bandBox.x1, bandBox.y1},
             {bandBox.x0, bandBox.y1},
             {bandBox.x0, bandBox.y0}});
    band->flags |= SCHEMECOLOR;
    band->attr.mask0 |= A0_FILL_INDEX | A0_FILL_STYLE | A0_FILL_FG | A0_LINE_FILL_FG;
    band->attr.fillIndex = 1000;
    band->attr.fillStyle = 5;
    tAddToGroup(g, &tm->slideMaster.root, band, -1);
    calcExtents(g, band);
    calcExtents(g, &tm->slideMaster.root);
    tApplyColorScheme(g, band);
    grSetTemplatePages(g, tm);
    EXPECT_EQ(band->attr.fillFg, red);
    // The third slide: two columns, a list beside a chart.
    g->pages[2].layout = 2;
    g->pages[2].slotKinds[1] = 4;
    grCreateTemplateMasters(g, 2, 1, 1);
    ASSERT_NE(placeholder(2, 2), nullptr);
    ASSERT_EQ(placeholder(2, 2)->kind, 4);

    for (int i = 0; i < 3; ++i) {
        gSetPage(g, i);
        view();
        drawScreen(g);
        expectPicture(g->shell, "pages", "slide-" + std::to_string(i + 1) + ".png");
        snap();
        const PlaceholderData* title = placeholder(i, 0);
        const PlaceholderData* body = placeholder(i, 1);
        ASSERT_NE(title, nullptr);
        ASSERT_NE(body, nullptr);
        // The background, between the title and the list.
        EXPECT_EQ(at(list.x0 + 10, list.y0 - 125), BLUE) << i;
        EXPECT_EQ(at((list.x0 + list.x1) / 2, bandBox.y0 + 75), RED) << i;
        // Outside the printable area the page stays white.
        EXPECT_EQ(at(g->print.pageLeft + 20, g->print.pageTop + 20), WHITE) << i;
        // The title prompt in Color01 inside the title area; nothing of the body's colour there.
        EXPECT_GT(count(title->prect, YELLOW), 40) << i;
        EXPECT_EQ(count(title->prect, GREEN), 0) << i;
        // The body: the title page's second text is titled text; a list is body text.
        const GRect above{body->prect.x0, body->prect.y0, body->prect.x1, bandBox.y0 - 1};
        EXPECT_GT(count(above, body->kind == 2 ? GREEN : YELLOW), 40) << i;
        // The placeholder's frame in the scheme's line colour; every frame ends above the footer.
        EXPECT_EQ(at(title->prect.x0, (title->prect.y0 + title->prect.y1) / 2), WHITE) << i;
        for (int k = 1; placeholder(i, k); ++k)
            EXPECT_LT(placeholder(i, k)->prect.y1, bandBox.y0) << i << " " << k;
    }
    // The chart prompt sits in its own column, in the title text colour.
    const GRect chart = placeholder(2, 2)->prect;
    EXPECT_GT(count(GRect{chart.x0, chart.y0, chart.x1, bandBox.y0 - 1}, YELLOW), 40);
}

}  // namespace
