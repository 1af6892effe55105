// The page settings builtins: reading and changing a view's print settings (paper, margins,
// printer language, the drawing area), rescaling the page contents when the printable area
// changes, and the headers and footers.
#include <cmath>
#include <string_view>

#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "commands/commands.h"
#include "commands/undo.h"
#include "core/args.h"
#include "core/cleardoc.h"
#include "core/groups.h"
#include "core/printset.h"
#include "core/stateguards.h"
#include "core/toolcodes.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/masters.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

constexpr int kSpace = 128000;  // the drawing space, 0 to kSpace in document units
// Only this value marks PCL5: grSetPrintInfo stores 1 for every other language text, and
// grGetPrintInfo reports any value but this one as PostScript.
constexpr int kPcl5 = 3;

// The record of a view mode; a missing one is the base record.
PrintInfo* recordOf(GFX* gfx, int view) {
    // The fallback means the result is never null, so the callers read and write through it
    // without a check.
    PrintInfo* p = getPrintInfoFromMode(gfx, view);
    return p ? p : &gfx->print;
}

// The record a view mode argument names: the current view's when it is missing.
PrintInfo* recordArg(GFX* gfx, DataPtr arg, long i) {
    // A missing view means the current one only here; the two setters pass a default of 1 to
    // recordOf instead.
    return grArg(arg, i) ? recordOf(gfx, grArgInt(arg, i, 1)) : grGetPrint(gfx);
}

// An inch value as thousandths plus base: trunc((v + 0.0005) * 1000 + base); false when it is no
// number or beyond the int range.
bool inches(DataPtr v, double base, int32_t* out) {
    if (!v || !KvIsNumber(v)) return false;
    // Adding base before truncating rounds small negative offsets correctly: -1 with a base of
    // 59750 gives 58750.5 and so 58750, where truncating first would give 58751.
    const double d = std::trunc((KvFloatFromDataPtr(v) + 0.0005) * 1000.0 + base);
    // The range is tested on the double because casting an out-of-range value to int32_t is
    // undefined; written this way round, the test also turns down a NaN.
    if (!(d >= INT32_MIN && d <= INT32_MAX)) return false;
    *out = static_cast<int32_t>(d);
    return true;
}

// Leaves the field alone when the element is missing, no number, negative or too large, so a
// partly filled array changes only what it holds. 1.25 is stored as 1250.
void setLength(DataPtr settings, long i, int32_t* field) {
    int32_t v;
    if (inches(grArg(settings, i), 0, &v) && v >= 0) *field = v;
}

// Like setLength, but base shifts the value and the result must also lie within the drawing space:
// 129 inches gives 129000, above kSpace, and is skipped.
void setArea(DataPtr settings, long i, double base, int32_t* field) {
    int32_t v;
    if (inches(grArg(settings, i), base, &v) && v >= 0 && v <= kSpace) *field = v;
}

// A missing element keeps the bit, an explicit 0 clears it and any other number sets it.
void setFlag(DataPtr settings, long i, uint32_t bit, uint32_t* flags) {
    if (!grArg(settings, i)) return;
    *flags = grArgInt(settings, i, 0) != 0 ? *flags | bit : *flags & ~bit;
}

// The printable part of the drawing area, in document units.
GRect rescaleRect(const PrintInfo& p) {
    // Both corners are inclusive, hence the -1: a width of 8500 with margins of 1000 spans 6500
    // units. Margins that use up the whole width give a right edge one less than the left.
    return GRect{p.pageLeft + p.leftMargin, p.pageTop + p.topMargin,
                 p.pageLeft + p.pageWidth - p.rightMargin - 1, p.pageTop + p.pageHeight - p.bottomMargin - 1};
}

// Moves the context's page origin with the record of the current view.
void followOrigin(GFX* gfx, const PrintInfo* p) {
    // The records are compared by address, so editing another view's record leaves the origin on
    // screen where it is.
    if (p != grGetPrint(gfx)) return;
    gfx->pageOriginX = p->pageLeft + p->leftMargin;
    gfx->pageOriginY = p->pageTop + p->topMargin;
}

}  // namespace

// Tells whether two records differ in page layout. Paper size, bleed, printer language and the
// other print flags are not compared, so a change to those alone rescales nothing.
int is_new_pinfo(GFX*, const PrintInfo* record, const PrintInfo* copy) {
    if (record->leftMargin != copy->leftMargin || record->rightMargin != copy->rightMargin ||
        record->topMargin != copy->topMargin || record->bottomMargin != copy->bottomMargin ||
        record->pageLeft != copy->pageLeft || record->pageTop != copy->pageTop ||
        record->pageWidth != copy->pageWidth || record->pageHeight != copy->pageHeight)
        return 1;
    return ((record->printFlags ^ copy->printFlags) & PF_LANDSCAPE) ? 1 : 0;
}

