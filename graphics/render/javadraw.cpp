// The thin client's drawing messages: every primitive mirrored as a message with an attribute
// record of the fields changed since the last one sent, colours packed as RGB words, and the
// client's image fetch and the clearing of a text box before it is edited.
#include <cstring>
#include <vector>

#include "core/args.h"
#include "core/bitmapfill.h"
#include "core/pathattr.h"
#include "kv/data.h"
#include "kv/drawing.h"
#include "kv/javanotify.h"
#include "kv/pointer.h"
#include "render/redraw.h"
#include "render/render.h"

namespace {

// A user-fill bitmap or an image bigger than this is never sent: its size came from a
// document, and the client would get nothing it could show.
constexpr int64_t kMaxImageBytes = int64_t{1} << 26;

// The null test comes first, so a caller that returns when this is false may use gfx freely
// afterwards.
bool thin(GFX* gfx) {
    return gfx && (gfx->stateFlags & SF_JAVA_WINDOW);
}

// The drawing messages 801 to 804 and 812 stand still while the host renders without a window.
bool drawing(GFX* gfx) {
    return thin(gfx) && !TmAmSE;
}

// A point, and a width and height alike, reach the client through the pair conversion (mode 1).
void point(int* x, int* y) {
    conv_i_p32(x, y, x, y, 1);
}
// Widths and heights go through a call of their own, so that a size is never paired with a
// position.
void lengths(int* w, int* h) {
    conv_i_p32(w, h, w, h, 1);
}

// Reads four ints with no null test, so callers check the pointer first. The numbers go out as
// they are; convertedClip is the variant for values not yet in client units.
DataPtr rectArray(const int* r) {
    return grIntArray({r[0], r[1], r[2], r[3]});
}

// The clip {x, y, width, height} in client units.
DataPtr convertedClip(const int* clip) {
    // The conversion writes in place, so it works on a copy and the caller's clip keeps its own
    // units.
    int c[4] = {clip[0], clip[1], clip[2], clip[3]};
    point(&c[0], &c[1]);
    lengths(&c[2], &c[3]);
    return rectArray(c);
}

// The result is one flat list: point i fills slots 2i and 2i + 1, so three points take six slots.
// The points are converted in locals and the path itself is not changed.
DataPtr convertedPoints(const GPoint* p, int n) {
    DataPtr a = KvMakeArray(2L * n);
    for (int i = 0; i < n; ++i) {
        int x = p[i].x, y = p[i].y;
        point(&x, &y);
        a = KvAddIntToArray(a, 2L * i, x);
        a = KvAddIntToArray(a, 2L * i + 1, y);
    }
    return a;
}

// Appends the low bytes of v, highest first, whatever the host's byte order: put(b, 0x0102, 2)
// pushes 0x01 and then 0x02. With fewer than 4 bytes the upper part of v is dropped.
void put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int s = 8 * (bytes - 1); s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}

