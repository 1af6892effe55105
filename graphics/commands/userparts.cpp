// The document's user-defined parts: named copies of drawings placed again with a palette tool.
// Names are 16-bit characters; the stored length counts the characters given, and a default
// name's terminating zero is counted too.
#include <climits>
#include <cstring>

#include "commands/commands.h"
#include "commands/objlist.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/memory.h"
#include "core/merge.h"
#include "core/modified.h"
#include "core/partnames.h"
#include "core/status.h"
#include "core/viewport.h"
#include "edit/edit.h"
#include "kv/textengine.h"
#include "msgids.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// Steps of the box's flight into the tool palette.
constexpr int kFlightSteps = 12;

struct Name {
    uint16_t* chars = nullptr;
    int length = 0;
};

// A caller's 8-bit name in 16-bit characters, each byte widened with its sign as part names
// have always been made, and a terminating zero.
Name widen(GFX* gfx, const char* s) {
    Name n;
    n.length = static_cast<int>(std::strlen(s));
    n.chars = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (static_cast<size_t>(n.length) + 1)));
    if (!n.chars) return Name{};
    for (int i = 0; i < n.length; ++i) n.chars[i] = static_cast<uint16_t>(static_cast<signed char>(s[i]));
    n.chars[n.length] = 0;
    return n;
}

// "part" and three digit characters from the part count; while that name is taken each digit
// character is made again with one more added (part005, part116, part227 ...).
Name defaultName(GFX* gfx) {
    Name n;
    n.length = 8;
    n.chars = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * 8));
    if (!n.chars) return Name{};
    const int count = gfx->nparts;
    const int digits[3] = {count / 100, (count % 100) / 10, count % 10};
    const uint16_t head[4] = {'p', 'a', 'r', 't'};
    std::memcpy(n.chars, head, sizeof head);
    n.chars[7] = 0;
    int index = 0;
    for (int k = 0;; ++k) {
        for (int d = 0; d < 3; ++d) n.chars[4 + d] = static_cast<uint16_t>('0' + digits[d] + k);
        if (!udo_name_in_use(gfx, n.chars, n.length, &index)) break;
    }
    return n;
}

// 0, or the refusal of a caller's name (the name is then freed).
int refuseName(GFX* gfx, Name& n) {
    int index = 0;
    int code = 0;
    if (all_digits(gfx, n.chars, n.length))
        code = GE_MSG_NAME_ALL_DIGITS;
    else if (udo_name_in_use(gfx, n.chars, n.length, &index))
        code = GE_MSG_NAME_IN_USE;
    if (code) {
        gfree(gfx, n.chars);
        n = Name{};
    }
    return code;
}

// The part of the current tool, or -1.
int currentPart(GFX* gfx) {
    const int i = gfx->tool - TOOL_FIRST_PART;
    return gfx->tool >= TOOL_FIRST_PART && gfx->parts && i < gfx->nparts ? i : -1;
}

// A part's own thing: no chart roles or index anywhere in it, no lock, no placeholder content.
void makePartThing(GFX* gfx, thing* copy, int ownSize) {
    clearTemplateFlag(gfx, copy);
    tSetLock(gfx, copy, 0);
    if (copy->type == GROUP && copy->data) {
        auto* d = static_cast<GroupData*>(copy->data);
        for (int i = 0; d->items && i < d->nitems; ++i)
            if (d->items[i]) d->items[i]->chart = 0;
    }
    copy->chart = 0;
    copy->flags &= ~CHARTPART;
    copy->flags = (copy->flags & ~1u) | (ownSize ? 1u : 0u);
}

int32_t quarterTowards(int32_t v, int32_t target) {
    return static_cast<int32_t>(target + ((3 * (static_cast<int64_t>(v) - target)) >> 2));
}

