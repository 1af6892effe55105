// The window's text glyphs without cairo's work on each line: each glyph is drawn by cairo once,
// into an image of its own, kept as the bits of the pixels it covers (the faces are drawn
// without antialiasing) and sent once to the X server's copy (the render extension's glyph
// sets); a line is then one request naming glyphs and positions. A typed line's changed part is
// painted here from the same bits instead and put as one image through memory shared with the
// server, which then copies rows where it would set each glyph's pixels one by one.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <cairo.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <vector>

#include "kvstandin.h"
#include "textfonts.h"

namespace kvs {
namespace {

// Draws the glyph with cairo into an image a pixel larger each way than its ink, its origin at
// a whole pixel (cairo draws a glyph's image from its origin rounded), and keeps the box of the
// pixels it covers.
GlyphBits drawGlyph(const TextFont& f, unsigned long glyph) {
    cairo_glyph_t at{glyph, 0, 0};
    cairo_text_extents_t ink;
    cairo_scaled_font_glyph_extents(f.sf, &at, 1, &ink);
    const int x0 = static_cast<int>(std::floor(ink.x_bearing)) - 1, y0 = static_cast<int>(std::floor(ink.y_bearing)) - 1;
    const int w = std::max(1, static_cast<int>(std::ceil(ink.x_bearing + ink.width)) + 1 - x0),
              h = std::max(1, static_cast<int>(std::ceil(ink.y_bearing + ink.height)) + 1 - y0);
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(img);
    cairo_set_scaled_font(cr, f.sf);
    at.x = -x0, at.y = -y0;
    cairo_show_glyphs(cr, &at, 1);
    cairo_destroy(cr);
    cairo_surface_flush(img);
    const int stride = cairo_image_surface_get_stride(img);
    const unsigned char* data = cairo_image_surface_get_data(img);
    auto on = [&](int x, int y) { return data[static_cast<size_t>(y) * stride + x] != 0; };
    int bx0 = w, by0 = h, bx1 = 0, by1 = 0;  // the covered box, ends left out
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (on(x, y)) bx0 = std::min(bx0, x), by0 = std::min(by0, y), bx1 = std::max(bx1, x + 1), by1 = std::max(by1, y + 1);
    GlyphBits b;
    b.known = true;
    if (bx1 > 0) {
        b.x = x0 + bx0, b.y = y0 + by0, b.w = bx1 - bx0, b.h = by1 - by0;
        b.row = (b.w + 7) / 8;
        b.bits.assign(static_cast<size_t>(b.row) * b.h, 0);
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x)
                if (on(bx0 + x, by0 + y))
                    b.bits[static_cast<size_t>(y) * b.row + x / 8] |= static_cast<unsigned char>(1 << (x % 8));
    }
    cairo_surface_destroy(img);
    return b;
}

// Whether a glyph number past any face's (0xFFFF) is among the n: cairo draws those each time.
bool anyOutsideFaces(const unsigned* glyphs, int n) {
    for (int k = 0; k < n; ++k)
        if (glyphs[3 * k] >= 0x10000) return true;
    return false;
}

struct Set {
    GlyphSet gs = 0;
    std::vector<bool> sent;  // by glyph
    bool has(unsigned long g) const { return g < sent.size() && sent[g]; }
};

struct Sets {
    Display* d = nullptr;
    bool render = false;
    XRenderPictFormat* a1 = nullptr;
    XRenderPictFormat* dest = nullptr;
    std::map<const TextFont*, Set> fonts;  // fonts live as long as the process
    Drawable target = 0;
    Picture targetPicture = 0;
    bool clipped = false;
    int clip[4] = {0, 0, 0, 0};
    std::map<unsigned long, Picture> colours;  // 0xRRGGBB
};

Sets& sets(Display* d) {
    static Sets s;
    if (s.d != d) {  // one connection a process: a new one has none of the old sets
        s = Sets{};
        s.d = d;
        int event = 0, error = 0;
        s.render = XRenderQueryExtension(d, &event, &error);
        if (s.render) {
            s.a1 = XRenderFindStandardFormat(d, PictStandardA1);
            s.dest = XRenderFindVisualFormat(d, DefaultVisual(d, DefaultScreen(d)));
            s.render = s.a1 && s.dest;
        }
    }
    return s;
}

// Sends the glyph's bits to the server's set, rows padded to 32 bits in the server's bit order.
void sendGlyph(Display* d, Set& set, const TextFont& f, unsigned long glyph) {
    const GlyphBits& b = textGlyphBits(f, glyph);
    const int w = std::max(1, b.w), h = std::max(1, b.h), row = (w + 31) / 32 * 4;
    std::vector<char> bits(static_cast<size_t>(row) * h, 0);
    const bool lsb = BitmapBitOrder(d) == LSBFirst;
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x)
            if (b.bits[static_cast<size_t>(y) * b.row + x / 8] >> (x % 8) & 1)
                bits[static_cast<size_t>(y) * row + x / 8] |= static_cast<char>(lsb ? 1 << (x % 8) : 0x80 >> (x % 8));
    // A glyph that covers nothing is one pixel, not set.
    XGlyphInfo info{static_cast<unsigned short>(w), static_cast<unsigned short>(h), static_cast<short>(-b.x),
                    static_cast<short>(-b.y), 0, 0};
    const Glyph id = glyph;
    XRenderAddGlyphs(d, set.gs, &id, &info, 1, bits.data(), static_cast<int>(bits.size()));
    if (glyph >= set.sent.size()) set.sent.resize(glyph + 1, false);
    set.sent[glyph] = true;
}

