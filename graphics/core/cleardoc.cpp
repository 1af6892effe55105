// Emptying pages, masters and whole documents, with the header and footer and the chart
// records they hold.
#include "core/cleardoc.h"

#include <string.h>

#include "core/chartrecord.h"
#include "core/colormaps.h"
#include "core/dispose.h"
#include "core/kinds.h"
#include "core/memory.h"
#include "core/tables.h"
#include "core/viewswitch.h"

namespace {

void freeHdrFtrLines(GFX* gfx, HdrFtrString* lines, int count) {
    if (!lines) return;
    for (int i = 0; i < count * HDRFTR_LINE_STRINGS; i++) gfree(gfx, lines[i].text);
    gfree(gfx, lines);
}

}  // namespace

void geFreeHdrFtrPage(GFX* gfx, HdrFtrPage* hf) {
    freeHdrFtrLines(gfx, hf->hLines, hf->hLineCount);
    freeHdrFtrLines(gfx, hf->fLines, hf->fLineCount);
    hf->hDistance = hf->fDistance = 250;
    hf->hLineCount = hf->fLineCount = 0;
    hf->hLines = hf->fLines = nullptr;
}

void geFreeHdrFtr(GFX* gfx, PrintInfo* pi) {
    pi->hdrFtrFlags &= ~7u;
    static const int order[HF_COUNT] = {0, 2, 1, 3, 4};
    for (int k : order) geFreeHdrFtrPage(gfx, &pi->hdrFtr[k]);
}

namespace {

template <typename T>
void freeAndClear(GFX* gfx, T*& block) {
    gfree(gfx, block);
    block = nullptr;
}

void freeNumberFormat(GFX* gfx, BgNumberFormat* f) {
    freeAndClear(gfx, f->PREFIX);
    freeAndClear(gfx, f->SUFFIX);
    freeAndClear(gfx, f->AM_STR);
    freeAndClear(gfx, f->PM_STR);
    freeAndClear(gfx, f->TRUE_STR);
    freeAndClear(gfx, f->FALSE_STR);
}

void freeStrings(GFX* gfx, char**& strs, int n) {
    if (!strs) return;
    for (int i = 0; i < n; i++) gfree(gfx, strs[i]);
    freeAndClear(gfx, strs);
}

void freeAxes(GFX* gfx, BgChart* chart, BgAxis*& axes, int32_t& n) {
    for (int i = 0; axes && i < n; i++) geFreeChartAxis(gfx, chart, &axes[i]);
    freeAndClear(gfx, axes);
    n = 0;
}

// The children of an element, each freed with its own tree.
void freeChildren(GFX* gfx, BgElement* e) {
    if (!e->children) return;
    for (int i = 0; i < e->count; i++) bgFreeItem(gfx, e->children[i]);
    freeAndClear(gfx, e->children);
}

}  // namespace

void geFreeChartAxis(GFX* gfx, BgChart*, BgAxis* axis) {
    if (!axis) return;
    freeAndClear(gfx, axis->stackIds);
    axis->nStacks = 0;
    freeAndClear(gfx, axis->LABEL);
    freeAndClear(gfx, axis->TIK_FLAGS);
    if (axis->nLabels > 0) freeStrings(gfx, axis->TIK_LABELS, axis->nLabels);
    freeAndClear(gfx, axis->TIK_LABELS);
    axis->nLabels = 0;
    freeNumberFormat(gfx, &axis->TIK_FORMAT);
}

void geFreeChartGroup(GFX* gfx, BgChart*, BgGroup* group) {
    if (!group) return;
    freeAndClear(gfx, group->CUSTOM_PART_NAME);
    freeAndClear(gfx, group->LEGEND_STRING);
    freeNumberFormat(gfx, &group->LABEL_FORMAT);
    for (int d = 0; group->DATA && d < group->nData; d++) gfree(gfx, group->DATA[d].LABEL_STRING);
    freeAndClear(gfx, group->DATA);
    group->nData = 0;
}

