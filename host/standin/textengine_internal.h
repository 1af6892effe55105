// What the stand-in text engine's files share: the engine record held for a text edit, its runs
// and lines, and the steps one file takes from another (textengine.cpp the record and its text
// and runs, textmetrics.cpp fonts and measures, textlayout.cpp the layout into lines,
// textdraw.cpp drawing in a window or on a print sheet). Internal to the stand-in.
#ifndef KV_STANDIN_TEXTENGINE_INTERNAL_H
#define KV_STANDIN_TEXTENGINE_INTERNAL_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "kv/drawing.h"
#include "kv/textengine.h"
#include "kvs_textengine.h"
#include "textfonts.h"

namespace kvs::te {

struct Run {
    TextAttrs a{};  // pointers unused here: the members below hold them
    std::string font = "Helvetica";
    bool hasFill = false, hasIndent = false, hasBullet = false, useFg = false;
    KvPathAttr fill{};
    TextIndent indent{};
    TextBullet bullet{};
    std::vector<unsigned char> battr;  // the bullet's private attribute copy
};

// Runs that style their characters alike (and may be one run).
bool sameRun(const Run& x, const Run& y);

struct Line {
    int start = 0, end = 0;  // characters [start, end)
    int top = 0, baseline = 0, bottom = 0;
    int x = 0, width = 0;  // window units from the position
    int para = 0;          // index of the paragraph's first character
    bool bullet = false;
    int bulletX = 0;
};

// One line as dispTx last drew it in a window: the drawing requests, encoded, and the pixels
// they may touch.
struct DrawnLine {
    std::vector<unsigned> ops;
    std::vector<unsigned> key;  // what the requests were made of (textdraw.cpp's lineInputs)
    bool onPaper = false;       // its rows were cleared to the paper before it was drawn
    int y0 = 0, y1 = 0;  // rows, the end in
    int x0 = 0, x1 = 0;  // columns, the end left out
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
    // The cursor the engine shows on cursorShell's window (over its picture, not in it), and
    // the record it is the cursor of.
    bool cursorOn = false;
    void* cursorShell = nullptr;
    TextEdit* cursorRecord = nullptr;
    // In an edit (kvtStartEdit) a display clears the rows it draws again, and the rows of lines
    // no longer there, before it draws: to what the page holds behind the text where the engine
    // has it (the backdrop below), else to the paper when the edit names no erase colour.
    bool editing = false, erasePaper = false;
    // What dispTx has shown since the edit started (window units): the field of a text without
    // a bounder polygon, so that closing an emptied text can redraw where it stood.
    bool shownAny = false;
    int shown[4] = {0, 0, 0, 0};  // x0, y0, x1, y1
    int shownAt[2] = {0, 0};      // the text's position then
    // The lines of the last display in a window, with the pixmap, clip and drawing generation it
    // left: a line drawn again exactly so, where nothing else drew, need not be sent again.
    std::vector<DrawnLine> drawn, drawing;
    bool drawnValid = false;
    unsigned long drawnPix = 0;
    unsigned long long drawnGen = 0;
    int drawnClip[4] = {0, 0, 0, 0};  // x, y, width, height; width -1: no clip
    int drawnPaper[4] = {0, 0, 0, 0};  // the paper's pixels then: x0, y0, x1, y1
    // In an edit, what the page holds behind the text (textdraw.cpp's takeBackdrop): taken from
    // the pixmap at a display that follows the library's redraw of the page under it, which
    // draws the edited text last (pageRedrawn), and put back, in place of the paper, where a
    // display clears rows.
    bool pageRedrawn = false;
    bool backdropOk = false;
    unsigned long backdropPix = 0;
    int backdropW = 0, backdropH = 0;
    std::vector<uint32_t> backdrop;
    // Each layout change counts (dirty); the highlights shown in exclusive-or on the window's
    // pixmap (kvtHiliteText), each with the count it was drawn at and the pixels it inverted.
    unsigned long long layoutSerial = 0;
    struct Hilite {
        int at = 0, n = 0;
        unsigned long long serial = 0;
        std::vector<XRectangle> boxes;
    };
    std::vector<Hilite> hilites;
};

// The library redrew the page under the edited text, or is about to: the text's display that
// follows draws over what it drew.
void pageRedrawn(TextEdit* r);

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
    int linesSent = 0;  // lines dispTx sent to a window
    int tailsSent = 0;  // of those, lines sent from their first change on
    int tailsPut = 0;   // of those, tails put as one image (textPutGlyphBox)
    const KvExportEntry* exports = nullptr;
    int foreground = 0;
    Engine* lastCursor = nullptr;  // the engine whose cursor was shown last, while it lives
};

Globals& g();
// Every engine record made and not yet released.
std::set<Engine*>& live();
// Error texts live in the calling task's memory, so that a caller may free them either way.
char* errText(const std::string& s);
// The record's engine state, made on first use.
Engine* eng(TextEdit* r);
void sync(TextEdit* r, Engine* e);
// The text changed: laid out again when next asked.
void dirty(TextEdit* r, Engine* e);

inline int zoomOf(int z) {
    return z > 0 ? z : KV_ZOOM_ONE;
}
inline long long zx(TextEdit* r) {
    return zoomOf(r->zoomX);
}
inline long long zy(TextEdit* r) {
    return zoomOf(r->zoomY);
}
inline int zoomed(long long v, long long z) {
    return static_cast<int>(
        std::clamp(v * z / KV_ZOOM_ONE, static_cast<long long>(INT_MIN / 2), static_cast<long long>(INT_MAX / 2)));
}

// Runs.
size_t splitAt(Engine* e, int pos);
void mergeRuns(Engine* e);
void applyMasked(Run& run, const TextAttrs* a, unsigned mask);
const Run& runAt(Engine* e, int pos);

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

// Fonts and measures (textmetrics.cpp).
// std::lround, exactly (halves away from zero), without the library call: layout rounds every
// character's end. The fraction x - trunc(x) is exact for any double a long long holds.
inline long long roundAway(double x) {
    if (!(x < 9.0e15 && x > -9.0e15)) return std::lround(x);
    const long long t = static_cast<long long>(x);
    const double frac = x - static_cast<double>(t);
    return frac >= 0.5 ? t + 1 : frac <= -0.5 ? t - 1 : t;
}
double unitsPerPxX();
double unitsPerPxY();
const kvs::TextFont& fontOf(TextEdit* r, const Run& run);
// A character's advance in 64ths of a pixel (kvs::kTextSubPx).
int charPx(const kvs::TextFont& f, unsigned short c);
// The library's bullet test, when the library is loaded.
KvtNeedBulletFn needBulletFn();
// The field transform with a run's own angle and shear: cos, sin, shear.
void turn(Engine* e, const Run& run, double* c, double* s, double* sh);
void mapPt(double c, double s, double sh, double x, double y, double* ox, double* oy);
// The box (window units from the position) of the characters [from, to) as laid out.
void boundsOf(TextEdit* r, int from, int to, KvtRect* rect);

// The record's cursor no longer shown (textdraw.cpp), as the record is released.
void hideCursor(Engine* e);

// Layout (textlayout.cpp): the lines and the layout table, if the text changed since.
void layout(TextEdit* r);

}  // namespace kvs::te

#endif
