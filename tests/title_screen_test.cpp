// The title screen: the banner, the warp over a plain-weave ground and the
// program's name woven into it as weft floats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "draft/draft.h"
#include "program_records.h"
#include "render/sample_buffer.h"
#include "render/view_area.h"
#include "render/view_state.h"
#include "render/woven_view.h"
#include "shell/logo_glyphs.h"
#include "shell/title_screen.h"
#include "test_support.h"
#include "ui/surface.h"

namespace {

// Checks the title screen by computing the colour index expected at a view pixel and comparing it
// with the one drawn. compareTitleScreen scans the view and calls expectedTitlePixel, which asks
// logoCovers about the floats before it works out the plain weave. These helpers read the yarn
// sizes and warp colours from draftState when they are called, so a test sets the draft before
// showTitleScreen and leaves it alone until the comparison is done. The fixture allocates the
// sample buffer after the base set-up; sample() reads it row by row.
class TitleScreen : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(allocateSampleBuffer());
    }
};

int sample(int column, int row) { return SampleBuffer[SAMPLE_COLUMNS * row + column]; }

// Whether a logo float covers view pixel (x, y), worked out from the logo's
// table and the float rule: pick p lies on rows p * weft pitch onwards,
// weftWidth deep, from firstEnd * warp pitch to lastEnd * warp pitch - gap.
bool logoCovers(int x, int y) {
    const YarnGeometry& g = draftState.draft.yarn;
    const int warpPitch = g.warpWidth + g.warpGap;
    const int weftPitch = g.weftWidth + g.weftGap;
    for (const LogoPlacement& letter : Logo) {
        for (int i = 0; i < letter.glyph->count; ++i) {
            const LogoFloat& f = letter.glyph->floats[i];
            const int top = (letter.pick + f.pick) * weftPitch;
            const int left = (letter.end + f.firstEnd) * warpPitch;
            // The right edge is inclusive. With a pitch of 4 and a gap of 1, a float from end 16
            // to end 59 covers x = 64 to 235 and stops just before end 59 starts at 236.
            const int right = (letter.end + f.lastEnd) * warpPitch - g.warpGap;
            if (y >= top && y < top + g.weftWidth && x >= left && x <= right) return true;
        }
    }
    return false;
}

// The colour index the title screen shows at view pixel (x, y): the warp in
// its colours, the plain-weave ground and the logo in colour 15.
int expectedTitlePixel(int x, int y) {
    const YarnGeometry& g = draftState.draft.yarn;
    const int end = x / (g.warpWidth + g.warpGap);
    const bool onEnd = x % (g.warpWidth + g.warpGap) < g.warpWidth;
    const int pick = y / (g.weftWidth + g.weftGap);
    const bool onPick = y % (g.weftWidth + g.weftGap) < g.weftWidth;
    // Cell 0 holds the length of the sequence and the colours start at cell 1, hence the + 1: with
    // length 3, end 4 takes cell 2. Testing the length first also keeps the modulo from dividing
    // by zero.
    const int warp = draftState.draft.multiColors != 0 && draftState.draft.warpColors[0] != 0
                         ? draftState.draft.warpColors[end % draftState.draft.warpColors[0] + 1]
                         : 8;
    // The logo is tested first because a float hides the warp ends it crosses.
    if (logoCovers(x, y)) return 15;
    // On a pick the weft also fills the gaps between ends, so the warp shows just where end + pick
    // is odd: end 1 on pick 0, but not end 0.
    if (onPick) return onEnd && (end + pick) % 2 == 1 ? warp : 15;
    return onEnd ? warp : 0;
}

// Returns an empty string when the whole view matches, or else a description of the first
// differing pixel, so a failure prints one position rather than thousands.
std::string compareTitleScreen() {
    for (int y = 0; y < SCREEN_HEIGHT - VIEW_TOP; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const int expected = expectedTitlePixel(x, y);
            if (pixelAt(x, y + VIEW_TOP) != expected) {
                return "view (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(pixelAt(x, y + VIEW_TOP)) + ", expected " + std::to_string(expected);
            }
        }
    }
    return "";
}

}  // namespace

TEST_F(TitleScreen, LogoFloatCoversItsEndsOnItsPick) {
    setViewport(0, VIEW_TOP, VIEWPORT_RIGHT, VIEWPORT_BOTTOM);
    setColour(15);
    // Pick 6 at a weft pitch of 7 starts at view row 42, which is screen row 74 below the banner,
    // and is 5 rows deep.
    logoFloat(6, 16, 59);
    for (int x = 64; x <= 235; ++x) {
        for (int y = 74; y <= 78; ++y) ASSERT_EQ(pixelAt(x, y), 15) << x << "," << y;
    }
    for (int y = 74; y <= 78; ++y) {
        EXPECT_EQ(pixelAt(63, y), 0) << y;
        EXPECT_EQ(pixelAt(236, y), 0) << y;
    }
    for (int x = 64; x <= 235; ++x) {
        EXPECT_EQ(pixelAt(x, 73), 0) << x;
        EXPECT_EQ(pixelAt(x, 79), 0) << x;
    }
    // Recorded nowhere.
    for (int c = 0; c < SAMPLE_COLUMNS; ++c) EXPECT_EQ(sample(c, 42), 0) << c;
}

