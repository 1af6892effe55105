#include "kv/textengine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kv/drawing.h"
#include "kv/textredraw.h"
#include "kv/toolkit.h"
#include "kvs_drawing.h"
#include "kvs_textcode.h"
#include "kvs_textengine.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "textfonts.h"

namespace {

std::vector<unsigned short> wide(const char* s) {
    std::vector<unsigned short> v;
    for (; *s; ++s) v.push_back(static_cast<unsigned char>(*s));
    return v;
}

struct Rec {
    TextEdit te;
    Rec() { std::memset(&te, 0, sizeof te); }
    ~Rec() { dkvtext(&te); }
    void text(const char* s) {
        auto w = wide(s);
        insChars(&te, w.data(), te.nchars, static_cast<int>(w.size()));
    }
};

TextAttrs run(const char* font, int size) {
    TextAttrs a{};
    a.font = font;
    a.size = size;
    a.hScale = 10000;
    return a;
}

// The record holds the text in 14-point Helvetica, coloured, at the position.
void placedText(Rec& r, const char* text, int x, int y) {
    TextAttrs d = run("Helvetica", 140000);
    d.colour = 255;
    setDefaultTextAttrs(&r.te, &d, KVT_FONT | KVT_SIZE | KVT_HSCALE | KVT_COLOUR);
    r.text(text);
    KvtPoint p{x, y};
    setPos(&r.te, &p);
}

class TextEngineTest : public ::testing::Test {
protected:
    void SetUp() override { kvs::reset(); }
    void TearDown() override { kvs::reset(); }
};

}  // namespace

TEST_F(TextEngineTest, PositionAndZoomMetrics) {
    Rec r;
    KvtPoint p{12, -7}, q{0, 0};
    setPos(&r.te, &p);
    kvtGetPos(&r.te, &q);
    EXPECT_EQ(q.x, 12);
    EXPECT_EQ(q.y, -7);
    int zx = 0, zy = 0;
    kvtGetZoom(&r.te, &zx, &zy);  // a fresh record is at 100 %
    EXPECT_EQ(zx, 1000);
    KvtRect b{300, 150, 999, 75};
    kvtZoomBounder(&r.te, &b);
    EXPECT_EQ(b.x, 300);
    kvtSetZoom(&r.te, 1500, 500);
    kvtZoomBounder(&r.te, &b);
    EXPECT_EQ(b.x, 200);
    EXPECT_EQ(b.w, 666);
    EXPECT_EQ(b.y, 300);
    EXPECT_EQ(b.h, 150);
}

TEST_F(TextEngineTest, SetChangesOnlyMaskedFieldsAndRunsMerge) {
    Rec r;
    TextAttrs d = run("Times", 120000);
    setDefaultTextAttrs(&r.te, &d, KVT_FONT | KVT_SIZE | KVT_HSCALE);
    r.text("hello world");
    TextAttrs b{};
    b.bold = 1;
    b.size = 999;  // not in the mask
    setTextAttrs(&r.te, &b, KVT_BOLD, 2, 3);
    TextAttrs* runs = nullptr;
    int n = 0;
    getTextAttrs(&r.te, 0, -1, &runs, &n);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(runs[0].length, 2);
    EXPECT_EQ(runs[1].length, 3);
    EXPECT_EQ(runs[1].bold, 1);
    EXPECT_EQ(runs[1].size, 120000);
    EXPECT_STREQ(runs[1].font, "Times");
    freeTextAttrs(runs, n);
    b.bold = 0;
    setTextAttrs(&r.te, &b, KVT_BOLD, 0, -1);
    getTextAttrs(&r.te, 0, -1, &runs, &n);
    EXPECT_EQ(n, 1);
    freeTextAttrs(runs, n);
    // Indices and counts beyond the text are bounded to it.
    setTextAttrs(&r.te, &b, KVT_BOLD, 500, 100);
    EXPECT_EQ(delChars(&r.te, 9, 1000), 1);
    EXPECT_EQ(r.te.nchars, 9);
    EXPECT_EQ(delChars(&r.te, -5, 0), 0);
}

TEST_F(TextEngineTest, FieldWidthWrapsAtBlanksWithCrCodes) {
    Rec r;
    TextAttrs d = run("Helvetica", 120000);
    setDefaultTextAttrs(&r.te, &d, KVT_FONT | KVT_SIZE | KVT_HSCALE);
    r.text("aaaa bbbb cccc\ndd");
    kvtSetFieldWidth(&r.te, 300);  // about three words of 12-point text no wider than this
    EXPECT_EQ(constructForPrint(&r.te), nullptr);
    int n = 0;
    const KvtLayoutEntry* t = kvs::layoutTable(&r.te, &n);
    ASSERT_EQ(n, 17);
    int cr = 0;
    for (int i = 0; i < n; ++i) cr += t[i].code == 13;
    EXPECT_GE(cr, 1);
    EXPECT_EQ(t[14].code, 10);
    kvtLineBreaksToNewlines(&r.te);
    for (int i = 0; i < n; ++i) EXPECT_NE(t[i].code, 13);
    KvtRect b{};
    EXPECT_EQ(getOverallBounder(&r.te, 0, -1, &b), nullptr);
    EXPECT_LE(b.w, 300);
    EXPECT_LT(b.y, 0);  // the position is the first baseline
}

