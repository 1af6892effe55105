/* The links dialog's record of a document's links and embedded objects, and the host's links
 * calls on files: the links record of a file, changing and localizing the links inside a
 * file, application ids and temporary-file name templates by document type.
 *
 * A DocLinksInfo comes from the graphics library's GrGetDocLinksInfo as one block of the
 * graphics task that holds the record and both entry arrays. The dialog edits the entries in
 * place and hands the record back to GrSetDocLinksInfo when the user applies the changes. In
 * every case it then releases the record: each entry's links record with KvFreeDocLinksInfo,
 * then the block with TaskFree(KvOwnerOfThisMemory(record), record). Texts in the entries are
 * NUL-terminated within their fields. */
#ifndef KV_DOCLINKS_H
#define KV_DOCLINKS_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* The host's links record of one file; opaque to the libraries. */
typedef struct KvDocLinks KvDocLinks;

enum {
    DOCLINK_PATH_SIZE = 1026,
    DOCLINK_NAME_SIZE = 101,
    DOCLINK_WHERE_SIZE = 1028,
    DOCEMBED_KEY_SIZE = 106,
};

typedef struct DocLinkEntry {
    char path[DOCLINK_PATH_SIZE];    /* the linked file; the dialog may change it */
    char oldPath[DOCLINK_PATH_SIZE]; /* the path as it was; not read back */
    int32_t docType;
    int32_t appId;                  /* GetAppidFromDocType(docType) */
    char format[DOCLINK_NAME_SIZE]; /* empty when none */
    char app[DOCLINK_NAME_SIZE];    /* empty when none */
    char name[DOCLINK_PATH_SIZE];   /* display name "<document>->Link_<n>" */
    char key[DOCLINK_PATH_SIZE];    /* the same; the changes are applied by it */
    char reserved[2];
    KvDocLinks* links;              /* the linked file's own links record, or none */
    char where[DOCLINK_WHERE_SIZE]; /* file the record is applied to; empty: path */
} DocLinkEntry;

typedef struct DocEmbedEntry {
    char name[DOCLINK_PATH_SIZE];  /* display name "<document>->Object_<n>" */
    char name2[DOCLINK_PATH_SIZE]; /* the same */
    int32_t docType;
    int32_t appId;
    char format[DOCLINK_NAME_SIZE];
    char app[DOCLINK_NAME_SIZE];
    char key[DOCEMBED_KEY_SIZE]; /* the display name as far as it fits; the key */
    KvDocLinks* links;           /* the embedded file's links record, or none */
} DocEmbedEntry;

typedef struct DocLinksInfo {
    int32_t nlinks;
    int32_t nembeds;
    DocLinkEntry* links;
    DocEmbedEntry* embeds;
} DocLinksInfo;

/* The links record of a file, or none when the file cannot be read. */
KvDocLinks* KvGetDocLinksInfo(const char* path);
/* Writes the links of the record into the file; 0 when the file was changed. The record
 * stays the caller's. */
int KvChangeDocLinksInfo(const char* path, KvDocLinks* links);
/* Releases a links record; none is ignored. */
void KvFreeDocLinksInfo(KvDocLinks* links);
/* Writes to out (which may be path itself) the file with every link inside it replaced by the
 * linked file's contents; links are resolved against base. flags 0. 0 when written. */
int KvLocalizeDocLinks(const char* path, int flags, const char* out, const char* base);
/* Application id of a document type; 0 when none. */
int GetAppidFromDocType(int docType);
/* Appends the temporary-file name template of the document type (for KvTempFile) to the text
 * in buffer, which has room for size bytes; nonzero when appended. */
int KvAppendTemplateStr(char* buffer, int size, int docType);

KV_EXTERN_C_END

#endif
