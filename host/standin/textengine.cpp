// Stand-in text engine: styled 16-bit text in runs, laid out into lines and measured and drawn
// with the X core fonts of the server (textfonts.cpp), so what is measured is what is drawn.
//
// Units. The position, bounders and the layout table are window units at the record's zoom;
// field width, line height, margins, indents and the bounder polygons are unzoomed and the
// engine applies its zoom (0 counts as 1000). A window unit is 1 / TmDchar's dot size of a
// pixel; the font's pixel size is the run's size at the zoom in those pixels, and advances are
// the loaded font's pixel widths, kept exact along a line.
//
// Layout. The position is the left end of the first line's baseline. Paragraphs end with LF;
// lines break at the last blank that fits the field width (or the bounded box's polygon at the
// line's middle, less its margins), a word wider than the line breaking at the character;
// the first line starts at the paragraph's first-line indent plus its bullet's width, the
// others at its left indent plus the bullet's width (a bulleted paragraph's text hangs beside
// its bullet); the pitch is the paragraph's line space, else the field's line
// height, but never less than the line's fonts' ascent plus descent; space above and below are
// added between paragraphs;
// lines are aligned left, centred (1) or right (2) within the field width or the widest line.
// The field transform and a run's angle and shear turn every glyph about the position.
#include "kv/textengine.h"

#include <cairo.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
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
#include "textfonts.h"

namespace {

struct Run {
    TextAttrs a{};  // pointers unused here: the members below hold them
    std::string font = "Helvetica";
    bool hasFill = false, hasIndent = false, hasBullet = false, useFg = false;
    KvPathAttr fill{};
    TextIndent indent{};
    TextBullet bullet{};
    std::vector<unsigned char> battr;  // the bullet's private attribute copy
};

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
    if (x.hasFill && std::memcmp(&x.fill, &y.fill, sizeof x.fill)) return false;
    if (x.hasIndent && std::memcmp(&x.indent, &y.indent, sizeof x.indent)) return false;
    // The bullet's private attribute copy only styles the bullet's own glyph: equal bullets
    // with different copies are one bullet, and runs that differ only there are one run.
    if (x.hasBullet && std::memcmp(&x.bullet, &y.bullet, sizeof x.bullet)) return false;
    return true;
}

struct Line {
    int start = 0, end = 0;  // characters [start, end)
    int top = 0, baseline = 0, bottom = 0;
    int x = 0, width = 0;  // window units from the position
    int para = 0;          // index of the paragraph's first character
    bool bullet = false;
    int bulletX = 0;
};

struct Engine {
    std::vector<unsigned short> text;
    std::vector<Run> runs;  // attributes
    std::vector<int> lens;  // run lengths, summing to the text's size
    Run def;
    int fieldWidth = 0;
    std::vector<std::vector<KvtPoint>> bounder;
    int align = 0;
    int field[4] = {0, 10000, 10000, 0};  // angle, hScale, vScale, shear
    int fixX = 0, fixY = 0;
    bool laid = false;
    std::vector<KvtLayoutEntry> table;
    std::vector<Line> lines;
    kvs::TextGlyphs glyphs;  // drawLine's room for a run's glyphs
    bool cursorOn = false;
    int cursorPx[3] = {0, 0, 0};  // x, top, bottom pixels
    // What dispTx has shown since the edit started (window units): the field of a text without
    // a bounder polygon, so that closing an emptied text can redraw where it stood.
    bool shownAny = false;
    int shown[4] = {0, 0, 0, 0};  // x0, y0, x1, y1
};

struct Globals {
    kvs::CharAttrs chars;
    bool charsSet = false;
    int attCalls = 0;
    int lastPos = -1;
    int hiliteAt = -1, hiliteCount = -1;  // the last highlight asked for, as asked
    int field[4] = {0, 10000, 10000, 0};
    int alignment = 0;
    std::string printError, bounderError;
    int printCalls = 0, displayCalls = 0;
    const KvExportEntry* exports = nullptr;
    int foreground = 0;
};
Globals& g() {
    static Globals s;
    return s;
}

// Every engine record made and not yet released: a task's end (the stand-in's reset) releases
// the records its text edits still hold, as the host's task teardown does.
std::set<Engine*>& live() {
    static std::set<Engine*>* s = new std::set<Engine*>;
    return *s;
}
kvs::OnReset resetEngineHook([] {
    g() = Globals{};
    for (Engine* e : live()) delete e;
    live().clear();
});

// Error texts live in the calling task's memory, so that a caller may free them either way.
char* errText(const std::string& s) {
    char* t = static_cast<char*>(PELLpid_alloc(s.size() + 1));
    std::memcpy(t, s.c_str(), s.size() + 1);
    return t;
}

Engine* eng(TextEdit* r) {
    if (!r) return nullptr;
    if (!r->engine) {
        auto* e = new Engine;
        live().insert(e);
        r->engine = e;
    }
    return static_cast<Engine*>(r->engine);
}

void sync(TextEdit* r, Engine* e) {
    r->chars = e->text.empty() ? nullptr : e->text.data();
    r->nchars = static_cast<int>(e->text.size());
}
void dirty(TextEdit* r, Engine* e) {
    e->laid = false;
    r->layout = nullptr;
    sync(r, e);
}

int zoomOf(int z) {
    return z > 0 ? z : 1000;
}
long long zx(TextEdit* r) {
    return zoomOf(r->zoomX);
}
long long zy(TextEdit* r) {
    return zoomOf(r->zoomY);
}
int zoomed(long long v, long long z) {
    return static_cast<int>(
        std::clamp(v * z / 1000, static_cast<long long>(INT_MIN / 2), static_cast<long long>(INT_MAX / 2)));
}

// ---- runs

// The run index that starts at pos, splitting a run there when needed.
size_t splitAt(Engine* e, int pos) {
    int at = 0;
    for (size_t i = 0; i < e->lens.size(); ++i) {
        if (at == pos) return i;
        if (pos < at + e->lens[i]) {
            Run copy = e->runs[i];
            int first = pos - at;
            e->runs.insert(e->runs.begin() + static_cast<long>(i) + 1, copy);
            e->lens.insert(e->lens.begin() + static_cast<long>(i) + 1, e->lens[i] - first);
            e->lens[i] = first;
            return i + 1;
        }
        at += e->lens[i];
    }
    return e->lens.size();
}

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
    if (mask & KVT_STRIKE) run.a.flags = (run.a.flags & ~4u) | (a->flags & 4u);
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
            const auto* p = static_cast<const unsigned char*>(a->bullet->attr);
            run.battr.assign(p, p + KVT_ATTR_BYTES);
        }
        run.bullet.attr = nullptr;
    }
}

