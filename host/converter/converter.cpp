// Stand-in converter between the graphics text form of CONVERTER.md and a graphics context: the
// host's calls, the document's frame (header, pages, paper, window, parts, trailer) and the
// dispatch of its lines to the forms that read and write them (thingform, tablelines,
// chartlines, presentationlines), over the words and error texts of formwords.
#include "kv/converter.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "chartlines.h"
#include "cvtexports.h"
#include "formwords.h"
#include "gfx.h"
#include "kv/tasks.h"
#include "kv/toolkit.h"
#include "kvs_files.h"
#include "kvs_textcode.h"
#include "kvstandin.h"
#include "presentationlines.h"
#include "tablelines.h"
#include "thingform.h"

using namespace kvs::cvt;

namespace {

const KvExportEntry* g_table = nullptr;
long g_lastFramed = -1;
int g_startPage = -1;
std::string g_error;  // the last conversion's error text, empty after one that worked

void resetConverter() {
    g_lastFramed = -1;
    g_startPage = -1;
    g_error.clear();
}
kvs::OnReset g_reset(resetConverter);

void* find(const KvExportEntry* t, const char* name) {
    for (; t && t->name; ++t)
        if (!std::strcmp(t->name, name)) return t->func;
    return nullptr;
}

const KvExportEntry* exportTable() {
    if (g_table) return g_table;
    using TableFn = const KvExportEntry* (*)();
    auto fn = reinterpret_cast<TableFn>(dlsym(RTLD_DEFAULT, "GEGetExportTable"));
    return fn ? fn() : nullptr;
}

}  // namespace

namespace kvs::cvt {

bool bindCalls(Calls& c) {
    return kvs::bindExports(c.makeThing, "makeThing", c.tAddToPaintList, "tAddToPaintList", c.tAddToGroup,
                            "tAddToGroup", c.calcExtents, "calcExtents", c.gloc, "gloc", c.regloc, "regloc",
                            c.disposeThing, "disposeThing", c.colormapInit, "colormapInit", c.freeCmap,
                            "freeCmap", c.gfree, "gfree");
}

const KvExportEntry* exportTableSet() {
    return g_table;
}

}  // namespace kvs::cvt

