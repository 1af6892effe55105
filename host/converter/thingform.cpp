// The thing form of the converter's text (CONVERTER.md): the attribute lines before a thing, the
// short line of a plain thing, and the full "thing" block that carries any thing whole, each
// read beside its writing. Things are made only through the library's exported calls; their
// geometry is then written field by field into the records the library lays out.
#include "thingform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "chartlines.h"
#include "cvtexports.h"
#include "kv/converter.h"
#include "kvs_cvttext.h"
#include "tablelines.h"

namespace kvs::cvt {

namespace {

// The preset shape numbers a rectangle may carry (RectData.shape), and its adjust words.
enum { SHAPE_COUNT = 204, ADJUST_WORDS = 8 };
// The end angle of a whole ellipse, in tenths of a degree: a short "ellipse" line is one.
enum { WHOLE_TURN = 3600 };

// The document being written, for the charts its things draw.
const GFX* g_writing = nullptr;

// A thing's fill words; the form keeps tints and the fill of a new document.
struct Fill {
    int32_t style, index, fg, bg;
    bool operator==(const Fill&) const = default;
};
enum { TINT_STYLE = 5 };
constexpr Fill kNewFill{0, 0, 1, 0};

// The characters of one text string, and the words of a placeholder's build settings.
enum { MAX_CHARS = 1 << 20, BUILD_WORDS = 11 };
// The words of a "thing" line after its type: id, flags, assoc, layer, chart, two spares, box, extent.
enum { HEADER_WORDS = 15 };

// Thing flags that describe the document; the rest (marks, pending draws) are the editor's.
constexpr uint32_t kKeptFlags = ~(MARKED | SUBMARKED | POINTEDIT | GHOST | SHOWN | UNSHOWN | STALEEXTENT);

// ----------------------------------------------------------------------------------------
// The attribute lines.

// "attrs MASK0 MASK1 W0 ... W53": the attributes of the things that follow.
bool readAttrs(Reader& r, const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    return readAttrWords(r, in, r.gfx->newAttr);
}

void writeAttrsLine(std::string& out, const Attr& a) {
    out += "attrs";
    addAttrWords(out, a);
    out += "\n";
}

// Before a thing whose attributes differ from those the lines so far give: the "fill" line
// when only a fill the form keeps differs, else the "attrs" line of the whole set.
void writeAttrs(std::string& out, Attr& cur, const thing* t) {
    if (std::memcmp(&t->attr, &cur, sizeof cur) == 0) return;
    const Attr withFill = withFillOf(cur, t->attr);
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

// ----------------------------------------------------------------------------------------
// The short lines of plain things.

// The thing's one path, of the points given.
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

// The attribute lines before a thing, when its attributes are not those of the thing before it.
bool readAttrLines(Reader& r) {
    for (; r.at < r.lines.size(); ++r.at) {
        startLine(r.at);
        const std::string& l = r.lines[r.at];
        if (l.compare(0, 6, "attrs ") == 0) {
            if (!readAttrs(r, l)) return false;
        } else if (l.compare(0, 5, "fill ") == 0) {
            if (!readFill(r.gfx, l)) return false;
        } else {
            break;
        }
    }
    return true;
}

// The rest of a short thing line of that type (0 for a word that names none): its id and
// geometry, and for a group its children.
thing* readShortLine(Reader& r, std::istringstream& in, int type, int depth, int& code) {
    int32_t id = 0;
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
    if (type == ELL && t->data) static_cast<EllData*>(t->data)->end = WHOLE_TURN;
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

// ----------------------------------------------------------------------------------------
// The full form of a thing ("thing" ... "end").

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
            add(static_cast<LineData*>(t->data)->reserved, std::size(LineData{}.reserved));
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

// The lines of a "thing" block after its first line, one reader a line word. Each takes the
// rest of its line (and the things that follow it, for a slot or items); false with code set on
// an error, the thing then holding whatever was read so far (its disposal frees it).
struct BlockLine {
    Reader& r;
    thing* t;
    const std::string& word;
    std::istringstream& in;
    int depth;
    int& code;
};

// "path NPTS NCTL ...": one more path of the thing.
bool readPathLine(BlockLine& b) {
    return readPath(b.r, b.in, b.t->paths, b.t->npaths, b.code);
}

// "clippath NPTS NCTL ...": one more path of its clip mask, made with the first.
bool readClipLine(BlockLine& b) {
    thing* t = b.t;
    if (!t->clip) {
        b.code = KV_CVT_NO_MEMORY;
        if (!(t->clip = static_cast<ClipMask*>(b.r.c.gloc(b.r.gfx, sizeof(ClipMask))))) return false;
        *t->clip = ClipMask{nullptr, 0};
    }
    return readPath(b.r, b.in, t->clip->paths, t->clip->npaths, b.code);
}

// "words W ...": the type data's words, exactly as many as the type has.
bool readWordsLine(BlockLine& b) {
    std::vector<int32_t*> words = dataWords(b.t);
    std::vector<int32_t> v;
    if (!readInts(b.in, v, words.size()) || !atLineEnd(b.in)) return false;
    for (size_t i = 0; i < v.size(); ++i) *words[i] = v[i];
    return true;
}

// "pts1 N X Y ..." or "pts2 ...": one point array of a text box's or an image's transform.
bool readTransformLine(BlockLine& b) {
    transform* x = transformOf(b.t);
    int32_t n = 0;
    std::vector<int32_t> v;
    if (!x || !readIntIn(b.in, n, 0, MAX_POINTS) || !readInts(b.in, v, 2 * size_t(n)) || !atLineEnd(b.in))
        return false;
    int32_t& count = b.word == "pts1" ? x->npts1 : x->npts2;
    GPoint*& pts = b.word == "pts1" ? x->pts1 : x->pts2;
    if (pts) return false;
    b.code = KV_CVT_NO_MEMORY;
    if (n > 0 && !(pts = static_cast<GPoint*>(b.r.c.gloc(b.r.gfx, sizeof(GPoint) * n)))) return false;
    for (int i = 0; i < n; ++i) pts[i] = GPoint{v[2 * i], v[2 * i + 1]};
    count = n;
    return true;
}

// "chars N C1 ... CN": a text string's characters.
bool readCharsLine(BlockLine& b) {
    auto* d = tData<TextData>(b.t);
    int32_t n = 0;
    std::vector<int32_t> v;
    if (!d || d->chars || !readIntIn(b.in, n, 0, MAX_CHARS) || !readInts(b.in, v, size_t(n), 0, 0xffff) ||
        !atLineEnd(b.in))
        return false;
    b.code = KV_CVT_NO_MEMORY;
    if (!(d->chars = static_cast<uint16_t*>(b.r.c.gloc(b.r.gfx, sizeof(uint16_t) * (size_t(n) + 1)))))
        return false;
    for (int i = 0; i < n; ++i) d->chars[i] = static_cast<uint16_t>(v[i]);
    d->chars[n] = 0;
    d->len = n;
    return true;
}

// "pixels HEX", "mask HEX" or "ps HEX": an image's pixel rows, mask rows or PostScript text.
bool readBitmapLine(BlockLine& b) {
    auto* d = tData<ImageData>(b.t);
    const std::string& w = b.word;
    std::string hex, bytes;
    if (!d || !nextWord(b.in, hex) || !atLineEnd(b.in) || !bytesOf(hex, bytes)) return false;
    // The bitmaps must be exactly the size their words give.
    const long long rows = d->height, rowBytes = w == "pixels" ? d->rowbytes : d->maskrowbytes;
    if (w != "ps" && (rows < 0 || rowBytes < 0 || rows * rowBytes != static_cast<long long>(bytes.size())))
        return false;
    if (bytes.empty()) return false;
    if (w == "ps") {
        if (d->ps) return false;
        b.code = KV_CVT_NO_MEMORY;
        if (!(d->ps = static_cast<char*>(blockOf(b.r, bytes, true)))) return false;
        d->pslen = static_cast<int32_t>(bytes.size());
        return true;
    }
    uint8_t*& slot = w == "pixels" ? d->pixels : d->mask;
    if (slot) return false;
    b.code = KV_CVT_NO_MEMORY;
    return (slot = static_cast<uint8_t*>(blockOf(b.r, bytes, false))) != nullptr;
}

// "build W1 ... W11": a placeholder's build settings.
bool readBuildLine(BlockLine& b) {
    auto* d = tData<PlaceholderData>(b.t);
    std::vector<int32_t> v;
    if (!d || d->build || !readInts(b.in, v, BUILD_WORDS) || !atLineEnd(b.in)) return false;
    b.code = KV_CVT_NO_MEMORY;
    if (!(d->build = static_cast<BuildInfo*>(b.r.c.gloc(b.r.gfx, sizeof(BuildSettings))))) return false;
    std::memcpy(d->build, v.data(), sizeof(BuildSettings));
    return true;
}

// "items N": a group's children or a text box's strings, the N things (or "none") that follow.
bool readItemsLine(BlockLine& b) {
    thing* t = b.t;
    GFX* g = b.r.gfx;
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
    if (!items || *items || !readIntIn(b.in, n, 0, MAX_CHILDREN) || !atLineEnd(b.in)) return false;
    for (int i = 0; i < n; ++i) {
        thing* child = nullptr;
        if (!readChild(b.r, b.depth, child, b.code)) return false;
        auto* a = static_cast<thing**>(b.r.c.regloc(g, *items, sizeof(thing*) * (*count + 1)));
        if (!a) {
            if (child) b.r.c.disposeThing(g, child, 1);
            b.code = KV_CVT_NO_MEMORY;
            return false;
        }
        *items = a;
        a[(*count)++] = child;
    }
    return true;
}

// "content" or "attached": a placeholder's content or a shape's attached text box, the thing (or
// "none") that follows.
bool readSlotLine(BlockLine& b) {
    thing* t = b.t;
    thing** slot = b.word == "attached"                ? attachedSlot(t)
                   : t->type == PLACEHOLDER && t->data ? &static_cast<PlaceholderData*>(t->data)->content
                                                       : nullptr;
    thing* child = nullptr;
    if (!slot || *slot || !atLineEnd(b.in) || !readChild(b.r, b.depth, child, b.code)) return false;
    *slot = child;
    return true;
}

const struct {
    const char* word;
    bool (*read)(BlockLine&);
} kBlockLines[] = {
    {"path", readPathLine},      {"clippath", readClipLine},  {"words", readWordsLine},
    {"pts1", readTransformLine}, {"pts2", readTransformLine}, {"chars", readCharsLine},
    {"pixels", readBitmapLine},  {"mask", readBitmapLine},    {"ps", readBitmapLine},
    {"build", readBuildLine},    {"items", readItemsLine},    {"content", readSlotLine},
    {"attached", readSlotLine},
};

// The block's lines up to its "end"; a word no block line starts with refuses the document.
bool readBlockLines(Reader& r, thing* t, int depth, int& code) {
    for (;;) {
        code = KV_CVT_BAD_TEXT;
        startLine(r.at);
        if (r.at >= r.lines.size()) return false;
        std::istringstream in(r.lines[r.at++]);
        std::string w;
        nextWord(in, w);
        if (w == "end") return atLineEnd(in);
        const auto* line = std::find_if(std::begin(kBlockLines), std::end(kBlockLines),
                                        [&](const auto& l) { return w == l.word; });
        if (line == std::end(kBlockLines)) return false;
        BlockLine b{r, t, w, in, depth, code};
        if (!line->read(b)) return false;
    }
}

// "thing TYPE ID FLAGS ASSOC LAYER CHART SPARE1 SPARE2 BOX(4) EXTENT(4)" and its lines.
thing* readBlock(Reader& r, std::istringstream& in, int depth, int& code) {
    code = KV_CVT_BAD_TEXT;
    std::vector<int32_t> v(1);
    if (!readIntIn(in, v[0], TEXTBOX, REGION)) return nullptr;
    std::vector<int32_t> rest;
    if (!readInts(in, rest, HEADER_WORDS) || !atLineEnd(in)) return nullptr;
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
            return isBox(p) && d->start == 0 && d->end == WHOLE_TURN && zeroFrom(3, words.size()) &&
                   !d->sides && !d->textbox;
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

// A chart's current drawing is written as its empty group: it keeps the drawing's place (page,
// order, placeholder) and frame, and the open builds the drawing there again from the record.
bool writeChartDrawing(std::string& out, Attr& cur, const thing* t) {
    if (!t || t->type != GROUP || !t->data || !isChartDrawing(g_writing, t)) return false;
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

}  // namespace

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

Attr withFillOf(const Attr& base, const Attr& from) {
    Attr a = base;
    a.fillStyle = from.fillStyle, a.fillIndex = from.fillIndex;
    a.fillFg = from.fillFg, a.fillBg = from.fillBg;
    return a;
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

bool readAttrWords(Reader& r, std::istringstream& in, Attr& a) {
    std::vector<int32_t> v;
    if (!readInts(in, v, 2 + AW_COUNT) || !atLineEnd(in)) return false;
    a.mask0 = static_cast<uint32_t>(v[0]);
    a.mask1 = static_cast<uint32_t>(v[1]);
    for (int k = 0; k < AW_COUNT; ++k) *attrWord(&a, k) = v[2 + k];
    mapFonts(r, &a);
    return true;
}

void addAttrWords(std::string& out, const Attr& a) {
    addNum(out, static_cast<int32_t>(a.mask0));
    addNum(out, static_cast<int32_t>(a.mask1));
    for (int k = 0; k < AW_COUNT; ++k) addNum(out, *attrWord(&a, k));
}

// One thing line (and, for a group, its children); null with code set on an error.
thing* readThing(Reader& r, int depth, int& code) {
    code = KV_CVT_BAD_TEXT;
    if (depth > MAX_DEPTH) {
        startLine(r.at);
        kvs::noteRefusedWord(r.at < r.lines.size() ? r.lines[r.at].substr(0, r.lines[r.at].find(' ')) : "");
        noteWhy("things nest deeper than 64 groups");
        return nullptr;
    }
    if (!readAttrLines(r)) return nullptr;
    startLine(r.at);
    if (r.at >= r.lines.size()) return nullptr;
    if (r.lines[r.at] == kTrailer) {
        kvs::noteRefusedWord(kTrailer);
        noteWhy("a thing line is due");
        return nullptr;
    }
    std::istringstream in(r.lines[r.at++]);
    std::string kind;
    if (!nextWord(in, kind)) return nullptr;
    if (kind == "thing") return readBlock(r, in, depth, code);
    if (kind == "text") return kvs::convertTextLine(r.gfx, exportTableSet(), r.lines[r.at - 1], code);
    const int type = kind == "rect"      ? RECT
                     : kind == "ellipse" ? ELL
                     : kind == "line"    ? LINE
                     : kind == "poly"    ? POLY
                     : kind == "group"   ? GROUP
                                         : 0;
    return readShortLine(r, in, type, depth, code);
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

WritingDocument::WritingDocument(const GFX* g) {
    g_writing = g;
}

WritingDocument::~WritingDocument() {
    g_writing = nullptr;
}

}  // namespace kvs::cvt
