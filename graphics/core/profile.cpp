// Profile settings. At start a switch is on only for "-1"; after a change anything that does
// not begin with '0' is on.
#include "core/profile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/kernel.h"
#include "core/options.h"
#include "core/redrawlist.h"
#include "core/transform.h"
#include "core/viewrows.h"
#include "kv/texts.h"
#include "kv/toolkit.h"

namespace {

// The same seven codes as in GEFetchProfile, which acts on their changes; a code added to one list
// needs its place in the other and a case in the switch. The closing 0 ends the list, as no count
// is passed.
const short kv_profile_list[] = {5262, 5263, 5264, 5265, 5319, 5318, 5266, 0};

// An absent and an empty setting both come back as null, so callers have one test for keeping
// their default.
const char* prof(int code) {
    const char* t = GetProfileByCode(code);
    return t && *t ? t : nullptr;
}

// A start-up switch: -1 on, any other number off, absent dflt.
bool startSwitch(int code, bool dflt) {
    const char* t = prof(code);
    return t ? grAtoi(t) == -1 : dflt;
}

// A switch after a change.
bool changedSwitch(const char* t) {
    // "1" is on here although startSwitch takes it as off; "0" and "05" are off. The text must not
    // be null, which prof's callers check first.
    return t[0] != '0';
}

void setBit(uint32_t& word, uint32_t bit, bool on) {
    word = on ? word | bit : word & ~bit;
}

// Keeps the result within 3 to 199: 1 gives 3, 2 gives 4, 99 gives 198 and 100 or more gives 199.
// Testing the ends first also keeps a huge number from overflowing when doubled.
int pickTolerance(int n) {
    if (n < 2) return 3;
    if (n > 99) return 199;
    return 2 * n;
}

// Inches to page units: the value is used only when it is 0 or more and fits.
bool printLength(int code, int* out) {
    const char* t = prof(code);
    if (!t) return false;
    // Narrowing to float absorbs the small error of the decimal product: 8269.9999999999 becomes
    // 8270 and is not cut to 8269 below.
    float v = static_cast<float>(std::atof(t) * 1000);
    // Written as a negated test so that not-a-number is refused as well. The upper bound is the
    // largest float below 2^31, so the cast to int is always defined. On false, out is left
    // unwritten.
    if (!(v >= 0) || v >= 2147483520.0f) return false;
    *out = static_cast<int>(v);
    return true;
}

}  // namespace

void readPrintSetup(GFX* gfx, PrintInfo* pi) {
    (void)gfx;
    if (!pi) return;
    int v;
    // Paper size comes first because the margins below are checked against it. A setting that is
    // absent or refused leaves the field as the caller filled it, so defaults must be in place
    // before this call.
    if (printLength(PROF_PAPER_WIDTH, &v)) pi->paperWidth = v;
    if (printLength(PROF_PAPER_HEIGHT, &v)) pi->paperHeight = v;
    if (printLength(PROF_LEFT_MARGIN, &v) && v < pi->paperWidth) pi->leftMargin = v;
    if (printLength(PROF_RIGHT_MARGIN, &v) && v < pi->paperWidth) pi->rightMargin = v;
    if (printLength(PROF_TOP_MARGIN, &v) && v < pi->paperHeight) pi->topMargin = v;
    if (printLength(PROF_BOTTOM_MARGIN, &v) && v < pi->paperHeight) pi->bottomMargin = v;
    if (printLength(PROF_HEADER_DISTANCE, &v))
        for (HdrFtrPage& hp : pi->hdrFtr) hp.hDistance = v;
    if (printLength(PROF_FOOTER_DISTANCE, &v))
        for (HdrFtrPage& hp : pi->hdrFtr) hp.fDistance = v;
}

