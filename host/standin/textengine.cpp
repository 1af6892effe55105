// Stand-in text engine. Metrics are fixed so that tests can compute what they expect:
// positions are kept as given, and a bounder measured at zoom z (per mille) is taken back to
// zoom 1000 by scaling each of its four values by 1000 / z, truncated toward zero.
#include "kv/textengine.h"

#include <cstdlib>
#include <cstring>

extern "C" {

const char kvDefaultSerifFont[] = "Times";
const char kvDefaultSansSerifFont[] = "Helvetica";
const char kvDefaultMonospaceFont[] = "Courier";

void dkvtext(TextEdit* r) {
    if (!r) return;
    // The stand-in engine allocates nothing of its own for a record yet.
    r->engine = nullptr;
    r->layout = nullptr;
}

void freeErrString(char* text) {
    std::free(text);
}

void setPos(TextEdit* r, KvtPoint* pt) {
    if (!r || !pt) return;
    r->posX = pt->x;
    r->posY = pt->y;
}

void kvtGetPos(TextEdit* r, KvtPoint* pt) {
    if (!r || !pt) return;
    pt->x = r->posX;
    pt->y = r->posY;
}

void kvtSetZoom(TextEdit* r, int zx, int zy) {
    if (!r) return;
    r->zoomX = zx;
    r->zoomY = zy;
}

void kvtGetZoom(TextEdit* r, int* zx, int* zy) {
    if (!r) return;
    if (zx) *zx = r->zoomX > 0 ? r->zoomX : 1000;
    if (zy) *zy = r->zoomY > 0 ? r->zoomY : 1000;
}

void kvtZoomBounder(TextEdit* r, KvtRect* rect) {
    if (!r || !rect) return;
    const long long zx = r->zoomX > 0 ? r->zoomX : 1000;
    const long long zy = r->zoomY > 0 ? r->zoomY : 1000;
    rect->x = static_cast<int>(rect->x * 1000LL / zx);
    rect->w = static_cast<int>(rect->w * 1000LL / zx);
    rect->y = static_cast<int>(rect->y * 1000LL / zy);
    rect->h = static_cast<int>(rect->h * 1000LL / zy);
}

}  // extern "C"
