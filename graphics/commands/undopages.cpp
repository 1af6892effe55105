// Performing the pending undo step of layers, colour maps, user fills, print settings, pages,
// slide layouts, templates and outline text, and the colour checks run after a colour map
// changed. Every routine leaves the step turned into its inverse. Indices come from a record
// other code filled, so each is checked before it is used; a bad node is skipped.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "commands/commands.h"
#include "commands/undo.h"
#include "core/cleardoc.h"
#include "core/colormaps.h"
#include "core/counts.h"
#include "core/fills.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/ribbon.h"
#include "core/setattr.h"
#include "core/textedit.h"
#include "edit/edit.h"
#include "kv/masters.h"
#include "kv/textoutline.h"
#include "kv/toolkit.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

UndoNode* nodeAt(GFX* gfx, int i) {
    return gfx->undoNodes && i >= 0 && i < gfx->undoCount ? &gfx->undoNodes[i] : nullptr;
}

page* currentPage(GFX* gfx) {
    return gfx->pages && gfx->curPage >= 0 && gfx->curPage < gfx->pageCount ? &gfx->pages[gfx->curPage]
                                                                            : nullptr;
}

thing* paintAt(GFX* gfx, int i) {
    thing* root = gfx->rootGroup;
    auto* g = tData<GroupData>(root);
    return g && g->items && i >= 0 && i < g->nitems ? g->items[i] : nullptr;
}

void deferDraw(GFX* gfx) {
    gfx->modeFlags |= MF_DEFER_REDRAW;
}

// The things of nodes 1 .. count - 1 get their layer number moved by delta.
void shiftThingLayers(GFX* gfx, int delta) {
    for (int i = 1; i < gfx->undoCount; ++i)
        if (thing* t = paintAt(gfx, gfx->undoNodes[i].pos)) t->layer += delta;
}

// The five colour words of an attribute set.
int32_t* colorWord(Attr* a, int k) {
    int32_t* w[] = {&a->fillFg, &a->fillBg, &a->lineFillFg, &a->lineFillBg, &a->shadowColor};
    return w[k];
}
const uint32_t kColorBits[] = {A0_FILL_FG, A0_FILL_BG, A0_LINE_FILL_FG, A0_LINE_FILL_BG, A0_SHADOW_COLOR};

// The list attributes of the level of the paragraph at pos go onto pos .. pos + length; a
// paragraph deeper than the list's last level takes that level's, as the outline's edits do.
void reapplyLevel(GFX* gfx, int pos, int length) {
    OTextEdit* te = geOutlineEditOf(gfx);
    const int level = std::min(geOGetNumOfTabs(gfx, te, pos, nullptr, nullptr), 4);
    if (Attr* a = grGetTabAttr(gfx, level)) grOutlineAttrs(gfx, te, a, pos, pos + length);
}

// A node whose segment, character position and length fit the outline as it is.
bool outlineNodeValid(GFX* gfx, const UndoNode& u, bool deleting) {
    OutlineState* os = geOutlineState(gfx);
    OTextEdit* te = geOutlineEditOf(gfx);
    if (!os || !os->segs || !te || u.pos < 0 || u.pos >= os->nsegs || u.pos2 < 0 || u.textLength < 0)
        return false;
    const long long end = static_cast<long long>(u.pos2) + (deleting ? u.textLength : 0);
    return end <= te->nchars;
}

// The segments from seg on move by delta characters: its end, and the start and end of the later ones.
void shiftSegments(GFX* gfx, int seg, int delta) {
    OutlineState* os = geOutlineState(gfx);
    os->segs[seg].end += delta;
    for (int i = seg + 1; i < os->nsegs; ++i) {
        os->segs[i].start += delta;
        os->segs[i].end += delta;
    }
}

