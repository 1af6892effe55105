// Both directions of an inset that crosses applications: the host asks for a graphic linked
// or embedded elsewhere to be drawn into a foreign widget (as itself, as a kept image, or as
// the small icon document of its kind of document), and an inset pasted from the selection
// becomes a linked or embedded inset thing of this graphic.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/counts.h"
#include "core/docopen.h"
#include "core/extents.h"
#include "core/insettables.h"
#include "core/memory.h"
#include "core/pageextent.h"
#include "core/scratchdoc.h"
#include "edit/edit.h"
#include "kv/data.h"
#include "kv/files.h"
#include "kv/mailhost.h"
#include "kv/pointer.h"
#include "kv/tasks.h"
#include "kv/toolkit.h"
#include "pages/pages.h"

namespace {

// Ties a document type number to a printf format. The format must take two strings, the directory
// and then the separator, because KvGetIconFileFromApp passes those two and nothing else.
struct IconName {
    int docType;
    const char* format;
};
const IconName kIconNames[] = {
    {1, "%s%swpobj.vg"},    {2, "%s%sgeobj.vg"},   {3, "%s%sssobj.vg"},
    {9, "%s%speobj.vg"},    {10, "%s%ssqlobj.vg"}, {14, "%s%shtmlobj.vg"},
    {16, "%s%sshowobj.vg"}, {33, "%s%schobj.vg"},  {35, "%s%sauobj.vg"},
};

// The widget's size and position in window units; the request completed for that size and
// moved by the position.
void prepareRequest(void* widget, DataPtr info, InsetInfoRecord* rec, int* px, int* py) {
    *rec = InsetInfoRecord{};
    // The order matters: KvVerifyInset gets the bare widget size, so it works relative to the
    // widget's own corner, and the position is added afterwards. A destX of 100 in a widget placed
    // at 500 ends as 600.
    KvExtractInsetFromORN(info, rec);
    int w = 0, h = 0;
    KvGetSizeOfWidget(widget, &w, &h);
    conv_i_p32(&w, &h, &w, &h, 2);
    *px = *py = 0;
    KvGetPosOfWidget(widget, px, py);
    conv_i_p32(px, py, px, py, 2);
    KvVerifyInset(rec, w, h);
    rec->destX += *px;
    rec->destY += *py;
    rec->clipX += *px;
    rec->clipY += *py;
}

// The old two-bit mode is masked out before the new one is set, since or-ing alone would blend the
// two. The other options keep their values.
void setScaleToFit(InsetInfoRecord* rec) {
    rec->options = (rec->options & ~(3u << KV_IO_SCALE_SHIFT)) | (ISM_SCALE_TO_FIT << KV_IO_SCALE_SHIFT);
}

// Level 0 with the option set does not count here. Such a request takes the ordinary render, where
// prepare() turns it into the SF_TEMPLATE_DIMMED state.
bool buildLevelAsked(const InsetInfoRecord* rec) {
    return (rec->options & KV_IO_BUILD_LEVEL) && rec->buildLevel > 0;
}

// The object's source and icon, read by grExtractObject into the graphics' memory.
void freeObject(InsetObjectInfo* obj) {
    // Two owners are involved: the icon's source is released to the icon's graphic, the icon
    // itself to the object's graphic. The source goes first because it is reached through the
    // icon.
    if (obj->icon) {
        if (obj->icon->source) gfree(obj->icon->graphic, obj->icon->source);
        gfree(obj->graphic, obj->icon);
        obj->icon = nullptr;
    }
    if (obj->source) gfree(obj->graphic, obj->source);
    obj->source = nullptr;
}

// An icon object made here lives in the task's memory.
void freeMadeIcon(InsetObjectInfo* obj, PID task) {
    // Counterpart of the TaskAlloc calls in grMakeIconObject. Clearing the pointer lets a
    // following freeObject skip the icon instead of handing task memory to gfree.
    if (!obj->icon) return;
    TaskFree(task, obj->icon->source);
    TaskFree(task, obj->icon);
    obj->icon = nullptr;
}

// A missing, non-string or empty element gives null, so callers test one condition for "no text".
// A copy that is returned must be released with gfree on the same graphic.
char* copyText(GFX* gfx, DataPtr v) {
    const char* t = v && KvIsString(v) ? KvStrPtrFromDataPtr(v) : nullptr;
    return t && *t ? geDupStr(gfx, t) : nullptr;
}

// Accepts integers and floats. Anything else, a missing element included, counts as 100, which
// perMille turns into 1000.
double scaleOf(DataPtr v) {
    if (v && KvIsInt(v)) return static_cast<double>(KvIntFromDataPtr(v));
    if (v && KvIsFloat(v)) return KvFloatFromDataPtr(v);
    return 100.0;
}

// Tenfold value cut toward zero: 75.5 gives 755 and 33.33 gives 333. The test is written as a
// negated range so that a NaN fails it too and yields 1000; casting a NaN or an out-of-range
// double to an integer is undefined.
int32_t perMille(double scale) {
    const double d = scale * 10.0;
    if (!(d > -2147483647.0 && d < 2147483647.0)) return 1000;
    return static_cast<int32_t>(d);
}

}  // namespace

