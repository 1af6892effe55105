// The converter's host calls of transfers (kv/converter.h): documents read into the scratch
// contexts of copy and paste.
#include <climits>
#include <cstring>

#include "gfx.h"
#include "kv/converter.h"

extern "C" {

// The stand-in host keeps no state of its own per document.
void ResetGEstate(GFX*) {}

// The outline flag changes nothing here: the stand-in's form has no outline roles.
int cvtForXferIn(GFX* gfx, GFX* scratch, const char* text, long length, int) {
    if (!gfx || !scratch || !text || length < 0 || length > INT32_MAX) return 0;
    if (!scratch->pid) scratch->pid = gfx->pid;
    DocInfo doc;
    std::memset(&doc, 0, sizeof doc);
    doc.text = const_cast<char*>(text);
    doc.textLength = static_cast<int32_t>(length);
    doc.fileType = 11;
    return GCpellock(scratch, &doc, 0, 0) == 0 ? 1 : 0;
}

}  // extern "C"
