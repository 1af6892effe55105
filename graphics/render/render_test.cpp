// The drawing state, path buffer, mapping, per-kind drawing and redraw pipeline, on a bare
// document; the pixel cases draw on the X server of the stand-in toolkit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <tuple>

#include "core/counts.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/object_testing.h"
#include "core/options.h"
#include "core/transform.h"
#include "core/viewport.h"
#include "kvs_calls.h"
#include "kvs_drawing.h"
#include "kvs_images.h"
#include "kvs_toolkit.h"
#include "render/drawing_testing.h"
#include "render/drawstate.h"
#include "render/drawthing.h"
#include "render/mapping.h"
#include "render/pathbuf.h"
#include "render/redraw.h"
#include "render/scaledraw.h"

namespace {

class Render : public ObjectDoc {
protected:
    void SetUp() override {
        ObjectDoc::SetUp();
        gfx->dotWholeX = gfx->dotWholeY = 14;
        gfx->dotTolX = gfx->dotTolY = 70;
        gfx->dragEchoLimit = 5;
        gfx->winRect = GRect{0, 0, 3000, 2000};
        gfx->visRect = gfx->winRect;
        gfx->clipRect = gfx->winRect;
        // The system attributes as the core sets them up: XOR, colour 2 on 1, solid line.
        Attr& s = gfx->sysAttr;
        s.mask0 = 0x3ff;
        s.fillFg = 2;
        s.fillBg = 1;
        s.lineFillIndex = 1000;
        s.lineFillStyle = 5;
        s.lineFillFg = 2;
        s.lineFillBg = 1;
        s.drawFunction = 6;
        s.lineWeight = 1;
    }
    // A window on the X server (unmapped) of the context's size.
    bool window() { return openTestWindow(gfx, "render"); }
    // Three colours in map 0: white, black, red.
    void colours() {
        gfx->ncmaps = 1;
        gfx->cmaps = static_cast<Cmap*>(gloc(gfx, sizeof(Cmap)));
        gfx->cmaps[0].count = 3;
        gfx->cmaps[0].entries = static_cast<CmapEntry*>(gloc(gfx, sizeof(CmapEntry) * 3));
        std::memset(gfx->cmaps[0].entries, 0, sizeof(CmapEntry) * 3);
        static char none[] = "";
        for (int i = 0; i < 3; ++i) gfx->cmaps[0].entries[i].name = none;
        gfx->cmaps[0].entries[1].black = 255;
        gfx->cmaps[0].entries[2].magenta = gfx->cmaps[0].entries[2].yellow = 255;
    }
    // A solid filled thing in colour fill (1 black, 2 red) with a black outline.
    void solid(thing* t, int fill) {
        Attr& a = t->attr;
        a.mask0 |= 0x1ff;
        a.fillIndex = 1000;
        a.fillStyle = 5;
        a.fillFg = fill;
        a.fillBg = 0;
        a.lineFillIndex = 1000;
        a.lineFillStyle = 5;
        a.lineFillFg = 1;
        a.lineFillBg = 0;
        a.drawFunction = 3;
    }
    thing* add(thing* t) {
        tAddToGroup(gfx, gfx->rootGroup, t, -1);
        calcExtents(gfx, t);
        return t;
    }
    PathEntry& entry(int i) { return gfx->scratchPath[i]; }
};

// ---- path buffer

TEST_F(Render, LineOnAnEmptyBufferMakesTheEntriesUpToItsSubpath) {
    EXPECT_EQ(gLine(gfx, 3, 10, 20, 0), 1);
    EXPECT_EQ(gfx->pathUsed, 4);
    ASSERT_EQ(gfx->scratchPathCount, 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(entry(i).path.npts, 0) << i;
    EXPECT_EQ(entry(3).path.npts, 1);
    EXPECT_EQ(entry(3).ptCap, 256);  // the first point of a new subpath allocates room for 256
    gLine(gfx, 0, 5, 6, 2);          // mode 2 draws and does not append
    EXPECT_EQ(gfx->pathUsed, 0);
    EXPECT_EQ(entry(3).path.npts, 0);
    EXPECT_EQ(gLine(gfx, -1, 0, 0, 0), 0);  // no subpath below 0
}

TEST_F(Render, PointArraysGrowBy256AndNegativeCoordinatesDropAPixel) {
    for (int i = 0; i < 255; ++i) gLine(gfx, 0, i, i, 0);
    EXPECT_EQ(entry(0).ptCap, 256);
    gLine(gfx, 0, 255, 255, 0);
    EXPECT_EQ(entry(0).ptCap, 512);
    EXPECT_EQ(entry(0).path.npts, 256);
    gResetCounter(gfx);
    gfx->dotWholeX = 12;
    gfx->dotWholeY = 3;
    gLine(gfx, 0, -1, -5, 0);
    EXPECT_EQ(entry(0).path.pts[0].x, -12);
    EXPECT_EQ(entry(0).path.pts[0].y, -7);
    EXPECT_EQ(entry(0).ptCap, 512);  // emptying keeps the room
}

TEST_F(Render, BlendingWeightsInFloatingPoint) {
    EXPECT_DOUBLE_EQ(blendingFunc(0, 1, 3, 0.5), 0.375);
    // Past n = 12 integer factorials overflow; the binomial here stays exact enough.
    EXPECT_NEAR(blendingFunc(0, 10, 20, 0.5), 184756.0 / 1048576.0, 1e-12);
    double sum = 0;
    for (int i = 0; i <= 30; ++i) sum += blendingFunc(0, i, 30, 0.3);
    EXPECT_NEAR(sum, 1.0, 1e-12);
    EXPECT_EQ(blendingFunc(0, 4, 3, 0.5), 0.0);
}

TEST_F(Render, SegmentedDrawingIsOneCallPerSegment) {
    TmAmSE = 1;  // draws without a window
    gCurve(gfx, 0, 0, 0, 1, 1, 0);
    gCurve(gfx, 0, 10, 0, 9, 1, 0);
    gCurve(gfx, 0, 10, 0, 11, 1, 0);
    gCurve(gfx, 0, 20, 0, 19, 1, 0);
    gLine(gfx, 1, 5, 5, 0);  // one straight point: nothing when segmented
    kvs::clearToolkitCalls();
    gDrawPath(gfx, 1);
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 2u);
    EXPECT_EQ(kvs::lastCallOf<kvs::TmPolylineCall>()->points, 2);
    gLine(gfx, 0, 0, 0, 0);
    gLine(gfx, 0, 1, 1, 0);
    gLine(gfx, 1, 3, 3, 0);
    kvs::clearToolkitCalls();
    gDrawPath(gfx, 0);  // all subpaths in one call
    ASSERT_EQ(kvs::countCalls("TmPolyline"), 1u);
    EXPECT_EQ(kvs::lastCallOf<kvs::TmPolylineCall>()->paths, 2);
    EXPECT_EQ(kvs::lastCallOf<kvs::TmPolylineCall>()->points, 3);
    TmAmSE = 0;
    kvs::clearToolkitCalls();
    gLine(gfx, 0, 0, 0, 1);  // no window: nothing drawn, the buffer still emptied
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 0u);
    EXPECT_EQ(gfx->pathUsed, 0);
}

