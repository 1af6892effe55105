// Typing into the edited text and deleting from it: characters, Return and TAB with the list
// level rules and the master's level styles, the delete keys and range deletion, which merges
// paragraphs under the first one's paragraph attributes.
#include <algorithm>
#include <cstdlib>

#include "core/memory.h"
#include "core/modified.h"
#include "core/pathattr.h"
#include "core/setattr.h"
#include "core/stateguards.h"
#include "core/status.h"
#include "core/textedit.h"
#include "edit/edit.h"
#include "msgids.h"
#include "pages/pages.h"

namespace {

TextEdit* recordOf(GFX* gfx) {
    return geTextEditOf(gfx);
}

// An index outside the text, or a text with no buffer, gives 0. That equals neither TAB (9) nor
// line break (10), so callers may look one place past either end without a check of their own.
int charAt(TextEdit* te, int i) {
    return te->chars && i >= 0 && i < te->nchars ? te->chars[i] : 0;
}

void dropPendingAttrs(GFX* gfx) {
    if (gfx->textAttr) {
        gfree(gfx, gfx->textAttr);
        gfx->textAttr = nullptr;
    }
}

// constructForPrint hands back an error string or null. The string belongs to the caller, so it is
// freed here, and a failed layout is not reported further.
void relayout(GFX* gfx, TextEdit* te) {
    kvtSetZoom(te, gfx->zoomX, gfx->zoomY);
    if (char* err = constructForPrint(te)) freeErrString(err);
}

// Brings the cursor's point into view, or redisplays the text where it already is.
void showCursor(GFX* gfx, TextEdit* te) {
    int dx = 0, dy = 0;
    grGetTextScroll(gfx, gfx->activeText, &dx, &dy);
    if (dx || dy)
        vpCtl(gfx, dx, dy);
    else
        geDispTx(gfx, te);
}

void insertOne(TextEdit* te, uint16_t c) {
    insChars(te, &c, te->cursor, 1);
}

// Gives -1 for a null thing, another type or missing data, so callers can compare the result with
// a kind without testing the pointer first.
int placeholderKind(thing* p) {
    return p && p->type == PLACEHOLDER && p->data ? static_cast<PlaceholderData*>(p->data)->kind : -1;
}

// Applies the level style to the paragraph holding index i of the open edit, through the
// attribute command, with the highlight left alone and the selection kept.
void applyLevelStyle(GFX* gfx, thing* placeholder, TextEdit* te, int i, int level) {
    int ps = 0, pe = -1;
    grGetParagraphIndices(gfx, te, i, &ps, &pe);
    // A negative end means no paragraph end was found; the paragraph then runs to the end of the
    // text.
    if (pe < 0) pe = te->nchars;
    bool owned = false;
    Attr* style = geLevelStyle(gfx, placeholder, level, grGetParaIndex(gfx, te, ps), &owned);
    if (!style) return;
    // The style may point into the template, which must not be freed, or be a fresh block, which
    // must. Working on a copy lets the block go at once and keeps the attribute command off the
    // template's own record.
    Attr copy = *style;
    if (owned) gfree(gfx, style);
    {
        // The style is set on the paragraph's range as the selection, the highlight lifted.
        const FlagBitsGuard lifted(gfx->optionFlags, OF_HIGHLIGHT_LIFTED, FlagBitsGuard::kSet);
        const FieldGuard selStart(gfx->textSel[0]);
        const FieldGuard selEnd(gfx->textSel[1]);
        gfx->textSel[0] = ps;
        gfx->textSel[1] = pe;
        setCurrentAttribute(gfx, placeholder, &copy);
    }
    // Cleared here because insertTextChar calls geApplyTypeAttr right after the level style has
    // been set.
    dropPendingAttrs(gfx);
}

}  // namespace

// Kinds 6 and 2 get a pointer into the template, so a change through it would change the template.
// Kind 14 gets an allocated copy with the item's digit in it, and *owned tells the caller to gfree
// it. The result is null without a template, for a level outside 0 to 4, for another kind or when
// the allocation fails.
Attr* geLevelStyle(GFX* gfx, thing* placeholder, int level, int paraNumber, bool* owned) {
    *owned = false;
    Template* tm = gfx ? gfx->tmpl : nullptr;
    const int kind = placeholderKind(placeholder);
    if (!tm || level < 0 || level > 4) return nullptr;
    if (kind == 6) return &tm->notesLevelAttr[level];
    if (kind == 2) return &tm->listLevelAttr[level];
    if (kind != 14) return nullptr;
    auto* a = static_cast<Attr*>(gloc(gfx, sizeof(Attr)));
    if (!a) return nullptr;
    *a = tm->listLevelAttr[level];
    // One digit a paragraph: item 10 shows 0, as numbered lists always have.
    a->bulletFace = a->fontIndex;
    // paraNumber counts from 0: paragraph 0 shows 1, paragraph 8 shows 9, and paragraph 9 gives 10
    // % 10, so 0.
    a->bulletChar = '0' + (paraNumber + 1) % 10;
    attrSetBit(a, AW_bulletFace);
    attrSetBit(a, AW_bulletChar);
    *owned = true;
    return a;
}

