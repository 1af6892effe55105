// The "1.pfa" segment of older documents: blocks of print settings with header and footer
// texts, read line by line with scanf rules. What the lines say and how they are drawn is
// pages/hdrftrtext.cpp.
#include "core/hdrftrimport.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/colormaps.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "kv/docs.h"
#include "kv/files.h"
#include "kv/textengine.h"

namespace {

const char* const kBlockKeys[11] = {"lMargin %d",   "rMargin %d",    "tMargin %d",   "bMargin %d",
                                    "hDistance %d", "fDistance %d",  "revBars %d",   "dAtt %d",
                                    "mControl %d",  "HlineCount %d", "FlineCount %d"};
const char* const kTextKeys[6] = {"HleftText %d %X", "HcentText %d %X", "HrightText %d %X",
                                  "FleftText %d %X", "FcentText %d %X", "FrightText %d %X"};

void clearBlock(HfBlock* b) {
    std::memset(b, 0, sizeof *b);
    for (auto* lines : {b->header, b->footer})
        for (int i = 0; i < HF_BLOCK_LINES; ++i)
            for (int k = 0; k < HDRFTR_LINE_STRINGS; ++k) lines[i][k] = HfPart{-1, 0};
}

bool matchInt(const char* line, const char* pattern, int* v) {
    return std::sscanf(line, pattern, v) == 1;
}

void freeLines(GFX* gfx, HdrFtrString* lines, int count) {
    for (int i = 0; lines && i < count * HDRFTR_LINE_STRINGS; ++i) gfree(gfx, lines[i].text);
    gfree(gfx, lines);
}

// New lines of one side of an element from the block's entries.
void setLines(GFX* gfx, int16_t count, const HfPart (*parts)[HDRFTR_LINE_STRINGS], const char* pool,
              int32_t* outCount, HdrFtrString** outLines) {
    // A block holds ten lines; a larger count from the file asks for lines it does not have.
    int n = count > int{HF_BLOCK_LINES} ? int{HF_BLOCK_LINES} : int{count};
    if (n <= 0) {
        freeLines(gfx, *outLines, *outCount);
        *outLines = nullptr;
        *outCount = 0;
        return;
    }
    size_t bytes = sizeof(HdrFtrString) * HDRFTR_LINE_STRINGS * n;
    auto* lines = static_cast<HdrFtrString*>(gloc(gfx, bytes));
    if (!lines) return;
    std::memset(lines, 0, bytes);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < HDRFTR_LINE_STRINGS; ++k) {
            const HfPart& p = parts[i][k];
            if (p.text < 0) continue;
            HdrFtrString& s = lines[i * HDRFTR_LINE_STRINGS + k];
            size_t len = std::strlen(pool + p.text) + 1;
            s.text = static_cast<char*>(gloc(gfx, len));
            if (s.text) std::memcpy(s.text, pool + p.text, len);
            setHdrFtrTextAttrs(gfx, &s, p.attr);
        }
    }
    freeLines(gfx, *outLines, *outCount);
    *outLines = lines;
    *outCount = n;
}

}  // namespace

void setHdrFtrTextAttrs(GFX* gfx, HdrFtrString* s, uint32_t w) {
    s->font = 0;
    s->size = 120000;
    s->color = 1;
    s->style = 0;
    if (w & 0x3) s->style |= 0x1;
    if (w & 0xc0) s->style |= 0x2;
    enum : uint32_t { STRUCK = 0x4, UL1 = 1u << 3, UL2 = 2u << 3, WORD = 0x20 };
    static const uint32_t styles[16] = {
        0,   UL1,        0,          0, STRUCK, STRUCK | UL1, STRUCK | UL2, 0,
        UL2, UL1 | WORD, UL2 | WORD, 0, 0,      STRUCK | UL1, STRUCK | UL2, 0};
    s->style |= styles[(w >> 2) & 0xf];
    static const int points[32] = {12, 10, 12, 12, 12, 14, 18, 6,  8,  24, 36, 12, 12, 12, 12, 12,
                                   12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12};
    s->size = points[(w >> 19) & 0x1f] * 10000;
    const char* font = nullptr;
    switch ((w >> 24) & 0xf) {
        case 1:
        case 2:
        case 3:
        case 10:
            font = kvDefaultSerifFont;
            break;
        case 4:
        case 8:
            font = kvDefaultSansSerifFont;
            break;
        case 5:
            font = kvDefaultMonospaceFont;
            break;
        case 6:
            font = "Symbol";
            break;
        case 7:
            font = "Bookman";
            break;
        case 9:
            font = "Zapf Dingbats";
            break;
        case 11:
            font = "Avant Garde";
            break;
        case 12:
            font = "Helvetica Narrow";
            break;
        case 13:
            font = "New Century Schoolbook";
            break;
        case 14:
            font = "Palatino";
            break;
        case 15:
            font = "Zapf Chancery";
            break;
        default:
            break;
    }
    if (font) s->font = GetFontIndex(gfx, font);
    static const char* const colours[16] = {
        nullptr, "Black",  "Black",     "Black", "Red",        "Blue 75", "Green",  "Purple",
        "Blue",  "Yellow", "Dark Gray", "Olive", "Light Gray", "Red 75",  "Orange", "Blue 75"};
    if (const char* name = colours[(w >> 28) & 0xf]) {
        // A name the document map lacks keeps the starting colour, a valid index.
        int c = getColormapEntryByName(gfx, 0, name);
        if (c >= 0) s->color = c;
    }
}

