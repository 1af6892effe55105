// Printing: a request opens the host's print stream on a temporary file, puts the context into
// its printing state, draws each sheet through the ordinary rendering (tile by tile for pages
// larger than the paper) and hands the finished file to the host's job finisher.
#include "pages/printing.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/children.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/printset.h"
#include "core/stateguards.h"
#include "core/status.h"
#include "core/textedit.h"
#include "core/things.h"
#include "edit/edit.h"
#include "kv/mailhost.h"
#include "kv/print.h"
#include "kv/textoutline.h"
#include "kv/texts.h"
#include "kv/toolkit.h"
#include "pages/hdrftrtext.h"
#include "pages/layers.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// The flag words' bits the print job sets, by what they mean here.
enum : uint32_t {
    PA_BOUNDERS = MF_SHADOWS,              // A 0x400000: text-box frames shown
    PA_DEFER = MF_DEFER_REDRAW,            // A 0x800: drawing is recorded, not done
    PB_BLACK = OF_TEXT_OUTLINE,            // B 0x40000: every colour black
    PB_DEVICE = OF_NO_HANDLES,             // B 0x400000: drawing to a device, not the window
    PB_PRINTING = OF_DRAW_MASTERS,         // B 0x1000000: empty placeholders show no prompt
    PC_DRAWING_OFF = SF_NO_DRAWING,        // C 0x2
    PC_NO_NOTICES = SF_NO_DIALOG_NOTICES,  // C 0x40
    PC_PRINTING = SF_PRINTING,             // C 0x20
    PD_TRANSFORMS = 0x2 | 0x8 | 0x10,      // draw flags of a drag's transform
};

// A tile grid larger than this is not a print request anyone can mean.
constexpr int kMaxTiles = 10000;

void copyBounded(char* dst, const char* src) {
    if (dst) std::snprintf(dst, GE_PRINT_BUFFER, "%s", src ? src : "");
}

void fail(char* e1, char* e2, const char* job, int status) {
    copyBounded(e1, job);
    copyBounded(e2, KvGetStr(status));
}

PrintInfo* settingsFor(GFX* gfx, int kind) {
    PrintInfo* p = nullptr;
    switch (kind) {
        case print_notes:
            p = gfx->notesPrint;
            break;
        case print_handouts_2:
        case print_handouts_3:
        case print_handouts_6:
            p = gfx->handoutPrint;
            break;
        case print_outline:
            p = gfx->outlinePrint;
            break;
        default:
            break;
    }
    return p ? p : &gfx->print;
}

int gridCount(double span, int tile) {
    if (tile <= 0 || span <= 0) return 0;
    const double n = std::ceil(span / tile);
    return n > kMaxTiles ? 0 : static_cast<int>(n);
}

// The sheet rectangle of the print settings, in sheet units (the window while printing).
GRect sheetClip(const PrintInfo* p, const GePrintTiles& t) {
    GRect r{p->leftMargin, p->topMargin, grTrunc32(static_cast<double>(p->leftMargin) + t.tileWidth),
            grTrunc32(static_cast<double>(p->topMargin) + t.tileHeight)};
    if (p->bleed) {
        r.x0 = grTrunc32(static_cast<double>(r.x0) - p->bleed);
        r.y0 = grTrunc32(static_cast<double>(r.y0) - p->bleed);
        r.x1 = grTrunc32(static_cast<double>(r.x1) + p->bleed);
        r.y1 = grTrunc32(static_cast<double>(r.y1) + p->bleed);
    }
    return r;
}

void setTile(GFX* gfx, const PrintInfo* p, const GePrintTiles& t, int row, int column, int extraX = 0) {
    gfx->scrollX =
        grTrunc32(static_cast<double>(p->pageLeft) + static_cast<double>(column) * t.tileWidth + extraX);
    gfx->scrollY = grTrunc32(static_cast<double>(p->pageTop) + static_cast<double>(row) * t.tileHeight);
    GRect c = sheetClip(p, t);
    gsetClip(gfx, &c);
}

