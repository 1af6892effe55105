// Image things: the digitizer's capture, finishing a new image, rescaling after a zoom, the
// colour test, one bit to colour, the byte-order helpers and the digitizer's start.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands/undo.h"
#include "core/toolcodes.h"
#include "core/viewport.h"
#include "kv/drawing.h"
#include "kv/files.h"
#include "kvs_files.h"
#include "pixel/pxdraw_testing.h"

namespace {

struct ImageThings : PixelView {
    int rootCount() const { return tData<GroupData>(g->rootGroup)->nitems; }
    thing* newest() const {
        auto* r = tData<GroupData>(g->rootGroup);
        return r->nitems ? r->items[r->nitems - 1] : nullptr;
    }
    // The drag in drawing units; the view at the page's top left, so they are window units too.
    void drag(int x0, int y0, int x1, int y1) {
        g->scrollX = g->scrollY = 0;
        g->event.downX = x0;
        g->event.downY = y0;
        g->event.curX = x1;
        g->event.curY = y1;
    }
    // A bare image in tree position, with a live screen copy that rescaling must drop.
    thing* scaledImage() {
        thing* t = makeThing(g, IMAGE, &g->newAttr);
        ImageData* d = tData<ImageData>(t);
        d->xform.pts1 = static_cast<GPoint*>(gloc(g, 5 * sizeof(GPoint)));
        d->xform.npts1 = 5;
        d->sysimages[0] = kvs::makeSysImage();
        return t;
    }
    static void append(GFX* gfx, thing* group, thing* child) {
        auto* gd = tData<GroupData>(group);
        gd->items = static_cast<thing**>(regloc(gfx, gd->items, sizeof(thing*) * (gd->nitems + 1)));
        gd->items[gd->nitems++] = child;
    }
};

TEST_F(ImageThings, CaptureOfAnEmptyDragMakesNothing) {
    g->tool = TOOL_MONO_DIGITIZER;
    const struct {
        int x0, y0, x1, y1;
    } cases[] = {{400, 400, 400, 1200}, {400, 400, 1200, 400}, {400, 400, 400, 400}};
    for (const auto& c : cases) {
        drag(c.x0, c.y0, c.x1, c.y1);
        captureImage(g);
        EXPECT_EQ(rootCount(), 0);
        EXPECT_EQ(g->digitizeCount, 0);
    }
    // A span no int holds stops where the text's size would overflow, before the counter.
    drag(INT_MIN + 10, 400, INT_MAX - 10, 1200);
    captureImage(g);
    EXPECT_EQ(rootCount(), 0);
    EXPECT_EQ(g->digitizeCount, 0);
}

TEST_F(ImageThings, CaptureOffsetsBySquaresAndCountsItsImages) {
    if (!haveX()) GTEST_SKIP() << "no X server";
    g->tool = TOOL_MONO_DIGITIZER;
    g->gridMils = 100;
    drag(1200, 1000, 400, 400);  // corners in any order
    captureImage(g);
    ASSERT_EQ(rootCount(), 1);
    thing* t = newest();
    EXPECT_EQ(t->box, (GRect{500, 500, 1300, 1100}));
    EXPECT_EQ(tData<ImageData>(t)->digitizeId, 1);
    EXPECT_EQ(g->digitizeCount, 1);

    g->modeFlags |= MF_CONSTRAIN;
    drag(400, 400, 1200, 1000);
    captureImage(g);
    ASSERT_EQ(rootCount(), 2);
    EXPECT_EQ(newest()->box, (GRect{500, 500, 1300, 1300}));
    EXPECT_FALSE(g->modeFlags & MF_CONSTRAIN);
    EXPECT_EQ(tData<ImageData>(newest())->digitizeId, 2);
}

TEST_F(ImageThings, AFailedGrabMakesNothingButCounts) {
    g->tool = TOOL_MONO_DIGITIZER;
    void* shell = g->shell;
    g->shell = nullptr;  // no window to grab from
    drag(400, 400, 1200, 1000);
    captureImage(g);
    g->shell = shell;
    EXPECT_EQ(rootCount(), 0);
    EXPECT_EQ(g->digitizeCount, 1);
    // No display ratio: the pel size finImage is given (and ignores) is 0, not a division by
    // zero; the counter moves and the grab goes on as with any ratio.
    g->dotMilsX = 0;
    captureImage(g);
    EXPECT_EQ(g->digitizeCount, 2);
    EXPECT_EQ(rootCount(), haveX() ? 1 : 0);
}

TEST_F(ImageThings, CapturedPixelsAreTheWindowsAndTheImageIsFinished) {
    if (!haveX()) GTEST_SKIP() << "no X server";
    g->tool = TOOL_MONO_DIGITIZER;
    g->gridMils = 0;
    TmFillRect(g->shell, 0, 0, 0, 600, 450, 0, 0, nullptr, 0, 0, 0, 0, nullptr);  // white
    TmFillRect(g->shell, 0, 20, 15, 13, 9, 15, 0, nullptr, 0, 0, 0, 0, nullptr);  // black
    kvs::xSync();
    const GRect dragged{200, 200, 600, 500};
    drag(dragged.x0, dragged.y0, dragged.x1, dragged.y1);
    GRect win = dragged;
    vectToVp(g, &win, 0);
    const int px0 = kvs::unitsToPixelsX(win.x0), py0 = kvs::unitsToPixelsY(win.y0);
    const int pw = kvs::unitsToPixelsX(win.x1) - px0, ph = kvs::unitsToPixelsY(win.y1) - py0;
    ASSERT_GT(pw, 0);
    std::vector<bool> black;
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) black.push_back(at(px0 + x, py0 + y) == 0);
    const int undoBefore = g->undoCount;
    captureImage(g);
    ASSERT_EQ(rootCount(), 1);
    thing* t = newest();
    const ImageData* d = tData<ImageData>(t);
    ASSERT_EQ(d->width, pw);
    ASSERT_EQ(d->height, ph);
    EXPECT_EQ(d->depth, 1);
    int set = 0;
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            const bool bit = d->pixels[y * d->rowbytes + x / 8] & (0x80 >> (x % 8));
            EXPECT_EQ(bit, black[y * pw + x]) << x << "," << y;
            set += bit;
        }
    EXPECT_GT(set, 0);
    EXPECT_LT(set, pw * ph);
    // Finished: the corner list, no paths, added with a document undo.
    ASSERT_EQ(d->xform.npts1, 5);
    const GRect& b = t->box;
    const GPoint corners[5] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}, {b.x0, b.y0}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d->xform.pts1[i], corners[i]) << i;
    EXPECT_EQ(d->xform.npts2, 0);
    EXPECT_EQ(t->npaths, 0);
    EXPECT_EQ(t->paths, nullptr);
    EXPECT_EQ(g->undoKind, UNDO_APPEND);
    EXPECT_GT(g->undoCount, undoBefore);
    EXPECT_TRUE(t->flags & MARKED);
}

