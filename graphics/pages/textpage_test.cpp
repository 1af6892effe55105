// A page of text drawn through the renderer on the X server and held to its reference,
// testdata/reference/text-page.png.
#include <gtest/gtest.h>

#include <set>

#include "core/groups.h"
#include "core/pictures_testing.h"
#include "core/window_testing.h"
#include "kv/toolkit.h"
#include "kvs_drawing.h"
#include "pages/text_testing.h"
#include "render/redraw.h"

namespace {

class TextPage : public TextDoc {
protected:
    void SetUp() override {
        TextDoc::SetUp();
        gfx->winRect = GRect{0, 0, 8000, 6000};
        gfx->visRect = gfx->clipRect = gfx->winRect;
    }
    bool window() {
        if (!kvs::xAvailable()) return false;
        return openUnmappedWindow(gfx, 8000, 6000, "text page") == 0;
    }
    // A box of one run in the given face, size, weight and alignment, measured and painted.
    thing* put(const std::string& s, int x, int y, int face, int size, int bold = 0, int italic = 0,
               int align = 0, int wrap = 0) {
        thing* box = boxOf({s}, x, y);
        for (Attr* a : {&box->attr, &text(box, 0)->attr}) {
            a->fontIndex = face;
            a->fontSize = size;
            a->bold = bold;
            a->italic = italic;
            a->hAlign = align;
        }
        static_cast<TextBoxData*>(box->data)->width = wrap;
        instantiate(box);
        return box;
    }
    void instantiate(thing* box) {
        TextEdit te;
        gInstantiateTxt(gfx, box, &te, 1, 0, 1);
        dkvtext(&te);
        tAddToPaintList(gfx, box, -1, 0);
    }
    // Columns of ink in the rectangle of pixels.
    int inkLeft(int x0, int y0, int x1, int y1, bool right) {
        int best = right ? -1 : 1 << 30;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (kvs::pixelAt(gfx->shell, x, y) != 0xFFFFFFu)
                    best = right ? std::max(best, x) : std::min(best, x);
        return best;
    }
};

}  // namespace

