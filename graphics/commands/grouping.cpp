// Grouping and ungrouping the marked things, the temporary group of the marked things that
// parts are made from, and the entries of rotate mode, shape editing and text-box editing.
#include <cstring>
#include <vector>

#include "commands/commands.h"
#include "commands/objlist.h"
#include "core/counts.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/shapes.h"
#include "core/status.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/transform.h"
#include "core/treeflags.h"
#include "edit/edit.h"
#include "kv/texts.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// The largest selection that rotates, page units either way.
constexpr int kMaxRotatedSize = 23000;

// Drops the empty slots of a group's children, so that each child has its undo node.
void packChildren(GroupData* d) {
    // k trails i, so the survivors keep their order: {a, null, b} becomes {a, b} with nitems 2. A
    // group without an items array ends with nitems 0.
    int k = 0;
    for (int i = 0; d->items && i < d->nitems; ++i)
        if (d->items[i]) d->items[k++] = d->items[i];
    d->nitems = k;
}

}  // namespace

// Stops at the first marked thing that has BGOBJ. groupMarked and getMarkedContainer both return
// null on a 1 from here without showing a message.
int anyBGObjsMarked(GFX* gfx) {
    for (int i = 0; i < objCount(gfx); ++i) {
        thing* t = objAt(gfx, i);
        if (objMarked(t) && (t->flags & BGOBJ)) return 1;
    }
    return 0;
}

// Recurses through nested groups. An empty child slot ends at the null test, so the children need
// no packing first.
void clearTemplateFlag(GFX* gfx, thing* t) {
    if (!t) return;
    t->flags &= ~TEMPLATETEXT;
    if (GroupData* d = tData<GroupData>(t))
        for (int i = 0; d->items && i < d->nitems; ++i) clearTemplateFlag(gfx, d->items[i]);
}

// Returns the new group, the thing itself when just one is marked, or null when nothing was
// grouped. A caller therefore can't assume that the result is a GROUP or that an undo record was
// made.
thing* groupMarked(GFX* gfx) {
    if (noObjs(gfx, GE_MSG_NOTHING_TO_GROUP)) return nullptr;
    if (anyBGObjsMarked(gfx)) return nullptr;
    objEndTextEdit(gfx);
    GroupData* list = tData<GroupData>(gfx->rootGroup);
    if (!list) return nullptr;
    // One marked thing needs no group around it. It only gains SUBMARKED between two markPart
    // calls, ends up marked, and the undo record is left as it was.
    if (gfx->markCount == 1) {
        for (int i = 0; i < objCount(gfx); ++i) {
            thing* t = objAt(gfx, i);
            if (!objMarked(t)) continue;
            markPart(gfx, t, 1, 1);
            t->flags |= SUBMARKED;
            markPart(gfx, t, 1, 1);
            return t;
        }
        return nullptr;
    }
    // The taken things leave the list in one pass; each keeps its index as it stood.
    const int n = objCount(gfx);
    std::vector<thing*> taken;
    std::vector<int> formerIndex;
    bool locked = false;
    int k = 0;
    // Unmarked things slide down over the gaps while the marked ones are collected. With five
    // things and marks at 1 and 3, the list keeps old entries 0, 2 and 4, k ends as 3 and
    // formerIndex holds {1, 3}.
    for (int i = 0; i < n; ++i) {
        thing* t = list->items[i];
        // Template text stays in the list even when marked, which is why taken can be shorter than
        // markCount, or empty.
        if (!objMarked(t) || (t->flags & TEMPLATETEXT)) {
            list->items[k++] = t;
            continue;
        }
        if (lockedPart(gfx, t)) locked = true;
        markPart(gfx, t, 1, 1);
        t->flags &= ~SUBMARKED;
        taken.push_back(t);
        formerIndex.push_back(i);
    }
    list->nitems = k;
    // Nothing was taken, so the compaction put each entry back in its own place; leaving before
    // setUndo keeps the previous undo record.
    if (taken.empty()) return nullptr;

    setUndo(gfx, UNDO_GROUP, 1);
    // The group's own position: the list length once the taken things are out, which is
    // where the group goes (the marked count may name more things than were taken).
    addPositionToUndoList(gfx, k);
    thing* group = makeThing(gfx, GROUP, &gfx->newAttr);
    if (!group) return nullptr;
    group->id = gfx->nextThingId++;
    GroupData* gd = tData<GroupData>(group);
    gd->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * taken.size()));
    gd->nitems = gd->items ? static_cast<int32_t>(taken.size()) : 0;
    for (int i = 0; i < gd->nitems; ++i) {
        gd->items[i] = taken[i];
        // The record's positions go in a fixed order: the group's own first, then one former index
        // per child in child order. For marks at 1 and 3 of five things that is 3, 1, 3.
        addPositionToUndoList(gfx, formerIndex[i]);
    }
    calcExtents(gfx, group);
    // -1 appends, which puts the group at index k, the position already recorded for it. The
    // group's extents are worked out before the root's, which enclose them.
    tAddToGroup(gfx, gfx->rootGroup, group, -1);
    calcExtents(gfx, gfx->rootGroup);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    drawPart(gfx, group, 0);
    doPicture(gfx, 0);
    countMarks(gfx);
    // One locked child is enough to lock the whole group.
    if (locked) group->flags |= LOCKED;
    group->flags |= SUBMARKED;
    markPart(gfx, group, 1, 1);
    return group;
}

