// Counts, marks and conversions between page units and the window's viewport.
#include "core/counts.h"

#include <cstdio>
#include <cstring>

#include "chart/chart.h"
#include "core/children.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/printset.h"
#include "core/status.h"
#include "core/things.h"
#include "core/transform.h"
#include "edit/edit.h"
#include "kv/texts.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// A zoom the arithmetic can divide by: a context never holds 0, but a record read from
// elsewhere might.
double zoomOf(int z) {
    return z > 0 ? z : 1000.0;
}

GroupData* groupOf(thing* t) {
    return t && t->type == GROUP ? static_cast<GroupData*>(t->data) : nullptr;
}

thing* contentOf(thing* t) {
    if (t && t->type == PLACEHOLDER && t->data) {
        PlaceholderData* p = static_cast<PlaceholderData*>(t->data);
        if (p->content) return p->content;
    }
    return t;
}

// Calls fn on every non-null top-level thing of the current thing list.
template <typename F>
void eachTop(GFX* gfx, F fn) {
    GroupData* g = groupOf(gfx->rootGroup);
    if (!g || !g->items) return;
    for (int i = 0; i < g->nitems; ++i)
        if (g->items[i]) fn(g->items[i]);
}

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
        if (o + 1 < size) out[o++] = c;
    };
    for (const char* p = fmt ? fmt : ""; *p; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            put('%');
            ++p;
        } else if (p[0] == '%' && p[1] == 'd' && used < n) {
            char num[16];
            std::snprintf(num, sizeof num, "%d", vals[used++]);
            for (char* c = num; *c; ++c) put(*c);
            ++p;
        } else {
            put(*p);
        }
    }
    out[o] = 0;
}

void vectToVp(GFX* gfx, GRect* r, int) {
    r->x0 = grPageToWinX(gfx, r->x0);
    r->x1 = grPageToWinX(gfx, r->x1);
    r->y0 = grPageToWinY(gfx, r->y0);
    r->y1 = grPageToWinY(gfx, r->y1);
}

void vectToWin(GFX* gfx, GRect* r) {
    r->x0 = grWinToPageX(gfx, r->x0);
    r->x1 = grWinToPageX(gfx, r->x1);
    r->y0 = grWinToPageY(gfx, r->y0);
    r->y1 = grWinToPageY(gfx, r->y1);
}

int grPageToWinX(GFX* gfx, int x) {
    return grTrunc32((static_cast<double>(x) - gfx->scrollX) * (zoomOf(gfx->zoomX) / 1000) + gfx->winRect.x0);
}
int grPageToWinY(GFX* gfx, int y) {
    return grTrunc32((static_cast<double>(y) - gfx->scrollY) * (zoomOf(gfx->zoomY) / 1000) + gfx->winRect.y0);
}
int grWinToPageX(GFX* gfx, int x) {
    return grTrunc32((static_cast<double>(x) - gfx->winRect.x0) * (1000 / zoomOf(gfx->zoomX)) + gfx->scrollX);
}
int grWinToPageY(GFX* gfx, int y) {
    return grTrunc32((static_cast<double>(y) - gfx->winRect.y0) * (1000 / zoomOf(gfx->zoomY)) + gfx->scrollY);
}

int getSizeOfGEPage(GFX* gfx, GRect* out, int pageIndex, int noCharts) {
    GRect D{}, E{};
    int first = 1;
    if (gfx->docKind == DOC_PRESENTATION || gfx->tmpl) {
        first = 0;
        const PrintInfo* p = grGetPrint(gfx);
        D = GRect{p->pageLeft + p->leftMargin, p->pageTop + p->topMargin,
                  p->pageLeft + p->pageWidth - 1 - p->rightMargin,
                  p->pageTop + p->pageHeight - 1 - p->bottomMargin};
        E = D;
    }
    GroupData* g = groupOf(grGetThinglist(gfx, pageIndex));
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (!t || tHidden(gfx, t)) continue;
        t = contentOf(t);
        unionExtents(gfx, t, &D, &E, first);
        first = 0;
        GRect c;
        if (!noCharts && t->chart && grGetChartExtent(gfx, t->chart, &c)) unionVector(gfx, &D, &c, &D);
    }
    if (first) {
        *out = GRect{gfx->pageOriginX, gfx->pageOriginY, gfx->pageOriginX + 1, gfx->pageOriginY + 1};
        return 1;
    }
    unionVector(gfx, &D, &E, out);
    return 0;
}

int getSizeOfGE(GFX* gfx, GRect* out) {
    return getSizeOfGEPage(gfx, out, gfx->curPage, 0);
}

void sizeOfGE(GFX* gfx, GRect* out) {
    *out = gfx->docExtent;
}

int countAll(GFX* gfx, int* hasParts) {
    GroupData* g = groupOf(gfx->rootGroup);
    if (hasParts) *hasParts = gfx->nparts > 0 ? 1 : 0;
    return g ? g->nitems : 0;
}

