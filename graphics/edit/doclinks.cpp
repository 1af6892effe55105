// Links and embedded objects of a document: their display names, finding them by name,
// temporary files made from their bytes, turning a link into an embedded object where it is
// used, and the three calls of the host's links dialog with the record they exchange.
#include "kv/doclinks.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/children.h"
#include "core/copy.h"
#include "core/filelock.h"
#include "core/memory.h"
#include "core/tables.h"
#include "edit/edit.h"
#include "kv/files.h"

namespace {

// A text of the document that may not fit its field is cut there, never run past it.
void putField(char* field, size_t size, const char* text) {
    if (!text) {
        field[0] = 0;
        return;
    }
    const size_t n = strnlen(text, size - 1);
    std::memcpy(field, text, n);
    field[n] = 0;
}

// A field the host may have written: read no further than the field, terminated or not.
std::string getField(const char* field, size_t size) {
    return std::string(field, strnlen(field, size));
}

// Whether name and key agree on the first cap characters (the key's field holds no more).
bool sameOnWhatFits(const char* name, const char* key, size_t cap) {
    if (!name || !key) return false;
    const size_t a = strnlen(name, cap), b = strnlen(key, cap);
    return a == b && std::memcmp(name, key, a) == 0;
}

const char* docBase(GFX* gfx) {
    return (gfx->docInfo.flags & DI_NAMED) ? gfx->docInfo.name : gfx->docInfo.path;
}

void createName(GFX* gfx, const char* what, int n, char* buffer) {
    const DocInfo& d = gfx->docInfo;
    // The descriptor's texts are fixed fields of their own: read them within those.
    const std::string base =
        (d.flags & DI_NAMED) ? getField(d.name, sizeof d.name) : getField(d.path, sizeof d.path);
    std::snprintf(buffer, DOCLINK_PATH_SIZE, "%s->%s_%d", base.c_str(), what, n);
}

int parseName(GFX* gfx, const char* name, int kind, int* outKind, int* outIndex, size_t cap) {
    *outKind = *outIndex = 0;
    if (!name) return 0;
    char display[DOCLINK_PATH_SIZE];
    if (kind == 0 || kind == INSET_LINKED) {
        for (int i = 0; gfx->links && i < gfx->nlinks; ++i) {
            g_create_link_name(gfx, i + 1, display);
            if (sameOnWhatFits(gfx->links[i].path, name, cap) || sameOnWhatFits(display, name, cap)) {
                *outKind = INSET_LINKED;
                *outIndex = i;
                return 1;
            }
        }
    }
    if (kind == 0 || kind == INSET_EMBEDDED) {
        for (int i = 0; gfx->embeds && i < gfx->nembeds; ++i) {
            g_create_embed_name(gfx, i + 1, display);
            if (sameOnWhatFits(display, name, cap)) {
                *outKind = INSET_EMBEDDED;
                *outIndex = i;
                return 1;
            }
        }
    }
    return 0;
}

// The format and application names of an entry become the dialog's, or none when empty.
void replaceNames(GFX* gfx, InsetDesc* desc, const char* format, const char* app) {
    gfree(gfx, desc->text);
    gfree(gfx, desc->name);
    const std::string f = getField(format, DOCLINK_NAME_SIZE), a = getField(app, DOCLINK_NAME_SIZE);
    desc->text = f.empty() ? nullptr : geDupStr(gfx, f.c_str());
    desc->name = a.empty() ? nullptr : geDupStr(gfx, a.c_str());
}

// Bytes of an object written to a new temporary file for its type; empty when that failed
// (a file made but not written is deleted).
std::string objectFile(GFX* gfx, int docType, const char* hex, int length) {
    char tmp[KV_PATH_SIZE];
    if (!gMakeInsetTempFile(gfx, docType, tmp)) return "";
    if (!hex || HEXBufferToFile(gfx->pid, tmp, hex, length) != 0) {
        KvDeleteTempfile(tmp);
        return "";
    }
    return tmp;
}

// Reads a changed file back as an object's bytes; the old bytes go only once the new ones are
// in hand.
void readBack(GFX* gfx, const char* file, EmbedInfo* e) {
    char* bytes = nullptr;
    int length = 0;
    if (HEXFileToBuffer(gfx->pid, file, &bytes, &length) != 0) return;
    gfree(gfx, e->data);
    e->data = bytes;
    e->length = length;
}

// ---- Every reference to link i follows it to embedded object n.

void soundFollows(int32_t* sound, int i, int n) {
    if (((sound[0] >> 1) & 3) == 1 && sound[1] == i + 1) {
        sound[0] = (sound[0] & ~6) | (2 << 1);
        sound[1] = n + 1;
    }
}

void thingFollows(GFX* gfx, thing* t, int i, int n) {
    if (!t || !t->data) return;
    if (t->type == INSET) {
        auto* d = static_cast<InsetData*>(t->data);
        if (insetKind(d) == INSET_LINKED && d->index == i) {
            d->iflags = (d->iflags & ~(7 << 6)) | (INSET_EMBEDDED << 6);
            d->index = n;
        }
    } else if (t->type == PLACEHOLDER) {
        auto* d = static_cast<PlaceholderData*>(t->data);
        if (d->build) soundFollows(&buildWords(d->build)[BUILD_FLAGS_WORD], i, n);
    }
    geForEachChild(t, CHILDREN_GROUP | CHILDREN_PLACEHOLDER, [&](thing* c) { thingFollows(gfx, c, i, n); });
}

void pageFollows(GFX* gfx, page* pg, int i, int n) {
    if (!pg) return;
    thingFollows(gfx, &pg->root, i, n);
    thingFollows(gfx, pg->notes, i, n);
    soundFollows(reinterpret_cast<int32_t*>(&pg->audioFlags), i, n);
    soundFollows(&pg->buildSettings.audioFlags, i, n);
}

void referencesFollow(GFX* gfx, int i, int n) {
    for (int p = 0; gfx->pages && p < gfx->pageCount; ++p) pageFollows(gfx, &gfx->pages[p], i, n);
    for (int p = 0; gfx->parts && p < gfx->nparts; ++p) thingFollows(gfx, gfx->parts[p].thing, i, n);
    if (Template* tm = gfx->tmpl) {
        for (int p = 0; tm->savedPages && tm->savedPages != gfx->pages && p < tm->savedPageCount; ++p)
            pageFollows(gfx, &tm->savedPages[p], i, n);
        for (page* pg :
             {&tm->slideMaster, &tm->handoutMaster, &tm->outlineMaster, &tm->notesMaster, tm->titleMaster})
            pageFollows(gfx, pg, i, n);
    }
}

// The conversion, reading the object's bytes from src when given (a localized copy of the
// linked file) and from the linked file otherwise.
int convertLink(GFX* gfx, int i, int* newIndex, const char* src) {
    if (i < 0 || i >= gfx->nlinks || !gfx->links) return 1;
    char* expanded = gExpandPath(gfx, gfx->links[i].path);
    const char* file = src ? src : expanded;
    char* bytes = nullptr;
    int length = 0;
    const int rc = file ? HEXFileToBuffer(gfx->pid, file, &bytes, &length) : 1;
    if (rc != 0) {
        gfree(gfx, expanded);
        return rc;
    }
    const int n = gfx->nembeds > 0 && gfx->embeds ? gfx->nembeds : 0;
    gfx->embeds = static_cast<EmbedInfo*>(regloc(gfx, gfx->embeds, sizeof(EmbedInfo) * (n + 1)));
    EmbedInfo& e = gfx->embeds[n];
    std::memset(&e, 0, sizeof e);
    LinkInfo& link = gfx->links[i];
    e.data = bytes;
    e.length = length;
    e.inset = link.inset;
    e.inset.iflags = link.inset.iflags & 1u;
    gfx->nembeds = n + 1;
    *newIndex = n;
    referencesFollow(gfx, i, n);
    gfree(gfx, link.path);
    std::memset(&link, 0, sizeof link);
    gReduceLinked(gfx, i);
    gfree(gfx, expanded);
    return 0;
}

int embedIn(GFX* gfx, thing* t, int i, const char* src) {
    if (t && t->type == PLACEHOLDER && t->data) t = static_cast<PlaceholderData*>(t->data)->content;
    if (!t || !t->data) return 0;
    if (t->type == GROUP) {
        int done = 0;
        geForEachChild(t, CHILDREN_GROUP, [&](thing* c) { return (done = embedIn(gfx, c, i, src)) != 0; });
        return done;
    }
    if (t->type != INSET) return 0;
    auto* d = static_cast<InsetData*>(t->data);
    if (insetKind(d) != INSET_LINKED || d->index != i) return 0;
    // The inset keeps its link until the object exists.
    int n = 0;
    if (convertLink(gfx, i, &n, src) != 0) return 0;
    d->iflags = (d->iflags & ~(7 << 6)) | (INSET_EMBEDDED << 6);
    d->index = n;
    return 1;
}

int soundIn(GFX* gfx, int32_t* r, int i, const char* src) {
    if (!r || ((r[0] >> 1) & 3) != 1 || r[1] != i + 1) return 0;
    int n = 0;
    if (convertLink(gfx, i, &n, src) != 0) return 0;
    r[0] = (r[0] & ~6) | (2 << 1);
    r[1] = n + 1;
    return 1;
}

int pageSoundIn(GFX* gfx, page* pg, int i, const char* src) {
    if (!pg) return 0;
    if (soundIn(gfx, reinterpret_cast<int32_t*>(&pg->audioFlags), i, src)) return 1;
    if (soundIn(gfx, &pg->buildSettings.audioFlags, i, src)) return 1;
    for (int k = 0; pg->buildList && k < pg->buildCount; ++k) {
        thing* t = pg->buildList[k];
        if (!t || t->type != PLACEHOLDER || !t->data) continue;
        auto* d = static_cast<PlaceholderData*>(t->data);
        if (d->build && soundIn(gfx, &buildWords(d->build)[BUILD_FLAGS_WORD], i, src)) return 1;
    }
    return 0;
}

int pageIn(GFX* gfx, page* pg, int i, const char* src) {
    if (!pg) return 0;
    return embedIn(gfx, &pg->root, i, src) || embedIn(gfx, pg->notes, i, src) || pageSoundIn(gfx, pg, i, src);
}

// Link i converted where it is first used: pages, parts, then the masters.
int embedAtFirstUse(GFX* gfx, int i, const char* src) {
    for (int p = 0; gfx->pages && p < gfx->pageCount; ++p)
        if (pageIn(gfx, &gfx->pages[p], i, src)) return 1;
    for (int p = 0; gfx->parts && p < gfx->nparts; ++p)
        if (embedIn(gfx, gfx->parts[p].thing, i, src)) return 1;
    if (Template* tm = gfx->tmpl) {
        for (page* pg : {&tm->slideMaster, &tm->handoutMaster, &tm->outlineMaster, &tm->notesMaster})
            if (embedIn(gfx, &pg->root, i, src)) return 1;
        if (tm->titleMaster && embedIn(gfx, &tm->titleMaster->root, i, src)) return 1;
    }
    return 0;
}

// What a link and an embedded object show alike: the display name, which is also the key, and
// the document kind with its application.
template <class Entry>
void describeEntry(Entry& e, const char* name, const InsetDesc& inset) {
    putField(e.name, sizeof e.name, name);
    putField(e.key, sizeof e.key, name);
    e.docType = inset.docType;
    e.appId = GetAppidFromDocType(inset.docType);
    putField(e.format, sizeof e.format, inset.text);
    putField(e.app, sizeof e.app, inset.name);
}

}  // namespace