char* KvGetIconFileFromApp(int docType, PID task) {
    const char* format = "%s%sunkobj.vg";
    for (const IconName& n : kIconNames)
        if (n.docType == docType) format = n.format;
    const char sep[2] = {DirSlash, 0};
    char name[KV_PATH_SIZE];
    std::snprintf(name, sizeof name, format, PellVantorDir(), sep);
    const size_t len = std::strlen(name) + 1;
    char* out = static_cast<char*>(TaskAlloc(task, len));
    if (out) std::memcpy(out, name, len);
    return out;
}

// Returns 1 when info has received a new icon, 0 otherwise. An icon already present is refused, so
// it can't be overwritten and lost. The new icon points into scratch, which must therefore outlive
// every use of it.
int grMakeIconObject(GFX* scratch, InsetObjectInfo* info, int docType, PID task) {
    if (!scratch || !info || info->icon) return 0;
    // The whole context is wiped, so the task id and the document path have to be set after this
    // line and before GEOpenDoc.
    std::memset(static_cast<void*>(scratch), 0, sizeof(GFX));
    scratch->pid = task;
    char* file = KvGetIconFileFromApp(docType, task);
    if (!file) return 0;
    DocInfo& doc = scratch->docInfo;
    std::snprintf(doc.path, sizeof doc.path, "%s", file);
    TaskFree(task, file);
    doc.flags |= DI_READONLY;
    if (GEOpenDoc(scratch, &doc, 0) != 0) return 0;
    auto* icon = static_cast<InsetObjectInfo*>(TaskAlloc(task, sizeof(InsetObjectInfo)));
    auto* src = static_cast<InsetSource*>(TaskAlloc(task, sizeof(InsetSource)));
    if (!icon || !src) {
        TaskFree(task, icon);
        TaskFree(task, src);
        return 0;
    }
    *icon = InsetObjectInfo{};
    icon->type = 2;
    icon->graphic = scratch;
    icon->units = InsetUnits{1000, 1000, 0, nullptr};
    GRect r{};
    // Page corners are inclusive, hence the + 1 in the sizes: 500 to 1499 is 1000 wide. The page
    // origin is subtracted because geInsetInit adds it back when it sets the scroll position.
    getSizeOfGEPage(scratch, &r, 0, 0);
    *src = InsetSource{
        0, 1, r.x0 - scratch->pageOriginX, r.y0 - scratch->pageOriginY, r.x1 - r.x0 + 1, r.y1 - r.y0 + 1};
    icon->source = src;
    info->icon = icon;
    return 1;
}

// An extraction error is passed on before anything has been drawn. From there on the result is 0,
// even when no icon could be found or made.
int grRenderAssociatedGraphic(void* widget, DataPtr info, DataPtr image, DataPtr object) {
    InsetObjectInfo obj{};
    if (int err = grExtractObject(object, &obj)) return err;
    InsetInfoRecord rec;
    int px = 0, py = 0;
    prepareRequest(widget, info, &rec, &px, &py);
    if (rec.options & KV_IO_ICON_ONLY) {
        // The icon document of the object's task, which the icon object points into while it is drawn.
        ScratchDoc scratch;
        bool made = false;
        // Only an object without an icon of its own gets a made one, with type 2, which the table
        // maps to geobj.vg. The flag records which allocator the icon came from.
        if (!obj.icon) {
            scratch = ScratchDoc(obj.graphic->pid);
            made = scratch && grMakeIconObject(scratch.get(), &obj, 2, obj.graphic->pid);
        }
        if (obj.icon) {
            setScaleToFit(&rec);
            GERenderInset(obj.icon->graphic, widget, &rec, obj.icon, image);
        }
        // Must come before freeObject: it empties obj.icon, leaving freeObject just the source to
        // release.
        if (made) freeMadeIcon(&obj, obj.graphic->pid);
        freeObject(&obj);
        return 0;
    }
    GFX* g = obj.graphic;
    // The graphic outlives this call, so the negated widget position is set only around the
    // drawing and zeroed again below. A widget at 300, 200 gives -300, -200.
    g->insetWords[0] = -px;
    g->insetWords[1] = -py;
    if (buildLevelAsked(&rec))
        GERenderBuildInset(g, widget, &rec, &obj, image);
    else
        GERenderInset(g, widget, &rec, &obj, image);
    g->insetWords[0] = g->insetWords[1] = 0;
    freeObject(&obj);
    return 0;
}

