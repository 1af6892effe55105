// Stand-in text engine: styled 16-bit text in runs, laid out into lines and measured and drawn
// in the URW faces at the zoomed size (textfonts.cpp), so what is measured is what is drawn.
//
// Units. The position, bounders and the layout table are window units at the record's zoom;
// field width, line height, margins, indents and the bounder polygons are unzoomed and the
// engine applies its zoom (0 counts as KV_ZOOM_ONE, 100 %). A window unit is 1 / TmDchar's dot size of a
// pixel; the font's pixel size is the run's size at the zoom in those pixels, and advances are
// the loaded font's pixel widths, kept exact along a line.
//
// The engine is four files: this one (the record, its text and runs, the calls of the
// interface), textmetrics.cpp, textlayout.cpp and textdraw.cpp.
#include "kv/textengine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kv/drawing.h"
#include "kv/tasks.h"
#include "kv/toolkit.h"
#include "kvs_drawing.h"
#include "kvs_textcode.h"
#include "kvs_textengine.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "standin_internal.h"
#include "textengine_internal.h"
#include "textfonts.h"

namespace kvs::te {

// Length is not compared, since it lives in the engine's lens and not in the run. Text that
// changes any attribute field must be compared here too, or mergeRuns will fold two differing runs
// into one.
bool sameRun(const Run& x, const Run& y) {
    const TextAttrs &a = x.a, &b = y.a;
    if (a.flags != b.flags || a.bold != b.bold || a.italic != b.italic || a.size != b.size ||
        a.ruling != b.ruling || a.vOffset != b.vOffset || a.hOffset != b.hOffset || a.angle != b.angle ||
        a.hScale != b.hScale || a.vScale != b.vScale || a.shear != b.shear || a.colour != b.colour ||
        a.fgPixel != b.fgPixel)
        return false;
    if (x.font != y.font || x.useFg != y.useFg || x.hasFill != y.hasFill || x.hasIndent != y.hasIndent ||
        x.hasBullet != y.hasBullet)
        return false;
    // The has-flags were found equal above, so one test covers both runs, and a leftover payload
    // under a cleared flag cannot keep two runs apart.
    if (x.hasFill && std::memcmp(&x.fill, &y.fill, sizeof x.fill)) return false;
    if (x.hasIndent && std::memcmp(&x.indent, &y.indent, sizeof x.indent)) return false;
    // The bullet's private attribute copy only styles the bullet's own glyph: equal bullets
    // with different copies are one bullet, and runs that differ only there are one run.
    if (x.hasBullet && std::memcmp(&x.bullet, &y.bullet, sizeof x.bullet)) return false;
    return true;
}

// The static is built at the first call, so code run during static initialisation elsewhere can
// use it in any order.
Globals& g() {
    static Globals s;
    return s;
}

// Every engine record made and not yet released: a task's end (the stand-in's reset) releases
// the records its text edits still hold, as the host's task teardown does.
std::set<Engine*>& live() {
    // The set is made on the heap and not deleted, so it still exists while static objects are
    // being destroyed at exit.
    static std::set<Engine*>* s = new std::set<Engine*>;
    return *s;
}
// Membership in live() is what marks an engine as still owned. After this reset, dkvtext finds a
// record's old engine pointer gone from the set and does not delete it a second time.
kvs::OnReset resetEngineHook([] {
    g() = Globals{};
    for (Engine* e : live()) delete e;
    live().clear();
});

// Error texts live in the calling task's memory, so that a caller may free them either way.
char* errText(const std::string& s) {
    // The extra byte is for the terminating zero, so "abc" takes 4 bytes. The block is one that
    // freeErrString can release.
    char* t = static_cast<char*>(PELLpid_alloc(s.size() + 1));
    std::memcpy(t, s.c_str(), s.size() + 1);
    return t;
}

// Gives the record its engine at the first call that needs one; only a null record yields null.
// Callers that must leave a bare record bare test r->engine before they call this.
Engine* eng(TextEdit* r) {
    if (!r) return nullptr;
    if (!r->engine) {
        auto* e = new Engine;
        live().insert(e);
        r->engine = e;
    }
    return static_cast<Engine*>(r->engine);
}

// chars points straight into the engine's text vector, which may move its buffer on an insertion.
// Any change to the text therefore has to end here, normally through dirty, or the record keeps a
// stale pointer.
void sync(TextEdit* r, Engine* e) {
    r->chars = e->text.empty() ? nullptr : e->text.data();
    r->nchars = static_cast<int>(e->text.size());
}
// To be called after each change to text, runs or geometry. It marks the lines and table as out of
// date, and the readers below call layout(r) before they use them.
void dirty(TextEdit* r, Engine* e) {
    e->laid = false;
    ++e->layoutSerial;
    r->layout = nullptr;
    sync(r, e);
}

// ---- runs

// The run index that starts at pos, splitting a run there when needed.
size_t splitAt(Engine* e, int pos) {
    // With lens {5, 3}, pos 5 returns 1 and splits nothing; pos 6 gives lens {5, 1, 2} and returns
    // 2. A pos at or past the end returns the number of runs, which serves as an insertion point
    // or an exclusive end.
    int at = 0;
    for (size_t i = 0; i < e->lens.size(); ++i) {
        if (at == pos) return i;
        if (pos < at + e->lens[i]) {
            // Copied out first, because the insertion below can move the vector's elements. Both
            // halves keep the same attributes, so a split alone changes nothing visible and
            // mergeRuns can undo it.
            Run copy = e->runs[i];
            int first = pos - at;
            e->runs.insert(e->runs.begin() + static_cast<long>(i) + 1, std::move(copy));
            e->lens.insert(e->lens.begin() + static_cast<long>(i) + 1, e->lens[i] - first);
            e->lens[i] = first;
            return i + 1;
        }
        at += e->lens[i];
    }
    return e->lens.size();
}

// Restores the rule that runs have a positive length and differ from their neighbours. The index
// stays put after a removal, so the next run is tested against the grown one: lengths {2, 0, 3},
// with the outer two alike, become {2, 3} and then {5}. Runs and lens must lose the same index
// together.
void mergeRuns(Engine* e) {
    for (size_t i = 0; i < e->lens.size();) {
        if (e->lens[i] <= 0) {
            e->lens.erase(e->lens.begin() + static_cast<long>(i));
            e->runs.erase(e->runs.begin() + static_cast<long>(i));
        } else if (i > 0 && sameRun(e->runs[i - 1], e->runs[i])) {
            e->lens[i - 1] += e->lens[i];
            e->lens.erase(e->lens.begin() + static_cast<long>(i));
            e->runs.erase(e->runs.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

// Takes over just the fields whose bits are in mask. What the caller's pointers refer to is copied
// into the run, so the caller may release its record afterwards.
void applyMasked(Run& run, const TextAttrs* a, unsigned mask) {
    if (mask & KVT_FONT) run.font = a->font ? a->font : "";
    if (mask & KVT_BOLD) run.a.bold = a->bold;
    if (mask & KVT_ITALIC) run.a.italic = a->italic;
    if (mask & KVT_SIZE) run.a.size = a->size;
    if (mask & KVT_RULING) run.a.ruling = a->ruling;
    if (mask & KVT_ANGLE) run.a.angle = a->angle;
    if (mask & KVT_HSCALE) run.a.hScale = a->hScale;
    if (mask & KVT_SHEAR) run.a.shear = a->shear;
    if (mask & KVT_COLOUR) run.a.colour = a->colour;
    if (mask & KVT_VSCALE) run.a.vScale = a->vScale;
    if (mask & KVT_VOFFSET) run.a.vOffset = a->vOffset;
    if (mask & KVT_HOFFSET) run.a.hOffset = a->hOffset;
    if (mask & KVT_FGPIXEL) {
        run.a.fgPixel = a->fgPixel;
        run.useFg = true;
    }
    // Only bit 4 of the flags is taken from the caller: flags 3 with an incoming 4 become 7, and
    // flags 7 with an incoming 0 become 3.
    if (mask & KVT_STRIKE) run.a.flags = (run.a.flags & ~4u) | (a->flags & 4u);
    // A set mask bit with a null pointer removes the attribute, while a clear bit leaves it as it
    // was. Indent and bullet below follow the same rule.
    if (mask & KVT_FILL) {
        run.hasFill = a->fill != nullptr;
        run.fill = a->fill ? *static_cast<const KvPathAttr*>(a->fill) : KvPathAttr{};
    }
    if (mask & KVT_INDENT) {
        run.hasIndent = a->indent != nullptr;
        run.indent = a->indent ? *a->indent : TextIndent{};
    }
    if (mask & KVT_BULLET) {
        run.hasBullet = a->bullet != nullptr;
        run.bullet = a->bullet ? *a->bullet : TextBullet{};
        run.battr.clear();
        if (a->bullet && a->bullet->attr) {
            // KVT_ATTR_BYTES bytes are read here whatever the pointer refers to, so the caller's
            // block must be at least that long.
            const auto* p = static_cast<const unsigned char*>(a->bullet->attr);
            run.battr.assign(p, p + KVT_ATTR_BYTES);
        }
        // The caller's address must not stay in the run: it may be freed later, and sameRun
        // compares the bullet's bytes, so two equal bullets with different addresses would count
        // as different.
        run.bullet.attr = nullptr;
    }
}

namespace {

void* dupBlock(const void* src, size_t n) {
    void* p = std::malloc(n);
    std::memcpy(p, src, n);
    return p;
}

// A run handed out: the record's pointers are copies that freeTextAttrs frees.
TextAttrs exportRun(const Run& run, int len) {
    TextAttrs a = run.a;
    // The length is filled in only on the way out, from the caller's count, because the run itself
    // does not track it.
    a.length = len;
    a.font = static_cast<char*>(dupBlock(run.font.c_str(), run.font.size() + 1));
    a.fill = run.hasFill ? dupBlock(&run.fill, sizeof run.fill) : nullptr;
    a.indent = run.hasIndent ? static_cast<TextIndent*>(dupBlock(&run.indent, sizeof run.indent)) : nullptr;
    a.bullet = nullptr;
    if (run.hasBullet) {
        a.bullet = static_cast<TextBullet*>(dupBlock(&run.bullet, sizeof run.bullet));
        // The bullet's private bytes are kept apart in battr with a null pointer in the bullet, so
        // the copy handed out needs its pointer set again.
        a.bullet->attr = run.battr.empty() ? nullptr : dupBlock(run.battr.data(), run.battr.size());
    }
    return a;
}

// The handed-out records keep their original pointers here, so that freeTextAttrs frees what
// the engine made even when the caller replaced a pointer with one of its own.
struct Handed {
    TextAttrs* runs;
    std::vector<TextAttrs> orig;
};
std::vector<Handed>& handed() {
    static std::vector<Handed> h;
    return h;
}

}  // namespace

// A run covers its start but not its end: with lens {5, 3}, pos 4 is in the first run and pos 5 in
// the second. A pos past the end gives the last run, and without runs the defaults answer. The
// reference points into the engine and holds only until the runs change.
const Run& runAt(Engine* e, int pos) {
    int at = 0;
    for (size_t i = 0; i < e->lens.size(); ++i) {
        if (pos < at + e->lens[i]) return e->runs[i];
        at += e->lens[i];
    }
    return e->runs.empty() ? e->def : e->runs.back();
}

}  // namespace kvs::te

using namespace kvs::te;

// ---- test controls

namespace kvs {
// Once set, these attributes answer the position queries for all records, even those with text of
// their own, until the reset.
void setCharAttrs(const CharAttrs& a) {
    g().chars = a;
    g().charsSet = true;
}
int attAtPosCalls() {
    return g().attCalls;
}
int lastAttAtPos() {
    return g().lastPos;
}
void lastHighlight(int* at, int* count) {
    *at = g().hiliteAt;
    *count = g().hiliteCount;
}
// The order is angle, horizontal scale, vertical scale, shear, the same as in an engine's own
// field array. kvtGetFieldTransform uses these values for a record without an engine.
void setFieldTransform(int angle, int hScale, int vScale, int shear) {
    Globals& s = g();
    s.field[0] = angle;
    s.field[1] = hScale;
    s.field[2] = vScale;
    s.field[3] = shear;
}
void setAlignment(int code) {
    g().alignment = code;
}
void setConstructForPrintError(const std::string& text) {
    g().printError = text;
}
int constructForPrintCalls() {
    return g().printCalls;
}
void setBounderError(const std::string& text) {
    g().bounderError = text;
}
void setTextEngineExports(const KvExportEntry* table) {
    g().exports = table;
}
int textDisplayCalls() {
    return g().displayCalls;
}
int textLinesSent() {
    return g().linesSent;
}
int textTailsSent() {
    return g().tailsSent;
}
int textTailsPut() {
    return g().tailsPut;
}
const KvtLayoutEntry* layoutTable(TextEdit* r, int* count) {
    // Unlike layoutLines this does not create an engine, and count is left untouched when there is
    // none. The pointer returned is the engine's own table, not a copy.
    if (!r || !r->engine) return nullptr;
    layout(r);
    *count = static_cast<int>(static_cast<Engine*>(r->engine)->table.size());
    return static_cast<Engine*>(r->engine)->table.data();
}
int layoutLines(TextEdit* r) {
    if (!r) return 0;
    eng(r);
    layout(r);
    return static_cast<int>(static_cast<Engine*>(r->engine)->lines.size());
}
std::string fontNameOf(const char* name, int bold, int italic, int pixels) {
    return textFont(name, bold, italic, pixels).face;
}
}  // namespace kvs

extern "C" {

const char kvDefaultSerifFont[] = "Times";
const char kvDefaultSansSerifFont[] = "Helvetica";
const char kvDefaultMonospaceFont[] = "Courier";

void dkvtext(TextEdit* r) {
    if (!r) return;
    auto* e = static_cast<Engine*>(r->engine);
    // The engine is deleted only if the set still held it, which guards against one already
    // released by the reset. The cursor is hidden and lastCursor cleared first, since both refer
    // to the engine about to go.
    if (e && live().erase(e)) {
        hideCursor(e);
        if (g().lastCursor == e) g().lastCursor = nullptr;
        delete e;
    }
    // The record itself is not freed. With its engine null it is an empty record again, and eng
    // would give it a fresh engine.
    r->engine = nullptr;
    r->layout = nullptr;
    r->chars = nullptr;
    r->nchars = 0;
}

void freeErrString(char* text) {
    PELLpid_free(text);
}

int KvGetForegroundPixel(void) {
    return g().foreground;
}

void setPos(TextEdit* r, KvtPoint* pt) {
    if (!r || !pt) return;
    r->posX = pt->x;
    r->posY = pt->y;
    // The fixed position is stored only when there is an engine; for a bare record kvtGetFixedPos
    // falls back to the plain position.
    if (r->engine) {
        Engine* e = eng(r);
        e->fixX = pt->x;
        e->fixY = pt->y;
        if (!e->bounder.empty()) dirty(r, e);  // a bounded text is laid out in window terms
    }
}

void kvtGetPos(TextEdit* r, KvtPoint* pt) {
    if (!r || !pt) return;
    pt->x = r->posX;
    pt->y = r->posY;
}

void kvtGetFixedPos(TextEdit* r, KvtPoint* pt) {
    if (!r || !pt) return;
    if (r->engine) {
        pt->x = eng(r)->fixX;
        pt->y = eng(r)->fixY;
    } else {
        kvtGetPos(r, pt);
    }
}

void kvtSetZoom(TextEdit* r, int zxv, int zyv) {
    if (!r) return;
    // An unchanged zoom returns early, which keeps the existing layout instead of forcing a new
    // one.
    if (r->zoomX == zxv && r->zoomY == zyv) return;
    r->zoomX = zxv;
    r->zoomY = zyv;
    if (r->engine) dirty(r, eng(r));
}

void kvtGetZoom(TextEdit* r, int* zxv, int* zyv) {
    if (!r) return;
    if (zxv) *zxv = zoomOf(r->zoomX);
    if (zyv) *zyv = zoomOf(r->zoomY);
}

void kvtZoomBounder(TextEdit* r, KvtRect* rect) {
    if (!r || !rect) return;
    // Turns window units into unzoomed ones. The product is formed in 64 bits before the division,
    // so it neither overflows nor loses the fraction early. At twice KV_ZOOM_ONE, 101 becomes 50
    // and -101 becomes -50, as the division rounds towards zero.
    const long long ZX = zx(r);
    const long long ZY = zy(r);
    rect->x = static_cast<int>(static_cast<long long>(rect->x) * KV_ZOOM_ONE / ZX);
    rect->w = static_cast<int>(static_cast<long long>(rect->w) * KV_ZOOM_ONE / ZX);
    rect->y = static_cast<int>(static_cast<long long>(rect->y) * KV_ZOOM_ONE / ZY);
    rect->h = static_cast<int>(static_cast<long long>(rect->h) * KV_ZOOM_ONE / ZY);
}

// ---- text

void insChars(TextEdit* r, const unsigned short* text, int at, int n) {
    if (!r || !text || n <= 0) return;
    Engine* e = eng(r);
    const int count = static_cast<int>(e->text.size());
    at = std::clamp(at, 0, count);
    // New characters take the attributes of the character before them, else the defaults.
    Run attrs = count == 0 ? e->def : runAt(e, at > 0 ? at - 1 : 0);
    e->text.insert(e->text.begin() + at, text, text + n);
    // The lengths do not cover the new characters yet, so the split works in old positions.
    // Inserting 2 characters at 2 into a single run of 4 gives {2, 2}, then {2, 2, 2}, and
    // mergeRuns makes it {6}.
    size_t i = splitAt(e, at);
    e->runs.insert(e->runs.begin() + static_cast<long>(i), std::move(attrs));
    e->lens.insert(e->lens.begin() + static_cast<long>(i), n);
    mergeRuns(e);
    r->cursor = at + n;
    dirty(r, e);
}

int delChars(TextEdit* r, int at, int n) {
    if (!r || !r->engine) return 0;
    Engine* e = eng(r);
    const int count = static_cast<int>(e->text.size());
    at = std::clamp(at, 0, count);
    // A negative count becomes 0 and deletes nothing, unlike in setTextAttrs, where it means up to
    // the end of the text. The result is 1 only if characters were removed.
    n = std::clamp(n, 0, count - at);
    if (n == 0) return 0;
    // The earlier position must be split first: the second split happens at or after it and leaves
    // i valid. Deleting 3 at 2 from one run of 6 gives {2, 4}, then {2, 3, 1}; run 1 goes, and the
    // rest merges into {3}.
    size_t i = splitAt(e, at), j = splitAt(e, at + n);
    e->runs.erase(e->runs.begin() + static_cast<long>(i), e->runs.begin() + static_cast<long>(j));
    e->lens.erase(e->lens.begin() + static_cast<long>(i), e->lens.begin() + static_cast<long>(j));
    e->text.erase(e->text.begin() + at, e->text.begin() + at + n);
    mergeRuns(e);
    r->cursor = at;
    dirty(r, e);
    return 1;
}

void getText(TextEdit* r, unsigned short** text, int* n) {
    if (text) *text = nullptr;
    if (n) *n = 0;
    if (!r || !r->engine || !text) return;
    Engine* e = eng(r);
    // One unit more than the text, for the closing zero, which n does not count. The block comes
    // from malloc and belongs to the caller. An engine with empty text still yields a block, while
    // a record without an engine yields null.
    size_t bytes = (e->text.size() + 1) * sizeof(unsigned short);
    *text = static_cast<unsigned short*>(std::malloc(bytes));
    if (!e->text.empty()) std::memcpy(*text, e->text.data(), e->text.size() * sizeof(unsigned short));
    (*text)[e->text.size()] = 0;
    if (n) *n = static_cast<int>(e->text.size());
}

void kvtLineBreaksToNewlines(TextEdit* r) {
    if (!r || !r->engine) return;
    layout(r);
    // Only the codes in the layout table change, not the text, so a later layout that rebuilds the
    // table starts again from the text. Laying out first makes sure the current table is the one
    // edited.
    for (KvtLayoutEntry& t : eng(r)->table)
        if (t.code == 13) t.code = 10;
}

// ---- runs

void setDefaultTextAttrs(TextEdit* r, const TextAttrs* a, unsigned int mask) {
    if (!r || !a) return;
    Engine* e = eng(r);
    // Existing runs keep their attributes. The defaults come into play for text inserted into an
    // empty record, since other insertions copy a neighbour.
    applyMasked(e->def, a, mask);
    dirty(r, e);
}

void setTextAttrs(TextEdit* r, const TextAttrs* a, unsigned int mask, int at, int n) {
    if (!r || !a) return;
    Engine* e = eng(r);
    const int count = static_cast<int>(e->text.size());
    at = std::clamp(at, 0, count);
    if (n < 0 || n > count - at) n = count - at;
    if (n == 0) return;
    // Splitting at both ends confines the change to the range asked for, and the merge afterwards
    // rejoins runs that have become equal.
    size_t i = splitAt(e, at), j = splitAt(e, at + n);
    for (size_t k = i; k < j; ++k) applyMasked(e->runs[k], a, mask);
    mergeRuns(e);
    dirty(r, e);
}

void getTextAttrs(TextEdit* r, int at, int n, TextAttrs** runs, int* count) {
    if (runs) *runs = nullptr;
    if (count) *count = 0;
    if (!r || !runs || !count) return;
    Engine* e = eng(r);
    const int total = static_cast<int>(e->text.size());
    at = std::clamp(at, 0, total);
    if (n < 0 || n > total - at) n = total - at;
    std::vector<TextAttrs> out;
    int pos = 0;
    for (size_t i = 0; i < e->lens.size(); ++i) {
        // The part of this run inside the range. With lens {5, 3}, at 3 and n 4, the first run
        // gives 3 to 5 and the second 5 to 7, so both are reported with length 2. When n is 0, the
        // run holding at is reported with length 0.
        int s = std::max(pos, at), t = std::min(pos + e->lens[i], at + n);
        if (t > s || (n == 0 && pos <= at && at < pos + e->lens[i]))
            out.push_back(exportRun(e->runs[i], std::max(0, t - s)));
        pos += e->lens[i];
    }
    // Reached when at is the end of the text: the character before it answers, or the defaults if
    // there is no text. The caller therefore gets at least one record.
    if (out.empty()) out.push_back(exportRun(total > 0 ? runAt(e, std::max(0, at - 1)) : e->def, 0));
    auto* arr = static_cast<TextAttrs*>(std::malloc(out.size() * sizeof(TextAttrs)));
    std::memcpy(arr, out.data(), out.size() * sizeof(TextAttrs));
    // The array and the kept copy share the same blocks, and freeTextAttrs frees those through the
    // kept copy alone.
    handed().push_back(Handed{arr, out});
    *runs = arr;
    *count = static_cast<int>(out.size());
}

// The array is recognised by its address, and its length comes from the kept copy, so the count
// argument is not used. For an array that is not on the list, only the array itself is freed.
void freeTextAttrs(TextAttrs* runs, int) {
    if (!runs) return;
    auto& h = handed();
    for (size_t i = 0; i < h.size(); ++i) {
        if (h[i].runs != runs) continue;
        for (TextAttrs& a : h[i].orig) {
            std::free(const_cast<char*>(a.font));
            std::free(a.fill);
            std::free(a.indent);
            // attr is read out of the bullet's block, so it has to be freed before the bullet.
            if (a.bullet) std::free(a.bullet->attr);
            std::free(a.bullet);
        }
        h.erase(h.begin() + static_cast<long>(i));
        break;
    }
    std::free(runs);
}

void kvtGetDefTextAttr(TextEdit* r, TextAttrs** out) {
    if (!out) return;
    *out = nullptr;
    if (!r) return;
    Engine* e = eng(r);
    auto* arr = static_cast<TextAttrs*>(std::malloc(sizeof(TextAttrs)));
    *arr = exportRun(e->def, 0);
    // Registered just like a result of getTextAttrs, so the caller releases it with freeTextAttrs.
    handed().push_back(Handed{arr, {*arr}});
    *out = arr;
}

void kvtDuplicateFillPattern(const void* fill, void** copy, PID task) {
    if (!copy) return;
    *copy = nullptr;
    if (!fill) return;
    // The copy is allocated on behalf of the given task. kvtFreeFillPattern needs no task
    // argument, because it looks up the owner from the block.
    void* p = TaskAlloc(task, sizeof(KvPathAttr));
    if (!p) return;
    std::memcpy(p, fill, sizeof(KvPathAttr));
    *copy = p;
}

void kvtCopyColor(const void* entry, void* colour, PID) {
    if (!entry || !colour) return;
    std::memcpy(colour, entry, sizeof(KvColorEntry));
}

void kvtFreeFillPattern(void* fill) {
    if (fill) TaskFree(KvOwnerOfThisMemory(fill), fill);
}
void kvtFreeIndent(TextIndent* indent) {
    if (indent) TaskFree(KvOwnerOfThisMemory(indent), indent);
}
void kvtFreeBullet(TextBullet* bullet) {
    if (bullet) TaskFree(KvOwnerOfThisMemory(bullet), bullet);
}

// ---- geometry

void kvtSetFieldWidth(TextEdit* r, int width) {
    if (!r) return;
    Engine* e = eng(r);
    // Width 0 stands for no field width, and negative widths are folded into it.
    e->fieldWidth = std::max(0, width);
    dirty(r, e);
}
void kvtGetFieldWidth(TextEdit* r, int* width) {
    if (width) *width = r && r->engine ? eng(r)->fieldWidth : 0;
}
void kvtRemoveFieldWidth(TextEdit* r) {
    if (!r) return;
    Engine* e = eng(r);
    e->fieldWidth = 0;
    dirty(r, e);
}
int kvtResetFieldWidth(TextEdit* r, int* width) {
    // Only reads: the stored width stays as it is, and the result tells whether one is set.
    int w = r && r->engine ? eng(r)->fieldWidth : 0;
    if (width) *width = w;
    return w != 0;
}

void kvtSetBounder(TextEdit* r, const KvtBounder* b, int left, int right, int top, int bottom, int, int) {
    if (!r) return;
    Engine* e = eng(r);
    // A null bounder leaves the old polygons in place and changes only the margins. One without
    // usable paths clears them and sets the record's bounder flag to 0.
    if (b) {
        e->bounder.clear();
        for (int i = 0; i < b->npaths && b->paths; ++i) {
            const KvtBounderPath& p = b->paths[i];
            if (p.npts <= 0 || !p.pts) continue;
            // The points are copied, so the caller's arrays need not outlive the call. A path
            // contributes at most its first 100000 points.
            e->bounder.emplace_back(p.pts, p.pts + std::min(p.npts, 100000));
        }
        r->bounder = e->bounder.empty() ? 0 : 1;
    }
    r->marginLeft = left;
    r->marginRight = right;
    r->marginTop = top;
    r->marginBottom = bottom;
    dirty(r, e);
}

void kvtGetFieldBounder(TextEdit* r, int* x, int* y, int* w, int* h) {
    int bx = 0, by = 0, bw = 0, bh = 0;
    if (r && r->engine) {
        bool any = false;
        for (const auto& poly : eng(r)->bounder)
            for (KvtPoint p : poly) {
                // The first point seeds all four values; starting from 0 would stretch the box to
                // the origin. Within the loop bw and bh hold the largest x and y and become sizes
                // only afterwards: (10,20), (50,20), (50,80) give 10, 20, 40, 60.
                if (!any) bx = p.x, by = p.y, bw = p.x, bh = p.y;
                bx = std::min(bx, p.x), by = std::min(by, p.y), bw = std::max(bw, p.x),
                bh = std::max(bh, p.y);
                any = true;
            }
        bw -= bx;
        bh -= by;
        // Without a polygon the rectangle in shown is used, which holds left, top, right and
        // bottom. If there is none either, all four results are 0.
        if (!any && eng(r)->shownAny) {
            const int* sh = eng(r)->shown;
            bx = sh[0], by = sh[1], bw = sh[2] - sh[0], bh = sh[3] - sh[1];
        }
    }
    if (x) *x = bx;
    if (y) *y = by;
    if (w) *w = bw;
    if (h) *h = bh;
}

void kvtUpdateBounder(TextEdit* r, int dx, int dy) {
    if (!r || !r->engine) return;
    Engine* e = eng(r);
    // Moves the engine's own copy of the polygons; the points the caller once passed in are not
    // touched.
    for (auto& poly : e->bounder)
        for (KvtPoint& p : poly) p.x += dx, p.y += dy;
    dirty(r, e);
}

void kvtSetLineHeight(TextEdit* r, int h) {
    if (!r) return;
    // The line height is kept in the record itself, so setting it does not create an engine.
    r->lineHeight = h;
    if (r->engine) dirty(r, eng(r));
}

void kvtSetAlignment(TextEdit* r, int a) {
    if (!r) return;  // the first setting call gives the record its state
    Engine* e = eng(r);
    e->align = a;
    dirty(r, e);
}

int kvtGetAlignment(TextEdit* r) {
    if (r && r->engine) return eng(r)->align;
    // A record without an engine reports the value given to the test control setAlignment.
    return g().alignment;
}

void kvtSetFieldTransform(TextEdit* r, const TextAttrs* a, unsigned int mask) {
    if (!r || !a) return;
    Engine* e = eng(r);
    if (mask & KVT_ANGLE) e->field[0] = a->angle;
    if (mask & KVT_HSCALE) e->field[1] = a->hScale;
    if (mask & KVT_VSCALE) e->field[2] = a->vScale;
    if (mask & KVT_SHEAR) e->field[3] = a->shear;
    dirty(r, e);
}

void kvtGetFieldTransform(TextEdit* r, KvtFieldTransform* out) {
    if (!out) return;
    std::memset(out, 0, sizeof *out);
    const int* f = r && r->engine ? eng(r)->field : g().field;
    // Words 12 to 15 carry angle, horizontal scale, vertical scale and shear; the rest of the
    // structure stays zero from the memset.
    out->words[12] = f[0];
    out->words[13] = f[1];
    out->words[14] = f[2];
    out->words[15] = f[3];
}

// ---- character attributes of one position (the core's reading of a caret)

namespace {
void fillCharAttr(TextEdit* r, KvtCharAttr* rec, int pos) {
    Globals& s = g();
    // Counted before the null test, so a call without a result record still shows in attAtPosCalls
    // and lastAttAtPos.
    ++s.attCalls;
    s.lastPos = pos;
    if (!rec) return;
    if (s.charsSet || !r || !r->engine) {
        const kvs::CharAttrs& a = s.chars;
        rec->flags = a.flags;
        rec->font = a.font.c_str();
        rec->bold = a.bold;
        rec->italic = a.italic;
        rec->size = a.size;
        rec->ruling = a.ruling;
        rec->vOffset = a.vOffset;
        rec->hOffset = a.hOffset;
        rec->angle = a.angle;
        rec->hScale = a.hScale;
        rec->shear = a.shear;
        rec->pathAttr = a.pathAttr;
        rec->para = a.hasPara ? a.para : nullptr;
        rec->bullet = a.hasBullet ? a.bullet : nullptr;
        return;
    }
    Engine* e = eng(r);
    // The attributes are those of the character at pos itself, and a pos at or past the end reads
    // the last character. This differs from insChars, which takes the character before the
    // position.
    const Run& run =
        e->text.empty() ? e->def : runAt(e, std::clamp(pos, 0, static_cast<int>(e->text.size()) - 1));
    rec->flags = run.a.flags;
    rec->font = run.font.c_str();
    rec->bold = run.a.bold;
    rec->italic = run.a.italic;
    rec->size = run.a.size;
    rec->ruling = run.a.ruling;
    rec->vOffset = run.a.vOffset;
    rec->hOffset = run.a.hOffset;
    rec->angle = run.a.angle;
    rec->hScale = run.a.hScale;
    rec->shear = run.a.shear;
    // These pointers, like font above, lead into the engine's run and are not copies: the caller
    // must not free them, and an edit of the runs can leave them stale.
    rec->pathAttr = run.hasFill ? &run.fill : nullptr;
    rec->para = run.hasIndent ? &run.indent.firstIndent : nullptr;
    rec->bullet = run.hasBullet ? &run.bullet.kind : nullptr;
}
}  // namespace

void kvtAttAtPos(TextEdit* r, KvtCharAttr* rec, int pos) {
    fillCharAttr(r, rec, pos);
}

void kvtAttAtPosI(OTextEdit* r, KvtCharAttr* rec, int pos) {
    fillCharAttr(kvs::outlinePlain(r), rec, pos);
}

// ---- layout and measuring

char* constructForPrint(TextEdit* r) {
    ++g().printCalls;
    // A null result means success. The count above includes calls that fail here, and a failing
    // call does no layout.
    if (!g().printError.empty()) return errText(g().printError);
    if (r) layout(r);
    return nullptr;
}

char* constructForPrintI(OTextEdit* r) {
    return constructForPrint(kvs::outlinePlain(r));
}

char* getOverallBounder(TextEdit* r, int from, int to, KvtRect* rect) {
    if (!rect) return nullptr;
    *rect = KvtRect{0, 0, 0, 0};
    // The rectangle was already zeroed, so a caller that ignores the error reads an empty box and
    // not old values.
    if (!g().bounderError.empty()) return errText(g().bounderError);
    if (!r) return nullptr;
    layout(r);
    boundsOf(r, from, to, rect);
    return nullptr;
}

void kvtGetSize(TextEdit* r, int* w, int* h) {
    KvtRect b{0, 0, 0, 0};
    if (r) {
        layout(r);
        boundsOf(r, 0, -1, &b);
    }
    if (w) *w = b.w;
    if (h) *h = b.h;
}

void kvtGetOffsets(TextEdit* r, int from, int* x, int* y) {
    KvtRect b{0, 0, 0, 0};
    if (r) {
        layout(r);
        boundsOf(r, from, -1, &b);
        // The offsets are returned unzoomed, whereas kvtGetSize passes on the box as boundsOf
        // measured it. The signs are turned round below, so a box starting at -12 gives an offset
        // of 12.
        kvtZoomBounder(r, &b);
    }
    if (x) *x = -b.x;
    if (y) *y = -b.y;
}

// ---- navigation

void pointAtIndex(TextEdit* r, int i, KvtPoint* pt) {
    if (!r || !pt) return;
    if (!r->engine) {
        *pt = KvtPoint{r->posX, r->posY};
        return;
    }
    layout(r);
    Engine* e = eng(r);
    const int n = static_cast<int>(e->text.size());
    i = std::clamp(i, 0, n);
    if (n == 0 || e->lines.empty()) {
        *pt = KvtPoint{r->posX, r->posY};
        return;
    }
    if (i < n) {
        *pt = KvtPoint{r->posX + e->table[i].x, r->posY + e->table[i].y};
    } else {
        const Line& l = e->lines.back();
        // Index n has no table entry, so its place is the last character's right edge: x 40 with
        // advance 8 gives 48. If the last line is empty, as after a closing line feed, the line's
        // own left edge is used instead.
        int x = l.start < l.end ? e->table[n - 1].x + e->table[n - 1].advance : l.x;
        *pt = KvtPoint{r->posX + x, r->posY + l.baseline};
    }
}

int indexAtPoint(TextEdit* r, const KvtPoint* pt) {
    if (!r || !pt || !r->engine) return 0;
    layout(r);
    Engine* e = eng(r);
    if (e->lines.empty()) return 0;
    int y = pt->y - r->posY, x = pt->x - r->posX;
    // The last line is the fallback for a point below the text. The loop takes the first line
    // whose bottom lies below the point, so a point above the text falls on the first line.
    const Line* l = &e->lines.back();
    for (const Line& c : e->lines)
        if (y < c.bottom) {
            l = &c;
            break;
        }
    // The middle of a character decides: at x 40 with advance 8, a point at 43 gives this index
    // and one at 44 moves on. A line feed stops the search wherever the point is, so a point far
    // to the right lands before it and not on the next line.
    for (int k = l->start; k < l->end; ++k)
        if (e->text[k] == 10 || x < e->table[k].x + e->table[k].advance / 2) return k;
    return l->end;
}

void getWordIndices(TextEdit* r, int i, int* ws, int* we, int* ls, int* le) {
    if (!r || !r->engine) return;
    layout(r);
    Engine* e = eng(r);
    const int n = static_cast<int>(e->text.size());
    i = std::clamp(i, 0, n);
    auto word = [&](int k) {
        return k >= 0 && k < n && e->text[k] != 32 && e->text[k] != 10 && e->text[k] != 9;
    };
    // The left scan looks at the character before i, so a position just behind a word still finds
    // it. In "ab cd", index 2 gives 0 to 1 and index 3 gives 3 to 4. With no word on either side,
    // the end is one less than the start.
    int s = i, t = i;
    while (word(s - 1)) --s;
    while (word(t)) ++t;
    if (ws) *ws = s;
    if (we) *we = t - 1;  // the word's last character
    // Lines as the library reads them: a paragraph's LF begins the line after it, and the line
    // end is the index of the line's last character.
    auto isLF = [&](int k) { return k >= 0 && k < n && e->text[k] == 10; };
    // An index on a line feed is looked up as the position after it, because that line feed counts
    // as the start of the next line.
    const int at = isLF(i) ? i + 1 : i;
    int a = 0, b = n - 1;
    for (size_t k = 0; k < e->lines.size(); ++k) {
        const Line& l = e->lines[k];
        const bool last = k + 1 == e->lines.size();
        // The last line takes whatever the earlier ones did not, including the position behind the
        // final character. An empty line has no index below its end and needs the separate test.
        if (at >= l.start && (at < l.end || last || (l.end == l.start && at == l.start))) {
            a = isLF(l.start - 1) ? l.start - 1 : l.start;
            b = isLF(l.end - 1) ? l.end - 2 : l.end - 1;
            // Matters when the text ends in a line feed: for "ab\n" at index 3 the end would come
            // out as 1, before the start at 2, and this lifts it to 2.
            if (at >= l.end) b = std::max(b, at - 1);
            break;
        }
    }
    if (ls) *ls = a;
    // An empty range is written as an end one below its start, so empty text gives 0 and -1.
    if (le) *le = std::max(b, a - 1);
}

int kvtTrimWordIndices(TextEdit* r, int* first, int* last) {
    if (!r || !first || !last || !r->engine) return 0;
    layout(r);
    const std::vector<unsigned short>& t = eng(r)->text;
    const int n = static_cast<int>(t.size());
    auto sep = [&](int k) { return k >= 0 && k < n && (t[k] == 32 || t[k] == 10 || t[k] == 9); };
    // Both ends are inclusive, and the loops stop when they meet. In " ab " the range 0 to 3
    // becomes 1 to 2, while a range of separators alone shrinks to its last index and does not
    // turn inside out.
    int a = *first, b = *last;
    while (a < b && sep(a)) ++a;
    while (b > a && sep(b)) --b;
    const int changed = a != *first || b != *last;
    *first = a;
    *last = b;
    return changed;
}

TextEdit* kvtCopy(TextEdit* r) {
    if (!r) return nullptr;
    auto* c = static_cast<TextEdit*>(std::malloc(sizeof(TextEdit)));
    if (!c) return nullptr;
    *c = *r;
    c->engine = nullptr;
    c->layout = nullptr;
    if (r->engine) {
        // Text, runs and geometry are duplicated, so edits to either record leave the other alone.
        auto* e = new Engine(*static_cast<Engine*>(r->engine));
        e->cursorOn = false;  // the cursor shown is the original's
        e->cursorShell = nullptr;
        e->cursorRecord = nullptr;
        // Without this entry neither dkvtext nor the reset would release the copy's engine.
        live().insert(e);
        c->engine = e;
        // The structure copy left chars pointing into the original's text; this points it at the
        // copy's own and asks for a fresh layout.
        dirty(c, static_cast<Engine*>(c->engine));
    }
    return c;
}

// ---- strings

int tx_strlen(const unsigned short* s) {
    int n = 0;
    while (s && s[n]) ++n;
    return n;
}
unsigned short* tx_strcpy(unsigned short* dst, const unsigned short* src) {
    if (!dst) return dst;
    // A null source is treated as an empty string. The destination needs room for the source's
    // length plus the closing zero.
    int i = 0;
    for (; src && src[i]; ++i) dst[i] = src[i];
    dst[i] = 0;
    return dst;
}
void tx_ch(unsigned short* dst, const char* src) {
    if (!dst) return;
    int i = 0;
    // The cast keeps bytes above 127 positive: 0xE9 becomes 0x00E9, where a signed char would
    // widen to 0xFFE9.
    for (; src && src[i]; ++i) dst[i] = static_cast<unsigned char>(src[i]);
    dst[i] = 0;
}
int tx_strneq(void*, const unsigned short* a, const unsigned short* b, int n) {
    // All n units are compared, without stopping at a zero, so both strings must have that many. A
    // count of 0 is equal even for null pointers, and a null with a positive count is unequal.
    for (int i = 0; i < n; ++i)
        if (!a || !b || a[i] != b[i]) return 0;
    return 1;
}

}  // extern "C"