// The memory shared with the X server that line images are put from: used from the start on,
// each image after the one before; when the next does not fit, the server has every image
// taken before the first is written over (a round trip), so no image is read while written.
struct Shared {
    Display* d = nullptr;
    bool ok = false;
    XShmSegmentInfo info{};
    XImage* image = nullptr;  // a header whose size and data are set for each put
    size_t used = 0;
    static constexpr size_t kSize = 1u << 20;  // 1 MB: 512 by 512 pixels; kept in the caches
};

bool g_useShared = true;  // tests turn it off (textUseSharedImages)
void resetShared() {
    g_useShared = true;
}
kvs::OnReset g_resetShared(resetShared);

int g_attachFailed = 0;
int onAttachError(Display*, XErrorEvent*) {
    g_attachFailed = 1;
    return 0;
}

Shared& shared(Display* d) {
    static Shared s;
    if (s.d == d) return s;
    // A new connection: the old one's server has let go of the old segment.
    if (s.info.shmaddr) shmdt(s.info.shmaddr);
    if (s.image) {
        s.image->data = nullptr;
        XDestroyImage(s.image);
    }
    s = Shared{};
    s.d = d;
    const int screen = DefaultScreen(d);
    Visual* v = DefaultVisual(d, screen);
    int major = 0, minor = 0;
    Bool pixmaps = False;
    // Pixels of 32 bits, 0xRRGGBB: the image is made without a look-up.
    if (!XShmQueryVersion(d, &major, &minor, &pixmaps) || v->c_class != TrueColor || v->red_mask != 0xff0000 ||
        v->green_mask != 0xff00 || v->blue_mask != 0xff || DefaultDepth(d, screen) != 24)
        return s;
    if (std::endian::native != std::endian::little || ImageByteOrder(d) != LSBFirst) return s;
    s.image = XShmCreateImage(d, v, 24, ZPixmap, nullptr, &s.info, 1, 1);
    if (!s.image || s.image->bits_per_pixel != 32) return s;
    s.info.shmid = shmget(IPC_PRIVATE, Shared::kSize, IPC_CREAT | 0600);
    if (s.info.shmid < 0) return s;
    s.info.shmaddr = static_cast<char*>(shmat(s.info.shmid, nullptr, 0));
    if (s.info.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(s.info.shmid, IPC_RMID, nullptr);
        s.info.shmaddr = nullptr;
        return s;
    }
    s.info.readOnly = True;
    // A server elsewhere, or under another user, cannot attach it: its refusal is this
    // request's alone, caught here, and the lines are drawn from the glyph sets instead.
    XSync(d, False);
    g_attachFailed = 0;
    XErrorHandler before = XSetErrorHandler(onAttachError);
    XShmAttach(d, &s.info);
    XSync(d, False);
    XSetErrorHandler(before);
    shmctl(s.info.shmid, IPC_RMID, nullptr);  // freed when both have let go of it
    if (g_attachFailed) {
        shmdt(s.info.shmaddr);
        s.info.shmaddr = nullptr;
        return s;
    }
    s.image->data = s.info.shmaddr;
    s.ok = true;
    return s;
}

// Room for an image of bytes in the shared memory, after the images put before it.
uint32_t* room(Display* d, Shared& s, size_t bytes) {
    if (s.used + bytes > Shared::kSize) {
        XSync(d, False);
        s.used = 0;
    }
    return reinterpret_cast<uint32_t*>(s.info.shmaddr + s.used);
}
// Puts the image of w by h pixels just written at room's place, at x, y of the drawable.
void putShared(Display* d, Shared& s, Drawable dr, GC gc, int x, int y, size_t w, size_t h) {
    s.image->width = static_cast<int>(w);
    s.image->height = static_cast<int>(h);
    s.image->bytes_per_line = static_cast<int>(w * 4);
    s.image->data = s.info.shmaddr + s.used;
    XSetFunction(d, gc, GXcopy);
    XShmPutImage(d, dr, gc, s.image, 0, 0, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), False);
    s.used += (w * h * 4 + 63) & ~size_t{63};
}

}  // namespace

