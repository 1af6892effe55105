/*
 * Exercises the marking of things in a drawing: drawing and hitting handles, toggling marks,
 * keeping the counters, selecting by band and redrawing marks around a path edit. The tests share
 * a fixture that sets pick and dot tolerances and puts boxes in the root group. Flags and counters
 * are read straight from the context, while drawing is checked through the recorded toolkit calls
 * or the window's pixels. Drawing the same handles twice cancels out, so tests that compare pixels
 * depend on strict pairs of mark and unmark. Tests that need a real window skip themselves, or
 * stop early, without an X server.
 */
#include "edit/marks.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/dispose.h"
#include "core/extents.h"
#include "core/memory.h"
#include "edit/edit.h"
#include "edit/pointer.h"
#include "kvs_drawing.h"
#include "render/drawing_testing.h"

namespace {

class Marks : public DrawDoc {
protected:
    void SetUp() override {
        DrawDoc::SetUp();
        // The tolerances are written after the base SetUp, so that they override whatever it left
        // in the context. The hit positions in the tests are chosen for these values.
        gfx->pickTolerance = 90;
        gfx->dotTolX = gfx->dotTolY = 70;
    }
    // Sets the extent and the box to the same rectangle and puts the thing in the root group,
    // where the band selection and the point picking of later tests find it.
    thing* rect(int x0, int y0, int x1, int y1) {
        thing* t = boxThing(RECT, x0, y0, x1, y1);
        t->extent = t->box = GRect{x0, y0, x1, y1};
        tAddToGroup(gfx, gfx->rootGroup, t, -1);
        return t;
    }
    // Counts the handle calls recorded so far, so a test has to call clearToolkitCalls just before
    // the drawing it wants to measure.
    static size_t handles() {
        size_t n = 0;
        for (const auto& c : kvs::toolkitCalls()) n += c.name == "KvDrawHandle";
        return n;
    }
};

TEST_F(Marks, SideHandlesFollowTheScreenSizeButHitsTheDocumentSize) {
    if (!window()) GTEST_SKIP() << "no X server";
    thing* t = rect(100, 100, 250, 500);  // 150 wide, 400 high
    kvs::clearToolkitCalls();
    markRect(gfx, t, 0);
    // The width of 150 leaves no room for the top and bottom middles at the first zoom, so four
    // corners and two side middles are drawn. At zoom 2000 all eight fit.
    EXPECT_EQ(handles(), 6u);
    gfx->zoomX = gfx->zoomY = 2000;
    kvs::clearToolkitCalls();
    markRect(gfx, t, 0);
    EXPECT_EQ(handles(), 8u);
    int v = 0, p = 0;
    GPoint pt{};
    // Handle offset 35 at this zoom: the top middle is refused, the left middle found.
    EXPECT_EQ(atRectMark(gfx, 175, 65, t, &v, &p, &pt), 0);
    // The result is a set of side bits: 1 bottom, 2 right, 4 top, 8 left. A corner joins two of
    // them, so top left is 4 + 8 = 12 and bottom right is 1 + 2 = 3. The points lie 35 outside the
    // box: 100 - 35 = 65, 250 + 35 = 285 and 500 + 35 = 535.
    EXPECT_EQ(atRectMark(gfx, 65, 300, t, &v, &p, &pt), 8);
    EXPECT_EQ(pt, (GPoint{65, 300}));
    EXPECT_EQ(atRectMark(gfx, 65, 65, t, &v, &p, &pt), 12);
    EXPECT_EQ(atRectMark(gfx, 285, 535, t, &v, &p, &pt), 3);
    EXPECT_EQ(atRectMark(gfx, 65, 535, t, &v, &p, &pt), 9);
    EXPECT_EQ(atRectMark(gfx, 285, 65, t, &v, &p, &pt), 6);
    // A box exactly 160 high has no side handles; 400 wide, it keeps its top and bottom ones.
    thing* flatish = rect(1000, 1000, 1400, 1160);
    EXPECT_EQ(atRectMark(gfx, 965, 1080, flatish, &v, &p, &pt), 0);
    EXPECT_EQ(atRectMark(gfx, 1200, 965, flatish, &v, &p, &pt), 4);
}

TEST_F(Marks, HandlesDrawnTwiceLeaveThePixelsAsTheyWere) {
    if (!window()) GTEST_SKIP() << "no X server";
    thing* t = rect(300, 300, 1200, 900);
    const auto before = kvs::windowImage(gfx->shell);
    // The last argument of 1 asks for the handles to be drawn as well as the flag to be toggled;
    // tests interested in flags and counts alone can pass 0.
    markPart(gfx, t, 1, 1);
    const auto marked = kvs::windowImage(gfx->shell);
    EXPECT_NE(marked, before);
    // A corner handle lies before and above the box's corner.
    EXPECT_NE(kvs::pixelAt(gfx->shell, kvs::unitsToPixelsX(300) - 2, kvs::unitsToPixelsY(300) - 2),
              before[0]);
    // markPart is a toggle, so this second call unmarks the thing and draws the same handles over
    // themselves, which must bring back the earlier pixels exactly.
    markPart(gfx, t, 1, 1);
    EXPECT_EQ(kvs::windowImage(gfx->shell), before);
    EXPECT_FALSE(t->flags & MARKED);
}

TEST_F(Marks, MarkingCountsByKindAndKeepsTheFirst) {
    thing* a = rect(0, 0, 100, 100);
    thing* b = rect(200, 0, 300, 100);
    markPart(gfx, a, 1, 0);
    markPart(gfx, b, 1, 0);
    EXPECT_EQ(gfx->firstMarked, a);
    EXPECT_EQ(gfx->markCount, 2);
    EXPECT_EQ(gfx->markCounts[MC_RECT], 2);
    EXPECT_EQ(gfx->markCounts[MC_SHAPEABLE], 2);
    EXPECT_TRUE(gfx->optionFlags & 0x2000);
    // A polyline of one path is no multi-path thing.
    thing* line = withPath(POLY, {{0, 500}, {100, 600}, {200, 500}});
    updateMarkCounts(gfx, line, 1);
    EXPECT_EQ(gfx->markCounts[MC_POLY], 1);
    EXPECT_EQ(gfx->markCounts[MC_MULTIPATH], 0);
    // Takes the polyline out of the counters before it is disposed of, so the totals are again
    // those of the two boxes.
    updateMarkCounts(gfx, line, 0);
    disposeThing(gfx, line, 1);
    // A snapshot request is taken by the next toggle: the marks before it go into 0x20.
    markPart(gfx, nullptr, 1, 0);
    markPart(gfx, a, 1, 0);
    EXPECT_TRUE(a->flags & SUBMARKED);
    EXPECT_TRUE(b->flags & SUBMARKED);
    // The toggle itself still happens after the snapshot: a was marked and is now unmarked, which
    // brings the count from 2 to 1, while SUBMARKED remembers that both were marked.
    EXPECT_FALSE(a->flags & MARKED);
    EXPECT_TRUE(gfx->optionFlags & 0x4000);
    EXPECT_EQ(gfx->markCount, 1);
    // Pending drawing and locked layers keep a thing out of the selection.
    b->flags |= UNSHOWN;
    markPart(gfx, b, 1, 0);
    // b was marked already, so a toggle that went through would have cleared the flag. Finding it
    // still set shows that the call was refused.
    EXPECT_TRUE(b->flags & MARKED);
    b->flags &= ~UNSHOWN;
    // Rebuilds the counters from the flags; b is the one box still marked, hence 1 in both.
    countMarks(gfx);
    EXPECT_EQ(gfx->markCount, 1);
    EXPECT_EQ(gfx->markCounts[MC_RECT], 1);
}

// Unmarking without the counters does all markPart's toggle does but count: the same flags,
// handles, notices and taken snapshot request.
TEST_F(Marks, UnmarkingUncountedMatchesMarkPartButForTheCounters) {
    thing* a = rect(0, 0, 100, 100);
    thing* b = rect(200, 0, 300, 100);
    thing* c = rect(400, 0, 500, 100);
    for (thing* t : {a, b}) markPart(gfx, t, 1, 0);
    // Set by hand so that the comparison also covers what unmarking does to a thing in point
    // editing.
    a->flags |= POINTEDIT;
    markPart(gfx, nullptr, 1, 0);  // a snapshot of the selection pending
    // Gathers what both ways of unmarking must agree on: the option flags, the flags of all three
    // things and the arguments of each handle call, in order. The counters are left out because
    // there the two differ on purpose.
    auto state = [&] {
        std::vector<long> v{static_cast<long>(gfx->optionFlags)};
        for (thing* t : {a, b, c}) v.push_back(t->flags);
        for (const auto& call : kvs::toolkitCalls())
            if (call.name == "KvDrawHandle") v.insert(v.end(), call.ints.begin(), call.ints.end());
        return v;
    };
    // Saved after the snapshot request, so that restoring the flags below brings the pending
    // request back for the second run.
    const uint32_t options = gfx->optionFlags;
    const uint32_t flags[3] = {a->flags, b->flags, c->flags};
    kvs::clearToolkitCalls();
    markPart(gfx, a, 1, 1);
    const auto want = state();
    EXPECT_EQ(gfx->markCount, 1);
    // Puts the flags and the checked counters back as they were before the first run, or
    // unmarkUncounted would start from a thing already unmarked and have nothing to do.
    gfx->optionFlags = options, a->flags = flags[0], b->flags = flags[1], c->flags = flags[2];
    gfx->markCount = 2;
    gfx->markCounts[MC_RECT] = 2;
    kvs::clearToolkitCalls();
    unmarkUncounted(gfx, a);
    EXPECT_EQ(state(), want);
    // The count still says 2 with one thing marked: after unmarkUncounted the counters are out of
    // step until its caller sets or recounts them.
    EXPECT_EQ(gfx->markCount, 2);
    EXPECT_EQ(gfx->markCounts[MC_RECT], 2);
    // A thing not marked is left alone.
    unmarkUncounted(gfx, c);
    EXPECT_FALSE(c->flags & MARKED);
    EXPECT_EQ(gfx->markCount, 2);
}

TEST_F(Marks, PlaceholdersAndInsetFamilies) {
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    static_cast<PlaceholderData*>(ph->data)->content = boxThing(RECT, 0, 0, 10, 10);
    updateMarkCounts(gfx, ph, 1);
    // A placeholder counts twice, once as itself and once as the kind of its content.
    EXPECT_EQ(gfx->markCounts[MC_PLACEHOLDER], 1);
    EXPECT_EQ(gfx->markCounts[MC_RECT], 1);

    gfx->nembeds = 1;
    gfx->embeds = static_cast<EmbedInfo*>(gloc(gfx, sizeof(EmbedInfo)));
    std::memset(gfx->embeds, 0, sizeof(EmbedInfo));
    thing* in = makeThing(gfx, INSET, nullptr);
    static_cast<InsetData*>(in->data)->iflags = 2 << 6;
    // A family of 0 stands for none of the three. The cases sit on the edges of the ranges: 50 and
    // 51 fall in different families, as do 99 and 100, and 149 still has a family where 150 has
    // none.
    struct {
        int docType, family;
    } cases[] = {{205, MC_FAMILY3}, {150, 0}, {60, MC_FAMILY2}, {212, MC_FAMILY1}, {50, MC_FAMILY1},
                 {51, MC_FAMILY2}, {99, MC_FAMILY2}, {100, MC_FAMILY3}, {149, MC_FAMILY3}};
    for (const auto& c : cases) {
        // The counters add up, so without clearing them each round the expected 1 would hold in
        // the first round alone.
        clearMarkCounter(gfx);
        gfx->embeds[0].inset.docType = c.docType;
        bumpMarkCounts(gfx, in, 1);
        EXPECT_EQ(gfx->markCounts[MC_INSET], 1);
        EXPECT_EQ(gfx->markCounts[MC_EMBEDDED_INSET], 1);
        for (int f : {MC_FAMILY1, MC_FAMILY2, MC_FAMILY3})
            EXPECT_EQ(gfx->markCounts[f], f == c.family ? 1 : 0) << c.docType << " " << f;
    }
    // An embed index beyond the table counts in no family.
    clearMarkCounter(gfx);
    // The table has one entry, so index 3 has no document type to look up. The inset still counts
    // as embedded, since that does not depend on the entry.
    static_cast<InsetData*>(in->data)->index = 3;
    bumpMarkCounts(gfx, in, 1);
    EXPECT_EQ(gfx->markCounts[MC_EMBEDDED_INSET], 1);
    EXPECT_EQ(gfx->markCounts[MC_FAMILY1] + gfx->markCounts[MC_FAMILY2] + gfx->markCounts[MC_FAMILY3], 0);
    bumpMarkCounts(gfx, nullptr, 1);
    updateMarkCounts(gfx, nullptr, 1);
    // Still 0 although an inset was just counted: bumpMarkCounts moves the counters by kind and
    // leaves markCount alone, and a null thing adds nothing in either function.
    EXPECT_EQ(gfx->markCount, 0);
}

// Unmarking a thing ends the point editing that a double click on it began.
TEST_F(Marks, UnmarkingEndsPointEditing) {
    thing* a = rect(0, 0, 1000, 1000);
    // Down and current point are the same, a click without a drag, and lie on the box's left edge
    // so that the pick finds it.
    gfx->event.curX = gfx->event.downX = 0;
    gfx->event.curY = gfx->event.downY = 500;
    grInitPointMode(gfx);
    ASSERT_EQ(gfx->pickedThing, a);
    doDoubleClick(gfx);
    ASSERT_EQ(a->flags & (POINTEDIT | MARKED), uint32_t{POINTEDIT | MARKED});
    markPart(gfx, a, 1, 0);
    EXPECT_FALSE(a->flags & (POINTEDIT | MARKED));
}

TEST_F(Marks, AreaSelectionByBand) {
    thing* a = rect(50, 100, 200, 200);  // on the band's left edge: inside
    thing* b = rect(300, 100, 400, 200);
    thing* out = rect(300, 100, 900, 200);
    GeEvent& ev = gfx->event;
    ev.downX = 50;
    ev.downY = 150;
    ev.curX = 450;
    ev.curY = 150;
    grAreaSelect(gfx);
    EXPECT_EQ(gfx->markCount, 0);  // a band of no height
    // The drag now runs upwards, from y 450 to y 50, and must select as a downward one would. The
    // band covers 50 to 450 both ways; the third box starts inside it but reaches x 900, and
    // overlap is not enough.
    ev.downY = 450;
    ev.curY = 50;
    grAreaSelect(gfx);
    EXPECT_TRUE(a->flags & MARKED);
    EXPECT_TRUE(b->flags & MARKED);
    EXPECT_FALSE(out->flags & MARKED);
    grAreaSelect(gfx);  // without keep-marks marked things stay marked
    EXPECT_EQ(gfx->markCount, 2);
    // With this flag the band toggles what it encloses, so the two marked boxes are unmarked.
    ev.flags |= GEV_EXTEND;
    grAreaSelect(gfx);
    EXPECT_EQ(gfx->markCount, 0);
}

TEST_F(Marks, LineEndsTellTheirSides) {
    thing* v = withPath(LINE, {{500, 100}, {500, 900}});
    thing* d = withPath(LINE, {{100, 100}, {900, 900}});
    int vi = -1, pi = 0;
    GPoint pt{};
    // atRectMark also takes a line, and reports the end's vertex along with its side bits. A
    // vertical line's ends give top or bottom alone; the diagonal's give two bits each, 3 and 12.
    EXPECT_EQ(atRectMark(gfx, 500, 900, v, &vi, &pi, &pt), 1);
    EXPECT_EQ(vi, 1);
    EXPECT_EQ(atRectMark(gfx, 500, 100, v, &vi, &pi, &pt), 4);
    EXPECT_EQ(vi, 0);
    EXPECT_EQ(atLineMark(gfx, 900, 900, d, &vi, &pi, &pt), 3);
    EXPECT_EQ(atLineMark(gfx, 100, 100, d, &vi, &pi, &pt), 12);
    EXPECT_EQ(atLineMark(gfx, 500, 500, d, &vi, &pi, &pt), 0);
}

TEST_F(Marks, CoincidingArcEndsArePushedApart) {
    thing* e = boxThing(ELL, 0, 0, 1000, 1000);
    auto* d = static_cast<EllData*>(e->data);
    d->start = d->end = 900;
    GPoint h[2];
    // With start equal to end both handles would fall on one point and could not be told apart, so
    // ellVect moves them along x.
    ASSERT_EQ(ellVect(gfx, e, h), 1);
    EXPECT_EQ(h[1].x - h[0].x, 2 * 7);  // half a 14-unit pixel each way
    EXPECT_EQ(h[0].y, h[1].y);
    int v = 0, p = 0;
    GPoint pt{};
    // The picks lie beyond the pair on either side. 150 to the right of the second handle is 164
    // from the first, so the nearer one must win; v is 1 for the first end and 2 for the second.
    EXPECT_EQ(atEllMark(gfx, h[1].x + 150, h[1].y, e, &v, &p, &pt), 0x800);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(atEllMark(gfx, h[0].x - 150, h[0].y, e, &v, &p, &pt), 0x800);
    EXPECT_EQ(v, 1);
    // Returns instead of skipping because the geometry above has already been checked without a
    // window.
    if (!window()) return;
    kvs::clearToolkitCalls();
    markEll(gfx, e);
    EXPECT_EQ(handles(), 2u);
}

TEST_F(Marks, ClosedPathsDrawEachVertexOnce) {
    if (!window()) GTEST_SKIP() << "no X server";
    thing* closed = withPath(POLY, {{100, 100}, {900, 100}, {900, 900}, {100, 100}});
    thing* open = withPath(POLY, {{100, 100}, {900, 100}, {900, 900}});
    kvs::clearToolkitCalls();
    markPath(gfx, closed);
    // The closing point repeats the first. Drawing its handle twice would wipe it out again, so
    // four stored points must give three handles.
    EXPECT_EQ(handles(), 3u);
    kvs::clearToolkitCalls();
    markPath(gfx, open);
    EXPECT_EQ(handles(), 3u);
}

// A path as two lists, and the edits whose marks are redrawn only about the change: a point
// put in on segment i - 1 with both controls on it, or vertex v taken out with its controls (a
// closed path's vertex 0 hands the closing copy to vertex 1), as the point-edit workers do.
struct Chain {
    std::vector<GPoint> pts, ctl;
    bool closed() const { return pts.front() == pts.back(); }
    // Segment k owns controls 2k and 2k + 1, so position 2i - 1 lies between the two controls of
    // the segment being split. With i = 1, controls {a, b} become {a, m, m, b}. i must be from 1
    // to the last point's index.
    void insert(int i, GPoint m) {
        pts.insert(pts.begin() + i, m);
        if (!ctl.empty()) ctl.insert(ctl.begin() + (2 * i - 1), {m, m});
    }
    void remove(int v) {
        const int n = static_cast<int>(pts.size());
        if (closed() && v == 0) {
            if (!ctl.empty()) {
                // This control leads into vertex 1 from the removed vertex. Vertex 1 becomes both
                // start and end of the path, so its incoming control moves to the end of the last
                // segment.
                const GPoint c1 = ctl[1];
                ctl.erase(ctl.begin(), ctl.begin() + 2);
                ctl.back() = c1;
            }
            pts.erase(pts.begin());
            pts.back() = pts.front();
            return;
        }
        if (!ctl.empty()) {
            // An end vertex takes its whole segment's pair with it; an inner one takes the control
            // before it and the one after. With v = 1 and controls {a, b, c, d}, j is 1 and {a, d}
            // remain.
            const int j = v == 0 ? 0 : (v == n - 1 ? static_cast<int>(ctl.size()) - 2 : 2 * v - 1);
            ctl.erase(ctl.begin() + j, ctl.begin() + j + 2);
        }
        pts.erase(pts.begin() + v);
    }
};

void store(GFX* gfx, Path& p, const Chain& c) {
    p.npts = static_cast<int>(c.pts.size());
    p.pts = static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * c.pts.size()));
    std::copy(c.pts.begin(), c.pts.end(), p.pts);
    p.nctl = static_cast<int>(c.ctl.size());
    p.ctl = c.ctl.empty() ? nullptr : static_cast<GPoint*>(gloc(gfx, sizeof(GPoint) * c.ctl.size()));
    std::copy(c.ctl.begin(), c.ctl.end(), p.ctl);
}

