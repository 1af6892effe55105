// Writing a window of the stand-in drawing toolkit as a PNG file (libpng).
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kvs_drawing.h"
#include "kvs_files.h"

namespace kvs {

namespace {
void appendBytes(png_structp png, png_bytep data, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}
void noFlush(png_structp) {}
}  // namespace

// The picture is made in memory and written as the host writes every file: atomically, and
// only over a regular file; *why says why it was not.
bool writePngPixels(const std::string& path, int width, int height, const std::vector<uint32_t>& px,
                    std::string* why) {
    auto failed = [why](const std::string& what) {
        if (why) *why = what;
        return false;
    };
    if (width <= 0 || height <= 0 || px.size() < static_cast<size_t>(width) * height)
        return failed("the window has no picture");
    if (const std::string problem = writeTargetProblem(path); !problem.empty()) return failed(problem);
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return failed("the PNG encoder failed");
    }
    png_set_write_fn(png, &bytes, appendBytes, noFlush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A window's picture is mostly runs of one colour: run-length compression after the filter
    // of the row above keeps it small at half the time of the default's search.
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t v = px[static_cast<size_t>(y) * width + x];
            row[3 * x] = (v >> 16) & 0xff;
            row[3 * x + 1] = (v >> 8) & 0xff;
            row[3 * x + 2] = v & 0xff;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return writeFileAtomically(path, bytes, why);
}

bool writePng(void* shell, const std::string& path, std::string* why) {
    int width = 0, height = 0;
    if (!windowPixels(shell, &width, &height)) {
        if (why) *why = "the window has no picture";
        return false;
    }
    return writePngPixels(path, width, height, windowImage(shell), why);
}

}  // namespace kvs
