// The master record of a presentation: made blank or from a drawing's first page, replaced
// (with undo), loaded, merged, rescaled to new print sizes and removed; the master's colours
// pushed onto the context's defaults and pages, and the master's styles following a changed
// slide-master scheme.
#include "core/stateguards.h"
#include "pages/templates.h"

#include <cstdlib>
#include <cstring>

#include "core/chartrecord.h"
#include "core/cleardoc.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/merge.h"
#include "core/printset.h"
#include "core/ribbon.h"
#include "core/tables.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/treeflags.h"
#include "core/undolist.h"
#include "core/zoomguard.h"
#include "edit/edit.h"
#include "kv/masters.h"
#include "kv/toolkit.h"
#include "pages/pagecopy.h"
#include "pages/pagelist.h"
#include "pages/pagerecord.h"
#include "pages/pages.h"
#include "pages/schemesapply.h"
#include "render/render.h"

extern "C" int KvMetric;

namespace {

// Keeps a rectangle from being inverted when the area it was cut from is too small. With x0 = 100
// and x1 = 40 the right edge moves to 100, which is one unit wide by the inclusive counting used
// here.
void raise(GRect* r) {
    if (r->x1 < r->x0) r->x1 = r->x0;
    if (r->y1 < r->y0) r->y1 = r->y0;
}

void copySchemeWords(GFX* gfx, const ColorScheme& from, ColorScheme* to) {
    // The target's custom list is freed first, because the assignment overwrites its pointer. The
    // assignment also copies the source's list pointer, so that is cleared again and the list
    // keeps a single owner.
    gfree(gfx, to->customColors);
    *to = from;
    to->customColors = nullptr;
    to->customCount = 0;
}

// Gives the area inside the margins, pulled in by shrink on each side, with inclusive edges. A
// page at 0 that is 1000 wide, with margins of 100 and a shrink of 250, runs from x = 350 to 1000
// - 1 - 100 - 250 = 649.
GRect printable(const PrintInfo* p, int shrink) {
    return GRect{p->pageLeft + p->leftMargin + shrink, p->pageTop + p->topMargin + shrink,
                 p->pageLeft + p->pageWidth - 1 - p->rightMargin - shrink,
                 p->pageTop + p->pageHeight - 1 - p->bottomMargin - shrink};
}

// Rescales the target's master from the source's print sizes to its own.
void rescaleFrom(GFX* source, GFX* target) {
    // The scaling works on target->tmpl, so the new master must be installed before this is
    // called. The slide view uses the main print records; the other views are scaled only where
    // both contexts have a print record for them.
    GRect a{}, b{};
    grSetPrintSizes(target, &source->print, &target->print, &a, &b);
    grScaleTemplate(target, &a, &b, VIEW_SLIDES);
    struct {
        PrintInfo* s;
        PrintInfo* t;
        int view;
    } views[3] = {{source->notesPrint, target->notesPrint, VIEW_NOTES},
                  {source->outlinePrint, target->outlinePrint, VIEW_OUTLINER},
                  {source->handoutPrint, target->handoutPrint, VIEW_HANDOUTS}};
    for (auto& v : views)
        if (v.s && v.t) {
            grSetPrintSizes(target, v.s, v.t, &a, &b);
            grScaleTemplate(target, &a, &b, v.view);
        }
}

void rebuildPalette(GFX* gfx) {
    if (gfx->shell) {
        clearPalette(gfx->shell);
        setPalette(gfx, 0);
    }
}

void takeAttrSets(GFX* source, GFX* target) {
    // The merge works on local copies, so mergeAttr is not handed the source's own sets. Callers
    // run this after grSetTemplatePages, which writes the same two sets of the target and would
    // otherwise replace the result.
    Attr n = source->newAttr, d = source->dropperAttr;
    mergeAttr(source, target, &n);
    mergeAttr(source, target, &d);
    target->newAttr = n;
    target->dropperAttr = d;
}

// The page is rescaled in place by the context's transform words at zoom 1000.
void scaleRoot(GFX* gfx, thing* root) {
    if (root && root->type != 0) updatePart(gfx, root, 0);
}

// Callers create their ZoomGuard before this, since the origins are worked out for the zoom it
// forces. Sizes become a ratio of inclusive extents: going from 0..999 to 0..499 gives 500 over
// 1000, which halves.
void setScale(GFX* gfx, const GRect* from, const GRect* to) {
    int32_t* x = gfx->xform;
    // Origins go to window coordinates at the forced zoom.
    x[XF_FROM_X] = (from->x0 - gfx->scrollX) + gfx->winRect.x0;
    x[XF_FROM_Y] = (from->y0 - gfx->scrollY) + gfx->winRect.y0;
    x[XF_TO_X] = (to->x0 - gfx->scrollX) + gfx->winRect.x0;
    x[XF_TO_Y] = (to->y0 - gfx->scrollY) + gfx->winRect.y0;
    x[XF_NUM_X] = to->x1 - to->x0 + 1;
    x[XF_NUM_Y] = to->y1 - to->y0 + 1;
    // An old rectangle of no width or height gives a zero denominator: the mapping only moves.
    x[XF_DEN_X] = from->x1 - from->x0 + 1;
    x[XF_DEN_Y] = from->y1 - from->y0 + 1;
}

void scaleRect(GFX* gfx, GRect* r) {
    skaleX(gfx, &r->x0);
    skaleX(gfx, &r->x1);
    skaleY(gfx, &r->y0);
    skaleY(gfx, &r->y1);
}

}  // namespace

