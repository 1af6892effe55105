// Outline segment text and page operations: helpers on a segment's strings (leading line feeds
// and TABs), splitting, typing into and deleting from a segment's text box, merging a segment
// into the next, and the page of a removed title.
#include <algorithm>
#include <cstring>
#include <optional>

#include "core/cleardoc.h"
#include "core/dispose.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/stateguards.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/undolist.h"
#include "kv/masters.h"
#include "pages/outline.h"
#include "pages/pages.h"

namespace {

// The caller must pass at within 0..len, since only n is clamped. A count that is too large
// removes everything up to the end, and a negative one does nothing.
void removeAt(TextData* d, int at, int n) {
    n = std::clamp(n, 0, d->len - at);
    if (n <= 0) return;
    // The extra unit in the size carries the terminating zero down with the tail.
    std::memmove(d->chars + at, d->chars + at + n, sizeof(uint16_t) * (d->len - at - n + 1));
    d->len -= n;
}

bool insertAt(GFX* gfx, TextData* d, int at, uint16_t ch) {
    // Room is needed for len characters, the new one and the terminator, hence len + 2. When the
    // allocation fails, the length and the chars pointer stay as they were.
    auto* c = static_cast<uint16_t*>(regloc(gfx, d->chars, sizeof(uint16_t) * (d->len + 2)));
    if (!c) return false;
    at = std::clamp(at, 0, d->len);
    std::memmove(c + at + 1, c + at, sizeof(uint16_t) * (d->len - at));
    c[at] = ch;
    d->chars = c;
    ++d->len;
    c[d->len] = 0;
    return true;
}

}  // namespace

void resizeTextObject(GFX* gfx, thing* box) {
    TextBoxData* d = tData<TextBoxData>(box);
    if (!d || d->nitems <= 0) return;
    // Fits the items array to exactly nitems entries. A null result leaves the old pointer in use.
    if (auto** a = static_cast<thing**>(regloc(gfx, d->items, sizeof(thing*) * d->nitems))) d->items = a;
}

// Closes null slots in place and keeps the order of the rest. Nothing is disposed here, so a
// caller disposes a string before it nulls the slot, as tSplitOTextBox does.
void tOClean(GFX*, thing* box) {
    TextBoxData* d = tData<TextBoxData>(box);
    if (!d || !d->items) return;
    int k = 0;
    for (int i = 0; i < d->nitems; ++i)
        if (d->items[i]) d->items[k++] = d->items[i];
    d->nitems = k;
}

int geDeleteNewLine(GFX*, thing* t) {
    TextData* d = tData<TextData>(t);
    if (!d || d->len <= 0 || !d->chars || d->chars[0] != 10) return 0;
    removeAt(d, 0, 1);
    return 1;
}

int delTabFromStr(GFX*, thing* t) {
    TextData* d = tData<TextData>(t);
    if (!d || d->len <= 0 || !d->chars) return 0;
    // A leading line feed marks a paragraph after the first, so the indenting TABs begin at index
    // 1 there and at 0 otherwise. In "\n\ta" the TAB removed is at 1.
    const int at = d->chars[0] == 10 ? 1 : 0;
    if (at >= d->len || d->chars[at] != 9) return 0;
    removeAt(d, at, 1);
    return 1;
}

int addTabToStr(GFX* gfx, thing* t) {
    TextData* d = tData<TextData>(t);
    if (!d) return 0;
    // The TAB goes behind a leading line feed, which has to remain the first character for
    // geDeleteNewLine and the other helpers to find it.
    const int at = d->len > 0 && d->chars && d->chars[0] == 10 ? 1 : 0;
    return insertAt(gfx, d, at, 9) ? 1 : 0;
}