// ---- drawing state

TEST_F(Render, AttributesMergeWithStylesAndSkipTextWords) {
    Attr style{};
    style.fillFg = 7;
    style.lineWeight = 30;
    style.charHScale = 5;
    gfx->styles = &style;
    gfx->nstyles = 1;
    Attr set{};
    set.mask0 = A0_FILL_BG | A0_CHAR_H_SCALE;
    set.mask1 = A1_FIELD_H_SCALE;
    set.fillBg = 4;
    set.fillFg = 99;  // absent: no effect
    set.charHScale = 11;
    set.fieldHScale = 12;
    gfx->drawAttr.fillFg = 1;
    gsetAttrs(gfx, &set, 1, 0);
    EXPECT_EQ(gfx->drawAttr.fillBg, 4);
    EXPECT_EQ(gfx->drawAttr.fillFg, 7);  // the style's word
    EXPECT_EQ(gfx->drawAttr.lineWeight, 30);
    EXPECT_EQ(gfx->drawAttr.charHScale, 0);  // words 24-27 and 43-46 never reach the state
    EXPECT_EQ(gfx->drawAttr.fieldHScale, 0);
    EXPECT_TRUE(gfx->optionFlags & RB_STATE_CHANGED);
    gfx->drawAttr.fillFg = 1;
    gsetAttrs(gfx, &set, 1, 1);  // a style index equal to the count is ignored
    gsetAttrs(gfx, &set, 1, -1);
    EXPECT_EQ(gfx->drawAttr.fillFg, 1);
    gfx->styles = nullptr;
    gfx->nstyles = 0;
}

// A black rectangle with a white back, drawn in operation 3: with the system attributes forced,
// every word comes from the system set (red on black in XOR), none from the rectangle.
TEST_F(Render, ForcedSystemAttributesDrawARedRectangleInXor) {
    colours();
    thing* r = boxThing(RECT, 0, 0, 100, 100);
    solid(r, 1);
    ASSERT_NE(r->attr.fillFg, gfx->sysAttr.fillFg);
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced);
        if (forced) gfx->modeFlags |= RA_SYS_ATTRS;
        gsetAttrs(gfx, &r->attr, 0, 0);
        gsetWin(gfx, 0);
        const Attr& want = forced ? gfx->sysAttr : r->attr;
        EXPECT_EQ(gfx->drawAttr.fillFg, want.fillFg);
        EXPECT_EQ(gfx->drawAttr.fillBg, want.fillBg);
        EXPECT_EQ(gfx->drawAttr.lineFillFg, want.lineFillFg);
        EXPECT_EQ(gfx->drawAttr.lineFillBg, want.lineFillBg);
        EXPECT_EQ(gfx->pathAttr.rasterOp, want.drawFunction);  // word 45
        EXPECT_FALSE(gfx->optionFlags & RB_STATE_CHANGED);
    }
    EXPECT_EQ(gfx->drawAttr.fillFg, 2);  // red
    EXPECT_EQ(gfx->pathAttr.rasterOp, 6);  // exclusive-or
}

TEST_F(Render, ClipOfWidthZeroIsEmpty) {
    GRect r{10, 10, 10, 50};
    gsetClip(gfx, &r);
    EXPECT_EQ(zipClip(gfx), 1);
    r.x1 = 11;
    gsetClip(gfx, &r);
    EXPECT_EQ(zipClip(gfx), 0);
}

// ---- mapping

TEST_F(Render, MoveAndScaleRoundHalfAwayFromZero) {
    gfx->drawFlags = DF_SCALE_X;
    int* f = gfx->xform;
    f[XF_NUM_X] = 3;
    f[XF_DEN_X] = 2;
    struct Case {
        int in, out;
    } cases[] = {{3, 5}, {-3, -5}, {0, 0}, {2, 3}};
    for (auto c : cases) {
        int x = c.in;
        skaleX(gfx, &x);
        EXPECT_EQ(x, c.out) << c.in;
    }
    f[XF_NUM_X] = f[XF_DEN_X] = 1;
    f[XF_FROM_X] = 10;
    f[XF_TO_X] = 25;
    int x = 10;
    skaleX(gfx, &x);
    EXPECT_EQ(x, 25);
    f[XF_DEN_X] = 0;  // a zero denominator only moves
    f[XF_NUM_X] = 5;
    x = 12;
    skaleX(gfx, &x);
    EXPECT_EQ(x, 27);
    int y = 7;
    skaleY(gfx, &y);  // flag 0x10 clear
    EXPECT_EQ(y, 7);
}