// The bytes of a user-fill bitmap: with a colour map its entry count, the packed entries and a
// byte a pixel as stored; without one 4 zero bytes and 1 or 0 a pixel. Rows are read at their
// stored length (8 bits a pixel, or one bit a pixel for a pattern without a map), so a pattern
// is never read past its end. Nothing when the size is out of range.
bool appendBitmap(std::vector<uint8_t>& b, const uint8_t* bits, int height, int width, int depth,
                  const Cmap* map) {
    // Each refusal comes before the first byte is appended, so on false b is unchanged and
    // java_make_attr can leave the field's bit clear.
    if (!bits || height <= 0 || width <= 0) return false;
    // Multiplied in 64 bits, since two int sides can overflow an int before the limit is tested.
    const int64_t pixels = static_cast<int64_t>(height) * width;
    const int entries = map && map->entries && map->count > 0 ? map->count : 0;
    if (pixels > kMaxImageBytes || entries > 0x10000) return false;
    b.reserve(b.size() + 4 + 4 * static_cast<size_t>(entries) + static_cast<size_t>(pixels));
    put(b, static_cast<uint32_t>(entries), 4);
    for (int i = 0; i < entries; ++i) put(b, pack_java_rgb(&map->entries[i]), 4);
    // A colour map means a byte a pixel whatever depth says; the depth decides only when there is
    // no map.
    const bool bytesPerPixel = map ? true : depth == 8;
    const int row = geRowBytes(width, bytesPerPixel ? 8 : 1);
    for (int y = 0; y < height; ++y) {
        const uint8_t* r = bits + static_cast<size_t>(y) * row;
        for (int x = 0; x < width; ++x) {
            // In a one-bit row the leftmost pixel is the highest bit of its byte: pixel 10 is in
            // byte 1, shifted right by 7 - 2 = 5.
            const uint8_t v = bytesPerPixel ? r[x] : static_cast<uint8_t>((r[x / 8] >> (7 - x % 8)) & 1);
            b.push_back(map ? v : static_cast<uint8_t>(v != 0));
        }
    }
    return true;
}

// The mask as the client takes it: height x ((width + 7) div 8) bytes.
int64_t maskBytes(int width, int height) {
    // Each row is padded to whole bytes: a mask 10 wide and 3 high takes 2 bytes a row, 6 in all.
    return static_cast<int64_t>(height) * ((static_cast<int64_t>(width) + 7) / 8);
}

// Refuses empty and negative sizes as well as large ones. The byte counts sent with an image are
// worked out from width and height, so this test has to come before maskImageArray.
bool imageSizeOk(int width, int height) {
    return width > 0 && height > 0 && static_cast<int64_t>(width) * height <= kMaxImageBytes;
}

// Fills slots 0 to 4 of an array of n: 5 for a mask alone, 7 when the caller adds the pixels in
// slot 5 and the palette in slot 6. The mask must hold maskBytes(width, height) bytes.
DataPtr maskImageArray(int x, int y, int width, int height, const uint8_t* mask, int n) {
    DataPtr a = KvMakeArray(n);
    a = KvAddIntToArray(a, 0, x);
    a = KvAddIntToArray(a, 1, y);
    a = KvAddIntToArray(a, 2, width);
    a = KvAddIntToArray(a, 3, height);
    a = KvAddBinaryToArray(a, 4, static_cast<long>(maskBytes(width, height)), mask);
    return a;
}

}  // namespace

// The top byte is 0xff for a real colour and 0 for a transparent or null one. Black is added to
// each ink before it is inverted, and the result stops at 0: cyan 100 with black 50 gives red 105,
// while cyan 200 with black 100 gives red 0.
uint32_t pack_java_rgb(const CmapEntry* e) {
    if (!e || e->transparent) return 0x00ffffffu;
    auto ch = [&](int c) { return static_cast<uint32_t>(c + e->black >= 255 ? 0 : 255 - (c + e->black)); };
    return 0xff000000u | ch(e->cyan) << 16 | ch(e->magenta) << 8 | ch(e->yellow);
}

// Compares the stored fields, not the packed word. Two transparent colours with different inks
// therefore count as different, which costs only a repeated field. Neither pointer may be null.
int same_color(const CmapEntry* a, const CmapEntry* b) {
    return a->transparent == b->transparent && a->cyan == b->cyan && a->magenta == b->magenta &&
                   a->yellow == b->yellow && a->black == b->black
               ? 1
               : 0;
}

