// A picture of its own for drawing tests: a block of pixels with a canvas
// over it and a sample buffer beside it, apart from the screen and the
// program-wide SampleBuffer. Rows may be longer than the canvas (stride above
// width), so that a drawing that strays past the canvas's right edge shows.
#pragma once

#include <cstdint>
#include <vector>

#include "render/sample_buffer.h"
#include "ui/canvas.h"

struct OwnPicture {
    OwnPicture(int width, int height, int stride, uint8_t fill)
        : pixels(static_cast<size_t>(stride) * height, fill),
          sample(SAMPLE_BYTES, fill),
          canvas{pixels.data(), width, height, stride} {}
    OwnPicture(const OwnPicture&) = delete;
    OwnPicture& operator=(const OwnPicture&) = delete;

    // Pixel (x, y) of the block, inside the canvas or in the bytes after it.
    int at(int x, int y) const { return pixels[static_cast<size_t>(y) * canvas.stride + x]; }
    // Byte (column, row) of the sample buffer.
    int sampleAt(int column, int row) const { return sample[static_cast<size_t>(SAMPLE_COLUMNS) * row + column]; }

    std::vector<uint8_t> pixels;
    std::vector<uint8_t> sample;
    Canvas canvas;
};
