// The title, subtitle and footer boxes: placed by alignment and offsets against the measured
// boxes of the text engine, stored in their slots, and the room they take at the next fit.
#include <gtest/gtest.h>

#include "chart/layout/chartextent.h"
#include "core/chart_testing.h"
#include "pages/text_testing.h"

namespace {

using charttest::chartGroup;
using charttest::slotChart;

// Lays out titles, subtitles and footers with createChartTitles on charts of known rectangles and
// checks the boxes left in the chart group. chart() has to run first in a test: it builds the
// chart and sets group, which slot() then reads to find a box by its kind, null if none was
// stored. Expected positions are worked out from the rectangles and font sizes, while text heights
// come from the built boxes themselves.
class ChartTitles : public TextDoc {
protected:
    // Frame 8000 by 6000, margins 250, 300, 250, 200, body inset within the layout.
    BgChart* chart() {
        BgChart* c = slotChart(gfx, BG_CHART_CAT_VAL, 0, 0, 0, 0);
        // Corners are inclusive, so 0 to 7999 is 8000 wide; the layout is the frame less the
        // margins, 7999 - 250 = 7749 and 5999 - 200 = 5799.
        const int32_t frame[4] = {0, 0, 7999, 5999}, margins[4] = {250, 300, 250, 200},
                      layout[4] = {250, 300, 7749, 5799}, body[4] = {1000, 1000, 6999, 4999};
        std::copy(frame, frame + 4, c->frameRect);
        std::copy(margins, margins + 4, c->margins);
        std::copy(layout, layout + 4, c->layoutRect);
        std::copy(body, body + 4, c->bodyRect);
        for (Attr* a : {&c->titleAttr, &c->subtitleAttr, &c->footerAttr}) *a = gfx->newAttr;
        // Divided by 1440 and truncated, the three sizes give 125, 97 and 69 dots, from which the
        // expected positions are built.
        c->titleAttr.fontSize = 180000;
        c->subtitleAttr.fontSize = 140000;
        c->footerAttr.fontSize = 100000;
        // The index is that of the newest chart. A further call to chart() replaces group, so
        // slot() then looks at the new chart's boxes.
        group = chartGroup(gfx, c, gfx->ncharts - 1);
        return c;
    }
    thing* slot(BgChart* c, int kind) {
        return static_cast<GroupData*>(group->data)->items[ch_new_pos(gfx, c, kind, 0)];
    }
    static int height(const thing* t) { return t->box.y1 - t->box.y0; }
    static void align(BgChart* c, int shift, int a) {
        // Both old bits are cleared before the new code goes in; a must be 0 to 3, or it would
        // spill into neighbouring flags.
        c->flags = (c->flags & ~(3u << shift)) | (static_cast<uint32_t>(a) << shift);
    }
    thing* group = nullptr;
};

TEST_F(ChartTitles, TitleAlignments) {
    for (int a = 0; a < 4; ++a) {
        SCOPED_TRACE(a);
        BgChart* c = chart();
        c->title = charttest::text(gfx, "Quarterly sales");
        align(c, CHART_TITLE_ALIGN_SHIFT, a);
        createChartTitles(gfx, c);
        thing* t = slot(c, CHPOS_TITLE);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->type, TEXTBOX);
        // The mask takes in the other two kind bits, so a title also marked as subtitle or footer
        // fails.
        EXPECT_EQ(t->flags & (CHARTPART | CHTITLE | CHSUBTITLE | CHFOOTER), uint32_t(CHARTPART | CHTITLE));
        EXPECT_GT(t->box.x1, t->box.x0);
        EXPECT_EQ(t->box.y0, 300 + 125);  // half its height below the top margin
        switch (a) {
            case 1:  // centred on the layout
                EXPECT_NEAR((t->box.x0 + t->box.x1) / 2.0, 3999, 1);
                break;
            case 2:  // ending at the body's right edge
                EXPECT_EQ(t->box.x1, 6999);
                break;
            default:  // 0, and 3 alike: starting at the frame's left edge
                EXPECT_EQ(t->box.x0, 0);
        }
        EXPECT_EQ(slot(c, CHPOS_SUBTITLE), nullptr);
        EXPECT_EQ(slot(c, CHPOS_FOOTER), nullptr);
    }
}

TEST_F(ChartTitles, TheSubtitleStartsUnderTheTitleWithoutItsOffset) {
    BgChart* c = chart();
    c->title = charttest::text(gfx, "Quarterly sales");
    c->subtitle = charttest::text(gfx, "1996");
    c->titleOffsetX = 50;
    c->titleOffsetY = 70;
    c->subtitleOffsetX = -20;
    align(c, CHART_SUBTITLE_ALIGN_SHIFT, 2);
    createChartTitles(gfx, c);
    thing* t = slot(c, CHPOS_TITLE);
    thing* s = slot(c, CHPOS_SUBTITLE);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(t->box.x0, 50);
    EXPECT_EQ(t->box.y0, 300 + 125 + 70);
    // Without its offset the title's top would be 300 + 125, and the subtitle follows from there:
    // the offset of 70 does not push it down.
    EXPECT_EQ(s->box.y0, 300 + height(t) + 125 + 97);  // trunc(140000 / 1440)
    EXPECT_EQ(s->box.x1, 6999 - 20);
    EXPECT_EQ(s->flags & (CHARTPART | CHTITLE | CHSUBTITLE), uint32_t(CHARTPART | CHSUBTITLE));
    // An empty title is none: the subtitle starts at the top margin.
    c = chart();
    c->title = charttest::text(gfx, "");
    c->subtitle = charttest::text(gfx, "1996");
    createChartTitles(gfx, c);
    EXPECT_EQ(slot(c, CHPOS_TITLE), nullptr);
    ASSERT_NE(slot(c, CHPOS_SUBTITLE), nullptr);
    EXPECT_EQ(slot(c, CHPOS_SUBTITLE)->box.y0, 300 + 97);
}

