// Header and footer lines: their '#' codes expanded to the document's name, path, page number
// and count, dates and time; the set a page uses; drawing the lines on screen and on paper;
// the macro forms of strings and sets; and recolouring them from a scheme. Reading them from
// an older document's "1.pfa" segment is hdrftrimport.cpp.
#include "pages/hdrftrtext.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/colormaps.h"
#include "core/filelock.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/printset.h"
#include "core/things.h"
#include "core/viewport.h"
#include "kv/data.h"
#include "kv/dates.h"
#include "kv/texts.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pages/pages.h"

namespace {

// Host formats of date styles 1 .. 12 and time styles 1 .. 5.
constexpr int kDateFormats[12] = {4, 2, 5, 3, 1, 6, 7, 8, 9, 10, 11, 13};
// Both tables are indexed by style - 1 after clampStyle, so time style 3 gives 200. A change in a
// table's length must be matched by the top passed to clampStyle.
constexpr int kTimeFormats[5] = {100, 300, 200, 400, 500};

// Keeps table lookups in range: a code without a style number (0) takes style 1, and style 15 with
// top 12 takes 12.
int clampStyle(int style, int top) {
    return style < 1 ? 1 : style > top ? top : style;
}

// Code 0: the given name, else the path after its last separator, else the whole path.
std::string docName(GFX* gfx, const char* path, const char* name) {
    // The name counts only when the document is flagged as named; a name without the flag is
    // ignored in favour of the path.
    if ((gfx->docInfo.flags & DI_NAMED) && name) return name;
    if (!path) return "";
    // A zero DirSlash must not reach strrchr: it would match the terminator, and slash + 1 would
    // then point past the string.
    const char* slash = std::strrchr(path, DirSlash ? DirSlash : '/');
    return slash ? slash + 1 : path;
}

// count is in lines, not strings; each line owns HDRFTR_LINE_STRINGS texts, which must go before
// the array that holds them.
void freeLines(GFX* gfx, HdrFtrString* lines, int count) {
    for (int i = 0; lines && i < count * HDRFTR_LINE_STRINGS; ++i) gfree(gfx, lines[i].text);
    gfree(gfx, lines);
}

// Makes a missing element and a null one look the same, so callers need one test to leave a field
// unchanged.
DataPtr present(DataPtr arr, long i) {
    DataPtr e = KvArrayElement(arr, i);
    return e && !KvIsNull(e) ? e : nullptr;
}

// Lines of one side of a set from an array of lines; a new zeroed array replaces the old one.
void extractLines(GFX* gfx, DataPtr lines, int32_t* count, HdrFtrString** out) {
    // No array leaves the old lines in place, while an empty array clears them: fresh stays null
    // and the count becomes 0.
    if (!lines || !KvIsArray(lines)) return;
    const long n = KvArraySize(lines);
    // The limit keeps a size taken from a macro value from asking for an absurd block.
    if (n < 0 || n > 100000) return;
    HdrFtrString* fresh = nullptr;
    if (n > 0) {
        const size_t bytes = sizeof(HdrFtrString) * HDRFTR_LINE_STRINGS * static_cast<size_t>(n);
        fresh = static_cast<HdrFtrString*>(gloc(gfx, bytes));
        if (!fresh) return;
        // The zeroes are needed because extractHdrFtrString frees the old text pointer and writes
        // only the fields it finds.
        std::memset(fresh, 0, bytes);
    }
    for (long i = 0; i < n; ++i) {
        DataPtr line = present(lines, i);
        // A malformed line stays zeroed but keeps its index, so the lines after it do not move up.
        if (!line || !KvIsArray(line)) continue;
        for (int k = 0; k < HDRFTR_LINE_STRINGS; ++k)
            if (DataPtr s = present(line, k))
                extractHdrFtrString(gfx, s, &fresh[i * HDRFTR_LINE_STRINGS + k]);
    }
    // The old lines are the set's own: they go, or they would be lost.
    freeLines(gfx, *out, *count);
    *out = fresh;
    *count = static_cast<int32_t>(n);
}

DataPtr createLines(GFX* gfx, const HdrFtrString* lines, int count) {
    DataPtr arr = KvMakeArray(count);
    for (int i = 0; lines && i < count; ++i) {
        DataPtr line = KvMakeArray(HDRFTR_LINE_STRINGS);
        for (int k = 0; k < HDRFTR_LINE_STRINGS; ++k)
            line = KvAddArrayToArray(line, k, createHdrFtrString(gfx, &lines[i * HDRFTR_LINE_STRINGS + k]));
        // The add calls return the array to go on with, so the result has to be assigned back each
        // time.
        arr = KvAddArrayToArray(arr, i, line);
    }
    return arr;
}

// One laid-out text of a line, or none.
struct LineText {
    // True exactly while te holds a layout that still has to be released: build sets it and drawAt
    // clears it.
    bool made = false;
    TextEdit te{};
    KvtRect r{0, 0, 0, 0};
};

// On a failure te needs no release, because create_text_for_hdrftr has either not touched it or
// released it already.
void build(GFX* gfx, HdrFtrString* s, LineText* out, int pageIndex, int pageCount) {
    out->made = s && create_text_for_hdrftr(gfx, s, &out->te, &out->r, pageIndex, pageCount) == 1;
}

void drawAt(GFX* gfx, LineText* t, int x, int y) {
    if (!t->made) return;
    KvtPoint p{x, y};
    setPos(&t->te, &p);
    // An error string from the display call is freed and otherwise ignored; the layout is released
    // either way, so the slot can be built again for the next line.
    if (char* err = dispTx(gfx->shell, &t->te, nullptr)) freeErrString(err);
    dkvtext(&t->te);
    t->made = false;
}

// Must run before drawLine, since drawAt clears made and the height would then come out as 0.
int heightOf(const LineText* t, int n) {
    int h = 0;
    for (int i = 0; i < n; ++i)
        if (t[i].made && t[i].r.h > h) h = t[i].r.h;
    return h;
}

// Left, right and centre texts of one line at y.
void drawLine(GFX* gfx, LineText* t, int left, int right, int y) {
    drawAt(gfx, &t[0], left, y);
    drawAt(gfx, &t[2], grTrunc32(static_cast<double>(right) - t[2].r.w), y);
    drawAt(gfx, &t[1], grTrunc32((static_cast<double>(left) + right) / 2 - t[1].r.w / 2), y);
}

void buildLine(GFX* gfx, HdrFtrString* line, LineText* t, int pageIndex, int pageCount) {
    build(gfx, &line[0], &t[0], pageIndex, pageCount);
    build(gfx, &line[2], &t[2], pageIndex, pageCount);
    build(gfx, &line[1], &t[1], pageIndex, pageCount);
}

}  // namespace