TEST_F(TextEngineTest, ALineIsNeverLowerThanItsFontWhateverTheSpacingAsks) {
    // The pitch of one line of 28-point text with no spacing asked for.
    auto pitchWith = [](int lineHeight, int paraLineSpace) {
        Rec r;
        TextAttrs d = run("Helvetica", 280000);
        TextIndent ind{};
        ind.lineSpace = ind.spaceBefore = paraLineSpace;
        if (paraLineSpace) d.indent = &ind;
        setDefaultTextAttrs(&r.te, &d, KVT_FONT | KVT_SIZE | KVT_HSCALE | (paraLineSpace ? KVT_INDENT : 0));
        r.text("aaaa bbbb");
        kvtSetFieldWidth(&r.te, 400);  // one word a line
        if (lineHeight) kvtSetLineHeight(&r.te, lineHeight);
        EXPECT_EQ(constructForPrint(&r.te), nullptr);
        int n = 0;
        const KvtLayoutEntry* t = kvs::layoutTable(&r.te, &n);
        EXPECT_EQ(n, 9);
        EXPECT_EQ(t[5].code, 13);  // "bbbb" starts the second line
        return n == 9 ? t[5].y - t[0].y : -1;
    };
    const int font = pitchWith(0, 0);
    // A spacing below the font's height would lay the lines over each other: the font wins.
    EXPECT_EQ(pitchWith(250, 0), font);
    EXPECT_EQ(pitchWith(0, 250), font);
    // A larger one spaces the lines out, the paragraph's line space as the field's line height.
    EXPECT_GT(pitchWith(1000, 0), font);
    EXPECT_EQ(pitchWith(0, 1000), pitchWith(1000, 0));
}

TEST_F(TextEngineTest, WidthsAreTheFacesAndDrawnInk) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    EXPECT_EQ(kvs::fontNameOf("Times", 0, 0, 12), "Nimbus Roman Regular");
    EXPECT_EQ(kvs::fontNameOf("Courier New", 1, 1, 14), "Nimbus Mono PS Bold Italic");
    EXPECT_EQ(kvs::fontNameOf("Lucida", 1, 0, 14), "Nimbus Sans Bold");
    KvWinDesc desc{};
    desc.flags = KV_WF_UNMAPPED;
    desc.w = 4000;
    desc.h = 1000;
    desc.title = "text";
    short id = 0;
    void* shell = nullptr;
    ASSERT_EQ(TmCreate(&id, &shell, &desc), 0);
    Rec r;
    TextAttrs d = run("Helvetica", 240000);
    d.colour = 255;  // black ink
    setDefaultTextAttrs(&r.te, &d, KVT_FONT | KVT_SIZE | KVT_HSCALE | KVT_COLOUR);
    r.text("IIIIIIIIII");
    KvtPoint p{400, 500};
    setPos(&r.te, &p);
    KvtRect b{};
    ASSERT_EQ(getOverallBounder(&r.te, 0, -1, &b), nullptr);
    EXPECT_EQ(dispTx(shell, &r.te, nullptr), nullptr);
    kvs::xSync();
    // The ink lies between the measured left and right edges.
    int w = 0, h = 0;
    ASSERT_TRUE(kvs::windowPixels(shell, &w, &h));
    int inkL = w, inkR = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (kvs::pixelAt(shell, x, y) != 0xFFFFFF) inkL = std::min(inkL, x), inkR = std::max(inkR, x);
    ASSERT_GE(inkR, 0);
    const int left = kvs::unitsToPixelsX(p.x + b.x), right = kvs::unitsToPixelsX(p.x + b.x + b.w);
    EXPECT_GE(inkL, left);
    EXPECT_LE(inkR, right + 1);
    EXPECT_LE(right - inkR, 6);  // the last glyph's bearing at most
}

TEST_F(TextEngineTest, ErrorsAreAllocatedTextsAndCopiesAreDeep) {
    Rec r;
    r.text("abc");
    kvs::setConstructForPrintError("layout failed");
    char* e = constructForPrint(&r.te);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e, "layout failed");
    freeErrString(e);
    kvs::setConstructForPrintError("");
    TextEdit* c = kvtCopy(&r.te);
    ASSERT_NE(c, nullptr);
    r.text("def");
    EXPECT_EQ(c->nchars, 3);
    EXPECT_EQ(r.te.nchars, 6);
    dkvtext(c);
    free(c);
}

