// Point markers and arrowheads of the path buffer.
#include "render/markers.h"

#include "render/drawing_testing.h"
#include "render/drawstate.h"
#include "render/pathbuf.h"
#include "render/redraw.h"

namespace {

class Markers : public DrawDoc {
protected:
    void SetUp() override {
        DrawDoc::SetUp();
        TmAmSE = 1;  // drawn and recorded without a window
    }
    // The drawing state of a polyline with these arrowheads and marker.
    void lineState(int first, int final, int marker, int weight = 1) {
        Attr& a = gfx->drawAttr;
        a.fillFg = C_RED;
        a.fillBg = C_WHITE;
        a.lineFillFg = C_BLACK;
        a.lineFillBg = C_WHITE;
        a.lineFillIndex = 1000;
        a.lineFillStyle = 5;
        a.drawFunction = 3;
        a.lineWeight = weight;
        a.firstSymbol = first;
        a.finalSymbol = final;
        a.joinSymbol = marker;
        gfx->optionFlags |= RB_STATE_CHANGED;
    }
    // Subpaths of points 1000 apart drawn as one path; the calls that follow it.
    void draw(std::initializer_list<std::initializer_list<GPoint>> subpaths) {
        int s = 0;
        for (auto& sp : subpaths) {
            for (const GPoint& p : sp) gLine(gfx, s, p.x, p.y, 0);
            ++s;
        }
        kvs::clearToolkitCalls();
        gDrawPath(gfx, 0);
    }
    // Marker stamps: the polylines after the path's own that are not arrowheads.
    static size_t stamps() { return polylines(false) - 1; }
};

TEST_F(Markers, TheTablesHoldThirteenClosedOutlines) {
    const int lengths[MARKER_ROWS] = {5, 13, 11, 9, 13, 5, 4, 5, 4, 17, 25, 19, 21};
    for (int r = 0; r < MARKER_ROWS; ++r) {
        EXPECT_EQ(markerLength[r], lengths[r]) << r;
        const GPoint* s = markerShape[r];
        EXPECT_TRUE(s[0] == s[markerLength[r] - 1]) << r;
    }
    EXPECT_TRUE(markerShape[2][0] == (GPoint{0, -4}));
    EXPECT_TRUE(markerShape[10][12] == (GPoint{4, 2}));
}

TEST_F(Markers, ArrowheadsTakeThePointsUnderThemFromTheMarkers) {
    const std::initializer_list<GPoint> three = {{100, 100}, {1100, 100}, {1100, 1100}};
    struct Case {
        int first, final, marker;
        size_t stamps, heads;
    } cases[] = {
        {0, 2, 1, 2, 1},    // end arrowhead: markers at the first two points
        {2, 2, 1, 1, 2},    // both: at the second point only
        {0, 0, 1, 3, 0},    // none: every point
        {0, 0, 14, 0, 0},   // kinds above 13 draw nothing
        {0, 0, -1, 3, 0},   // -1 is the outline of kind 1
        {0, 0, -14, 0, 0},  // below -13 names no row: none
        {0, 0, 13, 3, 0},
    };
    for (const Case& c : cases) {
        lineState(c.first, c.final, c.marker);
        draw({three});
        EXPECT_EQ(stamps(), c.stamps) << c.first << c.final << c.marker;
        EXPECT_EQ(polylines(true), c.heads) << c.first << c.final << c.marker;
    }
    lineState(0, 0, -1);
    draw({three});
    const auto square = kvs::readCall<kvs::TmPolylineCall>(kvs::toolkitCalls()[1]);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->points, 5);  // five points: the square of kind 1
}

TEST_F(Markers, MarkersGoOnEverySubpathArrowheadsOnlyOnSubpathZero) {
    lineState(0, 1, 6);
    draw({{{100, 100}, {1100, 100}}, {{100, 800}, {1100, 800}}});
    EXPECT_EQ(stamps(), 3u);  // 1 on subpath 0 (its end carries the arrowhead), 2 on subpath 1
    EXPECT_EQ(polylines(true), 1u);
}

