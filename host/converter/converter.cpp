// Stand-in converter between the graphics text form of CONVERTER.md and a graphics context.
// Things are made only through the library's exported calls, bound by name from its export
// table; their geometry is then written field by field into the records the library lays out.
#include "kv/converter.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "chart/chart.h"
#include "cvtexports.h"
#include "gfx.h"
#include "kv/files.h"
#include "kv/tasks.h"
#include "kv/textengine.h"
#include "kv/toolkit.h"
#include "kvs_cvttext.h"
#include "kvs_files.h"
#include "kvs_presentation.h"
#include "kvs_textcode.h"
#include "kvstandin.h"

namespace {

const char* const kHeader = "*START GRAPHICS VERSION=210";
const char* const kTrailer = "*END GRAPHICS";
enum { MAX_POINTS = 100000, MAX_CHILDREN = 100000, MAX_DEPTH = 64 };
// The preset shape numbers a rectangle may carry (RectData.shape), and its adjust words.
enum { SHAPE_COUNT = 204, ADJUST_WORDS = 8 };

struct Calls {
    thing* (*makeThing)(GFX*, int, const Attr*) = nullptr;
    void (*tAddToPaintList)(GFX*, thing*, int, int) = nullptr;
    void (*tAddToGroup)(GFX*, thing*, thing*, int) = nullptr;
    int (*calcExtents)(GFX*, thing*) = nullptr;
    void* (*gloc)(GFX*, size_t) = nullptr;
    void* (*regloc)(GFX*, void*, size_t) = nullptr;
    void (*disposeThing)(GFX*, thing*, int) = nullptr;
    void (*colormapInit)(GFX*) = nullptr;
    void (*freeCmap)(GFX*, Cmap*) = nullptr;
    void (*gfree)(GFX*, void*) = nullptr;
};

const KvExportEntry* g_table = nullptr;
long g_lastFramed = -1;
int g_startPage = -1;
std::string g_error;  // the last conversion's error text, empty after one that worked

// Where the reader is, for the error text: the line being read (0-based, the header is line
// 0), the last word taken from it, and whether the line ended where a word was due. A text
// that the form refuses for its encoding says why in g_why.
size_t g_line = 0;
std::string g_word;
bool g_ended = false;
std::string g_why;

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

bool bindCalls(Calls& c) {
    const KvExportEntry* t = exportTable();
    if (!t) return false;
    c.makeThing = reinterpret_cast<decltype(c.makeThing)>(find(t, "makeThing"));
    c.tAddToPaintList = reinterpret_cast<decltype(c.tAddToPaintList)>(find(t, "tAddToPaintList"));
    c.tAddToGroup = reinterpret_cast<decltype(c.tAddToGroup)>(find(t, "tAddToGroup"));
    c.calcExtents = reinterpret_cast<decltype(c.calcExtents)>(find(t, "calcExtents"));
    c.gloc = reinterpret_cast<decltype(c.gloc)>(find(t, "gloc"));
    c.regloc = reinterpret_cast<decltype(c.regloc)>(find(t, "regloc"));
    c.disposeThing = reinterpret_cast<decltype(c.disposeThing)>(find(t, "disposeThing"));
    c.colormapInit = reinterpret_cast<decltype(c.colormapInit)>(find(t, "colormapInit"));
    c.freeCmap = reinterpret_cast<decltype(c.freeCmap)>(find(t, "freeCmap"));
    c.gfree = reinterpret_cast<decltype(c.gfree)>(find(t, "gfree"));
    return c.colormapInit && c.freeCmap && c.gfree && c.makeThing && c.tAddToPaintList && c.tAddToGroup &&
           c.calcExtents && c.gloc && c.regloc && c.disposeThing;
}

// ----------------------------------------------------------------------------------------
// Reading.

struct Reader {
    GFX* gfx;
    Calls c;
    std::vector<std::string> lines;
    size_t at = 0;
    int page = -1;  // page being filled; -1 before the first "page" line
    // Whether a "comment" or "hook" line was read: the first one replaces the list the context
    // had (a new document's comments), so the file's list is the document's.
    bool comments = false, hooks = false;
    // The file's font list ("font" lines) as indices of the context's own list: the font words
    // of the attribute sets read are the file's indices. Empty when the file has none: its
    // words are then the context's indices as they stand.
    std::vector<int32_t> fonts = {};
    std::unordered_map<std::string, int32_t> faces = {};  // the context's list by name
    bool attrsRead = false;  // no "font" line may follow an attribute set
};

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

bool setPath(Reader& r, thing* t, const std::vector<GPoint>& pts) {
    auto* path = static_cast<Path*>(r.c.gloc(r.gfx, sizeof(Path)));
    auto* p = static_cast<GPoint*>(r.c.gloc(r.gfx, sizeof(GPoint) * pts.size()));
    if (!path || !p) return false;
    std::memcpy(p, pts.data(), sizeof(GPoint) * pts.size());
    path->npts = static_cast<int32_t>(pts.size());
    path->nctl = 0;
    path->pts = p;
    path->ctl = nullptr;
    t->paths = path;
    t->npaths = 1;
    return true;
}

// The line's next blank-separated word, noted as the one an error names.
bool nextWord(std::istream& in, std::string& w) {
    if (in >> w) {
        g_word = w;
        g_ended = false;
        return true;
    }
    g_ended = true;
    return false;
}

// A whole word that is a decimal 32-bit integer; "12x" or "1-2" is refused as a word.
bool readInt(std::istringstream& in, int32_t& v) {
    std::string w;
    if (!nextWord(in, w)) return false;
    errno = 0;
    char* end = nullptr;
    const long long x = std::strtoll(w.c_str(), &end, 10);
    if (end != w.c_str() + w.size() || errno || x < INT32_MIN || x > INT32_MAX) return false;
    v = static_cast<int32_t>(x);
    return true;
}

// readInt of a value in lo .. hi.
bool readIntIn(std::istringstream& in, int32_t& v, long long lo, long long hi) {
    return readInt(in, v) && v >= lo && v <= hi;
}

// Whether the line has no word left; a word that is left is the one refused.
bool atLineEnd(std::istringstream& in) {
    std::string extra;
    if (!(in >> extra)) return true;
    g_word = extra;
    g_ended = false;
    return false;
}

// The start of a line's reading, for the error text.
void startLine(size_t index) {
    g_line = index;
    g_word.clear();
    g_ended = false;
    g_why.clear();
}

// The blank-separated word of text that holds byte at.
std::string wordAround(const std::string& text, size_t at) {
    size_t b = text.rfind(' ', at);
    b = b == std::string::npos ? 0 : b + 1;
    const size_t e = text.find(' ', at);
    return text.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

// Text of the form (UTF-8) as the host's bytes. A NUL, a malformed sequence or a character the
// host's encoding lacks refuses the word that holds it.
bool hostText(const std::string& utf8, std::string& host) {
    size_t bad = utf8.find('\0');
    if (bad != std::string::npos) {
        g_why = "it holds a NUL byte";
    } else if (!kvs::utf8ToHost(utf8, host, bad)) {
        char32_t u = 0;
        size_t len = 0;
        if (kvs::decodeUtf8(utf8.data(), utf8.size(), bad, u, len)) {
            char buf[48];
            std::snprintf(buf, sizeof buf, "the host's encoding has no U+%04X", static_cast<unsigned>(u));
            g_why = buf;
        } else {
            g_why = "it is not UTF-8";
        }
    } else {
        return true;
    }
    g_word = wordAround(utf8, bad);
    g_ended = false;
    return false;
}

// A word for the error text: at most 40 characters, bytes that are not printable UTF-8 as \xNN.
std::string printable(const std::string& w) {
    std::string out;
    size_t shown = 0;
    for (size_t i = 0; i < w.size(); ++shown) {
        if (shown == 40) {
            out += "...";
            break;
        }
        char32_t u = 0;
        size_t len = 0;
        if (kvs::decodeUtf8(w.data(), w.size(), i, u, len) && u >= 0x20 && u != 0x7f &&
            (u < 0x80 || u >= 0xa0)) {
            out.append(w, i, len);
            i += len;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(w[i]));
            out += buf;
            ++i;
        }
    }
    return out;
}

// The error text of a read that stopped with code at the place noted.
std::string readError(const std::vector<std::string>& lines, int code) {
    if (lines.empty()) return std::string("line 1: the text is empty: its first line is \"") + kHeader + "\"";
    if (g_line >= lines.size())
        return "line " + std::to_string(lines.size()) + ": the text ends without its closing line \"" +
               kTrailer + "\"";
    const std::string at = "line " + std::to_string(g_line + 1) + ": ";
    if (code == KV_CVT_NO_MEMORY) return at + "out of memory";
    const std::string& l = lines[g_line];
    const std::string first = l.substr(0, l.find(' '));
    if (!g_why.empty()) return at + "the text form does not allow \"" + printable(g_word) + "\": " + g_why;
    if (g_ended && first.empty()) return at + "the text form does not allow an empty line here";
    if (g_ended) return at + "the \"" + printable(first) + "\" line ends before its last word";
    return at + "the text form does not allow \"" + printable(g_word.empty() ? first : g_word) + "\"";
}

// The optional words after a rectangle's corners: "shape N" and up to eight adjust values.
bool readShapeWords(std::istringstream& in, int32_t& shape, int32_t (&adjust)[ADJUST_WORDS]) {
    std::string word;
    in >> std::ws;
    if (in.eof()) return true;
    if (!nextWord(in, word) || word != "shape" || !readIntIn(in, shape, 0, SHAPE_COUNT - 1)) return false;
    for (int32_t& a : adjust) {
        in >> std::ws;
        if (in.eof()) break;
        if (!readInt(in, a)) return false;
    }
    return true;
}

bool readFill(GFX* g, const std::string& line);
bool readAttrs(Reader& r, const std::string& line);
thing* readBlock(Reader& r, std::istringstream& in, int depth, int& code);

// One thing line (and, for a group, its children); null with code set on an error.
thing* readThing(Reader& r, int depth, int& code) {
    code = KV_CVT_BAD_TEXT;
    if (depth > MAX_DEPTH) {
        startLine(r.at);
        g_word = r.at < r.lines.size() ? r.lines[r.at].substr(0, r.lines[r.at].find(' ')) : "";
        g_why = "things nest deeper than 64 groups";
        return nullptr;
    }
    // The attributes of the thing, when they are not those of the thing before it.
    for (; r.at < r.lines.size(); ++r.at) {
        startLine(r.at);
        const std::string& l = r.lines[r.at];
        if (l.compare(0, 6, "attrs ") == 0) {
            if (!readAttrs(r, l)) return nullptr;
        } else if (l.compare(0, 5, "fill ") == 0) {
            if (!readFill(r.gfx, l)) return nullptr;
        } else {
            break;
        }
    }
    startLine(r.at);
    if (r.at >= r.lines.size()) return nullptr;
    if (r.lines[r.at] == kTrailer) {
        g_word = kTrailer;
        g_why = "a thing line is due";
        return nullptr;
    }
    std::istringstream in(r.lines[r.at++]);
    std::string kind;
    int32_t id = 0;
    if (!nextWord(in, kind)) return nullptr;
    if (kind == "thing") return readBlock(r, in, depth, code);
    if (kind == "text") return kvs::convertTextLine(r.gfx, g_table, r.lines[r.at - 1], code);
    int type = kind == "rect"      ? RECT
               : kind == "ellipse" ? ELL
               : kind == "line"    ? LINE
               : kind == "poly"    ? POLY
               : kind == "group"   ? GROUP
                                   : 0;
    if (!type || !readInt(in, id)) return nullptr;
    std::vector<GPoint> pts;
    int32_t n = 0;
    int32_t shape = 0, adjust[ADJUST_WORDS] = {};
    if (type == RECT || type == ELL || type == LINE) {
        GRect b;
        if (!readInt(in, b.x0) || !readInt(in, b.y0) || !readInt(in, b.x1) || !readInt(in, b.y1))
            return nullptr;
        if (type == RECT && !readShapeWords(in, shape, adjust)) return nullptr;
        if (type == LINE)
            pts = {{b.x0, b.y0}, {b.x1, b.y1}};
        else
            pts = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}, {b.x0, b.y0}};
    } else if (type == POLY) {
        if (!readIntIn(in, n, 2, MAX_POINTS)) return nullptr;
        pts.resize(n);
        for (GPoint& p : pts)
            if (!readInt(in, p.x) || !readInt(in, p.y)) return nullptr;
    } else if (!readIntIn(in, n, 0, MAX_CHILDREN)) {
        return nullptr;
    }
    if (!atLineEnd(in)) return nullptr;
    code = KV_CVT_NO_MEMORY;
    thing* t = r.c.makeThing(r.gfx, type, &r.gfx->newAttr);
    if (!t) return nullptr;
    t->id = id;
    if (id >= r.gfx->nextThingId) r.gfx->nextThingId = id + 1;
    if (type == ELL && t->data) static_cast<EllData*>(t->data)->end = 3600;
    if (type == RECT && t->data) {
        auto* d = static_cast<RectData*>(t->data);
        d->shape = shape;
        std::memcpy(d->adjust, adjust, sizeof adjust);
    }
    if (type == GROUP) {
        for (int i = 0; i < n; ++i) {
            thing* child = readThing(r, depth + 1, code);
            if (!child) {
                r.c.disposeThing(r.gfx, t, 1);
                return nullptr;
            }
            r.c.tAddToGroup(r.gfx, t, child, -1);
        }
    } else if (!setPath(r, t, pts)) {
        r.c.disposeThing(r.gfx, t, 1);
        return nullptr;
    }
    code = 0;
    return t;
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