TEST_F(TextPage, APageOfTextRendersToAReadablePng) {
    if (!window()) GTEST_SKIP() << "no X server";
    const int helv = GetFontIndex(gfx, "Helvetica"), times = GetFontIndex(gfx, "Times"),
              courier = GetFontIndex(gfx, "Courier");
    thing* title = put("A page of text", 400, 500, helv, 240000, 1);
    put("Times at twelve points, plain and simple.", 400, 1000, times, 120000);
    put("Courier, bold and italic", 400, 1400, courier, 140000, 1, 1);
    put("Centred in a field four inches wide", 400, 1900, helv, 120000, 0, 0, 1, 4000);
    put("Right-aligned in the same width", 400, 2300, times, 120000, 0, 1, 2, 4000);
    put("A long paragraph that wraps at blanks inside a field of three inches, line after line.", 400, 2800,
        times, 120000, 0, 0, 0, 3000);
    // A bulleted list: three paragraphs with bullets.
    thing* list = boxOf({"First point\nSecond point\nThird point"}, 5000, 1000);
    for (Attr* a : {&list->attr, &text(list, 0)->attr}) {
        a->fontIndex = helv;
        a->fontSize = 140000;
        a->bullet = 1;
        a->bulletChar = 'o';
        a->leftIndent2 = 250;
        a->paraLineSpace = 250;
    }
    instantiate(list);
    // A turned one.
    thing* turned = boxOf({"Turned ninety"}, 7300, 3300);
    for (Attr* a : {&turned->attr, &text(turned, 0)->attr}) {
        a->fontIndex = helv;
        a->fontSize = 180000;
        a->fieldAngle = 900000;
    }
    instantiate(turned);
    // The page's border and margins lie outside the window, clear of the ink measured below.
    gfx->print.pageLeft = gfx->print.pageTop = -1000;
    gfx->print.pageWidth = gfx->print.pageHeight = 20000;
    gfx->print.leftMargin = gfx->print.topMargin = gfx->print.rightMargin = gfx->print.bottomMargin = 0;
    drawScreen(gfx);
    kvs::xSync();
    expectPicture(gfx->shell, "pages", "text-page.png");

    // Measured widths match the ink: the title's ink lies inside its measured box.
    const int x0 = kvs::unitsToPixelsX(title->box.x0), x1 = kvs::unitsToPixelsX(title->box.x1);
    const int y0 = kvs::unitsToPixelsY(title->box.y0), y1 = kvs::unitsToPixelsY(title->box.y1);
    const int left = inkLeft(x0 - 10, y0, x1 + 10, y1, false),
              right = inkLeft(x0 - 10, y0, x1 + 10, y1, true);
    ASSERT_GE(right, 0) << "no ink";
    EXPECT_GE(left, x0 - 1);
    EXPECT_LE(left - x0, 3);
    EXPECT_LE(right, x1 + 1);
    EXPECT_LE(x1 - right, 4);
    // The bullets are drawn left of the list's text.
    const int lx = kvs::unitsToPixelsX(list->box.x0), ly = kvs::unitsToPixelsY(list->box.y0);
    EXPECT_GE(inkLeft(lx, ly, lx + 12, ly + 20, true), 0);
    // The turned box is tall and narrow, with ink in it.
    EXPECT_GT(turned->box.y1 - turned->box.y0, 3 * (turned->box.x1 - turned->box.x0));
    const int tx0 = kvs::unitsToPixelsX(turned->box.x0), tx1 = kvs::unitsToPixelsX(turned->box.x1);
    const int ty0 = kvs::unitsToPixelsY(turned->box.y0), ty1 = kvs::unitsToPixelsY(turned->box.y1);
    EXPECT_GE(inkLeft(tx0, ty0, tx1 + 1, ty1 + 1, true), 0);
}

TEST_F(TextPage, AColourBulletTakesTheGivenColourOnlyWhenAsked) {
    if (!window()) GTEST_SKIP() << "no X server";
    TextBullet b{};
    b.kind = 2;
    b.colour = 1;  // black in the default map
    b.scale = 1000;
    b.character = 'o';
    b.gfx = gfx;
    KvtParagraph para{500, &b, nullptr, 0};
    const unsigned char red[8] = {0, 0, 0, 0, 0, 255, 255, 0};  // word, then C, M, Y, K
    auto colours = [&](int x0, int y0) {
        std::set<uint32_t> seen;
        for (int y = y0; y < y0 + 40; ++y)
            for (int x = x0; x < x0 + 40; ++x) seen.insert(kvs::pixelAt(gfx->shell, x, y));
        return seen;
    };
    KvtPoint at{1000, 1000};
    EXPECT_EQ(kvtBulletDraw(&para, red, &at, 1, 0), 0);
    KvtPoint at2{3000, 1000};
    EXPECT_EQ(kvtBulletDraw(&para, red, &at2, 0, 0), 0);
    kvs::xSync();
    EXPECT_TRUE(colours(kvs::unitsToPixelsX(1000), kvs::unitsToPixelsY(1000)).count(0xFF0000u));
    const auto own = colours(kvs::unitsToPixelsX(3000), kvs::unitsToPixelsY(1000));
    EXPECT_TRUE(own.count(0x000000u));
    EXPECT_FALSE(own.count(0xFF0000u));
    // A plain bullet without a colour draws nothing.
    b.kind = 1;
    KvtPoint at3{5000, 1000};
    kvtBulletDraw(&para, nullptr, &at3, 0, 0);
    kvs::xSync();
    EXPECT_EQ(colours(kvs::unitsToPixelsX(5000), kvs::unitsToPixelsY(1000)).size(), 1u);
}
