// Clicks of the pointer tool on things: a single click selects (inside groups and charts it
// selects the part under the last selection and names it), a double click opens text, images,
// shapes and chart parts for editing. A click macro of the thing, when it runs, replaces both.
#include <cstdio>
#include <cstring>

#include "core/chartrecord.h"
#include "core/groups.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/mouse.h"
#include "core/ornmacro.h"
#include "core/outlinehilite.h"
#include "core/pixelentries.h"
#include "core/shapes.h"
#include "core/stateguards.h"
#include "core/status.h"
#include "core/texteditrows.h"
#include "core/undolist.h"
#include "edit/dragmove.h"
#include "edit/edit.h"
#include "edit/grouppick.h"
#include "edit/marks.h"
#include "kv/files.h"
#include "kv/messages.h"
#include "kv/tasks.h"
#include "kv/texts.h"
#include "render/render.h"

namespace {

// The chart roles a double click opens a dialog for: every role but body and data label.
constexpr uint32_t kDialogRoles =
    CHTITLE | CHSUBTITLE | CHFOOTER | CHLEGEND | CHAXIS | CHAXISLABEL | CHDATAGROUP | CHFRAME;

// The extend flag makes a click add to the marks already on the page. Without it, each click path
// first takes the other marks off.
bool keepMarks(GFX* gfx) {
    return gfx->event.flags & GEV_EXTEND;
}

// Null comes back for a null thing, for anything but a placeholder and for a placeholder without
// data, so callers need only one test.
thing* contentOf(thing* t) {
    if (t && t->type == PLACEHOLDER && t->data) return static_cast<PlaceholderData*>(t->data)->content;
    return nullptr;
}

// The x, y or z text of an axis code; null for any other code.
const char* axisText(int code, const char* x, const char* y, const char* z) {
    switch (code) {
        case 50:
            return x;
        case 51:
            return y;
        case 52:
            return z;
        default:
            return nullptr;
    }
}

// Both outputs start at -1, so if getAxisInfo leaves them alone the caller sees -1, which axisText
// turns into null. Pass no index when only the code matters.
int axisCodeOf(GFX* gfx, thing* t, thing* g, int* index = nullptr) {
    int code = -1, i = -1;
    getAxisInfo(gfx, t, g, &code, &i);
    if (index) *index = i;
    return code;
}

// The collapse box of the outline view: its segment's page is collapsed or expanded.
void toggleCollapse(GFX* gfx, const InsetData* d) {
    Template* tm = gfx->tmpl;
    if (!tm) return;
    // The segment index comes from the document: one outside the outline names nothing.
    const int s = d->index;
    if (!tm->outline.segs || s < 0 || s >= tm->outline.nsegs) return;
    const int pg = tm->outline.segs[s].page;
    // The saved pages take precedence while there are any. The array and its count are chosen by
    // the same test, so the bound below belongs to the array that is indexed: with 3 saved pages,
    // page 2 passes and page 3 is refused.
    page* pages = tm->savedPageCount > 0 ? tm->savedPages : gfx->pages;
    const int count = tm->savedPageCount > 0 ? tm->savedPageCount : gfx->pageCount;
    if (!pages || pg < 0 || pg >= count) return;
    // The bit is flipped rather than set, so a second click on the same box brings the page back
    // to its former state.
    pages[pg].flags ^= 0x10;
    tm->outline.flags |= 0x4;
    {
        // The inner block limits the guard to the scroll bar update. drawScreen has to stay
        // outside it, or it would run with drawing switched off.
        const FlagBitsGuard noDraw(gfx->stateFlags, SF_NO_DRAWING, FlagBitsGuard::kSet);
        newScrollBars(gfx, 0, 0);
    }
    drawScreen(gfx);
}

// The marks of a group click: g the thing marked on the page, q the group whose children are
// picked (g itself, or a chart placeholder's content). Returns the child selected.
thing* pickInGroup(GFX* gfx, thing* g, thing* q) {
    // Selection inside a group takes two clicks. The first, on an unmarked group, marks the group
    // alone and returns null; the next finds it marked and goes down to the smallest child. A null
    // result also keeps the caller from naming a part.
    const bool keep = keepMarks(gfx);
    GroupData* d = tData<GroupData>(q);
    if (g->flags & MARKED) {
        if (keep) {
            markPart(gfx, g, 0, 1);
        } else {
            unMarkAll(gfx);
            markPart(gfx, g, 1, 0);
        }
        if (q != g) q->flags |= MARKED;
        // The child must be read before the marking calls below, because they clear the
        // selected-child indexes it is found through.
        thing* child = getSmallestChild(gfx, q);
        if (!keep) clearAllMarks(gfx, q);
        setBranchMarks(gfx, q, child);
        clearUDOChildren(gfx, q);
        if (child) child->flags |= MARKED;
        markPart(gfx, g, 0, 1);
        return child;
    }
    // A group that is only now being marked starts with no child chosen, so an earlier choice
    // can't carry over into the next click.
    if (d) d->setPickedChild(0);
    clearAllMarks(gfx, q);
    clearUDOChildren(gfx, q);
    if (!keep) unMarkAll(gfx);
    markPart(gfx, g, 1, 1);
    // The content of a placeholder gets its flag directly, while the marks on the page go through
    // g, the placeholder itself.
    if (q != g) q->flags |= MARKED;
    return nullptr;
}

// The innermost thing from the group's smallest selected child upward that has a dialog role.
thing* dialogPart(GFX* gfx, thing* g) {
    thing* p = getParentOfSmallestChild(gfx, g);
    while (p && !(p->flags & kDialogRoles)) p = p == g ? nullptr : getParent(gfx, g, p);
    // The group itself is tested before the walk ends, so null means that nothing on the path, g
    // included, has a dialog role.
    return p;
}

// The marks of a group double click on part, as for a single click.
void markPartInGroup(GFX* gfx, thing* g, thing* q, thing* part) {
    // Unlike a single click, this goes straight to the part, whether or not g was marked before.
    // The part must not be null, since its flags are written without a test; both callers return
    // early when they find none.
    if (keepMarks(gfx)) {
        markPart(gfx, g, 0, 1);
    } else {
        unMarkAll(gfx);
        markPart(gfx, g, 1, 0);
        clearAllMarks(gfx, q);
    }
    if (q != g) q->flags |= MARKED;
    setBranchMarks(gfx, q, part);
    clearUDOChildren(gfx, q);
    part->flags |= MARKED;
    markPart(gfx, g, 0, 1);
}

}  // namespace