void g_create_link_name(GFX* gfx, int n, char* buffer) {
    createName(gfx, "Link", n, buffer);
}
void g_create_embed_name(GFX* gfx, int n, char* buffer) {
    createName(gfx, "Object", n, buffer);
}
void g_create_cart_name(GFX* gfx, int n, char* buffer) {
    createName(gfx, "ClipArt", n, buffer);
}

int gParseInsetName(GFX* gfx, const char* name, int* kind, int* index) {
    return parseName(gfx, name, *kind, kind, index, SIZE_MAX);
}

int gMakeInsetTempFile(GFX*, int docType, char* buffer) {
    char pattern[KV_PATH_SIZE] = "";
    if (!KvAppendTemplateStr(pattern, sizeof pattern, docType)) return 0;
    return KvTempFile(pattern, buffer);
}

int grConvertLinkToEmbed(GFX* gfx, int i, int* newIndex) {
    return convertLink(gfx, i, newIndex, nullptr);
}

int tEmbedLink(GFX* gfx, thing* t, int i) {
    return embedIn(gfx, t, i, nullptr);
}

int gCheckAudioForLinks(GFX* gfx, int32_t* sound, int i) {
    return soundIn(gfx, sound, i, nullptr);
}

int gCheckPageAudioForLinks(GFX* gfx, page* pg, int i) {
    return pageSoundIn(gfx, pg, i, nullptr);
}