void newSheet(const PrintInfo* p, const GePrintTiles& t) {
    const int printable[4] = {p->leftMargin, p->topMargin, t.tileWidth, t.tileHeight};
    se_newpage((p->printFlags & PF_LANDSCAPE) ? 1 : 0, p->paperWidth, p->paperHeight, sheetClip(p, t).x0,
               (p->printFlags & PF_CROP_MARKS) ? 1 : 0, (p->printFlags & PF_REG_MARKS) ? 1 : 0,
               (p->printFlags & PF_BORDER) ? 1 : 0, printable, 0, 0, 0, 0);
}

void headerFooter(GFX* gfx, const PrintInfo* p, const GePrintTiles& t, int index, int count) {
    GRect hf{0, 0, grTrunc32(static_cast<double>(p->paperWidth) - 1),
             grTrunc32(static_cast<double>(p->paperHeight) - 1)};
    gsetClip(gfx, &hf);
    drawPageHdrFtr(gfx, index, count, 1);
    GRect c = sheetClip(p, t);
    gsetClip(gfx, &c);
}

void setView(GFX* gfx, int view) {
    gfx->viewMode = view;
    if (gfx->tmpl) gfx->tmpl->view = view;
}

}  // namespace

GePrintTiles grPrintTiles(const PrintInfo* p) {
    GePrintTiles t{};
    if (!p) return t;
    t.area = GRect{grTrunc32(static_cast<double>(p->pageLeft) + p->leftMargin),
                   grTrunc32(static_cast<double>(p->pageTop) + p->topMargin),
                   grTrunc32(static_cast<double>(p->pageLeft) + p->pageWidth - p->rightMargin),
                   grTrunc32(static_cast<double>(p->pageTop) + p->pageHeight - p->bottomMargin)};
    t.tileWidth = grTrunc32(static_cast<double>(p->paperWidth) - p->leftMargin - p->rightMargin);
    t.tileHeight = grTrunc32(static_cast<double>(p->paperHeight) - p->topMargin - p->bottomMargin);
    // Margins as large as the paper leave no tile: nothing prints, nothing divides by zero.
    t.columns = gridCount(static_cast<double>(t.area.x1) - t.area.x0, t.tileWidth);
    t.rows = gridCount(static_cast<double>(t.area.y1) - t.area.y0, t.tileHeight);
    if (t.columns == 0 || t.rows == 0 || static_cast<long long>(t.columns) * t.rows > kMaxTiles)
        t.columns = t.rows = 0;
    return t;
}

int in_print_area(GFX* gfx, thing* t, const PrintInfo* p) {
    if (!t || !p) return 0;
    double x0 = t->box.x0, y0 = t->box.y0, x1 = t->box.x1, y1 = t->box.y1;
    if (tShadowed(gfx, t)) {
        const double dx = t->attr.shadowXOffset, dy = t->attr.shadowYOffset;
        if (tEmbossed(gfx, t, 1) || tEmbossed(gfx, t, 2)) {
            x0 -= std::fabs(dx);
            x1 += std::fabs(dx);
            y0 -= std::fabs(dy);
            y1 += std::fabs(dy);
        } else {
            (dx < 0 ? x0 : x1) += dx;
            (dy < 0 ? y0 : y1) += dy;
        }
    }
    // The tile shows document points origin + inner margin to origin + paper width - outer
    // margin (and likewise down): the inner margin is counted once, so the area ends where the
    // tile does and a tile with nothing of its own emits no sheet.
    const double ox = gfx->scrollX, oy = gfx->scrollY;
    const double left = ox + p->leftMargin - p->bleed;
    const double right = ox + static_cast<double>(p->paperWidth) - p->rightMargin + p->bleed;
    const double top = oy + p->topMargin - p->bleed;
    const double bottom = oy + static_cast<double>(p->paperHeight) - p->bottomMargin + p->bleed;
    return x0 <= right && x1 >= left && y0 <= bottom && y1 >= top ? 1 : 0;
}

