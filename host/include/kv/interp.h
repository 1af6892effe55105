/* The macro interpreter: builtin results, errors and module installation. */
#ifndef KV_INTERP_H
#define KV_INTERP_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* A builtin that yields a value stores it here; the interpreter takes it over. */
extern DataPtr OrnRetData;
/* A builtin that yields a string stores here a copy allocated with PELLpid_alloc. */
extern char* OrnStrPtrRet;

/* Raises macro error id (a catalogue message id); in a task taking a macro message of another
 * task, the message is answered with the error. */
void OrnRetErr(int id);
void OrnRetStrErr(int code, const char* text, const char* detail);
/* Answers the macro message being taken with a value (the host takes it over) or a text. */
void OrnReturnData(DataPtr value);
void OrnRespond(const char* text);
/* Whether the macro message being taken carries a data value, and a new copy of it (the
 * caller frees it; none without one). */
int OrnHasMsgData(void);
DataPtr OrnGetMsgData(void);
/* Aborts the running macro with code, text and detail; does not return. */
[[noreturn]] void OrnStrAbort(int code, const char* text, const char* detail);

/* Installs count compiled modules from a table of module pointers; 0 on success. */
int OrnInstallModule(int count, void** table);
/* Interpreter index of an installed module's first routine; 0 when not (yet) known. */
int OrnGetModuleStartInd(const char* moduleName);

/* Runs the macro called name with argc arguments (macro values or widget pointers) and waits
 * for it: 0 when it ran, with its value (which the caller frees with KvFreeData) in *result
 * when result is given, or null; nonzero when it could not be run. */
int OrnCallByName(const char* name, DataPtr* result, int argc, ...);

KV_EXTERN_C_END

#endif
