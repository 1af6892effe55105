/* Transfers between windows through the two X selections: the target atoms, the transfer
 * record that travels as the payload of message 184 and that KvGetSelection fills, and the
 * host's transfer directory in which the transfer files are opened. */
#ifndef KV_XFER_H
#define KV_XFER_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* A data format of a transfer: a host atom. 0 means refused, or nothing. */
typedef uint32_t XferTarget;

/* STRING is the X11 predefined atom; the others are host atoms held in these variables. */
enum { KvXA_STRING = 31 };
extern XferTarget KvXA_PRIMARY;      /* selection 0 */
extern XferTarget KvXA_CLIPBOARD;    /* selection 1 */
extern XferTarget KvXA_GE_PAGE_FILE; /* whole pages as a graphics document */
extern XferTarget KvXA_INSET;        /* one inset as a serialised macro value */
extern XferTarget KvXA_GEGE_FILE;    /* the marked things as a graphics document */
extern XferTarget KvXA_GE_FILE;      /* the same document, for windows of other kinds */
extern XferTarget KvXA_LENGTH;       /* the length of the selection's text */
extern XferTarget KvXA_ORN_TABLE;    /* a macro-language table value */

/* What a transfer record asks or tells. */
enum XferKindCode {
    XFER_KIND_CONVERT = 0, /* convert the selection into the record's file */
    XFER_KIND_ARRIVED = 1, /* selection data arrived in the record's file */
    XFER_KIND_PASTE = 2,   /* paste the primary selection */
    XFER_KIND_LOST = 3     /* the selection of the record's bin was lost */
};

/* The transfer record, decoded. On the wire it is XFER_REQUEST_SIZE bytes of 32-bit words in
 * the host's byte order at the XFER_OFF_* offsets; the directory travels as a 32-bit handle
 * because a native pointer does not fit its four bytes. */
enum {
    XFER_REQUEST_SIZE = 1048,
    XFER_FILE_SIZE = 1028,
    XFER_OFF_KIND = 0,
    XFER_OFF_TARGET = 4,
    XFER_OFF_DIR = 8,
    XFER_OFF_FILE = 12,
    XFER_OFF_BIN = 1040,
    XFER_OFF_SPARE = 1044
};
typedef struct XferRequest {
    int32_t kind;              /* XferKindCode */
    XferTarget target;         /* 0: refused or nothing */
    uint32_t dir;              /* handle of the directory record the file is opened in (0: none) */
    char file[XFER_FILE_SIZE]; /* bare file name in that directory, NUL-terminated */
    int32_t bin;               /* selection bin; 0 is the primary selection */
    int32_t spare;             /* the host's; carried unchanged */
} XferRequest;

/* Encodes a record into XFER_REQUEST_SIZE bytes, and decodes them (the file field exactly as
 * it travels, terminated or not). */
void KvXferRequestEncode(const XferRequest* req, unsigned char* bytes);
void KvXferRequestDecode(const unsigned char* bytes, XferRequest* req);

/* The host's transfer directory record: the directory's path first, then the view and page of
 * the last copy. XferDoc is the editor's; its path names a directory private to the user. */
enum { KV_XFER_DIR_PATH_SIZE = 1026 };
typedef struct KvXferDir {
    char path[KV_XFER_DIR_PATH_SIZE];
    int viewMode;
    int page;
} KvXferDir;
extern KvXferDir XferDoc;
/* The handle of a directory record, and the record of a handle (none for an unknown one). */
uint32_t KvXferDirHandle(const KvXferDir* dir);
KvXferDir* KvXferDirFromHandle(uint32_t handle);

/* ---- The owner's side of the selections ------------------------------------------------ */

/* Makes the window (0: the host's own) owner of selection 0 (PRIMARY) or 1 (CLIPBOARD) for the
 * running task, offering the targets up to the first 0 (at most 16 are kept). The host answers
 * TARGETS itself; any other request reaches the task as message 184, kind 0, with a request
 * record naming a fresh file in a directory of the host, and a lost claim as kind 3. 1 when
 * the window owns the selection now. */
int KvRegisterSelectionAndConverters(int selectionNumber, int windowId, const XferTarget* targets);
/* 1 when the window owns the selection of that atom through this host. */
int KvIAmSelectionOwner(XferTarget selectionAtom, int windowId);
/* Ends a conversion request: target 0 refuses it; otherwise the request's file is sent as the
 * target's data (STRING as 8-bit text; KvXA_LENGTH sends KvSelectionLength as an INTEGER and
 * reads no file). A request already ended, or one the host never made, is left alone. */
void KvDoneConvert(XferRequest* req);
/* The length the host answers for KvXA_LENGTH. */
extern int KvSelectionLength;
/* Selection bins: bin 0 is the primary selection, 1 the clipboard; -1 and 0 for others. */
int binFromAtom(XferTarget selectionAtom);
XferTarget selectionFromBinType(int bin);

/* The clipboard's answering function once the editor's window has gone: the window id given
 * at the hand-over and the request's XFER_REQUEST_SIZE bytes. */
typedef void (*KvXferOutFunc)(int windowId, void* request);
/* Hands the clipboard that the window owns over to the host, which keeps it and passes each
 * later request to convert (also after the window and its task are gone). */
void KvMoveClipboardToExitClipboard(int windowId, KvXferOutFunc convert);
/* For a copy made without a window: fills rec with the target and a file name of the host's in
 * XferDoc (the name bare in rec->file) for the selection atom. 1 when rec names a file. */
int KvExitClipboard(XferTarget selectionAtom, XferTarget target, XferRequest* rec);

/* The task that made the window, or 0. */
PID PidFromKTMWindow(int windowId);
/* Inter-task notice of a transfer: kind and a record of two words. */
void KCxfer(int kind, const int32_t* record);

/* ---- The requesting side of the selections -------------------------------------------- */

/* Asks the owner of the bin's selection for the first of the 0-terminated targets that it
 * offers, and has the data written to a new file of the paste directory. 1 when data came: req
 * (zeroed by the caller) then holds the target, the directory handle and the file name; 0 when
 * the owner offers none of them, refuses, or does not answer in time, and 0 with errno EFBIG
 * when its data is larger than a paste takes (64 MiB): nothing of it is kept. */
int KvGetSelection(int bin, int windowId, const XferTarget* targets, XferRequest* req);

KV_EXTERN_C_END

#endif