int any_in_print_area(GFX* gfx, thing* group, const PrintInfo* p) {
    GroupData* g = tData<GroupData>(group);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* c = g->items[i];
        if (c && tPrintable(gfx, c) && in_print_area(gfx, c, p)) return 1;
    }
    return 0;
}

void GEPrintDocShadow(GFX* gfx, thing* t, const PrintInfo* p) {
    if (!t) return;
    if (GroupData* g = tData<GroupData>(t)) {
        const bool whole = isBackShadowed(gfx, &t->attr) != 0;
        for (int i = 0; g->items && i < g->nitems; ++i) {
            thing* c = g->items[i];
            if (!c) continue;
            if (whole) {
                if (!(c->flags & GHOST)) GEPrintDocShadow(gfx, geContentOf(c), p);
            } else if (tPrintable(gfx, c) && in_print_area(gfx, c, p)) {
                thing* v = geContentOf(c);
                if (v->type == PLACEHOLDER) continue;  // a placeholder without content
                GEPrintDocShadow(gfx, v, p);
            }
        }
        return;
    }
    if (tBackShadowed(gfx, t) && tPrintable(gfx, t) && in_print_area(gfx, t, p)) {
        t->flags |= LOCALSHADOWCOPY;
        drawBackShadow(gfx, t);
        t->flags &= ~LOCALSHADOWCOPY;
    }
}

void GEPrintDocDrawPage(GFX* gfx, int notes, int all, int first, int last) {
    const PrintInfo* p = notes && gfx->notesPrint ? gfx->notesPrint : &gfx->print;
    const GePrintTiles t = grPrintTiles(p);
    if (!t.columns || !gfx->pages || gfx->pageCount <= 0) return;
    const long long total = static_cast<long long>(t.rows) * t.columns * gfx->pageCount;
    const long long lo = all ? 0 : static_cast<long long>(first) - 1;
    const long long hi = all ? total - 1 : static_cast<long long>(last) - 1;
    long long sheet = 0;
    const int count = grTrunc32(static_cast<double>(total));
    for (int pi = 0; pi < gfx->pageCount; ++pi) {
        page* pg = &gfx->pages[pi];
        gfx->curPage = pi;
        gfx->nextPage = pi + 1 < gfx->pageCount ? pi + 1 : 0;
        thing* list = notes && pg->notes ? pg->notes : &pg->root;
        gfx->rootGroup = list;
        for (int row = 0; row < t.rows; ++row) {
            for (int col = 0; col < t.columns; ++col, ++sheet) {
                if (sheet < lo || sheet > hi) continue;
                setTile(gfx, p, t, row, col);
                // A tile with nothing printable emits no sheet but keeps its number.
                if (!any_in_print_area(gfx, list, p)) continue;
                newSheet(p, t);
                drawPageBG(gfx, pi);
                headerFooter(gfx, p, t, static_cast<int>(sheet), count);
                GEPrintDocShadow(gfx, list, p);
                GroupData* g = tData<GroupData>(list);
                for (int i = 0; g && g->items && i < g->nitems; ++i) {
                    thing* c = g->items[i];
                    if (c && tPrintable(gfx, c) && in_print_area(gfx, c, p)) drawPart(gfx, c, 1);
                }
            }
        }
    }
}