const GlyphBits& textGlyphBits(const TextFont& f, unsigned long glyph) {
    static const GlyphBits none{true, 0, 0, 0, 0, 0, {}};
    if (!f.sf) return none;
    if (glyph >= 0x10000) {
        static GlyphBits odd;
        odd = drawGlyph(f, glyph);
        return odd;
    }
    if (glyph >= f.drawn.size()) f.drawn.resize(glyph + 1);
    if (!f.drawn[glyph].known) f.drawn[glyph] = drawGlyph(f, glyph);
    return f.drawn[glyph];
}

bool textDrawGlyphSet(Display* d, Drawable dr, const TextFont& f, unsigned long rgb, const int* clip,
                      const unsigned* glyphs, int n) {
    if (!d || !f.sf) return false;
    Sets& s = sets(d);
    if (!s.render) return false;
    if (n <= 0) return true;
    Set& set = s.fonts[&f];
    if (!set.gs) set.gs = XRenderCreateGlyphSet(d, s.a1);
    if (anyOutsideFaces(glyphs, n)) return false;
    for (int k = 0; k < n; ++k)
        if (!set.has(glyphs[3 * k])) sendGlyph(d, set, f, glyphs[3 * k]);
    // The picture of the drawable drawn on last is kept (a display draws its lines on one), with
    // the clip it was last given; and the colours drawn in.
    if (s.target != dr) {
        if (s.targetPicture) XRenderFreePicture(d, s.targetPicture);
        XRenderPictureAttributes pa{};
        s.targetPicture = XRenderCreatePicture(d, dr, s.dest, 0, &pa);
        s.target = dr;
        s.clipped = false;
    }
    const Picture dst = s.targetPicture;
    const bool clipped = clip && clip[2] >= 0;
    if (clipped && !(s.clipped && std::equal(clip, clip + 4, s.clip))) {
        XRectangle r{static_cast<short>(clip[0]), static_cast<short>(clip[1]), static_cast<unsigned short>(clip[2]),
                     static_cast<unsigned short>(clip[3])};
        XRenderSetPictureClipRectangles(d, dst, 0, 0, &r, 1);
        std::copy(clip, clip + 4, s.clip);
    } else if (!clipped && s.clipped) {
        XRenderPictureAttributes pa{};
        pa.clip_mask = None;
        XRenderChangePicture(d, dst, CPClipMask, &pa);
    }
    s.clipped = clipped;
    auto colour = s.colours.find(rgb & 0xffffff);
    if (colour == s.colours.end()) {
        if (s.colours.size() >= 64) {  // a document's few colours; any others are made again
            for (const auto& kept : s.colours) XRenderFreePicture(d, kept.second);
            s.colours.clear();
        }
        const XRenderColor c{static_cast<unsigned short>((rgb >> 16 & 0xff) * 0x101),
                             static_cast<unsigned short>((rgb >> 8 & 0xff) * 0x101),
                             static_cast<unsigned short>((rgb & 0xff) * 0x101), 0xffff};
        colour = s.colours.emplace(rgb & 0xffffff, XRenderCreateSolidFill(d, &c)).first;
    }
    const Picture fill = colour->second;
    // A glyph an element, each placed from the one before (a request's first from the origin);
    // the glyphs advance nothing.
    static std::vector<unsigned> ids;  // kept: one display after another draws lines
    static std::vector<XGlyphElt32> elts;
    ids.resize(static_cast<size_t>(n));
    elts.resize(static_cast<size_t>(n));
    constexpr int kChunk = 128;  // well inside a request's size
    int px = 0, py = 0;
    for (int k = 0; k < n; ++k) {
        if (k % kChunk == 0) px = py = 0;
        const int x = textGlyphPixel(glyphs[3 * k + 1]), y = textGlyphPixel(glyphs[3 * k + 2]);
        ids[static_cast<size_t>(k)] = glyphs[3 * k];
        elts[static_cast<size_t>(k)] = XGlyphElt32{set.gs, &ids[static_cast<size_t>(k)], 1, x - px, y - py};
        px = x, py = y;
    }
    for (int k = 0; k < n; k += kChunk)
        XRenderCompositeText32(d, PictOpOver, fill, dst, nullptr, 0, 0, 0, 0, &elts[static_cast<size_t>(k)],
                               std::min(kChunk, n - k));
    return true;
}

void textUseSharedImages(bool on) {
    g_useShared = on;
}
bool textSharedImages(Display* d) {
    return d && g_useShared && shared(d).ok;
}

