/* Tasks, task data and memory owned by a task. */
#ifndef KV_TASKS_H
#define KV_TASKS_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* The running task. */
PID PELLpid(void);
/* The top-level task of a task (itself when it has no parent). */
PID PellTopPidFromPid(PID task);
int KvIsGraphicsTask(PID task);

/* Blocks owned by a task. TaskAlloc does not clear. A block freed by an owner that does
 * not own it is left alone. */
void* TaskAlloc(PID task, size_t size);
void* TaskRealloc(PID task, void* block, size_t size);
void TaskFree(PID owner, void* block);
/* A copy of block owned by task. */
void* TaskCopy(void* block, PID task);
/* Owner of a block, 0 when the host does not know it. */
PID KvOwnerOfThisMemory(void* block);
/* Hands a block to another task without moving it; 0 on success. */
int KvReallocToAnotherTask(void* block, PID task);
/* The C library's realloc, for the library's own tables that belong to no task; block may be
 * none. */
void* TrueRealloc(void* block, size_t size);
/* Size of a task block, 0 when unknown. */
size_t KvSizeOfThisMemory(void* block);

/* Allocation in the calling task, used for strings and values handed to macros. */
void* PELLpid_alloc(size_t size);
void* PELLpid_realloc(void* block, size_t size);
void PELLpid_free(void* block);

/* Per-task data (a graphics task keeps its context's uid there). freeFn is called by
 * KvFreeTaskData (and at task end) with the task whose data is released; pidFn maps a uid
 * kept as task data back to the task that owns it. */
typedef void (*KvTaskDataFree)(PID task);
typedef PID (*KvTaskDataPid)(int uid);
int KvSetTaskData(PID task, void* data, KvTaskDataFree freeFn, KvTaskDataPid pidFn);
void* KvGetTaskData(PID task);
void KvFreeTaskData(PID task);

/* Abort handler of a task, called with the abort code when the host aborts it. */
typedef void (*KvAbortHandler)(short code);
void KvSetOrnAbortHandler(KvAbortHandler handler);

/* Start-up of a task: the running task becomes a top-level task (PellTopPidFromPid gives it
 * for itself and for the tasks under it; on 0 puts it back under the task that started it);
 * the task tells the host it is up. */
void KvMakeMeTopLevelTask(int on);
void KCImOk(void);
/* Application id of a task; whether it is shown through a thin client. */
int KvAppidFromPid(PID task);
int TaskIsJavaBased(PID task);
/* Starts macro routine macroId as a new task with an argument text (copied); the new task,
 * or 0 when it cannot be started. Returns at once. */
PID TaskStartNewTaskWithArgs(int macroId, const char* args);

/* Ends the running task: its data is freed, then its memory. Does not return to the caller
 * (the stand-in unwinds to the task's entry with KvTaskExit). */
[[noreturn]] void PELLexit(int code);

/* The host's uid of a task (what macros know it by); 0 for no task. */
int PellUIDPid(PID task);
/* The task of the application a task works for (an editor started by another application);
 * 0 when there is none. */
PID PellGetHostTask(PID task);
/* Ends the tasks attached to a top-level task (the editor's helpers). */
void PellKillOffParasites(PID task);
/* Attaches a task to a top-level task as its dependent task, ended with it by
 * PellKillOffParasites; 0 detaches the one attached. */
void PellNoteParasite(PID top, PID task);
/* The task a host uid names (PellUIDPid's inverse); 0 when no living task has it. */
PID PellPidFromUID(int uid);

KV_EXTERN_C_END

#endif
