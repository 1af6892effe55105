// The stand-in converter's text: the converter calls the library's text services name by name
// (CvtAttrText) and answers the calls they make back (CvtGetIndexToKvFonts, CvtPartGenesis2,
// cvtAddToPaintList). The "text" line of the text form (CONVERTER.md) is read and written here.
#include <dlfcn.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gfx.h"
#include "kv/converter.h"
#include "kvs_cvttext.h"
#include "kvs_textengine.h"

namespace {

const KvExportEntry*& tableSet() {
    static const KvExportEntry* t = nullptr;
    return t;
}

void* exported(const KvExportEntry* t, const char* name) {
    if (!t) t = tableSet();
    if (!t) {
        using TableFn = const KvExportEntry* (*)();
        if (auto fn = reinterpret_cast<TableFn>(dlsym(RTLD_DEFAULT, "GEGetExportTable"))) t = fn();
    }
    for (; t && t->name; ++t)
        if (!std::strcmp(t->name, name)) return t->func;
    return nullptr;
}

}  // namespace

namespace kvs {

void setConverterTextExports(const KvExportEntry* table) {
    tableSet() = table;
}

thing* convertTextLine(GFX* gfx, const KvExportEntry* table, const std::string& line, int& code) {
    code = KV_CVT_BAD_TEXT;
    // text ID X Y SIZE STRING
    const char* p = line.c_str();
    char* end = nullptr;
    long v[4];
    if (std::strncmp(p, "text", 4) != 0) return nullptr;
    p += 4;
    for (long& x : v) {
        errno = 0;
        x = std::strtol(p, &end, 10);
        if (end == p || errno || x < INT32_MIN || x > INT32_MAX) return nullptr;
        p = end;
    }
    if (*p != ' ' || !p[1]) return nullptr;
    const std::string s = p + 1;
    if (s.size() > 4096 || v[3] <= 0 || v[3] > 100000000) return nullptr;
    using AttrText = thing* (*)(GFX*, CvtState*, const int*, Attr*, int, const char*, int, int);
    auto cvt = reinterpret_cast<AttrText>(exported(table, "CvtAttrText"));
    if (!cvt) return nullptr;
    CvtState st{};
    st.sizeFactor = 1;
    st.angleFactor = 1;
    st.exports = table;
    Attr a = gfx->newAttr;
    a.fontSize = static_cast<int32_t>(v[3]);
    // The form's coordinates are page units like every other line's; the library adds the
    // page origin to the point it is given.
    const int pt[2] = {static_cast<int>(v[1] - gfx->pageOriginX), static_cast<int>(v[2] - gfx->pageOriginY)};
    code = KV_CVT_NO_MEMORY;
    thing* t = cvt(gfx, &st, pt, &a, static_cast<int>(s.size()), s.c_str(), 1, 0);
    if (!t) return nullptr;
    t->id = static_cast<int32_t>(v[0]);
    if (t->id >= gfx->nextThingId) gfx->nextThingId = t->id + 1;
    code = 0;
    return t;
}

bool writeTextLine(std::string& out, const thing* t) {
    const auto* d = tData<TextBoxData>(t);
    if (!d) return false;
    std::string s;
    int size = t->attr.fontSize;
    for (int i = 0; i < d->nitems && d->items; ++i) {
        const thing* x = d->items[i];
        const auto* td = tData<TextData>(x);
        if (!td || !td->chars) continue;
        if (s.empty()) size = x->attr.fontSize;
        // One line of the form: LF and CR become blanks, characters above 255 '?'.
        for (int k = 0; k < td->len; ++k) {
            const unsigned c = td->chars[k];
            s += c == 10 || c == 13 ? ' ' : c < 256 ? static_cast<char>(c) : '?';
        }
    }
    if (s.empty()) return false;
    out += "text " + std::to_string(t->id) + " " + std::to_string(t->box.x0 + d->offx) + " " +
           std::to_string(t->box.y0 + d->offy) + " " + std::to_string(size > 0 ? size : 120000) + " " + s +
           "\n";
    return true;
}

}  // namespace kvs

extern "C" {

int CvtGetIndexToKvFonts(GFX* gfx, CvtState*, int fontRef) {
    return gfx && fontRef >= 0 && fontRef < gfx->nfonts ? fontRef : 0;
}

thing* CvtPartGenesis2(GFX* gfx, CvtState* st, int type, Attr* attr) {
    using Make = thing* (*)(GFX*, int, const Attr*);
    auto make = reinterpret_cast<Make>(exported(st ? st->exports : nullptr, "makeThing"));
    return make && gfx ? make(gfx, type, attr) : nullptr;
}

void cvtAddToPaintList(GFX* gfx, thing* t, int index) {
    using Add = void (*)(GFX*, thing*, int, int);
    if (auto add = reinterpret_cast<Add>(exported(nullptr, "tAddToPaintList"))) add(gfx, t, index, 0);
}

}  // extern "C"