// Same preparation as grRenderAssociatedGraphic, but the drawing is kept as an image and returned
// as a data value. A failed extraction and a failed image both come back as null.
DataPtr grCreateInsetImageGraphic(void* widget, DataPtr info, DataPtr image, DataPtr object) {
    InsetObjectInfo obj{};
    if (grExtractObject(object, &obj)) return nullptr;
    InsetInfoRecord rec;
    int px = 0, py = 0;
    prepareRequest(widget, info, &rec, &px, &py);
    GFX* g = obj.graphic;
    g->insetWords[0] = -px;
    g->insetWords[1] = -py;
    KvInsetImage* im = buildLevelAsked(&rec) ? geInsetCreateBuildImage(g, widget, &rec, &obj, image)
                                             : geInsetCreateImage(g, widget, &rec, &obj, image);
    g->insetWords[0] = g->insetWords[1] = 0;
    freeObject(&obj);
    return im ? KvMakeInsetImageData(im) : nullptr;
}

void KvRenderIconObject(InsetInfoRecord* rec, void* widget, DataPtr object, int docType, PID task) {
    InsetObjectInfo info{};
    // The result is not tested; whether info.icon was filled decides what follows. The scratch
    // document is declared at function level so that a made icon's graphic stays valid through the
    // render and the release.
    grExtractIconObject(object, &info, task);
    ScratchDoc scratch(task);
    bool made = false;
    if (!info.icon && scratch && grMakeIconObject(scratch.get(), &info, docType, task)) made = true;
    if (!info.icon) return;
    // Changes the caller's record, which keeps the scale-to-fit mode after the return.
    setScaleToFit(rec);
    GERenderInset(info.icon->graphic, widget, rec, info.icon, nullptr);
    if (made) {
        freeMadeIcon(&info, task);
    } else {
        // An extracted icon has mixed ownership: its source belongs to the icon's graphic, the
        // icon record to the task.
        if (info.icon->source) gfree(info.icon->graphic, info.icon->source);
        TaskFree(task, info.icon);
    }
}

