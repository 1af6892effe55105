// The stand-in converter's text: the converter calls the library's text services name by name
// (CvtAttrText) and answers the calls they make back (CvtGetIndexToKvFonts, CvtPartGenesis2,
// cvtAddToPaintList). The "text" line of the text form (CONVERTER.md) is read and written here.
#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cvtexports.h"
#include "formwords.h"
#include "gfx.h"
#include "kv/converter.h"
#include "kvs_cvttext.h"
#include "kvs_textcode.h"
#include "kvs_textengine.h"

namespace {

// The longest text of a "text" line, in the host's characters.
constexpr size_t kMaxText = 4096;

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
    // text ID X Y SIZE STRING: four numbers, each a word of its own, then one blank and the text.
    size_t at = line.compare(0, 5, "text ") == 0 ? 5 : std::string::npos;
    if (at == std::string::npos) {
        kvs::noteRefusedWord(line.substr(0, line.find(' ')));
        return nullptr;
    }
    long v[4];
    for (int i = 0; i < 4; ++i) {
        const size_t b = line.find_first_not_of(' ', at);
        if (b == std::string::npos) {
            kvs::noteRefusedWord("", true);
            return nullptr;
        }
        const size_t e = std::min(line.find(' ', b), line.size());
        const std::string word = line.substr(b, e - b);
        errno = 0;
        char* end = nullptr;
        v[i] = std::strtol(word.c_str(), &end, 10);
        if (end != word.c_str() + word.size() || errno || v[i] < INT32_MIN || v[i] > INT32_MAX ||
            (i == 3 && (v[i] <= 0 || v[i] > 100000000))) {
            kvs::noteRefusedWord(word);
            return nullptr;
        }
        at = e;
    }
    if (at + 1 >= line.size()) {
        kvs::noteRefusedWord("", true);
        return nullptr;
    }
    // The text is UTF-8; the library holds the host's bytes.
    std::string s;
    if (!kvs::formTextToHost(line.substr(at + 1), s)) return nullptr;
    if (s.size() > kMaxText) {
        kvs::noteRefusedWord(line.substr(at + 1));
        cvt::noteWhy("a text holds at most " + std::to_string(kMaxText) + " characters");
        return nullptr;
    }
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
        // One line of the form: LF and CR become blanks, characters above 255 '?', NUL is cut.
        for (int k = 0; k < td->len && td->chars[k]; ++k) {
            const unsigned c = td->chars[k];
            s += c == 10 || c == 13 ? ' ' : c < 256 ? static_cast<char>(c) : '?';
        }
    }
    if (s.empty()) return false;
    s = kvs::hostToUtf8(s);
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
