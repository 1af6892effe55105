// Sample pages drawn on the X server and held to their references in testdata/reference/:
// markers.png (every marker and arrowhead kind), fills.png (every fill style and built-in
// pattern) and shadows.png (drop shadows and embossing). Each is also checked at sample pixels.
#include "core/pictures_testing.h"
#include "core/window_testing.h"
#include "render/areafills.h"
#include "render/drawing_testing.h"
#include "render/redraw.h"

namespace {

class Pictures : public DrawDoc {
protected:
    // A page of 8000 by 6000 window units: 600 by 450 pixels.
    bool page(const char* title) {
        if (!kvs::xAvailable()) return false;
        if (openUnmappedWindow(gfx, 8000, 6000, title) != 0) return false;
        gfx->winRect = gfx->visRect = gfx->clipRect = GRect{0, 0, 8000, 6000};
        return true;
    }
    void write(const char* name) { expectPicture(gfx->shell, "render", name); }
    thing* line(int type, std::initializer_list<GPoint> pts, int weight) {
        thing* l = add(withPath(type, pts));
        solid(l, C_RED);
        l->attr.fillIndex = l->attr.fillStyle = 0;
        l->attr.lineWeight = weight;
        l->attr.mask0 |= A0_FIRST_SYMBOL | A0_FINAL_SYMBOL | A0_JOIN_SYMBOL;
        return l;
    }
};

TEST_F(Pictures, MarkersAndArrowheads) {
    if (!page("markers")) GTEST_SKIP() << "no X server";
    for (int k = 1; k <= 13; ++k) {  // a zigzag a row, with its marker kind at every point
        const int y = 300 + 420 * (k - 1);
        thing* l = line(POLY, {{300, y + 200}, {1300, y}, {2300, y + 200}, {3300, y}}, 40);
        l->attr.joinSymbol = k;
    }
    for (int k = 1; k <= 12; ++k) {  // both ends of a line with arrowhead kind k
        const int y = 300 + 460 * (k - 1);
        thing* l = line(LINE, {{4400, y}, {7600, y + 150}}, 40);
        l->attr.firstSymbol = l->attr.finalSymbol = k;
    }
    drawScreen(gfx);
    write("markers.png");
    // Marker kind 1 (a square) on the first point of the first row; a solid head at line 1's end.
    EXPECT_EQ(at(300, 500), 0xff0000u);
    EXPECT_EQ(at(7560, 445), 0x000000u);
    EXPECT_EQ(at(3800, 3000), 0xffffffu);
}

TEST_F(Pictures, FillStylesAndPatterns) {
    if (!page("fills")) GTEST_SKIP() << "no X server";
    for (int p = 0; p < 26; ++p) {  // built-in patterns 0 .. 25 (fill index p + 1)
        const int x = 200 + 950 * (p % 8), y = 200 + 950 * (p / 8);
        thing* r = add(boxThing(RECT, x, y, x + 800, y + 800));
        solid(r, C_BLUE);
        r->attr.fillStyle = 0;
        r->attr.fillIndex = p + 1;
    }
    const int styles[][2] = {{5, 250}, {5, 500}, {5, 750}, {2, 0}, {3, 0}, {4, 0}};  // tints, gradients
    for (int i = 0; i < 6; ++i) {
        const int x = 200 + 950 * (2 + i), y = 200 + 950 * 3;
        thing* r = add(boxThing(RECT, x, y, x + 800, y + 800));
        solid(r, C_RED);
        r->attr.fillStyle = styles[i][0];
        r->attr.fillIndex = styles[i][1];
    }
    drawScreen(gfx);
    // The toolkit's own fills: the grey stipple over a protected area, the desk, a pattern.
    const GRect grey{200, 4200, 1800, 5800};
    grFillGreyArea(gfx, &grey);
    gfx->drawAttr.fillFg = C_BLUE;
    gfx->drawAttr.fillBg = C_WHITE;
    const GRect desk{2000, 4900, 4900, 5800}, hatch{5100, 4900, 7800, 5800};
    geFillArea(gfx, 0, &desk, 14, 0, 0);
    geFillArea(gfx, 3, &hatch, 9, 0, 0);
    write("fills.png");
    EXPECT_EQ(at(600, 600), 0x0000ffu);                                           // pattern 0: solid
    EXPECT_NE(at(2300, 3450), 0xffffffu);                                         // a 25 % tint
    EXPECT_EQ(at(2300, 5500) == 0xffffffu || at(2300, 5500) == 0xc0c0c0u, true);  // the desk
}

TEST_F(Pictures, ShadowsAndEmboss) {
    if (!page("shadows")) GTEST_SKIP() << "no X server";
    const int kinds[4] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        thing* r = add(boxThing(RECT, 400 + 1900 * i, 600, 1800 + 1900 * i, 2000));
        solid(r, C_RED);
        // Embosses in black, whose washed-out form is a grey.
        shadow(r, kinds[i], kinds[i] >= 3 ? C_BLACK : C_BLUE, 200, 200);
    }
    thing* e = add(boxThing(ELL, 400, 3000, 2200, 4600));
    static_cast<EllData*>(e->data)->end = 3600;
    solid(e, C_RED);
    shadow(e, 1, C_BLACK, 250, 250);
    thing* p = add(withPath(POLY, {{2800, 3000}, {4400, 4600}, {5200, 3000}}));
    solid(p, C_WHITE);
    p->attr.fillIndex = p->attr.fillStyle = 0;
    p->attr.lineWeight = 60;
    shadow(p, 2, C_BLUE, 200, 200);
    thing* g = makeThing(gfx, GROUP, nullptr);
    for (int i = 0; i < 2; ++i) {
        thing* c = boxThing(RECT, 5800 + 1000 * i, 3000 + 800 * i, 6600 + 1000 * i, 3800 + 800 * i);
        solid(c, C_RED);
        shadow(c, 0, C_BLACK, 150, 150);
        calcExtents(gfx, c);
        tAddToGroup(gfx, g, c, -1);
    }
    shadow(g, 2, C_BLACK, 150, 150);
    add(g);
    drawScreen(gfx);
    write("shadows.png");
    EXPECT_EQ(at(1100, 1300), 0xff0000u);  // the thing over its shadow
    EXPECT_EQ(at(1900, 2100), 0x0000ffu);  // the shadow at +dx, +dy
    EXPECT_EQ(at(5500, 2100), 0x000000u);
    EXPECT_EQ(at(350, 550), 0xffffffu);  // a drop shadow has no highlight
    const uint32_t hi = at(4200, 500);   // the emboss highlight at -dx, -dy
    EXPECT_NE(hi, 0xffffffu);
    EXPECT_NE(hi, 0x000000u);
    EXPECT_EQ(at(6700, 3850), 0x000000u);  // the group gives its first child a shadow
}

}  // namespace
