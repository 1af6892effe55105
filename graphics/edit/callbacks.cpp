// Macro callbacks on things: a finished drag, single or double click on a thing whose
// attributes name a callback starts the dispatching macro with one text naming the callback
// macro, the gesture, the thing, the gesture's points and the callback's arguments.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/memory.h"
#include "core/units.h"
#include "edit/edit.h"
#include "kv/files.h"
#include "kv/messages.h"
#include "kv/tasks.h"

namespace {

// Flag bit a gesture needs: drag, single click, double click.
constexpr uint32_t kGestureBit[3] = {0x1, 0x4, 0x2};
constexpr const char* kGestureWord[3] = {"drag", "single_click", "double_click"};
// The number of decimals printed; more than the units use would only print noise.
constexpr int kMaxDecimals = 9;

void appendNumber(std::string& s, double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f ", decimals, v);
    s += buf;
}

}  // namespace

void grStartMacroByName(GFX*, const char* name, const char* args) {
    const PID self = PELLpid();
    OrnbNewTask(name, args ? args : "");
    VfyContext(self);
}

char* encodeCallbackString(GFX* gfx, const char* s) {
    const size_t n = s ? std::strlen(s) : 0;
    auto* out = static_cast<char*>(gloc(gfx, 2 * n + 1));
    if (!out) return nullptr;
    char* w = out;
    for (size_t i = 0; i < n; ++i) {
        if (s[i] == ' ') {
            *w++ = '\\';
            *w++ = '_';
        } else if (s[i] == '\\') {
            *w++ = '\\';
            *w++ = '\\';
        } else {
            *w++ = s[i];
        }
    }
    *w = 0;
    return out;
}

int geRunCallback(GFX* gfx, Callback* cb, const GPoint* end, const GPoint* start, int id, int gesture) {
    if (!cb || !end || !start) return 0;
    if (gesture < 0 || gesture > 2) return 0;
    // The name goes as it is stored: the dispatching macro answers for a name it cannot run.
    std::string text = cb->macro ? cb->macro : "";
    text += ' ';
    text += kGestureWord[gesture];
    text += ' ';
    text += std::to_string(id);
    text += ' ';
    int d = gfx->unitDecimals;
    if (d < 0) d = 0;
    if (d > kMaxDecimals) d = kMaxDecimals;
    const int ox = gfx->pageOriginX, oy = gfx->pageOriginY;
    const int coords[4] = {start->x, start->y, end->x, end->y};
    for (int k = 0; k < 4; ++k) {
        const long long rel = static_cast<long long>(coords[k]) - (k % 2 ? oy : ox);
        const int v = rel > INT32_MAX ? INT32_MAX : rel < INT32_MIN ? INT32_MIN : static_cast<int>(rel);
        appendNumber(text, grDotsToUnits(gfx, v), d);
    }
    for (int k = 0; cb->args && k < cb->nargs; ++k) {
        // An absent array element of the callback's builder is an empty argument.
        char* enc = encodeCallbackString(gfx, cb->args[k]);
        if (enc) text += enc;
        text += ' ';
        gfree(gfx, enc);
    }
    text.pop_back();
    grStartMacroByName(gfx, "gr_do_callback$", text.c_str());
    return 1;
}

int doCallback(GFX* gfx, thing* t, int gesture) {
    if (!t || !(t->attr.mask1 & A1_CALLBACK_INDEX)) return 0;
    const int i = t->attr.callbackIndex;
    if (i < 1 || i > gfx->ncallbacks || !gfx->callbacks) return 0;
    if (gesture < 0 || gesture > 2) return 0;
    Callback* cb = &gfx->callbacks[i - 1];
    if (!(cb->cflags & kGestureBit[gesture])) return 0;
    const GPoint end{gfx->event.curX, gfx->event.curY};
    const GPoint start{gfx->event.downX, gfx->event.downY};
    return geRunCallback(gfx, cb, &end, &start, t->id, gesture);
}