// The returned master is not yet attached to gfx->tmpl; that is left to the caller. Null means the
// allocation failed. Colours and styles come from the context's newAttr, the layout rectangles
// from the two areas S and N.
Template* grCreateBlankTemplate(GFX* gfx, const GRect* S, const GRect* N) {
    auto* tm = static_cast<Template*>(gloc(gfx, sizeof(Template)));
    if (!tm) return nullptr;
    // Zeroing also leaves titleMaster null, which grScaleTemplate takes to mean that there is no
    // title master to scale.
    std::memset(tm, 0, sizeof *tm);
    gInitPage(gfx, &tm->slideMaster, 0);
    tm->slideMaster.flags |= PAGE_OWN_BACKGROUND | PAGE_OWN_SCHEME;
    const Attr& a = gfx->newAttr;
    ColorScheme& s = tm->slideMaster.scheme;
    // Words: 0 Color01, 1 Color06, 2 Color02, 3 Color07, 4 Color03, 5 Color08, 6 Color04,
    // 7 Color09, 8..22 accents, 23 Shadow.
    s.slots[0] = s.slots[2] = s.slots[6] = s.color05 = a.fillFg;
    for (int i = 8; i <= 22; ++i) s.slots[i] = a.fillFg;
    s.slots[1] = s.slots[3] = s.slots[7] = s.color10 = a.fillBg;
    s.slots[4] = a.lineFillFg;
    s.slots[5] = a.lineFillBg;
    s.slots[23] = a.shadowColor;
    s.customCount = 0;
    s.customColors = nullptr;
    s.bgFillIndex = s.bgFillStyle = 0;
    // These masters receive the slide master's scheme words once, here. A later rewrite of the
    // slide master's scheme, as in grPageToTemplate, does not reach them.
    page* others[3] = {&tm->outlineMaster, &tm->handoutMaster, &tm->notesMaster};
    for (page* p : others) {
        gInitPage(gfx, p, 0);
        p->flags &= ~PAGE_OWN_BACKGROUND;
        copySchemeWords(gfx, s, &p->scheme);
    }
    // The title takes the top fifth and the list starts 250 units below it. For an area from y = 0
    // to 999 the title ends at 0 + 1000 / 5 = 200 and the list runs from 450 to 999.
    tm->titleRect = GRect{S->x0, S->y0, S->x1, static_cast<int32_t>(S->y0 + (S->y1 - S->y0 + 1) / 5.0)};
    raise(&tm->titleRect);
    tm->listRect = GRect{S->x0, tm->titleRect.y1 + 250, S->x1, S->y1};
    raise(&tm->listRect);
    tm->titleBoxAttr = tm->titleTextAttr = tm->listBoxAttr = a;
    for (Attr& l : tm->listLevelAttr) l = a;
    // The slide picture and the notes text share the height with a gap of 250 around the middle.
    // For y = 0 to 999 the picture ends at 1000 / 2 - 125 = 375 and the text starts at 625.
    tm->notesSlideRect =
        GRect{N->x0, N->y0, N->x1, static_cast<int32_t>(N->y0 + (N->y1 - N->y0 + 1) / 2.0 - 125)};
    raise(&tm->notesSlideRect);
    tm->notesTextRect = GRect{N->x0, tm->notesSlideRect.y1 + 250, N->x1, N->y1};
    raise(&tm->notesTextRect);
    tm->notesBoxAttr = a;
    for (Attr& l : tm->notesLevelAttr) l = a;
    return tm;
}