TEST_F(TitleScreen, ShowsWarpGroundAndLogoPixelByPixel) {
    struct Case {
        const char* name;
        int warpWidth, warpGap, weftWidth, weftGap;
        bool colours;
    } cases[] = {
        {"start-up geometry", 3, 1, 5, 2, false},
        {"start-up geometry, warp in colours", 3, 1, 5, 2, true},
        {"fine yarns", 2, 0, 3, 1, false},
    };
    for (const Case& c : cases) {
        // Without this reset the warp colours of the second case would carry over into the third.
        resetProgramRecords();
        // The initialiser goes by position, gap before width, while the case table lists width
        // before gap.
        draftState.draft.yarn = {static_cast<int16_t>(c.warpGap), static_cast<int16_t>(c.warpWidth),
                            static_cast<int16_t>(c.weftGap), static_cast<int16_t>(c.weftWidth)};
        if (c.colours) {
            draftState.draft.multiColors = 1;
            draftState.draft.warpColors[0] = 3;
            draftState.draft.warpColors[1] = 9;
            draftState.draft.warpColors[2] = 12;
            draftState.draft.warpColors[3] = 14;
        }
        EXPECT_EQ(showTitleScreen(), 1) << c.name;
        EXPECT_EQ(compareTitleScreen(), "") << c.name;
    }
}

TEST_F(TitleScreen, BannerAboveAndTheWholeScreenGivenBack) {
    setColour(6);
    // Colour 6 marks the old screen contents, so any banner pixel left undrawn is counted in
    // leftOver below.
    fillRectangle(0, 0, 639, 479);
    showTitleScreen();
    // The banner's title bar: screen colour 0 set to 18, 18, 18, and text on
    // its first row.
    EXPECT_EQ(surface.screen.palette[0][0], 18);
    EXPECT_EQ(surface.screen.palette[0][1], 18);
    EXPECT_EQ(surface.screen.palette[0][2], 18);
    int textPixels = 0, leftOver = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            textPixels += y < 16 && pixelAt(x, y) != 0;
            leftOver += pixelAt(x, y) == 6;
        }
    }
    EXPECT_GT(textPixels, 50);
    EXPECT_EQ(leftOver, 0);
    // A zero origin and a clip bottom of 479 show that the view's own viewport is no longer set.
    EXPECT_EQ(surface.originX, 0);
    EXPECT_EQ(surface.originY, 0);
    EXPECT_EQ(surface.clipBottom, 479);
}

TEST_F(TitleScreen, SampleBufferHoldsTheWarpOnly) {
    // The filler 9 differs from the expected values 0, 3 and 6, so a cell that was not written
    // fails the test.
    std::memset(SampleBuffer, 9, SAMPLE_BYTES);
    draftState.draft.multiColors = 1;
    draftState.draft.warpColors[0] = 2;
    draftState.draft.warpColors[1] = 10;
    draftState.draft.warpColors[2] = 13;
    showTitleScreen();
    for (int c = 0; c < SAMPLE_COLUMNS; ++c) {
        const int end = c / 4;
        // Columns follow the start-up pitch of 4, the fourth being the gap. Colours are stored
        // less 7, so 10 reads as 3 and 13 as 6; equal values down a column show that neither weft
        // nor logo was recorded.
        const int expected = c % 4 == 3 ? 0 : (end % 2 == 0 ? 10 : 13) - 7;
        for (int r = 0; r < SAMPLE_ROWS; ++r) ASSERT_EQ(sample(c, r), expected) << c << "," << r;
    }
}

TEST_F(TitleScreen, IsNeverMirrored) {
    // The expected picture still counts ends from the left, so a mirrored drawing would fail.
    viewState.drawFromRight = 1;
    showTitleScreen();
    EXPECT_EQ(compareTitleScreen(), "");
}

TEST_F(TitleScreen, LettersStayInsideTheLogoArea) {
    // The starting values lie outside the expected ranges, so the first float replaces them.
    int firstEnd = 1000, lastEnd = -1, firstPick = 1000, lastPick = -1;
    for (const LogoPlacement& letter : Logo) {
        ASSERT_GT(letter.glyph->count, 0);
        for (int i = 0; i < letter.glyph->count; ++i) {
            const LogoFloat& f = letter.glyph->floats[i];
            EXPECT_LT(f.firstEnd, f.lastEnd);
            firstEnd = std::min(firstEnd, letter.end + f.firstEnd);
            lastEnd = std::max(lastEnd, letter.end + f.lastEnd);
            firstPick = std::min(firstPick, letter.pick + f.pick);
            lastPick = std::max(lastPick, letter.pick + f.pick);
        }
    }
    EXPECT_GE(firstEnd, 16);
    EXPECT_LE(lastEnd, 137);
    EXPECT_GE(firstPick, 6);
    // At the start-up weft pitch of 7, pick 61 covers view rows 427 to 431, inside the 448 rows
    // below the banner.
    EXPECT_LE(lastPick, 61);
}