TEST_F(ChartTitles, TheFooterSitsHalfItsHeightAboveTheFrameBottom) {
    struct Case {
        int align;
        int32_t dx, dy;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 30, -40}};
    // The case with code 3 also carries offsets: it must start at the body's left edge as 0 does,
    // moved by 30.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.align);
        BgChart* c = chart();
        c->footer = charttest::text(gfx, "Source: annual report");
        c->footerOffsetX = k.dx;
        c->footerOffsetY = k.dy;
        align(c, CHART_FOOTER_ALIGN_SHIFT, k.align);
        createChartTitles(gfx, c);
        thing* f = slot(c, CHPOS_FOOTER);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->flags & (CHARTPART | CHFOOTER), uint32_t(CHARTPART | CHFOOTER));
        // Without an offset the bottom is 5929; with -40 it is 5889, so a negative offset moves
        // the box up.
        EXPECT_EQ(f->box.y1, 5999 - 70 + k.dy);  // trunc(100000 / 1440) = 69, and the edge itself
        if (k.align == 1)
            EXPECT_NEAR((f->box.x0 + f->box.x1) / 2.0, 3999, 1);  // centred on the body
        else if (k.align == 2)
            EXPECT_EQ(f->box.x1, 6999);
        else
            EXPECT_EQ(f->box.x0, 1000 + k.dx);  // at the body's left edge
    }
}

TEST_F(ChartTitles, ABodyWithoutWidthStillGivesTheTextALine) {
    BgChart* c = chart();
    const int32_t body[4] = {5000, 1000, 4000, 4000};  // bands wider than the layout
    // Right less left plus one is 4000 - 5000 + 1 = -999; the text width is held at 1 instead.
    std::copy(body, body + 4, c->bodyRect);
    c->title = charttest::text(gfx, "Quarterly sales");
    createChartTitles(gfx, c);
    thing* t = slot(c, CHPOS_TITLE);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(static_cast<TextBoxData*>(t->data)->width, 1);
    EXPECT_EQ(chart_has_room_for_body(gfx, c), 0);
}

TEST_F(ChartTitles, ASecondFitTakesTheRoomOfTheBuiltBoxes) {
    BgChart* c = chart();
    c->flags |= CHART_EXPAND_FOR_TITLE | CHART_EXPAND_FOR_SUBTITLE | CHART_EXPAND_FOR_FOOTER;
    c->title = charttest::text(gfx, "Quarterly sales");
    c->subtitle = charttest::text(gfx, "1996");
    c->footer = charttest::text(gfx, "Source: annual report");
    const int32_t frame[4] = {0, 0, 7999, 5999};
    std::copy(frame, frame + 4, c->layoutRect);
    adjustChartExtent(gfx, c);
    // Before the boxes: 375 + (97 + 194) + 97 at the top, 4 * 69 at the bottom.
    EXPECT_EQ(c->layoutRect[1], 300 + 763);
    EXPECT_EQ(c->layoutRect[3], 5799 - 276);
    createChartTitles(gfx, c);
    thing* t = slot(c, CHPOS_TITLE);
    thing* s = slot(c, CHPOS_SUBTITLE);
    thing* f = slot(c, CHPOS_FOOTER);
    ASSERT_TRUE(t && s && f);
    adjustChartExtent(gfx, c);
    // The first fit counted 250 (2 * 125) for the title and 194 (2 * 97) for the subtitle; the
    // measured heights now replace these two amounts and the rest of the 763 stays.
    EXPECT_EQ(c->layoutRect[1], 300 + 763 + (height(t) - 250) + (height(s) - 194));
    // The footer keeps its 276 and adds its measured height plus 138, which is 2 * 69.
    EXPECT_EQ(c->layoutRect[3], 5799 - 276 - (height(f) + 138));
    EXPECT_EQ(c->bodyRect[1], c->layoutRect[1]);
    EXPECT_EQ(c->bodyRect[3], c->layoutRect[3]);
    EXPECT_GT(c->bodyRect[1], s->box.y1);
    EXPECT_LT(c->bodyRect[3], f->box.y0);
}

TEST_F(ChartTitles, WithoutAChartGroupNothingIsKept) {
    BgChart* c = chart();
    // This cuts the chart's own link, while the group member still holds the group built by
    // chart(), so slot() can show that no title was stored there.
    c->thing = nullptr;
    c->title = charttest::text(gfx, "Quarterly sales");
    c->footer = charttest::text(gfx, "Source");
    createChartTitles(gfx, c);  // the boxes have no slot to go to, and go
    EXPECT_EQ(slot(c, CHPOS_TITLE), nullptr);
}

}  // namespace