TEST_F(TextEngineTest, CursorAndHighlightAreExclusiveOrAndUndoThemselves) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    KvWinDesc desc{};
    desc.flags = KV_WF_UNMAPPED;
    desc.w = 3000;
    desc.h = 1000;
    desc.title = "xor";
    short id = 0;
    void* shell = nullptr;
    ASSERT_EQ(TmCreate(&id, &shell, &desc), 0);
    Rec r;
    TextAttrs d = run("Times", 180000);
    d.colour = 255;
    setDefaultTextAttrs(&r.te, &d, KVT_FONT | KVT_SIZE | KVT_HSCALE | KVT_COLOUR);
    r.text("select me");
    KvtPoint p{300, 500};
    setPos(&r.te, &p);
    ASSERT_EQ(dispTx(shell, &r.te, nullptr), nullptr);
    kvs::xSync();
    const auto drawn = kvs::windowImage(shell);
    kvtHiliteText(shell, &r.te, 2, 500);  // the count is held to the text
    kvs::xSync();
    EXPECT_NE(kvs::windowImage(shell), drawn);
    kvtHiliteText(shell, &r.te, 2, 500);
    kvtDrawTextCursor(shell, &r.te, 0, 3, 3, 0);
    kvs::xSync();
    EXPECT_NE(kvs::windowImage(shell), drawn);
    kvtLiftTextCursor(shell, &r.te);
    kvs::xSync();
    EXPECT_EQ(kvs::windowImage(shell), drawn);
    // Index and point agree.
    KvtPoint at{};
    pointAtIndex(&r.te, 4, &at);
    EXPECT_EQ(indexAtPoint(&r.te, &at), 4);
    int ws = 0, we = 0, ls = 0, le = 0;
    getWordIndices(&r.te, 8, &ws, &we, &ls, &le);
    EXPECT_EQ(ws, 7);
    EXPECT_EQ(we, 8);  // the word's last character
}

namespace {

void* unmappedWindow(const char* title, int w, int h) {
    KvWinDesc desc{};
    desc.flags = KV_WF_UNMAPPED;
    desc.w = w;
    desc.h = h;
    desc.title = title;
    short id = 0;
    void* shell = nullptr;
    return TmCreate(&id, &shell, &desc) == 0 ? shell : nullptr;
}

}  // namespace

TEST_F(TextEngineTest, ARedisplaySendsTheChangedLinesAndShowsWhatAWholeRedrawShows) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    // The same edits shown twice; the second time something else asks for the pixmap before
    // every display, so that each display draws every line.
    struct Shown {
        std::vector<std::vector<uint32_t>> images;
        int keys = 0, keysSent = 0, lines = 0;
    };
    auto show = [](bool whole) {
        Shown out;
        kvs::reset();
        void* w = unmappedWindow("lines", 3000, 2000);
        if (!w) return out;
        Rec r;
        TextAttrs d = run("Times", 120000);
        d.colour = 255;
        setDefaultTextAttrs(&r.te, &d, KVT_FONT | KVT_SIZE | KVT_HSCALE | KVT_COLOUR);
        r.text("The quick brown fox jumps over the lazy dog; pack my box with five dozen liquor jugs.\n"
               "Sphinx of black quartz, judge my vow. How vexingly quick daft zebras jump!");
        kvtSetFieldWidth(&r.te, 2600);
        KvtPoint p{200, 300};
        setPos(&r.te, &p);
        std::mt19937 rnd(7);
        const char* letters = "abc xyz MW gjpq";
        for (int step = 0; step < 60; ++step) {
            const int kind = static_cast<int>(rnd() % 10);
            const int n = r.te.nchars;
            const int at = n ? static_cast<int>(rnd() % static_cast<unsigned>(n)) : 0;
            const unsigned short ch = static_cast<unsigned char>(letters[rnd() % std::strlen(letters)]);
            const int len = 1 + static_cast<int>(rnd() % 6);
            TextAttrs t{};
            t.size = 240000;
            t.vOffset = step % 2 ? 150 : -120;  // raised or lowered into the neighbours' rows
            t.colour = step % 3 ? 0xff000000u : 0x00ff0000u;
            t.ruling = 1;
            if (kind < 6)
                insChars(&r.te, &ch, at, 1);
            else if (kind == 6 && n > 10)
                delChars(&r.te, at, len);
            else if (kind == 7)
                setTextAttrs(&r.te, &t, step % 4 ? KVT_VOFFSET | KVT_COLOUR : KVT_SIZE, at, len);
            else if (kind == 8)
                setTextAttrs(&r.te, &t, KVT_COLOUR | KVT_RULING, at, len);
            else if (kind == 9)
                kvtDrawTextCursor(w, &r.te, 0, at, at, 0);
            if (constructForPrint(&r.te) != nullptr) return out;
            if (whole) kvs::windowPixmap(w);
            const int before = kvs::textLinesSent();
            if (dispTx(w, &r.te, nullptr) != nullptr) return out;
            if (kind < 6 && step > 0) out.keysSent += kvs::textLinesSent() - before, ++out.keys;
            kvs::xSync();
            out.images.push_back(kvs::windowImage(w));
        }
        out.lines = kvs::layoutLines(&r.te);
        return out;
    };
    const Shown lines = show(false), whole = show(true);
    ASSERT_EQ(lines.images.size(), 60u);
    ASSERT_EQ(whole.images.size(), 60u);
    for (size_t i = 0; i < 60; ++i) ASSERT_EQ(lines.images[i], whole.images[i]) << "step " << i;
    // Lines that reach into others' rows are sent again; the rest of a keystroke's are not. (The
    // raised and lowered 24-point letters reach into most neighbours: the faces' lines are one
    // em apart, at 12 points 12.5 pixels.)
    ASSERT_GT(lines.keys, 10);
    EXPECT_GE(lines.lines, 4);
    EXPECT_LT(lines.keysSent, whole.keysSent);
}