TEST_F(Render, RotationAddsAHalfWhateverTheSign) {
    gfx->drawFlags = DF_SHEAR;
    gfx->rotCos = 0;
    gfx->rotSin = 1;
    gfx->rotNorm = 1;
    int x = 10, y = 0;
    shearer(gfx, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, -9);
    gfx->modeFlags |= MF_SHEAR;
    gfx->shearFx = 0.5f;
    gfx->shearFy = 2.0f;
    gfx->shearRefY = 0;
    x = 10;
    y = 20;
    shearer(gfx, &x, &y);
    EXPECT_EQ(x, 20);  // only x is sheared
    EXPECT_EQ(y, 20);
    // The shear also moves by to - from; with no x factor the y axis is sheared.
    gfx->xform[XF_FROM_X] = 100;
    gfx->xform[XF_TO_X] = 130;
    gfx->xform[XF_FROM_Y] = 7;
    gfx->xform[XF_TO_Y] = 2;
    x = 10;
    y = 20;
    shearer(gfx, &x, &y);
    EXPECT_EQ(x, 50);
    gfx->shearFx = 0;
    gfx->shearRefX = 4;
    x = 10;
    y = 20;
    shearer(gfx, &x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 27);
}

// A mirroring scale of a drawing copy's boxes leaves them in order, except a group's.
TEST_F(Render, ScaledBoxesAreNormalisedExceptAGroups) {
    gfx->drawFlags = DF_SCALE_X;
    int* f = gfx->xform;
    f[XF_FROM_X] = f[XF_TO_X] = 0;
    f[XF_NUM_X] = -1;
    f[XF_DEN_X] = 1;
    for (int kind : {RECT, GROUP}) {
        thing t{};
        t.type = kind;
        t.box = t.extent = GRect{100, 0, 300, 50};
        scaleSimple(gfx, &t, kind);
        EXPECT_EQ(t.box, kind == GROUP ? (GRect{-100, 0, -300, 50}) : (GRect{-300, 0, -100, 50})) << kind;
    }
    gfx->drawFlags = 0;
}

TEST_F(Render, MappingMatchesTheWindowConversionAndCommitsBack) {
    gfx->zoomX = gfx->zoomY = 1000;
    gfx->scrollX = 100;
    gfx->winRect.x0 = 5;
    GPoint p{250, 40};
    GPoint w = grMapPoint(gfx, &p, 0, 0);
    GRect r{250, 40, 250, 40};
    vectToVp(gfx, &r, 0);
    EXPECT_EQ(w.x, r.x0);
    EXPECT_EQ(w.y, r.y0);
    grMapPoint(gfx, &p, 1, 0);
    EXPECT_EQ(p.x, 250);
    EXPECT_EQ(p.y, 40);
    // Huge coordinates at high zoom are held at the 32-bit limits instead of wrapping.
    gfx->zoomX = 40000;
    GPoint h{INT32_MAX - 5, 0};
    EXPECT_EQ(grMapPoint(gfx, &h, 0, 0).x, INT32_MAX);
}

TEST_F(Render, CurvesWithMissingControlsDrawStraight) {
    TmAmSE = 1;
    Path p{3, 1, nullptr, nullptr};
    GPoint pts[3] = {{0, 0}, {100, 0}, {200, 0}};
    GPoint ctl[1] = {{10, 50}};
    p.pts = pts;
    p.ctl = ctl;
    subScalePoly(gfx, 1, &p, 0, 0);
    const Path& b = entry(0).path;
    ASSERT_EQ(b.npts, 4);
    ASSERT_EQ(b.nctl, 4);
    EXPECT_EQ(b.ctl[0].x, 10);   // the one control there is
    EXPECT_EQ(b.ctl[1].x, 100);  // missing: the segment's own end
    EXPECT_EQ(b.ctl[2].x, 100);
    EXPECT_EQ(b.ctl[3].x, 200);
    gResetCounter(gfx);
    TmAmSE = 0;
}

TEST_F(Render, ClipMaskEntriesAndTheCommitReleasesThem) {
    ClipMask m{nullptr, 2};
    m.paths = static_cast<Path*>(gloc(gfx, sizeof(Path) * 2));
    GPoint pts[3] = {{0, 0}, {10, 0}, {10, 10}};
    m.paths[0] = Path{3, 0, pts, nullptr};
    m.paths[1] = Path{0, 0, nullptr, nullptr};
    subScaleClipMask(gfx, &m, 0);
    ASSERT_NE(gfx->pendingClip, nullptr);
    EXPECT_EQ(gfx->pendingClip->npaths, 2);
    EXPECT_EQ(gfx->pendingClip->paths[1].npts, 0);  // an empty subpath keeps an empty entry
    gResetClipPath(gfx);
    EXPECT_EQ(gfx->pendingClip, nullptr);
    // A committed polyline with a mask leaves no clip list behind for the next drawing.
    thing* t = withPath(POLY, {{0, 0}, {50, 50}});
    t->clip = static_cast<ClipMask*>(gloc(gfx, sizeof(ClipMask)));
    *t->clip = m;
    scalePoly(gfx, t, t->flags, 1);
    EXPECT_EQ(gfx->pendingClip, nullptr);
    EXPECT_EQ(gfx->pathUsed, 0);
    t->clip = nullptr;
    gfree(gfx, m.paths);
}