// A thing's fill words; the form keeps tints and the fill of a new document.
struct Fill {
    int32_t style, index, fg, bg;
    bool operator==(const Fill&) const = default;
};
enum { TINT_STYLE = 5 };
constexpr Fill kNewFill{0, 0, 1, 0};

// The form keeps no other attributes: the document's things take the attributes a new document gives
// the things made in it (colour 1 filling on 0, outline colour 1 on 2, drawn by copying). Their
// graphic words (fills, line, operation, shadow) are the system set's as a new document has it,
// not the context's own system set: that is the echo drawing's, which drawing changes and a
// scratch context has empty, and a document must read and write the same whatever was drawn
// before. The text words stay as the new-thing set has them (absent after a read), so a text
// line's size still gives its line spacing.
Attr baseAttributes(const GFX* g) {
    const uint32_t graphic = (1u << AW_fontIndex) - 1;  // words 0 .. AW_shadowYOffset
    Attr a = g->newAttr;
    a.mask0 = graphic | (g->newAttr.mask0 & ~graphic);
    for (int w = 0; w < AW_fontIndex; ++w) *attrWord(&a, w) = 0;
    a.fillStyle = kNewFill.style;
    a.fillIndex = kNewFill.index;
    a.fillFg = kNewFill.fg;
    a.fillBg = kNewFill.bg;
    a.lineFillIndex = 1000;
    a.lineFillStyle = 5;
    a.lineFillFg = 1;
    a.lineFillBg = 2;
    a.drawFunction = 3;
    a.lineStyle = 0;
    a.lineWeight = 1;
    a.shadowColor = 6;
    a.shadowXOffset = 15;
    a.shadowYOffset = 15;
    return a;
}

void newThingAttributes(GFX* g) {
    g->newAttr = baseAttributes(g);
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

// Whether a page is a new document's letter or A4 page, or has no size set (a scratch
// context's), which no "paper" line is written for.
bool standardPaper(const PrintInfo& p) {
    return p.pageWidth < 1 || p.pageHeight < 1 || (p.pageWidth == 8500 && p.pageHeight == 11000) ||
           (p.pageWidth == 8267 && p.pageHeight == 11692);
}

// The fill the things after a "fill" line take: a tint of TINT per mille of colour FG over
// colour BG of the document's map, or ("fill none") the fill of a new document.
bool readFill(GFX* g, const std::string& line) {
    std::istringstream in(line);
    std::string word;
    nextWord(in, word);
    Fill f = kNewFill;
    if (line != "fill none") {
        const int32_t colours = g->ncmaps > 0 && g->cmaps ? g->cmaps[0].count : 0;
        f.style = TINT_STYLE;
        if (!readIntIn(in, f.index, 0, 1000) || !readIntIn(in, f.fg, 0, colours - 1) ||
            !readIntIn(in, f.bg, 0, colours - 1) || !atLineEnd(in))
            return false;
    }
    g->newAttr.fillStyle = f.style;
    g->newAttr.fillIndex = f.index;
    g->newAttr.fillFg = f.fg;
    g->newAttr.fillBg = f.bg;
    return true;
}

// ----------------------------------------------------------------------------------------
// The full form of a thing ("thing" ... "end") and of the document's tables (CONVERTER.md).

enum { MAX_CHARS = 1 << 20, MAX_BYTES = 1 << 26, BUILD_WORDS = 11 };

// Thing flags that describe the document; the rest (marks, pending draws) are the editor's.
constexpr uint32_t kKeptFlags = ~(MARKED | SUBMARKED | POINTEDIT | GHOST | SHOWN | UNSHOWN | STALEEXTENT);

// The integer words of a thing's type data that the full form carries, in their order.
std::vector<int32_t*> dataWords(thing* t) {
    std::vector<int32_t*> w;
    auto add = [&](int32_t* p, int n = 1) {
        for (int i = 0; i < n; ++i) w.push_back(p + i);
    };
    if (!t->data) return w;
    switch (t->type) {
        case TEXTBOX: {
            auto* d = static_cast<TextBoxData*>(t->data);
            add(&d->offx), add(&d->offy), add(&d->width), add(&d->fixx), add(&d->fixy), add(&d->valign);
            add(&d->reserved);
            break;
        }
        case IMAGE: {
            auto* d = static_cast<ImageData*>(t->data);
            add(&d->height), add(&d->width), add(&d->depth), add(&d->rowbytes), add(&d->maskrowbytes);
            add(d->reserved1, 2), add(&d->cmap), add(&d->digitizeId);
            break;
        }
        case GROUP:
            add(&static_cast<GroupData*>(t->data)->reserved);
            break;
        case LINE:
            add(static_cast<LineData*>(t->data)->reserved, 11);
            break;
        case RECT: {
            auto* d = static_cast<RectData*>(t->data);
            add(&d->xRad), add(&d->yRad), add(&d->rmode), add(d->reserved1, 2), add(&d->shape);
            add(d->adjust, ADJUST_WORDS), add(d->reserved2, 2), add(&d->reserved3);
            break;
        }
        case ELL:
        case ELL2: {
            auto* d = static_cast<EllData*>(t->data);
            add(&d->sides), add(&d->start), add(&d->end), add(d->reserved1, 9), add(d->reserved2, 4);
            break;
        }
        case INSET: {
            auto* d = static_cast<InsetData*>(t->data);
            add(&d->rect.x0, 4), add(&d->xscale), add(&d->yscale), add(&d->iflags), add(&d->index);
            break;
        }
        case PLACEHOLDER: {
            auto* d = static_cast<PlaceholderData*>(t->data);
            add(&d->pflags), add(&d->kind), add(&d->slot), add(&d->pref), add(&d->prect.x0, 4);
            break;
        }
        default:
            break;
    }
    return w;
}

// The text box attached to a rectangle or an ellipse, as a slot.
thing** attachedSlot(thing* t) {
    if (!t->data) return nullptr;
    if (t->type == RECT) return &static_cast<RectData*>(t->data)->textbox;
    if (t->type == ELL || t->type == ELL2) return &static_cast<EllData*>(t->data)->textbox;
    return nullptr;
}

transform* transformOf(thing* t) {
    if (TextBoxData* d = tData<TextBoxData>(t)) return &d->xform;
    if (ImageData* d = tData<ImageData>(t)) return &d->xform;
    return nullptr;
}

// " N" after what out holds (built in two steps: GCC 12 misreads the one-expression form).
void addNum(std::string& out, long long v) {
    out += ' ';
    out += std::to_string(v);
}

std::string hexOf(const void* p, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(2 * n);
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
        s += digits[b[i] >> 4];
        s += digits[b[i] & 15];
    }
    return s;
}

// A string as one word: "-" for none, else "=" and its bytes in hexadecimal.
std::string wordOf(const char* s) {
    if (!s) return "-";
    std::string w = "=";
    w += hexOf(s, std::strlen(s));
    return w;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool bytesOf(const std::string& hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int a = hexDigit(hex[i]), b = hexDigit(hex[i + 1]);
        if (a < 0 || b < 0) return false;
        out += static_cast<char>(a * 16 + b);
    }
    return true;
}

// A block of the document holding bytes (and a terminator when asked); null for none.
void* blockOf(Reader& r, const std::string& bytes, bool terminate) {
    if (bytes.empty() && !terminate) return nullptr;
    auto* b = static_cast<char*>(r.c.gloc(r.gfx, bytes.size() + (terminate ? 1 : 0)));
    if (!b) return nullptr;
    std::memcpy(b, bytes.data(), bytes.size());
    if (terminate) b[bytes.size()] = 0;
    return b;
}

// A string word read into a new block of the document; false on a bad word or no memory.
bool readStringWord(Reader& r, std::istringstream& in, char*& out, int& code) {
    std::string w, bytes;
    out = nullptr;
    code = KV_CVT_BAD_TEXT;
    if (!nextWord(in, w)) return false;
    if (w == "-") return true;
    if (w[0] != '=' || !bytesOf(w.substr(1), bytes) || bytes.size() > MAX_BYTES ||
        bytes.find('\0') != std::string::npos)
        return false;
    code = KV_CVT_NO_MEMORY;
    out = static_cast<char*>(blockOf(r, bytes, true));
    return out != nullptr;
}

bool readInts(std::istringstream& in, std::vector<int32_t>& v, size_t n, long long lo = INT32_MIN,
              long long hi = INT32_MAX) {
    v.resize(n);
    for (int32_t& x : v)
        if (!readIntIn(in, x, lo, hi)) return false;
    return true;
}

// "path NPTS NCTL X Y ... CX CY ...": one more path of the array.
bool readPath(Reader& r, std::istringstream& in, Path*& paths, int32_t& count, int& code) {
    code = KV_CVT_BAD_TEXT;
    int32_t n = 0, nc = 0;
    if (!readIntIn(in, n, 0, MAX_POINTS) || !readIntIn(in, nc, 0, 2 * MAX_POINTS)) return false;
    std::vector<int32_t> v;
    if (!readInts(in, v, 2 * (static_cast<size_t>(n) + nc)) || !atLineEnd(in)) return false;
    code = KV_CVT_NO_MEMORY;
    auto* a = static_cast<Path*>(r.c.regloc(r.gfx, paths, sizeof(Path) * (count + 1)));
    if (!a) return false;
    paths = a;
    Path& p = a[count++];
    p = Path{n, nc, nullptr, nullptr};
    if (n > 0 && !(p.pts = static_cast<GPoint*>(r.c.gloc(r.gfx, sizeof(GPoint) * n)))) return false;
    if (nc > 0 && !(p.ctl = static_cast<GPoint*>(r.c.gloc(r.gfx, sizeof(GPoint) * nc)))) return false;
    for (int i = 0; i < n; ++i) p.pts[i] = GPoint{v[2 * i], v[2 * i + 1]};
    for (int i = 0; i < nc; ++i) p.ctl[i] = GPoint{v[2 * (n + i)], v[2 * (n + i) + 1]};
    return true;
}

void writePath(std::string& out, const char* word, const Path& p) {
    out += word;
    addNum(out, p.npts);
    addNum(out, p.nctl);
    for (int k = 0; p.pts && k < p.npts; ++k) addNum(out, p.pts[k].x), addNum(out, p.pts[k].y);
    for (int k = 0; p.ctl && k < p.nctl; ++k) addNum(out, p.ctl[k].x), addNum(out, p.ctl[k].y);
    out += "\n";
}

thing* readThing(Reader& r, int depth, int& code);

// One child of a block: a thing, or "none" for an empty slot.
bool readChild(Reader& r, int depth, thing*& child, int& code) {
    child = nullptr;
    if (r.at < r.lines.size() && r.lines[r.at] == "none") {
        ++r.at;
        return true;
    }
    child = readThing(r, depth + 1, code);
    return child != nullptr;
}

