// Paragraph and segment helpers shared by the outline edits, moves and paste. A segment's text
// box holds its text as text things; a paragraph is the run of things from one whose first
// character is a line feed (or the box's first thing) up to the next such thing.
#ifndef GRAPHICS_PAGES_OUTLINEPARAS_H
#define GRAPHICS_PAGES_OUTLINEPARAS_H

#include <vector>

#include "gfx.h"

namespace outline {

int strLen(thing* t);

// One paragraph: the box's things first .. last and their total length.
struct Para {
    int first, last, len;
};
std::vector<Para> paras(thing* box);
// Characters of the box's things.
int boxLen(thing* box);
// The paragraph holding segment offset o (past the end: the last), or -1 without paragraphs.
int paraAt(thing* box, int o);

// Takes paragraphs p0 .. p1 out of the box (closing the gaps); each entry is one paragraph.
using ParaList = std::vector<std::vector<thing*>>;
ParaList takeParas(GFX* gfx, thing* box, int p0, int p1);
// Puts paragraphs into the box before paragraph index at (-1 or past the end appends). attr:
// the set every moved thing takes, or none to keep theirs. The box's first paragraph loses its
// leading line feed; every later one gets one where it has none.
void putParas(GFX* gfx, thing* box, int at, ParaList& ps, const Attr* attr);
// The box's paragraph structure made sound: no leading line feed first, one on every later
// paragraph start (nothing to do for an empty box).
void fixLineFeeds(GFX* gfx, thing* box);
// Removes every TAB after a paragraph's optional leading line feed.
void stripTabs(GFX* gfx, thing* t);

// The segment of pos that has a placeholder, or -1 (also without an outline).
int segWithPlaceholder(OutlineState* os, int pos);
// A set holding only the space below a paragraph: the half line an outline body ends with.
Attr spaceBelowSet();

// Moves every segment after index s by n characters (start and end), and s's end as well.
void shiftFrom(OutlineState* os, int s, int n);
// Opens n zeroed segments after index at; the segments after them move one page on.
bool growSegs(GFX* gfx, OutlineState* os, int at, int n);
// Inserts a page with the master's layout after page r (marks kept); 1 when one was made.
int insertPageAfter(GFX* gfx, int r);
// The page's k-th top-level thing when it is a placeholder (its content cleared), else none.
thing* pagePlaceholder(GFX* gfx, int pg, int k);
// The segment gets a placeholder on its page and a text box when it has none.
void ensurePlaceholder(GFX* gfx, int s);
void ensureBox(GFX* gfx, OutlineSeg& seg);
// Flags a box as placeholder content with stale extents, its first paragraph without a
// leading line feed; a box left empty is disposed.
void settleBox(GFX* gfx, OutlineSeg& seg);

}  // namespace outline

#endif
