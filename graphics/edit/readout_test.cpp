/*
 * Checks the coordinate and rotation read-outs through the text buffers in the event, the window's
 * status line and the number of ppText calls. Since every text is drawn and erased by the same
 * call, those counts show whether each drawing was matched by an erasure.
 */
#include "edit/readout.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "edit/edit_testing.h"

namespace {

using ReadOut = EditDoc;

TEST_F(ReadOut, NumbersInInchesAndCentimetres) {
    struct {
        int grid, isSigned, x, y;
        const char* want;
    } cases[] = {
        {250, 0, 1500, -250, "1.500,-0.250"}, {250, 1, 1500, -250, "+1.500,-0.250"},
        {394, 0, 1000, 0, "2.538,0.000"},     {250, 0, -7, 3, "-0.007,0.003"},
        {250, 1, 0, 0, "+0.000,+0.000"},      {250, 0, INT_MIN, INT_MAX, "-2147483.648,2147483.647"}};
    for (auto& c : cases) {
        gfx->gridMils = c.grid;
        char buf[READOUT_TEXT_SIZE];
        readOutNum(gfx, c.isSigned, buf, c.x, c.y);
        EXPECT_STREQ(buf, c.want) << c.x << "," << c.y;
    }
}

TEST_F(ReadOut, ARectangleDragShowsItsExtentBesideTheAnchor) {
    openWindow();
    gfx->modeFlags |= MF_READ_OUT;
    gfx->pageOriginX = gfx->pageOriginY = 0;
    const GPoint a = geDevPoint(gfx, 1000, 1000);
    setStroke(gfx, STK_RECT, 0, &a);
    press(1000, 1000);
    kvs::clearToolkitCalls();
    move(1250, 750);
    // The extent is the pointer minus the anchor, (1250 - 1000, 750 - 1000), always signed; the
    // position carries a sign only when negative.
    EXPECT_STREQ(gfx->event.sizeText, "+0.250,-0.250");
    EXPECT_STREQ(gfx->event.pointText, "1.250,0.750");
    EXPECT_EQ(kvs::window(WindowIdFromShellWidget(gfx->shell))->status, "?t(+0.250,-0.250)@(1.250,0.750)");
    EXPECT_EQ(kvs::countCalls("ppText"), 2u);
    // The next move erases both texts and draws both again; the release erases them.
    move(1300, 800);
    release();
    // 2 from the first move, 4 from the second and 2 from the release.
    EXPECT_EQ(kvs::countCalls("ppText"), 8u);
    EXPECT_EQ(gfx->event.readOutShown, 0);
}

TEST_F(ReadOut, VertexMovesAndFreehandShowThePositionOnly) {
    openWindow();
    gfx->modeFlags |= MF_READ_OUT;
    gfx->pageOriginX = gfx->pageOriginY = 0;
    for (int type : {STK_TWO_LINE, STK_PEN}) {
        GPoint a[2] = {{100, 100}, {300, 300}};
        setStroke(gfx, type, 1, a);
        EXPECT_EQ(two_point_read_out(gfx), 0) << type;
        press(100, 100);
        move(500, 250);
        EXPECT_EQ(kvs::window(WindowIdFromShellWidget(gfx->shell))->status, "?t@(0.500,0.250)") << type;
        release();
    }
}

TEST_F(ReadOut, RotationAngles) {
    openWindow();
    // The last angle is under one degree, where the whole part is 0 and cannot carry the minus
    // sign.
    for (auto [angle, want] : {std::pair{-125, "-12.5"}, std::pair{455, "45.5"}, std::pair{-5, "-0.5"}}) {
        doRotOut(gfx, 2, angle);
        EXPECT_STREQ(gfx->event.pointText, want);
    }
    doRotOut(gfx, 0, 0);
    EXPECT_EQ(gfx->event.readOutShown, 0);
}

TEST_F(ReadOut, NothingShowsInTheOutlinerOrTheSorter) {
    openWindow();
    gfx->docKind = DOC_PRESENTATION;
    for (int view : {VIEW_OUTLINER, VIEW_SORTER}) {
        gfx->viewMode = view;
        kvs::clearToolkitCalls();
        const int box[4] = {0, 0, 500, 500};
        // Phase 2 would draw in another view, so a count of 0 shows that the view suppresses it.
        doReadOut(gfx, 2, 1, box);
        doRotOut(gfx, 2, 100);
        EXPECT_EQ(kvs::countCalls("ppText"), 0u) << view;
        EXPECT_EQ(gfx->event.readOutShown, 0) << view;
    }
}

}  // namespace
