// Test controls of the stand-in's document, title, task and right-mouse menu calls (filing.cpp).
// Each call is also recorded in the toolkit's list (kvs::toolkitCalls) with its integers.
#ifndef KVS_FILING_H
#define KVS_FILING_H

#include <string>
#include <vector>

#include "kv/kvdefs.h"

namespace kvs {

// The revision KGetDefaultFileInfo reports (210 at reset).
void setDefaultRevision(int revision);
// The base names handed to KvUpdatePixCache, in order.
const std::vector<std::string>& pixCacheUpdates();
// Window titles set with TmNewTitle, in order.
struct TitleRec {
    int winId;
    std::string title, iconName;
};
const std::vector<TitleRec>& titles();
// The answer of TmToolBarStatus (0 at reset).
void setToolBarStatus(int status);
// The host task PellGetHostTask gives for a task (none at reset).
void setHostTask(PID task, PID host);
// The top-level tasks PellKillOffParasites was called with, in order.
const std::vector<PID>& parasiteKills();
// The dependent task PellNoteParasite attached to a top-level task; 0 for none.
PID parasiteOf(PID top);

// The right-mouse menu a window has now, as xmSetRmInfo installed it.
struct RmEntry {
    std::string label, macro;
    bool subMenu;  // a non-null sub-menu pointer
    int flag;
};
struct RmMenu {
    int winId = 0;
    std::vector<RmEntry> entries;
};
// The last menu installed (any window); an empty one before the first.
const RmMenu& lastRmMenu();
size_t rmMenuCount();
// TrueMalloc blocks the host holds: those of the installed menus and any not handed over.
size_t trueMallocBlocks();

}  // namespace kvs

#endif