// Copies the text and replaces each code on the way. The returned block and *out are the same
// pointer, so the caller frees it once, with gfree.
char* expand_hdrftr_kvtxt(GFX* gfx, const char* text, char** out, const char* path, const char* name,
                          int pageIndex, int pageCount) {
    if (out) *out = nullptr;
    if (!gfx || !text) return nullptr;
    std::string o;
    o.reserve(std::strlen(text) + 1);
    const char* p = text;
    while (*p) {
        if (*p != '#') {
            o += *p++;
            continue;
        }
        int style = 0, ndigits = 0;
        // The host call reports the code, its style number and how many digits spelt that style;
        // the digits are skipped only for dates and times.
        const int code = id_dt_code_char(p, &style, &ndigits);
        char buf[KV_DATE_TEXT_SIZE];
        switch (code) {
            case HF_CODE_NAME:
                o += docName(gfx, path, name);
                p += 2;
                break;
            case HF_CODE_PATH:
                o += path ? path : "";
                p += 2;
                break;
            case HF_CODE_PAGE:
                // Page indexes start at 0, so index 0 prints 1. The addition is done in long long
                // so that the largest int cannot overflow.
                o += std::to_string(static_cast<long long>(pageIndex) + 1);
                p += 2;
                break;
            case HF_CODE_COUNT:
                o += std::to_string(pageCount);
                p += 2;
                break;
            case HF_CODE_FILE_DATE:
            case HF_CODE_DATE:
            case HF_CODE_TIME: {
                KvDate d = 0;
                if (code == HF_CODE_FILE_DATE) {
                    char t[32];
                    std::snprintf(t, sizeof t, "%lld", static_cast<long long>(get_last_mod_time(gfx, path)));
                    if (ParseDate(8, t, &d) != 0) d = 0;
                } else if (ParseDate(7, nullptr, &d) != 0) {
                    d = 0;
                }
                // A time code picks from the time table and both date codes from the date table.
                // If parsing failed, d is 0 and that value is formatted.
                const int fmt = code == HF_CODE_TIME ? kTimeFormats[clampStyle(style, 5) - 1]
                                                     : kDateFormats[clampStyle(style, 12) - 1];
                // When formatting fails nothing is added, but the code is still skipped, so it
                // does not show up in the line.
                if (Formatdt(d, fmt, buf, sizeof buf) == 0) o += buf;
                p += 2 + ndigits;
                break;
            }
            case HF_CODE_HASH:
                o += '#';
                p += 2;
                break;
            // Only the '#' is consumed, so the character after it is read afresh as ordinary text,
            // and a '#' at the very end steps onto the terminator and not past it.
            default:
                o += '#';
                ++p;
                break;
        }
    }
    // The block is the expanded text's own length + 1: sizing it by the input would cut the
    // expansion and its terminator off.
    auto* r = static_cast<char*>(gloc(gfx, o.size() + 1));
    if (!r) return nullptr;
    std::memcpy(r, o.c_str(), o.size() + 1);
    if (out) *out = r;
    return r;
}