void grReadProfile(GFX* gfx, int mainContext) {
    // An absent tolerance or drag echo leaves the context's value alone, whereas the switches
    // below are written either way.
    if (const char* t = prof(PROF_PICK_TOLERANCE)) gfx->pickTolerance = pickTolerance(grAtoi(t));
    if (const char* t = prof(PROF_DRAG_ECHO)) {
        int n = grAtoi(t);
        gfx->dragEchoLimit = n < 1 ? 1 : n;
    }
    uint32_t& of = gfx->optionFlags;
    uint32_t& mf = gfx->modeFlags;
    setBit(of, OF_LOCK_PIXEL_TOOL, startSwitch(PROF_PIXEL_TOOL_LOCK, false));
    setBit(of, OF_PROFILE_5319, startSwitch(PROF_5319, false));
    setBit(of, OF_HIT_INSIDE, startSwitch(PROF_HIT_INSIDE, false));
    const char* pal = prof(PROF_TOOL_PALETTE);
    // Runs opposite to the other switches: absent, 0 or a negative number shows the palette, and a
    // positive number such as 1 hides it.
    setBit(mf, MF_TOOL_PALETTE, pal ? grAtoi(pal) <= 0 : true);
    // The global mirrors the flag just set, so it follows the context that read the profile last.
    KvGEToolPalOn = (mf & MF_TOOL_PALETTE) ? 1 : 0;
    setBit(mf, MF_COLOR_PALETTE, startSwitch(PROF_COLOR_PALETTE, true));
    KvGEColorPalOn = (mf & MF_COLOR_PALETTE) ? 1 : 0;
    setBit(mf, MF_DOTTED_GRID, startSwitch(PROF_DOTTED_GRID, true));
    setBit(mf, MF_FULL_FILL, startSwitch(PROF_FULL_FILL, true));
    setBit(mf, MF_SHADOWS, startSwitch(PROF_SHADOWS, true));
    setBit(mf, MF_GUIDES, startSwitch(PROF_GUIDES, false));
    setBit(mf, MF_RULERS, startSwitch(PROF_RULERS, false));
    setBit(mf, MF_PAGE_GRID, startSwitch(PROF_PAGE_GRID, false));
    setBit(mf, MF_STICKY, startSwitch(PROF_STICKY, false));
    setBit(mf, MF_PROFILE_5365, startSwitch(PROF_5365, false));
    setBit(mf, MF_SNAP_GRID, startSwitch(PROF_SNAP_GRID, false));
    setBit(mf, MF_GRID, startSwitch(PROF_GRID, false));
    readPrintSetup(gfx, &gfx->print);
    setBit(of, OF_PROFILE_5238, startSwitch(PROF_5238, false));
    setBit(gfx->drawFlags, DF_FIT_PAGE, startSwitch(PROF_FIT_PAGE, false));
    // Minutes to seconds, held where the product still fits.
    int minutes = grAtoi(prof(PROF_AUTOSAVE_MINUTES));
    // The limit is 35791394 minutes, which makes 2147483640 seconds, just inside an int.
    if (minutes > 2147483647 / 60) minutes = 2147483647 / 60;
    if (minutes < -2147483647 / 60) minutes = -2147483647 / 60;
    gfx->autosaveSecs = minutes * 60;
    if (mainContext) KvProfileInterest(kv_profile_list);
}

void GEFetchProfile(GFX* gfx, const char* name) {
    if (!gfx || !name) return;
    // The settings of the interest list, in the order they are matched.
    static const int order[] = {5262, 5264, 5265, 5319, 5318, 5266, 5263};
    for (int code : order) {
        // The host reports a change by name, so each code is turned into its host name until one
        // matches; the first match ends the search.
        const char* hostName = KvGetStr(code);
        if (!hostName || std::strcmp(hostName, name) != 0) continue;
        const char* t = prof(code);
        // A setting that was removed or emptied keeps its present effect; it does not fall back to
        // the start-up default.
        if (!t) return;
        bool on = changedSwitch(t);
        switch (code) {
            case PROF_PICK_TOLERANCE:
                gfx->pickTolerance = pickTolerance(grAtoi(t));
                break;
            case PROF_DOTTED_GRID:
                // Acts on a real change only, so a repeated notice causes no redraw. The picture
                // is redrawn only while the grid is showing, since the dotted style affects
                // nothing else here.
                if (on != ((gfx->modeFlags & MF_DOTTED_GRID) != 0)) {
                    setBit(gfx->modeFlags, MF_DOTTED_GRID, on);
                    if (gfx->modeFlags & MF_GRID) rePicture(gfx, 1, &gfx->clipRect);
                }
                break;
            case PROF_PIXEL_TOOL_LOCK:
                // Locking sets OF_TOOL_STAYS at once, while unlocking calls markPrim with
                // TOOL_SELECTION. The test for a real change keeps a repeated "off" from making
                // that call again.
                if (on != ((gfx->optionFlags & OF_LOCK_PIXEL_TOOL) != 0)) {
                    setBit(gfx->optionFlags, OF_LOCK_PIXEL_TOOL, on);
                    if (on)
                        gfx->optionFlags |= OF_TOOL_STAYS;
                    else
                        markPrim(gfx, TOOL_SELECTION, 0);
                }
                break;
            case PROF_5319:
                setBit(gfx->optionFlags, OF_PROFILE_5319, on);
                break;
            case PROF_HIT_INSIDE:
                setBit(gfx->optionFlags, OF_HIT_INSIDE, on);
                break;
            case PROF_FULL_FILL:
                setBit(gfx->modeFlags, MF_FULL_FILL, on);
                break;
            case PROF_DRAG_ECHO: {
                int n = grAtoi(t);
                gfx->dragEchoLimit = n < 1 ? 1 : n;
                break;
            }
        }
        return;
    }
}

const char* GEFetchUserName(void) {
    // Either pointer is handed on uncopied, so callers must not free it.
    if (const char* t = prof(PROF_USER_NAME)) return t;
    return Kgetuser();
}