void* dupBlock(const void* src, size_t n) {
    void* p = std::malloc(n);
    std::memcpy(p, src, n);
    return p;
}

// A run handed out: the record's pointers are copies that freeTextAttrs frees.
TextAttrs exportRun(const Run& run, int len) {
    TextAttrs a = run.a;
    a.length = len;
    a.font = static_cast<char*>(dupBlock(run.font.c_str(), run.font.size() + 1));
    a.fill = run.hasFill ? dupBlock(&run.fill, sizeof run.fill) : nullptr;
    a.indent = run.hasIndent ? static_cast<TextIndent*>(dupBlock(&run.indent, sizeof run.indent)) : nullptr;
    a.bullet = nullptr;
    if (run.hasBullet) {
        a.bullet = static_cast<TextBullet*>(dupBlock(&run.bullet, sizeof run.bullet));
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

const Run& runAt(Engine* e, int pos) {
    int at = 0;
    for (size_t i = 0; i < e->lens.size(); ++i) {
        if (pos < at + e->lens[i]) return e->runs[i];
        at += e->lens[i];
    }
    return e->runs.empty() ? e->def : e->runs.back();
}

// Runs met in increasing positions, found without a scan from the start each time.
struct RunWalk {
    Engine* e;
    size_t i = 0;
    int start = 0;
    const Run& at(int pos) {
        if (e->runs.empty()) return e->def;
        while (pos < start && i > 0) start -= e->lens[--i];
        while (i + 1 < e->lens.size() && pos >= start + e->lens[i]) start += e->lens[i++];
        return e->runs[i];
    }
    int end() const { return e->runs.empty() ? INT_MAX : start + e->lens[i]; }
};

// ---- metrics

// std::lround, exactly (halves away from zero), without the library call: layout rounds every
// character's end. The fraction x - trunc(x) is exact for any double a long long holds.
inline long long roundAway(double x) {
    if (!(x < 9.0e15 && x > -9.0e15)) return std::lround(x);
    const long long t = static_cast<long long>(x);
    const double frac = x - static_cast<double>(t);
    return frac >= 0.5 ? t + 1 : frac <= -0.5 ? t - 1 : t;
}

double unitsPerPxX() {
    int xn, xd, yn, yd;
    kvs::displayDots(&xn, &xd, &yn, &yd);
    return static_cast<double>(xn) / xd;
}
double unitsPerPxY() {
    int xn, xd, yn, yd;
    kvs::displayDots(&xn, &xd, &yn, &yd);
    return static_cast<double>(yn) / yd;
}

const kvs::TextFont& fontOf(TextEdit* r, const Run& run) {
    // size: ten-thousandths of a point -> window units (1000 an inch) at the zoom -> pixels
    double units = static_cast<double>(run.a.size) / 720000.0 * 1000.0 * static_cast<double>(zy(r)) / 1000.0;
    int px = static_cast<int>(std::lround(units / unitsPerPxY()));
    return kvs::textFont(run.font.c_str(), run.a.bold, run.a.italic, std::max(px, 1));
}

int charPx(const kvs::TextFont& f, unsigned short c) {
    if (c > 13 && c < 256 && f.hasWidths) return f.widths[c];
    if (c == 10 || c == 13) return 0;
    if (c == 9) return std::max(1, 4 * kvs::textCharWidth(f, 32));
    return c < 256 && f.hasWidths ? f.widths[c] : kvs::textCharWidth(f, c);
}

const KvExportEntry* findEntry(const KvExportEntry* t, const char* name) {
    for (; t && t->name; ++t)
        if (!std::strcmp(t->name, name)) return t;
    return nullptr;
}

// How many objects the dynamic linker has loaded so far (it only counts up); 0 if it does not
// say.
unsigned long long objectsLoaded() {
    unsigned long long adds = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t size, void* out) {
            if (size >= offsetof(dl_phdr_info, dlpi_subs))
                *static_cast<unsigned long long*>(out) = info->dlpi_adds;
            return 1;  // the first object carries the counts
        },
        &adds);
    return adds;
}

KvtNeedBulletFn needBulletFn() {
    if (const KvExportEntry* t = g().exports) {
        const KvExportEntry* e = findEntry(t, "kvtNeedBullet");
        return e ? reinterpret_cast<KvtNeedBulletFn>(e->func) : nullptr;
    }
    // Asked at every layout: the library's own table is looked up once, and a miss again only
    // after another object has been loaded (a lookup that fails costs a walk of every object's
    // symbols and an error record).
    using TableFn = const KvExportEntry* (*)();
    static TableFn tableFn = nullptr;
    static KvtNeedBulletFn fromTable = nullptr;
    static unsigned long long loadsAtMiss = 0;
    static bool missed = false;
    if (!tableFn) {
        const unsigned long long loads = objectsLoaded();
        if (missed && loads && loads == loadsAtMiss) return nullptr;
        auto fn = reinterpret_cast<TableFn>(dlsym(RTLD_DEFAULT, "GEGetExportTable"));
        if (!fn) {
            missed = true;
            loadsAtMiss = loads;
            return nullptr;
        }
        const KvExportEntry* e = findEntry(fn(), "kvtNeedBullet");
        fromTable = e ? reinterpret_cast<KvtNeedBulletFn>(e->func) : nullptr;
        tableFn = fn;
    }
    return fromTable;
}

// The span [x0, x1] (window units) of the bounder polygons on the horizontal line y, or false.
bool polySpan(TextEdit* r, Engine* e, int y, int* x0, int* x1) {
    std::vector<double> xs;
    for (const auto& poly : e->bounder) {
        size_t n = poly.size();
        for (size_t i = 0; i + 1 < n || (n > 2 && i + 1 == n); ++i) {
            KvtPoint a = poly[i], b = poly[(i + 1) % n];
            double ay = a.y * static_cast<double>(zy(r)) / 1000, by = b.y * static_cast<double>(zy(r)) / 1000;
            double ax = a.x * static_cast<double>(zx(r)) / 1000, bx = b.x * static_cast<double>(zx(r)) / 1000;
            if ((ay <= y && by > y) || (by <= y && ay > y))
                xs.push_back(ax + (y - ay) * (bx - ax) / (by - ay));
        }
    }
    if (xs.size() < 2) return false;
    std::sort(xs.begin(), xs.end());
    *x0 = static_cast<int>(xs[0]);
    *x1 = static_cast<int>(xs[1]);
    return true;
}

