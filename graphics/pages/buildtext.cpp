// Build text: the text box of a build placeholder loaded into a fresh engine record with
// ranges recoloured for one step of a slide-show build: earlier units hidden (a transparent
// colour) or dimmed, later units invisible, and the step's unit given its own runs back.
#include <cstring>

#include "core/colormaps.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/viewport.h"
#include "kv/texts.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// Works on a text record newly made from the box and gives a build step its look by repainting
// character ranges. newRecord lays the text out, the unit queries turn a step into a range, and
// tPaintTextRange recolours that range run by run. tDimTextStrings treats the units before the
// step and passes back the range still to be hidden; in a reverse build tGetAttrsForCurLevel sets
// that range instead. Steps and units count from 1, and a reverse build takes step k from unit N -
// k + 1.
constexpr unsigned kRunMask = 0x8308f3e;
constexpr uint32_t kErasePending = 0x10000;

bool reverse(const BuildSettings* b) {
    return (b->flags & 0x1) != 0;
}
// Bits 1 and 2 hold the mode: 0 leaves earlier units alone, 1 hides them, 2 and 3 paint them in
// dimColor. Flags of 5 mean a reverse build in mode 2.
int dimMode(const BuildSettings* b) {
    return (b->flags >> 1) & 3;
}

int units(GFX* gfx, TextEdit* te, const BuildSettings* b) {
    return grGetNumOfParagraphs(gfx, te, 0, te->nchars, b->rule, nullptr);
}

// A u outside the units gives the first paragraph's range, not an empty one, so tDimTextStrings
// and tDrawCurrentLevel test u first.
void unitRange(GFX* gfx, TextEdit* te, const BuildSettings* b, int u, int* a, int* e) {
    *a = 0;
    *e = 0;
    grGetParagraphBounderies(gfx, te, u, b->rule, a, e);
}

// The transparent entry of colour map 0 for one operation: found, or appended and removed
// again at the end.
struct Transparent {
    GFX* gfx;
    int index = 0;
    int appended = 0;
    explicit Transparent(GFX* g) : gfx(g) { appended = grGetTempColor(gfx, 0, 0, 0, 0, 1, 0, &index); }
    ~Transparent() {
        // Only an entry added here is removed. The index holds good just while this object lives,
        // so painting must be finished before it goes out of scope.
        if (appended == 1) gDeleteColor(gfx, 0, index);
    }
};

// Returns null when there is no memory. The record passes to the caller; a layout error is
// dropped.
TextEdit* newRecord(GFX* gfx, thing* box) {
    auto* te = static_cast<TextEdit*>(gloc(gfx, sizeof(TextEdit)));
    if (!te) return nullptr;
    std::memset(static_cast<void*>(te), 0, sizeof(TextEdit));
    tInitTextEdit(gfx, box, te, 1, 0);
    if (char* err = constructForPrint(te)) freeErrString(err);
    return te;
}

}  // namespace

// Paints start .. start + length - 1 of the record in colour (an index of colour map 0).
void tPaintTextRange(GFX* gfx, TextEdit* te, thing* box, int start, int length, int colour) {
    if (!te || !box || length < 1) return;
    TextAttrs* runs = nullptr;
    int n = 0;
    getTextAttrs(te, start, length, &runs, &n);
    int at = start;
    for (int i = 0; runs && i < n; ++i) {
        TextAttrs& run = runs[i];
        unsigned mask = kRunMask;
        Attr copy = box->attr;
        // The run is read into copy before its fill, indent and bullet are freed and built anew.
        // The bullet is rebuilt from the recoloured copy so that it dims or vanishes with its
        // text.
        geUpdateAttrFromTextAtts(gfx, &copy, &run);
        copy.fillFg = colour;
        copy.fillBg = colour;
        copy.bulletColor = colour;
        PathAttr pa{};
        gsetPathAttrFromAttr(gfx, &copy, &pa);
        kvtFreeFillPattern(run.fill);
        run.fill = nullptr;
        kvtDuplicateFillPattern(&pa, &run.fill, gfx->pid);
        run.colour = packedCMYK(gfx, colour, 0);
        kvtFreeIndent(run.indent);
        kvtFreeBullet(run.bullet);
        run.indent = nullptr;
        run.bullet = nullptr;
        geSetBulletAttr(gfx, &copy, &run, &mask, gfx->pid);
        setTextAttrs(te, &run, mask, at, run.length);
        at += run.length;
    }
    freeTextAttrs(runs, n);
    // New attributes drop the record's layout, and the unit queries that follow a painting
    // read paragraphs only from a laid-out record.
    if (char* err = constructForPrint(te)) freeErrString(err);
}

void tSetTransparentColor(GFX* gfx, TextEdit* te, thing* box, const void*, int, int start, int length) {
    if (length < 1) return;
    Transparent clear(gfx);
    tPaintTextRange(gfx, te, box, start, length, clear.index);
}

