// Stand-in converter between the graphics text form of CONVERTER.md and a graphics context.
// Things are made only through the library's exported calls, bound by name from its export
// table; their geometry is then written field by field into the records the library lays out.
#include "kv/converter.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cvtexports.h"
#include "gfx.h"
#include "kv/files.h"
#include "kv/tasks.h"
#include "kvs_cvttext.h"
#include "kvs_files.h"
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
};

const KvExportEntry* g_table = nullptr;
long g_lastFramed = -1;
int g_startPage = -1;

void resetConverter() {
    g_lastFramed = -1;
    g_startPage = -1;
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
    return c.colormapInit && c.makeThing && c.tAddToPaintList && c.tAddToGroup && c.calcExtents && c.gloc &&
           c.regloc && c.disposeThing;
}

// ----------------------------------------------------------------------------------------
// Reading.

struct Reader {
    GFX* gfx;
    Calls c;
    std::vector<std::string> lines;
    size_t at = 0;
    int page = -1;  // page being filled; -1 before the first "page" line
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

bool readInt(std::istringstream& in, int32_t& v) {
    long long x;
    if (!(in >> x) || x < INT32_MIN || x > INT32_MAX) return false;
    v = static_cast<int32_t>(x);
    return true;
}

// The optional words after a rectangle's corners: "shape N" and up to eight adjust values.
bool readShapeWords(std::istringstream& in, int32_t& shape, int32_t (&adjust)[ADJUST_WORDS]) {
    std::string word;
    if (!(in >> word)) return true;
    if (word != "shape" || !readInt(in, shape) || shape < 0 || shape >= SHAPE_COUNT) return false;
    for (int32_t& a : adjust) {
        in >> std::ws;
        if (in.eof()) break;
        if (!readInt(in, a)) return false;
    }
    return true;
}

// One thing line (and, for a group, its children); null with code set on an error.
thing* readThing(Reader& r, int depth, int& code) {
    code = KV_CVT_BAD_TEXT;
    if (depth > MAX_DEPTH || r.at >= r.lines.size()) return nullptr;
    std::istringstream in(r.lines[r.at++]);
    std::string kind;
    int32_t id = 0;
    in >> kind;
    if (!readInt(in, id)) return nullptr;
    if (kind == "text") return kvs::convertTextLine(r.gfx, g_table, r.lines[r.at - 1], code);
    int type = kind == "rect"      ? RECT
               : kind == "ellipse" ? ELL
               : kind == "line"    ? LINE
               : kind == "poly"    ? POLY
               : kind == "group"   ? GROUP
                                   : 0;
    if (!type) return nullptr;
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
        if (!readInt(in, n) || n < 2 || n > MAX_POINTS) return nullptr;
        pts.resize(n);
        for (GPoint& p : pts)
            if (!readInt(in, p.x) || !readInt(in, p.y)) return nullptr;
    } else if (!readInt(in, n) || n < 0 || n > MAX_CHILDREN) {
        return nullptr;
    }
    std::string extra;
    if (in >> extra) return nullptr;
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
// the things made in it (colour 1 filling on 0, outline colour 1 on 2, drawn by copying).
// Only the graphic words (fills, line, operation, shadow) are taken from the system set: the
// text words stay absent, so a text line's size still gives its line spacing.
void newThingAttributes(GFX* g) {
    const uint32_t graphic = (1u << AW_fontIndex) - 1;  // words 0 .. AW_shadowYOffset
    const uint32_t mask0 = g->newAttr.mask0, mask1 = g->newAttr.mask1;
    Attr text = g->newAttr;
    g->newAttr = g->sysAttr;
    g->newAttr.mask0 = (g->sysAttr.mask0 & graphic) | (mask0 & ~graphic);
    g->newAttr.mask1 = mask1;
    for (int w = AW_fontIndex; w < AW_COUNT; ++w) *attrWord(&g->newAttr, w) = *attrWord(&text, w);
    g->newAttr.fillStyle = kNewFill.style;
    g->newAttr.fillIndex = kNewFill.index;
    g->newAttr.fillFg = kNewFill.fg;
    g->newAttr.fillBg = kNewFill.bg;
    g->newAttr.lineFillFg = 1;
    g->newAttr.lineFillBg = 2;
    g->newAttr.drawFunction = 3;
    g->newAttr.shadowColor = 6;
}

// The window rectangle stored with the document: the window opens at its size. Its saved copy
// is the same, so an unchanged document does not count as changed by it.
bool readWindow(GFX* g, const std::string& line) {
    std::istringstream in(line);
    std::string word, extra;
    GRect w;
    in >> word;
    if (!readInt(in, w.x0) || !readInt(in, w.y0) || !readInt(in, w.x1) || !readInt(in, w.y1) || (in >> extra))
        return false;
    g->docWinRect = w;
    g->savedWinRect = w;
    return true;
}

// The fill the things after a "fill" line take: a tint of TINT per mille of colour FG over
// colour BG of the document's map, or ("fill none") the fill of a new document.
bool readFill(GFX* g, const std::string& line) {
    std::istringstream in(line);
    std::string word, extra;
    in >> word;
    Fill f = kNewFill;
    if (line != "fill none") {
        const int32_t colours = g->ncmaps > 0 && g->cmaps ? g->cmaps[0].count : 0;
        f.style = TINT_STYLE;
        if (!readInt(in, f.index) || !readInt(in, f.fg) || !readInt(in, f.bg) || (in >> extra) ||
            f.index < 0 || f.index > 1000 || f.fg < 0 || f.fg >= colours || f.bg < 0 || f.bg >= colours)
            return false;
    }
    g->newAttr.fillStyle = f.style;
    g->newAttr.fillIndex = f.index;
    g->newAttr.fillFg = f.fg;
    g->newAttr.fillBg = f.bg;
    return true;
}

int readBody(Reader& r) {
    if (r.lines.empty() || r.lines[0] != kHeader) return KV_CVT_BAD_TEXT;
    r.at = 1;
    GFX* g = r.gfx;
    r.c.colormapInit(g);  // the document map, before anything refers to its colours
    newThingAttributes(g);
    int code = 0;
    bool ended = false;
    while (r.at < r.lines.size()) {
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
        if (l.compare(0, 7, "window ") == 0) {
            if (!readWindow(g, l)) return KV_CVT_BAD_TEXT;
            ++r.at;
            continue;
        }
        if (l.compare(0, 5, "part ") == 0) {
            std::string name = l.substr(5);
            if (name.empty() || name.size() > 255) return KV_CVT_BAD_TEXT;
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
        if (r.page < 0 && !selectPage(r, ++r.page)) return KV_CVT_NO_MEMORY;
        thing* t = readThing(r, 0, code);
        if (!t) return code;
        r.c.tAddToPaintList(g, t, -1, 1);
    }
    if (!ended) return KV_CVT_BAD_TEXT;
    for (int i = 0; i < g->pageCount; ++i) r.c.calcExtents(g, &g->pages[i].root);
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
    for (int i = 0; i < last; ++i) out += " " + std::to_string(d->adjust[i]);
}

// Before a thing whose fill differs from the one the lines so far give: the "fill" line that
// gives its fill, when the form keeps it.
void writeFill(std::string& out, Fill& cur, const thing* t) {
    if (t->type == GROUP) return;
    const Fill f{t->attr.fillStyle, t->attr.fillIndex, t->attr.fillFg, t->attr.fillBg};
    if (f == cur) return;
    if (f == kNewFill) {
        out += "fill none\n";
    } else if (f.style == TINT_STYLE) {
        out += "fill " + std::to_string(f.index) + " " + std::to_string(f.fg) + " " + std::to_string(f.bg) +
               "\n";
    } else {
        return;
    }
    cur = f;
}

void writeThing(std::string& out, Fill& cur, const thing* t) {
    if (!t) return;
    writeFill(out, cur, t);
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
            out += "poly " + std::to_string(t->id) + " " + std::to_string(p->npts);
            for (int k = 0; k < p->npts; ++k)
                out += " " + std::to_string(p->pts[k].x) + " " + std::to_string(p->pts[k].y);
            out += "\n";
            break;
        case GROUP: {
            const auto* d = static_cast<const GroupData*>(t->data);
            int n = 0;
            for (int i = 0; d && i < d->nitems; ++i)
                if (d->items[i]) ++n;
            out += "group " + std::to_string(t->id) + " " + std::to_string(n) + "\n";
            for (int i = 0; d && i < d->nitems; ++i) writeThing(out, cur, d->items[i]);
            break;
        }
        case TEXTBOX:
            if (kvs::writeTextLine(out, t)) break;
            [[fallthrough]];
        default:
            out += "# a thing of type " + std::to_string(t->type) + " this form does not keep\n";
            break;
    }
}

std::string writeDoc(const GFX* g) {
    std::string out = std::string(kHeader) + "\n";
    Fill cur = kNewFill;
    const GRect& w = g->docWinRect;
    if (w.x0 || w.y0 || w.x1 || w.y1) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "window %d %d %d %d\n", w.x0, w.y0, w.x1, w.y1);
        out += buf;
    }
    for (int i = 0; i < g->pageCount && g->pages; ++i) {
        out += "page\n";
        const auto* d = static_cast<const GroupData*>(g->pages[i].root.data);
        for (int k = 0; d && k < d->nitems; ++k) writeThing(out, cur, d->items[k]);
    }
    for (int i = 0; i < g->nparts && g->parts; ++i) {
        const part& p = g->parts[i];
        if (!p.thing) continue;
        std::string name;
        for (int k = 0; k < p.nameLength && p.name; ++k)
            name += p.name[k] < 128 ? static_cast<char>(p.name[k]) : '?';
        out += "part " + name + "\n";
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

}  // namespace

