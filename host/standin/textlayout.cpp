// The stand-in text engine's layout: the text in lines, each character's place in the layout
// table, the lines aligned and put on the position's baseline.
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
#include <cstring>

#include "textengine_internal.h"

namespace kvs::te {

namespace {

// The span [x0, x1] (window units) of the bounder polygons on the horizontal line y, or false.
bool polySpan(TextEdit* r, Engine* e, int y, int* x0, int* x1) {
    std::vector<double> xs;
    for (const auto& poly : e->bounder) {
        size_t n = poly.size();
        for (size_t i = 0; i + 1 < n || (n > 2 && i + 1 == n); ++i) {
            KvtPoint a = poly[i], b = poly[(i + 1) % n];
            double ay = a.y * static_cast<double>(zy(r)) / KV_ZOOM_ONE, by = b.y * static_cast<double>(zy(r)) / KV_ZOOM_ONE;
            double ax = a.x * static_cast<double>(zx(r)) / KV_ZOOM_ONE, bx = b.x * static_cast<double>(zx(r)) / KV_ZOOM_ONE;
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

}  // namespace

namespace {

// What one layout carries from paragraph to paragraph and line to line.
struct LayoutPass {
    TextEdit* r;
    Engine* e;
    int n;
    bool bounded;
    double upx, upy;
    long long ZX, ZY;
    int top = 0;         // the next line's top
    int ml = 0, mr = 0;  // the box's margins, when its polygon bounds the lines
    KvtNeedBulletFn need = nullptr;
    RunWalk walk{nullptr};
    // The run measured, its font, and the font's height in window units: looked up again only
    // where the run changes.
    const Run* run = nullptr;
    const kvs::TextFont* fp = nullptr;
    int fontAsc = 0, fontDesc = 0, hScale = 10000;

    void useRun(const Run& next) {
        if (&next == run) return;
        run = &next;
        fp = &fontOf(r, next);
        fontAsc = static_cast<int>(std::lround(fp->ascent * upy));
        fontDesc = static_cast<int>(std::lround(fp->descent * upy));
        hScale = next.a.hScale > 0 ? next.a.hScale : 10000;
    }
};

// A paragraph's indents and its bullet, as its first character's run gives them.
struct ParaStyle {
    bool hasInd = false;
    TextIndent ind{};
    bool bullet = false;
    int bulletW = 0;
};

// The table emptied and the first line's top: the polygon's top less the top margin, bounded.
void startPass(LayoutPass& p) {
    TextEdit* r = p.r;
    Engine* e = p.e;
    e->table.resize(static_cast<size_t>(p.n));
    if (p.n > 0) std::memset(e->table.data(), 0, e->table.size() * sizeof(KvtLayoutEntry));
    e->lines.clear();
    // The bullet callbacks ask for paragraph bounds of a laid-out text while the table fills.
    r->layout = e->table.empty() ? static_cast<void*>(e) : static_cast<void*>(e->table.data());
    int polyTop = 0, polyBottom = 0;
    if (p.bounded && boundedTop(r, e, &polyTop, &polyBottom))
        p.top = polyTop + zoomed(r->marginTop, p.ZY) - r->posY;
    const bool margins = p.bounded && r->bounder && !(r->flags & 1u);
    p.ml = margins ? zoomed(r->marginLeft, p.ZX) : 0;
    p.mr = margins ? zoomed(r->marginRight, p.ZX) : 0;
}

// The style of the paragraph starting at ps; its space before is added to the top.
ParaStyle paragraphStyle(LayoutPass& p, int ps, bool firstPara) {
    ParaStyle st;
    const Run& pr = p.walk.at(ps);
    st.hasInd = pr.hasIndent;
    st.ind = pr.indent;
    if (!firstPara && st.hasInd) p.top += zoomed(std::max(0, st.ind.spaceBefore - st.ind.lineSpace), p.ZY);
    if (pr.hasBullet && pr.bullet.kind != 0) {
        TextBullet b = pr.bullet;
        // The index given is the paragraph's start as the library counts it: the LF before it.
        st.bullet = p.need ? p.need(p.r, &b, ps > 0 ? ps - 1 : 0) != 0 : true;
        if (st.bullet && b.size) {
            KvtParagraph para{static_cast<int>(pr.a.size * 1000LL / 720000), &b, p.r, ps};
            std::vector<unsigned char> attr = pr.battr;
            b.attr = attr.empty() ? nullptr : attr.data();
            int bx = 0, by = 0, bw = 0, bh = 0;
            b.size(&para, &bx, &by, &bw, &bh);
            st.bulletW = zoomed(bw, p.ZX);
        }
        p.run = nullptr;  // the library was called: the runs are found again
    }
    return st;
}

// Where a line at the pass's top starts and how far it may reach (window units from the
// position): the polygon's span at the line's middle less the margins when bounded, else the
// field width; the right indent comes off either.
void lineBounds(const LayoutPass& p, const ParaStyle& st, int left, int pitch, long long* startX,
                long long* limit) {
    TextEdit* r = p.r;
    *limit = LLONG_MAX;
    int lx0 = 0;
    if (p.bounded) {
        int sx0 = 0, sx1 = 0;
        if (polySpan(r, p.e, r->posY + p.top + pitch / 2, &sx0, &sx1)) {
            lx0 = sx0 + p.ml - r->posX;
            *limit = static_cast<long long>(sx1 - p.mr - r->posX);
        } else {
            *limit = lx0 = 0;
        }
    } else if (p.e->fieldWidth > 0) {
        *limit = zoomed(p.e->fieldWidth, p.ZX);
    }
    if (st.hasInd && *limit != LLONG_MAX) *limit -= zoomed(std::abs(st.ind.rightIndent), p.ZX);
    *startX = lx0 + left;
}

// What fitting characters into a line found.
struct LineFit {
    int end;        // the first character of the next line
    int asc, desc;  // the tallest fonts met
    int right;      // the line's right end: the last ink, or a blank's start
    bool endsInLf;
};

// Characters from i on into the line starting at startX, in 64ths of a pixel along the line,
// exact within it: each character starts where the one before it ended, both rounded from the
// pixels so far. A line breaks at its last blank when a word does not fit, at the character when it has
// none; it takes its paragraph's LF.
LineFit fitLine(LayoutPass& p, int i, long long startX, long long limit, int asc, int desc, int runEnd) {
    Engine* e = p.e;
    LineFit fit{i, asc, desc, 0, false};
    long long px = 0, atU = 0;  // 64ths of a pixel so far, and them in window units
    const double upx = p.upx / kvs::kTextSubPx;
    int brk = -1, rightAtBrk = 0;
    int j = i;
    for (; j < p.n; ++j) {
        if (j >= runEnd) {
            p.useRun(p.walk.at(j));
            runEnd = p.walk.end();
        }
        unsigned short c = e->text[j];
        int w = charPx(*p.fp, c);
        if (p.hScale != 10000) w = static_cast<int>(w * (long long)p.hScale / 10000);
        const long long endU = roundAway((px + w) * upx);
        if (c != 10 && c != 32 && startX + endU > limit && j > i) {
            if (brk >= 0) j = brk + 1, fit.right = rightAtBrk;
            break;
        }
        fit.asc = std::max(fit.asc, p.fontAsc);
        fit.desc = std::max(fit.desc, p.fontDesc);
        KvtLayoutEntry& te = e->table[static_cast<size_t>(j)];
        te.code = c;
        te.x = static_cast<int>(startX + atU);
        px += w;
        atU = endU;
        te.advance = static_cast<int>(startX + atU) - te.x;
        if (c == 32) {
            fit.right = std::max(fit.right, te.x);
            brk = j;
            rightAtBrk = fit.right;
        } else if (c != 10) {
            fit.right = std::max(fit.right, te.x + te.advance);
        }
        if (c == 10) {
            ++j;
            fit.endsInLf = true;
            break;
        }
    }
    if (j == i && j < p.n) ++j;  // nothing fits: one character a line at least
    fit.end = j;
    return fit;
}

// The paragraph starting at ps, up to and including its LF, in lines: the line that takes the LF
// is its last. Returns the index after it; endsInLf tells whether an LF ended it.
int layParagraph(LayoutPass& p, int ps, const ParaStyle& st, bool* endsInLf) {
    TextEdit* r = p.r;
    int i = ps;
    bool firstLine = true;
    *endsInLf = false;
    do {
        Line ln;
        ln.start = i;
        ln.para = ps;
        int left = st.hasInd ? zoomed(firstLine ? st.ind.firstIndent : st.ind.leftIndent, p.ZX) : 0;
        if (firstLine && st.bullet) {
            ln.bullet = true;
            ln.bulletX = left;
        }
        if (st.bullet) left += st.bulletW;  // the bullet hangs: every line's text clears it
        // The line's height from the fonts of its first run, to find the polygon's span.
        p.useRun(p.walk.at(i));
        const int runEnd = p.walk.end();  // the run (and its font) is looked up again from here
        // The spacing asked for, if any: the paragraph's line space, else the field's.
        const int spacing = st.hasInd && st.ind.lineSpace > 0 ? zoomed(st.ind.lineSpace, p.ZY)
                            : r->lineHeight > 0               ? zoomed(r->lineHeight, p.ZY)
                                                              : 0;
        long long startX = 0, limit = 0;
        lineBounds(p, st, left, std::max(p.fontAsc + p.fontDesc, spacing), &startX, &limit);
        const LineFit fit = fitLine(p, i, startX, limit, p.fontAsc, p.fontDesc, runEnd);
        ln.end = fit.end;
        // A line is never lower than its tallest font: a spacing below that would lay the
        // next line over this one.
        const int pitch = std::max(fit.asc + fit.desc, spacing);
        ln.top = p.top;
        ln.baseline = p.top + pitch - fit.desc;
        ln.bottom = p.top + pitch;
        ln.x = static_cast<int>(startX);
        ln.width = std::max(0, fit.right - ln.x);
        if (!firstLine && ln.start < p.n) p.e->table[static_cast<size_t>(ln.start)].code = 13;
        p.e->lines.push_back(ln);
        p.top = ln.bottom;
        i = fit.end;
        *endsInLf = fit.endsInLf;
        firstLine = false;
    } while (i < p.n && !*endsInLf);
    if (st.hasInd) p.top += zoomed(st.ind.spaceBelow, p.ZY);
    return i;
}

// A text ending in LF has an empty last line, in the last character's font.
void emptyLastLine(LayoutPass& p) {
    Line ln;
    ln.start = ln.end = p.n;
    ln.para = p.n;
    const kvs::TextFont& f = fontOf(p.r, runAt(p.e, p.n - 1));
    int asc = static_cast<int>(std::lround(f.ascent * p.upy)),
        desc = static_cast<int>(std::lround(f.descent * p.upy));
    const int pitch = std::max(asc + desc, p.r->lineHeight > 0 ? zoomed(p.r->lineHeight, p.ZY) : 0);
    ln.top = p.top;
    ln.baseline = p.top + pitch - desc;
    ln.bottom = p.top + pitch;
    p.e->lines.push_back(ln);
}

// Alignment within the field width, or the widest line; bounded, within the polygon's span.
void alignLines(LayoutPass& p) {
    TextEdit* r = p.r;
    Engine* e = p.e;
    int fieldW = 0;
    if (!p.bounded) {
        if (e->fieldWidth > 0)
            fieldW = zoomed(e->fieldWidth, p.ZX);
        else
            for (const Line& l : e->lines) fieldW = std::max(fieldW, l.x + l.width);
    }
    for (Line& l : e->lines) {
        int room = 0;
        if (p.bounded) {
            int sx0 = 0, sx1 = 0;
            if (polySpan(r, e, r->posY + (l.top + l.bottom) / 2, &sx0, &sx1))
                room = sx1 - p.mr - r->posX - (l.x + l.width);
        } else {
            room = fieldW - (l.x + l.width);
        }
        int shift = e->align == 1 ? room / 2 : e->align == 2 ? room : 0;
        if (shift <= 0 && e->align != 0 && !p.bounded && e->fieldWidth <= 0) shift = std::max(0, shift);
        if (e->align == 1 || e->align == 2) {
            l.x += shift;
            l.bulletX += shift;
            for (int k = l.start; k < l.end; ++k) e->table[static_cast<size_t>(k)].x += shift;
        }
    }
}

// The first baseline is the position (unbounded); the table's y is each line's baseline.
void placeOnBaseline(LayoutPass& p) {
    Engine* e = p.e;
    if (!p.bounded && !e->lines.empty()) {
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
}

}  // namespace

// A record the engine holds nothing for has nothing to lay out (and gets no state here, so
// that measuring an untouched record allocates nothing).
void layout(TextEdit* r) {
    if (!r->engine) return;
    Engine* e = eng(r);
    if (e->laid) return;
    LayoutPass p{
        r,     e,    static_cast<int>(e->text.size()), !e->bounder.empty(), unitsPerPxX(), unitsPerPxY(),
        zx(r), zy(r)};
    p.walk = RunWalk{e};
    startPass(p);
    p.need = needBulletFn();
    int ps = 0;
    bool firstPara = true;
    while (ps <= p.n) {
        const ParaStyle st = paragraphStyle(p, ps, firstPara);
        bool endsInLf = false;
        ps = layParagraph(p, ps, st, &endsInLf);
        firstPara = false;
        if (!endsInLf) break;
        if (ps == p.n) {
            emptyLastLine(p);
            break;
        }
    }
    alignLines(p);
    placeOnBaseline(p);
    e->laid = true;
    r->layout = e->table.empty() ? static_cast<void*>(e) : static_cast<void*>(e->table.data());
    r->originX = r->posX;
    r->originY = r->posY;
}

}  // namespace kvs::te
