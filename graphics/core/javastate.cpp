// The thin client's editor-state messages: palette and colour ribbon, view preferences, mode,
// page, selection, palette toggles, zoom, outline options, scroll bars with rulers and units,
// the right-button menu, the window announcement, menu labels, the reported window size and
// the flush of the client's display.
#include "core/javastate.h"

#include "core/args.h"
#include "core/counts.h"
#include "core/curattr.h"
#include "core/ornmacro.h"
#include "core/pixedstate.h"
#include "core/status.h"
#include "core/things.h"
#include "core/undolist.h"
#include "kv/data.h"
#include "kv/drawing.h"
#include "kv/interp.h"
#include "kv/javanotify.h"
#include "kv/pointer.h"
#include "kv/tasks.h"
#include "kv/texts.h"

namespace {

// Most senders below start with this test, so a null context or a window without the flag makes
// them return before they build any array.
bool thin(GFX* gfx) {
    return gfx && (gfx->stateFlags & SF_JAVA_WINDOW);
}

// The client's booleans go out as -1 and 0. Any nonzero int or masked flag converts to true first,
// so truth(5) and truth(0x40) both give -1.
int truth(bool b) {
    return b ? -1 : 0;
}

// The zoom the client shows: the pixel editor's resolution in pixel-editor mode.
int clientZoom(GFX* gfx) {
    // Outside the pixel editor the horizontal zoom stands for both axes. The view preferences and
    // the zoom message both take their value from here, so they agree.
    return (gfx->modeFlags & MF_PIXEL_EDIT) ? pxGetRez(gfx, gfx->pixed) : gfx->zoomX;
}

// The context's palette record as the host's palette record, word for word.
KvPaletteRecord paletteRecord(GFX* gfx) {
    const PaletteAttr& p = gfx->paletteAttr;
    // Value-initialised, so a field not assigned below is zero. The parts list is shared with the
    // context, not copied, so the record must not outlive it.
    KvPaletteRecord r{};
    r.scheme = p.schemeWords[PAL_SCHEME];
    r.tool = p.schemeWords[PAL_TOOL];
    r.fill = p.settings[PAL_FILL];
    r.lineFill = p.settings[PAL_LINE_FILL];
    r.lineWidth = p.settings[PAL_LINE_WIDTH];
    r.lineStyle = p.settings[PAL_LINE_STYLE];
    r.startArrow = p.settings[PAL_START_ARROW];
    r.endArrow = p.settings[PAL_END_ARROW];
    r.lineStyle2 = p.settings[PAL_JOIN_SYMBOL];
    r.parts = p.paletteParts;
    r.fillFore = p.colors[PAL_FILL_FORE];
    r.fillBack = p.colors[PAL_FILL_BACK];
    r.lineFore = p.colors[PAL_LINE_FORE];
    r.lineBack = p.colors[PAL_LINE_BACK];
    r.shadowColor = p.colors[PAL_SHADOW_COLOR];
    return r;
}

// Five numbers: the zoom, then the visible area and the margins measured from the page origin.
// With origin 100, an area of 50 to 900 and margins of 200 to 800 become -50, 800, 100, 700. The
// subtraction is done in 64 bits and clamped afterwards, so extreme coordinates cannot wrap.
DataPtr ruler(int zoom, int areaFrom, int areaTo, int64_t marginFrom, int64_t marginTo, int origin) {
    return grIntArray({zoom, grClamp32(static_cast<int64_t>(areaFrom) - origin),
                       grClamp32(static_cast<int64_t>(areaTo) - origin), grClamp32(marginFrom - origin),
                       grClamp32(marginTo - origin)});
}

// Both axes share this layout: position, maximum, ruler, units. Only the code and the ruler tell
// them apart. The result of each add call replaces the handle, here and in the other builders.
void sendScroll(GFX* gfx, int code, int position, int maximum, DataPtr rulerArray) {
    DataPtr m = KvMakeArray(4);
    m = KvAddIntToArray(m, 0, position);
    m = KvAddIntToArray(m, 1, maximum);
    m = KvAddArrayToArray(m, 2, rulerArray);
    m = KvAddArrayToArray(m, 3, gJavaPackageUnits(gfx));
    KvJavaNotifier(gfx, code, m);
}

// The marking code's counters in the order of the selection message; the locked counter is
// not sent.
constexpr int kSelectionCounters[25] = {
    MC_BOUNDED_TEXT,   MC_UNBOUNDED_TEXT, MC_ELLIPSE,   MC_RECT,      MC_STROKE,
    MC_POLY,           MC_COLOR_IMAGE,    MC_LINE,      MC_GROUP,     MC_RPOLY,
    MC_MONO_IMAGE,     MC_ROUNDED_RECT,   MC_CURVE,     MC_INSET,     MC_LINKED_INSET,
    MC_EMBEDDED_INSET, MC_FAMILY1,        MC_FAMILY2,   MC_FAMILY3,   MC_PLACEHOLDER,
    MC_REGION,         MC_CHART,          MC_MULTIPATH, MC_SHAPEABLE, MC_ASSOCIATED,
};

// The label macros and the client menu items they name.
constexpr struct {
    // The macro is run by geJavaSetDlgLabels, and the string it returns becomes the label of the
    // item.
    const char* macro;
    const char* item;
} kMenuLabels[] = {
    {"grUpdate@", "GR_SAVE_DLG@"},
    {"grSave_As@", "GR_SAVE_AS_DLG@"},
    {"grDeletePage@", "GR_DELETE_PAGE_DLG@"},
    {"grDuplicatePage@", "GR_DUPLICATE_PAGE@"},
    {"grInsertPage@", "GR_INSERT_PAGE_DLG@"},
    {"grGoToPage@", "GR_JUMP_TO_PAGE@"},
    {"grFirstPage@", "GR_FIRST_PAGE@"},
    {"grPrevPage@", "GR_PREVIOUS_PAGE@"},
    {"grNextPage@", "GR_NEXT_PAGE_DLG@"},
    {"grFinalPage@", "GR_LAST_PAGE@"},
};

}  // namespace

