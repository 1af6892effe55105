// Header and footer lines of pages: the '#' codes and their expansion, the set a page uses,
// drawing a set on screen or on paper, the macro forms of strings and sets, and recolouring.
// The import of older documents' lines is hdrftrimport.h.
#ifndef GRAPHICS_PAGES_HDRFTRTEXT_H
#define GRAPHICS_PAGES_HDRFTRTEXT_H

#include <time.h>

#include "gfx.h"
#include "kv/textengine.h"

// The code after a '#' (the host's id_dt_code_char gives it); any other code leaves the '#'.
enum HdrFtrCode {
    HF_CODE_NAME = 0,
    HF_CODE_PATH = 1,
    HF_CODE_PAGE = 2,
    HF_CODE_COUNT = 4,
    HF_CODE_FILE_DATE = 7,
    HF_CODE_DATE = 8,
    HF_CODE_TIME = 9,
    HF_CODE_HASH = 35,
};

// A new text in task memory (also in *out when out is given) with the codes of text expanded;
// null when text is null or memory ran out.
char* expand_hdrftr_kvtxt(GFX* gfx, const char* text, char** out, const char* path, const char* name,
                          int pageIndex, int pageCount);
// 1 with the string's expanded text laid out in te (release it with dkvtext) and its rectangle
// {x, y, width, height} in rect; 0 for no or empty text (te untouched).
int create_text_for_hdrftr(GFX* gfx, HdrFtrString* s, TextEdit* te, KvtRect* rect, int pageIndex,
                           int pageCount);
// The set the current page uses: its own, else the current view's print settings' by flags.
HdrFtrPage* grChooseHdrFtrPage(GFX* gfx, int pageIndex, int pageCount);
void drawPageHdrFtr(GFX* gfx, int pageIndex, int pageCount, int onPaper);
void subdrawPageHdrFtr(GFX* gfx, HdrFtrPage* set, int pageIndex, int pageCount, int onPaper);
void setHdrFtrPageScheme(GFX* gfx, HdrFtrPage* set, ColorScheme* scheme);
void grSetHdrFtrTemplateScheme(GFX* gfx, HdrFtrPage* sets, ColorScheme* scheme);
// Macro forms: a string is 9 elements, a set 4 (see the builtins); values that are not arrays
// leave the record as it was.
void extractHdrFtrString(GFX* gfx, DataPtr arr, HdrFtrString* s);
void extractHdrFtrPage(GFX* gfx, DataPtr arr, HdrFtrPage* set);
DataPtr createHdrFtrString(GFX* gfx, const HdrFtrString* s);
DataPtr createHdrFtrPage(GFX* gfx, const HdrFtrPage* set);

#endif