// The container's box flies into the left edge of the window, where the tool palette is, drawn
// twice a step in exclusive-or so that the window is left as it was.
void flyToPalette(GFX* gfx, thing* container) {
    GRect b = container->box;
    if (b.x1 == INT32_MAX) b.x1 = b.x0;
    if (b.y1 == INT32_MAX) b.y1 = b.y0;
    vectToVp(gfx, &b, 0);
    const int32_t tx = 0;
    const int32_t ty = static_cast<int32_t>((static_cast<int64_t>(gfx->winRect.y0) + gfx->winRect.y1) / 2);
    gsetSysAttrs(gfx);
    for (int step = 0; step < kFlightSteps; ++step) {
        const GPoint corners[5] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}, {b.x0, b.y0}};
        gRect(gfx, corners, 0, 0);
        gRect(gfx, corners, 0, 0);
        b.x0 = quarterTowards(b.x0, tx);
        b.x1 = quarterTowards(b.x1, tx);
        b.y0 = quarterTowards(b.y0, ty);
        b.y1 = quarterTowards(b.y1, ty);
    }
}

}  // namespace

int createUDO(GFX* gfx, const char* name, int ownSize) {
    thing* container = getMarkedContainer(gfx);
    if (!container) return GE_MSG_NOTHING_MARKED;
    Name n;
    if (name && *name) {
        n = widen(gfx, name);
        if (int code = refuseName(gfx, n)) {
            disposeThing(gfx, container, 0);
            return code;
        }
    } else {
        n = defaultName(gfx);
    }
    thing* copy = tCopy(gfx, container, 1, 1, 0, 1);
    const int count = gfx->nparts > 0 && gfx->parts ? gfx->nparts : 0;
    auto* parts =
        static_cast<part*>(regloc(gfx, gfx->parts, sizeof(part) * (static_cast<size_t>(count) + 1)));
    if (!copy || !parts || !n.chars) {
        if (parts) gfx->parts = parts;
        disposeThing(gfx, copy, 1);
        gfree(gfx, n.chars);
        disposeThing(gfx, container, 0);
        return GE_MSG_NOTHING_MARKED;
    }
    setUndo(gfx, UNDO_PART_INSERT, 1);
    gfx->parts = parts;
    gfx->nparts = count + 1;
    addPositionToUndoList(gfx, count);
    makePartThing(gfx, copy, ownSize);
    parts[count] = part{copy, n.length, n.chars};

    if (gfx->shell) flyToPalette(gfx, container);
    disposeThing(gfx, container, 0);
    unMarkAll(gfx);
    setPalette(gfx, 1);
    markPrim(gfx, TOOL_FIRST_PART + count, 0);
    statMsg(gfx, 0, 0);
    gePokeDialogs(gfx, POKE_PARTS, nullptr);
    gePokeDialogs(gfx, POKE_UNMARKED, nullptr);
    return 0;
}

int modifyUDO(GFX* gfx, const char* name, int ownSize) {
    const int index = currentPart(gfx);
    if (index < 0) return 1;
    part& pt = gfx->parts[index];
    Name n;
    if (name && *name) {
        n = widen(gfx, name);
        // Only the part's own name again is let through untested; a name that merely starts
        // with it is tested like any other.
        const bool same = n.length == pt.nameLength && pt.name && tx_strneq(gfx, n.chars, pt.name, n.length);
        if (!same)
            if (int code = refuseName(gfx, n)) return code;
    } else {
        n = defaultName(gfx);
    }
    if (!n.chars) return 0;
    setUndo(gfx, UNDO_PART_MODIFY, 1);
    uint32_t flags = pt.thing ? pt.thing->flags : 0;
    addUDOtoUndoList(gfx, index, nullptr, &flags, pt.name, pt.nameLength);
    // Without an undo step the node did not take the old name.
    if (!gfx->undoCount || gfx->undoNodes[gfx->undoCount - 1].savedText != pt.name) gfree(gfx, pt.name);
    pt.name = n.chars;
    pt.nameLength = n.length;
    if (pt.thing) pt.thing->flags = (pt.thing->flags & ~1u) | (ownSize ? 1u : 0u);
    resetStrokeHandler(gfx);
    setPalette(gfx, 1);
    gePokeDialogs(gfx, POKE_PARTS, nullptr);
    return 0;
}

