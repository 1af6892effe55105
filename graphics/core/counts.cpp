// Counts of the current thing list's things, and the status-line texts that report a count or
// refuse a command when nothing is marked. The extent of a page's contents is pageextent.cpp.
#include "core/counts.h"

#include <charconv>
#include <cstring>

#include "core/children.h"
#include "core/groups.h"
#include "core/layers.h"
#include "core/pathattr.h"
#include "core/redrawlist.h"
#include "core/status.h"
#include "kv/texts.h"
#include "msgids.h"

namespace {

// size is that of the whole buffer, not the room left, and out must already hold a terminated
// string. Text that does not fit is cut: with size 256 and 250 characters present, 5 more are
// taken. A null text adds nothing.
void appendText(char* out, size_t size, const char* text) {
    if (!text) return;
    size_t n = std::strlen(out);
    if (n + 1 >= size) return;
    std::strncat(out, text, size - n - 1);
}

}  // namespace

void grFormatInts(char* out, size_t size, const char* fmt, const int* vals, int n) {
    if (!out || !size) return;
    size_t o = 0;
    int used = 0;
    auto put = [&](char c) {
        // Characters past the end are dropped, so o stays at most size - 1 and the terminator
        // below has its place.
        if (o + 1 < size) out[o++] = c;
    };
    for (const char* p = fmt ? fmt : ""; *p; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            put('%');
            ++p;
        } else if (p[0] == '%' && p[1] == 'd' && used < n) {
            // The text of "%d", without a printf per number: the status line is written at
            // every page redraw.
            char num[16];
            // to_chars writes no terminator, so r.ptr marks the end. The longest 32-bit value,
            // -2147483648, takes 11 of the 16 characters.
            const auto r = std::to_chars(num, num + sizeof num, vals[used++]);
            for (const char* c = num; c != r.ptr; ++c) put(*c);
            ++p;
        } else {
            put(*p);
        }
    }
    out[o] = 0;
}

int countAll(GFX* gfx, int* hasParts) {
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    if (hasParts) *hasParts = gfx->nparts > 0 ? 1 : 0;
    return g ? g->nitems : 0;
}

int countInLayer(GFX* gfx, int layer) {
    int n = 0;
    eachTop(gfx, [&](thing* t) { n += t->layer == layer; });
    return n;
}

// 0 stands for no single answer: nothing or several things marked, or the one marked thing hidden
// or not at the top level.
int objKind(GFX* gfx) {
    if (gfx->markCount != 1) return 0;
    int kind = 0;
    eachTop(gfx, [&](thing* t) {
        if (!kind && (t->flags & MARKED) && !tHidden(gfx, t)) kind = t->type;
    });
    return kind;
}

int numOfTypeMarked(GFX* gfx, int type) {
    int n = 0;
    eachTop(gfx, [&](thing* t) { n += t->type == type && (t->flags & MARKED) && !tNotSelectable(gfx, t); });
    return n;
}

int countHidden(GFX* gfx) {
    int hidden = 0;
    eachTop(gfx, [&](thing* t) { hidden += tHidden(gfx, t) ? 1 : 0; });
    char text[256];
    // zoomX counts tenths of a percent: 1255 is split into 125 and 5 and shows as 125.5%.
    int zoom[2] = {gfx->zoomX / 10, gfx->zoomX % 10};
    grFormatInts(text, sizeof text, XLT2("Percentage magnification", "?t%d.%d%% zoom"), zoom, 2);
    char tail[128];
    if (hidden == 0)
        std::strcpy(tail, ".");
    else if (hidden == 1)
        grFormatInts(tail, sizeof tail, XLT(": 1 hidden object."), nullptr, 0);
    else
        grFormatInts(tail, sizeof tail, XLT(": %d hidden objects."), &hidden, 1);
    appendText(text, sizeof text, tail);
    textMsg(gfx, text);
    return hidden;
}

int noObjs(GFX* gfx, short id) {
    if (gfx->markCount > 0) return 0;
    // The quiet id still returns 1, so the caller stops, but nothing is shown and no beep sounds.
    if (id != GE_MSG_NOTHING_MARKED_QUIET) {
        // Two catalogue texts of up to 1024 characters each: the buffer holds both.
        char a[1025] = "", b[1025] = "", text[2050] = "";
        if (id) StrGet(id, a);
        StrGet(GE_MSG_NOTHING_MARKED, b);
        appendText(text, sizeof text, a);
        appendText(text, sizeof text, b);
        textMsg(gfx, text);
        doBeep(gfx);
    }
    return 1;
}

void objStat(GFX* gfx, short n, short id1, short id2, int beep) {
    // A count of 0 leaves the status line as it was and gives no beep, even with beep set.
    if (!n) return;
    char fmt[1025] = "", text[1100];
    StrGet(n == 1 ? id1 : id2, fmt);
    int v = n;
    grFormatInts(text, sizeof text, fmt, &v, 1);
    textMsg(gfx, text);
    if (beep) doBeep(gfx);
}
