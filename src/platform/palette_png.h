// Pictures of colour indices written as 8-bit palette PNG files (colour type
// 3): each pixel value is the colour index, and the 16 palette entries are
// 6-bit display levels shown as 8-bit ones. The headless backend's snapshots
// of the screen and the batch rendering of a draft both write them, so the
// two can be compared byte for byte.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform {

// A block of colour indices `width` x `height`, `stride` bytes from one row
// to the next, with the 16-entry palette it is shown in.
struct PaletteImageView {
    const uint8_t* pixels;
    int width;
    int height;
    int stride;
    const uint8_t (*palette)[3];  // 16 entries of red, green, blue, each 0..63
};

// Writes `image` to `path` (used unchanged) as the whole new contents of the
// file, as replaceFile does: on failure whatever stood at `path` is left as it
// was. Returns true when the file was written completely.
[[nodiscard]] bool writePalettePng(const char* path, const PaletteImageView& image);

// The whole screen as such a picture.
inline PaletteImageView screenImage(const FrameBuffer& screen) {
    return {&screen.pixels[0][0], FrameBuffer::WIDTH, FrameBuffer::HEIGHT, FrameBuffer::WIDTH, screen.palette};
}

}  // namespace platform
