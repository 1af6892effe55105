// The mail macro modules and their installer.
#include "kv/interp.h"
#include "mail.h"
#include "orn_modules_mail.h"

namespace {
// In installation order.
void* mail_orn_packages[] = {
    (void*)&ORN_BIN_vmcvtdoc.hdr, (void*)&ORN_BIN_vmprefs.hdr, (void*)&ORN_BIN_docprefs.hdr,
    (void*)&ORN_BIN_extmail.hdr,  (void*)&ORN_BIN_forward.hdr, (void*)&ORN_BIN_getdefs.hdr,
    (void*)&ORN_BIN_inbox.hdr,    (void*)&ORN_BIN_inbxsrt.hdr, (void*)&ORN_BIN_initgrps.hdr,
    (void*)&ORN_BIN_maildoc.hdr,  (void*)&ORN_BIN_maillib.hdr, (void*)&ORN_BIN_mail.hdr,
    (void*)&ORN_BIN_mail_dlg.hdr, (void*)&ORN_BIN_mailbag.hdr, (void*)&ORN_BIN_parsmail.hdr,
    (void*)&ORN_BIN_prtibx.hdr,   (void*)&ORN_BIN_regcopy.hdr, (void*)&ORN_BIN_resolve.hdr,
    (void*)&ORN_BIN_pop.hdr,      (void*)&ORN_BIN_imap.hdr,
};
// Ties the table's length to the literal 20 passed in MailOrnInstall: adding or dropping a module
// stops the build until both numbers are changed.
static_assert(sizeof mail_orn_packages / sizeof mail_orn_packages[0] == 20);
}  // namespace

// The host binds this by its name string in MAILexp_fntable, so a rename must also change that
// entry and keep the table sorted.
extern "C" void MailOrnInstall(void) {
    OrnInstallModule(20, mail_orn_packages);
}