int create_text_for_hdrftr(GFX* gfx, HdrFtrString* s, TextEdit* te, KvtRect* rect, int pageIndex,
                           int pageCount) {
    if (!gfx || !s || !te || !s->text || !s->text[0]) return 0;
    // Wipes te without releasing it, so a layout it held before must already have been released.
    std::memset(te, 0, sizeof *te);
    TextAttrs a{};
    const unsigned mask = KVT_FONT | KVT_BOLD | KVT_ITALIC | KVT_SIZE | KVT_RULING | KVT_COLOUR | KVT_STRIKE;
    a.font =
        s->font >= 0 && s->font < gfx->nfonts && gfx->fonts ? gfx->fonts[s->font] : kvDefaultSansSerifFont;
    const int zy = gfx->zoomY > 0 ? gfx->zoomY : GE_ZOOM_ONE;
    // The size follows the vertical zoom: at twice GE_ZOOM_ONE the text is laid out twice as
    // large. A zoom of 0 or less counts as GE_ZOOM_ONE.
    a.size = grTrunc32(static_cast<double>(s->size) * zy / GE_ZOOM_ONE);
    a.bold = s->style & 0x1 ? 1 : 0;
    a.italic = s->style & 0x2 ? 1 : 0;
    a.flags = s->style & 0x4 ? 0x4u : 0;
    // Ruling takes two bits of the style. Style 0x19, for example, is bold (0x1) with ruling 0x19
    // >> 3 & 3 = 3.
    a.ruling = static_cast<int>((s->style >> 3) & 0x3);
    a.colour = packedCMYK(gfx, s->color, 0);
    setDefaultTextAttrs(te, &a, mask);
    char* expanded = expand_hdrftr_kvtxt(gfx, s->text, nullptr, gfx->docInfo.path, gfx->docInfo.name,
                                         pageIndex, pageCount);
    if (!expanded) {
        // te already holds the default attributes here and a caller releases it only after a 1, so
        // it has to be released before returning 0.
        dkvtext(te);
        return 0;
    }
    const int n = static_cast<int>(std::strlen(expanded));
    std::vector<uint16_t> wide(static_cast<size_t>(n) + 1);
    gStrToTXStr(expanded, wide.data(), n);
    wide[n] = 0;
    gfree(gfx, expanded);
    insChars(te, wide.data(), 0, n);
    // Bit 0x20 rules the words only: the ruling is taken off each space. This has to follow
    // insChars, because the attributes are set by position in the inserted text.
    if (s->style & 0x20) {
        TextAttrs none{};
        none.ruling = 0;
        for (int i = 0; i < n; ++i)
            if (wide[i] == ' ') setTextAttrs(te, &none, KVT_RULING, i, 1);
    }
    KvtRect r{0, 0, 0, 0};
    if (char* err = geGetTextBounder(te, 0, -1, &r)) {
        freeErrString(err);
        // Text that cannot be measured still counts as made, with an empty rectangle, so it is
        // drawn but adds no height to its line.
        r = KvtRect{0, 0, 0, 0};
    }
    geZoomTextBounder(gfx, te, &r);
    if (rect) *rect = r;
    return 1;
}

