// Text services for the host's document converter: text boxes made from 8-bit strings, a box
// split into one box per laid-out line, where a box's text ends, and text things inserted into
// a box. Size and rotation from three points are core/rotatedrect.cpp.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/status.h"
#include "core/things.h"
#include "kv/converter.h"
#include "pages/textthings.h"

// Returns 0 on success and 1 on failure, the reverse of the pointer it gets back.
int CvtText(GFX* gfx, CvtState* st, const int* pt, int fontRef, int size, int bold, int italic, int vAlign,
            int hAlign, int length, const char* s) {
    Attr a;
    std::memset(&a, 0, sizeof a);  // presence masks 0: every word is taken as given
    a.fontIndex = CvtGetIndexToKvFonts(gfx, st, fontRef);
    a.fontSize = size;
    a.bold = bold;
    a.italic = italic;
    a.vAlign = vAlign;
    a.hAlign = hAlign;
    return CvtAttrText(gfx, st, pt, &a, length, s, 0, 0) ? 0 : 1;
}

// Scales the size in the caller's Attr itself, so passing the same Attr twice scales it twice.
// Without a state the factor is 1.
thing* CvtAttrText(GFX* gfx, CvtState* st, const int* pt, Attr* a, int length, const char* s, int noPaint,
                   int wrap) {
    if (!s || !*s || length == 0 || !a) return nullptr;
    const int64_t size = int64_t{a->fontSize} * (st ? st->sizeFactor : 1);
    a->fontSize = grClamp32(size);
    return CvtTextWithPntSize(gfx, st, pt, a, length, s, noPaint, wrap);
}

// Takes the size as final and records the style in the state before the box is made, so the state
// changes even if the creation then fails.
thing* CvtTextWithPntSize(GFX* gfx, CvtState* st, const int* pt, Attr* a, int length, const char* s,
                          int noPaint, int wrap) {
    if (!s || !*s || length == 0 || !a) return nullptr;
    if (st) {
        st->bold = a->bold;
        st->italic = a->italic;
        st->ruling = a->ruling;
        st->strike = a->strikeThru;
        st->hAlign = a->hAlign;
        st->vAlign = a->vAlign;
        st->rotation = grClamp32(int64_t{a->fieldAngle} * st->angleFactor);
    }
    return CvtCreateTextObject(gfx, st, pt, a, length, s, noPaint, wrap);
}

// Returns null if the arguments are unusable or no box could be made.
thing* CvtCreateTextObject(GFX* gfx, CvtState* st, const int* pt, Attr* a, int length, const char* s,
                           int noPaint, int wrap) {
    if (!gfx || !pt || !s || !*s || length == 0 || !a) return nullptr;
    thing* box = CvtPartGenesis2(gfx, st, TEXTBOX, a);
    if (!box) return nullptr;
    // The converter's length is trusted no further than the string itself.
    const int own = static_cast<int>(std::min<size_t>(std::strlen(s), INT32_MAX - 1));
    // A negative length means the whole string, and a longer one is cut: -1 or 10 with "abc" both
    // become 3.
    if (length < 0 || length > own) length = own;
    auto* d = static_cast<TextBoxData*>(box->data);
    if (d) d->width = wrap;
    // pt is relative to the page origin: with an origin of 60250, 100 becomes 60350. The sum is
    // clamped, not wrapped.
    const int x = grClamp32(int64_t{pt[0]} + gfx->pageOriginX);
    const int y = grClamp32(int64_t{pt[1]} + gfx->pageOriginY);
    box->box = GRect{x, y, x, y};

    TextEdit te;
    std::memset(&te, 0, sizeof te);
    geApplyTextDefAttrs(gfx, &box->attr, &te, 1);
    kvtSetZoom(&te, gfx->zoomX, gfx->zoomY);
    tInitTextBounder(gfx, box, &te, 1);
    kvtDrawTextCursor(nullptr, &te, 0, te.cursor, te.anchor, (te.stateFlags & 0x2) ? 1 : 0);
    // An error here does not stop the work: its string is freed and the text is inserted all the
    // same.
    if (char* err = constructForPrint(&te)) freeErrString(err);
    auto* w = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (static_cast<size_t>(length) + 1)));
    // If the buffer cannot be had, the box is still returned, but without text.
    if (w) {
        gStrToTXStr(s, w, length);
        insChars(&te, w, 0, length);
        geApplyTextStrAttrs(gfx, box, &te, 0, length, 0);
        // The text must be stored in the box before dkvtext releases the record.
        snapshotTextEdit(gfx, &te, box, 0);
    }
    dkvtext(&te);
    gfree(gfx, w);
    // With noPaint the box is left out of the paint list and st->last is unchanged, so placing it
    // is up to the caller.
    if (!noPaint) {
        cvtAddToPaintList(gfx, box, -1);
        if (st) st->last = box;
    }
    calcExtents(gfx, box);
    return box;
}

namespace {

// A finished line: exactly one LF stays an empty paragraph; otherwise a leading LF goes and
// every other LF becomes a blank.
std::vector<uint16_t> finishLine(std::vector<uint16_t> line, bool last) {
    if (line.size() == 1 && line[0] == 10) return last ? std::vector<uint16_t>{} : line;
    if (!line.empty() && line[0] == 10) line.erase(line.begin());
    // The copy works on zero-terminated text, so a terminator is added for it and taken off the
    // result. {10, 'a', 10, 'b'} becomes "a b".
    line.push_back(0);
    std::vector<uint16_t> out(line.size());
    tx_strcpy_no_newlines(out.data(), line.data());
    out.pop_back();
    return out;
}

}  // namespace

