// The frame of a document in its window, read from the graphics context's records.
#include "gfx.h"
#include "kvs_docframe.h"

namespace kvs {

DocFrame docFrame(const void* p) {
    DocFrame f;
    const auto* g = static_cast<const GFX*>(p);
    if (!g) return f;
    f.valid = true;
    f.presentation = g->docKind == DOC_PRESENTATION && g->tmpl;
    f.pageCount = g->pageCount;
    // The base record is the one of the slides and of every drawing view.
    const PrintInfo& pr = g->print;
    f.pageLeft = pr.pageLeft;
    f.pageTop = pr.pageTop;
    f.pageWidth = pr.pageWidth;
    f.pageHeight = pr.pageHeight;
    f.scrollX = g->scrollX;
    f.scrollY = g->scrollY;
    f.scrollMinX = g->scrollMinX;
    f.scrollMinY = g->scrollMinY;
    f.zoomX = g->zoomX;
    f.zoomY = g->zoomY;
    return f;
}

}  // namespace kvs
