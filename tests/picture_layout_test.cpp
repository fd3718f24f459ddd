// Where the screen lies in a window or on a display, and which screen pixel
// a display pixel shows.
#include <gtest/gtest.h>

#include "platform/picture_layout.h"

namespace {

using platform::PictureScaling;

TEST(PictureLayout, WholeScalesUnlessTheyLeaveMoreThanAQuarterEmptyThenTheLargestSizeSharp) {
    struct Case {
        int width;
        int height;
        PictureScaling scaling;
        platform::PictureLayout expected;
    } cases[] = {
        // A window at 2x, and displays where a whole scale fills enough.
        {1280, 960, PictureScaling::AUTOMATIC, {0, 0, 1280, 960, 0}},
        {1600, 1200, PictureScaling::AUTOMATIC, {160, 120, 1280, 960, 0}},
        {1920, 1080, PictureScaling::AUTOMATIC, {320, 60, 1280, 960, 0}},
        {768, 1366, PictureScaling::AUTOMATIC, {64, 443, 640, 480, 0}},
        // Exactly a quarter of the height empty keeps the whole scale; more
        // gives the largest size, enlarged by the next whole number first.
        {853, 640, PictureScaling::AUTOMATIC, {106, 80, 640, 480, 0}},
        {856, 644, PictureScaling::AUTOMATIC, {0, 1, 856, 642, 2}},
        {1366, 768, PictureScaling::AUTOMATIC, {171, 0, 1024, 768, 2}},
        {1280, 720, PictureScaling::AUTOMATIC, {160, 0, 960, 720, 2}},
        {1800, 1350, PictureScaling::AUTOMATIC, {0, 0, 1800, 1350, 3}},
        // Smaller than the screen: reduced to fit.
        {600, 400, PictureScaling::AUTOMATIC, {33, 0, 533, 400, 1}},
        // --scale N: whole scales only, at least 1.
        {1366, 768, PictureScaling::WHOLE, {363, 144, 640, 480, 0}},
        {1800, 1350, PictureScaling::WHOLE, {260, 195, 1280, 960, 0}},
        {600, 400, PictureScaling::WHOLE, {-20, -40, 640, 480, 0}},
        // --scale fit: always the largest size; a whole scale when it is one.
        {1600, 1200, PictureScaling::FIT, {0, 0, 1600, 1200, 3}},
        {1920, 1080, PictureScaling::FIT, {240, 0, 1440, 1080, 3}},
        {1280, 960, PictureScaling::FIT, {0, 0, 1280, 960, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " scaling " +
                     std::to_string(static_cast<int>(c.scaling)));
        const platform::PictureLayout layout = platform::layoutPicture(c.width, c.height, c.scaling);
        EXPECT_EQ(layout.x, c.expected.x);
        EXPECT_EQ(layout.y, c.expected.y);
        EXPECT_EQ(layout.width, c.expected.width);
        EXPECT_EQ(layout.height, c.expected.height);
        EXPECT_EQ(layout.enlargement, c.expected.enlargement);
    }
}

TEST(PictureLayout, EveryDisplayPixelMapsToTheScreenPixelUnderItsMiddleAndBack) {
    // Spans of 640 screen pixels across 1024 (1.6 each: where a rounding of
    // 8 / 1.6 in floating point lands one pixel short), 1280 and 1800.
    for (int span : {1024, 1280, 1800, 640}) {
        SCOPED_TRACE(span);
        const int start = 171;
        for (int d = 0; d < span; ++d) {
            const int pixel = platform::screenPixelAt(start + d, start, span, 640);
            // The pixel covers the display pixel's middle: pixel * span / 640
            // <= d + 1/2 < (pixel + 1) * span / 640.
            ASSERT_LE(2L * pixel * span, (2L * d + 1) * 640) << d;
            ASSERT_GT(2L * (pixel + 1) * span, (2L * d + 1) * 640) << d;
        }
        for (int pixel = 0; pixel < 640; ++pixel) {
            const int display = platform::outputPixelOf(pixel, start, span, 640);
            ASSERT_EQ(platform::screenPixelAt(display, start, span, 640), pixel) << pixel;
        }
        // Outside the picture, the nearest edge.
        EXPECT_EQ(platform::screenPixelAt(start - 5, start, span, 640), 0);
        EXPECT_EQ(platform::screenPixelAt(start + span + 5, start, span, 640), 639);
    }
    // The first display column of screen column 5 at 1.6: 8.
    EXPECT_EQ(platform::screenPixelAt(8, 0, 1024, 640), 5);
    EXPECT_EQ(platform::screenPixelAt(7, 0, 1024, 640), 4);
}

}  // namespace
