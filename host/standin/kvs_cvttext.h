// The stand-in converter's "text" line (CONVERTER.md): read through the library's CvtAttrText,
// written from a text box's runs.
#ifndef KVS_CVTTEXT_H
#define KVS_CVTTEXT_H

#include <string>

#include "kv/kvdefs.h"

struct GFX;
struct thing;

namespace kvs {

// The export table the converter's text calls bind through (kvmain sets it from the loaded
// library); without one, the table given to the call, else GEGetExportTable in the process.
void setConverterTextExports(const KvExportEntry* table);
// A text box from a line "text ID X Y SIZE STRING", not put on a page; null with the
// converter's code on an error.
thing* convertTextLine(GFX* gfx, const KvExportEntry* table, const std::string& line, int& code);
// Appends the line of a text box; false when the box holds no text.
bool writeTextLine(std::string& out, const thing* t);

}  // namespace kvs

#endif