// Exchanges the red and blue bytes: 0xff112233 becomes 0xff332211. A partial alpha is not kept, so
// 0x80112233 gives the same result; only a zero alpha byte yields 0.
uint32_t swap_java_rgb(uint32_t v) {
    if (!(v >> 24)) return 0;
    return 0xff000000u | (v & 0xffu) << 16 | (v & 0xff00u) | (v >> 16 & 0xffu);
}

DataPtr make_java_pal_udos(const KvPaletteRecord* rec) {
    // A missing list and an empty one differ: no record or no list gives an empty array, while a
    // list without names gives null, and gJavaSetPalette then leaves the slot unset.
    if (!rec || !rec->parts) return KvMakeArray(0);
    // The list carries no count; it must end with a null pointer.
    long n = 0;
    while (rec->parts[n]) ++n;
    if (n == 0) return nullptr;
    DataPtr a = KvMakeArray(n);
    for (long i = 0; i < n; ++i) a = KvAddStrToArray(a, i, rec->parts[i]);
    return a;
}

DataPtr make_java_pal_tool(const KvPaletteRecord* rec) {
    return KvMakeIntData(rec ? rec->tool : 0);
}

DataPtr make_java_pal_attr(const KvPaletteRecord* r) {
    if (!r) return nullptr;
    // A value is known only by its position among these twelve, which is not the order of the
    // record's fields in paletteRecord, so a reordering here changes what the client reads.
    return grIntArray({r->lineWidth, r->lineStyle, r->fill, r->lineFill, r->startArrow, r->endArrow,
                       r->lineStyle2, r->fillFore, r->fillBack, r->lineFore, r->lineBack, r->shadowColor});
}

DataPtr make_java_text_attr(GFX* gfx) {
    Attr a{};
    GetAttrsForOrn(gfx, &a);
    DataPtr m = KvMakeArray(7);
    // The font index is checked against the table before use. When it names no font, slot 0 stays
    // unset and the other six attributes still go out.
    if (gfx->fonts && a.fontIndex >= 0 && a.fontIndex < gfx->nfonts && gfx->fonts[a.fontIndex])
        m = KvAddStrToArray(m, 0, gfx->fonts[a.fontIndex]);
    m = KvAddIntToArray(m, 1, a.fontSize);
    m = KvAddIntToArray(m, 2, a.ruling);
    m = KvAddIntToArray(m, 3, a.strikeThru);
    m = KvAddIntToArray(m, 4, a.bold);
    m = KvAddIntToArray(m, 5, a.italic);
    m = KvAddIntToArray(m, 6, a.hAlign);
    return m;
}

