#include <cmath>

#include "edit/edit_testing.h"
#include "edit/pathedit.h"
#include "render/render.h"

namespace {

class ArcEdit : public EditDoc {
protected:
    // An ellipse on the box 1000..2000 by 1000..2000 (centre 1500, 1500) in point-edit mode.
    thing* ell(int start, int end) {
        thing* t = boxThing(ELL, 1000, 1000, 2000, 2000);
        makeData(gfx, t, ELL);
        auto* d = static_cast<EllData*>(t->data);
        d->start = start;
        d->end = end;
        t->flags |= MARKED | POINTEDIT;
        add(t);
        t->box = GRect{1000, 1000, 2000, 2000};
        gfx->pickedThing = t;
        return t;
    }
    // The mouse at the angle (tenths of a degree, 0 up, clockwise) from the centre.
    void toward(int a) {
        const double r = a * M_PI / 1800.0;
        at(1500 + static_cast<int>(std::lround(400 * std::sin(r))),
           1500 - static_cast<int>(std::lround(400 * std::cos(r))));
    }
};

TEST_F(ArcEdit, EllFixKeepsTheAnglesInRange) {
    thing* t = ell(0, 0);
    struct Case {
        int s, e, ws, we;
    } cases[] = {{3700, 3800, 100, 200}, {100, 50, 100, 3650}, {100, 3800, 100, 200}, {100, 3700, 100, 3700}};
    for (const Case& c : cases) {
        tData<EllData>(t)->start = c.s;
        tData<EllData>(t)->end = c.e;
        ellFix(gfx, t);
        EXPECT_EQ(tData<EllData>(t)->start, c.ws) << c.s << " " << c.e;
        EXPECT_EQ(tData<EllData>(t)->end, c.we) << c.s << " " << c.e;
    }
}

TEST_F(ArcEdit, RotationComesFromPointsZeroAndThreeUnlessTheyStandAbove) {
    const GPoint flat[4] = {{0, 0}, {0, 0}, {0, 0}, {1000, 1000}};
    check_for_rotation(gfx, nullptr, flat);
    EXPECT_EQ(gfx->ellRotation, 450);
    const GPoint steep[4] = {{0, 0}, {0, 0}, {0, 0}, {9, 5000}};
    check_for_rotation(gfx, nullptr, steep);
    EXPECT_EQ(gfx->ellRotation, 0);
}

TEST_F(ArcEdit, DraggingTheStartPastTheEndExchangesTheAngles) {
    thing* t = ell(0, 900);
    gfx->handleVertex = 1;
    shapeEll(gfx, 1);
    for (int a = 100; a <= 1200; a += 100) {
        toward(a);
        shapeEll(gfx, 2);
    }
    // The handle crossed the end at 900 and goes on setting the end angle.
    EXPECT_EQ(tData<EllData>(t)->start, 900);
    EXPECT_EQ(tData<EllData>(t)->end, 1200);
    EXPECT_TRUE(t->flags & GHOST);
    shapeEll(gfx, 0);
    EXPECT_FALSE(t->flags & GHOST);
    EXPECT_TRUE(t->flags & POINTEDIT);
    EXPECT_EQ(tData<EllData>(t)->start, 900);
    EXPECT_EQ(tData<EllData>(t)->end, 1200);
}

// A jump of more than 180 degrees between two moves (the mouse passing near the centre) is the
// shorter turn the other way: the end handle of 0..1000 jumping to 2850 turned back past the
// start, leaving the arc from 2850 round to the start.
TEST_F(ArcEdit, AJumpPastHalfATurnIsTheShorterTurnBack) {
    thing* t = ell(0, 1000);
    gfx->handleVertex = 2;
    shapeEll(gfx, 1);
    toward(1000);
    shapeEll(gfx, 2);
    toward(2850);
    shapeEll(gfx, 2);
    shapeEll(gfx, 0);
    const auto* d = tData<EllData>(t);
    EXPECT_NEAR(d->end - d->start, 750, 2) << d->start << " " << d->end;  // the mouse angle rounds
}

TEST_F(ArcEdit, ASweepBeyondAFullTurnLessADegreeGivesTheWholeEllipse) {
    thing* t = ell(0, 900);
    gfx->handleVertex = 2;
    shapeEll(gfx, 1);
    for (int a = 1000; a <= 3595; a += 100) {
        toward(a);
        shapeEll(gfx, 2);
    }
    toward(3595);
    shapeEll(gfx, 2);
    EXPECT_GT(std::abs(gfx->ellSweep), 3590);
    shapeEll(gfx, 0);
    EXPECT_EQ(tData<EllData>(t)->start, 0);
    EXPECT_EQ(tData<EllData>(t)->end, 3600);
}

TEST_F(ArcEdit, AMoveThatKeepsTheAngleDrawsNothing) {
    thing* t = ell(0, 900);
    gfx->handleVertex = 2;
    shapeEll(gfx, 1);
    toward(1000);
    shapeEll(gfx, 2);
    const int end = tData<EllData>(t)->end;
    kvs::clearToolkitCalls();
    toward(1000);
    shapeEll(gfx, 2);
    EXPECT_TRUE(kvs::toolkitCalls().empty());
    EXPECT_EQ(tData<EllData>(t)->end, end);
    // Without a handle nothing happens.
    gfx->handleVertex = 0;
    toward(2000);
    shapeEll(gfx, 2);
    EXPECT_EQ(tData<EllData>(t)->end, end);
}

TEST_F(ArcEdit, AClickOnAnArcHandleLeavesPointEdit) {
    thing* t = ell(0, 900);
    gfx->handleVertex = 1;
    shapeEll(gfx, 1);
    shapeEll(gfx, 0);
    EXPECT_FALSE(t->flags & POINTEDIT);
}

}  // namespace
