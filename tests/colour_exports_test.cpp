// The colour calls of the graphics export table, bound by name as the host's converter does.
#include <gtest/gtest.h>

#include <cstring>

#include "../graphics/cmap.h"
#include "kvstandin.h"
#include "loaded_library.h"

namespace {

// Binds colour functions by name from the loaded graphics library and calls them through typed
// pointers. The function types are declared by hand in the test, so they must match the library's
// own signatures. One library object serves the tests through lib().
struct ColourExports : ::testing::Test {
    static kvm::Library& lib() { return kvt::loadedLibrary("graphics"); }
};

TEST_F(ColourExports, NamesBind) {
    for (const char* name : {"GetWashoutColor", "colormapInit", "foundCmap", "freeCmap",
                             "initDefaultMapWithDefaults", "loadCmapEntry"})
        EXPECT_NE(kvm::bind(lib(), name), nullptr) << name;
}

TEST_F(ColourExports, WashoutAndMapComparison) {
    using Washout = void (*)(const CmapEntry*, CmapEntry*);
    using Compare = int (*)(void*, const Cmap*, const Cmap*);
    auto washout = kvm::bindAs<Washout>(lib(), "GetWashoutColor");
    auto compare = kvm::bindAs<Compare>(lib(), "foundCmap");
    ASSERT_NE(washout, nullptr);
    ASSERT_NE(compare, nullptr);
    char black[] = "Black";
    CmapEntry in{};
    in.black = 255;
    in.name = black;
    // Left unset, so the checks below hold only if the call writes these fields itself.
    CmapEntry out;
    washout(&in, &out);
    EXPECT_EQ(out.cyan, 32);
    EXPECT_EQ(out.magenta, 32);
    EXPECT_EQ(out.yellow, 32);
    EXPECT_EQ(out.black, 32);
    EXPECT_EQ(out.name, nullptr);

    // A second array with the same letters: the maps must match by the text of the name, not by
    // its address.
    char black2[] = "Black";
    CmapEntry other = in;
    other.name = black2;
    Cmap a{1, &in}, b{1, &other}, empty{0, nullptr};
    EXPECT_EQ(compare(nullptr, &a, &b), 1);
    EXPECT_EQ(compare(nullptr, &empty, &empty), 1);
    // Map b points at this entry, so the change from 255 to 254 reaches it without rebuilding the
    // map.
    other.black = 254;
    EXPECT_EQ(compare(nullptr, &a, &b), 0);
}

}  // namespace
