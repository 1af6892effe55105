/*
 * Prints a presentation's outline while the slide view is active and checks both the context and
 * the paper. The fixture gives the page and outline settings letter paper; the test builds two
 * slides, colours their texts red and prints through GEPrintDoc. It then compares the view, marks
 * and flags with values saved before the call, and scans the rasterised sheet pixel by pixel for
 * colour, line count and right edge.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/colormaps.h"
#include "core/printset.h"
#include "kvs_drawing.h"
#include "pages/outline_testing.h"
#include "pages/print_testing.h"

namespace {

struct OutlinePrint : Outline {
    void SetUp() override {
        Outline::SetUp();
        // Must run before the letter calls, since outlinePrint is dereferenced there; a failed
        // assertion here also keeps the test body from running.
        grInitPresentationPrint(g, 0, 0, 0);
        ASSERT_NE(g->outlinePrint, nullptr);
        PrintDoc::letter(&g->print);
        PrintDoc::letter(g->outlinePrint);
    }
    void TearDown() override {
        TmAmSE = 0;
        Outline::TearDown();
    }
};

TEST_F(OutlinePrint, FromTheSlideViewTheTextIsWrappedBlackAndTheViewStays) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    const std::string longLine =
        "A paragraph of the body far longer than one line of the sheet, so that the outline must wrap it "
        "at the printable width of the paper to show all of it";
    build({{"First slide", {longLine, "Second point"}}, {"Another title", {"Its only point"}}});
    g->viewMode = g->loadedView = VIEW_SLIDES;
    // Every text of the slides in red.
    const int red = getColormapEntryByName(g, 0, "Red");
    for (int j = 0; j < g->pageCount; ++j) {
        auto* gd = static_cast<GroupData*>(g->pages[j].root.data);
        for (int i = 0; gd && i < gd->nitems; ++i) {
            auto* ph = static_cast<PlaceholderData*>(gd->items[i]->data);
            auto* box = ph->content ? static_cast<TextBoxData*>(ph->content->data) : nullptr;
            // A placeholder without content leaves box null, which ends this loop at once.
            for (int k = 0; box && k < box->nitems; ++k) box->items[k]->attr.fillFg = red;
        }
    }
    const uint32_t state = g->stateFlags, options = g->optionFlags;
    const int marks = g->markCount;
    char e1[GE_PRINT_BUFFER] = "", e2[GE_PRINT_BUFFER] = "";
    ASSERT_EQ(GEPrintDoc(g, "lp", 1, "outline", nullptr, 1, 0, 1, 0, 0, nullptr, print_outline, e1, e2), 0)
        << e1 << ":" << e2;
    ASSERT_EQ(kvs::printSheets().size(), 1u);
    EXPECT_EQ(g->viewMode, VIEW_SLIDES);
    EXPECT_EQ(g->loadedView, VIEW_SLIDES);
    EXPECT_EQ(g->markCount, marks);
    EXPECT_EQ(g->activeText, nullptr);
    EXPECT_EQ(g->stateFlags, state);
    EXPECT_EQ(g->optionFlags, options);

    PrintDoc::Raster r = PrintDoc::rasteriseIn(dir, kvs::lastPrintFile(), 1);
    ASSERT_EQ(r.w, 638);
    // Lines of ink, every one black, none past the right margin: two titles, two points and the
    // long paragraph on more than one line.
    int lines = 0, coloured = 0, right = 0;
    bool inLine = false;
    for (int y = 0; y < r.h; ++y) {
        bool ink = false;
        for (int x = 0; x < r.w; ++x) {
            const uint32_t c = r.px[static_cast<size_t>(y) * r.w + x];
            const int R = c >> 16 & 0xff, G = c >> 8 & 0xff, B = c & 0xff;
            // Black text smoothed to grey keeps its three channels equal, so only a surviving hue
            // counts.
            if (R != G || G != B) ++coloured;
            if (PrintDoc::dark(c)) {
                ink = true;
                // Pixels become thousandths of an inch at 75 an inch: column 600 gives 8000, the
                // limit checked below, and 601 gives 8013.
                right = std::max(right, x * 1000 / 75);
            }
        }
        // Counts only the step from a blank row to an inked one, so rows blank, ink, ink, blank,
        // ink make two lines.
        lines += ink && !inLine ? 1 : 0;
        inLine = ink;
    }
    EXPECT_EQ(coloured, 0);
    EXPECT_GE(lines, 6);
    EXPECT_GT(right, 6000);  // wrapped at the printable width, not narrower
    EXPECT_LE(right, 8000);
}

}  // namespace