int gPageEmbedLink(GFX* gfx, page* pg, int i) {
    return pageIn(gfx, pg, i, nullptr);
}

DocLinksInfo* GrGetDocLinksInfo(GFX* gfx) {
    const int nl = gfx->links && gfx->nlinks > 0 ? gfx->nlinks : 0;
    const int ne = gfx->embeds && gfx->nembeds > 0 ? gfx->nembeds : 0;
    if (nl == 0 && ne == 0) return nullptr;
    // One block, so that the dialog releases the record with one call (kv/doclinks.h).
    const size_t head =
        (sizeof(DocLinksInfo) + alignof(DocLinkEntry) - 1) / alignof(DocLinkEntry) * alignof(DocLinkEntry);
    const size_t linkBytes = sizeof(DocLinkEntry) * nl;
    const size_t embedAt =
        (head + linkBytes + alignof(DocEmbedEntry) - 1) / alignof(DocEmbedEntry) * alignof(DocEmbedEntry);
    const size_t total = embedAt + sizeof(DocEmbedEntry) * ne;
    auto* block = static_cast<char*>(gloc(gfx, total));
    if (!block) return nullptr;
    std::memset(block, 0, total);
    auto* info = reinterpret_cast<DocLinksInfo*>(block);
    info->nlinks = nl;
    info->nembeds = ne;
    info->links = nl ? reinterpret_cast<DocLinkEntry*>(block + head) : nullptr;
    info->embeds = ne ? reinterpret_cast<DocEmbedEntry*>(block + embedAt) : nullptr;
    for (int i = 0; i < nl; ++i) {
        const LinkInfo& l = gfx->links[i];
        DocLinkEntry& e = info->links[i];
        putField(e.path, sizeof e.path, l.path);
        putField(e.oldPath, sizeof e.oldPath, l.path);
        char name[DOCLINK_PATH_SIZE];
        g_create_link_name(gfx, i + 1, name);
        describeEntry(e, name, l.inset);
        char* expanded = gExpandPath(gfx, l.path);
        e.links = expanded ? KvGetDocLinksInfo(expanded) : nullptr;
        gfree(gfx, expanded);
    }
    for (int j = 0; j < ne; ++j) {
        const EmbedInfo& o = gfx->embeds[j];
        DocEmbedEntry& e = info->embeds[j];
        char name[DOCLINK_PATH_SIZE];
        g_create_embed_name(gfx, j + 1, name);
        describeEntry(e, name, o.inset);
        putField(e.name2, sizeof e.name2, name);
        const std::string tmp = objectFile(gfx, o.inset.docType, o.data, o.length);
        if (!tmp.empty()) {
            e.links = KvGetDocLinksInfo(tmp.c_str());
            KvDeleteTempfile(tmp.c_str());
        }
    }
    return info;
}

