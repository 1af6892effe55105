// Stand-ins for the editing calls the other subsystems make (see edit/edit.h).
#include "pending.h"

#include <initializer_list>
#include <utility>

#include "core/things.h"
#include "core/viewport.h"
#include "edit/edit.h"
#include "kv/messages.h"

namespace {
void noTool(GFX*, int) {}
}  // namespace

// TODO(pending): the tool handlers, echo, snapping and scrolling of the editing tools
GE_PENDING ToolHandler doFunc[15] = {doPoint, noTool, noTool, noTool, noTool, noTool, noTool, noTool,
                                     noTool,  noTool, noTool, noTool, noTool, noTool, noTool};
GE_PENDING void doText(GFX*, int) {}

// TODO(pending): modes and tools of the editing tools; only the tool words change here
GE_PENDING void doPoly(GFX*, int) {}

// TODO(pending): unmarking, the scheme colours and the newest-thing record of the tools
GE_PENDING thing* makePrim(GFX* gfx, int type) {
    const Attr* a = (type == TEXTBOX && gfx->textAttr) ? gfx->textAttr : &gfx->newAttr;
    gfx->lastPrim = nullptr;
    thing* t = makeThing(gfx, type, a);
    if (!t) return nullptr;
    t->id = gfx->nextThingId++;
    gfx->lastPrim = t;
    return t;
}

// TODO(pending): the read-out of the editing tools
GE_PENDING void primFix(GFX*, thing* t, int) {
    for (GRect* r : {&t->box, &t->extent}) {
        if (r->x0 > r->x1) std::swap(r->x0, r->x1);
        if (r->y0 > r->y1) std::swap(r->y0, r->y1);
    }
}

// TODO(pending): the text-box tool's factory; a text box at the text point becomes the active text
GE_PENDING thing* makeTextBox(GFX* gfx) {
    thing* t = makeThing(gfx, TEXTBOX, &gfx->newAttr);
    if (!t) return nullptr;
    t->box = GRect{gfx->textX, gfx->textY, gfx->textX, gfx->textY};
    gfx->activeText = t;
    return t;
}

// TODO(pending): the edit functions of the point, segment, arc, text, guide, sorter and outline
// gestures
GE_PENDING void shapeHGuide(GFX*, int) {}
GE_PENDING void shapeVGuide(GFX*, int) {}
GE_PENDING void shapeEll(GFX*, int) {}
GE_PENDING void shapeVertex(GFX*, int) {}
GE_PENDING void shapeSeg(GFX*, int) {}
GE_PENDING void shapeCtl(GFX*, int) {}
GE_PENDING void shapeTextData(GFX*, int) {}
GE_PENDING void sortSlides(GFX*, int) {}
GE_PENDING void sortOutline(GFX*, int) {}
GE_PENDING void shapeOTextData(GFX*, int) {}

// TODO(pending): the click macros of the gestures code; the callback's macro is started by
// name as a task of its own, without its arguments
GE_PENDING void geRunCallback(GFX*, Callback* cb, const GPoint*, const GPoint*, int, int) {
    if (cb && cb->macro) OrnbNewTask(cb->macro, "");
}
// TODO(pending): opening an inset's document of the gestures code
GE_PENDING void doInsetDoubleClick(GFX*, thing*) {}

// TODO(pending): the macro callbacks on things; until they land no thing runs a click or drag
// macro
GE_PENDING int doCallback(GFX*, thing*, int) {
    return 0;
}
// TODO(pending): opening a placeholder by its kind; nothing is opened yet
GE_PENDING void doTemplateDoubleClick(GFX*, thing*) {}
