// Strings drawn on scratch text records (labels of the rendering layer, bullets), the display of
// a record in the context's window, and the rectangle a text box's text occupies.
#include <cmath>
#include <cstring>
#include <vector>

#include "core/pathattr.h"
#include "kv/drawing.h"
#include "pages/hdrftrtext.h"
#include "pages/textthings.h"
#include "render/render.h"

int geDispTx(GFX* gfx, TextEdit* te) {
    if (!gfx || !te || (!TmAmSE && !gfx->shell)) return 0;
    // The inset rendering rectangle is the inset code's; until it sets one the clip rectangle
    // bounds the display.
    const GRect& c = gfx->clipRect;
    KvtRect r{c.x0, c.y0, std::abs(c.x1 - c.x0 + 1), std::abs(c.y1 - c.y0 + 1)};
    if (char* err = dispTx(gfx->shell, te, &r)) postSysErr(gfx, err);
    return 0;
}

char* geCreateTxt(GFX* gfx, const int* pt, const uint16_t* chars, int count, const Attr* a, TextEdit* te,
                  int fgPixel) {
    std::memset(te, 0, sizeof *te);
    geApplyTextDefAttrs(gfx, const_cast<Attr*>(a), te, 0);
    insChars(te, chars, 0, count);
    geApplyAttrSubAttrs(gfx, a, te, 0, count, 0, fgPixel);
    KvtRect b{0, 0, 0, 0};
    if (char* err = geGetTextBounder(te, 0, -1, &b)) {
        freeErrString(err);
        b.x = b.y = 0;
    }
    // The string's right edge lies 20 units left of the point, its top at the point.
    KvtPoint p{static_cast<int>(int64_t{pt[0]} - b.x - b.w - 20), static_cast<int>(int64_t{pt[1]} - b.y)};
    setPos(te, &p);
    kvtSetAlignment(te, a->hAlign);
    char* err = constructForPrint(te);
    if (err) dkvtext(te);
    return err;
}

void geDrawString(GFX* gfx, const int* pt, const uint16_t* chars, int count, const Attr* a, int fgPixel) {
    if (!gfx || !pt || !a || !chars || count <= 0) return;
    TextEdit te;
    if (char* err = geCreateTxt(gfx, pt, chars, count, a, &te, fgPixel)) {
        postSysErr(gfx, err);
        return;
    }
    geDispTx(gfx, &te);
    dkvtext(&te);
}

void geDrawString(GFX* gfx, const int* pt, const char* text, int length, const Attr* a, int fgPixel) {
    if (!text || length <= 0) return;
    std::vector<uint16_t> w(static_cast<size_t>(length) + 1);
    gStrToTXStr(text, w.data(), length);
    geDrawString(gfx, pt, w.data(), length, a, fgPixel);
}

void tGetTextRect(GFX* gfx, thing* box, GRect* rect) {
    if (!gfx || !box || !rect) return;
    TextEdit te;
    tInitTextEdit(gfx, box, &te, 1, 0);
    int w = 0, h = 0;
    if (char* err = constructForPrint(&te))
        freeErrString(err);
    else
        kvtGetSize(&te, &w, &h);
    dkvtext(&te);
    const auto* d = tData<TextBoxData>(box);
    const double ox = d ? d->offx : 0, oy = d ? d->offy : 0;
    const double zx = gfx->zoomX > 0 ? gfx->zoomX : GE_ZOOM_ONE,
                 zy = gfx->zoomY > 0 ? gfx->zoomY : GE_ZOOM_ONE;
    rect->x0 = box->box.x0;
    rect->y0 = box->box.y0;
    rect->x1 = static_cast<int>(box->box.x0 + ox + w * double{GE_ZOOM_ONE} / zx);
    rect->y1 = static_cast<int>(box->box.y0 + oy + h * double{GE_ZOOM_ONE} / zy);
}

void geInstallTextDrawRows() {
    geTextDrawRows.drawString = geDrawString;
    geTextDrawRows.drawHdrFtr = drawPageHdrFtr;
}
