// Double clicks that open things elsewhere: an inset's object in its own application (a
// linked file by its path, an embedded object or clip art through a temporary file of its
// bytes), a page thumbnail or outline marker in the slide view, and a presentation
// placeholder by its kind.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/bitmapfill.h"
#include "core/children.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"
#include "core/filelock.h"
#include "core/groups.h"
#include "core/insettables.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/tables.h"
#include "core/texteditrows.h"
#include "core/things.h"
#include "core/units.h"
#include "core/viewswitch.h"
#include "edit/dragmove.h"
#include "edit/edit.h"
#include "kv/doclinks.h"
#include "kv/files.h"
#include "kv/tasks.h"
#include "msgids.h"
#include "render/render.h"

namespace {

// Bit of InsetData::iflags; an inset that has it set is not handed to an application on a double
// click.
constexpr int kInsetLocked = 0x20;

// A document text as one word of a macro's argument text: the receiver splits at blanks, so
// no name, path or application may add or split a word.
std::string word(GFX* gfx, const char* s) {
    // The encoded text is allocated and belongs to this function, so it is copied into the string
    // and freed before returning; a null result becomes an empty word.
    char* enc = encodeCallbackString(gfx, s);
    std::string w = enc ? enc : "";
    gfree(gfx, enc);
    return w;
}

// The macro takes its arguments by position: application, file, name, name again and a closing 0.
// Each text goes through word() by itself, and the blanks between them are added afterwards, so
// that only those blanks separate arguments.
void openWithApp(GFX* gfx, const char* app, const char* file, const char* name) {
    const std::string n = word(gfx, name);
    const std::string args = word(gfx, app) + " " + word(gfx, file) + " " + n + " " + n + " 0";
    grStartMacroByName(gfx, "gr_open_inset$", args.c_str());
}

// Used when no application name is recorded for the object: the same layout, with the document
// type number in the place of the application.
void openByType(GFX* gfx, int docType, const char* file, const char* name) {
    const std::string n = word(gfx, name);
    const std::string args = std::to_string(docType) + " " + word(gfx, file) + " " + n + " " + n + " 0";
    grStartMacroByName(gfx, "gr_default_open_inset$", args.c_str());
}

// Opens page in the slide view from the slide sorter or the outline view.
void openPage(GFX* gfx, int pg) {
    Template* tm = gfx->tmpl;
    if (!tm) return;
    grSavePageInfo(gfx);
    // The page number can come straight from an inset's index, so anything outside the saved pages
    // falls back to the first: with 5 saved pages, 5 and -1 both open page 0.
    if (pg < 0 || pg >= tm->savedPageCount) pg = 0;
    // The target page is set in both the template and gfx before the mode switch, and after
    // grSavePageInfo, which is called while the old values are still in place.
    tm->savedCurPage = pg;
    gfx->curPage = pg;
    tm->savedPageList = nullptr;
    grSwitchPresentationMode(gfx, VIEW_SLIDES);
    gePokeDialogs(gfx, POKE_VIEW_BY_COMMAND, nullptr);
    gePackageModeForJava(gfx);
}

void switchView(GFX* gfx, int view) {
    // The text edit is ended while the view it was opened in is still current.
    geEndTextEdit(gfx);
    grSwitchPresentationMode(gfx, view);
    gePokeDialogs(gfx, POKE_VIEW_BY_COMMAND, nullptr);
    gePackageModeForJava(gfx);
}

// Typing into a placeholder; style is the master's style for new text in an empty one, or
// none to leave the style of new text alone.
void editPlaceholderText(GFX* gfx, thing* p, const Attr* style, bool toolFirst) {
    geEndTextEdit(gfx);
    // Text starts where the button went down, not where the pointer is now.
    gfx->textX = gfx->event.downX;
    gfx->textY = gfx->event.downY;
    // The text tool is marked either before or after the edit is opened; toolFirst picks the
    // order, and the tool is marked once in both cases.
    if (toolFirst) markPrim(gfx, TOOL_TEXT, 1);
    thing* t = geOpenTextEdit(gfx, p, -1, -1, 1);
    if (!toolFirst) markPrim(gfx, TOOL_TEXT, 1);
    if (t) {
        // The click may lie outside the text's box, so the text point is moved into it. When no
        // edit was opened there is no box, and the point stays as clicked.
        GPoint pt{gfx->textX, gfx->textY};
        grEnclosePoint(gfx, &pt, &t->box);
        gfx->textX = pt.x;
        gfx->textY = pt.y;
    }
    markPart(gfx, p, 1, 1);
    if (style) {
        // gfx owns textAttr and frees it, so it gets a copy of its own and never a pointer into
        // the template. The old one is freed only once the new block exists; if the allocation
        // fails, the former style stays in use.
        auto* a = static_cast<Attr*>(gloc(gfx, sizeof(Attr)));
        if (a) {
            *a = *style;
            gfree(gfx, gfx->textAttr);
            gfx->textAttr = a;
        }
    }
}

// Numbers 0 to 11 have a dialog of their own, written with two digits: 5 starts gr_clipart_dlg05@.
// Any other number starts the general gr_clipart_dlg@.
void startClipartDialog(GFX* gfx, int number) {
    char name[32];
    if (number >= 0 && number <= 11)
        std::snprintf(name, sizeof name, "gr_clipart_dlg%02d@", number);
    else
        std::snprintf(name, sizeof name, "gr_clipart_dlg@");
    grStartMacroByName(gfx, name, "");
}

// Whether a clip-art placeholder other than p names entry i.
bool cartUsedElsewhere(GFX* gfx, thing* p, int i) {
    // Walks all the trees a placeholder can sit in here: pages with their notes, the template's
    // saved pages and the masters. Missing a tree would let cartEntryFor empty an entry that is
    // still shown there.
    bool used = false;
    // A lambda cannot name itself, so it is passed to itself as self for the recursion. Once used
    // is set, the remaining calls return at once.
    auto visit = [&](auto&& self, thing* t) -> void {
        if (!t || used) return;
        if (t != p && t->type == PLACEHOLDER && t->data) {
            const auto* d = static_cast<const PlaceholderData*>(t->data);
            if (d->kind == 3 && d->pref == i) used = true;
        }
        // Both groups and placeholder contents are entered, since a placeholder may be nested in
        // either.
        geForEachChild(t, CHILDREN_GROUP | CHILDREN_PLACEHOLDER, [&](thing* c) { self(self, c); });
    };
    auto visitPage = [&](page* pg) {
        if (!pg) return;
        visit(visit, &pg->root);
        visit(visit, pg->notes);
    };
    for (int k = 0; gfx->pages && k < gfx->pageCount; ++k) visitPage(&gfx->pages[k]);
    if (Template* tm = gfx->tmpl) {
        // savedPages can be the same array as pages; it was then already walked above.
        for (int k = 0; tm->savedPages && tm->savedPages != gfx->pages && k < tm->savedPageCount; ++k)
            visitPage(&tm->savedPages[k]);
        // Four masters are part of the template itself; the title master is a pointer and may be
        // null, which visitPage accepts.
        for (page* pg :
             {&tm->slideMaster, &tm->handoutMaster, &tm->outlineMaster, &tm->notesMaster, tm->titleMaster})
            visitPage(pg);
    }
    return used;
}

// The clip-art entry of p: the one it already names when no other placeholder shares it
// (emptied for the new contents), else a new one. Its index.
int cartEntryFor(GFX* gfx, thing* p, PlaceholderData* d) {
    // pref is checked against the table before use. If two placeholders both name entry 2,
    // changing one must not change the other, so the one being opened gets a new entry at the end.
    const int i = d->pref;
    if (gfx->carts && i >= 0 && i < gfx->ncarts && !cartUsedElsewhere(gfx, p, i)) {
        CartInfo& c = gfx->carts[i];
        // The temporary file goes first, while the entry still holds its path.
        if (c.path) KvDeleteTempfile(c.path);
        disposeCart(gfx, &c);
        // Zeroed so that no pointer just released can be read or freed again through the entry.
        std::memset(&c, 0, sizeof c);
        return i;
    }
    const int n = gfx->carts && gfx->ncarts > 0 ? gfx->ncarts : 0;
    // regloc may move the array, so references and pointers into carts taken before this call are
    // no longer valid; callers keep the index and look the entry up afterwards.
    gfx->carts = static_cast<CartInfo*>(regloc(gfx, gfx->carts, sizeof(CartInfo) * (n + 1)));
    std::memset(&gfx->carts[n], 0, sizeof(CartInfo));
    gfx->ncarts = n + 1;
    return n;
}

// Grows the table by one zeroed entry and returns its index. A null table counts as empty whatever
// nembeds says, and pointers into embeds taken earlier are invalid afterwards.
int appendEmbed(GFX* gfx) {
    const int n = gfx->embeds && gfx->nembeds > 0 ? gfx->nembeds : 0;
    gfx->embeds = static_cast<EmbedInfo*>(regloc(gfx, gfx->embeds, sizeof(EmbedInfo) * (n + 1)));
    std::memset(&gfx->embeds[n], 0, sizeof(EmbedInfo));
    gfx->nembeds = n + 1;
    return n;
}

// Takes the clip art out through a temporary file, reads it back as bytes and as a loaded inset,
// and stores both: in the clip-art table, or with convert in the embed table, where an inset
// replaces the content. A second temporary file is then written from the stored bytes and opened.
// Until the loading has succeeded the document is not touched, so the early returns only have to
// release what was read.
void openClipart(GFX* gfx, thing* p, bool convert) {
    PlaceholderData* d = tData<PlaceholderData>(p);
    if (!d || !d->content) return;
    char file[KV_PATH_SIZE];
    if (grGetFileToEdit(gfx, d->content, file, 0) != 0) return;
    char* bytes = nullptr;
    int length = 0;
    if (HEXFileToBuffer(gfx->pid, file, &bytes, &length) != 0) {
        KvDeleteTempfile(file);
        return;
    }
    int sw = 0, docType = 0;
    DataPtr info = nullptr;
    // Failure is reported by a returned message, which is freed here; null means that the inset
    // was loaded. The file has served its purpose in both cases.
    char* err = gLoadInset(gfx, file, "", &sw, &docType, &info);
    KvDeleteTempfile(file);
    if (err) {
        gfree(gfx, err);
        gfree(gfx, bytes);
        return;
    }
    int index = 0;
    char name[DOCLINK_PATH_SIZE];
    char** path = nullptr;
    if (!convert) {
        index = cartEntryFor(gfx, p, d);
        CartInfo& c = gfx->carts[index];
        // From here on the entry owns bytes and info, so later exits must not free them.
        c.bytes = bytes;
        c.len = length;
        c.info.data = info;
        c.info.docType = docType;
        d->pref = index;
        // Names count from 1 while the tables count from 0.
        g_create_cart_name(gfx, index + 1, name);
        path = &c.path;
    } else {
        index = appendEmbed(gfx);
        EmbedInfo& e = gfx->embeds[index];
        e.data = bytes;
        e.length = length;
        e.inset.data = info;
        e.inset.docType = docType;
        thing* inset = makeThing(gfx, INSET, &p->attr);
        auto* id = static_cast<InsetData*>(inset->data);
        // The kind is stored from bit 6 upwards, just above the locked bit 0x20, which stays
        // clear, so the new inset can be opened later.
        id->iflags = (INSET_EMBEDDED << 6) | 1;
        id->index = index;
        id->xscale = id->yscale = 1000;
        // The old content's position has to be read before the content is disposed of below.
        id->rect.x0 = d->content->box.x0;
        id->rect.y0 = d->content->box.y0;
        disposeThing(gfx, d->content, 1);
        d->content = inset;
        // The area is worked out first, because the extents are calculated from the finished
        // inset.
        grGetAreaFromInset(gfx, id);
        calcExtents(gfx, inset);
        g_create_embed_name(gfx, index + 1, name);
        path = &gfx->embeds[index].editPath;
    }
    char tmp[KV_PATH_SIZE];
    // The document already holds its new entry at this point; a failure from here on only means
    // that nothing is opened.
    if (!gMakeInsetTempFile(gfx, docType, tmp)) return;
    // The bytes are read through the table that now owns them; length is still the one from the
    // first reading.
    const char* hex = convert ? gfx->embeds[index].data : gfx->carts[index].bytes;
    if (HEXBufferToFile(gfx->pid, tmp, hex, length) != 0) {
        KvDeleteTempfile(tmp);
        return;
    }
    *path = geDupStr(gfx, tmp);
    openByType(gfx, docType, tmp, name);
}

}  // namespace

