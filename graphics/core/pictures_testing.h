// Where the tests that draw write their pictures, and how a picture is held to its approved
// reference: one folder of the build tree for the output, whichever directory the test runs in,
// so no picture lands in the sources; the references sit in the sources, beside the tests, in
// each folder's testdata/reference/, and change only on purpose (`make references`).
#ifndef GRAPHICS_CORE_PICTURES_TESTING_H
#define GRAPHICS_CORE_PICTURES_TESTING_H

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kvs_drawing.h"

// The build names the folder (build/test/graphics/pictures for the test build).
#ifndef KV_PICTURES_DIR
#error "KV_PICTURES_DIR names the build tree's picture folder"
#endif
#ifndef KV_GRAPHICS_DIR
#error "KV_GRAPHICS_DIR names the graphics sources, where the references are kept"
#endif

// The path of picture file name in the build's picture folder, which is made when missing.
inline std::string picturePath(const std::string& name) {
    const std::filesystem::path dir = KV_PICTURES_DIR;
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// The approved reference of picture name of a graphics folder ("render", "pages").
inline std::string referencePath(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(KV_GRAPHICS_DIR) / folder / "testdata" / "reference" / name).string();
}

// Pixels of a picture, rows top first, as 0xRRGGBB.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> px;
};

// Reads an 8-bit RGB or RGBA PNG file (the kind kvs::writePng writes); false when it cannot.
inline bool readPng(const std::string& path, Picture* out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    // Whatever the file holds, read it as 8-bit RGB.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
    const int w = static_cast<int>(png_get_image_width(png, info)),
              h = static_cast<int>(png_get_image_height(png, info));
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    out->width = w;
    out->height = h;
    out->px.assign(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < w; ++x)
            out->px[static_cast<size_t>(y) * w + x] =
                (uint32_t{row[3 * x]} << 16) | (uint32_t{row[3 * x + 1]} << 8) | row[3 * x + 2];
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

// Writes pixels as an 8-bit RGB PNG file (the difference image).
inline bool writePicturePng(const std::string& path, const Picture& p) {
    return kvs::writePngPixels(path, p.width, p.height, p.px);
}

// How far a picture may stray from its reference, as cairo's tests state it: a pixel differs
// when one of its channels is more than `channel` levels off, and the picture fails when more
// than `pixels` pixels differ. The X server draws the same bytes every run for one font
// package, so the default allows no differing pixel; the channel slack covers a server that
// rounds colours at another depth.
struct PictureTolerance {
    int channel = 2;
    int pixels = 0;
};

// The outcome of holding a picture to its reference.
struct PictureCheck {
    bool ok = false;
    std::string message;
    std::vector<std::pair<int, int>> differing;  // (x, y) of each differing pixel
};

// With KV_WRITE_REFERENCES set (`make references`) the picture becomes its reference instead.
inline bool writingReferences() {
    const char* v = std::getenv("KV_WRITE_REFERENCES");
    return v && *v && std::string(v) != "0";
}

// Writes the window's picture into the build's picture folder and compares it with the
// reference of that name in the folder's testdata/reference/. When they differ, the difference
// image (differing pixels red over a faded copy of the output) is written beside the output as
// NAME-diff.png.
inline PictureCheck checkPictureFile(const std::string& out, const std::string& folder,
                                     const std::string& name, PictureTolerance tol = {});
inline PictureCheck checkPicture(void* shell, const std::string& folder, const std::string& name,
                                 PictureTolerance tol = {}) {
    const std::string out = picturePath(name);
    if (!kvs::writePng(shell, out)) {
        PictureCheck c;
        c.message = "could not write " + out;
        return c;
    }
    return checkPictureFile(out, folder, name, tol);
}

// The same for a picture already written as out in the build's picture folder (one a program
// such as kvmain wrote).
inline PictureCheck checkPictureFile(const std::string& out, const std::string& folder,
                                     const std::string& name, PictureTolerance tol) {
    PictureCheck c;
    const std::filesystem::path stem = std::filesystem::path(name).stem();
    const std::string diffPath = picturePath(stem.string() + "-diff.png");
    std::filesystem::remove(diffPath);
    const std::string ref = referencePath(folder, name);
    if (writingReferences()) {
        std::filesystem::create_directories(std::filesystem::path(ref).parent_path());
        std::filesystem::copy_file(out, ref, std::filesystem::copy_options::overwrite_existing);
        c.ok = true;
        c.message = "wrote reference " + ref;
        return c;
    }
    Picture got, want;
    if (!readPng(out, &got)) {
        c.message = "could not read back " + out;
        return c;
    }
    if (!readPng(ref, &want)) {
        c.message = "no reference " + ref + " (make references writes it; look at it before committing)";
        return c;
    }
    if (got.width != want.width || got.height != want.height) {
        c.message = name + " is " + std::to_string(got.width) + "x" + std::to_string(got.height) +
                    ", its reference " + std::to_string(want.width) + "x" + std::to_string(want.height);
        return c;
    }
    Picture diff = got;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x) {
            const size_t i = static_cast<size_t>(y) * got.width + x;
            const uint32_t a = got.px[i], b = want.px[i];
            int worst = 0;
            for (int s = 0; s <= 16; s += 8)
                worst = std::max(worst, std::abs(int((a >> s) & 0xff) - int((b >> s) & 0xff)));
            if (worst > tol.channel) {
                c.differing.emplace_back(x, y);
                diff.px[i] = 0xff0000u;
            } else {
                // Faded: three quarters of the way to white.
                uint32_t v = 0;
                for (int s = 0; s <= 16; s += 8) v |= ((((a >> s) & 0xff) + 3u * 255u) / 4u) << s;
                diff.px[i] = v;
            }
        }
    const int n = static_cast<int>(c.differing.size());
    c.ok = n <= tol.pixels;
    if (!c.ok) {
        writePicturePng(diffPath, diff);
        c.message = name + ": " + std::to_string(n) + " pixels differ from " + ref + " by more than " +
                    std::to_string(tol.channel) + " levels (at most " + std::to_string(tol.pixels) +
                    " may); first at (" + std::to_string(c.differing[0].first) + ", " +
                    std::to_string(c.differing[0].second) + "); difference image " + diffPath;
    }
    return c;
}

// checkPicture as a test expectation.
inline void expectPicture(void* shell, const std::string& folder, const std::string& name,
                          PictureTolerance tol = {}) {
    const PictureCheck c = checkPicture(shell, folder, name, tol);
    EXPECT_TRUE(c.ok) << c.message;
}

#endif