// A buffer without points gets no markers and a one-point subpath 0 no arrowheads: the state
// they would switch off stays as it was.
TEST_F(Markers, NoPointsNoMarkersOnePointNoArrowheads) {
    lineState(0, 1, 6);
    draw({{}, {}});
    EXPECT_EQ(stamps(), 0u);
    EXPECT_EQ(gfx->drawAttr.joinSymbol, 6);
    lineState(1, 1, 0);
    draw({{{100, 100}}});
    EXPECT_EQ(polylines(true), 0u);
    EXPECT_EQ(gfx->drawAttr.firstSymbol, 1);
    EXPECT_EQ(gfx->drawAttr.lineStyle, 0);
    EXPECT_EQ(gfx->drawAttr.lineFillIndex, 1000);
}

TEST_F(Markers, StampingLeavesTheBufferAndTheSystemSetAsTheyWere) {
    lineState(0, 0, 3, 40);
    gLine(gfx, 0, 10, 20, 0);
    gLine(gfx, 0, 300, 400, 0);
    gCurve(gfx, 2, 500, 600, 550, 650, 0);
    const Attr sys = gfx->sysAttr;
    gMarker(gfx);
    ASSERT_EQ(gfx->pathUsed, 3);
    EXPECT_EQ(gfx->scratchPath[0].path.npts, 2);
    EXPECT_TRUE(gfx->scratchPath[0].path.pts[1] == (GPoint{300, 400}));
    EXPECT_EQ(gfx->scratchPath[1].path.npts, 0);
    EXPECT_EQ(gfx->scratchPath[2].path.nctl, 1);
    EXPECT_TRUE(gfx->scratchPath[2].path.ctl[0] == (GPoint{550, 650}));
    // The XOR echoes keep their colours: the stamps' changes to the system set are undone.
    EXPECT_EQ(std::memcmp(&gfx->sysAttr, &sys, sizeof sys), 0);
    EXPECT_EQ(gfx->drawAttr.joinSymbol, 0);
    EXPECT_EQ(gfx->drawAttr.lineWeight, 40);
    EXPECT_EQ(gfx->drawAttr.lineFillFg, C_BLACK);
}

TEST_F(Markers, ArrowheadsAreSolidAndSizedByTheLineWidth) {
    struct Case {
        int kind, fillIndex;
    } cases[] = {{1, 5}, {2, 5}, {3, 1}, {4, 1}, {5, 1}, {6, 5}};
    for (const Case& c : cases) {
        lineState(0, c.kind, 0, 0);
        draw({{{100, 100}, {1100, 100}}});
        EXPECT_EQ(polylines(true), 1u) << c.kind;
        EXPECT_EQ(gfx->drawAttr.fillIndex, c.fillIndex) << c.kind;
        EXPECT_EQ(gfx->drawAttr.lineWeight, 1) << c.kind;  // width 0 draws with 1
        EXPECT_EQ(gfx->drawAttr.fillFg, C_BLACK);          // the line's colour
        EXPECT_EQ(gfx->drawAttr.lineFillIndex, 5);
        EXPECT_EQ(gfx->pathUsed, 0);  // the buffer is left empty
        EXPECT_FALSE(gfx->optionFlags & RB_ARROWHEAD);
    }
    EXPECT_EQ(gsetArrowSize(gfx, 0), 180);
}

TEST_F(Markers, AShortLineGetsNoArrowheadsUntilZoomedIn) {
    thing* l = add(withPath(LINE, {{100, 100}, {150, 150}}));  // squared length 5000
    solid(l, C_BLACK);
    l->attr.mask0 |= A0_FIRST_SYMBOL | A0_FINAL_SYMBOL;
    l->attr.firstSymbol = l->attr.finalSymbol = 1;
    kvs::clearToolkitCalls();
    drawPart(gfx, l, 0);
    EXPECT_EQ(polylines(true), 0u);
    EXPECT_EQ(polylines(false), 1u);
    gfx->zoomX = gfx->zoomY = 1100;
    kvs::clearToolkitCalls();
    drawPart(gfx, l, 0);
    EXPECT_EQ(polylines(true), 2u);
}

}  // namespace