// The text is copied with its terminator, so the caller may reuse its buffer afterwards. Null
// removes the custom status, and a failed allocation leaves none either; the status line is
// refreshed in all these cases. Don't pass gfx->statusText itself, as it is freed before the text
// is read.
void grSetCustomStatus(GFX* gfx, const char* text) {
    if (gfx->statusText) gfree(gfx, gfx->statusText);
    gfx->statusText = nullptr;
    if (text) {
        const size_t n = std::strlen(text);
        gfx->statusText = static_cast<char*>(gloc(gfx, static_cast<int>(n + 1)));
        if (gfx->statusText) std::memcpy(gfx->statusText, text, n + 1);
    }
    textMsg(gfx, nullptr);
}

void grStartMacroTask(GFX*, int n, const char* args) {
    // The process id is taken before the new task starts, so VfyContext is given the id of the
    // process that made the call.
    const PID self = PELLpid();
    OrnStartNewTaskWithArgs(GEOrnMacroId(n), args ? args : "");
    VfyContext(self);
}

void doClick(GFX* gfx) {
    if (isDoubleClickEvent(gfx))
        doDoubleClick(gfx);
    else
        doSingleClick(gfx);
}

void doSingleClick(GFX* gfx) {
    thing* t = gfx->pickedThing;
    if (!t) return;
    // A nonzero result means the macro has handled the click, so neither the marks nor the text
    // position change.
    if (doCallback(gfx, t, 1)) return;
    GeEvent& ev = gfx->event;
    const InsetData* inset = tData<InsetData>(t);
    // The kind sits in bits 6 to 8 of iflags, giving 0 to 7. For example, iflags 0x180 is 384, and
    // 384 >> 6 is 6, the collapse box. A thing without inset data counts as kind 0.
    const int kind = inset ? (inset->iflags >> 6) & 7 : 0;
    thing* content = contentOf(t);
    if (t->type == GROUP) {
        doGroupSingleClick(gfx, t);
    } else if (inset && kind == 6) {
        toggleCollapse(gfx, inset);
    } else if (inset && kind == 4) {
        grOHilitePage(gfx, inset->index);
    } else if (inset && kind == 5) {
        grOHiliteSegment(gfx, inset->index);
    } else if (t->type == PLACEHOLDER && content && static_cast<PlaceholderData*>(t->data)->kind == 4) {
        doTemplateChartSingleClick(gfx, t);
    } else if (keepMarks(gfx)) {
        markPart(gfx, t, 1, 1);
    } else if (!((t->flags & MARKED) && gfx->markCount < 2)) {
        // A thing that is already the only one marked is left alone, which avoids redrawing its
        // marks. If it is one of three marked things, the count of 3 fails the test and the click
        // narrows the selection to it.
        unMarkAll(gfx);
        markPart(gfx, t, 1, 1);
    }
    gfx->textX = ev.curX;
    gfx->textY = ev.curY;
}

