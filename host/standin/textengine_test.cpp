#include "kv/textengine.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(TextEngine, PositionAndZoomMetrics) {
    TextEdit te;
    std::memset(&te, 0, sizeof te);
    KvtPoint p{12, -7}, q{0, 0};
    setPos(&te, &p);
    kvtGetPos(&te, &q);
    EXPECT_EQ(q.x, 12);
    EXPECT_EQ(q.y, -7);
    int zx = 0, zy = 0;
    kvtGetZoom(&te, &zx, &zy);  // a fresh record is at 100 %
    EXPECT_EQ(zx, 1000);
    KvtRect r{300, 150, 999, 75};
    kvtZoomBounder(&te, &r);
    EXPECT_EQ(r.x, 300);
    kvtSetZoom(&te, 1500, 500);
    kvtZoomBounder(&te, &r);
    EXPECT_EQ(r.x, 200);
    EXPECT_EQ(r.w, 666);
    EXPECT_EQ(r.y, 300);
    EXPECT_EQ(r.h, 150);
    dkvtext(&te);
    EXPECT_EQ(te.engine, nullptr);
}