namespace kvs {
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
    if (!gfx || !file) return KV_CVT_BAD_TEXT;
    Reader r{gfx, {}, {}};
    if (!bindCalls(r.c)) return KV_CVT_NO_LIBRARY;
    std::rewind(file);
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file)) > 0) text.append(buf, n);
    splitLines(text.data(), text.size(), r.lines);
    return readBody(r);
}

int GCpellock(GFX* gfx, DocInfo* doc, int mode, int) {
    if (!gfx || !doc) return KV_CVT_BAD_TEXT;
    if (mode == 0) {
        if (!doc->text || doc->textLength < 0) return KV_CVT_BAD_TEXT;
        g_lastFramed = doc->textLength;
        Reader r{gfx, {}, {}};
        if (!bindCalls(r.c)) return KV_CVT_NO_LIBRARY;
        splitLines(doc->text, static_cast<size_t>(doc->textLength), r.lines);
        return readBody(r);
    }
    std::string text = writeDoc(gfx);
    if (doc->flags & DI_WRITE) {
        FILE* f = std::fopen(doc->path, "w");
        if (!f) return KV_CVT_WRITE;
        bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        if (std::fclose(f) != 0 || !ok) return KV_CVT_WRITE;
        return 0;
    }
    auto* block = static_cast<char*>(TaskAlloc(gfx->pid, text.size() + 1));
    if (!block) return KV_CVT_NO_MEMORY;
    std::memcpy(block, text.c_str(), text.size() + 1);
    doc->text = block;
    doc->textLength = static_cast<int32_t>(text.size());
    return 0;
}

}  // extern "C"
