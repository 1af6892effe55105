// Paste of text: plain 8-bit text into the edited text, the outline or new text boxes, and the
// text boxes of a pasted graphics document into the edited text or the outline.
#include <algorithm>
#include <cstring>
#include <vector>

#include "commands/commands.h"
#include "commands/paste.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/merge.h"
#include "core/pasterows.h"
#include "core/pathattr.h"
#include "core/query.h"
#include "core/textedit.h"
#include "core/things.h"
#include "core/typeattr.h"
#include "edit/edit.h"
#include "kv/tasks.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// Also the size of one read in asciiPaste, where a read that returns fewer bytes than this is
// taken as the end of the file.
enum { kLineLength = 80 };
// The character whose typing starts a new outline line: the outline's typing takes the line
// feed as its Return (a carriage return would go in as a character of the line).
enum { kOutlineReturn = 10 };

// Control bytes and the C1 range have no glyph in the text fonts.
bool blankByte(unsigned char b) {
    return b < 32 || (b >= 127 && b <= 159);
}

// Decides what a line feed becomes: while a field is edited it stays a character of the text,
// otherwise it turns into a tInsertReturn call.
bool fieldEditing(TextEdit* te) {
    return (te->stateFlags & KVT_FIELD_EDITING) != 0;
}

// Keeps the context's selection words on the record's insertion point.
void followCursor(GFX* gfx, TextEdit* te) {
    geSetCursorPos(gfx, te->cursor, te->cursor);
}

// The edited text thing saved as it stands: the step the paste leaves.
void startTextUndo(GFX* gfx, thing* active) {
    // Must run before the first character goes in, since the copy is what undo brings back. The
    // step is opened first and the copy is then put into it.
    setUndo(gfx, UNDO_DATA_CHANGE, 1);
    copyThingToUndoList(gfx, objIndex(gfx, active), active);
}

// A nonzero indented applies the string's attributes together with its indents, zero leaves the
// indents out. geXferInsertText works the value out once for the whole box.
void applyStringAttrs(GFX* gfx, thing* s, TextEdit* te, int at, int n, int indented) {
    if (n <= 0) return;
    if (indented)
        geApplyTextStrAttrs(gfx, s, te, at, n, 0);
    else
        geApplyTextNoIndentAttrs(gfx, s, te, at, n, 0);
}

// Boxes go to the end of the page in one growth of its list, so that a long paste stays linear.
void appendBoxes(GFX* gfx, const std::vector<thing*>& boxes) {
    // Takes over the boxes: they end up in the page's list, or are disposed of here when there is
    // no list or it can't grow. The caller must not use them after a failure.
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    if (!g) {
        for (thing* b : boxes) disposeThing(gfx, b, 1);
        return;
    }
    const size_t n = static_cast<size_t>(g->nitems) + boxes.size();
    auto** items = static_cast<thing**>(regloc(gfx, g->items, sizeof(thing*) * n));
    if (!items) {
        for (thing* b : boxes) disposeThing(gfx, b, 1);
        return;
    }
    g->items = items;
    // Opened only once the list has grown, so a failed allocation leaves the last undo step alone.
    // The counter goes up once per box, which lets a single undo take the whole paste away.
    setUndo(gfx, UNDO_APPEND, 1);
    for (thing* b : boxes) {
        g->items[g->nitems++] = b;
        incrementUndoCounter(gfx);
    }
    calcExtents(gfx, gfx->rootGroup);
    gr_set_doc_modify_flag(gfx);
    gfx->modeFlags |= MF_DEFER_REDRAW;
    for (thing* b : boxes) drawPart(gfx, b, 0);
    doPicture(gfx, 0);
    for (thing* b : boxes) markPart(gfx, b, 1, 1);
}

}  // namespace

// Returns an unplaced box holding one string, or null with both parts disposed of. A negative
// count is treated as zero. The caller owns the result.
thing* asciiMakeTextBox(GFX* gfx, const Attr* attrs, const char* chars, int count) {
    count = std::max(count, 0);
    thing* box = makeThing(gfx, TEXTBOX, attrs);
    thing* s = makeThing(gfx, TEXT, attrs);
    if (!box || !s) {
        disposeThing(gfx, box, 1);
        disposeThing(gfx, s, 1);
        return nullptr;
    }
    TextData* d = tData<TextData>(s);
    // Two bytes per character and room for one more, so 3 characters take 8 bytes. If this
    // allocation fails the box is still returned, with a string of length 0.
    d->chars = static_cast<uint16_t*>(gloc(gfx, 2 * static_cast<size_t>(count) + 2));
    d->len = d->chars ? gStrToTXStr(chars, d->chars, count) : 0;
    addStrToTextBox(gfx, box, s, -1);
    return box;
}