// The lines of a "thing" block after its first line; false with code set on an error, the
// thing then holding whatever was read so far (its disposal frees it).
bool readBlockLines(Reader& r, thing* t, int depth, int& code) {
    GFX* g = r.gfx;
    for (;;) {
        code = KV_CVT_BAD_TEXT;
        if (r.at >= r.lines.size()) {
            startLine(r.at);
            return false;
        }
        startLine(r.at);
        std::istringstream in(r.lines[r.at++]);
        std::string w;
        nextWord(in, w);
        if (w == "end") return atLineEnd(in);
        if (w == "path") {
            if (!readPath(r, in, t->paths, t->npaths, code)) return false;
        } else if (w == "clippath") {
            if (!t->clip) {
                code = KV_CVT_NO_MEMORY;
                if (!(t->clip = static_cast<ClipMask*>(r.c.gloc(g, sizeof(ClipMask))))) return false;
                *t->clip = ClipMask{nullptr, 0};
            }
            if (!readPath(r, in, t->clip->paths, t->clip->npaths, code)) return false;
        } else if (w == "words") {
            std::vector<int32_t*> words = dataWords(t);
            std::vector<int32_t> v;
            if (!readInts(in, v, words.size()) || !atLineEnd(in)) return false;
            for (size_t i = 0; i < v.size(); ++i) *words[i] = v[i];
        } else if (w == "pts1" || w == "pts2") {
            transform* x = transformOf(t);
            int32_t n = 0;
            std::vector<int32_t> v;
            if (!x || !readIntIn(in, n, 0, MAX_POINTS) || !readInts(in, v, 2 * size_t(n)) || !atLineEnd(in))
                return false;
            int32_t& count = w == "pts1" ? x->npts1 : x->npts2;
            GPoint*& pts = w == "pts1" ? x->pts1 : x->pts2;
            if (pts) return false;
            code = KV_CVT_NO_MEMORY;
            if (n > 0 && !(pts = static_cast<GPoint*>(r.c.gloc(g, sizeof(GPoint) * n)))) return false;
            for (int i = 0; i < n; ++i) pts[i] = GPoint{v[2 * i], v[2 * i + 1]};
            count = n;
        } else if (w == "chars") {
            auto* d = tData<TextData>(t);
            int32_t n = 0;
            std::vector<int32_t> v;
            if (!d || d->chars || !readIntIn(in, n, 0, MAX_CHARS) || !readInts(in, v, size_t(n), 0, 0xffff) ||
                !atLineEnd(in))
                return false;
            code = KV_CVT_NO_MEMORY;
            if (!(d->chars = static_cast<uint16_t*>(r.c.gloc(g, sizeof(uint16_t) * (size_t(n) + 1)))))
                return false;
            for (int i = 0; i < n; ++i) d->chars[i] = static_cast<uint16_t>(v[i]);
            d->chars[n] = 0;
            d->len = n;
        } else if (w == "pixels" || w == "mask" || w == "ps") {
            auto* d = tData<ImageData>(t);
            std::string hex, bytes;
            if (!d || !nextWord(in, hex) || !atLineEnd(in) || !bytesOf(hex, bytes)) return false;
            // The bitmaps must be exactly the size their words give.
            const long long rows = d->height, rowBytes = w == "pixels" ? d->rowbytes : d->maskrowbytes;
            if (w != "ps" &&
                (rows < 0 || rowBytes < 0 || rows * rowBytes != static_cast<long long>(bytes.size())))
                return false;
            if (bytes.empty()) return false;
            if (w == "ps") {
                if (d->ps) return false;
                code = KV_CVT_NO_MEMORY;
                if (!(d->ps = static_cast<char*>(blockOf(r, bytes, true)))) return false;
                d->pslen = static_cast<int32_t>(bytes.size());
            } else {
                uint8_t*& slot = w == "pixels" ? d->pixels : d->mask;
                if (slot) return false;
                code = KV_CVT_NO_MEMORY;
                if (!(slot = static_cast<uint8_t*>(blockOf(r, bytes, false)))) return false;
            }
        } else if (w == "build") {
            auto* d = tData<PlaceholderData>(t);
            std::vector<int32_t> v;
            if (!d || d->build || !readInts(in, v, BUILD_WORDS) || !atLineEnd(in)) return false;
            code = KV_CVT_NO_MEMORY;
            if (!(d->build = static_cast<BuildInfo*>(r.c.gloc(g, sizeof(BuildSettings))))) return false;
            std::memcpy(d->build, v.data(), sizeof(BuildSettings));
        } else if (w == "items") {
            int32_t n = 0;
            thing*** items = nullptr;
            int32_t* count = nullptr;
            if (t->type == GROUP && t->data) {
                items = &static_cast<GroupData*>(t->data)->items;
                count = &static_cast<GroupData*>(t->data)->nitems;
            } else if (t->type == TEXTBOX && t->data) {
                items = &static_cast<TextBoxData*>(t->data)->items;
                count = &static_cast<TextBoxData*>(t->data)->nitems;
            }
            if (!items || *items || !readIntIn(in, n, 0, MAX_CHILDREN) || !atLineEnd(in)) return false;
            for (int i = 0; i < n; ++i) {
                thing* child = nullptr;
                if (!readChild(r, depth, child, code)) return false;
                auto* a = static_cast<thing**>(r.c.regloc(g, *items, sizeof(thing*) * (*count + 1)));
                if (!a) {
                    if (child) r.c.disposeThing(g, child, 1);
                    code = KV_CVT_NO_MEMORY;
                    return false;
                }
                *items = a;
                a[(*count)++] = child;
            }
        } else if (w == "content" || w == "attached") {
            thing** slot = w == "attached" ? attachedSlot(t)
                           : t->type == PLACEHOLDER && t->data
                               ? &static_cast<PlaceholderData*>(t->data)->content
                               : nullptr;
            thing* child = nullptr;
            if (!slot || *slot || !atLineEnd(in) || !readChild(r, depth, child, code)) return false;
            *slot = child;
        } else {
            return false;
        }
    }
}

// "thing TYPE ID FLAGS ASSOC LAYER CHART SPARE1 SPARE2 BOX(4) EXTENT(4)" and its lines.
thing* readBlock(Reader& r, std::istringstream& in, int depth, int& code) {
    code = KV_CVT_BAD_TEXT;
    std::vector<int32_t> v(1);
    if (!readIntIn(in, v[0], TEXTBOX, REGION)) return nullptr;
    std::vector<int32_t> rest;
    if (!readInts(in, rest, 15) || !atLineEnd(in)) return nullptr;
    v.insert(v.end(), rest.begin(), rest.end());
    code = KV_CVT_NO_MEMORY;
    thing* t = r.c.makeThing(r.gfx, v[0], &r.gfx->newAttr);
    if (!t) return nullptr;
    t->id = v[1];
    if (t->id >= r.gfx->nextThingId) r.gfx->nextThingId = t->id + 1;
    t->flags = static_cast<uint32_t>(v[2]) & kKeptFlags;
    t->assoc = v[3];
    t->layer = v[4];
    t->chart = v[5];
    t->spare1 = v[6];
    t->spare2 = v[7];
    t->box = GRect{v[8], v[9], v[10], v[11]};
    t->extent = GRect{v[12], v[13], v[14], v[15]};
    if (!readBlockLines(r, t, depth, code)) {
        r.c.disposeThing(r.gfx, t, 1);
        return nullptr;
    }
    code = 0;
    return t;
}

// Whether the short line of the thing's type gives it back exactly (its attributes are the
// current ones).
bool plainThing(const thing* t) {
    if ((t->flags & kKeptFlags) || t->assoc || t->layer || t->chart || t->spare1 || t->spare2 || t->clip)
        return false;
    if (!t->data && t->type != POLY) return false;
    const Path* p = t->npaths == 1 && t->paths && t->paths[0].nctl == 0 ? t->paths : nullptr;
    auto isBox = [](const Path* q) {
        if (!q || q->npts != 5 || !q->pts) return false;
        const GPoint* s = q->pts;
        return s[1].x == s[2].x && s[1].y == s[0].y && s[3].x == s[0].x && s[3].y == s[2].y &&
               s[4].x == s[0].x && s[4].y == s[0].y;
    };
    std::vector<int32_t*> words = dataWords(const_cast<thing*>(t));
    auto zeroFrom = [&](size_t first, size_t last) {
        for (size_t i = first; i < last && i < words.size(); ++i)
            if (*words[i]) return false;
        return true;
    };
    switch (t->type) {
        case RECT: {
            const auto* d = static_cast<const RectData*>(t->data);
            return isBox(p) && !d->xRad && !d->yRad && !d->rmode && !d->reserved1[0] && !d->reserved1[1] &&
                   !d->reserved2[0] && !d->reserved2[1] && !d->reserved3 && !d->owned && !d->textbox;
        }
        case ELL: {
            const auto* d = static_cast<const EllData*>(t->data);
            return isBox(p) && d->start == 0 && d->end == 3600 && zeroFrom(3, words.size()) && !d->sides &&
                   !d->textbox;
        }
        case LINE:
            return p && p->npts == 2 && zeroFrom(0, words.size());
        case POLY:
            return p && p->npts >= 2;
        case GROUP: {
            const auto* d = static_cast<const GroupData*>(t->data);
            if (d->reserved || t->npaths) return false;
            for (int i = 0; d->items && i < d->nitems; ++i)
                if (!d->items[i]) return false;
            return true;
        }
        default:
            return false;
    }
}

void writeThing(std::string& out, Attr& cur, const thing* t);

void writeChild(std::string& out, Attr& cur, const thing* t) {
    if (!t)
        out += "none\n";
    else
        writeThing(out, cur, t);
}

void writeBlock(std::string& out, Attr& cur, const thing* t) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "thing %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d\n", t->type, t->id,
                  static_cast<int32_t>(t->flags & kKeptFlags), t->assoc, t->layer, t->chart, t->spare1,
                  t->spare2, t->box.x0, t->box.y0, t->box.x1, t->box.y1, t->extent.x0, t->extent.y0,
                  t->extent.x1, t->extent.y1);
    out += buf;
    thing* m = const_cast<thing*>(t);
    for (int i = 0; t->paths && i < t->npaths; ++i) writePath(out, "path", t->paths[i]);
    for (int i = 0; t->clip && t->clip->paths && i < t->clip->npaths; ++i)
        writePath(out, "clippath", t->clip->paths[i]);
    std::vector<int32_t*> words = dataWords(m);
    if (!words.empty()) {
        out += "words";
        for (int32_t* w : words) addNum(out, *w);
        out += "\n";
    }
    if (const transform* x = transformOf(m)) {
        for (int k = 0; k < 2; ++k) {
            const int32_t n = k ? x->npts2 : x->npts1;
            const GPoint* pts = k ? x->pts2 : x->pts1;
            if (!pts || n <= 0) continue;
            out += k ? "pts2" : "pts1";
            addNum(out, n);
            for (int i = 0; i < n; ++i) addNum(out, pts[i].x), addNum(out, pts[i].y);
            out += "\n";
        }
    }
    if (t->type == TEXT && t->data) {
        const auto* d = static_cast<const TextData*>(t->data);
        if (d->chars) {
            out += "chars";
            addNum(out, d->len);
            for (int i = 0; i < d->len; ++i) addNum(out, d->chars[i]);
            out += "\n";
        }
    }
    if (t->type == IMAGE && t->data) {
        const auto* d = static_cast<const ImageData*>(t->data);
        const long long rows = d->height > 0 ? d->height : 0;
        if (d->pixels && d->rowbytes > 0 && rows > 0)
            out += "pixels " + hexOf(d->pixels, rows * d->rowbytes) + "\n";
        if (d->mask && d->maskrowbytes > 0 && rows > 0)
            out += "mask " + hexOf(d->mask, rows * d->maskrowbytes) + "\n";
        if (d->ps && d->pslen > 0) out += "ps " + hexOf(d->ps, d->pslen) + "\n";
    }
    if (t->type == PLACEHOLDER && t->data) {
        const auto* d = static_cast<const PlaceholderData*>(t->data);
        if (d->build) {
            const auto* w = reinterpret_cast<const int32_t*>(d->build);
            out += "build";
            for (int i = 0; i < BUILD_WORDS; ++i) addNum(out, w[i]);
            out += "\n";
        }
        if (d->content) {
            out += "content\n";
            writeChild(out, cur, d->content);
        }
    }
    if ((t->type == GROUP || t->type == TEXTBOX) && t->data) {
        thing* const* items = t->type == GROUP ? static_cast<const GroupData*>(t->data)->items
                                               : static_cast<const TextBoxData*>(t->data)->items;
        const int n = t->type == GROUP ? static_cast<const GroupData*>(t->data)->nitems
                                       : static_cast<const TextBoxData*>(t->data)->nitems;
        if (items && n > 0) {
            out += "items " + std::to_string(n) + "\n";
            for (int i = 0; i < n; ++i) writeChild(out, cur, items[i]);
        }
    }
    if (thing** slot = attachedSlot(m); slot && *slot) {
        out += "attached\n";
        writeChild(out, cur, *slot);
    }
    out += "end\n";
}

