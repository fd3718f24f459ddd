// The screen calibration: how many screen pixels make an inch. The user
// adjusts a vertical line until it measures two inches; half its length is
// pixelsPerInch, which the yarn dialogs turn into ends per inch.
#pragma once

#include <cstdint>

#include "ui/input.h"

// The calibration the program holds: screen pixels per inch, 24..119. The
// yarn dialogs show ends per inch by it, a WIF file's yarn sizes are read and
// written at it, and the settings file keeps it.
struct ScreenCalibration {
    uint8_t pixelsPerInch;
};

extern ScreenCalibration screenCalibration;

// The start-up calibration, DEFAULT_PIXELS_PER_INCH (the settings then give
// the stored one).
void resetScreenCalibration();

// The dialog's mouse areas over "+", "-", "PRESS ENTER" and "<esc> to
// cancel"; their rows count from the row below the dialog's first row.
constexpr int CALIBRATION_KEY_COUNT = 4;
extern const KeyArea CalibrationKeys[CALIBRATION_KEY_COUNT];

// The Settings menu's " Calibrate  " item, opened beside the Settings menu's
// box (top, left)-(bottom, right) with `item` marked. "+" or Down lengthens
// the line by a step, "-" or Up shortens it, between 24 and 119 pixels per
// inch; at those limits the sign is dimmed and nothing else changes. Enter stores the length in pixelsPerInch, Esc
// leaves pixelsPerInch as it was. The screen under the dialog is saved in the
// short image and put back. Returns 1: the menu stays open.
int calibrateScreen(int item, int top, int left, int bottom, int right);

// The line of length 2 * len in whole-screen pixels: end marks from x 522 to
// 540 at y 110 and y 2 * len + 110, and four vertical lines at x 529..532
// between them, all in colour 4. The rows where the lower mark stood one step
// shorter or longer are wiped to colour 0 first, so redrawing after a step
// leaves nothing of the line before. The whole screen becomes the viewport.
void drawCalibrationLine(int len);
