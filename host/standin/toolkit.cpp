// The stand-in window toolkit: windows are records kept until reset, every call is recorded
// with its arguments, and the results tests need can be set. Also the start-up calls of a
// task (top-level, "I am up", application id, thin client, new macro tasks).
#include "kv/toolkit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "kv/messages.h"
#include "kv/tasks.h"
#include "kv/texts.h"
#include "kvs_calls.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "standin_internal.h"

// Holds the state of a simulated window toolkit in one shared object: windows, recorded calls,
// preset results and task notes. The extern "C" calls update or log into it, while the kvs
// functions preset results and let a caller inspect what happened. A window's record address
// doubles as its shell handle, and most calls translate that handle back to a window number before
// logging it. Closing a window only marks its record; the command-end hook removes it later, and
// the reset hook replaces the whole state.
int KvMetric = 0;
int KvGEToolPalOn = 0;
int KvGEColorPalOn = 0;
char DirSlash = '/';
char PellPresColorDir[1026] = "";

namespace {

// The member defaults are also the state after a reset, since resetToolkit assigns a freshly built
// object.
struct Toolkit {
    std::vector<kvs::TkCall> calls;
    bool recording = true;
    // Shell handles are raw addresses of these records, so a handle is dead once its entry is
    // erased.
    std::map<int, std::unique_ptr<kvs::WindowRec>> windows;
    int nextWin = 1;
    int lastWin = 0;
    // Any non-zero value makes TmCreate fail with that value.
    int createResult = 0;
    // Window units per pixel as x numerator and denominator, then y. 40/3 is about 13.33 units,
    // and at 1000 units an inch that makes 75 pixels an inch.
    short dots[4] = {40, 3, 40, 3};
    int toggleResult = 1;
    int rebuildResult = 0;
    int colorpalMode = 0;
    std::set<PID> javaTasks;
    std::set<PID> okTasks;
    void (*onImOk)(PID) = nullptr;
    void (*onWindowClose)(int, void*) = nullptr;
    std::vector<kvs::StartedTask> started;
    std::vector<short> interest;
    std::set<std::string> noMap;
    std::string user = "user";
    std::map<int, std::string> profileNames;
};

// A function-local static is built on first use, so static initialisers in other sources can reach
// it whatever their order.
Toolkit& tk() {
    static Toolkit t;
    return t;
}

// Destroys every window record, so earlier shell handles and returned pointers become invalid, and
// window numbers start at 1 again. The callbacks and preset results go too. The globals lie
// outside Toolkit and have to be put back one by one.
void resetToolkit() {
    tk() = Toolkit{};
    KvMetric = 0;
    KvGEToolPalOn = 0;
    KvGEColorPalOn = 0;
    DirSlash = '/';
    PellPresColorDir[0] = 0;
}
kvs::OnReset resetHook(resetToolkit);

// The calls recorded and the closed windows belong to the command that made them.
void forgetCommand() {
    tk().calls.clear();
    // clear keeps the capacity; this asks for the memory back after a command that recorded many
    // calls.
    tk().calls.shrink_to_fit();
    // erase returns the following entry, so the loop must not step again after removing one. Open
    // windows stay for the next command.
    for (auto it = tk().windows.begin(); it != tk().windows.end();)
        it = it->second->open ? std::next(it) : tk().windows.erase(it);
    tk().started.clear();
}
kvs::OnCommandEnd commandEndHook(forgetCommand);

// Drops the call silently while recording is off; the effects of the calling function still take
// place.
void rec(const char* name, std::vector<long> ints = {}, std::vector<std::string> texts = {}) {
    if (tk().recording) tk().calls.push_back(kvs::TkCall{name, std::move(ints), std::move(texts)});
}

// Gives 0 for a shell that matches no window record, so such calls are still logged.
long sh(void* shell) {
    return WindowIdFromShellWidget(shell);
}

// Finds closed windows as well until the command ends; callers that need an open one test the flag
// themselves.
kvs::WindowRec* byId(int id) {
    auto it = tk().windows.find(id);
    return it == tk().windows.end() ? nullptr : it->second.get();
}

}  // namespace

