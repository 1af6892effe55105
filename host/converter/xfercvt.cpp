// The converter's side of transfers: documents read into the scratch contexts of copy and
// paste.
#include <climits>
#include <cstring>

#include "gfx.h"
#include "kv/converter.h"
#include "kvs_xfer.h"

namespace kvs {

int convertTransferText(GFX* gfx, GFX* scratch, const char* text, long length) {
    if (!gfx || !scratch || !text || length < 0 || length > INT32_MAX) return 0;
    if (!scratch->pid) scratch->pid = gfx->pid;
    DocInfo doc;
    std::memset(&doc, 0, sizeof doc);
    doc.text = const_cast<char*>(text);
    doc.textLength = static_cast<int32_t>(length);
    doc.fileType = 11;
    return GCpellock(scratch, &doc, 0, 0) == 0 ? 1 : 0;
}

}  // namespace kvs