// Returns the box itself when there is nothing to split or a step fails early, otherwise a new
// group. The box is disposed of in that case, so callers must go on with the returned pointer.
thing* cvtInsertNewLines(GFX* gfx, thing* box) {
    if (!gfx || !box || box->type != TEXTBOX) return box;
    TextEdit te;
    std::memset(&te, 0, sizeof te);
    tInitTextEdit(gfx, box, &te, 0, 0);
    if (char* err = constructForPrint(&te)) {
        freeErrString(err);
        dkvtext(&te);
        return box;
    }
    // Needs the finished layout, since only then is it known where the lines break.
    kvtLineBreaksToNewlines(&te);
    std::vector<std::vector<uint16_t>> lines;
    std::vector<uint16_t> cur;
    cur.reserve(80);  // the line buffer grows by 80 characters at a time
    const auto* table = static_cast<const KvtLayoutEntry*>(te.layout);
    for (int i = 0; i < te.nchars && te.chars; ++i) {
        const unsigned code = table && te.nchars > 0 ? table[i].code : te.chars[i];
        // A break opens the next line instead of closing the current one: "ab\ncd" is cut into
        // "ab" and "\ncd", and finishLine drops the leading LF. In "\n\na" the first LF stands
        // alone and stays as an empty paragraph.
        if ((code == 10 || code == 13) && !cur.empty()) {
            lines.push_back(finishLine(cur, false));
            cur.clear();
        }
        if (cur.size() == cur.capacity()) cur.reserve(cur.capacity() + 80);
        cur.push_back(te.chars[i]);
    }
    dkvtext(&te);
    if (!cur.empty()) lines.push_back(finishLine(cur, true));
    if (lines.size() <= 1) return box;

    thing* group = makeThing(gfx, GROUP, &box->attr);
    if (!group) return box;
    group->box = box->box;
    const int x0 = box->box.x0, y0 = box->box.y0;
    for (size_t i = 0; i < lines.size(); ++i) {
        thing* nb = makeThing(gfx, TEXTBOX, &box->attr);
        if (!nb) continue;
        // Lines are spaced evenly from the box's top: with y0 = 1000 and a spacing of 200 the
        // third line lies at 1400.
        const int y = grClamp32(y0 + int64_t{box->attr.paraLineSpace} * static_cast<int64_t>(i));
        nb->box = GRect{x0, y, x0, y};
        TextEdit r;
        std::memset(&r, 0, sizeof r);
        geApplyTextDefAttrs(gfx, &box->attr, &r, 1);
        tInitTextBounder(gfx, nb, &r, 1);
        if (!lines[i].empty()) {
            insChars(&r, lines[i].data(), 0, static_cast<int>(lines[i].size()));
            geApplyTextStrAttrs(gfx, box, &r, 0, static_cast<int>(lines[i].size()), 0);
        }
        snapshotTextEdit(gfx, &r, nb, 0);
        tAddToGroup(gfx, group, nb, -1);
        calcExtents(gfx, group);
        dkvtext(&r);
    }
    // Only now, since the loop reads the box's attributes for each line.
    disposeThing(gfx, box, 1);
    return group;
}

// corner receives the inclusive far corner, so a box at 100 with text 50 wide gives 149. offset is
// the negated start of the bounds: -3 gives 3. The result is 1 even when measuring failed, with
// the bounds then zeroed beforehand.
int getTextInfo(GFX* gfx, thing* box, int* corner, int* offset) {
    TextEdit te;
    std::memset(&te, 0, sizeof te);
    tInitTextAttrs(gfx, box, &te, 0);
    KvtRect b{0, 0, 0, 0};
    if (char* err = getOverallBounder(&te, 0, -1, &b)) {
        textMsg(gfx, err);
        freeErrString(err);
        b = KvtRect{0, 0, 0, 0};
    }
    geZoomTextBounder(gfx, &te, &b);
    corner[0] = grClamp32(int64_t{box->box.x0} + b.w - 1);
    corner[1] = grClamp32(int64_t{box->box.y0} + b.h - 1);
    offset[0] = -b.x;
    offset[1] = -b.y;
    dkvtext(&te);
    return 1;
}

// A negative index appends, and one above the count is ignored. Nothing reports that case or a
// failed allocation, so the caller cannot tell that t was not added.
void addStrToTextBox(GFX* gfx, thing* box, thing* t, int index) {
    auto* d = tData<TextBoxData>(box);
    if (!d || index > d->nitems) return;
    auto** items =
        static_cast<thing**>(regloc(gfx, d->items, sizeof(thing*) * (static_cast<size_t>(d->nitems) + 1)));
    if (!items) return;
    // Stored at once, because the old block may have moved; nitems grows only when the slot is
    // filled.
    d->items = items;
    if (index < 0) index = d->nitems;
    // The ranges overlap, hence memmove. Inserting at 1 in [A, B, C] shifts B and C to 2 and 3;
    // appending moves nothing.
    std::memmove(items + index + 1, items + index, sizeof(thing*) * static_cast<size_t>(d->nitems - index));
    items[index] = t;
    ++d->nitems;
}