// The entry for typed characters: the sorter view of a presentation takes none, the outliner has
// its own insertion, and the rest goes to insertTextChar.
void geInsertTextChar(GFX* gfx, int ch) {
    if (!gfx) return;
    if (gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_SORTER) return;
    if (geInOutliner(gfx))
        insertOTextChar(gfx, ch);
    else
        insertTextChar(gfx, ch);
}

// Opens a text at the pointer if none is open, removes the selection, turns Return or TAB into the
// characters the list level needs, inserts, styles, lays out and moves the cursor. Setting ch to 0
// on the way skips the insertion and the level style, but the layout and cursor steps still run.
void insertTextChar(GFX* gfx, int ch) {
    if (!gfx) return;
    ch &= 0xffff;
    if (!gfx->activeText && (ch == 0 || ch == 10 || ch == 9)) return;
    gfx->docInfo.flags |= DI_MODIFIED;
    if (!gfx->activeText) {
        unMarkAll(gfx);
        gfx->textX = gfx->event.curX;
        gfx->textY = gfx->event.curY;
        const GPoint p{gfx->textX, gfx->textY};
        initTextEdit(gfx, &p);
        thing* t = gfx->activeText;
        if (!t) return;
        // A bounded text is marked at once. An unbounded one is marked here just when it already
        // has characters; an empty one waits for its first character, handled near the end of this
        // function.
        if (tIsBounded(gfx, t)) {
            markPrim(gfx, TOOL_FORMATTED_TEXT, 15);
            t->flags |= POINTEDIT;
            markPart(gfx, t, 1, 0);
        } else {
            markPrim(gfx, TOOL_TEXT, 15);
            if (recordOf(gfx)->nchars > 0) markPart(gfx, t, 1, 0);
        }
        textMsg(gfx, nullptr);
    }
    thing* t = gfx->activeText;
    if (!t) return;
    TextEdit* te = recordOf(gfx);
    thing* placeholder = nullptr;
    if (t->flags & TEMPLATETEXT) {
        if (t->flags & PROMPTTEXT) return;
        placeholder = tGetTextTemplate(gfx, t);
    }
    const int kind = placeholderKind(placeholder);
    const bool list = kind == 2 || kind == 6 || kind == 14;
    if (ch == 9 && !list) return;

    // Counted before the selection is deleted, so replacing the whole text does not pass for
    // typing the first character into an empty one.
    const int before = te->nchars;
    if (gfx->textSel[0] != gfx->textSel[1]) {
        int s = std::min(gfx->textSel[0], gfx->textSel[1]);
        // The selection's end is exclusive while geDelChars counts both ends. With 1..5 selected
        // in "abcdef", characters 1 to 4 go and "af" is left.
        int e = std::max(gfx->textSel[0], gfx->textSel[1]) - 1;
        geDelChars(gfx, &s, &e);
        // geDelChars may have moved s back over bullet TABs to their line break, so the selection
        // and cursor are set from the value it returns.
        s = std::clamp(s, 0, te->nchars);
        gfx->textSel[0] = gfx->textSel[1] = s;
        te->cursor = s;
    }
    te->cursor = std::clamp(te->cursor, 0, te->nchars);
    int level = 0;
    if (ch == 10) {
        // A cursor on a line break is at the end of the paragraph the break ends, not at the
        // start of the next one: the new paragraph takes the level of the one typed in.
        const int at = gfx->textSel[0];
        int ps = 0, pe = -1;
        grGetParagraphIndices(gfx, te, at > 0 && charAt(te, at) == 10 ? at - 1 : at, &ps, &pe);
        if (pe < 0) pe = te->nchars;
        // Counts the TABs that lead the paragraph. A line break met before the first TAB is
        // stepped over; after a TAB it ends the count like another character.
        for (int i = ps; i < te->nchars && i <= pe; ++i) {
            const int c = charAt(te, i);
            if (c == 10 && level == 0) continue;
            if (c != 9) break;
            ++level;
        }
        // The line break and all but one of the TABs go in here, and the last TAB becomes ch for
        // the common insertion below. Return at the end of "a\n\t\tb" has level 2: a break and one
        // TAB now, one TAB below, and the cursor goes from 5 to 8. At level 0 ch stays a plain
        // line break.
        if (level > 0) {
            level = std::min(level, 4);
            insertOne(te, 10);
            for (int k = 0; k < level - 1; ++k) insertOne(te, 9);
            ch = 9;
        }
    } else if (ch == 9) {
        const int cur = te->cursor;
        if (cur == 0 || charAt(te, cur - 1) == 10) {
            level = 1;
        } else {
            // The new level is one more than the TABs directly before the cursor. After three TABs
            // it is 4 and allowed; after four it is 5 and refused. A level still at 1 means
            // another character stands before the cursor, where a TAB is refused too.
            level = 1;
            for (int i = cur - 1; i >= 0 && charAt(te, i) == 9; --i) ++level;
            if (level == 1 || level > 4) ch = 0;
        }
    }
    if (ch) {
        insertOne(te, static_cast<uint16_t>(ch));
        const bool first = before == 0;
        // Ordinary characters after the first keep the style of their paragraph; the level style
        // is set where a text begins, a paragraph is added or the level changes.
        if (placeholder && (first || ch == 10 || ch == 9))
            applyLevelStyle(gfx, placeholder, te, gfx->textSel[0], first && ch != 9 && ch != 10 ? 0 : level);
    }
    geApplyTypeAttr(gfx);
    relayout(gfx, te);
    // An unbounded text grows with its content. Its first character takes a full snapshot and puts
    // the thing on the page; later ones update just its bounds.
    if (!tIsBounded(gfx, t)) {
        if (before == 0 && te->nchars > 0) {
            snapshotTextEdit(gfx, te, t, 1);
            if (!(t->flags & MARKED)) markPart(gfx, t, 1, 0);
            setPalette(gfx, 0);
        } else {
            snapshotTextBounder(gfx, te, t);
        }
    }
    geSetCursorPos(gfx, te->cursor, te->cursor);
    showCursor(gfx, te);
}

