// The right-mouse menu of a graphics window, built from the view and the mark counters and
// handed to the host (or the thin client), and the small exported calls around the menu bar.
#include <cstring>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/registry.h"
#include "core/textedit.h"
#include "kv/tasks.h"
#include "kv/texts.h"
#include "kv/toolkit.h"
#include "pages/pages.h"
#include "render/render.h"

namespace {

// One row of the menu. The label goes through XLT when the menu is delivered, the macro text is
// passed on untranslated, and flag 0 shows the row disabled.
struct Entry {
    const char* label;
    const char* macro;
    int flag;
};

const Entry kUndo{"Undo", "GR_UNDO@", 0};
const Entry kCut{"Cut", "GR_CUT@", 1}, kCopy{"Copy", "GR_COPY@", 1}, kPaste{"Paste", "GR_PASTE@", 1};
const Entry kSelectMode{"Selection Mode", "GR_SET_ENABLE_SELECT_MODE@", 1};
const Entry kAddMode{"Add Mode", "GR_SET_ENABLE_ADD_MODE@", 1};
const Entry kDeleteMode{"Delete Mode", "GR_SET_ENABLE_DELETE_MODE@", 1};

// The size includes the closing NUL, so "GR_CUT@" takes 8 bytes. Returns null when TrueMalloc
// fails.
char* hostCopy(const char* s) {
    const size_t n = std::strlen(s) + 1;
    auto* p = static_cast<char*>(TrueMalloc(n));
    if (p) std::memcpy(p, s, n);
    return p;
}

// Chooses the rows by the first state that applies, so the order of the tests is the precedence:
// sorter or outliner view, pixel editing, nothing marked, several marked, shape editing, edited
// text, and last the kind of the single marked thing.
std::vector<Entry> entriesFor(GFX* gfx) {
    const int* c = gfx->markCounts;
    const int n = gfx->markCount, ph = c[MC_PLACEHOLDER];
    const int undo = gfx->undoKind != 0 ? 1 : 0;
    // kUndo itself is constant with flag 0, so the live undo state goes into a copy. An undoKind
    // of 4 gives flag 1.
    Entry u = kUndo;
    u.flag = undo;
    std::vector<Entry> e;
    if (gfx->docKind == DOC_PRESENTATION &&
        (gfx->viewMode == VIEW_SORTER || gfx->viewMode == VIEW_OUTLINER)) {
        // These views show the four rows disabled even when something is marked or can be undone,
        // which is why the plain kUndo is used and not u.
        for (Entry x : {kUndo, kCut, kCopy, kPaste}) {
            x.flag = 0;
            e.push_back(x);
        }
        return e;
    }
    if (gfx->modeFlags & MF_PIXEL_EDIT)
        return {{"End Pixel Editing", "GR_EDIT_PIXELS@", 1}, {"Undo", "GR_UNDO@", 1}};
    if (n <= 0)
        return {u, {"Edit", "GE_BAD_MACRO$", 0}, {"Cut", "GR_CUT@", 0}, {"Copy", "GR_COPY@", 0}, kPaste};
    if (n >= 2) {
        e.push_back(u);
        // Placeholders cannot be grouped, so they are taken off the count: two marked things with
        // one placeholder leave 1 and flag 0, three with one leave 2 and flag 1. A marked chart
        // disables the row whatever the count.
        e.push_back({"Group", "GR_GROUP@", c[MC_CHART] || n - ph < 2 ? 0 : 1});
        // A placeholder holding a group is counted under MC_GROUP too. With one such placeholder
        // and a line the test is 1 > 1, and no "Ungroup" appears.
        if (c[MC_GROUP] > ph) e.push_back({"Ungroup", "GR_UNGROUP@", 1});
        if (c[MC_SHAPEABLE] >= 2) e.push_back({"Combine", "GR_COMBINE@", 1});
        if (c[MC_MULTIPATH]) e.push_back({"Uncombine", "GR_UNCOMBINE@", 1});
        e.insert(e.end(), {kCut, kCopy, kPaste});
        return e;
    }
    // From here on exactly one thing is marked, as the smaller and larger counts have returned
    // above.
    if (gfx->modeFlags & MF_SHAPE_EDIT) {
        if (c[MC_ELLIPSE]) return {{"End Editing", "GR_EDIT_ARC@", 1}, u};
        return {kSelectMode, kAddMode, kDeleteMode, {"End Editing", "GR_EDIT_SIDES@", 1}, u};
    }
    // The point-editing modes are offered only when the edited text has a path of its own; the
    // undo and clipboard rows come in either case.
    if (thing* text = geGetActiveText(gfx)) {
        if (text->npaths > 0)
            e.insert(e.end(), {kSelectMode, kAddMode, kDeleteMode, {"End Editing", "GR_SELECT_CLEAR@", 1}});
        e.insert(e.end(), {u, kCut, kCopy, kPaste});
        return e;
    }
    e.push_back(u);
    // A placeholder is also counted under the kind of its content, so the rows of that kind still
    // appear below, but disabled.
    const int on = ph ? 0 : 1;
    // The first kind with a count wins, so one set of editing rows is added at most. A kind
    // without a branch, such as a region, gets only the undo and clipboard rows.
    if (c[MC_RECT] || c[MC_ROUNDED_RECT]) {
        e.insert(e.end(),
                 {{"Edit Rectangle...", "GR_EDIT_RECT_DLG@", on}, {"Edit Sides", "GR_EDIT_SIDES@", on}});
    } else if (c[MC_RPOLY]) {
        e.insert(e.end(), {{"Edit Regular Poly...", "GR_EDIT_REGULAR_POLY_DLG@", on},
                           {"Edit Sides", "GR_EDIT_SIDES@", on}});
    } else if (c[MC_ELLIPSE]) {
        e.insert(e.end(), {{"Edit Arc", "GR_EDIT_ARC@", on},
                           {"Edit Sides", "GR_EDIT_SIDES@", on},
                           {"Edit Ellipse...", "GR_EDIT_ELLIPSE_DLG@", on}});
    } else if (c[MC_LINE] || c[MC_CURVE] || c[MC_POLY] || c[MC_STROKE]) {
        e.push_back({"Edit Sides", "GR_EDIT_SIDES@", on});
    } else if (c[MC_BOUNDED_TEXT] || c[MC_UNBOUNDED_TEXT]) {
        e.push_back({"Edit Text", "GR_EDIT_TEXT@", on});
    } else if (c[MC_COLOR_IMAGE] || c[MC_MONO_IMAGE]) {
        e.push_back({"Edit Image...", "GR_EDIT_PIXELS@", on});
    } else if (c[MC_GROUP] > ph) {
        e.push_back({"Ungroup", "GR_UNGROUP@", on});
    }
    if (c[MC_MULTIPATH]) e.push_back({"Uncombine", "GR_UNCOMBINE@", 1});
    e.insert(e.end(), {kCut, kCopy, kPaste});
    return e;
}

GFX* topContext() {
    return KvGetGFXfromPID(PellTopPidFromPid(PELLpid()));
}

}  // namespace