int tGetTabCount(GFX*, thing* t) {
    TextData* d = tData<TextData>(t);
    if (!d || d->len <= 0 || !d->chars) return 0;
    int i = d->chars[0] == 10 ? 1 : 0;
    // A string that is only a line feed, or has a second one right after the first, counts as
    // having no TABs.
    if (i >= d->len || d->chars[i] == 10) return 0;
    int n = 0;
    for (; i < d->len; ++i) n += d->chars[i] == 9;
    return n;
}

void gOutlineAddStrToTextBox(GFX* gfx, thing* box, thing* t, int index) {
    if (!box) return;
    addStrToTextBox(gfx, box, t, index);
    box->flags |= STALEEXTENT;
}

void tMeasureOTextBox(GFX*, OutlineSeg*, thing* box) {
    // Nothing is measured here; the extent is only marked stale. A null box is accepted, which
    // tDeleteChars needs after it has disposed an emptied box.
    if (box) box->flags |= STALEEXTENT;
}

// Cuts the box's text at segment offset o and returns the tail as a new string that is not yet in
// the box; the caller has to add it. With withLF, cutting "a1" at 1 leaves "a" and returns "\n1".
// The new paragraph repeats the TABs of the one it came from.
thing* tSplitOTextBox(GFX* gfx, int s, int o, int* strIndex, int withLF) {
    OutlineState* os = geOutlineState(gfx);
    if (strIndex) *strIndex = 0;
    if (!os || s < 0 || s >= os->nsegs) return nullptr;
    OutlineSeg& seg = os->segs[s];
    TextBoxData* d = tData<TextBoxData>(seg.text);
    OTextEdit* te = geOutlineEditOf(gfx);
    const uint16_t tab = 9;
    auto moveLater = [&](int by) {
        // The segment's own start stays put: it only grows, while the segments after it shift as a
        // whole.
        seg.end += by;
        for (int k = s + 1; k < os->nsegs; ++k) os->segs[k].start += by, os->segs[k].end += by;
    };
    o = std::max(0, o);
    for (int i = 0; d && d->items && i < d->nitems; ++i) {
        TextData* sd = tData<TextData>(d->items[i]);
        if (!sd || sd->len <= 0) continue;
        // An offset equal to a string's length belongs to the start of the next one. With "a1" and
        // "\na2", offset 2 becomes offset 0 of the second string.
        if (o >= sd->len) {
            o -= sd->len;
            continue;
        }
        int prev = -1;
        for (int j = i - 1; j >= 0 && prev < 0; --j)
            if (tData<TextData>(d->items[j])) prev = j;
        // At offset 0 the cursor really stands at the end of the previous paragraph, so that one's
        // indent is copied.
        const int t = tGetTabCount(gfx, o == 0 && prev >= 0 ? d->items[prev] : d->items[i]);
        thing* nt = makeThing(gfx, TEXT, &d->items[i]->attr);
        TextData* nd = tData<TextData>(nt);
        if (!nd) return nullptr;
        if (withLF) insertAt(gfx, nd, nd->len, 10);
        for (int k = 0; k < t; ++k) {
            insertAt(gfx, nd, nd->len, 9);
            // The TABs are typed into the outline edit as well, to keep it in step with the
            // string. The line feed is put only into the string here.
            insCharsI(te, &tab, te->cursor, 1);
        }
        for (int k = o; k < sd->len; ++k) insertAt(gfx, nd, nd->len, sd->chars[k]);
        // The tail may be cut off only now, after the loop above has copied it.
        removeAt(sd, o, sd->len - o);
        if (nd->len == 0) {
            disposeThing(gfx, nt, 1);
            nt = nullptr;
        }
        if (sd->len == 0) {
            // The first paragraph of a list is not dropped when the split empties it; a single
            // space holds its place.
            if (seg.kind == OSEG_LIST && i == 0) {
                insertAt(gfx, sd, 0, 32);
                os->flags |= OL_REBUILD_PAGES;
            } else {
                disposeThing(gfx, d->items[i], 1);
                d->items[i] = nullptr;
                tOClean(gfx, seg.text);
            }
        }
        moveLater(t + 1);
        // This is the index of the string that was cut. If that string was emptied and dropped, it
        // is the slot it left.
        if (strIndex) *strIndex = i;
        return nt;
    }
    // Reached when o lies at or past the end of all the text, or there is no text. There is no
    // tail to move, so only a request for a line feed yields a string.
    if (!withLF) return nullptr;
    thing* last = d && d->nitems > 0 ? d->items[d->nitems - 1] : nullptr;
    const int t = tGetTabCount(gfx, last);
    // The look comes from the last string, else from the box, else from the defaults for new
    // things.
    thing* nt = makeThing(gfx, TEXT, last ? &last->attr : seg.text ? &seg.text->attr : &gfx->newAttr);
    TextData* nd = tData<TextData>(nt);
    if (!nd) return nullptr;
    insertAt(gfx, nd, 0, 10);
    for (int k = 0; k < t; ++k) {
        insertAt(gfx, nd, nd->len, 9);
        insCharsI(te, &tab, te->cursor, 1);
    }
    moveLater(t + 1);
    // Here the index is one past the last string, unlike the index of a cut string returned above.
    if (strIndex) *strIndex = d ? d->nitems : 0;
    return nt;
}

