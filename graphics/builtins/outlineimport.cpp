// Filling a presentation from an outline text file: each line that does not start with a TAB
// is the title of a new slide, each that does is a list line of the current slide, its further
// TABs giving the bullet level.
#include "builtins/outlineimport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "builtins/builtins.h"
#include "builtins/handlers.h"
#include "builtins/layoutnames.h"
#include "core/args.h"
#include "core/extents.h"
#include "core/memory.h"
#include "core/things.h"
#include "kv/data.h"
#include "kv/files.h"
#include "kv/mailhost.h"
#include "kv/masters.h"
#include "pages/pages.h"

namespace {

// The position word of a placeholder: 0 or 1 a title, 2 a title slide's second text.
bool titleSlot(int slot) {
    return slot == 0 || slot == 1;
}

GroupData* rootOf(GFX* gfx, int index) {
    if (!gfx->pages || index < 0 || index >= gfx->pageCount) return nullptr;
    return tData<GroupData>(&gfx->pages[index].root);
}

// Appends bytes[0..n) to the placeholder's text box as a new text thing of attributes a, after a
// line break when the box holds text already. Bytes widen with their sign, as the library's
// 8-bit texts always have.
void appendLine(GFX* gfx, thing* ph, const Attr* a, const char* bytes, size_t n) {
    thing* box = tGetTemplateText(gfx, ph, 1);
    auto* bd = box && box->type == TEXTBOX ? static_cast<TextBoxData*>(box->data) : nullptr;
    if (!bd) return;
    const size_t lead = bd->nitems > 0 ? 1 : 0;
    const size_t len = lead + n;
    if (len > 0x7fffffff) return;
    thing* t = makeThing(gfx, TEXT, a);
    if (!t) return;
    auto* td = static_cast<TextData*>(t->data);
    td->chars = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (len + 1)));
    if (!td->chars) {
        td->len = 0;
    } else {
        if (lead) td->chars[0] = '\n';
        for (size_t i = 0; i < n; ++i)
            td->chars[lead + i] =
                static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(bytes[i])));
        td->chars[len] = 0;
        td->len = static_cast<int32_t>(len);
    }
    addStrToTextBox(gfx, box, t, -1);
    calcExtents(gfx, box);
}

// The first placeholder of the current page in one of the title positions, or at slot 2.
thing* firstPlaceholder(GFX* gfx, bool title) {
    GroupData* g = rootOf(gfx, gfx->curPage);
    for (int i = 0; g && i < g->nitems; ++i) {
        PlaceholderData* d = tData<PlaceholderData>(g->items[i]);
        if (d && (title ? titleSlot(d->slot) : d->slot == 2)) return g->items[i];
    }
    return nullptr;
}

void putTitle(GFX* gfx, DataPtr v, bool title) {
    thing* ph = firstPlaceholder(gfx, title);
    if (!ph) return;
    appendLine(gfx, ph, &gfx->tmpl->titleTextAttr, KvStrPtrFromDataPtr(v),
               static_cast<size_t>(KvStrLenFromDataPtr(v)));
}

// The lines of a file without their LFs, of any length and with any bytes, read a buffer at a
// time rather than a byte at a time.
class LineReader {
public:
    explicit LineReader(FILE* f) : f_(f) {}
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    ~LineReader() { std::free(buf_); }
    // False at the end of the file.
    bool next(const char** bytes, size_t* n) {
        const ssize_t got = getline(&buf_, &size_, f_);
        if (got <= 0) return false;
        size_t len = static_cast<size_t>(got);
        if (buf_[len - 1] == '\n') --len;
        *bytes = buf_;
        *n = len;
        return true;
    }

private:
    FILE* f_;
    char* buf_ = nullptr;
    size_t size_ = 0;
};

}  // namespace

void grReadOutlineText(GFX* gfx, FILE* f) {
    Template* tm = gfx->tmpl;
    if (!tm || !f) return;
    bool first = true;
    thing* title = nullptr;
    thing* body = nullptr;
    LineReader lines(f);
    const char* bytes = nullptr;
    size_t n = 0;
    while (lines.next(&bytes, &n)) {
        const std::string_view line(bytes, n);
        const bool isBody = !line.empty() && line[0] == '\t';
        if (!isBody || first) {
            grCreateTemplateMasters(gfx, gfx->curPage, 1, 1);
            gNextPage(gfx);
            title = body = nullptr;
            GroupData* g = rootOf(gfx, gfx->curPage);
            for (int i = 0; g && i < g->nitems; ++i) {
                PlaceholderData* d = tData<PlaceholderData>(g->items[i]);
                if (!d) continue;
                if (titleSlot(d->slot))
                    title = g->items[i];
                else
                    body = g->items[i];
            }
            first = false;
        }
        if (!isBody) {
            if (title) appendLine(gfx, title, &tm->titleTextAttr, line.data(), line.size());
            continue;
        }
        if (!body) continue;
        size_t level = 0;
        while (level < 5 && 1 + level < line.size() && line[1 + level] == '\t') ++level;
        const Attr* a = level >= 5 ? &tm->listBoxAttr : &tm->listLevelAttr[level];
        appendLine(gfx, body, a, line.data() + 1, line.size() - 1);
    }
}

char* grLoadOutline(GFX* gfx, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    Template* tm = gfx->tmpl;
    if (!tm) return nullptr;
    const int start = gfx->curPage;
    tm->masterStyleFlags |= GR_MASTER_STYLE_OVERRIDES;
    auto stringArg = [&](long i) -> DataPtr {
        DataPtr v = grArg(arg, i);
        return v && KvIsString(v) ? v : nullptr;
    };
    if (DataPtr title = stringArg(2)) {
        page* pg = gfx->pages && start >= 0 && start < gfx->pageCount ? &gfx->pages[start] : nullptr;
        if (pg && pg->layout != 0) {
            pg->layout = 0;
            grCreateTemplateMasters(gfx, start, 1, 1);
        }
        putTitle(gfx, title, true);
    }
    if (DataPtr subtitle = stringArg(1)) putTitle(gfx, subtitle, false);
    char* error = nullptr;
    if (DataPtr p = stringArg(0)) {
        const char* path = KvStrPtrFromDataPtr(p);
        int readOnly = 1;
        int rc = KFTaskLockFile(path, gfx->pid, &readOnly, 0);
        if (rc == 0) {
            FILE* f = KFTaskfopen(gfx->pid, path, "r");
            if (!f) {
                rc = ErrnoErr();
                KFTaskUnlockFile(path, gfx->pid, readOnly);
            } else {
                grReadOutlineText(gfx, f);
                KFfclose(path, readOnly, f);
                KFTaskUnlockFile(path, gfx->pid, readOnly);
            }
        }
        if (rc != 0) error = grErrorString(gfx, rc, path);
    }
    if (!error) {
        grCreateTemplateMasters(gfx, gfx->curPage, 1, 1);
        gSetPage(gfx, start);
    }
    tm->masterStyleFlags &= ~GR_MASTER_STYLE_OVERRIDES;
    return error;
}
