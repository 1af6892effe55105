// The graphics library's exported calls as the host's converter binds them: from the table
// set with kvs::setConverterExports, else from GEGetExportTable in the process.
#ifndef KV_CONVERTER_CVTEXPORTS_H
#define KV_CONVERTER_CVTEXPORTS_H

#include <string>

struct GFX;

namespace kvs {

// DocInfo.fileType of a graphics document (an image's is 4): what the converter reads and writes.
enum { GRAPHICS_FILE_TYPE = 11 };

// The exported call of that name, or null when no table is known or it has no such entry.
void* converterExport(const char* name);
// Sets f to the exported call of that name (null when there is none).
template <class F>
void bindExport(F& f, const char* name) {
    f = reinterpret_cast<F>(converterExport(name));
}
// Binds each call of the pairs (call, name) given; true when every one was found.
inline bool bindExports() {
    return true;
}
template <class F, class... Rest>
bool bindExports(F& f, const char* name, Rest&... rest) {
    bindExport(f, name);
    const bool others = bindExports(rest...);
    return f && others;
}

// The index of the font named in the context's own font list, added when missing; -1 when it
// cannot be.
int fontIndexIn(GFX* g, const char* name);
// The font appended to the context's font list, its index; -1 when it cannot be.
int appendFont(GFX* g, const char* name);

// Text of the form (UTF-8) as the host's bytes; false when a NUL, a malformed sequence or a
// character the host's encoding lacks refuses it, noted for the error text.
bool formTextToHost(const std::string& utf8, std::string& host);
// Notes the word of the line being read that the converter refuses (ended: the line ended where
// a word was due), for the error text.
void noteRefusedWord(const std::string& word, bool ended = false);

}  // namespace kvs

#endif
