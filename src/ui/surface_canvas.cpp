// Rectangles of the screen as canvases, so that drawing written for a plain
// block of pixels can draw straight onto the screen.
#include <algorithm>

#include "ui/surface.h"

Canvas screenCanvas(int left, int top, int right, int bottom) {
    const int x0 = std::max(std::min(left, right), 0);
    const int y0 = std::max(std::min(top, bottom), 0);
    const int x1 = std::min(std::max(left, right), SCREEN_WIDTH - 1);
    const int y1 = std::min(std::max(top, bottom), SCREEN_HEIGHT - 1);
    if (x0 > x1 || y0 > y1) return {&surface.screen.pixels[0][0], 0, 0, SCREEN_WIDTH};
    return {&surface.screen.pixels[y0][x0], x1 - x0 + 1, y1 - y0 + 1, SCREEN_WIDTH};
}
