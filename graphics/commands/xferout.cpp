// Copy, cut and transfer out: the selection is written into the transfer files of a selection
// as a graphics document built in a scratch context (and a single marked inset also as a macro
// value), and the host's conversion requests are answered from those files or from the
// marked text.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/paste.h"
#include "core/chartrecord.h"
#include "core/context.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/filelock.h"
#include "core/groups.h"
#include "core/layers.h"
#include "core/memory.h"
#include "core/merge.h"
#include "core/pathattr.h"
#include "core/registry.h"
#include "core/scratchdoc.h"
#include "core/stateguards.h"
#include "core/textedit.h"
#include "core/things.h"
#include "edit/edit.h"
#include "kv/converter.h"
#include "kv/data.h"
#include "kv/docs.h"
#include "kv/tasks.h"
#include "kv/textengine.h"
#include "kv/textoutline.h"
#include "kv/toolkit.h"
#include "kv/xfer.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

bool sorterView(const GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_SORTER;
}
bool outlineView(const GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_OUTLINER;
}

// A placeholder stands for its content.
thing* contentOf(thing* t) {
    if (t && t->type == PLACEHOLDER)
        return t->data ? static_cast<PlaceholderData*>(t->data)->content : nullptr;
    return t;
}

bool rangeSelected(const GFX* gfx) {
    return gfx->textSel[0] != gfx->textSel[1];
}

// The 8-bit form of a text string, written to an open file.
bool writeString8(GFX* gfx, KvFileObj* f, const thing* s) {
    const auto* d = tData<TextData>(s);
    if (!d || !d->chars || d->len <= 0) return true;
    auto* buf = static_cast<char*>(gloc(gfx, static_cast<size_t>(d->len) + 1));
    if (!buf) return false;
    gTxStrToStr(d->chars, buf, d->len);
    // A character whose low byte is 0 would end the string early: it is written byte by byte.
    bool ok = static_cast<int>(std::strlen(buf)) == d->len ? FSfputs(buf, f) >= 0
                                                           : DocSegWrite(f, buf, d->len, 0) == d->len;
    gfree(gfx, buf);
    return ok;
}

template <typename Fn>
void eachString(thing* box, Fn fn) {
    auto* d = tData<TextBoxData>(box);
    for (int i = 0; d && d->items && i < d->nitems; ++i)
        if (d->items[i]) fn(d->items[i]);
}

int stringLength(const thing* s) {
    const auto* d = tData<TextData>(s);
    return d ? d->len : 0;
}

// "dir/name" for a request's bare file name: refused unless the name ends within its field
// and names a file directly inside the directory.
bool requestPath(const XferRequest* req, std::string* dirOut, std::string* pathOut) {
    const KvXferDir* dir = KvXferDirFromHandle(req->dir);
    if (!dir || !std::memchr(dir->path, 0, sizeof dir->path)) return false;
    const void* end = std::memchr(req->file, 0, sizeof req->file);
    if (!end || !req->file[0]) return false;
    if (std::strchr(req->file, '/') || !std::strcmp(req->file, ".") || !std::strcmp(req->file, ".."))
        return false;
    *dirOut = dir->path;
    *pathOut = *dirOut + "/" + req->file;
    return pathOut->size() < GE_XFER_NAME_SIZE;
}

// The name of a selection's file, by the selection of a request's bin.
char* fileOfBin(GFX* gfx, char* buf, int bin, bool inset) {
    int atom = static_cast<int>(selectionFromBinType(bin));
    if (!atom) return nullptr;
    return inset ? ins_name(gfx, buf, atom) : ge_name(gfx, buf, atom);
}

// Copies one of our transfer files into the request's file and ends the request.
int answerWithCopy(GFX* gfx, XferRequest* req, bool inset) {
    char ours[GE_XFER_NAME_SIZE];
    std::string dir, path;
    if (!fileOfBin(gfx, ours, req->bin, inset) || !requestPath(req, &dir, &path)) return 1;
    if (FSCopyFileObject(dir.c_str(), path.c_str(), XferDoc.path, ours) != 0) return 1;
    KvDoneConvert(req);
    return 0;
}

// How far the clipboard's graphics file got: missing (or not to be opened), opened but not a
// document (unreadable, or the conversion failed), or read as a document.
enum class ClipboardDoc { Missing, NotADocument, Read };