// The page's own set is looked up through gfx->curPage, not pageIndex, so the page to draw must be
// current. The result points into the page or the print settings and is not the caller's to free.
HdrFtrPage* grChooseHdrFtrPage(GFX* gfx, int pageIndex, int pageCount) {
    if (gfx->pages && gfx->curPage >= 0 && gfx->curPage < gfx->pageCount && gfx->pages[gfx->curPage].hdrFtr)
        return gfx->pages[gfx->curPage].hdrFtr;
    PrintInfo* p = grGetPrint(gfx);
    if (!p) return nullptr;
    const uint32_t f = p->hdrFtrFlags;
    // The order decides overlaps: on a single page, index 0 is both first and final, and the first
    // set wins.
    if ((f & HFF_FIRST) && pageIndex == 0) return &p->hdrFtr[HF_FIRST];
    if ((f & HFF_FINAL) && pageIndex == pageCount - 1) return &p->hdrFtr[HF_FINAL];
    // Indexes start at 0, so an odd index is an even page: index 1 is page 2.
    if ((f & HFF_EVEN_ODD) && (pageIndex & 1)) return &p->hdrFtr[HF_EVEN];
    return &p->hdrFtr[HF_BASE];
}

void drawPageHdrFtr(GFX* gfx, int pageIndex, int pageCount, int onPaper) {
    // Checked here because grChooseHdrFtrPage reads gfx without a test.
    if (!gfx) return;
    if (HdrFtrPage* set = grChooseHdrFtrPage(gfx, pageIndex, pageCount))
        subdrawPageHdrFtr(gfx, set, pageIndex, pageCount, onPaper);
}

void subdrawPageHdrFtr(GFX* gfx, HdrFtrPage* set, int pageIndex, int pageCount, int onPaper) {
    PrintInfo* p = grGetPrint(gfx);
    if (!gfx || !set || !p) return;
    GRect fr;
    if (onPaper) {
        // On paper the coordinates start at the sheet's own corner. On screen the rectangle starts
        // at the page's place in the view and still has to be converted to viewport units.
        fr = GRect{p->leftMargin, 0, grTrunc32(static_cast<double>(p->paperWidth) - p->rightMargin),
                   p->paperHeight};
    } else {
        fr = GRect{grTrunc32(static_cast<double>(p->pageLeft) + p->leftMargin), p->pageTop,
                   grTrunc32(static_cast<double>(p->pageLeft) + p->pageWidth - p->rightMargin),
                   grTrunc32(static_cast<double>(p->pageTop) + p->pageHeight)};
        vectToVp(gfx, &fr, 0);
    }
    const double zy = (gfx->zoomY > 0 ? gfx->zoomY : GE_ZOOM_ONE) / double{GE_ZOOM_ONE};
    LineText t[HDRFTR_LINE_STRINGS];
    double y = fr.y0 + std::trunc(set->hDistance * zy);
    for (int i = 0; set->hLines && i < set->hLineCount; ++i) {
        buildLine(gfx, &set->hLines[i * HDRFTR_LINE_STRINGS], t, pageIndex, pageCount);
        // Each header moves down by its own height before it is drawn. With the top at 0, a
        // distance of 100 at normal zoom and heights 10 and 20, the lines land at 112 and 136. A
        // line without text takes no room.
        y += std::trunc(heightOf(t, HDRFTR_LINE_STRINGS) * 1.2);
        drawLine(gfx, t, fr.x0, fr.x1, grTrunc32(y));
    }
    // Footers from the last line up: the last sits at the footer distance.
    y = fr.y1 - std::trunc(set->fDistance * zy);
    // Without footer lines the index starts at -1 and the loop does not run.
    for (int i = set->fLines ? set->fLineCount - 1 : -1; i >= 0; --i) {
        buildLine(gfx, &set->fLines[i * HDRFTR_LINE_STRINGS], t, pageIndex, pageCount);
        // Read before drawLine, which releases the texts. The step up uses the height of the line
        // just drawn: with the last line at 900 and 10 high, the one above goes to 888.
        const int h = heightOf(t, HDRFTR_LINE_STRINGS);
        drawLine(gfx, t, fr.x0, fr.x1, grTrunc32(y));
        y -= std::trunc(h * 1.2);
    }
}