// Returns two slots: a 4-byte word with a bit for each field present, then the values of those
// fields packed end to end in rising bit order. A call also records cur as sent, so make it only
// when the message is certain to go out; otherwise later records would leave out changes the
// client never received. The callers here finish their checks first.
DataPtr java_make_attr(GFX* gfx, const PathAttr* cur, int force) {
    // The first record has nothing valid to be compared with, so all plain fields are forced once.
    // Clearing SF_JAVA_ATTRS brings about a full record again.
    if (!(gfx->stateFlags & SF_JAVA_ATTRS)) {
        gfx->stateFlags |= SF_JAVA_ATTRS;
        force = 1;
    }
    PathAttr& last = gfx->javaSentAttr;
    uint32_t F = 0;
    std::vector<uint8_t> b;
    b.reserve(100);
    // The bit and the bytes are added together or not at all. A bit without its bytes would shift
    // every later value for the reader.
    auto field = [&](uint32_t bit, bool changed, uint32_t value, int bytes) {
        if (!force && !changed) return;
        F |= bit;
        put(b, value, bytes);
    };
    const uint32_t cf = cur->pathFlags, lf = last.pathFlags;
    auto flagBit = [&](uint32_t m) { return (cf & m) != (lf & m); };
    // A flag in pathFlags can replace the colour by a fixed word. With 0x80 set, lineFore goes out
    // as 0xff000000 whatever its inks are, so turning the flag on or off counts as a change even
    // when the colour is the same.
    auto colour = [&](uint32_t bit, const CmapEntry& c, const CmapEntry& l, uint32_t forcing,
                      uint32_t forced) {
        field(bit, !same_color(&c, &l) || flagBit(forcing), (cf & forcing) ? forced : pack_java_rgb(&c), 4);
    };
    // Bitmaps are compared by address, not by content. The bit is set only when appendBitmap has
    // added something, so a null or oversized bitmap leaves no trace in the record.
    auto bitmap = [&](uint32_t bit, const uint8_t* bits, const uint8_t* lastBits, int h, int w, int depth,
                      const Cmap* map) {
        if (!force && bits == lastBits) return;
        if (appendBitmap(b, bits, h, w, depth, map)) F |= bit;
    };

    // From here on the order of the calls is the format: the bits rise from 0x1 to 0x40000000 and
    // the bytes follow in the same order. A field moved or resized here must change in the reader
    // too.
    field(0x1, cur->rasterOp != last.rasterOp, static_cast<uint32_t>(cur->rasterOp), 2);
    // The record's bits are not those of pathFlags: flag 0x4 travels as bit 0x2, flag 0x2 as bit
    // 0x4 and flag 0x1 as bit 0x10.
    field(0x2, flagBit(0x4), (cf & 0x4) ? 1 : 0, 1);
    field(0x4, flagBit(0x2), (cf & 0x2) ? 1 : 0, 1);
    // One change of shadowKind sets two bits: this one says whether there is a shadow at all, and
    // 0x10000000 below carries the kind itself.
    field(0x8, cur->shadowKind != last.shadowKind, cur->shadowKind != 0 ? 1 : 0, 1);
    field(0x10, flagBit(0x1), (cf & 0x1) ? 1 : 0, 1);
    field(0x20, cur->lineStyle != last.lineStyle, static_cast<uint32_t>(cur->lineStyle), 1);
    // A positive width is at least 1 after conversion, so a thin line does not vanish on the
    // client; zero or less goes out as 0. The change test below looks at the unconverted width.
    int width = 0;
    if (cur->lineWidth > 0) {
        int w = cur->lineWidth, zero = 0;
        lengths(&w, &zero);
        width = w < 1 ? 1 : w;
    }
    field(0x40, cur->lineWidth != last.lineWidth, static_cast<uint32_t>(width), 4);
    colour(0x80, cur->lineFore, last.lineFore, 0x80, 0xff000000u);
    colour(0x100, cur->lineBack, last.lineBack, 0x100, 0xffffffffu);
    field(0x200, cur->lineFillStyle != last.lineFillStyle, static_cast<uint32_t>(cur->lineFillStyle), 1);
    field(0x400, cur->lineFillIndex != last.lineFillIndex, static_cast<uint32_t>(cur->lineFillIndex), 4);
    field(0x800, cur->lineGradient3 != last.lineGradient3, static_cast<uint32_t>(cur->lineGradient3), 4);
    field(0x1000, cur->lineGradient1 != last.lineGradient1, static_cast<uint32_t>(cur->lineGradient1), 4);
    field(0x2000, cur->lineGradient2 != last.lineGradient2, static_cast<uint32_t>(cur->lineGradient2), 4);
    field(0x4000, cur->lineBitmapWidth != last.lineBitmapWidth, static_cast<uint32_t>(cur->lineBitmapWidth),
          4);
    field(0x8000, cur->lineBitmapHeight != last.lineBitmapHeight,
          static_cast<uint32_t>(cur->lineBitmapHeight), 4);
    // The bytes carry no pixel size of their own, so the reader needs the width and height, which
    // come just before when they have changed.
    bitmap(0x10000, cur->lineBitmap, last.lineBitmap, cur->lineBitmapHeight, cur->lineBitmapWidth,
           cur->lineBitmapDepth, cur->lineCmap);
    colour(0x20000, cur->fillFore, last.fillFore, 0x20, 0xff000000u);
    colour(0x40000, cur->fillBack, last.fillBack, 0x40, 0xffffffffu);
    field(0x80000, cur->fillStyle != last.fillStyle, static_cast<uint32_t>(cur->fillStyle), 1);
    field(0x100000, cur->fillIndex != last.fillIndex, static_cast<uint32_t>(cur->fillIndex), 4);
    field(0x200000, cur->fillGradient3 != last.fillGradient3, static_cast<uint32_t>(cur->fillGradient3), 4);
    field(0x400000, cur->fillGradient1 != last.fillGradient1, static_cast<uint32_t>(cur->fillGradient1), 4);
    field(0x800000, cur->fillGradient2 != last.fillGradient2, static_cast<uint32_t>(cur->fillGradient2), 4);
    field(0x1000000, cur->fillBitmapWidth != last.fillBitmapWidth,
          static_cast<uint32_t>(cur->fillBitmapWidth), 4);
    field(0x2000000, cur->fillBitmapHeight != last.fillBitmapHeight,
          static_cast<uint32_t>(cur->fillBitmapHeight), 4);
    bitmap(0x4000000, cur->fillBitmap, last.fillBitmap, cur->fillBitmapHeight, cur->fillBitmapWidth,
           cur->fillBitmapDepth, cur->fillCmap);
    field(0x8000000, !same_color(&cur->shadowColor, &last.shadowColor), pack_java_rgb(&cur->shadowColor), 4);
    field(0x10000000, cur->shadowKind != last.shadowKind, static_cast<uint32_t>(cur->shadowKind), 1);
    field(0x20000000, cur->shadowX != last.shadowX, static_cast<uint32_t>(cur->shadowX), 4);
    field(0x40000000, cur->shadowY != last.shadowY, static_cast<uint32_t>(cur->shadowY), 4);

    // Every compared field is copied, bitmap pointers too when the bitmap went unsent; the copy
    // keeps no names or maps of its own.
    last = *cur;
    // The bitmap pointers that stay in the copy are only compared by address in this function,
    // never read through.
    last.fillName = last.lineName = nullptr;
    last.fillCmap = last.lineCmap = nullptr;

    // The bit word is written highest byte first, like the values: fields 0x1 and 0x40 alone give
    // the bytes 00 00 00 41.
    uint8_t word[4];
    for (int i = 0; i < 4; ++i) word[i] = static_cast<uint8_t>(F >> (24 - 8 * i));
    DataPtr a = KvMakeArray(2);
    a = KvAddBinaryToArray(a, 0, 4, word);
    a = KvAddBinaryToArray(a, 1, static_cast<long>(b.size()), b.data());
    return a;
}

