// The text query builtins: the lines, the selected range and the word range of the text being
// edited (in the outline view, of the outline's record); and a colour of the page's scheme
// entered in the scheme's custom colours.
#include <string>

#include "builtins/handlers.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/ribbon.h"
#include "core/textedit.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/textengine.h"
#include "kv/textoutline.h"
#include "kv/toolkit.h"
#include "msgids.h"
#include "pages/pages.h"

namespace {

bool hasActiveText(GFX* gfx) {
    return !(gfx->modeFlags & MF_PIXEL_EDIT) && geGetActiveText(gfx) != nullptr;
}

uint16_t outlineChar(const OTextEdit* te, int i) {
    if (!te->chars || !te->chars[i]) return 0;
    return static_cast<const uint16_t*>(te->chars[i])[1];
}

// The word around character i: [start, end).
void wordAt(GFX* gfx, int i, int* ws, int* we) {
    int ls = 0, le = 0;
    *ws = *we = i;
    if (geInOutliner(gfx))
        getWordIndicesI(geOutlineEditOf(gfx), i, ws, we, &ls, &le);
    else
        getWordIndices(geTextEditOf(gfx), i, ws, we, &ls, &le);
}

}  // namespace

char* grGetTextStrings(GFX* gfx, DataPtr, DataPtr* result) {
    if (!hasActiveText(gfx)) return nullptr;
    GrResult lines;
    std::string line;
    auto close = [&] {
        if (line.empty()) return;
        lines.addStr(line.c_str());
        line.clear();
    };
    // Strings take the low byte of each character.
    if (geInOutliner(gfx)) {
        OTextEdit* te = geOutlineEditOf(gfx);
        if (char* err = constructForPrintI(te)) freeErrString(err);
        for (int i = 0; i < te->nchars; ++i) {
            int ls = 0, le = 0;
            getLineIndicesI(te, i, &ls, &le);
            if (i > 0 && ls == i) close();
            line.push_back(static_cast<char>(outlineChar(te, i) & 0xff));
        }
    } else {
        TextEdit* te = geTextEditOf(gfx);
        if (char* err = constructForPrint(te)) freeErrString(err);
        const auto* layout = static_cast<const KvtLayoutEntry*>(te->layout);
        for (int i = 0; te->chars && i < te->nchars; ++i) {
            if (layout && i > 0 && layout[i].line != layout[i - 1].line) close();
            line.push_back(static_cast<char>(te->chars[i] & 0xff));
        }
    }
    close();
    if (lines.size() > 0) *result = lines.take();
    return nullptr;
}

char* grGetTextRange(GFX* gfx, DataPtr, DataPtr* result) {
    if (!hasActiveText(gfx)) return nullptr;
    const int start = gfx->textSel[0], end = gfx->textSel[1];
    GrResult r;
    r.add(static_cast<long>(start) + 1).add(static_cast<long>(end) - start + 1);
    *result = r.take();
    return nullptr;
}

char* grGetTextWordRange(GFX* gfx, DataPtr, DataPtr* result) {
    if (!hasActiveText(gfx)) return nullptr;
    const int start = gfx->textSel[0], end = gfx->textSel[1];
    int ws = start, we = start;
    wordAt(gfx, start, &ws, &we);
    if (start != end) {
        int s2 = end, e2 = end;
        wordAt(gfx, end, &s2, &e2);
        if (s2 != e2) we = e2;
    }
    GrResult r;
    r.add(static_cast<long>(ws) + 1).add(static_cast<long>(we) - ws + 1);
    *result = r.take();
    return nullptr;
}

char* grAddCustomColorScheme(GFX* gfx, DataPtr arg, DataPtr*) {
    const int index = grArgInt(arg, 0, -1);
    ColorScheme* scheme = getColorScheme(gfx);
    if (!scheme || index <= 0) return nullptr;
    if (getSchemeNameFromColorIndex(gfx, scheme, index) == SCHEME_NAME_NONE) {
        int custom = 0;
        getCustomSchemeFromColorIndex(gfx, scheme, index, &custom, 1);
    }
    loadColormapIntoRibbon(gfx);
    if (gfx->shell) {
        clearPalette(gfx->shell);
        setPalette(gfx, 0);
        gePokeDialogs(gfx, POKE_COLORMAP, nullptr);
    }
    return nullptr;
}
