// The presentation lines of the converter's text form (master, layout, title, list, notes;
// host/converter/CONVERTER.md), read by the converter library (presentationlines.cpp).
#ifndef KV_CONVERTER_PRESENTATIONLINES_H
#define KV_CONVERTER_PRESENTATIONLINES_H

#include <string>

#include "gfx.h"

namespace kvs {

// Forgets the paragraphs of the document read before: called as a read into gfx starts.
void startPresentationRead(GFX* gfx);
// After the last line read (or a refused one): the things the read made, and any whose id the
// file gave to an earlier thing as well, take ids of their own above the document's others.
void finishPresentationRead(GFX* gfx);
// The id of a thing the host makes for a document: the next of the context's, or while the
// document is read, none yet (-1) until the read ends.
int newThingId(GFX* gfx);
// Whether a line of the form is one of the presentation lines.
bool isPresentationLine(const std::string& line);
// Reads one presentation line into the context, for the page being filled (0-based, -1 before
// the first page): 0, or the converter's code (KV_CVT_*).
int readPresentationLine(GFX* gfx, const std::string& line, int pageIndex);
// The lines a presentation's writing gives: "master" ahead of the pages ("" for a drawing), and
// after each page's things its layout and its speaker notes, one paragraph a line.
std::string writePresentationHead(const GFX* gfx);
std::string writePresentationPage(const GFX* gfx, int pageIndex);

}  // namespace kvs

#endif
