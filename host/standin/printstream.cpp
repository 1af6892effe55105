// The stand-in print stream: a cairo PDF or PostScript file. Each sheet is drawn by the
// ordinary toolkit and text engine, aimed at the sheet as a window's drawing is at its window:
// figures, fills, patterns, images and clips go onto the sheet's page as cairo vectors, and
// texts as text in scalable faces of the X fonts' families at the positions the text engine
// measured, so a sheet shows what a window would. The page is in the sheet's pixels at the
// toolkit's dot size, scaled to points. Whatever was drawn on the sheet's pixmap instead (the
// text engine's echoes) is laid over the page as an image, white as clear. The crop marks,
// registration marks and border are drawn over the sheet as lines.
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "kv/drawing.h"
#include "kv/print.h"
#include "kvs_drawing.h"
#include "kvs_files.h"
#include "kvs_print.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "standin_internal.h"

extern "C" {
int TmDefDev = 0;
const char* SEhackname = "";
const char* SEhackfilename = "";
const char* PellTempDir = "";
}

namespace {

// Error codes of the stream (texts through KvGetStr).
enum { kErrOpen = 10601, kErrNotOpen = 10602, kErrWrite = 10603 };

struct Sheet {
    kvs::PrintSheet args{};
    double wIn = 0, hIn = 0;  // sheet size, inches
};

struct Stream {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    bool ps = false;
    bool sheetOpen = false;
    Sheet sheet;
    std::string file;
    std::string tempName;
    std::vector<kvs::PrintSheet> sheets;
    std::vector<kvs::PrintFinish> finishes;
    int initFailure = 0, termFailure = 0;
    bool tempFailure = false;
    int device = 2;
};

Stream& ps() {
    static Stream s;
    return s;
}

void closeSurface() {
    Stream& s = ps();
    kvs::detail::xEndSheet();  // before the page it draws on goes
    if (s.cr) cairo_destroy(s.cr);
    if (s.surface) cairo_surface_destroy(s.surface);
    s.cr = nullptr;
    s.surface = nullptr;
    s.sheetOpen = false;
}

void resetPrint() {
    closeSurface();
    Stream& s = ps();
    s.sheets.clear();
    s.finishes.clear();
    s.file.clear();
    s.initFailure = s.termFailure = 0;
    s.tempFailure = false;
    s.device = 2;
    TmDefDev = 0;
    SEhackname = SEhackfilename = "";
}
kvs::OnReset g_reset(resetPrint);

// The finished jobs and the sheets are the command's that printed them.
void forgetPrints() {
    ps().finishes.clear();
    ps().finishes.shrink_to_fit();
    ps().sheets.clear();
    ps().sheets.shrink_to_fit();
}
kvs::OnCommandEnd g_commandEnd(forgetPrints);

struct InitTempDir {
    InitTempDir() {
        static std::string dir = kvs::tempDir();
        PellTempDir = dir.c_str();
    }
} g_tempDir;

// Lines of the marks, in points, black and thin.
void marks(cairo_t* cr, const Sheet& sh) {
    const double k = 72.0 / 1000.0;  // thousandths of an inch to points
    const kvs::PrintSheet& a = sh.args;
    const double x0 = a.printable[0] * k, y0 = a.printable[1] * k;
    const double x1 = x0 + a.printable[2] * k, y1 = y0 + a.printable[3] * k;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.5);
    if (a.border) {
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_stroke(cr);
    }
    if (a.cropMarks) {
        // Short strokes in the margin on the lines of the printable rectangle's edges.
        const double len = 18, gap = 4;
        for (double x : {x0, x1}) {
            cairo_move_to(cr, x, y0 - gap);
            cairo_line_to(cr, x, y0 - gap - len);
            cairo_move_to(cr, x, y1 + gap);
            cairo_line_to(cr, x, y1 + gap + len);
        }
        for (double y : {y0, y1}) {
            cairo_move_to(cr, x0 - gap, y);
            cairo_line_to(cr, x0 - gap - len, y);
            cairo_move_to(cr, x1 + gap, y);
            cairo_line_to(cr, x1 + gap + len, y);
        }
        cairo_stroke(cr);
    }
    if (a.regMarks) {
        // A circled cross centred in the margin beside each edge's middle.
        const double r = 6, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        const double pts[4][2] = {
            {cx, y0 / 2}, {cx, (y1 + sh.hIn * 72) / 2}, {x0 / 2, cy}, {(x1 + sh.wIn * 72) / 2, cy}};
        for (auto& p : pts) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, p[0], p[1], r, 0, 2 * 3.14159265358979);
            cairo_move_to(cr, p[0] - r * 1.5, p[1]);
            cairo_line_to(cr, p[0] + r * 1.5, p[1]);
            cairo_move_to(cr, p[0], p[1] - r * 1.5);
            cairo_line_to(cr, p[0], p[1] + r * 1.5);
        }
        cairo_stroke(cr);
    }
}