// The font words of a set read, from the file's font list to the context's; a word outside the
// file's list stays as it is. A file without "font" lines was written with the list a new
// document starts with, so that is its list.
void mapFonts(Reader& r, Attr* a) {
    if (!r.attrsRead && r.fonts.empty()) {
        const int serif = kvs::fontIndexIn(r.gfx, kvDefaultSerifFont);
        const int dingbats = serif < 0 ? -1 : kvs::fontIndexIn(r.gfx, "Zapf Dingbats");
        if (dingbats >= 0) r.fonts = {serif, dingbats};
    }
    r.attrsRead = true;
    for (int w : {AW_fontIndex, AW_bulletFace}) {
        int32_t* word = attrWord(a, w);
        if (*word >= 0 && static_cast<size_t>(*word) < r.fonts.size()) *word = r.fonts[static_cast<size_t>(*word)];
    }
}

// "attrs MASK0 MASK1 W0 ... W53": the attributes of the things that follow.
bool readAttrs(Reader& r, const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    std::vector<int32_t> v;
    if (!readInts(in, v, 2 + AW_COUNT) || !atLineEnd(in)) return false;
    Attr& a = r.gfx->newAttr;
    a.mask0 = static_cast<uint32_t>(v[0]);
    a.mask1 = static_cast<uint32_t>(v[1]);
    for (int k = 0; k < AW_COUNT; ++k) *attrWord(&a, k) = v[2 + k];
    mapFonts(r, &a);
    return true;
}

// "font NAME": the next entry of the document's font list, which the font words of the
// attribute sets index. The names are found in (or added to) the context's own list, so a
// document read into a context that knows other fonts, or the same in another order, keeps
// its fonts.
int readFont(Reader& r, std::istringstream& in) {
    std::string w, bytes;
    if (r.attrsRead) {  // the sets before it took their fonts without it
        kvs::noteRefusedWord("font");
        return KV_CVT_BAD_TEXT;
    }
    if (!nextWord(in, w) || w[0] != '=' || !bytesOf(w.substr(1), bytes) || bytes.size() > MAX_BYTES ||
        bytes.find('\0') != std::string::npos || !atLineEnd(in))
        return KV_CVT_BAD_TEXT;
    // The context's names looked up by name, not searched line by line: a file naming many
    // faces reads in time linear in its length.
    GFX* g = r.gfx;
    if (r.fonts.empty())
        for (int k = g->nfonts - 1; g->fonts && k >= 0; --k)
            if (g->fonts[k]) r.faces[g->fonts[k]] = k;  // the first of a name repeated wins
    auto known = r.faces.find(bytes);
    int i = known != r.faces.end() ? known->second : kvs::appendFont(g, bytes.c_str());
    if (i < 0) return KV_CVT_NO_MEMORY;
    r.faces.emplace(bytes, i);
    r.fonts.push_back(i);
    return 0;
}

// The font list a new document starts with: the system set's two faces.
bool newDocumentFonts(const GFX* g) {
    return g->nfonts == 2 && g->fonts && g->fonts[0] && g->fonts[1] &&
           std::strcmp(g->fonts[0], kvDefaultSerifFont) == 0 && std::strcmp(g->fonts[1], "Zapf Dingbats") == 0;
}

// The "font" lines, written only when the list is not the one a new document starts with.
void writeFonts(std::string& out, const GFX* g) {
    if (g->nfonts <= 0 || !g->fonts || newDocumentFonts(g)) return;
    for (int i = 0; i < g->nfonts; ++i) out += "font " + wordOf(g->fonts[i] ? g->fonts[i] : "") + "\n";
}

void writeAttrsLine(std::string& out, const Attr& a) {
    out += "attrs";
    addNum(out, static_cast<int32_t>(a.mask0));
    addNum(out, static_cast<int32_t>(a.mask1));
    for (int k = 0; k < AW_COUNT; ++k) addNum(out, *attrWord(&a, k));
    out += "\n";
}

// The document's tables. "cmap I N" and N "color VALUE TRANSPARENT C M Y K NAME" lines: map I
// (0 replaces the document map, any other is the next map); "link DOCTYPE IFLAGS PATH NAME TEXT";
// "embed RELOAD LENGTH DOCTYPE IFLAGS DATA NAME TEXT" (strings as words, see wordOf).
int readColormap(Reader& r, std::istringstream& in) {
    GFX* g = r.gfx;
    int32_t index = 0, n = 0;
    if (g->ncmaps < 1 || !readInt(in, index) || (index != 0 && index != g->ncmaps) ||
        !readIntIn(in, n, 0, 65536) || !atLineEnd(in))
        return KV_CVT_BAD_TEXT;
    Cmap m{0, nullptr};
    auto fail = [&](int code) {
        r.c.freeCmap(g, &m);
        return code;
    };
    if (n > 0 && !(m.entries = static_cast<CmapEntry*>(r.c.gloc(g, sizeof(CmapEntry) * n))))
        return KV_CVT_NO_MEMORY;
    for (int i = 0; i < n; ++i) {
        startLine(r.at);
        if (r.at >= r.lines.size()) return fail(KV_CVT_BAD_TEXT);
        std::istringstream e(r.lines[r.at++]);
        std::string w;
        std::vector<int32_t> v(2), cmyk;
        if (!nextWord(e, w) || w != "color" || !readIntIn(e, v[0], 0, INT32_MAX) ||
            !readIntIn(e, v[1], 0, 1) || !readInts(e, cmyk, 4, 0, 255))
            return fail(KV_CVT_BAD_TEXT);
        v.insert(v.end(), cmyk.begin(), cmyk.end());
        char* name = nullptr;
        int code = 0;
        if (!readStringWord(r, e, name, code) || !atLineEnd(e)) {
            if (name) r.c.gfree(g, name);
            return fail(code ? code : KV_CVT_BAD_TEXT);
        }
        if (!name && !(name = static_cast<char*>(blockOf(r, "", true)))) return fail(KV_CVT_NO_MEMORY);
        CmapEntry& c = m.entries[m.count++];
        c.value = static_cast<uint32_t>(v[0]);
        c.transparent = static_cast<uint32_t>(v[1]);
        c.cyan = static_cast<uint8_t>(v[2]), c.magenta = static_cast<uint8_t>(v[3]);
        c.yellow = static_cast<uint8_t>(v[4]), c.black = static_cast<uint8_t>(v[5]);
        c.name = name;
    }
    if (index == 0) {
        r.c.freeCmap(g, &g->cmaps[0]);
        g->cmaps[0] = m;
        return 0;
    }
    auto* a = static_cast<Cmap*>(r.c.regloc(g, g->cmaps, sizeof(Cmap) * (g->ncmaps + 1)));
    if (!a) return fail(KV_CVT_NO_MEMORY);
    g->cmaps = a;
    a[g->ncmaps++] = m;
    return 0;
}

bool readInsetDesc(Reader& r, std::istringstream& in, InsetDesc& d, int& code) {
    return readStringWord(r, in, d.name, code) && readStringWord(r, in, d.text, code);
}

// A link or embedded object read from its line, appended to the document's list; when the line
// was bad (ok false) or there is no room, its blocks are freed and the error returned.
template <class Entry>
int appendRead(Reader& r, bool ok, int code, Entry*& list, int32_t& count, const Entry& entry, void* block) {
    GFX* g = r.gfx;
    auto* a = ok ? static_cast<Entry*>(r.c.regloc(g, list, sizeof(Entry) * (count + 1))) : nullptr;
    if (!a) {
        for (void* p : {block, static_cast<void*>(entry.inset.name), static_cast<void*>(entry.inset.text)})
            if (p) r.c.gfree(g, p);
        return ok ? KV_CVT_NO_MEMORY : code ? code : KV_CVT_BAD_TEXT;
    }
    list = a;
    a[count++] = entry;
    return 0;
}

int readLink(Reader& r, std::istringstream& in) {
    GFX* g = r.gfx;
    LinkInfo l{};
    int32_t docType = 0, iflags = 0;
    int code = KV_CVT_BAD_TEXT;
    bool ok = readInt(in, docType) && readInt(in, iflags) && readStringWord(r, in, l.path, code) &&
              readInsetDesc(r, in, l.inset, code) && atLineEnd(in);
    l.inset.docType = docType;
    l.inset.iflags = static_cast<uint32_t>(iflags);
    return appendRead(r, ok, code, g->links, g->nlinks, l, l.path);
}

int readEmbed(Reader& r, std::istringstream& in) {
    GFX* g = r.gfx;
    EmbedInfo e{};
    int32_t docType = 0, iflags = 0;
    int code = KV_CVT_BAD_TEXT;
    std::string hex, bytes;
    bool ok = readInt(in, e.reload) && readInt(in, e.length) && readInt(in, docType) && readInt(in, iflags) &&
              nextWord(in, hex) && (hex == "-" || (hex[0] == '=' && bytesOf(hex.substr(1), bytes))) &&
              e.length == static_cast<int32_t>(bytes.size()) && readInsetDesc(r, in, e.inset, code) &&
              atLineEnd(in);
    if (ok && hex != "-") ok = (e.data = static_cast<char*>(blockOf(r, bytes, true))) != nullptr;
    e.inset.docType = docType;
    e.inset.iflags = static_cast<uint32_t>(iflags);
    return appendRead(r, ok, code, g->embeds, g->nembeds, e, e.data);
}

// The longest hook name, comment key or either's value the builtins keep; a longer one is
// refused, as the builtins refuse it, so the document never holds a text no macro could set.
constexpr size_t kMaxPairText = 1024;

// A string word of a "comment" or "hook" line into a new block; none ("-") only where allowed.
bool readPairWord(Reader& r, std::istringstream& in, bool noneAllowed, char*& out, int& code) {
    std::string w, bytes;
    out = nullptr;
    code = KV_CVT_BAD_TEXT;
    if (!nextWord(in, w)) return false;
    if (w == "-") return noneAllowed;
    if (w[0] != '=' || !bytesOf(w.substr(1), bytes) || bytes.find('\0') != std::string::npos) return false;
    if (bytes.size() > kMaxPairText) {
        g_why = "it is longer than " + std::to_string(kMaxPairText) + " characters";
        return false;
    }
    code = KV_CVT_NO_MEMORY;
    out = static_cast<char*>(blockOf(r, bytes, true));
    return out != nullptr;
}

void freePairs(Reader& r, StrPair*& list, int32_t& n) {
    for (int i = 0; list && i < n; ++i) {
        if (list[i].key) r.c.gfree(r.gfx, list[i].key);
        if (list[i].value) r.c.gfree(r.gfx, list[i].value);
    }
    if (list) r.c.gfree(r.gfx, list);
    list = nullptr;
    n = 0;
}

// "comment KEY VALUE" or "hook NAME VALUE": the next entry of the document's list.
int readPair(Reader& r, std::istringstream& in, bool hook) {
    GFX* g = r.gfx;
    StrPair*& list = hook ? g->hooks : g->comments;
    int32_t& n = hook ? g->nhooks : g->ncomments;
    bool& seen = hook ? r.hooks : r.comments;
    if (!seen) {
        freePairs(r, list, n);
        seen = true;
    }
    StrPair e{};
    int code = KV_CVT_BAD_TEXT;
    const bool ok =
        readPairWord(r, in, false, e.key, code) && readPairWord(r, in, true, e.value, code) && atLineEnd(in);
    auto* a = ok ? static_cast<StrPair*>(r.c.regloc(g, list, sizeof(StrPair) * (static_cast<size_t>(n) + 1)))
                 : nullptr;
    if (!a) {
        if (e.key) r.c.gfree(g, e.key);
        if (e.value) r.c.gfree(g, e.value);
        return ok ? KV_CVT_NO_MEMORY : code;
    }
    list = a;
    a[n++] = e;
    return 0;
}

// The hooks, then the comments, in their order. An entry without a key is left out: only a
// failed copy makes one, and no macro can reach it by key.
void writePairs(std::string& out, const GFX* g) {
    const struct {
        const char* word;
        const StrPair* list;
        int32_t n;
    } lists[] = {{"hook", g->hooks, g->nhooks}, {"comment", g->comments, g->ncomments}};
    for (const auto& l : lists)
        for (int i = 0; l.list && i < l.n; ++i) {
            if (!l.list[i].key) continue;
            out += l.word;
            for (const char* w : {l.list[i].key, l.list[i].value}) out += ' ', out += wordOf(w);
            out += "\n";
        }
}