int GrSetDocLinksInfo(GFX* gfx, DocLinksInfo* info) {
    if (!info) return 0;
    for (int k = 0; info->links && k < info->nlinks; ++k) {
        DocLinkEntry& e = info->links[k];
        const std::string key = getField(e.key, sizeof e.key);
        int kind = 0, i = 0;
        if (!parseName(gfx, key.c_str(), INSET_LINKED, &kind, &i, sizeof e.key - 1)) continue;
        LinkInfo& l = gfx->links[i];
        const std::string path = getField(e.path, sizeof e.path);
        gfree(gfx, l.path);
        l.path = geDupStr(gfx, path.c_str());
        l.inset.docType = e.docType;
        replaceNames(gfx, &l.inset, e.format, e.app);
        if (e.links) {
            const std::string where = getField(e.where, sizeof e.where);
            char* expanded = gExpandPath(gfx, where.empty() ? l.path : where.c_str());
            if (expanded) KvChangeDocLinksInfo(expanded, e.links);
            gfree(gfx, expanded);
        }
    }
    for (int k = 0; info->embeds && k < info->nembeds; ++k) {
        DocEmbedEntry& e = info->embeds[k];
        const std::string key = getField(e.key, sizeof e.key);
        int kind = 0, j = 0;
        if (!parseName(gfx, key.c_str(), INSET_EMBEDDED, &kind, &j, sizeof e.key - 1)) continue;
        EmbedInfo& o = gfx->embeds[j];
        o.inset.docType = e.docType;
        replaceNames(gfx, &o.inset, e.format, e.app);
        if (!e.links) continue;
        const std::string tmp = objectFile(gfx, e.docType, o.data, o.length);
        if (tmp.empty()) continue;
        if (KvChangeDocLinksInfo(tmp.c_str(), e.links) == 0) readBack(gfx, tmp.c_str(), &o);
        KvDeleteTempfile(tmp.c_str());
    }
    return 0;
}

