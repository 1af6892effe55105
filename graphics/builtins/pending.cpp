// Stand-ins for the calls the other subsystems make into the graphics macro builtins (see
// builtins/builtins.h).
#include "pending.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "builtins/builtins.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/messages.h"
#include "kv/texts.h"
#include "msgids.h"

// TODO(pending): the builtin dispatch; only the filing commands that end the editor (1 exit
// without saving, 4 exit with saving), as the host's window close asks for them, and the print
// builtin run here
GE_PENDING int GETalkToASyncOrn(GFX* gfx, int id, GeEvent* event) {
    if (id < 7000 || id > 7336) {
        KvRejectOrnMessage(event->msgRef);
    } else {
        DataPtr arg = event->payload ? KvMemRead(static_cast<const char*>(event->payload) + 4) : nullptr;
        if (id == 7062 && arg && KvIsArray(arg) && KvArraySize(arg) > 0) {
            long cmd = KvIntFromArray(arg, 0);
            if (cmd == 1 || cmd == 4) {
                gfx->modeFlags |= MF_QUIT;
                grQueueDummy(gfx);
            }
        } else if (id == 7099) {
            DataPtr result = nullptr;
            if (char* text = grPrint(gfx, arg, &result)) {
                OrnRetStrErr(GE_ERR_BUILTIN_TEXT, text, nullptr);
                gfree(gfx, text);
            }
        }
        if (arg) KvFreeData(arg);
    }
    KvMessageAbsorbed();
    return MOUSE_NONE;
}
GE_PENDING int GETalkToSyncOrn(GFX*, int id, GeEvent*) {
    if (id < 7000 || id > 7336) OrnRetErr(GE_ERR_NOT_A_BUILTIN);
    return MOUSE_NONE;
}

// TODO(pending): error texts of the builtins code; text, ":" and the catalogue text here
GE_PENDING char* grErrorString(GFX* gfx, int code, const char* text) {
    char cat[1025];
    StrGet(code, cat);
    size_t n = std::strlen(text ? text : "") + 1 + std::strlen(cat) + 1;
    auto* s = static_cast<char*>(gloc(gfx, n));
    if (s) std::snprintf(s, n, "%s:%s", text ? text : "", cat);
    return s;
}

// TODO(pending): clearing a copied value through the inset macro "gr_clear_ins$" (builtins)
GE_PENDING DataPtr grGetInsetData(GFX*, InsetDesc* desc) {
    return desc->data;
}

// TODO(pending): the inset macro "gr_ins$" of the builtins code; until then every load fails
GE_PENDING char* gLoadInset(GFX* gfx, const char* path, const char*, int* sw, int* word, DataPtr* data) {
    char cat[1025];
    if (!path) {
        StrGet(GE_MSG_NO_INSET_FILE, cat);
    } else {
        *data = nullptr;
        *word = 0;
        *sw = 1;
        std::snprintf(cat, sizeof cat, "%s", "no inset macro");
    }
    size_t n = std::strlen(cat) + 1;
    auto* s = static_cast<char*>(gloc(gfx, n));
    if (s) std::memcpy(s, cat, n);
    return s;
}

// TODO(pending): the inset macro "gr_kill_ins$" of the builtins code; the value is freed here
GE_PENDING void grDestroyInsetData(GFX* gfx, DataPtr value) {
    if (value) KvTaskFreeData(gfx->pid, value);
}

// TODO(pending): the inset reloads of the builtins code; an entry that is read back keeps its
// data here and only loses its reload request
GE_PENDING char* grReloadEmbed(GFX*, const char*, EmbedInfo* e) {
    if (e && e->reload && (e->inset.iflags & 0x4)) {
        e->inset.iflags &= ~0x6u;
        e->reload = 0;
    }
    return nullptr;
}
GE_PENDING char* grReloadCart(GFX*, const char*, CartInfo* c) {
    if (c && c->changed && (c->info.iflags & 0x4)) {
        c->info.iflags &= ~0x6u;
        c->changed = 0;
    }
    return nullptr;
}
GE_PENDING void grGetAreaFromInset(GFX*, InsetData* inset) {
    if (!inset) return;
    inset->rect.x1 = inset->rect.x0 + 614;
    inset->rect.y1 = inset->rect.y0 + 480;
}
GE_PENDING void grUpdateClipartObject(GFX*, int, int) {}

// TODO(pending): the link and embed tables of the inset builtins; the entry is appended with
// its path or the file's bytes (as hexadecimal text) and nothing is loaded into an application
GE_PENDING char* grAddLinkInfo(GFX* gfx, DataPtr args, int* index, int* open) {
    const char* path = KvIsString(KvArrayElement(args, 0)) ? KvStrPtrFromArray(args, 0) : nullptr;
    if (!path) return grErrorString(gfx, GE_MSG_NO_INSET_FILE, "");
    gfx->links = static_cast<LinkInfo*>(regloc(gfx, gfx->links, sizeof(LinkInfo) * (gfx->nlinks + 1)));
    LinkInfo& l = gfx->links[gfx->nlinks];
    std::memset(&l, 0, sizeof l);
    l.path = geDupStr(gfx, path);
    *index = gfx->nlinks++;
    *open = 0;
    return nullptr;
}
GE_PENDING char* grAddEmbedInfo(GFX* gfx, DataPtr args, int* index, int* open) {
    const char* path = KvIsString(KvArrayElement(args, 0)) ? KvStrPtrFromArray(args, 0) : nullptr;
    if (!path) return grErrorString(gfx, GE_MSG_NO_INSET_FILE, "");
    FILE* f = std::fopen(path, "rb");
    if (!f) return grErrorString(gfx, GE_MSG_NO_INSET_FILE, path);
    std::string hex;
    for (int c; (c = std::fgetc(f)) != EOF;) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[(c >> 4) & 0xf];
        hex += digits[c & 0xf];
    }
    std::fclose(f);
    gfx->embeds = static_cast<EmbedInfo*>(regloc(gfx, gfx->embeds, sizeof(EmbedInfo) * (gfx->nembeds + 1)));
    EmbedInfo& e = gfx->embeds[gfx->nembeds];
    std::memset(&e, 0, sizeof e);
    e.data = geDupStr(gfx, hex.c_str());
    e.length = static_cast<int32_t>(hex.size() / 2);
    *index = gfx->nembeds++;
    *open = KvIsInt(KvArrayElement(args, 5)) && KvIntFromArray(args, 5) != 0;
    return nullptr;
}

// TODO(pending): rescaling the page contents between two page rectangles of the builtins;
// the call is only noted, for grLastRescale
GE_PENDING void grRescalePage(GFX*, const GRect* from, const GRect* to, PrintInfo*, int mode, int method,
                              int recordFlag) {
    grNoteRescale(GrRescaleCall{from ? *from : GRect{}, to ? *to : GRect{}, mode, method, recordFlag});
}

// TODO(pending): tool names of the builtins; numbers only, 0 to 13 and the parts
GE_PENDING int extractToolFromORN(GFX* gfx, DataPtr value, int* tool) {
    if (!value || KvIsNull(value)) return 1;
    *tool = static_cast<int>(KvIntFromDataPtr(value));
    return *tool >= 0 && *tool < 14 + gfx->nparts ? 0 : 1;
}