// Starts from a blank master on the target, copies the things of the source's first page into its
// slide master, then replaces the scheme with the source's merged colours. A source without pages
// still gives a master, just without copied things.
Template* grPageToTemplate(GFX* source, GFX* target, int, int keepCharts) {
    if (source != target && source->cmaps && source->ncmaps > 0) mergeCmap(source, target, &source->cmaps[0]);
    GRect slide = printable(&source->print, 250);
    GRect notes = printable(source->notesPrint ? source->notesPrint : &source->print, 250);
    Template* tm = grCreateBlankTemplate(target, &slide, &notes);
    if (!tm) return nullptr;
    auto* sg = source->pages && source->pageCount > 0 ? static_cast<GroupData*>(source->pages[0].root.data)
                                                      : nullptr;
    auto* dg = static_cast<GroupData*>(tm->slideMaster.root.data);
    if (sg && dg && sg->items && sg->nitems > 0) {
        // The array is sized for every source item, while n counts the copies actually stored.
        // Null entries and failed copies are skipped without leaving gaps, and a failed regloc
        // leaves a count of 0.
        dg->items = static_cast<thing**>(regloc(target, dg->items, sizeof(thing*) * sg->nitems));
        int n = 0;
        for (int i = 0; dg->items && i < sg->nitems; ++i) {
            if (!sg->items[i]) continue;
            thing* t = geTreatedCopy(source, target, sg->items[i], keepCharts);
            if (t) dg->items[n++] = t;
        }
        dg->nitems = dg->items ? n : 0;
        resizeGroup(target, &tm->slideMaster.root);
        calcExtents(target, &tm->slideMaster.root);
    }
    const Attr& a = source->newAttr;
    // Carries a colour index of the source over to the target. An index outside the source's first
    // colormap, or a source without one, gives 0 instead of a read past the entries.
    auto merged = [&](int c) {
        const Cmap* m = source->cmaps && source->ncmaps > 0 ? &source->cmaps[0] : nullptr;
        if (!m || c < 0 || c >= m->count) return 0;
        return mergeColor(source, target, &m->entries[c]);
    };
    ColorScheme& s = tm->slideMaster.scheme;
    s.slots[0] = s.slots[2] = s.slots[4] = merged(a.lineFillFg);
    s.slots[1] = s.slots[3] = s.slots[5] = merged(a.lineFillBg);
    s.slots[6] = s.color05 = merged(a.fillFg);
    s.slots[7] = s.color10 = merged(a.fillBg);
    s.slots[23] = merged(a.shadowColor);
    int accent = merged(a.fillBg);
    for (int i = 8; i <= 22; ++i) s.slots[i] = accent;
    return tm;
}

