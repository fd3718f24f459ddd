// Screen images: a 4-byte header (width, then height, each a little-endian
// 16-bit count) followed by the pixels row by row, one byte per pixel. The
// sizes are counted in long and size_t, so images of more than 64 KB (a
// whole-screen dialog background) work like small ones.
#include <algorithm>
#include <cstring>

#include "ui/surface.h"

namespace {

constexpr long long LARGEST_SIDE = 0xFFFF;

// The image rectangle in screen pixels; false when a side does not fit the
// header.
struct ImageArea {
    long long left, top, width, height;
};

bool imageArea(int x1, int y1, int x2, int y2, ImageArea& area) {
    area.left = static_cast<long long>(surface.originX) + std::min(x1, x2);
    area.top = static_cast<long long>(surface.originY) + std::min(y1, y2);
    area.width = static_cast<long long>(std::max(x1, x2)) - std::min(x1, x2) + 1;
    area.height = static_cast<long long>(std::max(y1, y2)) - std::min(y1, y2) + 1;
    return area.width <= LARGEST_SIDE && area.height <= LARGEST_SIDE;
}

// The part of the screen row span left..left+width-1 that lies on the
// screen, as an offset into the span and a length (0 when none does).
void onScreenSpan(long long left, long long width, long long& offset, long long& length) {
    const long long first = std::max(left, 0LL);
    const long long last = std::min(left + width - 1, static_cast<long long>(SCREEN_WIDTH - 1));
    offset = first - left;
    length = last >= first ? last - first + 1 : 0;
}

}  // namespace

long imageSize(int x1, int y1, int x2, int y2) {
    ImageArea area;
    if (!imageArea(x1, y1, x2, y2, area)) return 0;
    return static_cast<long>(4 + area.width * area.height);
}

void getImage(int x1, int y1, int x2, int y2, uint8_t* image) {
    ImageArea area;
    if (image == nullptr || !imageArea(x1, y1, x2, y2, area)) return;
    image[0] = static_cast<uint8_t>(area.width & 0xFF);
    image[1] = static_cast<uint8_t>(area.width >> 8);
    image[2] = static_cast<uint8_t>(area.height & 0xFF);
    image[3] = static_cast<uint8_t>(area.height >> 8);
    long long offset, length;
    onScreenSpan(area.left, area.width, offset, length);
    uint8_t* row = image + 4;
    for (long long line = 0; line < area.height; ++line, row += area.width) {
        // Pixels off the screen read as colour 0, as getPixel gives them.
        const long long y = area.top + line;
        if (y < 0 || y >= SCREEN_HEIGHT || length == 0) {
            std::memset(row, 0, static_cast<size_t>(area.width));
            continue;
        }
        std::memset(row, 0, static_cast<size_t>(offset));
        std::memcpy(row + offset, &surface.screen.pixels[y][area.left + offset], static_cast<size_t>(length));
        std::memset(row + offset + length, 0, static_cast<size_t>(area.width - offset - length));
    }
}

void putImage(int x, int y, const uint8_t* image) {
    if (image == nullptr) return;
    platform::current().busy();
    const long long width = image[0] | image[1] << 8;
    const long long height = image[2] | image[3] << 8;
    const long long left = static_cast<long long>(surface.originX) + x;
    const long long top = static_cast<long long>(surface.originY) + y;
    long long offset, length;
    onScreenSpan(left, width, offset, length);
    if (length == 0) return;
    const long long firstLine = std::max(0LL, -top);
    const long long lastLine = std::min(height - 1, SCREEN_HEIGHT - 1 - top);
    for (long long line = firstLine; line <= lastLine; ++line) {
        std::memcpy(&surface.screen.pixels[top + line][left + offset], image + 4 + line * width + offset,
                    static_cast<size_t>(length));
    }
}
