/*
 * Runs the dialog that sets the screen's pixels per inch by eye. Each pass of the loop draws the
 * line at the length being tried, takes one key, and then steps that length or leaves. The trial
 * length is a local copy, so the shared calibration changes only on Enter. Both ways out go
 * through the same clean-up, which puts the saved screen back.
 */
#include "render/calibration.h"

#include "draft/yarn_measures.h"
#include "platform/record_resets.h"
#include "ui/menu.h"
#include "ui/screen_images.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

const KeyArea CalibrationKeys[CALIBRATION_KEY_COUNT] = {
    {'+', 4, 8, 4},
    {'-', 14, 8, 4},
    {KEY_ENTER, 5, 20, 18},
    {KEY_ESC, 1, 23, 18},
};

ScreenCalibration screenCalibration = {DEFAULT_PIXELS_PER_INCH};

void resetScreenCalibration() { screenCalibration = {DEFAULT_PIXELS_PER_INCH}; }

namespace {

[[maybe_unused]] const bool registered =
    platform::registerRecordReset(platform::RecordLayer::RENDER, "calibration", resetScreenCalibration);

constexpr int LINE_TOP = 110;
constexpr int MARK_LEFT = 522;
constexpr int MARK_RIGHT = 540;
constexpr int LINE_LEFT = 529;
constexpr int LINE_STROKES = 4;
constexpr int LINE_COLOUR = 4;

constexpr int SIGN_ROW = 9;
constexpr int PLUS_COLUMN = 6;
constexpr int MINUS_COLUMN = 15;

// Writes a sign in `colour`; the dialog's text colour is 4 again afterwards.
void showSign(const char* sign, int column, int colour) {
    setTextColour(colour);
    printAt(sign, SIGN_ROW, column);
    setTextColour(COLOUR_TEXT);
}

}  // namespace

void drawCalibrationLine(int len) {
    setWholeScreenViewport();
    // The line stands for two inches, so one step of len moves the lower end by 2 rows: 60 gives
    // row 230, 61 gives row 232.
    const int bottom = 2 * len + LINE_TOP;
    setColour(COLOUR_BACKGROUND);
    // Wiping comes before drawing because the wiped rows cross the strokes. Going from 60 to 59,
    // rows 229 and 230 lose both the old mark and the strokes' ends; going to 61, the strokes are
    // then redrawn through rows 230 and 231.
    for (const int offset : {-2, -1, 1, 2}) drawHorizontalLine(MARK_LEFT, MARK_RIGHT, bottom + offset);
    setColour(LINE_COLOUR);
    drawHorizontalLine(MARK_LEFT, MARK_RIGHT, bottom);
    drawHorizontalLine(MARK_LEFT, MARK_RIGHT, LINE_TOP);
    for (int k = 0; k < LINE_STROKES; ++k) drawVerticalLine(LINE_LEFT + k, LINE_TOP, bottom);
}

int calibrateScreen(int item, int top, int left, int bottom, int right) {
    int len = screenCalibration.pixelsPerInch;
    dimMenu(item);
    saveShortImage(top, left + 2, bottom + 21, right + 4);
    // A failed save leaves its message's colour behind; the dialog's texts
    // are in the dialog colour all the same.
    setTextColour(COLOUR_TEXT);
    openBox(top + 1, left + 2, bottom + 21, right + 4);
    printAt("ADJUST LINE  LENGTH", 1, 2);
    printAt("UNTIL IT IS EXACTLY", 2, 2);
    printAt("  2 INCHES LONG.", 3, 2);
    printAt("+        -", SIGN_ROW, PLUS_COLUMN);
    printAt("PRESS ENTER", 21, 4);
    printAt("WHEN DONE", 22, 5);
    printAt("<esc> to cancel", 24, 3);

    for (;;) {
        drawCalibrationLine(len);
        flushKeys();
        const int key = getRepeatKey(top + 2, left + 2, CALIBRATION_KEY_COUNT, CalibrationKeys);
        if (key == '+' || key == KEY_DOWN) {
            // The line grows downwards, so Down lengthens it.
            if (len >= MAX_PIXELS_PER_INCH) {
                // The sign dims on the first press past the limit, not on reaching it: the step
                // from 118 to 119 still shows it lit.
                showSign("+", PLUS_COLUMN, COLOUR_DIMMED);
            } else {
                showSign("+", PLUS_COLUMN, COLOUR_TEXT);
                ++len;
                // After a step up the lower limit no longer holds, so a dimmed minus is lit again.
                showSign("-", MINUS_COLUMN, COLOUR_TEXT);
            }
        } else if (key == '-' || key == KEY_UP) {
            if (len <= MIN_PIXELS_PER_INCH) {
                showSign("-", MINUS_COLUMN, COLOUR_DIMMED);
            } else {
                showSign("+", PLUS_COLUMN, COLOUR_TEXT);
                --len;
                showSign("-", MINUS_COLUMN, COLOUR_TEXT);
            }
        } else if (key == KEY_ENTER) {
            screenCalibration.pixelsPerInch = static_cast<uint8_t>(len);
            break;
        } else if (key == KEY_ESC) {
            break;
        } else {
            ringBell();
        }
    }

    clearPressLatch();
    restoreShortImage(top, left + 2);
    releaseShortImage();
    parkPointer(4);
    return 1;
}
