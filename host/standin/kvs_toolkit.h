// Test controls of the stand-in window toolkit and task start-up. Every toolkit call is
// recorded with its arguments: integers in `ints`, texts in `texts`, in the order given; tests
// read the calls they look into by named fields (kvs_calls.h).
#ifndef KVS_TOOLKIT_H
#define KVS_TOOLKIT_H

#include <cstddef>
#include <string>
#include <vector>

#include "kv/kvdefs.h"
#include "kv/toolkit.h"

namespace kvs {

struct TkCall {
    std::string name;
    std::vector<long> ints;
    std::vector<std::string> texts;
};

const std::vector<TkCall>& toolkitCalls();
void clearToolkitCalls();
size_t countCalls(const std::string& name);
// The last call of that name, or nullptr.
const TkCall* lastCall(const std::string& name);
// Names of the calls in order, for checking a sequence.
std::vector<std::string> callNames();
// Whether calls are recorded (on after reset): a session a person uses for as long as they
// like keeps no record, which would grow with every call.
void setToolkitRecording(bool on);

// Windows made by TmCreate: the description as it was handed over (title and icon copied).
struct WindowRec {
    int id = 0;
    bool open = false;
    PID task = 0;
    KvWinDesc desc{};
    std::string title, iconName;
    std::string status;  // last text or "#<code>" shown in its status line
};
size_t openWindowCount();
// The window with this id, or nullptr.
const WindowRec* window(int winId);
// The last window created, or nullptr.
const WindowRec* lastWindow();
// Records a call of the drawing toolkit (its other files) in the same list; kvs::recordCall
// (kvs_calls.h) records one from its struct.
void recordToolkitCall(const char* name, std::vector<long> ints, std::vector<std::string> texts = {});
// The display dot size of TmDchar, each part at least 1.
void displayDots(int* xNum, int* xDen, int* yNum, int* yDen);
// Whether the window is not to be shown (flag KV_WF_UNMAPPED, or its title was named to
// KvAddNoMapWindow); true for an unknown window.
bool windowUnmapped(int winId);
// The scroll state TmInq reports (set by TmModify), and the window's size in window units.
// A new size is a new, blank picture of the window (as after a resize, until its expose).
void setWindowScroll(int winId, int hScroll, int hScrollMax, int vScroll, int vScrollMax);
void setWindowSize(int winId, int w, int h);
// Result of the next TmCreate calls (0 creates the window).
void setCreateResult(int code);
// Display dot size returned by TmDchar.
void setDisplayDots(int xNum, int xDen, int yNum, int yDen);
// Results of the palette and ruler toggles and of KvRebuildToolBar.
void setToggleResult(int result);
void setRebuildResult(int result);

// Mode reported by KvGetColorpalMode (0 by default).
void setColorpalMode(int mode);

// Tasks.
void setJavaBased(PID task, bool on);
struct StartedTask {
    int macroId;
    std::string args;
    PID task;
};
const std::vector<StartedTask>& startedTasks();
// Whether the task called KCImOk, and a hook run when a task calls it (the task is up and
// about to take its messages).
bool taskSaidOk(PID task);
void setOnImOk(void (*fn)(PID task));
// A hook run when a window is closed (TmTerm), while its picture still exists: the shell is
// what the window's drawing calls and kvs::writePng take.
void setOnWindowClose(void (*fn)(int winId, void* shell));
// Codes of the last KvProfileInterest.
std::vector<short> profileInterest();
// Login name returned by Kgetuser, and the host's names of profile codes (KvGetStr).
void setUserName(const std::string& name);
void setProfileName(int code, const std::string& name);

}  // namespace kvs

#endif
