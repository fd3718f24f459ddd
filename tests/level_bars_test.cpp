// The hue editors' drawings: the level bars and the swatch list, drawn onto
// the headless screen and read back pixel by pixel.
#include <gtest/gtest.h>

#include "colour/level_bars.h"
#include "colour/palette.h"
#include "colour/swatch_list.h"
#include "screen_checks.h"
#include "test_support.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

// The Colors menu's box starts at row 2, column 28: the bars' box then has
// its top-left pixel at (288, 80).
constexpr int MENU_TOP = 2;
constexpr int MENU_LEFT = 28;
constexpr int BOX_X = 288;
constexpr int BOX_Y = 80;

class LevelBarsTest : public HeadlessTest {};

// The length of the run of `colour` along box row y from box x 0.
int runFromLeft(int y, int colour) {
    int length = 0;
    while (length < BAR_BOX_WIDTH && pixelAt(BOX_X + length, BOX_Y + y) == colour) ++length;
    return length;
}

TEST_F(LevelBarsTest, EachBarReachesLevelTimes103Over63WithinTheBox) {
    const struct {
        int level;
        int lastX;   // the bar's last pixel in box x
        int length;  // pixels shown, after the box's edge
    } cases[] = {
        {63, 102, 103},  // a full level reaches the box's right edge
        {32, 52, 53},
        {1, 1, 2},
        {0, 0, 1},       // still one pixel
        {62, 101, 102},
        {200, 102, 103}, // levels beyond the display's range are drawn as its ends
        {-5, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        paintPattern();
        // Each bar is drawn from its own level: green and blue take the ends
        // of the range while red takes the case's level.
        drawLevelBars(MENU_TOP, MENU_LEFT, c.level, 0, 63);
        for (int k = 0; k < BAR_THICKNESS; ++k) {
            EXPECT_EQ(runFromLeft(RED_BAR_Y + k, 5), c.length) << "red row " << k;
            EXPECT_EQ(runFromLeft(GREEN_BAR_Y + k, 6), 1) << "green row " << k;
            EXPECT_EQ(runFromLeft(BLUE_BAR_Y + k, 7), BAR_BOX_WIDTH) << "blue row " << k;
        }
        EXPECT_EQ(pixelAt(BOX_X + c.lastX, BOX_Y + RED_BAR_Y), 5);
        if (c.length < BAR_BOX_WIDTH) {
            EXPECT_EQ(pixelAt(BOX_X + c.lastX + 1, BOX_Y + RED_BAR_Y), 2);
        }
        // The ground around the bars, and nothing outside the box.
        EXPECT_EQ(runFromLeft(RED_BAR_Y - 1, 2), BAR_BOX_WIDTH);
        EXPECT_EQ(runFromLeft(RED_BAR_Y + BAR_THICKNESS, 2), BAR_BOX_WIDTH);
        EXPECT_EQ(runFromLeft(0, 2), BAR_BOX_WIDTH);
        EXPECT_EQ(runFromLeft(BAR_BOX_HEIGHT - 1, 2), BAR_BOX_WIDTH);
        EXPECT_TRUE(patternIn(BOX_X + BAR_BOX_WIDTH, BOX_Y, BOX_X + BAR_BOX_WIDTH + 8, BOX_Y + BAR_BOX_HEIGHT));
        EXPECT_TRUE(patternIn(BOX_X, BOX_Y + BAR_BOX_HEIGHT, BOX_X + BAR_BOX_WIDTH, BOX_Y + BAR_BOX_HEIGHT + 4));
        EXPECT_TRUE(patternIn(BOX_X - 4, BOX_Y - 4, BOX_X + BAR_BOX_WIDTH, BOX_Y - 1));
    }
}

TEST_F(LevelBarsTest, TheSwatchListShowsEveryColourBesideItsNumberAndMarksTheSelectedOne) {
    setStartupPalette();
    paintPattern();
    // The eight-colour editor's window: rows 3..29, columns 28..51.
    openBox(MENU_TOP + 1, MENU_LEFT, 29, 51);
    // The bars leave the viewport on their own box; the swatches must not be
    // drawn into it.
    drawLevelBars(MENU_TOP, MENU_LEFT, 10, 20, 30);
    drawSwatchList(MENU_TOP, MENU_LEFT, 12);
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        // Line k on window row 10 + 2k, screen row 12 + 2k.
        const int row = 12 + 2 * k;
        const char number[] = {static_cast<char>('0' + k), '\0'};
        const char* colour = k == 5 ? "4" : "3";
        EXPECT_TRUE(cellsShow(row, 28, " COLOR", colour));
        EXPECT_TRUE(cellsShow(row, 35, number, colour));
        // The swatch: pixels (296, (11 + 2k) * 16) to (392, (12 + 2k) * 16).
        const int y1 = (11 + 2 * k) * 16;
        for (int y : {y1, y1 + 8, y1 + 16})
            for (int x : {296, 340, 392}) EXPECT_EQ(pixelAt(x, y), 7 + k) << x << ", " << y;
        EXPECT_NE(pixelAt(295, y1 + 8), 7 + k);
        EXPECT_NE(pixelAt(393, y1 + 8), 7 + k);
    }
    EXPECT_EQ(surface.clipLeft, 0) << "the viewport is the whole screen again";
    EXPECT_EQ(surface.clipRight, SCREEN_WIDTH - 1);
}

TEST_F(LevelBarsTest, ASwatchOfNoDraftColourDrawsNothing) {
    paintPattern();
    openBox(MENU_TOP + 1, MENU_LEFT, 29, 51);
    paintPattern();
    for (int index : {-1, 0, 7, 16, 255}) drawSwatch(4, MENU_LEFT, index, true);
    EXPECT_TRUE(patternIn(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1));
}

}  // namespace