namespace {
// Puts ch at segment offset o of the box's strings (an offset at a string's end appends to it).
void insertIntoStrings(GFX* gfx, thing* box, uint16_t ch, int o) {
    TextBoxData* d = tData<TextBoxData>(box);
    for (int i = 0; d->items && i < d->nitems; ++i) {
        TextData* sd = tData<TextData>(d->items[i]);
        if (!sd || sd->len <= 0) continue;
        if (o >= sd->len) {
            o -= sd->len;
            // Typing at a boundary extends the earlier string, where tSplitOTextBox would pick the
            // later one. With "a1" and "\na2", offset 2 gives "a1x", so the second string keeps
            // its leading line feed.
            if (o == 0) {
                insertAt(gfx, sd, sd->len, ch);
                return;
            }
            continue;
        }
        insertAt(gfx, sd, o, ch);
        return;
    }
    // No string took the character: an empty box gets its first string, otherwise the last string
    // is extended.
    if (d->nitems <= 0) {
        thing* nt = makeThing(gfx, TEXT, &box->attr);
        if (TextData* nd = tData<TextData>(nt)) {
            insertAt(gfx, nd, 0, ch);
            addStrToTextBox(gfx, box, nt, -1);
        }
    } else if (TextData* ld = tData<TextData>(d->items[d->nitems - 1])) {
        insertAt(gfx, ld, ld->len, ch);
    }
}
}  // namespace

int tInsertChars(GFX* gfx, OutlineSeg* seg, int s, uint16_t ch, int u, int o) {
    TextBoxData* d = seg ? tData<TextBoxData>(seg->text) : nullptr;
    if (!d) return 0;
    setUndo(gfx, 0, 1);
    // The undo copy has to be taken before the text changes, or undo would bring back the new
    // character.
    copyOutlineThingToUndoList(gfx, s, u, 1, seg->text);
    seg->text->flags |= STALEEXTENT;
    o = std::max(0, o);
    insertIntoStrings(gfx, seg->text, ch, o);
    // Pending typing attributes go onto the new character, at the box's own width.
    if (Attr* pending = gfx->textAttr) {
        TextEdit scratch;
        std::memset(&scratch, 0, sizeof scratch);
        // The scratch edit is loaded after the insertion, so offset o in it is the new character.
        tInitTextEdit(gfx, seg->text, &scratch, 1, 0);
        pending->charHScale = seg->text->attr.charHScale;
        attrSetBit(pending, AW_charHScale);
        // An offset past the end was appended instead, so the index is held to the last character.
        const int at = std::min(o, std::max(0, scratch.nchars - 1));
        geSetCharAttr(gfx, &scratch, at, at + 1, pending);
        pending->mask0 &= ~A0_CHAR_H_SCALE;
        snapshotTextEdit(gfx, &scratch, seg->text, 0);
        dkvtext(&scratch);
    }
    return 0;
}

