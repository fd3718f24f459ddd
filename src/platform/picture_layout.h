// Where the 640 x 480 screen lies in a window or on a whole display, and at
// what size. Whole scales keep every screen pixel a square of display
// pixels. Where the largest whole scale would leave much of the display
// empty (1x on a 1366 x 768 display fills 480 of its 768 rows), the picture
// is shown at the largest size that fits instead, with sharp edges: enlarged
// by a whole number with nearest-neighbour, then reduced with linear
// filtering, so every screen pixel is as wide as every other within a
// fraction of a display pixel and only the pixels' edges are blended.
#pragma once

namespace platform {

enum class PictureScaling {
    AUTOMATIC,  // a whole scale, unless it leaves more than a quarter of the height that fits unused
    WHOLE,      // always the largest whole scale (at least 1): --scale N
    FIT,        // always the largest size that fits: --scale fit
};

struct PictureLayout {
    // The picture's place and size in the output, in output pixels; the rest
    // of the output is black. The place is negative when a whole scale of 1
    // is larger than the output.
    int x;
    int y;
    int width;
    int height;
    // 0 when the picture is drawn straight at a whole scale (width is a whole
    // multiple of 640). Otherwise the whole number the screen is first
    // enlarged by with nearest-neighbour, the one just above the scale that
    // fits, before it is reduced to width x height with linear filtering.
    int enlargement;
};

// The layout for an output of `width` x `height` pixels (both at least 1).
PictureLayout layoutPicture(int width, int height, PictureScaling scaling);

// The screen pixel (0..639 or 0..479) under the output pixel `position`
// along one axis, for a picture that starts at `start` and spans `span`
// output pixels across `screenSpan` screen pixels: the one that covers the
// output pixel's middle, kept within the screen. Exact in whole numbers, so
// a click on a pixel's first or last row lands in that pixel.
int screenPixelAt(int position, int start, int span, int screenSpan);

// The output pixel in the middle of screen pixel `pixel` along one axis,
// where screenPixelAt gives `pixel` back.
int outputPixelOf(int pixel, int start, int span, int screenSpan);

}  // namespace platform