// ---- per-kind drawing

TEST_F(Render, ArcAnglesAreNormalised) {
    struct Case {
        int start, end, wantStart, wantEnd;
    } cases[] = {{3700, 500, 100, 500}, {2700, 900, 2700, 4500},
                 {100, 3800, 100, 200}, {100, 3700, 100, 3700},
                 {100, 50, 100, 3650},  {3600, 3600, 3600, 3600}};  // only a start past 3600 comes down
    thing* e = boxThing(ELL, 0, 0, 100, 100);
    auto* d = static_cast<EllData*>(e->data);
    for (auto c : cases) {
        d->start = c.start;
        d->end = c.end;
        ellFix(gfx, e);
        EXPECT_EQ(d->start, c.wantStart) << c.start << " " << c.end;
        EXPECT_EQ(d->end, c.wantEnd) << c.start << " " << c.end;
    }
}

TEST_F(Render, RoundedCornersScaleWithTheZoom) {
    TmAmSE = 1;
    gfx->zoomX = gfx->zoomY = 2000;
    thing* r = boxThing(RECT, 0, 0, 4000, 2000);
    auto* d = static_cast<RectData*>(r->data);
    d->xRad = 500;
    d->yRad = 250;
    r->attr.firstSymbol = 3;  // never drawn on a plain rectangle
    scaleRect(gfx, r, r->flags, 0);
    EXPECT_EQ(r->attr.firstSymbol, 3);
    // The rounded outline: its first corner arc starts 1000 units in from the left.
    const auto c = kvs::lastCallOf<kvs::TmPolylineCall>();
    ASSERT_TRUE(c);
    EXPECT_GT(c->points, 5);  // curves, not the five plain corners
    TmAmSE = 0;
}

TEST_F(Render, CommitStoresTheEchoArithmetic) {
    thing* p = withPath(POLY, {{10, 10}, {110, 60}});
    gfx->drawFlags = DF_SCALE_X | DF_SCALE_Y;
    int* f = gfx->xform;
    f[XF_NUM_X] = f[XF_DEN_X] = f[XF_NUM_Y] = f[XF_DEN_Y] = 1;
    f[XF_TO_X] = 5;
    f[XF_TO_Y] = -3;
    updatePart(gfx, p, 0);
    EXPECT_EQ(p->paths[0].pts[0].x, 15);
    EXPECT_EQ(p->paths[0].pts[0].y, 7);
    EXPECT_EQ(p->paths[0].pts[1].x, 115);
    EXPECT_EQ(p->box.x0, 15);
}

// An image committed after a pure move keeps its device images; after a resize of either axis
// its fourth corner is recomputed from the other three and the device images are released.
TEST_F(Render, AnImageCommitRebuildsOnlyAfterAResize) {
    struct Case {
        int numX, numY;
        bool released;
    } cases[] = {{1, 1, false}, {2, 1, true}, {1, 2, true}};
    for (const Case& k : cases) {
        thing* im = makeThing(gfx, IMAGE, nullptr);
        auto* d = static_cast<ImageData*>(im->data);
        d->xform.npts1 = 4;
        d->xform.pts1 = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * 4));
        const GPoint c[4] = {{100, 100}, {300, 100}, {300, 200}, {0, 0}};  // the fourth is stale
        std::memcpy(d->xform.pts1, c, sizeof c);
        calcExtents(gfx, im);
        d->javaimages[0] = kvs::makeJavaImage();
        gfx->drawFlags = DF_SCALE_X | DF_SCALE_Y;
        int* f = gfx->xform;
        std::memset(f, 0, sizeof(int) * 8);
        f[XF_NUM_X] = k.numX;
        f[XF_NUM_Y] = k.numY;
        f[XF_DEN_X] = f[XF_DEN_Y] = 1;
        f[XF_TO_X] = 10;
        updatePart(gfx, im, 0);
        EXPECT_EQ(d->javaimages[0] == nullptr, k.released) << k.numX << k.numY;
        if (k.released)
            EXPECT_TRUE(d->xform.pts1[3] == (GPoint{d->xform.pts1[0].x, d->xform.pts1[2].y}))
                << k.numX << k.numY;
        else
            EXPECT_TRUE(d->xform.pts1[0] == (GPoint{110, 100}));
        disposeThing(gfx, im, 1);
    }
    gfx->drawFlags = 0;
}

// ---- redraw pipeline

TEST_F(Render, DrawFlushDrawsEverythingAboveTheFirstDrawnThing) {
    TmAmSE = 1;
    thing* t[4];
    for (int i = 0; i < 4; ++i) t[i] = add(boxThing(RECT, 10 * i, 0, 10 * i + 50, 50));
    gfx->modeFlags |= RA_DEFER;
    EXPECT_EQ(drawPart(gfx, t[1], 0), 0);  // recorded, not drawn
    EXPECT_TRUE(t[1]->flags & SHOWN);
    kvs::clearToolkitCalls();
    doPicture(gfx, 0);
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 3u);  // B, C and D
    for (thing* x : t) EXPECT_FALSE(x->flags & SHOWN);
    EXPECT_FALSE(gfx->modeFlags & RA_DEFER);
    // With B hidden only C and D, and only when they carry SHOWN themselves.
    t[1]->flags |= HIDDEN;
    gfx->modeFlags |= RA_DEFER;
    drawPart(gfx, t[1], 0);
    drawPart(gfx, t[3], 0);
    kvs::clearToolkitCalls();
    doPicture(gfx, 0);
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 1u);  // D alone
    TmAmSE = 0;
}

