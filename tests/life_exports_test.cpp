// The life-cycle calls of the graphics export table, bound by name as the host's converter does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "../graphics/gfx.h"
#include "kvstandin.h"
#include "loaded_library.h"

namespace {

struct LifeExports : ::testing::Test {
    static kvm::Library& lib() { return kvt::loadedLibrary("graphics"); }
    void SetUp() override {
        kvs::reset();
        task = kvs::newTask(0, true, "graphics");
        kvs::setRunningTask(task);
        // Taken from the C heap rather than gloc, so it stays out of the task's block count, which
        // must reach zero while gfx still exists.
        gfx = static_cast<GFX*>(std::calloc(1, sizeof(GFX)));
        gfx->pid = task;
    }
    void TearDown() override {
        std::free(gfx);
        kvs::reset();
    }
    PID task = 0;
    GFX* gfx = nullptr;
};

TEST_F(LifeExports, NamesBind) {
    for (const char* name :
         {"clearGE", "disposePaths", "disposeThing", "gClearPage", "geVerifyPNameCollision",
          "grInitBasePrint", "grInitPresentationPrint", "isRectForm"})
        EXPECT_NE(kvm::bind(lib(), name), nullptr) << name;
}

TEST_F(LifeExports, ThingsMadeAndFreedThroughTheTable) {
    using MakeThing = thing* (*)(GFX*, int, const Attr*);
    using Gloc = void* (*)(GFX*, size_t);
    using Dispose = void (*)(GFX*, thing*, int);
    using RectForm = int (*)(GFX*, const GPoint*);
    auto make = kvm::bindAs<MakeThing>(lib(), "makeThing");
    auto alloc = kvm::bindAs<Gloc>(lib(), "gloc");
    auto dispose = kvm::bindAs<Dispose>(lib(), "disposeThing");
    auto rectForm = kvm::bindAs<RectForm>(lib(), "isRectForm");
    ASSERT_TRUE(make && alloc && dispose && rectForm);
    thing* t = make(gfx, RECT, nullptr);
    ASSERT_NE(t, nullptr);
    t->npaths = 1;
    t->paths = static_cast<Path*>(alloc(gfx, sizeof(Path)));
    // Five points make a four-sided box because the last repeats the first, {0, 0}, to close it.
    // Points and path array are separate gloc blocks, and dispose must release both.
    t->paths[0] = Path{5, 0, static_cast<GPoint*>(alloc(gfx, sizeof(GPoint) * 5)), nullptr};
    const GPoint box[5] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    std::memcpy(t->paths[0].pts, box, sizeof box);
    EXPECT_EQ(rectForm(gfx, t->paths[0].pts), 1);
    EXPECT_GT(kvs::blockCount(task), 0u);
    dispose(gfx, t, 1);
    EXPECT_EQ(kvs::blockCount(task), 0u);
}

TEST_F(LifeExports, PrintDefaultsAndPartNames) {
    using InitBase = void (*)(GFX*, PrintInfo*, int, int, int);
    using Verify = int (*)(GFX*, part*);
    using Gloc = void* (*)(GFX*, size_t);
    using Clear = void (*)(GFX*);
    auto initBase = kvm::bindAs<InitBase>(lib(), "grInitBasePrint");
    auto verify = kvm::bindAs<Verify>(lib(), "geVerifyPNameCollision");
    auto alloc = kvm::bindAs<Gloc>(lib(), "gloc");
    auto clear = kvm::bindAs<Clear>(lib(), "clearGE");
    ASSERT_TRUE(initBase && verify && alloc && clear);
    initBase(gfx, &gfx->print, 1, 0, 0);
    EXPECT_EQ(gfx->print.pageWidth, 8267);
    EXPECT_EQ(gfx->print.pageLeft + gfx->print.leftMargin, 60144);
    part p{nullptr, 1, static_cast<uint16_t*>(alloc(gfx, sizeof(uint16_t) * 2))};
    p.name[0] = '7';
    p.name[1] = 0;
    EXPECT_EQ(verify(gfx, &p), 0);
    // The name "7" grows from length 1 to 5 and keeps its 7 at index 4. The length is asserted
    // first because index 4 lies beyond the two elements allocated above.
    ASSERT_EQ(p.nameLength, 5);
    EXPECT_EQ(p.name[0], 'p');
    EXPECT_EQ(p.name[4], '7');
    gfx->nparts = 1;
    gfx->parts = static_cast<part*>(alloc(gfx, sizeof(part)));
    // Copied after verify, so that the array holds the name pointer as verify left it.
    gfx->parts[0] = p;
    clear(gfx);
    EXPECT_EQ(kvs::blockCount(task), 0u);
    EXPECT_EQ(gfx->nparts, 0);
}

}  // namespace