void doInsetDoubleClick(GFX* gfx, thing* inset) {
    if (!inset || inset->type != INSET || !inset->data) return;
    const auto* d = static_cast<const InsetData*>(inset->data);
    const int kind = insetKind(d), i = d->index;
    // In the slide sorter an inset of kind 3 stands for a page, and its index is the page number.
    // Other kinds do nothing in this view.
    if (gfx->viewMode == VIEW_SORTER) {
        if (kind == 3) openPage(gfx, i);
        return;
    }
    if (gfx->viewMode == VIEW_OUTLINER) {
        const Template* tm = gfx->tmpl;
        // The segment index comes from the document.
        if (kind == 4 && tm && tm->outline.segs && i >= 0 && i < tm->outline.nsegs)
            openPage(gfx, tm->outline.segs[i].page);
        return;
    }
    const bool locked = d->iflags & kInsetLocked;
    if (kind == INSET_LINKED) {
        // The index comes from the document, so it is checked against the table before any use.
        if (!gfx->links || i < 0 || i >= gfx->nlinks) return;
        const LinkInfo& l = gfx->links[i];
        // The expanded path is a separate string, freed below whether or not anything was opened.
        char* file = gExpandPath(gfx, l.path);
        if (file && !locked) {
            if (l.inset.name)
                openWithApp(gfx, l.inset.name, file, file);
            else
                openByType(gfx, l.inset.docType, file, file);
        }
        gfree(gfx, file);
    } else if (kind == INSET_EMBEDDED) {
        if (!gfx->embeds || i < 0 || i >= gfx->nembeds) return;
        EmbedInfo& e = gfx->embeds[i];
        char tmp[KV_PATH_SIZE];
        if (!gMakeInsetTempFile(gfx, e.inset.docType, tmp)) return;
        // The temporary file exists by now, so an object without data, or a failed write, has to
        // remove it again.
        if (!e.data || HEXBufferToFile(gfx->pid, tmp, e.data, e.length) != 0) {
            KvDeleteTempfile(tmp);
            return;
        }
        // Replaces the path remembered from an earlier opening; the copy is needed because tmp is
        // a local array.
        gfree(gfx, e.editPath);
        e.editPath = geDupStr(gfx, tmp);
        char name[DOCLINK_PATH_SIZE];
        g_create_embed_name(gfx, i + 1, name);
        if (locked) return;
        if (e.inset.name)
            openWithApp(gfx, e.inset.name, tmp, name);
        else
            openByType(gfx, e.inset.docType, tmp, name);
    }
}

