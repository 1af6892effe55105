// Test controls of the stand-in message queues: filling a task's queue, and reading what the
// task did with its messages and what it sent.
#ifndef KVS_MESSAGES_H
#define KVS_MESSAGES_H

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "kv/data.h"
#include "kv/kvdefs.h"

namespace kvs {

// What the task did with a message it took.
enum class Disposal { None, Discarded, Absorbed, Copied };

// How a task answered a macro message: an error id (OrnRetErr), an error code with its text and
// detail (OrnRetStrErr), a value (OrnReturnData: kept in the payload form, replyValue rebuilds
// it) or a text (OrnRespond). The last answer counts.
struct Reply {
    enum class Kind { None, Error, TextError, Value, Text };
    Kind kind = Kind::None;
    int code = 0;
    std::string text, detail;
    std::vector<uint8_t> value;
};

struct Message {
    // A macro of the task's own that the host runs at this place of the queue, in the task's
    // next wait, before it takes the message after (a message of code 0 that is never taken).
    std::function<void()> macro;
    int code = 0;
    std::vector<uint8_t> bytes;  // the payload; empty: none
    int ref = 0;                 // the host's reference (numbered when posted)
    int ipc[4] = {};             // header words read with OrnReadIpc
    int noticeKind = 0;          // file notices
    std::string noticePath;
    PID from = 0;
    Disposal disposal = Disposal::None;
    bool rejected = false;  // refused with KvRejectOrnMessage
    bool hasData = false;   // a data value (OrnHasMsgData), in the payload form
    std::vector<uint8_t> data;
    Reply reply;
};

// Appends a message to task's queue; returns its reference.
int postMessage(PID task, const Message& m);
int postMessage(PID task, int code, const std::vector<uint8_t>& bytes = {});
// A payload of 32-bit words in the host's byte order.
std::vector<uint8_t> words(const std::vector<int32_t>& w);
// The payload form of a value (KvMemRead reads it back).
std::vector<uint8_t> valueBytes(DataPtr value);
// Queues a macro of the task's own (see Message::macro); the interpreter's errors are the
// macro's to catch.
void postMacroRun(PID task, std::function<void()> macro);
// A file notice as message code (1 or 101).
int postFileNotice(PID task, int code, int kind, const std::string& path);
// The same notice to every task that has a queue, but the running one.
void postFileNoticeToOthers(int code, int kind, const std::string& path);
// An asynchronous macro message (203): the builtin id, then the value in KvMemRead's form.
int postAsyncMacro(PID task, int builtinId, DataPtr value);
// A synchronous macro message (163) whose header word 1 holds the builtin id, with the value
// as its data value when one is given.
int postSyncMacro(PID task, int builtinId);
int postSyncMacro(PID task, int builtinId, DataPtr value);
// The value a reply carries, rebuilt (the caller frees it); none for another reply.
DataPtr replyValue(const Reply& reply);
size_t queued(PID task);

// The messages a task took, in order, with their disposal: the last kRecordKept of them (a
// window's task takes one for every key and pointer move; the record stays that size).
constexpr size_t kRecordKept = 1024;
const std::deque<Message>& taken(PID task);
// How many the record of taken messages no longer holds, the first ones.
size_t takenDropped(PID task);
// The messages sent with IPCXsendMes, in order: the last kRecordKept of them.
struct Sent {
    PID from;
    PID to;
    int code;
    int mode;
    PID top;
    std::vector<uint8_t> bytes;
};
const std::deque<Sent>& sent();
void clearSent();

// The settable clock of the waits, in milliseconds: a wait that times out moves it by its
// time-out, as does a sleep. Nothing waits in real time.
long long clockMs();
void setClockMs(long long ms);
// Time-outs of the running task's waits since the last message it took.
int idleTimeOuts(PID task);
// A task whose queue stays empty for this many time-outs in a row is asked to end, as a host
// asks an editor whose window is closed: an asynchronous macro message of the filing builtin
// (7062) with [1], exit without saving. After as many more it is ended. 0: never (the test
// ends the task itself). 8 after reset.
void setIdleLimit(int timeOuts);
// Called on every KvSleepMilliseconds (a test clears a busy bit here); the count of sleeps.
void setSleepHook(void (*fn)(int ms));
int sleepCount();

// The last pointer shape and ruler marker, and reschedules.
struct Cursor {
    void* shell = nullptr;
    int handle = -1;
    int tool = -1;
    bool rotate = false;
    int count = 0;
};
Cursor lastCursor();
struct RulerMark {
    int x = 0, y = 0, count = 0;
};
RulerMark lastRulerMark();
int reschedules();
// Macros started with OrnbNewTask: name and argument text.
const std::vector<std::pair<std::string, std::string>>& newMacroTasks();
int activeTaskCalls();
// KvIsMain answers this for every window (1 after reset).
void setIsMain(int on);

}  // namespace kvs

#endif