// The rectangle and clip go out as given, with no conversion here. The array has three slots even
// without a clip; slot 2 is then left unset.
void gJavaFillrect(GFX* gfx, const int* rect, int pattern, int function, uint32_t fore, uint32_t back, int,
                   int, const int* clip) {
    if (!drawing(gfx) || !rect) return;
    DataPtr m = KvMakeArray(3);
    m = KvAddArrayToArray(m, 0, rectArray(rect));
    m = KvAddArrayToArray(m, 1,
                          grIntArray({static_cast<int>(fore), static_cast<int>(back), pattern, function}));
    if (clip) m = KvAddArrayToArray(m, 2, rectArray(clip));
    KvJavaNotifier(gfx, JN_FILLRECT, m);
}

// points holds an x and a y for each of count points, 2 * count ints in all. A null list or a
// count of zero or less still sends the message, with an empty list.
void gJavaCursor(GFX* gfx, int count, const int* points, const int* clip) {
    if (!drawing(gfx)) return;
    const int n = points && count > 0 ? count : 0;
    DataPtr list = KvMakeArray(2L * n);
    for (long i = 0; i < 2L * n; ++i) list = KvAddIntToArray(list, i, points[i]);
    DataPtr m = KvMakeArray(clip ? 3 : 2);
    m = KvAddArrayToArray(m, 0, list);
    m = KvAddIntToArray(m, 1, 0);
    if (clip) m = KvAddArrayToArray(m, 2, rectArray(clip));
    KvJavaNotifier(gfx, JN_CURSOR, m);
}