bool boundedTop(TextEdit* r, Engine* e, int* top, int* bottom) {
    bool any = false;
    for (const auto& poly : e->bounder)
        for (KvtPoint p : poly) {
            int y = zoomed(p.y, zy(r));
            if (!any) *top = *bottom = y;
            *top = std::min(*top, y);
            *bottom = std::max(*bottom, y);
            any = true;
        }
    return any;
}

// A record the engine holds nothing for has nothing to lay out (and gets no state here, so
// that measuring an untouched record allocates nothing).
void layout(TextEdit* r) {
    if (!r->engine) return;
    Engine* e = eng(r);
    if (e->laid) return;
    const int n = static_cast<int>(e->text.size());
    e->table.resize(static_cast<size_t>(n));
    if (n > 0) std::memset(e->table.data(), 0, e->table.size() * sizeof(KvtLayoutEntry));
    e->lines.clear();
    // The bullet callbacks ask for paragraph bounds of a laid-out text while the table fills.
    r->layout = e->table.empty() ? static_cast<void*>(e) : static_cast<void*>(e->table.data());
    const bool bounded = !e->bounder.empty();
    const double upx = unitsPerPxX(), upy = unitsPerPxY();
    const long long ZX = zx(r), ZY = zy(r);
    int top = 0, polyTop = 0, polyBottom = 0;
    if (bounded && boundedTop(r, e, &polyTop, &polyBottom))
        top = polyTop + zoomed(r->marginTop, ZY) - r->posY;
    const bool margins = bounded && r->bounder && !(r->flags & 1u);
    const int ml = margins ? zoomed(r->marginLeft, ZX) : 0, mr = margins ? zoomed(r->marginRight, ZX) : 0;
    KvtNeedBulletFn need = needBulletFn();
    RunWalk walk{e};
    // The run measured, its font, and the font's height in window units: looked up again only
    // where the run changes.
    const Run* run = nullptr;
    const kvs::TextFont* fp = nullptr;
    int fontAsc = 0, fontDesc = 0, hScale = 10000;
    auto useRun = [&](const Run& next) {
        if (&next == run) return;
        run = &next;
        fp = &fontOf(r, next);
        fontAsc = static_cast<int>(std::lround(fp->ascent * upy));
        fontDesc = static_cast<int>(std::lround(fp->descent * upy));
        hScale = next.a.hScale > 0 ? next.a.hScale : 10000;
    };
    int ps = 0;
    bool firstPara = true;
    while (ps <= n) {
        const Run& pr = walk.at(ps);
        const bool hasInd = pr.hasIndent;
        const TextIndent ind = pr.indent;
        if (!firstPara && hasInd) top += zoomed(std::max(0, ind.spaceBefore - ind.lineSpace), ZY);
        bool bullet = false;
        int bulletW = 0;
        if (pr.hasBullet && pr.bullet.kind != 0) {
            TextBullet b = pr.bullet;
            // The index given is the paragraph's start as the library counts it: the LF before it.
            bullet = need ? need(r, &b, ps > 0 ? ps - 1 : 0) != 0 : true;
            if (bullet && b.size) {
                KvtParagraph para{static_cast<int>(pr.a.size * 1000LL / 720000), &b, r, ps};
                std::vector<unsigned char> attr = pr.battr;
                b.attr = attr.empty() ? nullptr : attr.data();
                int bx = 0, by = 0, bw = 0, bh = 0;
                b.size(&para, &bx, &by, &bw, &bh);
                bulletW = zoomed(bw, ZX);
            }
            run = nullptr;  // the library was called: the runs are found again
        }
        // The paragraph's characters up to and including its LF, in lines: the line that takes
        // the LF is its last.
        int i = ps;
        bool firstLine = true, endsInLf = false;
        do {
            Line ln;
            ln.start = i;
            ln.para = ps;
            int left = hasInd ? zoomed(firstLine ? ind.firstIndent : ind.leftIndent, ZX) : 0;
            if (firstLine && bullet) {
                ln.bullet = true;
                ln.bulletX = left;
            }
            if (bullet) left += bulletW;  // the bullet hangs: every line's text clears it
            long long limit = LLONG_MAX;
            // The line's height from the fonts of its first run, to find the polygon's span.
            useRun(walk.at(i));
            int runEnd = walk.end();  // the run (and its font) is looked up again from here
            int asc = fontAsc, desc = fontDesc;
            // The spacing asked for, if any: the paragraph's line space, else the field's.
            const int spacing = hasInd && ind.lineSpace > 0 ? zoomed(ind.lineSpace, ZY)
                                : r->lineHeight > 0         ? zoomed(r->lineHeight, ZY)
                                                            : 0;
            int pitch = std::max(asc + desc, spacing);
            int lx0 = 0;
            if (bounded) {
                int sx0 = 0, sx1 = 0;
                if (polySpan(r, e, r->posY + top + pitch / 2, &sx0, &sx1)) {
                    lx0 = sx0 + ml - r->posX;
                    limit = static_cast<long long>(sx1 - mr - r->posX);
                } else {
                    limit = lx0 = 0;
                }
            } else if (e->fieldWidth > 0) {
                limit = zoomed(e->fieldWidth, ZX);
            }
            if (hasInd && limit != LLONG_MAX) limit -= zoomed(std::abs(ind.rightIndent), ZX);
            const long long startX = lx0 + left;
            // Characters in pixels along the line, exact within it: each character starts
            // where the one before it ended, both rounded from the pixels so far.
            long long px = 0, atU = 0;  // pixels so far, and them in window units
            int brk = -1;
            // The line's right end so far: the last ink, or a blank's start; and the same up to
            // the last blank, where the line ends when a word does not fit.
            int right = 0, rightAtBrk = 0;
            int j = i;
            for (; j < n; ++j) {
                if (j >= runEnd) {
                    useRun(walk.at(j));
                    runEnd = walk.end();
                }
                unsigned short c = e->text[j];
                int w = charPx(*fp, c);
                if (hScale != 10000) w = static_cast<int>(w * (long long)hScale / 10000);
                const long long endU = roundAway((px + w) * upx);
                if (c != 10 && c != 32 && startX + endU > limit && j > i) {
                    if (brk >= 0) j = brk + 1, right = rightAtBrk;
                    break;
                }
                asc = std::max(asc, fontAsc);
                desc = std::max(desc, fontDesc);
                KvtLayoutEntry& te = e->table[static_cast<size_t>(j)];
                te.code = c;
                te.x = static_cast<int>(startX + atU);
                px += w;
                atU = endU;
                te.advance = static_cast<int>(startX + atU) - te.x;
                if (c == 32) {
                    right = std::max(right, te.x);
                    brk = j;
                    rightAtBrk = right;
                } else if (c != 10) {
                    right = std::max(right, te.x + te.advance);
                }
                if (c == 10) {
                    ++j;
                    endsInLf = true;
                    break;
                }
            }
            if (j == i && j < n) ++j;  // nothing fits: one character a line at least
            ln.end = j;
            // A line is never lower than its tallest font: a spacing below that would lay the
            // next line over this one.
            pitch = std::max(asc + desc, spacing);
            ln.top = top;
            ln.baseline = top + pitch - desc;
            ln.bottom = top + pitch;
            ln.x = static_cast<int>(startX);
            ln.width = std::max(0, right - ln.x);
            if (!firstLine && ln.start < n) e->table[static_cast<size_t>(ln.start)].code = 13;
            e->lines.push_back(ln);
            top = ln.bottom;
            i = j;
            firstLine = false;
        } while (i < n && !endsInLf);
        if (hasInd) top += zoomed(ind.spaceBelow, ZY);
        firstPara = false;
        if (!endsInLf) break;
        ps = i;
        if (ps == n) {  // a text ending in LF has an empty last line
            Line ln;
            ln.start = ln.end = n;
            ln.para = n;
            const kvs::TextFont& f = fontOf(r, runAt(e, n - 1));
            int asc = static_cast<int>(std::lround(f.ascent * upy)),
                desc = static_cast<int>(std::lround(f.descent * upy));
            const int pitch = std::max(asc + desc, r->lineHeight > 0 ? zoomed(r->lineHeight, ZY) : 0);
            ln.top = top;
            ln.baseline = top + pitch - desc;
            ln.bottom = top + pitch;
            e->lines.push_back(ln);
            break;
        }
    }
    // Alignment within the field width, or the widest line.
    int fieldW = 0;
    if (!bounded) {
        if (e->fieldWidth > 0)
            fieldW = zoomed(e->fieldWidth, ZX);
        else
            for (const Line& l : e->lines) fieldW = std::max(fieldW, l.x + l.width);
    }
    for (Line& l : e->lines) {
        int room = 0;
        if (bounded) {
            int sx0 = 0, sx1 = 0;
            if (polySpan(r, e, r->posY + (l.top + l.bottom) / 2, &sx0, &sx1))
                room = sx1 - mr - r->posX - (l.x + l.width);
        } else {
            room = fieldW - (l.x + l.width);
        }
        int shift = e->align == 1 ? room / 2 : e->align == 2 ? room : 0;
        if (shift <= 0 && e->align != 0 && !bounded && e->fieldWidth <= 0) shift = std::max(0, shift);
        if (e->align == 1 || e->align == 2) {
            l.x += shift;
            l.bulletX += shift;
            for (int k = l.start; k < l.end; ++k) e->table[static_cast<size_t>(k)].x += shift;
        }
    }
    // The first baseline is the position (unbounded); the table's y is each line's baseline.
    if (!bounded && !e->lines.empty()) {
        int b0 = e->lines[0].baseline;
        for (Line& l : e->lines) {
            l.top -= b0;
            l.baseline -= b0;
            l.bottom -= b0;
        }
    }
    for (size_t li = 0; li < e->lines.size(); ++li)
        for (int k = e->lines[li].start; k < e->lines[li].end; ++k) {
            e->table[static_cast<size_t>(k)].y = e->lines[li].baseline;
            e->table[static_cast<size_t>(k)].line = static_cast<short>(std::min<size_t>(li, 32767));
        }
    e->laid = true;
    r->layout = e->table.empty() ? static_cast<void*>(e) : static_cast<void*>(e->table.data());
    r->originX = r->posX;
    r->originY = r->posY;
}