void swapContent(GFX* gfx, UndoNode& u) {
    OutlineSeg& s = geOutlineState(gfx)->segs[u.pos];
    auto* p = s.placeholder && s.placeholder->type == PLACEHOLDER
                  ? static_cast<PlaceholderData*>(s.placeholder->data)
                  : nullptr;
    if (p) std::swap(p->content, u.savedThing);
}

// Takes the node's characters out of the outline text into its savedText.
void takeOutlineText(GFX* gfx, UndoNode& u) {
    swapContent(gfx, u);
    auto* text =
        static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (static_cast<size_t>(u.textLength) + 1)));
    if (!text) return;
    geOutlineTextChars(gfx, u.pos2, u.textLength, text);
    gfree(gfx, u.savedText);
    u.savedText = text;
    delCharsI(geOutlineEditOf(gfx), u.pos2, u.textLength);
    if (geOutlineState(gfx)->segs[u.pos].kind == 2) reapplyLevel(gfx, u.pos2, 0);
    shiftSegments(gfx, u.pos, -u.textLength);
}

// Puts the node's savedText back into the outline text.
void giveOutlineText(GFX* gfx, UndoNode& u) {
    swapContent(gfx, u);
    if (u.savedText)
        insCharsI(geOutlineEditOf(gfx), static_cast<const unsigned short*>(u.savedText), u.pos2,
                  u.textLength);
    gfree(gfx, u.savedText);
    u.savedText = nullptr;
    if (geOutlineState(gfx)->segs[u.pos].kind == 2) reapplyLevel(gfx, u.pos2, u.textLength);
    shiftSegments(gfx, u.pos, u.textLength);
}

void outlineChanged(GFX* gfx) {
    geOutlineState(gfx)->flags |= 0x10;
    grOutlinePageDraw(gfx);
}

int firstValidOutlineNode(GFX* gfx, bool deleting) {
    for (int i = 0; i < gfx->undoCount; ++i)
        if (outlineNodeValid(gfx, gfx->undoNodes[i], deleting)) return i;
    return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Colour checks.

void tVerifyColors(GFX* gfx, thing* t, int count) {
    if (!t) return;
    Attr set;
    std::memset(&set, 0, sizeof set);
    for (int k = 0; k < 5; ++k)
        if (*colorWord(&t->attr, k) >= count) set.mask0 |= kColorBits[k];
    if (set.mask0) setCurrentAttribute(gfx, t, &set);
}

void verifyColorScheme(GFX*, ColorScheme* scheme, int count) {
    if (!scheme) return;
    // Every scheme colour that no longer fits the map, E itself included (the test the things
    // get too).
    auto fix = [&](int32_t& w) {
        if (w >= count) w = 0;
    };
    for (int k = 0; k < 8; ++k) fix(scheme->slots[k]);
    fix(scheme->slots[23]);
    fix(scheme->color05);
    fix(scheme->color10);
}

void geVerifyColorInPage(GFX* gfx, thing* group, int count) {
    auto* g = tData<GroupData>(group);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        if (!g->items[i]) continue;
        tVerifyColors(gfx, g->items[i], count);
        drawPart(gfx, g->items[i], 0);  // collected for the flush while drawing is deferred
    }
}

void geVerifyColorInPages(GFX* gfx, int count) {
    for (int i = 0; gfx->pages && i < gfx->pageCount; ++i) {
        page& p = gfx->pages[i];
        geVerifyColorInPage(gfx, &p.root, count);
        if (p.flags & PAGE_OWN_SCHEME) verifyColorScheme(gfx, &p.scheme, count);
    }
    if (Template* tm = gfx->tmpl) {
        verifyColorScheme(gfx, &tm->slideMaster.scheme, count);
        tVerifyColors(gfx, &tm->slideMaster.root, count);
        if (tm->titleMaster) {
            verifyColorScheme(gfx, &tm->titleMaster->scheme, count);
            tVerifyColors(gfx, &tm->titleMaster->root, count);
        }
    }
}