// Shares JN_CURSOR with gJavaCursor but sends a single point, and the caller's kind takes slot 1,
// where gJavaCursor puts 0.
void gJavaDot(GFX* gfx, int x, int y, int kind, const int* clip) {
    if (!drawing(gfx)) return;
    DataPtr m = KvMakeArray(clip ? 3 : 2);
    m = KvAddArrayToArray(m, 0, grIntArray({x, y}));
    m = KvAddIntToArray(m, 1, kind);
    if (clip) m = KvAddArrayToArray(m, 2, rectArray(clip));
    KvJavaNotifier(gfx, JN_CURSOR, m);
}

void gJavaClearDots(GFX* gfx, const GRect* area) {
    if (!drawing(gfx)) return;
    DataPtr m;
    // The area is two corners, so both are converted as points. With no area the message still
    // goes out, as an empty array.
    if (area) {
        int x0 = area->x0, y0 = area->y0, x1 = area->x1, y1 = area->y1;
        point(&x0, &y0);
        point(&x1, &y1);
        m = grIntArray({x0, y0, x1, y1});
    } else {
        m = KvMakeArray(0);
    }
    KvJavaNotifier(gfx, JN_CLEAR_DOTS, m);
}

void gJavaPolyline(GFX* gfx, int n, const PathAttr* attrs, const Path* paths, const int* clip) {
    if (!drawing(gfx) || !attrs) return;
    const int count = paths && n > 0 ? n : 0;
    DataPtr list = KvMakeArray(count);
    for (int i = 0; i < count; ++i) {
        const Path& p = paths[i];
        // A path without points is skipped but its slot stays, so path i is always at index i of
        // the list.
        if (p.npts <= 0 || !p.pts) continue;
        DataPtr e = KvMakeArray(2);
        e = KvAddArrayToArray(e, 0, convertedPoints(p.pts, p.npts));
        // Slot 1 is filled only for a path with control points; otherwise the entry carries its
        // points alone.
        if (p.nctl > 0 && p.ctl) e = KvAddArrayToArray(e, 1, convertedPoints(p.ctl, p.nctl));
        list = KvAddArrayToArray(list, i, e);
    }
    DataPtr m = KvMakeArray(3);
    m = KvAddArrayToArray(m, 0, list);
    m = KvAddArrayToArray(m, 1, java_make_attr(gfx, attrs, 0));
    if (clip) m = KvAddArrayToArray(m, 2, convertedClip(clip));
    KvJavaNotifier(gfx, JN_POLYLINE, m);
}