void grCopyTemplate(GFX* source, GFX* target, int create) {
    grInitPresentationPrint(target, KvMetric, 0, 1);
    // A source with a master has it copied; otherwise its first page is turned into one, and a
    // null source means the target's own page. On failure the target keeps its present master, but
    // its print setup has already been initialised.
    Template* tm = source && source->tmpl ? grTemplateToTemplate(source, target, 0)
                                          : grPageToTemplate(source ? source : target, target, 0, 0);
    if (!tm) return;
    if (target->tmpl) {
        // The replaced master is handed to the undo list rather than freed here, so it must be
        // recorded before target->tmpl is overwritten.
        setUndo(target, 35, 1);
        addTemplateToUndoList(target, target->tmpl);
    } else {
        setUndo(target, 0, 1);
    }
    if (target->viewMode == VIEW_NONE) target->viewMode = VIEW_SLIDES;
    tm->view = target->viewMode;
    target->tmpl = tm;
    // This must follow the assignment of target->tmpl, which is the master it rescales. With one
    // context as both source and target there is no difference in print sizes to make up.
    if (source && source != target) rescaleFrom(source, target);
    grSetTemplatePages(target, tm);
    // The fill is set after grSetTemplatePages has copied newAttr to the dropper and drawing sets,
    // so only newAttr receives it.
    if (create) {
        target->newAttr.fillStyle = 5;
        target->newAttr.fillIndex = 1000;
    }
    for (int i = 0; i < target->pageCount; ++i) {
        if (create) {
            // The first number is the layout and the rest are the slot kinds. Page 0 gets layout 0
            // with slots 1, 2, 3, 3; later pages get layout 1 with 2, 2, 3, 3.
            static const int32_t first[5] = {0, 1, 2, 3, 3}, rest[5] = {1, 2, 2, 3, 3};
            page* pg = &target->pages[i];
            pg->layout = (i == 0 ? first : rest)[0];
            std::memcpy(pg->slotKinds, (i == 0 ? first : rest) + 1, sizeof pg->slotKinds);
        }
        grCreateTemplateMasters(target, i, 1, 1);
    }
}

int grCreateTemplate(GFX* gfx) {
    grCopyTemplate(gfx, gfx, 1);
    loadColormapIntoRibbon(gfx);
    drawScreen(gfx);
    rebuildPalette(gfx);
    return 0;
}

int grLoadTemplate(GFX* source, GFX* target) {
    grCopyTemplate(source, target, 0);
    loadColormapIntoRibbon(target);
    takeAttrSets(source, target);
    drawScreen(target);
    rebuildPalette(target);
    return 0;
}

int grMergeTemplate(GFX* source, GFX* target) {
    if (!source->tmpl || !target->tmpl) return 0;
    grMergeTemplateFromTemplate(source, target);
    PrintInfo& p = target->print;
    // A portrait target is turned by swapping its page sides, so 800 by 1000 becomes 1000 by 800
    // with a paper width of 1000. This comes before the rescaling, which measures the target's
    // print record.
    if (!(p.printFlags & PF_LANDSCAPE)) {
        p.printFlags |= PF_LANDSCAPE;
        int w = p.pageWidth;
        p.pageWidth = p.pageHeight;
        p.pageHeight = w;
        p.paperWidth = p.pageWidth;
    }
    if (source != target) rescaleFrom(source, target);
    grSetTemplatePages(target, target->tmpl);
    for (int i = 0; i < target->pageCount; ++i) grCreateTemplateMasters(target, i, 1, 1);
    loadColormapIntoRibbon(target);
    takeAttrSets(source, target);
    drawScreen(target);
    rebuildPalette(target);
    return 0;
}

