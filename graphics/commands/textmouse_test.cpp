#include "edit/textmouse.h"

#include <cstring>
#include <vector>

#include "core/textedit.h"
#include "edit/edit_testing.h"
#include "kv/textengine.h"
#include "pages/pages.h"

namespace {

// A text being edited in the context's text-edit record, drawn at (300, 500) of the window;
// window and document units agree at 100 % with no scroll.
class TextMouse : public EditDoc {
protected:
    void SetUp() override {
        EditDoc::SetUp();
        if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
        openWindow();
        std::memset(&gfx->textEdit, 0, sizeof gfx->textEdit);
        TextAttrs d{};
        d.font = "Times";
        d.size = 180000;
        d.hScale = 10000;
        setDefaultTextAttrs(te(), &d, KVT_FONT | KVT_SIZE | KVT_HSCALE);
        const char* s = "one two\nthree a five";
        std::vector<unsigned short> w(s, s + std::strlen(s));
        insChars(te(), w.data(), 0, static_cast<int>(w.size()));
        KvtPoint p{300, 500};
        setPos(te(), &p);
        box = makeThing(gfx, TEXTBOX, nullptr);
        add(box);
        gfx->pickedThing = box;
        geSetActiveText(gfx, box);
    }
    void TearDown() override {
        dkvtext(te());
        EditDoc::TearDown();
    }
    TextEdit* te() { return reinterpret_cast<TextEdit*>(&gfx->textEdit); }
    GPoint of(int i) {
        KvtPoint p{};
        pointAtIndex(te(), i, &p);
        return GPoint{p.x + 2, p.y - 20};
    }
    void gesture(GPoint down, std::vector<GPoint> moves, uint32_t clicks = 0) {
        gfx->event.clickFlags = clicks;
        gfx->event.downX = down.x;
        gfx->event.downY = down.y;
        at(down.x, down.y);
        gfx->event.prevX = down.x;
        gfx->event.prevY = down.y;
        shapeTextData(gfx, 1);
        for (GPoint m : moves) {
            at(m.x, m.y);
            shapeTextData(gfx, 2);
            gfx->event.prevX = m.x;
            gfx->event.prevY = m.y;
        }
        shapeTextData(gfx, 0);
    }
    thing* box = nullptr;
};

TEST_F(TextMouse, APressAndReleaseAtOneSpotPlacesTheCursorThere) {
    const GPoint p = of(5);
    gesture(p, {});
    EXPECT_EQ(gfx->textSel[0], 5);
    EXPECT_EQ(gfx->textSel[1], 5);
    EXPECT_EQ(te()->cursor, 5);
    EXPECT_EQ(gfx->textX, p.x);
    EXPECT_EQ(gfx->textY, p.y);
}

TEST_F(TextMouse, ADragSelectsBetweenItsEndsWithTheTextPointAtTheStart) {
    const GPoint a = of(10), b = of(4);
    gesture(a, {of(6), b});
    EXPECT_EQ(gfx->textSel[0], 4);
    EXPECT_EQ(gfx->textSel[1], 10);
    EXPECT_EQ(te()->cursor, 4);
    EXPECT_EQ(gfx->textX, b.x);  // backward: where the mouse is
    gesture(b, {a});
    EXPECT_EQ(gfx->textSel[0], 4);
    EXPECT_EQ(gfx->textSel[1], 10);
    EXPECT_EQ(gfx->textX, b.x);  // forward: where the press was
    // A move onto the same character changes nothing.
    EXPECT_EQ(new_text_ix(gfx, 4, 10), 0);
    EXPECT_EQ(new_text_ix(gfx, 4, 9), 1);
    EXPECT_EQ(new_text_ix(gfx, 10, 4), 0);
    EXPECT_EQ(new_text_ix(gfx, 4, 4), 1);
}

TEST_F(TextMouse, MultipleClicksSelectAWordAndAParagraph) {
    gesture(of(9), {}, 0x1);  // "three" is 8 .. 12
    EXPECT_EQ(gfx->textSel[0], 8);
    EXPECT_EQ(gfx->textSel[1], 13);
    // The second paragraph, trimmed of its line feed, up to the end of the text (20).
    gesture(of(16), {}, 0x4);
    EXPECT_EQ(gfx->textSel[0], 8);
    EXPECT_EQ(gfx->textSel[1], 20);
    // The one-letter word "a" (14): a range of one index gives the cursor, not a highlight.
    gesture(of(14), {}, 0x1);
    EXPECT_EQ(gfx->textSel[0], 14);
    EXPECT_EQ(gfx->textSel[1], 14);
}

}  // namespace