// The clipboard's graphics file converted into a scratch context, for fn to look at.
// With a seen function, that is first shown the file's bytes and may answer in place of the
// conversion (returning true).
template <typename Fn, typename Seen>
ClipboardDoc withClipboardDoc(GFX* gfx, int bin, Fn fn, Seen seen) {
    char name[GE_XFER_NAME_SIZE];
    if (!fileOfBin(gfx, name, bin, false)) return ClipboardDoc::Missing;
    KvFileObj* f = OpenFileObjFmode(XferDoc.path, name, "r");
    if (!f) return ClipboardDoc::Missing;
    long n = 0;
    char* block = geReadWholeFile(gfx, f, &n, false);
    bool ok = false;
    if (block) {
        if (seen(block, n)) {
            ok = true;
        } else if (ScratchDoc scratch(gfx->pid); scratch) {
            scratch->zoomX = scratch->zoomY = GE_ZOOM_ONE;
            ok = cvtForXferIn(gfx, scratch.get(), block, n, outlineView(gfx) ? 1 : 0) != 0;
            if (ok) fn(scratch.get());
        }
        gfree(gfx, block);
    }
    CloseFileObject(f);
    return ok ? ClipboardDoc::Read : ClipboardDoc::NotADocument;
}

template <typename Fn>
ClipboardDoc withClipboardDoc(GFX* gfx, int bin, Fn fn) {
    return withClipboardDoc(gfx, bin, fn, [](const char*, long) { return false; });
}

// Every text box of a scratch document's page group, in paint order.
template <typename Fn>
void eachTextBox(GFX* scratch, Fn fn) {
    GroupData* g = tData<GroupData>(scratch->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i)
        if (g->items[i] && g->items[i]->type == TEXTBOX) fn(g->items[i]);
}

// The texts of the clipboard document last converted for a STRING or LENGTH answer, by the
// document's bytes: a peer asks for the same copy again and again (its length, its text, once
// more at each paste), and converting the document is most of an answer's cost. A document read
// byte for byte the same converts to the same texts.
struct ClipboardTexts {
    bool valid = false;
    bool outline = false;
    std::string doc;   // the document's bytes
    std::string text;  // the 8-bit form of every string of its text boxes, in order
    int length = 0;    // the characters of those strings
};

ClipboardTexts& lastClipboardTexts() {
    static ClipboardTexts c;
    return c;
}

// Documents above this are converted at each request rather than kept.
const long kKeptDocumentLimit = 4L << 20;

// The STRING and LENGTH answers of the clipboard document of bin, and how far its file got. The
// length is every character's once the document was read; *whole says whether the text is
// too (false when a string's 8-bit form could not be had).
ClipboardDoc clipboardTexts(GFX* gfx, int bin, std::string* text, int* length, bool* whole) {
    ClipboardTexts& last = lastClipboardTexts();
    const bool outline = outlineView(gfx);
    std::string doc;
    bool made = true;
    text->clear();
    *length = 0;
    const ClipboardDoc got = withClipboardDoc(
        gfx, bin,
        [&](GFX* scratch) {
            eachTextBox(scratch, [&](thing* box) {
                eachString(box, [&](thing* s) {
                    *length += stringLength(s);
                    const auto* d = tData<TextData>(s);
                    if (!d || !d->chars || d->len <= 0) return;
                    auto* buf = static_cast<char*>(gloc(scratch, static_cast<size_t>(d->len) + 1));
                    if (!buf) {
                        made = false;
                        return;
                    }
                    gTxStrToStr(d->chars, buf, d->len);
                    text->append(buf, static_cast<size_t>(d->len));
                    gfree(scratch, buf);
                });
            });
        },
        [&](const char* bytes, long n) {
            if (last.valid && last.outline == outline && static_cast<long>(last.doc.size()) == n &&
                std::memcmp(last.doc.data(), bytes, static_cast<size_t>(n)) == 0) {
                *text = last.text;
                *length = last.length;
                return true;
            }
            if (n <= kKeptDocumentLimit) doc.assign(bytes, static_cast<size_t>(n));
            return false;
        });
    *whole = got == ClipboardDoc::Read && made;
    if (got != ClipboardDoc::Read) *length = 0;
    if (*whole && !doc.empty()) {
        last.valid = true;
        last.outline = outline;
        last.doc = std::move(doc);
        last.text = *text;
        last.length = *length;
    }
    return got;
}

// The inset the transfer value describes: the one marked, selectable inset of the page.
thing* markedInset(GFX* gfx) {
    if (gfx->markCount != 1 || (!gfx->markCounts[MC_INSET] && !gfx->markCounts[MC_PLACEHOLDER]))
        return nullptr;
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (!t || !(t->flags & MARKED) || tNotSelectable(gfx, t)) continue;
        t = contentOf(t);
        if (t && t->type == INSET && t->data) return t;
    }
    return nullptr;
}