DataPtr make_java_pal_cmap(int count, char** names, char** cellKinds, const unsigned int* colors,
                           const unsigned int* colors2) {
    // A negative count is treated as zero, which gives four empty columns.
    const int n = count > 0 ? count : 0;
    DataPtr a[4] = {KvMakeArray(n), KvMakeArray(n), KvMakeArray(n), KvMakeArray(n)};
    for (int i = 0; i < n; ++i) {
        // Four parallel columns: entry i of each describes the same colour. A missing name or kind
        // leaves its slot unset instead of moving later entries up, so the indexes stay aligned.
        if (names && names[i]) a[0] = KvAddStrToArray(a[0], i, names[i]);
        if (cellKinds && cellKinds[i]) a[1] = KvAddStrToArray(a[1], i, cellKinds[i]);
        if (colors) a[2] = KvAddIntToArray(a[2], i, static_cast<int>(swap_java_rgb(colors[i])));
        if (colors2) a[3] = KvAddIntToArray(a[3], i, static_cast<int>(swap_java_rgb(colors2[i])));
    }
    DataPtr m = KvMakeArray(4);
    for (int i = 0; i < 4; ++i) m = KvAddArrayToArray(m, i, a[i]);
    return m;
}

// Shares its message code and five-slot layout with gJavaSetColors. Slot 2 belongs to the colour
// list and stays unset here; an unset slot is how a part that was not asked for is left out.
void gJavaSetPalette(GFX* gfx, const KvPaletteRecord* rec, int sendParts, int sendTool, int sendCells) {
    if (!thin(gfx) || TmAmSE) return;
    DataPtr m = KvMakeArray(5);
    if (sendParts)
        if (DataPtr parts = make_java_pal_udos(rec)) m = KvAddArrayToArray(m, 0, parts);
    if (sendTool) m = KvAddDataToArray(m, 1, make_java_pal_tool(rec));
    if (sendCells)
        if (DataPtr cells = make_java_pal_attr(rec)) m = KvAddArrayToArray(m, 3, cells);
    // The text attributes depend on none of the send flags; they go with every palette message
    // from here.
    m = KvAddArrayToArray(m, 4, make_java_text_attr(gfx));
    KvJavaNotifier(gfx, JN_PALETTE, m);
}

void gJavaFlushDisplayCache(GFX* gfx) {
    if (!thin(gfx)) return;
    KvJavaNotifier(gfx, JN_FLUSH_CACHE, nullptr);
    textMsg(gfx, nullptr);
}

void gJavaSetColors(GFX* gfx, int count, char** names, char** cellKinds, unsigned int* colors,
                    unsigned int* colors2) {
    if (!thin(gfx) || TmAmSE) return;
    // The caller gives only the colour list; the attributes in slot 3 are read afresh from the
    // context, so both travel in one message.
    const KvPaletteRecord rec = paletteRecord(gfx);
    DataPtr m = KvMakeArray(5);
    m = KvAddArrayToArray(m, 2, make_java_pal_cmap(count, names, cellKinds, colors, colors2));
    m = KvAddArrayToArray(m, 3, make_java_pal_attr(&rec));
    KvJavaNotifier(gfx, JN_PALETTE, m);
}

void gePackageViewPrefsForJava(GFX* gfx) {
    if (!gfx) return;
    static constexpr struct {
        // Pairs a bit of the message with a mode flag of the context, so the mode flags can be
        // renumbered without changing what is sent.
        uint32_t bit, flag;
    } kPrefs[] = {
        {0x1, MF_COLOR_PALETTE}, {0x2, MF_TOOL_PALETTE}, {0x4, MF_SHADOWS},      {0x8, MF_PAGE_GRID},
        {0x10, MF_RULERS},       {0x20, MF_GRID},        {0x40, MF_GUIDES},      {0x80, MF_PROFILE_5365},
        {0x100, MF_SNAP_GRID},   {0x200, MF_STICKY},     {0x400, MF_PIXEL_EDIT},
    };
    uint32_t bits = 0;
    for (const auto& p : kPrefs)
        if (gfx->modeFlags & p.flag) bits |= p.bit;
    // Fit-to-page lives in the draw flags, so the table cannot cover it. Rulers, grid and
    // fit-to-page together give 0x10 + 0x20 + 0x800 = 0x830.
    if (gfx->drawFlags & DF_FIT_PAGE) bits |= 0x800;
    KvJavaNotifier(gfx, JN_VIEW_PREFS, grIntArray({static_cast<int>(bits), clientZoom(gfx)}));
}

void gePackageModeForJava(GFX* gfx) {
    if (!thin(gfx)) return;
    KvJavaNotifier(gfx, JN_MODE, grIntArray({gfx->docKind, gfx->viewMode}));
}