TEST_F(ImageThings, RescalingReachesGroupsPlaceholdersAndPartsButNoOtherPage) {
    pagesUpTo(g, 2);
    thing* top = scaledImage();
    thing* inGroup = scaledImage();
    thing* inHolder = scaledImage();
    thing* inParts = scaledImage();
    thing* elsewhere = scaledImage();
    thing* group = makeThing(g, GROUP, &g->newAttr);
    append(g, group, inGroup);
    thing* holder = makeThing(g, PLACEHOLDER, &g->newAttr);
    tData<PlaceholderData>(holder)->content = inHolder;
    for (thing* t : {top, group, holder}) append(g, g->rootGroup, t);
    append(g, &g->pages[1].root, elsewhere);
    g->parts = static_cast<part*>(gloc(g, sizeof(part)));
    g->parts[0] = part{inParts, 0, nullptr};
    g->nparts = 1;
    rezImages(g);
    for (thing* t : {top, inGroup, inHolder, inParts}) EXPECT_EQ(tData<ImageData>(t)->sysimages[0], nullptr);
    EXPECT_NE(tData<ImageData>(elsewhere)->sysimages[0], nullptr);
}

TEST_F(ImageThings, ColourTestAndOneBitToColour) {
    thing* image = makeThing(g, IMAGE, &g->newAttr);
    thing* rect = makeThing(g, RECT, &g->newAttr);
    EXPECT_EQ(isaColorImage(g, rect), 0);
    EXPECT_EQ(isaColorImage(g, nullptr), 0);
    tData<ImageData>(image)->depth = 1;
    EXPECT_EQ(isaColorImage(g, image), 0);
    tData<ImageData>(image)->depth = 8;
    EXPECT_EQ(isaColorImage(g, image), 1);

    // Width 9: source rows of 2 bytes, destination rows of 10.
    const uint8_t bits[2 * 2] = {0x81, 0x80, 0x00, 0x80};
    uint8_t out[2 * 10] = {};
    out[11] = 7;  // clear bits leave what is there
    const int maps = g->ncmaps;
    int index = -1;
    mono_to_color(g, bits, out, 9, 2, &index);
    const uint8_t want[2 * 10] = {1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 7, 0, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(std::memcmp(out, want, sizeof want), 0);
    EXPECT_EQ(index, maps);
    EXPECT_EQ(g->ncmaps, maps + 1);
}

TEST_F(ImageThings, ByteOrderAndTheDigitizersStart) {
    EXPECT_EQ(byteOrderInt(0x12345678), 0x78563412);
    EXPECT_EQ(byteOrderInt(static_cast<int32_t>(0xff000080)), static_cast<int32_t>(0x800000ff));
    EXPECT_EQ(byteOrderShort(0x1234), 0x3412);
    EXPECT_EQ(byteOrderShort(0x0080), -32768);                      // 0x8000 sign-extended
    EXPECT_EQ(byteOrderShort(static_cast<int16_t>(0x80ff)), -128);  // 0xff80

    setDigitize(g);
    EXPECT_EQ(g->tool, TOOL_MONO_DIGITIZER);
    const auto c = kvs::lastCallOf<kvs::KvDirectInfoCodeCall>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->code, 23553);
}

