// Insets and placeholders: another application's object, a miniature of a page, the outline
// view's page and segment markers and collapse boxes, and the empty placeholder's prompt and
// frame, drawn (mode 0) and moved or resized (mode 1).
#include <stdint.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "core/extents.h"
#include "core/memory.h"
#include "core/stateguards.h"
#include "core/things.h"
#include "core/transform.h"
#include "kv/drawing.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

int insetKind(const InsetData* d) {
    return (d->iflags >> 6) & 0x7;
}

// The closed five-point path of a rectangle, mapped into subpath 0 of the buffer.
void mapRect(GFX* gfx, thing* t, const GRect& r, int mode) {
    GPoint pts[5] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}, {r.x0, r.y0}};
    Path path{5, 0, pts, nullptr};
    subScalePoly(gfx, 1, &path, mode, gfx->shadowOn);
    if (t->clip) subScaleClipMask(gfx, t->clip, mode);
}

// The bounding box of at most five points of buffer subpath 0; false when it has none.
bool bufferBox(GFX* gfx, GRect* box) {
    *box = GRect{0, 0, 0, 0};
    if (gfx->pathUsed < 1 || !gfx->scratchPath) return false;
    Path& p = gfx->scratchPath[0].path;
    if (p.npts < 1 || !p.pts) return false;
    if (p.npts > 5) p.npts = 5;
    GRect b{p.pts[0].x, p.pts[0].y, p.pts[0].x, p.pts[0].y};
    for (int i = 1; i < p.npts; ++i) {
        if (p.pts[i].x < b.x0)
            b.x0 = p.pts[i].x;
        else if (p.pts[i].x > b.x1)
            b.x1 = p.pts[i].x;
        if (p.pts[i].y < b.y0)
            b.y0 = p.pts[i].y;
        else if (p.pts[i].y > b.y1)
            b.y1 = p.pts[i].y;
    }
    *box = b;
    return true;
}

void outline(GFX* gfx) {
    gsetSysAttrs(gfx);
    gLine(gfx, 0, 0, 0, 2);
}

// The ghost of an outline marker: a line at the rectangle's top from the window's left to right.
void markerGhost(GFX* gfx, int right) {
    if (gfx->pathUsed < 1 || !gfx->scratchPath) return;
    Path& p = gfx->scratchPath[0].path;
    if (p.npts < 2) return;
    p.pts[0].x = gfx->winRect.x0;
    p.pts[1].x = right;
    p.pts[1].y = p.pts[0].y;
    p.npts = 2;
    outline(gfx);
}

// The page of an outline segment, or -1 when there is none in range.
int segmentPage(GFX* gfx, int seg) {
    const Template* tm = gfx->tmpl;
    if (!tm || !tm->outline.segs || seg < 0 || seg >= tm->outline.nsegs) return -1;
    const int pg = tm->outline.segs[seg].page;
    return pg >= 0 && pg < gfx->pageCount ? pg : -1;
}

// The page record at index, or null when the index is out of the context's pages.
const page* pageAt(GFX* gfx, int index) {
    return gfx->pages && index >= 0 && index < gfx->pageCount ? &gfx->pages[index] : nullptr;
}

void fill(GFX* gfx, int op, int x0, int y0, int x1, int y1, int ox, int oy, int pattern = 0) {
    const GRect r{x0, y0, x1, y1};
    geFillArea(gfx, op, &r, pattern, ox, oy);
}

// Shows a text record made for the drawing and releases it.
void showText(GFX* gfx, TextEdit* te, bool prompt) {
    if (!te) return;
    if (prompt) te->flags |= 0x8 | 0x10;
    geDispTx(gfx, te);
    dkvtext(te);
    gfree(gfx, te);
}

// Maps a placeholder's drawn rectangle r. Mode 1 commits the mapped box as the placeholder's
// rectangle; a ghost draws the outline. True when that was all: the drawing was committed or
// echoed, or nothing was mapped.
bool mapPlaceholder(GFX* gfx, thing* t, const GRect& r, uint32_t flags, int mode) {
    mapRect(gfx, t, r, mode);
    GRect box;
    if (!bufferBox(gfx, &box)) return true;
    if (mode == 1) {
        static_cast<PlaceholderData*>(t->data)->prect = box;
        gResetCounter(gfx);
        calcExtents(gfx, t);
        return true;
    }
    if (flags & GHOST) {
        gsetSysAttrs(gfx);
        gRect(gfx, gfx->scratchPath[0].path.pts, 0, 0);
        return true;
    }
    return false;
}