namespace {

// ----------------------------------------------------------------------------------------
// Reading: the document's frame and its top-level lines; each form's lines are read by its file.

bool selectPage(Reader& r, int index) {
    GFX* g = r.gfx;
    while (g->pageCount <= index) {
        int n = g->pageCount;
        auto* pages = static_cast<page*>(r.c.regloc(g, g->pages, sizeof(page) * (n + 1)));
        auto* root = static_cast<GroupData*>(r.c.gloc(g, sizeof(GroupData)));
        if (!pages || !root) return false;
        g->pages = pages;
        std::memset(&pages[n], 0, sizeof(page));
        std::memset(root, 0, sizeof *root);
        pages[n].root.type = GROUP;
        pages[n].root.data = root;
        // Every page has its first layer, printable, as the library's own new pages do: the
        // form keeps no layers, and a page without one prints nothing.
        auto* ly = static_cast<layer*>(r.c.gloc(g, sizeof(layer)));
        const char* name = KvGetStr(23614);  // the default layer's name
        if (!name) name = "";
        const size_t len = std::strlen(name);
        auto* text = static_cast<uint16_t*>(r.c.gloc(g, sizeof(uint16_t) * (len + 1)));
        if (!ly || !text) return false;
        for (size_t i = 0; i <= len; ++i) text[i] = static_cast<unsigned char>(name[i]);
        std::memset(ly, 0, sizeof *ly);
        ly->flags = LAYER_PRINTABLE;
        ly->nameLength = static_cast<int32_t>(len);
        ly->name = text;
        pages[n].layers = ly;
        pages[n].nlayers = 1;
        g->pageCount = n + 1;
    }
    g->rootGroup = &g->pages[index].root;
    return true;
}
bool addPart(Reader& r, const std::string& name, thing* t) {
    GFX* g = r.gfx;
    auto* parts = static_cast<part*>(r.c.regloc(g, g->parts, sizeof(part) * (g->nparts + 1)));
    if (!parts) return false;
    g->parts = parts;
    // name holds host bytes, one character each.
    auto* n16 = static_cast<uint16_t*>(r.c.gloc(g, sizeof(uint16_t) * (name.size() + 1)));
    if (!n16) return false;
    for (size_t i = 0; i < name.size(); ++i) n16[i] = static_cast<unsigned char>(name[i]);
    n16[name.size()] = 0;
    parts[g->nparts] = part{t, static_cast<int32_t>(name.size()), n16};
    ++g->nparts;
    return true;
}
// The window rectangle stored with the document: the window opens at its size. Its saved copy
// is the same, so an unchanged document does not count as changed by it.
bool readWindow(GFX* g, const std::string& line) {
    std::istringstream in(line);
    std::string word;
    GRect w;
    nextWord(in, word);
    if (!readInt(in, w.x0) || !readInt(in, w.y0) || !readInt(in, w.x1) || !readInt(in, w.y1) ||
        !atLineEnd(in))
        return false;
    g->docWinRect = w;
    g->savedWinRect = w;
    return true;
}

// The page's size (the paper's too): a sheet larger than a letter or A4 page, such as a contact
// sheet of shapes, keeps everything on its page. Both sides are positive.
bool readPaper(GFX* g, const std::string& line) {
    std::istringstream in(line);
    std::string word;
    int32_t w = 0, h = 0;
    nextWord(in, word);
    if (!readIntIn(in, w, 1, INT32_MAX) || !readIntIn(in, h, 1, INT32_MAX) || !atLineEnd(in)) return false;
    g->print.pageWidth = g->print.paperWidth = w;
    g->print.pageHeight = g->print.paperHeight = h;
    return true;
}

// A new document's pages, letter or A4 (page units): a page of either size needs no "paper" line.
enum { LETTER_WIDTH = 8500, LETTER_HEIGHT = 11000, A4_WIDTH = 8267, A4_HEIGHT = 11692 };

// Whether a page is a new document's letter or A4 page, or has no size set (a scratch
// context's), which no "paper" line is written for.
bool standardPaper(const PrintInfo& p) {
    return p.pageWidth < 1 || p.pageHeight < 1 ||
           (p.pageWidth == LETTER_WIDTH && p.pageHeight == LETTER_HEIGHT) ||
           (p.pageWidth == A4_WIDTH && p.pageHeight == A4_HEIGHT);
}
// The header line, and what the document holds before its first line is read: the document
// map, before anything refers to its colours, and a new document's attributes of new things.
bool readHeader(Reader& r) {
    startLine(0);
    if (!r.lines.empty()) kvs::noteRefusedWord(r.lines[0]);
    if (r.lines.empty() || r.lines[0] != kHeader) return false;
    r.at = 1;
    kvs::startPresentationRead(r.gfx);
    r.c.colormapInit(r.gfx);
    newThingAttributes(r.gfx);
    return true;
}

// The readers of the top-level lines, each given the line and the rest of it after its first
// word, the reader already past it: 0, or the converter's code.
using LineReader = int (*)(Reader& r, const std::string& line, std::istringstream& rest);

// Selects the first page for what a file puts before its first "page" line.
bool onAPage(Reader& r) {
    return r.page >= 0 || selectPage(r, ++r.page);
}

int readPageLine(Reader& r, const std::string&, std::istringstream&) {
    return selectPage(r, ++r.page) ? 0 : KV_CVT_NO_MEMORY;
}

int readFillLine(Reader& r, const std::string& line, std::istringstream&) {
    return readFill(r.gfx, line) ? 0 : KV_CVT_BAD_TEXT;
}

int readPaperLine(Reader& r, const std::string& line, std::istringstream&) {
    return readPaper(r.gfx, line) ? 0 : KV_CVT_BAD_TEXT;
}

int readWindowLine(Reader& r, const std::string& line, std::istringstream&) {
    return readWindow(r.gfx, line) ? 0 : KV_CVT_BAD_TEXT;
}

// A table line or a chart block: its reader takes the rest of the line.
template <int (*read)(Reader&, std::istringstream&)>
int readRest(Reader& r, const std::string&, std::istringstream& rest) {
    return read(r, rest);
}

// The longest name of a user part (characters), as the parts list keeps it.
enum { MAX_PART_NAME = 255 };

// "part NAME" and the thing line after it: a user part, not on a page.
int readPartLine(Reader& r, const std::string& line, std::istringstream&) {
    std::string name;
    if (!hostText(line.substr(5), name) || name.empty() || name.size() > MAX_PART_NAME) {
        if (!whyNoted()) kvs::noteRefusedWord(line.substr(5));
        return KV_CVT_BAD_TEXT;
    }
    int code = 0;
    thing* t = readThing(r, 0, code);
    if (!t) return code;
    r.c.calcExtents(r.gfx, t);
    if (!addPart(r, name, t)) {
        r.c.disposeThing(r.gfx, t, 1);
        return KV_CVT_NO_MEMORY;
    }
    return 0;
}

// A presentation line: the master line before the pages, the others on the page being filled.
int readPresentation(Reader& r, const std::string& line, std::istringstream&) {
    if (line != "master" && !onAPage(r)) return KV_CVT_NO_MEMORY;
    return kvs::readPresentationLine(r.gfx, line, r.page);
}

// The top-level lines by their start: a whole line ("page") or its first word and a blank.
const struct {
    const char* start;
    bool whole;
    LineReader read;
} kTopLines[] = {
    {"page", true, readPageLine},
    {"fill ", false, readFillLine},
    {"paper ", false, readPaperLine},
    {"window ", false, readWindowLine},
    {"cmap ", false, readRest<readColormap>},
    {"link ", false, readRest<readLink>},
    {"embed ", false, readRest<readEmbed>},
    {"font ", false, readRest<readFont>},
    {"comment ", false, readRest<readComment>},
    {"hook ", false, readRest<readHook>},
    {"chart ", false, readRest<readChart>},
    {"part ", false, readPartLine},
};

// One top-level line (with the lines that belong to it); any line that is none of the others is
// a thing of the page being filled.
int readTopLine(Reader& r, const std::string& line) {
    LineReader read = nullptr;
    for (const auto& l : kTopLines)
        if (l.whole ? line == l.start : line.compare(0, std::strlen(l.start), l.start) == 0) {
            read = l.read;
            break;
        }
    if (!read && kvs::isPresentationLine(line)) read = readPresentation;
    if (read) {
        std::istringstream rest(line);
        std::string word;
        nextWord(rest, word);
        ++r.at;
        return read(r, line, rest);
    }
    if (!onAPage(r)) return KV_CVT_NO_MEMORY;
    int code = 0;
    thing* t = readThing(r, 0, code);
    if (!t) return code;
    r.c.tAddToPaintList(r.gfx, t, -1, 1);
    return 0;
}

// After the last line: new things take the document's base attributes with the last fill, the
// pages their extents, the charts their drawings, and the document the page it opens at.
void finishRead(Reader& r, const Attr& base) {
    GFX* g = r.gfx;
    g->newAttr = withFillOf(base, g->newAttr);
    for (int i = 0; i < g->pageCount; ++i) r.c.calcExtents(g, &g->pages[i].root);
    linkChartDrawings(g);
    kvs::finishPresentationRead(g);
    if (g->pageCount > 0) {
        if (g_startPage >= 0) g->curPage = g_startPage;
        if (g->curPage < 0 || g->curPage >= g->pageCount) g->curPage = 0;
        if (g_startPage >= 0) g->nextPage = g->curPage + 1 < g->pageCount ? g->curPage + 1 : 0;
        g->rootGroup = &g->pages[g->curPage].root;
    }
}

// Nothing but empty lines follows the trailer: a line after it would be lost without a word.
bool onlyBlanksAfter(const Reader& r) {
    for (size_t i = r.at + 1; i < r.lines.size(); ++i) {
        if (r.lines[i].empty()) continue;
        startLine(i);
        kvs::noteRefusedWord(r.lines[i]);
        noteWhy(std::string("nothing follows the closing line \"") + kTrailer + "\"");
        return false;
    }
    return true;
}

// The document's lines from its header to its trailer: 0, or the code of the first line refused.
int readBody(Reader& r) {
    if (!readHeader(r)) return KV_CVT_BAD_TEXT;
    const Attr base = r.gfx->newAttr;
    while (r.at < r.lines.size()) {
        startLine(r.at);
        const std::string& l = r.lines[r.at];
        if (l.empty() || l[0] == '#') {
            ++r.at;
        } else if (l == kTrailer) {
            if (!onlyBlanksAfter(r)) return KV_CVT_BAD_TEXT;
            finishRead(r, base);
            return 0;
        } else if (const int code = readTopLine(r, l)) {
            kvs::finishPresentationRead(r.gfx);
            return code;
        }
    }
    startLine(r.lines.size());
    return KV_CVT_BAD_TEXT;
}

void splitLines(const char* text, size_t n, std::vector<std::string>& out) {
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] != '\n') continue;
        out.emplace_back(text + start, i - start);
        start = i + 1;
    }
    if (start < n) out.emplace_back(text + start, n - start);
    for (std::string& l : out)
        if (!l.empty() && l.back() == '\r') l.pop_back();
    // A UTF-8 byte-order mark, which some editors put before a text file's first line, is no
    // part of the text.
    if (!out.empty() && out[0].rfind(kByteOrderMark, 0) == 0) out[0].erase(0, std::strlen(kByteOrderMark));
}