void geCreateObject(GFX* gfx, thing* p) {
    const PlaceholderData* d = tData<PlaceholderData>(p);
    if (!d) return;
    // Only the slot number is passed on, so that is all the task has to identify the placeholder
    // by.
    grStartMacroTask(gfx, 836, std::to_string(d->slot).c_str());
}

void geCreateTable(GFX* gfx, thing* p) {
    const PlaceholderData* d = tData<PlaceholderData>(p);
    if (!d) return;
    char args[64];
    // The width is subtracted in 64 bits: from -2000000000 to 2000000000 it is 4000000000, which
    // an int cannot hold.
    std::snprintf(args, sizeof args, "%d %d %lld", d->slot, PellUIDPid(gfx->pid),
                  static_cast<long long>(d->prect.x1) - d->prect.x0);
    grStartMacroTask(gfx, 837, args);
}

void makeTemplateChart(GFX* gfx, thing* p) {
    const PlaceholderData* d = tData<PlaceholderData>(p);
    if (!d) return;
    // Page coordinates are taken relative to the page origin in 64 bits and clamped to the int
    // range before conversion, so an extreme rectangle gives a limit value instead of wrapping to
    // the other sign.
    auto units = [&](int v, int origin) {
        const long long rel = static_cast<long long>(v) - origin;
        return grDotsToUnits(gfx, rel > INT32_MAX   ? INT32_MAX
                                  : rel < INT32_MIN ? INT32_MIN
                                                    : static_cast<int>(rel));
    };
    char args[256];
    // The order is left, top, right, bottom in units, then the slot.
    std::snprintf(args, sizeof args, "%lf %lf %lf %lf %d", units(d->prect.x0, gfx->pageOriginX),
                  units(d->prect.y0, gfx->pageOriginY), units(d->prect.x1, gfx->pageOriginX),
                  units(d->prect.y1, gfx->pageOriginY), d->slot);
    grStartMacroTask(gfx, 838, args);
}

