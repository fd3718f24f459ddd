// A canvas: a block of 8-bit colour-index pixels that drawing writes into,
// named by where its top-left pixel lies, its size and the distance in bytes
// from one row to the next. The block belongs to whoever made the canvas: the
// screen (a rectangle of the surface), a preview box, or a picture of its own
// that a batch tool or a test holds. Drawing onto a canvas puts its own
// coordinate (0, 0) on the top-left pixel and writes nothing outside the
// canvas's width and height.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct Canvas {
    uint8_t* pixels;  // row 0, column 0
    int width;
    int height;
    int stride;  // bytes from the start of one row to the start of the next
};

// The first pixel of row y (0 .. height - 1).
inline uint8_t* canvasRow(const Canvas& canvas, int y) {
    return canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.stride;
}

// Sets every pixel of the canvas to `colour`; the bytes between the end of a
// row and the stride are left alone.
inline void fillCanvas(const Canvas& canvas, int colour) {
    if (canvas.width <= 0) return;
    for (int y = 0; y < canvas.height; ++y) {
        std::memset(canvasRow(canvas, y), colour, static_cast<size_t>(canvas.width));
    }
}