// ----------------------------------------------------------------------------------------
// Writing: the document's frame and its top-level lines in the order they are read back.

std::string writeDoc(const GFX* g) {
    const WritingDocument writing(g);
    std::string out = std::string(kHeader) + "\n";
    Attr cur = baseAttributes(g);
    const GRect& w = g->docWinRect;
    if (w.x0 || w.y0 || w.x1 || w.y1) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "window %d %d %d %d\n", w.x0, w.y0, w.x1, w.y1);
        out += buf;
    }
    if (!standardPaper(g->print)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "paper %d %d\n", g->print.pageWidth, g->print.pageHeight);
        out += buf;
    }
    writeTableLines(out, g);
    writeCharts(out, g);
    out += kvs::writePresentationHead(g);
    for (int i = 0; i < g->pageCount && g->pages; ++i) {
        out += "page\n";
        const auto* d = static_cast<const GroupData*>(g->pages[i].root.data);
        for (int k = 0; d && k < d->nitems; ++k) writeThing(out, cur, d->items[k]);
        out += kvs::writePresentationPage(g, i);
    }
    for (int i = 0; i < g->nparts && g->parts; ++i) {
        const part& p = g->parts[i];
        if (!p.thing) continue;
        std::string name;
        for (int k = 0; k < p.nameLength && p.name; ++k)
            name += p.name[k] < 256 ? static_cast<char>(p.name[k]) : '?';
        out += "part " + kvs::hostToUtf8(name) + "\n";
        writeThing(out, cur, p.thing);
    }
    out += std::string(kTrailer) + "\n";
    return out;
}

