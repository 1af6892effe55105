// Stand-ins of the host's document bookkeeping (path check, default file information, preview
// cache), window titles and tool-bar status, host tasks and parasites, and the right-mouse menu
// that takes over the blocks the library hands it.
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "kv/files.h"
#include "kv/tasks.h"
#include "kv/toolkit.h"
#include "kvs_filing.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

namespace {

// The blocks of one installed menu, freed when the window's next menu replaces it.
struct Held {
    int count = 0;
    char** labels = nullptr;
    char** macros = nullptr;
    void** subs = nullptr;
    int* flags = nullptr;
};

struct State {
    int revision = KV_CUR_REVISION;
    std::vector<std::string> pix;
    std::vector<kvs::TitleRec> titles;
    int toolBar = 0;
    std::map<PID, PID> hosts;
    std::vector<PID> kills;
    std::map<PID, PID> parasites;
    kvs::RmMenu last;
    size_t menus = 0;
    // Keyed by window id, so a new menu in one window leaves the blocks of another alone.
    std::map<int, Held> held;
    // Blocks handed out by TrueMalloc and not yet freed; membership decides whether release may
    // free a pointer.
    std::set<void*> blocks;
};

// Never destroyed: the blocks the host holds stay reachable through it until the process ends.
State& fs() {
    static State* s = new State;
    return *s;
}

// Frees only what TrueMalloc handed out. Erasing the entry first means a repeated or foreign
// pointer, such as a string literal used as a label, is ignored.
void release(void* p) {
    if (p && fs().blocks.erase(p)) std::free(p);
}

// The strings go before the arrays that point to them. Of the sub-menus only the array is
// released, not the pointers in it.
void releaseMenu(Held& h) {
    for (int i = 0; i < h.count; ++i) {
        if (h.labels) release(h.labels[i]);
        if (h.macros) release(h.macros[i]);
    }
    release(h.labels), release(h.macros), release(h.subs), release(h.flags);
    h = Held{};
}

// Menus are released first, which takes their blocks out of the set, so the second loop frees just
// the remainder. The assignment then drops the freed pointers.
void resetFiling() {
    for (auto& [win, h] : fs().held) releaseMenu(h);
    for (void* p : fs().blocks) std::free(p);
    fs() = State{};
}
kvs::OnReset g_reset(resetFiling);

}  // namespace

namespace kvs {
void setDefaultRevision(int revision) {
    fs().revision = revision;
}
// Refers to the live list: later calls append to it and a reset empties it.
const std::vector<std::string>& pixCacheUpdates() {
    return fs().pix;
}
const std::vector<TitleRec>& titles() {
    return fs().titles;
}
void setToolBarStatus(int status) {
    fs().toolBar = status;
}
void setHostTask(PID task, PID host) {
    fs().hosts[task] = host;
}
const std::vector<PID>& parasiteKills() {
    return fs().kills;
}
// Looks up with find, since indexing the map would add an entry for a mere query. Zero means none
// is noted.
PID parasiteOf(PID top) {
    auto it = fs().parasites.find(top);
    return it == fs().parasites.end() ? 0 : it->second;
}
const RmMenu& lastRmMenu() {
    return fs().last;
}
size_t rmMenuCount() {
    return fs().menus;
}
size_t trueMallocBlocks() {
    return fs().blocks.size();
}
}  // namespace kvs

extern "C" {

int IsValidPathFilename(const char* path) {
    kvs::recordToolkitCall("IsValidPathFilename", {});
    // A length equal to KV_PATH_SIZE is refused too, as the terminating null needs a place.
    if (!path || !*path || std::strlen(path) >= KV_PATH_SIZE) return KV_INVALID_PATH;
    return 0;
}

void KGetDefaultFileInfo(KvFileInfo* info) {
    if (!info) return;
    std::memset(info, 0, sizeof *info);
    info->type = KV_DOC_GRAPHICS;
    info->revision = fs().revision;
}

void KvUpdatePixCache(const char* baseName) {
    kvs::recordToolkitCall("KvUpdatePixCache", {});
    fs().pix.emplace_back(baseName ? baseName : "");
}

void TmNewTitle(int winId, const char* title, const char* iconName) {
    kvs::recordToolkitCall("TmNewTitle", {winId});
    fs().titles.push_back(kvs::TitleRec{winId, title ? title : "", iconName ? iconName : ""});
}

int TmToolBarStatus(int winId) {
    kvs::recordToolkitCall("TmToolBarStatus", {winId});
    return fs().toolBar;
}

void KvXmRepaintPageBar(void* shell) {
    kvs::recordToolkitCall("KvXmRepaintPageBar", {static_cast<long>(reinterpret_cast<intptr_t>(shell))});
}

PID PellGetHostTask(PID task) {
    auto it = fs().hosts.find(task);
    return it == fs().hosts.end() ? 0 : it->second;
}

// Records the request and forgets the noted parasite; no process is signalled here. The task is
// logged even if it had none.
void PellKillOffParasites(PID task) {
    kvs::recordToolkitCall("PellKillOffParasites", {task});
    fs().kills.push_back(task);
    fs().parasites.erase(task);
}

void PellNoteParasite(PID top, PID task) {
    kvs::recordToolkitCall("PellNoteParasite", {top, task});
    if (task)
        fs().parasites[top] = task;
    else
        fs().parasites.erase(top);
}

void* TrueMalloc(size_t size) {
    // A size of zero still asks for one byte, so a null result means only that the allocation
    // failed.
    void* p = std::malloc(size ? size : 1);
    if (p) fs().blocks.insert(p);
    return p;
}

// Takes over the arrays and their strings until the window's next menu or a reset. The previous
// blocks are freed before the new ones are read, so the caller must pass fresh blocks, not those
// already installed.
int xmSetRmInfo(int winId, int count, char** labels, char** macros, void** subMenus, int* flags) {
    kvs::recordToolkitCall("xmSetRmInfo", {winId, count});
    Held& h = fs().held[winId];
    releaseMenu(h);
    // A negative count becomes zero, but the arrays are still held and released later.
    h = Held{count > 0 ? count : 0, labels, macros, subMenus, flags};
    kvs::RmMenu m;
    m.winId = winId;
    // Copies the text into strings, so the recorded menu stays readable after its blocks are
    // freed. A null array or label reads as empty.
    for (int i = 0; i < h.count; ++i)
        m.entries.push_back(kvs::RmEntry{labels && labels[i] ? labels[i] : "",
                                         macros && macros[i] ? macros[i] : "",
                                         subMenus && subMenus[i] != nullptr, flags ? flags[i] : 0});
    fs().last = std::move(m);
    ++fs().menus;
    return 0;
}

}  // extern "C"