bool sameMap(const Cmap& a, const Cmap& b) {
    if (a.count != b.count) return false;
    for (int i = 0; i < a.count; ++i) {
        const CmapEntry &x = a.entries[i], &y = b.entries[i];
        if (x.value != y.value || x.transparent != y.transparent || x.cyan != y.cyan ||
            x.magenta != y.magenta || x.yellow != y.yellow || x.black != y.black ||
            std::strcmp(x.name ? x.name : "", y.name ? y.name : ""))
            return false;
    }
    return true;
}

void writeColormap(std::string& out, int index, const Cmap& m) {
    out += "cmap";
    addNum(out, index);
    addNum(out, m.count);
    out += "\n";
    for (int i = 0; m.entries && i < m.count; ++i) {
        const CmapEntry& c = m.entries[i];
        char buf[96];
        std::snprintf(buf, sizeof buf, "color %u %u %u %u %u %u ", static_cast<unsigned>(c.value),
                      static_cast<unsigned>(c.transparent), c.cyan, c.magenta, c.yellow, c.black);
        out += buf;
        out += wordOf(c.name);
        out += "\n";
    }
}

// Map 0 is written only when it is not the map a new document starts with, so that a
// document of the short form stays as it was written.
void writeTables(std::string& out, const GFX* g) {
    Calls c;
    if (g->ncmaps > 0 && g->cmaps && bindCalls(c)) {
        auto* fresh = new GFX();
        fresh->pid = g->pid;
        c.colormapInit(fresh);
        const bool same = fresh->ncmaps > 0 && sameMap(fresh->cmaps[0], g->cmaps[0]);
        if (fresh->ncmaps > 0) c.freeCmap(fresh, &fresh->cmaps[0]);
        c.gfree(fresh, fresh->cmaps);
        delete fresh;
        if (!same) writeColormap(out, 0, g->cmaps[0]);
    }
    for (int i = 1; g->cmaps && i < g->ncmaps; ++i) writeColormap(out, i, g->cmaps[i]);
    for (int i = 0; g->links && i < g->nlinks; ++i) {
        const LinkInfo& l = g->links[i];
        out += "link";
        addNum(out, l.inset.docType);
        addNum(out, static_cast<int32_t>(l.inset.iflags));
        for (const char* w : {l.path, l.inset.name, l.inset.text}) out += ' ', out += wordOf(w);
        out += "\n";
    }
    for (int i = 0; g->embeds && i < g->nembeds; ++i) {
        const EmbedInfo& e = g->embeds[i];
        const int32_t n = e.data && e.length > 0 ? e.length : 0;
        out += "embed";
        addNum(out, e.reload), addNum(out, n), addNum(out, e.inset.docType);
        addNum(out, static_cast<int32_t>(e.inset.iflags));
        out += ' ';
        if (e.data) {
            out += '=';
            out += hexOf(e.data, n);
        } else {
            out += '-';
        }
        for (const char* w : {e.inset.name, e.inset.text}) out += ' ', out += wordOf(w);
        out += "\n";
    }
}

// ----------------------------------------------------------------------------------------
// Charts: the chart table, one "chart" block an entry, each line in a fixed order (see
// CONVERTER.md). A chart's drawing is built again from its record at the open, so the file keeps
// only its place (see writeChartDrawing); the build's own scratch (stack lists, tick spacing,
// stack totals) is not kept either, the next build makes it again.

enum {
    MAX_AXES = 255,
    MAX_GROUPS = 4096,
    MAX_LABELS = 100000,
    MAX_SHEET_SIDE = 65536,
    MAX_SHEET_CELLS = 1 << 20,
    CHART_ATTR_SETS = 13,
};

// The chart parts of the "attr" lines of a chart, in their order, and the sets they name.
const int kChartParts[CHART_ATTR_SETS] = {0, 1, 2, 3, 4, 5, 6, 21, 22, 23, 24, 25, 26};

Attr* chartAttr(BgChart* c, int k) {
    Attr* const sets[CHART_ATTR_SETS] = {
        &c->defaultAttr,    &c->minorXGridAttr,  &c->majorXGridAttr,  &c->minorYGridAttr, &c->majorYGridAttr,
        &c->minorZGridAttr, &c->majorZGridAttr,  &c->titleAttr,       &c->subtitleAttr,   &c->footerAttr,
        &c->legendBoxAttr,  &c->legendTitleAttr, &c->legendLabelsAttr};
    return sets[k];
}

// The integer words of a chart's "words" line, in record order; the counts of the blocks that
// follow are among them.
std::vector<int32_t*> chartWords(BgChart* c, int32_t* flags, int32_t* flags2, int32_t* hasSheet) {
    std::vector<int32_t*> w{flags,      flags2,          &c->baseLabelMarginX, &c->baseLabelMarginY,
                            &c->nXAxes, &c->builtNXAxes, &c->nYAxes,           &c->builtNYAxes,
                            &c->nZAxes, &c->builtNZAxes};
    for (int32_t* a : {c->frameRect, c->margins, c->layoutRect, c->bodyRect})
        for (int k = 0; k < 4; ++k) w.push_back(&a[k]);
    for (int32_t* p :
         {&c->bodyDepth, &c->pieStart, &c->titleOffsetX, &c->titleOffsetY, &c->subtitleOffsetX,
          &c->subtitleOffsetY, &c->footerOffsetX, &c->footerOffsetY, &c->nGroups, &c->nOldGroups})
        w.push_back(p);
    w.push_back(reinterpret_cast<int32_t*>(&c->legendFlags));
    for (int32_t* p : {&c->legendOffsetX, &c->legendOffsetY, &c->legendPerLine, &c->legendMarginTop,
                       &c->legendMarginBottom, &c->legendMarginLeft, &c->legendMarginRight,
                       &c->legendMarginRow, &c->legendMarginColumn, &c->threeD, &c->pitch, &c->yaw,
                       &c->depthPercent, &c->projection, &c->rightAngles})
        w.push_back(p);
    for (int k = 0; k < 6; ++k) w.push_back(&c->built3D[k]);
    for (int k = 0; k < 6; ++k) w.push_back(&c->viewBox[k]);
    for (int32_t* p : {&c->viewOffset[0], &c->viewOffset[1], &c->sheetOrientation, &c->sourceKind,
                       &c->sourceIndex, &c->savedShadow, hasSheet})
        w.push_back(p);
    return w;
}

// The ranges of the words that size or name something: counts, the depth percentage, the kind of
// data source; any other word is any 32-bit integer.
bool chartWordInRange(const BgChart* c, const int32_t* w, int32_t v, const int32_t* hasSheet) {
    if (w == &c->nXAxes || w == &c->nYAxes || w == &c->nZAxes) return v >= 0 && v <= MAX_AXES;
    if (w == &c->nGroups || w == &c->nOldGroups) return v >= 0 && v <= MAX_GROUPS;
    if (w == &c->depthPercent) return v >= 0 && v <= 100;
    if (w == &c->sourceKind) return v >= CHART_SOURCE_NONE && v <= CHART_SOURCE_EMBED;
    if (w == hasSheet) return v == 0 || v == 1;
    return true;
}

// A whole word that is a finite decimal number.
bool readReal(std::istringstream& in, double& v) {
    std::string w;
    if (!nextWord(in, w)) return false;
    errno = 0;
    char* end = nullptr;
    v = std::strtod(w.c_str(), &end);
    // An overflow reads as infinite and is refused; an underflow (ERANGE with a subnormal or 0,
    // as the writer's own subnormals give) reads as strtod gives it.
    const bool inRange = !errno || (errno == ERANGE && std::fabs(v) <= DBL_MIN);
    return end == w.c_str() + w.size() && !w.empty() && inRange && std::isfinite(v) &&
           w.find_first_of("xXpP") == std::string::npos;  // decimal only, no hexadecimal floats
}

// The shortest decimal text that reads back as the same double. The reader takes finite reals
// only, so a value that is not (a spreadsheet's pushed point, a fit with nothing to fit) is
// written as 0 rather than as a word that refuses the document.
void addReal(std::string& out, double v) {
    if (!std::isfinite(v)) v = 0;
    char buf[40];
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    out += ' ';
    out += buf;
}

void addWord(std::string& out, const char* s) {
    out += ' ';
    out += wordOf(s);
}

// The next line of a chart block, which must start with word; in then holds the rest of it.
bool chartLine(Reader& r, const char* word, std::istringstream& in) {
    startLine(r.at);
    if (r.at >= r.lines.size()) return false;
    in.clear();
    in.str(r.lines[r.at++]);
    std::string w;
    if (!nextWord(in, w)) return false;
    return w == word;
}

// A string word read into a fixed record field of size bytes (the terminator included).
bool readInlineString(std::istringstream& in, char* field, size_t size) {
    std::string w, bytes;
    if (!nextWord(in, w)) return false;
    if (w == "-") {
        field[0] = 0;
        return true;
    }
    if (w[0] != '=' || !bytesOf(w.substr(1), bytes) || bytes.size() >= size ||
        bytes.find('\0') != std::string::npos)
        return false;
    std::memcpy(field, bytes.data(), bytes.size());
    field[bytes.size()] = 0;
    return true;
}

// "attr PART M0 M1 W0 ... W53": one attribute set of a chart, part as expected.
bool readChartAttr(Reader& r, int part, Attr* a) {
    std::istringstream in;
    int32_t p = 0;
    std::vector<int32_t> v;
    if (!chartLine(r, "attr", in) || !readIntIn(in, p, part, part) || !readInts(in, v, 2 + AW_COUNT) ||
        !atLineEnd(in))
        return false;
    a->mask0 = static_cast<uint32_t>(v[0]);
    a->mask1 = static_cast<uint32_t>(v[1]);
    for (int k = 0; k < AW_COUNT; ++k) *attrWord(a, k) = v[2 + k];
    mapFonts(r, a);
    return true;
}

void writeChartAttr(std::string& out, int part, const Attr& a) {
    out += "attr";
    addNum(out, part);
    addNum(out, static_cast<int32_t>(a.mask0));
    addNum(out, static_cast<int32_t>(a.mask1));
    for (int k = 0; k < AW_COUNT; ++k) addNum(out, *attrWord(&a, k));
    out += "\n";
}

// "format DFE TRIM STYLE AUX UNITS RADIX THOUSANDS DECIMAL PREFIX SUFFIX AM PM TRUE FALSE".
bool readFormat(Reader& r, BgNumberFormat& f, int& code) {
    std::istringstream in;
    code = KV_CVT_BAD_TEXT;
    int32_t thousands = 0, decimal = 0;
    if (!chartLine(r, "format", in) || !readInt(in, f.DISPLAY_FORMAT_ERRORS) || !readInt(in, f.TRIM_STRING) ||
        !readInt(in, f.STYLE) || !readInt(in, f.AUX_STYLE_INFO) || !readInt(in, f.UNITS) ||
        !readInt(in, f.RADIX_PLACES) || !readIntIn(in, thousands, 0, 255) || !readIntIn(in, decimal, 0, 255))
        return false;
    f.THOUSANDS_SEPERATOR = static_cast<char>(thousands);
    f.DECIMAL_SEPERATOR = static_cast<char>(decimal);
    for (char** s : {&f.PREFIX, &f.SUFFIX, &f.AM_STR, &f.PM_STR, &f.TRUE_STR, &f.FALSE_STR})
        if (!readStringWord(r, in, *s, code)) return false;
    code = KV_CVT_BAD_TEXT;
    return atLineEnd(in);
}

void writeFormat(std::string& out, const BgNumberFormat& f) {
    out += "format";
    for (int32_t v :
         {f.DISPLAY_FORMAT_ERRORS, f.TRIM_STRING, f.STYLE, f.AUX_STYLE_INFO, f.UNITS, f.RADIX_PLACES})
        addNum(out, v);
    addNum(out, static_cast<unsigned char>(f.THOUSANDS_SEPERATOR));
    addNum(out, static_cast<unsigned char>(f.DECIMAL_SEPERATOR));
    for (const char* s : {f.PREFIX, f.SUFFIX, f.AM_STR, f.PM_STR, f.TRUE_STR, f.FALSE_STR}) addWord(out, s);
    out += "\n";
}

// A zeroed array of n records in a new block; n 0 is no block.
template <class T>
bool zeroedArray(Reader& r, T*& out, int32_t n) {
    out = nullptr;
    if (n <= 0) return true;
    out = static_cast<T*>(r.c.gloc(r.gfx, sizeof(T) * static_cast<size_t>(n)));
    if (out) std::memset(static_cast<void*>(out), 0, sizeof(T) * static_cast<size_t>(n));
    return out != nullptr;
}