// The field transform with a run's own angle and shear: cos, sin, shear.
void turn(Engine* e, const Run& run, double* c, double* s, double* sh) {
    double t = (e->field[0] + run.a.angle) * M_PI / 1800000.0;
    *c = std::cos(t);
    *s = std::sin(t);
    *sh = (e->field[3] + run.a.shear) / 10000.0;
}
void mapPt(double c, double s, double sh, double x, double y, double* ox, double* oy) {
    *ox = x * c + y * (sh * c + s);
    *oy = -x * s + y * (c - sh * s);
}

void boundsOf(TextEdit* r, int from, int to, KvtRect* rect) {
    *rect = KvtRect{0, 0, 0, 0};
    if (!r->engine) return;
    Engine* e = eng(r);
    const int n = static_cast<int>(e->text.size());
    if (to < 0 || to > n) to = n;
    from = std::clamp(from, 0, n);
    double c, s, sh;
    turn(e, e->runs.empty() ? e->def : e->runs[0], &c, &s, &sh);
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Line& l : e->lines) {
        if (n > 0 && (l.end <= from || l.start >= to) &&
            !(l.start == l.end && from <= l.start && l.start <= to))
            continue;
        int lx0 = l.x, lx1 = l.x + l.width;
        if (from > l.start && from < l.end) lx0 = e->table[from].x;
        if (to > l.start && to < l.end) lx1 = e->table[to].x;
        for (int k = 0; k < 4; ++k) {
            double px = k & 1 ? lx1 : lx0, py = k & 2 ? l.bottom : l.top, ox, oy;
            mapPt(c, s, sh, px, py, &ox, &oy);
            if (!any) x0 = x1 = ox, y0 = y1 = oy;
            x0 = std::min(x0, ox), x1 = std::max(x1, ox), y0 = std::min(y0, oy), y1 = std::max(y1, oy);
            any = true;
        }
    }
    *rect = any ? KvtRect{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                          static_cast<int>(std::ceil(x1 - x0)), static_cast<int>(std::ceil(y1 - y0))}
                : KvtRect{0, 0, 0, 0};
}

// ---- drawing

unsigned long rgbOfPacked(unsigned cmyk) {
    int cc = cmyk >> 24 & 255, m = cmyk >> 16 & 255, y = cmyk >> 8 & 255, k = cmyk & 255;
    int rr = 255 - std::min(255, cc + k), gg = 255 - std::min(255, m + k), bb = 255 - std::min(255, y + k);
    return static_cast<unsigned long>(rr << 16 | gg << 8 | bb);
}

