// Image document open: an image file read through the host becomes the only thing of a fresh
// one-page document; a new image is made empty at the size the options gave.
#include "commands/imagedoc.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include "core/bitmapfill.h"
#include "core/cleardoc.h"
#include "core/colormaps.h"
#include "core/context.h"
#include "core/dispose.h"
#include "core/docopen.h"
#include "core/extents.h"
#include "core/filelock.h"
#include "core/groups.h"
#include "core/memory.h"
#include "edit/edit.h"
#include "kv/files.h"
#include "kv/imagefile.h"
#include "msgids.h"

namespace {

// The host could not give the blocks of the image.
constexpr int IMAGE_NO_MEMORY = GE_MSG_FILE_ERRNO + ENOMEM;

// Row sizes and pixel offsets of an image are 32-bit words, so a block of more than INT_MAX
// bytes cannot be addressed: such an image is refused before anything is allocated for it.
bool imageFits(int width, int height, int depth) {
    // Computes the even row size in 64 bits, so that neither the rounding nor the product with the
    // height overflows. A width of 11 gives 12 bytes at depth 8; a width of 10 gives 2 bytes at
    // depth 1.
    int64_t row = depth == 8 ? int64_t{width} : (int64_t{width} + 7) / 8;
    row = (row + 1) & ~int64_t{1};
    return width > 0 && height > 0 && row * height <= INT_MAX;
}

// Asks for at least one byte, so a null result means that memory ran out and not that the size was
// zero.
void* zeroed(GFX* gfx, size_t n) {
    void* p = gloc(gfx, n ? n : 1);
    if (p) std::memset(p, 0, n ? n : 1);
    return p;
}

// A new image thing of the size, placed at the page origin.
thing* newImageThing(GFX* gfx, int width, int height, int depth) {
    thing* t = makePrim(gfx, IMAGE);
    gfx->lastPrim = nullptr;
    // Callers must test both the thing and its data, since a thing without data is handed back for
    // them to dispose of.
    if (!t || !t->data) return t;
    fill_image_thing(gfx, t, width, height, depth);
    auto* d = static_cast<ImageData*>(t->data);
    d->rowbytes = geRowBytes(width, depth);
    // The mask has one bit per pixel, in rows of their own length. Pixels, mask and colour map are
    // left for the caller to fill in.
    if (depth == 8) d->maskrowbytes = geRowBytes(width, 1);
    return t;
}

void place(GFX* gfx, thing* t) {
    calcExtents(gfx, t);
    tAddToPaintList(gfx, t, -1, 0);
}

int newImage(GFX* gfx, DocInfo* doc) {
    // The options are read before reInitGe, so the size does not depend on what the reset leaves
    // in them.
    int h = gfx->newImageHeight, w = gfx->newImageWidth, depth = gfx->newImageColor ? 8 : 1;
    if (h <= 1) h = 10;
    if (w <= 1) w = 10;
    int rc = reInitGe(gfx);
    // The create request is used up even if the reset fails or the size is refused below.
    doc->flags &= ~DI_CREATE;
    if (rc) return rc;
    if (!imageFits(w, h, depth)) return IMAGE_NO_MEMORY;
    thing* t = newImageThing(gfx, w, h, depth);
    if (!t || !t->data) {
        disposeThing(gfx, t, 1);
        return IMAGE_NO_MEMORY;
    }
    auto* d = static_cast<ImageData*>(t->data);
    if (depth == 8) {
        // An all-zero mask makes a new colour image fully transparent, as a set bit marks a pixel
        // that has colour.
        d->mask = static_cast<uint8_t*>(zeroed(gfx, static_cast<size_t>(d->maskrowbytes) * h));
        Cmap map{};
        create_cmap(gfx->pid, reinterpret_cast<KvCmap*>(&map));
        d->cmap = addCmap(gfx, &map);
    }
    d->pixels = static_cast<uint8_t*>(zeroed(gfx, static_cast<size_t>(d->rowbytes) * h));
    if (!d->pixels || (depth == 8 && !d->mask)) {
        // An image without its blocks is never placed; its colour map goes with it.
        disposeThing(gfx, t, 1);
        return IMAGE_NO_MEMORY;
    }
    place(gfx, t);
    return 0;
}

// Checks the record from the reader first, then clears the document, builds the thing and places
// it last. Until the thing takes them over, the record's blocks and colour map belong to this
// function, so the early error exits release them.
int readImage(GFX* gfx, DocInfo* doc) {
    KvImageRecord rec{};
    rec.task = gfx->pid;
    rec.one = 1;
    int rc = bitmapReader(gfx, &rec, doc);
    KvXImage& im = rec.image;
    Cmap* recMap = geRecordCmap(&rec);
    // Each check runs only while rc is 0, so the first error is the one reported.
    if (!rc && (im.width <= 0 || im.height <= 0)) rc = GE_MSG_NOT_GRAPHICS;
    int depth = im.depth == 8 ? 8 : 1;
    if (!rc && !imageFits(im.width, im.height, depth)) rc = IMAGE_NO_MEMORY;
    // The fewest bytes a source row can have, for example 2 for 12 one-bit pixels. A shorter row
    // is refused, because the copy and the mask would then work on incomplete rows.
    int need = depth == 8 ? im.width : im.width / 8 + (im.width % 8 != 0);
    if (!rc && im.data && im.bytes_per_line < need) rc = GE_MSG_NOT_GRAPHICS;
    // The old document has not been cleared yet at this point, so a file refused here does not
    // cost the user its contents.
    if (rc) {
        gfree(gfx, im.data);
        gfree(gfx, rec.data2);
        freeCmap(gfx, recMap);
        return rc;
    }
    gfx->imageInfo[0] = rec.info[0];
    gfx->imageInfo[1] = rec.info[1];
    int w = im.width, h = im.height;
    int row = geRowBytes(w, depth);
    // Bit order 0 means that the lowest bit is the leftmost pixel. The pixels are kept with the
    // highest bit first, so the bits of every source byte are turned round.
    if (im.data && depth == 1 && im.bitmap_bit_order == 0) {
        auto* b = reinterpret_cast<unsigned char*>(im.data);
        for (size_t i = 0; i < static_cast<size_t>(im.bytes_per_line) * h; ++i) b[i] = BitSpin(b[i]);
    }
    clearGE(gfx);
    initGE(gfx, 1);
    thing* t = newImageThing(gfx, w, h, depth);
    if (!t || !t->data) {
        disposeThing(gfx, t, 1);
        gfree(gfx, im.data);
        gfree(gfx, rec.data2);
        freeCmap(gfx, recMap);
        return IMAGE_NO_MEMORY;
    }
    auto* d = static_cast<ImageData*>(t->data);
    bool fileMask = false;
    if (depth == 8) {
        size_t maskBytes = static_cast<size_t>(d->maskrowbytes) * h;
        d->mask = static_cast<uint8_t*>(zeroed(gfx, maskBytes));
        if (rec.data2 && d->mask) {
            // The file's mask must already be laid out in rows of maskrowbytes, since it is copied
            // as one block.
            std::memcpy(d->mask, rec.data2, maskBytes);
            fileMask = true;
        }
        gfree(gfx, rec.data2);
        // Reset because the failure branch below frees data2 as well; the block must not be freed
        // twice.
        rec.data2 = nullptr;
        d->cmap = addCmap(gfx, recMap);
        *recMap = Cmap{};
    }
    d->pixels = static_cast<uint8_t*>(zeroed(gfx, static_cast<size_t>(row) * h));
    if (!d->pixels || (depth == 8 && !d->mask)) {
        disposeThing(gfx, t, 1);
        gfree(gfx, im.data);
        gfree(gfx, rec.data2);
        return IMAGE_NO_MEMORY;
    }
    if (im.data) {
        // Source and target rows can differ in padding. A 3-pixel row stored in 3 bytes goes into
        // a 4-byte row, and the last byte keeps its zero.
        int take = im.bytes_per_line < row ? im.bytes_per_line : row;
        for (int y = 0; y < h; ++y)
            std::memcpy(d->pixels + static_cast<size_t>(y) * row,
                        im.data + static_cast<size_t>(y) * im.bytes_per_line, take);
    }
    gfree(gfx, im.data);
    im.data = nullptr;
    // Without a mask from the file, one is derived from the colours: pixel x sets bit 0x80 >> (x %
    // 8) of byte x / 8, so x = 10 sets 0x20 in byte 1.
    if (depth == 8 && !fileMask) {
        const Cmap* m = geCmapAt(gfx, d->cmap);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int pix = d->pixels[y * row + x];
                // A pixel beyond the map's entries has no colour: it stays transparent.
                if (m && pix < m->count && !m->entries[pix].transparent)
                    d->mask[y * d->maskrowbytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
    }
    place(gfx, t);
    return 0;
}

}  // namespace

// Returns 0 or a message code. A missing file leads to a new image even without DI_CREATE, unless
// read-only was asked for.
int PXOpenDoc(GFX* gfx, DocInfo* doc, int, int) {
    int ro = (doc->flags & DI_READONLY) ? 1 : 0, group = 0, other = 0, exists = 0;
    KFGetAccessInfo(doc->path, &ro, &group, &other, &exists);
    if (!exists && ro) return GE_MSG_NO_FILE_READ_ONLY;
    doc->flags = ro ? doc->flags | DI_READONLY : doc->flags & ~DI_READONLY;
    doc->groupAccess = group;
    doc->otherAccess = other;
    doc->flags = exists ? doc->flags | DI_EXISTS : doc->flags & ~DI_EXISTS;

    int rc;
    if ((doc->flags & DI_CREATE) || !exists) {
        if (exists) {
            // Dropping the flag lets a second open of the same path read the existing file.
            doc->flags &= ~DI_CREATE;
            return GE_MSG_NEW_FILE_EXISTS;
        }
        rc = newImage(gfx, doc);
    } else {
        rc = grLockFile(gfx, doc->path, (doc->flags & DI_LOCKOPT) ? 0 : 1, &ro);
        if (rc) return rc;
        // Taking the lock can change ro, so the flag is written again before the file is read.
        doc->flags = ro ? doc->flags | DI_READONLY : doc->flags & ~DI_READONLY;
        rc = readImage(gfx, doc);
    }
    if (rc) {
        grUnlockFile(gfx, doc->path, (doc->flags & DI_READONLY) ? 1 : 0);
        return rc;
    }
    // The document keeps its kind only if its page holds exactly one thing and that is an image;
    // otherwise it becomes a drawing.
    const GroupData* root = gfx->rootGroup ? static_cast<const GroupData*>(gfx->rootGroup->data) : nullptr;
    if (!root || root->nitems != 1 || !root->items[0] || root->items[0]->type != IMAGE)
        gfx->docKind = DOC_DRAWING;
    return 0;
}