// Random paths, open and closed, with and without controls (some on their points, some points
// repeated), a second path now and then and a clip the edit may carry the thing into or out of:
// the marks redrawn about the change leave the window, the flags and the counts exactly as
// taking every mark off and putting every mark back does.
TEST_F(Marks, MarksRedrawnAboutAnInsertOrDeleteMatchTakingThemAllOffAndOn) {
    if (!window()) GTEST_SKIP() << "no X server";
    // A constant seed makes a failing round come back on the next run; the trace below names the
    // round.
    std::mt19937 rng(82);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto point = [&] { return GPoint{any(-300, 3300), any(-300, 2300)}; };
    auto chain = [&](int n, bool closed, bool curves) {
        Chain c;
        for (int i = 0; i < n; ++i) c.pts.push_back(i > 0 && any(0, 4) == 0 ? c.pts.back() : point());
        if (closed) c.pts.push_back(c.pts.front());
        // Two controls per segment. About one in three lies on its own end of the segment: (j + 1)
        // / 2 gives points 0, 1, 1, 2 for j from 0 to 3.
        if (curves)
            for (int j = 0; j < 2 * (static_cast<int>(c.pts.size()) - 1); ++j)
                c.ctl.push_back(any(0, 2) == 0 ? c.pts[static_cast<size_t>((j + 1) / 2)] : point());
        return c;
    };
    thing* t = makeThing(gfx, POLY, nullptr);
    t->paths = static_cast<Path*>(gloc(gfx, 2 * sizeof(Path)));
    tAddToGroup(gfx, gfx->rootGroup, t, -1);
    const std::vector<uint32_t> blank = kvs::windowImage(gfx->shell);
    int partial = 0;
    for (int round = 0; round < 300; ++round) {
        const bool closed = any(0, 2) == 0;
        const Chain before = chain(any(closed ? 3 : 2, 9), closed, any(0, 1) == 1);
        const Chain other = chain(any(2, 5), false, any(0, 1) == 1);
        t->npaths = any(0, 2) == 0 ? 2 : 1;
        store(gfx, t->paths[1], other);
        const int n = static_cast<int>(before.pts.size());
        Chain after = before;
        int lo, hi;
        const bool insert = any(0, 1) == 0;
        if (insert) {
            const int i = any(1, n - 1);
            after.insert(i, any(0, 3) == 0 ? before.pts[static_cast<size_t>(i)] : point());
            // lo and hi are counted in the path before the edit. For a deletion they are the
            // neighbours of v, so lo is -1 for the first vertex and hi is n for the last one of an
            // open path.
            lo = i - 1;
            hi = i;
        } else {
            const int v = any(0, closed ? n - 2 : n - 1);
            after.remove(v);
            lo = v - 1;
            hi = v + 1;
        }
        if (any(0, 1)) {
            gfx->clipRect = gfx->winRect;
        } else {
            const int x = any(0, 2900), y = any(0, 1900);
            gfx->clipRect = GRect{x, y, x + any(20, 1500), y + any(20, 1000)};
        }
        auto start = [&] {
            store(gfx, t->paths[0], before);
            calcExtents(gfx, t);
            t->flags |= POINTEDIT;
            markPart(gfx, t, 1, 1);
        };
        auto finish = [&] {
            store(gfx, t->paths[0], after);
            calcExtents(gfx, t);
            // Unmarking has cleared POINTEDIT on the plain route, so it is set again before the
            // marks go back on.
            t->flags |= POINTEDIT;
        };
        SCOPED_TRACE(::testing::Message() << "round " << round << (insert ? " insert" : " delete"));
        start();
        markPart(gfx, t, 1, 1);
        finish();
        markPart(gfx, t, 1, 1);
        const std::vector<uint32_t> plain = kvs::windowImage(gfx->shell);
        const uint32_t plainFlags = t->flags;
        const int plainCount = gfx->markCount;
        markPart(gfx, t, 1, 1);
        // An assertion that ends the test, because each round starts from an empty window and
        // leftover pixels would spoil the rounds after it.
        ASSERT_EQ(kvs::windowImage(gfx->shell), blank);

        start();
        MarkSplice m{};
        // The marks must come off while the old points are still stored, and go back on after
        // finish has stored the new ones; handles can be wiped out only where they were drawn.
        grMarkSpliceOff(gfx, t, &m, 0, lo, hi);
        partial += m.partial;
        finish();
        grMarkSpliceOn(gfx, t, &m);
        ASSERT_EQ(kvs::windowImage(gfx->shell), plain);
        EXPECT_EQ(t->flags, plainFlags);
        EXPECT_EQ(gfx->markCount, plainCount);
        markPart(gfx, t, 1, 1);
        ASSERT_EQ(kvs::windowImage(gfx->shell), blank);
    }
    // Guards against the comparison passing merely because every round fell back to redrawing all
    // marks.
    EXPECT_GT(partial, 150);  // most rounds drew only the stretch
}