TEST_F(TextEngineTest, InAnEditADisplayLeavesNothingOfWhatWentAndKeepsTheCursorAtTheRecords) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    // "xyz" shown with the cursor after it, then z deleted and Q typed, each change shown; and
    // "xyQ" shown once on a fresh window.
    auto shown = [](bool typed) {
        kvs::reset();
        void* w = unmappedWindow("edit", 3000, 1000);
        Rec r;
        TextAttrs d = run("Helvetica", 240000);
        setDefaultTextAttrs(&r.te, &d, KVT_FONT | KVT_SIZE | KVT_HSCALE);
        KvtPoint p{300, 400};
        setPos(&r.te, &p);
        kvtStartEdit(&r.te, 0, 0, 0);
        r.text(typed ? "xyz" : "xyQ");
        EXPECT_EQ(constructForPrint(&r.te), nullptr);
        EXPECT_EQ(dispTx(w, &r.te, nullptr), nullptr);
        kvtDrawTextCursor(w, &r.te, 0, 3, 3, 0);
        if (typed) {
            delChars(&r.te, 2, 1);
            EXPECT_EQ(constructForPrint(&r.te), nullptr);
            EXPECT_EQ(dispTx(w, &r.te, nullptr), nullptr);
            const unsigned short q = 'Q';
            insChars(&r.te, &q, 2, 1);
            EXPECT_EQ(constructForPrint(&r.te), nullptr);
            EXPECT_EQ(dispTx(w, &r.te, nullptr), nullptr);
        }
        kvs::xSync();
        return kvs::windowImage(w);
    };
    const auto typed = shown(true), fresh = shown(false);
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(typed, fresh);
}

TEST_F(TextEngineTest, InAnEditALineIsDrawnAgainFromItsChangeAndShowsWhatAFreshDisplayShows) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    // Characters typed and deleted anywhere (inside words, at a line's start, a line broken and
    // joined), each change shown in an edit; after each, the window is what the same text shows
    // on a fresh window. In a slanted face the letters reach over their neighbours; in an upright
    // one most are apart. Underlined, no line is a plain run of glyphs and each is drawn whole.
    // The changed parts go as images where the server shares memory, and as glyphs where not.
    const struct {
        const char* face;
        bool italic, ruled, shared;
    } faces[] = {{"Times", true, false, true},
                 {"Helvetica", false, false, true},
                 {"Times", true, true, true},
                 {"Times", true, false, false}};
    for (const auto& [face, italic, ruled, shared] : faces) {
        SCOPED_TRACE(std::string(face) + (italic ? " italic" : "") + (ruled ? " underlined" : "") +
                     (shared ? "" : ", no shared memory"));
        kvs::reset();
        kvs::textUseSharedImages(shared);
        TextAttrs d = run(face, 140000);
        d.italic = italic ? 1 : 0;
        d.colour = 255;
        d.ruling = ruled ? 1 : 0;
        const unsigned mask = KVT_FONT | KVT_SIZE | KVT_HSCALE | KVT_COLOUR | KVT_ITALIC | KVT_RULING;
        std::vector<unsigned short> text = wide(
            "The quick brown fox jumps over the lazy dog; pack my box with five dozen liquor jugs. "
            "Sphinx of black quartz, judge my vow. fifty jiffy waffles");
        auto record = [&](Rec& r) {
            setDefaultTextAttrs(&r.te, &d, mask);
            insChars(&r.te, text.data(), 0, static_cast<int>(text.size()));
            kvtSetFieldWidth(&r.te, 2600);
            KvtPoint p{200, 300};
            setPos(&r.te, &p);
        };
        void* w = unmappedWindow("typing", 3000, 2000);
        ASSERT_TRUE(w);
        Rec r;
        record(r);
        kvtStartEdit(&r.te, 0, 0, 0);
        ASSERT_EQ(constructForPrint(&r.te), nullptr);
        ASSERT_EQ(dispTx(w, &r.te, nullptr), nullptr);
        const int tails = kvs::textTailsSent(), puts = kvs::textTailsPut();
        std::mt19937 rnd(11);
        const char* letters = "fjlWx y";
        // Every change shown first; the fresh windows after, so that nothing else draws between
        // the edit's displays.
        std::vector<std::vector<unsigned short>> texts;
        std::vector<std::vector<uint32_t>> typed;
        for (int step = 0; step < 80; ++step) {
            const int n = static_cast<int>(text.size());
            const int kind = static_cast<int>(rnd() % 8);
            const int at = kind == 7 ? 0 : static_cast<int>(rnd() % static_cast<unsigned>(n));
            if (kind < 5 || n < 40) {
                const unsigned short ch = kind == 4 ? 10 : static_cast<unsigned char>(letters[rnd() % 7]);
                insChars(&r.te, &ch, at, 1);
                text.insert(text.begin() + at, ch);
            } else {
                const int len = std::min(1 + static_cast<int>(rnd() % 3), n - at);
                delChars(&r.te, at, len);
                text.erase(text.begin() + at, text.begin() + at + len);
            }
            ASSERT_EQ(constructForPrint(&r.te), nullptr);
            ASSERT_EQ(dispTx(w, &r.te, nullptr), nullptr);
            kvs::xSync();
            texts.push_back(text);
            typed.push_back(kvs::windowImage(w));
        }
        const int tailsTyped = kvs::textTailsSent() - tails, tailsPut = kvs::textTailsPut() - puts;
        for (size_t step = 0; step < texts.size(); ++step) {
            text = texts[step];
            void* f = unmappedWindow("fresh", 3000, 2000);
            Rec q;
            record(q);
            ASSERT_EQ(dispTx(f, &q.te, nullptr), nullptr);
            kvs::xSync();
            ASSERT_EQ(typed[step], kvs::windowImage(f)) << "step " << step;
        }
        if (ruled) {
            EXPECT_EQ(tailsTyped, 0);
        } else {
            EXPECT_GT(tailsTyped, 40);
            // Where the X server shares memory with the process (the tests' own does), the tails
            // on the paper go as images.
            if (kvs::textSharedImages(kvs::xDisplay()))
                EXPECT_GT(tailsPut, tailsTyped * 3 / 4);
            else
                EXPECT_EQ(tailsPut, 0);
        }
    }
}