// The slide image of the page: cleared, drawn straight into the window in the slide view from
// the printed page's origin, scaled to fit, with a frame.
void drawSlideImage(GFX* gfx, int x0, int y0, int x1, int y1, int pageIndex) {
    const PrintInfo& pi = gfx->print;
    gfx->viewMode = VIEW_SLIDES;
    gfx->pageOriginX = pi.pageLeft + pi.leftMargin;
    gfx->pageOriginY = pi.pageTop + pi.topMargin;
    InsetInfoRecord info{};
    info.options = (ISM_SCALE_TO_FIT << KV_IO_SCALE_SHIFT) | (1u << KV_IO_BORDER_SHIFT) | KV_IO_CLEAR |
                   KV_IO_DIRECT_RENDER;
    const int32_t w = grClamp32(static_cast<int64_t>(x1) - x0 + 1),
                  h = grClamp32(static_cast<int64_t>(y1) - y0 + 1);
    info.destX = info.clipX = x0;
    info.destY = info.clipY = y0;
    info.destW = info.clipW = w;
    info.destH = info.clipH = h;
    info.xZoom = info.yZoom = GE_ZOOM_ONE;
    InsetSource source{};
    source.page = pageIndex + 1;
    source.width = pi.pageWidth - pi.leftMargin - pi.rightMargin;
    source.height = pi.pageHeight - pi.topMargin - pi.bottomMargin;
    InsetObjectInfo object{};
    object.graphic = gfx;
    object.source = &source;
    GERenderInset(gfx, gfx->shell, &info, &object, nullptr);
}

}  // namespace

void scaleSelfInset(GFX* gfx, int x0, int y0, int x1, int y1, int pageIndex) {
    if (TmAmSE == 0 && !gfx->shell) return;
    {
        // The slide's view and origin for the image only: the page number is placed in the
        // view drawn.
        const FieldGuard view(gfx->viewMode);
        const PlacementGuard origin(gfx);
        drawSlideImage(gfx, x0, y0, x1, y1, pageIndex);
    }
    showText(gfx, tCreateOutlinePageNumber(gfx, pageIndex, x1, y1), false);
}

namespace {

// The slide image of a page drawn with the master record in the slide view, and its view as
// it was after.
void scaleSlideInset(GFX* gfx, const GRect& box, int pageIndex) {
    std::optional<FieldGuard<int32_t>> view;
    if (Template* tm = gfx->tmpl) {
        view.emplace(tm->view);
        tm->view = VIEW_SLIDES;
    }
    scaleSelfInset(gfx, box.x0, box.y0, box.x1, box.y1, pageIndex);
}

}  // namespace

void scaleOutlinePageNumber(GFX* gfx, int, int, int x1, int y1, int pageIndex) {
    showText(gfx, tCreateOutlinePageNumber(gfx, pageIndex, x1, y1), false);
}