void gePackagePageInfoForJava(GFX* gfx) {
    if (!thin(gfx)) return;
    // The page array is indexed only after this check. With no valid current page the message
    // still goes out, with the stored numbers and a flag of 0.
    const bool onPage = gfx->pages && gfx->curPage >= 0 && gfx->curPage < gfx->pageCount;
    const bool flagged = onPage && (gfx->pages[gfx->curPage].flags & 0x40);
    KvJavaNotifier(gfx, JN_PAGE, grIntArray({gfx->curPage, gfx->pageCount, truth(flagged)}));
}

void geJavaSelectionChange(GFX* gfx) {
    if (!thin(gfx)) return;
    // Shape editing, active text and an active undo add 1, 2 and 4, so shape editing with an
    // active undo gives 5.
    const int bits = ((gfx->modeFlags & MF_SHAPE_EDIT) ? 1 : 0) | (gfx->activeText ? 2 : 0) |
                     (geUndoIsActive(gfx) ? 4 : 0);
    DataPtr summary = grIntArray({gfx->markCount, objKind(gfx), bits});
    // With nothing marked the message is a one-slot array holding just the summary, and the
    // counters are not read.
    if (gfx->markCount <= 0) {
        DataPtr m = KvMakeArray(1);
        m = KvAddArrayToArray(m, 0, summary);
        KvJavaNotifier(gfx, JN_SELECTION, m);
        return;
    }
    DataPtr m = KvMakeArray(26);
    m = KvAddArrayToArray(m, 0, summary);
    // Slot 0 holds the summary, so counter i goes to slot i + 1: rectangles, at index 3, land in
    // slot 4. Zero counts leave their slot unset. The table's length, this bound and the array
    // size of 26 must change together.
    for (int i = 0; i < 25; ++i)
        if (const int n = gfx->markCounts[kSelectionCounters[i]]) m = KvAddIntToArray(m, i + 1, n);
    KvJavaNotifier(gfx, JN_SELECTION, m);
}

void geJavaSendPaleteToggleInfo(GFX* gfx, int rulers, int colours, int tools, int pageBarActive) {
    if (!thin(gfx)) return;
    // The first three values are -1 or 0, but the page bar's is 1 or 0.
    KvJavaNotifier(gfx, JN_TOGGLES,
                   grIntArray({truth(rulers), truth(colours), truth(tools), pageBarActive ? 1 : 0}));
}

void geJavaZoomInfo(GFX* gfx) {
    if (!thin(gfx)) return;
    KvJavaNotifier(gfx, JN_ZOOM, grIntArray({clientZoom(gfx), truth(gfx->drawFlags & DF_FIT_PAGE)}));
}

void geJavaOutlineInfo(GFX* gfx) {
    if (!thin(gfx)) return;
    // Without a template both options are reported as off.
    const uint32_t f = gfx->tmpl ? gfx->tmpl->outline.flags : 0;
    KvJavaNotifier(gfx, JN_OUTLINE, grIntArray({truth(f & 0x20), truth(f & 0x40)}));
}

DataPtr gJavaPackageHRuler(GFX* gfx) {
    // The margins are turned into positions: with the page at 0, 1000 wide, a left margin of 100
    // and a right one of 150, they run from 100 to 850. Widening the first operand keeps the whole
    // sum in 64 bits.
    const PrintInfo& p = gfx->print;
    return ruler(gfx->zoomX, gfx->scrollMinX, gfx->scrollMaxX,
                 static_cast<int64_t>(p.pageLeft) + p.leftMargin,
                 static_cast<int64_t>(p.pageLeft) + p.pageWidth - p.rightMargin, gfx->pageOriginX);
}

DataPtr gJavaPackageVRuler(GFX* gfx) {
    const PrintInfo& p = gfx->print;
    return ruler(gfx->zoomY, gfx->scrollMinY, gfx->scrollMaxY, static_cast<int64_t>(p.pageTop) + p.topMargin,
                 static_cast<int64_t>(p.pageTop) + p.pageHeight - p.bottomMargin, gfx->pageOriginY);
}