TEST_F(TextEngineTest, InAnEditATextShownElsewhereClearsOnlyWhereItIsNow) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    // Typed at the left, then the view scrolls: the window is painted again (dark here, as the
    // pasteboard beside a page) and the text shown further right. Where it stood before stays
    // as the repaint left it.
    void* w = unmappedWindow("scrolled", 3000, 1000);
    ASSERT_TRUE(w);
    Rec r;
    placedText(r, "typed past the edge", 200, 400);
    kvtStartEdit(&r.te, 0, 0, 0);
    ASSERT_EQ(constructForPrint(&r.te), nullptr);
    ASSERT_EQ(dispTx(w, &r.te, nullptr), nullptr);
    const int clipAll[4] = {0, 0, 3000, 1000};
    TmFillRect(w, 0, 0, 0, 3000, 1000, 15, 0, nullptr, 0, 0, 0, 0, clipAll);
    kvs::xSync();
    const uint32_t dark = kvs::pixelAt(w, 5, 5);
    KvtPoint q{1800, 400};
    setPos(&r.te, &q);
    const unsigned short x = 'x';
    insChars(&r.te, &x, r.te.nchars, 1);
    ASSERT_EQ(constructForPrint(&r.te), nullptr);
    ASSERT_EQ(dispTx(w, &r.te, nullptr), nullptr);
    kvs::xSync();
    int wpx = 0, hpx = 0;
    ASSERT_TRUE(kvs::windowPixels(w, &wpx, &hpx));
    const auto shown = kvs::windowImage(w);
    int xn, xd, yn, yd;
    kvs::displayDots(&xn, &xd, &yn, &yd);
    const int left = 1800 * xd / xn - 2;  // the text's area now starts about here
    int cleared = 0, inked = 0;
    for (int y = 0; y < hpx; ++y)
        for (int px = 0; px < wpx; ++px) {
            const uint32_t v = shown[static_cast<size_t>(y) * wpx + px];
            if (px < left && v != dark) ++cleared;
            if (px >= left && v != dark) ++inked;
        }
    EXPECT_EQ(cleared, 0);
    EXPECT_GT(inked, 100);  // the text and its paper, where it is now
}