int grHandoutCells(int k, double W, double H, double slideW, double slideH, GRect* out) {
    if (k != 3 && k != 6) k = 2;
    double gap, ch, cw, g = 0;
    if (k == 2) {
        gap = std::trunc(H / 10.0);
        ch = std::trunc((H - gap) / 2.0);
        cw = W;
    } else {
        gap = std::trunc(H / 15.0);
        ch = std::trunc((H - gap) / 3.0);
        cw = W;
        if (k == 6) {
            g = std::trunc(W / 10.0);
            cw = std::trunc((W - g) / 2.0);
        }
    }
    // A cell or slide without size has no scale: nothing is laid out rather than divided by 0.
    if (!(cw > 0) || !(ch > 0) || !(slideW > 0) || !(slideH > 0)) return 0;
    const double half = std::trunc(gap / 2);
    const double six[6][2] = {
        {0, 0}, {cw + g, 0}, {0, ch + half}, {cw + g, ch + half}, {0, 2 * ch + gap}, {cw + g, 2 * ch + gap}};
    const double two[2][2] = {{0, 0}, {0, ch + gap}};
    const double three[3][2] = {{0, 0}, {0, ch + half}, {0, 2 * ch + gap}};
    const double(*pos)[2] = k == 2 ? two : k == 3 ? three : six;
    const double a = slideW / cw, b = slideH / ch;
    const double s = a > b ? a : b;
    if (!(s > 0) || !std::isfinite(s)) return 0;
    const double w = std::trunc(slideW / s), h = std::trunc(slideH / s);
    const double dx = std::trunc((cw - w) / 2), dy = std::trunc((ch - h) / 2);
    for (int c = 0; c < k; ++c)
        out[c] = GRect{grTrunc32(pos[c][0] + dx), grTrunc32(pos[c][1] + dy), grTrunc32(pos[c][0] + dx + w),
                       grTrunc32(pos[c][1] + dy + h)};
    return k;
}

void GEPrintDocDrawHout(GFX* gfx, int k, int all, int first, int last) {
    Template* tm = gfx->tmpl;
    const PrintInfo* p = gfx->handoutPrint;
    if (!p || !tm || gfx->pageCount <= 0) return;
    if (k != 3 && k != 6) k = 2;
    const PrintInfo& base = gfx->print;
    const double slideW = static_cast<double>(base.pageWidth) - base.leftMargin - base.rightMargin;
    const double slideH = static_cast<double>(base.pageHeight) - base.topMargin - base.bottomMargin;
    const GePrintTiles t = grPrintTiles(p);
    if (!t.columns) return;
    const double W = static_cast<double>(t.area.x1) - t.area.x0 + 1,
                 H = static_cast<double>(t.area.y1) - t.area.y0 + 1;
    // The range is clamped to the pages: a cell never names a slide the document lacks.
    int lo = all ? 0 : first - 1, hi = all ? gfx->pageCount - 1 : last - 1;
    if (lo < 0) lo = 0;
    if (hi > gfx->pageCount - 1) hi = gfx->pageCount - 1;
    if (lo > hi) return;
    const int n = hi - lo + 1;
    const int sheets = n / k + (n % k ? 1 : 0);

    GRect cells[6];
    if (grHandoutCells(k, W, H, slideW, slideH, cells) != k) return;

    int next = lo;
    for (int sh = 0; sh < sheets; ++sh) {
        for (int row = 0; row < t.rows; ++row) {
            for (int col = 0; col < t.columns; ++col) {
                if (next < lo || next > hi) continue;
                setTile(gfx, p, t, row, col);
                newSheet(p, t);
                if (tm->handoutMaster.root.type != 0) drawObject(gfx, &tm->handoutMaster.root, 1);
                headerFooter(gfx, p, t, sh, sheets);
                thing* inset = makeThing(gfx, INSET, &gfx->newAttr);
                if (!inset) continue;
                auto* d = static_cast<InsetData*>(inset->data);
                if (d) d->iflags = (d->iflags & ~(0x7 << 6)) | (3 << 6);
                for (int c = 0; c < k; ++c) {
                    if (d) d->index = next;
                    ++next;
                    const GRect r{grTrunc32(static_cast<double>(t.area.x0) + cells[c].x0),
                                  grTrunc32(static_cast<double>(t.area.y0) + cells[c].y0),
                                  grTrunc32(static_cast<double>(t.area.x0) + cells[c].x1),
                                  grTrunc32(static_cast<double>(t.area.y0) + cells[c].y1)};
                    inset->box = r;
                    if (d) d->rect = r;
                    calcExtents(gfx, inset);
                    if (in_print_area(gfx, inset, p)) drawPart(gfx, inset, 1);
                    if (c + 1 < k && next > hi) break;
                }
                disposeThing(gfx, inset, 1);
            }
        }
    }
}

