// Test controls of the stand-in's interactive calls: exclusive-or polylines and texts, window
// updates, scroll maxima and the tool palette record kept per window. Every call is also
// recorded in the toolkit's call list.
#ifndef KVS_INTERACT_H
#define KVS_INTERACT_H

#include <string>
#include <vector>

#include "kv/interact.h"

namespace kvs {

// The palette of a window as last shown: the words and the part names copied.
struct PaletteShown {
    bool set = false;
    KvPaletteRecord rec{};
    std::vector<std::string> parts;
    int setCalls = 0;
};
const PaletteShown& paletteOf(void* shell);
// TmGetPalette fails (answers -1) while this is on.
void setPaletteFails(bool on);
// Scroll maxima given to the host: range and minimum per axis (0 before any call).
struct ScrollMax {
    int hRange = 0, hMin = 0, vRange = 0, vMin = 0;
};
ScrollMax scrollMaxOf(void* shell);
// The last TmModify record of a window, its unit name copied.
struct WinModify {
    bool set = false;
    KvWinModify words{};
    std::string unitName;
};
WinModify lastModify(void* shell);

}  // namespace kvs

#endif