TEST_F(TextEngineTest, InAnEditTheTextIsDrawnOverWhatThePageHoldsBehindItAndNoHighlightIsLeft) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    // The page under the edited text: a dark fill over its left half and another text crossing
    // its line, drawn by the page's redraw, which says so (kvtTextEditCleared) and draws the
    // edited text last. After every change the window is what a fresh window shows of the page
    // and the same text. Two changes are made while a highlight is still on (shown, lifted and
    // shown again, as a cut's copy and deletion lift it), the text's layout changed under it.
    const int clipAll[4] = {0, 0, 3000, 1000};
    const int clipLeft[4] = {0, 0, 900, 1000};
    Rec other;
    placedText(other, "Second box here", 700, 470);
    auto page = [&](void* w) {
        TmFillRect(w, 0, 0, 0, 3000, 1000, 0, 0, nullptr, 0, 0, 0, 0, clipAll);
        TmFillRect(w, 0, 0, 0, 900, 1000, 15, 0, nullptr, 0, 0, 0, 0, clipLeft);
        EXPECT_EQ(dispTx(w, &other.te, nullptr), nullptr);
    };
    // The edited text in a larger face than its line's letters reach, below and above.
    auto edited = [](Rec& rec, const std::vector<unsigned short>& chars) {
        TextAttrs d = run("Times", 240000);
        setDefaultTextAttrs(&rec.te, &d, KVT_FONT | KVT_SIZE | KVT_HSCALE);
        insChars(&rec.te, chars.data(), 0, static_cast<int>(chars.size()));
        KvtPoint p{300, 400};
        setPos(&rec.te, &p);
    };
    void* w = unmappedWindow("edited", 3000, 1000);
    ASSERT_TRUE(w);
    Rec r;
    edited(r, wide("First box text"));
    kvtStartEdit(&r.te, 0, 0, 0);
    page(w);
    kvtTextEditCleared(&r.te);
    ASSERT_EQ(constructForPrint(&r.te), nullptr);
    ASSERT_EQ(dispTx(w, &r.te, nullptr), nullptr);
    std::vector<unsigned short> text = wide("First box text");
    const struct {
        int at, del;
        const char* ins;
        bool highlighted;
    } steps[] = {{9, 0, "xy", false}, {14, 0, " and more", false}, {3, 4, "", false},
                 {0, 2, "", true},    {2, 0, "W", false},          {5, 6, "", true}};
    std::vector<std::vector<unsigned short>> texts;
    std::vector<std::vector<uint32_t>> shown;
    for (const auto& st : steps) {
        if (st.highlighted) {
            kvtHiliteText(w, &r.te, st.at, st.del);
            kvtHiliteText(w, &r.te, st.at, st.del);
            kvtHiliteText(w, &r.te, st.at, st.del);
        }
        if (st.del) {
            delChars(&r.te, st.at, st.del);
            text.erase(text.begin() + st.at, text.begin() + st.at + st.del);
        }
        const auto ins = wide(st.ins);
        if (!ins.empty()) {
            insChars(&r.te, ins.data(), st.at, static_cast<int>(ins.size()));
            text.insert(text.begin() + st.at, ins.begin(), ins.end());
        }
        ASSERT_EQ(constructForPrint(&r.te), nullptr);
        ASSERT_EQ(dispTx(w, &r.te, nullptr), nullptr);
        kvs::xSync();
        texts.push_back(text);
        shown.push_back(kvs::windowImage(w));
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        void* f = unmappedWindow("fresh", 3000, 1000);
        page(f);
        Rec q;
        edited(q, texts[i]);
        ASSERT_EQ(dispTx(f, &q.te, nullptr), nullptr);
        kvs::xSync();
        const auto fresh = kvs::windowImage(f);
        ASSERT_EQ(shown[i].size(), fresh.size());
        size_t differ = 0;
        for (size_t k = 0; k < fresh.size(); ++k) differ += shown[i][k] != fresh[k];
        EXPECT_EQ(differ, 0u) << "step " << i;
    }
}

TEST_F(TextEngineTest, ATextShownAgainAfterThePaintingOverIsDrawnWhole) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    void* w = unmappedWindow("over", 3000, 2000);
    ASSERT_TRUE(w);
    Rec r;
    placedText(r, "one line\nand another\nand a third", 300, 400);
    ASSERT_EQ(dispTx(w, &r.te, nullptr), nullptr);
    kvs::xSync();
    const auto drawn = kvs::windowImage(w);
    const int sent = kvs::textLinesSent();
    ASSERT_EQ(dispTx(w, &r.te, nullptr), nullptr);
    EXPECT_EQ(kvs::textLinesSent(), sent);  // nothing changed, nothing sent
    // A character typed into the second line sends that line.
    const unsigned short x = 'x';
    insChars(&r.te, &x, 12, 1);
    ASSERT_EQ(constructForPrint(&r.te), nullptr);
    ASSERT_EQ(dispTx(w, &r.te, nullptr), nullptr);
    EXPECT_EQ(kvs::textLinesSent(), sent + 1);
    delChars(&r.te, 12, 1);
    ASSERT_EQ(constructForPrint(&r.te), nullptr);
    const int clipAll[4] = {0, 0, 3000, 2000};
    auto paintOver = [&] {  // black, then inverted: white over it all
        TmFillRect(w, 0, 0, 0, 3000, 2000, 15, 0, nullptr, 0, 0, 0, 0, clipAll);
        TmFillRect(w, 0, 0, 0, 3000, 2000, 10, 0, nullptr, 0, 0, 0, 0, clipAll);
    };
    paintOver();
    kvs::xSync();
    ASSERT_NE(kvs::windowImage(w), drawn);
    ASSERT_EQ(dispTx(w, &r.te, nullptr), nullptr);
    kvs::xSync();
    EXPECT_EQ(kvs::windowImage(w), drawn);
    EXPECT_EQ(kvs::textLinesSent(), sent + 4);
    // A clip other than the last display's draws whole as well.
    paintOver();
    const KvtRect part{0, 0, 3000, 2000};
    ASSERT_EQ(dispTx(w, &r.te, &part), nullptr);
    kvs::xSync();
    EXPECT_EQ(kvs::windowImage(w), drawn);
}