namespace {

// Leaving the outline view frees the outline's text edit when entering it loaded one.
class OutlineEditKeep {
public:
    explicit OutlineEditKeep(GFX* gfx)
        : edit_(reinterpret_cast<OTextEdit*>(gfx->outlineEdit.bytes)), had_(edit_->engine != nullptr) {}
    ~OutlineEditKeep() {
        if (had_) return;
        dkvtextI(edit_);
        std::memset(edit_, 0, sizeof *edit_);
    }
    OutlineEditKeep(const OutlineEditKeep&) = delete;
    OutlineEditKeep& operator=(const OutlineEditKeep&) = delete;

private:
    OTextEdit* edit_;
    bool had_;
};

// Leaving the outline view loads the pages of the view put back.
class PageInfoReload {
public:
    explicit PageInfoReload(GFX* gfx) : gfx_(gfx) {}
    ~PageInfoReload() {
        gResetOutlineInfo(gfx_);
        grLoadPageInfo(gfx_);
        grRestorePageInfo(gfx_);
        grUpdatePagelist(gfx_);
        grRestorePageInfo(gfx_);
    }
    PageInfoReload(const PageInfoReload&) = delete;
    PageInfoReload& operator=(const PageInfoReload&) = delete;

private:
    GFX* gfx_;
};

constexpr uint32_t kMarkNotices = OF_HANDLES_VALID | OF_NOTIFY_MARK1 | OF_NOTIFY_MARK2;

// The outline view entered, drawing off and without notices, for an outline printed from another
// view. Entering loads its text edit, makes its text active and marks it; none of that may
// outlive the print job in the view it came from. Leaving, on unwinding too, runs in the reverse
// order of the members: the outline's mark goes, then the mark notices and the view mode come
// back, the view's pages are loaded, the active text comes back, a text edit the entry loaded is
// freed, and drawing and notices are on again as they were.
class OutlineVisit {
public:
    explicit OutlineVisit(GFX* gfx)
        : gfx_(gfx),
          quiet_(gfx->stateFlags, PC_DRAWING_OFF | PC_NO_NOTICES),
          edit_(gfx),
          active_(gfx->activeText),
          reload_(gfx),
          view_(gfx->viewMode),
          loaded_(gfx->loadedView),
          notices_(gfx->optionFlags, kMarkNotices),
          marks_(gfx->markCount) {
        gfx->stateFlags |= PC_DRAWING_OFF;
        gfx->viewMode = gfx->loadedView = VIEW_OUTLINER;
        gfx->stateFlags |= PC_NO_NOTICES;
        gfx->pageList = nullptr;
        grUpdatePagelist(gfx);
        grRestorePageInfo(gfx);
    }
    ~OutlineVisit() {
        // The outline's own text was marked on entry; the mark goes before the text does.
        const OutlineState* os = geOutlineState(gfx_);
        if (os && os->text && (os->text->flags & MARKED) && gfx_->markCount > marks_)
            markPart(gfx_, os->text, 1, 0);
    }
    OutlineVisit(const OutlineVisit&) = delete;
    OutlineVisit& operator=(const OutlineVisit&) = delete;

private:
    GFX* gfx_;
    FlagBitsGuard quiet_;
    OutlineEditKeep edit_;
    FieldGuard<thing*> active_;
    PageInfoReload reload_;
    FieldGuard<int32_t> view_;
    FieldGuard<int32_t> loaded_;
    FlagBitsGuard notices_;
    int32_t marks_;
};

// The outline's text laid out at the tile's width, one sheet per tile of its height; the copy
// drawn is the caller's to dispose of, or none.
thing* printOutlineSheets(GFX* gfx, const PrintInfo* p, int all, int first, int last) {
    thing* copy = nullptr;
    GroupData* g = gfx->pageList ? tData<GroupData>(gfx->pageList->group) : nullptr;
    const GePrintTiles t = grPrintTiles(p);
    if (g && g->items && g->nitems > 0 && g->items[0] && t.tileWidth > 0 && t.tileHeight > 0) {
        gfx->rootGroup = gfx->pageList->group;
        copy = tCopy(gfx, g->items[0], 1, 0, 0, 0);
    }
    if (!copy) return nullptr;
    if (copy->type == TEXTBOX && copy->data) {
        static_cast<TextBoxData*>(copy->data)->width = t.tileWidth;
        TextEdit te;
        std::memset(&te, 0, sizeof te);
        tInitTextEdit(gfx, copy, &te, 1, 0);
        snapshotTextEdit(gfx, &te, copy, 0);
        dkvtext(&te);
    }
    const int rows = gridCount(static_cast<double>(copy->box.y1) - copy->box.y0, t.tileHeight);
    const long long total = static_cast<long long>(rows) * (gfx->pageCount > 0 ? gfx->pageCount : 1);
    const long long lo = all ? 0 : static_cast<long long>(first) - 1;
    const long long hi = all ? total - 1 : static_cast<long long>(last) - 1;
    gfx->optionFlags |= PB_BLACK;
    for (int row = 0; row < rows; ++row) {
        if (row < lo || row > hi) continue;
        setTile(gfx, p, t, row, 0, 2000);
        newSheet(p, t);
        if (tPrintable(gfx, copy) && in_print_area(gfx, copy, p)) drawPart(gfx, copy, 1);
    }
    return copy;
}

}  // namespace

