#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "core/groups.h"
#include "core/toolcodes.h"
#include "core/units.h"
#include "kv/data.h"
#include "msgids.h"
#include "pages/pagelist.h"

namespace {

class PageBuiltins : public HandlerDoc {
protected:
    // n pages, each but the first holding a rectangle (moving between pages drops empty
    // pages at the end).
    void pages(int n) {
        while (gfx->pageCount < n) {
            const int j = gAppendPage(gfx);
            addToPage(gfx, &gfx->pages[j], boxThing(RECT, 100, 100, 300, 300), -1);
        }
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
        for (int j = 0; j < 3; ++j) gfx->pages[j].transValue = j + 1;
        EXPECT_EQ(run(grDeletePage, ints({c.page, 1})), "") << c.page;
        ASSERT_EQ(gfx->pageCount, 2) << c.page;
        for (int j = 0, k = 0; j < 3; ++j) {
            if (j != c.gone) {
                EXPECT_EQ(gfx->pages[k++].transValue, j + 1) << c.page;
            }
        }
    }
    while (gfx->pageCount > 1) gDeletePage(gfx, 0, 1, 0, 0);
    EXPECT_EQ(run(grDeletePage, ints({1})), "");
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
    gSetPage(gfx, 2);
    EXPECT_EQ(number(grGetPage), 3);
    EXPECT_EQ(number(grGetNPages), 3);
    gfx->docKind = DOC_PRESENTATION;
    gfx->viewMode = VIEW_SLIDE_MASTER;
    EXPECT_EQ(number(grGetPage), 1);
    EXPECT_EQ(number(grGetNPages), 1);
    EXPECT_EQ(run(grSetPage, ints({1})), "");
    EXPECT_EQ(gfx->curPage, 2);
}

TEST_F(PageBuiltins, MovingBetweenPages) {
    pages(3);
    gSetPage(gfx, 2);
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
    gfx->pages[2].transValue = 7;
    gfx->pages[3].transValue = 8;
    EXPECT_EQ(run(grAddPage, ints({1})), "");  // inserted after the current page
    ASSERT_EQ(gfx->pageCount, n + 2);
    EXPECT_EQ(gfx->pages[2].transValue, 7);
    EXPECT_EQ(gfx->pages[4].transValue, 8);
    EXPECT_EQ(run(grDuplicatePage), "");
    EXPECT_EQ(gfx->pageCount, n + 3);
    gfx->modeFlags |= MF_PIXEL_EDIT;
    EXPECT_EQ(run(grDuplicatePage), "");
    EXPECT_EQ(run(grAddPage), "");
    EXPECT_EQ(gfx->pageCount, n + 3);
    gfx->modeFlags &= ~MF_PIXEL_EDIT;
}

TEST_F(PageBuiltins, BounderOfAnEmptyPageIsOneDotAtTheOrigin) {
    // Inches with three decimals.
    gfx->unitMils = 1000;
    gfx->unitDecimals = 3;
    gfx->pageOriginX = 500;
    gfx->pageOriginY = 700;
    EXPECT_EQ(run(grGetBounder), "");
    const double dot = 0.001;
    EXPECT_EQ(floats(), (std::vector<double>{0, 0, dot, dot}));
    add(boxThing(RECT, 1500, 1700, 2500, 3700));
    EXPECT_EQ(run(grGetBounder, ints({9})), "");
    std::vector<double> f = floats();
    ASSERT_EQ(f.size(), 4u);
    EXPECT_GT(f[2], 0);
    EXPECT_GT(f[3], f[2]);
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
