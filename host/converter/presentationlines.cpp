// The presentation lines of the text form (CONVERTER.md): a blank master record, each page's
// layout with the placeholders the host's layout placement gives it (masters.cpp), and the
// text of its title, lists and speaker notes as the placeholders' content. The records are
// written here in the library's layout, as the rest of the converter writes them; things are
// made and fitted only through the library's exported calls.
#include "presentationlines.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "cvtexports.h"
#include "gfx.h"
#include "kv/converter.h"
#include "kv/masters.h"
#include "kv/toolkit.h"
#include "kvs_textcode.h"

namespace {

enum {
    LAST_LAYOUT = 10,
    KIND_TEXT = 1,
    KIND_LIST = 2,
    SLOT_TITLE = 0,
    SLOT_OBJECT = 3,
    SLOT_NOTES_TEXT = 15
};
// The library's distance between the printable area and a master's areas, and between two of
// them (page units).
constexpr int kInset = 250;
constexpr size_t kMaxText = 4096;

struct Calls {
    thing* (*makeThing)(GFX*, int, const Attr*) = nullptr;
    void* (*gloc)(GFX*, size_t) = nullptr;
    void (*disposeThing)(GFX*, thing*, int) = nullptr;
    int (*calcExtents)(GFX*, thing*) = nullptr;
    void (*grApplyTemplateToChild)(GFX*, thing*) = nullptr;
    void (*grInitPresentationPrint)(GFX*, int, int, int) = nullptr;
    thing* (*CvtAttrText)(GFX*, CvtState*, const int*, Attr*, int, const char*, int, int) = nullptr;
};

bool bind(Calls& c) {
    return kvs::bindExports(c.makeThing, "makeThing", c.gloc, "gloc", c.disposeThing, "disposeThing",
                            c.calcExtents, "calcExtents", c.grApplyTemplateToChild, "grApplyTemplateToChild",
                            c.grInitPresentationPrint, "grInitPresentationPrint", c.CvtAttrText,
                            "CvtAttrText");
}

// The paragraphs given so far to each placeholder of the document being read, by page and slot:
// a placeholder's text is made again, whole, when a paragraph is added.
std::map<std::pair<int, int>, std::string>& texts() {
    static std::map<std::pair<int, int>, std::string> t;
    return t;
}

GRect printable(const PrintInfo* p) {
    return GRect{p->pageLeft + p->leftMargin + kInset, p->pageTop + p->topMargin + kInset,
                 p->pageLeft + p->pageWidth - 1 - p->rightMargin - kInset,
                 p->pageTop + p->pageHeight - 1 - p->bottomMargin - kInset};
}

// A rectangle given no size at all has none: the library's areas never are empty.
GRect atLeastOne(GRect r) {
    if (r.x1 <= r.x0) r.x1 = r.x0 + 1;
    if (r.y1 <= r.y0) r.y1 = r.y0 + 1;
    return r;
}

bool initMasterPage(GFX* g, const Calls& c, page* pg) {
    std::memset(pg, 0, sizeof *pg);
    auto* root = static_cast<GroupData*>(c.gloc(g, sizeof(GroupData)));
    if (!root) return false;
    std::memset(root, 0, sizeof *root);
    pg->root.type = GROUP;
    pg->root.data = root;
    pg->layout = 1;
    return true;
}

// A blank master as a new presentation's: the slide master owns its background and scheme, in
// the colours of the new things' attributes; the title takes the top fifth of the printable
// area, the list the rest; a notes page the slide image in its upper half, the notes below.
int readMaster(GFX* g, const Calls& c) {
    if (g->tmpl) return KV_CVT_BAD_TEXT;
    auto* tm = static_cast<Template*>(c.gloc(g, sizeof(Template)));
    if (!tm) return KV_CVT_NO_MEMORY;
    std::memset(tm, 0, sizeof *tm);
    for (page* p : {&tm->slideMaster, &tm->handoutMaster, &tm->outlineMaster, &tm->notesMaster})
        if (!initMasterPage(g, c, p)) return KV_CVT_NO_MEMORY;
    const Attr& a = g->newAttr;
    ColorScheme& s = tm->slideMaster.scheme;
    s.slots[0] = s.slots[2] = s.slots[6] = s.color05 = a.fillFg;
    for (int i = 8; i <= 22; ++i) s.slots[i] = a.fillFg;
    s.slots[1] = s.slots[3] = s.slots[7] = s.color10 = a.fillBg;
    s.slots[4] = a.lineFillFg;
    s.slots[5] = a.lineFillBg;
    s.slots[23] = a.shadowColor;
    tm->slideMaster.flags |= PAGE_OWN_BACKGROUND | PAGE_OWN_SCHEME;
    for (page* p : {&tm->handoutMaster, &tm->outlineMaster, &tm->notesMaster}) {
        p->scheme = s;
        p->scheme.customCount = 0;
        p->scheme.customColors = nullptr;
    }
    c.grInitPresentationPrint(g, KvMetric, 0, 1);
    const GRect S = printable(&g->print);
    const GRect N = printable(g->notesPrint ? g->notesPrint : &g->print);
    tm->titleRect = atLeastOne(GRect{S.x0, S.y0, S.x1, static_cast<int32_t>(S.y0 + (S.y1 - S.y0 + 1) / 5.0)});
    tm->listRect = atLeastOne(GRect{S.x0, tm->titleRect.y1 + kInset, S.x1, S.y1});
    tm->notesSlideRect =
        atLeastOne(GRect{N.x0, N.y0, N.x1, static_cast<int32_t>(N.y0 + (N.y1 - N.y0 + 1) / 2.0 - 125)});
    tm->notesTextRect = atLeastOne(GRect{N.x0, tm->notesSlideRect.y1 + kInset, N.x1, N.y1});
    tm->titleBoxAttr = tm->titleTextAttr = tm->listBoxAttr = tm->notesBoxAttr = a;
    for (Attr& l : tm->listLevelAttr) l = a;
    for (Attr& l : tm->notesLevelAttr) l = a;
    // Sizes that read on a slide: titles of 36 points, lists of 24 with a bullet, notes of 14.
    // The text words of a set read are absent, so the list's bullet is a new document's: the
    // dingbats square at the paragraph's size in colour 1.
    const int dingbats = kvs::fontIndexIn(g, "Zapf Dingbats");
    tm->titleTextAttr.fontSize = 360000;
    for (Attr& l : tm->listLevelAttr) {
        l.fontSize = 240000;
        l.bullet = 1;
        l.bulletScale = 1000;
        l.bulletColor = 1;
        l.bulletFace = dingbats < 0 ? 0 : dingbats;
        l.bulletChar = 111;
    }
    for (Attr& l : tm->notesLevelAttr) l.fontSize = 140000;
    tm->view = VIEW_SLIDES;
    g->tmpl = tm;
    g->viewMode = VIEW_SLIDES;
    return 0;
}

// A decimal number of digits only, within lo..hi; a refused number is the word the error names.
bool wholeNumber(const char*& p, long lo, long hi, long& out) {
    const char* word = p;
    char* end = nullptr;
    errno = 0;
    if (*p >= '0' && *p <= '9') {
        out = std::strtol(p, &end, 10);
        if (end != p && !errno && out >= lo && out <= hi && (*end == 0 || *end == ' ')) {
            p = end;
            return true;
        }
    }
    const char* stop = std::strchr(word, ' ');
    kvs::noteRefusedWord(stop ? std::string(word, stop) : std::string(word), !*word);
    return false;
}

int layoutOf(const page* pg) {
    return pg->layout >= 0 && pg->layout <= LAST_LAYOUT ? pg->layout : 1;
}

// The placeholder of a slot in a group, or null.
thing* placeholderOf(const thing* group, int slot) {
    const GroupData* d = tData<GroupData>(group);
    for (int i = 0; d && d->items && i < d->nitems; ++i)
        if (PlaceholderData* p = tData<PlaceholderData>(d->items[i]); p && p->slot == slot)
            return d->items[i];
    return nullptr;
}

// Gives the placeholder a text box of text (paragraphs ending in LF), in its area and the
// master's styles, in place of the one it had.
int fill(GFX* g, const Calls& c, thing* ph, const std::string& text) {
    PlaceholderData* p = tData<PlaceholderData>(ph);
    if (!p) return KV_CVT_BAD_TEXT;
    CvtState st{};
    st.sizeFactor = 1;
    st.angleFactor = 1;
    Attr a = g->newAttr;
    const int pt[2] = {p->prect.x0 - g->pageOriginX, p->prect.y0 - g->pageOriginY};
    thing* box = c.CvtAttrText(g, &st, pt, &a, static_cast<int>(text.size()), text.c_str(), 1,
                               p->prect.x1 - p->prect.x0);
    if (!box) return KV_CVT_NO_MEMORY;
    box->flags |= TEMPLATETEXT;
    box->id = kvs::newThingId(g);
    if (p->content) c.disposeThing(g, p->content, 1);
    p->content = box;
    c.grApplyTemplateToChild(g, ph);
    c.calcExtents(g, ph);
    return 0;
}

// A page's speaker notes group, made with its slide image and notes placeholders when the page
// has none yet.
thing* notesOf(GFX* g, const Calls& c, int index) {
    page* pg = &g->pages[index];
    if (!pg->notes) {
        thing* group = c.makeThing(g, GROUP, &g->newAttr);
        if (!group) return nullptr;
        pg->notes = group;
        grCreateTemplateMasters(g, index, 0, 1);
    }
    return pg->notes;
}

// The context a document is being read into, or null.
GFX*& reading() {
    static GFX* g = nullptr;
    return g;
}

// The things of a page's group in their order, each placeholder followed by its content and a
// group by its children; the runs of a text box's characters have no ids of their own.
void eachThing(thing* group, const std::function<void(thing*)>& f) {
    const GroupData* d = tData<GroupData>(group);
    for (int i = 0; d && d->items && i < d->nitems; ++i) {
        thing* t = d->items[i];
        if (!t) continue;
        f(t);
        if (PlaceholderData* p = tData<PlaceholderData>(t); p && p->content) f(p->content);
        if (t->type == GROUP) eachThing(t, f);
    }
}

}  // namespace

