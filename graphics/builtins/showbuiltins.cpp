// The slide-show builtins: the show's settings (which slides, what follows the last one), the
// macro it runs, saving the presentation as a separate show file, and a click at a point of
// the shown slide.
#include <algorithm>
#include <cstring>
#include <string>

#include "builtins/handlers.h"
#include "builtins/showoptions.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/memory.h"
#include "core/things.h"
#include "core/units.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/files.h"
#include "msgids.h"
#include "pages/pages.h"

namespace {

// These are bits of slideShow[0]; elements 1 and 2 hold the first and last slide, counted from 0,
// and element 3 the end option.
enum : int32_t { SHOW_FLAG = 0x1, SHOW_ALL = 0x2 };

// The position of a name is its option number, and both conversions below rely on this order.
const char* const endNames[3] = {"wait", "restart", "exit"};

// Pointer and length are cleared together, since the getter takes a null pointer to mean that no
// macro is set.
void freeRunMacro(GFX* gfx) {
    gfree(gfx, gfx->runMacro);
    gfx->runMacro = nullptr;
    gfx->runMacroLength = 0;
}

}  // namespace

// An option outside 0 to 2 is given as "wait", so 7 reads the same as 0.
DataPtr createEndOptionForORN(int option) {
    return KvMakeStrData(-1, endNames[option == 1 || option == 2 ? option : 0]);
}

// Accepts an exact name or a number from 0 to 2. Returns 0 on success and 1 otherwise, and then
// *option is left as it was.
int extractEndOptionFromORN(DataPtr value, int* option) {
    if (!value) return 1;
    if (KvIsString(value)) {
        const char* s = KvStrPtrFromDataPtr(value);
        for (int i = 0; i < 3; ++i)
            if (std::strcmp(s, endNames[i]) == 0) {
                *option = i;
                return 0;
            }
        return 1;
    }
    if (!KvIsInt(value)) return 1;
    // The range is checked on the long, before it is narrowed to int.
    const long n = KvIntFromDataPtr(value);
    if (n < 0 || n > 2) return 1;
    *option = static_cast<int>(n);
    return 0;
}

// Without argument 2 both values stay as they are, even if argument 3 is given. Without argument 3
// others get the group's value. Given 1 and 3, both end as 3.
void grSlideShowAccess(DataPtr arg, int32_t* group, int32_t* other) {
    if (!grArg(arg, 2)) return;
    int g = grArgInt(arg, 2, 0);
    const int o = grArg(arg, 3) ? grArgInt(arg, 3, 0) : g;
    // The group never gets less access than others.
    if (o > g) g = o;
    *group = g;
    *other = o;
}

char* grGetSlideShowInfo(GFX* gfx, DataPtr, DataPtr* result) {
    const int32_t* s = gfx->slideShow;
    GrResult out;
    out.addBool(s[0] & SHOW_FLAG);
    // When all slides are shown the last one comes from the current page count, not from the
    // stored s[2], so it follows pages added or removed since.
    if (s[0] & SHOW_ALL)
        out.add(-1).add(0).add(grGetPageCount(gfx) - 1);
    else
        out.add(0).add(s[1]).add(s[2]);
    out.addData(createEndOptionForORN(s[3]));
    *result = out.take();
    return nullptr;
}

// The settings come as one array in argument 0. An element that is absent leaves its setting
// alone, and anything but an array changes nothing.
char* grSetSlideShowInfo(GFX* gfx, DataPtr arg, DataPtr*) {
    DataPtr a = grArg(arg, 0);
    if (!a || !KvIsArray(a)) return nullptr;
    int32_t* s = gfx->slideShow;
    // First and last count from 0: the last page is count - 1.
    const int last = std::max(grGetPageCount(gfx), 1) - 1;
    if (grArg(a, 0)) s[0] = grArgFlag(a, 0) ? (s[0] | SHOW_FLAG) : (s[0] & ~SHOW_FLAG);
    if (grArg(a, 1)) s[0] = grArgFlag(a, 1) ? (s[0] | SHOW_ALL) : (s[0] & ~SHOW_ALL);
    // With 5 pages last is 4, so a first slide of 9 becomes 4 and one of -2 becomes 0.
    if (grArg(a, 2)) s[1] = std::clamp(grArgInt(a, 2, 0), 0, last);
    // Only the upper end is held here; a last slide below the first is raised to it further down.
    if (grArg(a, 3)) s[2] = std::min(grArgInt(a, 3, 0), last);
    int option = 0;
    if (grArg(a, 4) && extractEndOptionFromORN(grArg(a, 4), &option) == 0) s[3] = option;
    // Showing all slides overrides a first and last given in the same call.
    if (s[0] & SHOW_ALL) {
        s[1] = 0;
        s[2] = last;
    } else if (s[2] < s[1]) {
        s[2] = s[1];
    }
    gr_set_doc_modify_flag(gfx);
    gePokeDialogs(gfx, POKE_SLIDE_SHOW, nullptr);
    return nullptr;
}

