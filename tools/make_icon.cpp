// Draws the program's icon from its own title screen: the first letter of the
// woven logo with the cloth around it, cut square and scaled. Writes the PNG
// icons the install puts under share/icons/hicolor, and a C++ source holding
// the small one for the window.
//
// Usage: make_icon OUTPUT_DIRECTORY SIZE...
//   writes OUTPUT_DIRECTORY/tavelin-SIZE.png for each SIZE and
//   OUTPUT_DIRECTORY/program_icon.cpp with the first SIZE.
//
// The web build makes the page's icons with the same drawing: it builds this
// tool for Node.js, where the PNG files are written by Node's own zlib (there
// is no libpng for that build), and the page needs no icon source.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <png.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "colour/palette.h"
#include "draft/draft.h"
#include "platform/null_backend.h"
#include "render/sample_buffer.h"
#include "render/view_area.h"
#include "shell/logo_glyphs.h"
#include "shell/program_reset.h"
#include "shell/title_screen.h"
#include "ui/surface.h"

namespace {

struct Rgb {
    double red, green, blue;
};

// The square of the title screen the icon shows: the logo's first letter in
// the middle, with a little cloth on every side.
struct Square {
    int x, y, side;
};

Square firstLetterSquare() {
    const YarnGeometry& yarn = draftState.draft.yarn;
    const int endPitch = yarn.warpWidth + yarn.warpGap;
    const int pickPitch = yarn.weftWidth + yarn.weftGap;
    const LogoPlacement& letter = Logo[0];
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    for (int i = 0; i < letter.glyph->count; ++i) {
        const LogoFloat& f = letter.glyph->floats[i];
        left = std::min(left, (letter.end + f.firstEnd) * endPitch);
        right = std::max(right, (letter.end + f.lastEnd) * endPitch - yarn.warpGap);
        top = std::min(top, (letter.pick + f.pick) * pickPitch);
        bottom = std::max(bottom, (letter.pick + f.pick) * pickPitch + yarn.weftWidth);
    }
    const int margin = 3 * endPitch;
    const int side = std::max(right - left, bottom - top) + 2 * margin;
    return {(left + right - side) / 2, VIEW_TOP + (top + bottom - side) / 2, side};
}

Rgb shown(int x, int y) {
    const platform::FrameBuffer& screen = surface.screen;
    const uint8_t* level = screen.palette[screen.pixels[y][x] & 15];
    return {static_cast<double>(platform::displayLevel8(level[0])), static_cast<double>(platform::displayLevel8(level[1])),
            static_cast<double>(platform::displayLevel8(level[2]))};
}

// The square scaled to size x size: each icon pixel is the mean of the screen
// area it covers, so the weave's colours mix as the eye mixes them.
std::vector<uint32_t> scaled(const Square& square, int size) {
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    const double step = static_cast<double>(square.side) / size;
    for (int v = 0; v < size; ++v) {
        for (int u = 0; u < size; ++u) {
            const int x0 = square.x + static_cast<int>(u * step);
            const int y0 = square.y + static_cast<int>(v * step);
            const int x1 = std::max(x0 + 1, square.x + static_cast<int>((u + 1) * step));
            const int y1 = std::max(y0 + 1, square.y + static_cast<int>((v + 1) * step));
            Rgb sum{0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const Rgb colour = shown(x, y);
                    sum.red += colour.red;
                    sum.green += colour.green;
                    sum.blue += colour.blue;
                }
            }
            const double count = static_cast<double>((x1 - x0) * (y1 - y0));
            auto channel = [count](double total) { return static_cast<uint32_t>(total / count + 0.5); };
            pixels[static_cast<size_t>(v) * size + u] =
                0xFF000000u | channel(sum.red) << 16 | channel(sum.green) << 8 | channel(sum.blue);
        }
    }
    return pixels;
}

