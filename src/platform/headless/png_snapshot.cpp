/*
 * Encodes the 16-colour screen as a palette PNG with libpng, straight into the opened file. The
 * header and palette go first, then the rows from top to bottom. A failure after the open closes
 * the file and returns false, but leaves whatever was already written at the path.
 */
#include "platform/headless/png_snapshot.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

bool writePaletteSnapshot(const char* path, const platform::FrameBuffer& screen) {
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return false;
    }
    // libpng reports its errors by longjmp; everything below is plain data, so
    // nothing needs unwinding.
    if (setjmp(png_jmpbuf(png))) {
        // png, info and file have not changed since setjmp, so their values are still defined
        // after the longjmp.
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, platform::FrameBuffer::WIDTH, platform::FrameBuffer::HEIGHT, 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        palette[i].red = static_cast<png_byte>(platform::displayLevel8(screen.palette[i][0]));
        palette[i].green = static_cast<png_byte>(platform::displayLevel8(screen.palette[i][1]));
        palette[i].blue = static_cast<png_byte>(platform::displayLevel8(screen.palette[i][2]));
    }
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    for (int y = 0; y < platform::FrameBuffer::HEIGHT; ++y) {
        png_write_row(png, const_cast<png_bytep>(screen.pixels[y]));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // stdio may still hold buffered bytes, so a write error such as a full disk can first show
    // when the file closes.
    return std::fclose(file) == 0;
}