// Removes up to n characters from segment offset a on. With a == b, n alone sets the length, as
// for a single key press. The return value is the number removed, and seg->text may be null
// afterwards.
int tDeleteChars(GFX* gfx, OutlineSeg* seg, int a, int b, int n) {
    TextBoxData* d = seg ? tData<TextBoxData>(seg->text) : nullptr;
    if (!d || (n == 0 && a == b)) return 0;
    OutlineState* os = geOutlineState(gfx);
    int deleted = 0, p = 0;
    for (int i = 0; d->items && i < d->nitems && deleted < n; ++i) {
        TextData* sd = tData<TextData>(d->items[i]);
        if (!sd || sd->len <= 0) continue;
        // L is taken before any removal, so p and q stay in the offsets a and b were given in,
        // whatever has already gone. With "a1" and "\na2", a = 1, b = 3 and n = 2 take "1" from
        // the first string and the line feed from the second, leaving "a" and "a2".
        const int L = sd->len, q = p + L;
        if (a >= q) {
        } else if (a <= p && b >= q) {
            deleted += L;
            sd->len = 0;
        } else if (a >= p) {
            const int l = a - p;
            const int k = b <= q ? std::min(n - deleted, L - l) : L - l;
            removeAt(sd, l, k);
            deleted += std::max(0, k);
        } else {
            // The range began in an earlier string, so what is left of it comes off the front of
            // this one.
            const int k = std::min(b - a - deleted, L);
            if (k > 0) {
                removeAt(sd, 0, k);
                deleted += k;
            }
        }
        if (sd->len == 0) {
            disposeThing(gfx, d->items[i], 1);
            d->items[i] = nullptr;
        }
        p = q;
    }
    // Close the gaps; a list whose first paragraph went makes the next one first.
    const int had = d->nitems;
    int k = 0;
    for (int i = 0; i < d->nitems; ++i) {
        if (d->items[i]) {
            d->items[k++] = d->items[i];
            continue;
        }
        // The first paragraph carries no leading line feed, so the one moving up loses its own.
        // That character is not added to the returned count.
        if (seg->kind == OSEG_LIST && i == 0 && had > 1 && i + 1 < d->nitems)
            geDeleteNewLine(gfx, d->items[i + 1]);
        if (os) os->flags |= OL_MOVE_MARKERS;
    }
    d->nitems = k;
    // A box without strings is not kept: the segment loses its pointer and is flagged as deleted.
    if (k == 0) {
        disposeThing(gfx, seg->text, 1);
        seg->text = nullptr;
        seg->flags |= OS_DELETED;
    }
    tMeasureOTextBox(gfx, seg, seg->text);
    return deleted;
}

int tDeleteSegment(GFX* gfx, OutlineSeg* seg, int start, int end, int count) {
    if (!seg || !seg->text) return 0;
    // Turns outline offsets into segment offsets. For a segment starting at 12, the range 10 to 14
    // becomes 0 to 2.
    const int a = std::max(0, start - seg->start), b = std::max(0, end - seg->start);
    return tDeleteChars(gfx, seg, a, b, std::max(0, count));
}

