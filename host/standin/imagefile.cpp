// Stand-in image reader: netpbm files, P4 (one bit a pixel) and P5 (8-bit grey, read as
// indexed colour with a grey map). A comment line "# lsb-first" in a P4 header delivers the
// rows least significant bit first, as some image files come; "# transparent N" in a P5
// header marks entry N of its map as no colour. Blank images for new image things.
#include "kv/imagefile.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kv/tasks.h"
#include "kvs_files.h"
#include "kvs_images.h"
#include "kvstandin.h"
#include "xconn.h"

namespace {

// Whether the server keeps pixmaps of the depth, that is whether it can take such an image.
bool serverHasDepth(Display* d, int depth) {
    int n = 0;
    XPixmapFormatValues* f = XListPixmapFormats(d, &n);
    bool found = false;
    for (int i = 0; i < n; ++i) found = found || f[i].depth == depth;
    if (f) XFree(f);
    return found;
}

int evenUp(int n) {
    return (n + 1) & ~1;
}

char* dupName(PID task, const char* s) {
    size_t n = std::strlen(s) + 1;
    char* p = static_cast<char*>(TaskAlloc(task, n));
    if (p) std::memcpy(p, s, n);
    return p;
}

// TmCreateImage: refusing when told, and its calls since the last reset.
struct {
    bool refuse = false;
    int calls = 0;
} g_createImage;
kvs::OnReset g_createImageReset([] {
    g_createImage.refuse = false;
    g_createImage.calls = 0;
});

int g_transparent = -1;  // "# transparent N": entry N of a P5 map has no colour

// Reads one header number, skipping white space and comment lines; notes "# lsb-first".
bool headerNumber(FILE* f, int& out, bool& lsb) {
    int c;
    for (;;) {
        c = std::fgetc(f);
        if (c == '#') {
            std::string comment;
            while ((c = std::fgetc(f)) != EOF && c != '\n') comment += static_cast<char>(c);
            if (comment.find("lsb-first") != std::string::npos) lsb = true;
            if (size_t k = comment.find("transparent "); k != std::string::npos)
                g_transparent = std::atoi(comment.c_str() + k + 12);
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        break;
    }
    if (c < '0' || c > '9') return false;
    long v = 0;
    while (c >= '0' && c <= '9') {
        v = v * 10 + (c - '0');
        if (v > 65535) return false;
        c = std::fgetc(f);
    }
    // A number ends at a white-space character, which is consumed: "3x" or "255x" is no number.
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

extern "C" {

unsigned char BitSpin(unsigned char b) {
    unsigned char r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1u << i)) r |= static_cast<unsigned char>(0x80u >> i);
    return r;
}

void create_cmap(PID task, KvCmap* map) {
    if (!map) return;
    map->entries = static_cast<KvCmapEntry*>(TaskAlloc(task, 2 * sizeof(KvCmapEntry)));
    if (!map->entries) {
        map->count = 0;
        return;
    }
    std::memset(map->entries, 0, 2 * sizeof(KvCmapEntry));
    map->entries[0].name = dupName(task, "White");
    map->entries[1].black = 255;
    map->entries[1].name = dupName(task, "Black");
    map->count = 2;
}

void FloydSteinbergDither(const short* samples, int w, int h, int, unsigned char* out) {
    if (!samples || !out || w <= 0 || h <= 0) return;
    int rowBytes = evenUp((w + 7) / 8);
    std::vector<int> cur(w + 2), next(w + 2);
    std::memset(out, 0, static_cast<size_t>(rowBytes) * h);
    for (int i = 0; i < w; ++i) cur[i + 1] = samples[i];
    for (int y = 0; y < h; ++y) {
        std::fill(next.begin(), next.end(), 0);
        if (y + 1 < h)
            for (int i = 0; i < w; ++i) next[i + 1] = samples[(y + 1) * w + i];
        for (int x = 0; x < w; ++x) {
            int v = cur[x + 1];
            int q = v < 128 ? 0 : 255;
            if (q == 0) out[y * rowBytes + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
            int e = v - q;
            cur[x + 2] += e * 7 / 16;
            next[x] += e * 3 / 16;
            next[x + 1] += e * 5 / 16;
            next[x + 2] += e / 16;
        }
        std::swap(cur, next);
    }
}

int KvIMtoXImage(const char* file, const char*, KvImageRecord* rec) {
    kvs::setImageError("");
    if (!file || !rec) return 10252 + EINVAL;
    FILE* f = kvs::openRegular(file, "rb");
    if (!f) return 10252 + errno;
    char magic[3] = {0, 0, 0};
    bool lsb = false;
    g_transparent = -1;
    int w = 0, h = 0, maxval = 1;
    // Each part of the header in turn: the first that is wrong is named.
    auto bad = [f](const char* why) {
        kvs::setImageError(why);
        std::fclose(f);
        return 23577;
    };
    if (std::fread(magic, 1, 2, f) != 2 || magic[0] != 'P' || (magic[1] != '4' && magic[1] != '5'))
        return bad("it does not begin with P4 or P5, the netpbm bitmap and grey map");
    if (!headerNumber(f, w, lsb) || w <= 0 || w > 8192)
        return bad("its width is not a whole number from 1 to 8192");
    if (!headerNumber(f, h, lsb) || h <= 0 || h > 8192)
        return bad("its height is not a whole number from 1 to 8192");
    bool grey = magic[1] == '5';
    if (grey && (!headerNumber(f, maxval, lsb) || maxval < 1 || maxval > 255))
        return bad("its largest grey value is not a whole number from 1 to 255");
    PID task = rec->task;
    int depth = grey ? 8 : 1;
    int fileRow = grey ? w : (w + 7) / 8;
    int row = grey ? evenUp(w) : evenUp((w + 7) / 8);
    auto* data = static_cast<unsigned char*>(TaskAlloc(task, static_cast<size_t>(row) * h));
    if (!data) {
        std::fclose(f);
        return 10252 + ENOMEM;
    }
    std::memset(data, 0, static_cast<size_t>(row) * h);
    for (int y = 0; y < h; ++y) {
        if (std::fread(data + y * row, 1, fileRow, f) != static_cast<size_t>(fileRow)) {
            kvs::setImageError("its pixels end within row " + std::to_string(y + 1) + " of " +
                               std::to_string(h));
            std::fclose(f);
            TaskFree(task, data);
            return 23577;
        }
    }
    std::fclose(f);
    if (!grey && lsb)
        for (int i = 0; i < row * h; ++i) data[i] = BitSpin(data[i]);
    rec->revision = 1;
    rec->info[0] = 75;
    rec->info[1] = 75;
    rec->image.width = w;
    rec->image.height = h;
    rec->image.data = reinterpret_cast<char*>(data);
    rec->image.bitmap_bit_order = (!grey && lsb) ? 0 : 1;
    rec->image.depth = depth;
    rec->image.bytes_per_line = row;
    rec->image.bits_per_pixel = depth;
    if (grey) {
        int n = maxval + 1;
        auto* e = static_cast<KvCmapEntry*>(TaskAlloc(task, n * sizeof(KvCmapEntry)));
        if (!e) {
            TaskFree(task, data);
            rec->image.data = nullptr;
            return 10252 + ENOMEM;
        }
        std::memset(e, 0, n * sizeof(KvCmapEntry));
        for (int i = 0; i < n; ++i) {
            e[i].black = static_cast<unsigned char>(255 - i * 255 / maxval);
            char name[16];
            std::snprintf(name, sizeof name, "Grey %d", i);
            e[i].name = dupName(task, name);
            if (i == g_transparent) e[i].word |= 0x80000000u;
        }
        rec->cmap.count = n;
        rec->cmap.entries = e;
    }
    return 0;
}

int TmCreateImage(void*, PID task, const int rect[4], int colour, KvImageRecord* record, KvCmap* map) {
    ++g_createImage.calls;
    if (g_createImage.refuse || !rect || !record) return 1;
    const long long w = static_cast<long long>(rect[2]) - rect[0],
                    h = static_cast<long long>(rect[3]) - rect[1];
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) return 1;
    const long long row = colour ? (w + 1) & ~1LL : ((w + 7) / 8 + 1) & ~1LL;
    if (row * h > INT32_MAX) return 1;
    const int depth = colour ? 8 : 1;
    // With a server the image is made as an X image of its formats, so that what the editor
    // puts in it the server draws as it stands; the server takes no side above 32767.
    if (kvs::xAvailable() && (w > 32767 || h > 32767 || !serverHasDepth(kvs::xDisplay(), depth))) return 1;
    auto* data = static_cast<char*>(TaskAlloc(task, static_cast<size_t>(row * h)));
    if (!data) return 1;
    std::memset(data, 0, static_cast<size_t>(row * h));
    KvXImage& im = record->image;
    im = KvXImage{};
    im.width = static_cast<int>(w);
    im.height = static_cast<int>(h);
    im.data = data;
    im.bitmap_bit_order = 1;
    im.depth = depth;
    im.bits_per_pixel = depth;
    im.bytes_per_line = static_cast<int>(row);
    im.bitmap_pad = 16;
    if (kvs::xAvailable()) {
        Display* d = kvs::xDisplay();
        const int scr = DefaultScreen(d);
        XImage* xi = XCreateImage(d, DefaultVisual(d, scr), static_cast<unsigned>(depth),
                                  colour ? ZPixmap : XYPixmap, 0, data, static_cast<unsigned>(w),
                                  static_cast<unsigned>(h), 16, static_cast<int>(row));
        if (!xi || xi->bits_per_pixel != depth) {
            if (xi) {
                xi->data = nullptr;
                XDestroyImage(xi);
            }
            TaskFree(task, data);
            im = KvXImage{};
            return 1;
        }
        // The library's rows: bytes in order, the leftmost pixel in the top bit of its byte.
        xi->bitmap_bit_order = MSBFirst;
        xi->byte_order = MSBFirst;
        im.format = xi->format;
        im.byte_order = xi->byte_order;
        im.bitmap_unit = xi->bitmap_unit;
        im.bitmap_pad = xi->bitmap_pad;
        im.red_mask = xi->red_mask;
        im.green_mask = xi->green_mask;
        im.blue_mask = xi->blue_mask;
        xi->data = nullptr;  // the rows are the task's, not Xlib's
        XDestroyImage(xi);
    }
    if (colour && map) create_cmap(task, map);
    return 0;
}

}  // extern "C"

namespace kvs {
void refuseCreateImage(bool refuse) {
    g_createImage.refuse = refuse;
}
int createImageCalls() {
    return g_createImage.calls;
}
}  // namespace kvs
