// Fuzz target: brush files and raster files, read from a scratch file by the pixel editor's
// brush reader (get_px_brush_data), by the image document's open (PXOpenDoc), by the raw
// bitmap read (bitmapReader) through the host's image reader and by the bitmap fills' read
// (readFillbitmap), a new fill or one replaced, in colour or not.
//
// The first octet picks the reader (and for a fill, the next how it is read); the rest is the file. A brush
// that was read is at most PX_BRUSH_MAX_SIDE a side with its bits; a refused one leaves the brush as it was.
// An image document that opened holds one image of the size the record had; a fill read has its bitmap.
#include <cstdint>
#include <cstring>
#include <string>

#include "commands/imagedoc.h"
#include "core/bitmapfill.h"
#include "core/colormaps.h"
#include "core/context.h"
#include "core/docopen.h"
#include "core/memory.h"
#include "fuzz_input.h"
#include "graphics_fuzzing.h"
#include "pixel/pxpen.h"
#include "scratch_file.h"
#include "things.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int mode = in.byte() % 4;
    const uint8_t how = mode == 3 ? in.byte() : 0;  // a fill: bit 0 colour, bit 1 replace one read first
    const std::string path = fuzzScratchFile(mode == 1 ? "doc.pgm" : "in.pbm", in.rest());
    FuzzTask t;
    GFX* g = t.g;
    FUZZ_ASSERT(g != nullptr);
    if (mode == 0) {
        PixedState px{};
        pxInitbrush_data(g, &px, "13");
        FUZZ_ASSERT(px.brush && px.brushWidth == 8);
        const int rc = get_px_brush_data(g, &px, path.c_str());
        if (rc == 0) {
            FUZZ_ASSERT(px.brush != nullptr);
            FUZZ_ASSERT(px.brushWidth > 0 && px.brushWidth <= PX_BRUSH_MAX_SIDE);
            FUZZ_ASSERT(px.brushHeight > 0 && px.brushHeight <= PX_BRUSH_MAX_SIDE);
            // Every bit of the brush is there to read.
            volatile uint8_t sum = 0;
            for (int i = 0; i < (px.brushWidth + 7) / 8 * px.brushHeight; ++i) sum = sum + px.brush[i];
        } else {
            FUZZ_ASSERT(px.brush && px.brushWidth == 8 && px.brushHeight == 5);
        }
        gfree(g, px.brush);
    } else if (mode == 1) {
        initGE(g, 1);
        g->docKind = DOC_IMAGE;
        std::snprintf(g->docInfo.path, sizeof g->docInfo.path, "%s", path.c_str());
        g->docInfo.flags = DI_READONLY;
        if (PXOpenDoc(g, &g->docInfo, 0, 0) == 0) {
            const auto* root = static_cast<const GroupData*>(g->rootGroup->data);
            FUZZ_ASSERT(root && root->nitems == 1 && root->items[0]->type == IMAGE);
            const auto* d = static_cast<const ImageData*>(root->items[0]->data);
            FUZZ_ASSERT(d->width > 0 && d->height > 0 && d->pixels);
            FUZZ_ASSERT(d->depth == 1 || (d->depth == 8 && d->mask));
        }
    } else if (mode == 3) {
        initGE(g, 1);
        int index = 0;
        if (how & 2) FUZZ_ASSERT(readFillbitmap(g, path.c_str(), &index, 0, 0) == 0 || g->nfills == 0);
        const int before = g->nfills;
        if (readFillbitmap(g, path.c_str(), &index, how & 1, (how & 2) && before > 0) == 0) {
            FUZZ_ASSERT(index >= 0 && index < g->nfills && g->fills[index].bitmap);
            FUZZ_ASSERT(g->fills[index].width > 0 && g->fills[index].height > 0);
        } else {
            FUZZ_ASSERT(g->nfills == before);
        }
    } else {
        KvImageRecord rec{};
        rec.task = g->pid;
        rec.one = 1;
        DocInfo doc{};
        std::snprintf(doc.path, sizeof doc.path, "%s", path.c_str());
        doc.flags = DI_READONLY;
        if (bitmapReader(g, &rec, &doc) == 0) {
            const KvXImage& im = rec.image;
            FUZZ_ASSERT(im.width > 0 && im.height > 0 && im.data);
            FUZZ_ASSERT(im.depth == 1 || im.depth == 8);
            FUZZ_ASSERT(im.bytes_per_line >= (im.depth == 8 ? im.width : (im.width + 7) / 8));
        }
        gfree(g, rec.image.data);
        gfree(g, rec.data2);
        freeCmap(g, geRecordCmap(&rec));
    }
    return 0;
}