void tDimTextStrings(GFX* gfx, TextEdit* te, thing* box, const BuildSettings* b, int k, int* start,
                     int* length) {
    const int count = te->nchars, N = units(gfx, te, b);
    int from = 0, to = 0;
    // For three one-letter paragraphs at step 2, unit 1 ends at 1: character 0 is dimmed, and
    // start 1 with length 4 goes back as the range to hide, the step's own unit included. At step
    // 1 e stays 0 and nothing is dimmed.
    if (!reverse(b)) {
        int e = 0;
        if (k - 1 >= 1 && k - 1 <= N) {
            int a = 0;
            unitRange(gfx, te, b, k - 1, &a, &e);
        }
        from = 0;
        to = e;
        *start = e;
        *length = count - e;
    } else {
        // In reverse the units already shown run from unit N - k + 2 to the end. With N = 3, step
        // 2 dims unit 3; step 1 would need unit 4, so s stays at count and nothing is dimmed.
        int s = count;
        if (N - k + 2 <= N && N - k + 2 >= 1) {
            int e = 0;
            unitRange(gfx, te, b, N - k + 2, &s, &e);
        }
        from = s;
        to = count;
        *start = 0;
        *length = 0;
    }
    const int mode = dimMode(b);
    if (mode == 0 || to <= from) return;
    if (mode == 1) {
        // The flags are raised just for the repaint of the box's area and cleared before the text
        // is painted. The rectangle is a copy because vectToVp changes it in place.
        box->flags |= kErasePending;
        if (!reverse(b)) gfx->stateFlags |= SF_TEMPLATE_DIMMED;
        GRect r = box->box;
        vectToVp(gfx, &r, 0);
        rePicture(gfx, 1, &r);
        box->flags &= ~kErasePending;
        if (!reverse(b)) gfx->stateFlags &= ~SF_TEMPLATE_DIMMED;
        Transparent clear(gfx);
        tPaintTextRange(gfx, te, box, from, to - from, clear.index);
        return;
    }
    tPaintTextRange(gfx, te, box, from, to - from, b->dimColor);
}

void tGetAttrsForCurLevel(GFX* gfx, TextEdit* te, thing*, const BuildSettings* b, int k, TextAttrs** runs,
                          int* count, int* start, int* length) {
    const int N = units(gfx, te, b);
    const int u = reverse(b) ? N - k + 1 : k;
    int a = 0, e = 0;
    unitRange(gfx, te, b, u, &a, &e);
    *runs = nullptr;
    *count = 0;
    if (e > a) getTextAttrs(te, a, e - a, runs, count);
    // A forward build keeps the start and length from tDimTextStrings. In reverse the range to
    // hide ends where the unit begins.
    if (reverse(b)) {
        *start = 0;
        *length = a;
    }
}

TextEdit* tDrawBuildText(GFX* gfx, thing* box, const BuildSettings* b, int k, TextAttrs** runs, int* count) {
    TextEdit* te = newRecord(gfx, box);
    if (!te) return nullptr;
    int s = 0, l = 0;
    tDimTextStrings(gfx, te, box, b, k, &s, &l);
    // The unit's runs must be read before the next call, which in a forward build hides the unit
    // as well. The caller frees them with freeTextAttrs.
    tGetAttrsForCurLevel(gfx, te, box, b, k, runs, count, &s, &l);
    tSetTransparentColor(gfx, te, box, b, k, s, l);
    return te;
}

TextEdit* tDrawBuildText2(GFX* gfx, thing* box, const BuildSettings* b, int k, int) {
    TextEdit* te = newRecord(gfx, box);
    if (!te) return nullptr;
    int s = 0, l = 0;
    tDimTextStrings(gfx, te, box, b, k, &s, &l);
    tSetTransparentColor(gfx, te, box, b, k, s, l);
    return te;
}

TextEdit* tDrawBuildText3(GFX* gfx, thing* box, const BuildSettings* b, int k) {
    TextEdit* te = newRecord(gfx, box);
    if (!te) return nullptr;
    tDrawCurrentLevel(gfx, te, box, b, k, nullptr, 0, 0, 1);
    return te;
}

// With hide, the units shown before this one are made transparent. With restore, the saved runs go
// back at the unit's start and units still to come are left as they are; without it those units
// are painted transparent and the unit keeps its present colours.
void tDrawCurrentLevel(GFX* gfx, TextEdit* te, thing* box, const BuildSettings* b, int k, TextAttrs* runs,
                       int count, int restore, int hide) {
    Transparent clear(gfx);
    const int chars = te->nchars, N = units(gfx, te, b);
    auto putBack = [&](int from) {
        int at = from;
        for (int i = 0; runs && i < count; ++i) {
            setTextAttrs(te, &runs[i], kRunMask | 0x6000000, at, runs[i].length);
            at += runs[i].length;
        }
    };
    int a = 0, e = 0;
    if (!reverse(b)) {
        if (k >= 1 && k <= N) unitRange(gfx, te, b, k, &a, &e);
        if (hide && a != 0) tPaintTextRange(gfx, te, box, 0, a, clear.index);
        if (restore)
            putBack(a);
        else if (e != chars)
            tPaintTextRange(gfx, te, box, e, chars - e, clear.index);
        return;
    }
    const int u = N - k + 1;
    // An out-of-range step leaves both at the end, so without restore the whole text is hidden.
    // For step 1 of three one-letter paragraphs, unit 3 is 3 to 5 and 0 to 3 is hidden.
    a = e = chars;
    if (u >= 1 && u <= N) unitRange(gfx, te, b, u, &a, &e);
    if (hide && chars - e > 0) tPaintTextRange(gfx, te, box, e, chars - e, clear.index);
    if (restore)
        putBack(a);
    else if (a != 0)
        tPaintTextRange(gfx, te, box, 0, a, clear.index);
}
