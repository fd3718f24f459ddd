// The screen calibration, run from the Settings menu as the bar opens it:
// the line and its end marks at every length, the signs dimmed at the
// limits, Enter and Esc, the mouse areas and the short image.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "screen_checks.h"
#include "draft/draft.h"
#include "platform/memory.h"
#include "render/calibration.h"
#include "shell/menu_tables.h"
#include "test_support.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen_images.h"

namespace {

constexpr int SETTINGS_ENTRY = 4;
// The dialog's window is rows 3..27, columns 57..78; its window row r,
// column c is screen row r + 2, column c + 56. The signs stand at window
// row 9, columns 6 and 15.
constexpr int SIGN_ROW = 11;
constexpr int PLUS_COLUMN = 62;
constexpr int MINUS_COLUMN = 71;

// What the line of length 2 * len leaves at screen pixel (x, y) near it:
// end marks across x 522..540 at y 110 and 2 * len + 110, four strokes at
// x 529..532 between them, colour 4; the dialog's ground elsewhere.
int lineModel(int len, int x, int y) {
    const int bottom = 2 * len + 110;
    if ((y == 110 || y == bottom) && x >= 522 && x <= 540) return 4;
    if (x >= 529 && x <= 532 && y >= 110 && y <= bottom) return 4;
    return 0;
}

// Every pixel from x 518 to 544 and y 100 to 350, the reach of the longest
// line and of the rows wiped below its mark, as the model says. A mark left
// from an earlier length would show here.
void expectLine(const PaletteImage& image, int len) {
    int wrong = 0;
    for (int y = 100; y <= 350; ++y)
        for (int x = 518; x <= 544; ++x)
            if (image.at(x, y) != lineModel(len, x, y) && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << " is " << image.at(x, y) << " for length " << len;
    EXPECT_EQ(wrong, 0);
}

class CalibrationTest : public HeadlessTest {
protected:
    void TearDown() override {
        platform::setAllocationHook(nullptr);
        HeadlessTest::TearDown();
    }

    // Opens the Settings menu from the bar with `script` as the input; the
    // script must close the menu.
    void runSettingsMenu(const std::string& script) {
        feed(script);
        EXPECT_EQ(MainBar[SETTINGS_ENTRY].action(SETTINGS_ENTRY, 1, 1, 1, 80), 1);
    }
};

TEST_F(CalibrationTest, TheDialogShowsTheLineOfTheCalibrationAndLeavesTheScreenAsItWas) {
    paintPattern();
    runSettingsMenu("key 'c'\n" + snapLine("dialog") + "key Esc\nkey Esc\n");
    PaletteImage dialog = snapshot("dialog");
    // With 70 pixels per inch the line runs from y 110 to y 250.
    expectLine(dialog, 70);
    EXPECT_EQ(dialog.at(530, 250), 4);
    EXPECT_EQ(dialog.at(530, 251), 0);
    const struct {
        int row, column;
        const char* text;
    } lines[] = {
        {3, 58, "ADJUST LINE  LENGTH"}, {4, 58, "UNTIL IT IS EXACTLY"}, {5, 58, "  2 INCHES LONG."},
        {11, 62, "+    "},              {11, 68, "   -"},  // the line crosses column 67
        {23, 60, "PRESS ENTER"},         {24, 61, "WHEN DONE"},
        {26, 59, "<esc> to cancel"},
    };
    for (const auto& line : lines) EXPECT_TRUE(cellsShow(&dialog, line.row, line.column, line.text, "4")) << line.text;
    // The box: rows 3..27, columns 57..78.
    EXPECT_EQ(dialog.at(8 * 57 - 9, 200), 3);
    EXPECT_EQ(dialog.at(8 * 78, 200), 3);
    EXPECT_EQ(dialog.at(500, 16 * 27), 3);

    EXPECT_EQ(screenCalibration.pixelsPerInch, 70);
    EXPECT_EQ(shortImage.image.data(), nullptr) << "the short image is given back";
    EXPECT_TRUE(patternIn(8 * 57 - 9, 32, 8 * 78 + 1, 16 * 27 + 1));
}

struct Step {
    const char* key;           // as the script names it
    int len;                   // after the step
    int plusColour, minusColour;
};

TEST_F(CalibrationTest, StepsChangeTheLengthWithinItsLimitsAndEnterAloneStoresIt) {
    const struct {
        const char* name;
        int start;
        std::vector<Step> steps;
        const char* endKey;
        int stored;
        int bells;
    } cases[] = {
        {"+ at the upper limit dims it, - brings it back",
         118, {{"'+'", 119, 4, 4}, {"'+'", 119, 1, 4}, {"'-'", 118, 4, 4}}, "Enter", 118, 0},
        {"- and Up at the lower limit dim it, Down brings it back",
         25, {{"'-'", 24, 4, 4}, {"Up", 24, 4, 1}, {"'-'", 24, 4, 1}, {"Down", 25, 4, 4}}, "Enter", 25, 0},
        {"Down lengthens and Up shortens",
         70, {{"Down", 71, 4, 4}, {"Down", 72, 4, 4}, {"Up", 71, 4, 4}, {"Down", 72, 4, 4}}, "Enter", 72, 0},
        {"Esc keeps the old value",
         70, {{"'+'", 71, 4, 4}, {"'+'", 72, 4, 4}, {"'+'", 73, 4, 4}}, "Esc", 70, 0},
        {"other keys ring and change nothing",
         70, {{"'x'", 70, 4, 4}, {"Left", 70, 4, 4}, {"Space", 70, 4, 4}, {"'c'", 70, 4, 4}}, "Enter", 70, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screenCalibration.pixelsPerInch = static_cast<uint8_t>(c.start);
        std::string script = "key 'c'\n";
        for (size_t i = 0; i < c.steps.size(); ++i)
            script += "key " + std::string(c.steps[i].key) + "\n" + snapLine("step" + std::to_string(i));
        script += "key " + std::string(c.endKey) + "\nkey Esc\n";
        const int bells = backend().bellCount();
        runSettingsMenu(script);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE(i);
            PaletteImage shown = snapshot("step" + std::to_string(i));
            expectLine(shown, step.len);
            EXPECT_TRUE(cellsShow(&shown, SIGN_ROW, PLUS_COLUMN, "+", std::to_string(step.plusColour)));
            EXPECT_TRUE(cellsShow(&shown, SIGN_ROW, MINUS_COLUMN, "-", std::to_string(step.minusColour)));
        }
        EXPECT_EQ(screenCalibration.pixelsPerInch, c.stored);
        EXPECT_EQ(backend().bellCount(), bells + c.bells);
    }
}

TEST_F(CalibrationTest, AStoredCalibrationGivesTheYarnDialogsTheirEndsPerInch) {
    std::string script = "key 'c'\n";
    for (int i = 0; i < 10; ++i) script += "key '+'\n";
    runSettingsMenu(script + "key Enter\nkey Esc\n");
    ASSERT_EQ(screenCalibration.pixelsPerInch, 80);
    // The start-up warp, gap 1 and width 3: a pitch of 4.
    feed("key 'a'\n" + snapLine("yarn") + "key Esc\nkey Esc\n");
    EXPECT_EQ(MainBar[1].action(1, 1, 1, 1, 80), 1);
    PaletteImage yarn = snapshot("yarn");
    EXPECT_TRUE(cellsShow(&yarn, 3, 24, "20 epi", "4"));
}

TEST_F(CalibrationTest, TheMouseStepsAndEndsTheDialogThroughItsAreas) {
    startMouse();
    // The areas' rows count from window row 2 (screen row 4): screen pixel
    // row 16 * (row + 2) + 8, column 8 * (column + 55) + 4. A held button
    // steps once: the release arrives in the repeat delay.
    auto click = [](int row, int column) {
        const std::string at = std::to_string(8 * (column + 55) + 4) + " " + std::to_string(16 * (row + 2) + 8);
        return "press " + at + "\nrelease " + at + "\n";
    };
    const int bells = backend().bellCount();
    // "+" twice, "-" once, then "PRESS ENTER".
    runSettingsMenu("key 'c'\n" + click(8, 6) + click(8, 6) + click(8, 15) + click(20, 8) + "key Esc\n");
    EXPECT_EQ(screenCalibration.pixelsPerInch, 71);
    // "+" on its area's first cell is no click on it; "+" then "<esc> to
    // cancel" keeps 71.
    runSettingsMenu("key 'c'\n" + click(8, 4) + click(8, 5) + snapLine("stepped") + click(23, 4) + "key Esc\n");
    expectLine(snapshot("stepped"), 72);
    EXPECT_EQ(screenCalibration.pixelsPerInch, 71);
    EXPECT_EQ(backend().bellCount(), bells);
}

std::size_t allocationsAllowed;
bool allowSome(std::size_t) {
    if (allocationsAllowed == 0) return false;
    --allocationsAllowed;
    return true;
}

TEST_F(CalibrationTest, WithoutMemoryForTheShortImageTheDialogStillWorksAndLeavesItsTraces) {
    paintPattern();
    allocationsAllowed = 1;  // the Settings menu's own screen, not the dialog's
    platform::setAllocationHook(allowSome);
    runSettingsMenu("key 'c'\nkey '+'\nkey Enter\nkey Esc\n");
    platform::setAllocationHook(nullptr);
    EXPECT_EQ(screenCalibration.pixelsPerInch, 71);
    EXPECT_EQ(shortImage.image.data(), nullptr);
    // Nothing put the screen back below the Settings menu's rows, and the
    // message about the image left the dialog's texts in their own colour.
    EXPECT_TRUE(cellsShow(23, 60, "PRESS ENTER", "4"));
    EXPECT_TRUE(cellsShow(26, 59, "<esc> to cancel", "4"));
}

}  // namespace