// A plain group is both the thing marked on the page and the owner of the children, so it is
// passed for both roles.
void doGroupSingleClick(GFX* gfx, thing* g) {
    thing* child = pickInGroup(gfx, g, g);
    doChartSingleClick(gfx, g, child);
}

// Here the two roles differ: the placeholder p carries the marks on the page, while the children
// and the chart record belong to its content q.
void doTemplateChartSingleClick(GFX* gfx, thing* p) {
    thing* q = contentOf(p);
    if (!q) return;
    thing* child = pickInGroup(gfx, p, q);
    doChartSingleClick(gfx, q, child);
}

void doChartSingleClick(GFX* gfx, thing* g, thing* child) {
    // A null child is normal: it is what the first click on an unmarked group gives. Groups
    // without a chart record have no parts to name.
    if (!g || !g->chart || !child) return;
    // The innermost thing from the child upward with a part role (the group's selected-child
    // indexes were cleared by the marking, so the walk starts from the child itself).
    thing* parent = child;
    // The walk ends with null when even g has no such role. The cases below must allow for that,
    // as the axis case and getPartTypeFromParent do.
    while (parent && !(parent->flags & kDialogRoles))
        parent = parent == g ? nullptr : getParent(gfx, g, parent);
    const char* text = nullptr;
    switch (getSmallestChartType(gfx, child)) {
        case 2:
            text = "?tTitle.";
            break;
        case 3:
            text = "?tSubTitle.";
            break;
        case 4:
            text = "?tFooter.";
            break;
        case 5:
            text = "?tLegend.";
            break;
        case 6:
            // The axis is looked up through the ancestor that has the role, while an axis label
            // below is looked up through the child itself.
            if (parent) text = axisText(axisCodeOf(gfx, parent, g), "?tX Axis.", "?tY Axis.", "?tZ Axis.");
            break;
        case 7:
            text =
                axisText(axisCodeOf(gfx, child, g), "?tX Axis Label.", "?tY Axis Label.", "?tZ Axis Label.");
            break;
        case 8:
        case 9: {
            int index = -1;
            getGroupInfo(gfx, child, g, &index);
            // An index still at -1 means no data group was found for the child, and the status
            // text then stays as it was.
            if (index != -1) text = getSmallestChartType(gfx, child) == 8 ? "?tDataGroup." : "?tDataLabel.";
            break;
        }
        case 10:
            text = "?tBody.";
            break;
        case 11:
            text = "?tFrame & Grids.";
            break;
        default:
            // Already translated.
            if (const char* named = getPartTypeFromParent(gfx, parent, g, child))
                grSetCustomStatus(gfx, named);
            return;
    }
    if (text) grSetCustomStatus(gfx, XLT(text));
}