// "axis DIR FLAGS BARGAP BAROVERLAP LXM LYM TIKM VALUE MAJSIZE NMAJOR MINSIZE NMINOR FILTER
// SHOWN PERIOD MIN MAX BASE TITLE NLABELS", its format, its four sets and its labels.
bool readAxis(Reader& r, int dir, BgAxis& a, int& code) {
    std::istringstream in;
    code = KV_CVT_BAD_TEXT;
    int32_t d = 0, flags = 0, n = 0;
    if (!chartLine(r, "axis", in) || !readIntIn(in, d, dir, dir) || !readInt(in, flags) ||
        !readReal(in, a.BAR_MARGIN) || !readReal(in, a.BAR_OVERLAP) || !readInt(in, a.LABEL_X_MARGIN) ||
        !readInt(in, a.LABEL_Y_MARGIN) || !readInt(in, a.TIK_MARGIN) || !readReal(in, a.VALUE) ||
        !readInt(in, a.MAJOR_TIK_SIZE) || !readInt(in, a.nMajor) || !readInt(in, a.MINOR_TIK_SIZE) ||
        !readInt(in, a.nMinor) || !readInt(in, a.TIK_FILTER) || !readInt(in, a.customShown) ||
        !readInt(in, a.customPeriod) || !readReal(in, a.MIN_VALUE) || !readReal(in, a.MAX_VALUE) ||
        !readReal(in, a.BAS_VALUE) || !readStringWord(r, in, a.LABEL, code))
        return false;
    code = KV_CVT_BAD_TEXT;
    if (!readIntIn(in, n, 0, MAX_LABELS) || !atLineEnd(in)) return false;
    a.flags = static_cast<uint32_t>(flags);
    if (!readFormat(r, a.TIK_FORMAT, code)) return false;
    code = KV_CVT_BAD_TEXT;
    Attr* const sets[] = {&a.lineAttr, &a.tikAttr, &a.labelAttr, &a.tikLabelAttr};
    for (int k = 0; k < 4; ++k)
        if (!readChartAttr(r, 7 + 4 * dir + k, sets[k])) return false;
    code = KV_CVT_NO_MEMORY;
    if (!zeroedArray(r, a.TIK_LABELS, n) || !zeroedArray(r, a.TIK_FLAGS, n)) return false;
    a.nLabels = n;
    for (int i = 0; i < n; ++i) {
        code = KV_CVT_BAD_TEXT;
        if (!chartLine(r, "label", in) || !readInt(in, a.TIK_FLAGS[i]) ||
            !readStringWord(r, in, a.TIK_LABELS[i], code))
            return false;
        code = KV_CVT_BAD_TEXT;
        if (!atLineEnd(in)) return false;
    }
    return true;
}

void writeAxis(std::string& out, int dir, const BgAxis& a) {
    out += "axis";
    addNum(out, dir);
    addNum(out, static_cast<int32_t>(a.flags));
    addReal(out, a.BAR_MARGIN), addReal(out, a.BAR_OVERLAP);
    for (int32_t v : {a.LABEL_X_MARGIN, a.LABEL_Y_MARGIN, a.TIK_MARGIN}) addNum(out, v);
    addReal(out, a.VALUE);
    for (int32_t v : {a.MAJOR_TIK_SIZE, a.nMajor, a.MINOR_TIK_SIZE, a.nMinor, a.TIK_FILTER, a.customShown,
                      a.customPeriod})
        addNum(out, v);
    addReal(out, a.MIN_VALUE), addReal(out, a.MAX_VALUE), addReal(out, a.BAS_VALUE);
    addWord(out, a.LABEL);
    const int32_t n = a.TIK_LABELS || a.TIK_FLAGS ? std::max(0, a.nLabels) : 0;
    addNum(out, n);
    out += "\n";
    writeFormat(out, a.TIK_FORMAT);
    const Attr* const sets[] = {&a.lineAttr, &a.tikAttr, &a.labelAttr, &a.tikLabelAttr};
    for (int k = 0; k < 4; ++k) writeChartAttr(out, 7 + 4 * dir + k, *sets[k]);
    for (int i = 0; i < n; ++i) {
        out += "label";
        addNum(out, a.TIK_FLAGS ? a.TIK_FLAGS[i] : 0);
        addWord(out, a.TIK_LABELS ? a.TIK_LABELS[i] : nullptr);
        out += "\n";
    }
}

// "datum FLAGS LXO LYO NX NY NZ X1 .. X5 Y1 .. Y5 Z1 .. Z5 LABEL".
bool readDatum(Reader& r, BgDatum& d, int& code) {
    std::istringstream in;
    code = KV_CVT_BAD_TEXT;
    int32_t flags = 0;
    if (!chartLine(r, "datum", in) || !readInt(in, flags) || !readInt(in, d.LABEL_X_OFFSET) ||
        !readInt(in, d.LABEL_Y_OFFSET) || !readIntIn(in, d.nX, 0, BG_MAX_VALUES) ||
        !readIntIn(in, d.nY, 0, BG_MAX_VALUES) || !readIntIn(in, d.nZ, 0, BG_MAX_VALUES))
        return false;
    d.flags = static_cast<uint32_t>(flags);
    for (double* values : {d.X, d.Y, d.Z})
        for (int k = 0; k < BG_MAX_VALUES; ++k)
            if (!readReal(in, values[k])) return false;
    if (!readStringWord(r, in, d.LABEL_STRING, code)) return false;
    code = KV_CVT_BAD_TEXT;
    return atLineEnd(in);
}

void writeDatum(std::string& out, const BgDatum& d) {
    out += "datum";
    for (int32_t v : {static_cast<int32_t>(d.flags), d.LABEL_X_OFFSET, d.LABEL_Y_OFFSET, d.nX, d.nY, d.nZ})
        addNum(out, v);
    for (const double* values : {d.X, d.Y, d.Z})
        for (int k = 0; k < BG_MAX_VALUES; ++k) addReal(out, values[k]);
    addWord(out, d.LABEL_STRING);
    out += "\n";
}

// An axis index of a series: one of the chart's axes in that direction (0 when it has none yet:
// the build makes the first).
bool axisIndexIn(int32_t v, int32_t axes) {
    return v >= 0 && v < std::max(axes, 1);
}

// "group FLAGS BUILT LXO LYO XAXIS YAXIS ZAXIS STACK BUFFERS WATCH CUSTOM LEGEND NAME NDATA",
// its format, its data and label sets, its trend line and its data.
bool readGroup(Reader& r, const BgChart& c, BgGroup& g, int& code) {
    std::istringstream in;
    code = KV_CVT_BAD_TEXT;
    int32_t flags = 0, n = 0;
    if (!chartLine(r, "group", in) || !readInt(in, flags) || !readInt(in, g.builtIndex) ||
        !readInt(in, g.LABEL_X_OFFSET) || !readInt(in, g.LABEL_Y_OFFSET) || !readInt(in, g.X_AXIS) ||
        !axisIndexIn(g.X_AXIS, c.nXAxes) || !readInt(in, g.Y_AXIS) || !axisIndexIn(g.Y_AXIS, c.nYAxes) ||
        !readInt(in, g.Z_AXIS) || !axisIndexIn(g.Z_AXIS, c.nZAxes) || !readInt(in, g.STACK_ID) ||
        !readInt(in, g.NUM_BUFFERS) || !readInt(in, g.ENABLE_WATCH) ||
        !readStringWord(r, in, g.CUSTOM_PART_NAME, code) || !readStringWord(r, in, g.LEGEND_STRING, code))
        return false;
    code = KV_CVT_BAD_TEXT;
    if (!readInlineString(in, g.name, sizeof g.name) || !readIntIn(in, n, 0, MAX_POINTS) || !atLineEnd(in))
        return false;
    g.flags = static_cast<uint32_t>(flags);
    if (!readFormat(r, g.LABEL_FORMAT, code)) return false;
    code = KV_CVT_BAD_TEXT;
    if (!readChartAttr(r, 19, &g.dataAttr) || !readChartAttr(r, 20, &g.labelAttr)) return false;
    BgTrendFormat& t = g.TREND;
    if (!chartLine(r, "trend", in) || !readInt(in, t.TYPE) || !readInt(in, t.T_ORDER) ||
        !readIntIn(in, t.nCorrelations, 0, BG_MAX_CORRELATIONS) || !readReal(in, t.R_SQUARED))
        return false;
    for (double& v : t.CORRELATIONS)
        if (!readReal(in, v)) return false;
    if (!atLineEnd(in)) return false;
    code = KV_CVT_NO_MEMORY;
    if (!zeroedArray(r, g.DATA, n)) return false;
    g.nData = n;
    for (int i = 0; i < n; ++i)
        if (!readDatum(r, g.DATA[i], code)) return false;
    return true;
}

void writeGroup(std::string& out, const BgGroup& g) {
    out += "group";
    for (int32_t v : {static_cast<int32_t>(g.flags), g.builtIndex, g.LABEL_X_OFFSET, g.LABEL_Y_OFFSET,
                      g.X_AXIS, g.Y_AXIS, g.Z_AXIS, g.STACK_ID, g.NUM_BUFFERS, g.ENABLE_WATCH})
        addNum(out, v);
    addWord(out, g.CUSTOM_PART_NAME);
    addWord(out, g.LEGEND_STRING);
    addWord(out, g.name);
    const int32_t n = g.DATA ? std::max(0, g.nData) : 0;
    addNum(out, n);
    out += "\n";
    writeFormat(out, g.LABEL_FORMAT);
    writeChartAttr(out, 19, g.dataAttr);
    writeChartAttr(out, 20, g.labelAttr);
    out += "trend";
    addNum(out, g.TREND.TYPE), addNum(out, g.TREND.T_ORDER), addNum(out, g.TREND.nCorrelations);
    addReal(out, g.TREND.R_SQUARED);
    for (double v : g.TREND.CORRELATIONS) addReal(out, v);
    out += "\n";
    for (int i = 0; i < n; ++i) writeDatum(out, g.DATA[i]);
}

// "strings N S1 ... SN": an array of N string words (none when N is 0).
bool readStrings(Reader& r, const char* word, char**& out, int32_t n, int& code) {
    std::istringstream in;
    code = KV_CVT_BAD_TEXT;
    int32_t count = 0;
    if (!chartLine(r, word, in) || !readIntIn(in, count, n, n)) return false;
    code = KV_CVT_NO_MEMORY;
    if (!zeroedArray(r, out, n)) return false;
    for (int i = 0; i < n; ++i)
        if (!readStringWord(r, in, out[i], code)) return false;
    code = KV_CVT_BAD_TEXT;
    return atLineEnd(in);
}

void writeStrings(std::string& out, const char* word, char* const* s, int32_t n) {
    out += word;
    addNum(out, n);
    for (int i = 0; i < n; ++i) addWord(out, s ? s[i] : nullptr);
    out += "\n";
}

// "element KIND TEXT COUNT CHILDREN" and, when CHILDREN is 1, its COUNT children (each an
// "element" line or "none"), depth first. A leaf keeps its count without children.
bool readElement(Reader& r, BgElement& e, int depth, int& code) {
    std::istringstream in;
    code = KV_CVT_BAD_TEXT;
    int32_t n = 0, children = 0;
    if (depth > MAX_DEPTH) {
        startLine(r.at);
        g_why = "things nest deeper than 64 groups";
        return false;
    }
    if (!chartLine(r, "element", in) || !readInt(in, e.kind) || !readStringWord(r, in, e.string, code))
        return false;
    code = KV_CVT_BAD_TEXT;
    if (!readIntIn(in, n, 0, MAX_CHILDREN) || !readIntIn(in, children, 0, 1) || !atLineEnd(in)) return false;
    code = KV_CVT_NO_MEMORY;
    if (children && !zeroedArray(r, e.children, n)) return false;
    e.count = n;
    for (int i = 0; children && i < n; ++i) {
        if (r.at < r.lines.size() && r.lines[r.at] == "none") {
            ++r.at;
            continue;
        }
        code = KV_CVT_NO_MEMORY;
        if (!zeroedArray(r, e.children[i], 1)) return false;
        if (!readElement(r, *e.children[i], depth + 1, code)) return false;
    }
    return true;
}

void writeElement(std::string& out, const BgElement* e) {
    if (!e) {
        out += "none\n";
        return;
    }
    const int32_t n = std::clamp(e->count, 0, int32_t{MAX_CHILDREN});
    out += "element";
    addNum(out, e->kind);
    addWord(out, e->string);
    addNum(out, n);
    addNum(out, e->children ? 1 : 0);
    out += "\n";
    for (int i = 0; e->children && i < n; ++i) writeElement(out, e->children[i]);
}