TEST_F(Render, DeferredDrawPartRecordsAndForcedDrawingDraws) {
    TmAmSE = 1;
    colours();
    thing* a = add(boxThing(RECT, 0, 0, 50, 50));
    solid(a, 2);
    const struct {
        uint32_t flags;
        bool drawn;
    } cases[] = {{0, true}, {RA_DEFER, false}, {RA_DEFER | RA_FORCE_DRAW, true}, {RA_FORCE_DRAW, true}};
    for (const auto& c : cases) {
        gfx->modeFlags = (gfx->modeFlags & ~(RA_DEFER | RA_FORCE_DRAW)) | c.flags;
        a->flags &= ~SHOWN;
        gfx->drawCount = 0;
        kvs::clearToolkitCalls();
        EXPECT_EQ(drawPart(gfx, a, 1) != 0, c.drawn) << c.flags;
        EXPECT_EQ(kvs::countCalls("TmPolyline"), c.drawn ? 1u : 0u) << c.flags;
        EXPECT_EQ((a->flags & SHOWN) != 0, !c.drawn) << c.flags;  // recorded instead
        EXPECT_EQ(gfx->drawCount, c.drawn ? 0 : 1) << c.flags;
    }
    gfx->modeFlags &= ~(RA_DEFER | RA_FORCE_DRAW);
    a->flags &= ~SHOWN;
    gfx->drawCount = 0;
    TmAmSE = 0;
}

// Repaint in place: hidePart, the caller clears UNSHOWN at once, then the erase flush. The
// thing is drawn with the others of the area; left UNSHOWN it would not be.
TEST_F(Render, AnEraseFlushDrawsAThingWhoseUnshownMarkWasCleared) {
    TmAmSE = 1;
    colours();
    thing* below = add(boxThing(RECT, 0, 0, 200, 200));
    thing* a = add(boxThing(RECT, 50, 50, 150, 150));
    solid(below, 1);
    solid(a, 2);
    size_t calls[2] = {};
    for (const bool cleared : {false, true}) {
        gfx->modeFlags |= RA_DEFER;
        hidePart(gfx, a);
        ASSERT_TRUE(a->flags & UNSHOWN);
        if (cleared) a->flags &= ~UNSHOWN;
        gfx->modeFlags &= ~RA_DEFER;
        kvs::clearToolkitCalls();
        doPicture(gfx, 1);
        calls[cleared] = kvs::countCalls("TmPolyline");
        EXPECT_FALSE(a->flags & (SHOWN | UNSHOWN)) << cleared;
        EXPECT_EQ(gfx->eraseCount, 0) << cleared;
    }
    EXPECT_EQ(calls[1], calls[0] + 1);  // the thing itself, on top of the same background
    TmAmSE = 0;
    (void)below;
}

// In the draw flush a back shadow drawn for the pending thing D draws every top-level thing in
// its area, A to D, over it; without the shadow only D is drawn.
TEST_F(Render, ABackShadowInTheDrawFlushMakesEveryThingEligible) {
    TmAmSE = 1;
    colours();
    thing* t[4];
    for (int i = 0; i < 4; ++i) {
        t[i] = add(boxThing(RECT, 50 * i, 0, 50 * i + 400, 400));  // all meet D's area
        solid(t[i], 2);
    }
    const struct {
        int shadowType;
        size_t polylines;
    } cases[] = {{0, 1}, {1, 1 + 4}};
    for (const auto& c : cases) {
        Attr& a = t[3]->attr;
        a.mask0 |= A0_SHADOW_TYPE | A0_SHADOW_COLOR | A0_SHADOW_X_OFFSET | A0_SHADOW_Y_OFFSET;
        a.shadowType = c.shadowType;
        a.shadowColor = 1;
        a.shadowXOffset = a.shadowYOffset = 40;
        calcExtents(gfx, t[3]);
        gfx->modeFlags |= RA_DEFER;
        drawPart(gfx, t[3], 1);  // D alone is pending
        kvs::clearToolkitCalls();
        doPicture(gfx, 0);
        EXPECT_EQ(kvs::countCalls("TmPolyline"), c.polylines) << c.shadowType;
        for (thing* x : t) EXPECT_FALSE(x->flags & SHOWN);
    }
    TmAmSE = 0;
}

// A placeholder is recorded with its content's area, for drawing and for erasing alike.
TEST_F(Render, APlaceholderIsRecordedWithItsContentsExtents) {
    thing* content = boxThing(RECT, 1000, 1200, 1500, 1600);
    calcExtents(gfx, content);
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    ph->box = ph->extent = GRect{0, 0, 100, 100};
    static_cast<PlaceholderData*>(ph->data)->content = content;
    tAddToGroup(gfx, gfx->rootGroup, ph, -1);
    GRect want{};
    unionExtents(gfx, content, nullptr, &want, 1);
    ASSERT_NE(want, ph->extent);
    gfx->modeFlags |= RA_DEFER;
    gfx->drawCount = gfx->eraseCount = 0;
    drawPart(gfx, ph, 1);
    hidePart(gfx, ph);
    EXPECT_EQ(gfx->drawRect, want);
    EXPECT_EQ(gfx->eraseRect, want);
    EXPECT_TRUE(ph->flags & SHOWN);  // the marks stay on the placeholder
    EXPECT_TRUE(ph->flags & UNSHOWN);
    EXPECT_FALSE(content->flags & (SHOWN | UNSHOWN));
    ph->flags &= ~(SHOWN | UNSHOWN);
    gfx->drawCount = gfx->eraseCount = 0;
    gfx->modeFlags &= ~RA_DEFER;
}

