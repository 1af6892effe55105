// Stand-in text engine, outline twins: an outline record carries a plain record of the engine
// behind its engine word and every call is the plain call on it. After each change the outline
// record's count, cursor and character records are brought up to date.
#include "kv/textoutline.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kv/textredraw.h"
#include "kvs_textengine.h"

namespace {

// Runs each outline text call on a companion plain record, which is made on first use and hung on
// the outline record's engine pointer. Insertions and deletions run the plain call first and then
// copy its count, characters and cursor back, so the outline fields are right only after that
// second step. The cursor movement functions at the end work from line indices that the plain
// engine reports and from the copied count. The companion and the character arrays live until
// dkvtextI frees them.
struct Shadow {
    TextEdit te{};
    std::vector<unsigned short> recs;  // two half-words a character: 0 and the character
    // One pointer per character into recs; they hold only as long as recs keeps its storage.
    std::vector<void*> ptrs;
    bool fgToggled = false;
};

// Creates the companion on demand, so even a plain query on a fresh record allocates one. The cast
// is unchecked: the engine word must be null or have been set here.
Shadow* sh(OTextEdit* r) {
    if (!r) return nullptr;
    if (!r->engine) r->engine = new Shadow;
    return static_cast<Shadow*>(r->engine);
}

// Owner and gfx are copied across on every call, so a change the caller makes to them in the
// outline record reaches the next plain call.
TextEdit* te(OTextEdit* r) {
    Shadow* s = sh(r);
    if (!s) return nullptr;
    s->te.owner = r->owner;
    s->te.gfx = r->gfx;
    return &s->te;
}

// Needs a non-null record. For the text "AB" recs becomes 0, 65, 0, 66 and ptrs points at elements
// 0 and 2.
void sync(OTextEdit* r) {
    Shadow* s = sh(r);
    const int n = s->te.nchars;
    // Both arrays get their final size before an address is taken, because assign may move the
    // storage. For the same reason pointers read from r->chars earlier must not be used after a
    // sync.
    s->recs.assign(static_cast<size_t>(2 * n), 0);
    s->ptrs.assign(static_cast<size_t>(n), nullptr);
    for (int i = 0; i < n; ++i) {
        s->recs[2 * i + 1] = s->te.chars[i];
        s->ptrs[i] = &s->recs[2 * i];
    }
    r->nchars = n;
    r->chars = n ? s->ptrs.data() : nullptr;
    r->cursor = s->te.cursor;
}

}  // namespace

namespace kvs {
TextEdit* outlinePlain(OTextEdit* r) {
    return r ? te(r) : nullptr;
}
}  // namespace kvs