// "sheet COLUMNS ROWS WIDTHS RANGES", then "widths", the two "headings" lines, a "row" line a
// row (a cell a word: "-" none, "." empty, a string word, or a number) and the ranges ("range
// NAME" and its element tree).
bool readSheet(Reader& r, BgChart& c, int& code) {
    std::istringstream in;
    code = KV_CVT_BAD_TEXT;
    int32_t cols = 0, rows = 0, nWidths = 0, nParts = 0;
    if (!chartLine(r, "sheet", in) || !readIntIn(in, cols, 0, MAX_SHEET_SIDE) ||
        !readIntIn(in, rows, 0, MAX_SHEET_SIDE) || int64_t{cols} * rows > MAX_SHEET_CELLS ||
        !readIntIn(in, nWidths, 0, MAX_SHEET_SIDE) || !readIntIn(in, nParts, 0, MAX_GROUPS) || !atLineEnd(in))
        return false;
    code = KV_CVT_NO_MEMORY;
    if (!zeroedArray(r, c.sheet, 1)) return false;
    BgSheet& s = *c.sheet;
    // Counts are set as their blocks are made, so that a refused sheet frees what it holds.
    if (!zeroedArray(r, s.widths, nWidths)) return false;
    s.nWidths = nWidths;
    code = KV_CVT_BAD_TEXT;
    std::vector<int32_t> v;
    int32_t count = 0;
    if (!chartLine(r, "widths", in) || !readIntIn(in, count, nWidths, nWidths) || !readInts(in, v, nWidths) ||
        !atLineEnd(in))
        return false;
    for (int i = 0; i < nWidths; ++i) s.widths[i] = v[i];
    const bool byColumns = c.sheetOrientation == 1;
    s.nColumns = cols;
    s.nRows = rows;
    if (!readStrings(r, "headings", s.firstHeadings, byColumns ? cols : rows, code) ||
        !readStrings(r, "headings", s.secondHeadings, byColumns ? rows : cols, code))
        return false;
    code = KV_CVT_NO_MEMORY;
    if (!zeroedArray(r, s.cells, rows)) return false;
    for (int i = 0; i < rows; ++i) {
        code = KV_CVT_BAD_TEXT;
        if (!chartLine(r, "row", in)) return false;
        code = KV_CVT_NO_MEMORY;
        if (!zeroedArray(r, s.cells[i], cols)) return false;
        for (int k = 0; k < cols; ++k) {
            code = KV_CVT_BAD_TEXT;
            std::string w;
            if (!nextWord(in, w)) return false;
            if (w == "-") continue;
            code = KV_CVT_NO_MEMORY;
            if (!zeroedArray(r, s.cells[i][k], 1)) return false;
            BgCell& cell = *s.cells[i][k];
            code = KV_CVT_BAD_TEXT;
            if (w == ".") {
                cell.kind = CELL_EMPTY;
            } else if (w[0] == '=') {  // "-" alone is no cell; "-2.5" a number
                std::istringstream one(w);
                cell.kind = CELL_TEXT;
                cell.text = nullptr;
                if (!readStringWord(r, one, cell.text, code) || !cell.text) return false;
            } else {
                std::istringstream one(w);
                cell.kind = CELL_NUMBER;
                if (!readReal(one, cell.number)) return false;
            }
        }
        code = KV_CVT_BAD_TEXT;
        if (!atLineEnd(in)) return false;
    }
    code = KV_CVT_NO_MEMORY;
    if (!zeroedArray(r, s.parts, nParts)) return false;
    s.nParts = nParts;
    for (int i = 0; i < nParts; ++i) {
        code = KV_CVT_NO_MEMORY;
        if (!zeroedArray(r, s.parts[i], 1)) return false;
        code = KV_CVT_BAD_TEXT;
        if (!chartLine(r, "range", in) || !readStringWord(r, in, s.parts[i]->name, code)) return false;
        code = KV_CVT_BAD_TEXT;
        if (!atLineEnd(in) || !readElement(r, s.parts[i]->element, 0, code)) return false;
    }
    return true;
}

void writeSheet(std::string& out, const BgChart& c) {
    const BgSheet& s = *c.sheet;
    const int32_t cols = std::max(0, s.nColumns), rows = std::max(0, s.nRows);
    const int32_t nWidths = s.widths ? std::max(0, s.nWidths) : 0,
                  nParts = s.parts ? std::max(0, s.nParts) : 0;
    out += "sheet";
    addNum(out, cols), addNum(out, rows), addNum(out, nWidths), addNum(out, nParts);
    out += "\nwidths";
    addNum(out, nWidths);
    for (int i = 0; i < nWidths; ++i) addNum(out, s.widths[i]);
    out += "\n";
    const bool byColumns = c.sheetOrientation == 1;
    writeStrings(out, "headings", s.firstHeadings, byColumns ? cols : rows);
    writeStrings(out, "headings", s.secondHeadings, byColumns ? rows : cols);
    for (int i = 0; i < rows; ++i) {
        out += "row";
        for (int k = 0; k < cols; ++k) {
            const BgCell* cell = s.cells && s.cells[i] ? s.cells[i][k] : nullptr;
            if (!cell) {
                out += " -";
            } else if (cell->kind == CELL_TEXT) {
                addWord(out, cell->text ? cell->text : "");
            } else if (cell->kind == CELL_NUMBER && std::isfinite(cell->number)) {
                addReal(out, cell->number);
            } else {
                out += " .";
            }
        }
        out += "\n";
    }
    for (int i = 0; i < nParts; ++i) {
        const BgPart* p = s.parts[i];
        out += "range";
        addWord(out, p ? p->name : nullptr);
        out += "\n";
        writeElement(out, p ? &p->element : nullptr);
    }
}

// One "chart" block, appended to the chart table; the entry stays in the table whatever the
// outcome, each of its counts set only once its array is there, so that a refused document frees
// all it holds with the table.
int readChart(Reader& r, std::istringstream& first) {
    GFX* g = r.gfx;
    if (g->ncharts < 0 || g->ncharts >= MAX_GROUPS) return KV_CVT_BAD_TEXT;
    auto* table = static_cast<BgChart*>(r.c.regloc(g, g->charts, sizeof(BgChart) * (g->ncharts + 1)));
    if (!table) return KV_CVT_NO_MEMORY;
    g->charts = table;
    BgChart& c = table[g->ncharts++];
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    if (!readInlineString(first, c.name, sizeof c.name) || !atLineEnd(first)) return KV_CVT_BAD_TEXT;

    std::istringstream in;
    int32_t flags = 0, flags2 = 0, hasSheet = 0;
    BgChart counts{};
    const std::vector<int32_t*> words = chartWords(&counts, &flags, &flags2, &hasSheet);
    if (!chartLine(r, "words", in)) return KV_CVT_BAD_TEXT;
    for (int32_t* w : words)
        if (!readInt(in, *w) || !chartWordInRange(&counts, w, *w, &hasSheet)) return KV_CVT_BAD_TEXT;
    if (!atLineEnd(in)) return KV_CVT_BAD_TEXT;
    // The words go into the record but for the counts, which its arrays set as they are made.
    const int32_t nAxes[3] = {counts.nXAxes, counts.nYAxes, counts.nZAxes};
    const int32_t nGroups = counts.nGroups, nOld = counts.nOldGroups;
    counts.nXAxes = counts.nYAxes = counts.nZAxes = counts.nGroups = counts.nOldGroups = 0;
    {
        const std::vector<int32_t*> from = chartWords(&counts, &flags, &flags2, &hasSheet);
        int32_t f = 0, f2 = 0, sh = 0;
        const std::vector<int32_t*> to = chartWords(&c, &f, &f2, &sh);
        for (size_t k = 0; k < from.size(); ++k) *to[k] = *from[k];
    }
    // A chart read is built again before it is shown: its drawing in the file is the last one.
    c.flags = static_cast<uint32_t>(flags);
    c.flags2 = static_cast<uint32_t>(flags2) | CHART2_NEEDS_REBUILD;
    if (!chartLine(r, "reals", in) || !readReal(in, c.barMargin) || !readReal(in, c.barOverlap) ||
        !readReal(in, c.viewScale[0]) || !readReal(in, c.viewScale[1]) || !atLineEnd(in))
        return KV_CVT_BAD_TEXT;
    for (int k = 0; k < CHART_ATTR_SETS; ++k)
        if (!readChartAttr(r, kChartParts[k], chartAttr(&c, k))) return KV_CVT_BAD_TEXT;
    int code = KV_CVT_BAD_TEXT;
    if (!chartLine(r, "texts", in)) return KV_CVT_BAD_TEXT;
    for (char** s : {&c.title, &c.subtitle, &c.footer, &c.legendTitle})
        if (!readStringWord(r, in, *s, code)) return code;
    if (!atLineEnd(in)) return KV_CVT_BAD_TEXT;

    BgAxis** axes[3] = {&c.xAxes, &c.yAxes, &c.zAxes};
    int32_t* axisCounts[3] = {&c.nXAxes, &c.nYAxes, &c.nZAxes};
    for (int dir = 0; dir < 3; ++dir) {
        if (!zeroedArray(r, *axes[dir], nAxes[dir])) return KV_CVT_NO_MEMORY;
        *axisCounts[dir] = nAxes[dir];
        for (int i = 0; i < nAxes[dir]; ++i)
            if (!readAxis(r, dir, (*axes[dir])[i], code)) return code;
    }
    if (!zeroedArray(r, c.groups, nGroups)) return KV_CVT_NO_MEMORY;
    c.nGroups = nGroups;
    for (int i = 0; i < nGroups; ++i)
        if (!readGroup(r, c, c.groups[i], code)) return code;
    if (!zeroedArray(r, c.oldGroups, nOld)) return KV_CVT_NO_MEMORY;
    c.nOldGroups = nOld;
    for (int i = 0; i < nOld; ++i) {
        BgOldGroup& o = c.oldGroups[i];
        int32_t f = 0;
        if (!chartLine(r, "old", in) || !readInt(in, f) || !readIntIn(in, o.nData, 0, MAX_POINTS) ||
            !readIntIn(in, o.type, 0, 31) || !readInt(in, o.stackId) ||
            !readIntIn(in, o.xAxis, 0, MAX_AXES) || !atLineEnd(in))
            return KV_CVT_BAD_TEXT;
        o.flags = static_cast<uint32_t>(f);
    }
    if (hasSheet && !readSheet(r, c, code)) return code;
    if (!chartLine(r, "end", in) || !atLineEnd(in)) return KV_CVT_BAD_TEXT;
    return 0;
}

void writeChart(std::string& out, const BgChart& chart) {
    auto& c = const_cast<BgChart&>(chart);  // the word list is shared with the reader; nothing is changed
    out += "chart";
    addWord(out, c.name);
    out += "\nwords";
    // The rebuild mark belongs to this session: a chart read is always built again.
    int32_t flags = static_cast<int32_t>(c.flags),
            flags2 = static_cast<int32_t>(c.flags2 & ~CHART2_NEEDS_REBUILD);
    int32_t hasSheet = c.sheet ? 1 : 0;
    BgChart counts = c;
    counts.nXAxes = c.xAxes ? std::clamp(c.nXAxes, 0, int32_t{MAX_AXES}) : 0;
    counts.nYAxes = c.yAxes ? std::clamp(c.nYAxes, 0, int32_t{MAX_AXES}) : 0;
    counts.nZAxes = c.zAxes ? std::clamp(c.nZAxes, 0, int32_t{MAX_AXES}) : 0;
    counts.nGroups = c.groups ? std::clamp(c.nGroups, 0, int32_t{MAX_GROUPS}) : 0;
    counts.nOldGroups = c.oldGroups ? std::clamp(c.nOldGroups, 0, int32_t{MAX_GROUPS}) : 0;
    counts.depthPercent = std::clamp(c.depthPercent, 0, 100);
    if (counts.sourceKind < CHART_SOURCE_NONE || counts.sourceKind > CHART_SOURCE_EMBED)
        counts.sourceKind = CHART_SOURCE_NONE;
    for (int32_t* w : chartWords(&counts, &flags, &flags2, &hasSheet)) addNum(out, *w);
    out += "\nreals";
    addReal(out, std::isfinite(c.barMargin) ? c.barMargin : 0),
        addReal(out, std::isfinite(c.barOverlap) ? c.barOverlap : 0);
    for (double v : c.viewScale) addReal(out, std::isfinite(v) ? v : 0);
    out += "\n";
    for (int k = 0; k < CHART_ATTR_SETS; ++k) writeChartAttr(out, kChartParts[k], *chartAttr(&c, k));
    out += "texts";
    for (const char* s : {c.title, c.subtitle, c.footer, c.legendTitle}) addWord(out, s);
    out += "\n";
    const BgAxis* axes[3] = {c.xAxes, c.yAxes, c.zAxes};
    const int32_t nAxes[3] = {counts.nXAxes, counts.nYAxes, counts.nZAxes};
    for (int dir = 0; dir < 3; ++dir)
        for (int i = 0; i < nAxes[dir]; ++i) writeAxis(out, dir, axes[dir][i]);
    for (int i = 0; i < counts.nGroups; ++i) writeGroup(out, c.groups[i]);
    for (int i = 0; i < counts.nOldGroups; ++i) {
        const BgOldGroup& o = c.oldGroups[i];
        out += "old";
        for (int32_t v : {static_cast<int32_t>(o.flags), o.nData, o.type, o.stackId, o.xAxis}) addNum(out, v);
        out += "\n";
    }
    if (c.sheet) writeSheet(out, c);
    out += "end\n";
}