// Takes [method, view, settings]. The record is changed in place and then compared with a copy
// taken beforehand; only a layout difference leads to rescaling, new masters and a redraw.
char* grSetPrintInfo(GFX* gfx, DataPtr arg, DataPtr*) {
    const int32_t scrollX = gfx->scrollX, scrollY = gfx->scrollY;
    int method = grArgInt(arg, 0, 0);
    // A negative method becomes 3, which stretches the contents; one above 6 becomes 0, which
    // leaves them unscaled, as does a missing one.
    if (method < 0) method = 3;
    if (method > 6) method = 0;
    const int view = grArgInt(arg, 1, 1);
    PrintInfo* p = recordOf(gfx, view);
    DataPtr s = grArg(arg, 2);
    // This check comes before any field is written, so the error leaves the record as it was.
    if (!s || !KvIsArray(s)) return grCatalogueError(gfx, GE_MSG_NOT_PRINT_SETTINGS);
    const PrintInfo copy = *p;
    const int32_t originX = gfx->pageOriginX, originY = gfx->pageOriginY;

    setLength(s, 0, &p->paperHeight);
    setLength(s, 1, &p->paperWidth);
    setLength(s, 2, &p->topMargin);
    setLength(s, 3, &p->bottomMargin);
    setLength(s, 4, &p->leftMargin);
    setLength(s, 5, &p->rightMargin);
    // The margins stay inside the drawing area.
    if (p->leftMargin > p->pageWidth) p->leftMargin = p->pageWidth;
    // The left margin is limited first and the right one gets what remains: a left margin of 20000
    // on a width of 8500 becomes 8500 and forces the right to 0. Top and bottom work the same way.
    if (p->rightMargin > p->pageWidth - p->leftMargin) p->rightMargin = p->pageWidth - p->leftMargin;
    if (p->topMargin > p->pageHeight) p->topMargin = p->pageHeight;
    if (p->bottomMargin > p->pageHeight - p->topMargin) p->bottomMargin = p->pageHeight - p->topMargin;
    setLength(s, 6, &p->bleed);
    setFlag(s, 7, PF_LANDSCAPE, &p->printFlags);
    setFlag(s, 8, PF_CROP_MARKS, &p->printFlags);
    setFlag(s, 9, PF_REG_MARKS, &p->printFlags);
    setFlag(s, 10, PF_BORDER, &p->printFlags);
    // The match is exact and case-sensitive; an element that is no string keeps the current
    // language.
    if (DataPtr lang = grArg(s, 11); lang && KvIsString(lang))
        p->printerLanguage = std::string_view(KvStrPtrFromDataPtr(lang)) == "PCL5" ? kPcl5 : 1;
    // Positions are given relative to the default page corner, so their base is added; the two
    // sizes below are plain lengths with base 0.
    setArea(s, 12, PRINT_PAGE_LEFT, &p->pageLeft);
    setArea(s, 13, PRINT_PAGE_TOP, &p->pageTop);
    setArea(s, 14, 0, &p->pageWidth);
    setArea(s, 15, 0, &p->pageHeight);
    // Must follow the margins and the area, since the origin is the sum of both.
    followOrigin(gfx, p);

    updateScrollArea(gfx, nullptr);
    bool changed = false;
    {
        // No text is active while the page is rescaled.
        const FieldGuard active(gfx->activeText);
        gfx->activeText = nullptr;
        changed = is_new_pinfo(gfx, p, &copy);
        if (changed) {
            const GRect from = rescaleRect(copy), to = rescaleRect(*p);
            // grRescalePage takes this record through a non-const pointer, so it gets one of its
            // own.
            PrintInfo old = copy;
            grRescalePage(gfx, &from, &to, &old, view, method, 1);
            const bool slide = view <= VIEW_SORTER || view >= 9;
            const bool notes = view == VIEW_NOTES || view == VIEW_NOTES_MASTER;
            if (gfx->tmpl && (slide || notes)) {
                const uint32_t bits = slide ? OF_MASTERS_CHANGED : OF_NOTES_MASTERS_CHANGED;
                // The bit is up only while the masters are rebuilt and is cleared right after the
                // loop.
                gfx->optionFlags |= bits;
                // The masters are rebuilt on the document's pages, not on a master view's.
                const int restored = grRestorePageInfo(gfx);
                for (int i = 0; i < gfx->pageCount; ++i)
                    grCreateTemplateMasters(gfx, i, slide ? 1 : 0, notes ? 1 : 0);
                if (restored) grLoadPageInfo(gfx);
                gfx->optionFlags &= ~bits;
            }
        } else {
            // With the layout unchanged nothing was rescaled, and the pending undo step is
            // dropped; otherwise undo is left to grRescalePage.
            setUndo(gfx, UNDO_NOTHING, 1);
        }
        gr_set_doc_modify_flag(gfx);
    }
    // Compared with the origin on entry; when it moved, the scroll position saved at the start is
    // put back.
    if (gfx->pageOriginX != originX || gfx->pageOriginY != originY) {
        gePokeDialogs(gfx, POKE_PRINT, nullptr);
        gfx->scrollX = scrollX;
        gfx->scrollY = scrollY;
        geModifyWin(gfx);
    }
    if (changed) {
        if (gfx->drawFlags & DF_FIT_PAGE) {
            grZoomToFit(gfx, 0, 0);
            geModifyWin(gfx);
            newScrollBars(gfx, 0, 0);
        }
        drawScreen(gfx);
    }
    return nullptr;
}