DataPtr copyOrNull(DataPtr v) {
    return v ? KvCopyData(v) : nullptr;
}

// An outline text copy cut down to the characters from..to and snapped for a transfer.
void snapOutlineRange(GFX* gfx, thing* copy, int from, int to) {
    OTextEdit te;
    std::memset(&te, 0, sizeof te);
    tInitOTextEdit(gfx, copy, &te, 0);
    delCharsI(&te, 0, from);
    delCharsI(&te, to - from, te.nchars - (to - from));
    OutlineSnapforXfer(gfx, &te, copy);
    dkvtextI(&te);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The scratch document.

void qInitGEtype(GFX* gfx, GFX* scratch, int) {
    std::memset(scratch, 0, sizeof *scratch);
    scratch->pid = gfx->pid;
    scratch->zoomX = scratch->zoomY = GE_ZOOM_ONE;
    ResetGEstate(scratch);
    initGE(scratch, 1);
    // The page settings travel with the copy; the header and footer blocks stay the source's.
    scratch->print = gfx->print;
    scratch->print.hdrFtrFlags = 0;
    std::memset(scratch->print.hdrFtr, 0, sizeof scratch->print.hdrFtr);
}

thing* createTextFromSelected(GFX* gfx, int* collapsed) {
    *collapsed = 0;
    thing* active = geGetActiveText(gfx);
    if (!active) return nullptr;
    const int start = gfx->textSel[0], end = gfx->textSel[1];
    if (start == end && !outlineView(gfx)) {
        *collapsed = 1;
        return nullptr;
    }
    const int from = start < end ? start : end, to = start < end ? end : start;
    thing* copy = tCopy(gfx, active, 1, 0, 1, 0);
    if (!copy) return nullptr;
    if (outlineView(gfx)) {
        snapOutlineRange(gfx, copy, from, to);
        geLiftOHilite(gfx);
        geLiftOTextCursor(gfx);
        return copy;
    }
    copy->flags &= ~TEMPLATETEXT;
    TextEdit te;
    std::memset(&te, 0, sizeof te);
    tInitTextEdit(gfx, copy, &te, 0, 0);
    delChars(&te, 0, from);
    delChars(&te, to - from, te.nchars - (to - from));
    snapshotTextEdit(gfx, &te, copy, 0);
    dkvtext(&te);
    geLiftHilite(gfx);
    return copy;
}

int createGEFromMarked(GFX* gfx, GFX* scratch) {
    if (gfx->markCount <= 0) return 1;
    int collapsed = 0;
    thing* text = createTextFromSelected(gfx, &collapsed);
    if (collapsed) return 1;
    qInitGEtype(gfx, scratch, 1);
    if (text) {
        tAddToPaintList(scratch, text, -1, 1);
        text->id = scratch->nextThingId++;
        mergeThing(gfx, scratch, text);
    } else {
        GroupData* g = tData<GroupData>(gfx->rootGroup);
        for (int i = 0; g && g->items && i < g->nitems; ++i) {
            thing* t = g->items[i];
            if (!t || !(t->flags & MARKED)) continue;
            t = contentOf(t);
            if (GroupData* k = tData<GroupData>(t); k && k->nitems == 1) t = k->items ? k->items[0] : nullptr;
            if (!t) continue;
            thing* c = tCopy(gfx, t, 1, 0, 1, 0);
            if (!c) continue;
            if (c->flags & CHARTPART) {
                clearChartFlags(scratch, c);
                clearChartClip(scratch, c);
            }
            c->flags &= ~TEMPLATETEXT;
            c->id = scratch->nextThingId++;
            mergeThing(gfx, scratch, c);
            tAddToPaintList(scratch, c, -1, 1);
        }
    }
    if (scratch->rootGroup) calcExtents(scratch, scratch->rootGroup);
    return 0;
}

int createGEFromSlides(GFX* gfx, GFX* scratch) {
    if (gfx->markCount <= 0) return 1;
    qInitGEtype(gfx, scratch, 1);
    if (scratch->pages) scratch->rootGroup = &scratch->pages[0].root;
    grLoadTemplate(gfx, scratch);
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* t = g->items[i];
        if (!t || !(t->flags & MARKED) || t->type != INSET || !t->data) continue;
        const auto* d = static_cast<const InsetData*>(t->data);
        if (((d->iflags >> 6) & 7) != 3 || d->index < 0 || d->index >= gfx->pageCount) continue;
        page* target = &scratch->pages[scratch->pageCount - 1];
        grCopyPage(gfx, &gfx->pages[d->index], scratch, target, 1);
        grCopyLayoutInfo(gfx, &gfx->pages[d->index], 0, target);
        gAppendPage(scratch);
    }
    scratch->optionFlags |= OF_PAGE_LOADING;
    gSetPage(scratch, 0);
    return 0;
}