// Places the box at the pointer, lowered by *yOffset, and then adds the box's height to *yOffset
// so that the next call lands directly below. On null the offset is unchanged and no gap is left.
thing* asciiMakeText(GFX* gfx, const char* chars, int count, int* yOffset) {
    thing* box = asciiMakeTextBox(gfx, &gfx->newAttr, chars, count);
    if (!box) return nullptr;
    const int x0 = gfx->event.curX;
    const int y0 = gfx->event.curY + *yOffset;
    box->box = GRect{x0, y0, x0, y0};
    // corner goes in as the top left point and is read back as the lower right one; metrics brings
    // back the text offsets, the second being the baseline's distance from the top.
    int corner[2] = {x0, y0}, metrics[2] = {0, 0};
    getTextInfo(gfx, box, corner, metrics);
    box->box.x1 = corner[0];
    box->box.y1 = corner[1];
    TextBoxData* d = tData<TextBoxData>(box);
    d->offx = metrics[0];
    d->offy = metrics[1];
    // Both edges count, so x0 = 2000 and x1 = 2099 give a width of 100. The following box
    // therefore starts at y1 + 1.
    const int w = box->box.x1 - x0 + 1, h = box->box.y1 - y0 + 1, b = metrics[1];
    // The path starts at the left end of the baseline, goes round by the top left, top right,
    // bottom right and bottom left corners back to its start, and ends at the right end of the
    // baseline. The points are relative to the top left corner until the loop below adds x0 and
    // y0.
    const GPoint frame[7] = {{0, b}, {0, 0}, {w, 0}, {w, h}, {0, h}, {0, b}, {w, b}};
    gfree(gfx, d->xform.pts1);
    d->xform.pts1 = static_cast<GPoint*>(gloc(gfx, sizeof frame));
    // A failed allocation leaves a count of zero, so the loop below never touches the null
    // pointer.
    d->xform.npts1 = d->xform.pts1 ? 7 : 0;
    for (int i = 0; i < d->xform.npts1; ++i) d->xform.pts1[i] = GPoint{frame[i].x + x0, frame[i].y + y0};
    calcExtents(gfx, box);
    *yOffset += h;
    return box;
}

// Cuts the file into pieces of at most 80 characters. With a text being edited they go in at its
// cursor under one undo step; otherwise each becomes a box of its own, and the boxes are collected
// so that appendBoxes can add them together.
void asciiPaste(GFX* gfx, const XferRequest* req) {
    KvFileObj* file = geOpenXferFile(req, "r");
    if (!file) return;
    thing* active = geGetActiveText(gfx);
    TextEdit* te = geTextEditOf(gfx);
    if (active)
        startTextUndo(gfx, active);
    else
        unMarkAll(gfx);
    std::vector<thing*> boxes;
    int yOffset = 0;
    char line[kLineLength];
    int n = 0;
    uint16_t wide[kLineLength + 1];

    // Flushes the n gathered characters and empties the line. newline is false for a piece cut at
    // the length limit and for the file's tail, so in the edited text 200 characters without a
    // line feed go in as 80, 80 and 40 with no break between them.
    auto endLine = [&](bool newline) {
        if (active) {
            const int count = gStrToTXStr(line, wide, n);
            insChars(te, wide, te->cursor, count);
            followCursor(gfx, te);
            if (newline) {
                if (fieldEditing(te)) {
                    const uint16_t lf = 10;
                    insChars(te, &lf, te->cursor, 1);
                    followCursor(gfx, te);
                } else {
                    tInsertReturn(gfx, 0);
                    gfx->event.curX = gfx->textX;
                    gfx->event.curY = gfx->textY;
                    // The edit is still open, so this records no step of its own: the
                    // paste stays one step.
                    const GPoint p{gfx->textX, gfx->textY};
                    initTextEdit(gfx, &p);
                }
            }
        } else if (thing* box = asciiMakeText(gfx, line, n, &yOffset)) {
            boxes.push_back(box);
        }
        n = 0;
    };

    unsigned char chunk[kLineLength];
    for (;;) {
        const long got = DocSegRead(file, chunk, kLineLength, -1);
        for (long i = 0; i < got; ++i) {
            const unsigned char b = chunk[i];
            // The line feed is stored too, as a space: "abc", a line feed and "de" give "abc " and
            // "de". Flushing as soon as n reaches the limit keeps the index within line.
            line[n++] = static_cast<char>(blankByte(b) ? ' ' : b);
            if (b == 10 || n == kLineLength) endLine(b == 10);
        }
        // A failed read also ends here, as the loop above does nothing for a negative count. A
        // file of exactly 160 bytes takes a third read, which returns nothing.
        if (got < kLineLength) break;
    }
    if (n > 0) endLine(false);
    if (!active && !boxes.empty()) appendBoxes(gfx, boxes);
    CloseFileObject(file);
}