// Every string of the set takes the scheme's slot 2, so colours chosen for single strings are
// replaced.
void setHdrFtrPageScheme(GFX*, HdrFtrPage* set, ColorScheme* scheme) {
    if (!set || !scheme) return;
    for (int i = 0; set->hLines && i < set->hLineCount * HDRFTR_LINE_STRINGS; ++i)
        set->hLines[i].color = scheme->slots[2];
    for (int i = 0; set->fLines && i < set->fLineCount * HDRFTR_LINE_STRINGS; ++i)
        set->fLines[i].color = scheme->slots[2];
}

void grSetHdrFtrTemplateScheme(GFX* gfx, HdrFtrPage* sets, ColorScheme* scheme) {
    if (!sets || !scheme) return;
    // sets must hold HF_COUNT entries, as in the print settings; a single page's own set goes to
    // setHdrFtrPageScheme instead.
    for (int k = 0; k < HF_COUNT; ++k) setHdrFtrPageScheme(gfx, &sets[k], scheme);
}

// Each element is taken only if it is present and of the right type, so a partial array changes
// some fields and leaves the rest.
void extractHdrFtrString(GFX* gfx, DataPtr arr, HdrFtrString* s) {
    if (!gfx || !s || !arr || !KvIsArray(arr)) return;
    if (DataPtr e = present(arr, 0); e && KvIsString(e)) {
        const char* t = KvStrPtrFromDataPtr(e);
        const size_t n = t ? std::strlen(t) : 0;
        // The copy is made before the old text is freed, so when memory runs out the string keeps
        // the text it had.
        if (auto* copy = static_cast<char*>(gloc(gfx, n + 1))) {
            if (n) std::memcpy(copy, t, n);
            copy[n] = 0;
            gfree(gfx, s->text);
            s->text = copy;
        }
    }
    if (DataPtr e = present(arr, 1); e && KvIsString(e))
        if (const char* f = KvStrPtrFromDataPtr(e)) s->font = GetFontIndex(gfx, f);
    // Sizes are stored in ten-thousandths: 12.5 becomes 125000, and createHdrFtrString divides by
    // the same factor.
    if (DataPtr e = present(arr, 2); e && KvIsFloatable(e))
        s->size = grTrunc32(KvFloatFromDataPtr(e) * 10000);
    if (DataPtr e = present(arr, 3); e && KvIsString(e)) {
        const char* name = KvStrPtrFromDataPtr(e);
        int c = -1;
        ColorScheme* scheme = getColorScheme(gfx);
        int idx = 0;
        // Scheme names are tried before colour map 0. A name found in neither leaves c negative,
        // and the old colour stays.
        if (scheme && name && getColorIndexFromName(gfx, scheme, name, &idx))
            c = idx;
        else if (name)
            c = getColormapEntryByName(gfx, 0, name);
        if (c >= 0) s->color = c;
    }
    const struct {
        int element;
        uint32_t bits;
        int shift;
    } kStyle[5] = {{4, 0x1, 0}, {5, 0x2, 1}, {6, 0x4, 2}, {7, 0x18, 3}, {8, 0x20, 5}};
    for (const auto& k : kStyle) {
        DataPtr e = present(arr, k.element);
        if (!e || !KvIsNumber(e)) continue;
        // bits >> shift is the mask for the plain value. For element 7 that is 0x18 >> 3 = 3, so a
        // 5 is cut to 1 and stored as 0x8; extra bits cannot spill into a neighbouring style.
        const uint32_t v = static_cast<uint32_t>(KvIntFromDataPtr(e)) & (k.bits >> k.shift);
        s->style = (s->style & ~k.bits) | (v << k.shift);
    }
}

