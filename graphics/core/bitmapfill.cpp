// Bitmap fills from image files and the bitmap editor hand-off.
#include "core/bitmapfill.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "core/colormaps.h"
#include "core/context.h"
#include "core/copy.h"
#include "core/dispose.h"
#include "core/docopen.h"
#include "core/filelock.h"
#include "core/fills.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/merge.h"
#include "core/modified.h"
#include "core/task.h"
#include "core/things.h"
#include "core/undolist.h"
#include "kv/converter.h"
#include "kv/files.h"
#include "kv/imagefile.h"
#include "msgids.h"

// geRecordCmap and mono_to_color cast between the two map types without converting, so a layout
// that drifted apart would make them read wrong fields.
static_assert(sizeof(KvCmapEntry) == sizeof(CmapEntry) &&
                  offsetof(KvCmapEntry, cyan) == offsetof(CmapEntry, cyan) &&
                  offsetof(KvCmapEntry, name) == offsetof(CmapEntry, name),
              "the host's colour-map entries are the library's");
static_assert(sizeof(KvCmap) == sizeof(Cmap) && offsetof(KvCmap, entries) == offsetof(Cmap, entries),
              "the host's colour map is the library's");

namespace {

uint8_t* copyBlock(GFX* gfx, const void* src, size_t n) {
    auto* p = static_cast<uint8_t*>(gloc(gfx, n ? n : 1));
    if (p && src) std::memcpy(p, src, n);
    return p;
}

// The image's pixel rows at the library's row size; none when the record's rows are shorter
// than the image's width needs.
uint8_t* imageRows(GFX* gfx, const KvImageRecord* rec, int row) {
    const KvXImage& im = rec->image;
    int need = im.depth == 8 ? im.width : (im.width + 7) / 8;
    if (!im.data || im.bytes_per_line < need) return nullptr;
    // A one-bit image 20 pixels wide needs 3 bytes a row while row is 4. From a source row of 3
    // bytes the fourth stays at the zero set below; from a source row of 8 bytes 4 are taken and
    // the padding is dropped.
    int take = im.bytes_per_line < row ? im.bytes_per_line : row;
    size_t bytes = static_cast<size_t>(row) * im.height;
    auto* out = static_cast<uint8_t*>(gloc(gfx, bytes));
    if (!out) return nullptr;
    std::memset(out, 0, bytes);
    for (int y = 0; y < im.height; ++y)
        std::memcpy(out + static_cast<size_t>(y) * row, im.data + static_cast<size_t>(y) * im.bytes_per_line,
                    take);
    return out;
}

}  // namespace

int geRowBytes(int width, int depth) {
    int n = depth == 8 ? width : (width + 7) / 8;
    // Rows are padded to an even number of bytes: width 5 at depth 8 gives 6, and width 17 at one
    // bit gives 3, then 4. Code that walks fill or image rows must step by this value, not by the
    // width.
    return (n + 1) & ~1;
}

int geGreyOfEntry(const CmapEntry* e) {
    // Ink plus black is capped at 255 before it is inverted, so the result stays within 0 to 255
    // for non-negative inks. Black 55 with no other ink gives 200 in each channel and grey 200;
    // full cyan alone gives 70 * 255 / 100 = 178.
    auto inv = [&](int ink) { return 255 - (ink + e->black > 255 ? 255 : ink + e->black); };
    return (30 * inv(e->cyan) + 59 * inv(e->magenta) + 11 * inv(e->yellow)) / 100;
}

Cmap* geRecordCmap(KvImageRecord* record) {
    // This is a view into the record, not a copy: freeing or emptying the returned map changes the
    // record itself.
    return reinterpret_cast<Cmap*>(&record->cmap);
}

void geReleaseImageRecord(GFX* gfx, KvImageRecord* rec) {
    gfree(gfx, rec->image.data);
    // The pointers are cleared after the free, so a second release of the same record does not
    // free these blocks again.
    rec->image.data = nullptr;
    gfree(gfx, rec->data2);
    rec->data2 = nullptr;
    freeCmap(gfx, geRecordCmap(rec));
}

