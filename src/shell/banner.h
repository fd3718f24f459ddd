// The program's banner on the title bar, shown while a draft named on the
// command line is read and above the title screen.
#pragma once

constexpr const char* BANNER_TEXT = "TAVELIN  -  weaving draft designer";

// Clears the title bar (rows 1-2, screen colour 0 set to 18, 18, 18) and writes
// the banner at row 1, column 2 in the text colour the graphics mode starts
// with. The text window is left on the title bar.
void showBanner();