TEST_F(Marks, GroupHelpers) {
    thing* outer = makeThing(gfx, GROUP, nullptr);
    thing* inner = makeThing(gfx, GROUP, nullptr);
    thing* leaf = boxThing(RECT, 0, 0, 10, 10);
    tAddToGroup(gfx, inner, leaf, -1);
    tAddToGroup(gfx, outer, inner, -1);
    EXPECT_EQ(getParent(gfx, outer, leaf), inner);
    EXPECT_EQ(getParent(gfx, outer, inner), outer);
    // The search looks below the given root, so the root itself has no parent, and a thing that is
    // not a group finds nothing.
    EXPECT_EQ(getParent(gfx, outer, outer), nullptr);
    EXPECT_EQ(getParent(gfx, leaf, inner), nullptr);
    setBranchMarks(gfx, outer, leaf);
    EXPECT_TRUE(inner->flags & MARKED);
    // The marks go on the groups between the root and the leaf, leaving out the root.
    EXPECT_FALSE(outer->flags & MARKED);
    leaf->flags |= MARKED;
    // A marked box directly inside does not make this true; the answer is still 0.
    EXPECT_EQ(hasMarkedChildren(gfx, inner), 0);
    clearAllMarks(gfx, outer);
    EXPECT_FALSE(inner->flags & MARKED);
    EXPECT_FALSE(leaf->flags & MARKED);
}

}  // namespace