int gCheckForSameFlag(GFX*, thing* s, int role) {
    static const uint32_t roleBits[3] = {OROLE_TITLE, OROLE_SECOND, OROLE_LIST};
    if (!s || role < 0 || role > 2 || !(s->flags & roleBits[role])) return 0;
    const auto* d = tData<TextData>(s);
    return d && d->len > 0 && d->chars && d->chars[0] == 10 ? 0 : 1;
}

void geOutlineRunsToBoxes(GFX* gfx, GFX* scratch, thing* copy, const int* segs) {
    auto* d = tData<TextBoxData>(copy);
    for (int i = 0; d && d->items && i < d->nitems; ++i) {
        thing* s = d->items[i];
        if (!s) continue;
        thing* box = makeThing(scratch, TEXTBOX, &s->attr);
        if (!box) break;
        tAddToPaintList(scratch, box, -1, 1);
        box->flags = s->flags;
        const int role = (s->flags & OROLE_TITLE) ? 0 : (s->flags & OROLE_SECOND) ? 1 : 2;
        addStrToTextBox(scratch, box, s, -1);
        d->items[i] = nullptr;
        auto sameBox = [&](int k) {
            return segs ? segs[k] == segs[i] : gCheckForSameFlag(scratch, d->items[k], role) != 0;
        };
        while (i + 1 < d->nitems && d->items[i + 1] && sameBox(i + 1)) {
            ++i;
            addStrToTextBox(scratch, box, d->items[i], -1);
            d->items[i] = nullptr;
        }
        mergeThing(gfx, scratch, box);
    }
}

namespace {

// The outline segment of a character of the outline text; the line feed that ends a segment
// is the start of the next one's line, as the outline shows it.
int segmentAt(const OutlineState* os, int pos, bool lineFeed) {
    for (int k = 0; k < os->nsegs; ++k) {
        const OutlineSeg& sg = os->segs[k];
        if (pos < sg.start || pos > sg.end) continue;
        return lineFeed && pos == sg.end && k + 1 < os->nsegs ? k + 1 : k;
    }
    return -1;
}

uint32_t roleOf(const OutlineSeg& sg) {
    return sg.kind == OSEG_LIST ? OROLE_LIST : sg.kind == OSEG_SECOND ? OROLE_SECOND : OROLE_TITLE;
}

// The text engine's runs follow attributes, not the outline's segments: one run may hold the
// end of a list and the next title, and the paragraphs of one list may each be a run starting
// with its line feed. The copy's strings are cut where segments meet, each piece takes its
// segment's role, and segs gets each string's segment, so that a box holds one segment.
std::vector<int> cutAtSegments(GFX* gfx, thing* copy, int from) {
    std::vector<int> segs;
    const OutlineState* os = geOutlineState(gfx);
    auto* d = tData<TextBoxData>(copy);
    if (!os || os->nsegs <= 0 || !d || !d->items) return segs;
    std::vector<thing*> pieces;
    // Without memory for a piece the copy keeps no text rather than half of it.
    auto fail = [&]() {
        for (thing* p : pieces)
            if (p) disposeThing(gfx, p, 1);
        for (int i = 0; i < d->nitems; ++i) {
            if (d->items[i]) disposeThing(gfx, d->items[i], 1);
            d->items[i] = nullptr;
        }
        d->nitems = 0;
        return std::vector<int>{};
    };
    int at = from;
    for (int i = 0; i < d->nitems; ++i) {
        thing* s = d->items[i];
        auto* td = tData<TextData>(s);
        if (!td || !td->chars || td->len <= 0) {
            pieces.push_back(s);
            segs.push_back(segs.empty() ? -1 : segs.back());
            d->items[i] = nullptr;
            continue;
        }
        for (int a = 0; a < td->len;) {
            const int k = segmentAt(os, at + a, td->chars[a] == 10);
            int b = a + 1;
            while (b < td->len && segmentAt(os, at + b, td->chars[b] == 10) == k) ++b;
            thing* piece = a == 0 && b == td->len ? s : makeThing(gfx, TEXT, &s->attr);
            if (!piece) return fail();
            if (piece != s) {
                piece->flags = s->flags;
                auto* pd = static_cast<TextData*>(piece->data);
                pd->chars = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (b - a + 1)));
                if (!pd->chars) {
                    disposeThing(gfx, piece, 1);
                    return fail();
                }
                std::memcpy(pd->chars, td->chars + a, sizeof(uint16_t) * (b - a));
                pd->chars[b - a] = 0;
                pd->len = b - a;
            }
            piece->flags &= ~(OROLE_TITLE | OROLE_SECOND | OROLE_LIST);
            if (k >= 0) piece->flags |= roleOf(os->segs[k]);
            pieces.push_back(piece);
            segs.push_back(k);
            a = b;
        }
        at += td->len;
        // A string cut into pieces is left behind, its pieces take its place.
        if (pieces.back() != s) disposeThing(gfx, s, 1);
        d->items[i] = nullptr;
    }
    auto** items = static_cast<thing**>(regloc(gfx, d->items, sizeof(thing*) * pieces.size()));
    if (!items) return fail();
    std::memcpy(items, pieces.data(), sizeof(thing*) * pieces.size());
    d->items = items;
    d->nitems = static_cast<int32_t>(pieces.size());
    return segs;
}

}  // namespace