int GrLocalizeDocLinks(GFX* gfx) {
    const std::string base = getField(docBase(gfx), DOC_NAME_SIZE);
    for (int j = 0; gfx->embeds && j < gfx->nembeds; ++j) {
        EmbedInfo& o = gfx->embeds[j];
        const std::string tmp = objectFile(gfx, o.inset.docType, o.data, o.length);
        if (tmp.empty()) continue;
        if (KvLocalizeDocLinks(tmp.c_str(), 0, tmp.c_str(), base.c_str()) == 0)
            readBack(gfx, tmp.c_str(), &o);
        KvDeleteTempfile(tmp.c_str());
    }
    for (int i = 0; gfx->links && i < gfx->nlinks;) {
        char tmp[KV_PATH_SIZE];
        const bool made = gMakeInsetTempFile(gfx, gfx->links[i].inset.docType, tmp);
        bool localized = false;
        if (made) {
            char* expanded = gExpandPath(gfx, gfx->links[i].path);
            localized = expanded && KvLocalizeDocLinks(expanded, 0, tmp, base.c_str()) == 0;
            gfree(gfx, expanded);
        }
        // The object takes the localized copy, so that what it embeds needs no other file.
        const bool converted = embedAtFirstUse(gfx, i, localized ? tmp : nullptr);
        if (made) KvDeleteTempfile(tmp);
        // A conversion shortens the link list: the scan starts over.
        i = converted ? 0 : i + 1;
    }
    return 0;
}
