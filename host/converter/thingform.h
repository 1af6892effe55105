// The thing form of the converter's text (CONVERTER.md): the attribute lines ("fill", "attrs"),
// the short lines of plain things ("rect", "ellipse", "line", "poly", "group") and the full
// "thing" block, read into things made through the library's calls and written from them.
#ifndef KV_CONVERTER_THINGFORM_H
#define KV_CONVERTER_THINGFORM_H

#include <sstream>
#include <string>

#include "formwords.h"
#include "gfx.h"

namespace kvs::cvt {

// The attributes a new document gives the things made in it, which the form leaves unsaid.
Attr baseAttributes(const GFX* g);
// Sets them as the context's attributes of new things, before a read.
void newThingAttributes(GFX* g);
// base with the fill words of from: what a "fill" line changes.
Attr withFillOf(const Attr& base, const Attr& from);
// A "fill" line (its whole text) into the attributes of new things.
bool readFill(GFX* g, const std::string& line);
// An attribute set's words after its first word (masks, then the 54 words) into a, its font
// words taken to the context's list; false, a unchanged, on a bad word.
bool readAttrWords(Reader& r, std::istringstream& in, Attr& a);
// " M0 M1 W0 ... W53" of a set.
void addAttrWords(std::string& out, const Attr& a);

// One thing line (and, for a group, its children, or a block's lines), with the attribute lines
// before it; null with code set on an error.
thing* readThing(Reader& r, int depth, int& code);
// A thing's lines, after the attribute line that makes cur its attributes when they differ.
void writeThing(std::string& out, Attr& cur, const thing* t);

// The document whose things are being written, while it lives: a chart's drawing is known by the
// document's chart table.
class WritingDocument {
public:
    explicit WritingDocument(const GFX* g);
    ~WritingDocument();
    WritingDocument(const WritingDocument&) = delete;
    WritingDocument& operator=(const WritingDocument&) = delete;
};

}  // namespace kvs::cvt

#endif