namespace {

// Reads the image file at doc's path under the host's lock, and its rows at the fill's row
// size (8-bit or one-bit); 0 or the failure, with nothing left in rec on a failure.
int readFillImage(GFX* gfx, DocInfo& doc, KvImageRecord& rec, uint8_t** rows) {
    *rows = nullptr;
    int mode = 1;
    int rc = KFTaskLockFile(doc.path, gfx->pid, &mode, 0);
    if (rc) return rc;
    // The lock call may change mode; if its low bit comes back clear, the read-only flag set by
    // readFillbitmap is dropped before the reader sees doc. The same mode is handed back at the
    // unlock.
    if (!(mode & 1)) doc.flags &= ~DI_READONLY;
    rec.task = gfx->pid;
    rec.one = 1;
    rc = bitmapReader(gfx, &rec, &doc);
    // The lock is given up whether or not the read worked, since the pixels are in rec by now.
    KFTaskUnlockFile(doc.path, gfx->pid, mode);
    const KvXImage& im = rec.image;
    if (!rc && (im.width <= 0 || im.height <= 0 || !im.data)) rc = GE_MSG_NOT_GRAPHICS;
    // Depths other than 8 are measured as one bit per pixel, matching the choice in imageRows.
    const int row = im.depth == 8 ? geRowBytes(im.width, 8) : geRowBytes(im.width, 1);
    if (!rc) *rows = imageRows(gfx, &rec, row);
    if (!rc && !*rows) rc = GE_MSG_NOT_GRAPHICS;
    if (rc) geReleaseImageRecord(gfx, &rec);
    return rc;
}

// The fill to fill: fill *index emptied of its bitmap (and a one-bit fill of its map), or a
// new one appended, its index in *index; null without memory.
UDFill* fillSlot(GFX* gfx, int* index, int replace, bool deep) {
    if (replace) {
        UDFill* fill = &gfx->fills[*index];
        gfree(gfx, fill->bitmap);
        fill->bitmap = nullptr;
        // A deep image keeps the old map, because storeDeepFill writes the new colours into that
        // same slot. For a one-bit image the map has no further use and is deleted.
        if (fill->cmapIndex > 0 && !deep) {
            deleteCMap(gfx, fill->cmapIndex);
            // The pointer is fetched again, so nothing here depends on the fill table staying in
            // place across deleteCMap.
            fill = &gfx->fills[*index];
            fill->cmapIndex = 0;
        }
        return fill;
    }
    int count = gfx->nfills;
    // The table may move, so UDFill pointers taken before an append must not be used after it. If
    // memory runs out, the old table and its count stay in force.
    auto* fills = static_cast<UDFill*>(regloc(gfx, gfx->fills, sizeof(UDFill) * (count + 1)));
    if (!fills) return nullptr;
    gfx->fills = fills;
    // Zeroing gives the new fill no bitmap, map or name, which the store functions and setFillName
    // then fill in.
    std::memset(&fills[count], 0, sizeof(UDFill));
    gfx->nfills = count + 1;
    *index = count;
    return &fills[count];
}

// An 8-bit image: kept with its map as a colour fill (or as the replaced fill), else turned to
// grey and dithered to one bit. Takes rows where the fill keeps them.
void storeDeepFill(GFX* gfx, UDFill* fill, const KvXImage& im, uint8_t*& rows, Cmap* imageMap,
                   bool keepColour) {
    const int row8 = geRowBytes(im.width, 8), row1 = geRowBytes(im.width, 1);
    if (keepColour) {
        fill->bitmap = rows;
        // The fill owns the pixels now; clearing the caller's pointer, a reference, keeps
        // readFillbitmap from freeing them.
        rows = nullptr;
        Cmap* own = fill->cmapIndex > 0 ? geCmapAt(gfx, fill->cmapIndex) : nullptr;
        if (own) {
            // The map is rewritten in its own slot, so cmapIndex keeps its value; the copy is
            // skipped when foundCmap reports a match.
            if (!foundCmap(gfx, own, imageMap)) copyCmap(gfx, imageMap, own);
            freeCmap(gfx, imageMap);
        } else {
            // The image's map goes into the table and the record's copy is then emptied, so that
            // geReleaseImageRecord does not free entries handed to addCmap.
            fill->cmapIndex = addCmap(gfx, imageMap);
            *imageMap = Cmap{};
        }
        return;
    }
    fill->cmapIndex = 0;
    int grey[256];
    // Pixel values beyond the map's count, or all of them when there are no entries, count as
    // white.
    for (int i = 0; i < 256; ++i)
        grey[i] = i < imageMap->count && imageMap->entries ? geGreyOfEntry(&imageMap->entries[i]) : 255;
    // Starting at 255 makes the padding column white: at width 5 a row has 6 samples and the loop
    // below sets just the first 5. The grey path leaves rows to the caller to free.
    std::vector<short> samples(static_cast<size_t>(row8) * im.height, 255);
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x)
            samples[static_cast<size_t>(y) * row8 + x] = static_cast<short>(grey[rows[y * row8 + x]]);
    fill->bitmap = static_cast<uint8_t*>(gloc(gfx, static_cast<size_t>(row1) * im.height));
    if (fill->bitmap) FloydSteinbergDither(samples.data(), row8, im.height, 16, fill->bitmap);
    freeCmap(gfx, imageMap);
}