char* grGetRunMacroInfo(GFX* gfx, DataPtr, DataPtr* result) {
    *result = nullptr;
    if (!gfx->runMacro) return nullptr;
    // The string is built from the stored length, so a zero inside the name does not cut it short.
    std::string name(static_cast<size_t>(gfx->runMacroLength), '\0');
    for (int i = 0; i < gfx->runMacroLength; ++i)
        name[static_cast<size_t>(i)] = static_cast<char>(gfx->runMacro[i] & 0xff);
    *result = KvMakeStrData(static_cast<long>(name.size()), name.data());
    return nullptr;
}

char* grSetRunMacroInfo(GFX* gfx, DataPtr arg, DataPtr*) {
    DataPtr v = grArg(arg, 0);
    // The old macro goes before the argument is examined, so a call without a string is how the
    // macro is removed.
    freeRunMacro(gfx);
    if (!v || !KvIsString(v)) return nullptr;
    const long n = KvStrLenFromDataPtr(v);
    const char* s = KvStrPtrFromDataPtr(v);
    // The upper limit leaves room for the closing zero: n + 1 still fits in 32 signed bits.
    if (n < 0 || n > 0x7ffffffe || !s) return nullptr;
    auto* w = static_cast<uint16_t*>(gloc(gfx, sizeof(uint16_t) * (static_cast<size_t>(n) + 1)));
    if (!w) return nullptr;
    // Each byte is widened with its sign, so 0xE9 is stored as 0xFFE9; the getter masks with 0xff
    // and gets 0xE9 back.
    for (long i = 0; i < n; ++i)
        w[i] = static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(s[i])));
    w[n] = 0;
    gfx->runMacro = w;
    gfx->runMacroLength = static_cast<int32_t>(n);
    return nullptr;
}

// Saves by giving the open document the show's name, type and access for the length of the save,
// then putting its own back. The values to restore must be copied before the rename changes the
// path.
char* grSaveSlideShow(GFX* gfx, DataPtr arg, DataPtr*) {
    DocInfo& d = gfx->docInfo;
    char kept[DOC_NAME_SIZE];
    std::memcpy(kept, d.path, sizeof kept);
    const uint32_t flags = d.flags;
    const int32_t fileType = d.fileType, group = d.groupAccess, other = d.otherAccess;
    const char* path = grArgString(arg, 0, "");
    int rc = grRenameGraphic(gfx, path, 0, 0);
    if (rc) return grCatalogueError(gfx, rc);
    if (grArg(arg, 1)) d.fileType = grArgInt(arg, 1, 0);
    grSlideShowAccess(arg, &d.groupAccess, &d.otherAccess);
    const uint32_t locked = d.flags & DI_LOCKED;
    d.flags |= DI_LOCKED;
    int readOnly = 0;
    // The lock is on the new path, so this has to follow the rename; if it fails, nothing is saved
    // and its code is reported after the restoring.
    rc = KFTaskLockFile(d.path, gfx->pid, &readOnly, 0);
    if (rc == 0) {
        rc = noExitSave(gfx, 1);
        // Unlocking uses d.path, so it must happen before the document's own path is copied back.
        KFTaskUnlockFile(d.path, gfx->pid, 0);
    }
    d.flags = (d.flags & ~DI_LOCKED) | locked;
    // The document keeps its own name, type and access whatever became of the save.
    std::memcpy(d.path, kept, sizeof kept);
    d.flags = flags;
    d.fileType = fileType;
    d.groupAccess = group;
    d.otherAccess = other;
    return rc ? grCatalogueError(gfx, rc) : nullptr;
}

char* grReuseMe(GFX*, DataPtr, DataPtr* result) {
    *result = nullptr;
    return nullptr;
}

// Turns a point in units into dots and adds the page origin in 64 bits, so a huge coordinate is
// clamped instead of wrapping round. The result is -1 when a button's action ran and 0 otherwise.
char* grSlideshowActivateAt(GFX* gfx, DataPtr arg, DataPtr* result) {
    // A point at the far end of the int range stays there: it is on no button.
    GPoint p{grClamp32(int64_t{grUnitsToDots(gfx, grArgFloat(arg, 0, 0))} + gfx->pageOriginX),
             grClamp32(int64_t{grUnitsToDots(gfx, grArgFloat(arg, 1, 0))} + gfx->pageOriginY)};
    // A missing count means a single click; 3 or 0 runs nothing and gives 0.
    const int clicks = grArgInt(arg, 2, 1);
    // Only single and double clicks have actions.
    const int ran = clicks == 1 || clicks == 2 ? geExecSlideshowButton(gfx, &p, clicks) : 0;
    *result = KvMakeIntData(ran ? -1 : 0);
    return nullptr;
}
