// Selection ownership: the targets offered for the current selection, when the primary
// selection is claimed again, the names of the transfer files, and the files a selection
// leaves behind.
#include "core/xfertargets.h"

#include <unistd.h>

#include <cstdio>

#include "core/modified.h"
#include "kv/docs.h"
#include "kv/toolkit.h"
#include "kv/xfer.h"
#include "msgids.h"

namespace {

// Word 0 of the mark counters is no counter: it keeps the marked count last registered.
constexpr int kRegisteredCount = 0;

// The context whose copy wrote each selection's files (bin 0 primary, 1 clipboard), so that
// only it removes them.
GFX* g_writer[2] = {};

bool presentation(const GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION;
}

// Removes a file of the transfer directory when it is there.
void removeXferFile(const char* name) {
    if (name && TestForFileObject(XferDoc.path, name)) unlink(name);
}

// The transfer file of the atom with the prefix in the transfer directory. The directory's path
// may be of any length: a name that does not fit is no name.
char* xferName(char* buffer, const char* prefix, int atom) {
    int n = std::snprintf(buffer, GE_XFER_NAME_SIZE, "%s/%s%d", XferDoc.path, prefix, atom);
    if (n < 0 || n >= GE_XFER_NAME_SIZE) {
        buffer[0] = 0;
        return nullptr;
    }
    return buffer;
}

}  // namespace

int geOfferList(GFX* gfx, XferTarget* out) {
    int n = 0;
    if (presentation(gfx) && gfx->viewMode == VIEW_SORTER) {
        out[n++] = KvXA_GE_PAGE_FILE;
    } else if (presentation(gfx) && gfx->viewMode == VIEW_OUTLINER) {
        out[n++] = KvXA_GE_PAGE_FILE;
        out[n++] = KvXA_STRING;
    } else {
        if (gfx->markCount == 1 && gfx->markCounts[MC_INSET] == 1) out[n++] = KvXA_INSET;
        out[n++] = KvXA_GEGE_FILE;
        out[n++] = KvXA_GE_FILE;
        out[n++] = KvXA_STRING;
        out[n++] = KvXA_LENGTH;
    }
    out[n] = 0;
    return n;
}

void registerGEselection(GFX* gfx, int selectionNumber) {
    XferTarget offer[GE_OFFER_SIZE];
    geOfferList(gfx, offer);
    int windowId = gfx->shell ? WindowIdFromShellWidget(gfx->shell) : 0;
    KvRegisterSelectionAndConverters(selectionNumber, windowId, offer);
}

int geNeedToRegister(GFX* gfx) {
    int need = 0;
    if (gfx->markCount != 0)
        need = (gfx->stateFlags & SF_REGISTER_SELECTION) || gfx->markCounts[kRegisteredCount] == 0 ||
               gfx->textSel[0] != gfx->selectionWords[0] || gfx->textSel[1] != gfx->selectionWords[1];
    gfx->selectionWords[0] = gfx->textSel[0];
    gfx->selectionWords[1] = gfx->textSel[1];
    gfx->markCounts[kRegisteredCount] = gfx->markCount;
    gfx->stateFlags &= ~SF_REGISTER_SELECTION;
    return need;
}

void GEnotifyOnNewMark(GFX* gfx) {
    if (geNeedToRegister(gfx)) registerGEselection(gfx, 0);
    if ((gfx->optionFlags & OF_NOTIFY_MARK1) && gfx->markCount > 0)
        gePokeDialogs(gfx, POKE_MARKED, nullptr);
    else if ((gfx->optionFlags & OF_NOTIFY_MARK2) && gfx->markCount == 0)
        gePokeDialogs(gfx, POKE_UNMARKED, nullptr);
    else if (gfx->stateFlags & SF_SELECTION_CHANGED)
        gePokeDialogs(gfx, POKE_UNMARKED, nullptr);
    gfx->stateFlags &= ~SF_SELECTION_CHANGED;
    gfx->optionFlags &= ~(OF_NOTIFY_MARK1 | OF_NOTIFY_MARK2);
}

char* ge_name(GFX*, char* buffer, int atom) {
    return xferName(buffer, "zzGExfer", atom);
}

char* ins_name(GFX*, char* buffer, int atom) {
    return xferName(buffer, "zzGEINSxfer", atom);
}

void geNoteXferWriter(GFX* gfx, int atom) {
    int bin = binFromAtom(static_cast<XferTarget>(atom));
    if (bin == 0 || bin == 1) g_writer[bin] = gfx;
}

// The transfer files hold document contents: they go once nobody can ask for them.
void geDropXferFiles(GFX* gfx, int bin) {
    for (int b = 0; b < 2; ++b) {
        if ((bin >= 0 && b != bin) || g_writer[b] != gfx) continue;
        g_writer[b] = nullptr;
        int atom = static_cast<int>(selectionFromBinType(b));
        char name[GE_XFER_NAME_SIZE];
        removeXferFile(ge_name(gfx, name, atom));
        removeXferFile(ins_name(gfx, name, atom));
    }
}