void scaleSelfInset2(GFX* gfx, int x0, int y0, int x1, int y1, int pageIndex) {
    scaleOutlinePageNumber(gfx, x0, y0, x1, y1, pageIndex);
    const int t = (y1 - y0 + 1) / 14;
    fill(gfx, 15, x0, y0, x1, y1, x0, y0);
    fill(gfx, 0, x0 + t, y0 + t, x1 - t, y1 - t, x0, y0);
    const int mx = (x1 - x0 + 1) / 9, my = (y1 - y0 + 1) / 9;
    const int ix0 = x0 + mx, iy0 = y0 + my, ix1 = x1 - mx, iy1 = y1 - my;
    const int W = ix1 - ix0 + 1, H = iy1 - iy0 + 1;
    const int R = (H - 2 * my) / 3, K = (W - mx) / 2;
    const int row2 = iy0 + R + my, row3 = iy0 + 2 * (R + my);
    const int lx0 = ix0, lx1 = ix0 + K, rx0 = ix0 + K + mx, rx1 = ix0 + 2 * K + mx;
    const page* pg = pageAt(gfx, pageIndex);
    const int layout = pg ? pg->layout : 1;
    if (layout == 9) return;
    auto block = [&](int a, int b, int top, int height) {
        fill(gfx, 15, a, top, b, top + height - 1, ix0, iy0, 5);
    };
    const int tall = R + my + R;
    block(ix0, ix1, iy0, R);  // the title bar
    switch (layout) {
        case 0:
            block(ix0, ix1, row2, R);
            break;
        case 2:
            block(lx0, lx1, row2, tall);
            block(rx0, rx1, row2, tall);
            break;
        case 3:
            block(ix0, ix1, row2, R);
            block(ix0, ix1, row3, R);
            break;
        case 4:
            block(lx0, lx1, row2, R);
            block(lx0, lx1, row3, R);
            block(rx0, rx1, row2, tall);
            break;
        case 5:
            block(lx0, lx1, row2, tall);
            block(rx0, rx1, row2, R);
            block(rx0, rx1, row3, R);
            break;
        case 6:
            block(lx0, lx1, row2, R);
            block(rx0, rx1, row2, R);
            block(ix0, ix1, row3, R);
            break;
        case 7:
            block(ix0, ix1, row2, R);
            block(lx0, lx1, row3, R);
            block(rx0, rx1, row3, R);
            break;
        case 8:
            block(lx0, lx1, row2, R);
            block(lx0, lx1, row3, R);
            block(rx0, rx1, row2, R);
            block(rx0, rx1, row3, R);
            break;
        default:
            block(ix0, ix1, row2, tall);
            break;  // 1 and every value above 9
    }
}

void scaleSelfInset3(GFX* gfx, int x0, int y0, int x1, int y1, int) {
    const int t = (y1 - y0 + 1) / 4;
    fill(gfx, 15, x0, y0, x1, y1, x0, y0);
    fill(gfx, 0, x0 + t, y0 + t, x1 - t, y1 - t, x0, y0);
}

void scaleOutlineControl(GFX* gfx, int x0, int y0, int x1, int y1, int pageIndex) {
    const int W = x1 - x0 + 1, H = y1 - y0 + 1;
    const int mx = W / 20, my = H / 20;
    const int sx = (W - 2 * mx) / 3, sy = (H - 2 * my) / 3;
    const int X0 = x0 + mx, Y0 = y0 + my;
    fill(gfx, 15, X0, Y0 + sy, X0 + 3 * sx, Y0 + 2 * sy, x0, y0);
    const page* pg = pageAt(gfx, pageIndex);
    const bool collapsed = pg && (pg->flags & 0x10);
    if (collapsed) fill(gfx, 15, X0 + sx, Y0, X0 + 2 * sx, Y0 + 3 * sy, x0, y0);
}

void scaleInset(GFX* gfx, thing* t, uint32_t flags, int mode) {
    auto* d = static_cast<InsetData*>(t->data);
    if (!d) return;
    const int kind = insetKind(d);
    if (kind == 6) gfx->drawFlags &= ~(DF_SCALE_Y | DF_SCALE_X | 0x1u | DF_SHEAR);
    if (kind == 5) gfx->drawFlags &= ~(0x1u | DF_SHEAR);
    mapRect(gfx, t, d->rect, mode);
    GRect box;
    const bool any = bufferBox(gfx, &box);
    if (mode == 1) {
        if (kind != 3 && kind != 6 && any) d->rect = box;
        if (any) gResetCounter(gfx);
        calcExtents(gfx, t);
        return;
    }
    const bool ghost = (flags & GHOST) != 0;
    switch (kind) {
        case 1:
        case 2:
            if (ghost) {
                outline(gfx);
            } else {
                gResetCounter(gfx);
                GERenderOtherInset(gfx, box.x0, box.y0, box.x1, box.y1, d);
            }
            break;
        case 3:
            if (ghost || d->index < 0 || d->index >= gfx->pageCount) {
                outline(gfx);
            } else {
                gResetCounter(gfx);
                scaleSlideInset(gfx, box, d->index);
            }
            break;
        case 4:
        case 5:
        case 6: {
            if (ghost && kind != 6) {
                markerGhost(gfx, kind == 4 ? gfx->winRect.x1 : gfx->winRect.x1 / 8);
                break;
            }
            const int pg = segmentPage(gfx, d->index);
            if (pg < 0) {
                outline(gfx);
                break;
            }
            gResetCounter(gfx);
            if (kind == 4)
                scaleSelfInset2(gfx, box.x0, box.y0, box.x1, box.y1, pg);
            else if (kind == 5)
                scaleSelfInset3(gfx, box.x0, box.y0, box.x1, box.y1, pg);
            else
                scaleOutlineControl(gfx, box.x0, box.y0, box.x1, box.y1, pg);
            break;
        }
        default:
            outline(gfx);
            break;
    }
}