// With noUndo set, the present undo record is neither replaced nor added to, so a caller can
// ungroup as part of a larger step.
void ungroupMarked(GFX* gfx, int noUndo) {
    if (noObjs(gfx, GE_MSG_NOTHING_TO_UNGROUP)) return;
    if (!noUndo) setUndo(gfx, UNDO_UNGROUP, 1);
    // The loop steps by hand: past one entry that stays, or past the k children that replaced a
    // group. Children that are groups themselves are thus not taken apart in the same call, though
    // they are now marked.
    for (int i = 0; i < objCount(gfx);) {
        thing* t = objAt(gfx, i);
        GroupData* d = tData<GroupData>(t);
        // Groups with a chart number stay whole and marked, as do things that are no group.
        if (!objMarked(t) || !d || t->chart != 0) {
            ++i;
            continue;
        }
        markPart(gfx, t, 1, 1);
        packChildren(d);
        const int k = d->items ? d->nitems : 0;
        GroupData* list = tData<GroupData>(gfx->rootGroup);
        const int n = list->nitems;
        // The k children take the group's one slot, so the array has to grow only for two or more.
        // An empty group simply shortens the list by one.
        if (k > 1) {
            auto* items = static_cast<thing**>(regloc(gfx, list->items, sizeof(thing*) * (n + k - 1)));
            if (!items) {
                ++i;
                continue;
            }
            list->items = items;
        }
        // Opens or closes the gap for the children. With n = 4, i = 2 and k = 3, the entry at 3
        // moves to 5, slots 2 to 4 are free for the children and the length becomes 6.
        std::memmove(&list->items[i + k], &list->items[i + 1], sizeof(thing*) * (n - i - 1));
        list->nitems = n + k - 1;
        // The group is recorded while its child slots are still filled, ahead of the positions of
        // its children; the loop below empties those slots.
        if (!noUndo) copyThingToUndoList(gfx, i, t);
        for (int l = 0; l < k; ++l) {
            thing* c = d->items[l];
            list->items[i + l] = c;
            markPart(gfx, c, 1, 1);
            c->flags |= SUBMARKED;
            // The child now belongs to the root list. Its old slot is emptied so that disposing of
            // the group does not reach it.
            d->items[l] = nullptr;
            if (!noUndo) addPositionToUndoList(gfx, i + l);
        }
        disposeThing(gfx, t, 0);
        i += k;
    }
    resizeGroup(gfx, gfx->rootGroup);
}

// Builds a group that is not put in the document's list. Its children are the same pointers the
// document still holds, so the group borrows them; the list, the marks and the undo record stay as
// they are.
thing* getMarkedContainer(GFX* gfx) {
    if (noObjs(gfx, GE_MSG_NOTHING_TO_GROUP)) return nullptr;
    if (anyBGObjsMarked(gfx)) return nullptr;
    objEndTextEdit(gfx);
    std::vector<thing*> things;
    for (int i = 0; i < objCount(gfx) && static_cast<int>(things.size()) < gfx->markCount; ++i) {
        thing* t = objAt(gfx, i);
        if (!objMarked(t)) continue;
        PlaceholderData* p = tData<PlaceholderData>(t);
        // A placeholder that has content is represented by that content, an empty one by itself.
        things.push_back(p && p->content ? p->content : t);
    }
    if (things.empty()) return nullptr;
    thing* group = makeThing(gfx, GROUP, &gfx->newAttr);
    if (!group) return nullptr;
    GroupData* gd = tData<GroupData>(group);
    gd->items = static_cast<thing**>(gloc(gfx, sizeof(thing*) * things.size()));
    if (!gd->items) {
        disposeThing(gfx, group, 0);
        return nullptr;
    }
    gd->nitems = static_cast<int32_t>(things.size());
    for (int i = 0; i < gd->nitems; ++i) gd->items[i] = things[i];
    calcExtents(gfx, group);
    return group;
}

