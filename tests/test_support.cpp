#include "test_support.h"

#include "platform/platform.h"
#include "shell/program_reset.h"
#include "ui/surface.h"

void HeadlessTest::SetUp() {
    resetProgram();
    headless = std::make_unique<HeadlessBackend>(std::vector<ScriptEvent>{}, true);
    platform::install(headless.get());
    ASSERT_EQ(setGraphicsMode(), 1);
}

void HeadlessTest::TearDown() {
    platform::install(nullptr);
    headless.reset();
}

void HeadlessTest::useNoMouse() {
    headless = std::make_unique<HeadlessBackend>(std::vector<ScriptEvent>{}, false);
    platform::install(headless.get());
    ASSERT_EQ(setGraphicsMode(), 1);
}

void HeadlessTest::feed(const std::string& script) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(parseScript(script, events, error)) << error;
    headless->append(events);
}

int pixelAt(int x, int y) { return getPixel(x, y); }

#include <png.h>

#include <cstdio>

bool readPaletteImage(const std::string& path, PaletteImage& image) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.colourType = png_get_color_type(png, info);
    bool ok = image.colourType == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
    if (ok) {
        png_colorp entries = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &entries, &count);
        for (int i = 0; i < count; ++i) {
            image.palette.push_back(entries[i].red);
            image.palette.push_back(entries[i].green);
            image.palette.push_back(entries[i].blue);
        }
        image.pixels.resize(static_cast<size_t>(image.width) * image.height);
        for (int y = 0; y < image.height; ++y) {
            png_read_row(png, image.pixels.data() + static_cast<size_t>(y) * image.width, nullptr);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return ok;
}