// Names a child that has no chart type of its own after the part it belongs to. The roles are
// tested in order, so a parent with several role bits gets the name of the first match.
const char* getPartTypeFromParent(GFX* gfx, thing* parent, thing* g, thing* child) {
    if (!parent) return nullptr;
    const uint32_t f = parent->flags;
    const char* text = nullptr;
    if (f & CHLEGEND)
        text = "?tLegend Part.";
    else if (f & CHAXIS)
        text = axisText(axisCodeOf(gfx, parent, g), "?tX Axis Part.", "?tY Axis Part.", "?tZ Axis Part.");
    else if (f & CHAXISLABEL)
        text = axisText(axisCodeOf(gfx, child, g), "?tX Axis Label Part.", "?tY Axis Label Part.",
                        "?tZ Axis Label Part.");
    else if (f & CHDATAGROUP)
        text = "?tDataGroup Part.";
    else if (f & CHDATALABEL)
        text = "?tDataLabel Part.";
    else if (f & CHBODY)
        text = "?tBody Part.";
    else if (f & CHFRAME)
        text = "?tFrame & Grids.";
    return text ? XLT(text) : nullptr;
}

void doDoubleClick(GFX* gfx) {
    thing* t = gfx->pickedThing;
    // The event is used up before any return, so a double click on nothing, or one handled by a
    // macro, isn't seen again as a double click.
    grAbsorbDoubleClickEvent(gfx);
    if (!t || doCallback(gfx, t, 2)) return;
    GeEvent& ev = gfx->event;
    // The text position is stored before the movable test, so it follows the click even on a thing
    // that can't be moved.
    gfx->textX = ev.curX;
    gfx->textY = ev.curY;
    if (tNotMovable(gfx, t)) return;
    // This must be read before any unMarkAll below, which takes the mark off. The mark tells a
    // double click on a selected thing, which goes into shape editing, from one on an unselected
    // thing.
    const bool was = t->flags & MARKED;
    switch (t->type) {
        case INSET:
            doInsetDoubleClick(gfx, t);
            return;
        case PLACEHOLDER:
            unMarkAll(gfx);
            doTemplateDoubleClick(gfx, t);
            return;
        case IMAGE:
            unMarkAll(gfx);
            if (was) gfx->modeFlags |= MF_SHAPE_EDIT;
            subEditImage(gfx, t);
            return;
        case TEXTBOX: {
            unMarkAll(gfx);
            if (t->npaths > 0) {
                markPrim(gfx, TOOL_FORMATTED_TEXT, 0);
                // textX and textY were set from this click above, so the edit begins at the point
                // that was clicked.
                const GPoint pt{gfx->textX, gfx->textY};
                geBeginTextEdit(gfx, &pt);
                t->flags |= POINTEDIT;
            } else {
                markPrim(gfx, TOOL_TEXT, 0);
            }
            markPart(gfx, t, 1, 1);
            return;
        }
        case GROUP:
            doGroupDoubleClick(gfx, t);
            return;
        default:
            break;
    }
    unMarkAll(gfx);
    const bool shapable = isShapableType(gfx, t);
    if (!was) {
        if (shapable) t->flags |= POINTEDIT;
    } else if (shapable) {
        // The undo copy has to come before thingToPoly, or undo would bring back the polygon
        // instead of the original line, rectangle or ellipse.
        setUndo(gfx, 4, 1);
        copyThingToUndoList(gfx, objIndex(gfx, t), t);
        const auto* e = t->type == ELL ? static_cast<const EllData*>(t->data) : nullptr;
        // An ELL is converted only when its sides count is above 0; with 0 sides, or without data,
        // it keeps its type and enters point editing as it is.
        if (t->type == LINE || t->type == RECT || (e && e->sides > 0)) thingToPoly(gfx, t);
        grEnterPointEdit(gfx, t);
        markPart(gfx, t, 1, 1);
        gfx->modeFlags |= MF_SHAPE_EDIT;
    }
    if (keepMarks(gfx)) {
        markPart(gfx, t, 1, 1);
    } else if (!was) {
        unMarkAll(gfx);
        markPart(gfx, t, 1, 1);
    }
}

