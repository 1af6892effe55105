// Applying attributes to the selection.
#include "commands/setattr.h"

#include <algorithm>

#include "commands/commands.h"
#include "core/chartentries.h"
#include "core/chartrecord.h"
#include "core/extents.h"
#include "core/redrawlist.h"
#include "core/setattr.h"
#include "core/textedit.h"
#include "core/things.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// Rewritten at the start of each SetAttrsForOrn. geLastAttrApply returns a reference to it, so a
// caller that wants to keep the values must copy them before the next call.
AttrApplyReport g_report;

// The first box replaces the area instead of joining it. Otherwise the initial zero rectangle
// would stretch a box at 5000 back to the page origin.
void unionInto(GRect* r, const GRect& b, bool* first) {
    if (*first) {
        *r = b;
        *first = false;
        return;
    }
    grUnionInto(r, b);
}

// The area a thing covers on the page: a placeholder's content stands for it.
const GRect& shownExtent(thing* t) {
    if (t->type == PLACEHOLDER && t->data)
        if (thing* c = static_cast<PlaceholderData*>(t->data)->content) return c->extent;
    return t->extent;
}

}  // namespace

const AttrApplyReport& geLastAttrApply() {
    return g_report;
}

void SetAttrsForOrn(GFX* gfx, Attr* attr) {
    g_report = AttrApplyReport{-1, 0, 0, 0, GRect{0, 0, 0, 0}};
    // A null set leaves only the cleared report; the document is not marked modified.
    if (!attr) return;
    if (gfx->markCount != 0 && geInOutliner(gfx)) {
        setUndo(gfx, 0, 1);
        g_report.undoKind = 0;
        setCurrentAttribute(gfx, geGetActiveText(gfx), attr);
        grOResetLineSpace(gfx, geOutlineEditOf(gfx));
        grOutlinePageDraw(gfx);
    } else if (gfx->markCount != 0) {
        setUndo(gfx, 5, 1);
        g_report.undoKind = 5;
        // Holds back drawing while the things are changed one by one, so the whole selection is
        // painted once, after the flag is cleared below.
        gfx->modeFlags |= MF_DEFER_REDRAW;
        bool first = true;
        thing* root = gfx->rootGroup;
        auto* g = tData<GroupData>(root);
        for (int i = 0; g && g->items && i < g->nitems; ++i) {
            thing* t = g->items[i];
            if (!t || !(t->flags & MARKED)) continue;
            // The copy must be taken before the change, or undo would restore the new attributes.
            copyThingToUndoList(gfx, i, t);
            ++g_report.undoCopies;
            unionInto(&g_report.area, shownExtent(t), &first);
            // Records the old area for erasing; hideMeasuredPart below records the new one. Four
            // marked things make eight records.
            hidePart(gfx, t, 0);
            t->flags &= ~UNSHOWN;
            setCurrentAttribute(gfx, t, attr);
            thing* c = t;
            if (t->type == PLACEHOLDER && t->data)
                if (thing* content = static_cast<PlaceholderData*>(t->data)->content) c = content;
            // Chart numbers start at 1 and records at 0, so chart 1 uses record 0, and 0 or a
            // number above ncharts is skipped.
            if ((c->flags & CHARTPART) && c->chart > 0 && c->chart <= gfx->ncharts)
                validateChartAttrs(gfx, geChartRecordAt(gfx, c->chart - 1), c->chart - 1);
            calcExtents(gfx, t);
            unionInto(&g_report.area, shownExtent(t), &first);
            hideMeasuredPart(gfx, t);
            t->flags &= ~UNSHOWN;
            ++g_report.changed;
        }
        gfx->modeFlags &= ~MF_DEFER_REDRAW;
        doPicture(gfx, 1);
        ++g_report.repaints;
    } else if (thing* active = geGetActiveText(gfx)) {
        setCurrentAttribute(gfx, active, attr);
        ++g_report.changed;
        doPicture(gfx, 1);
        ++g_report.repaints;
    } else {
        // The defaults for new things keep their own presence bits.
        geApplyToNewAttr(gfx, attr);
    }
    gfx->docInfo.flags |= DI_MODIFIED;
}