struct Canvas {
    Display* d = nullptr;
    Pixmap pix = 0;
    GC gc = nullptr;
    bool ok() const { return d && pix && gc; }
};
GC engineGC(Display* d) {
    static Display* owner = nullptr;
    static GC gc = nullptr;
    if (owner != d || !gc) {
        gc = XCreateGC(d, DefaultRootWindow(d), 0, nullptr);
        owner = d;
    }
    return gc;
}
Canvas canvasOf(void* w) {
    Canvas cv;
    // A print sheet takes the drawing of a windowless graphic too.
    if ((!w && !(TmAmSE && kvs::detail::xSheetOpen())) || !kvs::xAvailable()) return cv;
    cv.d = kvs::xDisplay();
    cv.pix = kvs::windowPixmap(w);
    if (cv.pix) cv.gc = engineGC(cv.d);
    return cv;
}

int toPxX(double u) {
    return static_cast<int>(std::floor(u / unitsPerPxX()));
}
int toPxY(double u) {
    return static_cast<int>(std::floor(u / unitsPerPxY()));
}

// A run on the print sheet's page, in the face the X font's family maps to. Each word starts and
// ends where the engine measured it with the X font, so lines break and sit as in a window; the
// letters between keep the face's own advances, the difference spread evenly over them, so a
// reader of the file finds whole words. The text goes with the glyphs, to be searched and copied.
void printRun(cairo_t* pc, TextEdit* r, Engine* e, const kvs::TextFont& f, unsigned long pixel, int k, int m,
              int hoff, int by, double c, double s, double sh, bool straight) {
    cairo_font_face_t* face = kvs::textPrintFace(f);
    if (!face) return;
    const double upx = unitsPerPxX(), upy = unitsPerPxY();
    cairo_save(pc);
    cairo_set_operator(pc, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgb(pc, (pixel >> 16 & 0xff) / 255.0, (pixel >> 8 & 0xff) / 255.0,
                         (pixel & 0xff) / 255.0);
    cairo_set_font_face(pc, face);
    const double p = f.pixels;
    cairo_matrix_t fm;
    cairo_matrix_init_scale(&fm, p, p);
    cairo_set_font_matrix(pc, &fm);
    auto isSpace = [&](int q) { return e->text[q] <= 32; };
    std::string utf8;
    for (int q = k; q < m; ++q) {
        char32_t ch = isSpace(q) ? U' ' : kvs::textCharCode(e->text[q]);
        if (ch >= 0xd800 && ch < 0xe000) ch = 0xfffd;  // a lone surrogate half
        kvs::appendUtf8(utf8, ch);
    }
    cairo_scaled_font_t* sf = cairo_get_scaled_font(pc);
    if (f.symbolic) {
        // A symbol font's codes are no text: each glyph from the face's own encoding, where the
        // engine measured it.
        std::vector<cairo_glyph_t> gl;
        for (int q = k; q < m; ++q) {
            if (isSpace(q)) continue;
            const unsigned long index = kvs::textPrintSymbolGlyph(sf, e->text[q]);
            if (!index) continue;
            double ox = e->table[q].x + hoff, oy = by;
            if (!straight) mapPt(c, s, sh, e->table[q].x + hoff, by, &ox, &oy);
            gl.push_back(cairo_glyph_t{index, (r->posX + ox) / upx, (r->posY + oy) / upy});
        }
        if (!straight) {
            cairo_matrix_init(&fm, p * c, -p * s, p * (sh * c + s), p * (c - sh * s), 0, 0);
            cairo_set_font_matrix(pc, &fm);
        }
        if (!gl.empty()) cairo_show_glyphs(pc, gl.data(), static_cast<int>(gl.size()));
        cairo_restore(pc);
        return;
    }
    cairo_glyph_t* glyphs = nullptr;
    cairo_text_cluster_t* clusters = nullptr;
    int ng = 0, nc = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo_scaled_font_text_to_glyphs(sf, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &ng,
                                         &clusters, &nc, &flags) == CAIRO_STATUS_SUCCESS) {
        // Along the baseline in engine units, from the line's start.
        std::vector<double> u(static_cast<size_t>(ng));
        if (ng == m - k) {
            cairo_text_extents_t last;
            cairo_scaled_font_glyph_extents(sf, &glyphs[ng - 1], 1, &last);
            auto natural = [&](int q) { return q < m ? glyphs[q - k].x : glyphs[ng - 1].x + last.x_advance; };
            for (int i = k; i < m;) {
                if (isSpace(i)) {
                    u[i - k] = e->table[i].x;
                    ++i;
                    continue;
                }
                int j = i;
                while (j < m && !isSpace(j)) ++j;
                const double measured = (e->table[j - 1].x + e->table[j - 1].advance - e->table[i].x) / upx;
                const double extra = (measured - (natural(j) - natural(i))) / (j - i);
                for (int q = i; q < j; ++q)
                    u[q - k] = e->table[i].x + (natural(q) - natural(i) + extra * (q - i)) * upx;
                i = j;
            }
        } else {  // not one glyph a character: the run from its measured start
            for (int i = 0; i < ng; ++i) u[i] = e->table[k].x + glyphs[i].x * upx;
        }
        for (int i = 0; i < ng; ++i) {
            double ox = u[i] + hoff, oy = by;
            if (!straight) mapPt(c, s, sh, u[i] + hoff, by, &ox, &oy);
            glyphs[i].x = (r->posX + ox) / upx;
            glyphs[i].y = (r->posY + oy) / upy;
        }
        if (!straight) {
            // The X matrix name's {a b; c d}, y up, as cairo's y down.
            cairo_matrix_init(&fm, p * c, -p * s, p * (sh * c + s), p * (c - sh * s), 0, 0);
            cairo_set_font_matrix(pc, &fm);
        }
        cairo_show_text_glyphs(pc, utf8.data(), static_cast<int>(utf8.size()), glyphs, ng, clusters, nc,
                               flags);
    }
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
    cairo_restore(pc);
}