// A one-bit image, its bits in the library's order: spread to a colour fill, else kept as it
// is. Takes rows where the fill keeps them.
void storeMonoFill(GFX* gfx, int index, const KvXImage& im, uint8_t*& rows, Cmap* imageMap, int colour) {
    const int row8 = geRowBytes(im.width, 8), row1 = geRowBytes(im.width, 1);
    UDFill* fill = &gfx->fills[index];
    // mono_to_color takes bit 0x80 as the leftmost pixel, so the bytes are turned round before
    // either branch uses them.
    if (im.bitmap_bit_order == 0)
        for (size_t i = 0; i < static_cast<size_t>(row1) * im.height; ++i) rows[i] = BitSpin(rows[i]);
    if (colour) {
        size_t bytes = static_cast<size_t>(row8) * im.height;
        fill->bitmap = static_cast<uint8_t*>(gloc(gfx, bytes));
        if (fill->bitmap) {
            // mono_to_color writes just the set pixels, as 1; the clear ones rely on this zeroing
            // for their index 0.
            std::memset(fill->bitmap, 0, bytes);
            mono_to_color(gfx, rows, fill->bitmap, im.width, im.height, &gfx->fills[index].cmapIndex);
        }
    } else {
        fill->cmapIndex = 0;
        fill->bitmap = rows;
        rows = nullptr;
    }
    freeCmap(gfx, imageMap);
}

}  // namespace

// Returns 0 or an error code. With replace, *index names the fill to overwrite; without it, *index
// receives the number of the appended fill.
int readFillbitmap(GFX* gfx, const char* path, int* index, int colour, int replace) {
    KvImageRecord rec{};
    DocInfo doc{};
    size_t n = path ? std::strlen(path) : 0;
    if (!n || n >= sizeof doc.path) return GE_MSG_NO_FILE_READ_ONLY;
    std::memcpy(doc.path, path, n + 1);
    doc.flags = DI_READONLY;
    // Checked before the file is read, because fillSlot uses *index unchecked when replacing.
    if (replace && (*index < 0 || *index >= gfx->nfills)) return GE_MSG_NOT_GRAPHICS;

    uint8_t* rows = nullptr;
    // Reading comes before fillSlot, so an unreadable file leaves the fill table and the fill to
    // be replaced as they were.
    if (const int rc = readFillImage(gfx, doc, rec, &rows)) return rc;
    const KvXImage& im = rec.image;
    const bool deep = im.depth == 8;
    UDFill* fill = fillSlot(gfx, index, replace, deep);
    if (!fill) {
        gfree(gfx, rows);
        geReleaseImageRecord(gfx, &rec);
        return GE_MSG_FILE_ERRNO + 12;
    }
    fill->height = im.height;
    fill->width = im.width;
    Cmap* imageMap = geRecordCmap(&rec);
    // An 8-bit image that replaces a fill keeps its colours even when colour is 0, which is how
    // editPattern calls; a new fill with colour 0 is dithered instead.
    if (deep)
        storeDeepFill(gfx, fill, im, rows, imageMap, colour || replace);
    else
        storeMonoFill(gfx, *index, im, rows, imageMap, colour);
    // Frees the rows if the fill did not take them; otherwise the pointer is null by now.
    gfree(gfx, rows);
    geReleaseImageRecord(gfx, &rec);
    return 0;
}

