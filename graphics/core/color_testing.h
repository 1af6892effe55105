// A bare document for the colour tests: a zeroed context of the main task with the default map.
#ifndef GRAPHICS_CORE_COLOR_TESTING_H
#define GRAPHICS_CORE_COLOR_TESTING_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/colormaps.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "kvstandin.h"

// Gives each test the document gfx, whose map 0 colormapInit fills with 48 entries at positions 0
// to 47. Further contexts from newDoc are recorded in docs, and TearDown releases them, so a test
// frees none itself.
class ColourDoc : public ::testing::Test {
protected:
    void SetUp() override {
        kvs::reset();
        gfx = newDoc();
    }
    void TearDown() override {
        for (GFX* g : docs) std::free(g);
        kvs::reset();
    }
    GFX* newDoc() {
        auto* g = bareContext(1);
        colormapInit(g);
        docs.push_back(g);
        return g;
    }
    // An index outside the map gives a visible text, not a null name, so a wrong position shows up
    // as a failed comparison.
    std::string colorName(int index, int map = 0) {
        const CmapEntry* e = geCmapEntryAt(gfx, map, index);
        return e ? e->name : "<none>";
    }
    // A 16-bit name in task memory.
    UDChar* wide(const char* s, int* len = nullptr) {
        int n = static_cast<int>(std::strlen(s));
        auto* w = static_cast<UDChar*>(gloc(gfx, sizeof(UDChar) * (n + 1)));
        // The terminator is copied too, and the step through unsigned char keeps bytes above 127
        // from being sign-extended.
        for (int i = 0; i <= n; ++i) w[i] = static_cast<unsigned char>(s[i]);
        if (len) *len = n;
        return w;
    }
    std::string narrowName(const UDChar* w, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(w[i]);
        return s;
    }

    GFX* gfx = nullptr;
    std::vector<GFX*> docs;
};

#endif