void drawLine(TextEdit* r, Engine* e, const Canvas& cv, const Line& l, RunWalk& walk) {
    cairo_t* pc = kvs::detail::xPrintContext();
    const double upx = unitsPerPxX(), upy = unitsPerPxY();
    for (int k = l.start; k < l.end;) {
        const Run& run = walk.at(k);
        int m = std::min(l.end, walk.end());
        for (int q = k; q < m; ++q)
            if (e->text[q] == 10) {
                m = q;
                break;
            }
        if (m == k) {
            ++k;
            continue;
        }
        const kvs::TextFont& f = fontOf(r, run);
        unsigned long pixel =
            run.useFg ? static_cast<unsigned long>(run.a.fgPixel) : rgbOfPacked(run.a.colour);
        if (!pc) {
            XSetForeground(cv.d, cv.gc, pixel);
            XSetFunction(cv.d, cv.gc, GXcopy);
        }
        double c, s, sh;
        turn(e, run, &c, &s, &sh);
        const bool straight = std::fabs(s) < 1e-9 && std::fabs(sh) < 1e-9 && c > 0;
        const int voff = zoomed(run.a.vOffset, zy(r)), hoff = zoomed(run.a.hOffset, zx(r));
        kvs::TextGlyphs& g = e->glyphs;
        kvs::textGlyphsInto(g, f.fs, f.wide, &e->text[k], m - k);
        const int by = l.baseline - voff;
        if (pc) {
            printRun(pc, r, e, f, pixel, k, m, hoff, by, c, s, sh, straight);
        } else if (straight) {
            // Each piece in one font from where the engine measured its first character.
            const int y = toPxY(r->posY + by);
            const bool oneFont = f.fs && (f.fs->min_byte1 | f.fs->max_byte1) != 0;  // 16-bit: no twin
            for (int q = k; f.fs && q < m;) {
                int j = oneFont ? m : q;
                while (j < m && g.fonts[j - k] == g.fonts[q - k]) ++j;
                XSetFont(cv.d, cv.gc, g.fonts[q - k]->fid);
                XDrawString16(cv.d, cv.pix, cv.gc, toPxX(r->posX + e->table[q].x + hoff), y, &g.chars[q - k],
                              j - q);
                q = j;
            }
        } else {
            // Each glyph at its turned origin, drawn with the face under the same matrix.
            double a = f.pixels * c, b = f.pixels * s, cc = -f.pixels * (sh * c + s),
                   dd = f.pixels * (c - sh * s);
            XFontStruct* mf = kvs::textMatrixFont(f, a, b, cc, dd);
            if (mf) XSetFont(cv.d, cv.gc, mf->fid);
            for (int q = k; q < m; ++q) {
                double ox, oy;
                mapPt(c, s, sh, e->table[q].x + hoff, by, &ox, &oy);
                if (mf)
                    XDrawString16(cv.d, cv.pix, cv.gc, toPxX(r->posX + ox), toPxY(r->posY + oy),
                                  &g.chars[q - k], 1);
            }
        }
        // Ruling and strike-through along the baseline.
        int x0u = e->table[k].x + hoff, x1u = e->table[m - 1].x + e->table[m - 1].advance + hoff;
        std::vector<double> ys;
        int thick = std::max(1, f.pixels / 14);
        if ((run.a.ruling & 3) != 0) ys.push_back(by + 2 * upy);
        if ((run.a.ruling & 3) == 2) ys.push_back(by + (2 + 2 * thick) * upy);
        if (run.a.flags & 4u) ys.push_back(by - f.ascent * upy / 3);
        if (!pc) XSetLineAttributes(cv.d, cv.gc, static_cast<unsigned>(thick), LineSolid, CapButt, JoinMiter);
        for (double yy : ys) {
            double ax, ay, bx, byy;
            mapPt(c, s, sh, x0u, yy, &ax, &ay);
            mapPt(c, s, sh, x1u, yy, &bx, &byy);
            if (pc) {
                // On the pixel rows the window's line covers.
                const double off = (thick % 2) * 0.5;
                cairo_set_operator(pc, CAIRO_OPERATOR_OVER);
                cairo_set_source_rgb(pc, (pixel >> 16 & 0xff) / 255.0, (pixel >> 8 & 0xff) / 255.0,
                                     (pixel & 0xff) / 255.0);
                cairo_set_line_width(pc, thick);
                cairo_set_line_cap(pc, CAIRO_LINE_CAP_BUTT);
                cairo_move_to(pc, toPxX(r->posX + ax) + off, toPxY(r->posY + ay) + off);
                cairo_line_to(pc, toPxX(r->posX + bx) + off, toPxY(r->posY + byy) + off);
                cairo_stroke(pc);
                continue;
            }
            XDrawLine(cv.d, cv.pix, cv.gc, toPxX(r->posX + ax), toPxY(r->posY + ay), toPxX(r->posX + bx),
                      toPxY(r->posY + byy));
        }
        k = m;
    }
    (void)upx;
}

void drawBullet(void* w, TextEdit* r, Engine* e, const Line& l) {
    const Run& pr = runAt(e, l.para);
    if (!pr.hasBullet || !pr.bullet.draw) return;
    TextBullet b = pr.bullet;
    std::vector<unsigned char> attr = pr.battr;
    b.attr = attr.empty() ? nullptr : attr.data();
    KvtParagraph para{static_cast<int>(pr.a.size * 1000LL / 720000), &b, r, l.para};
    KvColorEntry colour{};
    colour.cyan = static_cast<uint8_t>(pr.a.colour >> 24);
    colour.magenta = static_cast<uint8_t>(pr.a.colour >> 16);
    colour.yellow = static_cast<uint8_t>(pr.a.colour >> 8);
    colour.black = static_cast<uint8_t>(pr.a.colour);
    // The bullet's top on its paragraph font's ascent above the baseline: a line made taller by
    // a larger character (or its spacing) lowers the text, and the bullet with it.
    const int ascent = static_cast<int>(std::lround(fontOf(r, pr).ascent * unitsPerPxY()));
    KvtPoint at{r->posX + l.bulletX, r->posY + std::max(l.top, l.baseline - ascent)};
    (void)w;
    b.draw(&para, &colour, &at, 0, pr.useFg ? 1 : 0);
}

}  // namespace

// ---- test controls

namespace kvs {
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
const KvtLayoutEntry* layoutTable(TextEdit* r, int* count) {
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
    return textFont(name, bold, italic, pixels).xlfd;
}
}  // namespace kvs