void GEPrintDocDrawOutline(GFX* gfx, int all, int first, int last) {
    const PrintInfo* p = gfx->outlinePrint;
    if (!p || !gfx->tmpl) return;
    // Every colour black for the sheets, and as it was once the copy is gone.
    const FlagBitsGuard black(gfx->optionFlags, PB_BLACK);
    thing* copy = nullptr;
    {
        std::optional<OutlineVisit> visit;
        if (gfx->viewMode != VIEW_OUTLINER) visit.emplace(gfx);
        copy = printOutlineSheets(gfx, p, all, first, last);
    }
    if (copy) disposeThing(gfx, copy, 1);
}

void GEPrintDocDraw(GFX* gfx, int kind, int all, int first, int last) {
    // Everything the dispatch changes is put back when it ends, on unwinding too.
    const PrintViewGuard keep(gfx, PB_DEVICE, PA_DEFER);
    gfx->drawFlags &= ~static_cast<uint32_t>(PD_TRANSFORMS);
    gfx->zoomX = gfx->zoomY = GE_ZOOM_ONE;
    gfx->optionFlags |= PB_DEVICE;
    // Sheet units are window units: the window's corner is the sheet's, and nothing is
    // deferred to a later flush of a window.
    gfx->modeFlags &= ~PA_DEFER;
    const PrintInfo* p = settingsFor(gfx, kind);
    gfx->winRect = GRect{0, 0, p->paperWidth, p->paperHeight};
    gfx->visRect = gfx->winRect;
    grRestorePageInfo(gfx);
    switch (kind) {
        case print_notes:
            setView(gfx, VIEW_NOTES);
            GEPrintDocDrawPage(gfx, 1, all, first, last);
            break;
        case print_handouts_2:
        case print_handouts_3:
        case print_handouts_6:
            setView(gfx, VIEW_HANDOUTS);
            GEPrintDocDrawHout(gfx,
                               kind == print_handouts_2   ? 2
                               : kind == print_handouts_3 ? 3
                                                          : 6,
                               all, first, last);
            break;
        case print_outline:
            if (gfx->tmpl) gfx->tmpl->view = gfx->viewMode;
            GEPrintDocDrawOutline(gfx, all, first, last);
            break;
        default:
            setView(gfx, VIEW_SLIDES);
            GEPrintDocDrawPage(gfx, 0, all, first, last);
            break;
    }
}

