/*
 * Drives the pixel editor through its entry points on a live context and window, then checks the
 * state record, the image's planes and maps, the status line and the recorded toolkit calls. The
 * fixture puts two colour maps in the document, makeImage hangs a marked image in the root group,
 * and enter starts the mode on it. Tests then change the image or the cell buffers directly, or
 * call the zoom, scroll, save and shutdown operations, and look at what is left. State lives in
 * g->pixed, which must be shut down before a second image can be edited. The last test needs no
 * context and compares the table of editor entries that core calls through.
 */
#include "pixel/pixed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "core/colormaps.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/ornmacro.h"
#include "core/task_testing.h"
#include "core/things.h"
#include "gfx.h"
#include "kv/messages.h"
#include "kv/tasks.h"
#include "kvs_calls.h"
#include "kvs_messages.h"
#include "pixel/pixel.h"

// Xlib last: its macros clash with the names above.
#include <X11/Xlib.h>

#include "kvs_drawing.h"

namespace {

// Holds the image under test and the index of its map. img follows the newest makeImage call, so a
// test that makes a second image must keep its own pointer to the first.
struct Pixed : TaskFixture {
    thing* img = nullptr;
    int colorMap = 0;

    // The window's size has to be in winDesc before openWindow. A test that wants another size
    // sets it, ends the window with TmTerm and opens it again before entering the mode.
    void SetUp() override {
        TaskFixture::SetUp();
        makeContext();
        if (!g->rootGroup) onePage(g);
        g->winDesc.w = 8000;  // mils: a window wider than the image needs
        g->winDesc.h = 6000;
        openWindow();
        Cmap m{0, nullptr};
        // Index 0 must be taken first: an image whose cmap is 0 gets the mono palette, so colorMap
        // has to come out as 1 or more.
        if (g->ncmaps == 0) addCmap(g, &m);  // the document's map
        colorMap = addCmap(g, &m);
        // The loading order fixes the indexes the tests rely on: White 0, Black 1, Red 2. Entering
        // with this map picks foreground 1 and background 0.
        loadCmapEntry(g, colorMap, "White", 0, 0, 0, 0, 0, 0);
        loadCmapEntry(g, colorMap, "Black", 0, 0, 0, 0, 0, 255);
        loadCmapEntry(g, colorMap, "Red", 0, 0, 0, 255, 255, 0);
    }
    // Ends a mode that the test left on, abandoning its edit, while the context still exists. A
    // test that frees the context itself must set g to null, or this would read freed memory.
    void TearDown() override {
        if (g && g->pixed) PXshutDown(g, g->pixed, 0);
        TaskFixture::TearDown();
    }
    ImageData* data() const { return tData<ImageData>(img); }
    // A w x h image with a recognisable pattern: colour with a mask, or mono.
    thing* makeImage(int w, int h, bool color, int map) {
        img = makeThing(g, IMAGE, &g->newAttr);
        ImageData* d = data();
        d->width = w;
        d->height = h;
        d->depth = color ? 8 : 1;
        // Rows are padded to an even number of bytes. A colour row of 5 pixels takes 6 bytes; a
        // mono row of 17 pixels needs 3 bytes and takes 4. With the default width of 16 a colour
        // row has no padding and a mono row is 2 bytes.
        d->rowbytes = color ? (w + 1) / 2 * 2 : ((w + 7) / 8 + 1) / 2 * 2;
        d->maskrowbytes = ((w + 7) / 8 + 1) / 2 * 2;
        d->pixels = static_cast<uint8_t*>(gloc(g, static_cast<size_t>(h * d->rowbytes)));
        // The colour pattern stays within the map's three entries. It counts bytes, not columns,
        // so byte 3 holds 0 and byte 50 holds 2; later tests check against these values.
        for (int i = 0; i < h * d->rowbytes; ++i)
            d->pixels[i] = static_cast<uint8_t>(color ? i % 3 : i * 37 + 11);
        if (color) {
            d->mask = static_cast<uint8_t*>(gloc(g, static_cast<size_t>(h * d->maskrowbytes)));
            memset(d->mask, 0xff, static_cast<size_t>(h * d->maskrowbytes));
            d->cmap = map;
        }
        // Two different values, neither equal to the colour defaults of 1 and 0, so the mono test
        // can tell where its foreground and background came from.
        img->attr.fillFg = 7;
        img->attr.fillBg = 2;
        // editImage looks for a marked thing; without the mark it only reports a message code.
        img->flags |= MARKED;
        auto* root = tData<GroupData>(g->rootGroup);
        // The array grows by one slot before the image goes in, and the count is raised last, as
        // the index of the new slot is the old count.
        root->items = static_cast<thing**>(regloc(g, root->items, sizeof(thing*) * (root->nitems + 1)));
        root->items[root->nitems++] = img;
        return img;
    }
    // Goes straight to initPixed, so the refusals and the undo record of subEditImage are not
    // involved. The call log is emptied after the image is made, so later counts cover the entry
    // itself. The result is null if the mode did not start, hence the ASSERT_TRUE after each use.
    PixedState* enter(int w = 16, int h = 16, bool color = true) {
        makeImage(w, h, color, colorMap);
        kvs::clearToolkitCalls();
        initPixed(g, img);
        return g->pixed;
    }
    // Returns a copy, so the bytes can still be compared after a test frees or replaces the
    // image's pixels.
    std::vector<uint8_t> plane() const {
        return std::vector<uint8_t>(data()->pixels, data()->pixels + data()->height * data()->rowbytes);
    }
    // Whether the status line showed the text at some point.
    static bool shown(const std::string& text) {
        // Searches the whole log, since a later message may have replaced the text: a refusal is
        // followed at once by the mode text, and status() then no longer shows it.
        for (const auto& c : kvs::toolkitCalls())
            if (c.name == "KvDirectInfoMessage" && !c.texts.empty() && c.texts[0] == text) return true;
        return false;
    }
    // Converts with the horizontal scale only; the vertical result is not asked for.
    int pels(int mils) const {
        int p = 0;
        PXmilToPel(g, mils, mils, &p, nullptr);
        return p;
    }
};

TEST_F(Pixed, EnteringWithAColourImage) {
    // Unequal values, neither of them 1000, show that both directions are saved separately before
    // the mode sets the zoom to 1000.
    g->zoomX = 1500;
    g->zoomY = 700;
    PixedState* px = enter();
    ASSERT_TRUE(px);
    EXPECT_TRUE(g->modeFlags & MF_PIXEL_EDIT);
    EXPECT_EQ(px->brushWidth, 8);
    EXPECT_EQ(px->brushHeight, 5);
    EXPECT_EQ(std::vector<uint8_t>(px->brush, px->brush + 5), (std::vector<uint8_t>{0, 0, 0x10, 0, 0}));
    EXPECT_EQ(px->sprayDensity, 0x84);
    EXPECT_EQ(px->cropFirstRow, 0);
    EXPECT_EQ(px->cropFirstCol, 0);
    // The crop's last row and column are inclusive, so 16 pixels end at 15.
    EXPECT_EQ(px->cropLastRow, 15);
    EXPECT_EQ(px->cropLastCol, 15);
    EXPECT_EQ(px->pitchX, 10);
    EXPECT_EQ(px->pitchY, 10);
    EXPECT_EQ(px->savedZoomX, 1500);
    EXPECT_EQ(px->savedZoomY, 700);
    EXPECT_EQ(g->zoomX, 1000);
    EXPECT_EQ(g->zoomY, 1000);
    EXPECT_EQ(px->fgColor, 1);
    EXPECT_EQ(px->bgColor, 0);
    EXPECT_TRUE(px->flags & PXF_COLOR);
    // The undo copy starts out equal to the image, 16 rows of 16 bytes, and the mask below is 16
    // rows of 2.
    EXPECT_EQ(std::vector<uint8_t>(px->undoPixels, px->undoPixels + 16 * 16), plane());
    EXPECT_EQ(memcmp(px->undoMask, data()->mask, 16 * 2), 0);
    EXPECT_EQ(px->backupCmap.count, 3);
    ASSERT_TRUE(px->backup);
    // The backup must own its pixels; if it shared the image's block, each edit would change it
    // too and abandoning could not bring anything back.
    EXPECT_NE(tData<ImageData>(px->backup)->pixels, data()->pixels);

    const int win = WindowIdFromShellWidget(g->shell);
    ASSERT_FALSE(kvs::newMacroTasks().empty());
    EXPECT_EQ(kvs::newMacroTasks().back().first, OrnSymbolNameFromId(GEOrnMacroId(324), OrnLanguage));
    // The palette macro gets the window's id as its argument text.
    EXPECT_EQ(kvs::newMacroTasks().back().second, std::to_string(win));
    EXPECT_EQ(status(), "?tEditing Pixels (color): 1000.0% zoom.");
    // The value is in tenths of a percent: 10000 is the 1000.0% of the status line, at a pitch of
    // 10 pels a cell.
    EXPECT_EQ(pxGetRez(g, px), 10000);
    for (const char* call :
         {"KvInactivePageBar", "KvInactiveButtonBar", "TmPixedPalette", "KvResetRibbonPosition"})
        EXPECT_EQ(kvs::countCalls(call), 1u) << call;
    // Starts at a value that is no map, so the check proves that the call wrote its result.
    int map = -1;
    get_cmap_id(g, &map);
    EXPECT_EQ(map, colorMap);
}

TEST_F(Pixed, AColourImageOfTheDocumentMapStartsTheMonoPalette) {
    // The image is 8 bits deep, yet map 0 leads to the same palette macro as a mono image.
    makeImage(16, 16, true, 0);
    initPixed(g, img);
    ASSERT_TRUE(g->pixed);
    EXPECT_EQ(kvs::newMacroTasks().back().first, OrnSymbolNameFromId(GEOrnMacroId(326), OrnLanguage));
}

TEST_F(Pixed, MonoImageTakesItsColoursFromTheThing) {
    PixedState* px = enter(16, 16, false);
    ASSERT_TRUE(px);
    EXPECT_FALSE(px->flags & PXF_COLOR);
    EXPECT_EQ(px->fgColor, 7);
    EXPECT_EQ(px->bgColor, 2);
    EXPECT_EQ(img->attr.mask0 & 12u, 12u);
    EXPECT_EQ(status(), "?tEditing Pixels (mono): 1000.0% zoom.");
    EXPECT_EQ(kvs::newMacroTasks().back().first, OrnSymbolNameFromId(GEOrnMacroId(326), OrnLanguage));
}

// The hand-off refuses before it records an undo or unmarks anything.
TEST_F(Pixed, HandOffRefusals) {
    makeImage(16, 16, true, colorMap);
    // Taken once, before the refusals, and compared after the last of them, so a single stray undo
    // record in the group would show.
    const int undo = g->undoCount;

    // Four bytes hold the two characters and their terminator. A ps pointer that is not null is
    // what makes the image count as PostScript.
    data()->ps = static_cast<char*>(gloc(g, 4));
    strcpy(data()->ps, "%!");
    subEditImage(g, img);
    EXPECT_FALSE(g->pixed);
    EXPECT_TRUE(shown("!Error: can't pixel edit PostScript image."));
    EXPECT_EQ(status(), "?t100.0% zoom.");  // then the mode text again
    gfree(g, data()->ps);
    data()->ps = nullptr;

    kvs::clearToolkitCalls();
    // In a Java window the hand-off gives no error text, but it still ends shape editing and shows
    // the mode text.
    g->stateFlags |= SF_JAVA_WINDOW;
    g->modeFlags |= MF_SHAPE_EDIT;
    subEditImage(g, img);
    EXPECT_FALSE(g->pixed);
    EXPECT_FALSE(g->modeFlags & MF_SHAPE_EDIT);
    EXPECT_EQ(kvs::countCalls("KvDirectInfoMessage"), 1u);  // the mode text only
    EXPECT_FALSE(shown("!Error: can't pixel edit PostScript image."));
    g->stateFlags &= ~SF_JAVA_WINDOW;

    // Two more refusals, each undone before the next step: a task that is not the main one, and an
    // image with no width.
    kvs::setIsMain(0);
    subEditImage(g, img);
    EXPECT_FALSE(g->pixed);
    kvs::setIsMain(1);
    data()->width = 0;
    subEditImage(g, img);
    EXPECT_FALSE(g->pixed);
    data()->width = 16;
    EXPECT_EQ(g->undoCount, undo);
    EXPECT_TRUE(img->flags & MARKED);
    EXPECT_FALSE(g->modeFlags & MF_PIXEL_EDIT);

    img->flags &= ~MARKED;
    kvs::clearToolkitCalls();
    editImage(g);
    EXPECT_FALSE(g->pixed);
    const auto code = kvs::lastCallOf<kvs::KvDirectInfoCodeCall>();
    ASSERT_TRUE(code);
    EXPECT_EQ(code->code, 23581);

    img->flags |= MARKED;
    editImage(g);
    ASSERT_TRUE(g->pixed);
    EXPECT_EQ(g->pixed->image, img);
    // A successful hand-off takes the mark off the image, while the refusals above left it on.
    EXPECT_FALSE(img->flags & MARKED);

    // While the mode is on another image is refused: a second state would leave the first one
    // and all it owns unfreed.
    PixedState* first = g->pixed;
    // makeImage below moves img to the new image, so the one being edited has to be remembered
    // here.
    thing* editing = img;
    const int undoNow = g->undoCount;
    makeImage(8, 8, true, colorMap);
    subEditImage(g, img);
    EXPECT_EQ(g->pixed, first);
    EXPECT_EQ(g->pixed->image, editing);
    EXPECT_EQ(g->undoCount, undoNow);
    EXPECT_TRUE(img->flags & MARKED);
}

TEST_F(Pixed, AbandoningAMonoToColourConversion) {
    // The document kind matters at the end: an image document loses its modified flag when the
    // edit is abandoned, while the drawing document of the next test keeps it.
    g->docKind = DOC_IMAGE;
    PixedState* px = enter(16, 16, false);
    ASSERT_TRUE(px);
    const std::vector<uint8_t> before = plane();
    const int maps = g->ncmaps;
    // What a conversion to colour leaves: a new map, 8-bit planes, a mask.
    Cmap m{0, nullptr};
    ImageData* d = data();
    d->cmap = addCmap(g, &m);
    // The old block is freed before the new one replaces it, as the image owns its pixels. The
    // sizes fit a 16 x 16 image: 256 bytes of colour and 16 rows of 2 mask bytes.
    gfree(g, d->pixels);
    d->depth = 8;
    d->rowbytes = 16;
    d->pixels = static_cast<uint8_t*>(gloc(g, 256));
    memset(d->pixels, 2, 256);
    d->mask = static_cast<uint8_t*>(gloc(g, 32));
    px->flags |= PXF_COLOR | PXF_MODIFIED;
    // Marks that the image changed its type, so the shutdown has to bring back depth, row size,
    // mask and map along with the pixels.
    px->typeConverted = 1;
    g->docInfo.flags |= DI_MODIFIED;

    PXshutDown(g, px, 0);
    EXPECT_FALSE(g->pixed);
    // The map that the conversion added is gone again, so repeated conversions and abandons do not
    // fill the table.
    EXPECT_EQ(g->ncmaps, maps);
    EXPECT_EQ(d->cmap, 0);
    EXPECT_EQ(d->depth, 1);
    EXPECT_EQ(d->rowbytes, 2);
    EXPECT_FALSE(d->mask);
    EXPECT_EQ(plane(), before);
    EXPECT_FALSE(g->docInfo.flags & DI_MODIFIED);
    EXPECT_EQ(g->zoomX, 1000);
}

// The backed-up map comes back with its colours, not swapped away for the emptied copy.
TEST_F(Pixed, AbandoningAColourToMonoConversion) {
    PixedState* px = enter();
    ASSERT_TRUE(px);
    ImageData* d = data();
    const std::vector<uint8_t> before = plane();
    gfree(g, d->pixels);
    gfree(g, d->mask);
    // The pointer is cleared because a mono image has no mask; left as it was, it would point at
    // freed memory when the shutdown replaces the planes.
    d->mask = nullptr;
    d->depth = 1;
    d->rowbytes = 2;
    d->pixels = static_cast<uint8_t*>(gloc(g, 32));
    d->cmap = 0;
    px->flags &= ~PXF_COLOR;
    px->typeConverted = 1;
    g->docInfo.flags |= DI_MODIFIED;

    PXshutDown(g, px, 0);
    EXPECT_EQ(d->depth, 8);
    // The restored map is the last in the table and not the document's map 0.
    EXPECT_EQ(d->cmap, g->ncmaps - 1);
    EXPECT_NE(d->cmap, 0);
    ASSERT_EQ(g->cmaps[d->cmap].count, 3);
    EXPECT_STREQ(g->cmaps[d->cmap].entries[2].name, "Red");
    EXPECT_EQ(plane(), before);
    EXPECT_TRUE(d->mask);
    EXPECT_TRUE(g->docInfo.flags & DI_MODIFIED);  // a drawing document keeps its flag
    EXPECT_EQ(kvs::countCalls("KvactiveButtonBar"), 1u);
    EXPECT_EQ(kvs::countCalls("TmGEPalette"), 1u);
}

TEST_F(Pixed, AbandoningWithoutConversionGivesTheMapItsEntriesBack) {
    PixedState* px = enter();
    ASSERT_TRUE(px);
    // The type has not changed here, so the map keeps its index and only its entries are replaced:
    // still three of them, with the changed ink back at 0.
    g->cmaps[colorMap].entries[2].cyan = 9;  // an edit of the map
    data()->pixels[5] = 2;
    PXshutDown(g, px, 0);
    EXPECT_EQ(g->cmaps[colorMap].count, 3);
    EXPECT_EQ(g->cmaps[colorMap].entries[2].cyan, 0);
}

TEST_F(Pixed, SaveMakesTheEditTheNewBackup) {
    PixedState* px = enter();
    ASSERT_TRUE(px);
    // The edit is made in the current cell buffer, as a tool would make it, and not in the image.
    // The view starts at column 0 and row 0, so cell 0 is pixel 0; without the dirty flag the save
    // would have no reason to write the cells back.
    px->pixCells[px->curCells][0] = 2;
    px->flags |= PXF_CELLS_DIRTY;
    PXsaveEdit(g, px);
    EXPECT_EQ(data()->pixels[0], 2);
    EXPECT_TRUE(g->docInfo.flags & DI_MODIFIED);
    EXPECT_FALSE(px->flags & (PXF_MODIFIED | PXF_CELLS_DIRTY));
    EXPECT_EQ(tData<ImageData>(px->backup)->pixels[0], 2);
    EXPECT_EQ(px->undoPixels[0], 2);
    // A second edit, made after the save and then abandoned, goes back to the saved 2 and not to
    // the 0 the image had on entry. This is how the test proves that the save replaced the backup.
    data()->pixels[0] = 1;
    PXshutDown(g, px, 0);
    EXPECT_EQ(data()->pixels[0], 2);
}

// A save that cuts a pending crop starts the editor afresh on the cut image: tools, brush,
// colours, pitch, view and undo as at entry, while the zoom given back at the end is still the
// one from before the mode.
TEST_F(Pixed, SaveWithAPendingCropStartsAfreshOnTheCutImage) {
    g->zoomX = 1500;
    g->zoomY = 700;
    PixedState* px = enter();
    ASSERT_TRUE(px);
    // From here each tool field is moved away from its entry value, so that one the restart missed
    // would show below.
    pxSetRez(g, px, 5000);
    px->toolState = 3;
    px->fillStyle = 0;
    px->sprayDensity = 0x94;
    px->brushWidth = 3;
    px->fgColor = 2;
    px->bgColor = 2;
    px->originCol = px->originRow = 2;
    px->undoKind = 2;
    // Both ends are inclusive: columns 2 to 13 leave 12 and rows 3 to 12 leave 10.
    px->cropFirstCol = 2;
    px->cropFirstRow = 3;
    px->cropLastCol = 13;
    px->cropLastRow = 12;
    px->cropPending = 1;
    // The byte at row 3, column 2 is the crop's top left corner and must become byte 0 of the cut
    // image. It is read first, because the save replaces the pixels.
    const uint8_t kept = data()->pixels[3 * data()->rowbytes + 2];
    PXsaveEdit(g, px);
    // The restart reuses the same state record, so a pointer held across the save stays valid.
    ASSERT_EQ(g->pixed, px);
    EXPECT_EQ(data()->width, 12);
    EXPECT_EQ(data()->height, 10);
    EXPECT_EQ(data()->pixels[0], kept);
    EXPECT_EQ(px->imageW, 12);
    EXPECT_EQ(px->imageH, 10);
    EXPECT_EQ(px->cropFirstCol, 0);
    EXPECT_EQ(px->cropFirstRow, 0);
    EXPECT_EQ(px->cropLastCol, 11);
    EXPECT_EQ(px->cropLastRow, 9);
    EXPECT_EQ(px->cropPending, 0);
    EXPECT_EQ(px->toolState, 0);
    EXPECT_EQ(px->fillStyle, 1);
    EXPECT_EQ(px->sprayDensity, 0x84);
    EXPECT_EQ(px->brushWidth, 8);
    EXPECT_EQ(px->brushHeight, 5);
    EXPECT_EQ(std::vector<uint8_t>(px->brush, px->brush + 5), (std::vector<uint8_t>{0, 0, 0x10, 0, 0}));
    EXPECT_EQ(px->fgColor, 1);
    EXPECT_EQ(px->bgColor, 0);
    EXPECT_EQ(px->pitchX, 10);
    EXPECT_EQ(px->resolution, 1000);
    EXPECT_EQ(px->originCol, 0);
    EXPECT_EQ(px->originRow, 0);
    EXPECT_EQ(px->undoKind, 0);
    EXPECT_EQ(px->visCols, 12);  // laid out again for the cut image
    // The restart must not save the zoom again: g->zoomX is 1000 while the mode is on, and that
    // would overwrite the user's 1500.
    EXPECT_EQ(px->savedZoomX, 1500);
    EXPECT_EQ(px->savedZoomY, 700);
    EXPECT_EQ(g->zoomX, 1000);
    EXPECT_EQ(tData<ImageData>(px->backup)->width, 12);
    PXshutDown(g, px, 1);
    EXPECT_EQ(g->zoomX, 1500);
    EXPECT_EQ(g->zoomY, 700);
    EXPECT_EQ(data()->width, 12);
}

TEST_F(Pixed, RestartGoesBackInAnImageDocumentOnly) {
    PixedState* px = enter();
    ASSERT_TRUE(px);
    data()->pixels[3] = 2;
    // In a drawing document the call leaves the edit alone; after docKind changes, the same call
    // brings the byte back to the pattern's 0.
    pxRestart(g, px);
    EXPECT_EQ(data()->pixels[3], 2);
    g->docKind = DOC_IMAGE;
    pxRestart(g, px);
    EXPECT_EQ(data()->pixels[3], 0);
    EXPECT_EQ(g->cmaps[colorMap].count, 3);
    EXPECT_EQ(status(), "?tEditing Pixels (color): 1000.0% zoom.");
}

TEST_F(Pixed, ServicesOutsideTheMode) {
    // Any value but 0 will do, to show that the call writes 0 when no mode is on.
    int map = 5;
    get_cmap_id(g, &map);
    EXPECT_EQ(map, 0);
    // Every entry point leaves a null state alone.
    PXdoThumb(g, 5, 100, 5, 100);
    PXshutDown(g, nullptr, 1);
    PXsaveEdit(g, nullptr);
    pxSetRez(g, nullptr, 2000);
    PXdoSize(g, nullptr, 2);
    EXPECT_EQ(pxGetColinfo(g, nullptr), 0);

    // Commands are counted from the first macro id. The cases take one id below the range, the
    // first id itself, and offsets inside it for each of the three results.
    const int base = GEOrnMacroId(0);
    const struct {
        int macro, status;
    } cases[] = {{base - 1, 0}, {base + 43, 0}, {base + 271, 0}, {base + 128, 2}, {base, 1}, {base + 44, 1}};
    for (const auto& c : cases) EXPECT_EQ(PXCmdStatus(0, 0, 0, 0, c.macro), c.status) << c.macro - base;
}

TEST_F(Pixed, TheStateGoesWithAFreedContextAndWithItsTask) {
    ASSERT_TRUE(enter());
    PID other = kvs::newTask(0, false, "other");
    // One block of each depth is followed: the brush, a cell buffer and the record itself. A block
    // that stayed with the old task would be lost or freed at the wrong time when that task ends.
    uint8_t* brush = g->pixed->brush;
    uint8_t* cells = g->pixed->pixCells[1];
    geAssignPixed(g, g->pixed, other);
    EXPECT_EQ(KvOwnerOfThisMemory(brush), other);
    EXPECT_EQ(KvOwnerOfThisMemory(cells), other);
    EXPECT_EQ(KvOwnerOfThisMemory(g->pixed), other);
    // The state goes back to the fixture's task before the context is freed with the mode still
    // on.
    geAssignPixed(g, g->pixed, task);
    grFreeGraphic(g);  // the sanitizer sees any block left behind
    // Keeps TearDown from shutting down a mode in a context that no longer exists.
    g = nullptr;
}

TEST_F(Pixed, WideWindowShowsTheWholeImageInCells) {
    PixedState* px = enter();
    ASSERT_TRUE(px);
    EXPECT_TRUE(px->flags & PXF_MAGNIFIED);
    EXPECT_TRUE(px->flags & PXF_WHOLE_IMAGE);
    EXPECT_EQ(px->visCols, 16);
    EXPECT_EQ(px->visRows, 16);
    // The pane is one cell wider and higher than the 16 cells it shows, so 170 pels and not 160.
    EXPECT_EQ(px->cellPane.x1 - px->cellPane.x0, 17 * 10);
    EXPECT_EQ(px->cellPane.y1 - px->cellPane.y0, 17 * 10);
    EXPECT_EQ(px->imagePane.x1 - px->imagePane.x0, 16);
    EXPECT_EQ(px->winW, pels(8000));
    EXPECT_EQ(px->marginX, pels(300));
    EXPECT_EQ(px->gapX, pels(50));
    // The panes stand side by side with equal room around them.
    const int L = px->cellPane.x0;
    EXPECT_EQ(px->imagePane.x1, px->winW - L);
    // With the whole image in view the thumb fills the full scroll range, 128000, and its position
    // is 0.
    EXPECT_EQ(g->winDesc.hScrollMax, 128000);
    EXPECT_EQ(g->winDesc.hScroll, 0);
}

TEST_F(Pixed, ZoomSteps) {
    PixedState* px = enter(64, 64);
    ASSERT_TRUE(px);
    pxSetRez(g, px, 1000);
    EXPECT_EQ(px->pitchX, 1);
    EXPECT_FALSE(px->flags & PXF_MAGNIFIED);
    // At 100% there is no magnified view, and both panes are the same rectangle.
    EXPECT_EQ(memcmp(&px->cellPane, &px->imagePane, sizeof px->cellPane), 0);
    EXPECT_EQ(pxGetRez(g, px), 1000);
    pxLarger(g, px);
    EXPECT_EQ(px->pitchX, 3);
    EXPECT_EQ(px->resolution, 200);
    EXPECT_TRUE(px->flags & PXF_MAGNIFIED);
    EXPECT_EQ(status(), "?tEditing Pixels (color): 200.0% zoom.");

    pxLarger(g, px);  // from 200 on the resolution grows by 200
    EXPECT_EQ(px->pitchX, 5);
    EXPECT_EQ(px->resolution, 400);
    pxSmaller(g, px);
    EXPECT_EQ(px->pitchX, 3);
    EXPECT_EQ(px->resolution, 200);
    pxSmaller(g, px);  // pitch 3: nothing but the status line
    EXPECT_EQ(px->pitchX, 3);
    EXPECT_EQ(px->resolution, 200);
    pxSetRez(g, px, 1300 * 10);  // (1300 - 200) / 100 = 11 pels more
    EXPECT_EQ(px->pitchX, 14);
    kvs::clearToolkitCalls();
    // At this zoom a larger step changes nothing: the status line is shown again, but the window
    // is not modified.
    pxLarger(g, px);
    EXPECT_EQ(px->pitchX, 14);
    EXPECT_EQ(px->resolution, 1300);
    EXPECT_EQ(kvs::countCalls("KvDirectInfoMessage"), 1u);
    EXPECT_EQ(kvs::countCalls("TmModify"), 0u);
}

// pxSetRez moves the pitch by (percent - resolution) / 100 and keeps the percent it is given,
// a multiple of 100 or not and without an upper bound. Only the pitch is held: at least 1, where
// the text's drift reaches 0 or below (a division by zero in the layout, negative cell counts and
// buffer sizes), and at most the pitch of the largest percent, so that its sums stay in an int.
TEST_F(Pixed, SetRezKeepsThePercentAndHoldsThePitch) {
    PixedState* px = enter(64, 64);
    ASSERT_TRUE(px);
    // The order of the cases matters, as each starts from the pitch and percent the one before
    // left. The first moves 1000 to 1050, and 50 / 100 is 0, so the pitch stays at 10. Later, 100
    // to 2000 adds 1900 / 100 = 19 to a pitch of 1 and gives 20. Percents below 100 are raised to
    // 100.
    const struct {
        int value, pitch, resolution;
    } cases[] = {{10500, 10, 1050},
                 {1000, 1, 100},  // (100 - 1050) / 100 = -9
                 {1990, 1, 199},
                 {0, 1, 100},
                 {-50000, 1, 100},
                 {20000, 20, 2000},
                 {2000000000, 2000000, 200000000},
                 {INT_MAX, PX_PITCH_MAX, PX_PERCENT_MAX},
                 {5000, 5, 500}};
    for (const auto& c : cases) {
        pxSetRez(g, px, c.value);
        EXPECT_EQ(px->pitchX, c.pitch) << c.value;
        EXPECT_EQ(px->pitchY, c.pitch) << c.value;
        EXPECT_EQ(px->resolution, c.resolution) << c.value;
        EXPECT_GE(px->visCols, 0);
    }
    EXPECT_EQ(pxGetRez(g, px), 5000);
    // Steps of 99 raise the percent and leave the pitch; the fall that follows would take the
    // text's pitch to 5 - 23.
    for (int i = 1; i <= 20; ++i) pxSetRez(g, px, (500 + 99 * i) * 10);
    EXPECT_EQ(px->pitchX, 5);
    EXPECT_EQ(px->resolution, 2480);
    pxSetRez(g, px, 1000);
    EXPECT_EQ(px->pitchX, 1);
    EXPECT_EQ(px->resolution, 100);
    EXPECT_GE(px->visCols, 0);
    EXPECT_GE(px->visRows, 0);
    // A percent at the top with a small pitch, as such drift leaves it: a step larger stays
    // there, where its tenths still fit an int.
    pxSetRez(g, px, 5000);
    // Set directly, since reaching it by steps under 100 would take millions of calls.
    px->resolution = PX_PERCENT_MAX;
    pxLarger(g, px);
    EXPECT_EQ(px->pitchX, 7);
    EXPECT_EQ(pxGetRez(g, px), PX_PERCENT_MAX * 10);
}

// Each step moves the stored position from the one before: a page step at the end of the image
// leaves the pane scroll at its largest and stores a position above 128000, as does a value
// past the range; negative ones are 0, and other kinds leave their direction alone. Only the
// int itself holds the position, so that a run of steps never overflows it.
TEST_F(Pixed, ScrollStepsStoreTheRequestedPosition) {
    g->winDesc.w = 3000;
    g->winDesc.h = 3000;
    TmTerm(WindowIdFromShellWidget(g->shell));
    openWindow();
    PixedState* px = enter(400, 300);
    ASSERT_TRUE(px);
    const int pane = px->imagePane.x1 - px->imagePane.x0, paneH = px->imagePane.y1 - px->imagePane.y0;
    // The expected values below need these limits. With a pane under 100 pixels the largest scroll
    // is over 300, so the first three page steps of 100 move freely and the fourth is held.
    ASSERT_GT(pane, 0);
    ASSERT_LT(pane, 100);
    ASSERT_LT(paneH, 300);
    const int thumb = g->winDesc.hScrollMax;
    // A page step adds 32000, a quarter of the 128000 range, which is 100 of 400 columns and 75 of
    // 300 rows. Six steps store 192000 although the pane stopped long before.
    for (int k = 1; k <= 6; ++k) {
        PXdoThumb(g, 3, 0, 3, 0);
        EXPECT_EQ(g->winDesc.hScroll, 32000 * k) << k;
        EXPECT_EQ(g->winDesc.vScroll, 32000 * k) << k;
        EXPECT_EQ(px->paneScrollX, std::min(100 * k, 400 - pane)) << k;
        EXPECT_EQ(px->paneScrollY, std::min(75 * k, 300 - paneH)) << k;
    }
    EXPECT_EQ(g->winDesc.hScrollMax, thumb);  // the thumbs stay
    // The cases run on from the loop's 192000. Kind 4 takes a page of 32000 off, kinds 1 and 2 add
    // and take off 12800, and 5 sets the value given. In the third case the vertical position is
    // already 0 and stays there. In the last, a page step from INT_MAX - 100 stops at INT_MAX, and
    // 12800 * 300 / 128000 gives row 30.
    const struct {
        int hKind, hValue, vKind, vValue;
        int hPos, vPos, hScroll, vScroll;
    } cases[] = {
        {4, 0, 1, 0, 160000, 204800, 400 - pane, 300 - paneH},  // from 192000 and 192000
        {5, 999999, 5, -999999, 999999, 0, 400 - pane, 0},
        {2, 0, 2, 0, 999999 - 12800, 0, 400 - pane, 0},
        {5, 64000, 9, 0, 64000, 0, 200, 0},
        {5, INT_MAX - 100, 0, 0, INT_MAX - 100, 0, 400 - pane, 0},
        {3, 0, 5, 12800, INT_MAX, 12800, 400 - pane, 30},
    };
    for (const auto& c : cases) {
        PXdoThumb(g, c.hKind, c.hValue, c.vKind, c.vValue);
        EXPECT_EQ(g->winDesc.hScroll, c.hPos) << c.hKind << " " << c.hValue;
        EXPECT_EQ(g->winDesc.vScroll, c.vPos) << c.vKind << " " << c.vValue;
        EXPECT_EQ(px->paneScrollX, c.hScroll) << c.hKind << " " << c.hValue;
        EXPECT_EQ(px->paneScrollY, c.vScroll) << c.vKind << " " << c.vValue;
    }

    // Position times width passes 32 bits for an image wider than 16777 pixels.
    PXshutDown(g, px, 0);
    px = enter(20000, 4);
    ASSERT_TRUE(px);
    const int wide = px->imagePane.x1 - px->imagePane.x0;
    PXdoThumb(g, 5, 64000, 0, 0);
    EXPECT_EQ(px->paneScrollX, 10000);
    // 128000 * 20000 is 2560000000, more than a signed 32-bit int holds, so the product has to be
    // formed in a wider type.
    PXdoThumb(g, 5, 128000, 0, 0);
    EXPECT_EQ(px->paneScrollX, 20000 - wide);
}

TEST_F(Pixed, ATinyWindowGivesNoNegativeSizes) {
    // The window is narrower than the 300 mils that the wide window's margin takes, so a plain
    // subtraction in the layout would go below zero.
    g->winDesc.w = 200;
    g->winDesc.h = 150;
    TmTerm(WindowIdFromShellWidget(g->shell));
    openWindow();
    PixedState* px = enter();
    ASSERT_TRUE(px);
    // The two pitches cover both layouts: the magnified one with its two panes, and the plain one
    // at 100%.
    for (int pitch : {10, 1}) {
        pxSetRez(g, px, pitch * 1000);
        EXPECT_GE(px->visCols, 0);
        EXPECT_GE(px->visRows, 0);
        EXPECT_GE(px->cellPane.x1 - px->cellPane.x0, 0);
        EXPECT_GE(px->cellPane.y1 - px->cellPane.y0, 0);
        EXPECT_GE(px->imagePane.x1 - px->imagePane.x0, 0);
        EXPECT_GE(px->imagePane.y1 - px->imagePane.y0, 0);
    }
}

// Whole bytes go back: the bits beside the visible columns are the image's own.
TEST_F(Pixed, MonoCellsKeepTheBitsBesideTheView) {
    g->winDesc.w = 3000;
    TmTerm(WindowIdFromShellWidget(g->shell));
    openWindow();
    PixedState* px = enter(64, 16, false);
    ASSERT_TRUE(px);
    // Starting at column 3, fewer than 60 visible columns end before column 63, so there are image
    // bits on the right that the write must not touch.
    ASSERT_LT(px->visCols, 60);
    px->originCol = 3;
    // The origin was set directly, so the cells have to be read again before they match the new
    // view. The column offset within a byte, 3, is kept, and the row covers the bytes from there
    // to the last visible column: 20 columns would take (3 + 19) / 8 + 1 = 3 bytes.
    inCells(g, px);
    EXPECT_EQ(px->pixBitOff, 3);
    EXPECT_EQ(px->pixRowBytes, (3 + px->visCols - 1) / 8 + 1);
    const std::vector<uint8_t> before = plane();
    const int rb = px->pixRowBytes;
    // Every visible cell of row 0 set.
    uint8_t* cells = px->pixCells[px->curCells];
    // The leftmost pixel is the highest bit of a byte. Only the 1 bits of visible cells are added;
    // the bits around them stay as inCells left them.
    for (int c = 0; c < px->visCols; ++c) cells[(3 + c) / 8] |= static_cast<uint8_t>(0x80 >> ((3 + c) % 8));
    px->flags |= PXF_CELLS_DIRTY;
    outCells(g, px);
    EXPECT_TRUE(px->flags & PXF_MODIFIED);
    const uint8_t* row = data()->pixels;
    EXPECT_EQ(row[0] & 0xe0, before[0] & 0xe0);  // columns 0 to 2
    // The first column after the view. The bits from here to the end of the row's last cell byte
    // share that byte with visible cells, which makes them the ones a whole-byte write could
    // spoil.
    const int end = 3 + px->visCols;
    for (int c = end; c < (rb * 8); ++c)
        EXPECT_EQ(row[c / 8] & (0x80 >> (c % 8)), before[c / 8] & (0x80 >> (c % 8))) << c;
    for (int c = 3; c < end; ++c) EXPECT_TRUE(row[c / 8] & (0x80 >> (c % 8))) << c;
    // Bytes of the row past the cell buffer must not be written at all.
    EXPECT_EQ(std::vector<uint8_t>(row + rb, row + data()->rowbytes),
              std::vector<uint8_t>(before.begin() + rb, before.begin() + data()->rowbytes));
}

TEST_F(Pixed, SmallViewMoveShiftsWithOneBlockCopy) {
    PixedState* px = enter(16, 16);
    ASSERT_TRUE(px);
    // Puts the top left of the cells at a known place, so the expected source and target can be
    // worked out in pels.
    px->gridX = 20;
    px->gridY = 30;
    // The pixel checks need an X server; the recorded call is checked with or without one.
    if (kvs::xAvailable()) {
        Display* d = kvs::xDisplay();
        Pixmap pix = kvs::windowPixmap(g->shell);
        ASSERT_TRUE(pix);
        GC gc = XCreateGC(d, pix, 0, nullptr);
        XSetForeground(d, gc, 0x000000);
        XFillRectangle(d, pix, gc, 20, 30, 10, 10);  // the first cell, black
        XFreeGC(d, gc);
    }
    kvs::clearToolkitCalls();
    scrollCells(g, px, 2, 1, 2, 1);
    const auto c = kvs::lastCallOf<kvs::TmBbltCall>();
    ASSERT_TRUE(c);
    int sx, sy, w, h, dx, dy;
    PXpelToMil(g, 20, 30, &sx, &sy);
    // Moving by 2 columns and 1 row leaves 14 columns and 15 rows of 10 pels that stay in view,
    // and only these are copied.
    PXpelToMil(g, 10 * 14, 10 * 15, &w, &h);
    // The target is the source moved by the same cells: 20 + 2 * 10 and 30 + 1 * 10, both 40.
    PXpelToMil(g, 40, 40, &dx, &dy);
    const int win = WindowIdFromShellWidget(g->shell);
    std::vector<long> ints;
    std::vector<std::string> texts;
    kvs::encodeCall(*c, ints, texts);
    EXPECT_EQ(ints, (std::vector<long>{win, 3, dx, dy, w, h, 0, 0, 32767, 32767, sx, sy, 0}));
    EXPECT_EQ(kvs::countCalls("TmBblt"), 1u);
    if (kvs::xAvailable()) {
        kvs::xSync();
        // Two pels inside the cell, so that rounding between mils and pels cannot put the sample
        // on its edge.
        EXPECT_EQ(kvs::pixelAt(g->shell, kvs::unitsToPixelsX(dx) + 2, kvs::unitsToPixelsY(dy) + 2),
                  0x000000u);
        EXPECT_EQ(kvs::pixelAt(g->shell, 22, 32), 0x000000u);  // the copy leaves the source
    }
}

TEST_F(Pixed, ABlitBeyondSixteenBitsIsARepaint) {
    PixedState* px = enter();
    ASSERT_TRUE(px);
    kvs::clearToolkitCalls();
    // The toolkit call takes mils, not pels: at 100 pels to the inch, for example, 5000 pels are
    // 50000 mils, more than a signed 16-bit number holds. The second call, with a near target,
    // shows that the copy is still used when it fits.
    pxBlit(g, px, 0, 0, 10, 10, 5000, 0, 3);
    EXPECT_EQ(kvs::countCalls("TmBblt"), 0u);
    pxBlit(g, px, 0, 0, 10, 10, 20, 0, 3);
    EXPECT_EQ(kvs::countCalls("TmBblt"), 1u);
}

}  // namespace

// Needs no fixture, as the table must be filled before a context exists. Core reaches the editor
// through these entries, so one left out or swapped would send a call to the wrong place.
TEST(PixedRows, TheLibraryInstallsTheEditorsEntriesInCoresTable) {
    const GePixelEditorRows& r = gePixelEditorRows;
    EXPECT_EQ(r.editImage, editImageRow);
    EXPECT_EQ(r.subEditImage, subEditImageRow);
    EXPECT_EQ(r.shutDown, PXshutDownRow);
    EXPECT_EQ(r.saveEdit, PXsaveEditRow);
    EXPECT_EQ(r.selectTool, PXselectToolRow);
    EXPECT_EQ(r.mouseAct, PXmouseActRow);
    EXPECT_EQ(r.squarify, pxSquarifyRow);
    EXPECT_EQ(r.drawWindow, PXdrawWindowRow);
    EXPECT_EQ(r.drawDamagedWindow, PXdrawDamagedWindowRow);
    EXPECT_EQ(r.doThumb, PXdoThumbRow);
    EXPECT_EQ(r.doSize, PXdoSizeRow);
}