namespace kvs {

// This is the live list, not a copy: it grows with later calls and is emptied at the end of the
// command.
const std::vector<TkCall>& toolkitCalls() {
    return tk().calls;
}
void clearToolkitCalls() {
    tk().calls.clear();
}
// Switching off also discards what was recorded so far; switching on again starts from an empty
// list.
void setToolkitRecording(bool on) {
    tk().recording = on;
    if (!on) tk().calls.clear();
}
size_t countCalls(const std::string& name) {
    size_t n = 0;
    for (auto& c : tk().calls)
        if (c.name == name) ++n;
    return n;
}
// Searches from the newest call back. The pointer goes into the vector, so the next recorded call
// may invalidate it.
const TkCall* lastCall(const std::string& name) {
    for (auto it = tk().calls.rbegin(); it != tk().calls.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}
std::vector<std::string> callNames() {
    std::vector<std::string> v;
    for (auto& c : tk().calls) v.push_back(c.name);
    return v;
}
size_t openWindowCount() {
    size_t n = 0;
    for (auto& [id, w] : tk().windows)
        if (w->open) ++n;
    return n;
}
const WindowRec* window(int winId) {
    return byId(winId);
}
// Null before the first window is made, and also once the newest window has been closed and its
// command has ended, because lastWin keeps the old number.
const WindowRec* lastWindow() {
    return byId(tk().lastWin);
}
void recordToolkitCall(const char* name, std::vector<long> ints, std::vector<std::string> texts) {
    rec(name, std::move(ints), std::move(texts));
}
// Values of zero or less are replaced by 1, so callers can divide by the denominators unchecked:
// stored values 0, 0 give a ratio of 1/1.
void displayDots(int* xNum, int* xDen, int* yNum, int* yDen) {
    const auto& dots = tk().dots;  // read for every fill and clip: one look-up
    *xNum = dots[0] > 0 ? dots[0] : 1;
    *xDen = dots[1] > 0 ? dots[1] : 1;
    *yNum = dots[2] > 0 ? dots[2] : 1;
    *yDen = dots[3] > 0 ? dots[3] : 1;
}
// An unknown window counts as unmapped. The title is looked up at each query and must match
// exactly.
bool windowUnmapped(int winId) {
    const WindowRec* w = byId(winId);
    return !w || (w->desc.flags & KV_WF_UNMAPPED) || tk().noMap.count(w->title);
}
void setCreateResult(int code) {
    tk().createResult = code;
}
// The values are narrowed to short and stored unchecked. displayDots corrects values of zero or
// less when read, whereas TmDchar hands them out as stored.
void setDisplayDots(int xNum, int xDen, int yNum, int yDen) {
    tk().dots[0] = static_cast<short>(xNum);
    tk().dots[1] = static_cast<short>(xDen);
    tk().dots[2] = static_cast<short>(yNum);
    tk().dots[3] = static_cast<short>(yDen);
}
void setToggleResult(int result) {
    tk().toggleResult = result;
}
void setColorpalMode(int mode) {
    tk().colorpalMode = mode;
}
void setRebuildResult(int result) {
    tk().rebuildResult = result;
}
void setJavaBased(PID task, bool on) {
    if (on)
        tk().javaTasks.insert(task);
    else
        tk().javaTasks.erase(task);
}
const std::vector<StartedTask>& startedTasks() {
    return tk().started;
}
bool taskSaidOk(PID task) {
    return tk().okTasks.count(task) != 0;
}
void setOnImOk(void (*fn)(PID task)) {
    tk().onImOk = fn;
}
void setOnWindowClose(void (*fn)(int winId, void* shell)) {
    tk().onWindowClose = fn;
}
std::vector<short> profileInterest() {
    return tk().interest;
}
void setUserName(const std::string& name) {
    tk().user = name;
}
void setProfileName(int code, const std::string& name) {
    tk().profileNames[code] = name;
}

}  // namespace kvs

extern "C" {

// A null description fails before anything is recorded. A preset failure comes after the
// recording, so the attempt is visible to tests, but winId, shell and the window counter stay
// untouched.
int TmCreate(short* winId, void** shell, KvWinDesc* desc) {
    if (!desc) return -1;
    std::string title = desc->title ? desc->title : "";
    std::string icon = desc->iconName ? desc->iconName : "";
    kvs::recordCall(kvs::TmCreateCall{.flags = desc->flags,
                                      .x = desc->x,
                                      .y = desc->y,
                                      .width = desc->w,
                                      .height = desc->h,
                                      .kind = desc->kind,
                                      .menuBar = desc->menuBar,
                                      .appId = desc->appId,
                                      .curPage = desc->curPage,
                                      .pageCount = desc->pageCount,
                                      .hScrollMax = desc->hScrollMax,
                                      .vScrollMax = desc->vScrollMax,
                                      .title = title,
                                      .iconName = icon});
    if (tk().createResult) return tk().createResult;
    auto w = std::make_unique<kvs::WindowRec>();
    w->id = tk().nextWin++;
    w->open = true;
    // The window belongs to the task that is current at this moment.
    w->task = PELLpid();
    w->desc = *desc;
    w->desc.title = nullptr;  // the caller's texts do not outlive the call
    w->desc.iconName = nullptr;
    w->title = title;
    w->iconName = icon;
    if (winId) *winId = static_cast<short>(w->id);
    // The raw address is taken before the owning pointer moves into the map; moving a unique_ptr
    // does not move the record, so the handle stays right.
    if (shell) *shell = w.get();
    tk().lastWin = w->id;
    tk().windows[w->id] = std::move(w);
    return 0;
}

// The call is logged even if it fails; a second close of the same window returns -1. The close
// callback runs while the window is still marked open, so it can still query it with TmInq. It
// must not reset the toolkit, because the record is used again after it returns. The selection and
// X notices come last, when the window already counts as closed.
int TmTerm(int winId) {
    rec("TmTerm", {winId});
    kvs::WindowRec* w = byId(winId);
    if (!w || !w->open) return -1;
    if (tk().onWindowClose) tk().onWindowClose(winId, w);
    w->open = false;
    kvs::detail::selectionsWindowGone(winId);
    kvs::detail::xReleaseWindow(winId);
    return 0;
}

// Compares addresses without reading through the handle, so null or a foreign pointer simply gives
// 0. Window numbers start at 1, which leaves 0 free to mean none.
int WindowIdFromShellWidget(void* shell) {
    for (auto& [id, w] : tk().windows)
        if (w.get() == shell) return id;
    return 0;
}

// For an unknown or closed window the outputs keep their old contents, so the return code has to
// be tested first. Each output may be null.
int TmInq(int winId, short* x, short* y, short* w, short* h, int* hScroll, int* hScrollMax, int* vScroll,
          int* vScrollMax) {
    kvs::WindowRec* r = byId(winId);
    if (!r || !r->open) return -1;
    if (x) *x = r->desc.x;
    if (y) *y = r->desc.y;
    if (w) *w = r->desc.w;
    if (h) *h = r->desc.h;
    if (hScroll) *hScroll = r->desc.hScroll;
    if (hScrollMax) *hScrollMax = r->desc.hScrollMax;
    if (vScroll) *vScroll = r->desc.vScroll;
    if (vScrollMax) *vScrollMax = r->desc.vScrollMax;
    return 0;
}

// The buffer must have room for KV_DC_WORDS shorts, since all of them are zeroed before the four
// ratio words are filled in.
void TmDchar(short* r) {
    rec("TmDchar");
    if (!r) return;
    std::memset(r, 0, sizeof(short) * KV_DC_WORDS);
    r[KV_DC_XNUM] = tk().dots[0];
    r[KV_DC_XDEN] = tk().dots[1];
    r[KV_DC_YNUM] = tk().dots[2];
    r[KV_DC_YDEN] = tk().dots[3];
}

// The title takes effect when windowUnmapped asks, so windows created earlier under it are covered
// too. A null title is stored as the empty one.
void KvAddNoMapWindow(const char* title) {
    rec("KvAddNoMapWindow", {}, {title ? title : ""});
    tk().noMap.insert(title ? title : "");
}
void KvSetPixedPalette(void) {
    rec("KvSetPixedPalette");
}
void KvUnsetPixedPalette(void) {
    rec("KvUnsetPixedPalette");
}
void KvReloadMenuBar(void* shell) {
    rec("KvReloadMenuBar", {sh(shell)});
}

// The text also becomes the window's status; null empties it. An unknown window is recorded all
// the same.
void KvDirectInfoMessage(int winId, const char* text) {
    kvs::recordCall(kvs::KvDirectInfoMessageCall{.window = winId, .text = text ? text : ""});
    if (kvs::WindowRec* w = byId(winId)) w->status = text ? text : "";
}

// The status is the number behind a '#', so code 42 reads "#42" and can be told from a message
// text.
void KvDirectInfoCode(int winId, int code) {
    kvs::recordCall(kvs::KvDirectInfoCodeCall{.window = winId, .code = code});
    if (kvs::WindowRec* w = byId(winId)) w->status = "#" + std::to_string(code);
}

// The three toggles share the one result preset by setToggleResult, which is 1 after a reset.
int KvTogglePalette(void* shell) {
    rec("KvTogglePalette", {sh(shell)});
    return tk().toggleResult;
}
int KvToggleColorpal(void* shell) {
    rec("KvToggleColorpal", {sh(shell)});
    return tk().toggleResult;
}
int KvToggleGErulers(void* shell) {
    rec("KvToggleGErulers", {sh(shell)});
    return tk().toggleResult;
}
int KvRebuildToolBar(void* shell) {
    rec("KvRebuildToolBar", {sh(shell)});
    return tk().rebuildResult;
}
void KvInactivePageBar(void* shell) {
    rec("KvInactivePageBar", {sh(shell)});
}
void KvactivePageBar(void* shell) {
    rec("KvactivePageBar", {sh(shell)});
}
void TmPixedPalette(void* shell) {
    rec("TmPixedPalette", {sh(shell)});
}
void TmGEPalette(void* shell) {
    rec("TmGEPalette", {sh(shell)});
}
void TmRedrawListbox(void* shell) {
    rec("TmRedrawListbox", {sh(shell)});
}
void KvResetRibbonMode(void* shell, int mode) {
    rec("KvResetRibbonMode", {sh(shell), mode});
}
void KvResetRibbonPosition(void* shell) {
    rec("KvResetRibbonPosition", {sh(shell)});
}
void KvInactiveButtonBar(void* shell) {
    rec("KvInactiveButtonBar", {sh(shell)});
}
void KvactiveButtonBar(void* shell) {
    rec("KvactiveButtonBar", {sh(shell)});
}
void KvDestroyRulers(void* shell) {
    rec("KvDestroyRulers", {sh(shell)});
}
void KvModifyPageBar(void* shell, int page, int count) {
    kvs::recordCall(kvs::KvModifyPageBarCall{.window = sh(shell), .page = page, .count = count});
}
void KvSetButtonBarButton(void* shell, int button) {
    kvs::recordCall(kvs::KvSetButtonBarButtonCall{.window = sh(shell), .button = button});
}
void TmUpdateToolBar(void* shell) {
    rec("TmUpdateToolBar", {sh(shell)});
}
void clearPalette(void* shell) {
    rec("clearPalette", {sh(shell)});
}

// Each array may be null, as may single names and icons: missing colours are recorded as 0 and
// missing texts as "". The arrays that are given must hold count entries. The four recorded lists
// therefore have equal length.
void KvLoadPaletteColormap(void* shell, int count, char** names, char** icons, unsigned int* colors,
                           unsigned int* colors2, int mapFlag) {
    kvs::KvLoadPaletteColormapCall c{.window = sh(shell), .count = count, .mapFlag = mapFlag};
    for (int i = 0; i < count; ++i) {
        c.colors.push_back(colors ? static_cast<long>(colors[i]) : 0);
        c.colors2.push_back(colors2 ? static_cast<long>(colors2[i]) : 0);
        c.names.push_back(names && names[i] ? names[i] : "");
        c.icons.push_back(icons && icons[i] ? icons[i] : "");
    }
    kvs::recordCall(c);
}
void KvGetColorpalMode(void* shell, int* mode) {
    rec("KvGetColorpalMode", {sh(shell)});
    if (mode) *mode = tk().colorpalMode;
}
void KvLoadNewRibbon(void* shell, int count, int current, const char* caption, int pixel) {
    kvs::recordCall(kvs::KvLoadNewRibbonCall{.window = sh(shell),
                                             .count = count,
                                             .current = current,
                                             .pixel = pixel,
                                             .caption = caption ? caption : ""});
}
void KvChangeRibbonColor(void* shell, int cyan, int magenta, int yellow, int black, int alpha,
                         int transparent, int position) {
    kvs::recordCall(kvs::KvChangeRibbonColorCall{.window = sh(shell),
                                                 .cyan = cyan,
                                                 .magenta = magenta,
                                                 .yellow = yellow,
                                                 .black = black,
                                                 .alpha = alpha,
                                                 .transparent = transparent,
                                                 .position = position});
}

void TmPokeDialogs(void* shell, int code, const char* arg) {
    kvs::recordCall(kvs::TmPokeDialogsCall{{.window = sh(shell), .code = code, .arg = arg ? arg : ""}});
}
void TmQuietPokeDialogs(void* shell, int code, const char* arg) {
    kvs::recordCall(kvs::TmQuietPokeDialogsCall{{.window = sh(shell), .code = code, .arg = arg ? arg : ""}});
}

// The text "10, 20 300" gives 10, 20, 300 and 0. Without a profile entry all four outputs are 0,
// so a caller cannot tell a missing entry from one holding zeros.
void getProfileSizePos(int code, int* x, int* y, int* w, int* h) {
    int v[4] = {0, 0, 0, 0};
    if (const char* t = GetProfileByCode(code)) {
        // Four integers separated by blanks or commas; what cannot be read stays 0.
        const char* p = t;
        // Reading stops at the first thing that is not a number, even if numbers follow: "5,x,7"
        // gives 5, 0, 0, 0.
        for (int i = 0; i < 4 && *p; ++i) {
            while (*p == ' ' || *p == ',' || *p == '\t') ++p;
            char* end = nullptr;
            long n = std::strtol(p, &end, 10);
            // strtol leaves end at its start when it finds no digits; without this test the
            // following slots would be tried again at the same place.
            if (end == p) break;
            v[i] = static_cast<int>(n);
            p = end;
        }
    }
    if (x) *x = v[0];
    if (y) *y = v[1];
    if (w) *w = v[2];
    if (h) *h = v[3];
}

// The list ends at the first zero code, with a limit of 1000 entries. Each call replaces the
// previous list, and a null pointer leaves it empty.
void KvProfileInterest(const short* codes) {
    tk().interest.clear();
    for (int i = 0; codes && codes[i] && i < 1000; ++i) tk().interest.push_back(codes[i]);
    std::vector<long> ints(tk().interest.begin(), tk().interest.end());
    rec("KvProfileInterest", ints);
}

// A name not set beforehand is made up from the code, such as "prof7" for 7, and stored, because
// the returned pointer needs a string that outlives the call. Adding other codes does not move it;
// setting a new name for the same code or a reset may invalidate it.
const char* KvGetStr(int code) {
    auto it = tk().profileNames.find(code);
    if (it == tk().profileNames.end())
        it = tk().profileNames.emplace(code, "prof" + std::to_string(code)).first;
    return it->second.c_str();
}

// Points into the shared state, so the result is good only until setUserName or a reset.
const char* Kgetuser(void) {
    return tk().user.c_str();
}

void KvMakeMeTopLevelTask(int on) {
    rec("KvMakeMeTopLevelTask", {PELLpid(), on});
    kvs::detail::setTopLevel(PELLpid(), on != 0);
}

void KCImOk(void) {
    rec("KCImOk", {PELLpid()});
    // The task is noted before the callback runs, so taskSaidOk is already true inside it.
    tk().okTasks.insert(PELLpid());
    if (tk().onImOk) tk().onImOk(PELLpid());
}

// A fixed offset, so task 7 has application id 107.
int KvAppidFromPid(PID task) {
    return 100 + task;
}

int TaskIsJavaBased(PID task) {
    return tk().javaTasks.count(task) != 0;
}

// No macro runs: a new task is registered under a name such as "macro 12" and noted with its
// arguments in the started list. That list is emptied when the command ends.
PID TaskStartNewTaskWithArgs(int macroId, const char* args) {
    std::string a = args ? args : "";
    rec("TaskStartNewTaskWithArgs", {macroId}, {a});
    PID t = kvs::newTask(0, false, "macro " + std::to_string(macroId));
    tk().started.push_back(kvs::StartedTask{macroId, a, t});
    return t;
}

// Works like TaskStartNewTaskWithArgs but returns nothing, so the new task's number has to be read
// from startedTasks.
void OrnStartNewTaskWithArgs(int macroId, const char* args) {
    std::string a = args ? args : "";
    rec("OrnStartNewTaskWithArgs", {macroId}, {a});
    PID t = kvs::newTask(0, false, "macro " + std::to_string(macroId));
    tk().started.push_back(kvs::StartedTask{macroId, a, t});
}

void RingTheBell(void) {
    rec("RingTheBell");
}

void KvSetWinContextGridSize(int winId, int gridSize) {
    rec("KvSetWinContextGridSize", {winId, gridSize});
}

}  // extern "C"

namespace kvs {
// Changes just the stored values that TmInq reports; no notice is sent, and an unknown window is
// ignored.
void setWindowScroll(int winId, int hScroll, int hScrollMax, int vScroll, int vScrollMax) {
    if (WindowRec* w = byId(winId)) {
        w->desc.hScroll = hScroll;
        w->desc.hScrollMax = hScrollMax;
        w->desc.vScroll = vScroll;
        w->desc.vScrollMax = vScrollMax;
    }
}
void setWindowSize(int winId, int w, int h) {
    if (WindowRec* r = byId(winId)) {
        // Has to be worked out before the new size overwrites the old one. The notice goes out
        // only for a real change, and after the size is stored, so its receiver finds the new
        // values.
        const bool changed = r->desc.w != w || r->desc.h != h;
        r->desc.w = static_cast<short>(w);
        r->desc.h = static_cast<short>(h);
        if (changed) kvs::detail::xWindowResized(winId);
    }
}
}  // namespace kvs
