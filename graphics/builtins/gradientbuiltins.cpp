// The user gradient and user fill builtins: listing, reading, creating, changing and deleting
// gradients, the style of a user fill, and opening a fill's bitmap in the bitmap editor.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "builtins/handlers.h"
#include "core/args.h"
#include "core/bitmapfill.h"
#include "core/fills.h"
#include "kv/data.h"
#include "msgids.h"

namespace {

// Longest gradient name taken from a macro, in characters.
constexpr size_t kMaxGradientName = 1024;

// The position is the stored kind number, so reordering the names would change what existing
// gradients mean.
const char* const kKindNames[] = {"linear", "radial", "rectangular", "bilinear"};

// A kind given as a number (held to 0..3) or as a name (an unknown one is linear).
int kindOf(DataPtr v, int def) {
    // The default goes back unclamped, which lets a change pass -1 for a kind that was not given.
    if (!v) return def;
    if (KvIsString(v)) {
        const char* s = KvStrFromDataPtr(v);
        for (int k = 0; k < 4; ++k)
            if (s && std::strcmp(s, kKindNames[k]) == 0) return k;
        return 0;
    }
    // Clamping turns 9 into 3 and -4 into 0. A number -1 becomes 0 too, so only a missing kind can
    // mean no change.
    return std::clamp(grIntOf(v, def), 0, 3);
}

std::string boundedName(const char* s) {
    std::string name = s ? s : "";
    // A longer name is cut without an error, and the cut name is what gets stored or looked for.
    if (name.size() > kMaxGradientName) name.resize(kMaxGradientName);
    return name;
}

const UDGrad* gradientAt(GFX* gfx, int index) {
    // The one index check of the gradient handlers. A missing index arrives as -1 and so finds
    // nothing, as does an empty list.
    return gfx->grads && index >= 0 && index < gfx->ngrads ? &gfx->grads[index] : nullptr;
}

}  // namespace

char* grGetGradient(GFX* gfx, DataPtr arg, DataPtr* result) {
    const UDGrad* g = gradientAt(gfx, grArgInt(arg, 0, -1));
    if (!g) return nullptr;
    std::string name;
    // The name is read by its length, not up to a terminator, and only the low byte of each
    // character is kept.
    for (int i = 0; g->name && i < g->nameLength; ++i) name += static_cast<char>(g->name[i] & 0xFF);
    GrResult r;
    // The order is name, kind, param3, param1, param2, the same as create and change read, so a
    // result can be handed back to them unchanged.
    r.addStr(name.c_str()).add(g->kind).add(g->param3).add(g->param1).add(g->param2);
    *result = r.take();
    return nullptr;
}

char* grGetNumGradients(GFX* gfx, DataPtr, DataPtr* result) {
    *result = KvMakeIntData(gfx->ngrads);
    return nullptr;
}

char* grDeleteGradient(GFX* gfx, DataPtr arg, DataPtr*) {
    const int index = grArgInt(arg, 0, -1);
    if (gradientAt(gfx, index)) delete_gradient(gfx, index);
    return nullptr;
}

char* grChangeGradient(GFX* gfx, DataPtr arg, DataPtr*) {
    const int index = grArgInt(arg, 0, -1);
    // The index is checked before the array, so a call wrong in both gets the fill error.
    if (!gradientAt(gfx, index)) return grTextError(gfx, "Fill Not Found");
    DataPtr change = grArg(arg, 1);
    if (!KvIsArray(change)) return grCatalogueError(gfx, GE_MSG_NOT_AN_ARRAY);
    // -1 marks a word as not given; modifyGradientInfo gets the descriptor with those marks still
    // in it.
    GradDesc d{-1, -1, -1, -1};
    const std::string name = boundedName(grArgString(change, 0, ""));
    d.kind = kindOf(grArg(change, 1), -1);
    d.param3 = grArgInt(change, 2, -1);
    d.param1 = grArgInt(change, 3, -1);
    d.param2 = grArgInt(change, 4, -1);
    modifyGradientInfo(gfx, name.c_str(), &d, index);
    return nullptr;
}

char* grCreateGradient(GFX* gfx, DataPtr arg, DataPtr*) {
    if (!KvIsArray(arg)) return grCatalogueError(gfx, GE_MSG_NOT_AN_ARRAY);
    const std::string name = boundedName(grArgString(arg, 0, ""));
    // Unlike a change, a new gradient has no old values to keep, so what is missing becomes 0, and
    // kind 0 is linear.
    GradDesc d{};
    d.kind = kindOf(grArg(arg, 1), 0);
    d.param3 = grArgInt(arg, 2, 0);
    d.param1 = grArgInt(arg, 3, 0);
    d.param2 = grArgInt(arg, 4, 0);
    if (!setGradientInfo(gfx, name.c_str(), &d)) return grTextError(gfx, "Fill Not Found");
    return nullptr;
}

char* grGetFillStyle(GFX* gfx, DataPtr arg, DataPtr* result) {
    const int index = grArgInt(arg, 0, -1);
    const char* style = "";
    // Any nonzero cmapIndex makes a texture. An index outside the list leaves the empty string, so
    // the result is still an array of one string.
    if (gfx->fills && index >= 0 && index < gfx->nfills)
        style = gfx->fills[index].cmapIndex ? "texture" : "pattern";
    *result = GrResult().addStr(style).take();
    return nullptr;
}

char* grEditPattern(GFX* gfx, DataPtr arg, DataPtr*) {
    const char* name = grArgString(arg, 0, nullptr);
    if (!name) return nullptr;
    // Fill names are matched with each byte sign-extended, as the fill dialog widens them.
    std::vector<UDChar> wide;
    for (const char* p = name; *p; ++p) wide.push_back(static_cast<UDChar>(static_cast<signed char>(*p)));
    // The terminator is in the buffer but not in the length passed below: "dawn" takes five
    // elements and is passed as four.
    wide.push_back(0);
    int index = 0;
    if (checkFillName(gfx, &index, wide.data(), static_cast<int>(wide.size() - 1))) editPattern(gfx, index);
    return nullptr;
}
