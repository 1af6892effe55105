// The read of the task's document: the start of a task and the revert read it through here, as
// the save command writes it.
#include "commands/docread.h"

#include "commands/imagedoc.h"
#include "core/attr.h"
#include "core/docopen.h"
#include "core/javastate.h"
#include "core/redrawlist.h"
#include "core/status.h"
#include "core/task.h"
#include "core/viewrows.h"
#include "kv/texts.h"

int geInit(GFX* gfx, int arg) {
    textMsg(gfx, XLT("?tReading Header..."));
    gSetHourglass(gfx);
    initAttrFlags(gfx, &gfx->newAttr);
    initSysAttr(gfx);
    int rc = gfx->docKind == DOC_IMAGE ? PXOpenDoc(gfx, &gfx->docInfo, arg, 0)
                                       : GEOpenDoc(gfx, &gfx->docInfo, arg);
    textMsg(gfx, XLT("?tDone!"));
    if (!rc) setPalette(gfx, 1);
    textMsg(gfx, nullptr);
    return rc;
}

int grReadFile(GFX* gfx, int, int arg) {
    gfx->reading = 1;
    int rc = geInit(gfx, arg);
    if (!rc) {
        adjustKindAndView(gfx, true);
        if (gfx->docKind == DOC_IMAGE) gfx->docInfo.fileType = 4;
    }
    gfx->reading = 0;
    if (!rc) {
        gePackageModeForJava(gfx);
        geJavaSetDlgLabels(gfx);
    }
    return rc;
}
