/*
 * Checks the notes, empty-slide, zoom, undo, image and palette builtins by the values they return
 * and the fields they leave in gfx. The tests set view mode, zoom and pages directly in gfx, then
 * call through run, which keeps the returned value in result. True comes back as -1 and not 1, so
 * flags are compared with 0 and -1.
 */
#include <gtest/gtest.h>

#include <string>

#include "builtins/handlers.h"
#include "builtins/handlers_testing.h"
#include "core/groups.h"
#include "core/toolcodes.h"
#include "kv/data.h"
#include "pages/pagelist.h"
#include "pages/templates.h"

namespace {

class NotesBuiltins : public HandlerDoc {
protected:
    // The byte count is given apart from width and height, so that a test can make the two
    // disagree.
    DataPtr image(long w, long h, size_t bytes) {
        std::string px(bytes, '\x7f');
        DataPtr a = KvAddIntToArray(KvMakeArray(0), 0, w);
        a = KvAddIntToArray(a, 1, h);
        return KvAddBinaryToArray(a, 2, static_cast<long>(px.size()), px.data());
    }
};

TEST_F(NotesBuiltins, NotesNeedTheNotesEditor) {
    const std::string err = KvS(XLT("Not in Notes Editor Mode."));
    EXPECT_EQ(run(grGetNotesInfo), err);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(run(grSetNotesInfo, ints({1, 1, 0})), err);
    gfx->docKind = DOC_PRESENTATION;
    grCreateTemplate(gfx);
    gfx->viewMode = VIEW_NOTES;
    EXPECT_EQ(run(grGetNotesInfo), "");
    ASSERT_EQ(KvArraySize(result), 2);
    for (long v : ints()) EXPECT_TRUE(v == 0 || v == -1);
}

TEST_F(NotesBuiltins, AnEmptyPageOrANewOne) {
    gAppendPage(gfx);
    gAppendPage(gfx);
    // Leaves the middle page empty. The answer counts from 1, so index 1 is reported as 2.
    for (int j : {0, 2}) addToPage(gfx, &gfx->pages[j], boxThing(RECT, 0, 0, 100, 100), -1);
    EXPECT_EQ(run(grGetEmptyPageIndex), "");
    EXPECT_EQ(KvIntFromDataPtr(result), 2);
    addToPage(gfx, &gfx->pages[1], boxThing(RECT, 0, 0, 100, 100), -1);
    // No page is empty now, so the call itself appends a fourth one and reports it.
    EXPECT_EQ(run(grGetEmptyPageIndex), "");
    EXPECT_EQ(KvIntFromDataPtr(result), 4);
    EXPECT_EQ(gfx->pageCount, 4);
}

TEST_F(NotesBuiltins, ZoomAndUndoSuppression) {
    struct Case {
        int zoom;
        double want;
    } cases[] = {{1255, 125.0}, {333, 33.0}, {1000, 100.0}, {5, 0.0}};
    // The division is done in integers: 1255 tenths of a percent give 125, and 5 give 0.
    for (const Case& c : cases) {
        gfx->zoomX = c.zoom;
        EXPECT_EQ(run(grGetZoom), "");
        EXPECT_EQ(KvFloatFromDataPtr(result), c.want) << c.zoom;
    }
    EXPECT_EQ(run(grSuppressUndo, ints({1})), "");
    EXPECT_TRUE(gfx->optionFlags & OF_NO_UNDO);
    // A missing element means off, so an empty array ends the suppression.
    EXPECT_EQ(run(grSuppressUndo, KvMakeArray(0)), "");
    EXPECT_FALSE(gfx->optionFlags & OF_NO_UNDO);
}

TEST_F(NotesBuiltins, TheThinClientsImageIsReplacedOrCleared) {
    EXPECT_EQ(run(grSetImageData, image(2, 2, 16)), "");
    ASSERT_NE(gfx->javaImage, nullptr);
    EXPECT_EQ(gfx->javaImageW, 2);
    EXPECT_EQ(gfx->javaImageH, 2);
    // The last of the 2 x 2 x 4 bytes, so the whole image was copied.
    EXPECT_EQ(gfx->javaImage[15], 0x7f);
    struct Case {
        long w, h;
        size_t bytes;
    } bad[] = {
        {2, 2, 15},
        {0, 2, 0},
        {2, -1, 8},
        // Sizes past 32 bits: 65536 x 16385 x 4 would wrap to 262144.
        {65536, 16384, 4},
        {65536, 16385, 262144},
    };
    // Each round first stores a good image, so a refused one is seen to clear it and not just to
    // be ignored. 65536 x 16384 x 4 is exactly 2 to the 32nd, which would be 0 in 32 bits.
    for (const Case& c : bad) {
        EXPECT_EQ(run(grSetImageData, image(2, 2, 16)), "");
        ASSERT_NE(gfx->javaImage, nullptr);
        EXPECT_EQ(run(grSetImageData, image(c.w, c.h, c.bytes)), "");
        EXPECT_EQ(gfx->javaImage, nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(gfx->javaImageW, 0);
        EXPECT_EQ(gfx->javaImageH, 0);
    }
}

TEST_F(NotesBuiltins, PalettePositionsAsColours) {
    EXPECT_EQ(run(grPaletteToColor, ints({1})), "");
    ASSERT_EQ(KvArraySize(result), 3);
    const long flag = KvIntFromArray(result, 2);
    EXPECT_TRUE(flag == 0 || flag == -1);
}

}  // namespace