DataPtr gJavaPackageUnits(GFX* gfx) {
    DataPtr u = KvMakeArray(5);
    u = KvAddIntToArray(u, 0, gfx->milsPerInch);
    u = KvAddIntToArray(u, 1, gfx->gridMils);
    u = KvAddIntToArray(u, 2, gfx->unitMils);
    u = KvAddIntToArray(u, 3, gfx->unitDecimals);
    // A missing unit name is sent as an empty string, so slot 4 is filled in every case.
    u = KvAddStrToArray(u, 4, gfx->unitName ? gfx->unitName : "");
    return u;
}

void gJavaSetHScroll(GFX* gfx) {
    if (!thin(gfx)) return;
    sendScroll(gfx, JN_HSCROLL, gfx->winDesc.hScroll, gfx->winDesc.hScrollMax, gJavaPackageHRuler(gfx));
}

void gJavaSetVScroll(GFX* gfx) {
    if (!thin(gfx)) return;
    sendScroll(gfx, JN_VSCROLL, gfx->winDesc.vScroll, gfx->winDesc.vScrollMax, gJavaPackageVRuler(gfx));
}

void gJavaSetRmInfo(GFX* gfx, int count, const char* const* labels, const char* const* macros,
                    const char* const* extra, const int* enabled) {
    if (!thin(gfx)) return;
    const int n = count > 0 ? count : 0;
    DataPtr m = KvMakeArray(n);
    for (int i = 0; i < n; ++i) {
        DataPtr e = KvMakeArray(4);
        // Each entry has four fixed slots. A null array or string leaves its slot unset, while the
        // enabled value in slot 3 is always written, as 0 when no array is given.
        if (labels && labels[i]) e = KvAddStrToArray(e, 0, labels[i]);
        if (macros && macros[i]) e = KvAddStrToArray(e, 1, macros[i]);
        if (extra && extra[i]) e = KvAddStrToArray(e, 2, extra[i]);
        e = KvAddIntToArray(e, 3, enabled ? enabled[i] : 0);
        m = KvAddArrayToArray(m, i, e);
    }
    KvJavaNotifier(gfx, JN_RM_INFO, m);
}

void load_notify(GFX* gfx, const char* title, int menuBar, int width, int height, int code, int reload) {
    DataPtr result = nullptr;
    // The macro is run for its effect, before the client is notified; its result is unused but
    // must still be freed.
    OrnCallByName("POST_GE_IMAGES$", &result, 0);
    if (result) KvFreeData(result);
    int w = width, h = height;
    // Converts in place on local copies, the same variables serving as input and output.
    conv_i_p32(&w, &h, &w, &h, 1);
    KvJavaInitOrReloadNotify(gfx, title, menuBar, GEOrnMacroId(0), w, h, 0, code, reload);
}

void GEJavaNewWindow(GFX* gfx, const char* title, int menuBar, int width, int height) {
    JavaXmitMenuBar(menuBar, 0);
    // Ties the current task to the context before the load notice goes out. A reload skips this
    // step and passes 1 as the last argument.
    KvSetJavaDisplayInfo(KvInTask(), gfx);
    load_notify(gfx, title, menuBar, width, height, 15, 0);
}

void GEJavaReloadWindow(GFX* gfx, const char* title, int menuBar, int width, int height) {
    JavaXmitMenuBar(menuBar, 0);
    load_notify(gfx, title, menuBar, width, height, 15, 1);
}

void geJavaSetDlgLabels(GFX* gfx) {
    if (!thin(gfx)) return;
    for (const auto& row : kMenuLabels) {
        DataPtr result = nullptr;
        // An item is relabelled only when the macro succeeds and its result yields a string;
        // otherwise it is left alone. The string is released after the menu call has used it, and
        // the macro's result is freed on either path.
        if (OrnCallByName(row.macro, &result, 0) == 0 && result) {
            if (char* label = KvStrFromDataPtr(result)) {
                JVSetMenuItem(gfx, row.item, label, 0, label);
                PELLpid_free(label);
            }
        }
        if (result) KvFreeData(result);
    }
    // Either flag is enough for the delete item to be set.
    if (gfx->docInfo.flags & (DI_READONLY | DI_CHILD_T))
        JVSetMenuItem(gfx, "GR_DELETE_DOC_DLG@", XLT("Delete"), 1, nullptr);
}

int gJavaGetWindowSize(GFX* gfx, int* width, int* height) {
    // The test here is on the context's task, not on the window flag. On failure the outputs are
    // left untouched, so callers must check for 1; either pointer may be null.
    if (!gfx || !TaskIsJavaBased(gfx->pid)) return 0;
    if (width) *width = gfx->javaWinW;
    if (height) *height = gfx->javaWinH;
    return 1;
}
