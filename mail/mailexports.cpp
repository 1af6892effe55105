// The library's binding to the host: one table of exported functions, bound by name.
#include "kv/kvdefs.h"
#include "mail.h"

extern "C" void InitShlibImportFuncPtrs(void);

namespace {
int g_firstCallDone = 0;

// Sorted by the byte values of the names, ended by the null pair.
const KvExportEntry MAILexp_fntable[] = {
    {"MailOrnInstall", (void*)&MailOrnInstall},       {"OrnbAddressParse", (void*)&OrnbAddressParse},
    {"OrnbDayArray", (void*)&OrnbDayArray},           {"OrnbDeleteMessages", (void*)&OrnbDeleteMessages},
    {"OrnbEncryptString", (void*)&OrnbEncryptString}, {"OrnbFormatMailItem", (void*)&OrnbFormatMailItem},
    {"OrnbHasUnreadMail", (void*)&OrnbHasUnreadMail}, {"OrnbMailBltins", (void*)&OrnbMailBltins},
    {"OrnbMkRandKey", (void*)&OrnbMkRandKey},         {"OrnbNewMailCount", (void*)&OrnbNewMailCount},
    {"OrnbReplaceSpace", (void*)&OrnbReplaceSpace},   {nullptr, nullptr},
};
}  // namespace

extern "C" const KvExportEntry* MAILGetExportTable(void) {
    if (!g_firstCallDone) {
        InitShlibImportFuncPtrs();
        g_firstCallDone = 1;
    }
    return MAILexp_fntable;
}