extern "C" {

const char kvDefaultSerifFont[] = "Times";
const char kvDefaultSansSerifFont[] = "Helvetica";
const char kvDefaultMonospaceFont[] = "Courier";

void dkvtext(TextEdit* r) {
    if (!r) return;
    auto* e = static_cast<Engine*>(r->engine);
    if (e && live().erase(e)) delete e;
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
    if (r->zoomX == zxv && r->zoomY == zyv) return;
    r->zoomX = zxv;
    r->zoomY = zyv;
    if (r->engine) dirty(r, eng(r));
}

void kvtGetZoom(TextEdit* r, int* zxv, int* zyv) {
    if (!r) return;
    if (zxv) *zxv = r->zoomX > 0 ? r->zoomX : 1000;
    if (zyv) *zyv = r->zoomY > 0 ? r->zoomY : 1000;
}

void kvtZoomBounder(TextEdit* r, KvtRect* rect) {
    if (!r || !rect) return;
    const long long ZX = r->zoomX > 0 ? r->zoomX : 1000;
    const long long ZY = r->zoomY > 0 ? r->zoomY : 1000;
    rect->x = static_cast<int>(rect->x * 1000LL / ZX);
    rect->w = static_cast<int>(rect->w * 1000LL / ZX);
    rect->y = static_cast<int>(rect->y * 1000LL / ZY);
    rect->h = static_cast<int>(rect->h * 1000LL / ZY);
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
    size_t i = splitAt(e, at);
    e->runs.insert(e->runs.begin() + static_cast<long>(i), attrs);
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
    n = std::clamp(n, 0, count - at);
    if (n == 0) return 0;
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
    size_t bytes = (e->text.size() + 1) * sizeof(unsigned short);
    *text = static_cast<unsigned short*>(std::malloc(bytes));
    if (!e->text.empty()) std::memcpy(*text, e->text.data(), e->text.size() * sizeof(unsigned short));
    (*text)[e->text.size()] = 0;
    if (n) *n = static_cast<int>(e->text.size());
}

void kvtLineBreaksToNewlines(TextEdit* r) {
    if (!r || !r->engine) return;
    layout(r);
    for (KvtLayoutEntry& t : eng(r)->table)
        if (t.code == 13) t.code = 10;
}

// ---- runs

void setDefaultTextAttrs(TextEdit* r, const TextAttrs* a, unsigned int mask) {
    if (!r || !a) return;
    Engine* e = eng(r);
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
        int s = std::max(pos, at), t = std::min(pos + e->lens[i], at + n);
        if (t > s || (n == 0 && pos <= at && at < pos + e->lens[i]))
            out.push_back(exportRun(e->runs[i], std::max(0, t - s)));
        pos += e->lens[i];
    }
    if (out.empty()) out.push_back(exportRun(total > 0 ? runAt(e, std::max(0, at - 1)) : e->def, 0));
    auto* arr = static_cast<TextAttrs*>(std::malloc(out.size() * sizeof(TextAttrs)));
    std::memcpy(arr, out.data(), out.size() * sizeof(TextAttrs));
    handed().push_back(Handed{arr, out});
    *runs = arr;
    *count = static_cast<int>(out.size());
}

