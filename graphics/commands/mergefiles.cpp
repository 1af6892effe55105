// Loading another document's colour map, and appending all pages of another presentation.
#include "commands/commands.h"
#include "core/colorcheck.h"
#include "core/colormaps.h"
#include "core/modified.h"
#include "core/ribbon.h"
#include "core/status.h"
#include "kv/masters.h"
#include "pages/pages.h"

int grLoadCmap(GFX* source, GFX* destination) {
    // Both documents need their map 0; a context without one has nothing to give or replace.
    if (source->ncmaps < 1 || !source->cmaps || destination->ncmaps < 1 || !destination->cmaps) return 0;
    setUndo(destination, UNDO_CMAP_MODIFY, 1);
    copyCmapToUndoList(destination, 0, &destination->cmaps[0]);
    copyCmap(destination, &source->cmaps[0], &destination->cmaps[0]);
    geValidateColors(destination);
    if (destination->shell) {
        loadColormapIntoRibbon(destination);
        gePokeDialogs(destination, POKE_COLORMAP, nullptr);
    }
    return 0;
}

int grMergeFiles(GFX* source, GFX* destination) {
    if (!source->tmpl || !destination->tmpl) return 0;
    const int first = destination->pageCount;
    // Counted once, so that merging a presentation into itself appends each page once.
    const int count = source->pageCount;
    setUndo(destination, UNDO_PAGE_INSERT, 1);
    for (int i = 0; i < count && source->pages; ++i) {
        const int before = destination->pageCount;
        gInsertPage(destination, before - 1, 0, 0);
        if (destination->pageCount != before + 1) break;
        const int added = before;
        // Both page arrays are addressed again after each insert: either may have moved.
        grCopyLayoutInfo(source, &source->pages[i], 0, &destination->pages[added]);
        grMergePage(source, &source->pages[i], destination, &destination->pages[added], 1);
        grCreateTemplateMasters(destination, added, 1, 1);
        addPositionToUndoList(destination, first + i);
    }
    gLoadPage(destination, destination->curPage);
    if (destination->shell) {
        gRedrawPage(destination);
        gePokeDialogs(destination, POKE_PAGE, nullptr);
    }
    gr_set_doc_modify_flag(destination);
    textMsg(destination, nullptr);
    return 0;
}