// Returns 0 on success and nonzero otherwise. The value is read by position: 0 kind, 3 and 4
// texts, 6 and 7 scales, 8 scale mode, 9 proportional, 10 centred, 11 body, 12 icon.
int grCreateInsetFromPaste(DataPtr value, GFX* gfx) {
    if (!gfx || !value || !KvIsArray(value)) return 1;
    DataPtr kindV = KvArrayElement(value, 0);
    if (!kindV || KvIsNull(kindV)) return 1;
    bool linked;
    if (KvIsString(kindV)) {
        const char* t = KvStrPtrFromDataPtr(kindV);
        // A string other than "linked" means embedded; for an integer, 0 means linked and other
        // values embedded.
        linked = t && std::strcmp(t, "linked") == 0;
    } else if (KvIsInt(kindV)) {
        linked = KvIntFromDataPtr(kindV) == 0;
    } else {
        return 1;
    }
    // For a linked inset the body is the path of the document, for an embedded one the document's
    // own bytes.
    DataPtr body = KvArrayElement(value, 11);
    if (!body || !(KvIsString(body) || KvIsBinary(body))) return 1;
    const char* bytes = KvStrPtrFromDataPtr(body);
    const long length = KvStrLenFromDataPtr(body);
    if (!bytes || length < 0) return 1;
    int s = 0;
    char temp[KV_PATH_SIZE] = {};
    bool haveTemp = false;
    if (!linked) {
        if (!KvTempFile(nullptr, temp)) {
            s = ErrnoErr();
        } else {
            haveTemp = true;
            FILE* f = std::fopen(temp, "w");
            if (!f) {
                s = ErrnoErr();
            } else {
                // Writing one item of the full length makes anything but 1 a failure. A zero
                // length would return 0, so it is skipped. Buffered bytes may fail only at fclose,
                // which is checked as well, but the first error is kept.
                if (length > 0 && std::fwrite(bytes, static_cast<size_t>(length), 1, f) != 1) s = ErrnoErr();
                if (std::fclose(f) != 0 && s == 0) s = ErrnoErr();
            }
        }
        // The document's bytes never stay behind in a temporary file that no entry took.
        if (s != 0) {
            if (haveTemp) KvDeleteTempfile(temp);
            return s ? s : 1;
        }
    }
    // Copied after the last early return, so the two gfree calls at the end cover every path from
    // here.
    char* textA = copyText(gfx, KvArrayElement(value, 3));
    char* textB = copyText(gfx, KvArrayElement(value, 4));
    const double sx = scaleOf(KvArrayElement(value, 6)), sy = scaleOf(KvArrayElement(value, 7));
    InsetSettings scratch{};
    extractScaleModeFromORN(KvArrayElement(value, 8), &scratch);
    const int scaleMode = (scratch.presence & IS_SCALE_MODE) ? insetScaleMode(&scratch) : ISM_SCALE_TO_FIT;
    auto flag = [&](int i) { return KvIsInt(KvArrayElement(value, i)) && KvIntFromArray(value, i) != 0; };
    const bool proportional = flag(9), centred = flag(10), icon = flag(12);
    int index = -1, open = 0;
    char* err = nullptr;
    DataPtr args = KvMakeArray(linked ? 4 : 6);
    if (linked) {
        // Built from pointer and length, so the body need not end in a null byte.
        std::string path(bytes, static_cast<size_t>(length));
        args = KvAddStrToArray(args, 0, path.c_str());
        if (textB) args = KvAddStrToArray(args, 1, textB);
        if (textA) args = KvAddStrToArray(args, 2, textA);
        args = KvAddIntToArray(args, 3, icon);
        err = grAddLinkInfo(gfx, args, &index, &open);
    } else {
        // The slots differ from the linked case: texts at 2 and 3 and the icon flag at 4, against
        // 1, 2 and 3 there.
        args = KvAddStrToArray(args, 0, temp);
        if (textB) args = KvAddStrToArray(args, 2, textB);
        if (textA) args = KvAddStrToArray(args, 3, textA);
        args = KvAddIntToArray(args, 4, icon);
        err = grAddEmbedInfo(gfx, args, &index, &open);
        KvDeleteTempfile(temp);
    }
    KvFreeData(args);
    // A non-null result is a message in the graphic's memory. It is released unread and becomes a
    // plain failure, so no thing is made.
    if (err) {
        gfree(gfx, err);
        s = 1;
    }
    if (s == 0) {
        thing* t = makePrim(gfx, INSET);
        auto* d = t ? static_cast<InsetData*>(t->data) : nullptr;
        if (d) {
            // Bits 0-1 hold the scale mode, 2 proportional, 3 centred, 4 and 5 the open state of
            // an embedded or linked inset, and 6 upward the kind. Embedded, mode 1 and centred
            // gives 0x80 + 0x1 + 0x8 = 0x89. GERenderOtherInset reads the kind back from the same
            // bits.
            d->iflags =
                ((linked ? 1 : 2) << 6) | (scaleMode & 3) | (proportional ? 0x4 : 0) | (centred ? 0x8 : 0);
            if (linked && open) d->iflags |= 0x20;
            if (!linked && open) d->iflags |= 0x10;
            d->index = index;
            d->xscale = perMille(sx);
            d->yscale = perMille(sy);
            d->rect.x0 = gfx->pageOriginX;
            d->rect.y0 = gfx->pageOriginY;
            grGetAreaFromInset(gfx, d);
            calcExtents(gfx, t);
            primFix(gfx, t, INSET);
            textLoc(gfx, t);
            showPrim(gfx, 0);
            // Comes last, once the thing is complete and shown, and for embedded insets alone.
            if (!linked && open) doInsetDoubleClick(gfx, t);
        } else {
            s = 1;
        }
    }
    if (textA) gfree(gfx, textA);
    if (textB) gfree(gfx, textB);
    return s;
}