void scaleTemplate(GFX* gfx, thing* t, uint32_t flags, int mode) {
    if (gfx->docKind != DOC_PRESENTATION) return;
    auto* d = static_cast<PlaceholderData*>(t->data);
    if (!d) return;
    GRect r = d->prect;
    if (d->kind == 5 || d->kind == 10) {
        const PrintInfo& pi = gfx->print;
        const double pw = static_cast<double>(pi.pageWidth) - pi.leftMargin - pi.rightMargin;
        const double ph = static_cast<double>(pi.pageHeight) - pi.topMargin - pi.bottomMargin;
        const double rw = static_cast<double>(r.x1) - r.x0 + 1, rh = static_cast<double>(r.y1) - r.y0 + 1;
        const double s = std::max(pw / rw, ph / rh);
        if (s > 0) {
            const int fw = grTrunc32(pw / s), fh = grTrunc32(ph / s);
            const int ox = grTrunc32((rw - fw) / 2), oy = grTrunc32((rh - fh) / 2);
            r = GRect{r.x0 + ox, r.y0 + oy, r.x0 + ox + fw, r.y0 + oy + fh};
        }
    }
    if (mapPlaceholder(gfx, t, r, flags, mode)) return;
    const GPoint* P = gfx->scratchPath[0].path.pts;
    if (d->kind == 5 || d->kind == 10) {
        const GRect b{std::min(P[0].x, P[2].x), std::min(P[0].y, P[2].y), std::max(P[0].x, P[2].x),
                      std::max(P[0].y, P[2].y)};
        gResetCounter(gfx);
        Template* tm = gfx->tmpl;
        if (d->kind == 5) {
            scaleSlideInset(gfx, b, gfx->curPage);
            return;
        }
        if (!tm) return;
        // The slide master shown as the one page for the image, the document's pages after.
        const FieldGuard view(tm->view);
        const PageSetGuard pages(gfx);
        tm->view = VIEW_SLIDE_MASTER;
        gfx->pageCount = 1;
        gfx->curPage = gfx->nextPage = 0;
        gfx->pages = &tm->slideMaster;
        gfx->pageList = nullptr;
        scaleSelfInset(gfx, b.x0, b.y0, b.x1, b.y1, 0);
        return;
    }
    showText(gfx, tCreateTemplateTx(gfx, t, &t->box), true);
    Attr a = t->attr;
    const ColorScheme* scheme = gfx->tmpl ? &gfx->tmpl->slideMaster.scheme : nullptr;
    a.lineFillFg = scheme ? scheme->slots[4] : a.lineFillFg;
    a.lineFillBg = scheme ? scheme->slots[5] : a.lineFillBg;
    a.lineStyle = 1;
    a.firstSymbol = a.finalSymbol = a.joinSymbol = 0;
    a.fillIndex = a.fillStyle = 0;
    gsetAttrs(gfx, &a, (a.mask1 >> 19) & 1, a.styleIndex);
    if (gfx->pathUsed >= 1 && gfx->scratchPath[0].path.npts >= 5)
        gRect(gfx, gfx->scratchPath[0].path.pts, 0, 0);
}

// The shadow of an empty placeholder: its own rectangle whatever its kind, and only the prompt,
// without the frame and without a page image.
void scaleTemplateShadow(GFX* gfx, thing* t, uint32_t flags, int mode) {
    if (!t || t->type != PLACEHOLDER || !t->data || gfx->docKind != DOC_PRESENTATION) return;
    if (mapPlaceholder(gfx, t, static_cast<PlaceholderData*>(t->data)->prect, flags, mode)) return;
    // Nothing draws the mapped rectangle, so it must not stay for the next thing's path.
    gResetCounter(gfx);
    showText(gfx, tCreateTemplateTx(gfx, t, &t->box), true);
}