// Returns 1 when checkFillName accepts the name or a fill was added, and 0 on failure, the reverse
// of readFillbitmap's result. Undo and the dialog message belong to the second case alone.
int setFillName(GFX* gfx, int* index, const UDChar* name, int length, const char* path, int colour) {
    if (checkFillName(gfx, index, name, length)) return 1;
    if (!path || length < 0) return 0;
    if (readFillbitmap(gfx, path, index, colour, 0)) return 0;
    UDFill& f = gfx->fills[*index];
    f.nameLength = length;
    // One unit more than length is reserved for the closing zero, so a length of 0 still gives a
    // valid empty name.
    f.name = static_cast<UDChar*>(gloc(gfx, sizeof(UDChar) * (length + 1)));
    if (f.name) {
        if (length) std::memcpy(f.name, name, sizeof(UDChar) * length);
        f.name[length] = 0;
    }
    setUndo(gfx, 28, 1);
    addFillInfoToUndoList(gfx, *index, nullptr);
    geQuietPokeDialogs(gfx, POKE_FILLS, nullptr);
    return 1;
}

int grGetFileToEdit(GFX* gfx, thing* t, char* path, int image) {
    GFX* sc = grMainInit(gfx->pid, 0, -1);
    if (!sc) return 1;
    initGE(sc, 1);
    // Moves the box's top left corner to the scratch page's origin: with origin 1000 and x0 3000,
    // dx is -2000.
    int dx = sc->pageOriginX - t->box.x0, dy = sc->pageOriginY - t->box.y0;
    if (thing* copy = tCopy(sc, t, 1, 0, 0, 0)) {
        copy->flags &= ~TEMPLATETEXT;
        mergeThing(gfx, sc, copy);
        shiftThing(sc, copy, dx, dy);
        tAddToPaintList(sc, copy, -1, 0);
    }
    DocInfo doc{};
    if (image) doc.fileType = 4;
    char tmp[KV_PATH_SIZE];
    int rc = 1;
    if (KvTempFile(image ? "ed%%%%%%%.im" : "ed%%%%%%%.vg", tmp)) {
        int mode = 0;
        // A temporary path that does not fit doc.path counts as a failure, which keeps the strcpy
        // below within bounds.
        rc = std::strlen(tmp) < sizeof doc.path ? KFTaskLockFile(tmp, sc->pid, &mode, 0) : 1;
        if (!rc) {
            std::strcpy(doc.path, tmp);
            doc.flags |= DI_WRITE;
            rc = GCpellock(sc, &doc, 1, 0);
            KFTaskUnlockFile(tmp, sc->pid, mode);
        }
        // path is written on success alone, and the caller must then delete the file; on failure
        // it is deleted here.
        if (rc)
            KvDeleteTempfile(tmp);
        else
            std::strcpy(path, tmp);
    }
    grFreeGraphic(sc);
    return rc;
}

int editPattern(GFX* gfx, int index) {
    if (index < 0 || index >= gfx->nfills) return 1;
    UDFill* f = &gfx->fills[index];
    // A fill with a map is 8-bit and one without is one-bit; the old depth is kept to compare with
    // the edited result.
    int h = f->height, w = f->width, depth = f->cmapIndex > 0 ? 8 : 1;
    thing* t = makeThing(gfx, IMAGE, &gfx->newAttr);
    if (!t) return 1;
    auto* d = static_cast<ImageData*>(t->data);
    d->height = h;
    d->width = w;
    d->depth = depth;
    d->rowbytes = geRowBytes(w, depth);
    // The thing gets its own pixels, so disposing of it at the end leaves the fill's bitmap alone.
    // The map is merely lent, by index.
    d->pixels = copyBlock(gfx, f->bitmap, static_cast<size_t>(d->rowbytes) * h);
    if (depth == 8) d->cmap = f->cmapIndex;
    char path[KV_PATH_SIZE] = "";
    int err = grGetFileToEdit(gfx, t, path, 1);
    if (!err) {
        std::string name;
        for (int i = 0; f->name && i < f->nameLength; ++i) name += static_cast<char>(f->name[i] & 0xff);
        time_t t0 = get_last_mod_time(gfx, path);
        err = bitmap_edit(gfx, name.c_str(), path);
        time_t t1 = get_last_mod_time(gfx, path);
        // The file is read back if its modification time grew during the edit; otherwise the fill
        // stays untouched and err remains 0.
        if (!err && static_cast<unsigned long>(t1) > static_cast<unsigned long>(t0)) {
            err = readFillbitmap(gfx, path, &index, 0, 1);
            if (!err) {
                UpdateCustomInfoPages(gfx, index, 1);
                setUndo(gfx, 0, 1);
                gePokeDialogs(gfx, POKE_ATTRIBUTES, nullptr);
                // The depth is worked out afresh, since a one-bit file drops the fill's map and an
                // 8-bit file gives it one; such a change also needs the fills message.
                int newDepth = gfx->fills[index].cmapIndex > 0 ? 8 : 1;
                if (newDepth != depth) gePokeDialogs(gfx, POKE_FILLS, nullptr);
            }
        }
        KvDeleteTempfile(path);
    }
    d->cmap = 0;  // the map is the fill's
    disposeThing(gfx, t, 1);
    return err;
}