short GEPrintDoc(GFX* gfx, const char* target, int copies, const char* jobName, const char* printerClass,
                 int colorDevice, int option, int all, int first, int last, DataPtr extra, int kind,
                 char* error1, char* error2) {
    if (!gfx) return -1;
    if (kind < print_pages || kind > print_outline) kind = print_pages;
    char job[GE_PRINT_BUFFER];
    copyBounded(job, jobName);
    const FlagBitsGuard printing(gfx->stateFlags, PC_PRINTING);
    gfx->stateFlags |= PC_PRINTING;
    const int oldDevice = TmDefDev;
    int device = printerClass ? KvPrintSetupFromClassAndType(printerClass, 0) : kvPrintDevice();
    if (device == -1) device = 1;
    PFSetColordev(colorDevice);
    const char* dir = GetProfileByCode(5308);
    if (!dir || !*dir) dir = PellTempDir ? PellTempDir : "";
    char pattern[GE_PRINT_BUFFER];
    const int plen = std::snprintf(pattern, sizeof pattern, "%s/zzprtse%%%%%%%%%%%%", dir);
    const char* name =
        plen > 0 && plen < static_cast<int>(sizeof pattern) ? KvCreateTempfile(pattern) : nullptr;
    int status = 0;
    if (!name) {
        status = ErrnoErr();
        fail(error1, error2, job, status);
        return static_cast<short>(status);
    }
    char file[GE_PRINT_BUFFER];
    const bool fits = std::strlen(name) < sizeof file;
    copyBounded(file, name);

    doPoly(gfx, 4);
    thing* active = geGetActiveText(gfx);
    if (active) {
        if (gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_OUTLINER)
            OutlineSnapshot(gfx, reinterpret_cast<OTextEdit*>(gfx->outlineEdit.bytes), active);
        else
            snapshotTextEdit(gfx, reinterpret_cast<TextEdit*>(gfx->textEdit.bytes), active, 1);
        geSetActiveText(gfx, nullptr);
    }
    copyBounded(job, file);
    SEhackname = "Printer";
    // A name the buffers cannot hold would print into some other file.
    status = fits ? SEinit(job) : ErrnoErr();
    if (status != 0) {
        fail(error1, error2, jobName, status);
        unlink(name);
    } else {
        TmAmSE = 1;
        TmDefDev = device;
        SEhackfilename = job;
        const FlagBitsGuard bounders(gfx->modeFlags, PA_BOUNDERS);
        const FlagBitsGuard offscreen(gfx->optionFlags, PB_PRINTING);
        gfx->modeFlags &= ~PA_BOUNDERS;
        gfx->optionFlags |= PB_PRINTING;
        const PrintInfo* p = settingsFor(gfx, kind);
        const int landscape = (p->printFlags & PF_LANDSCAPE) ? 1 : 0;
        // The device record of the stream's device; the job reads nothing of it.
        short dchar[KV_DC_WORDS] = {};
        TmDchar(dchar);
        GEPrintDocDraw(gfx, kind, all, first, last);
        status = SEterm();
        if (status != 0) {
            fail(error1, error2, jobName, status);
            // The job failed: the file it made goes with it.
            unlink(job);
        } else {
            status = KvPrintFinish2(target, copies, job, option, gfx->docInfo.path, printerClass, 0,
                                    landscape, extra, error1, error2);
        }
        TmDefDev = oldDevice;
        TmAmSE = 0;
        SEhackfilename = "";
    }
    geSetActiveText(gfx, active);
    textMsg(gfx, nullptr);
    return static_cast<short>(status);
}