// The bitmap editor is started with the text "-v%s -N%s -R -L" of the path and the name. Each is
// quoted for the host's splitting of that text, so that neither blanks nor quotes nor dashes in
// them change what the editor is given: the path and the name are one argument each. A text
// longer than its 1028 characters starts nothing; a missing file gives 1.
TEST_F(ImageThings, TheBitmapEditorGetsThePathAndTheNameWhole) {
    const std::string dir = ::testing::TempDir() + "edit it's here/";
    mkdir(dir.c_str(), 0700);
    const std::string path = dir + "fill.pbm";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
    const struct {
        const char* name;
    } cases[] = {{"plain"}, {"x -Z evil"}, {"it's"}, {"back\\slash; rm -rf /"}, {""}, {"-R"}};
    const auto calls = [] { return kvs::procCalls().size(); };
    for (const auto& k : cases) {
        const size_t before = calls();
        EXPECT_EQ(bitmap_edit(g, k.name, path.c_str()), 0) << k.name;
        ASSERT_EQ(calls(), before + 1);
        const kvs::ProcCall& c = kvs::procCalls().back();
        EXPECT_EQ(c.app, 110);
        EXPECT_EQ(c.argv, (std::vector<std::string>{"-v" + path, std::string("-N") + k.name, "-R", "-L"}))
            << c.text;
        EXPECT_EQ(c.text.substr(c.text.size() - 6), " -R -L");
    }
    bitmap_edit(g, "n", path.c_str());
    EXPECT_EQ(kvs::procCalls().back().text,
              "-v'" + dir.substr(0, dir.find('\'')) + "'\\''s here/fill.pbm' -N'n' -R -L");

    kvs::setProcHandler([](const kvs::ProcCall&) { return 5; });
    EXPECT_EQ(bitmap_edit(g, "n", path.c_str()), 5);  // the editor's own result
    kvs::setProcHandler(nullptr);
    const size_t started = calls();
    const std::string longName(1028, 'n');
    EXPECT_EQ(bitmap_edit(g, longName.c_str(), path.c_str()), -1);
    EXPECT_EQ(bitmap_edit(g, "n", (dir + "none.pbm").c_str()), 1);
    EXPECT_EQ(calls(), started);
    EXPECT_EQ(KCpproc(110, "-v'open"), -1);  // an unclosed quote starts nothing
    std::remove(path.c_str());
    rmdir(dir.c_str());
}

}  // namespace