void updateGeHdrFtrInfo(GFX* gfx, const HfBlock* b, const char* pool) {
    PrintInfo& pi = gfx->print;
    HdrFtrPage* e;
    switch (b->pageType) {
        case 0:
            e = &pi.hdrFtr[HF_FIRST];
            pi.hdrFtrFlags |= HFF_FIRST;
            break;
        case 2:
            e = &pi.hdrFtr[HF_BASE];
            break;
        case 4:
            e = &pi.hdrFtr[HF_EVEN];
            pi.hdrFtrFlags |= HFF_EVEN_ODD;
            break;
        case 6:
            e = &pi.hdrFtr[HF_BASE];
            pi.hdrFtrFlags |= HFF_EVEN_ODD;
            break;
        default:
            return;
    }
    e->hDistance = b->hDistance;
    setLines(gfx, b->hLineCount, b->header, pool, &e->hLineCount, &e->hLines);
    e->fDistance = b->fDistance;
    setLines(gfx, b->fLineCount, b->footer, pool, &e->fLineCount, &e->fLines);
}

int geOpenRev2HdrFtr(GFX* gfx, const char* container, int readOnly) {
    char name[KV_PATH_SIZE];
    if (!container ||
        std::snprintf(name, sizeof name, "%s/1.pfa", container) >= static_cast<int>(sizeof name))
        return 0;
    KvFileObj* f = OpenFileObjFmode(container, name, "r");
    if (!f) return 0;
    HfBlock block;
    char pool[HF_POOL_SIZE];
    char line[HF_LINE_SIZE];
    auto next = [&]() { return FSfgets(line, HF_LINE_SIZE, f) != nullptr; };
    int v = 0;
    // complete: the segment was read to an end the format allows, so removing it loses nothing.
    bool complete = false;
    bool applied = false;
    clearBlock(&block);
    if (!next() || !matchInt(line, "printFormatRev %d", &v)) goto done;
    if (!next()) {
        complete = true;
        goto done;
    }
    for (;;) {
        clearBlock(&block);
        if (!matchInt(line, "pageType %d", &v)) {
            complete = applied;  // the line after a finished block: the segment ends there
            goto done;
        }
        block.pageType = static_cast<int16_t>(v);
        int16_t* words[11] = {nullptr,          nullptr,           nullptr,          nullptr,
                              &block.hDistance, &block.fDistance,  nullptr,          nullptr,
                              nullptr,          &block.hLineCount, &block.fLineCount};
        for (int k = 0; k < 11; ++k) {
            if (!next() || !matchInt(line, kBlockKeys[k], &v)) goto done;
            if (words[k]) *words[k] = static_cast<int16_t>(v);
        }
        if (!next()) goto done;  // a block without its end is not applied
        int pos = 0;
        for (;;) {
            int which = -1, lineNo = 0;
            unsigned attr = 0;
            for (int k = 0; k < 6 && which < 0; ++k)
                if (std::sscanf(line, kTextKeys[k], &lineNo, &attr) == 2) which = k;
            if (which < 0) {
                updateGeHdrFtrInfo(gfx, &block, pool);
                applied = true;
                break;  // this line starts the next block
            }
            if (!next()) goto done;
            size_t len = std::strlen(line);
            if (len) line[--len] = 0;  // the line feed, or the last character of a last line
            HfPart* p = nullptr;
            if (lineNo >= 0 && lineNo < HF_BLOCK_LINES) {
                HfPart(*side)[HDRFTR_LINE_STRINGS] = which < 3 ? block.header : block.footer;
                p = &side[lineNo][which % 3];
            }
            // Texts that do not fit the pool are dropped rather than written past it.
            if (p && pos + len + 1 <= HF_POOL_SIZE) {
                std::memcpy(pool + pos, line, len + 1);
                *p = HfPart{pos, attr};
                pos += static_cast<int>(len + 1);
            }
            if (!next()) {
                updateGeHdrFtrInfo(gfx, &block, pool);
                CloseFileObject(f);
                return 0;
            }
        }
    }
done:
    CloseFileObject(f);
    if (complete && !readOnly && DeleteFileObject(container, name) == 0) return 1;
    return 0;
}

int GEOpenRev2HdrFtr(GFX* gfx, const char* container) {
    return geOpenRev2HdrFtr(gfx, container, (gfx->docInfo.flags & DI_READONLY) ? 1 : 0);
}
