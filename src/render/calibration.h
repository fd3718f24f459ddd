// The screen calibration: how many screen pixels make an inch.
#pragma once

// The Settings menu's " Calibrate  " item. Returns 1: the menu stays open.
int calibrateScreen(int item, int top, int left, int bottom, int right);