void freeTextAttrs(TextAttrs* runs, int) {
    if (!runs) return;
    auto& h = handed();
    for (size_t i = 0; i < h.size(); ++i) {
        if (h[i].runs != runs) continue;
        for (TextAttrs& a : h[i].orig) {
            std::free(const_cast<char*>(a.font));
            std::free(a.fill);
            std::free(a.indent);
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
    handed().push_back(Handed{arr, {*arr}});
    *out = arr;
}

void kvtDuplicateFillPattern(const void* fill, void** copy, PID task) {
    if (!copy) return;
    *copy = nullptr;
    if (!fill) return;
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
    int w = r && r->engine ? eng(r)->fieldWidth : 0;
    if (width) *width = w;
    return w != 0;
}

void kvtSetBounder(TextEdit* r, const KvtBounder* b, int left, int right, int top, int bottom, int, int) {
    if (!r) return;
    Engine* e = eng(r);
    if (b) {
        e->bounder.clear();
        for (int i = 0; i < b->npaths && b->paths; ++i) {
            const KvtBounderPath& p = b->paths[i];
            if (p.npts <= 0 || !p.pts) continue;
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
                if (!any) bx = p.x, by = p.y, bw = p.x, bh = p.y;
                bx = std::min(bx, p.x), by = std::min(by, p.y), bw = std::max(bw, p.x),
                bh = std::max(bh, p.y);
                any = true;
            }
        bw -= bx;
        bh -= by;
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
    for (auto& poly : e->bounder)
        for (KvtPoint& p : poly) p.x += dx, p.y += dy;
    dirty(r, e);
}

void kvtSetLineHeight(TextEdit* r, int h) {
    if (!r) return;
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
    out->words[12] = f[0];
    out->words[13] = f[1];
    out->words[14] = f[2];
    out->words[15] = f[3];
}

// ---- character attributes of one position (the core's reading of a caret)

namespace {
void fillCharAttr(TextEdit* r, KvtCharAttr* rec, int pos) {
    Globals& s = g();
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
        kvtZoomBounder(r, &b);
    }
    if (x) *x = -b.x;
    if (y) *y = -b.y;
}

// ---- display

char* dispTx(void* w, TextEdit* r, const KvtRect* rect) {
    ++g().displayCalls;
    if (!r || !r->engine) return nullptr;
    layout(r);
    Engine* e = eng(r);
    // On a print sheet the texts go to its page, not its pixmap.
    cairo_t* pc = kvs::xAvailable() ? kvs::detail::xPrintContext() : nullptr;
    Canvas cv = pc ? Canvas{} : canvasOf(w);
    if (!pc && !cv.ok()) return nullptr;
    if (rect && rect->w > 0 && rect->h > 0) {
        XRectangle clip{static_cast<short>(std::clamp(toPxX(rect->x), -30000, 30000)),
                        static_cast<short>(std::clamp(toPxY(rect->y), -30000, 30000)),
                        static_cast<unsigned short>(std::clamp(toPxX(rect->w) + 1, 0, 30000)),
                        static_cast<unsigned short>(std::clamp(toPxY(rect->h) + 1, 0, 30000))};
        if (pc) {
            cairo_save(pc);
            cairo_rectangle(pc, clip.x, clip.y, clip.width, clip.height);
            cairo_clip(pc);
        } else {
            XSetClipRectangles(cv.d, cv.gc, 0, 0, &clip, 1, Unsorted);
        }
    } else if (pc) {
        cairo_save(pc);
    } else {
        XSetClipMask(cv.d, cv.gc, None);
    }
    r->stateFlags |= 0x10;
    {
        KvtRect b{};
        boundsOf(r, 0, -1, &b);
        if (b.w > 0 || b.h > 0) {
            // Glyphs snap to whole pixels: the area grows by one pixel each way to hold them.
            const int px = static_cast<int>(std::ceil(unitsPerPxX())),
                      py = static_cast<int>(std::ceil(unitsPerPxY()));
            const int x0 = r->posX + b.x - px, y0 = r->posY + b.y - py, x1 = r->posX + b.x + b.w + px,
                      y1 = r->posY + b.y + b.h + py;
            if (!e->shownAny) {
                e->shown[0] = x0, e->shown[1] = y0, e->shown[2] = x1, e->shown[3] = y1;
            } else {
                e->shown[0] = std::min(e->shown[0], x0), e->shown[1] = std::min(e->shown[1], y0);
                e->shown[2] = std::max(e->shown[2], x1), e->shown[3] = std::max(e->shown[3], y1);
            }
            e->shownAny = true;
        }
    }
    RunWalk walk{e};
    for (const Line& l : e->lines) drawLine(r, e, cv, l, walk);
    if (pc)
        cairo_restore(pc);
    else
        XSetClipMask(cv.d, cv.gc, None);
    // Bullets draw through the library, which displays them as texts of their own.
    std::vector<Line> lines = e->lines;
    for (const Line& l : lines)
        if (l.bullet) drawBullet(w, r, e, l);
    e->cursorOn = false;
    return nullptr;
}

void kvtDrawTextCursor(void* w, TextEdit* r, int, int cursor, int anchor, int) {
    if (!r) return;
    r->cursor = cursor;
    r->anchor = anchor;
    if (!w || !r->engine) return;
    layout(r);
    Engine* e = eng(r);
    Canvas cv = canvasOf(w);
    if (!cv.ok()) return;
    KvtPoint p{};
    pointAtIndex(r, cursor, &p);
    int li = 0;
    const int n = static_cast<int>(e->text.size());
    if (!e->table.empty() && n > 0) li = e->table[std::clamp(cursor, 0, n - 1)].line;
    int top =
        e->lines.empty()
            ? 0
            : e->lines[static_cast<size_t>(std::min<int>(li, static_cast<int>(e->lines.size()) - 1))].top;
    int bot =
        e->lines.empty()
            ? 0
            : e->lines[static_cast<size_t>(std::min<int>(li, static_cast<int>(e->lines.size()) - 1))].bottom;
    XSetFunction(cv.d, cv.gc, GXxor);
    XSetForeground(cv.d, cv.gc, 0xFFFFFF);
    XSetLineAttributes(cv.d, cv.gc, 1, LineSolid, CapButt, JoinMiter);
    int x = toPxX(p.x);
    XDrawLine(cv.d, cv.pix, cv.gc, x, toPxY(r->posY + top), x, toPxY(r->posY + bot) - 1);
    XSetFunction(cv.d, cv.gc, GXcopy);
    e->cursorOn = !e->cursorOn;
    e->cursorPx[0] = x;
}

void kvtLiftTextCursor(void* w, TextEdit* r) {
    if (r && r->engine && eng(r)->cursorOn) kvtDrawTextCursor(w, r, 0, r->cursor, r->anchor, 0);
}

void kvtHiliteText(void* w, TextEdit* r, int at, int n) {
    g().hiliteAt = at;
    g().hiliteCount = n;
    if (!r || !w || !r->engine) return;
    layout(r);
    Engine* e = eng(r);
    const int count = static_cast<int>(e->text.size());
    at = std::clamp(at, 0, count);
    n = std::clamp(n, 0, count - at);
    if (n == 0) return;
    Canvas cv = canvasOf(w);
    if (!cv.ok()) return;
    XSetFunction(cv.d, cv.gc, GXxor);
    XSetForeground(cv.d, cv.gc, 0xFFFFFF);
    for (const Line& l : e->lines) {
        int s = std::max(at, l.start), t = std::min(at + n, l.end);
        if (t <= s) continue;
        int x0 = e->table[s].x, x1 = e->table[t - 1].x + e->table[t - 1].advance;
        int px0 = toPxX(r->posX + x0), px1 = toPxX(r->posX + x1);
        int py0 = toPxY(r->posY + l.top), py1 = toPxY(r->posY + l.bottom);
        if (px1 > px0 && py1 > py0)
            XFillRectangle(cv.d, cv.pix, cv.gc, px0, py0, static_cast<unsigned>(px1 - px0),
                           static_cast<unsigned>(py1 - py0));
    }
    XSetFunction(cv.d, cv.gc, GXcopy);
}

void kvtStartEdit(TextEdit* r, int, int, int) {
    if (r && r->engine) eng(r)->shownAny = false;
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
    const Line* l = &e->lines.back();
    for (const Line& c : e->lines)
        if (y < c.bottom) {
            l = &c;
            break;
        }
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
    int s = i, t = i;
    while (word(s - 1)) --s;
    while (word(t)) ++t;
    if (ws) *ws = s;
    if (we) *we = t - 1;  // the word's last character
    // Lines as the library reads them: a paragraph's LF begins the line after it, and the line
    // end is the index of the line's last character.
    auto isLF = [&](int k) { return k >= 0 && k < n && e->text[k] == 10; };
    const int at = isLF(i) ? i + 1 : i;
    int a = 0, b = n - 1;
    for (size_t k = 0; k < e->lines.size(); ++k) {
        const Line& l = e->lines[k];
        const bool last = k + 1 == e->lines.size();
        if (at >= l.start && (at < l.end || last || (l.end == l.start && at == l.start))) {
            a = isLF(l.start - 1) ? l.start - 1 : l.start;
            b = isLF(l.end - 1) ? l.end - 2 : l.end - 1;
            if (at >= l.end) b = std::max(b, at - 1);
            break;
        }
    }
    if (ls) *ls = a;
    if (le) *le = std::max(b, a - 1);
}

int kvtTrimWordIndices(TextEdit* r, int* first, int* last) {
    if (!r || !first || !last || !r->engine) return 0;
    layout(r);
    const std::vector<unsigned short>& t = eng(r)->text;
    const int n = static_cast<int>(t.size());
    auto sep = [&](int k) { return k >= 0 && k < n && (t[k] == 32 || t[k] == 10 || t[k] == 9); };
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
        auto* e = new Engine(*static_cast<Engine*>(r->engine));
        live().insert(e);
        c->engine = e;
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
    int i = 0;
    for (; src && src[i]; ++i) dst[i] = src[i];
    dst[i] = 0;
    return dst;
}
void tx_ch(unsigned short* dst, const char* src) {
    if (!dst) return;
    int i = 0;
    for (; src && src[i]; ++i) dst[i] = static_cast<unsigned char>(src[i]);
    dst[i] = 0;
}
int tx_strneq(void*, const unsigned short* a, const unsigned short* b, int n) {
    for (int i = 0; i < n; ++i)
        if (!a || !b || a[i] != b[i]) return 0;
    return 1;
}

}  // extern "C"