void geVerifyHdrFtrPage(GFX*, HdrFtrPage* record, int count) {
    if (!record) return;
    auto fix = [&](HdrFtrString* s, int lines) {
        for (int i = 0; s && i < lines * HDRFTR_LINE_STRINGS; ++i)
            if (s[i].color >= count) s[i].color = 0;
    };
    fix(record->hLines, record->hLineCount);
    fix(record->fLines, record->fLineCount);
}

void geVerifyHdrFtrs(GFX* gfx, PrintInfo* print, int count) {
    // All five records; the fourth (first page) holds colours like the others.
    for (int k = 0; print && k < HF_COUNT; ++k) geVerifyHdrFtrPage(gfx, &print->hdrFtr[k], count);
}

// ---------------------------------------------------------------------------------------------
// Layers.

void undoLayerInsert(GFX* gfx) {
    UndoNode* u = nodeAt(gfx, 0);
    page* pg = currentPage(gfx);
    if (u && pg && pg->layers && u->pos >= 0 && u->pos < pg->nlayers && !u->savedLayer) {
        const int L = u->pos;
        if ((u->savedLayer = static_cast<layer*>(gloc(gfx, sizeof(layer))))) {
            *u->savedLayer = pg->layers[L];
            geRemoveEntry(gfx, pg->layers, pg->nlayers, L);
            if (gfx->curLayer == L) gfx->curLayer = std::max(0, L - 1);
            shiftThingLayers(gfx, -1);
        }
    }
    gePokeDialogs(gfx, POKE_MARKED, nullptr);
    gfx->undoKind = UNDO_LAYER_DELETE;
}

void undoLayerDelete(GFX* gfx) {
    UndoNode* u = nodeAt(gfx, 0);
    page* pg = currentPage(gfx);
    if (u && pg && u->savedLayer && u->pos >= 0 && u->pos <= pg->nlayers) {
        const int L = u->pos;
        if (auto* a = static_cast<layer*>(regloc(gfx, pg->layers, sizeof(layer) * (pg->nlayers + 1)))) {
            pg->layers = a;
            std::memmove(&a[L + 1], &a[L], sizeof(layer) * (pg->nlayers - L));
            a[L] = *u->savedLayer;
            ++pg->nlayers;
            gfree(gfx, u->savedLayer);  // its name now belongs to the layer
            u->savedLayer = nullptr;
            gfx->curLayer = L;
            shiftThingLayers(gfx, 1);
        }
    }
    gePokeDialogs(gfx, POKE_MARKED, nullptr);
    gfx->undoKind = UNDO_LAYER_INSERT;
}

