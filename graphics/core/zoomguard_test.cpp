#include "core/zoomguard.h"

#include <string>

#include "core/task_testing.h"

namespace {

struct ZoomGuards : TaskFixture {
    void SetUp() override {
        TaskFixture::SetUp();
        makeContext();
    }
    // A view at 250 % by 70 % with a transform's shear on.
    void prime() {
        g->zoomX = 2500;
        g->zoomY = 700;
        g->savedZoomX = g->savedZoomY = 777;
        g->drawFlags = DF_SHEAR;
    }
};

}  // namespace

// Each kind of guard, left normally and by a macro abort's unwinding: the zoom inside, where it
// waits, and the view and the scale bits after.
TEST_F(ZoomGuards, EachKindPutsTheZoomBackWhereverItWaitedAlsoOnUnwinding) {
    struct Case {
        const char* name;
        int kind;  // 0 in the guard, 1 in savedZoom, 2 in savedZoom but not engaged, 3 as it is
        int zoomInside, savedInside;
        uint32_t flagsInside;
    };
    const Case cases[] = {
        {"in the guard", 0, 1000, 777, DF_SHEAR | DF_SCALE_X | DF_SCALE_Y},
        {"in savedZoom", 1, 1000, 2500, DF_SHEAR},
        {"not engaged", 2, 2500, 777, DF_SHEAR},
        {"as it is", 3, 2500, 777, DF_SHEAR},
    };
    for (const Case& c : cases) {
        for (bool unwind : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (unwind ? ", unwound" : ""));
            prime();
            try {
                auto check = [&](const ZoomGuard& guard) {
                    EXPECT_EQ(guard.engaged(), c.kind != 2);
                    EXPECT_EQ(g->zoomX, c.zoomInside);
                    EXPECT_EQ(g->zoomY, c.zoomInside == 1000 ? 1000 : 700);
                    EXPECT_EQ(g->savedZoomX, c.savedInside);
                    EXPECT_EQ(g->drawFlags, c.flagsInside);
                    if (c.kind == 3) {
                        // What a thing's transform at 100 % leaves: all four words come back.
                        g->zoomX = g->zoomY = 1000;
                        g->savedZoomX = g->savedZoomY = 2500;
                    }
                    if (unwind) throw kvs::OrnAbort{1, "stopped", ""};
                };
                if (c.kind == 0) {
                    ZoomGuard guard(g);
                    check(guard);
                } else if (c.kind == 3) {
                    ZoomGuard guard(g, ZoomGuard::AsItIs{});
                    check(guard);
                } else {
                    ZoomGuard guard(g, ZoomGuard::InSavedZoom{}, c.kind == 1);
                    check(guard);
                }
            } catch (const kvs::OrnAbort&) {
            }
            EXPECT_EQ(g->zoomX, 2500);
            EXPECT_EQ(g->zoomY, 700);
            EXPECT_EQ(g->drawFlags, uint32_t{DF_SHEAR});
            EXPECT_EQ(g->savedZoomX, c.savedInside);  // the saved zoom stays where it waited
        }
    }
}
