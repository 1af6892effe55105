// Status-line texts. Texts beginning with "?t" are information, with "!" errors; the host's
// status line reads the prefix.
#include "core/status.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/kernel.h"
#include "core/memory.h"
#include "core/pixedstate.h"
#include "core/redrawlist.h"
#include "core/textedit.h"
#include "core/transform.h"
#include "kv/texts.h"
#include "kv/toolkit.h"

namespace {

// Appends to a bounded buffer; what does not fit is cut.
struct Text {
    // Invariant: with a nonzero size, len stays at most size - 1 and buf[len] is the terminator,
    // so size - 1 - len in add cannot wrap below zero. The buffer belongs to the caller.
    char* buf;
    size_t size;
    size_t len = 0;
    Text(char* b, size_t s) : buf(b), size(s) {
        // Terminated at once, so a text to which nothing is added still reads as an empty string.
        if (size) buf[0] = 0;
    }
    void add(const char* s) {
        if (!s || !size) return;
        // Counts no further than the room left. Once the buffer is full this gives 0, and later
        // calls change nothing.
        size_t n = strnlen(s, size - 1 - len);
        std::memcpy(buf + len, s, n);
        len += n;
        buf[len] = 0;
    }
    // The format is a translated text, so it may carry fewer conversions than the original
    // but never other kinds: only the two numbers are passed.
    void addZoom(const char* fmt, int whole, int tenth) {
        if (!size) return;
        // Formatted aside first, so that add does the cutting at the caller's size; snprintf
        // bounds the result here as well.
        char tmp[STATUS_TEXT_SIZE * 4];
        std::snprintf(tmp, sizeof tmp, fmt, whole, tenth);
        add(tmp);
    }
};

const char* subModeText(int subMode) {
    if (subMode == 1) return "Add Mode.";
    if (subMode == 2) return "Delete Mode.";
    return "Selection Mode.";
}

const char* textSubModeText(int subMode) {
    if (subMode == 1) return ": Add Mode.";
    if (subMode == 2) return ": Delete Mode.";
    return ": Selection Mode.";
}

// Ends without a full stop because its callers add one themselves, also after a null result. snapB
// carries its own stop, so a view title with both modes off ends at the bracket.
const char* snapA(GFX* gfx) {
    bool gs = gfx->modeFlags & MF_SNAP_GRID, sp = gfx->modeFlags & MF_STICKY;
    if (gs && sp) return ": GS and SP On";
    if (gs) return ": GridSnap(GS) On";
    if (sp) return ": StickyPoints(SP) On";
    return nullptr;
}

const char* snapB(GFX* gfx) {
    bool gs = gfx->modeFlags & MF_SNAP_GRID, sp = gfx->modeFlags & MF_STICKY;
    if (gs && sp) return ": GS and SP On.";
    if (gs) return ": GS On.";
    if (sp) return ": SP On.";
    return nullptr;
}

// A conversion other than the two %d and %% would read arguments that are not there.
bool safeZoomFormat(const char* fmt) {
    // Counts the %d seen so far. None, one or two are accepted, a third is refused, and so are
    // forms with a width such as %5d and a lone % at the end.
    int ints = 0;
    for (const char* p = fmt; *p; ++p) {
        if (*p != '%') continue;
        if (p[1] == '%') {
            ++p;
        } else if (p[1] == 'd' && ints < 2) {
            ++ints;
            ++p;
        } else {
            return false;
        }
    }
    return true;
}

// The English text is both the lookup key and the fallback: a translation that fails the check is
// dropped whole, and the original is formatted instead.
void addZoomText(Text& t, const char* original, int whole, int tenth) {
    const char* fmt = XLT(original);
    t.addZoom(safeZoomFormat(fmt) ? fmt : original, whole, tenth);
}

// Null means there is nothing to add, which is what the snap texts give when neither mode is on.
void addX(Text& t, const char* s) {
    if (s) t.add(XLT(s));
}

int ellipseMarks(GFX* gfx) {
    return gfx->markCounts[MC_ELLIPSE];
}

}  // namespace