void gOInsertMerge(GFX* gfx, OutlineSeg* src, OutlineSeg* dst) {
    if (!src || !dst) return;
    if (!dst->text) tCreateOutlineTextBox(gfx, dst);
    TextBoxData* dd = tData<TextBoxData>(dst->text);
    if (!dd) return;
    // This must come before the loop, while items[0] is still the destination's own first string.
    if (dd->nitems > 0) geInsertNewline(gfx, dd->items[0], 1);
    if (TextBoxData* sd = tData<TextBoxData>(src->text)) {
        // Going backwards and inserting at index 0 keeps the order: "a" and "b" merged into "c"
        // give "a", "b", "c".
        for (int i = sd->nitems - 1; i >= 0; --i) {
            thing* t = sd->items[i];
            sd->items[i] = nullptr;
            if (!t) continue;
            t->attr = dst->text->attr;
            addStrToTextBox(gfx, dst->text, t, 0);
        }
        // The strings now belong to the destination, so the source box is emptied before it is
        // disposed.
        sd->nitems = 0;
    }
    if (src->text) disposeThing(gfx, src->text, 1);
    src->text = nullptr;
    dst->text->flags |= TEMPLATETEXT | STALEEXTENT;
}

// Returns 1 only when a page was really removed; 0 covers both bad input and the sole page that
// was merely reset.
int gODeletePage(GFX* gfx, int s) {
    OutlineState* os = geOutlineState(gfx);
    if (!os || s < 0 || s >= os->nsegs) return 0;
    const int b = os->segs[s].page;
    page* pages = gfx->pages;
    int count = gfx->pageCount;
    if (!pages || b < 0 || b >= count) return 0;
    const FlagBitsGuard keep(gfx->event.flags, GEV_EXTEND, FlagBitsGuard::kSet);
    if (b == 0 && count == 1) {
        // The only page is emptied and given the master layout again instead of going.
        gClearPage(gfx, &pages[0], 1);
        gInitPage(gfx, &pages[0], 1);
        if (gfx->tmpl) grSetTemplatePage(gfx, &gfx->tmpl->slideMaster, &pages[0]);
        pages[0].layout = 1;
        pages[0].slotKinds[0] = pages[0].slotKinds[1] = 2;
        pages[0].slotKinds[2] = pages[0].slotKinds[3] = 3;
        grCreateTemplateMasters(gfx, 0, 1, 1);
        return 0;
    }
    os->segs[s].flags |= OS_DELETED;
    // The kept things go to the page before; the first page's go to the one after it.
    const int to = b > 0 ? b - 1 : b + 1;
    GroupData* g = tData<GroupData>(&pages[b].root);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        PlaceholderData* pd = tData<PlaceholderData>(t);
        if (!t || (pd && (pd->kind == 1 || pd->kind == 2 || pd->kind == 14))) continue;
        // Clearing the slot takes the thing out of this page's group, so that it does not go with
        // the page deleted below. The placeholders skipped above do.
        g->items[i] = nullptr;
        addToPage(gfx, &pages[to], t, -1);
    }
    gDeletePage(gfx, b, 1, 0, 0);
    grSavePageInfo(gfx);
    return 1;
}

void gOInsertTemplate(GFX* gfx, int s) {
    OutlineState* os = geOutlineState(gfx);
    Template* tm = gfx ? gfx->tmpl : nullptr;
    if (!os || !tm || s < 0 || s >= os->nsegs) return;
    // A master view open parks the document's pages: they are shown while the template is
    // made, parked again with what it changed, and the master's pages shown after.
    const bool parked = tm->savedPageCount > 0;
    // Declared at function level so that it outlives the block below and the final grSavePageInfo;
    // its destructor runs last.
    std::optional<PageSetGuard> shown;
    if (parked) {
        shown.emplace(gfx);
        grRestoreOldPageInfo(gfx);
    }
    const int pg = os->segs[s].page;
    if (pg >= 0 && pg < gfx->pageCount) {
        // The root is switched to the segment's page only for this block and is back before the
        // pages are saved.
        const FieldGuard root(gfx->rootGroup);
        gfx->rootGroup = &gfx->pages[pg].root;
        const FlagBitsGuard keep(gfx->event.flags, GEV_EXTEND, FlagBitsGuard::kSet);
        tCreateTemplate(gfx, 3, 2);
    }
    if (parked) grSavePageInfo(gfx);
}
