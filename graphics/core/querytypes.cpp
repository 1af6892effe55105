// The tool-type codes of the macro queries, and their names lower-cased.
#include "core/querytypes.h"

// Matches a thing against a numbered tool type by its type and contents, and folds names to lower
// case. Some codes split one type: a rectangle with both radii 0 is code 4, with either set code
// 8; an ELL with 6 sides is code 9, not 5. A null thing or an unlisted code, such as 12, gives 0.
int is_of_type(GFX*, int code, thing* t) {
    if (!t) return 0;
    auto firstPathCurved = [&] { return t->npaths > 0 && t->paths && t->paths[0].nctl > 0; };
    const RectData* r = tData<RectData>(t);
    const EllData* e = t->type == ELL ? static_cast<const EllData*>(t->data) : nullptr;
    const ImageData* im = tData<ImageData>(t);
    switch (code) {
        case 1:
            return t->type == TEXTBOX && t->npaths == 0;
        case 2:
            return t->type == LINE;
        case 3:
            return t->type == POLY && !firstPathCurved();
        case 4:
            return r && r->xRad == 0 && r->yRad == 0;
        case 5:
            return e && e->sides == 0;
        case 6:
            return t->type == STROKE;
        case 7:
            // Depth 0 fits neither this code nor 11.
            return im && im->depth == 1;
        case 8:
            return r && (r->xRad != 0 || r->yRad != 0);
        case 9:
            return e && e->sides != 0;
        case 10:
            return t->type == POLY && firstPathCurved();
        case 11:
            return im && im->depth > 1;
        case 13:
            return t->type == TEXTBOX && t->npaths > 0;
        case 14:
            return t->type == GROUP;
        case 15:
            return t->type == PLACEHOLDER;
        default:
            return 0;
    }
}

// Changes only A to Z, in place, whatever the locale.
void convert_to_lower(GFX*, char* s) {
    for (; s && *s; ++s)
        if (*s >= 'A' && *s <= 'Z') *s = static_cast<char>(*s - 'A' + 'a');
}