void grSetTemplatePages(GFX* gfx, Template* tm) {
    if (!tm) return;
    const ColorScheme& s = tm->slideMaster.scheme;
    Attr& a = gfx->newAttr;
    a.shadowColor = s.slots[23];
    a.fillFg = s.slots[6];
    a.fillBg = s.slots[7];
    a.lineFillFg = s.slots[4];
    a.lineFillBg = s.slots[5];
    gfx->dropperAttr = a;
    gfx->drawAttr = a;
    // While the master holds saved pages, the colours go to those instead of the context's current
    // pages.
    bool parked = tm->savedPageCount > 0 && tm->savedPages;
    page* pages = parked ? tm->savedPages : gfx->pages;
    int n = parked ? tm->savedPageCount : gfx->pageCount;
    for (int i = 0; pages && i < n; ++i) {
        grSetTemplatePage(gfx, &tm->slideMaster, &pages[i]);
        // The flag is cleared only after the call, because grSetTemplatePage reads it to choose
        // which scheme to apply.
        pages[i].flags &= ~PAGE_OWN_SCHEME;
    }
    grSetHdrFtrTemplateScheme(gfx, gfx->print.hdrFtr, &tm->slideMaster.scheme);
}

GFX* grSetTemplatePage(GFX* gfx, page* master, page* pg) {
    if (!master || !pg) return gfx;
    // The page's things are the root while its scheme is applied.
    const FieldGuard root(gfx->rootGroup);
    gfx->rootGroup = &pg->root;
    const ColorScheme& m = master->scheme;
    ColorScheme& s = pg->scheme;
    std::memcpy(s.slots, m.slots, sizeof s.slots);  // main colours, accents and Shadow
    s.color05 = m.color05;
    s.color10 = m.color10;
    s.bgFillIndex = m.bgFillIndex;
    s.bgFillStyle = m.bgFillStyle;
    if (m.customColors && m.customCount > 0) {
        // Each page gets its own copy of the list, and the old one is freed only once the new one
        // exists. If the allocation fails, or the master has no custom colours, the page keeps its
        // list and count.
        auto* list = static_cast<int32_t*>(gloc(gfx, sizeof(int32_t) * m.customCount));
        if (list) {
            std::memcpy(list, m.customColors, sizeof(int32_t) * m.customCount);
            gfree(gfx, s.customColors);
            s.customColors = list;
            s.customCount = m.customCount;
        }
    }
    // The notes group is made on first use, from newAttr stripped of its symbols and shadow.
    if (!pg->notes) {
        Attr a = gfx->newAttr;
        a.firstSymbol = a.finalSymbol = a.joinSymbol = a.shadowType = 0;
        pg->notes = makeThing(gfx, GROUP, &a);
    }
    grApplyPageColorScheme(gfx, (pg->flags & PAGE_OWN_SCHEME) ? &pg->scheme : &master->scheme, pg);
    return gfx;
}

void grSetPrintSizes(GFX*, const PrintInfo* a, const PrintInfo* b, GRect* ra, GRect* rb) {
    *ra = printable(a, 0);
    *rb = printable(b, 0);
}

void grScaleTemplate(GFX* gfx, const GRect* from, const GRect* to, int view) {
    Template* tm = gfx->tmpl;
    if (!tm) return;
    // The zoom must be forced before setScale, which reads the scroll position and window
    // rectangle. The guard then stays in scope for all the scaling below.
    ZoomGuard zoom(gfx);
    setScale(gfx, from, to);
    switch (view) {
        case VIEW_HANDOUTS:
            scaleRoot(gfx, &tm->handoutMaster.root);
            break;
        case VIEW_OUTLINER:
        case VIEW_OUTLINE_MASTER:
            scaleRoot(gfx, &tm->outlineMaster.root);
            break;
        case VIEW_NOTES:
        case VIEW_NOTES_MASTER:
            scaleRect(gfx, &tm->notesSlideRect);
            scaleRect(gfx, &tm->notesTextRect);
            scaleRoot(gfx, &tm->notesMaster.root);
            break;
        default:
            scaleRect(gfx, &tm->titleRect);
            scaleRect(gfx, &tm->listRect);
            scaleRoot(gfx, &tm->slideMaster.root);
            // The title master's rectangles are scaled only when that master exists. Views not
            // named above, VIEW_SLIDES among them, end up in this branch.
            if (tm->titleMaster) {
                scaleRect(gfx, &tm->titleMasterTitleRect);
                scaleRect(gfx, &tm->titleMasterListRect);
                scaleRoot(gfx, &tm->titleMaster->root);
            }
            break;
    }
}

