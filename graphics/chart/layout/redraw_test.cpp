// Around the build: the charts marked for a rebuild after a read, a chart laid out again in a new
// rectangle (move or resize), and the file behind a chart's data source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "chart/layout/layout.h"
#include "core/chart_testing.h"
#include "core/things.h"
#include "kv/files.h"
#include "kvs_files.h"
#include "pages/text_testing.h"

namespace {

// Tests reach the code through real builds: built() gives a chart with a live drawing, and title()
// and rootData() look things up afresh on each call, because a rebuild replaces the drawing they
// sit in.
class ChartRedraw : public TextDoc {
protected:
    // A titled cat-val chart of the defaults on the frame, its first drawing built onto the
    // current page with its snapshot, then marked for a rebuild.
    BgChart* built(GRect frame = GRect{0, 0, 1999, 2999}) {
        // regloc may move the array, so a BgChart pointer from an earlier built() must be read
        // again from gfx->charts after the next one.
        gfx->charts = static_cast<BgChart*>(regloc(gfx, gfx->charts, sizeof(BgChart) * (gfx->ncharts + 1)));
        BgChart* c = &gfx->charts[gfx->ncharts++];
        std::memset(static_cast<void*>(c), 0, sizeof *c);
        c->frameRect[0] = frame.x0, c->frameRect[1] = frame.y0, c->frameRect[2] = frame.x1,
        c->frameRect[3] = frame.y1;
        setChartDefaults(gfx, c);
        // The type is set after setChartDefaults, so the chart is cat-val whatever type the
        // defaults chose.
        c->flags = (c->flags & ~CHART_TYPE_MASK) | BG_CHART_CAT_VAL;
        c->title = charttest::text(gfx, "Sales");
        EXPECT_EQ(createChart(gfx, c, gfx->ncharts - 1, nullptr, nullptr), 0);
        ch_save_old_state(gfx, c);
        c->flags2 |= CHART2_NEEDS_REBUILD;
        return c;
    }
    GroupData* rootData() { return tData<GroupData>(gfx->rootGroup); }
    thing* title(BgChart* c) {
        return c->thing ? tData<GroupData>(c->thing)->items[ch_new_pos(gfx, c, CHPOS_TITLE, 0)] : nullptr;
    }
    // A chart placeholder of chart number k + 1 holding the chart's drawing in place of it on the
    // page.
    thing* intoPlaceholder(BgChart* c, int k) {
        thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
        auto* pd = tData<PlaceholderData>(ph);
        pd->kind = 4;
        pd->pref = k + 1;
        GroupData* root = rootData();
        // The placeholder takes the drawing's own slot, so the page keeps its order and count and
        // the drawing hangs from the placeholder alone.
        for (int i = 0; i < root->nitems; ++i)
            if (root->items[i] == c->thing) root->items[i] = ph;
        pd->content = c->thing;
        c->thing->flags |= TEMPLATETEXT;
        return ph;
    }
};

TEST_F(ChartRedraw, AMoveKeepsTheSizesAResizeRescalesAndTheFrameTakesTheRectangle) {
    struct Case {
        GRect rect;
        int result;
        int margin;  // the left margin after it, from 10000
    } cases[] = {
        {GRect{0, 0, 1999, 2999}, 1, 10000},       // the frame itself
        {GRect{300, -200, 2299, 2799}, 1, 10000},  // moved
        {GRect{0, 0, 2000, 2999}, 0, 10005},       // one unit wider: scale 0.5 to 0.50025
    };
    // Each case needs a chart of its own, since the call writes the rectangle into frameRect and
    // may change the margins.
    for (const Case& k : cases) {
        BgChart* c = built();
        // A large margin makes a tiny change of scale visible: 10000 * 0.50025 / 0.5 = 10005.
        c->margins[0] = 10000;
        EXPECT_EQ(checkForChartScaling(gfx, c, &k.rect), k.result);
        EXPECT_EQ(c->margins[0], k.margin);
        EXPECT_EQ((GRect{c->frameRect[0], c->frameRect[1], c->frameRect[2], c->frameRect[3]}), k.rect);
    }
}

TEST_F(ChartRedraw, MarkedChartsAreRebuiltAtFullZoomAndTheZoomComesBack) {
    BgChart* a = built();
    built();
    gfx->charts[1].flags2 &= ~CHART2_NEEDS_REBUILD;
    // Read again, because the second built() may have moved the array.
    a = &gfx->charts[0];
    thing* oldA = a->thing;
    thing* oldB = gfx->charts[1].thing;
    // Taken before the zoom changes, as the box that the rebuild has to reproduce.
    const GRect titleAt100 = title(a)->box;
    gfx->zoomX = gfx->zoomY = 2500;
    gRedrawCharts(gfx);
    EXPECT_EQ(gfx->zoomX, 2500);
    EXPECT_EQ(gfx->zoomY, 2500);
    EXPECT_EQ(gfx->savedZoomX, 2500);  // where the zoom waited
    ASSERT_NE(a->thing, nullptr);
    // The old group is disposed only after the new one exists, so the two addresses cannot
    // coincide and comparing pointers is enough.
    EXPECT_NE(a->thing, oldA);
    EXPECT_EQ(title(a)->box, titleAt100);       // measured as at 100 %
    EXPECT_EQ(rootData()->items[0], a->thing);  // in the replaced drawing's place
    EXPECT_EQ(rootData()->nitems, 2);
    EXPECT_FALSE(a->flags2 & CHART2_NEEDS_REBUILD);
    EXPECT_EQ(gfx->charts[1].thing, oldB);  // not marked: left alone
}

TEST_F(ChartRedraw, AChartInAPlaceholderOnAnotherPageIsRebuiltInIt) {
    BgChart* c = built();
    thing* ph = intoPlaceholder(c, 0);
    // The placeholder goes to a second page that is not the current one.
    charttest::secondPage(gfx);
    // Emptying the current page leaves the second page's placeholder as the only way to the
    // drawing; the count is checked again at the end to show that nothing was put here.
    rootData()->nitems = 0;
    add(ph, &gfx->pages[1].root);
    c = &gfx->charts[0];
    thing* old = c->thing;
    gRedrawCharts(gfx);
    ASSERT_NE(c->thing, nullptr);
    EXPECT_NE(c->thing, old);
    EXPECT_EQ(tData<PlaceholderData>(ph)->content, c->thing);
    EXPECT_TRUE(c->thing->flags & TEMPLATETEXT);
    EXPECT_EQ(rootData()->nitems, 0);
}

// A build that fails is dropped all the same: the mark goes, the old drawing stays.
TEST_F(ChartRedraw, AFailedRedrawKeepsTheOldDrawingAndClearsTheMark) {
    BgChart* c = built();
    thing* old = c->thing;
    // With these margins createChart fails. The redraw then skips the snapshot and the disposal
    // but still clears the mark, so a later pass does not try this chart again.
    c->margins[0] = c->margins[2] = 1000;
    gRedrawCharts(gfx);
    EXPECT_EQ(rootData()->items[0], old);
    EXPECT_FALSE(c->flags2 & CHART2_NEEDS_REBUILD);
}

TEST_F(ChartRedraw, UpdatingAChartInAPresentationKeepsItsFillAndCarriesTheUsersAttributes) {
    gfx->docKind = 2;
    BgChart* c = built();
    // Set after the first build, so only the update meets this fill. It has to hide it from
    // createChart and put it back afterwards.
    c->defaultAttr.fillIndex = 250;
    c->defaultAttr.fillStyle = 5;
    gfx->newAttr.fillIndex = 17;  // not where the chart's own fill comes from
    title(c)->attr.fillFg = 7;    // the user's recolouring
    thing* old = c->thing;
    thing* ph = intoPlaceholder(c, 0);
    const GRect box{0, 0, 3999, 2999};
    // The object passed in is the drawing that the update disposes; from here on old serves only
    // for comparing addresses.
    EXPECT_EQ(updateChartObject(gfx, old, &box), 0);
    ASSERT_NE(c->thing, nullptr);
    EXPECT_NE(c->thing, old);
    EXPECT_EQ(tData<PlaceholderData>(ph)->content, c->thing);
    EXPECT_EQ(c->thing->attr.fillIndex, 0);  // built without the background fill
    EXPECT_EQ(c->defaultAttr.fillIndex, 250);
    EXPECT_EQ(c->defaultAttr.fillStyle, 5);
    EXPECT_EQ(title(c)->attr.fillFg, 7);
    EXPECT_EQ(c->previousThing, nullptr);
    EXPECT_EQ(c->frameRect[2], 3999);
    EXPECT_FALSE(c->flags2 & CHART2_NEEDS_REBUILD);

    // A build that fails keeps the drawing, the fill and the mark.
    c->flags2 |= CHART2_NEEDS_REBUILD;
    // These margins make the next build fail. The rectangle is the one already stored, so
    // checkForChartScaling returns early and does not rescale them first.
    c->margins[1] = c->margins[3] = 2000;
    thing* kept = c->thing;
    // The failure code of createChart comes back unchanged.
    EXPECT_EQ(updateChartObject(gfx, kept, &box), 2);
    EXPECT_EQ(tData<PlaceholderData>(ph)->content, kept);
    EXPECT_EQ(c->defaultAttr.fillIndex, 250);
    EXPECT_EQ(c->defaultAttr.fillStyle, 5);
    // Unlike gRedrawCharts, a failed update leaves the mark for a later redraw.
    EXPECT_TRUE(c->flags2 & CHART2_NEEDS_REBUILD);
    EXPECT_EQ(c->previousThing, nullptr);
}

TEST_F(ChartRedraw, AChartNumberNamingNoChartDoesNothing) {
    BgChart* c = built();
    thing* old = c->thing;
    const GRect box{0, 0, 3999, 2999};
    // Chart numbers count from 1, so with one chart 0 and -1 fall below the array and 2 falls just
    // past it.
    for (int number : {0, 2, -1}) {
        old->chart = number;
        EXPECT_EQ(updateChartObject(gfx, old, &box), 0);
        EXPECT_EQ(c->thing, old);
        // The number is checked before the rectangle is stored, so the frame keeps its old right
        // edge.
        EXPECT_EQ(c->frameRect[2], 1999);
    }
}

class ChartSource : public ChartRedraw {
protected:
    // The index is taken as it stands: an embedded source counts from 0, a link from 1.
    BgChart* source(int kind, int index) {
        BgChart* c = charttest::slotChart(gfx, BG_CHART_CAT_VAL, 0, 0, 0, 0);
        c->sourceKind = kind;
        c->sourceIndex = index;
        return c;
    }
    // The length counts bytes, two digits each, and is given apart from the text so that a test
    // can make the two disagree.
    void embed(const char* hex, int length) {
        gfx->embeds =
            static_cast<EmbedInfo*>(regloc(gfx, gfx->embeds, sizeof(EmbedInfo) * (gfx->nembeds + 1)));
        EmbedInfo& e = gfx->embeds[gfx->nembeds++];
        std::memset(static_cast<void*>(&e), 0, sizeof e);
        e.data = charttest::text(gfx, hex);
        e.length = length;
    }
    void link(const char* path) {
        gfx->links = static_cast<LinkInfo*>(regloc(gfx, gfx->links, sizeof(LinkInfo) * (gfx->nlinks + 1)));
        LinkInfo& l = gfx->links[gfx->nlinks++];
        std::memset(static_cast<void*>(&l), 0, sizeof l);
        l.path = path ? charttest::text(gfx, path) : nullptr;
    }
};

TEST_F(ChartSource, NoFileSourceGivesNoPath) {
    // One entry in each list makes the kind or the index the reason for the empty result, not an
    // empty list.
    embed("41", 1);
    link("/data/a.wks");
    struct Case {
        int kind, index;
    } cases[] = {{0, 0}, {CHART_SOURCE_EMBED, 1}, {CHART_SOURCE_EMBED, -1}, {3, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.kind << "/" << k.index);
        // Both outputs start with other values, to show that the call clears them. It returns 0
        // here, so a caller must look at the path and not only at the result.
        char* path = charttest::text(gfx, "x");
        int temporary = 7;
        EXPECT_EQ(grChartGetPathname(gfx, source(k.kind, k.index), &path, &temporary), 0);
        EXPECT_EQ(path, nullptr);
        EXPECT_EQ(temporary, 0);
    }
}

TEST_F(ChartSource, ALinkGivesItsNameAndALinkWithoutOneFails) {
    link("/data/a.wks");
    link(nullptr);
    char* path = nullptr;
    int temporary = 7;
    EXPECT_EQ(grChartGetPathname(gfx, source(CHART_SOURCE_LINK, 1), &path, &temporary), 0);
    EXPECT_STREQ(path, "/data/a.wks");
    EXPECT_EQ(temporary, 0);
    // The name is a copy that belongs to the caller.
    gfree(gfx, path);
    // 2 names the link without a path, 0 becomes index -1, and 3 lies past the two links.
    for (int index : {2, 0, 3}) {
        EXPECT_EQ(grChartGetPathname(gfx, source(CHART_SOURCE_LINK, index), &path, &temporary), 1) << index;
        EXPECT_EQ(path, nullptr);
    }
}

TEST_F(ChartSource, EmbeddedDataBecomesATemporaryFileEqualToItByteForByte) {
    // A zero byte, a high byte and a line feed would each show up a write that treats the data as
    // text.
    embed("00ff0a41", 4);
    char* path = nullptr;
    int temporary = 0;
    ASSERT_EQ(grChartGetPathname(gfx, source(CHART_SOURCE_EMBED, 0), &path, &temporary), 0);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(temporary, 1);
    EXPECT_EQ(std::filesystem::path(path).parent_path(), kvs::tempDir());
    EXPECT_EQ(std::filesystem::path(path).filename().string().size(), 12u);  // "ch" and ten digits
    const std::string want = kvs::tempDir() + "/want";
    // The explicit length keeps the leading zero byte from ending the string, and the unnamed
    // stream closes at the end of the statement, so the file is complete before cmp reads it.
    std::ofstream(want, std::ios::binary) << std::string("\x00\xff\x0a\x41", 4);
    EXPECT_EQ(std::system(("cmp -s '" + want + "' '" + path + "'").c_str()), 0);
    std::filesystem::remove(want);
    // A result marked temporary leaves the caller two duties: delete the file, then free its name.
    KvDeleteTempfile(path);
    gfree(gfx, path);
}

// Nothing cut short is handed on: the file goes and the call fails.
TEST_F(ChartSource, AFailedWriteOrBadDataGivesOneAndLeavesNoFile) {
    embed("4142", 2);
    embed("41zz", 2);  // not hexadecimal
    embed("41", 2);    // shorter than its count
    // Sorted, so that comparing the lists does not depend on the order in which files are listed.
    auto files = [] {
        auto v = kvs::tempFiles();
        std::sort(v.begin(), v.end());
        return v;
    };
    const auto before = files();
    struct Case {
        const char* what;
        int index;
        int openError, closeError;
    } cases[] = {
        {"the close fails", 0, 0, ENOSPC},
        {"the open fails", 0, EACCES, 0},
        {"bad digits", 1, 0, 0},
        {"short data", 2, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Both errors are set on each turn, so a zero also clears what the case before left
        // behind.
        kvs::setOpenError(k.openError);
        kvs::setCloseError(k.closeError);
        char* path = nullptr;
        int temporary = 0;
        EXPECT_EQ(grChartGetPathname(gfx, source(CHART_SOURCE_EMBED, k.index), &path, &temporary), 1);
        EXPECT_EQ(path, nullptr);
        EXPECT_EQ(temporary, 0);
        // Bad digits and short data fail before a temporary file is asked for; in the open and
        // close cases the call has to delete the name it was given.
        EXPECT_EQ(files(), before);
    }
    kvs::setOpenError(0);
    kvs::setCloseError(0);
}

}  // namespace

// The test installs nothing itself, so it passes only if the rows were already in the table.
TEST(ChartEngineRows, TheLibraryInstallsTheLayoutsRowsInCoresTable) {
    EXPECT_EQ(geChartRows.gRedrawCharts, gRedrawChartsRow);
    EXPECT_EQ(geChartRows.updateChartObject, updateChartObjectRow);
}