void deleteUDO(GFX* gfx) {
    const int index = currentPart(gfx);
    if (index < 0) return;
    setUndo(gfx, UNDO_PART_DELETE, 1);
    part pt = gfx->parts[index];
    uint32_t flags = pt.thing ? pt.thing->flags : 0;
    const int nodes = gfx->undoCount;
    addUDOtoUndoList(gfx, index, pt.thing, &flags, pt.name, pt.nameLength);
    if (gfx->undoCount == nodes) {
        // No undo step to hold the entry: it is freed here.
        disposeThing(gfx, pt.thing, 1);
        gfree(gfx, pt.name);
    }
    geRemoveEntry(gfx, gfx->parts, gfx->nparts, index);
    setPalette(gfx, 1);
    markPrim(gfx, TOOL_SELECTION, 0);
    gePokeDialogs(gfx, POKE_PARTS, nullptr);
}

int countUDO(GFX* gfx, int* count) {
    const int n = gfx->nparts > 0 ? gfx->nparts : 0;
    if (count) *count = n;
    return n;
}

int udo_before(GFX* gfx, int i, int j) {
    const part& a = gfx->parts[i];
    const part& b = gfx->parts[j];
    const int n = a.nameLength < b.nameLength ? a.nameLength : b.nameLength;
    for (int k = 0; k < n; ++k)
        if (a.name[k] != b.name[k]) return b.name[k] < a.name[k] ? 1 : 0;
    return b.nameLength < a.nameLength ? 1 : 0;
}

void sortUDO(GFX* gfx) {
    setUndo(gfx, UNDO_PART_MOVE, 1);
    if (gfx->nparts <= 0 || !gfx->parts) return;
    for (int r = gfx->nparts - 1; r > 0;) {
        int i = 0;
        while (i < r && !udo_before(gfx, i, r)) ++i;
        if (i < r)
            std::swap(gfx->parts[i], gfx->parts[r]);
        else
            --r;
    }
    setPalette(gfx, 1);
    markPrim(gfx, TOOL_SELECTION, 0);
    gePokeDialogs(gfx, POKE_PARTS, nullptr);
}

int mergeUDPart(GFX* destination, GFX* source, part* entry) {
    const part from = *entry;  // the entry may live in the array that grows
    const int count = destination->nparts > 0 && destination->parts ? destination->nparts : 0;
    auto* parts = static_cast<part*>(
        regloc(destination, destination->parts, sizeof(part) * (static_cast<size_t>(count) + 1)));
    if (!parts) return -1;
    destination->parts = parts;
    part& added = parts[count];
    const int length = from.nameLength > 0 ? from.nameLength : 0;
    added.nameLength = length;
    added.name =
        static_cast<uint16_t*>(gloc(destination, sizeof(uint16_t) * (static_cast<size_t>(length) + 1)));
    if (added.name) {
        if (length && from.name) std::memcpy(added.name, from.name, sizeof(uint16_t) * length);
        added.name[length] = 0;
    }
    added.thing = nullptr;
    geVerifyPNameCollision(destination, &added);
    // The copy is made first and its references rewritten for the destination, so that the
    // source's own part keeps naming the source's tables.
    if (from.thing) {
        added.thing = tCopy(destination, from.thing, 1, 0, 0, 0);
        if (added.thing) mergeThing(source, destination, added.thing);
    }
    destination->nparts = count + 1;
    return count;
}

int geLoadParts(GFX* source, GFX* destination) {
    if (source->nparts <= 0 || !source->parts) return 0;
    for (int i = 0; i < source->nparts; ++i) mergeUDPart(destination, source, &source->parts[i]);
    if (destination->shell) {
        setPalette(destination, 1);
        gePokeDialogs(destination, POKE_PARTS, nullptr);
    }
    gr_set_doc_modify_flag(destination);
    return 0;
}