void doClipartDoubleClick(GFX* gfx, thing* p) {
    openClipart(gfx, p, false);
}

void doConvertToInset(GFX* gfx, thing* p) {
    openClipart(gfx, p, true);
}

// Chooses the action by the placeholder's kind, and for most kinds by whether it has content yet:
// empty ones start the creation of something, filled ones open what they hold.
void doTemplateDoubleClick(GFX* gfx, thing* p) {
    PlaceholderData* d = tData<PlaceholderData>(p);
    if (!d) return;
    thing* content = d->content;
    Template* tm = gfx->tmpl;
    switch (d->kind) {
        case 0:
        case 13:
            if (content) {
                // Content of any other type is left alone.
                if (content->type == INSET) doInsetDoubleClick(gfx, content);
            } else {
                markPart(gfx, p, 1, 1);
                if (d->kind == 0)
                    geCreateObject(gfx, p);
                else
                    geCreateTable(gfx, p);
            }
            break;
        case 1:
            // The master's style is passed only for an empty placeholder, so existing text is not
            // given a new typing style; without a template there is none to pass.
            editPlaceholderText(gfx, p, !content && tm ? &tm->titleTextAttr : nullptr, false);
            break;
        case 2:
        case 14:
            // New text starts at the first list level, hence entry 0.
            editPlaceholderText(gfx, p, !content && tm ? &tm->listLevelAttr[0] : nullptr, false);
            break;
        case 6:
            editPlaceholderText(gfx, p, !content && tm ? &tm->notesLevelAttr[0] : nullptr, false);
            break;
        case 8:
        case 11:
            editPlaceholderText(gfx, p, nullptr, false);
            break;
        case 9:
            editPlaceholderText(gfx, p, nullptr, true);
            break;
        case 3:
            if (content) {
                // Flag 0x2 in pflags keeps filled clip art from being opened.
                if (!(d->pflags & 0x2)) doClipartDoubleClick(gfx, p);
            } else {
                markPart(gfx, p, 1, 1);
                // The slot doubles as the dialog number, so slots above 11 get the general dialog.
                startClipartDialog(gfx, d->slot);
            }
            break;
        case 4:
            if (content) {
                doTemplateChartDoubleClick(gfx, p);
            } else {
                makeTemplateChart(gfx, p);
                markPart(gfx, p, 1, 1);
            }
            break;
        case 5:
            switchView(gfx, VIEW_SLIDES);
            break;
        case 10:
            switchView(gfx, VIEW_SLIDE_MASTER);
            break;
        default:  // 7 no prompt, 12 none, and kinds past 14
            break;
    }
}