const char* typeName(int type) {
    static const char* const names[] = {"?",       "text box", "image",       "text",  "poly",
                                        "stroke",  "group",    "line",        "rect",  "ellipse",
                                        "ellipse", "inset",    "placeholder", "region"};
    return type >= 0 && type <= REGION ? names[type] : "?";
}

void describeThing(std::string& out, const thing* t, int depth) {
    if (!t) return;
    char buf[200];
    std::snprintf(buf, sizeof buf, "%*s%s %d: box %d %d %d %d, extent %d %d %d %d\n", 2 * depth, "",
                  typeName(t->type), t->id, t->box.x0, t->box.y0, t->box.x1, t->box.y1, t->extent.x0,
                  t->extent.y0, t->extent.x1, t->extent.y1);
    out += buf;
    if (t->type != GROUP || !t->data) return;
    const auto* d = static_cast<const GroupData*>(t->data);
    for (int i = 0; d->items && i < d->nitems && depth < MAX_DEPTH; ++i)
        describeThing(out, d->items[i], depth + 1);
}

// Writes text as the file at path through the host's atomic writer: the old file untouched on
// a failure, and no file but a regular one (new or old, a link written through) replaced.
int writeFileAtomically(const char* path, const std::string& text) {
    if (!path || !*path) {
        g_error = "cannot write the document: it has no path";
        return KV_CVT_WRITE;
    }
    std::string why;
    if (kvs::writeFileAtomically(path, text, &why)) return 0;
    g_error = "cannot write " + std::string(path) + ": " + why;
    return KV_CVT_WRITE;
}

// A read through the library's calls, with its error text when it fails.
int readLines(Reader& r) {
    if (!bindCalls(r.c)) {
        g_error = "the graphics library's export table is not known";
        return KV_CVT_NO_LIBRARY;
    }
    const int rc = readBody(r);
    if (rc) g_error = readError(r.lines, rc);
    return rc;
}

}  // namespace

