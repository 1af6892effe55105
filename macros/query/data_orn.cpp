// The query macro modules and their installer.
#include "kv/interp.h"
#include "orn_modules_query.h"
#include "query.h"

namespace {
// In installation order; sqltest is carried and exported but installed by no table.
void* db_orn_packages[] = {
    (void*)&ORN_BIN_sqllib.hdr, (void*)&ORN_BIN_sql.hdr,     (void*)&ORN_BIN_sql_dlg.hdr,
    (void*)&ORN_BIN_sqlobj.hdr, (void*)&ORN_BIN_sql2.hdr,    (void*)&ORN_BIN_sql3.hdr,
    (void*)&ORN_BIN_sqlc.hdr,   (void*)&ORN_BIN_sqldata.hdr,
};
static_assert(sizeof db_orn_packages / sizeof db_orn_packages[0] == 8);
}  // namespace

extern "C" void DBOrnInstall(void) {
    OrnInstallModule(8, db_orn_packages);
}
