// The general macro modules and their installer, and macro ids of the host's symbol module.
#include "kv/interp.h"
#include "macros.h"
#include "orn_modules_macros.h"

namespace {

#define COUNT(t) ((int)(sizeof(t) / sizeof((t)[0])))

// The standard library, in installation order.
void* orn_stdlib[] = {
    (void*)&ORN_BIN_mainlib.hdr,  (void*)&ORN_BIN_super.hdr,    (void*)&ORN_BIN_bldrins.hdr,
    (void*)&ORN_BIN_dialog.hdr,   (void*)&ORN_BIN_orcursor.hdr, (void*)&ORN_BIN_sysdlg.hdr,
    (void*)&ORN_BIN_dlged.hdr,    (void*)&ORN_BIN_debitmap.hdr, (void*)&ORN_BIN_dedlgatt.hdr,
    (void*)&ORN_BIN_deeditbx.hdr, (void*)&ORN_BIN_deenter.hdr,  (void*)&ORN_BIN_delabel.hdr,
    (void*)&ORN_BIN_delist.hdr,   (void*)&ORN_BIN_deoption.hdr, (void*)&ORN_BIN_depanel.hdr,
    (void*)&ORN_BIN_deradio.hdr,  (void*)&ORN_BIN_descale.hdr,  (void*)&ORN_BIN_deselect.hdr,
    (void*)&ORN_BIN_detoggle.hdr, (void*)&ORN_BIN_deverb.hdr,   (void*)&ORN_BIN_deaccel.hdr,
    (void*)&ORN_BIN_decanvas.hdr, (void*)&ORN_BIN_detable.hdr,  (void*)&ORN_BIN_decolor.hdr,
    (void*)&ORN_BIN_menus.hdr,    (void*)&ORN_BIN_rtlib.hdr,    (void*)&ORN_BIN_kvjava.hdr,
    (void*)&ORN_BIN_url.hdr,      (void*)&ORN_BIN_newopen.hdr,  (void*)&ORN_BIN_taborder.hdr,
    (void*)&ORN_BIN_filtwiz.hdr,
};

// Object classes of the application builder, in installation order.
void* orn_objects[] = {
    (void*)&ORN_BIN_bldrdlg.hdr,  (void*)&ORN_BIN_buildlib.hdr, (void*)&ORN_BIN_odata.hdr,
    (void*)&ORN_BIN_olapserv.hdr, (void*)&ORN_BIN_ovx9.hdr,     (void*)&ORN_BIN_cubemod.hdr,
    (void*)&ORN_BIN_cubedim.hdr,  (void*)&ORN_BIN_cubembr.hdr,  (void*)&ORN_BIN_sqlcnx.hdr,
    (void*)&ORN_BIN_sqlcmd.hdr,   (void*)&ORN_BIN_oapp.hdr,     (void*)&ORN_BIN_odlg.hdr,
    (void*)&ORN_BIN_oui.hdr,      (void*)&ORN_BIN_obox.hdr,     (void*)&ORN_BIN_open.hdr,
    (void*)&ORN_BIN_owidget.hdr,  (void*)&ORN_BIN_oradio.hdr,   (void*)&ORN_BIN_otoggle.hdr,
    (void*)&ORN_BIN_omenubar.hdr, (void*)&ORN_BIN_ooptionm.hdr, (void*)&ORN_BIN_oenter.hdr,
    (void*)&ORN_BIN_olabel.hdr,   (void*)&ORN_BIN_oicon.hdr,    (void*)&ORN_BIN_olistbox.hdr,
    (void*)&ORN_BIN_ocanvas.hdr,  (void*)&ORN_BIN_ochart.hdr,   (void*)&ORN_BIN_obrowse.hdr,
    (void*)&ORN_BIN_dbglist.hdr,  (void*)&ORN_BIN_opanel.hdr,   (void*)&ORN_BIN_otabctl.hdr,
    (void*)&ORN_BIN_oeditbox.hdr, (void*)&ORN_BIN_ospliter.hdr, (void*)&ORN_BIN_oscaler.hdr,
    (void*)&ORN_BIN_otable.hdr,   (void*)&ORN_BIN_ocrosstb.hdr, (void*)&ORN_BIN_orowcol.hdr,
    (void*)&ORN_BIN_obutton.hdr,  (void*)&ORN_BIN_ortgate.hdr,  (void*)&ORN_BIN_ortrec.hdr,
    (void*)&ORN_BIN_orttmpl.hdr,  (void*)&ORN_BIN_ohistdat.hdr, (void*)&ORN_BIN_oerror.hdr,
    (void*)&ORN_BIN_oprinter.hdr, (void*)&ORN_BIN_oreport.hdr,  (void*)&ORN_BIN_odpen.hdr,
    (void*)&ORN_BIN_omail.hdr,    (void*)&ORN_BIN_ocmndlg.hdr,  (void*)&ORN_BIN_owpapp.hdr,
    (void*)&ORN_BIN_ossapp.hdr,   (void*)&ORN_BIN_ogeapp.hdr,   (void*)&ORN_BIN_orodbc.hdr,
    (void*)&ORN_BIN_odbc.hdr,     (void*)&ORN_BIN_ocombo.hdr,   (void*)&ORN_BIN_ortree.hdr,
    (void*)&ORN_BIN_ocorba.hdr,
};

// Applications: printing, help, tutorials and the rest, in installation order.
void* orn_app_packages[] = {
    (void*)&ORN_BIN_fstable.hdr,  (void*)&ORN_BIN_pr_dlg.hdr,   (void*)&ORN_BIN_sampler.hdr,
    (void*)&ORN_BIN_upgrade.hdr,  (void*)&ORN_BIN_book.hdr,     (void*)&ORN_BIN_help.hdr,
    (void*)&ORN_BIN_helplib.hdr,  (void*)&ORN_BIN_ehelp.hdr,    (void*)&ORN_BIN_ehelplib.hdr,
    (void*)&ORN_BIN_tutor.hdr,    (void*)&ORN_BIN_tutorlib.hdr, (void*)&ORN_BIN_doclinks.hdr,
    (void*)&ORN_BIN_ornrec.hdr,   (void*)&ORN_BIN_exit_all.hdr, (void*)&ORN_BIN_compatbl.hdr,
    (void*)&ORN_BIN_printutl.hdr, (void*)&ORN_BIN_printass.hdr,
};
static_assert(COUNT(orn_stdlib) == 31 && COUNT(orn_objects) == 55);

// Cached first macro id of "or_syms"; 0 until the host has answered.
int OROrnModuleStartInd = 0;

}  // namespace

// filedata is carried and exported but installed by no table.

extern "C" void OrnInstallLibModules(void) {
    OrnInstallModule(31, orn_stdlib);
    OrnInstallModule(55, orn_objects);
    OrnInstallModule(COUNT(orn_app_packages), orn_app_packages);
}

extern "C" int OROrnMacroId(int offset) {
    if (OROrnModuleStartInd == 0) OROrnModuleStartInd = OrnGetModuleStartInd("or_syms");
    return offset + OROrnModuleStartInd;
}

int macros::stdlibCount() {
    return COUNT(orn_stdlib);
}
int macros::objectsCount() {
    return COUNT(orn_objects);
}
int macros::appCount() {
    return COUNT(orn_app_packages);
}