// A leaf's text and an inner node's children are both released, whatever the kind and count
// say, so an element read with an odd count frees what it holds once and leaks nothing.
void bgFreeItem(GFX* gfx, BgElement* e) {
    if (!e) return;
    gfree(gfx, e->string);
    freeChildren(gfx, e);
    gfree(gfx, e);
}

void bgFreePart(GFX* gfx, BgPart* part) {
    if (!part) return;
    gfree(gfx, part->element.string);
    freeChildren(gfx, &part->element);
    gfree(gfx, part->name);
    gfree(gfx, part);
}

void bgFreeDataSheet(GFX* gfx, BgSheet* sheet, int orientation) {
    if (!sheet) return;
    freeStrings(gfx, sheet->firstHeadings, orientation == 1 ? sheet->nColumns : sheet->nRows);
    freeStrings(gfx, sheet->secondHeadings, orientation == 1 ? sheet->nRows : sheet->nColumns);
    for (int r = 0; sheet->cells && r < sheet->nRows; r++) {
        BgCell** row = sheet->cells[r];
        for (int c = 0; row && c < sheet->nColumns; c++) {
            if (row[c] && row[c]->kind == CELL_TEXT) gfree(gfx, row[c]->text);
            gfree(gfx, row[c]);
        }
        gfree(gfx, row);
    }
    gfree(gfx, sheet->cells);
    gfree(gfx, sheet->widths);
    for (int i = 0; sheet->parts && i < sheet->nParts; i++) bgFreePart(gfx, sheet->parts[i]);
    gfree(gfx, sheet->parts);
    gfree(gfx, sheet);
}

void geFreeChart(GFX* gfx, BgChart* chart) {
    if (!chart) return;
    freeAxes(gfx, chart, chart->xAxes, chart->nXAxes);
    freeAxes(gfx, chart, chart->yAxes, chart->nYAxes);
    freeAxes(gfx, chart, chart->zAxes, chart->nZAxes);
    freeAndClear(gfx, chart->oldGroups);
    chart->nOldGroups = 0;
    for (int g = 0; chart->groups && g < chart->nGroups; g++) geFreeChartGroup(gfx, chart, &chart->groups[g]);
    freeAndClear(gfx, chart->groups);
    chart->nGroups = 0;
    freeAndClear(gfx, chart->legendTitle);
    freeAndClear(gfx, chart->title);
    freeAndClear(gfx, chart->subtitle);
    freeAndClear(gfx, chart->footer);
    bgFreeDataSheet(gfx, chart->sheet, chart->sheetOrientation);
    chart->sheet = nullptr;
}

GE_EXPORT void gClearPage(GFX* gfx, page* pg, int deleteCharts) {
    if (!pg) return;
    if (pg->nlayers > 0 && pg->layers)
        for (int i = 0; i < pg->nlayers; i++) gfree(gfx, pg->layers[i].name);
    gfree(gfx, pg->layers);
    pg->layers = nullptr;
    pg->nlayers = 0;
    gfree(gfx, pg->attached);
    pg->attached = nullptr;
    pg->attachedSize = 0;
    disposeThing(gfx, detachThing(pg->notes), 1);
    if (GroupData* g = static_cast<GroupData*>(pg->root.data)) {
        while (g->items && g->nitems > 0) {
            // The item being cleared is out of the list before anything renumbers the list.
            thing* it = detachThing(g->items[--g->nitems]);
            if (deleteCharts && it && it->type == PLACEHOLDER && it->data) {
                auto* d = static_cast<PlaceholderData*>(it->data);
                if (d->kind == 4 && d->pref > 0) grDeleteChartFromList(gfx, d->pref - 1);
            }
            disposeThing(gfx, it, 1);
        }
        gfree(gfx, g->items);
        gfree(gfx, g);
    }
    if (pg->root.npaths) disposePaths(gfx, pg->root.npaths, pg->root.paths);
    if (pg->root.clip) {
        disposePaths(gfx, pg->root.clip->npaths, pg->root.clip->paths);
        gfree(gfx, pg->root.clip);
    }
    memset(&pg->root, 0, sizeof pg->root);
    gfree(gfx, pg->buildList);
    pg->buildList = nullptr;
    pg->buildCount = 0;
    // The override's lines and the scheme's custom colours belong to the page as well.
    if (pg->hdrFtr) {
        geFreeHdrFtrPage(gfx, pg->hdrFtr);
        gfree(gfx, pg->hdrFtr);
        pg->hdrFtr = nullptr;
    }
    gfree(gfx, pg->scheme.customColors);
    pg->scheme.customColors = nullptr;
    pg->scheme.customCount = 0;
}