TEST_F(Render, HidingAnXorThingDrawsItAtOnce) {
    TmAmSE = 1;
    thing* g = add(boxThing(RECT, 0, 0, 50, 50));
    g->flags |= GHOST;
    gfx->modeFlags |= RA_DEFER | RA_FORCE_DRAW;
    kvs::clearToolkitCalls();
    hidePart(gfx, g);
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 1u);
    EXPECT_FALSE(gfx->modeFlags & RA_FORCE_DRAW);  // cleared, not restored
    EXPECT_FALSE(g->flags & UNSHOWN);
    TmAmSE = 0;
}

TEST_F(Render, HiddenThenDrawnIsDrawnOnceByTheDrawFlush) {
    TmAmSE = 1;
    thing* a = add(boxThing(RECT, 0, 0, 50, 50));
    gfx->modeFlags |= RA_DEFER;
    hidePart(gfx, a);
    drawPart(gfx, a, 0);
    kvs::clearToolkitCalls();
    doPicture(gfx, 0);
    // The page's border and margin outline behind it, then the thing once.
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 3u);
    EXPECT_FALSE(a->flags & (SHOWN | UNSHOWN));
    // Drawing off: nothing but flag C 0x4 changes, and the counts survive.
    gfx->stateFlags |= RC_DRAWING_OFF;
    gfx->eraseCount = 1;
    doPicture(gfx, 0);
    EXPECT_TRUE(gfx->stateFlags & RC_FLUSH_ASKED);
    EXPECT_EQ(gfx->eraseCount, 1);
    gfx->stateFlags &= ~(RC_DRAWING_OFF | RC_FLUSH_ASKED);
    gfx->eraseCount = 0;
    TmAmSE = 0;
}

TEST_F(Render, FlushRectangleIsWidenedAndClamped) {
    GRect r{100, 100, 200, 200};
    grFlushRect(gfx, &r);
    EXPECT_EQ(r.x0, 0);  // 100 - 140, clamped to the window
    EXPECT_EQ(r.x1, 340);
    gfx->optionFlags |= RB_NO_HANDLES;
    r = GRect{100, 100, 200, 200};
    grFlushRect(gfx, &r);
    EXPECT_EQ(r.x0, 100);
    EXPECT_EQ(r.x1, 200);
    r = GRect{5000, 100, 6000, 200};  // wholly right of the window: empty
    grFlushRect(gfx, &r);
    EXPECT_EQ(r.x0, r.x1);
    gfx->docKind = DOC_IMAGE;
    kvs::clearToolkitCalls();
    drawScreen(gfx);
    EXPECT_EQ(kvs::countCalls("XmPutSomeHourglass"), 0u);
}

// Every flush shows the busy cursor, unless the context was started without one ("-X").
TEST_F(Render, AFlushShowsTheBusyCursorUnlessSuppressed) {
    const GRect r{0, 0, 100, 100};
    kvs::clearToolkitCalls();
    rePicture(gfx, 1, &r);
    EXPECT_EQ(kvs::countCalls("XmPutSomeHourglass"), 1u);
    char prog[] = "kvmain", noBusy[] = "-X";
    char* argv[] = {prog, noBusy};
    grParseArgs(gfx, 2, argv);
    kvs::clearToolkitCalls();
    rePicture(gfx, 1, &r);
    EXPECT_EQ(kvs::countCalls("XmPutSomeHourglass"), 0u);
}

// A drag echo draws a group of up to the ghost limit child by child; above it, its boundary
// and the child named by the group's pick.
TEST_F(Render, AGhostedLargeGroupShowsItsBoundaryAndOneChild) {
    TmAmSE = 1;
    for (int n : {5, 6}) {
        thing* g = makeThing(gfx, GROUP, nullptr);
        for (int i = 0; i < n; ++i) {
            thing* e = boxThing(ELL, 100 * i, 0, 100 * i + 50, 50);
            static_cast<EllData*>(e->data)->end = 3600;
            calcExtents(gfx, e);
            tAddToGroup(gfx, g, e, -1);
        }
        calcExtents(gfx, g);
        add(g);
        static_cast<GroupData*>(g->data)->reserved = 1;
        g->flags |= GHOST;
        kvs::clearToolkitCalls();
        EXPECT_NE(drawPart(gfx, g, 0), 0);
        if (n == 5) {
            EXPECT_EQ(kvs::countCalls("TmPolyline"), 5u);
            continue;
        }
        // The boundary rectangle (five points) and the ellipse of the first child.
        ASSERT_EQ(kvs::countCalls("TmPolyline"), 2u);
        const auto boundary = kvs::readCall<kvs::TmPolylineCall>(kvs::toolkitCalls()[0]);
        ASSERT_TRUE(boundary);
        EXPECT_EQ(boundary->points, 5);
        EXPECT_EQ(boundary->rasterOp, 6);  // XOR
        EXPECT_FALSE(static_cast<GroupData*>(g->data)->items[0]->flags & GHOST);
    }
    TmAmSE = 0;
}

