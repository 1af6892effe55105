/* Messages between tasks: the timed wait of a task's message loop, what it does with the
 * message it took, messages sent to tasks, file notices, and the other host calls a graphics
 * message loop and its mouse handling make (cursor, rulers, rescheduling, macro tasks). */
#ifndef KV_MESSAGES_H
#define KV_MESSAGES_H

#include "kv/data.h"
#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* Codes of messages that a task's loop takes: the menu bar, an asynchronous macro message, a
 * system event (an expose or a configure of the window), a scroll bar, the pointer, and the
 * wake-up a task sends itself. */
enum {
    KV_MSG_MENU_BAR = 202,
    KV_MSG_ASYNC_MACRO = 203,
    KV_MSG_SYSTEM_EVENT = 204,
    KV_MSG_SCROLL = 205,
    KV_MSG_POINTER = 206,
    KV_MSG_WAKE_UP = 210
};

/* Waits at most ms milliseconds for the running task's next message. With one, fills the
 * payload pointer (the host's, valid until the next wait), two host words, the message code
 * and the host's reference of the message, and returns 0; returns 1 when the wait timed out. */
int KvTimedGetMessage(int ms, void** payload, int* wordB, int* code, int* ref, int* wordA);
/* Lets other activity of the host run for ms milliseconds (0: just yield). */
void KvSleepMilliseconds(int ms);
/* The current message was looked at and needs nothing more. */
void KvDiscardMessage(void);
/* The current message was consumed by the task. */
void KvMessageAbsorbed(void);
/* Copies the current message's data into buf (size bytes; the rest is zeroed when the message
 * is shorter); the three out words are the host's. Returns the bytes copied. */
int PELLevMes(void* buf, int size, short* w1, short* w2, short* w3);
/* Word n of the current message's header (word 1: the builtin id of a macro message). */
int OrnReadIpc(int n);
/* Refuses an asynchronous macro message by its reference. */
void KvRejectOrnMessage(int ref);
/* Rebuilds a macro data value from the bytes of a message payload; the caller frees it. None
 * when the bytes hold no value. */
DataPtr KvMemRead(const void* bytes);
/* Sends len bytes with code to task (mode 2: the message is copied); top is the sender's
 * top-level task. 0 when sent. */
int IPCXsendMes(int mode, PID task, const void* msg, int len, int code, PID top);
/* Kind (4 modified, 6 unlocked, 18 locked) and path (the host's) of the current file notice. */
void KCgetEvent(int* kind, char** path);
/* Tells every other task about a file: 18 locked, 6 unlocked, 4 modified. */
void FSPokeAll(const char* path, int kind);

/* Makes the calling task the host's active task. */
void KvSetMeAsActiveTask(void);
/* Starts the macro name as a new task with the argument text. */
void OrnbNewTask(const char* name, const char* args);
/* The macro name of a symbol id in a language (OrnLanguage: the user's); the host keeps the
 * text. */
const char* OrnSymbolNameFromId(int id, int language);
extern int OrnLanguage;
/* Starts the macro of that number as a new task with a copy of the argument text. */
void OrnStartNewTaskWithArgs(int macroId, const char* args);
/* Lets the host reschedule task (edge scrolling keeps the display alive). */
void KvAllowReschedule(PID task);

/* Pointer shape of the window: handle code under the pointer and tool. */
void KvSetCursorShape(void* shell, int handle, int tool);
void KvSetRotateCursor(void* shell);
/* Moves the rulers' pointer markers to (x, y) in ruler coordinates. */
void XmUpdateGErulerMouseTracker(void* shell, int x, int y);
/* Non-zero when the window is the main window of its task. */
int KvIsMain(void* shell);

/* 1: the host delivers every motion point; 0: it may drop intermediate ones. */
extern int KvNoteAllMousePoints;

/* Removes a temporary file (an edit file of an embedded document); 0 when removed. */
int KvDeleteTempfile(const char* path);

/* The absolute form of path into out (KV_ABS_PATH_SIZE bytes); mode 1 also resolves links. */
enum { KV_ABS_PATH_SIZE = 1026 };
void MakeAbsolutePathname(char* out, const char* path, int mode);

KV_EXTERN_C_END

#endif