// The order matters: POINTEDIT is set before the thing is hidden and drawn again, and GHOST only
// afterwards, so those two calls see the thing without GHOST while doPicture sees it with the
// flag.
void grEnterPointEdit(GFX* gfx, thing* t) {
    t->flags |= POINTEDIT;
    gfx->modeFlags |= MF_DEFER_REDRAW;
    hidePart(gfx, t, 0);
    drawPart(gfx, t, 0);
    t->flags |= GHOST;
    doPicture(gfx, 0);
}

void doGroupDoubleClick(GFX* gfx, thing* g) {
    // The part has to be found before markPartInGroup runs, since marking clears the
    // selected-child indexes that the search starts from.
    thing* part = dialogPart(gfx, g);
    if (!part) return;
    markPartInGroup(gfx, g, g, part);
    doChartDoubleClick(gfx, g, part);
}

void doTemplateChartDoubleClick(GFX* gfx, thing* p) {
    thing* q = contentOf(p);
    if (!q) return;
    thing* part = dialogPart(gfx, q);
    if (!part) return;
    markPartInGroup(gfx, p, q, part);
    doChartDoubleClick(gfx, q, part);
}

void doChartDoubleClick(GFX* gfx, thing* g, thing* part) {
    const char* text = "?tGroup.";
    // The longest arguments are two ints of 11 characters, a space and the terminator, 24 bytes in
    // all, so 32 is enough.
    char args[32] = "";
    // Zero means that no task is started. Data labels, bodies and unknown types keep it and only
    // set the status text.
    int macro = 0;
    const int type = getSmallestChartType(gfx, part);
    int axisIndex = -1, groupIndex = -1;
    switch (type) {
        case 2:
        case 3:
        case 4:
            text = type == 2 ? "?tTitle." : type == 3 ? "?tSubTitle." : "?tFooter.";
            // One macro serves three types and tells them apart by this number: 0 for the title, 1
            // for the subtitle, 2 for the footer.
            std::snprintf(args, sizeof args, "%d", type - 2);
            macro = 741;
            break;
        case 5:
            text = "?tLegend.";
            std::snprintf(args, sizeof args, "0");
            macro = 744;
            break;
        case 6: {
            const int code = axisCodeOf(gfx, part, g, &axisIndex);
            // An unknown axis code keeps the group text set at the top, but the macro is still
            // started. With index 0 and code 51 its arguments are "0 51".
            if (const char* a = axisText(code, "?tX Axis.", "?tY Axis.", "?tZ Axis.")) text = a;
            std::snprintf(args, sizeof args, "%d %d", axisIndex, code);
            macro = 737;
            break;
        }
        case 7: {
            const int code = axisCodeOf(gfx, part, g, &axisIndex);
            if (const char* a = axisText(code, "?tX Axis Label.", "?tY Axis Label.", "?tZ Axis Label."))
                text = a;
            // Axis labels share macro 737 with the axes but send a fixed 1 in place of the axis
            // code, so index 0 gives "0 1".
            std::snprintf(args, sizeof args, "%d %d", axisIndex, 1);
            macro = 737;
            break;
        }
        case 8:
            text = "?tDataGroup.";
            getGroupInfo(gfx, part, g, &groupIndex);
            std::snprintf(args, sizeof args, "%d", groupIndex);
            macro = 742;
            break;
        case 9:
            // The index is asked for as if for a dialog, but none belongs to a data label.
            text = "?tDataLabel.";
            getGroupInfo(gfx, part, g, &groupIndex);
            break;
        case 10:
            text = "?tBody.";
            break;
        case 11:
            text = "?tFrame & Grids.";
            getGroupInfo(gfx, part, g, &groupIndex);
            std::snprintf(args, sizeof args, "%d", groupIndex);
            macro = 740;
            break;
        default:
            text = "?tDouble Click.";
            break;
    }
    if (type >= 2 && type <= 11) gSetHourglass(gfx);
    if (macro) grStartMacroTask(gfx, macro, args);
    // The cases hold untranslated text, and the translation is done once here.
    grSetCustomStatus(gfx, XLT(text));
}