namespace {

// One character's glyph and advance (64ths of a pixel) as cairo finds them in the font's face.
unsigned long plainGlyph(const kvs::TextFont& f, unsigned short c) {
    if (f.symbolic) return kvs::textPrintSymbolGlyph(f.sf, c);
    std::string utf8;
    kvs::appendUtf8(utf8, kvs::textCharCode(c));
    cairo_glyph_t* glyphs = nullptr;
    int n = 0;
    unsigned long index = 0;
    if (cairo_scaled_font_text_to_glyphs(f.sf, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &n,
                                         nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        n == 1)
        index = glyphs[0].index;
    cairo_glyph_free(glyphs);
    return index;
}

int plainWidth(const kvs::TextFont& f, unsigned short c) {
    cairo_glyph_t g{plainGlyph(f, c), 0, 0};
    cairo_text_extents_t ext;
    cairo_scaled_font_glyph_extents(f.sf, &g, 1, &ext);
    return static_cast<int>(std::lround(ext.x_advance * kvs::kTextSubPx));
}

}  // namespace

TEST_F(TextEngineTest, KeptWidthsAndGlyphsAreTheFacesForEveryCharacterAndFont) {
    std::mt19937 rng(82);
    std::vector<unsigned short> chars;
    for (int c = 0; c < 256; ++c) chars.push_back(static_cast<unsigned short>(c));
    for (int k = 0; k < 64; ++k) chars.push_back(static_cast<unsigned short>(256 + rng() % 0xD700));
    for (const char* name : {"Times", "Helvetica", "Courier", "Century Schoolbook", "Lucida", "Zapf", "Symbol"})
        for (int style = 0; style < 4; ++style)
            for (double px : {2.5, 6.0, 10.4, 13.0, 25.0, 34.7, 200.0}) {
                const kvs::TextFont& f = kvs::textFont(name, style & 1, style & 2, px);
                ASSERT_NE(f.sf, nullptr) << name;
                SCOPED_TRACE(f.face + " at " + std::to_string(px));
                EXPECT_NEAR(f.size, px, 0.5 / kvs::kTextSubPx);
                for (unsigned short c : chars) {
                    ASSERT_EQ(kvs::textGlyphIndex(f, c), plainGlyph(f, c)) << c;
                    ASSERT_EQ(kvs::textCharWidth(f, c), plainWidth(f, c)) << c;
                }
            }
    // A face's advances are in proportion to its size, not rounded to whole pixels.
    const kvs::TextFont& small = kvs::textFont("Helvetica", 0, 0, 2.5);
    const kvs::TextFont& large = kvs::textFont("Helvetica", 0, 0, 250);
    EXPECT_NEAR(kvs::textCharWidth(large, 'a'), 100 * kvs::textCharWidth(small, 'a'), 50);
    EXPECT_NE(kvs::textCharWidth(small, 'a') % kvs::kTextSubPx, 0);
}

TEST_F(TextEngineTest, LaidOutPositionsAreTheFacesAdvancesSummedAlongEachLine) {
    struct Style {
        const char* font;
        int bold, italic, size, hScale;
    };
    const char* const faces[] = {"Times", "Helvetica", "Courier", "Lucida"};
    const int dots[][2] = {{40, 3}, {10, 1}, {1000, 96}};
    std::mt19937 rng(8282);
    for (int doc = 0; doc < 24; ++doc) {
        SCOPED_TRACE(doc);
        kvs::reset();
        const auto* dot = dots[doc % 3];
        kvs::setDisplayDots(dot[0], dot[1], dot[0], dot[1]);
        const int n = 50 + static_cast<int>(rng() % 1500);
        std::vector<unsigned short> text(static_cast<size_t>(n));
        for (auto& c : text) {
            const unsigned k = rng() % 20;
            c = k < 4    ? 32
                : k == 4 ? 10
                : k == 5 ? 9
                : k == 6 ? static_cast<unsigned short>(0x80 + rng() % 128)
                : k == 7 ? static_cast<unsigned short>(0x100 + rng() % 0x2000)
                         : static_cast<unsigned short>('a' + rng() % 26);
        }
        Rec r;
        TextAttrs d = run("Helvetica", 100000);
        setDefaultTextAttrs(&r.te, &d, KVT_FONT | KVT_SIZE | KVT_HSCALE);
        insChars(&r.te, text.data(), 0, n);
        std::vector<Style> style(static_cast<size_t>(n), Style{"Helvetica", 0, 0, 100000, 10000});
        for (int at = 0; at < n;) {
            const int len = 1 + static_cast<int>(rng() % 200);
            Style s{faces[rng() % 4], static_cast<int>(rng() % 2), static_cast<int>(rng() % 2),
                    60000 + static_cast<int>(rng() % 300000),
                    rng() % 3 ? 10000 : 5000 + static_cast<int>(rng() % 15000)};
            TextAttrs a = run(s.font, s.size);
            a.bold = s.bold;
            a.italic = s.italic;
            a.hScale = s.hScale;
            setTextAttrs(&r.te, &a, KVT_FONT | KVT_BOLD | KVT_ITALIC | KVT_SIZE | KVT_HSCALE, at, len);
            for (int k = at; k < std::min(n, at + len); ++k) style[static_cast<size_t>(k)] = s;
            at += len;
        }
        const int zoom = doc % 4 ? 1000 : 500 + static_cast<int>(rng() % 2000);
        kvtSetZoom(&r.te, zoom, zoom);
        const int field = 500 + static_cast<int>(rng() % 6000), align = doc % 3;
        kvtSetFieldWidth(&r.te, field);
        kvtSetAlignment(&r.te, align);
        int count = 0;
        const KvtLayoutEntry* t = kvs::layoutTable(&r.te, &count);
        ASSERT_EQ(count, n);
        // Each line from its start: the characters' advances summed (64ths of a pixel), then in
        // window units;
        // centred or right-aligned lines moved by the room their last ink or blank leaves.
        const double upx = static_cast<double>(dot[0]) / dot[1], upy = upx;
        std::vector<long long> x(static_cast<size_t>(n)), end(static_cast<size_t>(n));
        long long px = 0;
        for (int k = 0; k < n; ++k) {
            if (k == 0 || t[k].line != t[k - 1].line) px = 0;
            const Style& s = style[static_cast<size_t>(k)];
            const double units = s.size / 720000.0 * 1000.0 * zoom / 1000.0;
            const kvs::TextFont& f = kvs::textFont(s.font, s.bold, s.italic, units / upy);
            const unsigned short c = text[static_cast<size_t>(k)];
            int w = c == 10 ? 0 : c == 9 ? std::max(1, 4 * plainWidth(f, 32)) : plainWidth(f, c);
            if (s.hScale != 10000) w = static_cast<int>(w * static_cast<long long>(s.hScale) / 10000);
            x[k] = std::lround(px * (upx / kvs::kTextSubPx));
            end[k] = std::lround((px + w) * (upx / kvs::kTextSubPx));
            px += w;
        }
        const long long fieldW = static_cast<long long>(field) * zoom / 1000;
        for (int a = 0; a < n;) {
            int b = a;
            long long right = 0;
            for (; b < n && t[b].line == t[a].line; ++b)
                if (text[b] == 32)
                    right = std::max(right, x[b]);
                else if (text[b] != 10)
                    right = std::max(right, end[b]);
            const long long room = fieldW - right, shift = align == 1 ? room / 2 : align == 2 ? room : 0;
            for (int k = a; k < b; ++k) {
                ASSERT_EQ(t[k].x, x[k] + shift) << k;
                ASSERT_EQ(t[k].x + t[k].advance, end[k] + shift) << k;
            }
            a = b;
        }
    }
}

namespace {
// A bullet half an inch wide, whatever its paragraph.
void halfInchBullet(KvtParagraph*, int* x, int* y, int* w, int* h) {
    *x = *y = 0;
    *w = 500;
    *h = 200;
}
}  // namespace

// The bullet takes its width at the first line's start, and the lines the paragraph wraps onto
// start as far in: the text hangs beside the bullet, not under it.
TEST_F(TextEngineTest, ABulletedParagraphsWrappedLinesHangBesideItsBullet) {
    Rec r;
    TextAttrs d = run("Helvetica", 120000);
    TextBullet b{};
    b.kind = 1;
    b.size = halfInchBullet;
    TextIndent ind{};
    ind.firstIndent = ind.leftIndent = 100;
    d.bullet = &b;
    d.indent = &ind;
    setDefaultTextAttrs(&r.te, &d, KVT_FONT | KVT_SIZE | KVT_HSCALE | KVT_BULLET | KVT_INDENT);
    r.text("aaaa bbbb cccc dddd eeee\nffff");
    kvtSetFieldWidth(&r.te, 1300);
    ASSERT_EQ(constructForPrint(&r.te), nullptr);
    int n = 0;
    const KvtLayoutEntry* t = kvs::layoutTable(&r.te, &n);
    ASSERT_EQ(n, 29);
    // A wrapped line's first character carries the code 13; a paragraph starts after its LF.
    std::vector<int> starts{0};
    for (int i = 0; i < n; ++i)
        if (t[i].code == 13 || (i > 0 && t[i - 1].code == 10)) starts.push_back(i);
    ASSERT_GE(starts.size(), 3u) << "the first paragraph wraps";
    for (int s : starts) EXPECT_EQ(t[s].x, 600) << "the line from character " << s;
}

// Dingbats and Symbol are symbol fonts: their codes are drawn as they stand (the host's encoding
// would turn 0xB7 into a middle dot of another face), in the URW face of their metrics, at the
// size asked for.
TEST_F(TextEngineTest, SymbolFontsDrawTheirOwnCodesAtTheSizeAskedFor) {
    const kvs::TextFont& z = kvs::textFont("Zapf Dingbats", 1, 1, 25);
    ASSERT_NE(z.sf, nullptr);
    EXPECT_TRUE(z.symbolic);
    EXPECT_EQ(z.family, "D050000L");
    EXPECT_EQ(z.size, 25);
    // The square of code 111 is most of an em across; 0xB7 and 0x80 are the face's own glyphs.
    EXPECT_GE(kvs::textCharWidth(z, 111), 15 * kvs::kTextSubPx);
    for (unsigned short c : {111, 0xB7, 0x80}) EXPECT_EQ(kvs::textGlyphIndex(z, c), plainGlyph(z, c)) << c;
    EXPECT_NE(kvs::textGlyphIndex(z, 0xB7), kvs::textGlyphIndex(kvs::textFont("Times", 0, 0, 25), 0xB7));
    const kvs::TextFont& s = kvs::textFont("Symbol", 0, 0, 25);
    ASSERT_NE(s.sf, nullptr);
    EXPECT_TRUE(s.symbolic);
    EXPECT_EQ(s.family, "Standard Symbols PS");
    EXPECT_FALSE(kvs::textFont("Times", 0, 0, 25).symbolic);
}
