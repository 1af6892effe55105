// Reading a document held in a descriptor: the conversion is core's, putting its page up pages'.
#include "pages/readbuffer.h"

#include "core/docopen.h"
#include "core/task.h"
#include "pages/pagelist.h"

int grReadBuffer(GFX* gfx, DocInfo* buffer, int arg) {
    gfx->reading = 1;
    int rc = geConvertDoc(gfx, buffer, 0, arg);
    if (!rc) adjustKindAndView(gfx, false);
    gResetPage(gfx);
    gfx->reading = 0;
    return rc;
}