extern "C" {

// Looks at the engine word directly instead of through sh, which would create a companion just to
// destroy it. The plain record is torn down before the Shadow holding it is deleted, and chars is
// cleared because it pointed into that Shadow.
void dkvtextI(OTextEdit* r) {
    if (!r || !r->engine) return;
    Shadow* s = static_cast<Shadow*>(r->engine);
    dkvtext(&s->te);
    delete s;
    r->engine = nullptr;
    r->chars = nullptr;
    r->nchars = 0;
}

void insCharsI(OTextEdit* r, const unsigned short* text, int at, int n) {
    if (!r) return;
    insChars(te(r), text, at, n);
    sync(r);
}

int delCharsI(OTextEdit* r, int at, int n) {
    if (!r) return 0;
    int k = delChars(te(r), at, n);
    sync(r);
    return k;
}

void getTextI(OTextEdit* r, unsigned short** text, int* n) {
    if (!r) {
        if (text) *text = nullptr;
        if (n) *n = 0;
        return;
    }
    getText(te(r), text, n);
}

void setDefaultTextAttrsI(OTextEdit* r, const TextAttrs* a, unsigned int mask) {
    if (r) setDefaultTextAttrs(te(r), a, mask);
}

void setTextAttrsI(OTextEdit* r, const TextAttrs* a, unsigned int mask, int at, int n) {
    if (r) setTextAttrs(te(r), a, mask, at, n);
}

void getTextAttrsI(OTextEdit* r, int at, int n, TextAttrs** runs, int* count) {
    if (!r) {
        if (runs) *runs = nullptr;
        if (count) *count = 0;
        return;
    }
    getTextAttrs(te(r), at, n, runs, count);
}

void kvtGetDefTextAttrI(OTextEdit* r, TextAttrs** out) {
    if (!r) {
        if (out) *out = nullptr;
        return;
    }
    kvtGetDefTextAttr(te(r), out);
}

// Passes zeroed attributes with a mask that names just indent and bullet; the other zero fields
// are not named by it.
void resetParaGraphAttsI(OTextEdit* r, int at, int n) {
    if (!r) return;
    TextAttrs a{};
    setTextAttrs(te(r), &a, KVT_INDENT | KVT_BULLET, at, n);
}

void setPosI(OTextEdit* r, KvtPoint* pt) {
    if (r) setPos(te(r), pt);
}

void kvtGetPosI(OTextEdit* r, KvtPoint* pt) {
    if (r) kvtGetPos(te(r), pt);
}

void kvtSetZoomI(OTextEdit* r, int zx, int zy) {
    if (r) kvtSetZoom(te(r), zx, zy);
}

void kvtZoomBounderI(OTextEdit* r, KvtRect* rect) {
    if (r) kvtZoomBounder(te(r), rect);
}

void kvtSetAlignmentI(OTextEdit* r, int a) {
    if (r) kvtSetAlignment(te(r), a);
}

void kvtSetLineHeightI(OTextEdit* r, int h) {
    if (r) kvtSetLineHeight(te(r), h);
}

// The outline record keeps its own copy of the requested width, which is not read back from the
// plain record.
void kvtSetFieldWidthI(OTextEdit* r, int width) {
    if (!r) return;
    kvtSetFieldWidth(te(r), width);
    r->wrapWidth = width;
}

void kvtGetFieldWidthI(OTextEdit* r, int* width) {
    if (r) kvtGetFieldWidth(te(r), width);
}

// A null record is passed on as null and the plain call's result is still returned. The origin is
// copied back whatever that result is.
char* getOverallBounderI(OTextEdit* r, int from, int to, KvtRect* rect) {
    TextEdit* t = r ? te(r) : nullptr;
    char* err = getOverallBounder(t, from, to, rect);
    if (t) {
        r->originX = t->originX;
        r->originY = t->originY;
    }
    return err;
}

// The point starts at zero, so a null record gives 0.
int kvtGetOffsetI(OTextEdit* r, int i) {
    KvtPoint p{0, 0};
    if (r) pointAtIndex(te(r), i, &p);
    return p.y;
}

void pointAtIndexI(OTextEdit* r, int i, KvtPoint* pt) {
    if (r) pointAtIndex(te(r), i, pt);
}

int indexAtPointI(OTextEdit* r, const KvtPoint* pt) {
    return r ? indexAtPoint(te(r), pt) : 0;
}

int kvtTrimWordIndicesI(OTextEdit* r, int* first, int* last) {
    return r ? kvtTrimWordIndices(te(r), first, last) : 0;
}

void kvtHiliteTextI(void* w, OTextEdit* r, int at, int n) {
    if (r) kvtHiliteText(w, te(r), at, n);
}

char* dispTxI(void* w, OTextEdit* r, const KvtRect* rect) {
    if (!r) return nullptr;
    return dispTx(w, te(r), rect);
}

void kvtToggleForegroundColorI(OTextEdit* r, int pixel) {
    if (!r) return;
    Shadow* s = sh(r);
    s->fgToggled = !s->fgToggled;
    TextAttrs a{};
    a.fgPixel = pixel;
    // The toggle switches every run between its own colour and the window's pixel; the stand-in
    // keeps the pixel word and leaves the colour words as they are.
    if (s->fgToggled) setTextAttrs(te(r), &a, KVT_FGPIXEL, 0, -1);
}

}  // extern "C"

extern "C" {

// The plain call takes two positions; the one cursor is given for both.
void kvtDrawTextCursorI(void* w, OTextEdit* r, int mode, int cursor, int flag) {
    if (r) kvtDrawTextCursor(w, te(r), mode, cursor, cursor, flag);
}

// The four outputs are written unchecked for a null record, so they must point somewhere.
void getWordIndicesI(OTextEdit* r, int i, int* ws, int* we, int* ls, int* le) {
    if (!r) {
        *ws = *we = *ls = *le = 0;
        return;
    }
    getWordIndices(te(r), i, ws, we, ls, le);
}

void getLineIndicesI(OTextEdit* r, int i, int* ls, int* le) {
    int ws = 0, we = 0;
    getWordIndicesI(r, i, &ws, &we, ls, le);
}

// The character before lineStart belongs to the line above, so its line is looked up. The column
// is held to one past that line's last index: with ls 0, le 2 and col 5 the result is min(5, 3) =
// 3. On the first line the position comes back unchanged.
int kvtGetUpCharIndexI(OTextEdit* r, int lineStart, int col) {
    if (!r || lineStart < 1) return lineStart;
    int ls = 0, le = 0;
    getLineIndicesI(r, lineStart - 1, &ls, &le);
    return std::min(ls + col, le + 1);
}

// When the line reaches the end of the text there is no line below, and the column is applied to
// the current line up to nchars. Otherwise le + 1 is the break and le + 2 lies in the next line:
// with le 2, ns 4, ne 8 and col 1 the result is 5.
int kvtGetDownCharIndexI(OTextEdit* r, int lineStart, int col) {
    if (!r) return lineStart;
    int ls = 0, le = 0;
    getLineIndicesI(r, lineStart, &ls, &le);
    if (le + 1 >= r->nchars) return std::min(lineStart + col, r->nchars);
    int ns = 0, ne = 0;
    getLineIndicesI(r, le + 2, &ns, &ne);
    return std::min(ns + col, std::min(ne + 1, r->nchars));
}

void kvtStartEditI(OTextEdit* r, int a, int b, int eraseColour) {
    if (r) kvtStartEdit(te(r), a, b, eraseColour);
}
}
