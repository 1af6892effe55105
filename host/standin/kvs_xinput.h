// The input of an interactive graphics window: while a task is the interactive one, its message
// wait blocks on the X connection and turns its window's X events into what the host delivers
// to a graphics task. Buttons become calls of the mouse builtin (7241) through the builtin
// entry bound by name; the rest become loop messages (206 motion, 129 a typed character, 204
// expose and resize) and the window's close the end of the session (7062 [1]).
#ifndef KVS_XINPUT_H
#define KVS_XINPUT_H

#include <string>
#include <utility>
#include <vector>

#include "kv/kvdefs.h"

// Xlib's event, named without its header (whose macros clash with the stand-in's names).
union _XEvent;

namespace kvs {

// The table the builtin entry and the mouse conversions are bound from (kvmain sets it from
// the loaded library); without one, the process's own GEGetExportTable.
void setWindowInputExports(const KvExportEntry* table);
// Runs in the task when its window is asked to close, before the session is told to end.
void setOnCloseRequest(void (*fn)(PID task));
// What the window has to tell its user (a save done or refused, a key that typed nothing and
// why): one line each, for the terminal.
void setOnWindowNotice(void (*fn)(const std::string& text));
// The drawing tools' names by tool number, as the palette's builtin takes them; "" for another.
const std::vector<std::string>& windowToolNames();
std::string windowToolName(int tool);
// The task whose window takes X input; 0 ends it.
void setInteractiveTask(PID task);
PID interactiveTask();
// Called by the handler of a signal that ends the process (SIGINT, SIGTERM, SIGHUP): while a
// window takes input, its session is ended as a close ends it, and true; false when no window
// is open or a signal was taken already, so that a second one ends the process at once.
bool windowTakesSignal(int sig);
// The signal that ended the last window's session (0: none).
int windowSignal();
// Called by the message wait of the interactive task when its queue is empty: waits on the X
// connection for at most ms, handling the window's events, until one of them queued a message.
// True when a message is waiting.
bool waitForWindowInput(PID task, int ms);
// An event that another reader of the shared connection took but does not handle.
void keepWindowEvent(const union _XEvent& e);
// The key builtin an editing key calls (its X key symbol, with Ctrl held or not, in text being
// edited or not) and the key code it passes (-1: none); builtin 0 when the key is no such key:
// the arrows (7084, 0 down, 1 left, 2 up, 3 right), Escape (7088), Page Down and Page Up (7085,
// 0 and 2), Ctrl+Home and Ctrl+End (7085, 4 and 5) and, in text, Home and End (7087, 0 and 2)
// and Ctrl+Left and Ctrl+Right (7087, 3 and 4: the word's start, after its end).
// The key builtins' ids.
constexpr int kArrowKeyId = 7084;
constexpr int kScreenKeyId = 7085;
constexpr int kGoToTextKeyId = 7087;
constexpr int kEscapeKeyId = 7088;
struct WindowKeyCall {
    int builtin = 0;
    int code = -1;
};
WindowKeyCall editingKeyCall(unsigned long keysym, bool control, bool textEdited);
// Where Home, End, Up and Down put the cursor of a text laid out in lines ([start, end) of
// characters each; a line feed is the last character of its line, and a line that wraps ends
// with the blank it wraps at), as an editor puts it: Home before the first character of the
// cursor's line (after its bullet TABs), End after its last one (before its line feed, or
// before the blank it wraps at), Up and Down on the line above and below at the same column
// from there, held to that line's end. Up on the first line and Down on the last do not move.
enum class LineKey { Home, End, Up, Down };
int lineKeyTarget(const std::vector<unsigned short>& text, const std::vector<std::pair<int, int>>& lines,
                  int cursor, LineKey key);
// The line key of an X key symbol pressed without Ctrl in text being edited; false for another.
bool lineKeyOf(unsigned long keysym, bool control, LineKey* key);
// Press times closer than this (ms), at most a few pixels apart, make a multiple click.
constexpr unsigned long kMultiClickMs = 400;

}  // namespace kvs

#endif