void setRot(GFX* gfx) {
    if (noObjs(gfx, GE_MSG_NOTHING_TO_ROTATE)) return;
    int w = 0, h = 0;
    markedSize(gfx, &w, &h);
    // Each side is tested alone and the limit itself passes: 23000 rotates, 23001 does not.
    if (w > kMaxRotatedSize || h > kMaxRotatedSize) {
        statMsg(gfx, GE_MSG_TOO_LARGE_TO_ROTATE, 1);
        return;
    }
    subRot(gfx);
}

// Works on the first marked, unlocked thing that fits. Polygon mode takes polygons, strokes,
// lines, rectangles and ellipses; otherwise only an ellipse fits. The same call enters and leaves
// the mode, and leaving also needs a fitting marked thing.
void subShape(GFX* gfx, int polygonMode) {
    thing* hit = nullptr;
    for (int i = 0; i < objCount(gfx); ++i) {
        thing* t = objAt(gfx, i);
        if (!t || tNotSelectable(gfx, t) || lockedPart(gfx, t)) continue;
        const int ty = t->type;
        const bool fits =
            polygonMode ? (ty == POLY || ty == STROKE || ty == LINE || ty == RECT || ty == ELL) : ty == ELL;
        if (!fits || !objMarked(t)) continue;
        hit = t;
        // A thing already in point editing is neither recorded nor converted again; this is the
        // path of the call that ends the mode.
        if (!(t->flags & POINTEDIT)) {
            setUndo(gfx, UNDO_DATA_CHANGE, 1);
            // The copy comes before thingToPoly changes the thing in place, so undo has the
            // original type to return to.
            copyThingToUndoList(gfx, i, t);
            if (ty == LINE || ty == RECT || (polygonMode && ty == ELL)) thingToPoly(gfx, t);
            grEnterPointEdit(gfx, t);
        }
        break;
    }
    if (!hit) {
        statMsg(gfx, polygonMode ? GE_MSG_NOTHING_TO_SHAPE : GE_MSG_NO_ARC_TO_SHAPE, 1);
        return;
    }
    if (gfx->modeFlags & MF_SHAPE_EDIT) {
        markPart(gfx, nullptr, 1, 1);
        markPrim(gfx, TOOL_SELECTION, 0);
        unMarkAll(gfx);
    }
    gfx->modeFlags ^= MF_SHAPE_EDIT;
    countMarks(gfx);
}

void polyShape(GFX* gfx) {
    subShape(gfx, 1);
}

void ellShape(GFX* gfx) {
    subShape(gfx, 0);
}

void textboxEdit(GFX* gfx) {
    // Runs from the end of the list, so the last marked text box wins. A placeholder counts by its
    // content.
    for (int i = objCount(gfx) - 1; i >= 0; --i) {
        thing* t = objAt(gfx, i);
        if (!objMarked(t) || tNotSelectable(gfx, t) || lockedPart(gfx, t)) continue;
        PlaceholderData* p = tData<PlaceholderData>(t);
        thing* box = p ? p->content : t;
        if (!box || box->type != TEXTBOX) continue;
        setUndo(gfx, UNDO_DATA_CHANGE, 1);
        // The list entry itself is kept: undoing swaps back what stands at this position, which
        // for a placeholder is the placeholder, not its content.
        copyThingToUndoList(gfx, i, t);
        unMarkAll(gfx);
        textEditThing(gfx, box, 0, 0, 1);
        geLiftTextCursor(gfx);
        geSetCursorPos(gfx, 0, 0);
        geDrawTextCursor(gfx, &gfx->textEdit, 0);
        thing* a = geGetActiveText(gfx);
        // Template text stands for its template here, so the choice of tool below depends on the
        // template and not on the text being edited.
        if (a && (a->flags & TEMPLATETEXT)) a = tGetTextTemplate(gfx, a);
        if (!a) continue;
        if (tIsBounded(gfx, a)) {
            markPrim(gfx, TOOL_FORMATTED_TEXT, 15);
            a->flags |= POINTEDIT;
            markPart(gfx, t, 1, 1);
        } else {
            markPrim(gfx, TOOL_TEXT, 15);
            // Unbounded text is marked only once it holds a character, while bounded text is
            // marked even when empty. The mark goes on the list entry t, which may be the
            // placeholder around the box.
            if (geTextEditOf(gfx)->nchars >= 1) markPart(gfx, t, 1, 1);
        }
        return;
    }
}