// Position, size and clip are sent as given, so they must already be in client units. The mask is
// required; the pixels and the palette count only as a pair, and without both the image goes out
// as a five-slot mask.
void java_put_image(GFX* gfx, int x, int y, int width, int height, const uint8_t* mask, const uint8_t* pixels,
                    const Cmap* palette, const PathAttr* attrs, const int* clip) {
    if (!drawing(gfx) || !mask || !attrs || !imageSizeOk(width, height)) return;
    const bool full = pixels && palette;
    DataPtr image = maskImageArray(x, y, width, height, mask, full ? 7 : 5);
    if (full) {
        image = KvAddBinaryToArray(image, 5, static_cast<long>(width) * height, pixels);
        // The palette is always 1024 bytes, 4 for each of 256 entries, highest byte first: entry 2
        // fills bytes 8 to 11. Entries beyond the map's count stay zero and those beyond 256 are
        // dropped.
        uint8_t pal[1024] = {};
        const int n = palette->entries && palette->count > 0 ? std::min(palette->count, 256) : 0;
        for (int i = 0; i < n; ++i) {
            const uint32_t v = pack_java_rgb(&palette->entries[i]);
            for (int k = 0; k < 4; ++k) pal[4 * i + k] = static_cast<uint8_t>(v >> (24 - 8 * k));
        }
        image = KvAddBinaryToArray(image, 6, sizeof pal, pal);
    }
    DataPtr m = KvMakeArray(clip ? 3 : 2);
    m = KvAddArrayToArray(m, 0, image);
    m = KvAddArrayToArray(m, 1, java_make_attr(gfx, attrs, 0));
    if (clip) m = KvAddArrayToArray(m, 2, rectArray(clip));
    KvJavaNotifier(gfx, JN_IMAGE, m);
}

// Works out the clip, position and size in client units, picks the mask and pixels from the
// image's client copies, and leaves the sending to java_put_image.
void gJavaPutImage(GFX* gfx, const int* at, const KvImageBody* image, const PathAttr* attrs,
                   const void* transform, double xScale, double yScale, const Cmap* palette,
                   const int* clip) {
    if (!drawing(gfx) || !at || !image || !attrs) return;
    // A one-bit image shows only the two fill colours, so with both transparent there is nothing
    // to draw.
    if (image->depth == 1 && attrs->fillFore.transparent && attrs->fillBack.transparent) return;
    if (!has_image_data(image) || !has_java_image_data(image)) return;
    int c[4] = {0, 0, 0, 0};
    if (clip) {
        int x1 = clip[0], y1 = clip[1];
        // The clip is converted by its first and last pixel and its size counted again from them.
        // A clip at 10 that is 100 wide ends at 109; if those convert to 1 and 10, the new width
        // is 10 - 1 + 1 = 10. The sums are made in 64 bits so that a far edge does not overflow on
        // the way.
        int x2 = static_cast<int>(static_cast<int64_t>(clip[0]) + clip[2] - 1);
        int y2 = static_cast<int>(static_cast<int64_t>(clip[1]) + clip[3] - 1);
        point(&x1, &y1);
        point(&x2, &y2);
        c[0] = x1;
        c[1] = y1;
        c[2] = static_cast<int>(static_cast<int64_t>(x2) - x1 + 1);
        c[3] = static_cast<int>(static_cast<int64_t>(y2) - y1 + 1);
    }
    int x = at[0], y = at[1];
    point(&x, &y);
    const double factors[2] = {xScale, yScale};
    int size[2] = {0, 0};
    extract_factors(image, transform, factors, size);
    // With two client images, the second is the mask and the first the pixels. With only the
    // first, that one is the mask and there are no pixels, so the palette is ignored.
    const void* mask = image->javaimages[1] ? image->javaimages[1] : image->javaimages[0];
    const void* pixels = image->javaimages[1] ? image->javaimages[0] : nullptr;
    // size holds the height first and the width second, so the two are swapped here.
    java_put_image(gfx, x, y, size[1], size[0], static_cast<const uint8_t*>(mask),
                   static_cast<const uint8_t*>(pixels), palette, attrs, clip ? c : nullptr);
}