int geRightMouseInfo(GFX* gfx, int window) {
    const std::vector<Entry> e = entriesFor(gfx);
    // Each path through entriesFor gives at least two rows, so the arrays below never have size
    // zero.
    const int n = static_cast<int>(e.size());
    if (gfx->stateFlags & SF_JAVA_WINDOW) {
        // The thin client gets a copy in a message; nothing is handed over to the host.
        std::vector<const char*> labels, macros;
        std::vector<int> flags;
        for (const Entry& x : e) {
            labels.push_back(XLT(x.label));
            macros.push_back(x.macro);
            flags.push_back(x.flag);
        }
        gJavaSetRmInfo(gfx, n, labels.data(), macros.data(), nullptr, flags.data());
        return 0;
    }
    // Every array and string is the host's from here on: it frees them with the next menu.
    auto** labels = static_cast<char**>(TrueMalloc(sizeof(char*) * n));
    auto** macros = static_cast<char**>(TrueMalloc(sizeof(char*) * n));
    auto** subs = static_cast<void**>(TrueMalloc(sizeof(void*) * n));
    auto* flags = static_cast<int*>(TrueMalloc(sizeof(int) * n));
    if (!labels || !macros || !subs || !flags) return 0;
    for (int i = 0; i < n; ++i) {
        // The labels and macros in e are not heap blocks the host could free, so each string is
        // copied into a block of its own.
        labels[i] = hostCopy(XLT(e[i].label));
        macros[i] = hostCopy(e[i].macro);
        subs[i] = nullptr;
        flags[i] = e[i].flag;
    }
    return xmSetRmInfo(window, n, labels, macros, subs, flags);
}

// Returns 0 without building a menu when the task has no graphics context.
GE_EXPORT int GrSetRmInfo(int window, PID task) {
    GFX* gfx = KvGetGFXfromPID(task);
    return gfx ? geRightMouseInfo(gfx, window) : 0;
}

// Keeps the low 16 bits and returns what was stored: 0x12345 becomes 0x2345. The result is also 0
// when the running task's top task has no context.
GE_EXPORT short GEUpdateMenuBarInfo(int value) {
    GFX* gfx = topContext();
    if (!gfx) return 0;
    gfx->winDesc.menuBar = static_cast<short>(value);
    return gfx->winDesc.menuBar;
}

// The task may be a child: the context is looked up from its top task.
GE_EXPORT void GEMenuBarInfoModified(PID task) {
    if (GFX* gfx = KvGetGFXfromPID(PellTopPidFromPid(task))) geJavaSetDlgLabels(gfx);
}
