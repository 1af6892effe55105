// The table lines of the converter's text form (CONVERTER.md), each reader beside its writer:
// the lists and maps of the document that its things and attribute sets refer to.
#include "tablelines.h"

#include <cstdio>
#include <cstring>

#include "cvtexports.h"
#include "kv/converter.h"
#include "kv/textengine.h"
#include "kv/toolkit.h"

namespace kvs::cvt {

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
    if (!nextWord(in, w) || !stringWordBytes(w, bytes) || bytes.size() > MAX_BYTES || !atLineEnd(in))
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

namespace {

// The font list a new document starts with: the system set's two faces.
bool newDocumentFonts(const GFX* g) {
    return g->nfonts == 2 && g->fonts && g->fonts[0] && g->fonts[1] &&
           std::strcmp(g->fonts[0], kvDefaultSerifFont) == 0 &&
           std::strcmp(g->fonts[1], "Zapf Dingbats") == 0;
}

// The "font" lines, written only when the list is not the one a new document starts with.
void writeFonts(std::string& out, const GFX* g) {
    if (g->nfonts <= 0 || !g->fonts || newDocumentFonts(g)) return;
    for (int i = 0; i < g->nfonts; ++i) out += "font " + wordOf(g->fonts[i] ? g->fonts[i] : "") + "\n";
}
}  // namespace

// The document's tables. "cmap I N" and N "color VALUE TRANSPARENT C M Y K NAME" lines: map I
// (0 replaces the document map, any other is the next map); "link DOCTYPE IFLAGS PATH NAME TEXT";
// "embed RELOAD LENGTH DOCTYPE IFLAGS DATA NAME TEXT" (strings as words, see wordOf).
int readColormap(Reader& r, std::istringstream& in) {
    // The most colours of one map, as the library's maps hold them.
    constexpr int32_t kMaxColours = 65536;
    GFX* g = r.gfx;
    int32_t index = 0, n = 0;
    if (g->ncmaps < 1 || !readInt(in, index) || (index != 0 && index != g->ncmaps) ||
        !readIntIn(in, n, 0, kMaxColours) || !atLineEnd(in))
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

namespace {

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

}  // namespace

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

namespace {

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
    if (!stringWordBytes(w, bytes)) return false;
    if (bytes.size() > kMaxPairText) {
        noteWhy("it is longer than " + std::to_string(kMaxPairText) + " characters");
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

}  // namespace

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
        if (*word >= 0 && static_cast<size_t>(*word) < r.fonts.size())
            *word = r.fonts[static_cast<size_t>(*word)];
    }
}

int readHook(Reader& r, std::istringstream& in) {
    return readPair(r, in, true);
}

int readComment(Reader& r, std::istringstream& in) {
    return readPair(r, in, false);
}

void writeTableLines(std::string& out, const GFX* g) {
    writeFonts(out, g);
    writeTables(out, g);
    writePairs(out, g);
}

}  // namespace kvs::cvt