// Moves only the things in each page's root group; the master is scaled separately by
// grScaleTemplate.
void grScalePages(GFX* gfx, const GRect* from, const GRect* to) {
    ZoomGuard zoom(gfx);
    setScale(gfx, from, to);
    for (int i = 0; gfx->pages && i < gfx->pageCount; ++i) scaleRoot(gfx, &gfx->pages[i].root);
}

void grDeleteTemplateInfo(GFX* gfx) {
    int keep = gfx->curPage;
    setUndo(gfx, 0, 1);
    for (int i = 0; gfx->pages && i < gfx->pageCount; ++i) {
        auto* g = static_cast<GroupData*>(gfx->pages[i].root.data);
        for (int k = 0; g && g->items && k < g->nitems; ++k) {
            thing* t = g->items[k];
            if (!t || t->type != PLACEHOLDER || !t->data) continue;
            auto* d = static_cast<PlaceholderData*>(t->data);
            // Charts are released while the placeholders that refer to them still exist, before
            // the next loop removes things. The reference counts from 1, so pref 3 deletes list
            // entry 2, and 0 means no chart.
            if (d->kind == 4 && d->pref > 0) {
                grDeleteChartFromList(gfx, d->pref - 1);
                d->pref = 0;
            }
        }
    }
    for (int i = 0; gfx->pages && i < gfx->pageCount; ++i) {
        page* pg = &gfx->pages[i];
        // grRemoveTemplates is given no page, so the page to work on is passed through rootGroup.
        gfx->rootGroup = &pg->root;
        void** things = nullptr;
        int count = 0;
        grRemoveTemplates(gfx, &things, &count, 1);
        for (int k = 0; things && k < count; ++k) disposeThing(gfx, static_cast<thing*>(things[k]), 1);
        std::free(things);  // the host hands the array over in malloc memory
        disposeThing(gfx, pg->notes, 1);
        pg->notes = nullptr;
        // Bits 1 and 2 choose the sound's list: audioFlags 0x4 gives 2, an embedded one, and 0x2
        // gives 1, a linked one. The link counts from 1. Both must be read before the resets below
        // clear them.
        int source = (pg->audioFlags >> 1) & 3;
        if (pg->audioLink > 0 && source == 1) gReduceLinked(gfx, pg->audioLink - 1);
        if (pg->audioLink > 0 && source == 2) gReduceEmbed(gfx, pg->audioLink - 1);
        pg->layout = 0;
        std::memset(pg->slotKinds, 0, sizeof pg->slotKinds);
        pg->transEffect = 0;
        pg->transValue = 5;
        pg->flags &= ~(PAGE_OWN_BACKGROUND | PAGE_OWN_SCHEME);
        pg->audioFlags &= ~0x7u;
        pg->audioLink = 0;
        pg->audioVolume = 50;
    }
    PrintInfo** prints[3] = {&gfx->handoutPrint, &gfx->outlinePrint, &gfx->notesPrint};
    for (PrintInfo** p : prints)
        if (*p) {
            // The header and footer data is freed through the record, so it has to go before the
            // record itself.
            geFreeHdrFtr(gfx, *p);
            gfree(gfx, *p);
            *p = nullptr;
        }
    gClearTemplate(gfx, gfx->tmpl);
    gfree(gfx, gfx->tmpl);
    gfx->tmpl = nullptr;
    // The loop left rootGroup on the last page, so it is pointed back at the page that was current
    // before gSetPage runs.
    if (gfx->pages && keep >= 0 && keep < gfx->pageCount) gfx->rootGroup = &gfx->pages[keep].root;
    gfx->optionFlags |= OF_PAGE_LOADING;
    gSetPage(gfx, keep);
}

// ---------------------------------------------------------------------------------------------
// The master's styles following a changed slide-master scheme.