// Feeds the file to the outline one character at a time through the same call that typing uses, so
// line feeds start new outline lines. An empty or refused file changes neither the outline nor the
// undo state.
void asciiOutlinePaste(GFX* gfx, const XferRequest* req) {
    KvFileObj* file = geOpenXferFile(req, "r");
    if (!file) return;
    long length = 0;
    // The paste's own reader: above the bound the bell rings and the status line says why.
    char* raw = geReadWholeFile(gfx, file, &length);
    if (raw && length > 0) {
        const int n = static_cast<int>(length);
        char* text = static_cast<char*>(gloc(gfx, static_cast<size_t>(n) + 1));
        auto* wide = static_cast<uint16_t*>(gloc(gfx, 2 * (static_cast<size_t>(n) + 1)));
        if (text && wide) {
            for (int i = 0; i < n; ++i) {
                const auto b = static_cast<unsigned char>(raw[i]);
                // The line feed has to be tested first, because blankByte is true for it as well
                // and would turn every line break into a space.
                text[i] = static_cast<char>(b == 10 ? kOutlineReturn : blankByte(b) ? ' ' : b);
            }
            const int count = gStrToTXStr(text, wide, n);
            for (int i = 0; i < count; ++i) geInsertTextChar(gfx, wide[i]);
            // Comes after the loop so that the paste ends on this kind, whatever steps the single
            // inserts may have recorded.
            setUndo(gfx, UNDO_NOTHING, 1);
        }
        gfree(gfx, text);
        gfree(gfx, wide);
    }
    gfree(gfx, raw);
    CloseFileObject(file);
}

namespace {

// The text boxes of a pasted document go into the edited text, in reading order when they came
// with other things.
void divertPastedText(GFX* gfx, GFX* source) {
    // Only the top level of the source's list is searched; boxes inside groups are not looked for.
    // Copies are inserted, so the source's list keeps its things and their order.
    GroupData* g = tData<GroupData>(source->rootGroup);
    if (!g || !g->items) return;
    std::vector<thing*> copies;
    bool onlyBoxes = true;
    for (int i = 0; i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (!t) continue;
        if (t->type != TEXTBOX) {
            onlyBoxes = false;
            continue;
        }
        if (thing* c = tCopy(gfx, t, 1, 0, 0, 0)) copies.push_back(c);
    }
    if (copies.empty()) return;
    thing* active = geGetActiveText(gfx);
    // A paste of nothing but boxes keeps their list order and takes its undo step here. With other
    // things present the copies are sorted by position instead, and no step is taken here.
    if (onlyBoxes) {
        if (active) startTextUndo(gfx, active);
    } else {
        geSortThingsXY(source, copies.data(), static_cast<int>(copies.size()), 5);
    }
    for (thing* c : copies) geXferInsertText(gfx, source, c);
    // The copies are in this context's memory whatever task the source belongs to.
    for (thing* c : copies) disposeThing(gfx, c, 1);
}

}  // namespace

void geInstallPasteRows() {
    gePasteRows.divertText = divertPastedText;
}