// The host scales an image's display images again only after the zoom changed, the thin
// client's on a thin-client window.
TEST_F(Render, AnImageIsRescaledOnlyAfterTheZoomChanges) {
    TmAmSE = 1;
    thing* im = makeThing(gfx, IMAGE, nullptr);
    auto* d = static_cast<ImageData*>(im->data);
    ASSERT_NE(d, nullptr);
    im->box = im->extent = GRect{100, 100, 500, 500};
    add(im);
    im->box = im->extent = GRect{100, 100, 500, 500};
    auto scaled = [&](const char* call) {
        kvs::clearToolkitCalls();
        drawPart(gfx, im, 0);
        return kvs::countCalls(call);
    };
    EXPECT_EQ(scaled("KvScaleImage"), 1u);
    EXPECT_EQ(scaled("KvScaleImage"), 0u);
    gfx->zoomY = 2000;
    EXPECT_EQ(scaled("KvScaleImage"), 1u);
    EXPECT_EQ(scaled("KvScaleImage"), 0u);
    gfx->stateFlags |= RC_THIN_CLIENT;
    EXPECT_EQ(scaled("KvScaleJavaImage"), 1u);
    EXPECT_EQ(scaled("KvScaleJavaImage"), 0u);
    gfx->zoomX = 500;
    EXPECT_EQ(scaled("KvScaleJavaImage"), 1u);
    EXPECT_EQ(kvs::countCalls("KvScaleImage"), 0u);
    gfx->stateFlags &= ~RC_THIN_CLIENT;
    // A resize releases the device images, except while a drag is echoed.
    ASSERT_NE(d->javaimages[0], nullptr);
    subScaleImage(gfx, im);  // no corners: nothing to resize
    EXPECT_NE(d->javaimages[0], nullptr);
    d->xform.npts1 = 1;
    d->xform.pts1 = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint)));
    d->xform.pts1[0] = GPoint{100, 100};
    gfx->modeFlags |= RA_GHOST_DRAG;
    subScaleImage(gfx, im);
    EXPECT_NE(d->javaimages[0], nullptr);
    gfx->modeFlags &= ~RA_GHOST_DRAG;
    subScaleImage(gfx, im);
    EXPECT_EQ(d->javaimages[0], nullptr);
    EXPECT_EQ(d->sysimages[0], nullptr);
    TmAmSE = 0;
}

// ---- on the X server

TEST_F(Render, APageOfEveryKindRendersAndXorRestores) {
    if (!window()) GTEST_SKIP() << "no X server";
    colours();
    thing* r = add(boxThing(RECT, 200, 200, 1000, 800));
    solid(r, 2);
    thing* e = boxThing(ELL, 1200, 200, 2000, 800);
    static_cast<EllData*>(e->data)->end = 3600;
    add(e);
    solid(e, 1);
    thing* l = withPath(LINE, {{200, 1200}, {2800, 1200}});
    solid(l, 1);
    add(l);
    thing* p = withPath(POLY, {{2200, 200}, {2800, 200}, {2500, 800}, {2200, 200}});
    solid(p, 2);
    add(p);
    drawScreen(gfx);
    // 40/3 mils a pixel: (600, 500) is pixel (45, 37), the ellipse centre (1600, 500) (120, 37).
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 45, 37), 0xff0000u);
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 120, 37), 0x000000u);
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 187, 30), 0xff0000u);
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 100, 90), 0x000000u);  // the line at y 1200
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 100, 130), 0xffffffu);
    std::vector<uint32_t> before = kvs::windowImage(gfx->shell);
    thing* ghost = add(boxThing(RECT, 600, 400, 2400, 1400));
    ghost->flags |= GHOST;
    drawPart(gfx, ghost, 0);
    EXPECT_NE(kvs::windowImage(gfx->shell), before);
    hidePart(gfx, ghost);
    EXPECT_EQ(kvs::windowImage(gfx->shell), before);
}

// ---- presentation page backgrounds and masters

class PageBG : public Render {
protected:
    void SetUp() override {
        Render::SetUp();
        colours();
        gfx->docKind = DOC_PRESENTATION;
        gfx->tmpl = static_cast<Template*>(gloc(gfx, sizeof(Template)));
        std::memset(gfx->tmpl, 0, sizeof(Template));
        tm = gfx->tmpl;
        tm->view = VIEW_SLIDES;
        PrintInfo& p = gfx->print;
        p.pageLeft = p.pageTop = 0;
        p.pageWidth = 3000;
        p.pageHeight = 2000;
        p.leftMargin = p.topMargin = p.rightMargin = p.bottomMargin = 300;
    }
    // The slide master, or a separate title-page master made on first use.
    page* titleMaster() {
        if (!tm->titleMaster) {
            tm->titleMaster = static_cast<page*>(gloc(gfx, sizeof(page)));
            std::memset(tm->titleMaster, 0, sizeof(page));
        }
        return tm->titleMaster;
    }
    static void background(page* pg, int colour) {
        pg->scheme.bgFillIndex = 1000;
        pg->scheme.bgFillStyle = 5;
        pg->scheme.color05 = colour;
        pg->scheme.color10 = 0;
    }
    // Gives a master's root group n rectangles.
    void masterThings(page* pg, int n) {
        pg->root.type = GROUP;
        makeData(gfx, &pg->root, GROUP);
        for (int i = 0; i < n; ++i) {
            thing* r = boxThing(RECT, 1000 + 100 * i, 1000, 1400 + 100 * i, 1400);
            solid(r, 1);
            tAddToGroup(gfx, &pg->root, r, -1);
            calcExtents(gfx, r);
        }
        calcExtents(gfx, &pg->root);
    }
    Template* tm = nullptr;
};

TEST_F(PageBG, NoTemplateOrNoSuchPageDrawsNothing) {
    TmAmSE = 1;
    background(&tm->slideMaster, 2);
    EXPECT_EQ(drawPageBG(gfx, 1), 0);
    EXPECT_EQ(drawPageBG(gfx, -1), 0);
    gfx->tmpl = nullptr;
    EXPECT_EQ(drawPageBG(gfx, 0), 0);
    EXPECT_EQ(kvs::countCalls("TmPolyline"), 0u);
    TmAmSE = 0;
}

