// The table lines of the converter's text (CONVERTER.md): the document's font list ("font"), its
// colour maps ("cmap" and its "color" lines), links ("link"), embedded objects ("embed"), hooks
// ("hook") and structured comments ("comment"), each read beside its writing.
#ifndef KV_CONVERTER_TABLELINES_H
#define KV_CONVERTER_TABLELINES_H

#include <sstream>
#include <string>

#include "formwords.h"
#include "gfx.h"

namespace kvs::cvt {

// The readers of the lines, given the rest of the line after its first word: 0, or the
// converter's code (KV_CVT_*).
int readFont(Reader& r, std::istringstream& in);
int readColormap(Reader& r, std::istringstream& in);
int readLink(Reader& r, std::istringstream& in);
int readEmbed(Reader& r, std::istringstream& in);
int readHook(Reader& r, std::istringstream& in);
int readComment(Reader& r, std::istringstream& in);
// The font words of an attribute set read, from the file's font list to the context's.
void mapFonts(Reader& r, Attr* a);

// The table lines of a document, in their order: fonts, colour maps, links, embedded objects,
// hooks and comments, each only when the document's differs from a new document's.
void writeTableLines(std::string& out, const GFX* g);

}  // namespace kvs::cvt

#endif
