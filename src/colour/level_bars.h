// The level bars of the hue editors: the red, green and blue levels of one
// colour as three horizontal bars, so the user sees each level while stepping
// it.
#pragma once

// The bars' box: BAR_BOX_WIDTH x BAR_BOX_HEIGHT pixels whose top-left pixel is
// ((left + 8) * 8, (top + 3) * 16), across the RED, GREEN and BLUE rows of an
// editor opened below a menu whose box starts at (top, left).
constexpr int BAR_BOX_WIDTH = 103;
constexpr int BAR_BOX_HEIGHT = 48;
constexpr int BAR_THICKNESS = 5;
// The box rows where the red, green and blue bars begin.
constexpr int RED_BAR_Y = 4;
constexpr int GREEN_BAR_Y = 22;
constexpr int BLUE_BAR_Y = 40;

// Makes the box the viewport (origin at its top-left corner), clears it to
// colour 0, fills it with colour 2 and draws each bar from box x 0 to box x
// level * 103 / 63, both ends included and clipped to the box: red in colour
// 5, green in 6, blue in 7. A level of 0 still shows one pixel; levels outside
// 0..63 are drawn as the nearer end of that range. The viewport stays on the
// box. Nothing is recorded in the sample buffer and nothing is mirrored.
void drawLevelBars(int top, int left, int red, int green, int blue);