int createGEFromOutline(GFX* gfx, GFX* scratch) {
    if (gfx->markCount <= 0) return 1;
    qInitGEtype(gfx, scratch, 1);
    thing* snap = makeThing(gfx, TEXTBOX, &gfx->newAttr);
    if (!snap) return 1;
    OutlineSnapforXfer(gfx, geOutlineEditOf(gfx), snap);
    thing* copy = tCopy(gfx, snap, 1, 0, 1, 0);
    disposeThing(gfx, snap, 1);
    if (!copy) return 1;
    std::vector<int> segs;
    {
        const int start = gfx->textSel[0], end = gfx->textSel[1];
        const int from = start < end ? start : end, to = start < end ? end : start;
        snapOutlineRange(gfx, copy, from, to);
        segs = cutAtSegments(gfx, copy, from);
    }
    geOutlineRunsToBoxes(gfx, scratch, copy, segs.empty() ? nullptr : segs.data());
    if (scratch->rootGroup) calcExtents(scratch, scratch->rootGroup);
    disposeThing(gfx, copy, 1);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Writing the transfer files.

namespace {

using Builder = int (*)(GFX*, GFX*);

// The scratch's own page was appended with undo, as every page appended to it is: its undo
// list is cleared before the document goes, whatever was copied, or its nodes would outlive it.
struct BuiltDocument {
    ScratchDoc scratch;
    explicit BuiltDocument(PID task) : scratch(task) {}
    ~BuiltDocument() {
        if (scratch) clearUndoList(scratch.get());
    }
    BuiltDocument(const BuiltDocument&) = delete;
    BuiltDocument& operator=(const BuiltDocument&) = delete;
};

int writeDocument(GFX* gfx, KvFileObj* f, Builder build) {
    BuiltDocument built(gfx->pid);
    GFX* scratch = built.scratch.get();
    if (!scratch) return 1;
    int rc = build(gfx, scratch);
    if (rc) return rc;
    DocInfo doc;
    std::memset(&doc, 0, sizeof doc);
    doc.flags &= ~DI_WRITE;
    doc.fileType = 11;
    rc = GCpellock(scratch, &doc, 1, 0);
    if (rc == 0) {
        if (doc.textLength < 0 || DocSegWrite(f, doc.text, doc.textLength, 0) != doc.textLength)
            rc = KV_CVT_WRITE;
        gfree(gfx, doc.text);
    }
    return rc;
}

}  // namespace

int xferOutMarked(GFX* gfx, KvFileObj* f) {
    return writeDocument(gfx, f, createGEFromMarked);
}
int xferOutSlides(GFX* gfx, KvFileObj* f) {
    return writeDocument(gfx, f, createGEFromSlides);
}
int xferOutOutline(GFX* gfx, KvFileObj* f) {
    return writeDocument(gfx, f, createGEFromOutline);
}

DataPtr geInsetTransferValue(GFX* gfx, thing* inset) {
    const auto* d = static_cast<const InsetData*>(inset->data);
    const bool linked = ((d->iflags >> 6) & 7) == 1;
    const InsetDesc* desc = nullptr;
    const LinkInfo* link = nullptr;
    const EmbedInfo* embed = nullptr;
    if (linked && d->index >= 0 && d->index < gfx->nlinks && gfx->links) {
        link = &gfx->links[d->index];
        desc = &link->inset;
    } else if (!linked && d->index >= 0 && d->index < gfx->nembeds && gfx->embeds) {
        embed = &gfx->embeds[d->index];
        desc = &embed->inset;
    }
    DataPtr v = KvMakeArray(13);
    v = KvAddStrToArray(v, 0, linked ? "linked" : "embedded");
    v = KvAddIntToArray(v, 1, desc ? desc->docType : 0);
    v = KvAddIntToArray(v, 2, 0);
    if (desc && desc->text) v = KvAddStrToArray(v, 3, desc->text);
    if (desc && desc->name) v = KvAddStrToArray(v, 4, desc->name);
    if (linked && desc && desc->data && KvIsArray(desc->data) && KvArraySize(desc->data) > 2) {
        DataPtr src = desc->data;
        long n = KvArraySize(src);
        DataPtr sub = KvMakeArray(5);
        sub = KvAddDataToArray(sub, 0, copyOrNull(KvArrayElement(src, 0)));
        sub = KvAddDataToArray(sub, 2, copyOrNull(KvArrayElement(src, 2)));
        if (n > 3) sub = KvAddDataToArray(sub, 3, copyOrNull(KvArrayElement(src, 3)));
        if (n > 4) sub = KvAddDataToArray(sub, 4, copyOrNull(KvArrayElement(src, 4)));
        v = KvAddArrayToArray(v, 5, sub);
    } else if (!linked && desc && desc->data) {
        v = KvAddDataToArray(v, 5, KvCopyData(desc->data));
    }
    v = KvAddFloatToArray(v, 6, d->xscale / 10.0);
    v = KvAddFloatToArray(v, 7, d->yscale / 10.0);
    v = KvAddIntToArray(v, 8, d->iflags & 3);
    v = KvAddIntToArray(v, 9, (d->iflags >> 2) & 1);
    v = KvAddIntToArray(v, 10, (d->iflags >> 3) & 1);
    if (link && link->path) {
        if (char* p = gExpandPath(gfx, link->path)) {
            v = KvAddStrToArray(v, 11, p);
            gfree(gfx, p);
        }
    } else if (embed && embed->data && embed->length > 0) {
        v = KvAddDataToArray(v, 11, KvMakeStrData(embed->length, embed->data));
    }
    if (desc) v = KvAddIntToArray(v, 12, desc->iflags & 1);
    return v;
}

int xferOutInset(GFX* gfx, KvFileObj* f) {
    thing* inset = markedInset(gfx);
    if (!inset) return 1;
    DataPtr v = geInsetTransferValue(gfx, inset);
    char* buf = nullptr;
    long n = 0;
    int rc = OrnWriteDataToBuf(v, &buf, &n);
    KvFreeData(v);
    if (rc != 0) return 1;
    rc = DocSegWrite(f, buf, n, 0) == n ? 0 : 1;
    OrnDestroyDataBuf(buf);
    return rc;
}

namespace {

// Opens a transfer file for writing, runs the writer and closes it: 1 when the writer
// succeeded.
int writeFile(GFX* gfx, const char* name, int (*writer)(GFX*, KvFileObj*)) {
    if (!name) return 0;
    KvFileObj* f = OpenFileObjFmode(XferDoc.path, name, "w");
    if (!f) return 0;
    int rc = writer(gfx, f);
    if (CloseFileObject(f) != 0) rc = 1;
    return rc == 0 ? 1 : 0;
}

// The file to write for a target: ours by name with a window, the host's without one.
char* fileFor(GFX* gfx, char* buf, int atom, XferTarget target, bool inset) {
    if (gfx->shell) return inset ? ins_name(gfx, buf, atom) : ge_name(gfx, buf, atom);
    XferRequest rec;
    if (!KvExitClipboard(KvXA_CLIPBOARD, target, &rec) || !std::memchr(rec.file, 0, sizeof rec.file) ||
        std::strchr(rec.file, '/'))
        return nullptr;
    int n = std::snprintf(buf, GE_XFER_NAME_SIZE, "%s/%s", XferDoc.path, rec.file);
    return n > 0 && n < GE_XFER_NAME_SIZE ? buf : nullptr;
}

}  // namespace

int xferOut(GFX* gfx, int atom) {
    XferDoc.viewMode = gfx->viewMode;
    XferDoc.page = gfx->curPage;
    geNoteXferWriter(gfx, atom);
    char name[GE_XFER_NAME_SIZE];
    if (sorterView(gfx))
        return writeFile(gfx, fileFor(gfx, name, atom, KvXA_GE_PAGE_FILE, false), xferOutSlides);
    if (outlineView(gfx))
        return writeFile(gfx, fileFor(gfx, name, atom, KvXA_GE_PAGE_FILE, false), xferOutOutline);
    if (gfx->markCount == 1 && gfx->markCounts[MC_INSET] == 1) {
        if (!writeFile(gfx, fileFor(gfx, name, atom, KvXA_INSET, true), xferOutInset)) return 0;
    }
    return writeFile(gfx, fileFor(gfx, name, atom, KvXA_GE_FILE, false), xferOutMarked);
}

int subXfer(GFX* gfx, int atom) {
    if (gfx->markCount <= 0) return 0;
    if (geGetActiveText(gfx) && !rangeSelected(gfx)) return 0;
    int32_t rec[2] = {0, 110};
    KCxfer(6, rec);
    if (static_cast<XferTarget>(atom) == KvXA_CLIPBOARD) registerGEselection(gfx, 1);
    return xferOut(gfx, atom);
}

int xCopyMarked(GFX* gfx) {
    return subXfer(gfx, static_cast<int>(KvXA_CLIPBOARD));
}

int xMoveMarked(GFX* gfx) {
    if (!subXfer(gfx, static_cast<int>(KvXA_CLIPBOARD))) return 0;
    if (sorterView(gfx)) {
        grRestorePageInfo(gfx);
        {
            const FlagBitsGuard noDraw(gfx->stateFlags, SF_NO_DRAWING, FlagBitsGuard::kSet);
            delMarkedSlides(gfx);
        }
        drawScreen(gfx);
    } else if (geGetActiveText(gfx) && rangeSelected(gfx)) {
        const int start = gfx->textSel[0], end = gfx->textSel[1];
        const int from = start < end ? start : end, to = start < end ? end : start;
        if (outlineView(gfx))
            deleteOTextChars(gfx, from, to - 1);
        else
            deleteTextChars(gfx, from, to - 1);
    } else {
        delMarked(gfx);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Answering conversion requests.

int isa_valid_xout_type(GFX* gfx, int target) {
    const auto t = static_cast<XferTarget>(target);
    if (t == KvXA_LENGTH || t == KvXA_STRING || t == KvXA_GE_FILE || t == KvXA_GEGE_FILE ||
        t == KvXA_GE_PAGE_FILE)
        return 1;
    return t == KvXA_INSET && gfx->markCount == 1 && gfx->markCounts[MC_INSET] == 1 ? 1 : 0;
}

void rejectXferOut(XferRequest* req) {
    req->target = 0;
    KvDoneConvert(req);
}

int selectionXferOut(GFX* gfx, XferRequest* req) {
    if (gfx->markCount <= 0) return 1;
    const XferTarget t = req->target;
    const int primary = static_cast<int>(KvXA_PRIMARY);
    if (t == KvXA_INSET || t == KvXA_GE_PAGE_FILE || t == KvXA_GEGE_FILE) {
        if (!subXfer(gfx, primary)) return 1;
        return answerWithCopy(gfx, req, t == KvXA_INSET);
    }
    if (t == KvXA_GE_FILE) {
        if (gfx->markCounts[MC_BOUNDED_TEXT] + gfx->markCounts[MC_UNBOUNDED_TEXT] == gfx->markCount) return 1;
        if (!subXfer(gfx, primary)) return 1;
        return answerWithCopy(gfx, req, false);
    }
    if (t == KvXA_LENGTH || t != KvXA_STRING) return 1;
    std::string dir, path;
    if (!requestPath(req, &dir, &path)) return 1;
    if (geGetActiveText(gfx) && rangeSelected(gfx)) {
        const int start = gfx->textSel[0], end = gfx->textSel[1];
        const int from = start < end ? start : end, to = start < end ? end : start;
        unsigned short* chars = nullptr;
        int n = 0;
        if (outlineView(gfx))
            getTextI(geOutlineEditOf(gfx), &chars, &n);
        else
            getText(geTextEditOf(gfx), &chars, &n);
        if (!chars || to > n) {
            std::free(chars);
            return 1;
        }
        auto* buf = static_cast<char*>(gloc(gfx, static_cast<size_t>(to - from) + 1));
        KvFileObj* f = buf ? OpenFileObjFmode(dir.c_str(), path.c_str(), "w") : nullptr;
        bool ok = f != nullptr;
        if (ok) {
            gTxStrToStr(chars + from, buf, to - from);
            ok = static_cast<int>(std::strlen(buf)) == to - from
                     ? FSfputs(buf, f) >= 0
                     : DocSegWrite(f, buf, to - from, 0) == to - from;
            ok = CloseFileObject(f) == 0 && ok;
        }
        std::free(chars);
        gfree(gfx, buf);
        if (!ok) return 1;
        KvDoneConvert(req);
        return 0;
    }
    KvFileObj* f = nullptr;
    bool ok = true;
    GroupData* g = tData<GroupData>(gfx->rootGroup);
    for (int i = 0; g && g->items && i < g->nitems; ++i) {
        thing* t0 = g->items[i];
        if (!t0 || !(t0->flags & MARKED) || tHidden(gfx, t0)) continue;
        thing* box = contentOf(t0);
        if (!box || box->type != TEXTBOX) continue;
        if (!f && !(f = OpenFileObjFmode(dir.c_str(), path.c_str(), "w"))) return 1;
        eachString(box, [&](thing* s) { ok = writeString8(gfx, f, s) && ok; });
    }
    if (!f) return 1;
    ok = CloseFileObject(f) == 0 && ok;
    if (!ok) return 1;
    KvDoneConvert(req);
    return 0;
}

int clipboardXferOut(GFX* gfx, XferRequest* req) {
    const XferTarget t = req->target;
    if (t == KvXA_INSET || t == KvXA_GE_PAGE_FILE || t == KvXA_GEGE_FILE) {
        char name[GE_XFER_NAME_SIZE];
        if (!fileOfBin(gfx, name, req->bin, t == KvXA_INSET) || !TestForFileObject(XferDoc.path, name))
            return 1;
        return answerWithCopy(gfx, req, t == KvXA_INSET);
    }
    if (t == KvXA_GE_FILE) {
        KvSelectionLength = 0;
        bool other = false;
        withClipboardDoc(gfx, req->bin, [&](GFX* scratch) {
            GroupData* g = tData<GroupData>(scratch->rootGroup);
            for (int i = 0; g && g->items && i < g->nitems && !other; ++i)
                other = g->items[i] && g->items[i]->type != TEXTBOX;
        });
        countMarks(gfx);
        return other ? answerWithCopy(gfx, req, false) : 1;
    }
    if (t == KvXA_LENGTH) {
        KvSelectionLength = 0;
        int total = 0;
        std::string text;
        bool whole = false;
        // Only a missing file is refused: one that is not a document has the length 0.
        const ClipboardDoc got = clipboardTexts(gfx, req->bin, &text, &total, &whole);
        countMarks(gfx);
        if (got == ClipboardDoc::Missing) return 1;
        KvSelectionLength = total;
        KvDoneConvert(req);
        return 0;
    }
    if (t == KvXA_STRING) {
        std::string dir, path;
        char name[GE_XFER_NAME_SIZE];
        if (!fileOfBin(gfx, name, req->bin, false) || !TestForFileObject(XferDoc.path, name)) return 1;
        if (!requestPath(req, &dir, &path)) return 1;
        KvFileObj* out = OpenFileObjFmode(dir.c_str(), path.c_str(), "w");
        if (!out) return 1;
        std::string text;
        int length = 0;
        bool whole = false;
        // A file that is not a document answers the empty text, as LENGTH answers 0; a text
        // that could not be had whole is refused rather than answered in part.
        const ClipboardDoc got = clipboardTexts(gfx, req->bin, &text, &length, &whole);
        bool ok = got == ClipboardDoc::NotADocument || (got == ClipboardDoc::Read && whole);
        const long size = static_cast<long>(text.size());
        const bool written = !ok || size == 0 || DocSegWrite(out, text.data(), size, 0) == size;
        ok = CloseFileObject(out) == 0 && ok && written;
        countMarks(gfx);
        if (!ok) return 1;
        KvDoneConvert(req);
        return 0;
    }
    return 1;
}

void doXferOut(int windowId, void* message) {
    if (!message) return;
    XferRequest req;
    KvXferRequestDecode(static_cast<const unsigned char*>(message), &req);
    PID task = PidFromKTMWindow(windowId);
    GFX* gfx = task && KvIsGraphicsTask(task) ? KvGetGFXfromPID(task) : nullptr;
    if (!gfx) return rejectXferOut(&req);
    int rc = 1;
    if (req.bin == 0)
        rc = isa_valid_xout_type(gfx, static_cast<int>(req.target)) ? selectionXferOut(gfx, &req) : 1;
    else
        rc = clipboardXferOut(gfx, &req);
    if (rc) rejectXferOut(&req);
}

int geExitClipboard(GFX* gfx) {
    if ((gfx->optionFlags & OF_NO_WINDOW) || !gfx->shell || gfx->docInfo.pasteAtom) return 0;
    KvMoveClipboardToExitClipboard(WindowIdFromShellWidget(gfx->shell), doXferOut);
    return 1;
}