// Sends a bare mask with no conversion and no clip. Without attributes of its own it uses the
// current ones in gfx->pathAttr.
void gJavaMaskBits(GFX* gfx, int x, int y, int width, int height, const uint8_t* bits,
                   const PathAttr* attrs) {
    if (!drawing(gfx) || !bits || !imageSizeOk(width, height)) return;
    DataPtr m = KvMakeArray(3);
    m = KvAddArrayToArray(m, 0, maskImageArray(x, y, width, height, bits, 5));
    m = KvAddArrayToArray(m, 1, java_make_attr(gfx, attrs ? attrs : &gfx->pathAttr, 0));
    KvJavaNotifier(gfx, JN_IMAGE, m);
}

// Uses JN_IMAGE with a ready-made image value. A null image leaves slot 0 unset, and slot 2, which
// holds the clip in java_put_image, holds the target rectangle.
void geJavaSendInsetImage(GFX* gfx, DataPtr image, const int* rect) {
    if (!drawing(gfx) || !rect) return;
    DataPtr m = KvMakeArray(3);
    // The renderer keeps its value; the client gets a copy of it.
    if (image) m = KvAddDataToArray(m, 0, KvCopyData(image));
    m = KvAddArrayToArray(m, 1, java_make_attr(gfx, &gfx->pathAttr, 0));
    m = KvAddArrayToArray(m, 2, rectArray(rect));
    KvJavaNotifier(gfx, JN_IMAGE, m);
}

// Tests thin and not drawing, so it also works while TmAmSE is set. The result 1 says that the
// request was made, not that an image came back.
int gJavaGetImage(GFX* gfx, int color, KvImageBody* image, Cmap* palette) {
    if (!thin(gfx)) return 0;
    // The stored image is offered only when its pointer and both sizes are usable; otherwise all
    // three go as zero or null together.
    const bool pending = gfx->javaImage && gfx->javaImageW > 0 && gfx->javaImageH > 0;
    java_gimage(gfx->pid, color, pending ? gfx->javaImageW : 0, pending ? gfx->javaImageH : 0,
                pending ? gfx->javaImage : nullptr, image, reinterpret_cast<KvColorMap*>(palette));
    return 1;
}

// Sends only when the flag is set and takes it down first, so a second call sends nothing until
// the flag is set again.
void gJavaClearDisplayCache(GFX* gfx) {
    if (!thin(gfx) || !(gfx->stateFlags & SF_JAVA_CACHE_CLEARED)) return;
    gfx->stateFlags &= ~SF_JAVA_CACHE_CLEARED;
    KvJavaNotifier(gfx, JN_CLEAR_CACHE, nullptr);
}

// Marks the area of the text, and of its placeholder if there is one, under the deferring flags,
// then has doPicture handle them in one pass. Both flags are off on return, even if they were set
// on entry.
void gJavaClearForText(GFX* gfx, thing* text) {
    if (!gfx || !text) return;
    gfx->modeFlags |= MF_DEFER_REDRAW | MF_GHOST;
    setUNSHOWN(gfx, text);
    if (thing* ph = tGetTextTemplate(gfx, text)) {
        // The placeholder without its content records its own area, so that is erased too.
        if (auto* d = static_cast<PlaceholderData*>(ph->data)) {
            thing* content = d->content;
            // The content is detached only for the one call and must be put back, or the
            // placeholder would lose its text.
            d->content = nullptr;
            setUNSHOWN(gfx, ph);
            d->content = content;
        }
    }
    // Has to run before the flags are taken down, since they are meant to apply to this pass too.
    doPicture(gfx, 1);
    gfx->modeFlags &= ~(MF_DEFER_REDRAW | MF_GHOST);
}