void fill_image_thing(GFX* gfx, thing* t, int width, int height, int depth) {
    auto* d = static_cast<ImageData*>(t->data);
    if (!d) return;
    // The new points are allocated before the old ones are freed, so a failed allocation leaves
    // the thing unchanged.
    auto* p = static_cast<GPoint*>(gloc(gfx, 5 * sizeof(GPoint)));
    if (!p) return;
    // Scales pixels by 1000/75 and drops the remainder: 150 becomes 2000 and 100 becomes 1333. The
    // 64-bit product keeps large sizes from overflowing.
    int W = static_cast<int>(static_cast<int64_t>(width) * 1000 / 75);
    int H = static_cast<int>(static_cast<int64_t>(height) * 1000 / 75);
    // The outline is closed by repeating the first corner; points 0 and 2 are opposite corners and
    // give the box below.
    const GPoint corners[5] = {{0, 0}, {W, 0}, {W, H}, {0, H}, {0, 0}};
    for (int i = 0; i < 5; ++i)
        p[i] = GPoint{corners[i].x + gfx->pageOriginX, corners[i].y + gfx->pageOriginY};
    gfree(gfx, d->xform.pts1);
    d->xform.pts1 = p;
    d->xform.npts1 = 5;
    d->height = height;
    d->width = width;
    d->depth = depth;
    t->box = GRect{p[0].x, p[0].y, p[2].x, p[2].y};
}

// out must hold height rows of geRowBytes(width, 8) bytes, zeroed beforehand. Pixel x = 10 is
// tested in byte 1 with mask 0x80 >> 2 = 0x20. The index of a newly made map is returned through
// mapIndex.
void mono_to_color(GFX* gfx, const uint8_t* bits, uint8_t* out, int width, int height, int* mapIndex) {
    int row1 = geRowBytes(width, 1), row8 = geRowBytes(width, 8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (bits[y * row1 + x / 8] & (0x80 >> (x % 8))) out[y * row8 + x] = 1;
    Cmap map{};
    create_cmap(gfx->pid, reinterpret_cast<KvCmap*>(&map));
    *mapIndex = addCmap(gfx, &map);
}

namespace {

// A value quoted for the host's splitting of an argument text: it stays one argument, whatever
// blanks, quotes or leading dashes it holds.
std::string quotedArg(const char* s) {
    std::string q = "'";
    // A quote inside the value closes the quoted text, adds an escaped quote and opens it again:
    // it's becomes 'it'\''s'. A null value gives an empty pair of quotes.
    for (; s && *s; ++s) q += *s == '\'' ? std::string("'\\''") : std::string(1, *s);
    return q + "'";
}

}  // namespace

int bitmap_edit(GFX*, const char* name, const char* path) {
    if (!path || access(path, F_OK) != 0) return 1;
    char args[1029];
    // snprintf returns the length the whole text needs, so 1028 characters fit with the closing
    // zero, while 1029 or more means it was cut.
    const int n =
        snprintf(args, sizeof args, "-v%s -N%s -R -L", quotedArg(path).c_str(), quotedArg(name).c_str());
    // A text that does not fit its buffer starts nothing, like a program that cannot be started.
    if (n < 0 || n >= static_cast<int>(sizeof args)) return -1;
    // The result of KCpproc is passed on as it is; editPattern treats a nonzero one as an error
    // and does not read the file back.
    return KCpproc(110, args);
}