namespace {

// Scheme words of the slot names used here.
enum {
    // Foreground and background words alternate: 0 and 1 serve titles, 2 and 3 text, 4 and 5
    // lines. Word 6 colours bullets and has no background partner here.
    S_COLOR01 = 0,
    S_COLOR06 = 1,
    S_COLOR02 = 2,
    S_COLOR07 = 3,
    S_COLOR03 = 4,
    S_COLOR08 = 5,
    S_COLOR04 = 6,
    S_SHADOW = 23
};

void setWord(int32_t& word, int32_t value) {
    if (word != value) word = value;
}

}  // namespace

void checkTitleAttr(GFX*, const ColorScheme* s, Attr* a, int fg) {
    if (fg)
        setWord(a->fillFg, s->slots[S_COLOR01]);
    else
        setWord(a->fillBg, s->slots[S_COLOR06]);
}

void checkTextAttr(GFX*, const ColorScheme* s, Attr* a, int fg) {
    if (fg)
        setWord(a->fillFg, s->slots[S_COLOR02]);
    else
        setWord(a->fillBg, s->slots[S_COLOR07]);
}

void checkLineAttr(GFX*, const ColorScheme* s, Attr* a, int fg) {
    if (fg)
        setWord(a->lineFillFg, s->slots[S_COLOR03]);
    else
        setWord(a->lineFillBg, s->slots[S_COLOR08]);
}

void checkBulletAttr(GFX*, const ColorScheme* s, Attr* a) {
    setWord(a->bulletColor, s->slots[S_COLOR04]);
}

void checkShadowAttr(GFX*, const ColorScheme* s, Attr* a) {
    setWord(a->shadowColor, s->slots[S_SHADOW]);
}

// The caller passes a copy of the scheme taken before the change. Without a master or an old
// scheme nothing happens.
void checkTemplateAttrs(GFX* gfx, const ColorScheme* old) {
    Template* tm = gfx->tmpl;
    if (!tm || !old) return;
    const ColorScheme* s = &tm->slideMaster.scheme;
    Attr* title[2] = {&tm->titleBoxAttr, &tm->titleTextAttr};
    Attr* text[12] = {&tm->listBoxAttr,       &tm->listLevelAttr[0],  &tm->listLevelAttr[1],
                      &tm->listLevelAttr[2],  &tm->listLevelAttr[3],  &tm->listLevelAttr[4],
                      &tm->notesBoxAttr,      &tm->notesLevelAttr[0], &tm->notesLevelAttr[1],
                      &tm->notesLevelAttr[2], &tm->notesLevelAttr[3], &tm->notesLevelAttr[4]};
    Attr* all[14] = {title[0], title[1]};
    for (int i = 0; i < 12; ++i) all[i + 2] = text[i];
    // Each word is compared on its own, so styles tied to an unchanged word keep their values,
    // even ones that differ from the scheme. If only word 4 changed, lineFillFg is rewritten in
    // all 14 sets and nothing else is touched.
    auto changed = [&](int w) { return old->slots[w] != s->slots[w]; };
    if (changed(S_COLOR01))
        for (Attr* a : title) checkTitleAttr(gfx, s, a, 1);
    if (changed(S_COLOR06))
        for (Attr* a : title) checkTitleAttr(gfx, s, a, 0);
    if (changed(S_COLOR02))
        for (Attr* a : text) checkTextAttr(gfx, s, a, 1);
    if (changed(S_COLOR07))
        for (Attr* a : text) checkTextAttr(gfx, s, a, 0);
    if (changed(S_COLOR03))
        for (Attr* a : all) checkLineAttr(gfx, s, a, 1);
    if (changed(S_COLOR08))
        for (Attr* a : all) checkLineAttr(gfx, s, a, 0);
    if (changed(S_COLOR04))
        for (Attr* a : all) checkBulletAttr(gfx, s, a);
    if (changed(S_SHADOW))
        for (Attr* a : all) checkShadowAttr(gfx, s, a);
}
