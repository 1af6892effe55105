// The builtin entry of macros, the two macro messages of other tasks, and the dispatcher they
// share: every graphics operation a macro reaches goes through grDoOrnFunc and the id table.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "builtins/builtins.h"
#include "builtins/functable.h"
#include "commands/commands.h"
#include "core/args.h"
#include "core/memory.h"
#include "core/registry.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/messages.h"
#include "kv/texts.h"
#include "msgids.h"

namespace {

// Mouse state of the event record after a macro message: none.
constexpr int kNoMouseState = 15;

int g_busyWaitLimitMs = 10000;

// The text of a raise outlives the raise: the interpreter reads it after the builtin is left,
// and the raise does not return, so the library keeps it here until the next one.
std::string& raisedText() {
    static std::string* text = new std::string;
    return *text;
}

[[noreturn]] void raise(const char* text) {
    raisedText() = text ? text : "";
    OrnStrAbort(GE_ERR_BUILTIN_TEXT, raisedText().c_str(), nullptr);
}

[[noreturn]] void raiseCatalogue(int msgId) {
    char text[1025];
    StrGet(msgId, text);
    raise(text);
}

// A message's argument, freed on every way out of the entry.
struct HeldArg {
    DataPtr value;
    ~HeldArg() {
        if (value) KvFreeData(value);
    }
};

// Answers the sending task: the error text (freed here), else the value (the host takes it
// over), else an empty text.
void answer(GFX* gfx, char* text, DataPtr result) {
    if (text) {
        OrnRetStrErr(GE_ERR_BUILTIN_TEXT, text, nullptr);
        gfree(gfx, text);
        if (result) KvFreeData(result);
    } else if (result) {
        OrnReturnData(result);
    } else {
        OrnRespond("");
    }
}

bool inRange(int id) {
    return id >= GR_FUNC_FIRST && id <= GR_FUNC_LAST;
}

}  // namespace

void grSetBusyWaitLimit(int ms) {
    g_busyWaitLimitMs = ms < 0 ? 0 : ms;
}

char* grGraphicNoop(GFX*, DataPtr, DataPtr* result) {
    if (result) *result = nullptr;
    return nullptr;
}

char* grDoOrnFunc(GFX* gfx, int id, DataPtr arg, DataPtr* result) {
    *result = nullptr;
    const GrFuncRow* row = grFuncRow(id);
    if (!row) return grGraphicNoop(gfx, arg, result);
    if (gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_SORTER && !row->sorter)
        return grGraphicNoop(gfx, arg, result);
    if (row->scroll) return row->scroll(gfx, arg, result, id);
    return row->handler(gfx, arg, result);
}

int OrnbGraphicFuncs(DataPtr call) {
    OrnRetData = nullptr;
    if (!call || !KvIsArray(call) || KvArraySize(call) < 3) raiseCatalogue(GE_ERR_NO_BUILTIN_CALL);
    DataPtr idValue = KvArrayElement(call, 0);
    if (!idValue || KvIsNull(idValue)) raiseCatalogue(GE_ERR_NO_BUILTIN_ID);
    GFX* gfx = nullptr;
    if (int err = extractGraphicFromDataPtr(KvArrayElement(call, 1), &gfx)) raiseCatalogue(err);
    if (!gfx) raiseCatalogue(GE_ERR_BAD_SLOT);

    if (gfx->stateFlags & SF_BUSY) {
        // Busy around the library's own macro (an inset load): a builtin of that macro on this
        // context would wait for itself.
        if (gfx->stateFlags & SF_BUSY_OWN_MACRO)
            raise(KvS(XLT(
                "The graphics context is running a macro of its own and takes no builtin until it ends.")));
        // Another activity holds it: it lets go while the host runs, but not waited on for ever.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_busyWaitLimitMs);
        while (gfx->stateFlags & SF_BUSY) {
            if (std::chrono::steady_clock::now() >= until)
                raise(KvS(XLT("The graphics context stayed busy; the builtin was not run.")));
            KvSleepMilliseconds(0);
        }
    }
    if (gfx->modeFlags & MF_QUIT) return 0;

    // An id that is no int is no builtin: it runs nothing, as ids outside the table do.
    const int id = grIntOf(idValue, 0, GrRange::Default);
    DataPtr result = nullptr;
    char* text = grDoOrnFunc(gfx, id, KvArrayElement(call, 2), &result);
    GEnotifyOnNewMark(gfx);
    if (text) {
        // The raise does not return: the text and any value go first.
        if (result) KvFreeData(result);
        raisedText() = text;
        gfree(gfx, text);
        OrnStrAbort(GE_ERR_BUILTIN_TEXT, raisedText().c_str(), nullptr);
    }
    OrnRetData = result;
    return 0;
}

int GETalkToSyncOrn(GFX* gfx, int id, GeEvent*) {
    if (!inRange(id)) {
        OrnRetErr(GE_ERR_NOT_A_BUILTIN);
        return kNoMouseState;
    }
    HeldArg arg{OrnHasMsgData() ? OrnGetMsgData() : nullptr};
    DataPtr result = nullptr;
    char* text = grDoOrnFunc(gfx, id, arg.value, &result);
    answer(gfx, text, result);
    return kNoMouseState;
}

int GETalkToASyncOrn(GFX* gfx, int id, GeEvent* event) {
    if (!inRange(id)) {
        KvRejectOrnMessage(event->msgRef);
    } else {
        HeldArg arg{event->payload ? KvMemRead(static_cast<const char*>(event->payload) + 4) : nullptr};
        DataPtr result = nullptr;
        char* text = grDoOrnFunc(gfx, id, arg.value, &result);
        answer(gfx, text, result);
    }
    KvMessageAbsorbed();
    return kNoMouseState;
}
