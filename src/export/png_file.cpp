// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// libpng's own words, when it gave any.
struct PngFailure {
    // Holds at most 159 characters, as snprintf cuts longer messages; still empty when no error
    // reached onPngError.
    char message[160] = "";
};

// libpng requires that an error handler does not return. The message is copied first, then the
// jump lands at the setjmp in encode, which frees the structs and returns -1.
void onPngError(png_structp png, png_const_charp message) {
    PngFailure* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

// Encoding goes on after a warning; passing no handler would leave libpng to its default one.
void onPngWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp: nothing with a destructor lives here.
int encode(std::FILE* file, const RgbPicture& picture, const png_bytep* rows, PngFailure& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    if (png == nullptr) return -1;
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 at first and 1 when onPngError jumps back, so an error in the calls below
    // ends in this branch.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return -1;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8,
                 picture.alpha.empty() ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return 0;
}

}  // namespace

int writePngFile(const std::string& name, const RgbPicture& picture, Outcome* status) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) return status->failOn(kExportSystemError, name, errno);
    // Row pointers lead into picture.rgb or into rgba, so both must stay unchanged until encode
    // returns.
    std::vector<png_bytep> rows(std::size_t(picture.height));
    std::vector<std::uint8_t> rgba;
    if (picture.alpha.empty()) {
        for (std::int32_t y = 0; y < picture.height; ++y) {
            rows[std::size_t(y)] = const_cast<png_bytep>(picture.pixel(0, y));
        }
    } else {
        const std::size_t pixels = std::size_t(picture.width) * std::size_t(picture.height);
        rgba.resize(pixels * 4);
        for (std::size_t i = 0; i < pixels; ++i) {
            // Colour and opacity are kept apart in the picture but interleaved for libpng: pixel 2
            // takes rgb bytes 6 to 8 and alpha byte 2 into rgba bytes 8 to 11.
            std::memcpy(&rgba[i * 4], &picture.rgb[i * 3], 3);
            rgba[i * 4 + 3] = picture.alpha[i];
        }
        for (std::int32_t y = 0; y < picture.height; ++y) {
            rows[std::size_t(y)] = &rgba[std::size_t(y) * std::size_t(picture.width) * 4];
        }
    }
    PngFailure failure;
    // Cleared so that a value seen after encode was set during it and not by an earlier call.
    errno = 0;
    const int encoded = encode(file, picture, rows.data(), failure);
    // A failed write leaves its errno; libpng's own complaints leave none.
    int reason = encoded != 0 ? errno : 0;
    errno = 0;
    // Buffered data may reach the disk only at this flush or at the close, so a full disk can show
    // up this late. The first reason found is kept, and EIO stands in when errno gives none.
    if ((std::fflush(file) != 0 || std::ferror(file) != 0) && reason == 0) reason = errno != 0 ? errno : EIO;
    errno = 0;
    if (std::fclose(file) != 0 && reason == 0) reason = errno != 0 ? errno : EIO;
    if (encoded == 0 && reason == 0) return 0;
    if (reason != 0) return status->failOn(kExportSystemError, name, reason);
    return status->failOn(kExportPngNotEncoded, name, 0, failure.message);
}