// With a text open this is a typed Return. Otherwise the text point moves by 1.2 times the line
// space, from the pending attributes if there are some, else from newAttr: 250 moves it by 300,
// upward when up is nonzero.
void tInsertReturn(GFX* gfx, int up) {
    if (!gfx) return;
    if (gfx->activeText) {
        geInsertTextChar(gfx, 10);
    } else {
        const Attr* a = gfx->textAttr ? gfx->textAttr : &gfx->newAttr;
        const int d = static_cast<int>(1.2 * a->fieldLineSpace);
        gfx->textY += up ? -d : d;
    }
    setPalette(gfx, 0);
}

void tInsertTab(GFX* gfx, int) {
    if (!gfx) return;
    geInsertTextChar(gfx, 9);
    setPalette(gfx, 0);
}

// Widens an inclusive range so that a line break and the bullet TABs after it go together. In
// "ab\n\t\tcd", 3..3 becomes 2..4: the start walks back to the break and the end runs on to the
// last TAB. 2..2 becomes 2..4 as well.
void adjustDeleteIndices(GFX* gfx, int* start, int* end) {
    if (!gfx || !start || !end) return;
    TextEdit* te = recordOf(gfx);
    const int n = te->nchars;
    int s = *start, e = *end;
    if (s > 0 && charAt(te, s) == 9)
        while (s > 0 && charAt(te, s) == 9) --s;
    if (e + 1 < n && (charAt(te, e) == 9 || (charAt(te, e) == 10 && charAt(te, e + 1) == 9)))
        while (e + 1 < n && charAt(te, e + 1) == 9) ++e;
    *start = s;
    *end = e;
}