namespace kvs {
const std::string& converterError() {
    return g_error;
}

std::string describeDocument(const void* p) {
    const auto* g = static_cast<const GFX*>(p);
    if (!g) return "no document\n";
    std::string out;
    for (int i = 0; g->pages && i < g->pageCount; ++i) {
        const thing& root = g->pages[i].root;
        const auto* d = static_cast<const GroupData*>(root.data);
        char buf[160];
        const int count = d ? d->nitems : 0;
        std::snprintf(buf, sizeof buf, "page %d: %d %s, extent %d %d %d %d\n", i + 1, count,
                      count == 1 ? "thing" : "things", root.extent.x0, root.extent.y0, root.extent.x1,
                      root.extent.y1);
        out += buf;
        for (int k = 0; d && d->items && k < d->nitems; ++k) describeThing(out, d->items[k], 1);
    }
    for (int i = 0; g->parts && i < g->nparts; ++i) {
        std::string name;
        for (int k = 0; g->parts[i].name && k < g->parts[i].nameLength; ++k)
            name += static_cast<char>(g->parts[i].name[k] & 0x7f);
        out += "part \"" + name + "\":\n";
        describeThing(out, g->parts[i].thing, 1);
    }
    return out;
}

std::string describeAttributes(const void* p) {
    const auto* g = static_cast<const GFX*>(p);
    if (!g || !g->pages || g->curPage < 0 || g->curPage >= g->pageCount) return "no page\n";
    std::string out;
    // Font words name their fonts: two documents number the same fonts differently.
    auto fontName = [g](int i) -> std::string {
        return g->fonts && i >= 0 && i < g->nfonts && g->fonts[i] ? g->fonts[i] : "#" + std::to_string(i);
    };
    std::vector<const thing*> todo{&g->pages[g->curPage].root};
    while (!todo.empty()) {
        const thing* t = todo.back();
        todo.pop_back();
        if (!t) continue;
        if (t->type == GROUP && t->data) {
            const auto* d = static_cast<const GroupData*>(t->data);
            for (int i = d->items ? d->nitems - 1 : -1; i >= 0; --i) todo.push_back(d->items[i]);
            if (t == &g->pages[g->curPage].root) continue;
        }
        out += std::string(typeName(t->type)) + ":";
        addNum(out, t->attr.mask0);
        addNum(out, t->attr.mask1);
        for (int w = 0; w < AW_COUNT; ++w) {
            const int32_t v = *attrWord(&t->attr, w);
            if (w == AW_fontIndex || w == AW_bulletFace)
                out += " " + fontName(v);
            else
                addNum(out, v);
        }
        out += "\n";
    }
    return out;
}

int writeDocument(const void* p, const std::string& path) {
    if (!p) return KV_CVT_BAD_TEXT;
    g_error.clear();
    // As the converter's write of a document writes it, with the whole path: the host's own
    // writes are not held to a document record's field.
    return ::writeFileAtomically(path.c_str(), writeDoc(static_cast<const GFX*>(p)));
}

void setConverterExports(const KvExportEntry* table) {
    g_table = table;
}
void* converterExport(const char* name) {
    return find(exportTable(), name);
}
void setConverterStartPage(int index) {
    g_startPage = index;
}
long lastFramedLength() {
    return g_lastFramed;
}
}  // namespace kvs

extern "C" {

int GEOpenFile(GFX* gfx, DocInfo*, FILE* file, int) {
    g_error.clear();
    if (!gfx || !file) return KV_CVT_BAD_TEXT;
    Reader r{gfx, {}, {}};
    std::rewind(file);
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file)) > 0) text.append(buf, n);
    if (std::ferror(file)) {
        g_error = std::string("cannot read the document: ") + std::strerror(errno);
        return KV_CVT_BAD_TEXT;
    }
    splitLines(text.data(), text.size(), r.lines);
    return readLines(r);
}

int GCpellock(GFX* gfx, DocInfo* doc, int mode, int) {
    g_error.clear();
    if (!gfx || !doc) return KV_CVT_BAD_TEXT;
    if (mode == 0) {
        if (!doc->text || doc->textLength < 0) return KV_CVT_BAD_TEXT;
        g_lastFramed = doc->textLength;
        Reader r{gfx, {}, {}};
        splitLines(doc->text, static_cast<size_t>(doc->textLength), r.lines);
        return readLines(r);
    }
    std::string text = writeDoc(gfx);
    if (doc->flags & DI_WRITE) {
        // The path field may lack its terminator: it is read up to its size.
        const std::string path(doc->path, strnlen(doc->path, sizeof doc->path));
        return writeFileAtomically(path.c_str(), text);
    }
    auto* block = static_cast<char*>(TaskAlloc(gfx->pid, text.size() + 1));
    if (!block) {
        g_error = "out of memory";
        return KV_CVT_NO_MEMORY;
    }
    std::memcpy(block, text.c_str(), text.size() + 1);
    doc->text = block;
    doc->textLength = static_cast<int32_t>(text.size());
    return 0;
}

}  // extern "C"