namespace kvs {

void startPresentationRead(GFX* gfx) {
    texts().clear();
    reading() = gfx;
}

void finishPresentationRead(GFX* g) {
    if (reading() == g) reading() = nullptr;
    if (!g || !g->tmpl || !g->pages) return;
    // The edited text is known by its id alone: in a presentation every thing gets its own.
    int32_t top = -1;
    auto everyThing = [g](const std::function<void(thing*)>& f) {
        for (int i = 0; i < g->pageCount; ++i) {
            eachThing(&g->pages[i].root, f);
            if (g->pages[i].notes) eachThing(g->pages[i].notes, f);
        }
    };
    everyThing([&top](thing* t) { top = std::max(top, t->id); });
    std::set<int32_t> taken;
    everyThing([&](thing* t) {
        if (t->id < 0 || !taken.insert(t->id).second) {
            t->id = ++top;
            taken.insert(t->id);
        }
    });
    if (top >= g->nextThingId) g->nextThingId = top + 1;
}

int newThingId(GFX* g) {
    return g == reading() ? -1 : g->nextThingId++;
}

bool isPresentationLine(const std::string& l) {
    for (const char* w : {"master", "layout ", "title ", "list ", "notes "})
        if (l.compare(0, std::strlen(w), w) == 0) return true;
    return false;
}

int readPresentationLine(GFX* g, const std::string& line, int pageIndex) {
    Calls c;
    if (!bind(c)) return KV_CVT_NO_LIBRARY;
    if (line == "master") return readMaster(g, c);
    // Everything else belongs to a page of a presentation.
    if (!g->tmpl || pageIndex < 0 || pageIndex >= g->pageCount || !g->pages) {
        // A page line before the master line, or in a drawing.
        kvs::noteRefusedWord(line.substr(0, line.find(' ')));
        return KV_CVT_BAD_TEXT;
    }
    page* pg = &g->pages[pageIndex];
    const char* p = line.c_str();
    long v = 0;
    if (line.compare(0, 7, "layout ") == 0) {
        p += 7;
        if (!wholeNumber(p, 0, LAST_LAYOUT, v)) return KV_CVT_BAD_TEXT;
        if (*p) {  // a word after the layout's number
            kvs::noteRefusedWord(std::string(p + 1, std::strcspn(p + 1, " ")));
            return KV_CVT_BAD_TEXT;
        }
        pg->layout = static_cast<int32_t>(v);
        // A title page's second text is a subtitle; every other slot holds a bulleted list.
        for (int i = 0; i < 4; ++i) pg->slotKinds[i] = v == 0 ? KIND_TEXT : KIND_LIST;
        grCreateTemplateMasters(g, pageIndex, 1, 0);
        return 0;
    }
    int slot = SLOT_TITLE;
    thing* group = &pg->root;
    if (line.compare(0, 6, "title ") == 0) {
        p += 6;
    } else if (line.compare(0, 5, "list ") == 0) {
        p += 5;
        if (!wholeNumber(p, 1, 4, v)) return KV_CVT_BAD_TEXT;
        if (*p != ' ') {
            kvs::noteRefusedWord("", true);
            return KV_CVT_BAD_TEXT;
        }
        ++p;
        slot = SLOT_OBJECT + static_cast<int>(v) - 1;
    } else if (line.compare(0, 6, "notes ") == 0) {
        p += 6;
        slot = SLOT_NOTES_TEXT;
        group = notesOf(g, c, pageIndex);
        if (!group) return KV_CVT_NO_MEMORY;
    } else {
        return KV_CVT_BAD_TEXT;
    }
    // The form's text is UTF-8; the library holds the host's encoding. A NUL would cut the text.
    const std::string utf8(p, line.c_str() + line.size() - p);
    std::string paragraph;
    if (utf8.empty()) {
        kvs::noteRefusedWord("", true);
        return KV_CVT_BAD_TEXT;
    }
    if (!kvs::formTextToHost(utf8, paragraph)) return KV_CVT_BAD_TEXT;
    thing* ph = placeholderOf(group, slot);
    if (!ph) {  // the page's layout has no such placeholder
        kvs::noteRefusedWord(line.substr(0, line.find(' ')));
        return KV_CVT_BAD_TEXT;
    }
    std::string& text = texts()[{pageIndex, slot}];
    // The title is one paragraph; lists and notes take one paragraph a line.
    std::string next = slot == SLOT_TITLE ? paragraph : text.empty() ? paragraph : text + "\n" + paragraph;
    if (next.size() > kMaxText) return KV_CVT_BAD_TEXT;
    const int code = fill(g, c, ph, next);
    if (code == 0) text = std::move(next);
    return code;
}

std::string writePresentationHead(const GFX* g) {
    return g && g->tmpl ? "master\n" : "";
}

std::string writePresentationPage(const GFX* g, int pageIndex) {
    if (!g || !g->tmpl || !g->pages || pageIndex < 0 || pageIndex >= g->pageCount) return "";
    const page* pg = &g->pages[pageIndex];
    // The placeholders and their text went before as things; the layout line finds them again.
    std::string out = "layout " + std::to_string(layoutOf(pg)) + "\n";
    thing* ph = pg->notes ? placeholderOf(pg->notes, SLOT_NOTES_TEXT) : nullptr;
    PlaceholderData* p = tData<PlaceholderData>(ph);
    const TextBoxData* box = p ? tData<TextBoxData>(p->content) : nullptr;
    std::string paragraph;
    auto flush = [&] {
        if (!paragraph.empty()) out += "notes " + kvs::hostToUtf8(paragraph) + "\n";
        paragraph.clear();
    };
    for (int i = 0; box && box->items && i < box->nitems; ++i) {
        const TextData* td = tData<TextData>(box->items[i]);
        for (int k = 0; td && td->chars && k < td->len; ++k) {
            const unsigned c = td->chars[k];
            if (c == 10 || c == 13) {
                flush();
                continue;
            }
            // Characters hold host bytes; anything above is none the form can carry.
            paragraph += c < 256 ? static_cast<char>(c) : '?';
        }
        flush();
    }
    return out;
}

}  // namespace kvs
