// The builtins of slide layouts and templates: loading a template document, and setting and
// reading the current slide's layout and the kinds of its placeholders by name.
#include <cstring>

#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "builtins/layoutnames.h"
#include "commands/commands.h"
#include "commands/undo.h"
#include "core/args.h"
#include "core/docopen.h"
#include "core/groups.h"
#include "core/status.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/masters.h"
#include "kv/texts.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

const char* const layout_str[11] = {"title page",
                                    "basic page",
                                    "2 column page",
                                    "2 row page",
                                    "split column and column page",
                                    "column and split column page",
                                    "split row over row page",
                                    "row over split row page",
                                    "4 object page",
                                    "blank page",
                                    "big object page"};

const char* const template_str[8] = {"other", "text", "bulleted list", "clipart",
                                     "chart", "none", "table",         "numbered list"};

namespace {

// The kinds template_str names, entry by entry.
const int templateKinds[8] = {0, 1, 2, 3, 4, 12, 13, 14};

const char* const notSupported = "Not Supported in this Mode.";

int indexOf(const char* const* table, int n, const char* name) {
    for (int i = 0; i < n; ++i)
        if (std::strcmp(table[i], name) == 0) return i;
    return -1;
}

// What ends before a template or layout change: text editing, a polygon being drawn, the
// current tool (the pointer again) and the status line.
void endEditing(GFX* gfx) {
    terminateTextEdit(gfx);
    doPoly(gfx, 4);
    markPrim(gfx, 0, 0);
    textMsg(gfx, nullptr);
}

}  // namespace

int extractLayoutStrFromORN(GFX*, DataPtr value) {
    if (!value || KvIsNull(value)) return 1;
    const int n = KvIsString(value) ? indexOf(layout_str, 11, KvStrPtrFromDataPtr(value)) : grIntOf(value, 1);
    return n >= 0 && n <= 10 ? n : 1;
}

int extractTemplateStrFromORN(GFX*, DataPtr value) {
    if (!value || KvIsNull(value)) return 12;
    if (KvIsString(value)) {
        const int i = indexOf(template_str, 8, KvStrPtrFromDataPtr(value));
        return i < 0 ? 12 : templateKinds[i];
    }
    if (!KvIsNumber(value)) return 12;
    const int k = grIntOf(value, 12);
    return (k >= 0 && k <= 4) || (k >= 12 && k <= 14) ? k : 12;
}

DataPtr addTemplateStr(GFX*, DataPtr array, long index, int kind) {
    for (int i = 0; i < 8; ++i)
        if (templateKinds[i] == kind) return KvAddStrToArray(array, index, template_str[i]);
    return array;
}

char* grLoadTemplateFile(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    DataPtr v = grArg(arg, 0);
    if (v && !KvIsString(v)) return grCatalogueError(gfx, GE_MSG_EMPTY_FILE);
    const int view = gfx->viewMode;
    if (!(view <= VIEW_SLIDES || view == VIEW_SORTER || view == VIEW_NOTES))
        return grTextError(gfx, notSupported);
    endEditing(gfx);
    grRestorePageInfo(gfx);
    const int err = xTemplate(gfx, v ? KvStrPtrFromDataPtr(v) : nullptr, 0);
    return err ? grCatalogueError(gfx, err) : nullptr;
}

char* grSetSlideLayout(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    const int view = gfx->viewMode;
    if (view != VIEW_SLIDES && view != VIEW_SORTER && view != VIEW_NOTES)
        return grTextError(gfx, notSupported);
    DataPtr a = grArg(arg, 0);
    if (!a || !KvIsArray(a) || KvArraySize(a) < 1) return grTextError(gfx, "Bad Layout Data.");
    if (!gfx->pages || gfx->curPage < 0 || gfx->curPage >= gfx->pageCount) return nullptr;
    page* pg = &gfx->pages[gfx->curPage];
    setUndo(gfx, 34, 1);
    addPageLayoutToUndoList(gfx, pg);
    pg->layout = extractLayoutStrFromORN(gfx, KvArrayElement(a, 0));
    for (long j = 1; j <= 4; ++j) {
        DataPtr k = grArg(a, j);
        if (k) pg->slotKinds[j - 1] = extractTemplateStrFromORN(gfx, k);
    }
    endEditing(gfx);
    if (gfx->tmpl) gfx->tmpl->masterStyleFlags &= ~GR_MASTER_STYLE_OVERRIDES;
    grCreateTemplateMasters(gfx, gfx->curPage, 1, 0);
    rePicture(gfx, 1, &gfx->clipRect);
    return nullptr;
}

char* grGetSlideLayout(GFX* gfx, DataPtr, DataPtr* result) {
    DataPtr a = KvMakeArray(5);
    if (gfx->docKind == DOC_PRESENTATION && gfx->pages && gfx->pageCount > 0) {
        int index = gfx->viewMode == VIEW_SORTER ? get_pindex_for_paste(gfx) : gfx->curPage;
        if (index < 0 || index >= gfx->pageCount) index = gfx->pageCount - 1;
        const page& pg = gfx->pages[index];
        const int layout = pg.layout >= 0 && pg.layout <= 10 ? pg.layout : 1;
        a = KvAddStrToArray(a, 0, layout_str[layout]);
        for (int j = 0; j < 4; ++j) a = addTemplateStr(gfx, a, j + 1, pg.slotKinds[j]);
    }
    *result = a;
    return nullptr;
}
