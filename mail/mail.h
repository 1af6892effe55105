// The mail library's functions: the exported builtins, the folder-file helpers and MD5.
#ifndef MAIL_MAIL_H
#define MAIL_MAIL_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "kv/kvdefs.h"

#define MAIL_EXPORT __attribute__((visibility("default")))

extern "C" {

MAIL_EXPORT const KvExportEntry* MAILGetExportTable(void);
MAIL_EXPORT void MailOrnInstall(void);

// Folder files.
MAIL_EXPORT int OrnbNewMailCount(const char* folder);
MAIL_EXPORT int OrnbHasUnreadMail(const char* folder);
MAIL_EXPORT void OrnbDeleteMessages(DataPtr folder, DataPtr ids);
MAIL_EXPORT int is_reserved_folder_name(const char* name, const char* which);
MAIL_EXPORT const char* get_eng_reserved_file_name(const char* name);
MAIL_EXPORT const char* get_eng_reserved_folder_name(const char* name);
MAIL_EXPORT const char* get_xltd_reserved_folder_name(const char* name);
MAIL_EXPORT int append_orn_datafiles(const char* dataFile, const char* folderPath);

// Builtins.
MAIL_EXPORT void OrnbFormatMailItem(DataPtr item, int number, int attach);
MAIL_EXPORT void OrnbAddressParse(const char* list);
MAIL_EXPORT void OrnbDayArray(int month, int year);
MAIL_EXPORT void OrnbReplaceSpace(const char* line);
MAIL_EXPORT void OrnbEncryptString(const char* key, const char* salt);
MAIL_EXPORT void OrnbMkRandKey(void);
MAIL_EXPORT void OrnbMailBltins(DataPtr op, DataPtr a, DataPtr b, DataPtr c, DataPtr d);
// Non-zero: month grids hold day-of-year numbers. The host may set it.
MAIL_EXPORT extern int julian;

// MD5 (RFC 1321).
typedef struct {
    uint32_t state[4];
    uint32_t count[2];  // bits processed, low word first
    unsigned char buffer[64];
} MD5_CTX;
MAIL_EXPORT void MD5Init(MD5_CTX* context);
MAIL_EXPORT void MD5Update(MD5_CTX* context, const unsigned char* input, unsigned int inputLen);
MAIL_EXPORT void MD5Final(unsigned char digest[16], MD5_CTX* context);
// out holds at least 33 bytes.
MAIL_EXPORT void MDString(const char* text, char* out);
MAIL_EXPORT void MDFile(const char* path, char* out);
MAIL_EXPORT void MDFormat(const unsigned char digest[16], char* out);

}  // extern "C"

namespace mail {

// Number of runs of the import hook (it does nothing else).
int importHookRuns();

// The folder file of a folder name: false when "kvMailPath" is unset or the name is not a
// plain name (empty, or holding "/" or "..").
bool folderFilePath(const char* folder, std::string& path);
// A folder or temporary-file name that may stand in a path.
bool isPlainName(const char* name);

// The count after the "@" of a folder's or a message's first line: blanks, a sign and digits;
// 0 when negative or absent, LONG_MAX when too large.
long countOf(std::string_view atLine);

// How countNewMessages finds line ends: the best the processor offers, or (for tests) one of
// the simpler ways.
enum class CountScan { kBest, kAvx512, kAvx2, kAvx2NoPdep, kSse2, kWords };
// The new messages (STATUS holding "N") of an open folder file; 0 when it is not a folder
// file. With firstOnly, -1 as soon as one is found, else 0.
long countNewMessages(FILE* f, bool firstOnly, CountScan how = CountScan::kBest);

// The message-id test and the colour setter of one element line (text with its newline).
// ids[i] == "\n" marks an id already used.
int compMids(const std::string& line, std::vector<std::string>& ids);
void setMsgColor(std::string& line, const char* colour);

// Colours messages of a folder file; temp names the temporary file's prefix in the mail
// directory.
void color_messages(const std::string& folderPath, const std::string& tempPrefix,
                    std::vector<std::string> ids, const char* colour);

std::string clipdate(const std::string& date);
std::string getAddr(const std::string& entry);
int dayInWeek(int day, int month, int year);
int dayInYear(int day, int month, int year);

}  // namespace mail

#endif