void grModeText(GFX* gfx, char* buf, size_t size) {
    Text t(buf, size);
    uint32_t mf = gfx->modeFlags;
    // The order of these tests is the priority: a slow drag hides shape editing, which hides text
    // editing, then the custom text, and last the view and its zoom.
    if (mf & MF_CONSTRAIN2) {
        addX(t, "?tDrag to move slowly.");
    } else if ((mf & MF_SHAPE_EDIT) && ellipseMarks(gfx) > 0) {
        addX(t, "?tEditing Arc");
    } else if (mf & MF_SHAPE_EDIT) {
        addX(t, "?tEditing Path: ");
        addX(t, subModeText(gfx->editSubMode));
    } else if (thing* text = geGetActiveText(gfx)) {
        addX(t, "?tEditing Text");
        if (text->npaths > 0) {
            addX(t, textSubModeText(gfx->editSubMode));
        } else {
            t.add(".");
        }
    } else if (gfx->statusText) {
        // The custom text is added as it stands, without a translation lookup.
        t.add(gfx->statusText);
    } else {
        // zoomX counts tenths of a percent: 333 gives whole 33 and tenth 3, shown as 33.3%.
        int z = gfx->zoomX;
        int whole = z / 10, tenth = z % 10;
        // The view mode counts for presentations only; other documents take the default text, as
        // does a slide view or an unlisted mode.
        int view = gfx->docKind == DOC_PRESENTATION ? gfx->viewMode : VIEW_NONE;
        switch (view) {
            case VIEW_SLIDE_MASTER:
                addZoomText(t, "?tSlide Master (%d.%d%%)", whole, tenth);
                addX(t, snapB(gfx));
                break;
            case VIEW_SORTER:
                addZoomText(t, "?tSlide Sorter (%d.%d%%)", whole, tenth);
                addX(t, snapB(gfx));
                break;
            case VIEW_HANDOUTS:
                addZoomText(t, "?tHandouts (%d.%d%%)", whole, tenth);
                addX(t, snapB(gfx));
                break;
            case VIEW_OUTLINER:
                addX(t, "?tOutliner");
                addX(t, snapA(gfx));
                t.add(".");
                break;
            case VIEW_OUTLINE_MASTER:
                addZoomText(t, "?tOutline Master (%d.%d%%)", whole, tenth);
                addX(t, snapB(gfx));
                break;
            case VIEW_NOTES:
                addZoomText(t, "?tNotes Editor (%d.%d%%)", whole, tenth);
                addX(t, snapB(gfx));
                break;
            case VIEW_NOTES_MASTER:
                addZoomText(t, "?tNotes Master (%d.%d%%)", whole, tenth);
                addX(t, snapB(gfx));
                break;
            default:
                addZoomText(t, "?t%d.%d%% zoom", whole, tenth);
                addX(t, snapA(gfx));
                t.add(".");
                break;
        }
    }
}

void textMsg(GFX* gfx, const char* text) {
    if (!gfx || !gfx->shell) return;
    // Set for given texts and the pixel editor's text; the mode text branch below takes it back.
    gfx->optionFlags |= OF_STATUS_SHOWN;
    char buf[STATUS_TEXT_SIZE];
    Text t(buf, sizeof buf);
    // Both the mode bit and the editor state are needed, as the state is used for the resolution
    // and the colour information.
    if (!text && (gfx->modeFlags & MF_PIXEL_EDIT) && gfx->pixed) {
        int r = pxGetRez(gfx, gfx->pixed);
        const char* fmt = pxGetColinfo(gfx, gfx->pixed) ? "?tEditing Pixels (color): %d.%d%% zoom."
                                                        : "?tEditing Pixels (mono): %d.%d%% zoom.";
        addZoomText(t, fmt, r / 10, r % 10);
    } else if (!text) {
        gfx->optionFlags &= ~OF_STATUS_SHOWN;
        // Writes straight into buf with a Text of its own. The length kept in t does not follow,
        // so nothing may be added to t afterwards.
        grModeText(gfx, buf, sizeof buf);
    } else {
        t.add(text);
    }
    KvDirectInfoMessage(WindowIdFromShellWidget(gfx->shell), buf);
}

void statMsg(GFX* gfx, short number, int beep) {
    if (!gfx || !gfx->shell) return;
    // Zero returns before the beep below, so the beep argument has no effect with it.
    if (number == 0) {
        if (gfx->statusText) {
            gfree(gfx, gfx->statusText);
            // Must be cleared before textMsg, because grModeText reads this pointer and would
            // otherwise use freed memory.
            gfx->statusText = nullptr;
        }
        textMsg(gfx, nullptr);
        return;
    }
    KvDirectInfoCode(WindowIdFromShellWidget(gfx->shell), number);
    if (beep) doBeep(gfx);
    gfx->optionFlags |= OF_STATUS_SHOWN;
}
