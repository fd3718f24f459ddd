/*
 * Keeps the one shared record of pixels, palette, viewport, text window and colours that the
 * drawing and text operations read and change. Setting a viewport stores an origin, added to
 * drawing coordinates, and a clip in screen pixels, which bounds what is painted. Switching to
 * graphics mode starts from a full reset, so colours, palette and viewport must be set after it.
 */
#include "ui/surface.h"

#include <algorithm>
#include <cstring>

#include "platform/record_resets.h"
#include "ui/surface_paint.h"

SurfaceState surface;

void resetSurface() {
    std::memset(surface.screen.pixels, 0, sizeof surface.screen.pixels);
    std::memset(surface.screen.palette, 0, sizeof surface.screen.palette);
    surface.graphicsColour = 15;
    surface.currentX = 0;
    surface.currentY = 0;
    surface.originX = 0;
    surface.originY = 0;
    surface.clipLeft = 0;
    surface.clipTop = 0;
    surface.clipRight = SCREEN_WIDTH - 1;
    surface.clipBottom = SCREEN_HEIGHT - 1;
    surface.windowTop = 1;
    surface.windowLeft = 1;
    surface.windowBottom = TEXT_ROWS;
    surface.windowRight = TEXT_COLUMNS;
    surface.textRow = 1;
    surface.textColumn = 1;
    surface.textColour = 15;
    surface.graphicsMode = false;
}

bool setGraphicsMode() {
    resetSurface();
    // The reset has already cleared graphicsMode, so a failed switch leaves it false and
    // restoreDisplayMode then does nothing.
    if (!platform::current().enterGraphicsMode(surface.screen)) return false;
    surface.graphicsMode = true;
    return true;
}

void restoreDisplayMode() {
    if (!surface.graphicsMode) return;
    platform::current().leaveGraphicsMode();
    surface.graphicsMode = false;
}

void setPaletteColour(int index, uint32_t blueGreenRed) {
    if (index < 0 || index > 15) return;
    // Each level has six bits; the bits above them are ignored, as the
    // display's colour registers would.
    surface.screen.palette[index][0] = static_cast<uint8_t>(blueGreenRed & 63);
    // Entries are stored red, green, blue: 0x3F2001 gives 1, 32, 63.
    surface.screen.palette[index][1] = static_cast<uint8_t>((blueGreenRed >> 8) & 63);
    surface.screen.palette[index][2] = static_cast<uint8_t>((blueGreenRed >> 16) & 63);
}

void setColour(int colour) { surface.graphicsColour = colour & 15; }

int getColour() { return surface.graphicsColour; }

void setViewport(int x1, int y1, int x2, int y2) {
    int left = std::min(x1, x2);
    int top = std::min(y1, y2);
    int right = std::max(x1, x2);
    int bottom = std::max(y1, y2);
    // The origin keeps the uncut corner: with x1 = -10 the clip starts at 0, and a pixel drawn at
    // x = 10 lands in screen column 0. The current point is not converted, so it shifts with the
    // origin.
    surface.originX = left;
    surface.originY = top;
    // A rectangle wholly off the screen leaves an empty clip (left > right or
    // top > bottom), so everything drawn into it is dropped.
    surface.clipLeft = std::max(left, 0);
    surface.clipTop = std::max(top, 0);
    surface.clipRight = std::min(right, SCREEN_WIDTH - 1);
    surface.clipBottom = std::min(bottom, SCREEN_HEIGHT - 1);
}

void setWholeScreenViewport() { setViewport(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1); }

void clearViewport() {
    platform::current().busy();
    paintScreenRectangle(surface.clipLeft, surface.clipTop, surface.clipRight, surface.clipBottom, 0);
}

int getPixel(int x, int y) {
    if (x < 0 || x >= SCREEN_WIDTH || y < 0 || y >= SCREEN_HEIGHT) return 0;
    return surface.screen.pixels[y][x];
}

void paintScreenRectangle(int left, int top, int right, int bottom, int colour) {
    // A negative width would become a huge size_t in memset; top > bottom needs no test because
    // the loop then never runs.
    if (left > right) return;
    size_t width = static_cast<size_t>(right - left + 1);
    for (int y = top; y <= bottom; ++y) {
        std::memset(&surface.screen.pixels[y][left], colour, width);
    }
}

namespace {
[[maybe_unused]] const bool registered =
    platform::registerRecordReset(platform::RecordLayer::UI, "surface", resetSurface);
}  // namespace