// After the read: each chart knows its drawing, found as the library finds it (a top-level thing
// of a page with its number, or the content of a chart placeholder with it).
void linkChartDrawings(GFX* g) {
    for (int i = 0; g->charts && i < g->ncharts; ++i) {
        BgChart& c = g->charts[i];
        c.thing = nullptr;
        for (int p = 0; !c.thing && g->pages && p < g->pageCount; ++p) {
            const auto* d = static_cast<const GroupData*>(g->pages[p].root.data);
            for (int k = 0; d && d->items && k < d->nitems && !c.thing; ++k) {
                thing* t = d->items[k];
                if (!t) continue;
                if (t->type == PLACEHOLDER) {
                    const auto* ph = tData<PlaceholderData>(t);
                    if (ph && ph->kind == 4 && ph->pref == i + 1) c.thing = ph->content;
                } else if (t->chart == i + 1) {
                    c.thing = t;
                }
            }
        }
    }
}

int readBody(Reader& r) {
    startLine(0);
    if (!r.lines.empty()) g_word = r.lines[0];
    if (r.lines.empty() || r.lines[0] != kHeader) return KV_CVT_BAD_TEXT;
    r.at = 1;
    GFX* g = r.gfx;
    kvs::startPresentationRead();
    r.c.colormapInit(g);  // the document map, before anything refers to its colours
    newThingAttributes(g);
    const Attr base = g->newAttr;
    int code = 0;
    bool ended = false;
    while (r.at < r.lines.size()) {
        startLine(r.at);
        const std::string& l = r.lines[r.at];
        if (l.empty() || l[0] == '#') {
            ++r.at;
            continue;
        }
        if (l == kTrailer) {
            ended = true;
            break;
        }
        if (l == "page") {
            ++r.at;
            if (!selectPage(r, ++r.page)) return KV_CVT_NO_MEMORY;
            continue;
        }
        if (l.compare(0, 5, "fill ") == 0) {
            if (!readFill(g, l)) return KV_CVT_BAD_TEXT;
            ++r.at;
            continue;
        }
        if (l.compare(0, 6, "paper ") == 0) {
            if (!readPaper(g, l)) return KV_CVT_BAD_TEXT;
            ++r.at;
            continue;
        }
        if (l.compare(0, 7, "window ") == 0) {
            if (!readWindow(g, l)) return KV_CVT_BAD_TEXT;
            ++r.at;
            continue;
        }
        if (l.compare(0, 5, "cmap ") == 0 || l.compare(0, 5, "link ") == 0 ||
            l.compare(0, 6, "embed ") == 0) {
            std::istringstream in(r.lines[r.at++]);
            std::string word;
            nextWord(in, word);
            code = word == "cmap" ? readColormap(r, in) : word == "link" ? readLink(r, in) : readEmbed(r, in);
            if (code) return code;
            continue;
        }
        if (l.compare(0, 5, "font ") == 0) {
            std::istringstream in(r.lines[r.at++]);
            std::string word;
            nextWord(in, word);
            code = readFont(r, in);
            if (code) return code;
            continue;
        }
        if (l.compare(0, 8, "comment ") == 0 || l.compare(0, 5, "hook ") == 0) {
            std::istringstream in(r.lines[r.at++]);
            std::string word;
            nextWord(in, word);
            code = readPair(r, in, word == "hook");
            if (code) return code;
            continue;
        }
        if (l.compare(0, 6, "chart ") == 0) {
            std::istringstream in(r.lines[r.at++]);
            std::string word;
            nextWord(in, word);
            code = readChart(r, in);
            if (code) return code;
            continue;
        }
        if (l.compare(0, 5, "part ") == 0) {
            std::string name;
            if (!hostText(l.substr(5), name) || name.empty() || name.size() > 255) {
                if (g_why.empty()) g_word = l.substr(5);
                return KV_CVT_BAD_TEXT;
            }
            ++r.at;
            thing* t = readThing(r, 0, code);
            if (!t) return code;
            r.c.calcExtents(g, t);
            if (!addPart(r, name, t)) {
                r.c.disposeThing(g, t, 1);
                return KV_CVT_NO_MEMORY;
            }
            continue;
        }
        if (kvs::isPresentationLine(l)) {
            if (l != "master" && r.page < 0 && !selectPage(r, ++r.page)) return KV_CVT_NO_MEMORY;
            code = kvs::readPresentationLine(g, l, r.page);
            if (code) return code;
            ++r.at;
            continue;
        }
        if (r.page < 0 && !selectPage(r, ++r.page)) return KV_CVT_NO_MEMORY;
        thing* t = readThing(r, 0, code);
        if (!t) return code;
        r.c.tAddToPaintList(g, t, -1, 1);
    }
    if (!ended) {
        startLine(r.lines.size());
        return KV_CVT_BAD_TEXT;
    }
    // New things after the read take the document's base attributes with the last fill.
    const Attr last = g->newAttr;
    g->newAttr = base;
    g->newAttr.fillStyle = last.fillStyle, g->newAttr.fillIndex = last.fillIndex;
    g->newAttr.fillFg = last.fillFg, g->newAttr.fillBg = last.fillBg;
    for (int i = 0; i < g->pageCount; ++i) r.c.calcExtents(g, &g->pages[i].root);
    linkChartDrawings(g);
    if (g->pageCount > 0) {
        if (g_startPage >= 0) g->curPage = g_startPage;
        if (g->curPage < 0 || g->curPage >= g->pageCount) g->curPage = 0;
        if (g_startPage >= 0) g->nextPage = g->curPage + 1 < g->pageCount ? g->curPage + 1 : 0;
        g->rootGroup = &g->pages[g->curPage].root;
    }
    return 0;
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
}

// ----------------------------------------------------------------------------------------
// Writing.

// A plain rectangle has no shape words; a shaped one its number and its adjust values up to
// the last one that is not 0.
void writeShapeWords(std::string& out, const RectData* d) {
    if (!d) return;
    int last = ADJUST_WORDS;
    while (last > 0 && d->adjust[last - 1] == 0) --last;
    if (d->shape == 0 && last == 0) return;
    out += " shape " + std::to_string(d->shape);
    for (int i = 0; i < last; ++i) addNum(out, d->adjust[i]);
}

// Before a thing whose attributes differ from those the lines so far give: the "fill" line
// when only a fill the form keeps differs, else the "attrs" line of the whole set.
void writeAttrs(std::string& out, Attr& cur, const thing* t) {
    if (std::memcmp(&t->attr, &cur, sizeof cur) == 0) return;
    Attr withFill = cur;
    withFill.fillStyle = t->attr.fillStyle, withFill.fillIndex = t->attr.fillIndex;
    withFill.fillFg = t->attr.fillFg, withFill.fillBg = t->attr.fillBg;
    const Fill f{t->attr.fillStyle, t->attr.fillIndex, t->attr.fillFg, t->attr.fillBg};
    if (std::memcmp(&t->attr, &withFill, sizeof cur) == 0 && (f == kNewFill || f.style == TINT_STYLE)) {
        if (f == kNewFill) {
            out += "fill none\n";
        } else {
            out += "fill";
            addNum(out, f.index), addNum(out, f.fg), addNum(out, f.bg);
            out += "\n";
        }
    } else {
        writeAttrsLine(out, t->attr);
    }
    cur = t->attr;
}

// The document being written, for the charts its things draw.
const GFX* g_writing = nullptr;

// A chart's current drawing is written as its empty group: it keeps the drawing's place (page,
// order, placeholder) and frame, and the open builds the drawing there again from the record.
bool writeChartDrawing(std::string& out, Attr& cur, const thing* t) {
    const GFX* g = g_writing;
    if (!g || !t || t->type != GROUP || !t->data || t->chart <= 0 || t->chart > g->ncharts || !g->charts ||
        g->charts[t->chart - 1].thing != t)
        return false;
    thing stub = *t;
    GroupData d = *static_cast<const GroupData*>(t->data);
    d.nitems = 0;
    d.items = nullptr;
    stub.data = &d;
    stub.id = 0;  // the build gives the drawing its own
    writeAttrs(out, cur, &stub);
    writeBlock(out, cur, &stub);
    return true;
}

void writeThing(std::string& out, Attr& cur, const thing* t) {
    if (!t || writeChartDrawing(out, cur, t)) return;
    writeAttrs(out, cur, t);
    if (!plainThing(t)) {
        writeBlock(out, cur, t);
        return;
    }
    const Path* p = t->npaths > 0 ? t->paths : nullptr;
    char buf[128];
    auto pt = [&](int k) { return p && k < p->npts ? p->pts[k] : GPoint{0, 0}; };
    switch (t->type) {
        case RECT:
        case ELL:
        case ELL2:
            std::snprintf(buf, sizeof buf, "%s %d %d %d %d %d", t->type == RECT ? "rect" : "ellipse", t->id,
                          pt(0).x, pt(0).y, pt(2).x, pt(2).y);
            out += buf;
            if (t->type == RECT) writeShapeWords(out, static_cast<const RectData*>(t->data));
            out += "\n";
            break;
        case LINE:
            std::snprintf(buf, sizeof buf, "line %d %d %d %d %d\n", t->id, pt(0).x, pt(0).y, pt(1).x,
                          pt(1).y);
            out += buf;
            break;
        case POLY:
            if (!p || p->npts < 2) break;
            out += "poly";
            addNum(out, t->id);
            addNum(out, p->npts);
            for (int k = 0; k < p->npts; ++k) addNum(out, p->pts[k].x), addNum(out, p->pts[k].y);
            out += "\n";
            break;
        case GROUP: {
            const auto* d = static_cast<const GroupData*>(t->data);
            int n = 0;
            for (int i = 0; d && i < d->nitems; ++i)
                if (d->items[i]) ++n;
            out += "group";
            addNum(out, t->id);
            addNum(out, n);
            out += "\n";
            for (int i = 0; d && i < d->nitems; ++i) writeThing(out, cur, d->items[i]);
            break;
        }
        default:
            break;
    }
}

std::string writeDoc(const GFX* g) {
    g_writing = g;
    struct Done {
        ~Done() { g_writing = nullptr; }
    } done;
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
    writeFonts(out, g);
    writeTables(out, g);
    writePairs(out, g);
    for (int i = 0; g->charts && i < g->ncharts; ++i) writeChart(out, g->charts[i]);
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

bool formTextToHost(const std::string& utf8, std::string& host) {
    return hostText(utf8, host);
}

void noteRefusedWord(const std::string& word, bool ended) {
    g_word = word;
    g_ended = ended;
}

std::string describeDocument(const void* p) {
    const auto* g = static_cast<const GFX*>(p);
    if (!g) return "no document\n";
    std::string out;
    for (int i = 0; g->pages && i < g->pageCount; ++i) {
        const thing& root = g->pages[i].root;
        const auto* d = static_cast<const GroupData*>(root.data);
        char buf[160];
        std::snprintf(buf, sizeof buf, "page %d: %d things, extent %d %d %d %d\n", i + 1, d ? d->nitems : 0,
                      root.extent.x0, root.extent.y0, root.extent.x1, root.extent.y1);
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
    DocInfo doc;
    std::memset(&doc, 0, sizeof doc);
    if (path.size() >= sizeof doc.path) {
        g_error = "cannot write " + path + ": " + std::strerror(ENAMETOOLONG);
        return KV_CVT_WRITE;
    }
    std::memcpy(doc.path, path.c_str(), path.size() + 1);
    doc.flags = DI_WRITE;
    doc.fileType = 11;
    return GCpellock(static_cast<GFX*>(const_cast<void*>(p)), &doc, 1, 0);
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