// Puts the sheet drawn so far into the file.
int emitSheet() {
    Stream& s = ps();
    if (!s.sheetOpen) return 0;
    s.sheetOpen = false;
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (kvs::detail::xSheetRasterUsed() && kvs::detail::xSheetPixels(&px, &w, &h)) {
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_surface_flush(img);
        unsigned char* data = cairo_image_surface_get_data(img);
        const int stride = cairo_image_surface_get_stride(img);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < w; ++x) {
                const uint32_t c = px[static_cast<size_t>(y) * w + x];
                row[x] = c == 0xffffffu ? 0u : 0xff000000u | c;
            }
        }
        cairo_surface_mark_dirty(img);
        cairo_set_operator(s.cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_surface(s.cr, img, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(s.cr), CAIRO_FILTER_NEAREST);
        cairo_paint(s.cr);
        cairo_surface_destroy(img);
    }
    cairo_restore(s.cr);
    marks(s.cr, s.sheet);
    cairo_show_page(s.cr);
    kvs::detail::xEndSheet();
    return cairo_status(s.cr) == CAIRO_STATUS_SUCCESS ? 0 : kErrWrite;
}

}  // namespace

namespace kvs {
const std::vector<PrintSheet>& printSheets() {
    return ps().sheets;
}
const std::vector<PrintFinish>& printFinishes() {
    return ps().finishes;
}
const std::string& lastPrintFile() {
    return ps().file;
}
void setPrintInitFailure(int code) {
    ps().initFailure = code;
}
void setPrintTermFailure(int code) {
    ps().termFailure = code;
}
void setTempfileFailure(bool on) {
    ps().tempFailure = on;
}
void setPrintDevice(int device) {
    ps().device = device;
}
double printPixelsPerInch() {
    return kvs::unitsToPixelsX(1000);
}
}  // namespace kvs

extern "C" {

int KvPrintSetupFromClassAndType(const char*, int) {
    return ps().device;
}

int kvPrintDevice(void) {
    return ps().device;
}

void PFSetColordev(int) {}

const char* KvCreateTempfile(const char* pattern) {
    Stream& s = ps();
    if (s.tempFailure) {
        errno = EACCES;
        return nullptr;
    }
    if (!pattern) {
        errno = EINVAL;
        return nullptr;
    }
    std::string p = pattern;
    const size_t n = p.size();
    if (n < 6 || p.compare(n - 6, 6, "%%%%%%") != 0 || n >= 1026) {
        errno = EINVAL;
        return nullptr;
    }
    // mkstemp makes the six X's unique and opens the file exclusively with mode 0600.
    std::string t = p.substr(0, n - 6) + "XXXXXX";
    int fd = mkstemp(t.data());
    if (fd < 0) return nullptr;
    close(fd);
    s.tempName = t;
    return s.tempName.c_str();
}

int SEinit(const char* name) {
    Stream& s = ps();
    closeSurface();
    s.sheets.clear();
    if (s.initFailure) return s.initFailure;
    if (!name || !*name) return kErrOpen;
    const size_t n = std::strlen(name);
    s.ps = n > 3 && std::strcmp(name + n - 3, ".ps") == 0;
    // Letter until the first sheet gives its size.
    s.surface = s.ps ? cairo_ps_surface_create(name, 612, 792) : cairo_pdf_surface_create(name, 612, 792);
    if (cairo_surface_status(s.surface) != CAIRO_STATUS_SUCCESS) {
        closeSurface();
        return kErrOpen;
    }
    s.cr = cairo_create(s.surface);
    s.file = name;
    return 0;
}

int se_newpage(int landscape, int pw, int ph, int clipLeft, int crop, int reg, int border,
               const int* printable, int, int, int, int) {
    Stream& s = ps();
    if (!s.cr) return kErrNotOpen;
    if (int e = emitSheet()) return e;
    kvs::PrintSheet a{landscape, pw, ph, clipLeft, crop, reg, border, {0, 0, 0, 0}};
    if (printable) std::memcpy(a.printable, printable, sizeof a.printable);
    s.sheets.push_back(a);
    // A sheet has a size; nonsense sizes become Letter rather than an empty page.
    int w = pw > 0 && pw <= 200000 ? pw : 8500, h = ph > 0 && ph <= 200000 ? ph : 11000;
    if (landscape) std::swap(w, h);
    s.sheet.args = a;
    s.sheet.wIn = w / 1000.0;
    s.sheet.hIn = h / 1000.0;
    s.sheetOpen = true;
    // The page's size first, then its drawing in the sheet's pixels.
    const double wPt = s.sheet.wIn * 72, hPt = s.sheet.hIn * 72;
    if (s.ps)
        cairo_ps_surface_set_size(s.surface, wPt, hPt);
    else
        cairo_pdf_surface_set_size(s.surface, wPt, hPt);
    const int wPx = std::clamp(kvs::unitsToPixelsX(w), 1, 8192),
              hPx = std::clamp(kvs::unitsToPixelsY(h), 1, 8192);
    cairo_save(s.cr);
    cairo_scale(s.cr, wPt / wPx, hPt / hPx);
    kvs::detail::xBeginSheet(wPx, hPx, s.cr);
    return 0;
}

int SEterm(void) {
    Stream& s = ps();
    if (!s.cr) return kErrNotOpen;
    int e = emitSheet();
    if (s.termFailure) e = s.termFailure;
    cairo_surface_finish(s.surface);
    if (!e && cairo_surface_status(s.surface) != CAIRO_STATUS_SUCCESS) e = kErrWrite;
    closeSurface();
    return e;
}

int KvPrintFinish2(const char* target, int copies, const char* fileName, int option, const char* docPath,
                   const char* printerClass, int reserved, int landscape, DataPtr extra, char*, char*) {
    auto str = [](const char* p) { return std::string(p ? p : ""); };
    ps().finishes.push_back(kvs::PrintFinish{str(target), str(fileName), str(docPath), str(printerClass),
                                             copies, option, reserved, landscape, extra != nullptr});
    return 0;
}
}