void undoLayerModify(GFX* gfx) {
    UndoNode* u = nodeAt(gfx, 0);
    page* pg = currentPage(gfx);
    if (!u || !pg || !pg->layers || !u->savedLayer || u->pos < 0 || u->pos >= pg->nlayers) return;
    const int L = u->pos;
    layer& ly = pg->layers[L];
    std::swap(ly.flags, u->savedLayer->flags);
    std::swap(ly.nameLength, u->savedLayer->nameLength);
    std::swap(ly.name, u->savedLayer->name);
    deferDraw(gfx);
    const bool hidden = ly.flags & LAYER_HIDDEN;
    const bool off = ly.flags & (LAYER_HIDDEN | LAYER_LOCKED);
    for (int i = 1; i < gfx->undoCount; ++i) {
        thing* t = paintAt(gfx, gfx->undoNodes[i].pos);
        if (!t) continue;
        t->layer = L;
        t->flags = off ? (t->flags | HIDDEN) & ~MARKED : (t->flags & ~HIDDEN) | MARKED;
        if (hidden)
            hidePart(gfx, t, 0);
        else
            drawPart(gfx, t, 0);
    }
    doPicture(gfx, 0);
    countMarks(gfx);
    countHidden(gfx);
    setPalette(gfx, 0);
    gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
    gePokeDialogs(gfx, POKE_MARKED, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Colour maps, print settings, fills.

void undoCmapModify(GFX* gfx) {
    deferDraw(gfx);
    for (int i = 0; i < gfx->undoCount; ++i) {
        UndoNode& u = gfx->undoNodes[i];
        const int M = u.pos;
        if (M < 0 || M >= gfx->ncmaps || !gfx->cmaps) continue;
        if (u.savedCmaps && u.cmapCount > 0) std::swap(gfx->cmaps[M], u.savedCmaps[0]);
        // Only the document map bounds the colour indices of things, schemes and headers.
        if (M != 0) continue;
        const int E = gfx->cmaps[0].count;
        geVerifyColorInPages(gfx, E);
        for (int k = 0; gfx->parts && k < gfx->nparts; ++k) tVerifyColors(gfx, gfx->parts[k].thing, E);
        geVerifyHdrFtrs(gfx, &gfx->print, E);
        for (PrintInfo* p : {gfx->notesPrint, gfx->handoutPrint, gfx->outlinePrint})
            geVerifyHdrFtrs(gfx, p, E);
        for (int k = 0; k < 5; ++k)
            if (*colorWord(&gfx->newAttr, k) >= E) *colorWord(&gfx->newAttr, k) = 0;
    }
    doPicture(gfx, 0);
    loadColormapIntoRibbon(gfx);
    gePokeDialogs(gfx, POKE_COLORMAP, nullptr);
}

void undoPrintInfoModify(GFX* gfx) {
    UndoNode* u = nodeAt(gfx, 0);
    if (!u || !u->savedPrintInfo) return;
    const int mode = u->printMode, method = u->printArg;
    PrintInfo* live = getPrintInfoFromMode(gfx, mode);
    if (!live) return;
    std::swap(*live, *u->savedPrintInfo);
    if (UndoNode* s = nodeAt(gfx, 1); s && method > 0) {
        const GRect from{s->scaleFrom[0], s->scaleFrom[1], s->scaleFrom[2], s->scaleFrom[3]};
        const GRect to{s->scaleTo[0], s->scaleTo[1], s->scaleTo[2], s->scaleTo[3]};
        grRescalePage(gfx, &to, &from, live, mode, 3, 0);
        std::swap(s->scaleFrom, s->scaleTo);
    }
    if (gfx->drawFlags & DF_FIT_PAGE) {
        grZoomToFit(gfx, 0, 0);
        geModifyWin(gfx);
        newScrollBars(gfx, 0, 0);
    }
    drawScreen(gfx);
    gePokeDialogs(gfx, POKE_PRINT, nullptr);
}

void undoFillAppend(GFX* gfx) {
    UndoNode* u = nodeAt(gfx, 0);
    if (u && !u->savedFill && gfx->fills && u->pos >= 0 && u->pos < gfx->nfills) {
        const int F = u->pos;
        if ((u->savedFill = static_cast<UDFill*>(gloc(gfx, sizeof(UDFill))))) {
            *u->savedFill = gfx->fills[F];  // name and bitmap go with it
            const int map = u->savedFill->cmapIndex;
            if (map > 0 && map < gfx->ncmaps) {
                if (auto* a =
                        static_cast<Cmap*>(regloc(gfx, u->savedCmaps, sizeof(Cmap) * (u->cmapCount + 1)))) {
                    u->savedCmaps = a;
                    a[u->cmapCount++] = gfx->cmaps[map];
                    gfx->cmaps[map] = Cmap{0, nullptr};
                    deleteCMap(gfx, map);
                }
            }
            geRemoveEntry(gfx, gfx->fills, gfx->nfills, F);
            checkFillInfo(gfx, F, 1);
        }
    }
    geQuietPokeDialogs(gfx, POKE_FILLS, nullptr);
    gfx->undoKind = UNDO_FILL_DELETE;
}

void undoFillDelete(GFX* gfx) {
    UndoNode* u = nodeAt(gfx, 0);
    const int n = gfx->fills ? gfx->nfills : 0;
    if (u && u->savedFill && u->pos >= 0 && u->pos <= n) {
        const int F = u->pos;
        if (auto* a = static_cast<UDFill*>(regloc(gfx, gfx->fills, sizeof(UDFill) * (n + 1)))) {
            gfx->fills = a;
            std::memmove(&a[F + 1], &a[F], sizeof(UDFill) * (n - F));
            a[F] = *u->savedFill;
            gfx->nfills = n + 1;
            if (a[F].cmapIndex > 0) {
                if (u->savedCmaps && u->cmapCount > 0) {
                    a[F].cmapIndex = addCmap(gfx, &u->savedCmaps[0]);
                    u->savedCmaps[0] = Cmap{0, nullptr};
                } else {
                    a[F].cmapIndex = 0;  // no map was kept for it
                }
            }
            gfree(gfx, u->savedFill);
            u->savedFill = nullptr;
        }
    }
    geQuietPokeDialogs(gfx, POKE_FILLS, nullptr);
    gfx->undoKind = UNDO_FILL_APPEND;
}

void undoFillModify(GFX* gfx) {
    UndoNode* u = nodeAt(gfx, 0);
    if (!u || !u->savedFill || !gfx->fills || u->pos < 0 || u->pos >= gfx->nfills) return;
    std::swap(gfx->fills[u->pos], *u->savedFill);
    deferDraw(gfx);
    doPicture(gfx, 0);
    countMarks(gfx);
    countHidden(gfx);
    setPalette(gfx, 0);
}

// ---------------------------------------------------------------------------------------------
// Pages.

void pageRemoveForUndo(GFX* gfx, int node, int index) {
    // The only page cannot be deleted, so it is not taken either.
    if (!gfx->pages || index < 0 || index >= gfx->pageCount || gfx->pageCount <= 1 || !nodeAt(gfx, node))
        return;
    pageCopyForUndo(gfx, &gfx->pages[index], node, index, index, 1);
    gDeletePage(gfx, index, 1, 0, 0);
}

void pageRestoreForUndo(GFX* gfx, int node, int* index) {
    UndoNode* u = nodeAt(gfx, node);
    *index = -1;
    if (!u || !u->savedPage || u->sharedPages) return;
    page* saved = u->savedPage;
    const int n = gfx->pages ? gfx->pageCount : 0;
    const int at = std::clamp(u->pos, 0, n);
    auto* a = static_cast<page*>(regloc(gfx, gfx->pages, sizeof(page) * (n + 1)));
    if (!a) return;
    u->savedPage = nullptr;
    gfx->pages = a;
    std::memmove(&a[at + 1], &a[at], sizeof(page) * (n - at));
    gfx->pageCount = n + 1;
    // The node took the page whole, so the page goes back whole: a copy would give its things
    // new ids and its sound a new link entry, and the document would not be the one it was.
    a[at] = *saved;
    gfree(gfx, saved);
    *index = at;
}

namespace {

// While the slide sorter is up it keeps the document's page fields saved, naming the page
// array itself; a page undo resizes (and may move) that array, so they are saved afresh after
// it, or the sorter would count and leaving it would bring back pages that are gone.
bool inSorter(const GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_SORTER;
}

bool sorterSavedPages(GFX* gfx) {
    const Template* tm = gfx->tmpl;
    return tm && tm->savedPageCount > 0 && tm->savedPages == gfx->pages;
}

}  // namespace

void undoPageInsert(GFX* gfx) {
    const bool sorter = sorterSavedPages(gfx);
    for (int i = gfx->undoCount - 1; i >= 0; --i) pageRemoveForUndo(gfx, i, gfx->undoNodes[i].pos);
    if (sorter) grSavePageInfo(gfx);
    if (gfx->curPage >= gfx->pageCount) gfx->curPage = gfx->pageCount - 1;
    gLoadPage(gfx, gfx->curPage);
    // The sorter's thumbnails name pages by index: those of the pages taken out go with them.
    if (inSorter(gfx)) grUpdatePagelist(gfx);
    gRedrawPage(gfx);
    gePokeDialogs(gfx, POKE_PAGE, nullptr);
    gfx->undoKind = UNDO_PAGE_DELETE;
}

void undoPageDelete(GFX* gfx) {
    gUnmarkPage(gfx);
    deferDraw(gfx);
    const bool sorter = sorterSavedPages(gfx);
    std::vector<int> restored;
    for (int i = 0; i < gfx->undoCount; ++i) {
        int at = -1;
        pageRestoreForUndo(gfx, i, &at);
        if (at >= 0) restored.push_back(at);
    }
    if (sorter) grSavePageInfo(gfx);
    if (inSorter(gfx)) {
        grUpdatePagelist(gfx);
        newScrollBars(gfx, 1, 1);
        for (int at : restored)
            if (thing* t = paintAt(gfx, at)) markPart(gfx, t, 1, 1);
    } else if (!restored.empty()) {
        gfx->curPage = std::clamp(restored.back(), 0, gfx->pageCount - 1);
        gLoadPage(gfx, gfx->curPage);
    }
    gRedrawPage(gfx);
    // The redraw starts the counters afresh; the restored thumbnails stay marked, so they are
    // counted again, or the menus would find nothing marked.
    if (inSorter(gfx)) countMarks(gfx);
    setUndo(gfx, UNDO_PAGE_INSERT, 0);
    for (int at : restored) addPositionToUndoList(gfx, at);
    gePokeDialogs(gfx, POKE_PAGE, nullptr);
}

void undoPageLayout(GFX* gfx) {
    UndoNode* u = nodeAt(gfx, 0);
    page* pg = currentPage(gfx);
    if (!u || !pg) return;
    std::swap(pg->layout, u->layoutWords[0]);
    for (int k = 0; k < 4; ++k) std::swap(pg->slotKinds[k], u->layoutWords[k + 1]);
    grCreateTemplateMasters(gfx, gfx->curPage, 1, 0);
    rePicture(gfx, 1, &gfx->clipRect);
}

void undoTemplate(GFX* gfx) {
    UndoNode* u = nodeAt(gfx, 0);
    if (!u) return;
    std::swap(gfx->tmpl, u->savedTemplate);
    grSetTemplatePages(gfx, gfx->tmpl);
    for (int i = 0; i < gfx->pageCount; ++i) grCreateTemplateMasters(gfx, i, 1, 1);
    loadColormapIntoRibbon(gfx);
    drawScreen(gfx);
    clearPalette(gfx->shell);
    setPalette(gfx, 0);
}

// ---------------------------------------------------------------------------------------------
// Outline text.

void undoOutlineInsert(GFX* gfx) {
    const int i = firstValidOutlineNode(gfx, true);
    if (i >= 0) {
        takeOutlineText(gfx, gfx->undoNodes[i]);
        outlineChanged(gfx);
    }
    gfx->undoKind = UNDO_DELETE;
}

void undoOutlineDelete(GFX* gfx) {
    const int i = firstValidOutlineNode(gfx, false);
    if (i >= 0) {
        giveOutlineText(gfx, gfx->undoNodes[i]);
        outlineChanged(gfx);
    }
    gfx->undoKind = UNDO_INSERT;
}

void undoOutlineDataChange(GFX* gfx) {
    if (gfx->undoCount != 2) return;
    UndoNode& a = gfx->undoNodes[0];
    UndoNode& b = gfx->undoNodes[1];
    if (outlineNodeValid(gfx, b, false) && b.savedText) giveOutlineText(gfx, b);
    if (outlineNodeValid(gfx, a, true)) takeOutlineText(gfx, a);
    outlineChanged(gfx);
    std::swap(a, b);
}
