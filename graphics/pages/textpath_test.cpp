// Text fitted to a path: character angles from the path's direction, the box moved onto the
// path's first point, a bounded box left alone and an open edit opened again.
#include <gtest/gtest.h>

#include "pages/editing_testing.h"

namespace {

class TextPath : public EditingDoc {
protected:
    // Gives one angle per character, however the text is split into items: each item's angle is
    // repeated for its length.
    std::vector<int> angles(thing* box) {
        std::vector<int> out;
        auto* d = static_cast<TextBoxData*>(box->data);
        for (int i = 0; i < d->nitems; ++i) {
            const int n = static_cast<TextData*>(d->items[i]->data)->len;
            for (int k = 0; k < n; ++k) out.push_back(d->items[i]->attr.charAngle);
        }
        return out;
    }
    // The returned path points into the fixture's pts, so a second call changes the points of the
    // first path too.
    Path line(GPoint a, GPoint b) {
        pts[0] = a;
        pts[1] = b;
        return Path{2, 0, pts, nullptr};
    }
    GPoint pts[2];
};

// Since y grows down the page, a line heading +y gives 3600000 - 900000 = 2700000, and one heading
// up gives 900000.
TEST_F(TextPath, AnglesFollowTheDirection) {
    const struct {
        GPoint a, b;
        int angle;
    } cases[] = {{{1000, 1000}, {90000, 1000}, 0},
                 {{90000, 1000}, {1000, 1000}, 1800000},
                 {{1000, 1000}, {1000, 90000}, 2700000},
                 {{1000, 90000}, {1000, 1000}, 900000}};
    for (const auto& c : cases) {
        thing* box = onPage(measured(boxOf({"abc"})));
        Path p = line(c.a, c.b);
        fit_text_to_path(gfx, box, &p);
        const auto a = angles(box);
        ASSERT_EQ(a.size(), 3u);
        for (int v : a) EXPECT_EQ(v, c.angle) << c.b.x << "," << c.b.y;
        // The text's layout position lies on the path's first point.
        auto* d = static_cast<TextBoxData*>(box->data);
        EXPECT_EQ(box->box.x0 + d->offx, c.a.x);
        EXPECT_EQ(box->box.y0 + d->offy, c.a.y);
    }
}

TEST_F(TextPath, ABoundedBoxIsLeftAlone) {
    thing* box = onPage(boxOf({"abc"}));
    // The closed square is there to bound the box. The fit must then return before it shifts
    // anything towards 5000.
    onePath(gfx, box, {{0, 0}, {500, 0}, {500, 500}, {0, 500}, {0, 0}});
    const GRect before = box->box;
    Path p = line({5000, 5000}, {9000, 5000});
    fit_text_to_path(gfx, box, &p);
    EXPECT_EQ(box->box.x0, before.x0);
}

// Two equal points give no direction; the result must match that of c = 1, s = 0, which is angle
// 0.
TEST_F(TextPath, AZeroLengthPathGivesAngleZero) {
    thing* box = onPage(measured(boxOf({"ab"})));
    Path p = line({2000, 2000}, {2000, 2000});
    fit_text_to_path(gfx, box, &p);
    for (int v : angles(box)) EXPECT_EQ(v, 0);
}

TEST_F(TextPath, AnOpenEditIsOpenedAgainAtItsSelectionStart) {
    // The fit saves only the selection's start before it closes the edit and reopens with it as
    // both ends, so 2..4 comes back as 2..2.
    thing* box = open("abcd", 2, 4);
    Path p = line({3000, 3000}, {9000, 3000});
    fit_text_to_path(gfx, box, &p);
    EXPECT_EQ(gfx->activeText, box);
    EXPECT_EQ(gfx->textSel[0], 2);
    EXPECT_EQ(gfx->textSel[1], 2);
}

}  // namespace
