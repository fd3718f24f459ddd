#include "platform/palette_png.h"

#include <png.h>

#include <csetjmp>
#include <vector>

#include "platform/files.h"

namespace platform {

namespace {

// libpng hands over the encoded bytes piece by piece; they are gathered so
// that the file is replaced in one step once the picture is complete.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

void flushNothing(png_structp) {}

// Encodes `image` into `bytes`; false when libpng cannot.
bool encodePalettePng(const PaletteImageView& image, std::vector<uint8_t>& bytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports its errors by longjmp; everything below is plain data or
    // owned by `bytes`, whose owner outlives this frame, so nothing needs
    // unwinding.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        palette[i].red = static_cast<png_byte>(displayLevel8(image.palette[i][0]));
        palette[i].green = static_cast<png_byte>(displayLevel8(image.palette[i][1]));
        palette[i].blue = static_cast<png_byte>(displayLevel8(image.palette[i][2]));
    }
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, const_cast<png_bytep>(image.pixels + static_cast<std::ptrdiff_t>(y) * image.stride));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePalettePng(const char* path, const PaletteImageView& image) {
    std::vector<uint8_t> bytes;
    if (!encodePalettePng(image, bytes)) return false;
    return replaceFile(path, bytes.data(), bytes.size()) == 1;
}

}  // namespace platform