int countInLayer(GFX* gfx, int layer) {
    int n = 0;
    eachTop(gfx, [&](thing* t) { n += t->layer == layer; });
    return n;
}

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
    if (!n) return;
    char fmt[1025] = "", text[1100];
    StrGet(n == 1 ? id1 : id2, fmt);
    int v = n;
    grFormatInts(text, sizeof text, fmt, &v, 1);
    textMsg(gfx, text);
    if (beep) doBeep(gfx);
}

void markSub(GFX* gfx, int on) {
    on = on ? 1 : 0;
    eachTop(gfx, [&](thing* t) {
        if (tNotSelectable(gfx, t)) return;
        int marked = (t->flags & MARKED) ? 1 : 0;
        if (marked != on)
            markPart(gfx, t, 1, 1);
        else if (on)
            t->flags |= SUBMARKED;
        else
            t->flags &= ~SUBMARKED;
    });
}

void clearFlags(GFX* gfx, thing* t) {
    if (!t) return;
    geForEachChild(t, CHILDREN_GROUP | CHILDREN_PLACEHOLDER, [&](thing* c) { clearFlags(gfx, c); });
    t->flags = 0;
}

void clearGhosts(GFX* gfx, thing* t) {
    if (!t) return;
    geForEachChild(t, CHILDREN_GROUP | CHILDREN_PLACEHOLDER, [&](thing* c) { clearGhosts(gfx, c); });
    if (t->flags & GHOST) {
        t->flags &= ~GHOST;
        hidePart(gfx, t, 0);
        drawPart(gfx, t, 0);
    }
}

void resizeGroup(GFX* gfx, thing* t) {
    GroupData* g = groupOf(t);
    if (!g) return;
    if (g->nitems <= 0) {
        gfree(gfx, g->items);
        g->items = nullptr;
        g->nitems = 0;
        return;
    }
    void* p = regloc(gfx, g->items, static_cast<size_t>(g->nitems) * sizeof(thing*));
    if (p) g->items = static_cast<thing**>(p);
}

thing* udoThing(GFX* gfx) {
    int i = gfx->tool - 14;
    if (i < 0 || i >= gfx->nparts || !gfx->parts) return nullptr;
    return gfx->parts[i].thing;
}

char* udoInfo(GFX* gfx, int* flag) {
    if (flag) *flag = 0;
    int i = gfx->toolArg - 14;
    if (gfx->toolArg < 14 || i >= gfx->nparts || !gfx->parts) return nullptr;
    const part& p = gfx->parts[i];
    int len = p.nameLength > 0 && p.name ? p.nameLength : 0;
    char* s = static_cast<char*>(gloc(gfx, static_cast<size_t>(len) + 1));
    if (!s) return nullptr;
    for (int k = 0; k < len; ++k) s[k] = static_cast<char>(p.name[k] & 0xff);
    s[len] = 0;
    if (flag) *flag = p.thing && (p.thing->flags & BGOBJ) ? 1 : 0;
    return s;
}

GE_EXPORT void badAssert(void) {}

short gcd(GFX*, short a, short b) {
    // Repeated subtraction never ends on a zero or negative value: those take the remainder
    // form on their magnitudes.
    if (a <= 0 || b <= 0) {
        int x = a < 0 ? -a : a, y = b < 0 ? -b : b;
        while (y) {
            int r = x % y;
            x = y;
            y = r;
        }
        return static_cast<short>(x);
    }
    while (a != b) {
        if (a < b) {
            short t = a;
            a = b;
            b = t;
        }
        a = static_cast<short>(a - b);
    }
    return a;
}

void convert_to_lower(GFX*, char* s) {
    for (; s && *s; ++s)
        if (*s >= 'A' && *s <= 'Z') *s = static_cast<char>(*s - 'A' + 'a');
}

int is_of_type(GFX*, int code, thing* t) {
    if (!t) return 0;
    auto firstPathCurved = [&] { return t->npaths > 0 && t->paths && t->paths[0].nctl > 0; };
    const RectData* r = t->type == RECT ? static_cast<const RectData*>(t->data) : nullptr;
    const EllData* e = t->type == ELL ? static_cast<const EllData*>(t->data) : nullptr;
    const ImageData* im = t->type == IMAGE ? static_cast<const ImageData*>(t->data) : nullptr;
    switch (code) {
        case 1:
            return t->type == TEXTBOX && t->npaths == 0;
        case 2:
            return t->type == LINE;
        case 3:
            return t->type == POLY && !firstPathCurved();
        case 4:
            return r && r->xRad == 0 && r->yRad == 0;
        case 5:
            return e && e->sides == 0;
        case 6:
            return t->type == STROKE;
        case 7:
            return im && im->depth == 1;
        case 8:
            return r && (r->xRad != 0 || r->yRad != 0);
        case 9:
            return e && e->sides != 0;
        case 10:
            return t->type == POLY && firstPathCurved();
        case 11:
            return im && im->depth > 1;
        case 13:
            return t->type == TEXTBOX && t->npaths > 0;
        case 14:
            return t->type == GROUP;
        case 15:
            return t->type == PLACEHOLDER;
        default:
            return 0;
    }
}