// Replaces the selection in the edited text with the strings of box, and does nothing when no text
// is being edited. The box itself is changed by the merge, which is why divertPastedText passes
// copies.
void geXferInsertText(GFX* gfx, GFX* source, thing* box) {
    thing* active = geGetActiveText(gfx);
    if (!active || !tData<TextBoxData>(box)) return;
    const int indented = (active->flags & TEMPLATETEXT) && tGetTextTemplate(gfx, active) ? 1 : 0;
    mergeThing(source, gfx, box);
    TextEdit* te = geTextEditOf(gfx);
    // The selection may have been made backwards: ends 7 and 3 give s = 3 and delete 4 characters.
    // The cursor then moves to s, where the new text goes in.
    const int s = std::min(gfx->textSel[0], gfx->textSel[1]);
    const int e = std::max(gfx->textSel[0], gfx->textSel[1]);
    if (s != e) {
        geLiftHilite(gfx);
        delChars(te, s, e - s);
        te->cursor = std::clamp(s, 0, te->nchars);
        followCursor(gfx, te);
    }
    if (fieldEditing(te))
        geXferInsertToField(gfx, box, indented);
    else
        geXferInsertToString(gfx, box, indented);
}

// Inserts all strings first and sets their attributes in a second pass. With the cursor at 5 and
// strings of 3 and 2 characters, they go in at 5 and 8, and the cursor ends at 10. Both loops must
// skip the same strings, or the attributes would land on the wrong characters.
void geXferInsertToField(GFX* gfx, thing* box, int indented) {
    TextBoxData* d = tData<TextBoxData>(box);
    if (!d) return;
    TextEdit* te = geTextEditOf(gfx);
    const int p0 = te->cursor;
    int at = p0;
    for (int i = 0; i < d->nitems; ++i)
        if (TextData* s = tData<TextData>(d->items[i]); s && s->chars && s->len > 0) {
            insChars(te, s->chars, at, s->len);
            at += s->len;
        }
    at = p0;
    for (int i = 0; i < d->nitems; ++i)
        if (TextData* s = tData<TextData>(d->items[i]); s && s->chars && s->len > 0) {
            applyStringAttrs(gfx, d->items[i], te, at, s->len, indented);
            at += s->len;
        }
    te->cursor = std::clamp(at, 0, te->nchars);
    followCursor(gfx, te);
}

// Splits each string at its line feeds, inserting the runs between them and calling tInsertReturn
// for each line feed. No break is added between strings, so they join on one line unless they hold
// a line feed.
void geXferInsertToString(GFX* gfx, thing* box, int indented) {
    TextBoxData* d = tData<TextBoxData>(box);
    if (!d) return;
    TextEdit* te = geTextEditOf(gfx);
    for (int i = 0; i < d->nitems; ++i) {
        thing* str = d->items[i];
        TextData* s = tData<TextData>(str);
        if (!s || !s->chars || s->len <= 0) continue;
        int from = 0;
        // k goes one past the last character so that the final run is flushed as well. For a line
        // feed followed by "A", k = 0 has an empty run and only makes the break, and k = 2 inserts
        // "A" without one.
        for (int k = 0; k <= s->len; ++k) {
            if (k < s->len && s->chars[k] != 10) continue;
            if (k > from) {
                const int at = te->cursor;
                insChars(te, s->chars + from, at, k - from);
                applyStringAttrs(gfx, str, te, at, k - from, indented);
                te->cursor = std::clamp(at + (k - from), 0, te->nchars);
                followCursor(gfx, te);
            }
            if (k < s->len) tInsertReturn(gfx, 0);
            from = k + 1;
        }
    }
}

// Types the strings of box into the outline, starting at the lower end of the selection, which is
// collapsed and not deleted here. The highlight and cursor are lifted while the old position still
// holds, and the cursor is drawn again at the new one.
void gOInsertTextStrings(GFX* gfx, GFX* source, thing* box) {
    TextBoxData* d = tData<TextBoxData>(box);
    if (!d) return;
    geLiftOHilite(gfx);
    geLiftOTextCursor(gfx);
    const int start = std::min(gfx->textSel[0], gfx->textSel[1]);
    geSetOCursorPos(gfx, start, start);
    geDrawOTextCursor(gfx, &gfx->outlineEdit, 0);
    mergeThing(source, gfx, box);
    for (int i = 0; i < d->nitems; ++i) {
        thing* str = d->items[i];
        TextData* s = tData<TextData>(str);
        if (!s || !s->chars) continue;
        // A copy, so the string keeps its own attributes. It is set up before the string's
        // characters are typed, and again for each string, so that each goes in with its own look.
        Attr typing = str->attr;
        createTypeAttr(gfx, box, &typing);
        for (int k = 0; k < s->len; ++k) geInsertTextChar(gfx, s->chars[k]);
    }
}
