// A presentation for the slide builtins' tests: the handler fixture with the default colours
// (each named), a slide master and two slides whose schemes hold distinct colours.
#ifndef GRAPHICS_BUILTINS_SLIDES_TESTING_H
#define GRAPHICS_BUILTINS_SLIDES_TESTING_H

#include <cstring>
#include <vector>

#include "builtins/handlers_testing.h"
#include "core/colormaps.h"
#include "core/object_testing.h"
#include "core/things.h"
#include "core/toolcodes.h"

class SlideDoc : public HandlerDoc {
protected:
    void SetUp() override {
        HandlerDoc::SetUp();
        freeCmap(gfx, &gfx->cmaps[0]);
        initDefaultMapWithDefaults(gfx);
        gfx->docKind = DOC_PRESENTATION;
        gfx->viewMode = VIEW_SLIDES;
        gfx->tmpl = static_cast<Template*>(gloc(gfx, sizeof(Template)));
        std::memset(static_cast<void*>(gfx->tmpl), 0, sizeof(Template));
        gfx->tmpl->slideMaster.root.type = GROUP;
        makeData(gfx, &gfx->tmpl->slideMaster.root, GROUP);
        pagesUpTo(gfx, 2);
        // Master: slot words 1..24, Color05 25, Color10 26; slides: 10 higher.
        fillScheme(&gfx->tmpl->slideMaster.scheme, 1);
        for (int i = 0; i < 2; ++i) fillScheme(&gfx->pages[i].scheme, 11);
    }
    static void fillScheme(ColorScheme* s, int first) {
        for (int i = 0; i < 24; ++i) s->slots[i] = first + i;
        s->color05 = first + 24;
        s->color10 = first + 25;
    }
    const char* colorName(int i) { return gfx->cmaps[0].entries[i].name; }
    page& slide(int i = 0) { return gfx->pages[i]; }
    page& master() { return gfx->tmpl->slideMaster; }
};

#endif