#ifdef __EMSCRIPTEN__
// Writes `size` x `size` RGBA pixels as an 8-bit RGBA PNG file at `path`;
// 1 when written.
EM_JS(int, writeRgbaPng, (const char* path, const uint8_t* rgba, int size), {
    var zlib = require('zlib');
    var fs = require('fs');
    var table = [];
    for (var n = 0; n < 256; n++) {
        var c = n;
        for (var k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
        table[n] = c >>> 0;
    }
    function crc(bytes) {
        var c = 0xFFFFFFFF;
        for (var i = 0; i < bytes.length; i++) c = table[(c ^ bytes[i]) & 255] ^ (c >>> 8);
        return (c ^ 0xFFFFFFFF) >>> 0;
    }
    function chunk(type, body) {
        var out = Buffer.alloc(12 + body.length);
        out.writeUInt32BE(body.length, 0);
        out.write(type, 4, 'latin1');
        body.copy(out, 8);
        out.writeUInt32BE(crc(out.subarray(4, 8 + body.length)), 8 + body.length);
        return out;
    }
    var header = Buffer.alloc(13);
    header.writeUInt32BE(size, 0);
    header.writeUInt32BE(size, 4);
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    var rows = Buffer.alloc(size * (size * 4 + 1));
    for (var y = 0; y < size; y++) {
        rows[y * (size * 4 + 1)] = 0;  // no filter
        Buffer.from(HEAPU8.subarray(rgba + y * size * 4, rgba + (y + 1) * size * 4)).copy(rows, y * (size * 4 + 1) + 1);
    }
    var png = Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                             chunk('IDAT', zlib.deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
    try {
        fs.writeFileSync(UTF8ToString(path), png);
        return 1;
    } catch (error) {
        return 0;
    }
});

bool writePng(const std::string& path, const std::vector<uint32_t>& pixels, int size) {
    std::vector<uint8_t> rgba(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        rgba[i * 4 + 0] = static_cast<uint8_t>(pixels[i] >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(pixels[i]);
        rgba[i * 4 + 3] = static_cast<uint8_t>(pixels[i] >> 24);
    }
    return writeRgbaPng(path.c_str(), rgba.data(), size) != 0;
}
#else
bool writePng(const std::string& path, const std::vector<uint32_t>& pixels, int size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const uint32_t pixel = pixels[static_cast<size_t>(y) * size + x];
            row[x * 4 + 0] = static_cast<png_byte>(pixel >> 16);
            row[x * 4 + 1] = static_cast<png_byte>(pixel >> 8);
            row[x * 4 + 2] = static_cast<png_byte>(pixel);
            row[x * 4 + 3] = static_cast<png_byte>(pixel >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}
#endif

#ifndef __EMSCRIPTEN__
bool writeSource(const std::string& path, const std::vector<uint32_t>& pixels, int size) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    std::fprintf(file, "// Made by make_icon from the title logo; not to be edited.\n");
    std::fprintf(file, "#include \"platform/program_icon.h\"\n\nnamespace {\nconst uint32_t Pixels[] = {\n");
    for (size_t i = 0; i < pixels.size(); ++i) {
        std::fprintf(file, "0x%08X,%s", pixels[i], i % 8 == 7 ? "\n" : " ");
    }
    std::fprintf(file, "};\n}  // namespace\n\nextern const platform::ProgramIcon PROGRAM_ICON = {%d, Pixels};\n", size);
    return std::fclose(file) == 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY SIZE...\n", argv[0]);
        return 2;
    }
    platform::NullBackend memoryOnly(true);
    platform::install(&memoryOnly);
    resetProgram();
    if (!setGraphicsMode()) {
        std::fprintf(stderr, "%s: no screen to draw the title on\n", argv[0]);
        return 1;
    }
    setStartupPalette();
    // The title's cloth is drawn the same with or without a sample of it
    // kept, so a buffer that cannot be had changes no icon.
    (void)allocateSampleBuffer();
    showTitleScreen();
    const Square square = firstLetterSquare();

    const std::string directory = argv[1];
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "%s: no icon size: %s\n", argv[0], argv[i]);
            return 2;
        }
        const std::vector<uint32_t> pixels = scaled(square, size);
        const std::string png = directory + "/tavelin-" + argv[i] + ".png";
        if (!writePng(png, pixels, size)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], png.c_str());
            return 1;
        }
#ifndef __EMSCRIPTEN__
        if (i == 2 && !writeSource(directory + "/program_icon.cpp", pixels, size)) {
            std::fprintf(stderr, "%s: cannot write the icon source\n", argv[0]);
            return 1;
        }
#endif
    }
    releaseSampleBuffer();
    return 0;
}