// Gives 16 elements in the order grSetPrintInfo reads them, so the result can be passed back as
// its settings.
char* grGetPrintInfo(GFX* gfx, DataPtr arg, DataPtr* result) {
    const PrintInfo* p = recordArg(gfx, arg, 0);
    auto bit = [p](uint32_t b) { return (p->printFlags & b) ? 1L : 0L; };
    GrResult r;
    r.addFloat(p->paperHeight / 1000.0).addFloat(p->paperWidth / 1000.0);
    r.addFloat(p->topMargin / 1000.0).addFloat(p->bottomMargin / 1000.0);
    r.addFloat(p->leftMargin / 1000.0).addFloat(p->rightMargin / 1000.0).addFloat(p->bleed / 1000.0);
    r.add(bit(PF_LANDSCAPE)).add(bit(PF_CROP_MARKS)).add(bit(PF_REG_MARKS)).add(bit(PF_BORDER));
    r.addStr(p->printerLanguage == kPcl5 ? "PCL5" : "PostScript");
    // Takes off the base that setArea added: a stored left of 58750 reads as -1.0.
    r.addFloat((p->pageLeft - PRINT_PAGE_LEFT) / 1000.0).addFloat((p->pageTop - PRINT_PAGE_TOP) / 1000.0);
    r.addFloat(p->pageWidth / 1000.0).addFloat(p->pageHeight / 1000.0);
    *result = r.take();
    return nullptr;
}

char* grSetHdrFtrInfo(GFX* gfx, DataPtr arg, DataPtr*) {
    PrintInfo* p = recordOf(gfx, grArgInt(arg, 0, 1));
    DataPtr h = grArg(arg, 1);
    // Without the array there are no flags to read: the headers and footers stay.
    if (!h || !KvIsArray(h)) return nullptr;
    setUndo(gfx, UNDO_PRINT_INFO_MODIFY, 1);
    // The undo copy has to be taken before geFreeHdrFtr discards the lines it is to keep.
    copyPrintInfoToUndoList(gfx, p, grArgInt(arg, 0, 1), 0);
    geFreeHdrFtr(gfx, p);
    if (grArgFlag(h, 0)) p->hdrFtrFlags |= HFF_EVEN_ODD;
    if (grArgFlag(h, 1)) p->hdrFtrFlags |= HFF_FIRST;
    if (grArgFlag(h, 2)) p->hdrFtrFlags |= HFF_FINAL;
    // The sets follow the three flags, from element 3 on; a missing one stays as geFreeHdrFtr left
    // it.
    for (int k = 0; k < HF_COUNT; ++k)
        if (DataPtr set = grArg(h, 3 + k)) extractHdrFtrPage(gfx, set, &p->hdrFtr[k]);
    gr_set_doc_modify_flag(gfx);
    rePicture(gfx, 1, &gfx->clipRect);
    return nullptr;
}

// Mirrors the array grSetHdrFtrInfo takes: three flags as 0 or 1, then one element per set.
char* grGetHdrFtrInfo(GFX* gfx, DataPtr arg, DataPtr* result) {
    const PrintInfo* p = recordArg(gfx, arg, 0);
    GrResult r;
    r.add((p->hdrFtrFlags & HFF_EVEN_ODD) ? 1 : 0).add((p->hdrFtrFlags & HFF_FIRST) ? 1 : 0);
    r.add((p->hdrFtrFlags & HFF_FINAL) ? 1 : 0);
    for (int k = 0; k < HF_COUNT; ++k) r.addData(createHdrFtrPage(gfx, &p->hdrFtr[k]));
    *result = r.take();
    return nullptr;
}
