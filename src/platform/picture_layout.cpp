/*
 * Places the screen's picture in an output of any size and converts positions between the two
 * along one axis. layoutPicture picks either a whole scale, reported with enlargement 0, or the
 * largest fitting size with an enlargement of at least 1.
 */
#include "platform/picture_layout.h"

#include <algorithm>

#include "platform/platform.h"

namespace platform {

namespace {

constexpr int WIDTH = FrameBuffer::WIDTH;
constexpr int HEIGHT = FrameBuffer::HEIGHT;

PictureLayout centred(int outputWidth, int outputHeight, int width, int height, int enlargement) {
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height, enlargement};
}

}  // namespace

PictureLayout layoutPicture(int width, int height, PictureScaling scaling) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int whole = std::min(width / WIDTH, height / HEIGHT);
    if (scaling == PictureScaling::WHOLE) {
        // An output smaller than the screen still gets scale 1; the centred offsets are then zero
        // or negative and the edges fall outside.
        const int scale = std::max(whole, 1);
        return centred(width, height, WIDTH * scale, HEIGHT * scale, 0);
    }
    // The largest 4:3 size within the output.
    int fitWidth = width;
    int fitHeight = width * HEIGHT / WIDTH;
    if (fitHeight > height) {
        fitHeight = height;
        fitWidth = height * WIDTH / HEIGHT;
    }
    const bool exactlyWhole = whole >= 1 && fitWidth == WIDTH * whole && fitHeight == HEIGHT * whole;
    // A whole scale that fills three quarters of what fits is kept.
    const bool wholeIsEnough = whole >= 1 && 4 * HEIGHT * whole >= 3 * fitHeight;
    // With whole at 1, the whole scale is kept while the fitting height is at most 4/3 of the
    // screen's. At 1.5 times, 4 is less than 4.5, so the picture is stretched to fit.
    if (exactlyWhole || (scaling == PictureScaling::AUTOMATIC && wholeIsEnough)) {
        return centred(width, height, WIDTH * whole, HEIGHT * whole, 0);
    }
    // Rounded up, so a fit of 1.5 times gives 2.
    const int enlargement = std::max((fitWidth + WIDTH - 1) / WIDTH, (fitHeight + HEIGHT - 1) / HEIGHT);
    return centred(width, height, fitWidth, fitHeight, std::max(enlargement, 1));
}

int screenPixelAt(int position, int start, int span, int screenSpan) {
    if (span <= 0) return 0;
    const long offset = static_cast<long>(position) - start;
    // The middle of the output pixel, (offset + 1/2) * screenSpan / span,
    // rounded down; below 0 it is taken as 0.
    const long doubled = (2 * offset + 1) * screenSpan;
    // With start 10, span 4 and screenSpan 2, position 12 has offset 2: 5 * 2 / 8 gives pixel 1.
    const long pixel = doubled < 0 ? 0 : doubled / (2L * span);
    return static_cast<int>(std::clamp<long>(pixel, 0, screenSpan - 1));
}

int outputPixelOf(int pixel, int start, int span, int screenSpan) {
    if (screenSpan <= 0) return start;
    // Takes the middle of the screen pixel: with the same numbers, pixel 1 gives 10 + 3 * 4 / 4 =
    // 13.
    return start + static_cast<int>((2L * pixel + 1) * span / (2L * screenSpan));
}

}  // namespace platform