bool textPutGlyphBox(Display* d, Drawable dr, GC gc, const TextFont& f, unsigned long rgb,
                     const Backdrop& back, int x0, int y0, int x1, int y1, const unsigned* glyphs, int n) {
    if (!g_useShared || !d || !f.sf || x1 <= x0 || y1 <= y0) return false;
    if (back.px && (x0 < 0 || y0 < 0 || x1 > back.w || y1 > back.h)) return false;
    const size_t w = static_cast<size_t>(x1 - x0), h = static_cast<size_t>(y1 - y0), bytes = w * h * 4;
    Shared& s = shared(d);
    if (!s.ok || bytes > Shared::kSize || anyOutsideFaces(glyphs, n)) return false;
    uint32_t* px = room(d, s, bytes);
    if (!back.px)
        std::fill(px, px + w * h, 0xffffffu);
    else
        for (size_t y = 0; y < h; ++y)
            std::copy_n(back.px + (static_cast<size_t>(y0) + y) * static_cast<size_t>(back.w) +
                            static_cast<size_t>(x0),
                        w, px + y * w);
    const uint32_t ink = static_cast<uint32_t>(rgb & 0xffffff);
    for (int k = 0; k < n; ++k) {
        const GlyphBits& b = textGlyphBits(f, glyphs[3 * k]);
        if (b.w == 0) continue;
        const int gx = textGlyphPixel(glyphs[3 * k + 1]) + b.x, gy = textGlyphPixel(glyphs[3 * k + 2]) + b.y;
        const int r0 = std::max(0, y0 - gy), r1 = std::min(b.h, y1 - gy);
        for (int r = r0; r < r1; ++r) {
            uint32_t* line = px + static_cast<size_t>(gy + r - y0) * w;
            const unsigned char* bits = &b.bits[static_cast<size_t>(r) * b.row];
            for (int byte = 0; byte < b.row; ++byte) {
                for (unsigned v = bits[byte]; v; v &= v - 1) {
                    const int x = gx + byte * 8 + std::countr_zero(v);
                    if (x >= x0 && x < x1) line[x - x0] = ink;
                }
            }
        }
    }
    putShared(d, s, dr, gc, x0, y0, w, h);
    return true;
}

void textPutBackdrop(Display* d, Drawable dr, GC gc, const Backdrop& back, int x0, int y0, int x1, int y1) {
    XSetFunction(d, gc, GXcopy);
    if (!back.px) {
        XSetForeground(d, gc, WhitePixel(d, DefaultScreen(d)));
        if (x1 > x0 && y1 > y0)
            XFillRectangle(d, dr, gc, x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0));
        return;
    }
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, back.w), y1 = std::min(y1, back.h);
    if (x1 <= x0 || y1 <= y0) return;
    const size_t w = static_cast<size_t>(x1 - x0), h = static_cast<size_t>(y1 - y0);
    auto row = [&](size_t y) {
        return back.px + (static_cast<size_t>(y0) + y) * static_cast<size_t>(back.w) + x0;
    };
    // Most of a page behind a text is its paper: one fill.
    const uint32_t first = *row(0);
    bool plain = true;
    for (size_t y = 0; plain && y < h; ++y)
        plain = std::all_of(row(y), row(y) + w, [&](uint32_t v) { return v == first; });
    if (plain) {
        XSetForeground(d, gc, first);
        XFillRectangle(d, dr, gc, x0, y0, static_cast<unsigned>(w), static_cast<unsigned>(h));
        return;
    }
    Shared& s = shared(d);
    if (g_useShared && s.ok && w * 4 <= Shared::kSize) {
        // In bands of rows that fit the shared memory.
        const size_t band = Shared::kSize / (w * 4);
        for (size_t y = 0; y < h; y += band) {
            const size_t rows = std::min(band, h - y);
            uint32_t* px = room(d, s, w * rows * 4);
            for (size_t k = 0; k < rows; ++k) std::copy_n(row(y + k), w, px + k * w);
            putShared(d, s, dr, gc, x0, y0 + static_cast<int>(y), w, rows);
        }
        return;
    }
    std::vector<uint32_t> copy(w * h);
    for (size_t y = 0; y < h; ++y) std::copy_n(row(y), w, copy.data() + y * w);
    XImage* img = XCreateImage(d, DefaultVisual(d, DefaultScreen(d)), 24, ZPixmap, 0,
                               reinterpret_cast<char*>(copy.data()), static_cast<unsigned>(w),
                               static_cast<unsigned>(h), 32, static_cast<int>(w * 4));
    if (!img) return;
    XPutImage(d, dr, gc, img, 0, 0, x0, y0, static_cast<unsigned>(w), static_cast<unsigned>(h));
    img->data = nullptr;  // the vector's
    XDestroyImage(img);
}

}  // namespace kvs