void extractHdrFtrPage(GFX* gfx, DataPtr arr, HdrFtrPage* set) {
    if (!gfx || !set || !arr || !KvIsArray(arr)) return;
    // Distances are stored in thousandths, unlike the sizes of strings: 0.5 becomes 500.
    if (DataPtr e = present(arr, 0); e && KvIsFloatable(e))
        set->hDistance = grTrunc32(KvFloatFromDataPtr(e) * 1000);
    if (DataPtr e = present(arr, 1); e && KvIsFloatable(e))
        set->fDistance = grTrunc32(KvFloatFromDataPtr(e) * 1000);
    extractLines(gfx, present(arr, 2), &set->hLineCount, &set->hLines);
    extractLines(gfx, present(arr, 3), &set->fLineCount, &set->fLines);
}

// Writes the nine elements in the order extractHdrFtrString reads them; a null string gives the
// bare array.
DataPtr createHdrFtrString(GFX* gfx, const HdrFtrString* s) {
    DataPtr arr = KvMakeArray(9);
    if (!s) return arr;
    if (s->text) arr = KvAddStrToArray(arr, 0, s->text);
    if (s->font >= 0 && s->font < gfx->nfonts && gfx->fonts && gfx->fonts[s->font])
        arr = KvAddStrToArray(arr, 1, gfx->fonts[s->font]);
    arr = KvAddFloatToArray(arr, 2, s->size / 10000.0);
    std::string name;
    ColorScheme* scheme = getColorScheme(gfx);
    int custom = 0;
    const int id = scheme ? getSchemeNameFromColorIndex(gfx, scheme, s->color) : SCHEME_NAME_NONE;
    // The colour is written by name: scheme name first, then custom scheme colour, then the
    // entry's name in colour map 0, whose index is range checked before use.
    if (scheme && id != SCHEME_NAME_NONE) {
        char buf[1025] = "";
        if (StrGet(id, buf)) name = buf;
    } else if (scheme && getCustomSchemeFromColorIndex(gfx, scheme, s->color, &custom, 0)) {
        char buf[1100];
        // Custom colours count from 0 but are named from 1, with two digits: with the default
        // prefix, index 0 becomes Custom01.
        std::snprintf(buf, sizeof buf, "%s%02d", XLT2("Short Custom Color Prefix", "Custom"), custom + 1);
        name = buf;
    } else if (gfx->ncmaps > 0 && gfx->cmaps && s->color >= 0 && s->color < gfx->cmaps[0].count &&
               gfx->cmaps[0].entries[s->color].name) {
        name = gfx->cmaps[0].entries[s->color].name;
    }
    arr = KvAddStrToArray(arr, 3, name.c_str());
    arr = KvAddIntToArray(arr, 4, s->style & 0x1 ? 1 : 0);
    arr = KvAddIntToArray(arr, 5, s->style & 0x2 ? 1 : 0);
    arr = KvAddIntToArray(arr, 6, s->style & 0x4 ? 1 : 0);
    // The two ruling bits go out as one number from 0 to 3. Style 0x2A gives 0, 1, 0, 1, 1 for
    // elements 4 to 8.
    arr = KvAddIntToArray(arr, 7, static_cast<long>((s->style >> 3) & 0x3));
    arr = KvAddIntToArray(arr, 8, s->style & 0x20 ? 1 : 0);
    return arr;
}

DataPtr createHdrFtrPage(GFX* gfx, const HdrFtrPage* set) {
    DataPtr arr = KvMakeArray(4);
    if (!set) return arr;
    arr = KvAddFloatToArray(arr, 0, set->hDistance / 1000.0);
    arr = KvAddFloatToArray(arr, 1, set->fDistance / 1000.0);
    // An array of lines is added only for a side that has some; the factor 1000 above matches
    // extractHdrFtrPage.
    if (set->hLineCount > 0 && set->hLines)
        arr = KvAddArrayToArray(arr, 2, createLines(gfx, set->hLines, set->hLineCount));
    if (set->fLineCount > 0 && set->fLines)
        arr = KvAddArrayToArray(arr, 3, createLines(gfx, set->fLines, set->fLineCount));
    return arr;
}
