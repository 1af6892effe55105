#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "core/groups.h"
#include "core/printset.h"
#include "core/toolcodes.h"
#include "core/units.h"
#include "kv/data.h"
#include "msgids.h"
#include "pages/pagelist.h"

namespace {

class PageBuiltins : public HandlerDoc {
protected:
    // n pages made by the add-page builtin, page j (j > 0) holding a rectangle at x = 100 * j
    // (moving between pages drops empty pages at the end).
    void pages(int n) {
        while (gfx->pageCount < n) {
            ASSERT_EQ(run(grAddPage), "");
            const int j = gfx->pageCount - 1;
            addToPage(gfx, &gfx->pages[j], boxThing(RECT, 100 * j, 100, 100 * j + 200, 300), -1);
        }
    }
    // Which page of those made by pages() page j now is: the x of its rectangle / 100, or -1
    // for an empty page.
    int madeAs(int j) {
        const auto* root = tData<GroupData>(&gfx->pages[j].root);
        return root && root->nitems > 0 ? root->items[0]->box.x0 / 100 : -1;
    }
    int number(Handler h) {
        EXPECT_EQ(run(h), "");
        return result ? static_cast<int>(KvIntFromDataPtr(result)) : -99;
    }
    std::vector<double> floats() const {
        std::vector<double> v;
        for (long i = 0; result && KvIsArray(result) && i < KvArraySize(result); ++i)
            v.push_back(KvFloatFromDataPtr(KvArrayElement(result, i)));
        return v;
    }
};

TEST_F(PageBuiltins, DeleteClampsThePageAndKeepsTheOnlyPageSilently) {
    struct Case {
        long page;
        int gone;  // the index of the page that goes
    } cases[] = {{0, 0}, {-4, 0}, {2, 1}, {99, 2}};
    for (const Case& c : cases) {
        pages(3);
        const int before[3] = {madeAs(0), madeAs(1), madeAs(2)};
        EXPECT_EQ(run(grDeletePage, ints({c.page, 1})), "") << c.page;
        ASSERT_EQ(gfx->pageCount, 2) << c.page;
        for (int j = 0, k = 0; j < 3; ++j) {
            if (j != c.gone) {
                EXPECT_EQ(madeAs(k++), before[j]) << c.page;
            }
        }
    }
    while (gfx->pageCount > 1) ASSERT_EQ(run(grDeletePage, ints({1, 1})), "");
    EXPECT_EQ(run(grDeletePage, ints({1, 1})), "");
    EXPECT_EQ(gfx->pageCount, 1);
}

TEST_F(PageBuiltins, ANonEmptyPageNeedsForce) {
    pages(2);
    EXPECT_EQ(run(grDeletePage, ints({2})), std::string(KvS(XLT("Cannot delete non-empty page."))));
    EXPECT_EQ(gfx->pageCount, 2);
    EXPECT_EQ(run(grDeletePage, ints({2, 1})), "");
    EXPECT_EQ(gfx->pageCount, 1);
}

TEST_F(PageBuiltins, PageAndCountAreOneWithoutSeveralPages) {
    pages(3);
    EXPECT_EQ(run(grSetPage, ints({3})), "");
    EXPECT_EQ(number(grGetPage), 3);
    EXPECT_EQ(number(grGetNPages), 3);
    // The slide master view of a presentation, as the presentation-mode builtin opens it.
    EXPECT_EQ(run(grSetPresentationMode, ints({VIEW_SLIDE_MASTER})), "");
    ASSERT_EQ(gfx->docKind, DOC_PRESENTATION);
    ASSERT_EQ(gfx->viewMode, VIEW_SLIDE_MASTER);
    EXPECT_EQ(number(grGetPage), 1);
    EXPECT_EQ(number(grGetNPages), 1);
    const int page = gfx->curPage;
    EXPECT_EQ(run(grSetPage, ints({1})), "");
    EXPECT_EQ(gfx->curPage, page);
}

// The slide sorter has no several pages either, but goes to and inserts the next page all the
// same; come to from a master view, it does so among the slides, not in the master's one page.
TEST_F(PageBuiltins, TheSorterAddsSlidesAlsoAfterAMasterView) {
    pages(3);
    EXPECT_EQ(run(grSetPresentationMode, ints({VIEW_SLIDE_MASTER})), "");
    EXPECT_EQ(run(grSetPresentationMode, ints({VIEW_SORTER})), "");
    ASSERT_EQ(gfx->viewMode, VIEW_SORTER);
    EXPECT_EQ(run(grNextPage, ints({1})), "");
    EXPECT_EQ(gfx->pageCount, 4);
    EXPECT_EQ(run(grSetPresentationMode, ints({VIEW_SLIDE_MASTER})), "");
    EXPECT_EQ(run(grSetPresentationMode, ints({VIEW_SORTER})), "");
    EXPECT_EQ(run(grNextPage), "");  // from the last slide: one more is appended
    EXPECT_EQ(run(grSetPresentationMode, ints({VIEW_SLIDES})), "");
    EXPECT_EQ(number(grGetNPages), 5);
}

TEST_F(PageBuiltins, MovingBetweenPages) {
    pages(3);
    EXPECT_EQ(run(grSetPage, ints({3})), "");
    EXPECT_EQ(gfx->curPage, 2);
    EXPECT_EQ(run(grSetPage), "");
    EXPECT_EQ(gfx->curPage, 0);
    EXPECT_EQ(run(grSetPage, ints({50})), "");
    EXPECT_EQ(gfx->curPage, 2);
    EXPECT_EQ(run(grNextPage), "");  // the last page: one is appended
    EXPECT_EQ(gfx->pageCount, 4);
    EXPECT_EQ(gfx->curPage, 3);
    EXPECT_EQ(run(grPreviousPage), "");
    EXPECT_EQ(gfx->curPage, 2);
    const int n = gfx->pageCount;   // the empty page at the end went when it was left
    EXPECT_EQ(run(grAddPage), "");  // appended, the current page stays
    EXPECT_EQ(gfx->pageCount, n + 1);
    EXPECT_EQ(gfx->curPage, 2);
    addToPage(gfx, &gfx->pages[3], boxThing(RECT, 700, 100, 900, 300), -1);
    const int current = madeAs(2);
    EXPECT_EQ(run(grAddPage, ints({1})), "");  // inserted after the current page
    ASSERT_EQ(gfx->pageCount, n + 2);
    EXPECT_EQ(madeAs(2), current);
    EXPECT_EQ(madeAs(3), -1);
    EXPECT_EQ(madeAs(4), 7);
    EXPECT_EQ(run(grDuplicatePage), "");
    EXPECT_EQ(gfx->pageCount, n + 3);
    // The pixel editor's flag alone (entering it is the pixel builtins' tests' own).
    gfx->modeFlags |= MF_PIXEL_EDIT;
    EXPECT_EQ(run(grDuplicatePage), "");
    EXPECT_EQ(run(grAddPage), "");
    EXPECT_EQ(gfx->pageCount, n + 3);
    gfx->modeFlags &= ~MF_PIXEL_EDIT;
}

TEST_F(PageBuiltins, BounderOfAnEmptyPageIsOneDotAtTheOrigin) {
    // Inches with three decimals, and the page origin half an inch and 0.7 inches into the
    // drawing area by its margins.
    DataPtr inches =
        KvAddIntToArray(KvAddIntToArray(KvAddStrToArray(KvMakeArray(0), 0, "in."), 1, 1000), 2, 3);
    ASSERT_EQ(run(grSetUnits, inches), "");
    grInitBasePrint(gfx, &gfx->print, 0, 0, 0);  // a new letter-size document's settings
    DataPtr margins = KvAddFloatToArray(KvAddFloatToArray(KvMakeArray(0), 2, 0.7), 4, 0.5);
    DataPtr setup = KvAddIntToArray(KvAddIntToArray(KvMakeArray(0), 0, 0), 1, 1);
    ASSERT_EQ(run(grSetPrintInfo, KvAddDataToArray(setup, 2, margins)), "");
    const int ox = gfx->print.pageLeft + 500, oy = gfx->print.pageTop + 700;
    ASSERT_EQ(gfx->pageOriginX, ox);
    ASSERT_EQ(gfx->pageOriginY, oy);
    EXPECT_EQ(run(grGetBounder), "");
    const double dot = 0.001;
    EXPECT_EQ(floats(), (std::vector<double>{0, 0, dot, dot}));
    add(boxThing(RECT, ox + 1500, oy + 1700, ox + 2500, oy + 3700));
    EXPECT_EQ(run(grGetBounder, ints({9})), "");
    EXPECT_EQ(floats(), (std::vector<double>{1.5, 1.7, 1.0, 2.0}));
}

TEST_F(PageBuiltins, ZoomToWindowMarksTheFitAndTellsTheDialogs) {
    openWindow();
    EXPECT_EQ(run(grZoomPageToWindow), "");
    EXPECT_TRUE(gfx->drawFlags & DF_FIT_PAGE);
    EXPECT_EQ(pokes(POKE_VIEW_SETTINGS), 1u);
}

TEST_F(PageBuiltins, TheContextHandle) {
    EXPECT_EQ(run(grGetGFX), "");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(run(grSetGFX, ints({1})), "");
    EXPECT_EQ(result, nullptr);
}

}  // namespace