void gClearTemplate(GFX* gfx, Template* tm) {
    if (!tm) return;
    gClearPage(gfx, &tm->slideMaster, 0);
    gClearPage(gfx, &tm->handoutMaster, 0);
    gClearPage(gfx, &tm->outlineMaster, 0);
    gClearPage(gfx, &tm->notesMaster, 0);
    // Every record is out of the master record before it is cleared: a renumbering started by
    // a disposed inset walks the master record.
    if (page* further = tm->titleMaster) {
        tm->titleMaster = nullptr;
        gClearPage(gfx, further, 0);
        gfree(gfx, further);
    }
    if (Pagelist* list = tm->savedPageList) {
        tm->savedPageList = nullptr;
        disposeThing(gfx, detachThing(list->group), 1);
        gfree(gfx, list);
    }
    while (tm->savedPages && tm->savedPageCount > 0) {
        tm->savedPageCount--;
        gClearPage(gfx, &tm->savedPages[tm->savedPageCount], 0);
    }
    gfree(gfx, tm->savedPages);
    memset(tm, 0, sizeof *tm);
}

namespace {

// Frees each item of a document table, then the table; leaves it empty.
template <class T, class FreeOne>
void clearTable(GFX* gfx, T*& items, int32_t& count, FreeOne freeOne) {
    for (int i = 0; items && i < count; i++) freeOne(items[i]);
    gfree(gfx, items);
    items = nullptr;
    count = 0;
}

// The masters and the template record. The document's own pages and page list are cleared
// with the document, not with the masters: a master page shown as the paint list hands back
// the parked pages, and a save area that only repeats the document's own array is let go.
void clearDocTemplate(GFX* gfx) {
    Template* tm = gfx->tmpl;
    if (!tm) return;
    const char* inside = reinterpret_cast<const char*>(gfx->pages);
    bool masterShown =
        (inside >= reinterpret_cast<const char*>(tm) && inside < reinterpret_cast<const char*>(tm + 1)) ||
        (gfx->pages && gfx->pages == tm->titleMaster);
    if (masterShown) {
        gfx->pages = tm->savedPages;
        gfx->pageCount = tm->savedPages ? tm->savedPageCount : 0;
        gfx->pageList = tm->savedPageList;
        tm->savedPages = nullptr;
        tm->savedPageList = nullptr;
        tm->savedPageCount = 0;
    }
    if (tm->savedPages == gfx->pages) {
        tm->savedPages = nullptr;
        tm->savedPageCount = 0;
    }
    if (tm->savedPageList == gfx->pageList) tm->savedPageList = nullptr;
    gClearTemplate(gfx, gfx->tmpl);
    gfree(gfx, gfx->tmpl);
    gfx->tmpl = nullptr;
}

// Insets, carts, charts and the named fonts, fills, gradients and styles.
void clearResourceTables(GFX* gfx) {
    clearTable(gfx, gfx->links, gfx->nlinks, [gfx](auto& l) { disposeLink(gfx, &l); });
    clearTable(gfx, gfx->embeds, gfx->nembeds, [gfx](auto& e) { disposeEmbed(gfx, &e); });
    clearTable(gfx, gfx->carts, gfx->ncarts, [gfx](auto& c) { disposeCart(gfx, &c); });
    clearTable(gfx, gfx->charts, gfx->ncharts, [gfx](auto& c) { geFreeChart(gfx, &c); });
    clearTable(gfx, gfx->fonts, gfx->nfonts, [gfx](auto& f) { gfree(gfx, f); });
    clearTable(gfx, gfx->fills, gfx->nfills, [gfx](auto& f) {
        gfree(gfx, f.name);
        gfree(gfx, f.bitmap);
    });
    clearTable(gfx, gfx->grads, gfx->ngrads, [gfx](auto& g) { gfree(gfx, g.name); });
    clearTable(gfx, gfx->styles, gfx->nstyles, [](auto&) {});
}

// Callbacks, tag lists, parts, the palette's part names and the colour maps.
void clearDocLists(GFX* gfx) {
    clearTable(gfx, gfx->callbacks, gfx->ncallbacks, [gfx](Callback& cb) {
        gfree(gfx, cb.macro);
        for (int a = 0; cb.args && a < cb.nargs; a++) gfree(gfx, cb.args[a]);
        gfree(gfx, cb.args);
    });
    clearTable(gfx, gfx->tags, gfx->ntags, [gfx](TagList& tl) {
        for (int s = 0; tl.tags && s < tl.count; s++) gfree(gfx, tl.tags[s]);
        gfree(gfx, tl.tags);
    });
    while (gfx->parts && gfx->nparts > 0) {
        part& p = gfx->parts[--gfx->nparts];
        disposeThing(gfx, detachThing(p.thing), 1);
        gfree(gfx, p.name);
    }
    gfree(gfx, gfx->parts);
    gfx->parts = nullptr;
    gfx->nparts = 0;
    if (gfx->paletteAttr.paletteParts) {
        for (int i = 0; gfx->paletteAttr.paletteParts[i]; i++) gfree(gfx, gfx->paletteAttr.paletteParts[i]);
        gfree(gfx, gfx->paletteAttr.paletteParts);
        gfx->paletteAttr.paletteParts = nullptr;
    }
    clearTable(gfx, gfx->cmaps, gfx->ncmaps, [gfx](auto& m) { freeCmap(gfx, &m); });
}

// The pages, last first, and the page list with its group.
void clearDocPages(GFX* gfx) {
    while (gfx->pages && gfx->pageCount > 0) {
        gfx->pageCount--;
        gClearPage(gfx, &gfx->pages[gfx->pageCount], 0);
    }
    gfree(gfx, gfx->pages);
    gfx->pages = nullptr;
    gfx->pageCount = 0;
    gfx->paletteAttr.loadedPage[1] = 0;
    if (Pagelist* list = gfx->pageList) {
        gfx->pageList = nullptr;
        disposeThing(gfx, detachThing(list->group), 1);
        gfree(gfx, list);
    }
    gfx->paletteAttr.loadedPage[0] = 0;
    gfx->nextPage = gfx->curPage = 0;
    gfx->rootGroup = nullptr;
}

// The comments and hooks, the print views' headers and footers, and the scheme marks.
void clearDocNotes(GFX* gfx) {
    auto freeKeyed = [gfx](auto& kv) {
        gfree(gfx, kv.key);
        gfree(gfx, kv.value);
    };
    clearTable(gfx, gfx->comments, gfx->ncomments, freeKeyed);
    clearTable(gfx, gfx->hooks, gfx->nhooks, freeKeyed);
    PrintInfo** views[3] = {&gfx->notesPrint, &gfx->outlinePrint, &gfx->handoutPrint};
    for (PrintInfo** v : views) {
        if (!*v) continue;
        geFreeHdrFtr(gfx, *v);
        gfree(gfx, *v);
        *v = nullptr;
    }
    geFreeHdrFtr(gfx, &gfx->print);
    gfree(gfx, gfx->paletteAttr.schemeMarks);
    gfx->paletteAttr.schemeMarks = nullptr;
}

}  // namespace

GE_EXPORT void clearGE(GFX* gfx) {
    if (gfx->docKind == DOC_PRESENTATION && gfx->viewMode != VIEW_SLIDES)
        grSwitchPresentationMode(gfx, VIEW_SLIDES);
    clearDocTemplate(gfx);
    clearResourceTables(gfx);
    clearDocLists(gfx);
    clearDocPages(gfx);
    clearDocNotes(gfx);
}