TEST_F(PageBG, TheSchemeOfTheChosenPageGivesTheBackground) {
    TmAmSE = 1;
    page* pg = &gfx->pages[0];
    struct Case {
        const char* what;
        bool title;
        int layout;
        uint32_t pageFlags;
        uint32_t chosenFlags;  // put on the page expected to be chosen
        int fill;              // expected fill colour, -1 none drawn
    } cases[] = {
        {"title page takes the title master", true, 0, PAGE_OWN_BACKGROUND, 0, 0},
        {"other layouts take the slide master", true, 3, 0, 0, 1},
        {"own background", true, 3, PAGE_OWN_BACKGROUND, 0, 2},
        {"title page without a title master", false, 0, 0, 0, 1},
        {"background omitted on the chosen page", false, 0, 0, PAGE_NO_BACKGROUND, -1},
    };
    for (const Case& c : cases) {
        background(&tm->slideMaster, 1);
        background(pg, 2);
        tm->titleMaster = nullptr;
        if (c.title) background(titleMaster(), 0);
        pg->layout = c.layout;
        pg->flags = c.pageFlags;
        tm->slideMaster.flags = 0;
        (c.fill == 0 ? tm->titleMaster : c.fill == 2 ? pg : &tm->slideMaster)->flags |= c.chosenFlags;
        gfx->drawAttr.fillFg = 99;
        kvs::clearToolkitCalls();
        EXPECT_EQ(drawPageBG(gfx, 0), 0) << c.what;
        if (c.fill < 0) {
            EXPECT_EQ(kvs::countCalls("TmPolyline"), 0u) << c.what;
            EXPECT_EQ(gfx->drawAttr.fillFg, 99) << c.what;
            continue;
        }
        EXPECT_EQ(kvs::countCalls("TmPolyline"), 1u) << c.what;
        EXPECT_EQ(gfx->drawAttr.fillFg, c.fill) << c.what;
        EXPECT_EQ(gfx->drawAttr.drawFunction, 3) << c.what;
        EXPECT_EQ(gfx->drawAttr.lineFillIndex, 0) << c.what;  // the outline does not paint
        EXPECT_EQ(gfx->pathUsed, 0) << c.what;
    }
    TmAmSE = 0;
}

TEST_F(PageBG, MastersOfTheViewAreDrawnUnlessThePageOmitsThem) {
    TmAmSE = 1;
    page* pg = &gfx->pages[0];
    masterThings(&tm->slideMaster, 1);
    masterThings(titleMaster(), 2);
    masterThings(&tm->notesMaster, 3);
    // No backgrounds, so that each drawn thing is one polyline call.
    tm->slideMaster.flags = titleMaster()->flags = pg->flags = PAGE_NO_BACKGROUND;
    struct Case {
        int view, layout;
        uint32_t pageFlags;
        size_t calls;
    } cases[] = {
        {VIEW_SLIDES, 1, 0, 1},
        {VIEW_SLIDES, 0, 0, 2},
        {VIEW_NOTES, 0, 0, 3},
        {VIEW_SLIDE_MASTER, 0, 0, 0},
        {VIEW_SLIDES, 0, PAGE_MASTER_SHOWN, 0},
        {VIEW_NOTES, 1, PAGE_MASTER_SHOWN, 0},
        {VIEW_OUTLINER, 1, 0, 1},  // the outline's rule
    };
    for (const Case& c : cases) {
        tm->view = c.view;
        pg->layout = c.layout;
        pg->flags = PAGE_NO_BACKGROUND | c.pageFlags;
        gfx->modeFlags |= RA_DEFER;  // masters draw even while the page defers
        kvs::clearToolkitCalls();
        const int drawn = drawPageBG(gfx, 0);
        EXPECT_EQ(kvs::countCalls("TmPolyline"), c.calls) << c.view << " " << c.layout;
        EXPECT_EQ(drawn != 0, c.calls > 0 && c.view != VIEW_OUTLINER) << c.view << " " << c.layout;
        EXPECT_TRUE(gfx->modeFlags & RA_DEFER);
    }
    gfx->tmpl->slideMaster.root.type = 0;  // a master not set up
    tm->view = VIEW_SLIDES;
    pg->layout = 1;
    pg->flags = PAGE_NO_BACKGROUND;
    EXPECT_EQ(drawPageBG(gfx, 0), 0);
    TmAmSE = 0;
}

TEST_F(PageBG, BackgroundFillsThePageInsideItsMarginsUnderTheMaster) {
    if (!window()) GTEST_SKIP() << "no X server";
    background(&tm->slideMaster, 2);
    masterThings(&tm->slideMaster, 1);
    gfx->pages[0].layout = 1;
    gfx->docWinRect = gfx->winRect;
    EXPECT_NE(drawPageBG(gfx, 0), 0);
    // 40/3 mils a pixel: the margin ends at 300 (pixel 22.5), the master's rectangle 1000..1400.
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 15, 15), 0xffffffu);
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 15, 60), 0xffffffu);  // left margin
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 60, 15), 0xffffffu);  // top margin
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 30, 30), 0xff0000u);
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 200, 120), 0xff0000u);
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 210, 60), 0xffffffu);  // right margin
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 60, 140), 0xffffffu);  // bottom margin
    EXPECT_EQ(kvs::pixelAt(gfx->shell, 90, 90), 0x000000u);
    // The redraw of the window paints it the same way from the page's background up (with the
    // page's border and margin outline on top).
    drawScreen(gfx);
    for (const auto& [x, y, c] : {std::tuple{30, 30, 0xff0000u}, std::tuple{200, 120, 0xff0000u},
                                  std::tuple{90, 90, 0x000000u}, std::tuple{60, 140, 0xffffffu}})
        EXPECT_EQ(kvs::pixelAt(gfx->shell, x, y), c) << x << " " << y;
}

}  // namespace
