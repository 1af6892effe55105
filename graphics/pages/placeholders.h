// Placeholders: their prompt texts, the content made behind them, where typing starts, slide
// numbers, fitting a placeholder's content to the placeholder and the master's styles, and
// the notes page's placeholders.
#ifndef GRAPHICS_PAGES_PLACEHOLDERS_H
#define GRAPHICS_PAGES_PLACEHOLDERS_H

#include "gfx.h"
#include "kv/textengine.h"

// The prompt rows, each passed through XLT before use.
extern const char* const edit_strings[14];

TextEdit* tCreateTemplateTx(GFX* gfx, thing* placeholder, const GRect* r);
thing* tGetTemplateText(GFX* gfx, thing* t, int create);
void grGetTextPos(GFX* gfx, const Attr* box, thing* placeholder, GPoint* pt);
TextEdit* tCreateOutlinePageNumber(GFX* gfx, int pageIndex, int x, int y);

GE_EXPORT void grApplyTemplateToChild(GFX* gfx, thing* placeholder);
thing* getTemplatePlaceHolder(GFX* gfx, page* pg, int kind);
thing* checkEmptyTemplate(GFX* gfx, page* pg, thing* placeholder, int skipKept);

// Whether the current thing list holds a current-slide image and a speaker-notes placeholder;
// the missing ones of those wanted made, or with rebuild the notes master applied again.
void gCheckNotesPlaceholders(GFX* gfx, int* slideImage, int* notes);
void gSetNotesPlaceholders(GFX* gfx, int wantSlideImage, int wantNotes, int rebuild);

// The placeholder kinds whose content is a text (title, list, notes and their masters' kin).
inline bool isTextPlaceholderKind(int kind) {
    switch (kind) {
        case 1:
        case 2:
        case 6:
        case 8:
        case 9:
        case 11:
        case 14:
            return true;
        default:
            return false;
    }
}

// The style a paragraph run of a list, numbered list or notes text takes: level style of
// the paragraph's level (capped at 4), its presence bits forced by the master style flags,
// and for a numbered list its bullet the digit of number mod 10. Exposed for the tests of the
// paragraph walk.
struct TemplateRunStyle {
    int first, last;  // runs first .. last
    int level;
    int number;
};
// The paragraph walk over the runs of a text box: the ranges and levels it styles.
int grTemplateParagraphs(thing* textbox, TemplateRunStyle* out, int cap);

#endif
