// Test helpers: a chart record and an undo list filled with every kind of owned block, all in
// the task memory of a context, so hand-over and release can be checked block by block.
#ifndef GRAPHICS_CORE_CHART_TESTING_H
#define GRAPHICS_CORE_CHART_TESTING_H

#include <cstdio>
#include <cstring>

#include "core/chartrecord.h"
#include "core/memory.h"
#include "core/things.h"
#include "core/undolist.h"
#include "gfx.h"

namespace charttest {

template <class T>
T* zeroed(GFX* g, size_t n = 1) {
    auto* p = static_cast<T*>(gloc(g, sizeof(T) * n));
    std::memset(static_cast<void*>(p), 0, sizeof(T) * n);
    return p;
}

inline char* text(GFX* g, const char* s) {
    char* p = zeroed<char>(g, std::strlen(s) + 1);
    std::strcpy(p, s);
    return p;
}

inline void fillFormat(GFX* g, BgNumberFormat& f) {
    f.PREFIX = text(g, "$");
    f.SUFFIX = nullptr;  // an absent text is skipped
    f.AM_STR = text(g, "AM");
    f.PM_STR = text(g, "PM");
    f.TRUE_STR = text(g, "True");
    f.FALSE_STR = text(g, "False");
}

inline void fillAxis(GFX* g, BgAxis& a, bool labels) {
    a.nStacks = 2;
    a.stackIds = zeroed<int32_t>(g, 2);
    a.LABEL = text(g, "Axis\ntitle");
    if (labels) {
        a.nLabels = 3;
        a.TIK_LABELS = zeroed<char*>(g, 3);
        a.TIK_LABELS[0] = text(g, "Q1");
        a.TIK_LABELS[2] = text(g, "Q3");  // entry 1 absent
        a.TIK_FLAGS = zeroed<int32_t>(g, 3);
    }
    fillFormat(g, a.TIK_FORMAT);
}

inline BgElement* leaf(GFX* g, const char* s) {
    BgElement* e = zeroed<BgElement>(g);
    e->count = 1;
    e->string = text(g, s);
    return e;
}

inline BgSheet* sheet(GFX* g) {
    BgSheet* sh = zeroed<BgSheet>(g);
    sh->nColumns = 2;
    sh->nRows = 3;
    sh->nWidths = 1;
    sh->widths = zeroed<int32_t>(g, 1);
    sh->firstHeadings = zeroed<char*>(g, 2);  // orientation 1: the columns
    sh->firstHeadings[0] = text(g, "A");
    sh->firstHeadings[1] = text(g, "B");
    sh->secondHeadings = zeroed<char*>(g, 3);
    sh->secondHeadings[1] = text(g, "row 2");
    sh->cells = zeroed<BgCell**>(g, 3);
    for (int r = 0; r < 3; ++r) {
        sh->cells[r] = zeroed<BgCell*>(g, 2);
        sh->cells[r][0] = zeroed<BgCell>(g);
        sh->cells[r][0]->kind = CELL_TEXT;
        sh->cells[r][0]->text = text(g, "cell");
        if (r < 2) {
            sh->cells[r][1] = zeroed<BgCell>(g);
            sh->cells[r][1]->kind = CELL_NUMBER;
            sh->cells[r][1]->number = r;
        }
    }
    sh->nParts = 2;
    sh->parts = zeroed<BgPart*>(g, 2);
    sh->parts[0] = zeroed<BgPart>(g);
    sh->parts[0]->name = text(g, "leafRange");
    sh->parts[0]->element.count = 1;
    sh->parts[0]->element.string = text(g, "A1:B2");
    sh->parts[1] = zeroed<BgPart>(g);
    sh->parts[1]->name = text(g, "treeRange");
    BgElement& root = sh->parts[1]->element;
    root.kind = 1;
    root.count = 3;
    root.children = zeroed<BgElement*>(g, 3);
    root.children[0] = leaf(g, "A1");
    root.children[2] = zeroed<BgElement>(g);  // an inner node of its own, entry 1 absent
    root.children[2]->kind = 1;
    root.children[2]->count = 1;
    root.children[2]->children = zeroed<BgElement*>(g, 1);
    root.children[2]->children[0] = leaf(g, "B2");
    return sh;
}

// A chart with two x axes, one y and one z axis, two series of data points with labels, a
// legend, titles and a data sheet.
inline void fillChart(GFX* g, BgChart& ch) {
    ch.nXAxes = 2;
    ch.xAxes = zeroed<BgAxis>(g, 2);
    fillAxis(g, ch.xAxes[0], true);
    fillAxis(g, ch.xAxes[1], false);
    ch.nYAxes = ch.nZAxes = 1;
    ch.yAxes = zeroed<BgAxis>(g);
    fillAxis(g, ch.yAxes[0], true);
    ch.zAxes = zeroed<BgAxis>(g);
    fillAxis(g, ch.zAxes[0], false);
    ch.nOldGroups = 2;
    ch.oldGroups = zeroed<BgOldGroup>(g, 2);
    ch.nGroups = 2;
    ch.groups = zeroed<BgGroup>(g, 2);
    for (int k = 0; k < 2; ++k) {
        BgGroup& gr = ch.groups[k];
        gr.CUSTOM_PART_NAME = k ? text(g, "star") : nullptr;
        gr.LEGEND_STRING = text(g, "Sales");
        fillFormat(g, gr.LABEL_FORMAT);
        gr.nData = 3;
        gr.DATA = zeroed<BgDatum>(g, 3);
        gr.DATA[0].LABEL_STRING = text(g, "first");
        gr.DATA[2].LABEL_STRING = text(g, "last");
    }
    ch.legendTitle = text(g, "Legend");
    ch.title = text(g, "Title");
    ch.subtitle = text(g, "Sub");
    ch.footer = text(g, "Foot");
    ch.sheetOrientation = 1;
    ch.sheet = sheet(g);
}

// Appends a chart to the context's list and fills it.
inline BgChart* addChart(GFX* g) {
    g->charts = static_cast<BgChart*>(regloc(g, g->charts, sizeof(BgChart) * (g->ncharts + 1)));
    BgChart* ch = &g->charts[g->ncharts++];
    std::memset(static_cast<void*>(ch), 0, sizeof *ch);
    fillChart(g, *ch);
    return ch;
}

// An undo list of two nodes: one holding a taken thing with its name, maps, links, embeds,
// layer, fill, print settings, page and template; one holding a shared page array.
inline void fillUndo(GFX* g, thing* saved, page* savedPage) {
    g->undoCount = 2;
    g->undoKind = 3;
    g->undoNodes = zeroed<UndoNode>(g, 2);
    UndoNode& u = g->undoNodes[0];
    u.savedThing = saved;
    u.savedText = zeroed<uint16_t>(g, 5);
    u.cmapCount = 1;
    u.savedCmaps = zeroed<Cmap>(g);
    u.savedCmaps[0].count = 1;
    u.savedCmaps[0].entries = zeroed<CmapEntry>(g);
    u.savedCmaps[0].entries[0].name = text(g, "Teal");
    u.linkCount = 1;
    u.savedLinks = zeroed<LinkInfo>(g);
    u.savedLinks[0].path = text(g, "/tmp/linked");
    u.savedLinks[0].inset.name = text(g, "inset");
    u.embedCount = 1;
    u.savedEmbeds = zeroed<EmbedInfo>(g);
    u.savedEmbeds[0].length = 4;
    u.savedEmbeds[0].data = text(g, "0a0b");
    u.savedEmbeds[0].editPath = text(g, "/tmp/edit");
    u.savedLayer = zeroed<layer>(g);
    u.savedLayer->name = zeroed<uint16_t>(g, 3);
    u.savedFill = zeroed<UDFill>(g);
    u.savedFill->name = zeroed<uint16_t>(g, 3);
    u.savedFill->bitmap = zeroed<uint8_t>(g, 8);
    u.savedPrintInfo = zeroed<PrintInfo>(g);
    HdrFtrPage& hf = u.savedPrintInfo->hdrFtr[0];
    hf.hLineCount = 1;
    hf.hLines = zeroed<HdrFtrString>(g, HDRFTR_LINE_STRINGS);
    hf.hLines[1].text = text(g, "centre");
    u.savedPage = savedPage;
    u.savedTemplate = zeroed<Template>(g);
    UndoNode& v = g->undoNodes[1];
    v.sharedPages = 1;
    v.savedPage = zeroed<page>(g, 2);  // stands for an old page array; its pages are not its own
}

// Appends a zeroed chart of class type with nx, ny and nz axes and n data groups (each group
// named "data <i>", the axes' and groups' blocks in the context's memory).
inline BgChart* slotChart(GFX* g, int type, int nx, int ny, int nz, int n) {
    g->charts = static_cast<BgChart*>(regloc(g, g->charts, sizeof(BgChart) * (g->ncharts + 1)));
    BgChart* ch = &g->charts[g->ncharts++];
    std::memset(static_cast<void*>(ch), 0, sizeof *ch);
    ch->flags = static_cast<uint32_t>(type);
    ch->nXAxes = nx;
    ch->nYAxes = ny;
    ch->nZAxes = nz;
    ch->xAxes = nx ? zeroed<BgAxis>(g, nx) : nullptr;
    ch->yAxes = ny ? zeroed<BgAxis>(g, ny) : nullptr;
    ch->zAxes = nz ? zeroed<BgAxis>(g, nz) : nullptr;
    ch->nGroups = n;
    ch->groups = n ? zeroed<BgGroup>(g, n) : nullptr;
    for (int i = 0; i < n; ++i) {
        ch->groups[i].builtIndex = -1;
        ch->groups[i].flags = GROUP_CHANGED;
        std::snprintf(ch->groups[i].name, sizeof ch->groups[i].name, "data %d", i);
    }
    return ch;
}

// Sets a group's series type bits.
inline void setType(BgGroup& gr, int type) {
    gr.flags = (gr.flags & ~(0x1fu << GROUP_TYPE_SHIFT)) | (static_cast<uint32_t>(type) << GROUP_TYPE_SHIFT);
}

// A second page, its root group empty, added to the document; the first stays the current one.
inline thing* secondPage(GFX* g) {
    g->pages = static_cast<page*>(regloc(g, g->pages, sizeof(page) * 2));
    std::memset(static_cast<void*>(&g->pages[1]), 0, sizeof(page));
    g->pages[1].root.type = GROUP;
    makeData(g, &g->pages[1].root, GROUP);
    g->pageCount = 2;
    g->rootGroup = &g->pages[0].root;
    return &g->pages[1].root;
}

// The rendered group of chart index k as the build driver makes it: ch_new_size empty slots and
// the chart number, recorded as the chart's drawing. Fill its slots with inSlot, then take the
// snapshot with ch_save_old_state, as a build ends.
inline thing* chartGroup(GFX* g, BgChart* ch, int k) {
    thing* t = makeThing(g, GROUP, nullptr);
    auto* d = static_cast<GroupData*>(t->data);
    d->nitems = ch_new_size(g, ch);
    d->items = zeroed<thing*>(g, static_cast<size_t>(d->nitems));
    t->flags |= CHARTPART;
    t->chart = k + 1;
    ch->thing = t;
    return t;
}

// A group thing of n slots, each holding a new thing of childType (left empty for 0), as the
// parts of a chart drawing stand.
inline thing* partGroup(GFX* g, int n, int childType = 0) {
    thing* t = makeThing(g, GROUP, nullptr);
    tData<GroupData>(t)->nitems = n;
    tData<GroupData>(t)->items = zeroed<thing*>(g, static_cast<size_t>(n));
    for (int i = 0; childType && i < n; ++i) tData<GroupData>(t)->items[i] = makeThing(g, childType, nullptr);
    return t;
}

// Stores part in the new slot of kind and index; returns the slot.
inline int inSlot(GFX* g, thing* group, BgChart* ch, int kind, int index, thing* part) {
    const int s = ch_new_pos(g, ch, kind, index);
    static_cast<GroupData*>(group->data)->items[s] = part;
    return s;
}

}  // namespace charttest

#endif