// Deletes from *start to *end, both included, and writes the clamped and widened range back for
// the caller to place its cursor. Returns 0 with nothing deleted for an empty text or a negative
// or reversed range. Layout is left to the caller.
int geDelChars(GFX* gfx, int* start, int* end) {
    if (!gfx || !start || !end) return 0;
    TextEdit* te = recordOf(gfx);
    geLiftHilite(gfx);
    const int n = te->nchars;
    if (n <= 0 || *start < 0 || *end < 0) return 0;
    // Indices from builtins and paste stay inside the text.
    *start = std::min(*start, n - 1);
    *end = std::min(*end, n - 1);
    if (*end < *start) return 0;
    adjustDeleteIndices(gfx, start, end);
    const int s = *start, e = *end;
    const int count = e - s + 1;
    bool merge = false;
    for (int i = s; i <= e; ++i)
        if (charAt(te, i) == 10) merge = true;
    Attr para{};
    int firstStart = 0, mergedEnd = 0;
    if (merge) {
        para.mask0 = (1u << 29) | (1u << 30) | (1u << 31);
        para.mask1 = 0xffu;
        int fe = -1;
        // A break at s ends the first paragraph, so the look-up starts one character earlier. Both
        // look-ups must come before delChars, since they use the old indices. For "ab\n\t\tcd"
        // with 2..4 deleted, count is 3, and a last paragraph ending at 7 gives a mergedEnd of 4,
        // the length of "abcd".
        grGetParagraphIndices(gfx, te, s > 0 && charAt(te, s) == 10 ? s - 1 : s, &firstStart, &fe);
        if (fe < 0) fe = n;
        geGetCharAttr(gfx, te, firstStart, fe, &para);
        int ls = 0, le = -1;
        grGetParagraphIndices(gfx, te, e, &ls, &le);
        if (le < 0) le = n;
        mergedEnd = le - count;
    }
    const int done = delChars(te, s, count);
    if (done && merge) {
        geSetCharAttr(gfx, te, firstStart, mergedEnd, &para);
        geSetParaAttr(gfx, te, firstStart, mergedEnd, &para, 1);
    }
    return done;
}

// Deletes an inclusive range from the open text and brings layout, cursor, bounds and dialogs up
// to date. start comes back widened, so the cursor lands where the removed text began.
void deleteTextChars(GFX* gfx, int start, int end) {
    thing* t = gfx ? gfx->activeText : nullptr;
    if (!t) return;
    if ((t->flags & TEMPLATETEXT) && (t->flags & PROMPTTEXT)) return;
    gfx->docInfo.flags |= DI_MODIFIED;
    TextEdit* te = recordOf(gfx);
    if (!geDelChars(gfx, &start, &end)) return;
    relayout(gfx, te);
    te->cursor = std::clamp(start, 0, te->nchars);
    geSetCursorPos(gfx, te->cursor, te->cursor);
    if (!tIsBounded(gfx, t)) snapshotTextBounder(gfx, te, t);
    showCursor(gfx, te);
    geQuietPokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
}

// Turns a delete key into an inclusive range: 0 runs to the line's end, 1 takes the word, 2 the
// selection or the character at the cursor, 3 the word with one blank, 4 is Backspace. Other kinds
// do nothing.
void geDeleteTextKey(GFX* gfx, int kind) {
    if (!gfx || !gfx->activeText) return;
    if (geInOutliner(gfx)) {
        geDeleteOTextKey(gfx, kind);
        return;
    }
    dropPendingAttrs(gfx);
    TextEdit* te = recordOf(gfx);
    const int n = te->nchars, cur = std::clamp(te->cursor, 0, std::max(n, 0));
    const int ss = std::min(gfx->textSel[0], gfx->textSel[1]),
              se = std::max(gfx->textSel[0], gfx->textSel[1]);
    int ws = 0, we = -1, ls = 0, le = -1;
    getWordIndices(te, cur, &ws, &we, &ls, &le);
    const bool laid = te->layout != nullptr;
    switch (kind) {
        case 0: {
            if (le < cur) return;
            int e = le;
            // The line break at the end is spared unless it is all the line holds. In "ab cd\nef"
            // with the cursor at 1, le is 5 and e becomes 4, leaving "a\nef".
            if (laid && charAt(te, le) == 10 && le > ls) e = le - 1;
            deleteTextChars(gfx, cur, e);
            return;
        }
        case 1:
            deleteTextChars(gfx, ws, we);
            return;
        case 2:
            // Both ends count: the selection and the character after it, where Backspace
            // (kind 4) takes the selection alone.
            if (ss != se)
                deleteTextChars(gfx, ss, se);
            else
                deleteTextChars(gfx, cur, cur);
            return;
        case 3: {
            int e = we;
            // One blank or TAB goes with the word, so "ab cd ef" loses "cd " and keeps a single
            // blank.
            if (laid && we < n - 1 && (charAt(te, we + 1) == 9 || charAt(te, we + 1) == 32)) ++e;
            deleteTextChars(gfx, ws, e);
            return;
        }
        case 4:
            if (ss < 0) return;
            if (cur > 0 && ss == se)
                deleteTextChars(gfx, cur - 1, cur - 1);
            else if (ss != se)
                deleteTextChars(gfx, ss, se - 1);
            return;
        default:
            return;
    }
}
